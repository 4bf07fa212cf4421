// The score hit test of a score window: pane areas, staff headers and
// names, page objects, the staves and their nearest neighbours, and the
// remembered selection.
#include "ClicPartition.h"
#include "BreBandeauDocument.h"
#include "SPOSITIO.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreClavierEtat.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreHitPortee.h"
#include "ClicPartitionTestSupport.h"
#include "SCONTENU.h"
#include "SSELECT.h"
#include "TypesPortees.h"
#include "VuePageTestSupport.h"
#include "MusiqueTestSupport.h"
#include "ModeleTestSupport.h"
#include "TempsElements.h"
#include "VueDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace clic_partition_test {

namespace {

uint8_t sTouches[16];
void LitTouches(KeyMap touches) { memcpy(touches, sTouches, sizeof sTouches); }
void Tient(int16_t touche)
{
    memset(sTouches, 0, sizeof sTouches);
    if (touche >= 0)
        sTouches[(touche / 32) * 4 + 3 - (touche % 32) / 8] |= (uint8_t)(1 << (touche % 8));
}

// Probes that answer only on staff 0.
int16_t RenvoiPortee0(SDoc *, PorteeHdl portee, ResultatClic *r)
{
    if ((*portee)->index != 0)
        return 0;
    r->indexRenvoi = 0;
    return 1;
}
int16_t TextePortee0(SDoc *, PorteeHdl portee, ResultatClic *r)
{
    if ((*portee)->index != 0)
        return 0;
    r->indexObjetAttache = 0;
    return 1;
}

// Two standard staves: staff 0 over window heights 100..140, staff 1 over
// 160..200; the icon column is the ruler's width from the pane's left, the
// name column the next 60 pixels.
struct TesteClic : ::testing::Test {
    DocumentClicPartition d{4, 2};
    int16_t regle = GetLargeurRegle();
    void SetUp() override
    {
        Tient(-1);
        SourcesClavier s = {LitTouches, nullptr, nullptr};
        SetSourcesClavier(&s);
        d.doc->rectContenu = LongRect{0, 800, 0, 600};
        (*d.partition)->largeurEnteteGauche = 60;
    }
    void TearDown() override
    {
        SetSondeClic(kSondeRenvoi, nullptr);
        SetSondeClic(kSondeBlocTexte, nullptr);
        SetSourcesClavier(nullptr);
        SetOutilEdite(kModeInsertion);
    }
    ResultatClic Teste(int16_t mode, Point point)
    {
        SetOutilEdite(mode);
        ResultatClic r;
        memset(&r, 0xA5, sizeof r);
        EXPECT_EQ(TesteClicPartition(d.doc, point, &r), d.doc);
        return r;
    }
    int16_t IndexPortee(const ResultatClic &r) const { return r.portee ? (*r.portee)->index : (int16_t)-1; }
};

TEST(EstClicTrouve, OnlyPlainStaffKindsAndTheLinkToolOffAnElementAreNotFound)
{
    const struct {
        uint32_t genre;
        int32_t element;
        bool trouve;
    } cas[] = {{0, 3, false},  {9, 3, false},   {10, 3, false},  {17, 3, false}, {28, 3, false},
               {34, 3, false}, {78, 3, false},  {35, -1, false}, {36, -1, false}, {35, 0, true},
               {36, 2, true},  {1, -1, true},   {16, -1, true},  {79, -1, true},  {155, -1, true},
               {165, -1, true}};
    for (const auto &c : cas) {
        ResultatClic r = {};
        r.genre = c.genre;
        r.element = c.element;
        EXPECT_EQ(EstClicTrouve(&r) != 0, c.trouve) << "kind " << c.genre << " element " << c.element;
    }
    EXPECT_FALSE(EstClicTrouve(nullptr));
}

TEST_F(TesteClic, ANullDocumentGivesTheBackgroundAndNoPane)
{
    ResultatClic r;
    memset(&r, 0xA5, sizeof r);
    EXPECT_EQ(TesteClicPartition(nullptr, Point{120, 200}, &r), nullptr);
    EXPECT_EQ(r.genre, 0u);
    EXPECT_EQ(r.portee, nullptr);
    EXPECT_EQ(r.indexPage, -1);
    EXPECT_EQ(r.element, -1);
}

TEST_F(TesteClic, HeaderAndNameColumnsGiveTheirKindsWithTheBaseStaff)
{
    const int16_t noms = (int16_t)(regle + 30);
    const struct {
        int16_t mode;
        int16_t touche;
        Point point;
        uint32_t genre;
        int16_t portee;
    } cas[] = {
        {kModeZoom, -1, {120, 300}, 11, -1},                    // the palette's zoom tool
        {kModeModifie, -1, {100, 2}, 116, 0},                    // header rows of 12 pixels
        {kModeModifie, -1, {125, 2}, 118, 0},
        {kModeEfface, -1, {137, 2}, 119, 0},
        {kModeModifie, -1, {139, 2}, 91, 0},                     // the header's height handle
        {kModeModifie, -1, {171, 2}, 116, 1},                    // counted from each staff's top
        {kModeEfface, -1, {120, noms}, 92, 0},                   // erase a staff by its name
        {kModeModifie, -1, {180, noms}, 94, 1},                  // select from it
        {kModeModifie, kToucheCommande, {180, noms}, 93, 1},     // Command moves it
        {kModeEfface, kToucheCommande, {120, noms}, 93, 0},      // Command moves in erase mode too
        {kModeOutil148, -1, {120, 300}, 148, -1},                // the page-object tool with none here
    };
    for (const auto &c : cas) {
        Tient(c.touche);
        const ResultatClic r = Teste(c.mode, c.point);
        EXPECT_EQ(r.genre, c.genre) << "mode " << c.mode << " at " << c.point.v << "," << c.point.h;
        EXPECT_EQ(IndexPortee(r), c.portee) << "mode " << c.mode << " at " << c.point.v << "," << c.point.h;
        if (c.portee >= 0) {
            EXPECT_EQ(r.indexObjet, c.portee);
        }
        EXPECT_EQ(r.pointFenetre.v, c.point.v);
        EXPECT_EQ(r.pointFenetre.h, c.point.h);
        EXPECT_EQ(r.indexPage, -1);
    }
    // A zoom that the modifier keys force is not the palette's zoom tool.
    SourcesClavier s = {LitTouches, [] { return (uint16_t)(kModifMajuscule | kModifCommande); }, nullptr};
    SetSourcesClavier(&s);
    EXPECT_EQ(Teste(kModeInsertion, Point{120, 300}).genre, 13u);
}

// Each header row is named by the button the column draws there: drum,
// lyrics and audio staves have no fold button, so their first row is the
// menu button; on lyrics and audio staves a row past the play button
// opens the menu, and its help says so.
TEST_F(TesteClic, HeaderRowsFollowTheButtonsTheStaffKindDraws)
{
    const struct {
        TypePortee type;
        uint32_t genres[4];
    } cas[] = {
        {0, {116, 117, 118, 119}},
        {2, {117, 118, 119, 120}},
        {3, {117, 118, 119, 117}},
        {10, {117, 118, 119, 117}},
    };
    for (const auto &c : cas) {
        (*d.Portee(1))->type = c.type;
        // Rows of 12 from the staff's top at 161; the last one stops short
        // of the height handle.
        for (int rang = 0; rang < 4; rang++)
            EXPECT_EQ(Teste(kModeModifie, Point{(int16_t)(rang < 3 ? 162 + 12 * rang : 197), 2}).genre, c.genres[rang])
                << "kind " << c.type << ", row " << rang;
        EXPECT_EQ(Teste(kModeModifie, Point{101, 2}).genre, 116u) << "staff 0 keeps its fold row";
    }
}

// On a staff the record is the per-staff hit test's, with the window
// point, the staff and the layout position of that staff.
TEST_F(TesteClic, AStaffPointGivesWhatTheStaffTestGives)
{
    const int16_t modes[] = {kModeInsertion, kModeSelection, kModeModifie, kModeEfface, kModeEcoute};
    const Point points[] = {{120, 300}, {185, 420}};
    for (const int16_t mode : modes)
        for (const Point p : points) {
            const ResultatClic r = Teste(mode, p);
            const int16_t k = p.v < 150 ? 0 : 1;
            LongPoint position;
            ASSERT_TRUE(PointFenetreVersPositionPortee(d.doc, d.Portee(k), p, &position, 0));
            ResultatClic attendu = {};
            const int16_t mesure =
                (int16_t)GetMesureAuTemps(d.partition, PositionXVersTemps(d.partition, position.h));
            TesteClicContenuPortee(d.doc, &attendu, d.Portee(k), mesure, p, position);
            EXPECT_EQ(r.genre, attendu.genre) << "mode " << mode << " staff " << k;
            EXPECT_EQ(IndexPortee(r), k) << "mode " << mode;
            EXPECT_EQ(r.position.h, position.h);
            EXPECT_EQ(r.position.v, position.v);
            EXPECT_EQ(r.mesure, attendu.mesure);
        }
}

// A staff that finds nothing hands the point to the nearest staff above
// it; what that staff finds counts unless only a click on the staff
// itself may give it.
TEST_F(TesteClic, TheNearestStaffAboveAnswersForAnEmptyStaffButNotWithStaffOnlyKinds)
{
    // The staves' layout bands as the normal view maps window heights.
    const int32_t bandeaux = GetHauteurBandeaux(d.doc);
    for (int16_t k = 0; k < 2; k++) {
        LongRect &rl = (*d.Portee(k))->rectLayout;
        rl.top = (*d.Portee(k))->rectPortee.top - bandeaux;
        rl.bottom = (*d.Portee(k))->rectPortee.bottom - bandeaux;
    }
    const Point sur1 = {185, 300};
    const ResultatClic vide = Teste(kModeModifie, sur1);
    ASSERT_FALSE(EstClicTrouve(&vide)) << vide.genre;

    SetSondeClic(kSondeRenvoi, RenvoiPortee0);
    ResultatClic r = Teste(kModeModifie, Point{120, 300});
    ASSERT_EQ(r.genre, 64u) << "a jump mark on staff 0 itself";
    r = Teste(kModeModifie, sur1);
    EXPECT_EQ(r.genre, 9u) << "a jump mark is never taken from a neighbour";
    EXPECT_EQ(IndexPortee(r), 1);
    SetSondeClic(kSondeRenvoi, nullptr);

    SetSondeClic(kSondeBlocTexte, TextePortee0);
    const uint32_t surTexte = Teste(kModeModifie, Point{120, 300}).genre;
    ASSERT_TRUE(surTexte >= 124 && surTexte <= 128) << surTexte;
    r = Teste(kModeModifie, sur1);
    EXPECT_EQ(r.genre, surTexte) << "the text of the staff above";
    EXPECT_EQ(IndexPortee(r), 0);
    EXPECT_EQ(r.indexObjetAttache, 0);
}

// The wheel's single pass gives the same record as the two-pass test
// when the first pass finds something.
TEST_F(TesteClic, OnePassAgreesWithTheHitTestWhenSomethingIsFound)
{
    SetSondeClic(kSondeBlocTexte, TextePortee0);
    const ResultatClic deux = Teste(kModeModifie, Point{120, 300});
    ResultatClic un;
    EXPECT_EQ(TesteClicPane(d.doc, Point{120, 300}, &un, false), d.doc);
    EXPECT_EQ(un.genre, deux.genre);
    EXPECT_EQ(un.portee, deux.portee);
    EXPECT_EQ(TesteClicPane(nullptr, Point{120, 300}, &un, true), nullptr);
    EXPECT_EQ(un.genre, 0u);
}

// Page view: two pages of two systems; the last system shows staff 1
// alone.
class TesteClicPage : public VuePage {
protected:
    void TearDown() override
    {
        SetOutilEdite(kModeInsertion);
        VuePage::TearDown();
    }
    Point Milieu(const Rect &r) const { return Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)}; }
};

