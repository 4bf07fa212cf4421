// Graphic objects of a staff: list upkeep and ids, positions across bar
// and time edits, the stored record, selection, new objects and handle
// drags, the 'IMAG' clipboard flavour, and the drawing of pictures and
// line objects. The picture properties dialog is this file's own double.
#include "SGRAPHIX.h"
#include "SGRAPHIXDessin.h"
#include "SGRAPHIXEdition.h"
#include "FichiersImages.h"

#include "AllocationFailures.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreLongRect.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreMemoire.h"
#include "BreStyleObjetGraphique.h"
#include "DialoguesApplicationTestSupport.h"
#include "ModeleTestSupport.h"
#include "PictBuilder.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "ClickCount.h"
#include "Events.h"
#include "Resources.h"
#include "TimeManager.h"
#include "Scrap.h"
#include "OctetsEcritsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// The picture properties dialog is this file's own double: it answers OK
// with these scales (0 keeps the caller's), or Cancel as the program does.
Boolean sProprietesOk = false;
int32_t sEchelles[2];
} // namespace

// The double has external linkage and sits outside the namespaces, so a call to DialogueImage in
// the linked program reaches it. It reads statics that outlast a test, so a test that needs a
// given answer sets it first.
Boolean DialogueImage(ObjetGraphique *, float *nombre1, float *nombre2)
{
    if (sProprietesOk) {
        // Each scale is tested on its own: {50, 0} changes the first number and leaves the second
        // as the caller had it.
        if (sEchelles[0] && nombre1)
            *nombre1 = (float)sEchelles[0];
        if (sEchelles[1] && nombre2)
            *nombre2 = (float)sEchelles[1];
    }
    return sProprietesOk;
}

