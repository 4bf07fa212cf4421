// The in-place editing state of one bar and verse of a text line: loading
// it, moving to the neighbouring bar or verse in play order, writing its
// text back fitted to the bar's slots, the field rectangle, positions and
// text offsets, and the widening of bars whose syllables do not fit, with
// the batch operations over a whole line. A state is made cleared by its
// creator, who frees it (and its style handle) with LibereEditionTexteMesure.
// Main thread only.
#pragma once

#include "BreStyles.h"
#include "BreSyllabes.h"
#include "ExtendedTE.h"
#include "TeloTypes.h"
#include "TextesPortee.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

enum { kTailleTexteMesure = 512 };

// The secondary click's word callback (the chord-name line's label menu):
// the staff, the bar, the clicked word in Mac Roman (NUL-terminated, in a
// buffer of kMotTexteMesure bytes) and its length; true when it wrote a
// new word, in Mac Roman, into the buffer.
enum { kMotTexteMesure = 256, kMaxMotTexteMesure = 253 };
typedef Boolean (*ProcMotTexteMesure)(PorteeHdl portee, int16_t mesure, char *mot, int16_t longueur);

struct EditionTexteMesure {
    SDoc *document;           // null for edits made without a window
    int32_t ligne;            // 1 or 2; also the separator mode
    uint8_t dessinActif;      // redraw after each change
    DefLigneTexte def;        // a copy of the staff's line definition
    Rect rectPrecedent;       // erased before the field is drawn again
    Rect rect;                // the bar's part of the verse row, window coordinates
    Rect clip;
    int16_t largeurMesure;
    int16_t selDebut, selFin; // byte offsets, selDebut <= selFin
    uint8_t versLaGauche;
    PorteeHdl portee;
    uint16_t mesure;
    uint16_t couplet;
    uint32_t prochainClignement;
    uint8_t curseurVisible;
    int16_t etatMethodeSaisie;
    int16_t indexOrdre;       // index in the play order, -1 when this pass is not played
    uint8_t ligneAccords;
    int16_t nbSlots;          // 4 before the first load
    StyleTexte styleCourant;
    ExtendedStylHandle styles;
    char texte[kTailleTexteMesure];
    ProcMotTexteMesure rappelMot;
    PositionSyllabe slots[kMaxPositionsSyllabes];
};

// A new state for line n of a staff at bar 0, verse 0 (not loaded), or
// null; and its release.
EditionTexteMesure *NouvelleEditionTexteMesure(SDoc *doc, PorteeHdl portee, int16_t ligne);
void LibereEditionTexteMesure(EditionTexteMesure *etat);

Boolean ChargeTexteMesure(EditionTexteMesure *etat, Boolean avecLayout);
Boolean ChangeMesureTexte(EditionTexteMesure *etat, int16_t pas, Boolean avecLayout);
void EcritTexteMesure(int32_t ligne, EditionTexteMesure *etat);
void CalculeRectTexteMesure(EditionTexteMesure *etat);
int16_t GetOffsetTexteMesure(int32_t ligne, EditionTexteMesure *etat, int32_t x);
void GetPointTexteMesure(int32_t ligne, EditionTexteMesure *etat, int16_t offset, Point *point);
Boolean ElargitMesurePourTexte(EditionTexteMesure *etat, int32_t ligne);
Boolean AjusteMesuresLigneTexte(Boolean remetLargeurs, PorteeHdl portee, int16_t ligne);
Boolean AjusteMesuresParolesPartition(PartitionHdl partition);
void AjusteSyllabesLigneTexte(PorteeHdl portee, int16_t ligne);
Boolean ChercheSyllabeAuPoint(SDoc *doc, PorteeHdl portee, int16_t ligne, int32_t y, int32_t x, int16_t *couplet,
                              int16_t *mesure, int16_t *slot, Rect *rect, char *nom);

