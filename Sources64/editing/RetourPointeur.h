// What the pointer shows over a score window and what the wheel does with
// Option: the cursor and the help line of the part kind under the mouse
// (from the score hit record), and turning the rotatable object under the
// pointer by the wheel's steps. Main thread only; nothing here is kept
// between calls but the help output a test may put in place.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct ResultatClic;

enum {
    kNbGenresClic = 166,    // part kinds 0..165
    kCurseurParDefaut = -1,
    kListeAidePointeur = 1026
};

// The cursor number (0..96) for the part under the pointer, -1 for the
// default cursor.
int16_t GetCurseurClic(SDoc *doc, const ResultatClic *resultat);
// Shows the help line of the part under the pointer; kinds without help
// show nothing.
void AfficheAideClic(SDoc *doc, const ResultatClic *resultat);
// With Option down, turns the object under a window point of the document
// by delta degrees: 1 when something turned, else 0 (the caller then
// scrolls).
int16_t TourneObjetMolette(SDoc *doc, Point point, int32_t delta);

// An angle turned by delta degrees, brought back into 0..359.
int16_t TourneAngle(int32_t angle, int32_t delta);
// The angle of a turnable part that the clicked record leads to: a staff
// name block (kind 102) or a staff-group name (105), as the view at the
// point shows it; false for the other kinds, whose records keep no angle.
Boolean GetAngleObjetClic(SDoc *doc, const ResultatClic *resultat, int16_t *angle);
void SetAngleObjetClic(SDoc *doc, const ResultatClic *resultat, int16_t angle);

// The composed help lines: help string n after the note under the pointer
// (element), with the name of the mark under the pointer (mark), or with
// the staff's name (staff name).
void AfficheAideElement(int16_t n, const ResultatClic *resultat);
void AfficheAideMarque(int16_t n, const ResultatClic *resultat);
void AfficheAideNomPortee(int16_t n, const ResultatClic *resultat);
// What the accidental chosen in the palette would make of the note at the
// pointer's time.
void AfficheAideAlteration(SDoc *doc, const ResultatClic *resultat);
// The pitch name under the pointer on the hit staff.
void AfficheNoteSouris(const ResultatClic *resultat);

// Where the help lines go: a help string by number, or a composed text in
// a style (0 plain) with the palette's grow flag. A null record, or a null
// field, restores the help palette's own calls.
struct SortieAide {
    void (*item)(int16_t n);
    void (*texte)(const char *texte, int16_t style, Boolean drapeau);
};
void SetSortieAide(const SortieAide *sortie);
