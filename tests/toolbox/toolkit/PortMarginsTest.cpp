// The switch between margins included and excluded: the pixel base at the
// backing scale, the sizes, the recorded mode, and the exact way back.
#include "Offscreen.h"
#include "PortMargins.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"

#include <gtest/gtest.h>

namespace port_margins_test {

namespace {

struct Etat {
    Ptr base;
    Rect rect, bornes;
    uint8_t mode;
    bool operator==(const Etat &o) const
    {
        return base == o.base && _EqualRect(&rect, &o.rect) && _EqualRect(&bornes, &o.bornes) && mode == o.mode;
    }
};

Etat Lit(GrafPort *p) { return Etat{p->originPixel, p->portRect, p->portBits.bounds, p->systemDrawFlag}; }

} // namespace

TEST(PortMargins, IncludedThenExcludedRestoresBaseAndSizesAtAnyScale)
{
    for (int16_t echelle : {1, 2}) {
        GrafPort *p = TeloCreatePortOffscreenScaled(60, 40, 32, echelle);
        ASSERT_NE(p, nullptr);
        // Margins set by hand on a buffer of the content's size: only the
        // addresses are computed, nothing is written through them.
        p->frameMargins = Rect{3, 5, 7, 11};
        TeloAdjustPortBaseForMargins(p, 1);
        const Etat inclus = Lit(p);
        EXPECT_EQ(inclus.base, p->pixelBuffer);
        EXPECT_EQ(inclus.rect.right, 60 + 16);
        EXPECT_EQ(inclus.rect.bottom, 40 + 10);
        EXPECT_EQ(inclus.bornes.right, 60 + 16);
        EXPECT_EQ(inclus.mode, 1);

        TeloAdjustPortBaseForMargins(p, 0);
        // s x 4 bytes x left + top x row bytes x s.
        EXPECT_EQ(p->originPixel - p->pixelBuffer,
                  (ptrdiff_t)echelle * 4 * 5 + (ptrdiff_t)3 * p->portBits.rowBytes * echelle);
        EXPECT_EQ(p->portRect.right, 60);
        EXPECT_EQ(p->portRect.bottom, 40);
        EXPECT_EQ(p->portBits.bounds.bottom, 40);
        EXPECT_EQ(p->systemDrawFlag, 0);

        TeloAdjustPortBaseForMargins(p, 1);
        EXPECT_TRUE(Lit(p) == inclus) << echelle;
        TeloAdjustPortBaseForMargins(p, 0);
        TeloClosePortOffscreen(p);
    }
}

TEST(PortMargins, ZeroMarginsGiveOneGeometryAndABarePortOnlyResizes)
{
    GrafPort *p = TeloCreatePortOffscreen(30, 20, 8);
    ASSERT_NE(p, nullptr);
    p->frameMargins = Rect{0, 0, 0, 0};
    TeloAdjustPortBaseForMargins(p, 1);
    Etat a = Lit(p);
    TeloAdjustPortBaseForMargins(p, 0);
    Etat b = Lit(p);
    b.mode = a.mode;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(p->originPixel, p->pixelBuffer);
    TeloClosePortOffscreen(p);

    GrafPtr nu = CreateNewPort();
    ASSERT_NE(nu, nullptr);
    ASSERT_EQ(nu->pixelBuffer, nullptr);
    const Ptr base = nu->originPixel;
    const Rect avant = nu->portRect;
    nu->frameMargins = Rect{2, 1, 2, 1};
    TeloAdjustPortBaseForMargins(nu, 1);
    EXPECT_EQ(nu->originPixel, base);
    EXPECT_EQ(nu->portRect.right, avant.right + 2);
    EXPECT_EQ(nu->portRect.bottom, avant.bottom + 4);
    TeloAdjustPortBaseForMargins(nu, 0);
    EXPECT_TRUE(_EqualRect(&nu->portRect, &avant));
    DisposePort(nu);
}

}  // namespace port_margins_test
