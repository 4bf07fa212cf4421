// The viewer's transport over a played two-staff document: a resume starts
// 35000 ticks before the paused position (0 at the least); pause with
// nothing playing does nothing; a fast move back stops at position 1 and
// plays again on release; the zoom, page and view steps keep to their
// ranges; the play and stop buttons drive the player.
#include "BreChantLecture.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "LectureTestSupport.h"
#include "PixelTestSupport.h"
#include "PlugInBoutons.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInTransport.h"
#include "QuickDraw.h"
#include "PlugInVueTestSupport.h"

#include <gtest/gtest.h>

namespace plug_in_transport_test {

namespace {

// Plays short documents through the viewer's commands and checks the player's position, the
// viewer's fields and which viewer is playing. Each playing test owns a local DocumentLecture and
// lends it to the shared state through Document, then starts, pauses, moves or stops it. Positions
// are in ticks: a quarter note is 40320 and a whole note 161280. Comparisons with the running
// player allow a quarter of a quarter note, 10080 ticks, either way.
const int32_t kNoire = 40320, kRonde = 4 * kNoire;

struct TransportPlugInTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    GrafPort *port = nullptr;
    void SetUp() override
    {
        port = OuvreVuePlugInHorsEcran(400, 300);
    }
    void TearDown() override
    {
        // Some tests end with the player running, so playback is stopped before the view is
        // closed.
        StopLecture(true, false);
        FermeVuePlugInHorsEcran(port);
    }
    // A document of four bars on two staves (A4 and C4 whole notes) that
    // the viewer keeps, as the host's is.
    void Document(DocumentLecture &d)
    {
        for (int i = 0; i < 4; i++) {
            AjouteNotes(d.Portee(0), {{69, kRonde, 0}});
            AjouteNotes(d.Portee(1), {{60, kRonde, 0}});
        }
        etat->document = d.doc;
        etat->documentAffiche = etat->partitionMontree = 1;
        // The document belongs to the test's DocumentLecture, so the viewer is told to keep it.
        // The fast move test sets this back to 0 to watch the flag change.
        etat->garderDocument = 1;
        etat->facteurVolume = 64;
    }
};

TEST_F(TransportPlugInTest, AResumeStartsBeforeThePausedPositionAndNeverBeforeTheStart)
{
    // 200000 resumes at 165000; 35000 gives exactly 0; 20000 would give -15000 and is held at 0.
    const struct {
        uint32_t pause;
        int32_t debut;
    } cas[] = {{200000, 200000 - 35000}, {35000, 0}, {20000, 0}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.pause);
        DocumentLecture d(4, 2);
        Document(d);
        etat->positionPause = c.pause;
        ASSERT_TRUE(PlugInJoue(etat));
        EXPECT_TRUE(EstDocumentJoue(d.doc));
        EXPECT_EQ(etat, PlugInGetJoue());
        EXPECT_EQ(0u, etat->positionPause) << "a resume forgets the paused position";
        EXPECT_NEAR(c.debut, GetPositionLecture(), kNoire / 4);
        PlugInArrete(etat, true);
        EXPECT_FALSE(EstEnLecture());
        EXPECT_EQ(nullptr, PlugInGetJoue());
        // The document is local to this pass of the loop, so the shared state must not go on
        // pointing at it.
        etat->document = nullptr;
    }
}

TEST_F(TransportPlugInTest, PlayingSwitchesTheSingerAsTheViewerSays)
{
    // The singer is on only when both flags are 0. The last row repeats the first to show that
    // singing comes back after plays that had it off.
    const struct {
        uint8_t coupe, inactif;
        bool chante;
    } cas[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}, {0, 0, true}};
    for (const auto &c : cas) {
        DocumentLecture d(4, 2);
        Document(d);
        etat->chantCoupe = c.coupe;
        etat->chantInactif = c.inactif;
        ASSERT_TRUE(PlugInJoue(etat));
        EXPECT_EQ(c.chante, (bool)EstChantActif()) << "off " << (int)c.coupe << ", inactive " << (int)c.inactif;
        PlugInArrete(etat, true);
        etat->document = nullptr;
    }
    // The singing button switches it for the next play.
    DocumentLecture d(4, 2);
    Document(d);
    etat->chantCoupe = etat->chantInactif = 0;
    // Both flags start at 0, singing allowed, so a single switch must leave it off for the next
    // play.
    PlugInBasculeChant(etat);
    ASSERT_TRUE(PlugInJoue(etat));
    EXPECT_FALSE(EstChantActif());
    PlugInArrete(etat, true);
    etat->document = nullptr;
}

TEST_F(TransportPlugInTest, PauseKeepsThePositionAndResumesBeforeIt)
{
    DocumentLecture d(4, 2);
    Document(d);
    // Nothing playing and nothing paused: nothing happens.
    PlugInJoueOuPause(etat);
    EXPECT_FALSE(EstEnLecture());
    EXPECT_EQ(0u, etat->positionPause);
    EXPECT_EQ(d.doc, etat->document);

    ASSERT_TRUE(PlugInJoue(etat));
    AvanceBlocsHorsLigne(250);
    const int32_t avant = GetPositionLecture();
    // The position must be past 80640 ticks, well beyond the 35000 a resume steps back, so the
    // resume checked below is not held at 0.
    ASSERT_GT(avant, 2 * kNoire);
    PlugInJoueOuPause(etat);
    EXPECT_FALSE(EstEnLecture());
    EXPECT_NEAR(avant, (int32_t)etat->positionPause, kNoire / 4);
    // Copied now because resuming sets positionPause back to 0.
    const uint32_t pause = etat->positionPause;
    PlugInJoueOuPause(etat);
    EXPECT_TRUE(EstDocumentJoue(d.doc));
    EXPECT_NEAR((int32_t)pause - kReculReprise, GetPositionLecture(), kNoire / 4);
}

