// The dock's input on a clock, a pointer and a button of the test's: how
// far and how long a press moves decides between a click (the icon's
// palette item runs) and a drag (the row scrolls); a held play button
// repeats; a fast drag's speed is capped; the corner controls fade in after
// the pointer rests. The grip keeps the thickness in 72..288 and with shift
// sets the saturation. The dock's interface: which palettes stay open
// beside it, a geometry change rebuilds only when it changes something,
// and a palette's selection is cleared from the dock.
#include "BreDockSaisie.h"

#include "BreDockDisposition.h"
#include "BreDockImages.h"
#include "BrePalettes.h"
#include "OffscreenPixels.h"
#include "Preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace dock_saisie_test {

namespace {

const int32_t kL = 500, kT = 137;

uint32_t gTemps;
Point gSouris;
bool gBouton;
std::vector<std::pair<int16_t, int16_t>> gClics; // (palette, item)

uint32_t Horloge(void) { return gTemps; }
void Souris(ObjetDock *, Point *p) { *p = gSouris; }
Boolean Bouton(void) { return gBouton; }
// A relayout's animation runs on the test's clock: one tick a pass.
void Avance(ObjetDock *, float) { gTemps++; }

template <int16_t Id> void ItemHit(DialogPtr, int16_t item) { gClics.push_back({Id, item}); }
std::map<std::pair<int16_t, int16_t>, int16_t> gEtats;
template <int16_t Id> int16_t Etat(int16_t item)
{
    auto i = gEtats.find({Id, item});
    return i == gEtats.end() ? 0 : i->second;
}
template <int16_t Id> void Enregistre()
{
    EnregistrePalette(Id, "Essai", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, ItemHit<Id>, nullptr, nullptr,
                      nullptr, nullptr, Etat<Id>);
}

Point Centre(const Rect &r) { return Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)}; }

class SaisieDock : public ::testing::Test {
protected:
    void SetUp() override
    {
        Enregistre<kPaletteJoue>();
        Enregistre<kPaletteEdite>();
        Enregistre<kPaletteDuree>();
        Enregistre<kPaletteMenu>();
        Enregistre<kPaletteEnregistre>();
        gTemps = 5000;
        gSouris = Point{-100, -100};
        gBouton = false;
        gClics.clear();
        gEtats.clear();
        SetSourcesSaisieDock(Horloge, Souris, Bouton);
        SetSourcesBandeauDock(Horloge, nullptr, nullptr);
        SetSuiviTransitionDock(Avance);
        const Rect r = {0, 0, kT, kL};
        port_ = OffscreenCreate(&r);
        definition_.port = port_;
        definition_.groupes = GetTableGroupesDock();
        definition_.sections = GetTableSectionsDock();
        definition_.elements = GetTableElementsDock();
        for (DefGroupeDock *g = definition_.groupes; g->id; g++)
            g->decalage = 0;
        MetAJourEtatsDock(definition_.elements);
        dock_ = NouveauDock(kL, kT, 0, &definition_);
        ASSERT_NE(dock_, nullptr);
    }
    void TearDown() override
    {
        DetruitDock(dock_);
        TeloClosePortOffscreen(port_);
        SetSourcesSaisieDock(nullptr, nullptr, nullptr);
        SetSourcesBandeauDock(nullptr, nullptr, nullptr);
        SetSuiviTransitionDock(nullptr);
        Prefs.DockSaturation = 0.4f;
    }
    // The centre of an element's cell, which must be in sight.
    Point CentreDe(uint32_t id)
    {
        CaseDock *c = ChercheCaseDock(dock_, id);
        EXPECT_NE(c, nullptr) << id;
        Rect r = {0, 0, 0, 0};
        GetRectCaseDock(c, &r);
        return Centre(r);
    }
    void Presse(Point p, uint16_t modifiers = 0)
    {
        EventRecord e = {};
        e.when = gTemps;
        e.where = p;
        e.modifiers = modifiers;
        ClicDansDock(dock_, &e);
        gSouris = p;
        gBouton = true;
    }
    // Tracker runs every 6 ticks from the press until a release at the
    // given tick, the pointer moved by dx.
    void Tient(Point q, int dx, int dy, uint32_t duree)
    {
        const uint32_t debut = gTemps;
        gSouris = Point{(int16_t)(q.v + dy), (int16_t)(q.h + dx)};
        while (gTemps + 6 < debut + duree) {
            gTemps += 6;
            SuitSourisDock(dock_);
        }
        gTemps = debut + duree;
        gBouton = false;
        SuitSourisDock(dock_);
    }
    GroupeDock *Rangee1() { return ChercheGroupeDock(dock_, 2); }

