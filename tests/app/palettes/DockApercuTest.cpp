// The dock's settings and its window beside the rest: the defaults (the
// button on the built-in table's 3D circle), the edge and thickness saved
// at once, the thickness the dock takes off the screen only while its
// window shows (hidden around printing), and the preferences' small
// preview dock: its two rows, the loudspeaker chosen at first, a click
// choosing one element alone, the hover following the pointer, the
// lightness setting recolouring it, and the button image.
#include "BreDockSaisie.h"

#include "BreDockDisposition.h"
#include "BreDockImages.h"
#include "BreDockPalette.h"
#include "BreDossiers.h"
#include "BrePreferences.h"
#include "CompatAccessors.h"
#include "OffscreenFill.h"
#include "OffscreenPixels.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "Preferences.h"
#include "RectTestSupport.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dock_apercu_test {

namespace {

// A file that cannot be opened gives an empty string, so the searches made in the result fail
// instead of the reading itself.
std::string Texte(const std::string &chemin)
{
    std::ifstream f(chemin);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Couleur {
    int r, g, b;
};

// Alpha is read because the call fills four channels, then dropped: the tests here compare colours
// on an opaque ground.
Couleur Lit(Offscreen *o, int x, int y)
{
    uint8_t r = 0, g = 0, b = 0, a = 0;
    OffscreenGetPixel(o, (int16_t)x, (int16_t)y, &r, &g, &b, &a);
    return {r, g, b};
}

} // namespace

// Both fields are first moved off their defaults; without that, a reset that forgot the dock would
// still pass.
TEST(ReglagesDock, TheResetOfEveryPreferenceResetsTheDockToo)
{
    Prefs.DockButton = 0;
    Prefs.DockPosition = 2;
    InitPreferencesParDefaut();
    EXPECT_EQ(Prefs.DockButton, 6);
    EXPECT_EQ(Prefs.DockPosition, 0);
    EXPECT_EQ(Prefs.DockHeight, 137);
}

// Each field gets a value other than its default before the reset, so a field the reset skips
// shows up as a failure.
TEST(ReglagesDock, TheDefaultsPutTheButtonOnTheThreeDCircle)
{
    Prefs.DockButton = 2;
    Prefs.DockAnimKind = 1;
    Prefs.DockPosition = 3;
    Prefs.DockSaturation = 0.9f;
    Prefs.DockGroupLightness = 0.1f;
    Prefs.DockHeight = 200;
    Prefs.DockAnimOpacity = 0.9f;
    Prefs.DockAnimSpeed = 3.0f;
    ReglagesDockParDefaut();
    EXPECT_EQ(Prefs.DockButton, 6);
    // DockButton is a place in the element table, not an id: place 6 holds id 361. Adding or
    // moving an element before it would make the default point at another button, which this check
    // catches.
    EXPECT_EQ(GetTableElementsDock()[6].id, 361u);
    EXPECT_EQ(Prefs.DockAnimKind, 2);
    EXPECT_EQ(Prefs.DockPosition, 0);
    EXPECT_FLOAT_EQ(Prefs.DockSaturation, 0.4f);
    EXPECT_FLOAT_EQ(Prefs.DockGroupLightness, 0.5f);
    EXPECT_EQ(Prefs.DockHeight, 137);
    EXPECT_FLOAT_EQ(Prefs.DockAnimOpacity, 0.4f);
    EXPECT_FLOAT_EQ(Prefs.DockAnimSpeed, 1.0f);
}

TEST(ReglagesDock, TheEdgeAndThicknessAreSavedAtOnce)
{
    ASSERT_NE(GetDossierReglages(), nullptr);
    const std::string fichier = std::string(GetDossierReglages()) + "GENERAL.CFG";
    struct Cas {
        // The cases run in order and each starts from what the one before left. After {2, 200},
        // the pair {-1, 0} changes nothing; {1, -5} takes the edge and keeps 200; {-3, 90} keeps
        // edge 1 and takes the thickness. So a negative edge, or a thickness of zero or less,
        // means "keep the current one".
        int32_t cote, taille;
        int32_t attenduCote, attenduTaille;
    } cas[] = {{2, 200, 2, 200}, {-1, 0, 2, 200}, {1, -5, 1, 200}, {-3, 90, 1, 90}};
    for (const Cas &c : cas) {
        SetPositionDock(c.cote, c.taille);
        // No case expects -9, so an output left unwritten cannot pass for a right answer.
        int32_t cote = -9, taille = -9;
        GetPositionDock(&cote, &taille);
        EXPECT_EQ(cote, c.attenduCote) << c.cote;
        EXPECT_EQ(taille, c.attenduTaille) << c.taille;
        // The file is read straight after the setter, with no call to save in between: that is
        // what proves the write is immediate.
        const std::string texte = Texte(fichier);
        EXPECT_NE(texte.find("DockPosition " + std::to_string(c.attenduCote)), std::string::npos) << texte;
        EXPECT_NE(texte.find("DockHeight " + std::to_string(c.attenduTaille)), std::string::npos);
    }
    // Either output may be null; the call only has to come back.
    GetPositionDock(nullptr, nullptr);
    // Prefs is shared by the whole program, so the values of the last case must not reach the next
    // test.
    ReglagesDockParDefaut();
}

// The thickness counts only when dock mode is on, a dock is set as the one shown and its window is
// visible. The test takes these conditions away one at a time and expects 0 whenever one is
// lacking.
TEST(FenetreDock, TheDockTakesItsBandOffTheScreenOnlyWhileItShows)
{
    StartPixelTests();
    InitWindows();
    EXPECT_EQ(GetEpaisseurDockVisible(), 0) << "outside dock mode";
    CacheFenetreDock(); // nothing to hide
    // Rect goes top, left, bottom, right: 159 - 22 = 137 high and 1918 wide, the size given to the
    // dock below.
    Rect contenu = {22, 0, 159, 1918};
    WindowPtr w = NewCWindow(nullptr, &contenu, "Dock", 1, 0, (WindowPtr)(intptr_t)-1, 0, 0);
    ASSERT_NE(w, nullptr);
    DefinitionDock definition = {};
    definition.fenetre = w;
    definition.groupes = GetTableGroupesDock();
    definition.sections = GetTableSectionsDock();
    definition.elements = GetTableElementsDock();
    ObjetDock *dock = NouveauDock(1918, 137, 0, &definition);
    ASSERT_NE(dock, nullptr);
    SetObjetDockAffiche(dock, &definition);
    EXPECT_EQ(GetEpaisseurDockVisible(), 0) << "dock mode is off";
    SetModeDock(true);
    EXPECT_EQ(GetEpaisseurDockVisible(), 137);
    // Only the top side moves, by the dock's thickness: 22 + 137 = 159.
    Rect ecran = {22, 0, 1080, 1920};
    AjusteRectPourDocks(&ecran);
    EXPECT_EQ(ecran, (Rect{159, 0, 1080, 1920}));
    CacheFenetreDock();
    EXPECT_FALSE(CarboniseIsWindowVisible(w));
    EXPECT_EQ(GetEpaisseurDockVisible(), 0);
    // The rectangle is adjusted in place, so it is filled again; otherwise this call would start
    // from the 159 of the first one.
    ecran = Rect{22, 0, 1080, 1920};
    AjusteRectPourDocks(&ecran);
    EXPECT_EQ(ecran, (Rect{22, 0, 1080, 1920}));
    MontreFenetreDock();
    EXPECT_TRUE(CarboniseIsWindowVisible(w));
    EXPECT_EQ(GetEpaisseurDockVisible(), 137);
    SetModeDock(false);
    CacheFenetreDock(); // outside dock mode the window is left alone
    EXPECT_TRUE(CarboniseIsWindowVisible(w));
    // The dock is withdrawn as the one shown before it is destroyed, and the window goes last
    // because the definition still points to it.
    SetObjetDockAffiche(nullptr, nullptr);
    DetruitDock(dock);
    DisposeWindow(w);
}

class ApercuDock : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        ASSERT_NE(dossier, nullptr);
        FixeDossierInstallation((std::string(dossier) + "/").c_str());
        ReglagesDockParDefaut();
        Prefs.DockButton = 0;
        // The ground is 470 x 70 and white, which leaves a margin of 10 around the preview where
        // any stray paint can be seen.
        const Rect r = {0, 0, kH + 20, kW + 20};
        port_ = OffscreenCreate(&r);
        OffscreenPaintRect(port_, &r, 255, 255, 255, 100, kOffscreenPaintReplace);
        OuvreApercuDock(nullptr, &rect_);
        apercu_ = GetApercuDock();
        ASSERT_NE(apercu_, nullptr);
        // The preview was opened with no window, so its drawing is sent to the offscreen port
        // here, before any test draws.
        apercu_->definition->port = port_;
    }
    void TearDown() override
    {
        // The preview is closed before its port, which its definition still points to.
        FermeApercuDock();
        EXPECT_EQ(GetApercuDock(), nullptr);
        TeloClosePortOffscreen(port_);
        ReglagesDockParDefaut();
    }
    CaseDock *Case(uint32_t id) { return ChercheCaseDock(apercu_, id); }
    // Point takes the vertical coordinate first. An id without a cell leaves the rectangle empty
    // and gives (0, 0), which lies outside the preview.
    Point Centre(uint32_t id)
    {
        Rect r = {0, 0, 0, 0};
        if (CaseDock *c = Case(id))
            GetRectCaseDock(c, &r);
        return Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
    }
    // An id without a cell also reads as not chosen; the first test checks the whole list of ids
    // before it relies on a false answer.
    bool Choisi(uint32_t id) { return Case(id) && (Case(id)->element->etat & kEtatDockChoisi); }

    // One ninth of the width high, as the preferences page makes it.
    enum { kW = 450, kH = 50 };
    // Top 10, left 10, bottom 60, right 460: the height is 450 / 9 = 50.
    const Rect rect_ = {10, 10, 10 + kH, 10 + kW};
    Offscreen *port_ = nullptr;
    ObjetDock *apercu_ = nullptr;
};

