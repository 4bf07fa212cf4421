// View modes and their scale factors, and the screen calibration dialog
// with its ruler.
#include "SVUEPAGE.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreFenetres.h"
#include "FontTestSupport.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "PngArtifacts.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"
#include "SVUEPAGEProvisoire.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh document with one score attached, so a test may change modes and zooms
// freely. TearDown frees only the document; the score is not disposed of separately.
class ModesAffichage : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        partition = NouvellePartition(doc);
        doc->partitionCourante = partition;
        // The screen resolution is not part of the document and the tests here change it, so it is
        // put back to 72 each time: at 72 dpi the resolution factor is 1 and drops out of the
        // expected values.
        SetDpiEcran(72);
    }
    void TearDown() override
    {
        LibereDocumentNatif(doc);
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
};

TEST_F(ModesAffichage, FactorsPerModeAndNullArguments)
{
    // At 72 dpi, staff size 72 and zoom 1 every factor is 1 in modes 0
    // and 1 (the display scale is the staff size, 72).
    for (uint32_t mode : {0u, 1u}) {
        (*partition)->modeAffichage = mode;
        EXPECT_FLOAT_EQ(GetZoomFenetre(doc), 1.0f) << mode;
        EXPECT_FLOAT_EQ(GetZoomEcranFenetre(doc), 1.0f) << mode;
        EXPECT_FLOAT_EQ(GetZoomModePageFenetre(doc), 1.0f) << mode;
        EXPECT_FLOAT_EQ(GetEchelleAffichage(partition), 72.0f) << mode;
    }
    SetDpiEcran(96);
    doc->zoomFenetre = 1.5f;
    // Still in mode 1, left by the loop: the resolution counts, so 96 / 72 * 1.5 = 2.
    EXPECT_FLOAT_EQ(GetZoomModePageFenetre(doc), 2.0f);
    EXPECT_FLOAT_EQ(GetZoomFenetre(doc), 2.0f);
    EXPECT_FLOAT_EQ(GetDpiModeAffichage(partition), 96.0f);
    (*partition)->modeAffichage = 0;
    EXPECT_FLOAT_EQ(GetZoomModePageFenetre(doc), 1.0f);
    // Mode 0 leaves the resolution out and keeps the pane's zoom alone, 1.5.
    EXPECT_FLOAT_EQ(GetZoomFenetre(doc), 1.5f);
    (*partition)->modeAffichage = 2;
    (*partition)->resolutionMiseEnPage = 144;
    // Mode 2 takes its factor from the layout resolution, 144 / 72 = 2; neither the zoom of 1.5
    // nor the 96 dpi enters into it.
    EXPECT_FLOAT_EQ(GetZoomFenetre(doc), 2.0f);
    EXPECT_FLOAT_EQ(GetEchelleAffichage(partition), 144.0f);
    EXPECT_TRUE(EstModeDeroulant(partition));
    EXPECT_TRUE(FenetreEnModeDeroulant(doc));
    (*partition)->modeAffichage = 7;
    // A mode outside the known ones gives factors of 0, whereas a null document gives the neutral
    // 1 below.
    EXPECT_FLOAT_EQ(GetZoomFenetre(doc), 0.0f);
    EXPECT_FLOAT_EQ(GetDpiModeAffichage(partition), 0.0f);
    EXPECT_EQ(GetModeAffichage(nullptr), 0u);
    EXPECT_FALSE(FenetreEnModePage(nullptr));
    EXPECT_FLOAT_EQ(GetZoomModePageFenetre(nullptr), 1.0f);
}

TEST_F(ModesAffichage, OptionFollowsTheGlobalSwitchAndThePane)
{
    doc->optionAffichage = 0;
    EXPECT_TRUE(OptionAffichageDocument(partition)); // normal view: always
    (*partition)->modeAffichage = 1;
    EXPECT_FALSE(OptionAffichageDocument(partition));
    // With the global switch off even the normal view loses the option. The switch outlives the
    // fixture, so it must be turned on again before the test ends.
    EXPECT_TRUE(SetOptionAffichageGlobale(false));
    (*partition)->modeAffichage = 0;
    EXPECT_FALSE(OptionAffichageDocument(partition));
    EXPECT_FALSE(OptionAffichageDocument(nullptr));
    SetOptionAffichageGlobale(true);
    EXPECT_TRUE(OptionAffichageDocument(nullptr));
}

