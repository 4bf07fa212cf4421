// Attached objects: the edge test that tells a resize from a move, the
// tracking loop dragging every selected dynamics but the locked one (under
// Xvfb, the X mouse driven by xdotool), alignment across and per staff,
// nudging elements within their bounds and the highest-note search.
#include "Annulation.h"
#include "BREDYNAMICS.h"
#include "BreAligne.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreDocument.h"
#include "BreDragObjets.h"
#include "BreEvenements.h"
#include "BreFenetre.h"
#include "BreNuances.h"
#include "BreAlertes.h"
#include "SINSTRUM.h"
#include "ChildProcess.h"
#include "DialoguesApplicationTestSupport.h"
#include "Events.h"
#include "FenetresDocumentTestSupport.h"
#include "MetriquesPortee.h"
#include "ModeleTestSupport.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "XvfbDisplay.h"
#include "KitAnglaisTestSupport.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_drag_objets_test {

namespace {

// Ticks of a quarter note, the unit of the start and end times below. A 4/4 bar is four of them,
// 161280, so 4 * kNoire is the first tick of the second bar. The constant is unsigned, hence the
// casts where it meets a signed time.
const uint32_t kNoire = 40320;

// The fields are set after InitObjetNuance, so its defaults cannot overwrite them. Each dynamics
// gets the same haut and bas, so the objects differ by their times alone until a test changes
// them.
int16_t AjouteNuance(PorteeHdl portee, int32_t debut, int32_t fin, uint8_t selectionne)
{
    DynamiquePortee d;
    InitObjetNuance(&d, 5);
    d.debut = debut;
    d.fin = fin;
    d.haut = 10;
    d.bas = 30;
    d.selectionne = selectionne;
    return AjouteNuancePortee(portee, &d);
}

// Returns the rectangle by value, worked out again at each call. One taken before a command is
// therefore a snapshot to compare with the position afterwards.
LongRect RectNuance(PorteeHdl portee, int16_t i)
{
    LongRect r;
    GetRectDynamique(portee, i, &r);
    return r;
}

} // namespace

// The result is a sum of bits: 1 right, 2 bottom, 4 left, 8 top. The rectangles list left, right,
// top, bottom, so {2, 48} in a 100 by 50 box is 2 from the left and 2 from the bottom, giving 4 +
// 2 = 6. At {97, 25} the distance to the right edge is exactly 3, which is not below the
// tolerance, so the answer is 0. In the 4 by 4 box the centre is 2 from all four edges, and 1 + 2
// is kept.
TEST(BordsRect, CornersEdgesAndNarrowRectangles)
{
    struct Cas {
        LongRect rect;
        LongPoint point;
        int16_t tolerance;
        uint32_t bords;
    };
    const LongRect r = {0, 100, 0, 50};
    for (const Cas &c : std::vector<Cas>{
             {r, {99, 49}, 3, 3},  // bottom-right corner
             {r, {50, 25}, 3, 0},  // inside: a move
             {r, {1, 25}, 3, 4},   // left
             {r, {50, 2}, 3, 8},   // top
             {r, {2, 48}, 3, 6},   // bottom-left
             {r, {97, 25}, 3, 0},  // the tolerance is strict
             {{0, 4, 0, 4}, {2, 2}, 3, 3}, // narrower than 2t: right and bottom win
         })
        EXPECT_EQ(TesteBordsRect(c.point, &c.rect, 0, c.tolerance), c.bords) << c.point.h << "," << c.point.v;
    // A quarter turn brings the right edge of the object to the bottom.
    const LongRect carre = {0, 100, 0, 100};
    EXPECT_EQ(TesteBordsRect(LongPoint{50, 99}, &carre, 90, 3), (uint32_t)kBordDroit);
}

