// The small icon editor on the test's own display, driven with xdotool
// clicks: a palette click chooses the swatch under it, a grid click paints
// its cell (colour 0 shown as 255), the shift button's corner shifts the
// picture diagonally; Cancel gives the picture and its palette back byte
// for byte, OK keeps every colour the picture was shown in.
#include "BreEditeurIcone.h"

#include "BreDialogue.h"
#include "BreItems.h"
#include "ChildProcess.h"
#include "ColorManager.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "QuickDraw.h"
#include "Rasteriser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace editeur_icone_test {

namespace {

using namespace etapes_dialogue;

const int16_t kLargeur = 32, kHauteur = 64;

struct Rgb {
    int r, g, b;
};

Rgb Ecran(DialogPtr d, int x, int y)
{
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(d));
    RGBColor c;
    GetCPixel((int16_t)x, (int16_t)y, &c);
    _SetPort(avant);
    return {c.red >> 8, c.green >> 8, c.blue >> 8};
}

Rgb Standard(int16_t n)
{
    RGBColor c;
    CvtIndexEnRGBBrut(n, &c);
    return {c.red >> 8, c.green >> 8, c.blue >> 8};
}

int16_t PlusProche(Rgb a)
{
    const RGBColor c = {(uint16_t)(a.r * 256), (uint16_t)(a.g * 256), (uint16_t)(a.b * 256)};
    return CvtRGBEnIndexProche(&c);
}

bool Proche(Rgb a, Rgb b) { return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8; }

Rect RectDe(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    return r;
}

ChildProcess *gClic = nullptr;

bool Fini() { return !gClic || gClic->Pid() < 0 || gClic->Wait(0) >= 0; }

// A step that clicks a point of an item (dh, dv from its top-left corner)
// with an outside xdotool, once the previous click has ended.
std::function<bool(DialogPtr)> Clique(int16_t item, int16_t dh, int16_t dv)
{
    return [item, dh, dv](DialogPtr d) {
        if (!Fini())
            return false;
        const Rect r = RectDe(d, item);
        Point pt = {(int16_t)(r.top + dv), (int16_t)(r.left + dh)};
        GrafPtr avant = qd.thePort;
        _SetPort(GetDialogPort(d));
        LocalToGlobal(&pt);
        _SetPort(avant);
        gClic->Start("xdotool", {"xdotool", "mousemove", "--window", std::to_string(MainWindowId()),
                                 std::to_string(pt.h), std::to_string(pt.v), "click", "1"});
        return true;
    };
}

// A step that waits for the grid cell (x, y) to show a colour.
std::function<bool(DialogPtr)> AttendCase(int16_t x, int16_t y, int16_t couleur)
{
    return [x, y, couleur](DialogPtr d) {
        if (!Fini())
            return false;
        const Rect g = RectDe(d, kItemIconeGrille);
        return Proche(Ecran(d, g.left + 7 * x + 3, g.top + 7 * y + 3), Standard(couleur));
    };
}

// A picture of the caller's own colours: entry 0 black, entry 1 white,
// entry 2 a red, the rest unused; left half white, right half red, the
// top-left pixel black.
struct Image {
    uint8_t palette[256 * 4] = {};
    uint8_t pixels[kLargeur * kHauteur];
    Image()
    {
        const uint8_t couleurs[3][4] = {{0, 0, 0, 1}, {255, 255, 255, 1}, {221, 0, 0, 1}};
        memcpy(palette, couleurs, sizeof couleurs);
        for (int y = 0; y < kHauteur; y++)
            for (int x = 0; x < kLargeur; x++)
                pixels[y * kLargeur + x] = x < kLargeur / 2 ? 1 : 2;
        pixels[0] = 0;
    }
    Rgb Couleur(int x, int y) const
    {
        const uint8_t *e = palette + 4 * pixels[y * kLargeur + x];
        return {e[0], e[1], e[2]};
    }
};

struct EditeurIcone : DialoguesApplication {
    ChildProcess clic;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/English.rsr";
        ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
        gClic = &clic;
        gEtape = 0;
        gTours = 0;
        gPatienceEtapes = 900;
        ProcIdleDialogue = JoueEtape;
    }
    void TearDown() override
    {
        clic.Wait(2000);
        gClic = nullptr;
        gPatienceEtapes = 300;
        DialoguesApplication::TearDown();
    }
};