namespace sgraphix_test {

namespace {

// The length of a whole note, which is also one bar of the 4/4 scores built here. It agrees with
// the old-file factor tested below: 420 units to a 96th of a quarter gives 96 x 420 = 40320 for a
// quarter, and four of these are 161280.
enum { kRonde = 161280 };

// The answer stays in force until the next call, across tests too. A test that answers OK sets
// Cancel again before it ends.
void RepondProprietes(Boolean ok, int32_t echelleX, int32_t echelleY)
{
    sProprietesOk = ok;
    sEchelles[0] = echelleX;
    sEchelles[1] = echelleY;
}

// A document with its own 4/4 score, freed at the end of the test's scope. The member initialiser
// allocates doc before the constructor body attaches a score to it.
struct Score {
    SDoc *doc = AlloueDocument();
    PartitionHdl partition;
    explicit Score(int16_t portees = 1, int16_t mesures = 4)
    {
        partition = PartitionDocumentQuatreQuatre(doc, mesures, portees);
        (*partition)->selection = {0, 0, -1, -1};
    }
    ~Score()
    {
        // A hit leaves the focus frame on the document: it must not outlive it.
        if (GetPossesseurCadreFocus() == doc)
            OublieCadreFocus();
        // The staves are reached through the partition, so their objects are disposed of before it
        // is detached. The document goes last, because the detaching still needs it.
        for (int16_t i = 0; i < (*partition)->nbPortees; i++)
            DisposeGraphiquesPortee((*partition)->portees[i]);
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
    // Reads the staff through the handle at each call and does not check the index; i must lie
    // between 0 and nbPortees - 1.
    PorteeHdl Portee(int16_t i) const { return (*partition)->portees[i]; }
};

// Adds a record and returns its index, which holds until the list is sorted or an earlier object
// is removed. With ancreX 0, debut and fin are times; with ancreX 1 they are horizontal positions
// in 32nds of a unit, so a width of 100 is written 100 * 32.
int16_t Ajoute(PorteeHdl portee, int32_t debut, int32_t fin, uint8_t ancreX = 0, uint32_t id = 0)
{
    const int16_t i = AjouteGraphiqueVide(portee);
    // The pointer is taken after the add, since growing the list may move its records. It must not
    // be kept over another add.
    ObjetGraphique *o = GetGraphique(portee, i);
    o->debut = debut;
    o->fin = fin;
    o->haut = -10;
    o->bas = 10;
    o->ancreX = ancreX;
    o->id = id;
    return i;
}

std::vector<int32_t> Debuts(PorteeHdl portee)
{
    std::vector<int32_t> d;
    // The unary plus hands over the value of the field, where push_back would otherwise bind a
    // reference to it. The EXPECT lines below use it in the same way.
    for (int16_t i = 0; i < GetNbGraphiques(portee); i++)
        d.push_back(+GetGraphique(portee, i)->debut);
    return d;
}

// The handle holds the characters without the final zero, so "PNG" gives 3 bytes, and a text with
// a zero inside would be cut there. It belongs to the caller until it is put in an object's
// donnees.
Handle Octets(const char *texte)
{
    Handle h = NewHandleMem((Size)strlen(texte), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, texte, strlen(texte));
    return h;
}

// A picture whose frame is w x h, with nothing inside.
Handle PictureVide(int16_t w, int16_t h)
{
    // The height is written before the width, each with its high byte first: a width of 400
    // becomes 1 and 144, as 1 x 256 + 144 = 400.
    const uint8_t b[] = {0, 12, 0, 0, 0, 0, (uint8_t)(h >> 8), (uint8_t)h, (uint8_t)(w >> 8), (uint8_t)w, 0x11, 0x01,
                         0xFF, 0};
    Handle p = NewHandleMem(sizeof b, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*p, b, sizeof b);
    return p;
}

// The window point at the middle of object i's first drawn rectangle and the
// layout position at the middle of its anchor; false when nothing is drawn.
bool MilieuGraphique(SDoc *doc, PorteeHdl portee, int16_t i, Point *point, LongPoint *position)
{
    // Clicks need the same spot in two coordinate systems, window and layout, and this helper
    // gives both. When it returns false, point and position are left unset, so callers assert the
    // result before using them.
    Handle liste = NewListeHandles();
    const bool dessine = RectsFenetreGraphique(doc, portee, i, true, liste) && GetNbListeHandles(liste) > 0;
    if (dessine) {
        // The rectangle is copied out because the list that holds it is disposed of below. Mind
        // the field order in the next lines: a Point is written vertical first, a LongPoint
        // horizontal first.
        const Rect r = *(const Rect *)GetElementListeHandles(liste, 0);
        *point = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
        LongRect ancre;
        GetRectGraphiqueAncre(portee, i, &ancre);
        *position = {(ancre.left + ancre.right) / 2, (ancre.top + ancre.bottom) / 2};
    }
    DisposeHandleMem(liste);
    return dessine;
}

} // namespace

TEST(GraphiquesListe, IdsCopiesSortingAndBadIndexes)
{
    Score s;
    PorteeHdl p = s.Portee(0);
    EXPECT_EQ(GetNbGraphiques(p), 0);
    Ajoute(p, 300, 400);
    Ajoute(p, 100, 200);
    const uint32_t id = NouvelIdGraphique(p);
    // The second call gives the next number although no object has taken the first one yet, so the
    // staff counts the ids it hands out and does not look for a free one in the list.
    EXPECT_EQ(NouvelIdGraphique(p), id + 1);
    const int16_t marque = Ajoute(p, 100, 200, 0, id);
    GetGraphique(p, marque)->bas = 5; // same start and top as index 1, lower bottom
    GetGraphique(p, marque)->donnees = Octets("PNG");
    EXPECT_EQ(GetIndexGraphiqueId(p, id), 2);
    // Objects 0 and 1 both carry id 0, yet searching for 0 finds nothing: 0 means that an object
    // has no id.
    EXPECT_EQ(GetIndexGraphiqueId(p, 0), -1);
    EXPECT_EQ(+GetGraphiqueId(nullptr, id), nullptr);

    // The order is by start, then top, then bottom. Indexes 1 and 2 share start 100 and top -10,
    // so bottom 5 goes before bottom 10 and the marked object moves from index 2 to index 0.
    TrieGraphiques(p);
    EXPECT_EQ(Debuts(p), (std::vector<int32_t>{100, 100, 300}));
    EXPECT_EQ(+GetGraphique(p, 0)->id, id);

    // A duplicated list owns copies of the data, never the caches.
    GetGraphique(p, 0)->cache = (void *)1;
    Handle copie = DupliqueGraphiquesPortee(p);
    // The false pointer served to show whether the copy carries the cache over. It is taken out
    // before the assertion that may leave the test, so that the clean-up of the score does not
    // meet it.
    GetGraphique(p, 0)->cache = nullptr;
    ASSERT_NE(copie, nullptr);
    ObjetGraphique *c = (ObjetGraphique *)*copie;
    EXPECT_EQ(+c[0].cache, nullptr);
    ASSERT_NE(+c[0].donnees, nullptr);
    EXPECT_NE(+c[0].donnees, +GetGraphique(p, 0)->donnees);
    EXPECT_EQ(memcmp(*c[0].donnees, "PNG", 3), 0);
    // The copied list is attached to no staff, so the test frees it by hand. The data handle is
    // read from a record inside copie and therefore goes first.
    DisposeHandleMem(c[0].donnees);
    DisposeHandleMem(copie);

    // A copy to another staff takes a fresh id there.
    Score autre;
    // The other staff has handed out no id yet, so its first one is 1, whatever the id was on the
    // source staff. An id that is not found, such as 999, gives 0.
    const uint32_t nouveau = DupliqueGraphiqueId(p, autre.Portee(0), id);
    EXPECT_EQ(nouveau, 1u);
    EXPECT_NE(+GetGraphiqueId(autre.Portee(0), nouveau)->donnees, +GetGraphique(p, 0)->donnees);
    EXPECT_EQ(DupliqueGraphiqueId(p, autre.Portee(0), 999), 0u);

    RemetAZeroRapportsErreurs();
    // With three objects, 3 is the first index past the end and -1 lies before the start. Each
    // call adds one error report and removes nothing; the report count was set to zero just before
    // for this check.
    SupprimeGraphique(p, 3);
    SupprimeGraphique(p, -1);
    EXPECT_EQ(GetNbRapportsErreurs(), 2);
    EXPECT_EQ(GetNbGraphiques(p), 3);
    SupprimeGraphiqueId(p, id);
    EXPECT_EQ(Debuts(p), (std::vector<int32_t>{100, 300}));
}

// Short of memory a new object is refused and the list stays as it was:
// the count never runs ahead of the records.
TEST(GraphiquesListe, AnObjectAddedShortOfMemoryIsRefusedAndTheListKept)
{
    Score s;
    PorteeHdl p = s.Portee(0);
    Ajoute(p, 100, 200);
    Ajoute(p, 300, 400);
    ObjetGraphique nouveau;
    memset(&nouveau, 0, sizeof nouveau);
    nouveau.debut = 500;
    nouveau.fin = 600;
    int16_t i = -1;
    for (int32_t mode : {kOnlyTheKth, kEveryLaterAllocation}) {
        // The first function is the attempt, the second the check made after it. Each attempt must
        // start from the same two objects, so the check takes an added third one out again.
        const int runs = ForEachAllocationFailure([&] { i = AjouteGraphique(p, &nouveau); },
                                                  [&](int k, bool echec) {
                                                      if (i < 0) {
                                                          // A refusal is accepted only together with a
                                                          // reported allocation failure; an add that gave up
                                                          // with memory at hand would fail here.
                                                          EXPECT_TRUE(echec) << k;
                                                          EXPECT_EQ(Debuts(p), (std::vector<int32_t>{100, 300})) << k;
                                                          return;
                                                      }
                                                      EXPECT_EQ(i, 2) << k;
                                                      EXPECT_EQ(Debuts(p), (std::vector<int32_t>{100, 300, 500})) << k;
                                                      // The size of the block is checked as well as the
                                                      // count: three records and no more, so the count and
                                                      // the memory behind it agree.
                                                      EXPECT_EQ(GetTailleHandle((*p)->objetsGraphiques),
                                                                3 * (Size)sizeof(ObjetGraphique))
                                                          << k;
                                                      SupprimeGraphique(p, i);
                                                  },
                                                  mode);
        EXPECT_GT(runs, 1);
    }
}

TEST(GraphiquesPositions, RemovedBarsDeleteOrMoveObjects)
{
    Score s;
    PorteeHdl p = s.Portee(0);
    // Bars 1 and 2 removed: T0 = 1 whole, T1 = 3 wholes.
    Ajoute(p, kRonde - 1, kRonde + 10);     // before: kept as it is
    // Starting exactly at T0 counts as inside the removed span, while one unit earlier is outside.
    // At the other end, a start exactly at T1 is already after the span.
    Ajoute(p, kRonde, kRonde + 10);         // at T0: deleted
    Ajoute(p, 3 * kRonde, 3 * kRonde + 10); // at T1: moved back by 2 wholes
    Ajoute(p, 2 * kRonde, 2 * kRonde + 10, 0, 7); // a mark's object: left alone
    // x-anchored objects hold bar codes here: below bar 1 kept, inside
    // deleted, after moved back by two bars.
    Ajoute(p, 5000, 9000, 1);
    // A bar is worth 10000 in these codes: 15000 lies in bar 1 and is deleted, 31000 lies in bar 3
    // and becomes 31000 - 2 x 10000 = 11000.
    Ajoute(p, 15000, 19000, 1);
    Ajoute(p, 31000, 35000, 1);
    DecaleGraphiquesSuppressionMesures(p, 1, 2);
    EXPECT_EQ(Debuts(p), (std::vector<int32_t>{kRonde - 1, kRonde, 2 * kRonde, 5000, 11000}));
    // The end of a time-anchored object moves with its start: 3 wholes + 10 less 2 wholes is 1
    // whole + 10. The two deleted objects have left the list, so this one is now at index 1.
    EXPECT_EQ(+GetGraphique(p, 1)->fin, kRonde + 10);
    EXPECT_EQ(+GetGraphique(p, 4)->fin, 35000); // the end of an x-anchored object stays

    // Inserted bars move every object at or after the bar, marks' too.
    DecaleGraphiquesInsertionMesures(p, 1, 1, -1);
    // One bar is inserted at bar 1, so the object at exactly 1 whole goes to 2 and the mark's
    // object from 2 to 3. The one a unit before the bar stays. Among the bar codes, 5000 is in bar
    // 0 and stays, while 11000 becomes 21000.
    EXPECT_EQ(Debuts(p), (std::vector<int32_t>{kRonde - 1, 2 * kRonde, 3 * kRonde, 5000, 21000}));
}

TEST(GraphiquesPositions, RemovedOrInsertedTime)
{
    struct Cas {
        int16_t mode;
        std::vector<int32_t> debuts;
    } cas[] = {
        {0, {50, 100, 1000}},      // inside [100, 200) deleted
        {1, {50, 100, 100, 1000}}, // inside moved to 100
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.mode);
        Score s;
        PorteeHdl p = s.Portee(0);
        Ajoute(p, 50, 60);
        Ajoute(p, 150, 170);
        Ajoute(p, 200, 300);
        Ajoute(p, 1000, 1100, 1);
        // The span is half open: a start at 200 is after it and moves back by 200 - 100 to 100 in
        // both modes. The object at 1000 is x-anchored, so its position is no time and stays.
        DecaleGraphiquesTemps(p, 100, 200, c.mode);
        EXPECT_EQ(Debuts(p), c.debuts);
        if (c.mode == 1) {
            // The object from 150 to 170 keeps its length of 20 when it is moved to 100, hence the
            // end at 120.
            EXPECT_EQ(+GetGraphique(p, 1)->fin, 120);
        }
    }
}

TEST(GraphiquesStockage, RecordIsByteIdenticalAfterWriteReadWriteAndOldFilesScale)
{
    ObjetGraphique o;
    // Clearing the whole record gives the fields not set below a known value, so that two writings
    // can be compared byte for byte.
    memset(&o, 0, sizeof o);
    o.genre = 3;
    o.donnees = Octets("\x89PNG\r\n");
    o.styleTrait = 4;
    o.extremites[0] = 4;
    o.extremites[1] = 1;
    o.rotation = 30;
    o.couche = 1;
    o.debut = 10;
    o.fin = 20;
    strcpy(o.texte, "abc");
    auto ecrit = [](const ObjetGraphique *x) { return OctetsEcrits([&] { EcritObjetGraphique(x); }); };
    // Reads one record from bytes as if from a file. The version is global, so it is set before
    // the read and put back after it. The record is cleared without freeing what it held, so the
    // caller releases its data before using it again.
    auto lit = [](const std::vector<uint8_t> &v, uint16_t version, ObjetGraphique *x) {
        Handle h = NewHandleMem((Size)v.size(), TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(*h, v.data(), v.size());
        const uint16_t avant = SetVersionLecture(version);
        OpenHandleFileRead(h);
        DebutLectureBornee();
        memset(x, 0, sizeof *x);
        LitObjetGraphique(x);
        CloseHandleFileRead();
        SetVersionLecture(avant);
        DisposeHandleMem(h);
    };
    const uint16_t avant = SetVersionEcriture(0x9960);
    const std::vector<uint8_t> premier = ecrit(&o);
    ObjetGraphique lu;
    lit(premier, 0x9960, &lu);
    // The bytes are compared, not the structures: the record read back has its own data handle, so
    // the pointers would differ even for a perfect copy.
    EXPECT_EQ(ecrit(&lu), premier);
    EXPECT_STREQ(lu.texte, "abc");
    EXPECT_EQ(+lu.couche, 1);
    LibereDonneesGraphique(&lu);

    // Old files: times of version 700 are in 96ths of a quarter, positions
    // of version 1000 in whole units.
    struct Cas {
        uint16_t version;
        uint8_t ancreX;
        int32_t facteur;
    } cas[] = {{700, 0, 420}, {1000, 1, 32}, {1000, 0, 1}, {1300, 1, 1}};
    // Start 10 and end 20 become 4200 and 8400 for a time of version 700, and 320 and 640 for a
    // position of version 1000. Times of version 1000 and positions of version 1300 are read
    // unchanged.
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.version);
        // No data, picture id 5, start 10, top 0, end 20, bottom 8, colour.
        std::vector<uint8_t> v = {0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 8, 1, c.ancreX};
        // The zeros give the reader bytes for the fields that come after the anchor flag, so the
        // bounded read does not run out in the middle of the record.
        v.resize(v.size() + 40, 0);
        lit(v, c.version, &lu);
        EXPECT_EQ(+lu.debut, 10 * c.facteur);
        EXPECT_EQ(+lu.fin, 20 * c.facteur);
        LibereDonneesGraphique(&lu);
    }
    SetVersionEcriture(avant);
    LibereDonneesGraphique(&o);
}

