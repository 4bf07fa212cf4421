// Prompts shared by the whole application: a one-line text (dialog 1009),
// numbers read through it, a value with a slider (dialog 1034), a date
// (dialog 1142), a list of numbers and ranges, and editors that let the
// user type over a rectangle of a window without opening a dialog. Texts
// given and read back are UTF-8. Main thread only.
#pragma once

#include "Controls.h"
#include "TeloTypes.h"

#include <cstddef>
#include <ctime>

enum {
    kDialogueDemandeTexte = 1009,
    kDialogueValeurCurseur = 1034,
    kDialogueDemandeDate = 1142,
    // Bits of the in-place editor's character mask.
    kMasqueSignesEntiers = 342,   // digits and "+" "-"
    kMasqueEntiersPositifs = 374, // digits only
    kMasqueDecimaux = 86,         // digits, signs, "," and "."
    kMasqueRetourDansTexte = 512  // Return and Enter go into the text
};

// The one-line prompt: `texte` is shown all selected and, on OK, replaced
// by what the user typed, cut to taille - 1 bytes on a whole character.
// True for OK; Cancel leaves the text as it was.
Boolean DemandeTexte(const char *invite, char *texte, int16_t taille);
// The prompt is application string n.
Boolean DemandeTexteStr(int16_t n, char *texte, int16_t taille);
// `texte` holds kTailleTexteCourtDemande bytes: what comes back is cut to 9.
enum { kTailleTexteCourtDemande = 10 };
Boolean DemandeTexteCourt(const char *invite, char *texte);
// The dialog of the text prompts: `texte` shown, and on OK what was typed
// into `lu` (taille bytes, cut on a whole character); true for OK.
Boolean DemandeTexteDialogue(const char *invite, const char *texte, char *lu, size_t taille);
// A whole number; a text that is no number keeps the value (still true).
Boolean EditeShortDialogue(const char *invite, int16_t *valeur);
Boolean EditeFloatDialogue(const char *invite, float *valeur);

// Called with the value while the slider moves or a number is typed.
typedef void (*ProcChangeValeurCurseur)(int16_t valeur);
// The value on the slider of 'POTA' `idPotard`, with the number beside it
// when `avecNombre`; true for OK (the value is then the slider's).
Boolean DialogueValeurCurseur(int16_t idPotard, int16_t *valeur, Boolean avecNombre, ProcChangeValeurCurseur rappel);
// The slider's action in dialog 1034: its value into the number item and
// to the change procedure.
void SuitCurseurValeur(ControlHandle controle, int16_t partie);

// The same dialog with a pop-up of menu `idMenu` in the slider's place:
// entry k stands for the value minimum + k - 1 (minimum..maximum); true
// for OK, the value then the chosen one. False, the value unchanged, on
// Cancel or when the menu is missing.
Boolean DialogueValeurMenu(int16_t idMenu, int32_t *valeur, int16_t minimum, int16_t maximum);

// A day (calendar time, 0 for none: the prompt then starts on today). OK
// gives midnight of the typed day; "No date" gives 0 and counts as OK.
Boolean DemandeDate(const char *invite, time_t *date);
Boolean DemandeDateStr(int16_t n, time_t *date);
// The date dialog's reading of its three numbers over the fields of
// `base`: a year of 1901 or more is a year, a smaller one counts from 1900
// (99 is 1999); month 0 is January.
time_t DateDesNombres(int16_t jour, int16_t mois, int16_t annee, const struct tm *base);

// Asks for a list of numbers and ranges ("1,3-5", "4-") of items 1 to
// `nb`, starting from `texteDefaut`. A handle of the numbers counted from
// 0, in the order typed (tag 'tmes'), empty for an empty text; null on
// Cancel or when a number lies outside 1 to nb.
Handle DemandeListeNumeros(const char *invite, const char *texteDefaut, int16_t nb);
// The same reading of a text already typed.
Handle LitListeNumeros(const char *texte, int16_t nb);

// In-place editors ---------------------------------------------------------

// Receives a copy of the text after every key.
typedef void (*ProcTexteSurPlace)(const char *texte);

// Edits `texte` (UTF-8, a buffer of longueurMax + 1 bytes: the whole typed
// text comes back) over `rect` of the current port, framed when `cadre`.
// Ends with Return or Enter (unless the mask holds kMasqueRetourDansTexte),
// Escape, Tab, whose character is the answer, the down and up arrows (their
// key codes, 125 and 126), or a click outside the rectangle (0; its local
// position into *point). The text typed is kept whatever ended the editing;
// 27 and nothing changed when the editor cannot be made.
int16_t EditeTexteSurPlace(const Rect *rect, Boolean cadre, char *texte, Point *point, int16_t longueurMax,
                           Boolean toutSelectionner, uint32_t masque, ProcTexteSurPlace rappel);
// Numbers typed over a rectangle in the standard font, sized to the
// rectangle. Escape gives back the value it started from.
int16_t EditeShortSurPlace(const Rect *rect, Boolean cadre, int16_t valeur, int16_t *touche, ProcTexteSurPlace rappel);
int32_t EditeLongSurPlace(const Rect *rect, Boolean cadre, int32_t valeur, int16_t *touche, ProcTexteSurPlace rappel);
// The value field of a palette or dock cell: the number typed in place over
// the rectangle of the current port (Escape keeps the value); the value
// without a port.
int16_t EditeShortCouleur(const Rect *rect, int16_t mode, int16_t valeur, void *donnees, int16_t options);
float EditeFloatSurPlace(const Rect *rect, Boolean cadre, int16_t *touche, ProcTexteSurPlace rappel, float valeur);
// As many characters as the wider bound takes (and a sign when the minimum
// is negative); the result, whatever ended the editing, within the bounds.
int32_t EditeNombreBorneSurPlace(const Rect *rect, Boolean cadre, int32_t valeur, int32_t minimum, int32_t maximum,
                                 ProcTexteSurPlace rappel);
// The number of characters EditeNombreBorneSurPlace allows.
int16_t LongueurNombreBorne(int32_t minimum, int32_t maximum);