    GrafPtr port_ = nullptr;
    DefinitionDock definition_ = {};
    ObjetDock *dock_ = nullptr;
};

} // namespace

TEST_F(SaisieDock, HowFarAndHowLongAPressMovesMakesAClickOrADrag)
{
    // The first row of a 500-pixel dock holds more than it shows, so that a
    // drag along it scrolls.
    ASSERT_GT(Rangee1()->contenu, (Rangee1()->rect.right - Rangee1()->rect.left) * 1000 / 41);
    struct Cas {
        int dx, dy;
        uint32_t duree;
        bool clic;
    } cas[] = {
        {6, 0, 200, true},  {3, -3, 200, true}, {7, 0, 14, true}, {-10, -10, 15, true},
        {7, 0, 20, false}, {20, 0, 20, false}, {21, 0, 7, false}, {-25, 0, 7, false},
    };
    for (const Cas &c : cas) {
        gClics.clear();
        Rangee1()->def->decalage = 0;
        const Point q = CentreDe(15); // the loudspeaker: play
        Presse(q);
        Tient(q, c.dx, c.dy, c.duree);
        const std::vector<std::pair<int16_t, int16_t>> clic = {{kPaletteJoue, 2}};
        SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy << " px, " << c.duree << " ticks");
        const std::vector<std::pair<int16_t, int16_t>> aucun;
        EXPECT_EQ(gClics, c.clic ? clic : aucun);
        EXPECT_EQ(dock_->pressionEnAttente, 0);
        EXPECT_EQ(dock_->glisse, 0);
        gTemps += 100; // no double click
    }
}

TEST_F(SaisieDock, ARowThatShowsAllItHoldsStartsNoDrag)
{
    // The third row of a wide dock: a long move is a click at release.
    DetruitDock(dock_);
    dock_ = NouveauDock(1918, kT, 0, &definition_);
    GroupeDock *outils = ChercheGroupeDock(dock_, 1);
    ASSERT_NE(outils, nullptr);
    ASSERT_LE(outils->contenu, (outils->rect.right - outils->rect.left) * 1000 / (outils->rect.bottom - outils->rect.top));
    const Point q = CentreDe(6); // the lasso
    Presse(q);
    Tient(q, 0, 30, 40);
    EXPECT_EQ(gClics, (std::vector<std::pair<int16_t, int16_t>>{{kPaletteEdite, 3}}));
}

TEST_F(SaisieDock, AHeldRepeatingButtonFiresOnEveryRunAfterThirtyTicks)
{
    const Point q = CentreDe(18); // rewind
    Presse(q);
    int avant30 = 0;
    for (int run = 1; run <= 10; run++) {
        gTemps += 6;
        SuitSourisDock(dock_);
        if (run == 5)
            avant30 = (int)gClics.size();
    }
    EXPECT_EQ(avant30, 0) << "it fired within 30 ticks";
    // Runs at 36, 42, ... 60 ticks.
    EXPECT_EQ(gClics.size(), 5u);
    for (const auto &c : gClics)
        EXPECT_EQ(c, (std::pair<int16_t, int16_t>{kPaletteJoue, 4}));
    // It has no single-click action: the release adds nothing.
    gBouton = false;
    gTemps += 6;
    SuitSourisDock(dock_);
    EXPECT_EQ(gClics.size(), 5u);
}

TEST_F(SaisieDock, AFastDragIsCappedAndLeavesTheRowCoasting)
{
    const Point q = CentreDe(15);
    Presse(q);
    gSouris = Point{q.v, (int16_t)(q.h - 30)};
    gTemps += 6;
    SuitSourisDock(dock_); // the drag starts
    ASSERT_EQ(dock_->glisse, 1);
    ASSERT_EQ(dock_->groupeDefile, Rangee1());
    // 200 pixels in 5 ticks: 200 x 1000 / 41 thousandths, far above 250 a tick.
    gSouris.h = (int16_t)(gSouris.h - 200);
    gTemps += 5;
    SuitSourisDock(dock_);
    EXPECT_FLOAT_EQ(dock_->vitesseGlisse, -250.0f);
    // 4 x 250 a step, and the run's own coasting step already taken:
    // 1000 x 92 / 100 - 10.
    EXPECT_EQ(Rangee1()->vitesse, -910);
    EXPECT_LT(Rangee1()->def->decalage, -2000) << "the row did not follow the pointer";
    gBouton = false;
    gTemps += 1;
    SuitSourisDock(dock_);
    EXPECT_TRUE(gClics.empty());
    EXPECT_TRUE(DockEnMouvement());
    // It coasts down to rest.
    for (int i = 0; i < 200 && Rangee1()->vitesse; i++) {
        gTemps += 2;
        AnimeDock(dock_);
    }
    EXPECT_EQ(Rangee1()->vitesse, 0);
    EXPECT_FALSE(DockEnMouvement());
}

