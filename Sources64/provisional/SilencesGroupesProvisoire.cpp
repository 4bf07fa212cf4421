// Provisional rest drawing: the rest glyph of the figure's base value and
// its dots, in the music font the caller selected.
#include "SilencesGroupesProvisoire.h"

#include "FiguresNotes.h"
#include "QuickDraw.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "Shapes.h"

#include <cstring>

__attribute__((weak)) void DessineSilenceDuree(int16_t x, int16_t y, int32_t duree, float interligne)
{
    if (duree <= 0)
        return;
    FigureNote f;
    memset(&f, 0, sizeof f);
    CalculeFigureNote(duree, duree, nullptr, nullptr, &f, -1);
    // The base value leaves out the dots, which are drawn separately; the raw duration stands in
    // when no base value was found.
    const int32_t v = f.valeurBase > 0 ? f.valeurBase : duree;
    // Rows run from longest to shortest because the first threshold not above v wins: 25000 skips
    // 40320 and takes 20160. The last row, at 0, catches anything below 5040.
    static const struct {
        int32_t valeur;
        uint8_t glyphe;
    } kGlyphes[] = {{322560, 0xD0}, {161280, 0xB7}, {80640, 0xEE}, {40320, 0xCE},
                    {20160, 0xE4},  {10080, 0xC5},  {5040, 0xA8},  {0, 0xF4}};
    uint8_t glyphe = 0xF4;
    for (const auto &g : kGlyphes)
        if (v >= g.valeur) {
            glyphe = g.glyphe;
            break;
        }
    _MoveTo(x, (int16_t)(y + 1));
    DessineSymboleMusique(glyphe);
    // Moves from where the rest left the pen, a scaled 2 to the right and half a staff space up,
    // truncated: an interligne of 9 raises the dots by 4.
    Move((int16_t)EchelleResolution(2), (int16_t)-(int32_t)(interligne / 2));
    for (int16_t i = 0; i < f.points; i++)
        DessineSymboleMusique('.');
}
