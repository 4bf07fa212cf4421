// The pane's content area in each view mode, staff placement with hidden
// and scrolled staves, drag scrolling, and two staves drawn into an
// offscreen at 100 % and 200 %.
#include "SCONTENU.h"
#include "Preferences.h"

#include "BreCurseurs.h"
#include "ColorManager.h"
#include "CourbesParam.h"
#include "DessinTestSupport.h"
#include "Dialogs.h"
#include "PngArtifacts.h"
#include "SPOSITIO.h"
#include "SVUEPAGE.h"
#include "VueDocumentTestSupport.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace scontenu_test {

namespace {

// Rows of a column darker than half ink, merged into line centres.
std::vector<int> Lignes(GrafPtr port, int x, int y0, int y1)
{
    std::vector<int> centres;
    int debut = -1;
    for (int y = y0; y <= y1; y++) {
        const bool encre = y < y1 && Encre(port, x, y) > 300;
        if (encre && debut < 0)
            debut = y;
        if (!encre && debut >= 0) {
            centres.push_back((debut + y - 1) / 2);
            debut = -1;
        }
    }
    return centres;
}

} // namespace

// Two staves (height 60, bottom line 44 below the top, line spacing 6 at
// 100 %) drawn over a pane at (20, 10): the first stands at the pane's top
// with no title band, its lines start right of the ruler column, and what
// no staff covers shows the background colour.
TEST(SCONTENU, TwoStavesDrawnIntoAnOffscreen)
{
    struct {
        float zoom;
        uint8_t icones;
        int espace, base, hauteur, regle;
        const char *png;
    } cas[] = {
        {1.0f, 0, 6, 44, 60, 12, "SCONTENU_deux_portees_100.png"},
        {2.0f, 0, 12, 88, 120, 12, "SCONTENU_deux_portees_200.png"},
        {1.0f, 1, 6, 44, 60, 24, "SCONTENU_deux_portees_icones.png"},
    };
    for (auto c : cas) {
        SCOPED_TRACE(c.png);
        PaneTest f(2, 4, LongRect{20, 420, 10, 300});
        for (int k = 0; k < 2; k++)
            (*f.Portee(k))->NiveauControles = 0; // a column without buttons
        Prefs.IsIconeZoomPortee = c.icones;
        Prefs.idPictFondDocument = 0; // the plain colour, not the default picture
        Prefs.CouleurFondRGB = RGBColor{0xF000, 0xE000, 0xC000};
        SetFacteurZoomPartition(f.partition, c.zoom);
        f.Metriques();
        Offscreen32 o(440, 320);
        ASSERT_NE(o.port, nullptr);
        const Rect pane = {10, 20, 300, 420};
        DessineContenuPaneDansPort(f.doc, o.port, &pane);
        WritePortArtifact(c.png, o.port, 440, 320);
        EXPECT_EQ(GetResolution(), 72); // the score's resolution lasts only for the drawing
        EXPECT_EQ((*f.Portee(0))->bornes.top, 10);
        EXPECT_EQ((*f.Portee(0))->bornes.left, 20 + c.regle);
        EXPECT_EQ((*f.Portee(1))->bornes.top, 10 + c.hauteur);

        const std::vector<int> lignes = Lignes(o.port, 200, 10, 300);
        ASSERT_EQ(lignes.size(), 10u);
        for (int k = 0; k < 2; k++)
            for (int j = 0; j < 5; j++)
                EXPECT_NEAR(lignes[(size_t)(5 * k + j)], 10 + k * c.hauteur + c.base - (4 - j) * c.espace, 1)
                    << "staff " << k << " line " << j;
        // The lines start right of the ruler column and the header column
        // (as wide as the widest staff header); neither column carries them.
        const int entete = (*f.partition)->largeurEnteteGauche;
        EXPECT_EQ(entete, std::max<int>({16, (*f.Portee(0))->LargeurEntete, (*f.Portee(1))->LargeurEntete}));
        const int y = lignes[0];
        EXPECT_GT(Encre(o.port, 20 + c.regle + entete, y), 300u);
        // The column's border, below the staves (their control cells cover
        // it beside them).
        EXPECT_GT(Encre(o.port, 20 + c.regle - 1, 10 + 2 * c.hauteur + 5), 300u);
        uint32_t ligne;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(o.port, nullptr, &ligne, nullptr);
        for (Point p : {Point{(int16_t)y, 25}, Point{(int16_t)y, (int16_t)(20 + c.regle + entete - 2)},
                        Point{(int16_t)(10 + c.hauteur - 2), 300}, Point{290, 400}}) {
            const uint8_t *px = base + (size_t)p.v * ligne + (size_t)p.h * 4;
            EXPECT_EQ(px[2], 0xF0) << p.h << "," << p.v;
            EXPECT_EQ(px[1], 0xE0) << p.h << "," << p.v;
            EXPECT_EQ(px[0], 0xC0) << p.h << "," << p.v;
        }
        // Outside the rectangle given nothing is drawn.
        EXPECT_EQ(Encre(o.port, 430, y), 0u);
    }
}