TEST_F(SaisieDock, TheCornerControlsComeUpWhenThePointerRests)
{
    // Far from the grip, so that only the idle level counts.
    gSouris = Point{20, 10};
    SuitSourisDock(dock_); // the pointer moved: the rest starts now
    const uint32_t debut = gTemps;
    struct Cas {
        uint32_t repos;
        int16_t niveau;
    } cas[] = {{121, 1}, {150, 50}, {179, 98}, {180, 100}, {400, 100}};
    for (const Cas &c : cas) {
        gTemps = debut + c.repos;
        SuitSourisDock(dock_);
        EXPECT_EQ(dock_->visibiliteCommandes, c.niveau) << c.repos;
    }
    // A move: they fade out over 18 ticks.
    gSouris = Point{20, 40};
    gTemps += 6;
    SuitSourisDock(dock_);
    gTemps += 9;
    SuitSourisDock(dock_);
    EXPECT_EQ(dock_->visibiliteCommandes, 50);
    gTemps += 9;
    SuitSourisDock(dock_);
    EXPECT_EQ(dock_->visibiliteCommandes, 0);
}

TEST_F(SaisieDock, TheGripKeepsTheThicknessInRangeAndWithShiftSetsTheSaturation)
{
    Rect poignee, reglages;
    GetRectsCommandesDock(kL, kT, &poignee, &reglages);
    EXPECT_EQ(poignee, (Rect{113, 488, 136, 499}));
    EXPECT_EQ(reglages, (Rect{1, 477, 23, 499}));
    gSouris = Point{10, 10};
    SuitSourisDock(dock_); // a hover pass places the controls
    const Point q = Centre(dock_->rectPoignee);
    struct Cas {
        int dy;
        int16_t epaisseur;
    } cas[] = {{-40, 97}, {-100, 72}, {400, 288}};
    for (const Cas &c : cas) {
        DetruitDock(dock_);
        dock_ = NouveauDock(kL, kT, 0, &definition_);
        SuitSourisDock(dock_);
        Presse(q);
        gSouris = Point{(int16_t)(q.v + c.dy), q.h};
        gTemps += 6;
        SuitSourisDock(dock_); // the grip drag starts
        gTemps += 6;
        SuitSourisDock(dock_);
        EXPECT_EQ(Prefs.DockHeight, c.epaisseur) << c.dy;
        EXPECT_EQ(dock_->epaisseur, c.epaisseur) << c.dy;
        gBouton = false;
        gTemps += 6;
        SuitSourisDock(dock_);
        gTemps += 100;
    }
    Prefs.DockHeight = kT;
    // Shift: half the thickness above the press gives 0, the press's own
    // height (the full thickness with the grip offset) gives 1.
    struct Saturation {
        int dx, dy;
        float s;
    } saturations[] = {{0, -kT / 2 - 30, 0.0f}, {0, -kT / 2, 0.0f}, {-30, -kT / 4, 0.5f}, {-30, 0, 1.0f}};
    for (const Saturation &s : saturations) {
        DetruitDock(dock_);
        dock_ = NouveauDock(kL, kT, 0, &definition_);
        SuitSourisDock(dock_);
        Prefs.DockSaturation = 0.4f;
        Presse(q, 0x0200);
        gSouris = Point{(int16_t)(q.v + s.dy), (int16_t)(q.h + s.dx)};
        gTemps += 6;
        SuitSourisDock(dock_);
        gTemps += 6;
        SuitSourisDock(dock_);
        EXPECT_NEAR(Prefs.DockSaturation, s.s, 0.02f) << s.dy;
        EXPECT_EQ(dock_->epaisseur, kT);
        gBouton = false;
        gTemps += 106;
        SuitSourisDock(dock_);
    }
}

TEST_F(SaisieDock, AClickOnASelectedItemClearsItAndStillRunsIt)
{
    CaseDock *c = ChercheCaseDock(dock_, 15);
    ASSERT_NE(c, nullptr);
    c->element->etat |= kEtatDockChoisi;
    ActiveCaseDock(c);
    EXPECT_EQ(c->element->etat & kEtatDockChoisi, 0);
    EXPECT_EQ(gClics, (std::vector<std::pair<int16_t, int16_t>>{{kPaletteJoue, 2}}));
}

TEST_F(SaisieDock, TheHitTestFollowsTheRowsScroll)
{
    const Point q = CentreDe(15);
    CaseDock *c = CaseDockSousPoint(dock_, q.h, q.v);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->element->id, 15u);
    EXPECT_EQ(CaseDockSousPoint(dock_, -5, 10), nullptr);
    Rangee1()->def->decalage = -2000; // two row heights
    CaseDock *d = CaseDockSousPoint(dock_, (int16_t)(q.h - 82), q.v);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->element->id, 15u);
}

