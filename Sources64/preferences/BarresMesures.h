// Bar lines of the jump and repeat marks: the width a bar-line kind takes,
// repeat dots, the thick-thin and thin-thick lines, and the ordinal suffix
// written after a pass number in the interface language. Thicknesses and
// gaps come from the current graphic setup (quarter units, 1/288 inch).
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Renvoi;

// Width of a mark's bar line: in pixels of the current resolution when
// `resolution` is set, else at the score's staff size. 0 for kind 0 and
// kinds above 9.
int32_t LargeurBarreMesure(uint8_t resolution, PartitionHdl partition, const Renvoi *renvoi);
// The same from a kind alone.
int32_t LargeurBarreGenre(uint8_t resolution, PartitionHdl partition, uint32_t genre);
// Filled dots of size a, b above and below the middle of the box (and of
// its quarter lines with `quatre`), dx right of the box's left.
void DessinePointsReprise(Rect boite, int16_t dx, int32_t quatre, float a, float b);
// Thick line at the box's left, thin line right of it; the width in pixels.
// With dessine 0 nothing is drawn.
int32_t DessineBarreEpaisseFine(const Rect *boite, uint8_t dessine, float y1, float y2);
// Thick line ending at the box's right, thin line left of it.
int32_t DessineBarreFineEpaisse(const Rect *boite, uint8_t dessine, float y1, float y2);
// The suffix (UTF-8, at most 8 bytes and the zero) of pass n in the
// interface language; empty for pass 0.
void SuffixeOrdinalFois(int16_t n, char *texte);