// Each shown staff gets its control cell in the ruler column, left of its
// window rectangle: a line along the cell's top and the last two rows in
// the column's grey. Nothing of it lands right of the column, in a pane
// drawn for the document's own offscreen, or outside the rectangle asked.
TEST(SCONTENU, TheRulerColumnShowsEachStaffsControlCell)
{
    struct {
        uint8_t icones;
        bool offscreen;
        Rect zone; // the rectangle redrawn
        bool cellules;
        const char *png;
    } cas[] = {
        {0, false, {10, 20, 300, 420}, true, "SCONTENU_regle_12.png"},
        {1, false, {10, 20, 300, 420}, true, "SCONTENU_regle_24.png"},
        {0, true, {10, 20, 300, 420}, false, "SCONTENU_regle_offscreen.png"},
        {0, false, {10, 40, 300, 420}, false, "SCONTENU_regle_hors_zone.png"},
    };
    RGBColor gris;
    CvtIndexEnRGB(205, &gris);
    const uint32_t fond = 0xF0E0C0, grisPixel = (uint32_t)(gris.red >> 8) << 16 | (uint32_t)(gris.green >> 8) << 8 |
                                                (uint32_t)(gris.blue >> 8);
    ASSERT_NE(grisPixel, fond);
    for (auto c : cas) {
        SCOPED_TRACE(c.png);
        PaneTest f(2, 4, LongRect{20, 420, 10, 300});
        for (int k = 0; k < 2; k++)
            (*f.Portee(k))->NiveauControles = 0; // a column without buttons
        Prefs.IsIconeZoomPortee = c.icones;
        Prefs.idPictFondDocument = 0; // the plain colour, not the default picture
        Prefs.CouleurFondRGB = RGBColor{0xF000, 0xE000, 0xC000};
        for (int16_t k = 0; k < 2; k++) {
            (*f.Portee(k))->MarquesMarge = 0;
            (*f.Portee(k))->NiveauControles = 1;
        }
        Offscreen32 o(440, 320);
        Offscreen32 propre(8, 8);
        ASSERT_NE(o.port, nullptr);
        if (c.offscreen)
            f.doc->offscreenDocument = propre.port;
        DessineContenuPaneDansPort(f.doc, o.port, &c.zone);
        f.doc->offscreenDocument = nullptr;
        WritePortArtifact(c.png, o.port, 440, 320);
        uint32_t ligne;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(o.port, nullptr, &ligne, nullptr);
        auto pixel = [&](int x, int y) {
            const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
            return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16;
        };
        const int regle = c.icones ? 24 : 12;
        for (int k = 0; k < 2; k++) {
            const int haut = 10 + 60 * k, bas = haut + 60;
            Rect cellule;
            GetRectBoutonsPortee(f.doc, f.Portee((int16_t)k), 0, &cellule);
            EXPECT_EQ(cellule.top, haut);
            EXPECT_EQ(cellule.bottom, bas);
            EXPECT_EQ(cellule.left, 20);
            EXPECT_EQ(cellule.right, 20 + regle);
            for (int x : {21, 20 + regle / 2}) {
                EXPECT_EQ(pixel(x, haut) == 0, c.cellules) << "staff " << k << " top at " << x;
                EXPECT_EQ(pixel(x, bas - 1) == grisPixel, c.cellules) << "staff " << k << " bottom at " << x;
                EXPECT_EQ(pixel(x, bas - 2) == grisPixel, c.cellules) << "staff " << k << " bottom at " << x;
            }
            // The staff's own area right of the column keeps its background.
            if (c.zone.left == 20) {
                EXPECT_EQ(pixel(20 + regle + 2, bas - 1), fond) << "staff " << k;
            }
        }
    }
}

