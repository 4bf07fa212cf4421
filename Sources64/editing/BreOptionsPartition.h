// Score Options: one tabbed dialog that gives many properties of the
// selected notes and rests, and of their marks, new values at once. The
// user ticks, page by page, what to change; on OK every selected element
// (the whole score when nothing is selected) takes the ticked values, as
// one undo step. The request lives in static storage between openings.
// Main thread only.
#pragma once

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreStyles.h"
#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

// Pages of the dialog, by their place in the tab list.
enum {
    kPageOptionsNotes = 0,
    kPageOptionsMarques = 1,
    kPageOptionsAttache = 2,
    kPageOptionsLiaison = 3,
    kPageOptionsJeu = 4,
    kPageOptionsCachee = 5,
    kPageOptionsPositions = 6,
    kPageOptionsRenvois = 7,
    kPageOptionsTextes = 8,
    kPageOptionsLien = 9,
    kNbPagesOptions = 10,
    kNbItemsPageOptions = 64
};

// What is done with the marks of the processed elements.
enum { kMarquesAjoute = 0, kMarquesSupprime = 1, kMarquesModifie = 2, kToutesMarques = -1 };

struct RequeteOptionsPartition {
    // One apply flag per option checkbox, by page and item.
    uint8_t coche[kNbPagesOptions][kNbItemsPageOptions];
    // The value of each option whose control is a radio pair or group
    // (on / off stores 1 / 0), by page and option item.
    int16_t valeur[kNbPagesOptions][kNbItemsPageOptions];
    // Marks: the mode, the chosen kind (-1 every kind), the variant, the
    // two placement values and the two further values (the four switches
    // are the values of options 15, 18, 21 and 31 of page 1).
    int16_t modeMarques;
    int16_t genreMarque;
    uint8_t variante;
    uint8_t placement[2];
    uint8_t autres[2];
    // Semitones added to every processed note.
    int16_t transposition;
    // The rests' own vertical offset (page 0, option 29).
    int8_t decalageSilences;
    int16_t pageCourante;
    // The attachment's number (1..512) and value (a power of two); its
    // five switches are the values of options 10, 13, 16, 19 and 22 of
    // page 2.
    int16_t numeroAttache;
    uint8_t valeurAttache;
    // The styles given to the staff texts (page 8) and to the jump marks
    // (page 7) of the selected span.
    StyleTexte styleTextes;
    StyleTexte styleRenvois;
    // The font, size, face and colour given to the marks (page 1, 29).
    StyleTexte styleMarques;
    // The content given to the marks of the chosen kind once its editor
    // was confirmed (page 1, item 27): the attachment template's fields of
    // the kind, or for the text kinds 99, 100 and 112 this mark template's
    // text and style.
    uint8_t contenuAApplique;
    MarqueElement modeleMarque;
};

// The element values the ticked options of pages 0 and 4 give: velocity,
// played length, onset offset, stem, colour, stem length, vertical offset,
// head shape, written value and size.
extern EltPortee ModeleElement;
// The attachment template of the mark and link options.
extern AttributsElement ModeleAttache;

// The request the dialog fills (tests set it directly).
RequeteOptionsPartition *GetRequeteOptionsPartition(void);
// The reset of every opening: the apply flags cleared (those that persist
// kept), the element and attachment templates given their defaults, the
// transposition and the page-0 spelling pairs back to 0.
void InitRequeteOptionsPartition(void);

// Runs the dialog and, on OK, the modification; false on Cancel.
Boolean DialogueOptionsPartition(SDoc *doc);
// The modification of the document's score by the request, one undo step.
void ModifieOptionsPartition(SDoc *doc);
// The action run on each selected element (AppliqueSurSelection); writes 1
// into *traite for every element it processes.
void ModifieElementSelection(PorteeHdl portee, int32_t i, intptr_t table, uint8_t *traite, int16_t *sortie);
