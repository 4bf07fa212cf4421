// The tuning dialog on the test's own display: the loop's idle hook types
// into the fields and answers items as a user would.
#include "BreNoyauxSample.h"

#include "BreDialogue.h"
#include "BreItems.h"
#include "Dialogs.h"
#include "EchantillonTestSupport.h"
#include "FenetresDocumentTestSupport.h"
#include "FenetresTestSupport.h"
#include "Memory.h"
#include "SCVTDGIT.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace dialogue_accord_sample_test {

namespace {

struct Tour {
    // With champ 0 the typing is skipped and texte is never read, so nullptr is fine there.
    int16_t champ; // 0: nothing typed
    const char *texte;
    int16_t item;
};
std::vector<Tour> gTours;
size_t gTour;
// Every field's text at each turn, before the turn's typing.
std::vector<std::vector<std::string>> gChamps;

// Runs on each idle pass of the dialog loop. Items 4 to 9 are read before anything is typed, so
// gChamps[n][0] is item 4 at turn n, and the effect of turn n's typing first shows in gChamps[n +
// 1].
void JoueTour(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    std::vector<std::string> champs;
    for (int16_t i = 4; i <= 9; i++) {
        char t[kTailleTexteItem] = "";
        GetTexteItem(c->dialogue, i, t);
        champs.push_back(t);
    }
    gChamps.push_back(champs);
    // Past the script item 2, Cancel, is pressed, so a dialog that stays open too long still ends;
    // the extra turn then fails the test's check on gChamps.size().
    const Tour t = gTour < gTours.size() ? gTours[gTour] : Tour{0, nullptr, 2};
    gTour++;
    if (t.champ)
        SetTexteItem(c->dialogue, t.champ, t.texte);
    SetChoixDialogueForce(t.item, 0);
}

// 1000 frames rising by 20, so the last is 19980 and fits int16_t. The header is edited in a copy
// and has to be written back over the start of the handle. The caller disposes of the handle.
Handle Rampe(uint8_t racine)
{
    std::vector<int16_t> v(1000);
    for (size_t k = 0; k < v.size(); k++)
        v[k] = (int16_t)(k * 20);
    Handle h = FaitEchantillon16(v);
    EchantillonDgit e = EnteteDe(h);
    e.noteRacine = racine;
    e.debutBoucle = 100;
    e.finBoucle = 200;
    memcpy(*h, &e, sizeof e);
    return h;
}

struct DialogueAccord : ::testing::Test {
    XvfbDisplay x;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        gTour = 0;
        gChamps.clear();
        ProcIdleDialogue = JoueTour;
    }
    void TearDown() override { ProcIdleDialogue = nullptr; }
};

} // namespace

TEST_F(DialogueAccord, AMeasuredFrequencyTypedInRetunesTheSampleOnOk)
{
    // Too short to measure: the measured side starts as the nominal one.
    Handle h = Rampe(69);
    // Pressing item 6 leaves the dialog open, which gives a second turn to read the recalculated
    // fields before OK.
    gTours = {{6, "880", 6}, {0, nullptr, 1}};
    EXPECT_TRUE(DialogueAccordSample(h, 0, 0));
    ASSERT_EQ(gChamps.size(), 2u);
    EXPECT_EQ(gChamps[0][0], "100.23") << "44100 / 440";
    EXPECT_EQ(gChamps[0][2], "440.00");
    EXPECT_EQ(gChamps[0][3], "440.00");
    EXPECT_EQ(gChamps[0][5], "A4");
    EXPECT_EQ(gChamps[1][0], "50.11") << "the period follows the typed frequency";
    EXPECT_EQ(gChamps[1][4], "A5");
    const EchantillonDgit e = EnteteDe(h);
    // 880 measured against 440 nominal is a ratio of 2: 1000 frames become 2000, and the loop 100
    // to 200 moves to 200 to 400.
    EXPECT_EQ(e.longueur, 2000u);
    EXPECT_EQ(e.debutBoucle, 200);
    EXPECT_EQ(e.finBoucle, 400u);
    DisposeHandleMem(h);
}

TEST_F(DialogueAccord, ANoteWithHundredthsFillsItsColumnAndCancelKeepsTheFrames)
{
    Handle h = Rampe(69);
    const std::vector<uint8_t> avant = DonneesDe(h);
    gTours = {{8, "A4+12", 8}, {0, nullptr, 2}};
    EXPECT_FALSE(DialogueAccordSample(h, 0, 0));
    ASSERT_EQ(gChamps.size(), 2u);
    // The offset counts as 0.125 of a semitone; exactly 0.12 would give 443.06.
    EXPECT_EQ(gChamps[1][2], "443.19") << "440 x 2^(0.125/12)";
    EXPECT_EQ(gChamps[1][4], "A4+12");
    EXPECT_EQ(DonneesDe(h), avant);
    DisposeHandleMem(h);
}

TEST_F(DialogueAccord, RootKeyZeroHasNoNominalSideAndOkResamplesNothing)
{
    Handle h = Rampe(0);
    const std::vector<uint8_t> avant = DonneesDe(h);
    gTours = {{0, nullptr, 1}};
    // True reports that OK was pressed, not that the sample changed.
    EXPECT_TRUE(DialogueAccordSample(h, 0, 0));
    ASSERT_EQ(gChamps.size(), 1u);
    EXPECT_EQ(gChamps[0][1], "0.00");
    EXPECT_EQ(gChamps[0][3], "0.00");
    EXPECT_EQ(DonneesDe(h), avant);
    EXPECT_EQ(EnteteDe(h).longueur, 1000u);
    DisposeHandleMem(h);
}

}  // namespace dialogue_accord_sample_test
