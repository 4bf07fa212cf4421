// Conversions of the element data of documents written by older versions
// of the program, run once by the native reader after the whole document
// is in memory.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct DocumentModele;

// The marks attached to elements kept their horizontal and vertical offsets
// (bytes a and b) as six-bit signed values: 32 to 63 stood for -32 to -1.
// Every mark of every staff of the document gets its offsets as eight-bit
// signed values. An offset already between -32 and 31 is left as it is.
void ConvertitAnciennesPositionsMarques(DocumentModele *doc);
// The offset of a mark written in the old six-bit form.
int8_t ConvertitAnciennePositionMarque(uint8_t octet);

// Old files coded a rest as an element of kind byte 1: every such element
// of every staff of the score becomes a rest (kind byte 255) at the default
// velocity '@'.
void ConvertitAnciensCodesElements(PartitionHdl partition);