// A document without a window: four 4/4 bars on two staves. The range selection is a single tick
// of staff 0, so what the commands do on staff 1 comes from the objects' own selection flags and
// not from that range.
struct ObjetsSelectionnes : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 2);
        doc->partitionCourante = partition;
        for (int16_t k = 0; k < 2; k++)
            AppliqueHauteurParDefautPortee(Portee(k));
        (*partition)->selection = LongRect{0, 1, 0, 0};
    }
    // The document lets go of its current score before the score is detached, so it never points
    // to one that is gone. Detaching still needs the document, so its block is freed last.
    void TearDown() override
    {
        doc->partitionCourante = nullptr;
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
    // Goes through the handles at each call, so the result stays right even if the score's block
    // has moved since the last one.
    PorteeHdl Portee(int16_t k) const { return (*partition)->portees[k]; }
};

// Lefts are compared over both staves, since time runs the same way on each, while tops are
// compared inside one staff. The selected dynamics start at quarters 2 and 1, so the common left
// is the position of quarter 1.
TEST_F(ObjetsSelectionnes, AligningLeftsUsesTheSmallestLeftOfEveryStaffAndTopsAlignPerStaff)
{
    AjouteNuance(Portee(0), 2 * kNoire, 3 * kNoire, 1);
    AjouteNuance(Portee(0), 5 * kNoire, 6 * kNoire, 0); // not selected: stays
    AjouteNuance(Portee(1), kNoire, 2 * kNoire, 1);
    // Taken before the command, as proof that the unselected dynamics is left where it was.
    const LongRect libre = RectNuance(Portee(0), 1);
    AligneObjetsSelection(doc, kAligneGauche);
    EXPECT_EQ(RectNuance(Portee(0), 0).left, RectNuance(Portee(1), 0).left);
    EXPECT_EQ(RectNuance(Portee(0), 0).left, TempsVersPositionX(partition, kNoire));
    EXPECT_EQ(RectNuance(Portee(0), 1).left, libre.left);

    // Writes the heights straight into the records. Staff 0 gets a top of 4 and staff 1 a top of
    // 12, so a single top shared by both staves would show up as a wrong value on staff 1.
    DynamiquePortee *d0 = (DynamiquePortee *)*(*Portee(0))->nuances;
    d0[0].haut = 4;
    d0[0].bas = 30;
    DynamiquePortee *d1 = (DynamiquePortee *)*(*Portee(1))->nuances;
    d1[0].haut = 12;
    d1[0].bas = 30;
    AjouteNuance(Portee(1), 3 * kNoire, 4 * kNoire, 1);
    // Adding a dynamics can enlarge the block and move it, so the pointer taken before the call is
    // not used again; it is read anew through the handle.
    d1 = (DynamiquePortee *)*(*Portee(1))->nuances;
    d1[1].haut = 20;
    d1[1].bas = 30;
    const int32_t haut0 = RectNuance(Portee(0), 0).top, haut1 = RectNuance(Portee(1), 0).top;
    // Without this the last check could pass for nothing: the second dynamics, at 20, must really
    // lie lower than the first, at 12, for the alignment to have something to move.
    ASSERT_LT(RectNuance(Portee(1), 0).top, RectNuance(Portee(1), 1).top);
    AligneObjetsSelection(doc, kAligneHaut);
    EXPECT_EQ(RectNuance(Portee(0), 0).top, haut0);
    EXPECT_EQ(RectNuance(Portee(1), 0).top, haut1) << "each staff aligns to its own smallest top";
    EXPECT_EQ(RectNuance(Portee(1), 1).top, haut1);
}

// The object with index 0 on the staff is the reference and stays; the other is centred on it.
TEST_F(ObjetsSelectionnes, CentresComeFromTheFirstObjectMet)
{
    // Both in bar 2, where positions follow times evenly.
    AjouteNuance(Portee(0), 4 * kNoire, 5 * kNoire, 1);
    AjouteNuance(Portee(0), 6 * kNoire, 8 * kNoire, 1);
    const LongRect premier = RectNuance(Portee(0), 0);
    AligneObjetsSelection(doc, kAligneCentreH);
    const LongRect second = RectNuance(Portee(0), 1);
    // The two objects differ in length, one quarter against two, so their lefts do not match after
    // the command and the centres are compared instead. The margin of 2 absorbs the integer
    // halving and the conversion between positions and times.
    EXPECT_NEAR((second.left + second.right) / 2, (premier.left + premier.right) / 2, 2);
    EXPECT_EQ(RectNuance(Portee(0), 0).left, premier.left);
}

