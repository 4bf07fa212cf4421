// The bar play order built from the marks: repeats, endings, Da Capo, Dal
// Segno, To Coda, Fine, final bar lines, the start mark and a jump to no
// bar; the entries' times and passes, and the questions asked of the order.
#include "ArithmetiqueMesures.h"
#include "BreAlertes.h"
#include "BreOrdreJeu.h"
#include "ModeleTestSupport.h"
#include "Renvois.h"

#include <gtest/gtest.h>

#include <vector>

namespace bre_ordre_jeu_test {

namespace {

// A mark placed from a template: bar, at the start or at the end of it.
struct Marque {
    int16_t modele;
    int16_t mesure;
    bool debut;
};

struct CasOrdre {
    const char *nom;
    int16_t mesures;
    std::vector<Marque> marques;
    std::vector<int32_t> ordre;
};

std::vector<int32_t> Ordre(PartitionHdl partition)
{
    std::vector<int32_t> o;
    for (int32_t i = 0; i < (*partition)->nbOrdreJeu; i++)
        o.push_back(GetMesureSequence(partition, i));
    return o;
}

PartitionHdl Partition(int16_t mesures)
{
    return PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>((size_t)mesures, {4, 4}));
}

TEST(OrdreJeu, MarksGiveThePlayedBars)
{
    const CasOrdre cas[] = {
        {"repeat 0-3", 4, {{3, 0, true}, {4, 3, false}}, {0, 1, 2, 3, 0, 1, 2, 3}},
        {"repeat 0-3 count 2", 4, {{3, 0, true}, {4, 3, false}, {4, 3, false}}, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}},
        {"repeat end alone", 4, {{4, 3, false}}, {0, 1, 2, 3, 0, 1, 2, 3}},
        {"repeat of bars 1-2", 4, {{3, 1, true}, {4, 2, false}}, {0, 1, 2, 1, 2, 3}},
        {"endings", 5, {{4, 3, false}, {9, 3, true}, {9, 4, true}}, {0, 1, 2, 3, 0, 1, 2, 4}},
        {"DC al Fine", 4, {{13, 1, false}, {17, 3, false}}, {0, 1, 2, 3, 0, 1}},
        {"DC al Fine skips repeats", 4, {{4, 0, false}, {13, 1, false}, {17, 3, false}}, {0, 0, 1, 2, 3, 0, 1}},
        {"DS al Coda", 6, {{11, 1, true}, {14, 2, false}, {20, 3, false}, {12, 4, true}}, {0, 1, 2, 3, 1, 2, 4, 5}},
        {"DS once", 6, {{11, 1, true}, {16, 3, false}}, {0, 1, 2, 3, 1, 2, 3, 4, 5}},
        {"Fine without al Fine", 4, {{13, 1, false}, {4, 2, false}}, {0, 1, 2, 0, 1}},
        {"final bar line", 5, {{2, 2, false}}, {0, 1, 2}},
        {"start mark", 5, {{1, 2, true}}, {2, 3, 4}},
        {"signs alone", 3, {{11, 1, true}}, {0, 1, 2}},
    };
    for (const CasOrdre &c : cas) {
        PartitionHdl partition = Partition(c.mesures);
        for (const Marque &m : c.marques)
            ASSERT_GE(PlaceRenvoi(partition, m.modele, m.mesure, m.debut, false), 0) << c.nom;
        EXPECT_EQ(RecalculeSequenceMesures(partition, true), 1);
        EXPECT_EQ(Ordre(partition), c.ordre) << c.nom;
        DisposePartition(partition);
    }
}

TEST(OrdreJeu, ToCodaWithoutAlCodaContinuesAtTheCodaAfterTheSweep)
{
    // The sweep stops at the Coda sign; the pending To Coda of bar 1 cuts
    // the order after bar 1 and goes on at the Coda.
    PartitionHdl partition = Partition(5);
    PlaceRenvoi(partition, 14, 1, false, false);
    PlaceRenvoi(partition, 12, 3, true, false);
    ConstruitSequenceMesures(partition);
    EXPECT_EQ(Ordre(partition), (std::vector<int32_t>{0, 1, 3, 4}));
    DisposePartition(partition);
}

