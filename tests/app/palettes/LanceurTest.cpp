// The palette launcher on a screen of its own: its strip, the pop-up copy
// of a palette while the button is held on a cell (driven with xdotool),
// a pick from the copy, a palette torn off where its cell is dropped, and
// the palette's own window state left whole by a copy that comes and goes.
#include "BreLanceur.h"

#include "BreItems.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteDuree.h"
#include "BrePalettes.h"
#include "BrePalettesUser.h"
#include "CompatAccessors.h"
#include "EventWait.h"
#include "MusiqueTestSupport.h"
#include "Preferences.h"
#include "Rasteriser.h"
#include "Resources.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "SourisXvfbTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace lanceur_test {

namespace {

enum { kCelluleDuree = 6, kCelluleAlteration = 7, kCellule6033 = 21 };

struct Lanceur : ::testing::Test {
    XvfbDisplay x;
    DescripteurPalette *lanceur = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        FlushEvents(0xFFFF, 0);
        InitWindows();
        InitDialogs(nullptr);
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation(dossier ? dossier : ".");
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
        InitPreferencesJeuxIcones();
        ChargeImagesInterface();
        PrepareMusique();
        EnregistrePaletteDuree();
        EnregistrePaletteAlteration();
        EnregistrePaletteLanceur();
        SetPalettesActivesDemarrage(1);
        ReinitialiseAlteration();
        lanceur = GetPaletteParId(kPaletteMasterV2);
        ASSERT_NE(lanceur, nullptr);
        lanceur->rectFenetre = Rect{60, 150, 84, 600};
        OuvrePalette(lanceur, 0, 0, 0);
        ASSERT_NE(lanceur->dialogue, nullptr);
        PumpUntil([] { return false; }, 300);
    }
    void TearDown() override
    {
        for (DescripteurPalette *p = PremierePalette(); p; p = p->suivante)
            if (p->ouverte)
                FermePalette(p, 1);
    }

    // A cell's rectangle in global coordinates.
    Rect Cellule(int16_t n) const
    {
        Rect c, r;
        CarboniseGetGlobalContRectDialog(lanceur->dialogue, &c);
        GetRectItem(lanceur->dialogue, n, &r);
        _OffsetRect(&r, c.left, c.top);
        return r;
    }
    static Point Centre(const Rect &r) { return Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)}; }

    // Presses the button on a cell; while the launcher tracks it, an
    // outside xdotool moves through the points and releases.
    void Parcours(int16_t cellule, const std::vector<Point> &points)
    {
        const std::string fenetre = std::to_string(MainWindowId());
        const Point depart = Centre(Cellule(cellule));
        FlushEvents(mDownMask | mUpMask, 0);
        int status = -1;
        RunProgram({"xdotool", "mousemove", "--window", fenetre, std::to_string(depart.h), std::to_string(depart.v),
                    "mousedown", "1"},
                   &status);
        ASSERT_EQ(status, 0);
        PumpUntil([] { return StillDown() != 0; });
        // The program's event loop took the press before the click reached
        // the launcher.
        FlushEvents(mDownMask, 0);
        std::vector<std::string> suite = {"xdotool"};
        for (const Point &p : points) {
            for (const char *m : {"sleep", "0.4", "mousemove", "--window"})
                suite.push_back(m);
            suite.push_back(fenetre);
            suite.push_back(std::to_string(p.h));
            suite.push_back(std::to_string(p.v));
        }
        for (const char *m : {"sleep", "0.4", "mouseup", "1"})
            suite.push_back(m);
        ChildProcess xdo;
        ASSERT_TRUE(xdo.Start("xdotool", suite));
        ClicDansPalette(lanceur->dialogue, cellule, false, nullptr);
        EXPECT_EQ(xdo.Wait(10000), 0);
    }
};

} // namespace

