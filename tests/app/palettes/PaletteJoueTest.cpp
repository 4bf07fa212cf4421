// The play transport palette: the transport state, winding with its
// read-out, the play range cycle, the loop refused while recording, the
// volume drag of the secondary button, and a closed document forgotten.
// The digital recording state is this file's own double.
#include "BrePaletteJoue.h"
#include "BreMixageComplet.h"
#include "BreEnregistrementNumerique.h"

#include "BreDocument.h"
#include "BreFenetre.h"
#include "BrePlayKit.h"
#include "BrePanes.h"
#include "BreSouris.h"
#include "ChildProcess.h"
#include "FenetresDocumentTestSupport.h"
#include "ModeleTestSupport.h"
#include "MouseKeys.h"
#include "XvfbDisplay.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {
Boolean sEnregistrement = false;
} // namespace

// Defined outside the unnamed namespace so that it has external linkage and the palette's own
// calls reach it.
Boolean IsEnregistrementNumeriqueEnCours(void) { return sEnregistrement; }

namespace {

// A document window on a virtual display with a score of eight bars, which is the 8 in the "2/8"
// read-out.
struct Transport : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        OuvreFenetresDocuments(x, 1200, 900);
        CreeFenetrePartition(&doc, &partition, 8, 1);
        (*partition)->tempo = 120;
        MontreFenetreDocument(doc, true);
        SynchronisePaletteJoue(nullptr);
    }
    void TearDown() override
    {
        // Playback stops before the windows close, while the document it may be using still
        // exists.
        StopLecture(1, 0);
        FermeToutesFenetres();
    }
};

// Passed through the winding loop's untyped argument: the turns left, and what the last turn saw.
// The -1 shows that no turn ran.
struct Tours {
    int restants;
    SDoc *doc;
    int32_t derniere = -1;
    char texte[64] = "";
};

// Runs after each step of the winding and ends it by answering false. The count drops after the
// position is noted, so a start of 60 notes exactly 60 positions.
Boolean Continue(void *argument)
{
    Tours *t = (Tours *)argument;
    t->derniere = t->doc->positionReprise;
    TextePositionLecture(t->doc->partitionCourante, (uint32_t)t->derniere, t->texte, sizeof t->texte);
    return --t->restants > 0;
}

// 60 turns forward: 60 steps from 4000 growing by 8 a turn, bar 2 of 8 at
// 3 seconds; winding back past the start stops at bar 1.
TEST_F(Transport, WindingMovesTheResumePositionAndShowsBarAndTime)
{
    EXPECT_EQ(PasDeplacement(0), 4000);
    EXPECT_EQ(PasDeplacement(2000), 20000) << "the step stops growing at 20000";
    Tours avant = {60, doc};
    doc->positionReprise = 0;
    DeplacePositionLecture(doc, Point{100, 100}, true, Continue, &avant);
    // The steps are 4000, 4008, up to 4472: 60 * 4000 + 8 * (0 + 1 + ... + 59) = 240000 + 14160.
    // At 40320 to the quarter note that is 6.3 quarters, or 3.15 seconds at tempo 120.
    EXPECT_EQ(avant.derniere, 254160);
    EXPECT_STREQ(avant.texte, "2/8 (0 mn 3 sec)");
    StopLecture(1, 0);

    Tours arriere = {5, doc};
    doc->positionReprise = 10000;
    DeplacePositionLecture(doc, Point{100, 100}, false, Continue, &arriere);
    // 10000 goes to 6000, then 1992; the third step of 4016 would pass zero and is held there for
    // the remaining turns.
    EXPECT_EQ(arriere.derniere, 0);
    EXPECT_STREQ(arriere.texte, "1/8 (0 mn 0 sec)");
}

