// Velocity changes of the selection: the four rules, their bounds, the
// ramp restarting on each staff, and the change made as one undo unit.
#include "Annulation.h"
#include "BreItems.h"
#include "DialoguesApplicationTestSupport.h"
#include "ModeleTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "SSELECT.h"
#include "TempsElements.h"
#include "Velocite.h"
#include "DialogueVelocite.h"

#include <gtest/gtest.h>

#include <vector>

namespace velocite_test {

namespace {

// Length of a quarter note in the score's time units; note starts and selection bounds both count
// in it, so three quarters start at 0, 40320 and 80640.
const int32_t kNoire = 40320;

// Copies the velocities out of the staff, so a list taken earlier doesn't follow later changes.
std::vector<int> Velocites(PorteeHdl p)
{
    std::vector<int> v;
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        v.push_back(((const EltPortee *)*(*p)->elements)[i].velocite);
    return v;
}

// Writes straight into the elements, outside any velocity rule. The cast keeps the low eight bits,
// so v must lie within 0 to 255.
void SetVelocites(PorteeHdl p, int v)
{
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        ((EltPortee *)*(*p)->elements)[i].velocite = (uint8_t)v;
}

// A document score of two staves of three quarter notes each, all selected.
struct Score {
    SDoc *doc;
    PartitionHdl partition;
    // With three notes the selection ends at 100800, halfway through the last one, which still
    // counts as selected.
    explicit Score(int notes = 3)
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 2);
        for (int s = 0; s < 2; s++) {
            AjouteElements(Portee(s), std::vector<ElementTest>((size_t)notes, {60, kNoire, 0}));
            SetVelocites(Portee(s), 100);
        }
        (*partition)->selection = {0, notes * kNoire - kNoire / 2, 0, 1};
        // The settings are a global shared by all tests; resetting them here means a test must set
        // its own after building its Score, or they are overwritten.
        gReglagesVelocite = {64, 100, 64, 64, 0};
    }
    // The document goes last because the two calls before it still need it.
    ~Score()
    {
        EffaceUnitsDocument(doc);
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
    PorteeHdl Portee(int s) const { return (*partition)->portees[s]; }
    // Runs the rule element by element without AppliqueVelociteSelection, which has its own test.
    // DebutChangementVelocite precedes each pass, so a second pass on the same Score starts its
    // ramp afresh.
    void Applique(int16_t regle)
    {
        DebutChangementVelocite();
        AppliqueSurSelection(partition, AppliqueVelociteElement, nullptr, regle, 0, nullptr);
    }
};

} // namespace

TEST(Velocite, EachRuleStaysWithinTheMidiRange)
{
    struct Cas {
        int16_t regle;
        ReglagesVelocite reglages;
        int avant, apres;
    };
    // The 101 row pins the rounding: 50% gives 50.5, expected as 50. An offset of -200 on 100
    // would give -100 and stops at 0; a fixed 300 stops at 127.
    const Cas cas[] = {
        {kRegleVelociteFixe, {90, 100, 64, 64, 0}, 100, 90},
        {kRegleVelociteFixe, {300, 100, 64, 64, 0}, 100, 127},
        {kRegleVelocitePourcentage, {64, 150, 64, 64, 0}, 100, 127},
        {kRegleVelocitePourcentage, {64, 50, 64, 64, 0}, 101, 50},
        {kRegleVelocitePourcentage, {64, 0, 64, 64, 0}, 100, 0},
        // A product past 16 bits saturates instead of wrapping to silence.
        {kRegleVelocitePourcentage, {64, 30000, 64, 64, 0}, 127, 127},
        {kRegleVelociteDecalage, {64, 100, 64, 64, -200}, 100, 0},
        {kRegleVelociteDecalage, {64, 100, 64, 64, 10}, 100, 110},
        {kRegleVelociteDecalage, {64, 100, 64, 64, 32767}, 127, 127},
    };
    for (const Cas &c : cas) {
        Score f;
        // Only the first staff gets the starting value and is checked; the second stays at 100
        // before the rule runs.
        SetVelocites(f.Portee(0), c.avant);
        gReglagesVelocite = c.reglages;
        f.Applique(c.regle);
        EXPECT_EQ(Velocites(f.Portee(0)), std::vector<int>(3, c.apres)) << "rule " << c.regle << " on " << c.avant;
    }
}

TEST(Velocite, ARampRunsAcrossEachStaffFromItsFirstSelectedNote)
{
    Score f;
    gReglagesVelocite.debutRampe = 20;
    gReglagesVelocite.finRampe = 100;
    f.Applique(kRegleVelociteRampe);
    // The middle note lies halfway: 20 + (100 - 20) / 2 = 60. The second staff must start again at
    // 20 rather than carry on from 100.
    EXPECT_EQ(Velocites(f.Portee(0)), (std::vector<int>{20, 60, 100}));
    EXPECT_EQ(Velocites(f.Portee(1)), (std::vector<int>{20, 60, 100}));

    // A diminuendo over a selection starting on the second note.
    SetVelocites(f.Portee(0), 100);
    (*f.partition)->selection = {kNoire, 3 * kNoire - kNoire / 2, 0, 0};
    // Two notes remain in the range, so they take the two ends, 90 and 10; the first note, outside
    // it, keeps 100.
    gReglagesVelocite.debutRampe = 90;
    gReglagesVelocite.finRampe = 10;
    f.Applique(kRegleVelociteRampe);
    EXPECT_EQ(Velocites(f.Portee(0)), (std::vector<int>{100, 90, 10}));
}

