// Dynamics objects: the table and its categories, the 'DYNA' clipboard
// bytes and paste, what removing or inserting time and bars does to the
// objects, their rectangle rules, the click tool's hit edges and the
// context menu's choices, and dynamics derived from note velocities.
#include "BREDYNAMICS.h"
#include "BreAlertes.h"
#include "BreCodecsListesPortee.h"
#include "BreCodecsTextes.h"
#include "BreDocument.h"
#include "BreDragObjets.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreMemoire.h"
#include "BreNuances.h"
#include "BreOutilDynamiques.h"
#include "BreSupprMesures.h"
#include "InsertionMesures.h"
#include "MetriquesPortee.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "ScrapTestSupport.h"
#include "SNUANCES.h"
#include "SPOSITIO.h"
#include "ColorManager.h"
#include "OctetsEcritsTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_dynamiques_test {

namespace {

// Times are in ticks. kRonde is four times kNoire, 4 x 40320 = 161280, which is also the length of
// one 4/4 bar, so the bar with index n starts at n * kRonde.
enum : int32_t { kNoire = 40320, kRonde = 161280 };

// Each test gets a fresh 4/4 score with two staves, made the document's current score, a selection
// one tick long at the start of staff 0, and an emptied clipboard. A test that needs a wider range
// or another staff sets the selection itself before it copies, pastes or deletes.
struct Dynamiques : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 8, 2);
        doc->partitionCourante = partition;
        for (int16_t k = 0; k < 2; k++)
            AppliqueHauteurParDefautPortee(Portee(k));
        (*partition)->selection = LongRect{0, 1, 0, 0};
        ZeroScrap();
    }
    void TearDown() override
    {
        // The current-score pointer is cleared before the score is detached, and the document
        // block is freed last because the detach call still takes it as an argument.
        doc->partitionCourante = nullptr;
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
    PorteeHdl Portee(int16_t k) const { return (*partition)->portees[k]; }
    // The reference points into the staff's table and the index is not checked here. Check
    // nbNuances first, and ask again after an insertion or a removal instead of keeping the
    // reference.
    DynamiquePortee &Objet(int16_t k, int16_t i) const { return *GetDynamiquePortee(Portee(k), i); }
};

// A hidden crescendo acting on its brace group, 0 to 40320, levels 50 to
// 100, selected.
DynamiquePortee Crescendo()
{
    DynamiquePortee d;
    // Clearing the whole record makes every field not assigned below zero, which the byte
    // comparison of the copy test relies on for the colour, the offsets and the angle.
    memset(&d, 0, sizeof d);
    d.genre = 1;
    d.joue = 1;
    d.mode = 2;
    d.visible = 0;
    d.debut = 0;
    d.fin = kNoire;
    d.haut = 10;
    d.bas = 30;
    d.niveau = 50;
    d.niveauFin = 100;
    d.passages = 0x3FFFFFFF;
    d.taille = 100;
    d.courbe1 = 33;
    d.courbe2 = 66;
    d.selectionne = 1;
    return d;
}

// Unlike Crescendo, this starts from the program's own initial values for the kind. The
// initialiser has to come first, since the arguments then replace its times and levels. The object
// is 20 high, from 10 to 30, unless a test changes it.
DynamiquePortee Fait(int32_t genre, int32_t debut, int32_t fin, int16_t niveau = 100, int16_t niveauFin = 100)
{
    DynamiquePortee d;
    InitObjetNuance(&d, genre);
    d.debut = debut;
    d.fin = fin;
    d.niveau = niveau;
    d.niveauFin = niveauFin;
    d.haut = 10;
    d.bas = 30;
    return d;
}

std::vector<uint8_t> Octets(std::initializer_list<int> l)
{
    std::vector<uint8_t> v;
    for (int b : l)
        v.push_back((uint8_t)b);
    return v;
}

// The bytes the style codec writes for the record's style.
std::vector<uint8_t> OctetsStyle(const StyleTexte &style)
{
    // The style's bytes are recorded from the codec itself, so the copy test checks where the
    // style stands in the record and that it is written whole, not how a style is encoded.
    return OctetsEcrits([&] { WriteFontStyle(&style); });
}

void MetScrap(const std::vector<uint8_t> &octets) { MetEntreeScrap(kTypeScrapDynamiques, octets); }

} // namespace