TEST_F(Lanceur, TheStripHoldsOneCellPerPalette)
{
    Rect contenu;
    CarboniseGetGlobalContRectDialog(lanceur->dialogue, &contenu);
    const int barre = EstItemVisible(lanceur->dialogue, kItemBarrePalette) ? 10 : 0;
    EXPECT_EQ(contenu.right - contenu.left, 442 + barre);
    EXPECT_EQ(contenu.bottom - contenu.top, 24);
    for (int16_t n = kPremiereCelluleLanceur; n < kPremiereCelluleLanceur + kNbCellulesLanceur; n++) {
        const Rect r = Cellule(n);
        EXPECT_EQ(r.left - contenu.left, barre + 1 + 21 * (n - 2)) << n;
        EXPECT_EQ(r.right - r.left, 20) << n;
        EXPECT_EQ(r.top - contenu.top, 2) << n;
    }
    EXPECT_EQ(GetEntreeLanceur(kCelluleAlteration)->palette, kIdPaletteAlteration);
    EXPECT_EQ(GetEntreeLanceur(kCellule6033)->palette, 6033);
    EXPECT_EQ(GetEntreeLanceur(23), nullptr);
}

// Each cell shows its palette's own pictogram, read from the icon set's
// picture file: no two cells look alike, and each cell is its picture laid
// over the cell's ground.
TEST_F(Lanceur, EachCellShowsItsPalettesPictogram)
{
    enum { kCote = 20, kMarge = 2 };
    using Pixels = std::vector<RGBColor>;
    auto lit = [](int16_t gauche, int16_t haut, int cote) {
        Pixels p((size_t)(cote * cote));
        for (int y = 0; y < cote; y++)
            for (int x = 0; x < cote; x++)
                GetCPixel((int16_t)(gauche + x), (int16_t)(haut + y), &p[(size_t)(y * cote + x)]);
        return p;
    };
    // A cell-sized square drawn offscreen: the ground of a closed palette's
    // cell, or the picture alone over one colour.
    auto dessine = [&](int16_t id, const RGBColor *fond) {
        GrafPtr avant = qd.thePort;
        GrafPtr port = CreeOffscreenProfondeur(kCote, kCote, 32);
        Pixels p;
        if (!port)
            return p;
        _SetPort(port);
        Rect r = {0, 0, kCote, kCote};
        if (fond) {
            RGBForeColor(fond);
            PaintRect(&r);
            InsetRect(&r, kMarge, kMarge);
            DessineImageId(&r, id, true);
        } else {
            DessineFondDialogue(&r, false);
        }
        p = lit(0, 0, kCote);
        _SetPort(avant);
        LibereOffscreen(&port);
        return p;
    };
    const RGBColor noir = {0, 0, 0}, blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    const Pixels fond = dessine(0, nullptr);
    ASSERT_EQ(fond.size(), (size_t)(kCote * kCote));
    std::vector<Pixels> cellules;
    for (int16_t n = kPremiereCelluleLanceur; n < kPremiereCelluleLanceur + kNbCellulesLanceur; n++) {
        const int16_t id = GetEntreeLanceur(n)->palette;
        ASSERT_FALSE(EstPaletteOuverte(id));
        const int16_t i = GetIndexImageInterface(id, 1);
        ASSERT_GE(i, 0) << "no picture " << id;
        EXPECT_EQ(((ImageInterface *)*GetTableImagesInterface())[i].genre, (uint32_t)kGenreImagePNG) << id;
        Rect r;
        GetRectItem(lanceur->dialogue, n, &r);
        GrafPtr avant = qd.thePort;
        SetPortPalette(lanceur);
        const Pixels cellule = lit(r.left, r.top, kCote);
        _SetPort(avant);
        const Pixels surNoir = dessine(id, &noir), surBlanc = dessine(id, &blanc);
        ASSERT_EQ(surNoir.size(), cellule.size());
        // Over black a pixel is the picture's colour times its opacity; the
        // white ground shows how much of the ground shines through.
        int couverts = 0, justes = 0;
        auto canal = [](uint16_t sn, uint16_t sb, uint16_t f) {
            return (int)sn + (int)((int64_t)(sb - sn) * f / 0xFFFF);
        };
        for (size_t k = 0; k < cellule.size(); k++) {
            const RGBColor &a = surNoir[k], &b = surBlanc[k], &f = fond[k], &c = cellule[k];
            couverts += b.red - a.red < 0x8000 && b.green - a.green < 0x8000 && b.blue - a.blue < 0x8000;
            justes += std::abs(c.red - canal(a.red, b.red, f.red)) <= 0x0C00 &&
                      std::abs(c.green - canal(a.green, b.green, f.green)) <= 0x0C00 &&
                      std::abs(c.blue - canal(a.blue, b.blue, f.blue)) <= 0x0C00;
        }
        EXPECT_GT(couverts, 10) << "picture " << id << " is nearly empty";
        EXPECT_GE(justes, (int)cellule.size() * 95 / 100) << "cell " << n << " does not show picture " << id;
        cellules.push_back(cellule);
    }
    for (size_t a = 0; a < cellules.size(); a++)
        for (size_t b = a + 1; b < cellules.size(); b++)
            EXPECT_NE(memcmp(cellules[a].data(), cellules[b].data(), cellules[a].size() * sizeof(RGBColor)), 0)
                << "cells " << a + kPremiereCelluleLanceur << " and " << b + kPremiereCelluleLanceur << " look alike";
}