TEST(OrdreJeu, EntriesCarryTheirTimesAndPasses)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {3, 4}, {4, 4}});
    PlaceRenvoi(partition, 4, 1, false, false);
    ConstruitSequenceMesures(partition);
    ASSERT_EQ(Ordre(partition), (std::vector<int32_t>{0, 1, 0, 1, 2}));
    const EntreeOrdreJeu *e = (const EntreeOrdreJeu *)*(*partition)->ordreJeu;
    const int32_t d0 = kTicksRonde, d1 = 3 * kTicksNoire;
    const int32_t joues[5] = {0, d0, d0 + d1, 2 * d0 + d1, 2 * (d0 + d1)};
    const int32_t passages[5] = {1, 1, 2, 2, 1};
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(e[k].debutJoue, joues[k]) << k;
        EXPECT_EQ(e[k].passage, passages[k]) << k;
        EXPECT_EQ(e[k].debutNote, GetDebutMesure(partition, e[k].mesure)) << k;
    }
    EXPECT_EQ(CountPassagesMesure(partition, 1), 2);
    EXPECT_EQ(CountPassagesMesure(partition, 2), 1);
    EXPECT_EQ(GetDernierTempsSequence(partition), 3 * d0 + 2 * d1 - 1);
    (*partition)->mesureDepart = 1;
    (*partition)->passageDepart = 1;
    EXPECT_EQ(GetTempsDepartSequence(partition), 2 * d0 + d1) << "the second pass of bar 1";
    (*partition)->passageDepart = -1;
    EXPECT_EQ(GetTempsDepartSequence(partition), d0);
    EXPECT_EQ(GetMesureSequence(partition, 5), -1);
    EXPECT_EQ(GetMesureSequence(nullptr, 0), -1);

    // Without marks there is no list: position n plays bar n.
    SupprimeRenvoi(partition, 0, false);
    ConstruitSequenceMesures(partition);
    EXPECT_EQ((*partition)->ordreJeu, nullptr);
    EXPECT_EQ((*partition)->nbOrdreJeu, 0);
    EXPECT_EQ(GetMesureSequence(partition, 7), 7);
    EXPECT_EQ(CountPassagesMesure(partition, 1), 1);
    EXPECT_EQ(GetDernierTempsSequence(partition), 2 * d0 + d1 - 1);
    DisposePartition(partition);
}

TEST(OrdreJeu, JumpToNoBarWarnsOnceAndCutsTheOrder)
{
    PartitionHdl partition = Partition(4);
    const int16_t i = NouveauRenvoi(partition);
    Renvoi *r = GetRenvoi(partition, i);
    r->mesure = 1;
    r->position = kRenvoiFinMesure;
    r->genre = kRenvoiAllerMesure;
    r->condition = 4;
    r->cible = -1;
    RemetAZeroRapportsErreurs();
    ConstruitSequenceMesures(partition);
    EXPECT_EQ(Ordre(partition), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "Numero de mesure incorrect lors d'un renvoi");
    // The same score again within 10 seconds: no second warning.
    ConstruitSequenceMesures(partition);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    DisposePartition(partition);
}

TEST(OrdreJeu, EndlessJumpsStillGiveABoundedOrder)
{
    // A Da Capo that takes effect on every passage.
    PartitionHdl partition = Partition(2);
    const int16_t i = PlaceRenvoi(partition, 15, 1, false, false);
    GetRenvoi(partition, i)->condition = 0;
    ConstruitSequenceMesures(partition);
    // The list grows by 16 from the bar count while it holds 9999 entries or
    // fewer: 2 + 16 x 625 = 10002.
    EXPECT_EQ((*partition)->nbOrdreJeu, 10002);
    EXPECT_LE((*partition)->nbOrdreJeu, kMaxEntreesOrdreJeu);
    EXPECT_EQ(GetTailleHandle((*partition)->ordreJeu), (Size)10002 * (Size)sizeof(EntreeOrdreJeu));
    DisposePartition(partition);
}

TEST(OrdreJeu, UserOrderIsKeptAndRetimed)
{
    PartitionHdl partition = Partition(3);
    PlaceRenvoi(partition, 4, 2, false, false);
    Handle h = NewHandleMemClear(3 * sizeof(EntreeOrdreJeu), TELO_FOURCC('T', '0', '9', '9'));
    const int32_t mesures[3] = {2, 0, 2};
    for (int k = 0; k < 3; k++)
        ((EntreeOrdreJeu *)*h)[k].mesure = mesures[k];
    (*partition)->ordreJeu = h;
    (*partition)->nbOrdreJeu = 3;
    (*partition)->ordreJeuPresent = 1;
    ConstruitSequenceMesures(partition);
    EXPECT_EQ(Ordre(partition), (std::vector<int32_t>{2, 0, 2}));
    EXPECT_EQ(((EntreeOrdreJeu *)*h)[2].debutJoue, 2 * kTicksRonde);
    EXPECT_EQ(((EntreeOrdreJeu *)*h)[2].debutNote, 2u * kTicksRonde);
    EXPECT_EQ(((EntreeOrdreJeu *)*h)[2].passage, 0) << "a user order keeps its passes";
    DisposePartition(partition);
}

} // namespace

}  // namespace bre_ordre_jeu_test
