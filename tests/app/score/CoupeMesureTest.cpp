// Splitting a bar for a change inside it, fitting signatures to its parts,
// and joining the parts back.
#include "Annulation.h"
#include "MesuresTestSupport.h"
#include "ArithmetiqueMesures.h"
#include "CoupeMesure.h"
#include "ElementsTestSupport.h"
#include "InsertionMesures.h"
#include "MesuresPortee.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace coupe_mesure_test {

namespace {

using P = std::pair<int, int>;

// The stored part of every bar record (the derived fields after it are
// recomputed from these) and the displayed numbers.
std::string Tables(PartitionHdl p)
{
    std::string s;
    for (int i = 0; i < (*p)->nbTablesMesures; i++) {
        const EltMesure &m = Bar(p, i);
        s.append((const char *)&m, offsetof(EltMesure, facteurNotes));
        s += std::to_string(m.numeroAffiche) + ";";
    }
    return s;
}

// Pitches, durations and start times: what a bar edit must leave alone
// (the change flags it sets for re-beaming are not compared).
std::string Musique(PorteeHdl portee)
{
    std::string s;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*portee)->elements)[i];
        s += std::to_string(e.hauteur) + "/" + std::to_string(e.duree) + "@" +
             std::to_string(GetTempsElement(portee, i)) + " ";
    }
    return s;
}

std::string Records(PorteeHdl portee)
{
    if (!(*portee)->mesuresPortee)
        return "";
    return std::string(*(*portee)->mesuresPortee, (size_t)(*portee)->nbMesuresPortee * sizeof(MesurePortee));
}

// A document score of 4/4 bars whose staff holds quarter notes.
struct Document {
    SDoc *doc;
    PartitionHdl partition;
    PorteeHdl portee;
    explicit Document(int16_t mesures)
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, mesures, 1);
        portee = (*partition)->portees[0];
        AjouteElements(portee, std::vector<ElementTest>((size_t)mesures * 4, {60, 40320, 0}));
    }
    ~Document()
    {
        EffaceUnitsDocument(doc);
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
};

} // namespace

TEST(CoupeMesure, SignaturesAreFittedToEachPart)
{
    struct Cas {
        int32_t duree, decalage;
        bool trouve;
        int16_t num, den;
        uint16_t bits;
    };
    const Cas cas[] = {
        {40320, 0, true, 1, 4, 0x1},      // a quarter
        {120960, 40320, true, 3, 4, 0x3}, // the rest of the bar: beats 2 and 3 still start groups
        {20160, 0, true, 1, 8, 0x0},       // ends before the first old group does
        {141120, 20160, true, 7, 8, 0x15}, // eighths 0, 2 and 4 reach a quarter's end
        {5040, 0, true, 1, 32, 0x0},
        {2520 * 3, 0, true, 3, 64, 0x0},
        {1000, 0, false, 4, 4, 0x7}, // not a multiple of a 64th: unchanged
        {0, 0, false, 4, 4, 0x7},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::to_string(c.duree) + " at " + std::to_string(c.decalage));
        SignatureMesure s;
        InitSignatureMesure(&s, 4, 4);
        ASSERT_EQ(s.groupement[0], 0x7);
        EXPECT_EQ(AjusteSignatureDuree(&s, c.duree, c.decalage), c.trouve);
        EXPECT_EQ(s.numerateur, c.num);
        EXPECT_EQ(s.denominateur, c.den);
        EXPECT_EQ(s.groupement[0], c.bits);
    }
}

