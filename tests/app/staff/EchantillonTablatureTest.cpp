// The samples of the tablature style dialog: each of the three styles is
// drawn on its sample text, centred in its frame, and a new style (size,
// colour) changes what the sample shows.
#include "DialogueStyleTablature.h"

#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "FontTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "TablaturePortee.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace echantillon_tablature_test {

namespace {

using dialogtest::MakeDITL;

// Serves both as the rectangle of the sample items and as the area scanned for ink, so the two
// must stay the same. Its horizontal centre is (20 + 260) / 2 = 140.
const Rect kEchantillon = {20, 20, 60, 260}; // top, left, bottom, right

// The extremes start out of range so that the first inked pixel sets both. Without ink droite
// stays below gauche, and the width comes out negative.
struct Encre {
    int pixels = 0, gauche = 10000, droite = -1, rouges = 0;
};

Encre EncreDans(GrafPort *port, const Rect &r)
{
    Encre e;
    // The two-pixel inset keeps anything drawn along the rectangle's edge out of the count; x runs
    // from 22 to 257.
    for (int y = r.top + 2; y < r.bottom - 2; y++)
        for (int x = r.left + 2; x < r.right - 2; x++) {
            const uint8_t *p = PixelAt(port, x, y);
            // 32-bit pixels: the colour bytes, in either order, are not all white.
            if (p[0] < 200 || p[1] < 200 || p[2] < 200) {
                e.pixels++;
                e.gauche = std::min(e.gauche, x);
                e.droite = std::max(e.droite, x);
                // Red may be the first or the third byte. A smoothed edge pixel such as 255, 128,
                // 128 counts as ink but not as red.
                if ((p[0] > 150 && p[1] < 80 && p[2] < 80) || (p[2] > 150 && p[1] < 80 && p[0] < 80))
                    e.rouges++;
            }
        }
    return e;
}

} // namespace

TEST(EchantillonTablature, EachStyleDrawsItsSampleCentredAndChangesIt)
{
    StartPixelTests();
    qd.screenBits.bounds = Rect{0, 0, 768, 1024};
    InitWindows();
    InitDialogs(nullptr);
    UsePrivateFontConfig();
    TeloGetFontList();
    std::vector<dialogtest::DitlItem> items;
    // Dialog items are numbered from 1, so thirteen entries are needed for item 13 to exist; those
    // not sampled get empty rectangles.
    for (int i = 1; i <= 13; i++)
        items.push_back({i == 9 || i == 11 || i == 13 ? kEchantillon : Rect{0, 0, 0, 0}, userItem, ""});
    Rect bornes = {60, 60, 300, 420};
    DialogPtr d = NewDialog(nullptr, &bornes, "Style", false, 1, (WindowPtr)(intptr_t)-1, false, 0, MakeDITL(items));
    ASSERT_NE(d, nullptr);
    GrafPort *port = NewOffscreen(300, 100);
    ASSERT_NE(port, nullptr);

    TablaturePortee t;
    memset(&t, 0, sizeof t);
    for (StyleTexte &s : t.styles) {
        s.police = 0;
        s.taille = 12;
    }
    // Style 0 stays the reference: style 1 differs from it only in size, style 2 only in colour.
    t.styles[1].taille = 24;
    t.styles[2].couleur = RGBColor{0xFFFF, 0, 0};
    SetTablatureEchantillon(&t);
    std::vector<Encre> encres;
    for (int16_t item : {9, 11, 13}) {
        GrafPort *ancien = qd.thePort;
        _SetPort(port);
        DessineEchantillonTablature(d, item);
        _SetPort(ancien);
        // Measured inside the loop, because the next item is drawn over the same rectangle.
        encres.push_back(EncreDans(port, kEchantillon));
        WritePortArtifact("EchantillonTablature-" + std::to_string(item), port, 300, 100);
    }
    // Withdrawn ahead of the assertions: a failing ASSERT returns at once, and t is a local.
    SetTablatureEchantillon(nullptr);
    ASSERT_GT(encres[0].pixels, 20) << "the fret numbers' sample";
    EXPECT_GT(encres[1].droite - encres[1].gauche, encres[0].droite - encres[0].gauche + 20)
        << "twice the size, a wider sample";
    // The middle of the ink must fall between 137 and 143.
    EXPECT_NEAR((encres[0].gauche + encres[0].droite) / 2, (kEchantillon.left + kEchantillon.right) / 2, 3)
        << "centred";
    EXPECT_EQ(encres[0].rouges, 0);
    EXPECT_GT(encres[2].rouges, 10) << "the heading's colour";
    TeloClosePortOffscreen(port);
    DisposDialog(d);
}

}  // namespace echantillon_tablature_test
