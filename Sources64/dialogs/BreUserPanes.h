// Themed faces for plain dialog items: text buttons drawn into user items,
// group frames, icon-button backgrounds, progress bars laid over items, and
// the texts of note and key buttons. Every drawing goes through the
// appearance layer, so it follows the theme, dark mode and the hover
// highlight. Main thread only.
#pragma once

#include "Appearance.h"
#include "Controls.h"
#include "Dialogs.h"
#include "TeloTypes.h"
#include "TonalitesCles.h"

// Size codes of a text button: 0 normal, 1 small, 3 mini; any other
// draws nothing.
enum { kBoutonNormal = 0, kBoutonPetit = 1, kBoutonMini = 3 };

// A themed push button in the rectangle of the dialog's port labelled with
// a UTF-8 text; an inactive button wins over a pressed one.
void DessineBoutonTexte(DialogPtr dialogue, const Rect *rect, const char *texte, Boolean enfonce, Boolean inactif,
                        int16_t taille);
// Label procedure of those buttons: the string object in userData.
void DessineLibelleBouton(const Rect *rect, uint16_t genre, const ThemeButtonDrawInfo *info, void *chaine,
                          int16_t profondeur, Boolean couleur);
// The item's rectangle as a text button labelled with application string
// 12; inactive when the item is disabled.
void DessineTexteItemAvecLibelle(DialogPtr dialogue, int16_t item, Boolean enfonce, int16_t taille);
// Installs a hover-aware procedure drawing the item as such a button:
// style 0, 1 or 3 (its size code); any other style installs nothing.
void InstalleDessinItemType(DialogPtr dialogue, int16_t item, int16_t style);
void DessineItemBoutonNormal(DialogPtr dialogue, int16_t item);
void DessineItemBoutonPetit(DialogPtr dialogue, int16_t item);
void DessineItemBoutonMini(DialogPtr dialogue, int16_t item);

// A user pane drawing a primary group box, in the item's place.
void InstalleUserPane(DialogPtr dialogue, int16_t item);
void DessineCadreGroupe(ControlHandle controle, int16_t partie);
void DessineFondBoutonIcone(const Rect *rect, Boolean allume);
void DessineBoutonBiseauImage(const Rect *rect, int16_t image, Boolean enfonce, Boolean actif);

// Progress bars over items.
ControlHandle CreeBarreProgression(DialogPtr dialogue, int16_t item);
void SetMaxProgression(DialogPtr dialogue, int16_t item, int32_t maximum);
void SetValeurProgression(DialogPtr dialogue, int16_t item, int32_t valeur);
void DisposeBarreProgression(DialogPtr dialogue, int16_t item);

// The UTF-8 name of a pitch (negative pitches name the rest kinds) under
// the asked note-name setting (latins: do re mi); the setting in force is
// left as it was. The octave is written when octave is set.
void NomNoteEtiquette(Boolean latins, int16_t hauteur, uint8_t alteration, Boolean octave, char *texte);

// The key record of the key buttons: TonaliteNommee (TonalitesCles.h).
enum { kAlterationAucune = 0, kAlterationDiese = 1, kAlterationBemol = 3 };
// Reads "C", "F#", "bbm" ... (letters in any case); anything else is C major.
void LitNomTonalite(const char *nom, TonaliteNommee *tonalite);
