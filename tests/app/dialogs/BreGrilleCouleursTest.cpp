// The colour grid and colour buttons: where the grid opens and which cell
// a point falls in (a table), and, on the test's own X server with the
// real mouse, the grid as a person sees it while dragging over it, the
// colour taken on release, a release outside, a grid opened with the
// button up, the palette's grid, the "no colour" cell through the RGB
// wrapper, the swatch of a dialog item and the picker on a colour button.
#include "BreGrilleCouleurs.h"

#include "ChildProcess.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "CursorMouse.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "Events.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "MainWindowTestSupport.h"
#include "MouseKeys.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "SourisXvfbTestSupport.h"
#include "Windows.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace bre_grille_couleurs_test {

namespace {

Rect R(int top, int left, int bottom, int right)
{
    return Rect{(int16_t)top, (int16_t)left, (int16_t)bottom, (int16_t)right};
}

Point P(int h, int v) { return Point{(int16_t)v, (int16_t)h}; }

// ---------------------------------------------------------------------------
// Geometry.

struct Placement {
    const char *cas;
    int16_t mode, nombrePalette, courant;
    Point souris;
    Rect ecran, attendu;
};

// The standard grid is 320 x 80 (32 x 8 cells of 10): its top-left moves
// left by (index mod 32) x 10 and up by (index / 32) x 10 so that the
// current colour lies under the mouse, then back onto the screen.
const Placement kPlacements[] = {
    {"current 35 (row 1, column 3)", 128, 0, 35, P(400, 300), R(0, 0, 600, 800), R(290, 370, 370, 690)},
    {"current 0 opens at the mouse", 128, 0, 0, P(400, 300), R(0, 0, 600, 800), R(300, 400, 380, 720)},
    {"no colour (-1) moves right, not up", 128, 0, -1, P(400, 300), R(0, 0, 600, 800), R(300, 410, 380, 730)},
    {"right edge: moved left to fit", 128, 0, 0, P(780, 300), R(0, 0, 600, 800), R(300, 480, 380, 800)},
    {"left edge: moved right", 128, 0, 31, P(100, 300), R(0, 0, 600, 800), R(300, 0, 380, 320)},
    {"bottom edge: moved up", 128, 0, 0, P(100, 590), R(0, 0, 600, 800), R(520, 100, 600, 420)},
    {"top edge below the menu bar", 128, 0, 255, P(400, 30), R(20, 0, 600, 800), R(20, 90, 100, 410)},
    {"palette: one row of 20-pixel cells at the mouse", 129, 8, 35, P(400, 300), R(0, 0, 600, 800),
     R(300, 400, 320, 560)},
    {"palette at the right edge", 129, 8, 0, P(790, 300), R(0, 0, 600, 800), R(300, 640, 320, 800)},
};

TEST(GrilleCouleurs, TheGridOpensWithTheCurrentColourUnderTheMouseAndStaysOnScreen)
{
    for (const Placement &c : kPlacements) {
        const GeometrieGrille g = GeometrieGrilleCouleurs(c.mode, c.nombrePalette);
        Rect r;
        PlaceGrilleCouleurs(&g, c.mode, c.courant, c.souris, &c.ecran, &r);
        EXPECT_EQ(r.top, c.attendu.top) << c.cas;
        EXPECT_EQ(r.left, c.attendu.left) << c.cas;
        EXPECT_EQ(r.bottom, c.attendu.bottom) << c.cas;
        EXPECT_EQ(r.right, c.attendu.right) << c.cas;
    }
}

struct Touche {
    int16_t mode, nombrePalette;
    Point local;
    int16_t attendu;
};

const Touche kTouches[] = {
    {128, 0, P(0, 0), 0},     {128, 0, P(9, 9), 0},     {128, 0, P(10, 0), 1},     {128, 0, P(0, 10), 32},
    {128, 0, P(55, 25), 69},  {128, 0, P(319, 79), 255}, {128, 0, P(320, 5), -1},  {128, 0, P(-1, 5), -1},
    {128, 0, P(5, 80), -1},   {129, 8, P(45, 5), 2},    {129, 8, P(159, 19), 7},   {129, 8, P(160, 5), -1},
    {129, 8, P(5, 20), -1},
};

TEST(GrilleCouleurs, ACellIsFoundByRowAndColumnInsideTheWindowOnly)
{
    for (const Touche &t : kTouches) {
        const GeometrieGrille g = GeometrieGrilleCouleurs(t.mode, t.nombrePalette);
        Rect fenetre;
        PlaceGrilleCouleurs(&g, t.mode, 0, P(0, 0), nullptr, &fenetre);
        EXPECT_EQ(CaseGrilleCouleurs(&g, &fenetre, t.local), t.attendu)
            << "mode " << t.mode << " at " << t.local.h << "," << t.local.v;
    }
}

// ---------------------------------------------------------------------------
// On the test's own X server.

struct Rgb8 {
    int r, g, b;
};

Rgb8 Standard(int16_t index)
{
    RGBColor c;
    CvtIndexEnRGB(index, &c);
    return Rgb8{c.red >> 8, c.green >> 8, c.blue >> 8};
}

Rgb8 Pixel(const ScreenImage &image, int h, int v)
{
    const uint8_t *p = image.At(h, v);
    return Rgb8{p[0], p[1], p[2]};
}

bool Egal(Rgb8 a, Rgb8 b) { return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2; }

std::string Texte(Rgb8 c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

struct GrilleX : ::testing::Test {
    XvfbDisplay x;
    int16_t fichiers[2] = {0, 0};
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string rsrc = std::string(dossier ? dossier : ".") + "/Rsrc/";
        fichiers[0] = OpenResFile((rsrc + "Tivane.rsr").c_str());
        fichiers[1] = OpenResFile((rsrc + "EnglishStrings.rsr").c_str());
        ASSERT_GT(fichiers[0], 0);
        ASSERT_GT(fichiers[1], 0);
        FlushEvents(0xFFFF, 0);
    }
    void TearDown() override
    {
        for (int16_t f : fichiers)
            if (f > 0)
                CloseResFile(f);
    }
    std::string Fenetre() const { return std::to_string(MainWindowId()); }

    // Presses at `depart`, moves to `arrivee` 0.3 s later and releases 0.9 s
    // after that, running the grid meanwhile; the screen is captured once
    // the frame under the mouse shows (`montre` says when), so the test
    // sees what a person sees before letting go.
    template <typename Grille, typename Montre>
    void Glisse(Point depart, Point arrivee, Grille grille, Montre montre, ScreenImage *vue)
    {
        std::atomic<bool> fin{false};
        std::thread capture;
        ScreenImage dernier;
        GlisseSourisX(
            Fenetre(), depart, arrivee,
            [&] {
                capture = std::thread([&] {
                    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(1100);
                    std::this_thread::sleep_for(std::chrono::milliseconds(350));
                    while (!fin && std::chrono::steady_clock::now() < limite) {
                        ScreenImage image;
                        if (CaptureWindow(MainWindowId(), image) && montre(image)) {
                            if (vue)
                                *vue = image;
                            return;
                        }
                        dernier = image;
                        std::this_thread::sleep_for(std::chrono::milliseconds(40));
                    }
                });
                grille();
                fin = true;
                capture.join();
            },
            "0.9");
        if (vue && vue->width == 0 && dernier.width > 0)
            WritePngArtifact("colour-grid-missed.png", dernier.width, dernier.height, dernier.rgb);
    }
};

// The standard grid opened on colour 35 with the mouse at (400, 300): its
// window spans (370, 290) to (690, 370).
const int kGauche = 370, kHaut = 290;

Point CentreCase(int16_t c) { return P(kGauche + (c % 32) * 10 + 5, kHaut + (c / 32) * 10 + 5); }

TEST_F(GrilleX, DraggingOverTheGridShowsItsCellsAndTheReleasedCellIsTaken)
{
    int16_t couleur = 35;
    Boolean choisie = false;
    ScreenImage vue;
    // From the current cell to cell 69 (row 2, column 5).
    auto montre = [](const ScreenImage &i) {
        const Point c = CentreCase(69);
        return !Egal(Pixel(i, c.h, c.v - 5), Standard(69)) && Egal(Pixel(i, c.h, c.v), Standard(69));
    };
    Glisse(P(400, 300), CentreCase(69), [&] { choisie = SuitSourisCadreGris(128, &couleur); }, montre, &vue);
    EXPECT_TRUE(choisie);
    EXPECT_EQ(couleur, 69);

    ASSERT_GT(vue.width, 0) << "the grid with the mouse over cell 69 was never seen";
    EXPECT_TRUE(WritePngArtifact("colour-grid.png", vue.width, vue.height, vue.rgb));
    for (int16_t c : {5, 100, 200, 255}) {
        const Point p = CentreCase(c);
        EXPECT_TRUE(Egal(Pixel(vue, p.h, p.v), Standard(c)))
            << "cell " << c << " shows " << Texte(Pixel(vue, p.h, p.v)) << ", not " << Texte(Standard(c));
    }
    // Cell 0 (no colour) is the grey pattern: black and white side by side.
    const Rgb8 a = Pixel(vue, kGauche + 4, kHaut + 4), b = Pixel(vue, kGauche + 5, kHaut + 4);
    EXPECT_TRUE((a.r < 60 && b.r > 200) || (a.r > 200 && b.r < 60)) << Texte(a) << " / " << Texte(b);
    // The current colour is framed in black, its inside keeps its colour.
    const Point courant = CentreCase(35);
    EXPECT_TRUE(Egal(Pixel(vue, courant.h - 5, courant.v - 5), Rgb8{0, 0, 0}))
        << Texte(Pixel(vue, courant.h - 5, courant.v - 5));
    EXPECT_TRUE(Egal(Pixel(vue, courant.h, courant.v), Standard(35)));
    // The cell under the mouse is framed by inversion.
    const Point sous = CentreCase(69);
    const Rgb8 s = Standard(69), bord = Pixel(vue, sous.h, sous.v - 5);
    EXPECT_TRUE(Egal(bord, Rgb8{255 - s.r, 255 - s.g, 255 - s.b})) << Texte(bord);

    // Once let go, the grid is gone from the screen.
    ScreenImage apres;
    const Point p200 = CentreCase(200);
    EXPECT_TRUE(PumpUntil([&] {
        return CaptureWindow(MainWindowId(), apres) && !Egal(Pixel(apres, p200.h, p200.v), Standard(200));
    })) << "the grid stays on the screen";
}

TEST_F(GrilleX, ReleasingOutsideTheGridChoosesNothing)
{
    int16_t couleur = 35;
    Boolean choisie = true;
    Glisse(P(400, 300), P(400, 500), [&] { choisie = SuitSourisCadreGris(128, &couleur); },
           [](const ScreenImage &) { return true; }, nullptr);
    EXPECT_FALSE(choisie);
    EXPECT_EQ(couleur, 35);
}

// Called with the button up (after a click), the grid waits for the next
// press and takes the cell under it.
TEST_F(GrilleX, OpenedWithTheButtonUpTheNextPressChooses)
{
    LanceXdotool({"mousemove", "--window", Fenetre(), "400", "300"});
    ASSERT_TRUE(PumpUntil([] {
        Point p;
        TeloGetMouseGlobal(&p);
        return p.h == 400 && p.v == 300;
    }));
    FlushEvents(everyEvent, 0);
    const Point cible = CentreCase(130);
    ChildProcess suite;
    ASSERT_TRUE(suite.Start("xdotool", {"xdotool", "sleep", "0.4", "mousemove", "--window", Fenetre(),
                                        std::to_string(cible.h), std::to_string(cible.v), "sleep", "0.3",
                                        "mousedown", "1", "sleep", "0.2", "mouseup", "1"}));
    int16_t couleur = 35;
    EXPECT_TRUE(SuitSourisCadreGris(128, &couleur));
    EXPECT_EQ(couleur, 130);
    EXPECT_EQ(suite.Wait(5000), 0);
}

// Opened at the screen's right edge the grid is moved left: the current
// colour is no longer under the mouse, and releasing where it was pressed
// takes the cell that lies there.
TEST_F(GrilleX, AtTheRightEdgeTheGridIsMovedLeftAndTheCellUnderThePressCounts)
{
    int16_t couleur = 0;
    Boolean choisie = false;
    // Window 480..800: the press at 785 falls in column 30, row 0.
    Glisse(P(785, 300), P(785, 301), [&] { choisie = SuitSourisCadreGris(128, &couleur); },
           [](const ScreenImage &) { return true; }, nullptr);
    EXPECT_TRUE(choisie);
    EXPECT_EQ(couleur, 30);
}

// The palette's grid: cells of 20 pixels in one row, cell 0 for no colour,
// cell c for entry c of the note-colour table.
TEST_F(GrilleX, ThePaletteGridGivesTheTableEntryOrZeroForNoColour)
{
    ChargeTableCouleursPalette();
    int16_t nombre = 0;
    const int16_t *table = GetTableCouleursPalette(&nombre);
    ASSERT_NE(table, nullptr);
    ASSERT_GE(nombre, 4);
    int16_t couleur = 5;
    Boolean choisie = false;
    ScreenImage vue;
    // Window at (400, 300), 20 x nombre wide: cell 3 is centred on (470, 310).
    auto montre = [&](const ScreenImage &i) { return Egal(Pixel(i, 470, 310), Standard(table[3])); };
    Glisse(P(400, 300), P(470, 310), [&] { choisie = SuitSourisCadreGris(129, &couleur); }, montre, &vue);
    EXPECT_TRUE(choisie);
    EXPECT_EQ(couleur, table[3]);
    ASSERT_GT(vue.width, 0);
    EXPECT_TRUE(Egal(Pixel(vue, 450, 310), Standard(table[2])));
    EXPECT_TRUE(Egal(Pixel(vue, 400 + 20 * (nombre - 1) + 10, 310), Standard(table[nombre - 1])));

    couleur = 5;
    Glisse(P(400, 300), P(405, 305), [&] { choisie = SuitSourisCadreGris(129, &couleur); },
           [](const ScreenImage &) { return true; }, nullptr);
    EXPECT_TRUE(choisie);
    EXPECT_EQ(couleur, 0);
}

// Cell 0 through the RGB wrapper: "no colour" is reported and the colour
// becomes the one of index 0.
TEST_F(GrilleX, ChoosingNoColourThroughTheRGBWrapperSetsTheFlag)
{
    RGBColor couleur;
    CvtIndexEnRGB(35, &couleur);
    Boolean aucune = false;
    Boolean choisie = false;
    // Index 35 opens the grid at (370, 290); cell 0 is at (375, 295).
    Glisse(P(400, 300), P(375, 295), [&] { choisie = ChoisitCouleurGrilleRGB(&couleur, &aucune); },
           [](const ScreenImage &) { return true; }, nullptr);
    EXPECT_TRUE(choisie);
    EXPECT_TRUE(aucune);
    RGBColor zero;
    CvtIndexEnRGB(0, &zero);
    EXPECT_EQ(couleur.red, zero.red);
    EXPECT_EQ(couleur.green, zero.green);
    EXPECT_EQ(couleur.blue, zero.blue);

    uint32_t nombre = 0x123456;
    Glisse(P(400, 300), P(700, 500), [&] { choisie = ChoisitCouleurGrilleNombre(&nombre); },
           [](const ScreenImage &) { return true; }, nullptr);
    EXPECT_FALSE(choisie);
    EXPECT_EQ(nombre, 0x123456u) << "nothing chosen leaves the number";
}

// The swatch of a colour button: the colour inside an engraved frame.
TEST_F(GrilleX, TheSwatchIsTheColourInAnEngravedFrame)
{
    const Rect item = R(20, 20, 60, 80);
    Rect bornes = R(100, 100, 200, 300);
    DialogPtr d = NewDialog(nullptr, &bornes, "Swatch", true, 1, (WindowPtr)(intptr_t)-1, false, 0,
                            dialogtest::MakeDITL({{item, userItem, ""}}));
    ASSERT_NE(d, nullptr);
    SelectWindow(d);
    _SetPort(GetDialogPort(d));
    DrawDialog(d);
    const RGBColor orange = {0xFFFF, 0x8080, 0};
    DessineItemCouleurRGB(d, 1, &orange);
    Point o = {item.top, item.left};
    LocalToGlobal(&o);
    ScreenImage vue;
    ASSERT_TRUE(PumpUntil([&] {
        return CaptureWindow(MainWindowId(), vue) && Egal(Pixel(vue, o.h + 30, o.v + 20), Rgb8{255, 128, 0});
    })) << "the swatch shows its colour";
    EXPECT_TRUE(WritePngArtifact("colour-swatch.png", vue.width, vue.height, vue.rgb));
    EXPECT_TRUE(Egal(Pixel(vue, o.h + 10, o.v), Rgb8{0x80, 0x80, 0x80})) << Texte(Pixel(vue, o.h + 10, o.v));
    EXPECT_TRUE(Egal(Pixel(vue, o.h + 1, o.v + 20), Rgb8{255, 255, 255})) << "white inner frame";
    DisposDialog(d);
}

// The picker on a colour button: OK takes the colour and sets it in use;
// Cancel leaves the button exactly as it was.
TEST_F(GrilleX, ThePickerOnAColourButtonKeepsItsValueOnCancel)
{
    CouleurItem bouton = {1, {0x1111, 0x2222, 0x3333}};
    ChildProcess annule;
    ASSERT_TRUE(annule.Start("xdotool", {"xdotool", "sleep", "1", "key", "Escape"}));
    EXPECT_FALSE(ChoisitCouleurItem(nullptr, &bouton));
    EXPECT_EQ(annule.Wait(5000), 0);
    EXPECT_EQ(bouton.utilisee, 1);
    EXPECT_EQ(bouton.rgb.red, 0x1111);
    EXPECT_EQ(bouton.rgb.green, 0x2222);
    EXPECT_EQ(bouton.rgb.blue, 0x3333);

    CouleurItem vide = {0, {0x8000, 0x4000, 0x2000}};
    ChildProcess confirme;
    ASSERT_TRUE(confirme.Start("xdotool", {"xdotool", "sleep", "1", "key", "Return"}));
    EXPECT_TRUE(ChoisitCouleurItem(nullptr, &vide));
    EXPECT_EQ(confirme.Wait(5000), 0);
    EXPECT_EQ(vide.utilisee, 1);
    EXPECT_NEAR(vide.rgb.red, 0x8000, 0x200);
    EXPECT_NEAR(vide.rgb.green, 0x4000, 0x200);
    EXPECT_NEAR(vide.rgb.blue, 0x2000, 0x200);
}

} // namespace

}  // namespace bre_grille_couleurs_test
