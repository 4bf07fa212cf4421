// Per-staff bar records: writing, carrying key and clef changes to later
// records, renumbering with the score's bars, simplification, and the
// lookup cache.
#include "AttributsElement.h"
#include "ElementsTestSupport.h"
#include "MesuresPortee.h"
#include "SGRAPHIX.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace mesures_portee_test {

namespace {

// The number counts sharps in these tests: 1 is G major, 2 is D major and 3 is A major.
Tonalite Ton(int16_t k)
{
    Tonalite t = {};
    InitTonalite(k, 1, &t);
    return t;
}

// The bar numbers come out in stored order, so comparing the result with a literal list checks the
// sorting as well as the contents.
std::vector<int16_t> Mesures(PorteeHdl portee)
{
    std::vector<int16_t> v;
    for (int16_t i = 0; i < (*portee)->nbMesuresPortee; i++)
        v.push_back(((MesurePortee *)*(*portee)->mesuresPortee)[i].mesure);
    return v;
}

// The reference points into the handle's block, and a write may resize that block. The tests
// therefore call this again after each write instead of keeping the reference.
MesurePortee &Record(PorteeHdl portee, int16_t i) { return ((MesurePortee *)*(*portee)->mesuresPortee)[i]; }

// This asks for the key in force at the bar, so it also answers for bars that have no record of
// their own.
int16_t Numero(PorteeHdl portee, int16_t mesure)
{
    Tonalite t;
    GetTonalitePortee(portee, mesure, &t);
    return GetNumeroTonalite(&t);
}

Boolean SlotLibre(PorteeHdl portee, uint16_t slot) { return ((AttributsElement *)*(*portee)->attributs)[slot].libre; }

// A staff of a 16-bar score with records at bars 0 (G major), 8 (a clef
// change only) and 12 (D major, its key drawn).
struct TroisRecords : PorteeQuatreQuatre {
    // The base fixture already leaves a record at bar 0, so the first call here rewrites it and
    // the other two add records.
    TroisRecords() : PorteeQuatreQuatre(16)
    {
        Tonalite sol = Ton(1), re = Ton(2);
        SetTonaliteMesurePortee(partition, portee, 0, &sol, nullptr, 0, 7, 0, -1);
        ::Cle fa;
        InitEnteteEtatPortee(2, &fa);
        // With a null key the record draws only its clef, which lets a later key change pass
        // through it. The bar 12 record draws its key and so stops such a change.
        SetTonaliteMesurePortee(partition, portee, 8, nullptr, &fa, 0, kStyleCle, 0, -1);
        SetTonaliteMesurePortee(partition, portee, 12, &re, nullptr, 0, kStyleTonalite, 0, -1);
    }
};

} // namespace

TEST(MesuresPortee, KeyChangeStopsAtTheStaffsNextOwnChange)
{
    TroisRecords f;
    ASSERT_EQ(Mesures(f.portee), (std::vector<int16_t>{0, 8, 12}));
    Tonalite la = Ton(3);
    // The new record at bar 4 becomes index 1, which moves bar 8 to index 2 and bar 12 to index 3
    // for the checks below.
    SetTonaliteMesurePortee(f.partition, f.portee, 4, &la, nullptr, 0, kStyleTonalite, 5, -1);
    EXPECT_EQ(Mesures(f.portee), (std::vector<int16_t>{0, 4, 8, 12}));
    EXPECT_EQ(Numero(f.portee, 3), 1);
    EXPECT_EQ(Numero(f.portee, 4), 3);
    EXPECT_EQ(Numero(f.portee, 8), 3);  // reached through the clef-only record
    EXPECT_EQ(Numero(f.portee, 12), 2); // its own key stays
    // The rewritten record keeps its header style and takes bar 4's
    // courtesy style; its clef is its own.
    EXPECT_EQ((uint32_t)Record(f.portee, 2).styleEntete, (uint32_t)kStyleCle);
    EXPECT_EQ((uint32_t)Record(f.portee, 2).styleAnnonce, 5u);
    EXPECT_EQ((uint32_t)Record(f.portee, 2).cle.genre, 2u);
    // The change stopped before bar 12, so that record did not receive the courtesy style 5
    // either.
    EXPECT_EQ((uint32_t)Record(f.portee, 3).styleAnnonce, 0u);
}

TEST(MesuresPortee, ClefChangeStopsAtARecordDrawingItsClef)
{
    TroisRecords f;
    ::Cle ut;
    InitEnteteEtatPortee(3, &ut);
    // The clef of bar 2 holds up to bar 7. The record at bar 8 has kStyleCle, so it keeps clef 2
    // and ends the change.
    SetTonaliteMesurePortee(f.partition, f.portee, 2, nullptr, &ut, 0, kStyleCle, 0, -1);
    ::Cle c;
    GetClePortee(f.portee, 7, &c);
    EXPECT_EQ(c.genre, 3u);
    GetClePortee(f.portee, 8, &c);
    EXPECT_EQ(c.genre, 2u);
}

