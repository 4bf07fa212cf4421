// The edit palette: the effective edit mode from tool, modifier keys and
// the note-values palette's modes; the tool items; the saved tool; bar
// width rescaling.
#include "BrePaletteEdite.h"

#include "ArithmetiqueMesures.h"
#include "BreClavierEtat.h"
#include "BreKeywordText.h"
#include "BrePaletteDuree.h"
#include "Memory.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "ChildProcess.h"
#include "MouseKeys.h"
#include "FenetresDocumentTestSupport.h"
#include "SPOSITIO.h"
#include "BreEnTete.h"
#include "TablesMesures.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace palette_edite_test {

namespace {

// Plain file-scope state, because lireModifiers takes an ordinary function pointer that cannot
// carry an object: Modifiers writes the value and LitModifiers hands it back.
uint16_t sModifiers = 0;
uint16_t LitModifiers(void) { return sModifiers; }

// While one of these is alive, the keyboard code gets its modifier keys from sModifiers. The
// destructor takes the source away again, so two must not overlap: the inner one's end would also
// cut off the outer one.
struct Modifiers {
    explicit Modifiers(uint16_t m)
    {
        sModifiers = m;
        // Zeroed first, so that a member not set here is null and not indeterminate.
        SourcesClavier s = {};
        s.lireModifiers = LitModifiers;
        SetSourcesClavier(&s);
    }
    ~Modifiers()
    {
        sModifiers = 0;
        SetSourcesClavier(nullptr);
    }
};

TEST(PaletteEdite, EffectiveModeFromToolAndModifiers)
{
    // With tool 1, Command gives mode 2, Option 4, and Shift with Command 11. Tool 11 ignores
    // Command and Option, and Shift alone leaves tool 4 as it is.
    struct Cas {
        uint16_t modifiers;
        int16_t outil;
        int16_t attendu;
    } cas[] = {
        {kModifMajuscule | kModifCommande, 1, 11},
        {kModifCommande, 1, 2},
        {kModifCommande, 11, 11},
        {kModifOption, 1, 4},
        {kModifOption, 11, 11},
        {kModifMajuscule, 4, 4},
        {0, 0, 0},
        {0, 3, 3},
        {0, 1, 1},
        {0, -1, (int16_t)0xFFFF}, // after the palettes' reset
    };
    // A special mode or toggle left on in the note-values palette would turn the plain tool 1 row
    // into one of the modes 17 to 20.
    ReinitialisePaletteDuree();
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.modifiers * 100 + c.outil);
        // Declared inside the loop so that the keys last through this row's check and are released
        // before the next row.
        Modifiers m(c.modifiers);
        SetOutilEdite(c.outil);
        EXPECT_EQ(GetModeEditionCourant(), c.attendu);
    }
    // The chosen tool outlives the test, so each test that changes it goes back to the insertion
    // tool.
    SetOutilEdite(1);
}

// With tool 1 the note-values palette's special modes and toggles give
// modes 17 to 20.
TEST(PaletteEdite, NoteValueModesShowThroughTheInsertionTool)
{
    SetOutilEdite(1);
    // Both special items share mode 17, the three toggles have 18, 19 and 20, and the plain value
    // 6 leaves tool 1's own mode.
    const struct {
        int16_t item, attendu;
    } cas[] = {{kItemDureeSpecial1, 17}, {kItemDureeSpecial2, 17}, {kItemDureeBascule16, 18},
               {kItemDureeBascule17, 19}, {kItemDureeBascule18, 20}, {6, 1}};
    for (const auto &c : cas) {
        ReinitialisePaletteDuree();
        ClicPaletteDuree(nullptr, c.item);
        EXPECT_EQ(GetModeEditionCourant(), c.attendu) << c.item;
    }
    SetOutilEdite(4);
    EXPECT_EQ(GetModeEditionCourant(), 4) << "another tool wins over the palettes";
    SetOutilEdite(1);
}

