// The element selection: toggles and their flags, bounds, walks that edit
// the staff, snapshots, the staff kinds that take no selection, and the
// rubber band driven with xdotool in a real score window on the test's own
// X server.
#include "BreSelectionElements.h"

#include "Annulation.h"
#include "BreDocumentNatif.h"
#include "BreEditSelection.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "ChildProcess.h"
#include "Events.h"
#include "FenetresDocumentTestSupport.h"
#include "ModeleTestSupport.h"
#include "MouseKeys.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SourisXvfbTestSupport.h"
#include "TempsElements.h"
#include "TypesPortees.h"
#include "XvfbDisplay.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_selection_elements_test {

namespace {

const uint32_t kNoire = 40320;

EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

std::vector<int> Marques(PorteeHdl portee)
{
    std::vector<int> m;
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        m.push_back(ElementEstMarque(portee, i) ? 1 : 0);
    return m;
}

struct SelectionElements : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 2);
        doc->partitionCourante = partition;
        AjouteElements(Portee(0), {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {-1, kNoire, 0}});
        AjouteElements(Portee(1), {{48, 2 * kNoire, 0}, {50, 2 * kNoire, 0}});
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    PorteeHdl Portee(int16_t k) { return (*partition)->portees[k]; }
    void Marque(int16_t k, int32_t i) { Elements(Portee(k))[i].drapeaux2 |= kMarqueElementSelectionne; }
};

// Deletes the element it is given, and records the pitch it saw.
std::vector<int> gVus;
void SupprimeVu(PorteeHdl portee, int32_t i, intptr_t, uint8_t *change, int16_t *)
{
    gVus.push_back(Elements(portee)[i].hauteur);
    SupprimeElement(portee, i);
    *change = 1;
}
void Compte(PorteeHdl portee, int32_t i, intptr_t, uint8_t *, int16_t *) { gVus.push_back(Elements(portee)[i].hauteur); }
int gFinsPortee = 0;
void FinPortee(PorteeHdl) { gFinsPortee++; }

} // namespace

