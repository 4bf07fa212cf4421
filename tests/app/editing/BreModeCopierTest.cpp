// The paste mode dialog driven through its loop: the boxes show the user's
// mask, a click toggles one box, a shift-click sets or clears all twelve,
// OK stores the boxes in both masks and Cancel leaves both alone.
#include "BreClavierEtat.h"
#include "BreItems.h"
#include "BreModeCopier.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "Preferences.h"

#include <gtest/gtest.h>

#include <vector>

namespace bre_mode_copier_test {

namespace {

using namespace etapes_dialogue;

struct ModeCopier : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        ProcIdleDialogue = JoueEtape;
        Prefs.ModeCopierColler = 0x0F0;
        Prefs.ModeCopierCollerBak = 0x005;
    }
    void TearDown() override
    {
        LibereEtatShift();
        DialoguesApplication::TearDown();
    }
};

// A step that reads the twelve boxes into `cases`.
std::function<bool(DialogPtr)> LitCases(std::vector<int> *cases)
{
    return [cases](DialogPtr d) {
        cases->clear();
        for (int16_t item = 3; item <= 14; item++)
            cases->push_back((int)GetValeurItem(d, item));
        return true;
    };
}

} // namespace

TEST_F(ModeCopier, TheBoxesShowTheUsersMaskAndOKStoresThemInBoth)
{
    std::vector<int> cases;
    gEtapes = {LitCases(&cases), [](DialogPtr) { return Choisit(3); }, [](DialogPtr) { return Choisit(4); },
               [](DialogPtr) { return Choisit(1); }};
    ASSERT_TRUE(DialogueModeCopierColler());
    EXPECT_EQ(cases, (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "the user's mask, not the one in force";
    EXPECT_EQ(Prefs.ModeCopierColler, 0x006u);
    EXPECT_EQ(Prefs.ModeCopierCollerBak, 0x006u);
}

TEST_F(ModeCopier, AShiftClickSetsOrClearsAllTwelve)
{
    std::vector<int> tous, aucun;
    gEtapes = {[](DialogPtr) {
                   ForceEtatShift(1);
                   return Choisit(4); // off before: all on
               },
               LitCases(&tous), [](DialogPtr) { return Choisit(3); }, // on now: all off
               LitCases(&aucun), [](DialogPtr) {
                   LibereEtatShift();
                   return Choisit(14);
               },
               [](DialogPtr) { return Choisit(1); }};
    ASSERT_TRUE(DialogueModeCopierColler());
    EXPECT_EQ(tous, std::vector<int>(12, 1));
    EXPECT_EQ(aucun, std::vector<int>(12, 0));
    EXPECT_EQ(Prefs.ModeCopierColler, 0x800u) << "then the last box alone";
}

TEST_F(ModeCopier, CancelLeavesBothMasks)
{
    gEtapes = {[](DialogPtr) { return Choisit(3); }, [](DialogPtr) { return Choisit(2); }};
    EXPECT_FALSE(DialogueModeCopierColler());
    EXPECT_EQ(Prefs.ModeCopierColler, 0x0F0u);
    EXPECT_EQ(Prefs.ModeCopierCollerBak, 0x005u);
}

}  // namespace bre_mode_copier_test
