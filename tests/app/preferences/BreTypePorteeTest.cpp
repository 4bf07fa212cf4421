// The staff kind dialog on the test's display with the program's
// resources: OK without a change still gives the staff a new staff's line
// range and clef and its record's option bits, a fretted staff shown as
// notation becomes a standard staff, and the questions before a
// conversion that loses material come first, a "no" changing nothing.
#include "BreTypePortee.h"

#include "Annulation.h"
#include "BreAlertes.h"
#include "BreDialogueTablature.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreItems.h"
#include "BreRessources.h"
#include "BreTablature.h"
#include "DialoguesApplicationTestSupport.h"
#include "ElementsTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "MesuresPortee.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "TablaturePortee.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include "BreLois.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace bre_type_portee_test {

using namespace etapes_dialogue;

namespace {

// Texts of the alerts in the order they came up. Repond appends to it and the tests empty it
// before each run they check, so its size tells how many questions were asked and its entries tell
// which ones.
std::vector<std::string> gQuestions;
// Answer given to whatever alert comes next: the tests use 1 for yes and 2 for no. It must be set
// before the dialog runs, because the alert comes up inside that call.
int16_t gReponse = 1;

// Stands in for the user at every alert. Kind and number are ignored, so one run gives the same
// answer to all its questions; a null text is kept as an empty one, since a std::string cannot be
// built from null.
int16_t Repond(int16_t, int16_t, const char *texte)
{
    gQuestions.push_back(texte ? texte : "");
    return gReponse;
}

// Each test gets a fresh score of two bars and two staves, with portee as the first staff. The
// dialog is modal, so the tests cannot act on it from outside: JoueEtape, hooked to its idle
// procedure, plays the steps queued in gEtapes.
struct TypePorteeTest : DialoguesApplication {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 2);
        doc->partitionCourante = partition;
        portee = (*partition)->portees[0];
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        ProcIdleDialogue = JoueEtape;
        gQuestions.clear();
        gReponse = 1;
        SetProcReponseAlerte(Repond);
    }
    void TearDown() override
    {
        // The hook is global, so it is taken out here; otherwise alerts of later tests would still
        // be answered and recorded by Repond.
        SetProcReponseAlerte(nullptr);
        // Needs the document, so it comes before the line that frees it.
        EffaceUnitsDocument(doc);
        LibereDocumentNatif(doc);
        DialoguesApplication::TearDown();
    }
    // Queues the steps of the next dialog. Both counters go back to 0 because a test may open the
    // dialog several times, and each run has to begin at its own first step.
    void Joue(std::vector<std::function<bool(DialogPtr)>> etapes)
    {
        gEtapes = std::move(etapes);
        gEtape = 0;
        gTours = 0;
    }
    // Turns portee into a fretted staff of the given variant. The record is created first, then
    // its famille is overwritten with the variant, and the type and the drawing routines are
    // installed on top. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    TablaturePorteeHdl Tablature(int32_t variante)
    {
        TablaturePorteeHdl t = CreeTablaturePortee(portee, kFamilleFrettes);
        EXPECT_NE(t, nullptr);
        if (t)
            (*t)->famille = variante;
        InstalleTypePortee(portee, kPorteeTablature);
        InstalleRoutinesTablature(portee, variante);
        return t;
    }
};

// A step that hits one item whatever the dialog's state; Clique(1) is the OK that ends most
// scripts.
std::function<bool(DialogPtr)> Clique(int16_t item)
{
    return [item](DialogPtr) { return Choisit(item); };
}

} // namespace