TEST(GraphiquesSelection, IndexesOutOfRangeAreIgnoredOrReported)
{
    Score s;
    PorteeHdl p = s.Portee(0);
    Ajoute(p, 0, 10);
    // The object count is 1, so index 1 is just past the end. This form ignores a bad index or a
    // null staff without a word, whereas SetEtatSelectGraphique reports it.
    SetEtatSelectGraphiqueSansControle(p, 1, 1);
    SetEtatSelectGraphiqueSansControle(p, -1, 1);
    SetEtatSelectGraphiqueSansControle(nullptr, 0, 1);
    EXPECT_FALSE(ExisteGraphiqueSelectionne(s.partition));
    RemetAZeroRapportsErreurs();
    SetEtatSelectGraphique(p, 5, 1);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "SetEtatSelectGraphique: hors borne");

    // Both start with values other than the ones expected, so the checks show that the call fills
    // them in even when it returns false.
    uint8_t sel = 9;
    uint16_t etat = 0;
    EXPECT_FALSE(GetEtatSelectGraphique(p, 3, &sel, &etat));
    EXPECT_EQ(sel, 0);
    EXPECT_EQ(etat, 0xFFFF);
    SetEtatSelectGraphiqueSansControle(p, 0, 1);
    GetGraphique(p, 0)->etatCache = 1; // never counts as selected
    // The index is valid, so the call succeeds. The state 1 comes from etatCache, and it makes the
    // selection read 0 although selectionne was set just before.
    EXPECT_TRUE(GetEtatSelectGraphique(p, 0, &sel, &etat));
    EXPECT_EQ(sel, 0);
    EXPECT_EQ(etat, 1);
}