TEST(MesuresPortee, SettingTheKeyInForceStillWritesTheRecord)
{
    TroisRecords f;
    Tonalite sol = Ton(1);
    // G major is already in force at bar 5, yet the record must still be added, since it says that
    // the key is drawn there.
    SetTonaliteMesurePortee(f.partition, f.portee, 5, &sol, nullptr, 0, kStyleTonalite, 0, -1);
    EXPECT_EQ(Mesures(f.portee), (std::vector<int16_t>{0, 5, 8, 12}));
    EXPECT_EQ(Numero(f.portee, 12), 2);
}

TEST(MesuresPortee, StaffWithoutRecordsGetsExactlyOne)
{
    PorteeQuatreQuatre f(8);
    // The fixture's own bar 0 record has to go first, otherwise the list could not start at bar 3.
    LibereMesuresPortee(f.portee);
    Tonalite re = Ton(2);
    SetTonaliteMesurePortee(f.partition, f.portee, 3, &re, nullptr, 1, 2, 0, -1);
    EXPECT_EQ(Mesures(f.portee), (std::vector<int16_t>{3}));
    EXPECT_EQ(Numero(f.portee, 3), 2);
    EXPECT_EQ(Numero(f.portee, 2), 0); // before the first record: the default
}

TEST(MesuresPortee, WritingBeforeTheFirstRecordKeepsTheListSorted)
{
    PorteeQuatreQuatre f(8);
    LibereMesuresPortee(f.portee);
    // The bars are written out of order on purpose: 5 starts the list, 2 goes before it, 7 after
    // it and 0 before all of them.
    for (int16_t m : {5, 2, 7, 0})
        EcritMesurePortee(f.portee, m, nullptr, nullptr, 0, 0, kPasDAttributs);
    EXPECT_EQ(Mesures(f.portee), (std::vector<int16_t>{0, 2, 5, 7}));
    // Bar 3 falls under the record of bar 2, whose range ends where the record of bar 5 begins.
    // The last record has no successor, so its range ends at the bar count, 8.
    EXPECT_EQ(GetFinMesurePortee(f.portee, 3), 5);
    EXPECT_EQ(GetFinMesurePortee(f.portee, 7), 8);
}

// A key change rewrites the later records it reaches and the record of its
// own bar: the marks they hold (their slots) must survive it.
TEST(MesuresPortee, KeyChangeKeepsTheMarksOfRewrittenRecords)
{
    TroisRecords f;
    const int16_t slot8 = AlloueAttributsElement(f.portee);
    const int16_t slot4 = AlloueAttributsElement(f.portee);
    ASSERT_GE(slot8, 0);
    // This must come before bar 4 is written: index 1 is still bar 8 here, and the insertion moves
    // it to index 2.
    Record(f.portee, 1).attributs = (uint16_t)slot8;
    EcritMesurePortee(f.portee, 4, nullptr, nullptr, 0, 0, (uint16_t)slot4);
    Tonalite la = Ton(3);
    // The call passes no slot, so the rewritten records have to carry over the ones they hold. If
    // they lost them, the marks of bars 4 and 8 would no longer be reachable from their records.
    SetTonaliteMesurePortee(f.partition, f.portee, 4, &la, nullptr, 0, kStyleTonalite, 0, -1);
    EXPECT_EQ((uint32_t)Record(f.portee, 1).attributs, (uint16_t)slot4);
    EXPECT_EQ((uint32_t)Record(f.portee, 2).attributs, (uint16_t)slot8);
    EXPECT_FALSE(SlotLibre(f.portee, (uint16_t)slot8));
    EXPECT_FALSE(SlotLibre(f.portee, (uint16_t)slot4));
    // Rewriting with another slot releases the old one.
    EcritMesurePortee(f.portee, 8, nullptr, nullptr, 0, 0, kPasDAttributs);
    EXPECT_TRUE(SlotLibre(f.portee, (uint16_t)slot8));
}

TEST(MesuresPortee, InsertingBarsNeverMovesTheFirstRecord)
{
    TroisRecords f;
    // Two bars inserted at 0 move 8 to 10 and 12 to 14, while the record at bar 0 stays so that
    // the staff still has a record for its start.
    DecaleMesuresPorteeInsertion(f.portee, 0, 2);
    EXPECT_EQ(Mesures(f.portee), (std::vector<int16_t>{0, 10, 14}));
    // One bar inserted at 11 moves only the record after that point, from 14 to 15.
    DecaleMesuresPorteeInsertion(f.portee, 11, 1);
    EXPECT_EQ(Mesures(f.portee), (std::vector<int16_t>{0, 10, 15}));
}