// Bit 0x04 of drapeaux2 marks a selected element, and selectionAlternee tells the command that
// elements are selected rather than a time range. The first note starts at 98 and ends at its
// bound of 100 after one step to the right.
TEST_F(ObjetsSelectionnes, NudgingASelectedElementStopsAtItsBound)
{
    AjouteElements(Portee(0), {{60, kNoire, 0}, {-1, kNoire, 0}, {62, 2 * kNoire, 0}});
    EltPortee *e = (EltPortee *)*(*Portee(0))->elements;
    e[0].decalageAccord = 98;
    e[0].drapeaux2 |= 0x04;
    // The byte holds a signed height, so the value passes through int8_t on its way in and again
    // when it is read back.
    e[1].octet2 = (uint8_t)(int8_t)-126;
    e[1].drapeaux2 |= 0x04;
    (*partition)->selectionAlternee = 1;
    DeplaceObjetsSelection(doc, 1, 0);
    e = (EltPortee *)*(*Portee(0))->elements;
    EXPECT_EQ((int8_t)e[0].decalageAccord, 100);
    EXPECT_EQ(e[2].decalageAccord, 0) << "unselected elements stay";
    DeplaceObjetsSelection(doc, 0, 1);
    // The second step would pass the bound if nothing held it: from -126 the value reaches -127
    // and stays there.
    DeplaceObjetsSelection(doc, 0, 1);
    e = (EltPortee *)*(*Portee(0))->elements;
    EXPECT_EQ((int8_t)e[1].octet2, -127);
    (*partition)->selectionAlternee = 0;
}

// One note lies just inside the instrument's range and one just below it, with a rest between. The
// check must count 1, mark that note alone and name the staff; once the note is moved inside, the
// message changes.
TEST_F(ObjetsSelectionnes, TheRangeCheckSelectsTheNotesOutsideTheInstrumentAndNamesTheirStaves)
{
    // The texts alone: without the application's dialog the count is a
    // message, which the test reads back.
    ASSERT_TRUE(OuvreChainesAnglaisesInstallees());
    const int16_t k = CreeInstrument(partition, 1, "Piano", 0);
    ASSERT_GE(k, 0);
    (*partition)->instruments[k].sonBase = 0;
    (*partition)->instruments[k].programmeMidi = 0;
    int16_t basse = 0, haute = 0;
    (*Portee(0))->indexInstrument = k;
    // The bounds are asked for rather than written down, so the test pitches basse + 1 and basse -
    // 1 follow the instrument whatever its range is.
    ASSERT_TRUE(GetTessitureInstrumentPortee(Portee(0), &basse, &haute));
    snprintf((*Portee(0))->nom, sizeof (*Portee(0))->nom, "%s", "Left");
    AjouteElements(Portee(0), {{(int8_t)(basse + 1), kNoire, 0}, {-1, kNoire, 0}, {(int8_t)(basse - 1), 2 * kNoire, 0}});
    // Clears the last report, so the text read below can only come from this check.
    RemetAZeroRapportsErreurs();
    VerifieTessitures(doc);
    const EltPortee *e = (const EltPortee *)*(*Portee(0))->elements;
    EXPECT_FALSE(e[0].drapeaux2 & 0x04);
    EXPECT_TRUE(e[2].drapeaux2 & 0x04);
    // The report may be null, and building a std::string from a null pointer is undefined, hence
    // the test before the conversion.
    const std::string rapport = GetDernierRapportErreur() ? GetDernierRapportErreur() : "";
    EXPECT_NE(rapport.find("1 notes"), std::string::npos) << rapport;
    EXPECT_NE(rapport.find("\r(Left)"), std::string::npos) << rapport;

    // The colour is set without a document, so it is shared state: the test picks 40, a value it
    // can recognise in the notes, and sets 35 before it goes on.
    SetCouleurHorsTessiture(40);
    // Returns the number of notes painted. The colour lands in octets1[1], 40 for the low note and
    // still 0 for the one inside the range.
    EXPECT_EQ(ColorieNotesHorsTessiture(doc), 1);
    EXPECT_EQ(((const EltPortee *)*(*Portee(0))->elements)[2].octets1[1], 40);
    EXPECT_EQ(((const EltPortee *)*(*Portee(0))->elements)[0].octets1[1], 0);
    EXPECT_EQ(GetActionDerniereUnit(doc), 160);
    SetCouleurHorsTessiture(35);

    // Moves the low note up to basse + 2, so the next check finds nothing outside and reports
    // string 487 instead of a count.
    e = (const EltPortee *)*(*Portee(0))->elements;
    ((EltPortee *)e)[2].hauteur = (int8_t)(basse + 2);
    VerifieTessitures(doc);
    const std::string bon = GetDernierRapportErreur() ? GetDernierRapportErreur() : "";
    EXPECT_NE(bon.find(GetChaineApp(487)), std::string::npos) << bon;
    (*partition)->selectionAlternee = 0;
}