TEST(GraphiquesEdition, NewObjectsAreCappedAndEditedOnesNeverTiny)
{
    Score s;
    PorteeHdl p = s.Portee(0);
    ObjetGraphique modele;
    memset(&modele, 0, sizeof modele);
    modele.genre = kGenreGraphiquePict;
    modele.ancreX = 1;
    modele.donnees = PictureVide(400, 300);
    Rect naturel;
    EXPECT_TRUE(GetTailleGraphique(&modele, &naturel));
    EXPECT_EQ(naturel.right, 400);
    const int16_t i = CreeGraphiquePoint(p, &modele, 144, 0, 100, 100);
    ASSERT_EQ(i, 0);
    const ObjetGraphique *o = GetGraphique(p, i);
    // Each side is limited separately: 400 x 300 becomes 200 x 100, whereas keeping the
    // proportions would give 200 x 150. The width is counted in 32nds because the model is
    // x-anchored; the height is in whole units.
    EXPECT_EQ(+o->fin - o->debut, 200 * 32);
    EXPECT_EQ(+o->bas - o->haut, 100);
    EXPECT_EQ(+o->selectionne, 1);
    // The new object shares the model's data handle. It is cleared here so that the handle is
    // freed once, through the model at the end, and not a second time when the score goes.
    GetGraphique(p, i)->donnees = nullptr; // the model's data

    int32_t w, h;
    // 1 % of 400 is 4 and 2 % of 300 is 6, and both are raised to 8. At 50 % the results, 200 and
    // 150, stand as they are: the limit on the height of new objects does not apply here.
    TailleGraphiqueEdite(400, 300, 1, 2, &w, &h);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 8);
    TailleGraphiqueEdite(400, 300, 50, 50, &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
    LibereDonneesGraphique(&modele);
}

TEST(GraphiquesEdition, EndHandleDraggedPastTheStartBecomesTheStartHandle)
{
    Score s;
    ObjetGraphique o;
    memset(&o, 0, sizeof o);
    o.idImage = kIdImageLigne;
    o.decalagesY[0] = 3;
    o.decalagesY[1] = -5;
    DragPoignee d = {};
    // A LongRect is written left, right, top, bottom, so the line runs from 100 to 200. The drag
    // starts at its right end, and handle 1 is the end, handle 0 the start.
    d.r0 = {100, 200, 10, 20};
    d.p0 = {200, 15};
    d.decalagesY[0] = 3;
    d.decalagesY[1] = -5;
    d.poignee = 1;
    LongRect r;
    // 50 units right of the start: still the end handle.
    PasDragPoignee(s.partition, &d, &o, LongPoint{150, 15}, Point{0, 0}, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 150);
    EXPECT_EQ(d.poignee, 1);
    // 30 left of the start: the ends swap.
    PasDragPoignee(s.partition, &d, &o, LongPoint{70, 15}, Point{0, 0}, &r);
    // The mouse has gone 130 left of where it began, so the end would lie at 200 - 130 = 70,
    // before the start at 100. The old start becomes the right side and the two offsets change
    // places, so each stays with its own point.
    EXPECT_EQ(r.left, 70);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(d.poignee, 0);
    EXPECT_EQ(+o.decalagesY[0], -5);
    EXPECT_EQ(+o.decalagesY[1], 3);
    // The drag goes on from the swap with the start handle.
    PasDragPoignee(s.partition, &d, &o, LongPoint{60, 15}, Point{0, 0}, &r);
    // The step works on what the swap left in d, so the same structure has to go through the whole
    // drag. The left side now follows the mouse, and the right side stays at 100.
    EXPECT_EQ(r.left, 60);
    EXPECT_EQ(r.right, 100);
}

TEST(GraphiquesScrap, CopiedObjectsPasteOnTheSameRelativeVisibleStaves)
{
    Score s(6);
    (*s.Portee(2))->visible = 0;
    // Staff 2, between the two objects, is hidden, so staff 3 counts as the next visible staff
    // after staff 1. That is why the pasted objects land on neighbouring staves.
    const int16_t a = Ajoute(s.Portee(1), kRonde, kRonde + 100);
    const int16_t b = Ajoute(s.Portee(3), kRonde + 50, kRonde + 80);
    GetGraphique(s.Portee(1), a)->donnees = Octets("data");
    SetEtatSelectGraphique(s.Portee(1), a, 1);
    SetEtatSelectGraphique(s.Portee(3), b, 1);
    ZeroScrap();
    PutScrap(3, TELO_FOURCC('T', 'E', 'X', 'T'), "abc");
    // Nothing selected: the clipboard stays as it was.
    SetEtatSelectGraphique(s.Portee(1), a, 0);
    SetEtatSelectGraphique(s.Portee(3), b, 0);
    // A copy that cleared or filled the clipboard with no object selected would be caught here:
    // the negative answer means that the objects' flavour is absent.
    CopieGraphiquesSelection(s.partition);
    EXPECT_LT(GetScrap(nullptr, kTypeScrapGraphiques, nullptr), 0);
    SetEtatSelectGraphique(s.Portee(1), a, 1);
    SetEtatSelectGraphique(s.Portee(3), b, 1);
    CopieGraphiquesSelection(s.partition);
    // The flavour goes beside the others.
    EXPECT_EQ(GetScrap(nullptr, TELO_FOURCC('T', 'E', 'X', 'T'), nullptr), 3);
    EXPECT_GT(GetScrap(nullptr, kTypeScrapGraphiques, nullptr), 10);

    // Inserted at staff 3, two wholes later: staff 1's object lands on 3,
    // staff 3's (one visible staff further) on 4.
    (*s.partition)->selection = {3 * kRonde, 3 * kRonde + 1, 3, 3}; // an insertion point
    ColleGraphiques(s.partition);
    // Staff 3 holds its own object and the pasted one, which is at index 1.
    ASSERT_EQ(GetNbGraphiques(s.Portee(3)), 2);
    ASSERT_EQ(GetNbGraphiques(s.Portee(4)), 1);
    const ObjetGraphique *colle = GetGraphique(s.Portee(3), 1);
    EXPECT_EQ(+colle->debut, 3 * kRonde);
    EXPECT_EQ(+colle->fin, 3 * kRonde + 100);
    ASSERT_NE(+colle->donnees, nullptr);
    EXPECT_NE(+colle->donnees, +GetGraphique(s.Portee(1), a)->donnees);
    // Both objects move by the same 2 wholes, from the earliest copied start at 1 whole to the
    // insertion point at 3. This one started 50 later and keeps that distance.
    EXPECT_EQ(+GetGraphique(s.Portee(4), 0)->debut, 3 * kRonde + 50);
}

