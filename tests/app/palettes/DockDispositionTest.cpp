// The dock's layout: how the thickness splits into three rows and the
// strip, which sections each row shows for the tool chosen in the
// palettes, the group colours, small elements two to a column, cell widths
// from an image's margins, and the item states the palettes report (left
// out, selected, the pens' variant).
#include "BreDockDisposition.h"

#include "BreDockImages.h"
#include "BrePalettes.h"
#include "Preferences.h"
#include "RectTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace dock_disposition_test {

namespace {

int16_t Hauteur(const Rect &r) { return (int16_t)(r.bottom - r.top); }

// The states the fake palettes report, by (palette, item).
std::map<std::pair<int16_t, int16_t>, int16_t> gEtats;

// A palette's state callback receives just the item number, so the palette id is fixed as a
// template argument and each id gets a function of its own. An item with no entry in gEtats
// reports 0; find is used so that asking does not insert one.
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

void EnregistrePalettesEssai()
{
    Enregistre<kPaletteEdite>();
    Enregistre<kPaletteDuree>();
    Enregistre<kPaletteSilence>();
    Enregistre<kPaletteTablature>();
    Enregistre<kPaletteGregorien>();
    Enregistre<kPaletteJoue>();
}

// Groups stand in dock order; sections are keyed by group id, so a group without sections has no
// key in the map.
struct Disposition {
    std::vector<uint32_t> groupes;
    std::map<uint32_t, std::vector<uint32_t>> sections;
};

// Reduces a dock to plain ids that can be compared with expected lists. A section without a
// definition is recorded as 0, an id no expected list contains, so it makes the comparison fail.
Disposition Lit(ObjetDock *dock)
{
    Disposition d;
    for (int16_t g = 0; g < dock->nbGroupes; g++) {
        const GroupeDock &groupe = dock->groupes[g];
        d.groupes.push_back(groupe.def->id);
        for (int16_t s = 0; s < groupe.nbSections; s++)
            d.sections[groupe.def->id].push_back(groupe.sections[s].def ? groupe.sections[s].def->id : 0);
    }
    return d;
}

class DispositionDock : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The states and the pen mode are global and outlive a test, so both are reset before the
        // palettes are registered again.
        gEtats.clear();
        *GetModePlumeDock() = 0;
        EnregistrePalettesEssai();
    }
    void TearDown() override
    {
        // The fixture owns the docks Nouveau made. Freeing them here also covers a test that a
        // failed ASSERT ended early.
        for (ObjetDock *d : docks_)
            DetruitDock(d);
    }
    // The default thickness of 137 gives a 13-pixel strip and rows of 41, the numbers the
    // rectangle tests count on. A failed construction is returned as null and not kept for
    // TearDown.
    ObjetDock *Nouveau(int32_t L = 1918, int32_t T = 137)
    {
        ObjetDock *d = NouveauDock(L, T, 0, nullptr);
        if (d)
            docks_.push_back(d);
        return d;
    }
    std::vector<ObjetDock *> docks_;
};

} // namespace

// Strip and row area add up to the thickness, and a row is a third of the area rounded down: 137
// gives 13 + 124, and 124 / 3 is 41 with one pixel over. The strip does not simply scale: it is 13
// pixels at 60 as well as at 137.
TEST(RangeesDock, TheThicknessSplitsIntoTheStripAndThreeRows)
{
    struct Cas {
        int32_t T, s, a, r;
    } cas[] = {{137, 13, 124, 41}, {200, 20, 180, 60}, {40, 10, 30, 10}, {60, 13, 47, 15}};
    for (const Cas &c : cas) {
        int32_t s = 0, a = 0, r = 0;
        GetRangeesDock(c.T, &s, &a, &r);
        EXPECT_EQ(s, c.s) << c.T;
        EXPECT_EQ(a, c.a) << c.T;
        EXPECT_EQ(r, c.r) << c.T;
    }
}

