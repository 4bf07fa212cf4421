// The element selection of a score: any set of single staff elements,
// chosen one by one or with a rubber band. The selection lives in the
// elements (bit 0x04 of the second flag byte); the staff's and the score's
// has-selected-elements flags only summarise it and are recomputed after
// every toggle. Main thread only; the rubber band keeps playback running.
#pragma once

#include "BreDocument.h"
#include "BreLongRect.h"
#include "MarquesPartition.h"
#include "SSELECT.h"

struct Portee;
typedef Portee **PorteeHdl;

// One record of a selection snapshot ('pets').
#pragma pack(push, 2)
struct MarqueSauvee {
    int16_t portee;
    int32_t element;
    int16_t hauteur; // the element's pitch byte, sign-extended
};
#pragma pack(pop)
static_assert(sizeof(MarqueSauvee) == 8, "a snapshot record is 8 bytes");

// Staves of these kinds take no element selection: lyrics, chords and
// audio staves, and harmonica and accordion tablatures.
Boolean PorteeAccepteSelectionElements(PorteeHdl portee);
Boolean ElementEstMarque(PorteeHdl portee, int32_t i);

// Toggles one element (a modified click on it); nothing on the excluded
// staff kinds. The window and the palettes are refreshed.
void BasculeMarqueElementSelection(SDoc *doc, PorteeHdl portee, int32_t i);
// Inverts the mark of every element whose layout rectangle meets `rect`;
// true when any mark changed.
Boolean BasculeMarquesDansRect(PartitionHdl partition, const LongRect *rect);
// Turns the time selection into an element selection.
Boolean SelectionneElementsSelection(SDoc *doc);
// The rubber band from a click at window point `point` and layout position
// `position`, until the button is released.
void SelectionElementsRectangle(SDoc *doc, Point point, LongPoint position);
// A modified click on a staff outside the time selection: while the button
// stays down, the rubber band runs from there; a click already released
// changes nothing.
void ClicHorsSelection(SDoc *doc, Point point, LongPoint position);
// Clears the element selection of the score and refreshes its window.
void EffaceMarquesTemporaires(PartitionHdl partition);

// Hands every selected element to `action` (staff, index, parametre, a
// change byte cleared before the call, a spare value). The forward walk
// (`avant` non-zero) lets the action insert or delete elements; the
// backward walk visits from the last index down. `finPortee`, when given,
// runs on each staff where an action set its change byte. The OR of the
// change bytes; 0 without an element selection.
uint8_t ParcourtElementsPartition(PartitionHdl partition, ActionSelection action, ActionFinPortee finPortee,
                                  intptr_t parametre, int16_t avant);

// First staff -1, last -2 and both times -1 without a selection.
void GetBornesSelection(PartitionHdl partition, int16_t *premiere, int16_t *derniere, int32_t *debut,
                        int32_t *fin);
// False when the staff's flag is clear; else its first marked index (-1
// none) and one past the last.
Boolean BornesMarquesPortee(PorteeHdl portee, int32_t *premier, int32_t *fin);
// The first and last staves whose flag is set, -1 when none.
void BornesPorteesMarquees(PartitionHdl partition, int16_t *premiere, int16_t *derniere);

void MarqueElementsSelectionnes(PartitionHdl partition);
void TraiteElementsSelectionnes(PartitionHdl partition);

// A new 'pets' handle of MarqueSauvee records (empty when nothing is
// selected; null when memory runs out), disposed of by the caller.
Handle SauveMarquesElements(PartitionHdl partition);
// Clears every mark, then sets those of the snapshot and writes their
// pitch bytes back.
void RestaureMarquesElements(PartitionHdl partition, Handle marques);
