// Default placements of the 113 mark kinds, kept in the preferences record
// and stored in its "MarksBegin" block. Main thread only.
#pragma once

#include "TeloTypes.h"

struct MarqueElement;

// Every kind at its default code, stem flag and computed offsets.
void InitMarques(void);
// Recomputes the offsets of kind k from its code and stem flag.
void CalculePositionMarque(int16_t genre);
// A mark from a palette asks for the preferences with origin 16 and stem
// value 2: those become the kind's code and stem flag. A microtonal
// accidental goes left of its note, moved by its width, and does not
// follow the stem.
void CompleteMarqueDefaut(MarqueElement *m);
// The kind's preferred offsets into the mark's two offset bytes (the low
// 8 bits of each); a microtonal accidental gets minus its width and 0.
void GetDecalageMarque(MarqueElement *m);
// The selected kind of the Marks page.
int16_t GetMarqueSelectionnee(void);

// The "MarksBegin" ... "MarksFin" block, and its reader after the key.
Boolean EcritMarques(void);
void LitMarques(void);