TEST_F(ApercuDock, ItShowsTwoRowsWithTheLoudspeakerChosen)
{
    // A fatal check, since the next line takes references to both groups.
    ASSERT_EQ(apercu_->nbGroupes, 2);
    const GroupeDock &outils = apercu_->groupes[0], &jeu = apercu_->groupes[1];
    EXPECT_EQ(outils.def->id, 1u);
    EXPECT_EQ(jeu.def->id, 2u);
    ASSERT_EQ(outils.nbSections, 1);
    ASSERT_EQ(jeu.nbSections, 2);
    // Gathered by group, section and cell, so the comparison checks the order on screen as well as
    // the contents.
    std::vector<uint32_t> ids;
    for (const GroupeDock *g : {&outils, &jeu})
        for (int16_t s = 0; s < g->nbSections; s++)
            for (int16_t c = 0; c < g->sections[s].nbCases; c++)
                ids.push_back(g->sections[s].cases[c].element->id);
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 4, 6, 15, 16, 10, 12, 13}));
    // The rows share the rectangle's height, the tools' one as long as its
    // content, the other the rest.
    EXPECT_EQ(outils.rect.top, rect_.top + 1);
    // The groups sit one pixel inside the rectangle: bottom 59, left 11, right 459.
    EXPECT_EQ(outils.rect.bottom, rect_.bottom - 1);
    EXPECT_EQ(outils.rect.left, rect_.left + 1);
    EXPECT_EQ(jeu.rect.right, rect_.right - 1);
    EXPECT_GT(jeu.rect.left, outils.rect.right);
    for (uint32_t id : {1u, 4u, 6u, 10u, 12u, 13u, 16u})
        EXPECT_FALSE(Choisi(id)) << id;
    EXPECT_TRUE(Choisi(15));
    // Every element came with its picture, the download and upload ones too.
    for (uint32_t id : {1u, 12u, 13u, 65u})
        EXPECT_NE(ChercheElementDock(apercu_->definition->elements, id, false)->image, nullptr) << id;
}

