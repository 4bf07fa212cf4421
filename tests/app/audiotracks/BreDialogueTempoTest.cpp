// The score tempo dialog on the test's own display: the loop's idle hook
// plays the user's part, moving the sliders and answering items.
#include "BreDialogueTempo.h"

#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BreItems.h"
#include "BreTempo.h"
#include "Controls.h"
#include "Dialogs.h"
#include "BREDYNAMICS.h"
#include "FenetresDocumentTestSupport.h"
#include "PorteeTempo.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace bre_dialogue_tempo_test {

namespace {

TEST(NomsTempo, EachNameCoversItsRange)
{
    const struct {
        int32_t tempo;
        int16_t entree;
    } kCas[] = {{1, 1}, {59, 1}, {60, 2}, {71, 2}, {72, 3}, {82, 3}, {83, 4}, {101, 4},
                {102, 5}, {124, 5}, {125, 6}, {176, 6}, {177, 7}, {197, 7}, {198, 8}, {400, 8}};
    for (const auto &c : kCas)
        EXPECT_EQ(GetIndexNomTempo(c.tempo), c.entree) << c.tempo;
}

// One loop turn: the item whose control takes a value (0 none), the
// value, a number typed into the tempo field (0 none), then the item the
// turn answers.
struct Tour {
    int16_t curseur;
    int32_t valeur;
    int16_t tape;
    int16_t item;
};
std::vector<Tour> gTours;
size_t gTour;
PartitionHdl gPartition;
// The score's tempo seen at each turn, before the turn's move.
std::vector<float> gTempos;
int32_t gDepartFraction;

void JoueTour(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    gTempos.push_back(GetTempoPartition(gPartition));
    if (gTour == 0) {
        ControlHandle f = nullptr;
        GetDialogItemAsControl(c->dialogue, 5, &f);
        gDepartFraction = f ? GetControl32BitValue(f) : -1;
    }
    // Past the script the dialog is cancelled, so a fault cannot hang.
    const Tour t = gTour < gTours.size() ? gTours[gTour] : Tour{0, 0, 0, 2};
    gTour++;
    if (t.curseur) {
        ControlHandle ctl = nullptr;
        GetDialogItemAsControl(c->dialogue, t.curseur, &ctl);
        if (ctl)
            SetControl32BitValue(ctl, t.valeur);
    }
    if (t.tape)
        SetNombreItem(c->dialogue, 4, t.tape);
    SetChoixDialogueForce(t.item, 0);
}

struct DialogueTempoX : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        CreeFenetrePartition(&doc, &partition, 4, 2);
        (*partition)->tempo = 120;
        (*partition)->tempoFraction = 65535;
        ASSERT_GE(AjouteMarqueTempo(partition, nullptr, 40320, 60.0f), 0);
        gPartition = partition;
        gTour = 0;
        gTempos.clear();
        ProcIdleDialogue = JoueTour;
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        FermeToutesFenetres();
    }
    float Marque() const
    {
        PorteeHdl p = (*partition)->portees[0];
        return GetTempoMarque(&((DynamiquePortee *)*(*p)->nuances)[0]);
    }
};

// Every move applies at once, the marks follow the base tempo, and OK
// keeps it all.
TEST_F(DialogueTempoX, MovesApplyAtOnceAndOkKeepsThem)
{
    gTours = {{3, 90, 0, 3}, {5, 50, 0, 5}, {0, 0, 150, 4}, {0, 0, 0, 1}};
    EXPECT_TRUE(DialogueTempo(partition));
    EXPECT_EQ(gDepartFraction, 100) << "a fraction of 65535 shows 100";
    ASSERT_EQ(gTempos.size(), 4u);
    EXPECT_FLOAT_EQ(gTempos[1], 90.0f + 65535.0f / 65535.0f) << "live on the slider";
    EXPECT_NEAR(gTempos[2], 90.5f, 0.001f);
    EXPECT_NEAR(gTempos[3], 150.5f, 0.001f) << "the typed number";
    EXPECT_EQ((*partition)->tempo, 150);
    EXPECT_EQ((*partition)->tempoFraction, 32767);
    EXPECT_NEAR(Marque(), 60.0f * 150.5f / 121.0f, 0.02f) << "the mark scaled with the base tempo";
}

// A typed tempo past the slider's range is held at its end.
TEST_F(DialogueTempoX, ATypedTempoStaysInTheSlidersRange)
{
    gTours = {{0, 0, 2000, 4}, {0, 0, 0, 1}};
    EXPECT_TRUE(DialogueTempo(partition));
    EXPECT_EQ((*partition)->tempo, 400);
}

// With the check box cleared the marks stay; Cancel after several changes
// puts the tempo back.
TEST_F(DialogueTempoX, CancelPutsTheScoreBackAndTheBoxKeepsTheMarks)
{
    gTours = {{0, 0, 0, 6}, {3, 200, 0, 3}, {0, 0, 0, 1}};
    EXPECT_TRUE(DialogueTempo(partition));
    EXPECT_EQ((*partition)->tempo, 200);
    EXPECT_NEAR(Marque(), 60.0f, 0.01f) << "the box cleared: marks unchanged";

    (*partition)->tempo = 120;
    gTour = 0;
    gTempos.clear();
    gTours = {{3, 80, 0, 3}, {5, 20, 0, 5}, {0, 0, 0, 2}};
    EXPECT_FALSE(DialogueTempo(partition));
    EXPECT_EQ((*partition)->tempo, 120);
    EXPECT_EQ((*partition)->tempoFraction, 65535);
    EXPECT_NEAR(Marque(), 60.0f, 0.01f) << "Cancel restores the marks too";
}

} // namespace

}  // namespace bre_dialogue_tempo_test