TEST_F(DispositionDock, TheRowsFollowTheToolChosenInThePalettes)
{
    const std::vector<uint32_t> notes = {11, 13, 17, 14, 15, 16};
    // The state of tablature item 0 is a value, not a flag: 1, 2 and 3 bring sections 25, 26 and
    // 27 into group 3. In group 4 a chosen rest shows section 12, unless a note value is chosen
    // too, which brings the note sections back.
    struct Cas {
        const char *nom;
        std::map<std::pair<int16_t, int16_t>, int16_t> etats;
        std::vector<uint32_t> groupes, groupe3, groupe4;
    } cas[] = {
        {"pen, accordion tablature",
         {{{kPaletteEdite, 2}, 1}, {{kPaletteTablature, 0}, 3}},
         {1, 2, 3, 4},
         {10, 8, 9, 27},
         notes},
        {"pen, harmonica tablature", {{{kPaletteEdite, 2}, 1}, {{kPaletteTablature, 0}, 2}}, {1, 2, 3, 4}, {10, 8, 9, 26}, notes},
        {"pen, guitar tablature, Gregorian",
         {{{kPaletteEdite, 2}, 1}, {{kPaletteTablature, 0}, 1}, {{kPaletteGregorien, 0}, 1}},
         {1, 2, 3, 4},
         {10, 8, 9, 25, 28},
         notes},
        {"pen, a rest and no note value",
         {{{kPaletteEdite, 2}, 1}, {{kPaletteSilence, 5}, 1}},
         {1, 2, 3, 4},
         {10, 8, 9},
         {12}},
        {"pen, a rest and a note value",
         {{{kPaletteEdite, 2}, 1}, {{kPaletteSilence, 5}, 1}, {{kPaletteDuree, 7}, 1}},
         {1, 2, 3, 4},
         {10, 8, 9},
         notes},
        {"inject, a rest", {{{kPaletteEdite, 5}, 1}, {{kPaletteSilence, 3}, 1}}, {1, 2, 3, 4}, {10, 8}, {12}},
        {"the eraser alone", {{{kPaletteEdite, 4}, 1}}, {1, 2}, {}, {}},
    };
    for (const Cas &c : cas) {
        // The states must be in place before the dock is built, because construction reads them to
        // choose the sections.
        gEtats = c.etats;
        ObjetDock *dock = Nouveau();
        ASSERT_NE(dock, nullptr);
        const Disposition d = Lit(dock);
        EXPECT_EQ(d.groupes, c.groupes) << c.nom;
        // With the eraser, groups 3 and 4 do not exist. The count check turns a missing group into
        // an empty list, where at() alone would throw.
        EXPECT_EQ(d.sections.count(3) ? d.sections.at(3) : std::vector<uint32_t>{}, c.groupe3) << c.nom;
        EXPECT_EQ(d.sections.count(4) ? d.sections.at(4) : std::vector<uint32_t>{}, c.groupe4) << c.nom;
        EXPECT_EQ(d.sections.at(2), (std::vector<uint32_t>{2, 3, 4, 5, 6, 7})) << c.nom;
    }
}