TEST(GraphiquesScrap, BadFlavoursPasteNothing)
{
    auto colle = [](const std::vector<uint8_t> &octets) {
        // A new score for each flavour, so that a count starts from zero. Both staves are added
        // up, which also catches an object pasted on the wrong one.
        Score s(2);
        (*s.partition)->selection = {0, 0, 0, 0};
        ZeroScrap();
        PutScrap((int32_t)octets.size(), kTypeScrapGraphiques, octets.data());
        ColleGraphiques(s.partition);
        return GetNbGraphiques(s.Portee(0)) + GetNbGraphiques(s.Portee(1));
    };
    // One object on the relative staff 0 with 4 bytes of data.
    auto flavour = [](uint32_t magic, uint32_t longueur) {
        std::vector<uint8_t> v = {0, 0, 0, 1};
        for (int k = 3; k >= 0; k--)
            v.push_back((uint8_t)(magic >> (8 * k)));
        v.push_back(0x99);
        v.push_back(0x60);
        v.insert(v.end(), {0, 0, 0, 3});
        // The announced length of the data, high byte first. Four bytes follow whatever it says,
        // so the caller can make it lie.
        for (int k = 3; k >= 0; k--)
            v.push_back((uint8_t)(longueur >> (8 * k)));
        v.insert(v.end(), {'a', 'b', 'c', 'd'});
        v.resize(v.size() + 80, 0);
        return v;
    };
    EXPECT_EQ(colle(flavour(kMagicScrapGraphiques, 4)), 1);
    EXPECT_EQ(colle(flavour(0xCAFEDECB, 4)), 0);
    // The length claims 5000 bytes, but 4 bytes of data and 80 zeros are what follows, so the read
    // would pass the end of the flavour.
    EXPECT_EQ(colle(flavour(kMagicScrapGraphiques, 5000)), 0);
    // These six bytes end in the middle of the magic number.
    EXPECT_EQ(colle({0, 0, 0, 1, 0xCA, 0xFE}), 0);
}

// ---------------------------------------------------------------------------
// Drawing

namespace {

// A white 32-bit offscreen as the current port for the life of the object. The member initialiser
// reads the resolution before the constructor body sets it to 72, so the destructor can put the
// old one back.
struct Dessin {
    GrafPtr avant;
    GrafPtr port;
    int16_t resolution = GetResolution();
    Dessin(int16_t w, int16_t h)
    {
        GetPort(&avant);
        SetResolution(72);
        port = CreeOffscreenProfondeur(w, h, 32);
        _SetPort(port);
        Rect r = port->portRect;
        EffaceRectBlanc(&r);
    }
    ~Dessin()
    {
        // The former port is made current before the offscreen is freed, so that the current port
        // is not left pointing at a freed one.
        _SetPort(avant);
        LibereOffscreen(&port);
        SetResolution(resolution);
    }
    // True for a dark pixel, with its three colour bytes below 128, so a pure red or blue does not
    // count. The point is not checked against the port and must lie inside it.
    bool Encre(int16_t x, int16_t y) const
    {
        Rect r;
        uint32_t ligne;
        uint16_t profondeur;
        const uint8_t *p = (const uint8_t *)TeloGetInfoOffscreen(port, &r, &ligne, &profondeur) + (size_t)y * ligne +
                           (size_t)x * 4;
        return p[0] < 128 && p[1] < 128 && p[2] < 128;
    }
    // Counts the dark pixels from (x0, y0) up to, but not including, x1 and y1, so neighbouring
    // cells of a grid share no pixel.
    int Nb(int16_t x0, int16_t y0, int16_t x1, int16_t y1) const
    {
        int n = 0;
        for (int16_t y = y0; y < y1; y++)
            for (int16_t x = x0; x < x1; x++)
                n += Encre(x, y);
        return n;
    }
};

// Here debut and fin are the caps at the two ends, not times as in Ajoute. The offsets are zero,
// so both ends lie at the middle height of the rectangle the line is drawn in.
ObjetGraphique Ligne(int32_t style, int32_t debut, int32_t fin)
{
    ObjetGraphique o;
    memset(&o, 0, sizeof o);
    o.idImage = kIdImageLigne;
    o.couleur = 1; // black
    o.styleTrait = style;
    o.extremites[0] = debut;
    o.extremites[1] = fin;
    o.epaisseur = 2;
    o.longueurCrochet = 6;
    return o;
}

} // namespace

// A picture object is drawn in its colour, an index of the colour table as
// the colour grid gives it (as line objects take theirs); colour 0 keeps
// the picture's own.
TEST(GraphiquesDessin, APictureTakesTheColourOfItsTableIndex)
{
    // The picture paints its whole 4 x 4 frame in its own blue. That is the result expected for
    // colour 0 and would show through if another index were ignored.
    PictBuilder b(0, 0, 4, 4);
    b.Op(0x001A);
    b.BE(0);
    b.BE(0);
    b.BE(0xFFFF);
    b.RectOp(0x0031, 0, 0, 4, 4);
    for (int16_t couleur : {0, 5, 100, 200}) {
        SCOPED_TRACE(couleur);
        Dessin d(20, 20);
        ObjetGraphique o;
        memset(&o, 0, sizeof o);
        o.genre = kGenreGraphiquePict;
        o.donnees = b.Finish();
        o.couleur = couleur;
        Rect r = {0, 0, 16, 16};
        DessineGraphique(&r, &o);
        RGBColor attendu = {0, 0, 0xFFFF};
        if (couleur)
            CvtIndexEnRGB(couleur, &attendu);
        Rect cadre;
        uint32_t ligne;
        uint16_t profondeur;
        // The pixel at (8, 8), the middle of the 16 x 16 drawing. Its bytes run blue, green, red,
        // so px[2] is compared with red. The table has 16 bits per component and is shifted down
        // to 8.
        const uint8_t *px = (const uint8_t *)TeloGetInfoOffscreen(d.port, &cadre, &ligne, &profondeur) + 8 * ligne + 8 * 4;
        EXPECT_NEAR(px[2], attendu.red >> 8, 8);
        EXPECT_NEAR(px[1], attendu.green >> 8, 8);
        EXPECT_NEAR(px[0], attendu.blue >> 8, 8);
        LibereDonneesGraphique(&o);
    }
}

