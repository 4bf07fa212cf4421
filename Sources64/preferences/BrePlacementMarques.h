// Default placements of the 113 mark kinds, kept in the preferences record
// and stored in its "MarksBegin" block. Main thread only.
#pragma once

#include "TeloTypes.h"

// Every kind at its default code, stem flag and computed offsets.
void InitMarques(void);
// Recomputes the offsets of kind k from its code and stem flag.
void CalculePositionMarque(int16_t genre);
// The selected kind of the Marks page.
int16_t GetMarqueSelectionnee(void);

// The "MarksBegin" ... "MarksFin" block, and its reader after the key.
Boolean EcritMarques(void);
void LitMarques(void);
