// The dock's own movements on a clock of the test's: a relayout glides
// from the old layout to the new one in frames whose progress comes in
// tenths (half a second when a row's rectangle changes, seven ticks when
// only the contents of unchanged rows differ, nothing at all when nothing
// changed), then the dock record takes the new layout over in place; rows
// pair by identity, the ones that come grow from their centre and the ones
// that go shrink to theirs. A dragged row coasts to rest, and the pens'
// carrousels keep time with the animation speed setting.
#include "BreDockSaisie.h"

#include "BreDockDisposition.h"
#include "BreDockImages.h"
#include "BrePalettes.h"
#include "Memory.h"
#include "OffscreenFill.h"
#include "OffscreenPixels.h"
#include "Preferences.h"
#include "RectTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace dock_transition_test {

namespace {

const int32_t kL = 500, kT = 137;

uint32_t gTemps;
std::map<std::pair<int16_t, int16_t>, int16_t> gEtats;

struct Passe {
    uint32_t tick;
    bool dessinee;
    float e;
    bool rapide;
};
std::vector<Passe> gPasses;

uint32_t Horloge(void) { return gTemps; }
void Souris(ObjetDock *, Point *p) { *p = Point{-100, -100}; }
Boolean Bouton(void) { return false; }

// Every pass of a transition's loop takes one tick.
void Suivi(ObjetDock *image, float e)
{
    gPasses.push_back({gTemps, image != nullptr, e, image && image->imageInterpolee == 1});
    gTemps++;
}

template <int16_t Id> int16_t Etat(int16_t item)
{
    auto i = gEtats.find({Id, item});
    return i == gEtats.end() ? 0 : i->second;
}
template <int16_t Id> void Enregistre()
{
    EnregistrePalette(Id, "Essai", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, Etat<Id>);
}

class TransitionDockEssai : public ::testing::Test {
protected:
    void SetUp() override
    {
        Enregistre<kPaletteJoue>();
        Enregistre<kPaletteEdite>();
        Enregistre<kPaletteDuree>();
        Enregistre<kPaletteMenu>();
        Enregistre<kPaletteEnregistre>();
        gTemps = 5000;
        gEtats.clear();
        gPasses.clear();
        *GetModePlumeDock() = 0;
        SetSourcesSaisieDock(Horloge, Souris, Bouton);
        SetSourcesBandeauDock(Horloge, Souris, nullptr);
        SetSuiviTransitionDock(Suivi);
        const Rect r = {0, 0, kT, kL};
        port_ = OffscreenCreate(&r);
        definition_.port = port_;
        definition_.groupes = GetTableGroupesDock();
        definition_.sections = GetTableSectionsDock();
        definition_.elements = GetTableElementsDock();
        definition_.carrousels = GetTableCarrouselsDock();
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
        Prefs.DockAnimSpeed = 1.0f;
        gEtats.clear();
        MetAJourEtatsDock(definition_.elements);
    }
    // The palettes report new states and the dock is laid out for them.
    void Vers(const std::map<std::pair<int16_t, int16_t>, int16_t> &etats)
    {
        gEtats = etats;
        MetAJourEtatsDock(definition_.elements);
        gPasses.clear();
        TransitionDock(dock_, CreeObjetDock(kL, kT, 0, &definition_));
    }
    GroupeDock *Rangee1() { return ChercheGroupeDock(dock_, 2); }

    Offscreen *port_ = nullptr;
    DefinitionDock definition_ = {};
    ObjetDock *dock_ = nullptr;
};

} // namespace

