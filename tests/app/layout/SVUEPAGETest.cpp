// View modes and their scale factors, and the screen calibration dialog
// with its ruler.
#include "SVUEPAGE.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BreMenus.h"
#include "FontTestSupport.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "PngArtifacts.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"
#include "BreDialogue.h"
#include "Controls.h"
#include "Dialogs.h"
#include "EventWait.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "Offscreen.h"
#include "Resources.h"
#include "Shapes.h"
#include "XvfbDisplay.h"
#include "BrePreferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace svuepage_test {

namespace {

class ModesAffichage : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        partition = NouvellePartition(doc);
        doc->partitionCourante = partition;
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
    EXPECT_FLOAT_EQ(GetZoomModePageFenetre(doc), 2.0f);
    EXPECT_FLOAT_EQ(GetZoomFenetre(doc), 2.0f);
    EXPECT_FLOAT_EQ(GetDpiModeAffichage(partition), 96.0f);
    (*partition)->modeAffichage = 0;
    EXPECT_FLOAT_EQ(GetZoomModePageFenetre(doc), 1.0f);
    EXPECT_FLOAT_EQ(GetZoomFenetre(doc), 1.5f);
    (*partition)->modeAffichage = 2;
    (*partition)->resolutionMiseEnPage = 144;
    EXPECT_FLOAT_EQ(GetZoomFenetre(doc), 2.0f);
    EXPECT_FLOAT_EQ(GetEchelleAffichage(partition), 144.0f);
    EXPECT_TRUE(EstModeDeroulant(partition));
    EXPECT_TRUE(FenetreEnModeDeroulant(doc));
    (*partition)->modeAffichage = 7;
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
    SetModeAffichage(partition, 1);
    EXPECT_EQ(GetModeAffichage(partition), 0u);
    EXPECT_EQ((*partition)->taillePortee, 54);
    EXPECT_EQ(GetNbMisesAJourMenus(), menus); // nothing left or entered

    doc->zoomFenetre = 3.0f;
    (*partition)->resolutionMiseEnPage = 144;
    SetModeAffichage(partition, 2);
    EXPECT_EQ(GetModeAffichage(partition), 2u);
    EXPECT_FLOAT_EQ(doc->zoomFenetre, GetReglagesPartitionDocument(doc, kReglagesPrincipal)->echelle);
    EXPECT_EQ((*partition)->taillePortee, 72);
    EXPECT_FLOAT_EQ(GetFacteurZoomPartition(partition), 2.0f);
    EXPECT_EQ(GetNbMisesAJourMenus(), menus + 1);
    BasculeModeAffichage(doc);
    EXPECT_EQ(GetModeAffichage(partition), 0u);
    EXPECT_EQ((*partition)->taillePortee, 54);
}

// The page modes start at the main page format's scale, the one the layout
// lays the pages out at, so a layout or a zoom reset leaves the zoom as the
// mode switch set it.
TEST_F(ModesAffichage, PageModesZoomToTheMainPageFormatsScale)
{
    SetModeAffichage(partition, 2);
    GetReglagesPartitionDocument(doc, kReglagesPrincipal)->echelle = 1.25f;
    CalculeMiseEnPageDocument(doc);
    EXPECT_FLOAT_EQ(doc->zoomFenetre, 1.25f);
    doc->zoomFenetre = 2.0f;
    ReinitialiseZoomModePage(doc);
    EXPECT_FLOAT_EQ(doc->zoomFenetre, 1.25f);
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
    return (p[0] + p[1] + p[2]) < 384;
}

// Columns of the row just above the scale line that hold a tick.
std::vector<int16_t> Graduations(GrafPtr port, int16_t y, int16_t gauche, int16_t droite)
{
    std::vector<int16_t> x;
    for (int16_t h = (int16_t)(gauche + 1); h < droite - 1; h++)
        if (Sombre(port, h, y) && Sombre(port, h, (int16_t)(y - 4)))
            x.push_back(h);
    return x;
}