TEST_F(ApercuDock, AClickChoosesOneElementAloneAndTheHoverFollows)
{
    ChoisitElementApercuDock(&rect_, Centre(4));
    EXPECT_TRUE(Choisi(4));
    EXPECT_FALSE(Choisi(15));
    // Outside every cell: nothing stays chosen.
    ChoisitElementApercuDock(&rect_, Point{(int16_t)(rect_.bottom + 5), rect_.left});
    EXPECT_FALSE(Choisi(4));
    SurvoleApercuDock(&rect_, Centre(12));
    // Only the hover bit is masked, as the same field also holds the chosen bit.
    EXPECT_NE(Case(12)->element->etat & kEtatDockSurvole, 0);
    SurvoleApercuDock(&rect_, Centre(13));
    EXPECT_EQ(Case(12)->element->etat & kEtatDockSurvole, 0);
    EXPECT_NE(Case(13)->element->etat & kEtatDockSurvole, 0);
    // The rectangle starts at (10, 10), so this point is over no cell: the old hover must go
    // without a new one taking its place.
    SurvoleApercuDock(&rect_, Point{0, 0});
    EXPECT_EQ(Case(13)->element->etat & kEtatDockSurvole, 0);
}

TEST_F(ApercuDock, TheLightnessRecoloursItAndItKeepsInsideItsRectangle)
{
    // A point of the tools' section between its cells' pictures: the
    // pen's top-left margin.
    const Rect pen = [&] {
        Rect r;
        GetRectCaseDock(Case(1), &r);
        return r;
    }();
    const int x = pen.left + 2, y = pen.top + 2;
    // The hover goes to a cell other than the pen, whose corner is measured, so that its highlight
    // does not change the colour read there.
    SurvoleApercuDock(&rect_, Centre(16));
    DessineApercuDock(&rect_);
    WritePortArtifact("dock-preview", port_, kW + 20, kH + 20);
    const Couleur moyen = Lit(port_, x, y);
    EXPECT_GT(moyen.r, moyen.g + 40) << "the tools' row is red";
    Prefs.DockGroupLightness = 0.9f;
    // The preview is not opened again: drawing alone must pick up the new lightness.
    DessineApercuDock(&rect_);
    const Couleur clair = Lit(port_, x, y);
    // Lightening a red raises its green far more than its red, so green must climb by over 40
    // while red only has to hold.
    EXPECT_GT(clair.g, moyen.g + 40);
    EXPECT_GE(clair.r, moyen.r);
    // Nothing outside the rectangle was painted.
    const Couleur dehors = Lit(port_, rect_.left - 2, rect_.top + 5), dessous = Lit(port_, 100, rect_.bottom + 3);
    for (const Couleur &c : {dehors, dessous}) {
        EXPECT_EQ(c.r, 255);
        EXPECT_EQ(c.g, 255);
        EXPECT_EQ(c.b, 255);
    }
}

TEST_F(ApercuDock, TheButtonImageFollowsTheSetting)
{
    const Rect bouton = {10, 10, 60, 60}; // over the tools' row
    const Rect tout = {0, 0, kH + 20, kW + 20};
    OffscreenPaintRect(port_, &tout, 255, 255, 255, 100, kOffscreenPaintReplace);
    Prefs.DockButton = 0;
    DessineBoutonApercuDock(&bouton);
    const Couleur vide = Lit(port_, 35, 35);
    // The sum reaches 765 only when all three channels are still at 255, that is, when the white
    // ground is untouched.
    EXPECT_EQ(vide.r + vide.g + vide.b, 3 * 255) << "no button: nothing drawn";
    Prefs.DockButton = 6;
    DessineBoutonApercuDock(&bouton);
    // (35, 35) is the middle of a button that runs from 10 to 60 both ways.
    const Couleur c = Lit(port_, 35, 35);
    EXPECT_NE(c.r + c.g + c.b, 3 * 255) << "the 3D circle's middle";
    // Inset by one: the border stays.
    const Couleur bord = Lit(port_, 10, 35);
    EXPECT_EQ(bord.r + bord.g + bord.b, 3 * 255);
}

}  // namespace dock_apercu_test