TEST_F(Dynamiques, TheTableAppendsRemovesAndReportsABadIndex)
{
    // Pairs of kind and expected category, chosen around the changes. Categories are not one
    // rising run of kinds: 3 and 17 give 1, 18 to 21 give 3, 22 gives 4, 23 and 24 give 5, and
    // from 25 the answer is 1 again.
    const int16_t categories[][2] = {{0, 0},  {1, 2},  {2, 2},  {3, 1},  {17, 1}, {18, 3}, {21, 3},
                                     {22, 4}, {23, 5}, {24, 5}, {25, 1}, {33, 1}, {40, 1}};
    for (const auto &c : categories)
        EXPECT_EQ(GetCategorieDynamique(c[0]), c[1]) << "kind " << c[0];

    PorteeHdl p = Portee(0);
    ASSERT_EQ(AjouteDynamiquePortee(p), 0);
    EXPECT_EQ(Objet(0, 0).taille, 100);
    EXPECT_EQ(Objet(0, 0).genre, 0);
    DynamiquePortee tempo = Fait(22, kNoire, kNoire + 1);
    ASSERT_EQ(AjouteNuancePortee(p, &tempo), 1);
    // The report count is reset just before the bad call, so the single report expected below can
    // only come from it.
    RemetAZeroRapportsErreurs();
    // With two entries the valid indexes are 0 and 1, so 2 is the first one outside. The call
    // returns -1, files one report and leaves both entries in place.
    EXPECT_EQ(SupprimeDynamiquePortee(p, 2, 0), -1);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_EQ((*p)->nbNuances, 2);
    EXPECT_EQ(SupprimeDynamiquePortee(p, 1, 1), 1) << "a tempo mark says so";
    // The return value tells the caller whether a tempo mark went: 1 for the kind 22 entry above,
    // 0 for this one of kind 0. Removing index 1 first keeps index 0 valid for this call.
    EXPECT_EQ(SupprimeDynamiquePortee(p, 0, 0), 0);
    EXPECT_EQ((*p)->nbNuances, 0);
    EXPECT_EQ((*p)->nuances, nullptr) << "an emptied table gives its handle back";
    // The table handle is null by now, so this also covers a staff with no table at all. No
    // expectation follows: returning normally is the whole check.
    SetEtatSelectDynamique(p, 0, 1); // outside the table: nothing
}

// Copy with a range over the first bar of staff 0; the flavour's bytes are
// the header, the staff offset, the record and its selected byte.
TEST_F(Dynamiques, CopyingACrescendoWritesTheDynaBytesAndPasteMovesItToTheInsertionPoint)
{
    DynamiquePortee d = Crescendo();
    ASSERT_EQ(AjouteNuancePortee(Portee(0), &d), 0);
    // The write version is fixed before the copy because it goes into the header, as the bytes
    // 0x99 0x60 that close the first line expected below.
    SetVersionEcriture(0x9960);
    (*partition)->selection = LongRect{0, kRonde, 0, 0};
    CopieDynamiques(partition);
    const std::vector<uint8_t> scrap = ScrapEntry(kTypeScrapDynamiques);

    // Numbers are stored high byte first. The ten header bytes are a four-byte count, here 1, the
    // four magic bytes and the two-byte version. The entries follow, each led by its staff offset.
    std::vector<uint8_t> attendu = Octets({0x00, 0x00, 0x00, 0x01, 0xCA, 0xFE, 0xDE, 0xCA, 0x99, 0x60, // header
                                           0x00, 0x00,                                                 // staff
                                           0x00, 0x01, 0x00});                                         // kind, text
    const std::vector<uint8_t> style = OctetsStyle(d.style);
    attendu.insert(attendu.end(), style.begin(), style.end());
    // The values can be traced back to Crescendo: the end 40320 is 0x9D80, top 10 and bottom 30
    // are 0x0A and 0x1E, levels 50 and 100 are 0x32 and 0x64, and the curves 33 and 66 are 0x21
    // and 0x42.
    const std::vector<uint8_t> suite = Octets({
        0x01, 0x0C,             // plays; mode 2, hidden
        0x00, 0x00, 0x00, 0x00, // start
        0x00, 0x00, 0x00, 0x0A, // top
        0x00, 0x00, 0x9D, 0x80, // end
        0x00, 0x00, 0x00, 0x1E, // bottom
        0x00, 0x00, 0x00, 0x00, // offsets
        0x00, 0x00, 0x00, 0x32, 0x00, 0x64, // colour, levels
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // beat unit, tempo display, gradual, option
        0x00, 0x64,             // size
        0x3F, 0xFF, 0xFF, 0xFF, // passes
        0x00, 0x00, 0x21, 0x00, 0x42, // relative, curves
        0x00, 0x00,             // angle
        0x01,                   // selected
    });
    attendu.insert(attendu.end(), suite.begin(), suite.end());
    EXPECT_EQ(scrap, attendu);

    // Pasted at the start of bar 3 of staff 1.
    (*partition)->selection = LongRect{2 * kRonde, 2 * kRonde + 1, 1, 1};
    CollerDynamiques(partition);
    ASSERT_EQ((*Portee(1))->nbNuances, 1);
    // The copied start 0 lands on the insertion point, 2 x 161280 = 322560, and the end moves by
    // the same amount, so the length stays 40320.
    EXPECT_EQ(Objet(1, 0).debut, 322560);
    EXPECT_EQ(Objet(1, 0).fin, 322560 + kNoire);
    EXPECT_EQ(Objet(1, 0).mode, 2);
    EXPECT_EQ(Objet(1, 0).visible, 0);
    EXPECT_EQ(Objet(1, 0).niveauFin, 100);
    EXPECT_EQ(Objet(1, 0).selectionne, 1);

    // A one-tick range copies nothing and leaves the clipboard as it was;
    // deleting with it removes what meets that instant.
    (*partition)->selection = LongRect{100, 101, 0, 0};
    // The clipboard is emptied first, so that an entry found after the copy could only have been
    // written by it.
    ZeroScrap();
    CopieDynamiques(partition);
    EXPECT_TRUE(ScrapEntry(kTypeScrapDynamiques).empty());
    // The object on staff 0 runs from 0 to 40320 and so contains tick 100. Meeting the range is
    // enough to be deleted; it need not lie inside it.
    EffaceDynamiquesSelectionnees(partition);
    EXPECT_EQ((*Portee(0))->nbNuances, 0);
}

