// The dialog kit's edit fields: styled-text records laid over user items,
// holding styled text, whole or decimal numbers behind a filter of the
// characters that may be typed, sharing the dialog's keyboard focus with
// Tab. All fields of all open dialogs live in one table, told apart by
// their dialog; the modal loop offers every event to them and closing the
// dialog disposes of them. Main thread only.
#pragma once

#include "BreStyles.h"
#include "Dialogs.h"
#include "Events.h"
#include "ExtendedTE.h"
#include "TeloTypes.h"

// Forbidden-character masks: whole numbers refuse everything but digits
// and the signs; decimal numbers also take "," and ".".
enum { kMasqueChampEntier = 343, kMasqueChampDecimal = 87 };

// Creating. The first field made in a dialog takes the focus. A style
// loads the text (which may begin with a style header); without one the
// field starts empty.
void CreeChampEdition(DialogPtr dialogue, int16_t item, const char *texte, const StyleTexte *style, Boolean style2,
                      Boolean unicode, Boolean palette, int32_t longueurMax, uint32_t masqueInterdits);
void CreeChampEditionNombre(DialogPtr dialogue, int16_t item, int32_t valeur);
// "%g", with a decimal comma unless the interface is English.
void CreeChampEditionFloat(DialogPtr dialogue, int16_t item, float valeur);
// Empty, plain style, UTF-8.
void CreeChampEditionStd(DialogPtr dialogue, int16_t item, int32_t longueurMax, uint32_t masqueInterdits);

// Focus and state.
void ActiveChampEdition(DialogPtr dialogue, int16_t item);
void ActiveChampEditionTE(DialogPtr dialogue, ExtendedTEHandle te);
// A disabled field ignores events.
void AutoriseChampEdition(DialogPtr dialogue, int16_t item, Boolean autorise);
void SelectTexteChampEdition(DialogPtr dialogue, int16_t item);
// The field's styled-text record, or null.
ExtendedTEHandle GetTEChampEdition(DialogPtr dialogue, int16_t item);
ExtendedTEHandle GetTEChampEditionActif(DialogPtr dialogue);
// Fields of every dialog.
int32_t GetNbChampsEdition(void);

// Writing; nothing happens when the item carries no field.
void SetTexteStyleChampEdition(DialogPtr dialogue, int16_t item, const char *texte, const StyleTexte *style);
void SetTexteChampEdition(DialogPtr dialogue, int16_t item, const char *texte);
void SetNombreChampEdition(DialogPtr dialogue, int16_t item, int32_t valeur);
void SetFloatChampEdition(DialogPtr dialogue, int16_t item, float valeur);

// Reading. The buffer holds longueurMax bytes: the style header and text
// when both fit (or longueurMax < 1, and the buffer must then hold the
// whole block), the text alone when only it fits, else the text cut to
// longueurMax - 1 bytes. *style (when given) gets the style at the start.
void LitTexteChampEdition(DialogPtr dialogue, int16_t item, char *texte, int32_t longueurMax, StyleTexte *style);
// At most taille - 1 bytes of plain text, the buffer cleared first.
void LitTexteBrutChampEdition(DialogPtr dialogue, int16_t item, char *texte, int32_t taille);
// Into 255 bytes: the plain text when shorter, else its first 254 bytes.
void LitTexteCourtChampEdition(DialogPtr dialogue, int16_t item, char *texte);
int32_t GetNombreChampEdition(DialogPtr dialogue, int16_t item);
// "," reads as "."; an empty text or "." gives 0.
double GetFloatChampEdition(DialogPtr dialogue, int16_t item);

// The event for the field of *item (below 1: the focused field); *item
// becomes that field's item. True when a field used the event.
Boolean TraiteEvenementChampEdition(DialogPtr dialogue, int16_t *item, EventRecord *evenement);
// A menu's edit command for the focused field, by its key letter ('X', 'C',
// 'V'); false when no field has the focus.
Boolean CommandeChampEdition(DialogPtr dialogue, char lettre);
void DisposeChampsEdition(DialogPtr dialogue);
// The user-item procedure of every field.
void DessineChampEdition(DialogPtr dialogue, int16_t item);
