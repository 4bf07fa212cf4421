// The texts of a staff drawn with the score view's content: a free text
// placed far below its staff, past its band and the next staff's, is drawn
// whole, as the same text drawn alone at the same place.
#include "SCLEGRAF.h"

#include "ArithmetiqueMesures.h"
#include "BRETEXT.h"
#include "DessinTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "VueDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sclegraf_textes_test {

namespace {

const int kL = 440, kH = 320;

// Inked pixels of a port inside a rectangle.
int32_t EncreDans(GrafPtr port, const Rect &r)
{
    int32_t n = 0;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, kH); y++)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, kL); x++)
            n += Encre(port, x, y) > 300;
    return n;
}

// The bounding box of the ink inside a rectangle.
Rect Boite(GrafPtr port, const Rect &r)
{
    Rect b = {32767, 32767, -32767, -32767};
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, kH); y++)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, kL); x++)
            if (Encre(port, x, y) > 300) {
                b.top = (int16_t)std::min<int>(b.top, y);
                b.left = (int16_t)std::min<int>(b.left, x);
                b.bottom = (int16_t)std::max<int>(b.bottom, y + 1);
                b.right = (int16_t)std::max<int>(b.right, x + 1);
            }
    return b;
}

} // namespace

// Two staves 60 high (bottom line 44 below their top) from y = 10: a text
// 80 points below the first staff's bottom line stands at y = 134, under
// the second staff's band, which ends at 130.
TEST(SegmentPorteeTextes, AFreeTextFarBelowItsStaffIsDrawnWhole)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    PrepareMusique();
    PaneTest f(2, 4, LongRect{20, 420, 10, 300});
    Prefs.idPictFondDocument = 0;
    Prefs.CouleurFondRGB = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    PorteeHdl portee = f.Portee(0);
    const int16_t n = CreeTexteLibrePortee(portee, "Coda al fine", GetPoliceStandard(1), 18, 0, 0, 80, 0);
    ASSERT_GE(n, 0);
    // Over the first bar, wide enough for the words on one line, and as
    // tall as they are.
    TextePortee &item = ((TextePortee *)*(*portee)->textes)[n];
    item.fin = 161280 - 1;
    item.bas = item.haut + 24;
    f.Metriques();

    Offscreen32 o(kL, kH);
    ASSERT_NE(o.port, nullptr);
    const Rect pane = {10, 20, 300, 420};
    DessineContenuPaneDansPort(f.doc, o.port, &pane);
    WritePortArtifact("SegmentPorteeTextes-loin", o.port, kL, kH);

    // The same item drawn alone at its place: the ink it leaves, and that
    // of its lower half, the part furthest from the staff.
    SetResolutionPartition(f.partition);
    Rect r;
    ASSERT_TRUE(RectTextePortee(portee, n, 0, &r));
    Offscreen32 seul(kL, kH);
    ASSERT_NE(seul.port, nullptr);
    const TextePortee copie = item;
    DessineTexteLibre(portee, &r, &copie);
    SetResolution(72);
    WritePortArtifact("SegmentPorteeTextes-seul", seul.port, kL, kH);
    const Rect tout = {0, 0, kH, kL};
    const int32_t attendu = EncreDans(seul.port, tout);
    ASSERT_GT(attendu, 40) << "the text alone draws nothing";
    const Rect b = Boite(seul.port, tout);
    const int32_t basAttendu = EncreDans(seul.port, Rect{(int16_t)((b.top + b.bottom) / 2), 0, kH, kL});

    // In the view, under both staves (the ruler column left out).
    const Rect dessous = {131, 40, 300, 420};
    EXPECT_NEAR(EncreDans(o.port, dessous), attendu, attendu / 20) << "the text is clipped";
    const Rect c = Boite(o.port, dessous);
    EXPECT_EQ(c.bottom - c.top, b.bottom - b.top);
    EXPECT_NEAR(EncreDans(o.port, Rect{(int16_t)((c.top + c.bottom) / 2), 40, 300, 420}), basAttendu,
                basAttendu / 20 + 1);

    // A redraw of the text's area alone draws it again.
    Offscreen32 redessin(kL, kH);
    ASSERT_NE(redessin.port, nullptr);
    Rect zone = c;
    InsetRect(&zone, -4, -4);
    DessineContenuPaneDansPort(f.doc, redessin.port, &zone);
    EXPECT_NEAR(EncreDans(redessin.port, dessous), attendu, attendu / 20) << "an update of the text's area misses it";
}

}  // namespace sclegraf_textes_test
