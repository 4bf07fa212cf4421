// The name dialogs run on the test's display with the application's
// resources, the user played by the dialog loop's idle hook: previews undone
// by Cancel, pop-up choices stored as entry - 2, the display mode and the
// angles wrapped by the wheel, a preview that cannot keep a copy switched
// off, staff groups, and the audio track dialog given to every track.
#include "DialoguesNoms.h"

#include "Annulation.h"
#include "Memory.h"
#include "BreItems.h"
#include "BreChampsEdition.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "ClicPartitionTestSupport.h"
#include "DialoguesApplicationTestSupport.h"
#include "GroupesPortees.h"
#include "PopupTestSupport.h"
#include "TypesPortees.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace dialogues_noms_test {

namespace {

// One call per loop turn, with the turn's number; it forces the item the
// user "hits" with SetChoixDialogueForce.
std::function<void(DialogPtr, int)> gScript;
// Turn number passed to gScript, raised at each call. SetUp puts it back to 0, but a second dialog
// opened in the same test goes on counting unless the test resets it first.
int gTour = 0;

void Idle(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    // With no script set the hook does nothing, so no item is forced. The post-increment gives the
    // first turn of a dialog the number 0.
    if (gScript)
        gScript(contexte->dialogue, gTour++);
}

void Frappe(int16_t item) { SetChoixDialogueForce(item, 0); }

// The text of a name or offset field.
std::string Texte(DialogPtr d, int16_t item)
{
    char t[256];
    LitTexteCourtChampEdition(d, item, t);
    return t;
}

// A disabled item is told by the itemDisable flag, which the dialog's item list keeps in the type
// word together with the item's kind; the handle and rectangle are fetched only because GetDItem
// returns them too.
Boolean EstDesactive(DialogPtr d, int16_t item)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(d, item, &type, &h, &r);
    return (type & itemDisable) != 0;
}

struct NomsDialogue : DialoguesApplication {
    DocumentClicPartition f{2, 2};
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        gTour = 0;
        gScript = nullptr;
        // This hook is what plays gScript, so it has to be in place before a test opens its
        // dialog.
        ProcIdleDialogue = Idle;
        Portee *p = *f.Portee(0);
        strcpy(p->nom, "Flute");
        p->nom2[0] = 0;
        // Offsets 3 and 4, angle 10 and display mode 2 are not zero, so a Cancel that merely
        // cleared these fields would fail the checks.
        p->positionsNom[0] = 3;
        p->positionsNom[1] = 4;
        p->drapeauxNom = 10;
        p->drapeauxNom2 = 0;
        p->octetsNom2[0] = 0;
        p->octetsNom2[1] = 0;
        p->modeNom = 2;
    }
    void TearDown() override
    {
        // The scripts capture the locals of their test by reference, so none may stay callable
        // once the test is over. The pop-up answer is shared as well and goes back to 0, a pop-up
        // closed without a choice.
        gScript = nullptr;
        RepondPopups(0);
        DialoguesApplication::TearDown();
    }
};

TEST_F(NomsDialogue, PreviewThenCancelPutsTheNamesBack)
{
    gScript = [&](DialogPtr d, int tour) {
        if (tour == 0) {
            EXPECT_EQ(Texte(d, 4), "Flute");
            EXPECT_EQ(Texte(d, 6), "3");
            SetTexteChampEdition(d, 4, "Piccolo");
            SetTexteChampEdition(d, 6, "-12");
            // The wheel wraps past 359 and below 0, once each way.
            EXPECT_TRUE(MoletteAngleNomsPortee(d, 15, 355));
            // The staff's first angle starts at 10: 10 + 355 = 365, and 365 - 360 = 5.
            EXPECT_EQ(GetAngleNomDialogue(0), 5);
            EXPECT_TRUE(MoletteAngleNomsPortee(d, 15, -10));
            // 5 - 10 = -5, and -5 + 360 = 355.
            EXPECT_EQ(GetAngleNomDialogue(0), 355);
            EXPECT_TRUE(MoletteAngleNomsPortee(d, 16, -1));
            // Item 16 turns the second angle, which starts at 0, so one step down gives 359 and
            // leaves the first angle alone.
            EXPECT_EQ(GetAngleNomDialogue(1), 359);
            // Item 4 is the name field, not an angle, so the wheel is refused there.
            EXPECT_FALSE(MoletteAngleNomsPortee(d, 4, 1));
            // Item 3 is the preview: on the next turn the dialog is still open and the staff
            // already holds the typed values.
            Frappe(3);
        } else if (tour == 1) {
            const Portee *p = *f.Portee(0);
            EXPECT_STREQ(p->nom, "Piccolo");
            // The cast reads the stored offset as a signed number, so that -12 compares as -12.
            EXPECT_EQ((int16_t)p->positionsNom[0], -12);
            EXPECT_EQ(p->drapeauxNom, 355);
            EXPECT_EQ(p->drapeauxNom2, 359);
            // Item 2 is Cancel. It comes after the preview has changed the staff, so the dialog
            // has real changes to take back and not just fields to forget.
            Frappe(2);
        }
    };
    EXPECT_FALSE(DialogueNomsPortee(f.doc, f.Portee(0)));
    const Portee *p = *f.Portee(0);
    EXPECT_STREQ(p->nom, "Flute");
    EXPECT_EQ(p->positionsNom[0], 3);
    EXPECT_EQ(p->positionsNom[1], 4);
    EXPECT_EQ(p->drapeauxNom, 10);
    EXPECT_EQ(p->drapeauxNom2, 0);
    // The score must still have its two staves, so the cancelled preview has not left an extra one
    // behind.
    EXPECT_EQ((*f.partition)->nbPortees, 2);
}