// A score window for the mouse drags.
struct FenetreObjets : ::testing::Test {
    // A real X display is needed because the drags read the mouse itself, and xdotool moves that
    // display's pointer.
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        OuvreFenetresDocuments(x, 1600, 1200);
        CreeFenetrePartition(&doc, &partition, 4, 2);
        (*partition)->selection = LongRect{0, 1, 0, 0};
        MontreFenetreDocument(doc, true);
        RedessineFenetre(doc, 15);
        // Cleared after the window is shown and drawn, so that a set flag at the end of a test
        // comes from the drag and not from the setup.
        doc->modifie = 0;
    }
    void TearDown() override { FermeToutesFenetres(); }
    PorteeHdl Portee(int16_t k) const { return (*partition)->portees[k]; }
    Point Global(Point p) const { return PointGlobalDocument(doc, p); }
    // Presses at a, moves by (dh, dv) and releases while the loop tracks.
    int16_t Glisse(Point a, int16_t dh, int16_t dv, int16_t clique)
    {
        const Point ga = Global(a);
        const std::string f = std::to_string(MainWindowId());
        // Drops mouse events left from an earlier drag, which could otherwise be taken for this
        // press or release.
        FlushEvents(mDownMask | mUpMask, 0);
        int status = -1;
        RunProgram({"xdotool", "mousemove", "--window", f, std::to_string(ga.h), std::to_string(ga.v), "mousedown", "1"},
                   &status);
        EXPECT_EQ(status, 0);
        // The press must have reached the application before the tracking starts; a loop entered
        // with the button still up would have nothing to follow.
        PumpUntil([] { return StillDown() != 0; });
        ChildProcess suite;
        // The second xdotool runs beside the test because the drag call below does not return
        // until the button is released. The 0.3 s gives the loop time to start, and the 0.4 s lets
        // it see the new position before the release.
        EXPECT_TRUE(suite.Start("xdotool", {"xdotool", "sleep", "0.3", "mousemove", "--window", f,
                                            std::to_string(ga.h + dh), std::to_string(ga.v + dv), "sleep", "0.4",
                                            "mouseup", "1"}));
        // The general drag routine learns how to handle dynamics from the functions passed here:
        // select, read and set the rectangle, redraw, test the selection and count. In these tests
        // it returns 1 after a move and 0 without one.
        const int16_t r = DragObjetAttache(doc, 0, Portee(0), clique, 0, 217, SelectionneDynamique, GetRectDynamique,
                                           SetRectDynamique, RedessineTexteDynamique, IsDynamiqueSelectionnee,
                                           NombreDynamiques);
        EXPECT_EQ(suite.Wait(5000), 0);
        return r;
    }
    // Aims at the centre of the rectangle, away from the edges where a press would mean a resize,
    // and converts it from staff coordinates to the window.
    Point PointNuance(int16_t i)
    {
        const LongRect r = RectNuance(Portee(0), i);
        Point p;
        PositionPorteeVersPointFenetre(doc, Portee(0), LongPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, &p,
                                       nullptr);
        return p;
    }
};