TEST_F(TesteClicPage, AStaffEntryGivesItsStaffAndTheStaffsOwnPosition)
{
    DeuxPages();
    SetOutilEdite(kModeSelection);
    const struct {
        int16_t page, systeme, entree, portee;
    } cas[] = {{0, 0, 0, 0}, {0, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}};
    for (const auto &c : cas) {
        const Point p = Milieu(Entree(c.page, c.systeme, c.entree));
        ResultatClic r;
        ASSERT_EQ(TesteClicPartition(doc, p, &r), doc);
        ASSERT_NE(r.portee, nullptr) << "page " << c.page << " system " << c.systeme << " entry " << c.entree;
        EXPECT_EQ((*r.portee)->index, c.portee) << "page " << c.page << " system " << c.systeme;
        LongPoint position;
        ASSERT_TRUE(PointFenetreVersPositionPortee(doc, r.portee, p, &position, 0));
        EXPECT_EQ(r.position.h, position.h);
        EXPECT_EQ(r.position.v, position.v);
        EXPECT_GE(r.mesure, 2 * c.systeme + 4 * c.page) << "a bar of the system under the point";
        EXPECT_LT(r.mesure, 2 * c.systeme + 4 * c.page + 2);
    }
}

TEST_F(TesteClicPage, APointOutsideEverySystemHasNoPositionAndNoStaffOfItsOwn)
{
    DeuxPages();
    SetOutilEdite(kModeSelection);
    const Rect &e = Entree(0, 0, 1);
    const Point aDroite = {(int16_t)((e.top + e.bottom) / 2), (int16_t)(e.right + 40)};
    ResultatClic r;
    ASSERT_EQ(TesteClicPane(doc, aDroite, &r, false), doc);
    EXPECT_EQ(r.position.h, -1);
    EXPECT_EQ(r.position.v, -1);
    EXPECT_FALSE(EstClicTrouve(&r)) << r.genre;
}

