// The element editor: the tabbed dialog 7000 (pages of 'Tong' 1002) that
// edits one note, rest or other staff object with its attachment record,
// or the marks of one per-staff bar record. It runs over the temporary
// document the preview entry (PreviewMarques.h) makes: every change lands
// at once in the temporary score, and only the entry's confirmation brings
// it back to the user's document. The editor works on copies of the object
// and of its attachment record (the working copies) and writes them back
// through AppliqueEditionElement. Modal, one at a time, main thread only.
#pragma once

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "TeloTypes.h"

struct WindowRecord;
typedef WindowRecord *WindowPtr;
typedef WindowPtr DialogPtr;

// The pages, in 'Tong' order.
enum {
    kPageEditionGeneral = 0,
    kPageEditionAlteration = 1,
    kPageEditionDecalages = 2,
    kPageEditionMarques = 3,
    kPageEditionAppogiatures = 4,
    kPageEditionArc = 5,
    kPageEditionLigature = 6,
    kNbPagesEdition = 7
};

// Runs the editor over the state PreviewMarques.h keeps (gEditeurMarques);
// `onglet` gives the page to open first (-1 or out of range: the last one
// used) and receives the last page shown. 1 when confirmed with OK.
int32_t ExecuteDialogueMarques(int16_t *onglet);

// Whether a page is offered: in bar-record mode only the marks page; on a
// staff of kind 11 every page but 1, 2 and 6; else every page.
Boolean PageEditionOfferte(int16_t page, Boolean modeMesure, int16_t typePortee);

// The preview: the staff around the object, as the score draws it with the
// working copies in place, into the current port inside the box; the
// object marked by a red cross; the staff's name and the bar number at
// the top left.
void DessineApercuEdition(const Rect *boite);

// ---- Working copies ----------------------------------------------------
// Loads the working copies from the temporary score: the object (or the
// bar record's attachment) and a copy of its attachment record, with its
// own mark list; a fresh record when it has none.
void ChargeCopieElement(void);
// Writes the working copies into the temporary score: the object's slot is
// released and, when the working record holds anything, a new one takes
// it; an active arpeggio spreads the chord, a removed one clears it.
void AppliqueEditionElement(void);
// The same for the mark parameter dialog's OK: while the temporary score
// plays, the marks page is shown again first.
void AppliqueEditionElementRappel(void);
// Frees the working record's mark list.
void LibereCopieElement(void);
EltPortee *GetCopieElement(void);
AttributsElement *GetCopieAttributs(void);

// ---- Navigation ------------------------------------------------------------
// The next object of the staff in a direction (+1 or -1) that is not absent
// (pitch 254) and, on a staff of kind 11, not a rest; -1 past either end.
int32_t ObjetVoisinEdition(PorteeHdl portee, int32_t i, int32_t sens);
// The next staff of the score in display order (+1 down, -1 up) that has
// objects and is not of kind 4, with in *objet its object at the time of
// object i (absent ones skipped forwards); null when there is none.
PorteeHdl PorteeVoisineEdition(PartitionHdl partition, PorteeHdl portee, int32_t i, int16_t sens, int32_t *objet);

// ---- Marks page ----------------------------------------------------------
// What the page's controls hold for the selected mark.
struct ChampsMarqueEdition {
    uint8_t drapeauA;
    uint8_t active;
    uint8_t drapeauB;
    uint8_t manuel;
    int8_t dx;
    int8_t dy;
    uint8_t style;
};
// The page's synchronisation for the selected row (the row after the last
// mark is the "+" row) and the palette's kind (-1 none selected): the "+"
// row with a kind appends a mark of it with its factory parameters and the
// user's defaults; a mark row takes the fields (when given), and the
// palette's kind when it differs: 0 removes the mark, another kind
// replaces it (effects of the old kind undone, parameters of the new one
// set). The presence words follow. The row selected afterwards.
int16_t SynchroniseMarquesEdition(int16_t ligne, int16_t genrePalette, const ChampsMarqueEdition *champs);
// The fields of mark row `ligne`; false when the row holds no mark.
Boolean GetChampsMarqueEdition(int16_t ligne, ChampsMarqueEdition *champs);
int16_t GetGenreMarqueEdition(int16_t ligne);
// Mark row `de` moved to row `vers`, the rows between shifted by one;
// false (nothing moved) for a bad row.
Boolean DeplaceMarqueEdition(int16_t de, int16_t vers);

// ---- Grace-note page -------------------------------------------------------
// The next free entry marked used (side before, the main pitch, no
// accidental); its index, -1 when all 16 are used.
int16_t AjouteAppogiatureEdition(void);
// Entry n removed, the later ones moved up and the last used one cleared;
// the row to select afterwards (-1 when none is left).
int16_t SupprimeAppogiatureEdition(int16_t n);
// Entry `de` moved to position `vers`, the entries between shifted by one.
void DeplaceAppogiatureEdition(int16_t de, int16_t vers);
// The page's settings: the value 1..512, the offset -100..100, the
// duration code and five flags, stored clamped and remembered for the next
// first grace note.
void EcritReglagesAppogiaturesEdition(int32_t valeur, int32_t decalage, uint8_t codeDuree, const uint8_t drapeaux[5]);
// The entry's fields from the page: a note name that parses sets the
// pitch offset from the main note (else the pitch is left as it was), the
// spelling byte with its extra flag, the count (empty: -1, at most 127),
// the division, side, plus and bracket.
void EcritAppogiatureEdition(int16_t n, const char *nom, uint8_t orthographe, Boolean drapeauExtra, const char *compte,
                             int32_t division, Boolean apres, Boolean plus, Boolean crochets);

// ---- Head style ------------------------------------------------------------
// The head-style control: a standard control 0..27 made over a dialog item
// (false when it cannot be made), its value, and a new value.
Boolean CreeReglageTete(DialogPtr dialogue, int16_t item, int16_t tete);
int16_t GetReglageTete(DialogPtr dialogue, int16_t item);
void SetReglageTete(DialogPtr dialogue, int16_t item, int16_t tete);

// ---- Arc page ------------------------------------------------------------------
// An offset typed on the arc page, -200..200 in the field, stored in a
// signed byte: limited to -128..127.
int8_t BorneDecalageArc(int32_t valeur);
