// Images made from drawing code get their opacity from two passes, over
// black and over white.
#include "Compositing.h"

#include "ColorManager.h"
#include "PixelTestSupport.h"
#include "Shapes.h"

#include <gtest/gtest.h>

namespace {

void PaintGreySquare(GrafPort *, uint8_t, void *)
{
    const RGBColor grey = {0x8080, 0x8080, 0x8080};
    RGBForeColor(&grey);
    Rect r = R(1, 1, 3, 3);
    PaintRect(&r);
}

} // namespace

// Opaque drawing keeps its colour at full opacity; untouched pixels are
// transparent; the caller's port is current again; each scale gives the
// same picture.
TEST(Compositing, DrawingGivesOpacityWhereItPainted)
{
    StartPixelTests();
    GrafPort *mine = NewOffscreen(4, 4);
    _SetPort(mine);
    for (int16_t scale : {1, 2}) {
        Rect r = R(0, 0, 4, 4);
        GrafPort *off = OffscreenCreateFromDrawing(&r, scale, 1, PaintGreySquare, nullptr);
        ASSERT_NE(off, nullptr);
        EXPECT_EQ(qd.thePort, mine);
        for (int y = 0; y < 4 * scale; y++)
            for (int x = 0; x < 4 * scale; x++) {
                bool inside = x >= scale && x < 3 * scale && y >= scale && y < 3 * scale;
                EXPECT_EQ(Get(off, x, y), inside ? Grey(0x80) : Grey(0, 0)) << scale << ": " << x << "," << y;
            }
        TeloClosePortOffscreen(off);
    }
    Rect empty = R(0, 0, 0, 4);
    EXPECT_EQ(OffscreenCreateFromDrawing(&empty, 1, 0, PaintGreySquare, nullptr), nullptr);
    _SetPort(nullptr);
    TeloClosePortOffscreen(mine);
}