TEST(MesuresPortee, DeletingBarsRenumbersAndRemovesTheirRecords)
{
    TroisRecords f;
    DecaleMesuresPortee(f.portee, 6, 4); // bars 6..9: the record of bar 8 goes
    EXPECT_EQ(Mesures(f.portee), (std::vector<int16_t>{0, 8}));
    // The record of bar 12 moved down by the four deleted bars, to 8, and brought its D major key
    // with it.
    EXPECT_EQ(Numero(f.portee, 8), 2);
}

// Deleting bars 0 to 2 over records at bars 0 and 3: the record of bar 3
// becomes the first, keeping the first's header style; the slot of the
// deleted first record is released and the surviving one is kept.
TEST(MesuresPortee, DeletingFromBarZeroMergesIntoTheFirstRecord)
{
    PorteeQuatreQuatre f(8);
    Tonalite re = Ton(2);
    const int16_t a = AlloueAttributsElement(f.portee);
    const int16_t b = AlloueAttributsElement(f.portee);
    EcritMesurePortee(f.portee, 0, nullptr, nullptr, 7, 0, (uint16_t)a);
    EcritMesurePortee(f.portee, 3, &re, nullptr, kStyleTonalite, 0, (uint16_t)b);
    // Bar 3 moves down by three and lands on bar 0, where two records would meet. The survivor
    // takes its key and slot from bar 3 and its header style 7 from the old first record.
    DecaleMesuresPortee(f.portee, 0, 3);
    ASSERT_EQ(Mesures(f.portee), (std::vector<int16_t>{0}));
    EXPECT_EQ((uint32_t)Record(f.portee, 0).styleEntete, 7u);
    EXPECT_EQ(Numero(f.portee, 0), 2);
    EXPECT_EQ((uint32_t)Record(f.portee, 0).attributs, (uint16_t)b);
    EXPECT_TRUE(SlotLibre(f.portee, (uint16_t)a));
    EXPECT_FALSE(SlotLibre(f.portee, (uint16_t)b));
}