TEST(CoupeMesure, SplitMakesTwoBarsThatReadAsOne)
{
    struct Cas {
        uint32_t dans;
        P premiere, seconde;
    };
    for (const Cas &c : {Cas{40320, {1, 4}, {3, 4}}, Cas{20160, {1, 8}, {7, 8}}, Cas{5040, {1, 32}, {31, 32}}}) {
        SCOPED_TRACE(c.dans);
        PorteeQuatreQuatre f(4);
        // Notes on the split time, so the split falls where it was asked.
        AjouteElements(f.portee,
                       {{60, 161280, 0}, {62, c.dans, 0}, {64, 161280 - c.dans, 0}, {65, 161280, 0}, {67, 161280, 0}});
        const std::string elements = Musique(f.portee);
        int16_t mesure = -1;
        ASSERT_TRUE(CoupeMesureAuTemps(nullptr, f.portee, 161280 + c.dans, &mesure));
        EXPECT_EQ(mesure, 2);
        EXPECT_EQ((*f.partition)->nbMesures, 5);
        EXPECT_EQ(Signatures(f.partition), (std::vector<P>{{4, 4}, c.premiere, c.seconde, {4, 4}, {4, 4}}));
        EXPECT_EQ(GetDebutMesure(f.partition, 2), 161280u + c.dans);
        EXPECT_EQ(GetDebutMesure(f.partition, 3), 2u * 161280u);
        // The numbering reads as before: the second part takes no number.
        EXPECT_EQ(GetNumeroAfficheMesure(f.partition, 1), 2);
        EXPECT_EQ(GetNumeroAfficheMesure(f.partition, 2), 0);
        EXPECT_EQ(GetNumeroAfficheMesure(f.partition, 3), 3);
        EXPECT_EQ(Bar(f.partition, 1).optionsBarre[1], 1);
        EXPECT_EQ(Bar(f.partition, 1).finMesure, 1);
        EXPECT_EQ(Musique(f.portee), elements); // the notes stay where they were
    }
}

TEST(CoupeMesure, NoSplitAtTheBarStartNearItsEndOrOffTheGrid)
{
    for (const uint32_t dans : {0u, 1000u, 161280u - 3u, 161280u - 2u}) {
        SCOPED_TRACE(dans);
        PorteeQuatreQuatre f(4);
        const std::string avant = Tables(f.partition);
        int16_t mesure = -1;
        EXPECT_FALSE(CoupeMesureAuTemps(nullptr, f.portee, 161280 + dans, &mesure));
        EXPECT_EQ(mesure, 2); // the caller places its change at the next bar
        EXPECT_EQ((*f.partition)->nbMesures, 4);
        EXPECT_EQ(Tables(f.partition), avant);
    }
}

TEST(CoupeMesure, JoinAfterSplitRestoresEverything)
{
    Document d(6);
    Tonalite re = {};
    InitTonalite(2, 1, &re);
    SetTonaliteMesurePortee(d.partition, d.portee, 4, &re, nullptr, 0, kStyleTonalite, 0, -1);
    const std::string tables = Tables(d.partition), records = Records(d.portee), elements = Musique(d.portee);

    int16_t mesure = -1;
    ASSERT_TRUE(CoupeMesureAuTemps(d.doc, d.portee, 2 * 161280 + 40320, &mesure));
    ASSERT_EQ(mesure, 3);
    EXPECT_EQ(ChercheMesurePortee(d.portee, 5), 1); // the record moved with its bar
    FusionneMesureAvecPrecedente(d.doc, 3);

    EXPECT_EQ((*d.partition)->nbMesures, 6);
    EXPECT_EQ(Tables(d.partition), tables);
    EXPECT_EQ(Records(d.portee), records);
    EXPECT_EQ(Musique(d.portee), elements);
}

TEST(CoupeMesure, JoinOnlyUndoesASplitWithNoRecordInTheWay)
{
    Document d(6);
    const std::string avant = Tables(d.partition);
    FusionneMesureAvecPrecedente(d.doc, 3); // bar 2 was not split
    EXPECT_EQ(Tables(d.partition), avant);

    int16_t mesure = -1;
    ASSERT_TRUE(CoupeMesureAuTemps(d.doc, d.portee, 2 * 161280 + 40320, &mesure));
    const std::string coupe = Tables(d.partition);
    // A key change now starts at the second part on a shown staff.
    Tonalite re = {};
    InitTonalite(2, 1, &re);
    SetTonaliteMesurePortee(d.partition, d.portee, 3, &re, nullptr, 0, kStyleTonalite, 0, -1);
    (*d.portee)->visible = 1;
    FusionneMesureAvecPrecedente(d.doc, 3);
    EXPECT_EQ((*d.partition)->nbMesures, 7);
    EXPECT_EQ(Tables(d.partition), coupe);
}

}  // namespace coupe_mesure_test