TEST_F(Dynamiques, AnotherMagicOrAShortBlockPastesNothingFromPastItsEnd)
{
    DynamiquePortee d = Crescendo();
    AjouteNuancePortee(Portee(0), &d);
    // The second object, 80640 to 120960, still lies in the first bar, so the selection below
    // copies both.
    d.debut = 2 * kNoire;
    d.fin = 3 * kNoire;
    AjouteNuancePortee(Portee(0), &d);
    (*partition)->selection = LongRect{0, kRonde, 0, 0};
    CopieDynamiques(partition);
    std::vector<uint8_t> bon = ScrapEntry(kTypeScrapDynamiques);
    ASSERT_GT(bon.size(), 20u);
    // Byte 3 is the low byte of the header's count. The altered blocks below rely on this layout.
    ASSERT_EQ(bon[3], 2);
    EXPECT_EQ(CompteScrapDynamiques(), 2);
    (*partition)->selection = LongRect{4 * kRonde, 4 * kRonde + 1, 1, 1};

    std::vector<uint8_t> autre = bon;
    // Bytes 4 to 7 hold the magic, so this changes its last byte from 0xCA to 0xCB and leaves the
    // rest of the block valid.
    autre[7] = 0xCB;
    MetScrap(autre);
    EXPECT_EQ(DebutLectureScrapDynamiques(), 0);
    CollerDynamiques(partition);
    EXPECT_EQ((*Portee(1))->nbNuances, 0);

    // The count says three but only the first entry is whole.
    std::vector<uint8_t> court = bon;
    court[3] = 3;
    // Both entries have the same length because they differ only in fixed-width times. Ten header
    // bytes plus half of the remainder therefore keep exactly the first entry, while the count
    // claims three.
    court.resize(10 + (bon.size() - 10) / 2);
    MetScrap(court);
    CollerDynamiques(partition);
    ASSERT_EQ((*Portee(1))->nbNuances, 1);
    EXPECT_EQ(Objet(1, 0).debut, 4 * kRonde);

    // Entries past the last staff stop the paste there.
    MetScrap(bon);
    (*partition)->selection = LongRect{0, 1, 2, 2};
    CollerDynamiques(partition);
    // The one object is left from the shortened block above. The selection now names staff 2, and
    // the score has only staves 0 and 1, so nothing is added.
    EXPECT_EQ((*Portee(1))->nbNuances, 1);
}