// Three staves measured with the music font and placed as a shown window
// places them; staff 1 is empty, staves 0 and 2 hold quarters.
struct NoteLointaine : ::testing::Test {
    void SetUp() override
    {
        PrepareMusique();
        ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    }
    void TearDown() override { SetOutilEdite(kModeInsertion); }
};

// The second quarter of staff 2 raised far above its staff is drawn in
// staff 1's band, where only the nearest-staff search reaches it: the
// click finds it whatever the staves were asked before, and what staff 2
// answers alone. Asked first with the note in the staff, staff 2 kept how
// far its notes reach; the edit that raises the note changes that.
TEST_F(NoteLointaine, ANoteRaisedFarAboveItsStaffIsFoundFromTheStaffAbove)
{
    PaneTest f{3, 4, LongRect{0, 1600, 0, 1000}};
    for (int16_t k : {(int16_t)0, (int16_t)2})
        AjouteElements(f.Portee(k), std::vector<ElementTest>(16, ElementTest{64, 40320, 0}));
    f.Metriques();
    CalculeRectsPortees(f.doc);
    SetOutilEdite(kModeModifie);
    PorteeHdl portee = f.Portee(2);
    // The note's pitch changed as an editing tool changes it: the record,
    // then the document marked modified.
    auto Hauteur = [&](int8_t hauteur) {
        ((EltPortee *)*(*portee)->elements)[1].hauteur = hauteur;
        MarqueDocumentModifie(f.doc, 0);
        ASSERT_EQ((*portee)->nbElements, 16);
        ASSERT_EQ(((const EltPortee *)*(*portee)->elements)[1].hauteur, hauteur);
    };
    Hauteur(100);
    Point tete;
    ASSERT_TRUE(GetPointElementFenetre(f.doc, portee, 1, false, &tete));
    const LongRect &bande1 = (*f.Portee(1))->rectPortee;
    ASSERT_TRUE(tete.v >= bande1.top && tete.v < bande1.bottom) << "the head stands in staff 1's band";

    Hauteur(64);
    ResultatClic r;
    TesteClicPartition(f.doc, tete, &r);
    EXPECT_FALSE(EstClicTrouve(&r)) << r.genre;

    Hauteur(100);
    TesteClicPartition(f.doc, tete, &r);
    EXPECT_EQ(r.genre, 66u);
    EXPECT_EQ(r.portee, portee);
    EXPECT_EQ(r.element, 1);
    // What staff 2 gives alone for the point in its own position.
    LongPoint position;
    ASSERT_TRUE(PointFenetreVersPositionPortee(f.doc, portee, tete, &position, 1));
    ResultatClic seule = {};
    TesteClicContenuPortee(f.doc, &seule, portee,
                           (int16_t)GetMesureAuTemps(f.partition, PositionXVersTemps(f.partition, position.h)), tete,
                           position);
    EXPECT_EQ(seule.genre, r.genre);
    EXPECT_EQ(seule.element, r.element);
}