// Editing a bar's text in place. Characters are Unicode code points; the
// line number is the state's. While lyrics are typed the syllables of a bar
// stay under its notes: a bar given more syllables than it has slots passes
// the surplus on to the following bars, and deleting pulls syllables back,
// unless the keep-in-bar option is set.
// One character: 8 backspace, 127 forward delete, 28 and 29 the arrows,
// anything else typed at the caret. True when the caret moved on to
// another bar.
Boolean TapeCaractereTexteMesure(uint32_t caractere, int32_t ligne, EditionTexteMesure *etat);
// A string: "/" moves on to the next bar (except right after a character
// whose typing already moved on).
void InsereCaracteresTexteMesure(SDoc *doc, int32_t ligne, EditionTexteMesure *etat, const char *texteUTF8);
Boolean SupprimeSelectionTexteMesure(int32_t ligne, EditionTexteMesure *etat);
Boolean RepousseSyllabesTexteMesure(int32_t ligne, EditionTexteMesure *etat);
Boolean AvanceCurseurTexteMesure(int32_t ligne, EditionTexteMesure *etat);
// Writes back and moves to the next bar and verse, appending a bar at the
// end of the score when there is none.
Boolean PasseMesureSuivanteTexte(int32_t ligne, EditionTexteMesure *etat);
void NormaliseSelectionTexteMesure(EditionTexteMesure *etat);
// The caret to the next slot of the bar (typing a space at the end of the
// text); false when no slot follows.
Boolean SyllabeSuivanteTexteMesure(SDoc *doc, int32_t ligne, EditionTexteMesure *etat);

// The field: the bar's part of the verse row erased in the line's colour
// (another when the pass is not played), a dotted guide at each slot, the
// text with its styles, then the caret or selection. The caret call
// toggles it (exclusive-or; a wide blue bar while an input method
// composes).
void DessineTexteMesureEdition(int32_t ligne, EditionTexteMesure *etat);
void DessineCurseurTexteMesure(int32_t ligne, EditionTexteMesure *etat);

// The clipboard: the selection copied as text; a paste types the
// clipboard's text at the caret, "/" moving on to the next bar (false when
// the clipboard holds no text).
void CopieTexteMesure(EditionTexteMesure *etat);
Boolean ColleTexteMesure(int32_t ligne, EditionTexteMesure *etat);

// A click in the field (window point): with the secondary button (bit
// kBoutonSecondaireTexte of the buttons) and a word callback, the word
// under it (at most 253 bytes) is selected and given to the callback; a
// word it replaces is cut (to the clipboard) and the new one typed in its
// place, selected from the word's start; a double click selects
// the word; Shift moves the selection's end on the word's side to the
// word's start; otherwise the caret goes there, and a drag while the
// button stays down selects from there to the mouse.
enum { kBoutonSecondaireTexte = 2 };
void CliqueTexteMesure(Point point, int32_t ligne, EditionTexteMesure *etat, Boolean shift, int16_t boutons);

// Batch work on a whole line, without a window:
// the line replaced by a UTF-8 text typed in from bar 0 ("/" moves on a
// bar), flowing over the bars' slots whatever the keep-in-bar option;
void RemplitLigneTextePortee(PorteeHdl portee, int16_t ligne, const char *texteUTF8, int32_t longueur);
// the texts of a bar typed again into its slots after its notes changed,
// one verse per pass over it in the line's lyrics index (the
// EntreeIndexParoles that ConstruitTexteParoles builds); the clipboard is
// kept;
void RefaitTextesMesure(SDoc *doc, PorteeHdl portee, int16_t mesure, int16_t ligne, Handle index);
// the parts of a bar joined to the parts before them in the line's one
// text (built with that index), which is placed on the staff again.
void SupprimeSyllabesMesure(SDoc *doc, PorteeHdl portee, int16_t mesure, int16_t ligne, Handle index,
                            ExtendedTEHandle texte);

// The click tool of a staff's text lines: lyrics (line 1) or the second
// line are typed in place from the clicked bar and verse until Escape, a
// click elsewhere or a command key the tool does not take (handed on to
// the main loop). A secondary click on a word goes to the word callback
// when one is given (the chord-name line's).
void OutilTexteStyle(SDoc *doc, PorteeHdl portee, int16_t ligne, Point point, LongPoint position,
                     ProcMotTexteMesure rappelMot = nullptr);

// The verse menu of a click on the lyrics line with a modifier or the
// secondary button (window point): insert, remove, compact or show the
// verse rows of the clicked bar, or of the selected bars when they hold
// it; edit the lyrics in the text window; the staff's verse option.
void MenuCoupletsTexte(SDoc *doc, PorteeHdl portee, int32_t y, int32_t x);
// One operation of that menu over bars premiere..derniere for a row: 1
// inserts a row, 2 removes it (its verse hidden), 3 renumbers the shown
// verses in order, 4 shows every hidden verse. The lyrics are placed again
// on the new rows.
void ModifieCoupletsMesures(PartitionHdl partition, PorteeHdl portee, int16_t operation, int16_t premiere,
                            int16_t derniere, int16_t rangee);

// The keep-in-bar option of in-place lyrics editing, a run-wide switch:
// while set, editing never moves syllables between bars.
Boolean GetGardeSyllabesMesure(void);
void SetGardeSyllabesMesure(Boolean garde);