TEST_F(TypePorteeTest, OKWithoutAChangeResetsLinesClefAndTheRecordsOptions)
{
    (*portee)->reglagesLignes[0] = 2;
    (*portee)->reglagesLignes[1] = 7;
    Cle fa;
    InitEnteteEtatPortee(2, &fa);
    // Moves the reference height off that of a new clef while the kind stays 2. Without this shift
    // the comparison below would pass even if the dialog left the clef alone.
    fa.hauteurReference = (int8_t)(fa.hauteurReference + 5);
    SetTonalitePortee(partition, portee, 0, &fa, 0);
    Joue({Clique(1)});
    EXPECT_EQ(DialogueTypePortee(doc, portee), portee);
    EXPECT_EQ((*portee)->type, kPorteeStandard);
    EXPECT_EQ((*portee)->reglagesLignes[0], 0);
    EXPECT_EQ((*portee)->reglagesLignes[1], 4);
    Cle lue, attendue;
    GetClePortee(portee, 0, &lue);
    InitEnteteEtatPortee(2, &attendue);
    EXPECT_EQ(lue.genre, 2u) << "the bass clef it opened on";
    EXPECT_EQ(lue.hauteurReference, attendue.hauteurReference) << "rewritten as a new clef";

    // A fretted staff on neck 5 keeps its record and neck; only the option
    // bits follow checkbox 17.
    TablaturePorteeHdl t = Tablature(5);
    (*t)->capo = 3;
    (*t)->options = 0;
    // The options start at 0, so one hit on checkbox 17 must leave kOptionTabSansMesures set.
    Joue({Clique(17), Clique(1)});
    EXPECT_EQ(DialogueTypePortee(doc, portee), portee);
    ASSERT_EQ((TablaturePorteeHdl)(*portee)->tablature, t) << "the same record";
    EXPECT_EQ((*t)->famille, 5);
    EXPECT_EQ((*t)->capo, 3);
    EXPECT_EQ((*t)->options & kOptionTabSansMesures, kOptionTabSansMesures);
    EXPECT_EQ((*portee)->type, kPorteeTablature);
}

TEST_F(TypePorteeTest, AFrettedStaffShownAsNotationBecomesAStandardStaff)
{
    TablaturePorteeHdl t = Tablature(0);
    // Radio 10 is the fretted kind and 16 switches off its display as tablature. That pair gives
    // kPorteeStandard with variant 0, as the row for radio 10 without tablature shows in the last
    // test.
    Joue({Clique(10), Clique(16), Clique(1)});
    EXPECT_EQ(DialogueTypePortee(doc, portee), portee);
    EXPECT_EQ((*portee)->type, kPorteeStandard);
    ASSERT_NE((*portee)->tablature, nullptr) << "the record stays for the notation";
    EXPECT_EQ((*(TablaturePorteeHdl)(*portee)->tablature)->famille, 0);
    (void)t;
    EXPECT_TRUE(gQuestions.empty());
}

TEST_F(TypePorteeTest, AQuestionAnsweredNoChangesNothing)
{
    // One refused conversion: the type the staff starts from, whether it must hold notes, the
    // radio hit, and the number of the program string expected as the question.
    struct Cas {
        int16_t type;
        bool notes;
        int16_t radio;
        int16_t question;
    } cas[] = {
        {kPortePisteAudio, false, 3, 412}, // an audio track to a standard staff
        {kPorteeBatterie, true, 9, 266},   // drums with notes to a text line
        {kPorteeStandard, true, 7, 192},   // notes to drums
    };
    for (const Cas &c : cas) {
        (*portee)->type = (TypePortee)c.type;
        // The note is added once, in the second case. Since a refusal changes nothing, the third
        // case still finds it, while the audio case, which comes first, runs on an empty staff.
        if (c.notes && (*portee)->nbElements == 0)
            AjouteElements(portee, {{60, 40320, 0}});
        gQuestions.clear();
        gReponse = 2;
        Joue({Clique(c.radio), Clique(1)});
        // A refusal comes back as a null staff, where an accepted dialog returns the staff itself.
        EXPECT_EQ(DialogueTypePortee(doc, portee), nullptr) << c.question;
        ASSERT_EQ(gQuestions.size(), 1u) << c.question;
        EXPECT_EQ(gQuestions[0], GetChaineApp(c.question));
        EXPECT_EQ((*portee)->type, c.type) << "still what it was";
    }
    // Answered yes, the drum staff becomes a text line.
    (*portee)->type = kPorteeStandard;
    // The loop only wrote the type field. Here the conversion really goes through, so the staff is
    // made a drum staff by the regular installation, starting from a standard one.
    InstalleTypePortee(portee, kPorteeBatterie);
    gQuestions.clear();
    gReponse = 1;
    Joue({Clique(9), Clique(1)});
    EXPECT_EQ(DialogueTypePortee(doc, portee), portee);
    EXPECT_EQ((*portee)->type, kPorteeParoles);
}