// The swatch at (left + 38, top + 17) is colour 21; a grid click paints
// its cell in it on screen. Cancel then leaves pixels and palette as they
// were; the same edit with OK keeps the pixel, gives entry 21 its standard
// colour and shows every unedited pixel in the colour it had.
TEST_F(EditeurIcone, PaintingKeepsOnOkAndCancelGivesThePictureBack)
{
    for (const int16_t fin : {kItemIconeAnnule, kItemIconeOK}) {
        SCOPED_TRACE(fin == kItemIconeOK ? "OK" : "Cancel");
        Image image;
        const Image avant;
        gEtape = 0;
        gTours = 0;
        gEtapes = {Clique(kItemIconePalette, 38, 17), Clique(kItemIconeGrille, 7 * 20 + 2, 7 * 10 + 2),
                   AttendCase(20, 10, 21), [fin](DialogPtr) { return Choisit(fin); }};
        const Boolean ok = EditeIconeIndexee(kDialogueImageChanteur, kLargeur, kHauteur, image.palette, image.pixels);
        EXPECT_EQ(gEtape, gEtapes.size()) << "the painted cell never showed colour 21";
        if (fin == kItemIconeAnnule) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(memcmp(image.pixels, avant.pixels, sizeof image.pixels), 0);
            EXPECT_EQ(memcmp(image.palette, avant.palette, sizeof image.palette), 0);
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(image.pixels[10 * kLargeur + 20], 21);
        const Rgb s = Standard(21);
        EXPECT_TRUE(Proche(image.Couleur(20, 10), s));
        EXPECT_EQ(image.palette[4 * 21 + 3], 1);
        // Unedited pixels keep their look: white stays white, red stays
        // red, black stays black.
        for (const auto &p : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {5, 40}, {31, 63}, {16, 2}})
            EXPECT_TRUE(Proche(image.Couleur(p.first, p.second), Standard(PlusProche(avant.Couleur(p.first, p.second)))))
                << p.first << "," << p.second;
        EXPECT_GT(image.Couleur(1, 0).r + image.Couleur(1, 0).g + image.Couleur(1, 0).b, 700) << "white stays white";
        EXPECT_LT(image.Couleur(0, 0).r + image.Couleur(0, 0).g + image.Couleur(0, 0).b, 40) << "black stays black";
    }
}

// A singer's picture: entry 0 not in use is its transparent background.
// One pixel painted in colour 21 and OK: the untouched background stays
// index 0 with its entry still unused (the stage shows through), the
// painted pixel has colour 21, and the white figure stays white and opaque
// (white is standard 0 too, so it must not fall into the background).
TEST_F(EditeurIcone, OkKeepsTheTransparentBackgroundTransparent)
{
    Image image;
    image.palette[3] = 0;
    for (int y = 0; y < kHauteur; y++)
        for (int x = 0; x < kLargeur; x++)
            image.pixels[y * kLargeur + x] = (x >= 8 && x < 16 && y >= 8 && y < 40) ? 1 : 0;
    gEtapes = {Clique(kItemIconePalette, 38, 17), Clique(kItemIconeGrille, 7 * 20 + 2, 7 * 10 + 2),
               AttendCase(20, 10, 21), [](DialogPtr) { return Choisit(kItemIconeOK); }};
    ASSERT_TRUE(EditeIconeIndexee(kDialogueImageChanteur, kLargeur, kHauteur, image.palette, image.pixels));
    EXPECT_EQ(gEtape, gEtapes.size()) << "the painted cell never showed colour 21";
    EXPECT_EQ(image.palette[3], 0) << "the background entry became opaque";
    for (const auto &p : std::vector<std::pair<int, int>>{{0, 0}, {31, 63}, {20, 11}, {7, 8}})
        EXPECT_EQ(image.pixels[p.second * kLargeur + p.first], 0) << p.first << "," << p.second;
    EXPECT_EQ(image.pixels[10 * kLargeur + 20], 21);
    EXPECT_TRUE(Proche(image.Couleur(20, 10), Standard(21)));
    EXPECT_EQ(image.palette[4 * 21 + 3], 1);
    const uint8_t blanc = image.pixels[20 * kLargeur + 10];
    EXPECT_NE(blanc, 0) << "the white figure fell into the transparent background";
    EXPECT_EQ(image.palette[4 * blanc + 3], 1);
    EXPECT_GT(image.Couleur(10, 20).r + image.Couleur(10, 20).g + image.Couleur(10, 20).b, 700) << "white stays white";
}