// The cell of a hidden staff, whose window rectangle is empty, is a 16 by
// 16 square at its top-left corner.
TEST(SCONTENU, AnEmptyControlCellBecomesASquare)
{
    PaneTest f(2, 4, LongRect{20, 420, 10, 300});
    Prefs.IsIconeZoomPortee = 0;
    (*f.Portee(1))->visible = 0;
    CalculeRectsPortees(f.doc);
    Rect cellule;
    GetRectBoutonsPortee(f.doc, f.Portee(1), 0, &cellule);
    EXPECT_EQ(cellule.top, 70);
    EXPECT_EQ(cellule.left, 20);
    EXPECT_EQ(cellule.bottom, 86);
    EXPECT_EQ(cellule.right, 36);
    GetRectBoutonsPortee(f.doc, nullptr, 0, &cellule);
    EXPECT_TRUE(EmptyRect(&cellule));
}

// A staff showing a parameter curve gets its band drawn over the pane:
// the middle guide in the guide colour across it; without the curve the
// band's place shows the background.
TEST(SCONTENU, AShownParameterCurveIsDrawnInItsBand)
{
    for (const bool courbe : {false, true}) {
        SCOPED_TRACE(courbe);
        PaneTest f(2, 4, LongRect{20, 420, 10, 300});
        for (int k = 0; k < 2; k++)
            (*f.Portee(k))->NiveauControles = 0; // a column without buttons
        Prefs.IsIconeZoomPortee = 0;
        Prefs.CouleurFondRGB = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
        PorteeHdl portee = f.Portee(0);
        (*portee)->rectBandeCourbe = LongRect{20, 420, 200, 260};
        if (courbe) {
            (*portee)->codeCourbeAffichee = TELO_FOURCC('V', 'o', 'l', 'u');
            ASSERT_GE(ChercheCourbeParam(portee, (*portee)->codeCourbeAffichee), 0);
        }
        Offscreen32 o(440, 320);
        ASSERT_NE(o.port, nullptr);
        const Rect temoin = {305, 430, 315, 440}; // outside the pane
        SetForeColor(254);
        PaintRect(&temoin);
        const Rect pane = {10, 20, 300, 420};
        DessineContenuPaneDansPort(f.doc, o.port, &pane);
        WritePortArtifact(courbe ? "SCONTENU_courbe.png" : "SCONTENU_sans_courbe.png", o.port, 440, 320);
        uint32_t ligne;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(o.port, nullptr, &ligne, nullptr);
        auto pixel = [&](int x, int y) {
            const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
            return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16;
        };
        ASSERT_NE(pixel(435, 310), 0xFFFFFFu);
        EXPECT_EQ(pixel(300, 230) == pixel(435, 310), courbe);
        if (!courbe) {
            EXPECT_EQ(pixel(300, 230), 0xFFFFFFu);
        }
    }
}