// The calibration dialog of the application's resources on the test's
// own X server; the loop's idle hook plays the user's part.
struct DialogueCalibration : ::testing::Test {
    XvfbDisplay x;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(1024, 768));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        SysEvtMask = everyEvent;
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
        ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
        FlushEvents(everyEvent, 0);
        UsePrivateFontConfig();
        TeloGetFontList();
    }
    void TearDown() override { ProcIdleDialogue = nullptr; }
};

TEST_F(DialogueCalibration, RulerTicksFollowTheResolution)
{
    ContexteDialogue c;
    ASSERT_NE(OuvreDialogue(1138, 0, false, false, true, &c), nullptr);
    SetDpiEcran(96);
    GrafPtr port = TeloCreatePortOffscreenScaled(440, 150, 32, 1);
    ASSERT_NE(port, nullptr);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    EraseRect(&port->portRect);
    DessineRegleCalibration(c.dialogue, 4);
    _SetPort(avant);
    WritePortArtifact("SVUEPAGE_regle96.png", port, 440, 150);
    // The ruler item starts at x 20: 96 / 2.54 = 37.8 pixels a centimetre
    // from there, 96 an inch.
    EXPECT_EQ(Graduations(port, 10 + 19, 20, 240), (std::vector<int16_t>{57, 95, 133, 171, 208}));
    EXPECT_EQ(Graduations(port, 10 + 51, 20, 240), (std::vector<int16_t>{116, 212}));
    TeloClosePortOffscreen(port);
    FermeDialogue(&c);
}

// One loop turn each: a slider value to set (0 none), then the item the
// turn answers.
struct Tour {
    int32_t curseur;
    int16_t item;
};
std::vector<Tour> gTours;
size_t gTour;
std::vector<int16_t> gDpiVus;
int32_t gMinimum, gMaximum, gDepart;

void JoueTour(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    ControlHandle curseur = nullptr;
    GetDialogItemAsControl(c->dialogue, 3, &curseur);
    if (gTour == 0 && curseur) {
        gMinimum = GetControl32BitMinimum(curseur);
        gMaximum = GetControl32BitMaximum(curseur);
        gDepart = GetControl32BitValue(curseur);
    }
    gDpiVus.push_back(GetDpiEcran());
    // Past the script the dialog is cancelled, so a fault cannot hang.
    const Tour t = gTour < gTours.size() ? gTours[gTour] : Tour{0, 2};
    gTour++;
    if (t.curseur && curseur)
        SetControl32BitValue(curseur, t.curseur);
    SetChoixDialogueForce(t.item, 0);
}

TEST_F(DialogueCalibration, TheSliderMovesTheRulerAndCancelPutsTheValueBack)
{
    ProcIdleDialogue = JoueTour;
    SetDpiEcran(90);
    const int32_t sauvegardes = GetNbSauvegardesPreferences();
    gTours = {{120, 3}, {0, 2}};
    gTour = 0;
    gDpiVus.clear();
    EXPECT_FALSE(DialogueCalibrationEcran());
    EXPECT_EQ(gMinimum, 30);
    EXPECT_EQ(gMaximum, 300);
    EXPECT_EQ(gDepart, 90);
    EXPECT_EQ(gDpiVus, (std::vector<int16_t>{90, 120})) << "live while the slider moves";
    EXPECT_EQ(GetDpiEcran(), 90);
    EXPECT_EQ(GetNbSauvegardesPreferences(), sauvegardes);

    gTours = {{5000, 3}, {0, 1}}; // held at the slider's maximum
    gTour = 0;
    gDpiVus.clear();
    EXPECT_TRUE(DialogueCalibrationEcran());
    EXPECT_EQ(GetDpiEcran(), 300);
    EXPECT_EQ(GetNbSauvegardesPreferences(), sauvegardes + 1);
}

} // namespace

}  // namespace svuepage_test