TEST_F(NomsDialogue, OkStoresChoicesAndItsUndoGoesBackPastThePreview)
{
    gScript = [&](DialogPtr d, int tour) {
        switch (tour) {
        case 0:
            // The answer is set before the item is hit, because the pop-up opened by that item
            // takes it. Entry 1 is stored as 1 - 2 = -1.
            RepondPopups(1); // the first position entry
            Frappe(5);
            break;
        case 1:
            RepondPopups(3);
            Frappe(17);
            break;
        case 2:
            RepondPopups(0); // a pop-up closed without a choice changes nothing
            Frappe(17);
            break;
        case 3:
            Frappe(11);
            break;
        case 4:
            // The short name goes through a preview before OK, so the staff is already changed
            // when OK records its undo.
            SetTexteChampEdition(d, 8, "Fl.");
            Frappe(3);
            break;
        default:
            Frappe(1);
        }
    };
    EXPECT_TRUE(DialogueNomsPortee(f.doc, f.Portee(0)));
    const Portee *p = *f.Portee(0);
    EXPECT_EQ((int8_t)p->octetsNom2[0], -1);
    // Entry 3 gives 3 - 2 = 1. Had the pop-up closed without a choice been stored, this would be 0
    // - 2 = -2.
    EXPECT_EQ((int8_t)p->octetsNom2[1], 1);
    EXPECT_EQ(p->modeNom, 0);
    EXPECT_STREQ(p->nom2, "Fl.");
    EXPECT_STREQ(p->nom, "Flute");

    // A single undo must reach the staff as it was before the dialog. An undo that went back only
    // to the preview would leave "Fl." in the short name.
    AnnuleDerniereAction(f.doc);
    // The staff is fetched again, since a pointer taken before the undo need not still point to
    // its data.
    p = *f.Portee(0);
    EXPECT_STREQ(p->nom2, "");
    EXPECT_EQ(p->modeNom, 2);
    EXPECT_EQ(p->octetsNom2[0], 0);
}

TEST_F(NomsDialogue, APreviewWithoutACopyIsSwitchedOffNotApplied)
{
    gScript = [&](DialogPtr d, int tour) {
        if (tour == 0) {
            SetTexteChampEdition(d, 4, "Piccolo");
            TeloSetMemErrorBox(0); // the out-of-memory box is the user's, not the test's
            WinterSysFailAllocations(0, 2); // the copy's first request fails
            Frappe(3);
        } else if (tour == 1) {
            // Allocations work again before the checks, so the failure touches the preview alone
            // and the dialog can close normally.
            WinterSysFailAllocations(0, 0);
            EXPECT_TRUE(EstDesactive(d, 3));
            EXPECT_STREQ((*f.Portee(0))->nom, "Flute");
            Frappe(2);
        }
    };
    // The setting outlives the dialog, so its value is kept here and put back after the run.
    const Boolean boite = TeloGetMemErrorBox();
    EXPECT_FALSE(DialogueNomsPortee(f.doc, f.Portee(0)));
    // Repeated outside the script, so that allocations do not go on failing if the dialog closed
    // before turn 1.
    WinterSysFailAllocations(0, 0);
    TeloSetMemErrorBox(boite);
    EXPECT_STREQ((*f.Portee(0))->nom, "Flute");
}