TEST_F(SaisieDock, TheDockTakesOverANewLayoutInPlace)
{
    ObjetDock *avant = dock_;
    GroupeDock *groupes = dock_->groupes;
    SetGeometrieDock(dock_, 0, kL, kT); // the same: nothing
    EXPECT_EQ(dock_->groupes, groupes);
    SetGeometrieDock(dock_, 0, -1, -1); // always rebuilds
    EXPECT_NE(dock_->groupes, groupes);
    EXPECT_EQ(dock_, avant);
    EXPECT_EQ(PremierDockListe(), dock_);
    for (int16_t g = 0; g < dock_->nbGroupes; g++)
        EXPECT_EQ(dock_->groupes[g].dock, dock_);
    SetGeometrieDock(dock_, 0, 800, 100);
    EXPECT_EQ(dock_->longueur, 800);
    EXPECT_EQ(dock_->epaisseur, 100);
    int32_t cote = -1, epaisseur = 0;
    GetGeometrieDock(dock_, &cote, &epaisseur);
    EXPECT_EQ(cote, 0);
    EXPECT_EQ(epaisseur, 100);
}

TEST_F(SaisieDock, APalettesSelectionIsClearedFromTheDock)
{
    CaseDock *a = ChercheCaseDock(dock_, 15), *b = ChercheCaseDock(dock_, 6);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->element->etat |= kEtatDockChoisi;
    b->element->etat |= kEtatDockChoisi;
    DeselectionnePaletteDockDans(dock_, kPaletteJoue);
    EXPECT_EQ(a->element->etat & kEtatDockChoisi, 0);
    EXPECT_NE(b->element->etat & kEtatDockChoisi, 0);
    b->element->etat &= (uint16_t)~kEtatDockChoisi;
}

TEST_F(SaisieDock, APaletteStateChangeRedrawsOrLaysTheDockOutAgain)
{
    SetModeDock(true);
    SetObjetDockAffiche(dock_, &definition_);
    GroupeDock *groupes = dock_->groupes;
    // Nothing changed: nothing happens, even for every palette.
    MetAJourIconeDock(-1, 0);
    EXPECT_EQ(dock_->groupes, groupes);
    // The loudspeaker selected in its palette: its cell alone changes.
    gEtats[{kPaletteJoue, 2}] = 1;
    MetAJourIconeDock(kPaletteJoue, 0);
    EXPECT_EQ(dock_->groupes, groupes);
    EXPECT_NE(ChercheCaseDock(dock_, 15)->element->etat & kEtatDockChoisi, 0);
    // Another palette's call leaves it alone.
    gEtats[{kPaletteJoue, 2}] = -1;
    MetAJourIconeDock(kPaletteDuree, 0);
    EXPECT_NE(ChercheCaseDock(dock_, 15), nullptr);
    // Hidden: the dock is laid out again without it.
    MetAJourIconeDock(kPaletteJoue, 0);
    EXPECT_NE(dock_->groupes, groupes);
    EXPECT_EQ(ChercheCaseDock(dock_, 15), nullptr);
    // Force lays it out again whatever changed.
    groupes = dock_->groupes;
    MetAJourIconeDock(kPaletteJoue, 1);
    EXPECT_NE(dock_->groupes, groupes);
    // While the tracker runs the dock is left alone.
    gEtats.clear();
    groupes = dock_->groupes;
    definition_.occupe = 1;
    MetAJourIconeDock(-1, 1);
    EXPECT_EQ(dock_->groupes, groupes);
    definition_.occupe = 0;
    SetObjetDockAffiche(nullptr, nullptr);
    SetModeDock(false);
}

TEST(PalettesBesideTheDock, OnlyTheAllowedPalettesStayOpenInDockMode)
{
    struct Cas {
        bool dock;
        int16_t id;
        bool permise;
    } cas[] = {
        {true, 6001, false}, {true, 6000, false}, {true, 6002, false}, {true, 6007, true}, {true, 6031, true},
        {true, 6033, true},  {true, 6034, false}, {true, 6012, false}, {true, 7016, true}, {true, 7020, true},
        {false, 6031, false}, {false, 6001, true}, {false, 7020, true},
    };
    for (const Cas &c : cas) {
        SetModeDock(c.dock);
        EXPECT_EQ(PaletteCompatibleDock(c.id), c.permise) << c.dock << " " << c.id;
    }
    SetModeDock(false);
}

}  // namespace dock_saisie_test