TEST_F(Dynamiques, RemovedTimeCutsMovesOrDropsTheObjects)
{
    struct Cas {
        const char *nom;
        DynamiquePortee avant;
        int32_t t0, t1;
        // The first flag is passed on as the last argument of the removal; the second says whether
        // the object should survive. The times and level after them are compared only for a
        // survivor.
        bool garde, reste;
        int32_t debut, fin;
        int16_t niveau;
    };
    // Removing 0 to 20160 from a hairpin of 40320 ticks takes its first half, so it restarts at
    // the level reached there, halfway from 50 to 100: 75. When the removed span begins inside the
    // object, the object ends at that point, here 20160, and its remainder is not joined on. An
    // object wholly inside the span is dropped, or, with the keep flag, moved to the span's start
    // with its length unchanged.
    const Cas cas[] = {
        {"start removed", Fait(1, 0, kNoire, 50, 100), 0, 20160, false, true, 0, 20160, 75},
        {"cut at the removed time", Fait(1, 0, 100800, 50, 100), 20160, kNoire, false, true, 0, 20160, 50},
        {"later moves back", Fait(5, 2 * kNoire, 3 * kNoire), 0, kNoire, false, true, kNoire, 2 * kNoire, 100},
        {"inside goes", Fait(5, 2 * kNoire, 3 * kNoire), kNoire, 4 * kNoire, false, false, 0, 0, 0},
        {"inside kept", Fait(5, 2 * kNoire, 3 * kNoire), kNoire, 4 * kNoire, true, true, kNoire, 2 * kNoire, 100},
        {"before stays", Fait(5, 0, 10080), kNoire, 2 * kNoire, false, true, 0, 10080, 100},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The table is emptied for each case, so index 0 is the object under test.
        EffaceDynamiquesPortee(Portee(0));
        AjouteNuancePortee(Portee(0), &c.avant);
        SupprimeTempsDynamiques(Portee(0), c.t0, c.t1, c.garde);
        ASSERT_EQ((*Portee(0))->nbNuances, c.reste ? 1 : 0);
        if (!c.reste)
            continue;
        EXPECT_EQ(Objet(0, 0).debut, c.debut);
        EXPECT_EQ(Objet(0, 0).fin, c.fin);
        EXPECT_EQ(Objet(0, 0).niveau, c.niveau);
    }
}

// Through the bar commands: the objects follow the music.
TEST_F(Dynamiques, InsertedAndDeletedBarsKeepTheObjectsWithTheirMusic)
{
    // The first object lies within the first bar; the second fills the bar with index 1 exactly,
    // from 161280 to 322560.
    const DynamiquePortee avant = Fait(8, 0, kNoire), apres = Fait(1, kRonde, 2 * kRonde, 50, 100);
    AjouteNuancePortee(Portee(0), &avant);
    AjouteNuancePortee(Portee(0), &apres);
    // Two bars go in at index 1, so what starts there moves by 2 x 161280 = 322560 ticks, while
    // the object in the first bar stays put.
    ASSERT_EQ(InsereMesures(partition, 1, 2, false, nullptr, true, true, kInsereTout, true), 1);
    EXPECT_EQ(Objet(0, 0).debut, 0);
    EXPECT_EQ(Objet(0, 0).fin, kNoire);
    EXPECT_EQ(Objet(0, 1).debut, kRonde + 322560);
    EXPECT_EQ(Objet(0, 1).fin, 2 * kRonde + 322560);

    // The two new bars and half the hairpin's bar go again.
    SupprimeMesures(partition, 1, 2, true, true, kSupprTout, true);
    ASSERT_EQ((*Portee(0))->nbNuances, 2);
    EXPECT_EQ(Objet(0, 1).debut, kRonde);
    EXPECT_EQ(Objet(0, 1).fin, 2 * kRonde);
    SupprimeMesures(partition, 1, 1, true, true, kSupprTout, true);
    EXPECT_EQ((*Portee(0))->nbNuances, 1) << "the hairpin lay wholly in the deleted bar";
}

