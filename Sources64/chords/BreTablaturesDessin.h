// The element drawing of the harmonica and accordion staves (their slot 4)
// and the accordion labels of a staff segment.
//
// A harmonica note draws its hole label and breath mark, an accordion note
// adds its button label to the segment's list; then the note's attached
// notation (ties, slurs, marks) is drawn as on a fretted tablature, from the
// note's point on the bands and with the marks placed around its label.
// The bar-level repeat signs (pitches -3 to -5) stand in the tablature
// area: in its middle on a harmonica staff, one and a half spacings under
// its top on an accordion staff. With the record's rest flag a rest is
// drawn there as the tablature's rest symbol (on an accordion only when the
// staff is not itself a tablature staff).
//
// The accordion labels of a staff segment. While the segment's elements
// are drawn, every note of an accordion staff adds its button label and
// one label per ornament note (the cell of the ornament's pitch in the
// note's bellows direction); at the end of the element walk the labels
// are laid out chord by chord and drawn once: labels of one chord on the
// same line follow each other, a "," before a note's, a "." before an
// ornament's, the ornament notes before the note starting left of the
// chord's x by one "8." per ornament. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EltPortee;
struct LongRect;
struct Portee;
typedef Portee **PorteeHdl;

#pragma pack(push, 1)
// One label waiting to be drawn.
struct EtiquetteAccordeon {
    int32_t indice;         // the element's index in its staff
    uint8_t element[94];    // a copy of the element
    int32_t xAccord;        // the x of its chord
    uint8_t tire;           // pulled
    int16_t y;              // the y of its line
    int16_t rangee;
    int16_t bouton;         // the button number, -1 none
    int16_t ligne;          // -1: not drawn
    uint8_t ornement;       // an ornament note's label
    uint8_t genreOrnement;  // 1: an ornament note played after the note
    int16_t indexOrnement;  // -1 for the note itself
    uint8_t chaine;         // the element's chord-chain bit
};
#pragma pack(pop)
static_assert(sizeof(EtiquetteAccordeon) == 116, "an accordion label is 116 bytes");

// Slot 4 of the harmonica and accordion; 1 when something was drawn.
int32_t DessineElementTabHarmonica(PorteeHdl portee, int16_t x, int16_t xMesure, int32_t i, void *element,
                                   int16_t attributs);
int32_t DessineElementTabAccordeon(PorteeHdl portee, int16_t x, int16_t xMesure, int32_t i, void *element,
                                   int16_t attributs);

// Slot 20 of both: the family's box of element i; none (all -1, answer 0)
// for a rest the staff does not show.
int32_t GetRectElementTabBandes(PorteeHdl portee, int32_t i, LongRect *rect);

// Discards the labels gathered so far.
void DebutMarquesAccordeon(void);
// Lays out and draws the labels gathered since DebutMarquesAccordeon, then
// frees them.
void DessineMarquesAccordeon(void);
// Adds the labels of note `element` (index i of the staff, -1 for one not
// in it) drawn at x; labels still waiting for another staff are dropped.
void AjouteEtiquettesAccordeon(PorteeHdl portee, int16_t x, int32_t i, const EltPortee *element);
// The number of labels waiting.
int32_t NbEtiquettesAccordeon(void);
// Slot 13 for element i: its label's offset from the chord's x and, through
// `largeur` (may be null), its width with its separator.
int32_t DecalageAccordAccordeon(PorteeHdl portee, int32_t i, int32_t *largeur);