TEST_F(FenetreObjets, DraggingOneOfThreeSelectedDynamicsMovesAllButTheLockedOne)
{
    // Four dynamics at quarters 0, 2, 4 and 6, each a quarter long and all selected; the last is
    // then locked.
    for (int k = 0; k < 4; k++)
        AjouteNuance(Portee(0), (int32_t)(k * 2 * kNoire), (int32_t)((k * 2 + 1) * kNoire), 1);
    SetVerrouDynamique(Portee(0), 3, 1);
    std::vector<LongRect> avant;
    for (int16_t i = 0; i < 4; i++)
        avant.push_back(RectNuance(Portee(0), i));
    EXPECT_EQ(Glisse(PointNuance(1), 40, 0, 1), 1);
    std::vector<int32_t> deplacements;
    for (int16_t i = 0; i < 4; i++)
        deplacements.push_back(RectNuance(Portee(0), i).left - avant[(size_t)i].left);
    EXPECT_GT(deplacements[0], 0);
    // Lefts are compared as distances, so this shows that the companions follow by exactly the
    // shift of the one under the mouse.
    EXPECT_EQ(deplacements[0], deplacements[1]);
    EXPECT_EQ(deplacements[1], deplacements[2]);
    EXPECT_EQ(deplacements[3], 0) << "the locked dynamics stays";
    EXPECT_TRUE(doc->modifie);
}

TEST_F(FenetreObjets, ADynamicsDraggedOffItsStaffGoesToTheStaffAtItsTopAfterRelease)
{
    AjouteNuance(Portee(0), 0, (int32_t)kNoire, 1);
    AjouteNuance(Portee(0), 4 * (int32_t)kNoire, 5 * (int32_t)kNoire, 0); // stays: not selected
    // The distance between the tops of the two staves; 30 more carries the object clearly past the
    // top of the lower staff.
    const int16_t ecart = (int16_t)((*Portee(1))->bornes.top - (*Portee(0))->bornes.top);
    EXPECT_EQ(Glisse(PointNuance(0), 0, (int16_t)(ecart + 30), 0), 1);
    EXPECT_EQ(NombreDynamiques(Portee(0)), 1);
    ASSERT_EQ(NombreDynamiques(Portee(1)), 1);
    // The mouse moved straight down, so the time must survive the change of staff: the start is
    // still 0.
    const DynamiquePortee *d = (const DynamiquePortee *)*(*Portee(1))->nuances;
    EXPECT_EQ(d[0].debut, 0);
}

// A press and release on the same spot returns 0, moves nothing and leaves the document
// unmodified, even though the tracking loop ran.
TEST_F(FenetreObjets, ReleasingWithoutMovingChangesNothing)
{
    AjouteNuance(Portee(0), 0, (int32_t)kNoire, 1);
    const LongRect avant = RectNuance(Portee(0), 0);
    EXPECT_EQ(Glisse(PointNuance(0), 0, 0, 0), 0);
    EXPECT_EQ(RectNuance(Portee(0), 0).left, avant.left);
    EXPECT_FALSE(doc->modifie);
}

TEST_F(FenetreObjets, TheHighestNoteIsTheFirstOfTheHighestPitchAndRestsAreNeverFound)
{
    AjouteElements(Portee(0), {{-1, 4 * kNoire, 0}});
    AjouteElements(Portee(1), {{-1, 4 * kNoire, 0}});
    ChercheNoteExtreme(doc, true);
    EXPECT_EQ((*partition)->selectionAlternee, 0) << "rests only: nothing found";

    // The rest has to go first, or the new notes would follow it and the indices below would be
    // off by one.
    VidePortee(Portee(1));
    // Two notes share the highest pitch, 72, at indices 1 and 2; the earlier one must be chosen.
    AjouteElements(Portee(1), {{67, kNoire, 0}, {72, kNoire, 0}, {72, 2 * kNoire, 0}});
    ChercheNoteExtreme(doc, true);
    const EltPortee *e = (const EltPortee *)*(*Portee(1))->elements;
    EXPECT_TRUE(e[1].drapeaux2 & 0x04);
    EXPECT_FALSE(e[2].drapeaux2 & 0x04);
    // With false the lowest note is sought. Staff 0 still holds its rest, whose pitch of -1 is
    // below any note's, yet 67 is the answer. The mark on the previous find is removed as well.
    ChercheNoteExtreme(doc, false);
    e = (const EltPortee *)*(*Portee(1))->elements;
    EXPECT_TRUE(e[0].drapeaux2 & 0x04);
    EXPECT_FALSE(e[1].drapeaux2 & 0x04);
}