TEST_F(Dynamiques, RectanglesKeepTheirMinimumsAndLinesOnlyResizeAcross)
{
    DynamiquePortee d = Fait(5, 2 * kNoire, 3 * kNoire);
    AjouteNuancePortee(Portee(0), &d);
    LongRect r;
    GetRectDynamique(Portee(0), 0, &r);
    // A rectangle 4 wide and 3 high.
    const LongRect petit = {r.left, r.left + 4, r.top, r.top + 3};
    SetRectDynamique(Portee(0), nullptr, 0, &petit, 0);
    // The requested 4 by 3 is raised to the minimums: 10080 ticks, a quarter of kNoire, and a
    // height of 8. The start is compared with a tolerance because it has gone from ticks to
    // drawing coordinates and back.
    EXPECT_EQ(Objet(0, 0).fin, Objet(0, 0).debut + 10080);
    EXPECT_EQ(Objet(0, 0).bas, Objet(0, 0).haut + 8);
    EXPECT_NEAR(Objet(0, 0).debut, 2 * kNoire, 2000);
    // Never narrower than high.
    Objet(0, 0).fin = Objet(0, 0).debut + 1;
    // One tick long and 200 high: the rectangle returned must be widened to at least its own
    // height, or such an object would be almost impossible to hit.
    Objet(0, 0).bas = Objet(0, 0).haut + 200;
    GetRectDynamique(Portee(0), 0, &r);
    EXPECT_GE(r.right - r.left, r.bottom - r.top);

    // The hit edges: a hairpin resizes up and down, octave lines and the
    // level marks only sideways.
    for (int32_t genre : {1, 18, 21, 23, 24, 22}) {
        SCOPED_TRACE(genre);
        EffaceDynamiquesPortee(Portee(0));
        DynamiquePortee o = Fait(genre, kRonde, kRonde + 2 * kNoire);
        o.haut = 10;
        o.bas = 60;
        AjouteNuancePortee(Portee(0), &o);
        GetRectDynamique(Portee(0), 0, &r);
        uint32_t bords = 0;
        // The point is the last one inside the bottom right corner, where both edges are within
        // reach. The edges reported therefore show which directions the kind allows.
        ASSERT_EQ(TrouveDynamiqueAuPoint(nullptr, Portee(0), LongPoint{r.right - 1, r.bottom - 1}, &bords), 0);
        // Of the kinds in the loop, 1 and 22 report right and bottom together; 18, 21, 23 and 24
        // report the right edge alone.
        const bool haute = genre < 18 || genre == 22;
        EXPECT_EQ(bords, haute ? (uint32_t)(kBordDroit | kBordBas) : (uint32_t)kBordDroit);
        EXPECT_EQ(TrouveDynamiqueAuPoint(nullptr, Portee(0), LongPoint{r.right + 50, r.bottom + 50}, nullptr), -1);
    }
    // Nothing the staff does not draw is hit: no dynamic while its layer
    // is off.
    const LongPoint dedans = {r.right - 1, r.bottom - 1};
    (*Portee(0))->couchesDessinees[5] = 0;
    EXPECT_EQ(TrouveDynamiqueAuPoint(nullptr, Portee(0), dedans, nullptr), -1) << "the dynamics layer is off";
    (*Portee(0))->couchesDessinees[5] = 1;
    // The same point hits again once the layer is back on, which shows that the miss above came
    // from the layer and not from the position.
    EXPECT_EQ(TrouveDynamiqueAuPoint(nullptr, Portee(0), dedans, nullptr), 0);
    EffaceDynamiquesPortee(Portee(0));
    EXPECT_EQ(TrouveDynamiqueAuPoint(nullptr, Portee(0), LongPoint{0, 0}, nullptr), -1);
}

// The menu acts on one record alone, so no score or fixture is needed.
TEST(MenuDynamique, ChoicesToggleAndModesGoBackToTheStaffAlone)
{
    struct Cas {
        int32_t genre, mode;
        int16_t choix;
        bool change;
        int32_t modeApres;
    };
    // For kinds 1 and 5, items 5, 6 and 7 stand for modes 3, 2 and 1. Choosing the current mode
    // returns to 0, as item 5 does at mode 3, and choosing another switches to it, from 1 to 3.
    // Item 9 on kind 5, and item 5 on the octave line of kind 18, report no change and leave the
    // mode alone.
    for (const Cas &c : {Cas{5, 3, 5, true, 0}, Cas{5, 1, 5, true, 3}, Cas{1, 2, 6, true, 0}, Cas{1, 0, 7, true, 1},
                         Cas{5, 1, 9, false, 1}, Cas{18, 1, 5, false, 1}}) {
        DynamiquePortee d = Fait(c.genre, 0, kNoire);
        d.mode = c.mode;
        EXPECT_EQ(AppliqueMenuDynamique(&d, c.choix), c.change) << c.genre << " item " << c.choix;
        EXPECT_EQ(d.mode, c.modeApres) << c.genre << " item " << c.choix;
    }
    DynamiquePortee ligne = Fait(18, 0, kNoire);
    ligne.visible = 1;
    ASSERT_TRUE(AppliqueMenuDynamique(&ligne, 4));
    EXPECT_EQ(ligne.visible, 0) << "item 4 of an octave line hides it";
}