// The menu command palette's button pictures (217 to 248 and 273, the
// switches' "off" pictures among them) are in the installed set at both
// scales, and no two of them look alike.
TEST_F(Lanceur, TheMenuPalettesButtonPicturesAreInstalledAndDistinct)
{
    std::vector<int16_t> ids;
    for (int16_t id = 217; id <= 248; id++)
        ids.push_back(id);
    ids.push_back(273);
    std::vector<std::vector<RGBColor>> images;
    for (int16_t id : ids) {
        EXPECT_GE(GetIndexImageInterface(id, 1), 0) << id;
        EXPECT_GE(GetIndexImageInterface(id, 2), 0) << id << " at two pixels a point";
        GrafPtr avant = qd.thePort;
        GrafPtr port = CreeOffscreenProfondeur(16, 16, 32);
        ASSERT_NE(port, nullptr);
        _SetPort(port);
        const Rect r = {0, 0, 16, 16};
        const RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
        RGBForeColor(&blanc);
        PaintRect(&r);
        DessineImageId(&r, id, true);
        std::vector<RGBColor> p(256);
        int encre = 0;
        for (int k = 0; k < 256; k++) {
            GetCPixel((int16_t)(k % 16), (int16_t)(k / 16), &p[(size_t)k]);
            encre += p[(size_t)k].red < 0xC000 || p[(size_t)k].green < 0xC000 || p[(size_t)k].blue < 0xC000;
        }
        _SetPort(avant);
        LibereOffscreen(&port);
        EXPECT_GT(encre, 10) << "picture " << id << " is nearly empty";
        for (size_t k = 0; k < images.size(); k++)
            EXPECT_NE(memcmp(images[k].data(), p.data(), p.size() * sizeof(RGBColor)), 0)
                << "pictures " << ids[k] << " and " << id << " look alike";
        images.push_back(p);
    }
}

// The cell of a closed palette that holds a choice is framed in green as
// soon as the choice is made, and no longer once the palette is open.
TEST_F(Lanceur, AClosedPaletteWithAChoiceHasItsCellFramed)
{
    auto vert = [&] {
        Rect r;
        GetRectItem(lanceur->dialogue, kCelluleAlteration, &r);
        GrafPtr avant = qd.thePort;
        SetPortPalette(lanceur);
        RGBColor c;
        GetCPixel(r.left, (int16_t)(r.top + 10), &c);
        _SetPort(avant);
        return c.green > 0x8000 && c.red < 0x4000 && c.blue < 0x4000;
    };
    EXPECT_FALSE(vert());
    ClicPaletteAlteration(nullptr, kItemAlterationDiese);
    EXPECT_TRUE(vert()) << "the choice leaves the cell unframed";
    DescripteurPalette *p = GetPaletteParId(kIdPaletteAlteration);
    p->rectFenetre = Rect{300, 300, 338, 478};
    OuvrePalette(p, 0, 0, 0);
    EXPECT_FALSE(vert()) << "an open palette's cell is framed";
}

