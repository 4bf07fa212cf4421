// The tools of the text editing window that other dialogs reuse: a
// one-level undo copy of a styled-text record, search and replace, the
// caret's bar line of a staff's lyrics, page-field codes, the rotation
// knob, the mouse wheel over dialog items, the zoom slider, the export to
// a text file, printing and the two standard length checks. One editing
// window exists at a time, so their state is kept for the whole run.
#pragma once

#include "BreStyles.h"
#include "Dialogs.h"
#include "EventTargets.h"
#include "ExtendedTE.h"
#include "TeloTypes.h"

#include <cstddef>

struct SDoc;
struct ReglagesPartition;

// Undo ----------------------------------------------------------------------

// Takes the undo copy (text, styles, selection), replacing any earlier one.
void MemoriseAnnulationTexte(ExtendedTEHandle te);
// Restores the copy into the record and drops it; without a copy nothing
// changes. The dialog (may be null) gets its scroll bars recomputed.
void AnnuleTexte(DialogPtr dialogue, ExtendedTEHandle te);
Boolean OublieAnnulationTexte(void);
Boolean ExisteAnnulationTexte(void);

// Search ----------------------------------------------------------------------

enum { kTailleTexteRecherche = 256 };
enum { kItemChercher = 24, kItemRemplacer = 25, kItemChercherEncore = 26 };

// The run's search and replacement texts (UTF-8, at most 255 bytes) and
// options; the state is 0 before any search, 1 after a search, 2 after a
// replacement.
void SetRechercheTexte(const char *chercher, const char *remplacer, Boolean ignoreCasse, Boolean toutes);
void GetRechercheTexte(char *chercher, char *remplacer, Boolean *ignoreCasse, Boolean *toutes);
int16_t GetEtatRechercheTexte(void);
void SetEtatRechercheTexte(int16_t etat);
// The search dialog (1084); true when confirmed with a search text.
Boolean DialogueChercherRemplacer(Boolean avecRemplacement, Boolean utf8);
// Searches the record for the run's search text from the selection (or
// from the start for every occurrence), selecting the match; replacing,
// every match is replaced in one pass, the undo copy being taken before
// the first replacement. Ignoring case compares bytes with bit 5 cleared.
// The count of matches.
int32_t ChercheTexte(DialogPtr dialogue, ExtendedTEHandle te, Boolean remplace, Boolean ignoreCasse,
                     Boolean toutes);
// Item 24 (search), 25 (replace) or 26 (search again) of the window.
void CommandeChercherTexte(DialogPtr dialogue, int16_t item, ExtendedTEHandle te, Boolean utf8);

// Position line -------------------------------------------------------------

// In a staff's lyrics as one text, the k-th "/" ends play-order entry k.
// The line for the caret: application string 563 with the bar and the
// entry (from 1); the entry index k.
int32_t TexteMesureEditionTexte(SDoc *doc, ExtendedTEHandle te, char *texte, size_t taille);
void AfficheMesureEditionTexte(DialogPtr dialogue, SDoc *doc, ExtendedTEHandle te);
// Selects entry n's part of such a text.
void SelectionneMesureTexte(ExtendedTEHandle te, int16_t n);

// Page fields ------------------------------------------------------------------

// The field code of item `item` (from 1) of the field menu of a kind (0:
// menu 1122, 1: menu 1119); empty beyond the table.
void GetCodeChampEnTete(int16_t genre, int16_t item, char code[4]);
// Pops the field menu of the kind; true when a code was chosen.
Boolean ChoisitChampEnTete(uint16_t genre, char code[4]);

// Rotation knob ---------------------------------------------------------------