// With a single note the ramp has no length to interpolate over; the start value, 33, wins over
// the end value, 99.
TEST(Velocite, AOneNoteSelectionTakesTheRampStart)
{
    Score f(1);
    gReglagesVelocite.debutRampe = 33;
    gReglagesVelocite.finRampe = 99;
    f.Applique(kRegleVelociteRampe);
    EXPECT_EQ(Velocites(f.Portee(0)), std::vector<int>{33});
}

class VelociteDocument : public AvecDocuments {};

TEST_F(VelociteDocument, TheSelectionCommandIsOneUndoUnit)
{
    SDoc *doc = DocumentTest();
    PartitionHdl partition = doc->partitionCourante;
    PorteeHdl portee = (*partition)->portees[0];
    SetVelocites(portee, 100);
    (*partition)->selection = {0, 5 * kNoire, 0, 0};
    gReglagesVelocite = {12, 100, 64, 64, 0};
    AppliqueVelociteSelection(doc, kRegleVelociteFixe);
    // The staff is reached again through the document instead of the earlier handle, so the check
    // reads whatever score is current after the command or the undo.
    EXPECT_EQ(Velocites((*doc->partitionCourante)->portees[0]), std::vector<int>(4, 12));
    // A single undo must restore all four notes; one unit per note would leave some at 12.
    AnnuleDerniereAction(doc);
    EXPECT_EQ(Velocites((*doc->partitionCourante)->portees[0]), std::vector<int>(4, 100));
    LibereDocumentNatif(doc);
}

namespace {

// The user's part: a hit on the percentage's value, 50 typed there, then OK
// (or Cancel); what the radio buttons showed after the hit.
struct ScriptVelocite {
    // Step counter, advanced at each idle call of the dialog.
    int tour = 0;
    // Item that closes the dialog: 1 for OK, 2 for Cancel.
    int16_t fin = 1;
    // -1 marks a button not read yet, distinct from 0 for one that is off.
    int32_t radios[4] = {-1, -1, -1, -1};
} gScriptVelocite;

// Installed as ProcIdleDialogue, it plays one step per call, so the dialog handles the forced hit
// on item 6 before the next call reads the buttons.
void JoueVelocite(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = contexte->dialogue;
    ScriptVelocite &s = gScriptVelocite;
    switch (s.tour++) {
    case 0:
        SetChoixDialogueForce(6, 0);
        break;
    case 1: {
        const int16_t radios[] = {3, 5, 7, 10};
        for (int k = 0; k < 4; k++)
            s.radios[k] = GetValeurItem(d, radios[k]);
        SetNombreItem(d, 6, 50);
        SetChoixDialogueForce(s.fin, 0);
        break;
    }
    default:
        break;
    }
}

struct DialogueVelociteX : DialoguesApplication {};

} // namespace

TEST_F(DialogueVelociteX, HittingAValueChoosesItsRuleAndOKChangesTheSelection)
{
    Score f;
    ProcIdleDialogue = JoueVelocite;
    // A fresh script puts the step back to 0; without it the next dialog would fall into the
    // default case and get no answer.
    gScriptVelocite = ScriptVelocite();
    gScriptVelocite.fin = 2;
    // 50 was typed before Cancel, so the unchanged notes and percentage show that the entry is
    // dropped. The OK run below relies on both still being 100.
    EXPECT_FALSE(DialogueVelocite(f.doc));
    EXPECT_EQ(Velocites(f.Portee(0)), std::vector<int>(3, 100));
    EXPECT_EQ(gReglagesVelocite.pourcentage, 100) << "cancel keeps the settings";

    gScriptVelocite = ScriptVelocite();
    ASSERT_TRUE(DialogueVelocite(f.doc));
    // Only the second button, item 5, is on: hitting the percentage's value was enough to choose
    // its rule, and 50% of 100 gives 50 on both staves.
    EXPECT_EQ(gScriptVelocite.radios[0], 0);
    EXPECT_EQ(gScriptVelocite.radios[1], 1);
    EXPECT_EQ(gScriptVelocite.radios[2], 0);
    EXPECT_EQ(gScriptVelocite.radios[3], 0);
    EXPECT_EQ(gReglagesVelocite.pourcentage, 50);
    EXPECT_EQ(Velocites(f.Portee(0)), std::vector<int>(3, 50));
    EXPECT_EQ(Velocites(f.Portee(1)), std::vector<int>(3, 50));
}

}  // namespace velocite_test
