// Lines of a styled-text record: the line breaker, the incremental relayout
// after an edit (from the edited paragraph to the first unchanged line
// boundary), widths measured run by run, line heights and justification,
// and the line queries. A line table that cannot grow leaves the record as
// it was (MemError tells). Main thread only.
#pragma once

#include "ExtendedTE.h"

extern "C" {

void ExtendedTECalText(ExtendedTEHandle te);
void ExtendedTERecalText(int32_t changeStart, int32_t changeEnd, int32_t delta, ExtendedTEHandle te,
                         int32_t *redrawFrom, int32_t *redrawTo);
Boolean ExtendedTEReformate(int32_t firstLine, int32_t lastLine, int32_t delta, ExtendedTEHandle te);

int32_t ExtendedTailleTexte(ExtendedTEHandle te, int32_t line, int32_t start, int32_t count, Boolean saveState);
float ExtendedTailleMaxTexte(ExtendedTEHandle te, int32_t line, int32_t start, int32_t count, Boolean saveState);

float ExtendedTEGetHeight(int32_t lineA, int32_t lineB, ExtendedTEHandle te);
float ExtendedTEGetExactHeight(int32_t lineA, int32_t lineB, ExtendedTEHandle te);
// The height one line takes on the page.
float ExtendedTELineHeight(ExtendedTEHandle te, int32_t line);
void Extended_calc_param_ligne(ExtendedTEHandle te, int32_t line, int32_t *length, int32_t *justOffset);
// The horizontal offset of a line's justification.
int32_t ExtendedTEJustOffset(ExtendedTEHandle te, int32_t line);

int32_t ExtendedNumLigne(int32_t offset, ExtendedTEHandle te);
int32_t ExtendedGetNumLigneTexte(ExtendedTEHandle te, int32_t offset);
int32_t ExtendedTEGetNumLigneFromPos(int32_t offset, ExtendedTEHandle te);
int32_t ExtendedGetPosDebutLigne(ExtendedTEHandle te, int32_t line);
int32_t ExtendedTEGetPosLigne(int32_t line, ExtendedTEHandle te);
Ptr ExtendedTEGetLigneData(int32_t line, ExtendedTEHandle te);

// Whether the character at an offset belongs to a word, as the record's
// word-break and escape callbacks say.
Boolean ExtendedIsWordChar(ExtendedTEHandle te, int32_t offset);
// Sets the font, face and size of a run's style (the default style for a
// null handle or a negative index) through the record's callbacks, sizes
// times the handle's zoom, 12 for 0. With a null record, directly.
void ExtendedApplyRunStyle(ExtendedTEHandle te, ExtendedStylHandle sh, int32_t runIndex);

} // extern "C"
