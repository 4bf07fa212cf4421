// The tempo mark dialog on the test's display, driven through its loop: a
// new beat unit keeps the speed, a progressive change never ends before
// it starts, the model's tempo shows no progressive part, Cancel changes
// nothing; and the curve pane's values, flipped when slowing down.
#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BreChampsEdition.h"
#include "BreDialogue.h"
#include "BreDialogueTempoMarque.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "Controls.h"
#include "DialoguesApplicationTestSupport.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "PorteeTempo.h"
#include "SNUANCES.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace bre_dialogue_tempo_marque_test {

namespace {

// Positions are in ticks: a bar of four quarters is 161280, and a dotted quarter is one and a half
// quarters.
enum { kNoire = 40320, kNoirePointee = 60480, kMesure = 4 * kNoire };

// One step per loop turn, given the dialog; past the script, Cancel.
std::vector<std::function<void(DialogPtr)>> gEtapes;
size_t gEtape;

// The index moves on before the step runs, so each step is played once. Forcing item 2 when the
// steps run out ends a dialog the script left open, where the loop would otherwise keep turning.
void JoueEtapes(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (gEtape < gEtapes.size())
        gEtapes[gEtape++](c->dialogue);
    else
        SetChoixDialogueForce(2, 0);
}

std::function<void(DialogPtr)> Item(int16_t item)
{
    return [item](DialogPtr) { SetChoixDialogueForce(item, 0); };
}

// Only fills the field: no item is forced, so the dialog stays up for the next step. The pointer
// is captured, not the text, so the string must outlive the dialog, as a literal does.
std::function<void(DialogPtr)> Texte(int16_t item, const char *texte)
{
    return [item, texte](DialogPtr d) { SetTexteItem(d, item, texte); };
}

struct DialogueTempo : DialoguesApplication {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    DynamiquePortee marque;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 8, 1);
        doc->partitionCourante = partition;
        InitObjetNuance(&marque, kGenreTempo);
        marque.uniteTemps = kNoire;
        SetTempoCentiemes(&marque, 120.0f);
        // The mark runs from tick 161280 to 322560, the whole of bar 2.
        marque.debut = kMesure;
        marque.fin = 2 * kMesure;
        gEtapes.clear();
        gEtape = 0;
        ProcIdleDialogue = JoueEtapes;
    }
    void TearDown() override
    {
        // The document is still needed to detach the score, so its memory goes last.
        doc->partitionCourante = nullptr;
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
        DialoguesApplication::TearDown();
    }
};

} // namespace

// 120 quarters a minute are 120 * 40320 = 4838400 ticks, and 4838400 / 60480 gives 80 dotted
// quarters.
TEST_F(DialogueTempo, ADottedQuarterUnitTurnsQuarter120Into80)
{
    gEtapes = {[](DialogPtr d) {
                   ControlHandle c = nullptr;
                   GetDialogItemAsControl(d, 5, &c);
                   // A failure here leaves this step only; the loop then goes on to the next one,
                   // OK.
                   ASSERT_NE(c, nullptr);
                   // The control holds the unit's rank, not its ticks. Setting it does not answer
                   // the dialog, hence the forced item 5 after it.
                   SetControl32BitValue(c, GetRangUniteTempo(kNoirePointee));
                   SetChoixDialogueForce(5, 0);
               },
               Item(1)};
    ASSERT_TRUE(DialogueReglagesValeurs(partition, &marque, true, false));
    EXPECT_EQ(marque.uniteTemps, kNoirePointee);
    EXPECT_NEAR(GetTempoCentiemes(&marque), 80.0f, 0.01f);
}

TEST_F(DialogueTempo, AProgressiveChangeEndingBeforeItsStartEndsTenTicksAfterIt)
{
    // Bars are typed counting from 1: bar 3 starts at 322560, after the start of bar 2 at 161280,
    // so the end is moved to 322570.
    gEtapes = {Item(13), Texte(15, "3"), Texte(18, "2"), Item(1)};
    ASSERT_TRUE(DialogueReglagesValeurs(partition, &marque, true, false));
    EXPECT_EQ(marque.progressif, 1);
    EXPECT_EQ(marque.debut, 2 * kMesure) << "bar 3, beat 1";
    EXPECT_EQ(marque.fin, 2 * kMesure + 10);
}

TEST_F(DialogueTempo, FromAModelTheProgressivePartIsOutOfSightAndCancelKeepsTheMark)
{
    std::vector<int16_t> visibles;
    gEtapes = {[&](DialogPtr d) {
                   // Same order as the expected list below: seven hidden items, then 6 and 3 in
                   // view.
                   for (int16_t item : {13, 15, 20, 21, 27, 31, 36, 6, 3})
                       visibles.push_back(EstItemVisible(d, item) ? 1 : 0);
                   // Gives Cancel an edit to discard.
                   SetTexteChampEdition(d, 6, "200");
               },
               Item(2)};
    const DynamiquePortee avant = marque;
    EXPECT_FALSE(DialogueReglagesValeurs(partition, &marque, false, false));
    EXPECT_EQ(visibles, (std::vector<int16_t>{0, 0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(memcmp(&avant, &marque, sizeof marque), 0);
}

// Below the start tempo the curve runs downwards: a click near the top of
// the pane then means a small value.
TEST(CourbeTempo, ThePaneValuesFollowTheClickAndFlipWhenSlowingDown)
{
    // With the pane from 10 to 110, a click at 35 gives 110 - 35 = 75, or 25 when slowing. Clicks
    // at 0 and 200 fall outside and are held to the nearest edge.
    const struct {
        int16_t v;
        bool ralenti;
        int16_t valeur;
    } cas[] = {{10, false, 100}, {110, false, 0}, {35, false, 75}, {10, true, 0}, {35, true, 25},
               {0, false, 100},  {200, true, 100}};
    for (const auto &c : cas)
        EXPECT_EQ(ValeurCourbeTempo(c.v, 10, 110, c.ralenti), c.valeur) << c.v << (c.ralenti ? " slowing" : "");
    // An end after the start still moves when it is under 10 ticks away.
    EXPECT_EQ(FinChangementTempo(1000, 1005), 1010);
    EXPECT_EQ(FinChangementTempo(1000, 5000), 5000);
    EXPECT_EQ(GetRangUniteTempo(kNoire), 5);
    // Ranks go from long units to short: 50000 is below the dotted quarter's 60480, so it gets the
    // quarter. A length of 1 gets the last rank.
    EXPECT_EQ(GetRangUniteTempo(50000), 5) << "the first unit it is at least";
    EXPECT_EQ(GetRangUniteTempo(1), kNbUnitesTempo - 1);
}

}  // namespace bre_dialogue_tempo_marque_test