TEST(GraphiquesDessin, StylesAndCapsOfLineObjects)
{
    // Every style (rows) with every cap at both ends (columns).
    {
        Dessin d(5 * 80, 9 * 30);
        for (int32_t style = 0; style <= 8; style++)
            for (int32_t cap = 0; cap <= 4; cap++) {
                ObjetGraphique o = Ligne(style, cap, cap);
                // A cell is 80 wide and 30 high, and its line runs from 15 to 65 across at height
                // 15. For style 0 and cap 0, that puts the middle of the line at (40, 15).
                Rect r = {(int16_t)(style * 30 + 5), (int16_t)(cap * 80 + 15), (int16_t)(style * 30 + 25),
                          (int16_t)(cap * 80 + 65)};
                DessineGraphique(&r, &o);
            }
        WritePortArtifact("graphiques-styles-extremites", d.port, 5 * 80, 9 * 30);
        // Style 8 without caps draws nothing; with bars it draws only them.
        EXPECT_EQ(d.Nb(0, 8 * 30, 80, 9 * 30), 0);
        EXPECT_EQ(d.Nb(3 * 80 + 25, 8 * 30, 3 * 80 + 55, 9 * 30), 0);
        // In column 3 the left end is at 240 + 15 = 255, so the bar falls between 250 and 260. The
        // check before it looks between the two ends, from 265 to 295, where the line itself would
        // be.
        EXPECT_GT(d.Nb(3 * 80 + 10, 8 * 30, 3 * 80 + 20, 9 * 30), 0);
        // Style 0 runs between its ends.
        EXPECT_TRUE(d.Encre(40, 15));
    }
    // An arrowhead's tip sits on the end point; the line stops inside it.
    {
        Dessin d(120, 40);
        ObjetGraphique o = Ligne(0, 0, 4);
        Rect r = {10, 10, 30, 100};
        DessineGraphique(&r, &o);
        WritePortArtifact("graphiques-fleche", d.port, 120, 40);
        EXPECT_TRUE(d.Encre(98, 20));
        EXPECT_FALSE(d.Encre(102, 20));
        // The tip is at (100, 20). Seven pixels back, the head is about 7 x 4 / 8 = 3.5 high on
        // each side of the axis, so 3 above is dark and 8 above is white. The line, 2 thick, would
        // not reach 17 by itself.
        EXPECT_TRUE(d.Encre(93, 17)); // the head is 8 long, 8 wide
        EXPECT_FALSE(d.Encre(93, 12));
    }
    // Coincident points: the caps draw as if the line ran right.
    {
        Dessin d(60, 40);
        ObjetGraphique o = Ligne(0, 4, 0);
        Rect r = {10, 20, 30, 20};
        DessineGraphique(&r, &o);
        // Both ends are at x = 20. With the line taken to run right, the head of the start cap has
        // its tip at 20 and widens towards 28, so 24 is dark and 15 is white.
        EXPECT_TRUE(d.Encre(24, 20));
        EXPECT_FALSE(d.Encre(15, 20));
    }
}

TEST(GraphiquesDessin, UnknownKindsDrawThePlaceholder)
{
    Dessin d(40, 40);
    ObjetGraphique o;
    memset(&o, 0, sizeof o);
    o.genre = 9;
    o.donnees = Octets("???");
    Rect r = {4, 4, 36, 36};
    DessineGraphique(&r, &o);
    EXPECT_TRUE(d.Encre(4, 20));   // frame
    EXPECT_TRUE(d.Encre(20, 20));  // diagonals
    EXPECT_FALSE(d.Encre(20, 10));
    Rect taille;
    // The call fails for a kind it does not know but still fills in a size of 32 x 32, so the
    // rectangle can be used whatever the result.
    EXPECT_FALSE(GetTailleGraphique(&o, &taille));
    EXPECT_EQ(taille.right, 32);
    EXPECT_EQ(taille.bottom, 32);
    LibereDonneesGraphique(&o);
}

TEST(GraphiquesDessin, LineBandsNeverGetThinnerThanFour)
{
    struct Cas {
        int32_t haut, bas;
        int16_t dy0, dy1;
        int32_t hautAttendu, basAttendu;
        int16_t dy0Attendu, dy1Attendu;
    } cas[] = {
        {0, 20, -10, 10, 0, 20, -10, 10},
        {0, 1, 0, 1, -1, 2, 0, 0},    // a height of 1 ends at 3
        {0, 1, 0, 0, -2, 2, 0, 0},
        {10, 20, -20, 30, -5, 45, -25, 25},
    };
    for (const Cas &c : cas) {
        ObjetGraphique o = Ligne(0, 0, 0);
        o.haut = c.haut;
        o.bas = c.bas;
        o.decalagesY[0] = c.dy0;
        o.decalagesY[1] = c.dy1;
        // The band is rebuilt round the two end points, which stay where they were. In the last
        // case the middle is 15, so the ends are at 15 - 20 = -5 and 15 + 30 = 45. The new band
        // from -5 to 45 has its middle at 20, and the offsets become -25 and 25.
        NormaliseLigneGraphique(&o);
        EXPECT_EQ(+o.haut, c.hautAttendu);
        EXPECT_EQ(+o.bas, c.basAttendu);
        EXPECT_EQ(+o.decalagesY[0], c.dy0Attendu);
        EXPECT_EQ(+o.decalagesY[1], c.dy1Attendu);
    }
}

TEST(GraphiquesDessin, HandlesOfALineOverTwoSystemsLandOnTheRectangleHoldingThem)
{
    const int16_t avant = GetResolution();
    SetResolution(72);
    ObjetGraphique o = Ligne(4, 0, 0);
    const Rect rects[2] = {{10, 50, 30, 150}, {100, 20, 120, 80}};
    Rect p[kNbPoigneesLigne];
    CalculePoigneesRects(&o, rects, 2, p);
    // Gives left, top, width and height, whereas the rectangles above are written top, left,
    // bottom, right.
    auto coin = [](const Rect &r) { return std::vector<int>{r.left, r.top, r.right - r.left, r.bottom - r.top}; };
    EXPECT_EQ(coin(p[0]), (std::vector<int>{50, 16, 8, 8}));  // start: first system
    // The systems are 100 and 60 wide and count as one length of 160. Position 156 is 56 into the
    // second, at x = 20 + 56 = 76, and a handle 8 wide round it starts at 72.
    EXPECT_EQ(coin(p[1]), (std::vector<int>{72, 106, 8, 8})); // end, centre 156 of 160: second system
    // A handle the line does not have is an empty rectangle, which no click can fall in.
    EXPECT_EQ(p[2].right, p[2].left);                         // no hook cap
    EXPECT_EQ(p[3].right, p[3].left);
    // The curve point is half way along, at 80 of 160, which is x = 50 + 80 = 130 in the first
    // system. Round (130, 30) the handle starts at (126, 26).
    EXPECT_EQ(coin(p[4]), (std::vector<int>{126, 26, 8, 8})); // curve point at the band's bottom
    // A start cap with a hook gives the hook handle.
    o.extremites[0] = 3;
    o.longueurCrochet = 6;
    CalculePoigneesRects(&o, rects, 2, p);
    EXPECT_GT(p[2].right, p[2].left);
    SetResolution(avant);
}

TEST(GraphiquesDessin, AnImageIsDecodedOncePerRotation)
{
    Dessin d(60, 60);
    std::vector<uint8_t> rgb(20 * 10 * 3, 0);
    const std::vector<uint8_t> png = EncodePng(20, 10, rgb);
    ObjetGraphique o;
    memset(&o, 0, sizeof o);
    o.genre = 3;
    o.donnees = NewHandleMem((Size)png.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*o.donnees, png.data(), png.size());
    Rect taille;
    ASSERT_TRUE(GetTailleGraphique(&o, &taille));
    EXPECT_EQ(taille.right, 20);
    EXPECT_EQ(taille.bottom, 10);
    // Asking for the size has already decoded the image and filled the cache. The same pointer
    // after the drawing shows that it was used again.
    void *cache = o.cache;
    ASSERT_NE(cache, nullptr);
    Rect r = {0, 0, 30, 40};
    DessineGraphique(&r, &o);
    EXPECT_EQ(+o.cache, cache);
    EXPECT_TRUE(d.Encre(20, 10));
    SetRotationGraphique(&o, 90);
    // The cached image holds the old rotation, so changing the angle drops it. The size asked for
    // next decodes the image again, now higher than wide.
    EXPECT_EQ(+o.cache, nullptr);
    ASSERT_TRUE(GetTailleGraphique(&o, &taille));
    EXPECT_GT(taille.bottom, taille.right); // turned a quarter
    LibereOffscreenGraphique(&o);
    LibereDonneesGraphique(&o);
}