TEST_F(DispositionDock, GroupsTakeTheirRowsAndTheStripTheInnerEdge)
{
    gEtats = {{{kPaletteEdite, 2}, 1}};
    ObjetDock *dock = Nouveau();
    ASSERT_NE(dock, nullptr);
    // Rect lists top, left, bottom, right, so the strip runs the full 1918 pixels from 124 to 137.
    EXPECT_EQ(dock->rectBandeau, (Rect{124, 0, 137, 1918}));
    // Rows of 41 below the edge, each group inset by one pixel; the tool
    // group at the start of the third row, as long as its content.
    EXPECT_EQ(ChercheGroupeDock(dock, 2)->rect, (Rect{1, 1, 40, 1917}));
    EXPECT_EQ(ChercheGroupeDock(dock, 4)->rect, (Rect{42, 1, 81, 1917}));
    GroupeDock *outils = ChercheGroupeDock(dock, 1);
    // contenu is a length in thousandths of the row height: a content of 1000 takes 41 pixels
    // here. The third row starts at 82 and runs to 124, so it takes the pixel left over by the
    // division and its inset groups end at 123, not 122.
    const int32_t w1 = 41 * outils->contenu / 1000;
    EXPECT_EQ(outils->rect, (Rect{83, 1, 123, (int16_t)(w1 - 1)}));
    EXPECT_EQ(ChercheGroupeDock(dock, 3)->rect, (Rect{83, (int16_t)(w1 + 1), 123, 1917}));
    // Every cell lies inside its section, every section inside its group.
    for (int16_t g = 0; g < dock->nbGroupes; g++)
        for (int16_t s = 0; s < dock->groupes[g].nbSections; s++) {
            // Section rectangles are relative to their group and cell rectangles to their section,
            // so bottoms are compared with heights rather than with dock coordinates.
            const SectionDock &section = dock->groupes[g].sections[s];
            EXPECT_LE(section.rect.bottom, Hauteur(dock->groupes[g].rect));
            for (int16_t c = 0; c < section.nbCases; c++) {
                EXPECT_GE(section.cases[c].rect.top, 0);
                EXPECT_LE(section.cases[c].rect.bottom, Hauteur(section.rect));
                // The back pointer must be the address of the section inside the group's own
                // array; a pointer to a temporary copy would fail here.
                EXPECT_EQ(section.cases[c].section, &section);
            }
        }
}

TEST_F(DispositionDock, GroupLightnessTintsTheSections)
{
    // The expected colours are pure red shifted by (l - 0.5) of full scale and clamped. At 0.75
    // green and blue rise to 16383 while red stays at 65535; at 0.25 red drops to 49151 and the
    // others stay at 0.
    struct Cas {
        float l;
        uint16_t rouge[3];
    } cas[] = {{0.75f, {65535, 16383, 16383}}, {0.5f, {65535, 0, 0}}, {0.25f, {49151, 0, 0}}};
    for (const Cas &c : cas) {
        Prefs.DockGroupLightness = c.l;
        ObjetDock *dock = Nouveau();
        const SectionDock &s = ChercheGroupeDock(dock, 1)->sections[0];
        EXPECT_EQ(s.couleur[0], c.rouge[0]) << c.l;
        EXPECT_EQ(s.couleur[1], c.rouge[1]) << c.l;
        EXPECT_EQ(s.couleur[2], c.rouge[2]) << c.l;
    }
    // SetUp does not reset this preference, so the last value of the loop, 0.25, would otherwise
    // carry over into later tests.
    Prefs.DockGroupLightness = 0.5f;
}

TEST_F(DispositionDock, SmallElementsStandTwoToAColumn)
{
    ObjetDock *dock = Nouveau();
    GroupeDock *g = ChercheGroupeDock(dock, 2);
    ASSERT_NE(g, nullptr);
    const int16_t avant = g->nbSections;
    const int32_t contenu = g->contenu;
    // The list of element ids ends with 0.
    static const uint32_t kTrois[] = {32, 33, 34, 0}; // three small action buttons
    AjouteSectionsDock(dock, 2, (uint32_t)7, kTrois, (uint32_t)0);
    ASSERT_EQ(g->nbSections, avant + 1);
    SectionDock &s = g->sections[avant];
    // Three half-height elements need two columns of 500, the second one half filled, hence 1000.
    EXPECT_EQ(s.contenu, 1000);
    EXPECT_EQ(g->contenu, contenu + 1000);
    ASSERT_EQ(s.nbCases, 3);
    // The thirty small action buttons of the window row: fifteen columns
    // of two, each column half as wide as the section is tall.
    SectionDock *actions = ChercheSectionDock(dock, 7);
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->contenu, 7500); // 500 a column
    ASSERT_EQ(actions->nbCases, 30);
    // Cells fill a column downwards before moving right. With an h of 39, demi is 19 and the lower
    // cell takes the odd pixel, 19 to 39. The right edge of c[2] is truncated after adding 19.5 +
    // 19.5, giving 39 where two truncated halves would give 38.
    const int16_t h = Hauteur(actions->rect), demi = (int16_t)(h / 2);
    const CaseDock *c = actions->cases;
    EXPECT_EQ(c[0].rect, (Rect{0, 0, demi, (int16_t)(h * 0.5)}));
    EXPECT_EQ(c[1].rect, (Rect{demi, 0, h, (int16_t)(h * 0.5)}));
    EXPECT_EQ(c[2].rect, (Rect{0, (int16_t)(h * 0.5), demi, (int16_t)(h * 0.5 + h * 0.5)}));
}