TEST_F(TransitionDockEssai, ARelayoutLastsAsLongAsWhatChangedAsks)
{
    const std::map<std::pair<int16_t, int16_t>, int16_t> plume = {{{kPaletteEdite, 2}, 1}};
    const std::map<std::pair<int16_t, int16_t>, int16_t> sansHautParleur = {{{kPaletteEdite, 2}, 1},
                                                                            {{kPaletteJoue, 2}, -1}};
    const std::map<std::pair<int16_t, int16_t>, int16_t> sansLasso = {
        {{kPaletteEdite, 2}, 1}, {{kPaletteJoue, 2}, -1}, {{kPaletteEdite, 3}, -1}};
    struct Cas {
        const char *nom;
        const std::map<std::pair<int16_t, int16_t>, int16_t> *etats;
        uint32_t ticks;
        bool memesGroupes;
    } cas[] = {
        // The pen chosen: the tools' rows come in (another group count).
        {"the pen chosen", &plume, 30, false},
        // The loudspeaker hidden: the same rectangles, other cells.
        {"the loudspeaker hidden", &sansHautParleur, 7, true},
        // The lasso hidden too: the tools' row narrows, the rows beside it
        // move over.
        {"the lasso hidden", &sansLasso, 30, true},
        // The pen given up: the rows go again.
        {"no tool", nullptr, 30, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const int16_t avant = dock_->nbGroupes;
        Vers(c.etats ? *c.etats : std::map<std::pair<int16_t, int16_t>, int16_t>{});
        ASSERT_FALSE(gPasses.empty());
        EXPECT_EQ(gPasses.back().tick - gPasses.front().tick, c.ticks);
        std::vector<float> dessinees;
        for (const Passe &p : gPasses)
            if (p.dessinee) {
                dessinees.push_back(p.e);
                EXPECT_TRUE(p.rapide) << "a frame is drawn in the cells' fast form";
            }
        ASSERT_FALSE(dessinees.empty());
        EXPECT_FLOAT_EQ(dessinees.front(), 0.0f);
        EXPECT_FLOAT_EQ(dessinees.back(), 1.0f);
        EXPECT_LE(dessinees.size(), 11u);
        const std::set<float> distinctes(dessinees.begin(), dessinees.end());
        EXPECT_EQ(distinctes.size(), dessinees.size()) << "a frame equal to the last one was drawn again";
        for (size_t i = 1; i < dessinees.size(); i++)
            EXPECT_GT(dessinees[i], dessinees[i - 1]);
        EXPECT_EQ(dock_->nbGroupes == avant, c.memesGroupes);
    }
}

TEST_F(TransitionDockEssai, AnIdenticalLayoutDrawsNothingAndTheRecordStays)
{
    // A mark in a corner the dock would paint over.
    const Rect coin = {0, 0, 2, 2};
    OffscreenPaintRect(port_, &coin, 1, 2, 3, 100, kOffscreenPaintReplace);
    ObjetDock *avant = dock_;
    const int32_t images = GetNbImagesTransitionDock();
    gPasses.clear();
    TransitionDock(dock_, CreeObjetDock(kL, kT, 0, &definition_));
    EXPECT_TRUE(gPasses.empty());
    EXPECT_EQ(GetNbImagesTransitionDock(), images);
    uint8_t r = 0, g = 0, b = 0, a = 0;
    OffscreenGetPixel(port_, 0, 0, &r, &g, &b, &a);
    EXPECT_EQ((int)r, 1);
    EXPECT_EQ((int)b, 3);
    // After an animated one the record is still the dock of the list, its
    // rows owned by it, and its state starts afresh.
    dock_->actif = 0;
    dock_->modePoignee = 1;
    Vers({{{kPaletteEdite, 2}, 1}});
    EXPECT_EQ(dock_, avant);
    EXPECT_EQ(PremierDockListe(), dock_);
    EXPECT_EQ(DockListeSuivant(dock_), nullptr);
    for (int16_t i = 0; i < dock_->nbGroupes; i++)
        EXPECT_EQ(dock_->groupes[i].dock, dock_);
    EXPECT_EQ(dock_->actif, 1);
    EXPECT_EQ(dock_->modePoignee, 0);
    EXPECT_EQ(dock_->imageInterpolee, 0);
    EXPECT_NE(ChercheGroupeDock(dock_, 3), nullptr);
}

TEST_F(TransitionDockEssai, ACoastingRowSlowsDownToRest)
{
    struct Cas {
        int32_t vitesse;
        int pas;
    } cas[] = {{1000, 26}, {-1000, 26}, {5, 1}, {-5, 1}, {11, 1}, {20, 2}};
    GroupeDock *g = Rangee1();
    ASSERT_NE(g, nullptr);
    for (const Cas &c : cas) {
        g->def->decalage = -1000;
        g->vitesse = c.vitesse;
        int pas = 0;
        while (g->vitesse && pas < 100) {
            gTemps += 2;
            AnimeDock(dock_);
            pas++;
            // The offset never leaves its range, whatever the speed.
            EXPECT_LE(g->def->decalage, 0);
            EXPECT_GE(g->def->decalage, (g->rect.right - g->rect.left) * 1000 / (g->rect.bottom - g->rect.top) -
                                            g->contenu);
        }
        EXPECT_EQ(pas, c.pas) << c.vitesse;
    }
    // Two runs in the same pair of ticks make one step.
    g->vitesse = 1000;
    gTemps += 2;
    AnimeDock(dock_);
    AnimeDock(dock_);
    EXPECT_EQ(g->vitesse, 910);
    // Against an end the row stays there while it slows.
    g->def->decalage = -10;
    g->vitesse = 500;
    gTemps += 2;
    AnimeDock(dock_);
    EXPECT_EQ(g->def->decalage, 0);
    EXPECT_EQ(g->vitesse, 450);
    g->vitesse = 0;
}

TEST_F(TransitionDockEssai, TheCarrouselsKeepTimeWithTheAnimationSpeed)
{
    // The pen's row: 4500 ms, 1000 of them changing, 600 ms of phase (36
    // ticks). Periods in ticks: 270 at speed 1, 135 at 2, and a speed of 0
    // counts as 0.01.
    ASSERT_NE(ChercheCaseDock(dock_, 1), nullptr);
    CarrouselDock *rang = ChercheCarrousel(definition_.carrousels, 1);
    ASSERT_NE(rang, nullptr);
    struct Cas {
        float vitesse;
        double periode;
    } cas[] = {{1.0f, 270}, {2.0f, 135}, {0.0f, 27000}, {-3.0f, 27000}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.vitesse);
        Prefs.DockAnimSpeed = c.vitesse;
        struct Instant {
            double periodes; // from the start of period 7
            uint32_t index;
            float progression;
        } instants[] = {{0.25, 7, 0.0f}, {0.75, 7, 0.0f}, {(1 + (1 - 1000.0 / 4500)) / 2, 7, 0.5f}, {1.25, 8, 0.0f}};
        for (const Instant &i : instants) {
            gTemps = (uint32_t)(c.periode * (7 + i.periodes)) - 36;
            rang->dernierPas = gTemps / 4 + 1; // not yet seen
            AnimeDock(dock_);
            EXPECT_EQ(rang->index, i.index) << i.periodes;
            EXPECT_NEAR(rang->progression, i.progression, 0.02) << i.periodes;
        }
    }
    // Within the same four ticks nothing is looked at again.
    Prefs.DockAnimSpeed = 1.0f;
    gTemps = 4000;
    rang->dernierPas = 0;
    AnimeDock(dock_);
    const uint32_t index = rang->index;
    rang->index = 12345;
    gTemps += 1;
    AnimeDock(dock_);
    EXPECT_EQ(rang->index, 12345u);
    rang->index = index;
}