TEST_F(TransportPlugInTest, AFastMoveBackStopsAtOneAndPlaysAgainOnRelease)
{
    DocumentLecture d(4, 2);
    Document(d);
    etat->garderDocument = 0;
    // Not playing: no fast move.
    PlugInDebutAvanceRapide(etat, -1);
    EXPECT_EQ(nullptr, etat->suivi);

    ASSERT_TRUE(PlugInJoue(etat));
    AvanceBlocsHorsLigne(100);
    PlugInDebutAvanceRapide(etat, -1);
    // The move works through suivi: starting it stores the step function there, and the test then
    // calls that function itself, with true while the button is held and false on release.
    ASSERT_EQ(PlugInPasAvanceRapide, etat->suivi);
    EXPECT_FALSE(EstEnLecture());
    EXPECT_EQ(1, etat->garderDocument) << "the document stays while the move lasts";
    // Read after the move has begun and the player has stopped; the steps then change
    // positionReprise, not the player's position.
    const int32_t depart = d.doc->positionReprise;
    PlugInPasAvanceRapide(etat, true);
    EXPECT_EQ(std::max(1, depart - kVitesseAvanceDebut), d.doc->positionReprise);
    // Far more steps than needed to reach the start, so the position has to stay at 1 and not run
    // below it.
    for (int i = 0; i < 200; i++)
        PlugInPasAvanceRapide(etat, true);
    EXPECT_EQ(1, d.doc->positionReprise);
    // The release puts garderDocument back to the 0 it had before the move and plays from position
    // 1, hence a position under 10080 ticks.
    PlugInPasAvanceRapide(etat, false);
    EXPECT_EQ(0, etat->garderDocument);
    EXPECT_TRUE(EstDocumentJoue(d.doc));
    EXPECT_LT(GetPositionLecture(), kNoire / 4);

    // Forward, the speed grows by 10 a turn.
    PlugInDebutAvanceRapide(etat, 1);
    // The release above restarted the player, which a fast move needs. The first step forward adds
    // the starting speed and the second that speed plus the acceleration, so two steps give twice
    // the speed plus one acceleration.
    const int32_t a = d.doc->positionReprise;
    PlugInPasAvanceRapide(etat, true);
    PlugInPasAvanceRapide(etat, true);
    EXPECT_EQ(a + 2 * kVitesseAvanceDebut + kAccelerationAvance, d.doc->positionReprise);
    PlugInPasAvanceRapide(etat, false);
}

TEST_F(TransportPlugInTest, ZoomPageAndViewStepsKeepToTheirRanges)
{
    // A step is 0.02 and the range 0.5 to 4. From 3.99 a step up would give 4.01 and is held at
    // 4.0; at either end a further step changes nothing.
    const struct {
        float de;
        bool plus;
        float vers;
    } zooms[] = {{0.5f, false, 0.5f}, {3.99f, true, 4.0f}, {4.0f, true, 4.0f}, {1.0f, true, 1.02f}, {1.0f, false, 0.98f}};
    for (const auto &z : zooms) {
        etat->zoom = z.de;
        PlugInPasZoom(etat, z.plus);
        EXPECT_FLOAT_EQ(z.vers, etat->zoom) << z.de << (z.plus ? " up" : " down");
    }

    etat->nbPages = 3;
    etat->page = 3;
    EXPECT_FALSE(PlugInChangePage(etat, 1));
    EXPECT_EQ(3, etat->page);
    EXPECT_FALSE(PlugInFixePage(etat, 0));
    EXPECT_TRUE(PlugInChangePage(etat, -1));
    EXPECT_EQ(2, etat->page);

    // With three views the index goes round -1, 0, 1, 2: one step up from 2 gives -1 and one step
    // down from -1 gives 2.
    const struct {
        int16_t de, delta, vers;
    } vues[] = {{2, 1, -1}, {-1, -1, 2}, {-1, 1, 0}, {0, -1, -1}, {1, 1, 2}};
    etat->nbVues = 3;
    for (const auto &v : vues) {
        etat->indexVue = v.de;
        // Set to 2 so that the return to page 1 on a change of view can be seen.
        etat->page = 2;
        PlugInChangeVue(etat, v.delta);
        EXPECT_EQ(v.vers, etat->indexVue) << v.de << " by " << v.delta;
        EXPECT_EQ(1, etat->page);
    }
}

TEST_F(TransportPlugInTest, ThePlayButtonPlaysAndStopsAndTheStopButtonStops)
{
    DocumentLecture d(4, 2);
    Document(d);
    ASSERT_TRUE(PlugInExecuteCommande(etat, kCmdJoue));
    EXPECT_TRUE(EstDocumentJoue(d.doc));
    ASSERT_TRUE(PlugInExecuteCommande(etat, kCmdJoue));
    EXPECT_FALSE(EstEnLecture()) << "the play button of the playing viewer stops it";
    // Started a third time so that the stop button has a playing document to stop.
    ASSERT_TRUE(PlugInExecuteCommande(etat, kCmdJoue));
    ASSERT_TRUE(PlugInExecuteCommande(etat, kCmdStop));
    EXPECT_FALSE(EstEnLecture());
    EXPECT_EQ(nullptr, PlugInGetJoue());
    // The play command off: nothing plays.
    etat->commandeLecture = 0;
    // The document is still attached, so the refusal comes from the command switch and not from
    // having nothing to play.
    EXPECT_FALSE(PlugInJoue(etat));
    EXPECT_FALSE(EstEnLecture());
}

} // namespace

}  // namespace plug_in_transport_test