TEST(GraphiquesEdition, AHandleDragThatLeavesTheStaffIsPutBack)
{
    Score s(2);
    PorteeHdl p = s.Portee(0);
    (*p)->rectLayout = {0, 100000, 0, 80};
    (*s.Portee(1))->rectLayout = {0, 100000, 80, 160};
    const int16_t i = Ajoute(p, 0, 100 * 32, 1);
    GetGraphique(p, i)->idImage = kIdImageLigne;
    LongRect r0, portee;
    GetRectGraphiqueAncre(p, i, &r0);
    portee = (*p)->rectLayout;
    ASSERT_LT(portee.top, portee.bottom);

    // Dragged well below the staff: back where the drag began.
    LongRect loin = r0;
    // The shift puts the top of the object at 80 + 500 = 580, beyond its own staff and also beyond
    // the second one, which ends at 160.
    LongOffsetRect(&loin, 0, portee.bottom - r0.top + 500);
    SetRectGraphique(p, i, &loin);
    FinDragPoignee(s.doc, p, i, &r0);
    LongRect r;
    GetRectGraphiqueAncre(p, i, &r);
    EXPECT_EQ(r.top, r0.top);
    EXPECT_EQ(r.bottom, r0.bottom);
    EXPECT_EQ(r.left, r0.left);

    // Still touching the staff: kept.
    LongRect proche = r0;
    LongOffsetRect(&proche, 40, 0);
    SetRectGraphique(p, i, &proche);
    // The move of 40 is sideways, so the object still meets its staff and the end of the drag
    // accepts the new place.
    FinDragPoignee(s.doc, p, i, &r0);
    GetRectGraphiqueAncre(p, i, &r);
    EXPECT_EQ(r.left, proche.left);
}

// The line style dialog answers its item `gItemStyle` (OK or Cancel) at
// once; the count of dialogs it opened.
int16_t gItemStyle = 2;
int gDialoguesStyle = 0;
// Runs from the idle hook of whichever dialog is open, and forces the chosen item there. Only the
// line style dialog is counted, once per call, so one dialog may count more than once; the test
// therefore asks for at least 1.
void RepondStyle(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (c->idRessource == kDialogueStyleObjetGraphique)
        gDialoguesStyle++;
    SetChoixDialogueForce(gItemStyle, 0);
}

struct GraphiquesEditionDialogue : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        // Installed after the base class has done its own set-up, so that this hook is the one in
        // place when the test runs.
        ProcIdleDialogue = RepondStyle;
        gDialoguesStyle = 0;
    }
};

TEST_F(GraphiquesEditionDialogue, AClickOnAnEmptyPlaceCreatesThroughTheDialogAndNeverWithoutAStaff)
{
    Score s(1);
    Point point = {-100, -100}; // on no object
    const LongPoint position = {144, (*s.Portee(0))->rectLayout.top};
    gItemStyle = 2;
    // The click counts as handled even though the dialog was cancelled. On staff -1 there is
    // nowhere to create anything, and the result is false.
    EXPECT_TRUE(ClicGraphique(s.doc, 0, position, point, false));
    EXPECT_EQ(GetNbGraphiques(s.Portee(0)), 0) << "a cancelled dialog makes nothing";
    EXPECT_FALSE(ClicGraphique(s.doc, -1, position, point, false));

    gItemStyle = 1;
    gDialoguesStyle = 0;
    ASSERT_TRUE(ClicGraphique(s.doc, 0, position, point, true));
    EXPECT_GE(gDialoguesStyle, 1) << "the line style dialog";
    ASSERT_EQ(GetNbGraphiques(s.Portee(0)), 1);
    const ObjetGraphique o = *GetGraphique(s.Portee(0), 0);
    EXPECT_EQ(o.idImage, kIdImageLigne);
    EXPECT_EQ(o.selectionne, 1);
    EXPECT_EQ(o.epaisseur, 1);
    EXPECT_EQ(o.ancreX, 1) << "the first template is x-anchored";
    // The template now holds the settings of the new object, without data.
    const ObjetGraphique modele = *GetModeleGraphique();
    EXPECT_EQ(modele.idImage, kIdImageLigne);
    // The data handle belongs to the object and is freed with its staff. The template lives on
    // after this score, so it must not keep that pointer.
    EXPECT_TRUE(modele.donnees == nullptr);
}

TEST(GraphiquesEdition, ASingleClickOnAnObjectSelectsIt)
{
    Score s(1);
    PorteeHdl p = s.Portee(0);
    const int16_t i = Ajoute(p, 0, 100 * 32, 1);
    Point point;
    LongPoint position;
    ASSERT_TRUE(MilieuGraphique(s.doc, p, i, &point, &position));
    uint16_t poignee;
    uint32_t partie;
    // The hit test gives the index of the object found and, through its last two arguments, the
    // handle and the part that were hit. The point was taken at the centre to stay clear of the
    // edges.
    ASSERT_EQ(TesteClicGraphique(s.doc, p, point, position, &poignee, &partie), i);
    EXPECT_EQ(partie, 128u) << "inside, away from the edges, x-anchored";
    RepondProprietes(false, 0, 0);
    EXPECT_TRUE(ClicGraphique(s.doc, 0, position, point, false));
    EXPECT_EQ(GetNbGraphiques(p), 1);
    EXPECT_EQ(GetGraphique(p, 0)->selectionne, 1);
}

TEST(GraphiquesEdition, AHiddenGraphicLayerIsNotHitAndAClickShowsIt)
{
    Score s(1);
    PorteeHdl p = s.Portee(0);
    const int16_t i = Ajoute(p, 0, 100 * 32, 1);
    Point point;
    LongPoint position;
    // The point is measured before the layer is hidden, so the same place is tested both hidden
    // and shown.
    ASSERT_TRUE(MilieuGraphique(s.doc, p, i, &point, &position));
    const int kCoucheGraphiques = 4;
    (*p)->couchesDessinees[kCoucheGraphiques] = 0;
    uint16_t poignee;
    uint32_t partie;
    EXPECT_EQ(TesteClicGraphique(s.doc, p, point, position, &poignee, &partie), -1);
    // Select all leaves the hidden layer's objects alone.
    SelectionneGraphiques(s.doc, true, false);
    EXPECT_EQ(GetGraphique(p, i)->selectionne, 0);
    // A click there shows the layer, even when its dialog is cancelled.
    RepondProprietes(false, 0, 0);
    EXPECT_TRUE(ClicGraphique(s.doc, 0, position, point, false));
    EXPECT_EQ((*p)->couchesDessinees[kCoucheGraphiques], 1);
    EXPECT_EQ(GetNbGraphiques(p), 1);
    // The object that could not be hit before is found again at the same point, which shows that
    // the click really brought its layer back.
    EXPECT_EQ(TesteClicGraphique(s.doc, p, point, position, &poignee, &partie), i);
}

