// A styled text spread over a text line of a staff (1 lyrics, 2 chord
// names), one item per bar: the text's segments, separated by "/", go to
// the bars in play order on the lyrics line and in bar order on line 2; a
// backslash in a segment stands for a "/" of the bar's text. Main thread
// only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct Portee;
typedef Portee **PorteeHdl;
struct StyleTexte;

// The line's items are replaced. texte is a TextData block (optional style
// header, then the characters) of the given total length; the items take
// the given style, else the line's. With etendPartition, bars are added at
// the end of the score for line 2's segments past it; otherwise those are
// left out. False, with nothing changed, when the play order cannot be
// rebuilt.
Boolean PlaceTextePortee(PorteeHdl portee, int16_t ligne, const char *texte, int32_t longueur,
                         const StyleTexte *style, Boolean etendPartition);
