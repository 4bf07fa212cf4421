// The attached-object list: a modal dialog (1187) listing the objects a
// score's staves hold besides their notes (dynamics objects by category,
// free texts, effect marks) in a sortable, filterable table, flagging those
// off their staff, without effect or with an impossible value, and going
// to, editing, deleting or repairing them. Everything done in the dialog is
// one undo unit: Cancel takes it back. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// One row of the table.
struct EntreeObjetAttache {
    uint32_t categorie;   // 1..10
    int16_t portee;       // staff index in the score
    uint32_t index;       // index in the staff's table of that kind
    int32_t temps;        // start, ticks
    uint32_t type;        // 2 ("---") for all but graphic objects
    char texte[256];      // UTF-8
    LongRect rect;        // layout rectangle
    uint32_t drapeaux;    // kDrapeauObjet...
};
static_assert(sizeof(EntreeObjetAttache) == 296, "a row of the object list is 296 bytes");

enum {
    kDialogueObjetsAttaches = 1187,
    kListeCategoriesObjets = 1152,  // 1 all categories, 1 + c category c
    kListeTextesObjets = 1153,      // column titles and row texts
    kListeTypesObjets = 1154,
    kListeEffetsObjets = 10001,     // 3..8 resonator .. reverb

    kCategorieObjetMarque = 1,
    kCategorieObjetSoufflet = 2,
    kCategorieObjetOctave = 3,
    kCategorieObjetTempo = 4,
    kCategorieObjetNiveau = 5,
    kCategorieObjetTexte = 6,
    kCategorieObjetDiagramme = 7,
    kCategorieObjetEffet = 8,
    kCategorieObjetGraphique = 9,
    kCategorieObjetImage = 10,

    kDrapeauObjetHorsPortee = 1,    // the rectangle does not meet the staff's area
    kDrapeauObjetInutile = 2,       // no effect, or repeats what is in force
    kDrapeauObjetImpossible = 4,    // a tempo outside 5..300

    kColonneTriCategorie = 0,
    kColonneTriPortee = 1,
    kColonneTriTemps = 2,
    kColonneTriTexte = 3
};

// Runs the dialog on the document's score; true when closed with OK.
Boolean DialogueObjetsAttaches(SDoc *doc);
// Whether the score holds any object the list would show (filters aside).
int32_t ExisteObjetListable(SDoc *doc);

// The rows of the document's score under the current filters, sorted.
void ConstruitListeObjets(SDoc *doc);
int32_t GetNbEntreesObjets(void);
const EntreeObjetAttache *GetEntreeObjet(int32_t i);
int32_t GetNbObjetsSignales(void);
void LibereListeObjets(void);
int32_t CompareEntreesObjets(const EntreeObjetAttache *a, const EntreeObjetAttache *b);
// The process-wide filters and sort: staff filter n (-1 all; else the
// n-th staff that is no secondary staff of a linked group), category (0
// all), sort column and direction.
void SetFiltresObjets(int16_t portee, uint32_t categorie);
void SetTriObjets(int16_t colonne, Boolean descendant);
void GetTriObjets(int16_t *colonne, Boolean *descendant);
// The header's column under an x offset from the list's left (0..4),
// -1 on a border (within 3 pixels of a column's right edge).
int16_t ColonneEnteteObjets(int16_t x, int16_t *bord);

// What the buttons do to row i of the last build.
Boolean SupprimeObjetListe(SDoc *doc, const EntreeObjetAttache *e);
void CorrigeObjetListe(SDoc *doc, const EntreeObjetAttache *e);
Boolean EditeObjetListe(SDoc *doc, const EntreeObjetAttache *e);