void DessineBoutonAngle(DialogPtr dialogue, int16_t item, int16_t angle, Boolean surligne);
void DessineBoutonAngleItem(DialogPtr dialogue, int16_t item, int16_t angle, Boolean surligne);
// Wraps the angle once into 0..359, then keeps it within half the range
// either side of 0 (180 itself stays).
void LimiteAngle(int16_t *angle, int16_t etendue);
void SuitBoutonAngle(DialogPtr dialogue, int16_t item, Point souris, int16_t *angle, int16_t etendue);
// The editing window's wheel callback: turns the knob of item 30.
Boolean TourneBoutonAngle(DialogPtr dialogue, int16_t item, int32_t delta);
// The knob's angle in the editing window.
int16_t *GetAngleEditionTexte(void);

// Mouse wheel -------------------------------------------------------------------

// (dialog, item under the mouse, wheel delta): true when the item took it.
typedef Boolean (*ProcMoletteDialogue)(DialogPtr dialogue, int16_t item, int32_t delta);
void InstalleMoletteDialogue(DialogPtr dialogue, ProcMoletteDialogue proc);
void RetireMoletteDialogue(void);
// The item handler: the item under the mouse gets the turn; what no item
// takes goes on to the wheel handler the window had before (the editing
// window's text scrolling).
OSStatus TraiteMoletteItemsEditionTexte(EventRef evenement, Collection parametres, void *dialogue);
// Gives a wheel turn to the installed item callback; true when taken.
Boolean DonneMoletteDialogue(DialogPtr dialogue, Point local, int32_t delta);
// The editing window's own wheel handler (installed before the item
// handler, on the same window): scrolls the text 8 pixels a wheel step
// through the vertical scroll bar. Its installation and removal.
OSStatus TraiteMoletteTexteEditionTexte(EventRef evenement, Collection parametres, void *dialogue);
void InstalleMoletteTexteEditionTexte(DialogPtr dialogue);
void RetireMoletteTexteEditionTexte(DialogPtr dialogue);

// Scroll bars and zoom ------------------------------------------------------------

void MetAJourAscenseursEditionTexte(DialogPtr dialogue);
void ActionAscenseurVerticalTexte(ControlHandle controle, int16_t partie);
void ActionAscenseurHorizontalTexte(ControlHandle controle, int16_t partie);
void DessineCurseurZoomTexte(DialogPtr dialogue, int16_t item);
void SuitCurseurZoomTexte(DialogPtr dialogue, int16_t item, Point souris);
float GetZoomEditionTexte(void);

// Styles -------------------------------------------------------------------------

// Toggles face bits of the selection / adds a size step to it, and shows
// the result in the text-style palette.
void SetFaceSelectionTexte(ExtendedTEHandle te, int16_t face);
void SetTailleSelectionTexte(ExtendedTEHandle te, int16_t pas);

// Length checks -----------------------------------------------------------------

// True when there is no maximum, or the text less its selection stays
// under maximum - 1 bytes.
Boolean AccepteLongueurTexte(ExtendedTEHandle te, int32_t ignore, int32_t maximum);
// True when there is no maximum, or the text's block (in the default
// style of the editing entry points) less the reserve is under it.
Boolean AccepteLongueurTexteData(ExtendedTEHandle te, int32_t reserve, int32_t maximum);
void SetStyleDefautEditionTexte(const StyleTexte *style);

// Export and printing ---------------------------------------------------------------

// The file name proposed for the text: the export name, else up to 27
// bytes of the selection (of the text when none) keeping bytes above "/"
// and spaces, "text" when that leaves nothing; always with ".txt".
void NomExportTexte(ExtendedTEHandle te, const char *nomExport, char *nom, size_t taille);
// Asks for a file and writes the text there in UTF-8; true when written.
Boolean ExporteTexteEditionTexte(ExtendedTEHandle te, const char *nomExport);
ReglagesPartition *GetReglagesImpressionTexte(SDoc *doc);
void ImprimeTexte(SDoc *doc, ExtendedTEHandle te);

// The window's record and its scroll bars, for the tools (set by the window).
void SetContexteOutilsTexte(DialogPtr dialogue, ExtendedTEHandle te, ControlHandle vertical,
                            ControlHandle horizontal, Boolean retourLigne);