TEST(MesuresPortee, SimplificationKeepsRecordsThatSaySomething)
{
    PorteeQuatreQuatre f(8);
    EcritMesurePortee(f.portee, 2, nullptr, nullptr, 0, 0, kPasDAttributs); // redundant
    EcritMesurePortee(f.portee, 4, nullptr, nullptr, kStyleCle, 0, kPasDAttributs);
    EcritMesurePortee(f.portee, 6, nullptr, nullptr, 0, 0, kPasDAttributs); // hides a time signature
    SignatureMesure s;
    InitSignatureMesure(&s, 3, 4);
    SetSignatureMesures(f.partition, 6, &s);
    // The update runs before the display flags are forced below, so that the table exists and the
    // values set by hand are the ones the simplification reads.
    ExecuteMiseAJourPartition(f.partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    Handle vue = GetTabEltMesureVue(f.partition);
    ASSERT_TRUE(vue);
    ((EltMesure *)*vue)[6].afficheSignature = 1;
    ((EltMesure *)*vue)[2].afficheSignature = 0;
    // Bar 2 repeats what is in force and goes. Bar 4 stays for its clef style, bar 6 because its
    // time signature is displayed, and bar 0 as the first record.
    EXPECT_TRUE(SimplifieMesuresPortee(f.portee));
    EXPECT_EQ(Mesures(f.portee), (std::vector<int16_t>{0, 4, 6}));
    // A second pass finds nothing to remove, and the result says so.
    EXPECT_FALSE(SimplifieMesuresPortee(f.portee));
}

TEST(MesuresPortee, LastBarAcrossStavesIsZeroWithoutRecords)
{
    PorteeQuatreQuatre f(8);
    LibereMesuresPortee(f.portee);
    // Zero is also the answer when the last record stands at bar 0, so the result alone cannot
    // tell an empty list from that case.
    EXPECT_EQ(GetDerniereMesurePortees(f.partition), 0);
    EcritMesurePortee(f.portee, 5, nullptr, nullptr, 0, 0, kPasDAttributs);
    EXPECT_EQ(GetDerniereMesurePortees(f.partition), 5);
}

TEST(MesuresPortee, MappingTableResetAndCopiesWithoutSlots)
{
    PorteeQuatreQuatre f(8);
    const int16_t i = EcritMesurePortee(f.portee, 3, nullptr, nullptr, 0, 0, (uint16_t)AlloueAttributsElement(f.portee));
    Record(f.portee, i).correspondance[5] = 9;
    // Bar 4 has no record, so the lookup uses the table of bar 3. After the reset each entry maps
    // to itself, hence 5 for 5.
    EXPECT_EQ(GetCorrespondanceMesurePortee(f.portee, 4, 5), 9);
    ReinitialiseCorrespondanceMesure(f.portee, 3);
    EXPECT_EQ(GetCorrespondanceMesurePortee(f.portee, 4, 5), 5);
    Handle copie = DupliqueMesuresPortee(f.portee, false);
    ASSERT_TRUE(copie);
    // Copied records must not name the staff's slots, or two lists would claim the same marks and
    // releasing one would affect the other.
    for (int16_t k = 0; k < (*f.portee)->nbMesuresPortee; k++)
        EXPECT_EQ(((MesurePortee *)*copie)[k].attributs, (uint16_t)kPasDAttributs);
    DisposeHandleMem(copie);
}

// Random writes, removals and renumberings: the cached lookup always
// answers what a fresh search of the records answers.
TEST(MesuresPortee, CacheNeverAnswersStale)
{
    PorteeQuatreQuatre f(64);
    // The fixed seed gives the same sequence on each run, so a failing turn can be reproduced.
    std::mt19937 aleas(27);
    for (int tour = 0; tour < 400; tour++) {
        const int16_t m = (int16_t)(aleas() % 64);
        switch (aleas() % 4) {
        case 0: EcritMesurePortee(f.portee, m, nullptr, nullptr, aleas() % 8, 0, kPasDAttributs); break;
        // The index may lie past the end of the list or be 0, so the removal has to cope with
        // both.
        case 1: SupprimeMesurePortee(f.portee, (int16_t)(aleas() % 6)); break;
        case 2: DecaleMesuresPorteeInsertion(f.portee, m, 1); break;
        default: DecaleMesuresPortee(f.portee, m, (int16_t)(1 + aleas() % 3)); break;
        }
        for (int k = 0; k < 3; k++) {
            const int16_t q = (int16_t)(aleas() % 70);
            // The expected answer is the last record at or before the bar, or -1 when there is
            // none. With records at 0, 8 and 12, bar 9 gives index 1.
            int16_t attendu = -1;
            for (int16_t i = 0; i < (*f.portee)->nbMesuresPortee; i++)
                if (Record(f.portee, i).mesure <= q)
                    attendu = i;
            ASSERT_EQ(ChercheMesurePorteeCache(f.portee, q), attendu) << "turn " << tour << " bar " << q;
            // The same question is asked again so that an answer kept from the first call is
            // checked too.
            ASSERT_EQ(ChercheMesurePorteeCache(f.portee, q), attendu);
        }
        const std::vector<int16_t> v = Mesures(f.portee);
        // Strict order also rules out two records on the same bar, which renumbering could
        // otherwise produce.
        for (size_t i = 1; i < v.size(); i++)
            ASSERT_LT(v[i - 1], v[i]);
    }
}

// Removing a record removes the marks placed on its bar and the graphic
// objects those marks own.
TEST(MesuresPortee, RemovingARecordRemovesItsGraphicObjects)
{
    PorteeQuatreQuatre f(8);
    const int16_t slot = AlloueAttributsElement(f.portee);
    ASSERT_GE(slot, 0);
    AttributsElement *a = &((AttributsElement *)*(*f.portee)->attributs)[slot];
    const int16_t j = AjouteMarqueVide(a, kMarqueGraphique);
    ASSERT_GE(j, 0);
    const uint32_t id = 42;
    // The mark refers to its graphic object by an id stored at the start of its data bytes. Here
    // that is 42, matching the second object; object 7 belongs to no mark and must survive.
    memcpy(((MarqueElement *)*a->marques)[j].donnees, &id, sizeof id);
    ObjetGraphique objets[2] = {};
    objets[0].id = 7;
    objets[1].id = id;
    (*f.portee)->objetsGraphiques = NewHandleMemClear(sizeof objets, TELO_FOURCC('T', '1', '4', '1'));
    memcpy(*(*f.portee)->objetsGraphiques, objets, sizeof objets);
    (*f.portee)->nbObjetsGraphiques = 2;
    const int16_t i = EcritMesurePortee(f.portee, 4, nullptr, nullptr, 0, 0, (uint16_t)slot);
    // Removal goes from the record to its slot, from there to the marks, and then to the objects
    // whose ids they hold.
    SupprimeMesurePortee(f.portee, i);
    EXPECT_EQ(Mesures(f.portee), (std::vector<int16_t>{0}));
    ASSERT_EQ((*f.portee)->nbObjetsGraphiques, 1);
    EXPECT_EQ((uint32_t)((ObjetGraphique *)*(*f.portee)->objetsGraphiques)[0].id, 7u);
    EXPECT_TRUE(SlotLibre(f.portee, (uint16_t)slot));
    SupprimeMesurePortee(f.portee, 0); // never the first record
    EXPECT_EQ(Mesures(f.portee), (std::vector<int16_t>{0}));
}

}  // namespace mesures_portee_test