// A copy that comes and goes leaves the open palette its own item
// rectangles and wheel handler: they stay in use after it (a zoom lays the
// items out from the rectangles, a click reaches the palette).
TEST_F(Lanceur, APopUpCopyLeavesThePalettesOwnWindowStateAlone)
{
    DescripteurPalette *p = GetPaletteParId(kIdPaletteAlteration);
    p->rectFenetre = Rect{300, 300, 338, 478};
    OuvrePalette(p, 0, 0, 0);
    ASSERT_NE(p->dialogue, nullptr);
    Rect *rects = p->rectItems;
    void *molette = p->suiviMolette;
    ASSERT_NE(rects, nullptr);
    // The button is up: the copy opens and closes at once.
    EXPECT_FALSE(SuitPopupLanceur(kCelluleAlteration, p));
    EXPECT_EQ(GetCopiePopupLanceur(), nullptr);
    EXPECT_EQ(p->rectItems, rects);
    EXPECT_EQ(p->suiviMolette, molette);
    SetZoomPalette(p, 150);
    ClicDansPalette(p->dialogue, kItemAlterationDiese + 1, false, nullptr);
    EXPECT_EQ(GetAlterationCode(), kAlterationBemol);
    EventRecord e;
    WaitNextEvent(0xFFFF, &e, 1, nullptr);
    FermePalette(p, 1);
}

// Sliding along the strip pops up the note values, then the accidentals;
// released over the copy's flat, the flat is chosen and the palette stays
// closed.
TEST_F(Lanceur, SlidingPopsEachPaletteAndAReleaseOnTheCopyPicksItsItem)
{
    const Rect cellule = Cellule(kCelluleAlteration);
    const int16_t centre = (int16_t)((cellule.left + cellule.right) / 2);
    Rect dlog;
    ASSERT_TRUE(GetRectDlogPalette(kIdPaletteAlteration, &dlog));
    const int16_t gaucheCopie = (int16_t)(centre - (dlog.right - dlog.left) / 2);
    // Item 3 of the copy: the second button, 28 pixels wide.
    const Point bemol = {(int16_t)(cellule.bottom + 19), (int16_t)(gaucheCopie + 28 + 14)};
    ASSERT_NO_FATAL_FAILURE(Parcours(kCelluleDuree, {Centre(cellule), Point{(int16_t)(cellule.bottom + 4), centre},
                                                    bemol}));
    EXPECT_EQ(GetAlterationCode(), kAlterationBemol);
    EXPECT_FALSE(EstPaletteOuverte(kIdPaletteAlteration));
    EXPECT_FALSE(EstPaletteOuverte(kIdPaletteDuree));
    EXPECT_EQ(GetCopiePopupLanceur(), nullptr);
}

// Cell 21 names no palette: nothing pops up and nothing opens. A cell
// dropped out on the desktop opens its palette there.
TEST_F(Lanceur, ACellWithoutAPalettePopsNothingAndADroppedCellOpensItsPalette)
{
    const Rect vide = Cellule(kCellule6033);
    ASSERT_NO_FATAL_FAILURE(Parcours(kCellule6033, {Point{(int16_t)(vide.bottom + 30), vide.left}}));
    int fenetres = 0;
    for (WindowPtr w = GetWindowList(); w; w = (WindowPtr)((WindowPeek)w)->nextWindow)
        fenetres += ((WindowPeek)w)->visible && GetPaletteDeFenetre(w) != lanceur && GetPaletteDeFenetre(w);
    EXPECT_EQ(fenetres, 0);

    const Rect cellule = Cellule(kCelluleAlteration);
    ASSERT_NO_FATAL_FAILURE(Parcours(kCelluleAlteration, {Point{(int16_t)(cellule.bottom + 30), cellule.left},
                                                         Point{400, 300}, Point{420, 320}}));
    DescripteurPalette *p = GetPaletteParId(kIdPaletteAlteration);
    ASSERT_TRUE(EstPaletteOuverte(kIdPaletteAlteration)) << "the dropped palette does not open";
    Rect r;
    CarboniseGetGlobalContRectDialog(p->dialogue, &r);
    // Dropped with the pointer near the copy's top centre (the framework
    // then snaps the palette to its neighbours and the screen).
    EXPECT_NEAR(r.top, 320 - 4, 60);
    EXPECT_NEAR(r.left, 300 - 84, 60);
    EXPECT_EQ(GetCopiePopupLanceur(), nullptr);
}

}  // namespace lanceur_test