// A staff showing its notes' played lengths has its lines drawn in grey
// (colour 247 of the standard table); the staff under it keeps black
// lines, and the ruler column's cells are those of a drawing without the
// strip.
TEST(SCONTENU, AStaffShowingItsPlayedLengthsIsDrawnInGrey)
{
    RGBColor gris;
    CvtIndexEnRGB(247, &gris);
    std::vector<uint32_t> image[2];
    std::vector<int> lignes;
    int regle = 0;
    for (const uint32_t affichage : {0u, 2u}) {
        SCOPED_TRACE(affichage);
        PaneTest f(2, 4, LongRect{20, 420, 10, 300});
        Prefs.IsIconeZoomPortee = 0;
        Prefs.idPictFondDocument = 0;
        Prefs.CouleurFondRGB = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
        (*f.Portee(0))->affichageInterpretation = affichage;
        f.Metriques();
        Offscreen32 o(440, 320);
        ASSERT_NE(o.port, nullptr);
        const Rect pane = {10, 20, 300, 420};
        DessineContenuPaneDansPort(f.doc, o.port, &pane);
        WritePortArtifact(affichage ? "SCONTENU_durees_jouees.png" : "SCONTENU_sans_durees.png", o.port, 440, 320);
        uint32_t ligne;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(o.port, nullptr, &ligne, nullptr);
        for (int y = 0; y < 320; y++)
            for (int x = 0; x < 440; x++) {
                const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
                image[affichage ? 1 : 0].push_back((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16);
            }
        if (!affichage) {
            lignes = Lignes(o.port, 400, 10, 300);
            regle = (*f.Portee(0))->bornes.left;
        }
    }
    ASSERT_EQ(lignes.size(), 10u);
    auto pixel = [&](int k, int x, int y) { return image[k][(size_t)y * 440 + (size_t)x]; };
    auto canal = [](uint32_t p, int c) { return (int)((p >> (8 * c)) & 0xFF); };
    const int grisCanal = gris.red >> 8;
    ASSERT_EQ(gris.red, gris.green);
    ASSERT_EQ(gris.red, gris.blue);
    ASSERT_GT(grisCanal, 0x40); // a grey, not black
    for (int k = 0; k < 10; k++) {
        SCOPED_TRACE(k);
        const uint32_t noir = pixel(0, 400, lignes[(size_t)k]), vu = pixel(1, 400, lignes[(size_t)k]);
        if (k < 5) {
            // The first staff's lines: the same coverage of grey instead of
            // black, each channel between the grey and white.
            for (int c = 0; c < 3; c++) {
                EXPECT_GE(canal(vu, c), grisCanal) << std::hex << vu;
                EXPECT_LT(canal(vu, c), 0xFF) << std::hex << vu;
                EXPECT_GT(canal(vu, c), canal(noir, c)) << std::hex << vu;
            }
        } else {
            EXPECT_EQ(vu, noir);
        }
    }
    // The ruler column is drawn as without the strip.
    for (int y = 10; y < 300; y++)
        for (int x = 20; x < regle; x++)
            ASSERT_EQ(pixel(1, x, y), pixel(0, x, y)) << x << "," << y;
}

// A redraw under the mouse-information overlay takes the overlay off first;
// taking it off redraws its rectangle through the same path, which must
// not take it off again.
TEST(SCONTENU, ARedrawUnderTheMouseOverlayTakesItOff)
{
    PaneTest f(2, 4, LongRect{20, 420, 10, 300});
    Offscreen32 o(440, 320);
    ASSERT_NE(o.port, nullptr);
    f.doc->offscreenDocument = o.port;
    const Rect pane = {10, 20, 300, 420};
    DessineContenuPaneDansPort(f.doc, o.port, &pane);
    EltPortee note = {};
    note.hauteur = 64;
    note.duree = 40320;
    const Point p = {40, 200};
    LongPoint position;
    PointFenetreVersPosition(f.doc, p, &position, false);
    DessineInfoSouris(f.doc, f.Portee(0), p, &position, nullptr, 0, &note, nullptr, true);
    ASSERT_TRUE(EstInfoSourisAffichee());
    RedessineRect(f.doc, &pane);
    EXPECT_FALSE(EstInfoSourisAffichee());
    OublieInfoSourisDocument(f.doc);
    f.doc->offscreenDocument = nullptr;
}

TEST(SCONTENU, ContentAreaByViewModeAndFlags)
{
    PaneTest f(1, 2, LongRect{20, 420, 10, 300});
    (*f.partition)->largeurEnteteGauche = 30;
    f.doc->bandeauEtat = 1;
    struct {
        uint32_t mode;
        int16_t flags;
        uint8_t icones;
        LongRect attendu; // left, right, top, bottom
    } cas[] = {
        {kVueMiseEnPage, 0, 0, {0, 32767, 0, 32767}},
        {kVueMiseEnPage, 15, 0, {0, 32767, 0, 32767}},
        {kVueMiseEnPageSource, 6, 1, {0, 32767, 0, 32767}},
        {kVuePage, 0, 0, {20, 420, 10, 300}},
        {kVuePage, 14, 1, {20, 420, 10, 300}},
        {kVueNormale, 14, 0, {20, 420, 10, 300}},
        {kVueNormale, 0, 0, {20 + 30 + 12, 420, 10 + 19, 300}},
        {kVueNormale, 0, 1, {20 + 30 + 24, 420, 10 + 19, 300}},
        {kVueNormale, 8, 0, {20 + 12, 420, 10 + 19, 300}},
        {kVueNormale, 2, 0, {20 + 30, 420, 10 + 19, 300}},
        {kVueNormale, 4, 0, {20 + 30 + 12, 420, 10, 300}},
        {kVueNormale, 1, 0, {20 + 30 + 12, 420, 10 + 19, 300}},
    };
    for (auto c : cas) {
        (*f.partition)->modeAffichage = c.mode;
        Prefs.IsIconeZoomPortee = c.icones;
        LongRect r;
        GetRectContenuFenetre(f.doc, c.flags, &r);
        EXPECT_EQ(r.left, c.attendu.left) << c.mode << " flags " << c.flags;
        EXPECT_EQ(r.right, c.attendu.right) << c.mode << " flags " << c.flags;
        EXPECT_EQ(r.top, c.attendu.top) << c.mode << " flags " << c.flags;
        EXPECT_EQ(r.bottom, c.attendu.bottom) << c.mode << " flags " << c.flags;
    }
    (*f.partition)->modeAffichage = kVueNormale;
}

TEST(SCONTENU, DragPastTheInsetAreaScrolls)
{
    PaneTest f(1, 8, LongRect{20, 420, 10, 300});
    f.AscenseurV(0, 1000, 100);
    // The inset area of the normal view: (20 + 12 + the header column + 5,
    // 10 + 5) to (420 - 5, 300 - 5).
    const int16_t entete = (*f.partition)->largeurEnteteGauche;
    ASSERT_GE(entete, 16);
    struct {
        uint32_t mode;
        int16_t h, v;
        int32_t pasH; // how far the horizontal value moves
        int32_t pasV;
        bool defile;
    } cas[] = {
        {kVueNormale, (int16_t)(36 + entete), 100, -20160, 0, true},
        {kVueNormale, (int16_t)(37 + entete), 100, 0, 0, false},
        {kVueNormale, 415, 100, 20160, 0, true},
        {kVueNormale, 414, 100, 0, 0, false},
        {kVueNormale, 100, 14, 0, -16, true},
        {kVueNormale, 100, 295, 0, 16, true},
        {kVuePage, 24, 100, -16, 0, true}, // page view: the pane itself, inset
        {kVuePage, 25, 100, 0, 0, false},
    };
    // Page view keeps its horizontal position in the page-view state.
    auto valeurH = [&](int32_t mode) -> int32_t & {
        return mode == kVuePage ? GetEtatVuePage(f.doc)->valeurH : f.doc->valeurAscenseurH;
    };
    for (auto c : cas) {
        (*f.partition)->modeAffichage = c.mode;
        valeurH(c.mode) = 100000;
        (*f.doc->ascenseurV)->contrlValue = 100;
        EXPECT_EQ(AutoDefilementFenetre(f.doc, Point{c.v, c.h}, true, true), c.defile) << c.h << "," << c.v;
        // This score has no laid-out pages: the page view has nowhere to
        // scroll sideways, so only the decision is checked there.
        if (c.mode == kVuePage)
            continue;
        EXPECT_EQ(valeurH(c.mode) - 100000, c.pasH) << c.h << "," << c.v;
        EXPECT_EQ(GetControl32BitValue(f.doc->ascenseurV) - 100, c.pasV) << c.h << "," << c.v;
    }
    (*f.partition)->modeAffichage = kVueNormale;
}

TEST(SCONTENU, HiddenAndScrolledOffStavesGetEmptyRectangles)
{
    PaneTest f(4, 2, LongRect{20, 420, 10, 300});
    const int32_t h = (uint16_t)(*f.Portee(0))->hauteurFenetre;
    ASSERT_GT(h, 0);
    (*f.Portee(1))->visible = 0;
    // Scrolled so that the first staff's band ends just above the pane.
    f.AscenseurV(0, 1000, h + 1);
    CalculeRectsPortees(f.doc);
    const Rect r0 = (*f.Portee(0))->bornes, r1 = (*f.Portee(1))->bornes, r2 = (*f.Portee(2))->bornes,
               r3 = (*f.Portee(3))->bornes;
    EXPECT_EQ(r0.top, r0.bottom);
    EXPECT_EQ(r0.top, 10 - h - 1);
    // The hidden staff stands empty where the next one starts.
    EXPECT_EQ(r1.top, r1.bottom);
    EXPECT_EQ(r1.top, 10 - 1);
    EXPECT_EQ(r1.left, 20 + 12);
    EXPECT_EQ(r1.right, 420);
    // The following staves still move down by the first one's height.
    EXPECT_EQ(r2.top, 10 - 1);
    EXPECT_EQ(r2.bottom, 10 - 1 + h);
    EXPECT_EQ(r3.top, 10 - 1 + h);
    EXPECT_EQ((*f.Portee(3))->rectPortee.top, r3.top);
    PlaceRectsPorteesCachees(f.doc);
    EXPECT_EQ((*f.Portee(1))->bornes.top, 10 - 1);
}

// Two linked staves share one band; the staves after the group stand
// below that band, one after the other, both when the rectangles are
// computed and when the score is drawn.
TEST(SCONTENU, StavesAfterALinkedGroupStandBelowItsBand)
{
    PaneTest f(4, 2, LongRect{20, 420, 10, 600});
    const int32_t h = (uint16_t)(*f.Portee(0))->hauteurFenetre;
    ASSERT_GT(h, 0);
    (*f.Portee(0))->lienGroupe = 1;
    (*f.Portee(0))->roleGroupe = 2;
    (*f.Portee(1))->roleGroupe = 2;
    for (int dessin = 0; dessin < 2; dessin++) {
        SCOPED_TRACE(dessin ? "drawn" : "computed");
        if (dessin) {
            Offscreen32 o(440, 620);
            ASSERT_NE(o.port, nullptr);
            const Rect pane = {10, 20, 600, 420};
            DessineContenuPaneDansPort(f.doc, o.port, &pane);
        } else {
            CalculeRectsPortees(f.doc);
        }
        const Rect r0 = (*f.Portee(0))->bornes, r1 = (*f.Portee(1))->bornes, r2 = (*f.Portee(2))->bornes,
                   r3 = (*f.Portee(3))->bornes;
        EXPECT_EQ(r1.top, r0.top) << "the linked staff shares the band";
        EXPECT_EQ(r1.bottom, r0.bottom);
        EXPECT_EQ(r2.top, r0.bottom) << "the next staff has a band of its own";
        EXPECT_EQ(r3.top, r2.bottom);
    }
}

// A folded staff keeps one control-button row (12 pixels, 24 with the
// large icons) and draws no lines; the staves below move up by what it
// gave away, both when the rectangles are computed and when the score is
// drawn; the hidden-staff placement counts the same heights.
TEST(SCONTENU, AFoldedStaffKeepsOneButtonRowAndTheNextStaffMovesUp)
{
    for (const bool grandes : {false, true}) {
        SCOPED_TRACE(grandes ? "large icons" : "small icons");
        const uint8_t avant = Prefs.IsIconeZoomPortee;
        Prefs.IsIconeZoomPortee = grandes;
        const int32_t rangee = grandes ? 24 : 12;
        PaneTest f(3, 2, LongRect{20, 420, 10, 600});
        const int32_t h = (uint16_t)(*f.Portee(0))->hauteurFenetre;
        ASSERT_GT(h, rangee);
        (*f.Portee(0))->etatPliage = 1;
        (*f.Portee(2))->visible = 0;
        Offscreen32 o(440, 620);
        ASSERT_NE(o.port, nullptr);
        for (int dessin = 0; dessin < 2; dessin++) {
            SCOPED_TRACE(dessin ? "drawn" : "computed");
            if (dessin) {
                const Rect pane = {10, 20, 600, 420};
                DessineContenuPaneDansPort(f.doc, o.port, &pane);
            } else {
                CalculeRectsPortees(f.doc);
            }
            const Rect r0 = (*f.Portee(0))->bornes, r1 = (*f.Portee(1))->bornes;
            EXPECT_EQ(r0.bottom - r0.top, rangee);
            EXPECT_EQ(r1.top, r0.bottom);
            EXPECT_EQ(r1.bottom - r1.top, h);
        }
        // No staff line in the folded row, right of its control column.
        const int x = 20 + 12 + 100;
        for (int y = 10; y < 10 + rangee; y++)
            EXPECT_LT(Encre(o.port, x, y), 300) << "ink at row " << y;
        EXPECT_FALSE(Lignes(o.port, x, 10 + rangee, 10 + rangee + h).empty()) << "the second staff is drawn";
        PlaceRectsPorteesCachees(f.doc);
        EXPECT_EQ((*f.Portee(2))->bornes.top, 10 + rangee + h);
        (*f.Portee(0))->etatPliage = 0;
        CalculeRectsPortees(f.doc);
        EXPECT_EQ((*f.Portee(1))->bornes.top, 10 + h) << "unfolded, it takes its height back";
        Prefs.IsIconeZoomPortee = avant;
    }
}

// What a window has pending for its next update, in window coordinates.
static Rect AMettreAJour(WindowPtr fenetre)
{
    Rect r = (*fenetre->updateRgn)->rgnBBox;
    const Rect &b = fenetre->port.portBits.bounds;
    _OffsetRect(&r, b.left, b.top);
    return r;
}

// A score rectangle far outside the toolbox range reaches the dialog
// clamped, so it invalidates everything below its top; wrapped, its sides
// would cross and nothing would be. A small one invalidates just itself.
TEST(SCONTENU, DialogRectanglesAreClampedBeforeInvalidation)
{
    const Rect cadre = {40, 0, 240, 300};
    DialogPtr dialogue = NewCWindow(nullptr, &cadre, "", true, 0, (WindowPtr)-1, false, 0);
    ASSERT_NE(dialogue, nullptr);
    Rect contenu;
    GetPortBounds(GetDialogPort(dialogue), &contenu);
    ASSERT_EQ(contenu.bottom, 200);
    ASSERT_EQ(contenu.right, 300);
    GrafPtr avant;
    GetPort(&avant);
    struct {
        LongRect r; // left, right, top, bottom
        Rect attendu;
    } cas[] = {
        {{-100000, 70000, 5, 40000}, {5, 0, 200, 300}},
        {{2, 4, 1, 3}, {1, 2, 3, 4}},
    };
    for (auto c : cas) {
        SetEmptyRgn(dialogue->updateRgn);
        InvalideLongRectDialogue(dialogue, &c.r);
        const Rect r = AMettreAJour(dialogue);
        EXPECT_EQ(r.top, c.attendu.top) << c.r.left;
        EXPECT_EQ(r.left, c.attendu.left) << c.r.left;
        EXPECT_EQ(r.bottom, c.attendu.bottom) << c.r.left;
        EXPECT_EQ(r.right, c.attendu.right) << c.r.left;
        GrafPtr apres;
        GetPort(&apres);
        EXPECT_EQ(apres, avant);
    }
    // Without a dialog nothing is invalidated, not even in the current port.
    SetEmptyRgn(dialogue->updateRgn);
    _SetPort(GetDialogPort(dialogue));
    const LongRect pres = {2, 4, 1, 3};
    InvalideLongRectDialogue(nullptr, &pres);
    EXPECT_TRUE(EmptyRgn(dialogue->updateRgn));
    _SetPort(avant);
    DisposeWindow(dialogue);
}

}  // namespace scontenu_test
