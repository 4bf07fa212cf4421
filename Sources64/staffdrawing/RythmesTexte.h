// Rhythms inside text: a short element list drawn as music without staff
// lines at the pen, on the current text line, the pen left after it so the
// text goes on. Uses the process-wide stem queue and frees it before
// returning. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EltPortee;

enum {
    kMaxElementsRythmeTexte = 256 // the stem queue's capacity: longer lists draw their first 256
};

// Draws elements[0..n) with beams t thick and g apart (quarter units at
// 100 percent), flags as short strokes with crochetsDroits. The largest stem
// length drawn (screen units); 0 for n 0 or when memory is short. Element
// bytes read: the spacing after an element is its chord-offset byte
// (signed, 72-dpi units), a tie to the next one is an attachment index other
// than 0xFFFF.
int32_t DessineRythmeTexte(EltPortee *elements, int32_t n, int16_t t, int16_t g, Boolean crochetsDroits);