namespace {

// The range dialog on the test's display: the loop's idle hook reads the
// message item and then hits the button the case asks for.
struct DialogueTessitures : DialoguesApplication {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        // The base prepares the dialogs before the document is made, and TearDown undoes the two
        // in reverse order.
        DialoguesApplication::SetUp();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
        doc->partitionCourante = partition;
        AppliqueHauteurParDefautPortee((*partition)->portees[0]);
        (*partition)->selection = LongRect{0, 1, 0, 0};
    }
    void TearDown() override
    {
        doc->partitionCourante = nullptr;
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
        DialoguesApplication::TearDown();
    }
};

// The idle hook is a plain function without user data, so the button to press and the text it read
// pass through these two globals.
int16_t gBoutonTessitures = 1;
std::string gTexteTessitures;

// Reads item 2, the message, before it forces the choice, since that choice ends the dialog and
// its items with it.
void RepondTessitures(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    char texte[1024] = {0};
    GetTexteItem(c->dialogue, 2, texte);
    gTexteTessitures = texte;
    SetChoixDialogueForce(gBoutonTessitures, 0);
}

} // namespace

TEST_F(DialogueTessitures, TheDialogNamesTheStavesAndOnlyItsColourButtonPaintsTheNotes)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    PorteeHdl p = (*partition)->portees[0];
    const int16_t k = CreeInstrument(partition, 1, "Piano", 0);
    ASSERT_GE(k, 0);
    (*partition)->instruments[k].sonBase = 0;
    (*partition)->instruments[k].programmeMidi = 0;
    (*p)->indexInstrument = k;
    int16_t basse = 0, haute = 0;
    ASSERT_TRUE(GetTessitureInstrumentPortee(p, &basse, &haute));
    snprintf((*p)->nom, sizeof (*p)->nom, "%s", "Left");
    // Index 0 lies inside the range and index 1 below it, so index 1 alone may change colour.
    AjouteElements(p, {{(int8_t)(basse + 1), kNoire, 0}, {(int8_t)(basse - 1), kNoire, 0}});
    ProcIdleDialogue = RepondTessitures;
    // Reads through the handle at each call, because the check between two readings may move the
    // elements.
    auto couleur = [&](int32_t i) { return ((const EltPortee *)*(*p)->elements)[i].octets1[1]; };

    gBoutonTessitures = 1;
    // Emptied first, so that text from an earlier dialog cannot satisfy the searches below.
    gTexteTessitures.clear();
    VerifieTessitures(doc);
    EXPECT_NE(gTexteTessitures.find("1 notes"), std::string::npos) << gTexteTessitures;
    EXPECT_NE(gTexteTessitures.find("\r(Left)"), std::string::npos) << gTexteTessitures;
    EXPECT_EQ(couleur(1), 0) << "OK leaves the notes as they are";

    // Button 3 paints the note in the current out-of-range colour and leaves the same action code,
    // 160, as the direct call in the test without a dialog.
    gBoutonTessitures = 3;
    VerifieTessitures(doc);
    EXPECT_EQ(couleur(1), GetCouleurHorsTessiture());
    EXPECT_EQ(couleur(0), 0);
    EXPECT_EQ(GetActionDerniereUnit(doc), 160);
    (*partition)->selectionAlternee = 0;
}

}  // namespace bre_drag_objets_test
