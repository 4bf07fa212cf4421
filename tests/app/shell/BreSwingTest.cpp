// Swing and humanise on a selection: the off-beat eighth is delayed, the
// note before it stretched, the delayed one shortened so it ends in place;
// zero-length elements and unswung staff kinds are left sound.
#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreSwing.h"
#include "Dialogs.h"
#include "Events.h"
#include "DialoguesApplicationTestSupport.h"
#include "MainWindowTestSupport.h"
#include "Resources.h"
#include "Windows.h"
#include "XvfbDisplay.h"
#include "ElementsTestSupport.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string>
#include <vector>

namespace bre_swing_test {

namespace {

// An eighth is half a quarter, 20160 ticks. The percentages of played length below are worked out
// against it.
enum : uint32_t { kNoire = 40320, kCroche = 20160 };

// The reference points into the handle's block. Read it at once and do not keep it across a call
// that may resize or move the elements.
const EltPortee &E(PorteeHdl p, int32_t i) { return ((const EltPortee *)*(*p)->elements)[i]; }

// 161280 ticks are one 4/4 measure, so the range spans four measures and covers the one or two
// that these tests create.
void ToutSelectionner(PartitionHdl p) { (*p)->selection = LongRect{0, (int32_t)(4 * 161280), 0, 0}; }

} // namespace

TEST(Swing, HalfSwingDelaysTheOffBeatEighthBySixteenth)
{
    PorteeQuatreQuatre f(2);
    // Two eighths on beat 1, a quarter on beat 2, a zero-length element.
    AjouteElements(f.portee, {{60, kCroche, 0}, {62, kCroche, 0}, {64, kNoire, 0}, {65, 0, 0}, {67, kNoire, 0}});
    ToutSelectionner(f.partition);
    ASSERT_EQ(AppliqueSwing(f.partition, 50, 0), 1); // 50 % = 64/256 of a quarter

    EXPECT_FLOAT_EQ(E(f.portee, 0).decalageArpege, 0);
    // The first eighth is stretched by the same 10080 ticks that the second one is delayed, so no
    // hole opens between them.
    EXPECT_FLOAT_EQ(E(f.portee, 0).longueurJouee, 150); // 100 + 10080 x 100 / 20160
    EXPECT_FLOAT_EQ(E(f.portee, 1).decalageArpege, 64); // 64 x 40320 / 256 = 10080 ticks
    // 100 - 10080 x 100 / 20160 = 50: the delayed note gives up half its length and still ends
    // where it was written.
    EXPECT_FLOAT_EQ(E(f.portee, 1).longueurJouee, 50);
    // This quarter starts on beat 2, not between beats, so it keeps its place and its length.
    EXPECT_FLOAT_EQ(E(f.portee, 2).decalageArpege, 0);
    EXPECT_FLOAT_EQ(E(f.portee, 2).longueurJouee, 100);
    // Zero duration: no division, the written length.
    EXPECT_FLOAT_EQ(E(f.portee, 3).longueurJouee, 100);
    // 20160 + 20160 + 40320 + 0 = 80640 ticks. Swing changes only how notes are played, and
    // written positions stay the same.
    EXPECT_EQ(PositionDansMesure(f.partition, f.portee, 4), 2 * kNoire);

    (*f.partition)->selection = LongRect{0, (int32_t)kNoire, 0, 0};
    // The range now ends after the first quarter, so it holds just the two eighths. An amount of 0
    // puts them back to plain playing.
    ASSERT_EQ(AppliqueSwing(f.partition, 0, 0), 1);
    for (int32_t i = 0; i < 2; i++) {
        EXPECT_FLOAT_EQ(E(f.portee, i).decalageArpege, 0);
        EXPECT_FLOAT_EQ(E(f.portee, i).longueurJouee, 100);
    }
}

TEST(Swing, RandomDelayStaysWithinItsAmountAndZeroLengthKeeps100)
{
    PorteeQuatreQuatre f(1);
    AjouteElements(f.portee, {{60, kNoire, 0}, {62, 0, 0}, {64, kNoire, 0}});
    const ParametresSwing p = {0, 40};
    // A fixed seed gives the same sequence on every run with the same library, so a failure can be
    // repeated.
    srand(7);
    // The elements are not reset between passes. The delay must therefore be replaced each time,
    // since added delays would soon pass 40.
    for (int essai = 0; essai < 50; essai++) {
        uint8_t drapeau = 1;
        for (int32_t i = 0; i < 3; i++) {
            EXPECT_EQ(SwingElement(f.portee, i, &p, &drapeau), 0);
            // The flag is set to 1 before each pass and must be 0 after every call.
            EXPECT_EQ(drapeau, 0);
            const float delai = E(f.portee, i).decalageArpege, longueur = E(f.portee, i).longueurJouee;
            EXPECT_GE(delai, 0);
            EXPECT_LE(delai, 40);
            if (E(f.portee, i).duree == 0)
                EXPECT_FLOAT_EQ(longueur, 100);
            else
                EXPECT_GE(longueur, 1);
        }
    }
}

TEST(Swing, RemovalResetsAndUnswungStaffKindsAreLeftAlone)
{
    PorteeQuatreQuatre f(1);
    AjouteElements(f.portee, {{60, kCroche, 0}, {62, kCroche, 0}});
    ToutSelectionner(f.partition);
    // 100 % is 128/256 of a quarter, or 20160 ticks. That is a whole eighth, so nothing would be
    // left of the delayed note without the lower limit of 1.
    AppliqueSwing(f.partition, 100, 0);
    ASSERT_FLOAT_EQ(E(f.portee, 1).decalageArpege, 128);
    EXPECT_FLOAT_EQ(E(f.portee, 1).longueurJouee, 1); // 100 - 20160 x 100 / 20160, kept at 1
    CommandeSupprimeSwing(f.partition);
    for (int32_t i = 0; i < 2; i++) {
        EXPECT_FLOAT_EQ(E(f.portee, i).decalageArpege, 0);
        EXPECT_FLOAT_EQ(E(f.portee, i).longueurJouee, 100);
    }

    // Element 1 is the off-beat eighth, which a swung staff would delay. The removal above left
    // its delay at 0, so any change would come from this loop.
    for (TypePortee type : {kPorteeParoles, kPorteeAccords, kPortePisteAudio}) {
        (*f.portee)->type = type;
        const ParametresSwing p = {64, 0};
        SwingElement(f.portee, 1, &p, nullptr);
        EXPECT_FLOAT_EQ(E(f.portee, 1).decalageArpege, 0) << type;
    }
}

namespace {

struct DialogueSwingX : DialoguesApplication {};

// The idle procedure is a plain function without a parameter for test data, so the script of items
// and its position are globals.
std::vector<int16_t> gItems;
size_t gEtape = 0;

void Utilisateur(ContexteDialogue *, int16_t *, Point *, EventRecord *)
{
    // One item is chosen per idle call. Once the script is used up, further calls choose nothing.
    if (gEtape < gItems.size())
        SetChoixDialogueForce(gItems[gEtape], 0);
    gEtape++;
}

void Joue(std::vector<int16_t> items)
{
    gItems = std::move(items);
    gEtape = 0;
    ProcIdleDialogue = Utilisateur;
}

} // namespace

TEST_F(DialogueSwingX, PresetsSetTheSwingAndOnlyOkKeepsThem)
{
    // The -1 values show whether the dialog wrote its answers: OK replaces both, cancel must leave
    // them alone.
    int16_t swing = -1, aleatoire = -1;
    Joue({8, 1}); // the 50 % preset
    ASSERT_TRUE(DialogueSwing(&swing, &aleatoire));
    EXPECT_EQ(swing, 50);
    EXPECT_EQ(aleatoire, 0);

    Joue({9, 2}); // 75 %, then cancel: nothing is answered or kept
    swing = aleatoire = -1;
    EXPECT_FALSE(DialogueSwing(&swing, &aleatoire));
    EXPECT_EQ(swing, -1);

    Joue({6, 1}); // 25 %
    ASSERT_TRUE(DialogueSwing(&swing, &aleatoire));
    EXPECT_EQ(swing, 25);
    // OK alone, with no preset chosen: the 25 can come only from the previous confirmed use.
    Joue({1}); // the dialog opens on the last amount
    ASSERT_TRUE(DialogueSwing(&swing, &aleatoire));
    EXPECT_EQ(swing, 25);
}

}  // namespace bre_swing_test