TEST(GraphiquesDessin, BuiltInPicturesComeWithTheirNaturalSize)
{
    const char *bin = getenv("BREVANO_BINARY_DIR");
    const std::string chemin = std::string(bin ? bin : ".") + "/Rsrc/RadeRedo.rsr";
    const int16_t avant = CurResFile();
    const int16_t fichier = OpenResFile(chemin.c_str());
    // Opening a resource file makes it the current one. The former file is made current again, so
    // that the pictures have to be found through SetFichierImagesGraphiques.
    UseResFile(avant);
    ASSERT_GE(fichier, 0) << chemin;
    SetFichierImagesGraphiques(fichier);
    ObjetGraphique o;
    memset(&o, 0, sizeof o);
    o.idImage = 129; // a frame 96 x 48
    Rect taille;
    EXPECT_TRUE(GetTailleGraphique(&o, &taille));
    EXPECT_EQ(taille.right - taille.left, 96);
    EXPECT_EQ(taille.bottom - taille.top, 48);
    o.idImage = 128; // a disc 64 x 64
    ASSERT_TRUE(GetTailleGraphique(&o, &taille));
    EXPECT_EQ(taille.right, 64);
    {
        Dessin d(64, 64);
        const Rect r = {0, 0, 64, 64};
        DessineGraphique(&r, &o);
        WritePortArtifact("graphique-interne", d.port, 64, 64);
        EXPECT_TRUE(d.Encre(32, 32));
        // The corner pixel is about 44 from the centre (32, 32), outside the disc's radius of 32.
        EXPECT_FALSE(d.Encre(1, 1));
    }
    LibereOffscreenGraphique(&o);
    // The picture code is told to forget the file before it is closed, so that it does not keep a
    // number that is no longer open.
    SetFichierImagesGraphiques(-1);
    CloseResFile(fichier);
}

TEST(GraphiquesEdition, ADoubleClickEditsThroughTheDialogAndTheSizeNeverFallsBelowEight)
{
    Score s(1);
    PorteeHdl p = s.Portee(0);
    const int16_t i = Ajoute(p, 0, 400 * 32, 1);
    GetGraphique(p, i)->genre = kGenreGraphiquePict;
    GetGraphique(p, i)->donnees = PictureVide(400, 300);
    Point point;
    LongPoint position;
    ASSERT_TRUE(MilieuGraphique(s.doc, p, i, &point, &position));
    // Two mouse-downs at once at one place: a double click.
    for (int k = 0; k < 2; k++) {
        EventRecord e = {};
        e.what = mouseDown;
        e.when = TickCount();
        e.where = point;
        TeloCompteClics(&e);
    }
    // The click count is global and stays at 2, so both calls of ClicGraphique below are taken as
    // double clicks.
    ASSERT_EQ(TeloGetClickCount(), 2);

    // A cancelled dialog leaves the object as it was.
    RepondProprietes(false, 0, 0);
    ASSERT_TRUE(ClicGraphique(s.doc, 0, position, point, false));
    EXPECT_EQ(+GetGraphique(p, 0)->fin, 400 * 32);
    // Scales of 1 % and 2 % of 400 x 300: held at 8 x 8.
    RepondProprietes(true, 1, 2);
    ASSERT_TRUE(ClicGraphique(s.doc, 0, position, point, false));
    const ObjetGraphique o = *GetGraphique(p, 0);
    // The scales apply to the picture's own 400 x 300, not to the object's present height of 20:
    // they give 4 and 6, and each is raised to 8. The width is again in 32nds.
    EXPECT_EQ(o.bas - o.haut, 8);
    EXPECT_EQ(o.fin - o.debut, 8 * 32);
    EXPECT_EQ(o.selectionne, 1);
    EXPECT_TRUE(o.donnees != nullptr) << "the edited copy keeps its picture";
    RepondProprietes(false, 0, 0);
}

TEST(GraphiquesSelection, RedrawingTheTimeSelectionDeselectsTheObjects)
{
    Score s(2);
    Ajoute(s.Portee(0), 0, 10);
    Ajoute(s.Portee(1), 0, 10);
    SetEtatSelectGraphique(s.Portee(0), 0, 1);
    SetEtatSelectGraphique(s.Portee(1), 0, 1);
    ASSERT_TRUE(ExisteGraphiqueSelectionne(s.partition));
    RedessineSelection(s.doc, 1);
    EXPECT_FALSE(ExisteGraphiqueSelectionne(s.partition));
}

namespace {
// The mouse of the rotation: to the right of the centre, then above it,
// then released.
Point sCentreRotation;
int sPasRotation;
// Each call is one step, whatever the second argument says: first 40 to the right of the centre,
// then 40 above it, which is a quarter turn. The third call returns false for the released button,
// with the point still above.
Boolean SourisRotation(Point *point, Boolean)
{
    const int pas = sPasRotation++;
    *point = sCentreRotation;
    if (pas == 0)
        point->h = (int16_t)(point->h + 40);
    else
        point->v = (int16_t)(point->v - 40);
    return pas < 2;
}
} // namespace

TEST(GraphiquesEdition, TurningAnObjectFollowsTheMouseAboutItsCentreAndKeepsTheAngleBelow360)
{
    Score s(1);
    PorteeHdl p = s.Portee(0);
    const int16_t i = Ajoute(p, 0, 100 * 32, 1);
    // The test starts from a negative angle to see it brought into range: -30 is the same
    // direction as 330.
    GetGraphique(p, i)->rotation = -30;
    Handle liste = NewListeHandles();
    RectsFenetreGraphique(s.doc, p, i, false, liste);
    ASSERT_EQ(GetNbListeHandles(liste), 1);
    const Rect r = *(const Rect *)GetElementListeHandles(liste, 0);
    DisposeHandleMem(liste);
    const Point point = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
    LongRect ancre;
    GetRectGraphiqueAncre(p, i, &ancre);
    const LongPoint position = {(ancre.left + ancre.right) / 2, (ancre.top + ancre.bottom) / 2};
    // The scripted mouse must turn round the object's own centre; round another point, the two
    // positions would not be a quarter turn apart.
    sCentreRotation = point;
    sPasRotation = 0;
    SetSourisRotation(SourisRotation);
    EXPECT_EQ(TourneGraphique(s.doc, 0, position, point), 1);
    // The hook is global, so it is taken out before the checks and later tests do not get the
    // scripted mouse.
    SetSourisRotation(nullptr);
    const int16_t angle = GetGraphique(p, i)->rotation;
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, 360);
    // A quarter turn from where the mouse started, whichever way the
    // screen's axes run.
    EXPECT_TRUE(angle == (330 + 90) % 360 || angle == (330 + 270) % 360) << angle;
}

}  // namespace sgraphix_test