struct SelectionMemoire : ::testing::Test {
    DocumentClicPartition a{4, 2};
    DocumentClicPartition b{4, 2};
    void Selectionne(PartitionHdl p, LongRect s, uint8_t genre)
    {
        (*p)->selection = s;
        (*p)->genreSelection = genre;
    }
    void TearDown() override
    {
        OublieSelectionMemorisee(a.doc);
        OublieSelectionMemorisee(b.doc);
    }
};

TEST_F(SelectionMemoire, AKeptSelectionComesBackOnlyToItsDocumentAndOnlyWhenNotEmpty)
{
    Selectionne(a.partition, LongRect{40320, 3 * 40320, 0, 1}, 0);
    MemoriseSelection(a.doc);
    EXPECT_EQ(GetDocumentSelectionMemorisee(), a.doc);
    Selectionne(a.partition, LongRect{0, 0, 1, 1}, 0);
    Selectionne(b.partition, LongRect{0, 0, 0, 0}, 0);

    RedessineSelectionMemorisee(b.doc);
    EXPECT_EQ((*b.partition)->selection.right, 0) << "another document keeps its own selection";
    RedessineSelectionMemorisee(a.doc);
    EXPECT_EQ((*a.partition)->selection.left, 40320);
    EXPECT_EQ((*a.partition)->selection.right, 3 * 40320);
    EXPECT_EQ((*a.partition)->selection.top, 0);
    EXPECT_EQ((*a.partition)->selection.bottom, 1);

    Selectionne(a.partition, LongRect{80640, 80640, 1, 1}, 0);
    MemoriseSelection(a.doc);
    Selectionne(a.partition, LongRect{0, 40320, 0, 0}, 0);
    RedessineSelectionMemorisee(a.doc);
    EXPECT_EQ((*a.partition)->selection.right, 40320) << "an empty kept selection changes nothing";

    OublieSelectionMemorisee(a.doc);
    EXPECT_EQ(GetDocumentSelectionMemorisee(), nullptr);
}

// Closing a document forgets the selection kept for it: nothing is left
// pointing at the freed record.
TEST(SelectionMemoireFermeture, FreeingTheDocumentForgetsItsKeptSelection)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = NouvellePartition(doc);
    ASSERT_NE(partition, nullptr);
    (*partition)->selection = LongRect{0, 40320, 0, 0};
    MemoriseSelection(doc);
    ASSERT_EQ(GetDocumentSelectionMemorisee(), doc);
    LibereDocumentNatif(doc);
    EXPECT_EQ(GetDocumentSelectionMemorisee(), nullptr);
}

} // namespace

}  // namespace clic_partition_test