// Each tool item chooses its tool; a second click on the chosen one keeps
// it, so the pressed button is always the tool that acts.
TEST(PaletteEdite, ToolItemsChooseTheirToolAndASecondClickKeepsIt)
{
    SetOutilEdite(1);
    // Item and tool numbers do not run in step: item 3 chooses tool 4, while item 4 chooses tool
    // 2.
    const struct {
        int16_t item, outil;
    } cas[] = {{2, 1}, {3, 4}, {4, 2}, {5, 3}, {6, 5}};
    for (const auto &c : cas)
        for (int clic = 0; clic < 2; clic++) {
            ClicPaletteEdite(nullptr, c.item);
            EXPECT_EQ(GetOutilEdite(), c.outil) << c.item << " click " << clic;
            // Mode and tool agree only with no modifier held and, for tool 1, with no note-values
            // mode or toggle on.
            EXPECT_EQ(GetModeEditionCourant(), c.outil) << c.item << " click " << clic;
            EXPECT_EQ(EtatItemPaletteEdite(c.item), 1);
        }
    // A symbol chosen in another palette brings back the insertion tool,
    // except during a selection.
    SetOutilEdite(4);
    ClicPaletteDuree(nullptr, 7);
    EXPECT_EQ(GetOutilEdite(), 1);
    SetOutilEdite(3);
    ClicPaletteDuree(nullptr, 6);
    EXPECT_EQ(GetOutilEdite(), 3);
    SetOutilEdite(1);
}

// A saved tool comes back; one the click dispatcher does not know is
// refused, and none saved comes back as the insertion tool.
TEST(PaletteEdite, SavedToolIsCheckedWhenRead)
{
    const struct {
        const char *texte;
        int16_t attendu;
    } cas[] = {{"ModeEdite 4", 4}, {"ModeEdite 11", 11}, {"ModeEdite 0", 1}, {"ModeEdite 7", 1},
               {"ModeEdite -3", 1}, {"ModeEdite 250", 1}, {"Autre 4", 1}};
    for (const auto &c : cas) {
        SetOutilEdite(1);
        // The added space ends the number with a separator, so the last word does not run into the
        // end of the handle.
        const std::string t = std::string(c.texte) + " ";
        Handle h = NewHandleMem((Size)t.size(), TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(*h, t.data(), t.size());
        SetCfgHandle(h);
        char mot[256];
        // The key has to be read first: LitClePaletteEdite receives it as a word and takes the
        // value that follows from the same current handle.
        ReadCfgMot(mot);
        LitClePaletteEdite(mot);
        // Detached before the handle is freed, so the configuration reader is not left pointing at
        // released memory.
        SetCfgHandle(nullptr);
        DisposeHandleMem(h);
        EXPECT_EQ(GetOutilEdite(), c.attendu) << c.texte;
    }
    SetOutilEdite(5);
    // Starts empty and grows as the palette writes; the text is then measured by the handle's
    // size, not by a terminating zero.
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    SetCfgHandle(h);
    SauvePaletteEdite();
    SetCfgHandle(nullptr);
    EXPECT_NE(std::string(*h, (size_t)GetTailleHandle(h)).find("ModeEdite 5"), std::string::npos);
    DisposeHandleMem(h);
    SetOutilEdite(1);
}

// Each test gets its own display and score. TearDown closes the windows while x still exists,
// since members are destroyed only after it.
struct FenetreEdite : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        OuvreFenetresDocuments(x, 1200, 900);
        CreeFenetrePartition(&doc, &partition, 8, 1);
        MontreFenetreDocument(doc, true);
        RedessineFenetre(doc, 15);
    }
    void TearDown() override { FermeToutesFenetres(); }
};

TEST_F(FenetreEdite, ZoomKeepsThePointUnderTheMouse)
{
    // Point holds the vertical coordinate first, then the horizontal one.
    const Point point = {(int16_t)((doc->rectContenu.top + doc->rectContenu.bottom) / 2),
                         (int16_t)(doc->rectContenu.left + 300)};
    LongPoint position = {0, 0};
    PointFenetreVersPosition(doc, point, &position, false);
    // A zoom moves horizontal positions, so the place under the mouse is remembered as a time and
    // turned back into a pixel afterwards, within one pixel for rounding.
    const uint32_t t = PositionXVersTemps(partition, position.h);
    ASSERT_NEAR(GetXTempsFenetreNormale(doc, t), point.h, 1);
    ZoomDocumentAutourPoint(doc, 144, point);
    EXPECT_EQ((*partition)->taillePortee, 144);
    EXPECT_NEAR(GetXTempsFenetreNormale(doc, t), point.h, 1);
    ZoomDocumentAutourPoint(doc, 5, point);
    EXPECT_EQ((*partition)->taillePortee, 12) << "clamped";
}

