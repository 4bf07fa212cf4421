// Note figures, the cutting of elements at bar lines, beat groups and the
// stem queue. Durations: 40320 ticks a quarter; the figure ladder halves
// 645120 (a longa) down to 315.
#include "FiguresNotes.h"

#include "ArithmetiqueMesures.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>
#include <vector>

namespace figures_notes_test {

namespace {

FigureNote Figure(int32_t d, uint8_t rapport = kPasDeNolet, int32_t genre = 60)
{
    Nolet n = {rapport, 0, {}};
    FigureNote f;
    CalculeFigureNote(d, d, nullptr, &n, &f, genre);
    return f;
}

std::vector<uint32_t> Morceaux(PorteeHdl portee, int32_t i)
{
    Handle h = DecoupeElementEnFigures(portee, i);
    std::vector<uint32_t> d;
    if (!h)
        return d;
    const int32_t n = (int32_t)(GetTailleHandle(h) / sizeof(EltPortee));
    for (int32_t k = 0; k < n; k++)
        d.push_back((uint32_t)((const EltPortee *)*h)[k].duree);
    DisposeHandleMem(h);
    return d;
}

} // namespace

TEST(FiguresNotes, DurationsBecomeFigures)
{
    struct Cas {
        int32_t duree;
        uint8_t rapport;
        int32_t base;
        int16_t points;
        int16_t crochets;
        uint8_t rapportUtilise;
        int32_t notee;
    } cas[] = {
        {40320, kPasDeNolet, 40320, 0, 0, 0x11, 40320},      // quarter
        {60480, kPasDeNolet, 40320, 1, 0, 0x11, 60480},      // dotted quarter
        {70560, kPasDeNolet, 40320, 2, 0, 0x11, 70560},      // double-dotted quarter
        {13440, kPasDeNolet, 20160, 0, 1, 0x23, 13440},      // triplet eighth
        {161280, kPasDeNolet, 161280, 0, -1, 0x11, 161280},  // whole: no stem
        {322560, kPasDeNolet, 322560, 0, -2, 0x11, 322560},  // breve
        {1290240, kPasDeNolet, 645120, 1, 0, 0x11, 967680},  // two longas: the dotted longa wins the tie
        {200, kPasDeNolet, 315, 0, 7, 0x11, 200},            // below the ladder: a 512th of its own length
        {50000, kPasDeNolet, 40320, 0, 0, 0x11, 40320},      // no exact figure: the quarter beats a dotted eighth
        {32256, 0x45, 40320, 0, 0, 0x45, 32256},             // a quintuplet of the element: 4/5 of a quarter
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.duree);
        FigureNote f = Figure(c.duree, c.rapport);
        EXPECT_EQ(+f.valeurBase, c.base);
        EXPECT_EQ(+f.points, c.points);
        EXPECT_EQ(+f.nbCrochets, c.crochets);
        EXPECT_EQ(+f.nolet.rapport, c.rapportUtilise);
        EXPECT_EQ(+f.dureeNotee, c.notee);
    }
    // Rests have no stem; the bar-filling kinds keep their whole length.
    EXPECT_EQ(+Figure(40320, kPasDeNolet, -1).nbCrochets, kCrochetsAucun);
    FigureNote f = Figure(483840, kPasDeNolet, -4);
    EXPECT_EQ(+f.valeurBase, -1);
    EXPECT_EQ(+f.dureeNotee, 483840);
    EXPECT_EQ(+f.nbCrochets, kCrochetsAucun);
    // exact compares with the first argument.
    Boolean exact = true;
    CalculeFigureNote(50000, 50000, &exact, nullptr, &f, 60);
    EXPECT_FALSE(exact);
}

