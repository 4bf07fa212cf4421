// The full mixer's strips beyond their knobs: the plays and instrument
// icons and their switch, the mixer selection by clicks and by family, the
// family names, and the window laid out again or rebuilt on request.
#include "BreMixageComplet.h"

#include "BreMixage.h"
#include "BrePalettes.h"
#include "CompatAccessors.h"
#include "MixageTestSupport.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SIMAGES.h"
#include "SINSTRUM.h"
#include "Resources.h"
#include "Windows.h"
#include "Collections.h"
#include "ThemeState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mixage_tranches_test {

struct MixageTranches : PaletteMixageTest {
    void SetUp() override
    {
        // The installation's strings, as the program has them.
        const std::string dossier = getenv("BREVANO_BINARY_DIR") ? getenv("BREVANO_BINARY_DIR") : ".";
        ASSERT_GT(OpenResFile((dossier + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
        ASSERT_NO_FATAL_FAILURE(Ouvre(EnregistrePaletteMixageComplete, kPaletteMixageComplete, Rect{0, 0, 0, 0}));
        Dessine();
    }
    // The pixels of a rectangle of the window, as 24-bit values.
    std::vector<uint32_t> Pixels(const Rect &r)
    {
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        std::vector<uint32_t> v;
        for (int16_t y = r.top; y < r.bottom; y++)
            for (int16_t x = r.left; x < r.right; x++) {
                RGBColor c;
                GetCPixel(x, y, &c);
                v.push_back((uint32_t)(c.red >> 8) << 16 | (uint32_t)(c.green >> 8) << 8 | (c.blue >> 8));
            }
        _SetPort(avant);
        return v;
    }
    Rect IconeJoue(int16_t i)
    {
        const Rect r = GetRectTranche(p->dialogue, i);
        return Rect{(int16_t)(r.bottom - 12), r.left, r.bottom, (int16_t)(r.left + 12)};
    }
    Rect Panneau(int16_t i)
    {
        const Rect r = GetRectTranche(p->dialogue, i);
        return Rect{(int16_t)(r.bottom - 120), (int16_t)(r.left + 1), (int16_t)(r.bottom - 118), (int16_t)(r.left + 3)};
    }
    std::vector<int> Selection()
    {
        std::vector<int> v;
        for (int16_t j = 0; j < (*partition)->nbPortees; j++)
            v.push_back((*GetPortee(partition, j))->selectionMixage);
        return v;
    }
};

TEST_F(MixageTranches, ThePlaysIconShowsAndSwitchesTheStaffAndItsSelection)
{
    PorteeHdl s0 = GetPortee(partition, 0), s1 = GetPortee(partition, 1), s2 = GetPortee(partition, 2);
    const std::vector<uint32_t> joue = Pixels(IconeJoue(3));
    ASSERT_EQ(joue, Pixels(IconeJoue(1))) << "every staff plays at first";

    SetJoueePorteeMixage(p->dialogue, s2, false);
    EXPECT_EQ((*s2)->lectureActive, 0);
    EXPECT_EQ((*s2)->audible, 0);
    EXPECT_EQ((*s0)->lectureActive, 1) << "another staff keeps playing";
    RafraichitIconesMixageComplet();
    EXPECT_NE(Pixels(IconeJoue(3)), joue) << "the silent staff's icon changes";
    EXPECT_EQ(Pixels(IconeJoue(1)), joue);

    // Only the selected staves; then every mixer staff.
    (*s0)->selectionMixage = 1;
    SetJoueePortees(p->dialogue, false, true);
    EXPECT_EQ((*s0)->lectureActive, 0);
    EXPECT_EQ((*s1)->lectureActive, 1);
    SetJoueePortees(p->dialogue, true, false);
    for (PorteeHdl s : {s0, s1, s2}) {
        EXPECT_EQ((*s)->lectureActive, 1);
        EXPECT_EQ((*s)->audible, 1);
    }
    // The compact mixer's refresh hook redraws the icons too.
    (*s1)->lectureActive = 0;
    RafraichitMixage();
    EXPECT_NE(Pixels(IconeJoue(2)), joue);

    // A window that is not the full mixer changes nothing.
    SetJoueePorteeMixage((DialogPtr)doc->dialogue, s0, false);
    EXPECT_EQ((*s0)->lectureActive, 1);
}

TEST_F(MixageTranches, ClicksSelectAStripAloneOrAddItWithShift)
{
    PorteeHdl s0 = GetPortee(partition, 0), s2 = GetPortee(partition, 2);
    struct Pas {
        PorteeHdl S;
        Boolean shift;
        std::vector<int> selection;
    } pas[] = {
        {s0, false, {1, 0, 0}},  // a plain click selects S alone
        {s2, true, {1, 0, 1}},   // Shift adds
        {s2, false, {0, 0, 0}},  // a plain click on a selected staff clears all
        {s2, false, {0, 0, 1}},  // and again selects it alone
        {s0, true, {1, 0, 1}},
        {s0, true, {0, 0, 1}},   // Shift on a selected staff removes it
        {s0, false, {1, 0, 0}},  // a plain click on another: it alone
    };
    for (const Pas &c : pas) {
        BasculeSelectionMixage(partition, c.S, c.shift);
        EXPECT_EQ(Selection(), c.selection) << "staff " << (*c.S)->index << " shift " << (int)c.shift;
    }

    // A selected strip's panel is drawn in its own colour; dragging its
    // knob moves every selected staff.
    const std::vector<uint32_t> normal = Pixels(Panneau(1));
    BasculeSelectionMixage(partition, s2, true);
    ASSERT_EQ(Selection(), (std::vector<int>{1, 0, 1}));
    Dessine();
    EXPECT_NE(Pixels(Panneau(1)), normal);
    EXPECT_EQ(Pixels(Panneau(2)), normal);
    EXPECT_TRUE(EstPorteeSuiviDrag(partition, s0, s2, false, false));
    EXPECT_FALSE(EstPorteeSuiviDrag(partition, s0, GetPortee(partition, 1), false, false));
}

TEST_F(MixageTranches, TheFamilyMenuNamesTheFamiliesAndSelectsTheirStaves)
{
    struct Nom {
        int16_t famille;
        const char *nom;
    } noms[] = {
        {0, "Bass"},
        {2, "Piano / Organ / Synth Lead"},
        {5, "Strings / Ensemble / Synth Pad / Synth Effects"},
        {7, "Chromatic Percussion / Ethnic / Percussive"},
        {8, "Other sounds"},
        {9, "Audio tracks"},
    };
    for (const Nom &n : noms) {
        char nom[512];
        GetNomFamilleSon(n.famille, nom, sizeof nom);
        EXPECT_EQ(std::string(nom), n.nom) << n.famille;
    }

    // Pianos (family 2) and the third staff's sound 5600 (program 56, the
    // brass, family 3); no bass, so its item is disabled.
    EXPECT_EQ(FamillesPresentesMixage(partition), (1u << 2) | (1u << 3));
    ChoisitFamilleMixage(partition, 2 + 3, false);
    EXPECT_EQ(Selection(), (std::vector<int>{0, 0, 1}));
    ChoisitFamilleMixage(partition, 2 + 2, true);
    EXPECT_EQ(Selection(), (std::vector<int>{1, 1, 1})) << "Shift adds the pianos";
    ChoisitFamilleMixage(partition, 2 + 2, false);
    EXPECT_EQ(Selection(), (std::vector<int>{1, 1, 0})) << "without Shift the flute is let go";
    ChoisitFamilleMixage(partition, 1, false);
    EXPECT_EQ(Selection(), (std::vector<int>{1, 1, 1})) << "item 1: every staff";
    ChoisitFamilleMixage(partition, 2 + 0, false);
    EXPECT_EQ(Selection(), (std::vector<int>{0, 0, 0}));
}

TEST_F(MixageTranches, AnInvalidatedWindowRebuildsItsStripsAndARecalculationKeepsTheRectangle)
{
    // Staff 1 now follows staff 0: the window sees it only after the
    // invalidation, since the score's staff count is unchanged.
    PorteeHdl s1 = GetPortee(partition, 1);
    ASSERT_EQ(GetNbTranchesMixageComplet(), 4);
    (*s1)->dependance = 6;
    (*s1)->porteeReference = 0;
    InvalideMixageComplet(nullptr);
    RafraichitToutesPalettes();
    EXPECT_EQ(GetNbTranchesMixageComplet(), 4) << "no invalidation yet";
    InvalideMixageComplet(doc);
    RafraichitToutesPalettes();
    EXPECT_EQ(GetNbTranchesMixageComplet(), 3) << "the attached staff has no strip";

    const Rect avant = p->rectFenetre;
    RecalculeMixageComplet();
    EXPECT_EQ(p->rectFenetre.left, avant.left);
    EXPECT_EQ(p->rectFenetre.top, avant.top);
    const Rect port = ((WindowPtr)p->dialogue)->port.portRect;
    EXPECT_EQ(port.right - port.left, 466);
    EXPECT_EQ(port.bottom - port.top, 310);
}

// In dark mode the panels are plain greys (2000, a selected strip's
// 16384), without their pattern, and the strip names white.
TEST_F(MixageTranches, DarkModePaintsThePanelsInGreys)
{
    const std::vector<uint32_t> clair = Pixels(Panneau(1));
    Collection theme = NewCollection();
    const uint8_t permis = 1;
    AddCollectionItem(theme, TELO_FOURCC('t', 'v', 'a', 'l'), 8, 1, &permis);
    TeloSetCurrentTheme(theme, "Dark");
    TeloSetDarkMode(true);
    TeloInitDarkMode();
    ASSERT_TRUE(TeloIsDarkMode());
    BasculeSelectionMixage(partition, GetPortee(partition, 1), false);
    Dessine();
    const std::vector<uint32_t> panneau = Pixels(Panneau(1)), selection = Pixels(Panneau(2));
    EXPECT_NE(panneau, clair);
    for (uint32_t c : panneau)
        EXPECT_EQ(c, 0x070707u) << std::hex << c;
    for (uint32_t c : selection)
        EXPECT_EQ(c, 0x404040u) << std::hex << c << " for the selected strip";
    // The name band of strip 1 holds white text on the grey.
    const Rect r = GetRectTranche(p->dialogue, 1);
    const std::vector<uint32_t> nom = Pixels(Rect{(int16_t)(r.bottom - 36), r.left, (int16_t)(r.bottom - 12), r.right});
    int blancs = 0;
    for (uint32_t c : nom)
        blancs += (c & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) > 0xC0 && (c >> 16) > 0xC0 ? 1 : 0;
    EXPECT_GT(blancs, 5) << "the name in white";
    TeloSetDarkMode(false);
    TeloSetCurrentTheme(nullptr, "");
}

}  // namespace mixage_tranches_test
