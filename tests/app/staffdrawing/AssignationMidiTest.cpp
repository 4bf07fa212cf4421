// Callbacks of the MIDI assignment dialogs: keys act on the first list and
// each list is freed with its own item only.
#include "AssignationMidi.h"
#include "DialogTestSupport.h"
#include "Events.h"
#include "BreListes.h"
#include "MainWindowTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

namespace assignation_midi_test {

namespace {

// A dialog with lists over items 3 and 5, built in memory.
class ListesAssignation : public ::testing::Test {
protected:
    // Being a fixture member, the display outlives TearDown, which still disposes the lists and
    // the dialog.
    XvfbDisplay x;
    DialogPtr dialogue = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(640, 480));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        dialogtest::RegisterDefinitions({23, 17, 18, 62});
        using dialogtest::DitlItem;
        // Dialog items are numbered from 1 in this order, so the two list areas are items 3 and 5.
        // An entry inserted before them would shift the numbers used below and in the tests.
        std::vector<DitlItem> items = {{{230, 200, 250, 280}, 4, "OK"},
                                       {{230, 100, 250, 180}, 4, "Cancel"},
                                       {{20, 20, 200, 150}, 0, ""},
                                       {{20, 160, 40, 170}, 8, ""},
                                       {{20, 180, 200, 300}, 0, ""}};
        const Rect bornes = {40, 40, 300, 360};
        dialogue = NewDialog(nullptr, &bornes, "MIDI", 1, 5, (WindowPtr)-1, 0, 0, dialogtest::MakeDITL(items));
        ASSERT_NE(dialogue, nullptr);
        gListeAssignationMidi1 = CreeListeItem(dialogue, 3, nullptr, nullptr, nullptr, nullptr, 1);
        gListeAssignationMidi2 = CreeListeItem(dialogue, 5, nullptr, nullptr, nullptr, nullptr, 2);
        ASSERT_NE(gListeAssignationMidi1, nullptr);
        ASSERT_NE(gListeAssignationMidi2, nullptr);
        for (const char *t : {"Channel 1", "Channel 2", "Channel 3"}) {
            AjouteCelluleFin(gListeAssignationMidi1, t);
            AjouteCelluleFin(gListeAssignationMidi2, t);
        }
    }
    // Also runs when an ASSERT in SetUp fails, so dialogue may still be null here. The lists go
    // before the dialog they were created in.
    void TearDown() override
    {
        DisposeListe(&gListeAssignationMidi1);
        DisposeListe(&gListeAssignationMidi2);
        if (dialogue)
            DisposeDialog(dialogue);
    }
};

// Only the character code is set: the key code and the modifiers stay 0.
EventRecord Touche(uint8_t c)
{
    EventRecord e = {};
    e.what = keyDown;
    e.message = c;
    return e;
}

} // namespace

TEST_F(ListesAssignation, ArrowKeysMoveTheFirstListOnly)
{
    // Both lists start on row 0, so a key that reached the second list as well would show as row 1
    // there.
    SelectLigne(gListeAssignationMidi1, 0);
    SelectLigne(gListeAssignationMidi2, 0);
    // 0x1F is the Mac character code of the down arrow.
    EventRecord bas = Touche(0x1F);
    EXPECT_TRUE(TraiteToucheAssignationMidi(dialogue, &bas));
    EXPECT_EQ(GetLigneSelectionnee(gListeAssignationMidi1), 1);
    EXPECT_EQ(GetLigneSelectionnee(gListeAssignationMidi2), 0);
}

TEST_F(ListesAssignation, EachListIsFreedWithItsOwnItem)
{
    // Counted after SetUp opened both lists, so the checks below are relative: one less after item
    // 5, two less after item 3.
    const int32_t ouvertes = GetNbListesOuvertes();
    // Items 4 and 1 carry no list, so both lists must survive these calls.
    DisposeListesAssignationMidi(dialogue, 4);
    DisposeListesAssignationMidi(dialogue, 1);
    EXPECT_NE(gListeAssignationMidi1, nullptr);
    EXPECT_NE(gListeAssignationMidi2, nullptr);
    DisposeListesAssignationMidi(dialogue, 5);
    EXPECT_EQ(gListeAssignationMidi2, nullptr);
    EXPECT_NE(gListeAssignationMidi1, nullptr);
    EXPECT_EQ(GetNbListesOuvertes(), ouvertes - 1);
    DisposeListesAssignationMidi(dialogue, 3);
    EXPECT_EQ(gListeAssignationMidi1, nullptr);
    // A list already gone is left alone.
    DisposeListesAssignationMidi(dialogue, 3);
    EXPECT_EQ(GetNbListesOuvertes(), ouvertes - 2);
}

}  // namespace assignation_midi_test