TEST(InterpolationDock, EntriesPairByIdentityAndGlideShrinkOrGrow)
{
    // Old: groups 1 (sections 1 and 2) and 2 (no section); new: group 1
    // moved with section 1 only, its cell 7 moved, cell 8 new, and group 3.
    DefGroupeDock defs[3] = {{1, {1, 1, 1}, 0, 0, 0}, {2, {2, 2, 2}, 0, 0, 0}, {3, {3, 3, 3}, 0, 0, 0}};
    DefSectionDock sdefs[2] = {{1}, {2}};
    ElementDock e7 = {}, e8 = {}, e9 = {};
    e7.id = 7;
    e8.id = 8;
    e9.id = 9;
    CaseDock vieillesCases1[1] = {{&e7, {0, 0, 10, 10}, nullptr, 0, 0}};
    CaseDock vieillesCases2[1] = {{&e9, {0, 0, 20, 40}, nullptr, 0, 0}};
    SectionDock vieillesSections[2] = {
        {&sdefs[0], {0, 0, 10, 100}, 1, vieillesCases1, {100, 100, 100}, 1000, nullptr},
        {&sdefs[1], {0, 100, 20, 140}, 1, vieillesCases2, {200, 200, 200}, 2000, nullptr},
    };
    GroupeDock vieux[2] = {{&defs[0], {0, 0, 40, 200}, 0, 2, vieillesSections, 3000, nullptr},
                           {&defs[1], {40, 0, 80, 200}, 0, 0, nullptr, 0, nullptr}};
    CaseDock nouvellesCases[2] = {{&e8, {0, 0, 10, 10}, nullptr, 0, 0}, {&e7, {0, 20, 12, 36}, nullptr, 0, 0}};
    SectionDock nouvellesSections[1] = {{&sdefs[0], {0, 10, 10, 110}, 2, nouvellesCases, {300, 300, 300}, 1500, nullptr}};
    GroupeDock neufs[2] = {{&defs[0], {0, 100, 40, 300}, 0, 1, nouvellesSections, 5000, nullptr},
                           {&defs[2], {40, 0, 80, 100}, 0, 1, nouvellesSections, 4000, nullptr}};
    ObjetDock ancien = {}, nouveau = {};
    ancien.nbGroupes = 2;
    ancien.groupes = vieux;
    nouveau.nbGroupes = 2;
    nouveau.groupes = neufs;
    struct Cas {
        float e;
        Rect g1, g3, s2, c7, c9;
        int32_t contenu1, contenu3;
    } cas[] = {
        {0.0f, {0, 0, 40, 200}, {60, 50, 60, 50}, {0, 100, 20, 140}, {0, 0, 10, 10}, {0, 0, 20, 40}, 3000, 0},
        {0.5f, {0, 50, 40, 250}, {50, 25, 70, 75}, {5, 110, 15, 130}, {0, 10, 11, 23}, {5, 10, 15, 30}, 4000, 2000},
        {1.0f, {0, 100, 40, 300}, {40, 0, 80, 100}, {10, 120, 10, 120}, {0, 20, 12, 36}, {10, 20, 10, 20}, 5000, 4000},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.e);
        ObjetDock image = {};
        InterpoleGroupesDock(&ancien, &nouveau, &image, c.e);
        // Old entries first, in order, then the new ones without a partner.
        ASSERT_EQ(image.nbGroupes, 3);
        GroupeDock &g1 = image.groupes[0], &g2 = image.groupes[1], &g3 = image.groupes[2];
        EXPECT_EQ(g1.def, &defs[0]);
        EXPECT_EQ(g1.rect, c.g1);
        EXPECT_EQ(g1.contenu, c.contenu1);
        EXPECT_EQ(g1.dock, &image);
        // Without sections on either side: an empty entry.
        EXPECT_EQ(g2.def, nullptr);
        EXPECT_EQ(g2.nbSections, 0);
        EXPECT_TRUE(EmptyRect(&g2.rect));
        EXPECT_EQ(g3.def, &defs[2]);
        EXPECT_EQ(g3.rect, c.g3);
        EXPECT_EQ(g3.contenu, c.contenu3);
        // Group 1: section 1 on both sides, section 2 going.
        ASSERT_EQ(g1.nbSections, 2);
        SectionDock &s1 = g1.sections[0], &s2 = g1.sections[1];
        EXPECT_EQ(s1.groupe, &g1);
        EXPECT_EQ(s1.couleur[0], 300) << "the new section's colour";
        EXPECT_EQ(s2.couleur[0], 200);
        EXPECT_EQ(s2.rect, c.s2);
        ASSERT_EQ(s1.nbCases, 2);
        // Cell 7 keeps its identity though it moved; cell 8 comes after.
        EXPECT_EQ(s1.cases[0].element, &e7);
        EXPECT_EQ(s1.cases[0].rect, c.c7);
        EXPECT_EQ(s1.cases[0].section, &s1);
        EXPECT_EQ(s1.cases[1].element, &e8);
        ASSERT_EQ(s2.nbCases, 1);
        EXPECT_EQ(s2.cases[0].rect, c.c9);
        // Each cell's picture is the one of its size where it goes, or
        // where it comes from when it goes away.
        EXPECT_EQ(s1.cases[0].largeurImage, 16);
        EXPECT_EQ(s1.cases[0].hauteurImage, 12);
        EXPECT_EQ(s2.cases[0].largeurImage, 40);
        EXPECT_EQ(s2.cases[0].hauteurImage, 20);
        // The frame's arrays are its own: freed with it.
        for (int16_t g = 0; g < image.nbGroupes; g++) {
            for (int16_t s = 0; s < image.groupes[g].nbSections; s++)
                if (image.groupes[g].sections[s].cases)
                    DisposePtrMem((Ptr)image.groupes[g].sections[s].cases);
            if (image.groupes[g].sections)
                DisposePtrMem((Ptr)image.groupes[g].sections);
        }
        DisposePtrMem((Ptr)image.groupes);
    }
}

}  // namespace dock_transition_test