TEST_F(Dynamiques, RisingVelocitiesBecomeAHairpinAndSteadyOnesNothing)
{
    PorteeHdl p = Portee(0);
    AjouteElements(p, {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}, {67, kNoire, 0}});
    const uint8_t montee[] = {64, 72, 80, 88, 96};
    for (int i = 0; i < 5; i++)
        ((EltPortee *)*(*p)->elements)[i].velocite = montee[i];
    CalculeDynamiquesVelocites(partition, p);
    ASSERT_EQ((*p)->nbNuances, 1);
    EXPECT_EQ(Objet(0, 0).genre, 1);
    EXPECT_EQ(Objet(0, 0).debut, 0);
    // The hairpin ends at 4.5 x 40320 = 181440, halfway through the fifth note, which starts at
    // 161280.
    EXPECT_EQ(Objet(0, 0).fin, 181440);
    EXPECT_EQ(Objet(0, 0).niveau, 100);
    // Levels act as percentages: the last velocity, 96, is one and a half times the first, 64,
    // hence 100 to 150.
    EXPECT_EQ(Objet(0, 0).niveauFin, 150);
    EXPECT_EQ(GetVelociteElement(p, 0), 64);
    // The hairpin carries the rise: the notes under it come out even.
    for (int i = 1; i < 5; i++)
        EXPECT_NEAR(GetVelociteElement(p, i), 64, 2) << i;

    // Steady velocities, and a chord counted once at its loudest note.
    PorteeHdl q = Portee(1);
    AjouteElements(q, {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 1}, {67, kNoire, 0}, {-1, kNoire, 0}, {65, kNoire, 0}});
    for (int i = 0; i < 6; i++)
        ((EltPortee *)*(*q)->elements)[i].velocite = 64;
    ((EltPortee *)*(*q)->elements)[2].velocite = 30;
    // Element 2, at 30, belongs to a chord whose loudest note is 64. Counted by itself it would
    // look like a dip; taken with its chord the line is flat, so no object is made and the 30 is
    // kept.
    CalculeDynamiquesVelocites(partition, q);
    EXPECT_EQ((*q)->nbNuances, 0);
    EXPECT_EQ(GetVelociteElement(q, 0), 64);
    EXPECT_EQ(GetVelociteElement(q, 2), 30);
    EXPECT_EQ(GetVelociteElement(q, 5), 64);
}

// A new mark draws in black; a mark keeps the colour it is saved with, as
// the file stores the colour number and no own-colour flag.
TEST_F(Dynamiques, AMarkIsBlackAndKeepsItsColourThroughTheFile)
{
    DynamiquePortee f = Fait(8, 0, kNoire);
    RGBColor rgb = {1, 1, 1};
    // The colour is preset to a value other than black, so a conversion that wrote nothing could
    // not pass the check.
    CvtIndexEnRGB(GetCouleurNuance(Portee(0), &f), &rgb);
    EXPECT_TRUE(rgb.red == 0 && rgb.green == 0 && rgb.blue == 0) << "black, not the grey of a greyed staff";
    const uint16_t avantEcriture = SetVersionEcriture(0x9960), avantLecture = SetVersionLecture(0x9960);
    // Colour 0 is the default black and 5 an explicit choice; both must come back as the same
    // number.
    for (uint16_t couleur : {(uint16_t)0, (uint16_t)5}) {
        f.couleur = couleur;
        Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
        OpenHandleFileWrite(h);
        WriteDynamique(&f);
        CloseHandleFileWrite();
        DynamiquePortee lu;
        // The record is cleared before reading, so the kind 8 and the colour 5 found afterwards
        // must come from the bytes written.
        memset(&lu, 0, sizeof lu);
        OpenHandleFileRead(h);
        DebutLectureBornee();
        ReadDynamique(&lu);
        CloseHandleFileRead();
        DisposeHandleMem(h);
        EXPECT_EQ(lu.genre, 8);
        EXPECT_EQ(GetCouleurNuance(Portee(0), &lu), couleur) << "read back in colour " << couleur;
    }
    // Both versions are global settings, so the previous ones are put back for whatever runs next
    // in the same process.
    SetVersionEcriture(avantEcriture);
    SetVersionLecture(avantLecture);
}

}  // namespace bre_dynamiques_test