// The zoom item: a short press chooses the zoom tool; held past 20 ticks
// it zooms the front score by the mouse's rise, one pixel a 72nd of 100 %.
TEST_F(FenetreEdite, ZoomItemHeldDragsTheZoomAndAShortPressChoosesTheTool)
{
    ASSERT_EQ(GetFrontDocument(), doc);
    const std::string f = std::to_string(MainWindowId());
    // Size 72 is 100 %, so the 36-pixel rise below must end at 72 + 36 = 108.
    ZoomDocumentAutourPoint(doc, 72, Point{100, 100});
    SetOutilEdite(1);
    int status = -1;
    RunProgram({"xdotool", "mousemove", "--window", f, "600", "500", "mousedown", "1"}, &status);
    ASSERT_EQ(status, 0);
    // The item is called directly, so the press must already have arrived; otherwise the button
    // would look released and the call would count as a short press.
    PumpUntil([] { return StillDown() != 0; });
    std::vector<std::string> pas = {"xdotool", "sleep", "0.8"};
    // Six moves, from 494 to 464, end 36 pixels above the press at 500.
    for (int y = 494; y >= 464; y -= 6)
        for (const std::string &a : {std::string("mousemove"), std::string("--window"), f, std::string("600"),
                                     std::to_string(y), std::string("sleep"), std::string("0.1")})
            pas.push_back(a);
    for (const char *a : {"sleep", "0.3", "mouseup", "1"})
        pas.push_back(a);
    // The moves come from a separate process because the item's call follows the mouse until the
    // button is released.
    ChildProcess suite;
    ASSERT_TRUE(suite.Start("xdotool", pas));
    ClicPaletteEdite(nullptr, kItemEditeZoom);
    EXPECT_EQ(suite.Wait(5000), 0);
    EXPECT_EQ((*partition)->taillePortee, 108) << "36 pixels up from 100 %";
    EXPECT_EQ(GetOutilEdite(), 1) << "a drag leaves the tool";

    // Press and release are both sent before the item is called, which makes this the short press.
    RunProgram({"xdotool", "mousedown", "1", "mouseup", "1"}, &status);
    ClicPaletteEdite(nullptr, kItemEditeZoom);
    EXPECT_EQ(GetOutilEdite(), kOutilZoom);
    SetOutilEdite(1);
}

TEST_F(FenetreEdite, BarWidthsRescaleFromTheNarrowest)
{
    // Equal widths first, so that bar 0, set to 100 next, is the only narrowest one.
    for (int16_t i = 0; i < (*partition)->nbMesures; i++)
        SetLargeurMesure(partition, i, 200);
    SetLargeurMesure(partition, 0, 100);
    SetLargeurMesure(partition, 1, 101);
    SetLargeurMesure(partition, 2, 103);
    EXPECT_EQ(GetLargeurMesureMin(partition), 100);
    // The narrowest bar goes from 100 to 250, a factor of 2.5 for all: 101 gives 252.5, rounded to
    // 253, 103 gives 257.5, rounded to 258, and 200 gives 500.
    EchelleLargeursMesures(doc, 250);
    EXPECT_EQ(GetEspacementMesure(partition, 0), 250);
    EXPECT_EQ(GetEspacementMesure(partition, 1), 253);
    EXPECT_EQ(GetEspacementMesure(partition, 2), 258);
    EXPECT_EQ(GetEspacementMesure(partition, 3), 500);
    EXPECT_EQ(GetLargeurMesureMin(nullptr), 1000);
}

} // namespace

}  // namespace palette_edite_test