TEST_F(ModesAffichage, PageRequestsEndInTheNormalViewAndLayoutModesResetTheZoom)
{
    (*partition)->taillePorteeNormale = 54;
    int32_t menus = GetNbMisesAJourMenus();
    // The request for mode 1 ends in mode 0, but still copies the normal staff size, 54, into the
    // current one.
    SetModeAffichage(partition, 1);
    EXPECT_EQ(GetModeAffichage(partition), 0u);
    EXPECT_EQ((*partition)->taillePortee, 54);
    EXPECT_EQ(GetNbMisesAJourMenus(), menus); // nothing left or entered

    doc->zoomFenetre = 3.0f;
    doc->zoomFenetreDefaut = 1.25f;
    (*partition)->resolutionMiseEnPage = 144;
    // Entering mode 2 replaces the zoom of 3 with the pane's default and sets the staff size to
    // 72. The normal size of 54 stays stored, which lets the switch back below restore it.
    SetModeAffichage(partition, 2);
    EXPECT_EQ(GetModeAffichage(partition), 2u);
    EXPECT_FLOAT_EQ(doc->zoomFenetre, 1.25f);
    EXPECT_EQ((*partition)->taillePortee, 72);
    EXPECT_FLOAT_EQ(GetFacteurZoomPartition(partition), 2.0f);
    EXPECT_EQ(GetNbMisesAJourMenus(), menus + 1);
    BasculeModeAffichage(doc);
    EXPECT_EQ(GetModeAffichage(partition), 0u);
    EXPECT_EQ((*partition)->taillePortee, 54);
}

TEST(CalibrationEcran, StoredValuesBelowTenReadAs72)
{
    LitDpiEcran(5);
    EXPECT_EQ(GetDpiEcran(), 72);
    LitDpiEcran(110);
    EXPECT_EQ(GetDpiEcran(), 110);
}

int32_t Sombre(GrafPtr port, int16_t x, int16_t y)
{
    Rect bornes;
    uint32_t ligne;
    uint16_t profondeur;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &bornes, &ligne, &profondeur);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    // Dark means a mean below 128 over the pixel's first three bytes (384 = 3 * 128); a sum makes
    // their order irrelevant. The point must lie inside the port, since nothing clips it.
    return (p[0] + p[1] + p[2]) < 384;
}

// Columns of the row just above the scale line that hold a tick.
std::vector<int16_t> Graduations(GrafPtr port, int16_t y, int16_t gauche, int16_t droite)
{
    std::vector<int16_t> x;
    // Both edge columns are left out, so a vertical line there is not taken for a tick. Asking for
    // ink at y and 4 rows higher rejects shorter marks; a tick two pixels wide would be listed
    // twice.
    for (int16_t h = (int16_t)(gauche + 1); h < droite - 1; h++)
        if (Sombre(port, h, y) && Sombre(port, h, (int16_t)(y - 4)))
            x.push_back(h);
    return x;
}

TEST(CalibrationEcran, RulerTicksFollowTheResolution)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    DialogueApp *dialogue = OuvreDialogue(1138);
    ASSERT_NE(dialogue, nullptr);
    dialogue->items[4] = Rect{10, 0, 80, 220};
    SetDpiEcran(96);
    GrafPtr avant = qd.thePort;
    // The ruler is drawn into the current port, so the dialog's port is selected for the call and
    // the former one restored.
    _SetPort(dialogue->port);
    DessineRegleCalibration(dialogue, 4);
    _SetPort(avant);
    WritePortArtifact("SVUEPAGE_regle96.png", dialogue->port, 440, 150);
    // 96 / 2.54 = 37.8 pixels a centimetre; 96 an inch.
    EXPECT_EQ(Graduations(dialogue->port, 10 + 19, 0, 220), (std::vector<int16_t>{37, 75, 113, 151, 188}));
    // Positions are cut down, not rounded: the fifth centimetre, 188.98, gives 188. A sixth at 226
    // or a third inch at 288 would pass the item's right edge, 220.
    EXPECT_EQ(Graduations(dialogue->port, 10 + 51, 0, 220), (std::vector<int16_t>{96, 192}));
    FermeDialogue(dialogue);
}

int16_t gValeurScript;
int16_t gReponseScript;
int16_t gDpiVuPendantBoucle;

// Plays the user while the dialog runs: moves the control, notes the resolution before the dialog
// can put it back, then answers with the chosen button, 1 to accept or 2 to cancel.
int16_t Script(DialogueApp *dialogue)
{
    BougeControleDialogue(dialogue, gValeurScript);
    gDpiVuPendantBoucle = GetDpiEcran();
    return gReponseScript;
}

TEST(CalibrationEcran, TheControlMovesTheRulerAndCancelPutsTheValueBack)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    SetScriptDialogues(Script);
    SetDpiEcran(90);
    gValeurScript = 120;
    gReponseScript = 2;
    // The counter runs on across tests, so only its change from here is compared: none after
    // cancelling, one after accepting.
    int32_t sauvegardes = GetNbSauvegardesPreferences();
    EXPECT_FALSE(DialogueCalibrationEcran());
    EXPECT_EQ(gDpiVuPendantBoucle, 120); // live while the control moves
    EXPECT_EQ(GetDpiEcran(), 90);
    EXPECT_EQ(GetNbSauvegardesPreferences(), sauvegardes);
    gReponseScript = 1;
    gValeurScript = 5000; // held at the control's maximum
    EXPECT_TRUE(DialogueCalibrationEcran());
    EXPECT_EQ(GetDpiEcran(), 300);
    EXPECT_EQ(GetNbSauvegardesPreferences(), sauvegardes + 1);
    // The script is a global hook; left in place it would answer the dialogs of later tests.
    SetScriptDialogues(nullptr);
}

} // namespace