TEST_F(TypePorteeTest, AudioAndPercussionStavesAreMadeByTheirKindsOwnSetUp)
{
    // An audio track in the output's format, with a stream of its own.
    const int16_t fluxAvant = (*portee)->fluxPiste;
    Joue({Clique(12), Clique(1)});
    EXPECT_EQ(DialogueTypePortee(doc, portee), portee);
    EXPECT_EQ((*portee)->type, kPortePisteAudio);
    EXPECT_GT((*portee)->fluxPiste, 0);
    EXPECT_NE((*portee)->fluxPiste, fluxAvant);
    EXPECT_EQ((*portee)->blocOptionnelMontre, 0);

    // A percussion staff gets the default kit's rules before its rules
    // dialog (cancelled here) shows them.
    PorteeHdl autre = (*partition)->portees[1];
    // The staff must start without rules, so that the count at the end can only come from the
    // conversion.
    ASSERT_EQ(GetNbLois(autre), 0);
    Joue({Clique(8), Clique(1)});
    // Cancelling the rules dialog does not undo the conversion: the staff is still returned, with
    // its new type and its rules.
    EXPECT_EQ(DialogueTypePortee(doc, autre), autre);
    EXPECT_EQ((*autre)->type, kPorteeRythme);
    EXPECT_EQ(GetNbLois(autre), kTailleKitDefaut);
}

// Checks the choice as a plain calculation, with no dialog. Radio 10 keeps a fretted variant, 5
// staying 5, but turns 1000 into 0; 13 gives 2000 and 14 gives 3000, and the other radios pass the
// old variant through. Radios 5 and 6 share clef 3 and differ only in the clef's variant.
TEST(ChoixTypePortee, EachRadioGivesItsKindClefAndVariant)
{
    struct Cas {
        int16_t radio;
        Boolean tablature;
        int32_t avant;
        int16_t type, cle;
        uint8_t variante;
        int32_t tab;
    } cas[] = {
        {3, false, 1000, kPorteeStandard, 1, 0, 1000},   {4, false, 1000, kPorteeStandard, 2, 0, 1000},
        {5, false, 1000, kPorteeStandard, 3, 0, 1000},   {6, false, 1000, kPorteeStandard, 3, 1, 1000},
        {7, false, 1000, kPorteeBatterie, 1, 0, 1000},   {8, false, 1000, kPorteeRythme, 1, 0, 1000},
        {9, false, 7, kPorteeParoles, 1, 0, 7},          {10, true, 1000, kPorteeTablature, 1, 0, 0},
        {10, false, 1000, kPorteeStandard, 1, 0, 0},     {10, true, 5, kPorteeTablature, 1, 0, 5},
        {13, true, 0, kPorteeTablature, 1, 0, 2000},     {14, false, 0, kPorteeStandard, 1, 0, 3000},
        {11, false, 1000, kPorteeGregorienne, 3, 0, 1000}, {12, false, 1000, kPortePisteAudio, 1, 0, 1000},
        {15, false, 1000, kPorteeGraphique, 1, 0, 1000},
    };
    for (const Cas &c : cas) {
        const ChoixTypePortee r = CalculeChoixTypePortee(c.radio, c.tablature, c.avant);
        EXPECT_EQ(r.type, c.type) << c.radio;
        EXPECT_EQ(r.cle, c.cle) << c.radio;
        EXPECT_EQ(r.varianteCle, c.variante) << c.radio;
        EXPECT_EQ(r.variante, c.tab) << c.radio << " from " << c.avant;
    }
}

}  // namespace bre_type_portee_test
