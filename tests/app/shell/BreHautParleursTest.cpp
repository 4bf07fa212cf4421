// The speaker figure: where each speaker lies, which bits a click switches
// (pairs together), and what the drawing shows for speakers on and off.
#include "BreDialogue.h"
#include "BreHautParleurs.h"
#include "ChildProcess.h"
#include "ColorManager.h"
#include "Dialogs.h"
#include "Events.h"
#include "DialoguesApplicationTestSupport.h"
#include "MainWindowTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "Windows.h"
#include "XvfbDisplay.h"
#include "BrePlayKit.h"
#include "ConfigNumerique.h"
#include "AlsaSortiePCM.h"
#include "BreAlertes.h"
#include "LectureTestSupport.h"
#include "RenduTestSupport.h"
#include "BaseSon.h"
#include "BreFiles.h"
#include "Paths.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdlib.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace bre_haut_parleurs_test {

namespace {

const Rect kFigure = {0, 0, 200, 400}; // top, left, bottom, right

Point Centre(int16_t k)
{
    Rect r;
    RectHautParleur(&kFigure, k, &r);
    return Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
}

Px Couleur(int16_t n)
{
    RGBColor c;
    CvtIndexEnRGB(n, &c);
    return Px{(uint8_t)(c.blue >> 8), (uint8_t)(c.green >> 8), (uint8_t)(c.red >> 8), 255};
}

} // namespace

TEST(HautParleurs, PlacesFollowTheFractionsOfTheFigure)
{
    Rect r;
    // Front left: 0.2 W, 0.1 H to 0.28 W, 0.26 H.
    EXPECT_EQ(RectHautParleur(&kFigure, 0, &r), kHPAvantGauche);
    EXPECT_EQ(r.left, 80);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 112);
    EXPECT_EQ(r.bottom, 52);
    // Side right touches the right edge.
    EXPECT_EQ(RectHautParleur(&kFigure, 6, &r), kHPCoteDroit);
    EXPECT_EQ(r.left, 368);
    EXPECT_EQ(r.right, 400);
    EXPECT_EQ(RectHautParleur(&kFigure, 9, &r), 0u);
}

TEST(HautParleurs, ClicksSwitchSpeakersAndPairsTogether)
{
    struct Cas {
        int16_t place;
        uint32_t bascule;
    };
    const Cas cas[] = {
        {0, 0x003}, {1, 0x003}, {2, 0x004}, {3, 0x100}, {4, 0x008},
        {5, 0x600}, {6, 0x600}, {7, 0x030}, {8, 0x030},
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(CliqueHautParleurs(&kFigure, Centre(c.place), 0), c.bascule) << c.place;
        EXPECT_EQ(CliqueHautParleurs(&kFigure, Centre(c.place), 0x7FF), 0x7FFu ^ c.bascule) << c.place;
    }
    // The listener and the empty floor switch nothing.
    EXPECT_EQ(CliqueHautParleurs(&kFigure, Point{100, 200}, 0x03F), 0x03Fu);
    EXPECT_EQ(CliqueHautParleurs(&kFigure, Point{190, 20}, 0x03F), 0x03Fu);
}

TEST(HautParleurs, SpeakersOnAreFilledAndOffOnesOnlyFramed)
{
    StartPixelTests();
    GrafPort *port = NewOffscreen(400, 200);
    ASSERT_NE(port, nullptr);
    _SetPort(port);
    // The background is RGB (0xF000, 0xF000, 0xFFFF), read blue first.
    const Point avant = Centre(0), cote = Centre(5), arriere = Centre(7);

    DessineHautParleurs(&kFigure, 0);
    EXPECT_EQ(Get(port, avant.h, avant.v), (Px{0xFF, 0xF0, 0xF0, 255}));
    EXPECT_EQ(Get(port, cote.h, cote.v), (Px{0xFF, 0xF0, 0xF0, 255}));

    DessineHautParleurs(&kFigure, kHPAvantGauche | kHPAvantDroit | kHPCoteGauche | kHPArriereGauche);
    WritePortArtifact("hautparleurs.png", port, 400, 200);
    EXPECT_EQ(Get(port, avant.h, avant.v), Couleur(225));
    EXPECT_EQ(Get(port, Centre(1).h, Centre(1).v), Couleur(225));
    EXPECT_EQ(Get(port, cote.h, cote.v), Couleur(249));
    EXPECT_EQ(Get(port, arriere.h, arriere.v), Couleur(254));
    // Off: the inside keeps the background.
    EXPECT_EQ(Get(port, Centre(6).h, Centre(6).v), (Px{0xFF, 0xF0, 0xF0, 255}));
    TeloClosePortOffscreen(port);
}

