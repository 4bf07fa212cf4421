// The metronome dialog on the test's own display: the loop's idle hook
// reads what the dialog shows, types note names and presses items.
#include "BreDialogueMetronome.h"

#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreMetronome.h"
#include "Dialogs.h"
#include "FenetresDocumentTestSupport.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_dialogue_metronome_test {

namespace {

struct Tour {
    std::string cloche, clic; // note names typed (empty: left)
    int16_t item;
};
std::vector<Tour> gTours;
size_t gTour;
// What the dialog showed when it opened: the box, the three radios, the notes.
int32_t gMontre[4];
std::string gNotes[2];

void JoueTour(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = c->dialogue;
    if (gTour == 0) {
        const int16_t items[4] = {3, 4, 7, 10};
        for (int k = 0; k < 4; k++)
            gMontre[k] = GetValeurItem(d, items[k]);
        char t[256];
        GetTexteItem(d, 6, t);
        gNotes[0] = t;
        GetTexteItem(d, 9, t);
        gNotes[1] = t;
    }
    const Tour t = gTour < gTours.size() ? gTours[gTour] : Tour{"", "", 2};
    gTour++;
    if (!t.cloche.empty())
        SetTexteItem(d, 6, t.cloche.c_str());
    if (!t.clic.empty())
        SetTexteItem(d, 9, t.clic.c_str());
    SetChoixDialogueForce(t.item, 0);
}

struct DialogueMetronomeX : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        CreeFenetrePartition(&doc, &partition, 2, 1);
        gTour = 0;
        ProcIdleDialogue = JoueTour;
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        OublieReglagesMetronome(partition);
        FermeToutesFenetres();
    }
};

TEST_F(DialogueMetronomeX, OkStoresTheSwitchTheModeAndTheNotes)
{
    doc->modifie = 0;
    const ReglagesMetronome avant = *GetReglagesMetronome(partition);
    // Off, mode 1, bell 34 and click 33 are what a new score shows. A note
    // name that reads as no note keeps the dialog open.
    gTours = {{"", "", 3}, {"", "", 10}, {"zz", "", 1}, {"C4", "D4", 1}};
    EXPECT_TRUE(DialogueMetronome(doc));
    EXPECT_EQ(gTour, 4u);
    EXPECT_EQ(gMontre[0], avant.actif);
    EXPECT_EQ(gMontre[1], 0);
    EXPECT_EQ(gMontre[2], 1);
    EXPECT_EQ(gMontre[3], 0);
    EXPECT_FALSE(gNotes[0].empty());
    const ReglagesMetronome *r = GetReglagesMetronome(partition);
    EXPECT_EQ(r->actif, avant.actif ? 0 : 1);
    EXPECT_EQ(r->mode, kMetronomeGroupes);
    EXPECT_EQ(r->hauteurCloche, 60);
    EXPECT_EQ(r->hauteurClic, 62);
    EXPECT_TRUE(doc->modifie);
}

TEST_F(DialogueMetronomeX, CancelStoresNothing)
{
    doc->modifie = 0;
    const ReglagesMetronome avant = *GetReglagesMetronome(partition);
    gTours = {{"", "", 3}, {"", "", 4}, {"C4", "C4", 2}};
    EXPECT_FALSE(DialogueMetronome(doc));
    const ReglagesMetronome *r = GetReglagesMetronome(partition);
    EXPECT_EQ(r->actif, avant.actif);
    EXPECT_EQ(r->mode, avant.mode);
    EXPECT_EQ(r->hauteurCloche, avant.hauteurCloche);
    EXPECT_FALSE(doc->modifie);
}

} // namespace

}  // namespace bre_dialogue_metronome_test