TEST_F(Transport, RangeModeSkipsAllScoresWithOneScoreAndLoopWaitsForRecording)
{
    // The clicks below act on the document the palette follows, so it must be this one before they
    // mean anything.
    ASSERT_EQ(GetDocumentSuiviJoue(), GetActivePane(doc));
    EXPECT_EQ(GetModeLectureJoue(doc), 0);
    ClicPaletteJoue(nullptr, kItemJoueModeLecture);
    EXPECT_EQ(GetModeLectureJoue(doc), 1);
    // The button's state is not the mode itself: mode 1 answers 2 here.
    EXPECT_EQ(EtatItemPaletteJoue(kItemJoueModeLecture), 2);
    ClicPaletteJoue(nullptr, kItemJoueModeLecture);
    EXPECT_EQ(GetModeLectureJoue(doc), 0);

    ClicPaletteJoue(nullptr, kItemJoueBoucle);
    EXPECT_TRUE(GetBoucleJoue(doc));
    // The loop is already on, so a refused click shows as no change; the same click after
    // recording turns it off.
    sEnregistrement = true;
    ClicPaletteJoue(nullptr, kItemJoueBoucle);
    EXPECT_TRUE(GetBoucleJoue(doc)) << "refused while recording";
    sEnregistrement = false;
    ClicPaletteJoue(nullptr, kItemJoueBoucle);
    EXPECT_FALSE(GetBoucleJoue(doc));
}

TEST_F(Transport, StateIsReadEverywhereAndAClosedDocumentIsForgotten)
{
    SetEtatTransport(1);
    EXPECT_EQ(GetEtatTransport(), 1);
    EXPECT_EQ(EtatItemPaletteJoue(kItemJoueLecture), 1);
    SetEtatTransport(0);
    EXPECT_EQ(EtatItemPaletteJoue(kItemJoueLecture), 0);
    doc->positionReprise = 5000;
    // With the transport stopped, a resume position other than zero is enough to show the pause
    // button as set.
    EXPECT_EQ(EtatItemPaletteJoue(kItemJouePause), 1);
    doc->positionReprise = 0;
    ASSERT_NE(GetDocumentSuiviJoue(), nullptr);
    FermeFenetreDocument(doc);
    EXPECT_EQ(GetDocumentSuiviJoue(), nullptr);
    // Synchronising again must not bring the closed document back.
    SynchronisePaletteJoue(nullptr);
    EXPECT_EQ(GetDocumentSuiviJoue(), nullptr);
}

// The secondary button held on the play button: 5 a move, up adds, down
// takes away, within 0..127.
TEST_F(Transport, SecondaryButtonDragSetsTheVolumeByFives)
{
    const std::string f = std::to_string(MainWindowId());
    // Presses at (400, 400) in the window, then lets a child process move and release the pointer.
    // The child is needed because SuitBoutonJoue follows the button in this thread until it comes
    // up.
    auto Glisse = [&](int16_t depart, std::vector<int> pas) {
        SetVolumeSortieDocument(doc, depart);
        int status = -1;
        RunProgram({"xdotool", "mousemove", "--window", f, "400", "400", "mousedown", "3"}, &status);
        EXPECT_EQ(status, 0);
        // The tracking must start with the button already seen as down, so events are pumped until
        // the press arrives.
        PumpUntil([] { return BoutonDroit() != 0; });
        std::vector<std::string> args = {"xdotool"};
        int v = 400;
        for (int d : pas) {
            v += d;
            // The pause before each move keeps the moves apart, so that each can count as one step
            // of 5. The heights are absolute, so a negative step moves up.
            for (const char *a : {"sleep", "0.2", "mousemove", "--window"})
                args.push_back(a);
            args.push_back(f);
            args.push_back("400");
            args.push_back(std::to_string(v));
        }
        for (const char *a : {"sleep", "0.3", "mouseup", "3"})
            args.push_back(a);
        ChildProcess suite;
        EXPECT_TRUE(suite.Start("xdotool", args));
        const int16_t fin = SuitBoutonJoue(nullptr, kItemJoueLecture, doc, -1);
        EXPECT_EQ(suite.Wait(5000), 0);
        return fin;
    };
    // 100 + 5 + 5 + 5 - 5 = 110. The next two drags reach the limits: 120, 125, then 127 instead
    // of 130, and 3 down to 0 instead of -2.
    EXPECT_EQ(Glisse(100, {-10, -10, -10, 10}), 110);
    EXPECT_EQ(GetVolumeSortieDocument(doc), 110);
    EXPECT_EQ(Glisse(120, {-10, -10, -10}), 127);
    EXPECT_EQ(Glisse(3, {10, 10}), 0);
}

} // namespace