// Toggling twice selects and deselects; the flags follow the marks.
TEST_F(SelectionElements, TogglingTwiceSelectsThenDeselects)
{
    BasculeMarqueElementSelection(nullptr, Portee(0), 1);
    EXPECT_EQ(Marques(Portee(0)), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ((*partition)->selectionAlternee, 1);
    EXPECT_EQ((*Portee(0))->elementsSelectionnes, 1);
    EXPECT_EQ((*Portee(1))->elementsSelectionnes, 0);
    BasculeMarqueElementSelection(nullptr, Portee(0), 1);
    EXPECT_EQ(Marques(Portee(0)), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ((*partition)->selectionAlternee, 0);
    EXPECT_EQ((*Portee(0))->elementsSelectionnes, 0);
}

// Bounds: nothing marked gives -1, -2, -1, -1; otherwise the first and
// last marked staves, the earliest start and the latest end.
TEST_F(SelectionElements, BoundsOfTheMarkedElements)
{
    int16_t premiere = 0, derniere = 0;
    int32_t debut = 0, fin = 0;
    GetBornesSelection(partition, &premiere, &derniere, &debut, &fin);
    EXPECT_EQ(premiere, -1);
    EXPECT_EQ(derniere, -2);
    EXPECT_EQ(debut, -1);
    EXPECT_EQ(fin, -1);
    int32_t a = 0, b = 0;
    EXPECT_FALSE(BornesMarquesPortee(Portee(0), &a, &b));

    Marque(0, 1);
    Marque(0, 2);
    Marque(1, 1);
    RecalculeMarquesPartition(partition);
    GetBornesSelection(partition, &premiere, &derniere, &debut, &fin);
    EXPECT_EQ(premiere, 0);
    EXPECT_EQ(derniere, 1);
    EXPECT_EQ(debut, (int32_t)kNoire);
    EXPECT_EQ(fin, (int32_t)(4 * kNoire));
    ASSERT_TRUE(BornesMarquesPortee(Portee(0), &a, &b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    BornesPorteesMarquees(partition, &premiere, &derniere);
    EXPECT_EQ(premiere, 0);
    EXPECT_EQ(derniere, 1);
}

// A forward walk whose action deletes each element it gets still hands
// over every marked element once; a backward walk goes from the last.
TEST_F(SelectionElements, WalksVisitEveryMarkedElementOnce)
{
    Marque(0, 0);
    Marque(0, 2);
    Marque(0, 3);
    Marque(1, 1);
    RecalculeMarquesPartition(partition);
    gVus.clear();
    EXPECT_EQ(ParcourtElementsPartition(partition, Compte, nullptr, 0, 0), 0);
    EXPECT_EQ(gVus, (std::vector<int>{-1, 64, 60, 50}));

    gVus.clear();
    gFinsPortee = 0;
    EXPECT_EQ(ParcourtElementsPartition(partition, SupprimeVu, FinPortee, 0, 1), 1);
    EXPECT_EQ(gVus, (std::vector<int>{60, 64, -1, 50}));
    EXPECT_EQ(gFinsPortee, 2);
    ASSERT_EQ((*Portee(0))->nbElements, 1);
    EXPECT_EQ(Elements(Portee(0))[0].hauteur, 62);
    EXPECT_EQ(Elements(Portee(0))[0].drapeaux2 & kMarqueElementVisite, 0) << "no visited mark is left";

    // Without an element selection nothing is walked.
    RecalculeMarquesPartition(partition);
    (*partition)->selectionAlternee = 0;
    gVus.clear();
    EXPECT_EQ(ParcourtElementsPartition(partition, Compte, nullptr, 0, 1), 0);
    EXPECT_TRUE(gVus.empty());
}

// A snapshot restores the marks it saw and the pitches they had; clearing
// removes every mark.
TEST_F(SelectionElements, SnapshotsRestoreMarksAndPitches)
{
    Marque(0, 1);
    Marque(1, 0);
    RecalculeMarquesPartition(partition);
    Handle h = SauveMarquesElements(partition);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(GetTailleHandle(h), (Size)(2 * sizeof(MarqueSauvee)));
    Elements(Portee(0))[1].hauteur = 70;
    Marque(0, 3);
    Elements(Portee(1))[0].drapeaux2 &= (uint8_t)~kMarqueElementSelectionne;
    RestaureMarquesElements(partition, h);
    EXPECT_EQ(Marques(Portee(0)), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(Marques(Portee(1)), (std::vector<int>{1, 0}));
    EXPECT_EQ(Elements(Portee(0))[1].hauteur, 62);
    DisposeHandleMem(h);

    RecalculeMarquesPartition(partition);
    EffaceMarquesTemporaires(partition);
    EXPECT_EQ(Marques(Portee(0)), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Marques(Portee(1)), (std::vector<int>{0, 0}));
    EXPECT_EQ((*partition)->selectionAlternee, 0);
    Handle vide = SauveMarquesElements(partition);
    ASSERT_NE(vide, nullptr);
    EXPECT_EQ(GetTailleHandle(vide), 0);
    DisposeHandleMem(vide);
}

// Clearing selected elements and undoing that brings them back selected,
// flags and all, so that the next clear of the selection takes the marks
// away again; marks whose flags were lost go as well.
TEST_F(SelectionElements, UndoneClearGivesTheSelectionBackAndClearingItTakesEveryMark)
{
    Marque(0, 1);
    Marque(1, 0);
    RecalculeMarquesPartition(partition);
    PrepareUndo(doc, -1, 1);
    EffaceSelectionEtAligne(partition, 0);
    std::vector<int> h;
    for (int32_t i = 0; i < (*Portee(0))->nbElements; i++)
        if (Elements(Portee(0))[i].hauteur >= -1)
            h.push_back(Elements(Portee(0))[i].hauteur);
    ASSERT_EQ(h, (std::vector<int>{60, 64, -1}));
    ASSERT_EQ((*partition)->selectionAlternee, 0);
    AnnuleDerniereAction(doc);
    ASSERT_EQ(Marques(Portee(0)), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(Marques(Portee(1)), (std::vector<int>{1, 0}));
    EXPECT_EQ((*partition)->selectionAlternee, 1);
    EXPECT_EQ((*Portee(0))->elementsSelectionnes, 1);

    // As a staff read from a file may bring them: marks, no flags.
    (*partition)->selectionAlternee = 0;
    (*Portee(0))->elementsSelectionnes = 0;
    EffaceMarquesTemporaires(partition);
    EXPECT_EQ(Marques(Portee(0)), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Marques(Portee(1)), (std::vector<int>{0, 0}));
}

// Audio, lyrics and chord staves take no selection, by click or by band.
TEST_F(SelectionElements, StavesOfExcludedKindsNeverMark)
{
    for (TypePortee type : {kPortePisteAudio, kPorteeParoles, kPorteeAccords}) {
        (*Portee(1))->type = type;
        BasculeMarqueElementSelection(nullptr, Portee(1), 0);
        const LongRect tout = {-100000, 100000, -100000, 100000};
        BasculeMarquesDansRect(partition, &tout);
        EXPECT_EQ(Marques(Portee(1)), (std::vector<int>{0, 0})) << type;
        RestaureMarquesElements(partition, nullptr);
    }
}

namespace {

// A score window with three quarters and a quarter rest on its first staff.
struct BandeXvfb : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(1600, 1200));
        PrepareMusique();
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        ASSERT_GT(OpenResFile((std::string(bin ? bin : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
        CreeFenetrePartition(&doc, &partition, 4, 2);
        AjouteElements(Portee(0), {{72, kNoire, 0}, {72, kNoire, 0}, {72, kNoire, 0}, {-1, kNoire, 0},
                                   {-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0}});
        AjouteElements(Portee(1), {{-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0}, {-1, 4 * kNoire, 0},
                                   {-1, 4 * kNoire, 0}});
        MontreFenetreDocument(doc, true);
        DessineFenetrePartition(doc);
        Elements(Portee(0))[0].drapeaux2 |= kMarqueElementSelectionne;
        RecalculeMarquesPartition(partition);
    }
    void TearDown() override { FermeToutesFenetres(); }
    PorteeHdl Portee(int16_t k) const { return (*partition)->portees[k]; }
    Point PointElement(int32_t i)
    {
        Point p = {0, 0};
        EXPECT_TRUE(GetPointElementFenetre(doc, Portee(0), i, false, &p));
        return p;
    }
    // Presses at a, moves through each point of `chemin`, releases at the
    // last, while the rubber band runs.
    void Bande(Point a, const std::vector<Point> &chemin)
    {
        const std::string fenetre = std::to_string(MainWindowId());
        const Point g = PointGlobalDocument(doc, a);
        FlushEvents(mDownMask | mUpMask, 0);
        LanceXdotool({"mousemove", "--window", fenetre, std::to_string(g.h), std::to_string(g.v), "mousedown", "1"});
        PumpUntil([] { return StillDown() != 0; });
        std::vector<std::string> args = {"xdotool"};
        for (Point p : chemin) {
            const Point q = PointGlobalDocument(doc, p);
            for (const std::string &s : {std::string("sleep"), std::string("0.3"), std::string("mousemove"),
                                         std::string("--window"), fenetre, std::to_string(q.h), std::to_string(q.v)})
                args.push_back(s);
        }
        for (const char *s : {"sleep", "0.4", "mouseup", "1"})
            args.push_back(s);
        ChildProcess suite;
        ASSERT_TRUE(suite.Start("xdotool", args));
        LongPoint position = {0, 0};
        PointFenetreVersPosition(doc, a, &position, false);
        SelectionElementsRectangle(doc, a, position);
        EXPECT_EQ(suite.Wait(5000), 0);
    }
};

} // namespace

// From the right of the third quarter leftwards over all three: the two
// unmarked ones become marked and the marked first one unmarked; shrunk
// back to the second and third, the first is marked again.
TEST_F(BandeXvfb, TheBandInvertsWhatItCoversAndGivesBackWhatItLeaves)
{
    const Point n1 = PointElement(0), n2 = PointElement(1), n3 = PointElement(2);
    ASSERT_LT(n1.h, n2.h);
    ASSERT_LT(n2.h, n3.h);
    const Point depart = {(int16_t)(n3.v + 25), (int16_t)(n3.h + 12)};
    const Point tout = {(int16_t)(n1.v - 25), (int16_t)(n1.h - 6)};
    Bande(depart, {tout});
    EXPECT_EQ(Marques(Portee(0)), (std::vector<int>{0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ((*partition)->selectionAlternee, 1);
    EXPECT_EQ(Marques(Portee(1)), (std::vector<int>{0, 0, 0, 0}));
    WritePortArtifact("bande-selection.png", GetPortDocument(doc), 800, 400);

    // Start again from the first quarter alone marked.
    RestaureMarquesElements(partition, nullptr);
    Elements(Portee(0))[0].drapeaux2 |= kMarqueElementSelectionne;
    RecalculeMarquesPartition(partition);
    const Point retour = {(int16_t)(n2.v - 25), (int16_t)((n1.h + n2.h) / 2 + 2)};
    Bande(depart, {tout, retour});
    EXPECT_EQ(Marques(Portee(0)), (std::vector<int>{1, 1, 1, 0, 0, 0, 0}));
}

// A shown time selection over the second and third quarters of the first
// staff becomes exactly those two elements marked: hiding it drops the
// first quarter's mark, and the rest that starts where it ends stays out
// although its rectangle reaches into the selection's. The time selection
// is left an insertion point, which converts to nothing. A hidden one over
// the last two beats inverts their marks and keeps the others.
TEST_F(BandeXvfb, TheTimeSelectionBecomesAnElementSelection)
{
    LongRect &selection = (*partition)->selection;
    selection.left = kNoire;
    selection.right = 3 * kNoire;
    selection.top = 0;
    selection.bottom = 0;
    (*partition)->selectionAffichee = 1;
    EXPECT_TRUE(SelectionneElementsSelection(doc));
    EXPECT_EQ(Marques(Portee(0)), (std::vector<int>{0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Marques(Portee(1)), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ((*partition)->selectionAlternee, 1);
    EXPECT_EQ((*partition)->selectionAffichee, 0);
    EXPECT_EQ(selection.left, selection.right);

    EXPECT_FALSE(SelectionneElementsSelection(doc));
    EXPECT_EQ(Marques(Portee(0)), (std::vector<int>{0, 1, 1, 0, 0, 0, 0}));

    selection.left = 2 * kNoire;
    selection.right = 4 * kNoire;
    EXPECT_TRUE(SelectionneElementsSelection(doc));
    EXPECT_EQ(Marques(Portee(0)), (std::vector<int>{0, 1, 0, 1, 0, 0, 0}));
}

}  // namespace bre_selection_elements_test