TEST_F(NomsDialogue, GroupNamesOffsetsAndAngles)
{
    const int16_t g = NouveauGroupeNomme(f.partition, 0, 0, 0, 1, 0, "Strings", "Str.");
    ASSERT_GE(g, 0);
    GetGroupePortees(f.partition, g)->rotationNomLong = -90;
    gScript = [&](DialogPtr d, int tour) {
        if (tour == 0) {
            EXPECT_EQ(Texte(d, 4), "Strings");
            EXPECT_EQ(Texte(d, 7), "Str.");
            EXPECT_EQ(GetAngleNomDialogue(0), 270); // stored -90 shown within 0..359
            SetTexteChampEdition(d, 4, "Winds");
            SetTexteChampEdition(d, 9, "7");
            // The short name's angle starts at 0, so 0 - 30 wraps to 330, checked after OK.
            EXPECT_TRUE(MoletteAngleNomsGroupe(d, 11, -30));
            // Item 15 is an angle in the staff dialog but not in this one.
            EXPECT_FALSE(MoletteAngleNomsGroupe(d, 15, 1));
            Frappe(3);
        } else if (tour == 1) {
            EXPECT_STREQ(GetGroupePortees(f.partition, g)->nomLong, "Winds");
            Frappe(1);
        }
    };
    EXPECT_TRUE(DialogueNomsGroupe(f.doc, g));
    const GroupePortees *groupe = GetGroupePortees(f.partition, g);
    ASSERT_NE(groupe, nullptr);
    EXPECT_STREQ(groupe->nomLong, "Winds");
    EXPECT_STREQ(groupe->nomCourt, "Str.");
    EXPECT_EQ(groupe->nomCourtY, 7);
    // The wheel never turned this angle, yet OK stores the value shown, -90 + 360 = 270, in place
    // of -90.
    EXPECT_EQ(groupe->rotationNomLong, 270);
    EXPECT_EQ(groupe->rotationNomCourt, 330);
    EXPECT_FALSE(DialogueNomsGroupe(f.doc, 9)); // no such group: no dialog
}

TEST_F(NomsDialogue, AudioTrackSettingsGoToEveryTrackWhenAsked)
{
    // Both tracks start with the same display bytes, so a change found on staff 1 can only come
    // from the dialog opened on staff 0.
    for (int16_t k = 0; k < 2; k++) {
        Portee *p = *f.Portee(k);
        p->type = kPortePisteAudio;
        memset(p->affichagePiste, 0, sizeof p->affichagePiste);
        p->affichagePiste[0] = 1;
        p->affichagePiste[3] = 1;
    }
    (*f.Portee(1))->modeNom = 1;
    gScript = [&](DialogPtr d, int tour) {
        switch (tour) {
        case 0:
            EXPECT_EQ(Texte(d, 3), "Flute");
            // Staff 0 still has the fixture's display mode 2, which this button stands for.
            EXPECT_EQ(GetValeurItem(d, 7), 1); // every system
            EXPECT_EQ(GetValeurItem(d, 10), 1);
            EXPECT_EQ(GetValeurItem(d, 15), 0);
            SetTexteChampEdition(d, 3, "Voice take");
            RepondPopups(3);
            Frappe(4);
            break;
        case 1:
            Frappe(15); // time shown
            break;
        case 2:
            Frappe(10); // frame hidden
            break;
        // This turn and the next choose display mode 1 and ask for the settings to go to every
        // track.
        case 3:
            Frappe(6);
            break;
        case 4:
            Frappe(17);
            break;
        default:
            Frappe(1);
        }
    };
    EXPECT_TRUE(DialogueNomPortee(f.Portee(0)));
    const Portee *a = *f.Portee(0), *b = *f.Portee(1);
    EXPECT_STREQ(a->nom, "Voice take");
    EXPECT_EQ((int8_t)a->octetsNom2[0], 1);
    // Byte 0 went from 1 to 0 with the frame and byte 5 from 0 to 1 with the time; byte 3 was not
    // touched and keeps its 1. Staff 1 had mode 1 from the start, so the mode check shows a change
    // on staff 0 only.
    for (const Portee *p : {a, b}) {
        EXPECT_EQ(p->modeNom, 1);
        EXPECT_EQ(p->affichagePiste[0], 0);
        EXPECT_EQ(p->affichagePiste[3], 1);
        EXPECT_EQ(p->affichagePiste[5], 1);
    }
    EXPECT_STRNE(b->nom, "Voice take"); // the name stays the staff's own

    // A second dialog, cancelled on its first turn, must leave the name stored by the first one's
    // OK.
    gTour = 0;
    gScript = [&](DialogPtr, int) { Frappe(2); };
    EXPECT_FALSE(DialogueNomPortee(f.Portee(0)));
    EXPECT_STREQ((*f.Portee(0))->nom, "Voice take");
}

} // namespace

}  // namespace dialogues_noms_test