namespace {

// The dialog on the test's own display with the application's resources;
// the user clicks through xdotool from the loop's idle hook, then answers.
struct DialogueHP : DialoguesApplication {};

int gTour = 0;
int16_t gReponse = 1;
bool gClique = false;

// Turn 1 clicks the front-left speaker where the dialog shows it; a few
// turns later the answer item is hit.
void Utilisateur(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    gTour++;
    if (gTour == 2) {
        Rect item;
        TeloGetDialogItemRect(c->dialogue, 3, &item);
        Rect hp;
        RectHautParleur(&item, 0, &hp);
        const GrafPort &port = c->dialogue->port;
        const int h = port.globalPosition.h + (hp.left + hp.right) / 2 - port.portRect.left;
        const int v = port.globalPosition.v + (hp.top + hp.bottom) / 2 - port.portRect.top;
        int statut = -1;
        RunProgram({"xdotool", "mousemove", "--window", std::to_string(MainWindowId()), std::to_string(h),
                    std::to_string(v), "click", "1"},
                   &statut);
        gClique = statut == 0;
    }
    if (gTour == 40)
        SetChoixDialogueForce(gReponse, 0);
}

} // namespace

TEST_F(DialogueHP, AFrontClickSwitchesBothFrontSpeakersAndCancelKeepsTheMask)
{
    ProcIdleDialogue = Utilisateur;
    gTour = 0;
    gReponse = 1;
    EXPECT_EQ(DialogueHautParleurs(0x63F), 0x63Cu);
    EXPECT_TRUE(gClique);

    gTour = 0;
    gReponse = 2;
    EXPECT_EQ(DialogueHautParleurs(0x63F), 0x63Fu);
}

namespace {

ChildProcess *gTouche = nullptr;
std::vector<std::string> gAlertes;

// Alerts are noted and answered instead of waiting for a user.
int16_t NoteAlerte(int16_t genre, int16_t id, const char *texte)
{
    gAlertes.push_back(std::to_string(genre) + "/" + std::to_string(id) + " " + (texte ? texte : ""));
    return 1;
}

// Turn 2 arranges a key press a little later, from outside, and presses
// the test button: the animation runs until the key comes. A later turn
// cancels the dialog.
void Ecouteur(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    gTour++;
    if (gTour == 2) {
        const GrafPort &port = c->dialogue->port;
        gTouche->Start("xdotool", {"xdotool", "mousemove", "--window", std::to_string(MainWindowId()),
                                   std::to_string(port.globalPosition.h + 5), std::to_string(port.globalPosition.v + 5),
                                   "sleep", "1.5", "key", "a"});
        SetChoixDialogueForce(4, 0);
    }
    if (gTour == 6)
        SetChoixDialogueForce(2, 0);
}

} // namespace

// The test plays its piece through the sound base's digital output with the
// dialog's mask, without any alert, and animates the source until the user
// presses a key; then playback stops, the output takes its own mask back
// and the dialog goes on.
TEST_F(DialogueHP, TestPlaysUntilAKeyThenStopsAndRestoresTheOutputMask)
{
    ChildProcess touche;
    gTouche = &touche;
    gAlertes.clear();
    SetProcReponseAlerte(NoteAlerte);
    const Boolean automatiques = SetAlertesAutomatiques(true);
    // The general MIDI sound base of the build.
    ASSERT_NO_FATAL_FAILURE(OuvreBaseGMConstruite());
    FixeSortiePCMFactice(true);
    ReglagesLectureTest(8);
    ProcIdleDialogue = Ecouteur;
    gTour = 0;
    gConfigNumerique.SpeakerMask = 0x03;
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(DialogueHautParleurs(0x63F), 0x63Fu);
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    FixeSortiePCMFactice(false);
    SetAlertesAutomatiques(automatiques);
    SetProcReponseAlerte(nullptr);
    EXPECT_EQ(touche.Wait(5000), 0) << touche.Stderr();
    EXPECT_EQ(gAlertes, std::vector<std::string>{}) << "no output failed to open";
    EXPECT_GE(secondes, 1.4) << "the animation waited for the key";
    EXPECT_LT(secondes, 30.0) << "the key ended it, not the end of the piece";
    EXPECT_EQ(GetDocumentJoue(), nullptr);
    EXPECT_EQ(gConfigNumerique.SpeakerMask, 0x03u);
    EXPECT_GE(gTour, 6) << "the dialog went on after the test";
    gTouche = nullptr;
}

}  // namespace bre_haut_parleurs_test