// Colour 0, chosen in the palette's first swatch, paints cells shown in
// colour 255 of the standard table.
TEST_F(EditeurIcone, ColourZeroShowsAsColour255)
{
    Image image;
    gEtapes = {Clique(kItemIconePalette, 4, 4), Clique(kItemIconeGrille, 7 * 3 + 2, 7 * 3 + 2),
               AttendCase(3, 3, 255), [](DialogPtr) { return Choisit(kItemIconeOK); }};
    ASSERT_TRUE(EditeIconeIndexee(kDialogueImageChanteur, kLargeur, kHauteur, image.palette, image.pixels));
    EXPECT_EQ(gEtape, gEtapes.size()) << "the cell painted in colour 0 did not show colour 255";
    EXPECT_EQ(image.pixels[3 * kLargeur + 3], 0);
}

// A click in the shift button's top-left corner shifts the picture one
// pixel left and one up at once, wrapping round; the effect icon's dialog
// edits a 32 x 32 icon the same way.
TEST_F(EditeurIcone, TheShiftButtonsCornerShiftsLeftAndUp)
{
    uint8_t palette[256 * 4] = {};
    uint8_t pixels[32 * 32];
    for (int i = 0; i < 32 * 32; i++)
        pixels[i] = (uint8_t)(i % 7 + 1);
    pixels[0] = 9;
    for (int i = 0; i < 256; i++)
        palette[4 * i + 3] = 0;
    uint8_t attendu[32 * 32];
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            attendu[y * 32 + x] = pixels[((y + 1) % 32) * 32 + (x + 1) % 32];
    gEtapes = {Clique(kItemIconeDecale, 2, 2), AttendCase(31, 31, 9), [](DialogPtr) { return Choisit(kItemIconeOK); }};
    ASSERT_TRUE(EditeIconeFX(kDialogueIconeEffet, 32, 32, palette, pixels));
    EXPECT_EQ(gEtape, gEtapes.size()) << "the top-left pixel never reached the bottom-right corner";
    EXPECT_EQ(memcmp(pixels, attendu, sizeof pixels), 0);
}

// The tools on the picture itself: mirrors of a one-pixel-wide or -high
// picture change nothing; on wider ones they exchange the far pixels; the
// shift wraps round on both axes.
TEST(EditeurIconeOutils, MirrorsAndShifts)
{
    uint8_t colonne[5] = {1, 2, 3, 4, 5}, ligne[5] = {1, 2, 3, 4, 5};
    MiroirGaucheDroiteIcone(colonne, 1, 5);
    MiroirHautBasIcone(ligne, 5, 1);
    EXPECT_EQ(memcmp(colonne, "\1\2\3\4\5", 5), 0);
    EXPECT_EQ(memcmp(ligne, "\1\2\3\4\5", 5), 0);
    uint8_t p[6] = {1, 2, 3, 4, 5, 6}; // 3 x 2
    MiroirGaucheDroiteIcone(p, 3, 2);
    EXPECT_EQ(memcmp(p, "\3\2\1\6\5\4", 6), 0);
    MiroirHautBasIcone(p, 3, 2);
    EXPECT_EQ(memcmp(p, "\6\5\4\3\2\1", 6), 0);
    DecaleIcone(p, 3, 2, 1, 1);
    EXPECT_EQ(memcmp(p, "\1\3\2\4\6\5", 6), 0);
    const Rect palette = {100, 200, 332, 264};
    EXPECT_EQ(IndexPaletteIcone(&palette, Point{(int16_t)(100 + 17), (int16_t)(200 + 38)}), 21);
    EXPECT_EQ(IndexPaletteIcone(&palette, Point{(int16_t)(100 + 1), (int16_t)(200 + 1)}), 0) << "the margin";
    EXPECT_GE(IndexPaletteIcone(&palette, Point{(int16_t)(100 + 3 + 7 * 32), (int16_t)(200 + 5)}), 256);
}

} // namespace

}  // namespace editeur_icone_test