TEST(FiguresNotes, ElementsAreCutAtBarLinesAndIntoFigures)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {3, 4}, {3, 4}, {3, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    // Bar 0 (4/4): 50000 ticks of the bar, then the rest of it; bar 1
    // (3/4): a whole note from beat 1.
    AjouteElements(portee, {{60, 50000, 0}, {-1, 111280, 0}, {62, 161280, 0}});
    EXPECT_EQ(Morceaux(portee, 0), (std::vector<uint32_t>{40320, 7560, 2120}));
    EXPECT_EQ(Morceaux(portee, 2), (std::vector<uint32_t>{120960, 40320}));
    EXPECT_EQ(GetDureeDernierMorceau(portee, 2), 40320);
    EXPECT_TRUE(TesteDecoupeElement(portee, 2));
    Handle h = DecoupeElementEnFigures(portee, 0);
    ASSERT_NE(h, nullptr);
    EltPortee deuxieme = ((const EltPortee *)*h)[1];
    DisposeHandleMem(h);
    FigureNote f = Figure((int32_t)deuxieme.duree);
    EXPECT_EQ(+f.valeurBase, 5040); // a dotted 32nd
    EXPECT_EQ(+f.points, 1);
    EXPECT_EQ(+Figure(2120).valeurBase, 1260); // a double-dotted 128th
    EXPECT_EQ(+Figure(2120).points, 2);

    // Without cuts the whole note is one piece; an index out of range or a
    // duration of 0 gives no piece.
    (*portee)->sansCoupure = 1;
    EXPECT_EQ(Morceaux(portee, 2), (std::vector<uint32_t>{161280}));
    EXPECT_TRUE(Morceaux(portee, 3).empty());
    EXPECT_TRUE(Morceaux(portee, -1).empty());

    // The figures of the whole note, with positions.
    (*portee)->sansCoupure = 0;
    const uint32_t t = GetDebutMesure(partition, 1);
    Handle figures = GetFiguresElement(portee, 2, t, 1, 0, true);
    ASSERT_NE(figures, nullptr);
    ASSERT_EQ(GetTailleHandle(figures), (Size)(2 * sizeof(FigureNote)));
    const FigureNote *fg = (const FigureNote *)*figures;
    EXPECT_EQ(+fg[0].dureeNotee, 120960);
    EXPECT_EQ(+fg[0].points, 1);
    EXPECT_EQ(+fg[1].dureeNotee, 40320);
    EXPECT_EQ(+fg[0].x, GetPositionTemps(partition, t));
    EXPECT_GT(+fg[1].x, +fg[0].x);
    EXPECT_EQ(+fg[0].longueurHampe, (int32_t)(21 * (*portee)->interligneLayout / 6));
    DisposeHandleMem(figures);
    EXPECT_EQ(GetFiguresElement(portee, 5, 0, 0, 0, false), nullptr);
    DisposePartition(partition);
}

TEST(FiguresNotes, BeatGroupsFollowTheGroupingBits)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {6, 8}});
    EltMesure *table = (EltMesure *)*(*partition)->tablesMesures[0];
    memset(table[1].signature.groupement, 0, sizeof table[1].signature.groupement);
    SetBitMesure(2, true, table[1].signature.groupement); // a group ends after beat 3
    const uint32_t debut = GetDebutMesure(partition, 1);
    for (uint32_t o : {0u, 20160u, 40320u})
        EXPECT_EQ(GetNumeroGroupeTemps(partition, debut + o), 128) << o;
    for (uint32_t o : {60480u, 100800u})
        EXPECT_EQ(GetNumeroGroupeTemps(partition, debut + o), 129) << o;
    EXPECT_EQ(GetTempsGroupe(partition, 129), debut + 60480);
    EXPECT_EQ(GetTempsGroupe(partition, 128), debut);
    // A group number past the bar's groups ends at the bar's end.
    EXPECT_EQ(GetTempsGroupe(partition, 135), debut + 120960);
    SignatureMesure s = table[1].signature;
    s.numerateur = 0;
    EXPECT_EQ(CompteGroupesTemps(100800, &s), 0);
    DisposePartition(partition);
}

TEST(FiguresNotes, TheStemQueueHoldsAtMostItsBlock)
{
    ASSERT_TRUE(AlloueFileHampes());
    VideFileHampes();
    FicheHampe fiche;
    InitFicheHampe(&fiche, 10.0f, 7.0f, 1, 20160);
    EXPECT_FLOAT_EQ(fiche.haut, 999999.0f);
    EXPECT_FLOAT_EQ(fiche.bas, -999999.0f);
    EXPECT_EQ(fiche.nolet.drapeaux & 7, 2);
    for (int32_t k = 0; k < kNbFichesHampes; k++)
        ASSERT_EQ(AjouteFicheHampe(&fiche), k);
    EXPECT_EQ(AjouteFicheHampe(&fiche), -1);
    EXPECT_EQ(NbFichesHampes, kNbFichesHampes);
    VideFileHampes();
    EXPECT_EQ(AjouteFicheHampe(&fiche), 0);
    LibereQueueHampes();
    EXPECT_EQ(NbFichesHampes, 0);
    EXPECT_EQ(AjouteFicheHampe(&fiche), -1);
}

}  // namespace figures_notes_test