TEST_F(DispositionDock, ACellIsAsWideAsItsImageWithItsMargins)
{
    ElementDock *noire = ChercheElementDock(GetTableElementsDock(), 66, false);
    ASSERT_NE(noire, nullptr);
    const Rect r = {0, 0, 100, 100};
    // The image is set before the dock is built, since construction works out largeur from it. The
    // margins bring 100 x 100 to 150 x 110, and the width in thousandths of the height, 1363.6, is
    // truncated.
    noire->image = OffscreenCreate(&r);
    Nouveau();
    EXPECT_EQ(noire->largeur, 1363); // 150 x 1000 / 110
    TeloClosePortOffscreen(noire->image);
    // The element table is shared by all docks, so the pointer is cleared to keep later ones from
    // using the closed image.
    noire->image = nullptr;
}

TEST_F(DispositionDock, ItemsThePalettesHideOrDisableAreLeftOut)
{
    // Element ids do not follow item numbers: items 2 to 5 stand behind ids 15, 16, 18 and 20. Id
    // 17 has no state set here and serves as the control.
    gEtats = {{{kPaletteEdite, 2}, 1}, {{kPaletteJoue, 2}, -1}, {{kPaletteJoue, 3}, -2}, {{kPaletteJoue, 4}, -3},
              {{kPaletteJoue, 5}, -4}};
    ObjetDock *dock = Nouveau();
    EXPECT_EQ(ChercheCaseDock(dock, 15), nullptr); // -1 disabled
    EXPECT_EQ(ChercheCaseDock(dock, 16), nullptr); // -2 hidden
    EXPECT_EQ(ChercheCaseDock(dock, 18), nullptr); // -3
    EXPECT_NE(ChercheCaseDock(dock, 20), nullptr); // -4 counts as on
    EXPECT_NE(ChercheCaseDock(dock, 17), nullptr);
}

TEST_F(DispositionDock, OnlyThePenOfThePenModeShowsSelected)
{
    // One palette item stands for all three pens; the mode decides which of them counts as
    // selected. Mode 1, for example, selects pen 2 alone.
    gEtats = {{{kPaletteEdite, 2}, 1}};
    ElementDock *table = GetTableElementsDock();
    for (int16_t mode = 0; mode < 3; mode++) {
        *GetModePlumeDock() = mode;
        // The table keeps the states of its last update, so it has to be refreshed after the mode
        // changes.
        MetAJourEtatsDock(table);
        for (uint32_t pen = 1; pen <= 3; pen++) {
            EXPECT_EQ(EstElementDockChoisi(table, pen), pen == (uint32_t)mode + 1) << mode << " " << pen;
            // Every pen stays in the dock.
            EXPECT_TRUE(ChercheElementDock(table, pen, false)->etat & kEtatDockActif);
        }
    }
    *GetModePlumeDock() = 0;
}

TEST_F(DispositionDock, LayoutsCompareByRectanglesThenContents)
{
    gEtats = {{{kPaletteEdite, 2}, 1}};
    ObjetDock *a = Nouveau(), *b = Nouveau();
    // The result grows with likeness: 2 for identical layouts, 1 for equal rectangles with
    // different contents, 0 when rectangles differ, as between lengths 1918 and 1500.
    EXPECT_EQ(CompareDispositionDock(a, b), 2);
    ObjetDock *c = Nouveau(1500);
    EXPECT_EQ(CompareDispositionDock(a, c), 0);
    gEtats = {{{kPaletteEdite, 2}, 1}, {{kPaletteJoue, 11}, -1}};
    ObjetDock *d = Nouveau();
    EXPECT_EQ(CompareDispositionDock(a, d), 1);
}

}  // namespace dock_disposition_test
