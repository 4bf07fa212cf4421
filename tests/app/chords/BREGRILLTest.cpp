// The chord grid: its bytes in score files (golden bytes of a file saved
// before the grid had a record of its own), the 'GRIL' clipboard block,
// bars deleted and inserted with the score, transposition of its chords,
// and the automatic filling from the notes.
#include "BREGRILL.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BrePlayKit.h"
#include "BreSupprMesures.h"
#include "DemosMuseScoreTestSupport.h"
#include "DocumentOuvertTestSupport.h"
#include "ElementsTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "InsertionMesures.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "OuvreSauveTestSupport.h"
#include "SINSTRUM.h"
#include "Portees.h"
#include "Scrap.h"
#include "ScrapTestSupport.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace bregrill_test {

namespace {

std::string Fixture(const char *nom)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/fixtures/chords/" + nom;
}

// The grid block of tests/fixtures/chords/grille-avant.zel, a score of three
// 4/4 bars saved before the grid had its own record: u16 bar count 3; bar
// 0: 1 cell "C" fixed; bar 1: "Dm7", "G7/B" (fixed, inversion 5, octave
// 3), "..."; bar 2: "Bb" (flat, octave 5), "F#m". Each cell: u32 neck 0 and
// its flag 0, root, accidental, four steps, inversion x 2 + fixed, octave,
// the name with its length byte.
const uint8_t kBlocGrille[] = {
    0x00, 0x03,                                                                         // 3 bars
    0x01,                                                                               // bar 0: 1 cell
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x02, 0x01, 0x04, 0x01, 0x43, // C, fixed
    0x03,                                                                               // bar 1: 3 cells
    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0xff, 0xff, 0x00, 0x02, 0x00, 0x04, 0x03, 0x44, 0x6d, 0x37,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x02, 0x00, 0xff, 0x00, 0x02, 0x0b, 0x03, 0x04, 0x47, 0x37, 0x2f, 0x42,
    0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0x02, 0x00, 0x02, 0x00, 0x02, 0x00, 0x04, 0x03, 0x2e, 0x2e, 0x2e,
    0x02,                                                                               // bar 2: 2 cells
    0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x03, 0x00, 0x02, 0x00, 0x02, 0x00, 0x05, 0x02, 0x42, 0x62,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x01, 0xff, 0x02, 0x00, 0x02, 0x00, 0x04, 0x03, 0x46, 0x23, 0x6d,
};

bool Contient(const Octets &o, const uint8_t *bloc, size_t n)
{
    return std::search(o.begin(), o.end(), bloc, bloc + n) != o.end();
}

// The cell names of a grid, bar after bar, cells joined by spaces.
std::vector<std::string> Noms(PartitionHdl partition)
{
    std::vector<std::string> v;
    for (int16_t b = 0; b < (*partition)->nbMesuresGrille; b++) {
        const MesureGrille *m = GetMesureGrille(partition, b);
        std::string s;
        for (int k = 0; k < m->nbCellules; k++)
            s += (k ? " " : "") + std::string(m->cellules[k].nom);
        v.push_back(s);
    }
    return v;
}

DefAccord Cellule(const char *nom, int8_t racine, uint8_t alteration, int16_t tierce, int16_t septieme)
{
    DefAccord d = {};
    InitCelluleGrille(&d);
    snprintf(d.nom, sizeof d.nom, "%s", nom);
    d.Majeure = racine;
    d.Alteration = alteration;
    d.Tierce = tierce;
    d.Septieme = septieme;
    return d;
}

// One cell per bar, each named after its bar ("1", "2" ...), fixed.
void GrilleNumerotee(PartitionHdl partition, int16_t n)
{
    ASSERT_TRUE(SetNbMesuresGrille(partition, n));
    for (int16_t b = 0; b < n; b++) {
        MesureGrille *m = GetMesureGrille(partition, b);
        snprintf(m->cellules[0].nom, sizeof m->cellules[0].nom, "%d", b + 1);
        m->cellules[0].Exotique = 1;
    }
}

class GrilleFichier : public AvecHorlogeFixe<> {};

} // namespace

TEST_F(GrilleFichier, AFileSavedBeforeReadsAndWritesTheSameGridBytes)
{
    const Octets avant = LitFichier(Fixture("grille-avant.zel"));
    ASSERT_TRUE(Contient(avant, kBlocGrille, sizeof kBlocGrille));
    SDoc *doc = OuvreDocumentNatifChemin(Fixture("grille-avant.zel").c_str());
    ASSERT_NE(doc, nullptr);
    PartitionHdl p = doc->partitionCourante;
    EXPECT_EQ(Noms(p), (std::vector<std::string>{"C", "Dm7 G7/B ...", "Bb F#m"}));
    const MesureGrille *m1 = GetMesureGrille(p, 1);
    EXPECT_EQ(m1->cellules[1].Renversement, 5);
    EXPECT_EQ(m1->cellules[1].Exotique, 1);
    EXPECT_EQ(m1->cellules[1].Octave, 3);
    EXPECT_EQ(m1->cellules[0].Septieme, -1);
    const MesureGrille *m2 = GetMesureGrille(p, 2);
    EXPECT_EQ(m2->cellules[0].Alteration, 3);
    EXPECT_EQ(m2->cellules[0].Octave, 5);
    // Unused cells hold the empty cell.
    EXPECT_STREQ(m2->cellules[5].nom, "...");
    EXPECT_EQ(m2->cellules[5].Majeure, -1);

    // Saved again, reread: the same block, the same cells.
    const std::string chemin = Chemin("grille-apres.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    EXPECT_TRUE(Contient(LitFichier(chemin), kBlocGrille, sizeof kBlocGrille));
    SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(relu, nullptr);
    PartitionHdl q = relu->partitionCourante;
    ASSERT_EQ((*q)->nbMesuresGrille, 3);
    for (int16_t b = 0; b < 3; b++)
        for (int k = 0; k < kNbMaxCellulesGrille; k++)
            EXPECT_TRUE(CompareCellulesGrille(&GetMesureGrille(p, b)->cellules[k], &GetMesureGrille(q, b)->cellules[k]))
                << b << " " << k;
    LibereDocumentNatif(relu);
    LibereDocumentNatif(doc);
}

TEST_F(GrilleFichier, AScoreWithoutGridBarsKeepsNoneUntilTheFirstFilling)
{
    // A stored grid of 0 bars reads as none; the filling sizes it.
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionDocumentQuatreQuatre(doc, 3, 1);
    const std::string chemin = Chemin("sans-grille.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ((*lu->partitionCourante)->nbMesuresGrille, 0);
    CalculeGrilleAccords(lu->partitionCourante);
    EXPECT_EQ((*lu->partitionCourante)->nbMesuresGrille, (*lu->partitionCourante)->nbMesures);
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

TEST(GrilleScrap, TwoBarsPastedOverFiveRepeatAndBadBlocksChangeNothing)
{
    PorteeQuatreQuatre f(6);
    GrilleNumerotee(f.partition, 2);
    ZeroScrap();
    CopieGrille(f.partition, 0, 7); // the last bar is cut to the grid's
    const std::vector<uint8_t> bloc = ScrapEntry(kTypeScrapGrille);
    ASSERT_GE(bloc.size(), 10u);
    // u32 count 2, the magic, the format version 0x9960 whatever a save writes.
    EXPECT_EQ(std::vector<uint8_t>(bloc.begin(), bloc.begin() + 10),
              (std::vector<uint8_t>{0, 0, 0, 2, 0xCA, 0xFE, 0xDE, 0xCA, 0x99, 0x60}));

    PorteeQuatreQuatre g(6);
    ASSERT_TRUE(ColleGrille(g.partition, 1, 5));
    EXPECT_EQ(Noms(g.partition), (std::vector<std::string>{"...", "1", "2", "1", "2", "1"}));

    // Another magic: nothing is pasted.
    std::vector<uint8_t> faux = bloc;
    faux[4] = 0;
    ZeroScrap();
    PutScrap((int32_t)faux.size(), kTypeScrapGrille, faux.data());
    EXPECT_FALSE(ColleGrille(g.partition, 0, 5));
    EXPECT_EQ(Noms(g.partition), (std::vector<std::string>{"...", "1", "2", "1", "2", "1"}));
}

TEST(GrilleScrap, AStoredCountOutsideOneToSixteenKeepsOneCell)
{
    PorteeQuatreQuatre f(2);
    // A block of one bar whose count says 20: twenty cells "c0" .. "c19"
    // are read, each over the previous one.
    Octets o = {0, 0, 0, 1, 0xCA, 0xFE, 0xDE, 0xCA, 0x99, 0x60, 20};
    for (int k = 0; k < 20; k++) {
        DefAccord d = Cellule("", 0, 2, 0, 2);
        snprintf(d.nom, sizeof d.nom, "c%d", k);
        const Octets c = EcritOctets(kVersionScrapGrille, [&] { EcritCelluleGrille(&d); });
        o.insert(o.end(), c.begin(), c.end());
    }
    ZeroScrap();
    PutScrap((int32_t)o.size(), kTypeScrapGrille, o.data());
    ASSERT_TRUE(ColleGrille(f.partition, 0, 1));
    EXPECT_EQ(Noms(f.partition), (std::vector<std::string>{"c19", "c19"}));
    // A count of 0 gives the bar one cell.
    o = {0, 0, 0, 1, 0xCA, 0xFE, 0xDE, 0xCA, 0x99, 0x60, 0};
    ZeroScrap();
    PutScrap((int32_t)o.size(), kTypeScrapGrille, o.data());
    ASSERT_TRUE(ColleGrille(f.partition, 1, 1));
    EXPECT_EQ(GetMesureGrille(f.partition, 1)->nbCellules, 1);
    EXPECT_STREQ(GetMesureGrille(f.partition, 1)->cellules[0].nom, "...");
}

TEST(GrilleMesures, BarsDeletedAndInsertedWithTheScoreKeepTheirChords)
{
    PorteeQuatreQuatre f(5);
    GrilleNumerotee(f.partition, 5);
    // Bars 2 and 3 (from 0) go: old bar 4 is now bar 2.
    SupprimeMesures(f.partition, 2, 2, true, true, kSupprTout, true);
    EXPECT_EQ(Noms(f.partition), (std::vector<std::string>{"1", "2", "5"}));
    // Two bars before bar 1: new empty bars, the others move up.
    ASSERT_EQ(InsereMesures(f.partition, 1, 2, false, nullptr, true, true, kInsereTout, true), 1);
    EXPECT_EQ(Noms(f.partition), (std::vector<std::string>{"1", "...", "...", "2", "5"}));
    // A cut that reaches the end leaves the bars before it.
    SupprimeMesuresGrille(f.partition, 3, 9);
    EXPECT_EQ(Noms(f.partition), (std::vector<std::string>{"1", "...", "..."}));
    SupprimeMesuresGrilleEntre(f.partition, 0, 2); // the one bar after bar 0
    EXPECT_EQ(Noms(f.partition), (std::vector<std::string>{"1", "..."}));
}

TEST(GrilleMesures, DivisionsAndFixedMarks)
{
    PorteeQuatreQuatre f(3);
    GrilleNumerotee(f.partition, 3);
    SetNbCellulesGrille(f.partition, 3);
    EXPECT_EQ(Noms(f.partition), (std::vector<std::string>{"1 1 1", "2 2 2", "3 3 3"}));
    EXPECT_EQ(DerniereMesureGrilleFixee(f.partition), 2);
    FixeCellulesGrille(f.partition, false);
    EXPECT_EQ(Noms(f.partition), (std::vector<std::string>{"...", "...", "..."}));
    EXPECT_EQ(DerniereMesureGrilleFixee(f.partition), 0);
    // A count outside 1..16 is an inconsistency, reported once per bar.
    std::unique_ptr<SDoc> doc(new SDoc());
    doc->partitionCourante = f.partition;
    GetMesureGrille(f.partition, 1)->nbCellules = 17;
    RemetAZeroRapportsErreurs();
    CheckGrilleAccord(doc.get());
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    GetMesureGrille(f.partition, 1)->nbCellules = 1;
    Handle copie = DupliqueGrille(f.partition);
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(GetTailleHandle(copie), (Size)(3 * sizeof(MesureGrille)));
    DisposeHandleMem(copie);
}

// Root letter and accidental before and after, with the octave change.
struct CasTransposition {
    const char *nom;
    int8_t racine;
    uint8_t alteration;
    int16_t demiTons;
    int8_t racineApres;
    uint8_t alterationApres;
    int16_t octave;
    const char *nomApres; // the cell's name after the move (a slash bass follows)
};

class TranspositionGrille : public ::testing::TestWithParam<CasTransposition> {};

TEST_P(TranspositionGrille, RootAndBassMoveSpelledInTheKey)
{
    const CasTransposition &c = GetParam();
    Tonalite doMajeur = {};
    DefAccord d = Cellule(c.nom, c.racine, c.alteration, 0, kToneAbsent);
    EXPECT_EQ(TransposeAccordGrille(&doMajeur, &d, c.demiTons), c.racine >= 0 ? 1 : 0);
    EXPECT_EQ(d.Majeure, c.racineApres);
    EXPECT_EQ(d.Alteration, c.alterationApres);
    EXPECT_EQ(d.Octave, c.octave);
    EXPECT_STREQ(d.nom, c.nomApres);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TranspositionGrille,
    ::testing::Values(CasTransposition{"Bb", 6, 3, 2, 0, 2, 5, "Bb"},   // B flat + 2: C, one octave up
                      CasTransposition{"C", 0, 2, -1, 6, 2, 3, "C"},    // below C: B, one octave down
                      CasTransposition{"F/A", 3, 2, 2, 4, 2, 4, "F/B"}, // the bass moves too
                      CasTransposition{"C/E", 0, 2, 1, 0, 1, 4, "C/F"}, // C sharp in C major; E + 1 = F
                      CasTransposition{"C6/9", 0, 2, 2, 1, 2, 4, "C6/9"}, // "/9" is no bass
                      CasTransposition{"...", -1, 2, 2, -1, 2, 4, "..."}));

TEST(TranspositionGrille, FixedCellsAreRenamedKeepingATypedBass)
{
    PorteeQuatreQuatre f(2);
    ASSERT_TRUE(SetNbMesuresGrille(f.partition, 2));
    MesureGrille *m = GetMesureGrille(f.partition, 0);
    m->cellules[0] = Cellule("F/A", 3, 2, 0, kToneAbsent);
    m->cellules[0].Exotique = 1;
    GetMesureGrille(f.partition, 1)->cellules[0] = Cellule("Bb", 6, 3, 0, kToneAbsent);
    Tonalite doMajeur = {};
    TransposeGrille(f.partition, 0, 5, 2, &doMajeur);
    const DefAccord &a = GetMesureGrille(f.partition, 0)->cellules[0];
    EXPECT_EQ(a.Majeure, 4);
    EXPECT_EQ(a.Exotique, 1);
    EXPECT_STREQ(a.nom, "G/B");
    // A cell that is not fixed keeps its name: the filling writes it.
    const DefAccord &b = GetMesureGrille(f.partition, 1)->cellules[0];
    EXPECT_EQ(b.Majeure, 0);
    EXPECT_EQ(b.Octave, 5);
}

// ---------------------------------------------------------------- filling

namespace {

// A score of 4/4 bars whose grid is up to date after a first filling.
struct ScoreGrille : PorteeQuatreQuatre {
    explicit ScoreGrille(int n) : PorteeQuatreQuatre(n) {}
    const DefAccord &Case(int16_t b, int16_t k) { return GetMesureGrille(partition, b)->cellules[k]; }
    void Divise(int16_t b, int8_t c)
    {
        ASSERT_TRUE(SetNbMesuresGrille(partition, (*partition)->nbMesures));
        GetMesureGrille(partition, b)->nbCellules = c;
    }
};

// Chord members: every one but the last carries the chord flag.
std::vector<ElementTest> Accord(std::vector<int8_t> hauteurs, uint32_t duree)
{
    std::vector<ElementTest> v;
    for (size_t k = 0; k < hauteurs.size(); k++)
        v.push_back({hauteurs[k], duree, k + 1 < hauteurs.size() ? (uint8_t)kDrapeauAccord : (uint8_t)0});
    return v;
}

void Ajoute(PorteeHdl portee, std::vector<ElementTest> elements) { AjouteElements(portee, elements); }

} // namespace

TEST(RemplissageGrille, ThreeCellsOfAFourFourBarEachHearTheirThird)
{
    ScoreGrille f(1);
    f.Divise(0, 3);
    // C E G, then D F A, then G B D, each 53760 ticks (161280 / 3).
    Ajoute(f.portee, Accord({60, 64, 67}, 53760));
    Ajoute(f.portee, Accord({62, 65, 69}, 53760));
    Ajoute(f.portee, Accord({67, 71, 74}, 53760));
    EXPECT_TRUE(CalculeGrilleAccords(f.partition));
    EXPECT_EQ(f.Case(0, 0).Majeure, 0);
    EXPECT_EQ(f.Case(0, 0).Tierce, 0);
    EXPECT_EQ(f.Case(0, 1).Majeure, 1);
    EXPECT_EQ(f.Case(0, 1).Tierce, -1);
    EXPECT_EQ(f.Case(0, 2).Majeure, 4);
    EXPECT_EQ(f.Case(0, 2).Tierce, 0);
    EXPECT_EQ(f.Case(0, 0).Exotique, 0);
    // Nothing changed since: no work and false.
    EXPECT_FALSE(CalculeGrilleAccords(f.partition));
    // Marked stale without a change of the notes: the same chords, false.
    RafraichitBandeauGrille(f.partition);
    EXPECT_FALSE(CalculeGrilleAccords(f.partition));
}

TEST(RemplissageGrille, AWholeNoteOverTwoCellsCountsInBoth)
{
    ScoreGrille f(2);
    f.Divise(0, 2);
    f.Divise(1, 2);
    // A whole C E G chord, then a half rest and a half G B D.
    Ajoute(f.portee, Accord({60, 64, 67}, 161280));
    Ajoute(f.portee, {{kHauteurSilence, 80640, 0}});
    Ajoute(f.portee, Accord({67, 71, 74}, 80640));
    (*f.partition)->porteesGenereesAJour[kAJourAccordeon] = 1;
    EXPECT_TRUE(CalculeGrilleAccords(f.partition));
    EXPECT_EQ(f.Case(0, 0).Majeure, 0);
    EXPECT_EQ(f.Case(0, 1).Majeure, 0);
    // Rests only: the empty cell.
    EXPECT_STREQ(f.Case(1, 0).nom, "...");
    EXPECT_EQ(f.Case(1, 0).Majeure, -1);
    EXPECT_EQ(f.Case(1, 1).Majeure, 4);
    // A changed grid makes the accompaniment staves stale.
    EXPECT_EQ((*f.partition)->porteesGenereesAJour[kAJourAccordeon], 0);
}

TEST(RemplissageGrille, AFixedCellKeepsItsChordWhileTheNotesChange)
{
    ScoreGrille f(2);
    Ajoute(f.portee, Accord({60, 64, 67}, 161280));
    Ajoute(f.portee, Accord({65, 69, 72}, 161280));
    ASSERT_TRUE(SetNbMesuresGrille(f.partition, 2));
    MesureGrille *m = GetMesureGrille(f.partition, 0);
    m->cellules[0] = Cellule("Am", 5, 2, -1, kToneAbsent);
    m->cellules[0].Exotique = 1;
    CalculeGrilleAccords(f.partition);
    EXPECT_STREQ(f.Case(0, 0).nom, "Am");
    EXPECT_EQ(f.Case(0, 0).Majeure, 5);
    EXPECT_EQ(f.Case(1, 0).Majeure, 3); // F from its notes
    // The notes under both bars change to D minor.
    EltPortee *e = (EltPortee *)*(*f.portee)->elements;
    const int8_t re[6] = {62, 65, 69, 62, 65, 69};
    for (int k = 0; k < 6; k++)
        e[k].hauteur = re[k];
    // The edit marks the score changed, which is enough for a new filling.
    MarqueChangementPartition(f.partition);
    EXPECT_TRUE(CalculeGrilleAccords(f.partition));
    EXPECT_STREQ(f.Case(0, 0).nom, "Am");
    EXPECT_EQ(f.Case(0, 0).Exotique, 1);
    EXPECT_EQ(f.Case(1, 0).Majeure, 1);
    EXPECT_EQ(f.Case(1, 0).Tierce, -1);
}

TEST(RemplissageGrille, OnlyTheWrittenStavesOfCountingKindsAreHeard)
{
    ScoreGrille f(1);
    Ajoute(f.portee, Accord({60, 64, 67}, 161280));
    (*f.portee)->AnalyseAccords = 0;
    // A staff made for playback (an accompaniment's) does not count either.
    PorteeHdl generee = NouvellePortee(f.partition, kPorteeStandard);
    Ajoute(generee, Accord({65, 69, 72}, 161280));
    (*generee)->dependance = 2;
    CalculeGrilleAccords(f.partition);
    EXPECT_STREQ(f.Case(0, 0).nom, "...");
    (*f.portee)->AnalyseAccords = 1;
    RafraichitBandeauGrille(f.partition);
    EXPECT_TRUE(CalculeGrilleAccords(f.partition));
    EXPECT_EQ(f.Case(0, 0).Majeure, 0);
}

TEST(RemplissageGrille, ACellOfMoreThanATousandNotesIsNamedWithoutAnAlert)
{
    ScoreGrille f(1);
    // 1200 C E G triads of 134 ticks fill the bar (1200 x 134 < 161280).
    std::vector<ElementTest> notes;
    for (int k = 0; k < 400; k++)
        for (const ElementTest &e : Accord({60, 64, 67}, 134))
            notes.push_back(e);
    Ajoute(f.portee, notes);
    Ajoute(f.portee, {{kHauteurSilence, 161280 - 400 * 134, 0}});
    RemetAZeroRapportsErreurs();
    EXPECT_TRUE(CalculeGrilleAccords(f.partition));
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
    EXPECT_EQ(f.Case(0, 0).Majeure, 0);
    EXPECT_EQ(f.Case(0, 0).Tierce, 0);
}

// The key is the one in force at each bar: the tonic chord of F sharp
// major, then the same notes after a change to G flat major, in that bar
// and the bars after it, spelt G flat.
TEST(RemplissageGrille, EachBarSpellsItsChordsInTheKeyInForce)
{
    ScoreGrille f(3);
    (*f.portee)->indexInstrument = AlloueInstrument(f.partition);
    (*f.portee)->visible = 1;
    f.Divise(0, 2);
    f.Divise(1, 4);
    f.Divise(2, 1);
    for (int b = 0; b < 3; b++)
        Ajoute(f.portee, Accord({66, 70, 73}, 161280));
    Tonalite dieses, bemols;
    InitTonalite(6, 1, &dieses);
    InitTonalite(13, 1, &bemols);
    ASSERT_GE(EcritMesurePortee(f.portee, 0, &dieses, nullptr, kStyleTonalite, 0, kPasDAttributs), 0);
    ASSERT_GE(EcritMesurePortee(f.portee, 1, &bemols, nullptr, kStyleTonalite, 0, kPasDAttributs), 0);
    EXPECT_TRUE(CalculeGrilleAccords(f.partition));
    const struct {
        int16_t mesure, cellule;
        int8_t majeure;
        uint8_t alteration;
    } attendues[] = {{0, 0, 3, 1}, {0, 1, 3, 1}, {1, 0, 4, 3}, {1, 3, 4, 3}, {2, 0, 4, 3}};
    for (const auto &a : attendues) {
        SCOPED_TRACE(std::to_string(a.mesure) + "/" + std::to_string(a.cellule));
        const DefAccord &d = f.Case(a.mesure, a.cellule);
        EXPECT_EQ(d.Majeure, a.majeure) << d.nom;
        EXPECT_EQ(d.Alteration, a.alteration) << d.nom;
        EXPECT_EQ(d.Tierce, 0) << d.nom;
    }
}

// MuseScore 3's Unclaimed_Gift as mscore3 exports it to MusicXML, opened as
// File > Open opens it: its piano, bass and lead staves, a swing in 4/4 with
// its own chord symbols, give every cell of a grid of 1 to 4 cells a bar
// (bar b has b % 4 + 1) the chord its notes make. The cells, their roots,
// octaves and inversions are those of tests/fixtures/chords/
// grille-unclaimed-gift.txt, written by the filling that read the
// elements in place one by one, before the walk fetched each staff's next
// bar ahead: how the elements are read leaves every cell as it was.
class GrilleDemo : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        if (demos_muse_score_test_support::SourceDemo("Unclaimed_Gift").empty() ||
            !demos_muse_score_test_support::MuseScoreInstalle())
            GTEST_SKIP() << "MuseScore 3 and its demos are not installed";
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        AvecDocuments::TearDown();
    }
    SDoc *doc = nullptr;
};

TEST_F(GrilleDemo, UnclaimedGiftFillsTheSameCellsAsBefore)
{
    const std::string xml = demos_muse_score_test_support::DemoConvertie("Unclaimed_Gift", "musicxml");
    ASSERT_FALSE(xml.empty()) << "mscore3 did not convert the demo";
    ASSERT_TRUE(document_ouvert_test_support::OuvreDocumentFichier(&doc, xml));
    PartitionHdl partition = doc->partitionCourante;
    const int16_t n = (*partition)->nbMesures;
    ASSERT_GE(n, 40);
    ASSERT_TRUE(SetNbMesuresGrille(partition, n));
    for (int16_t b = 0; b < n; b++)
        GetMesureGrille(partition, b)->nbCellules = (int8_t)(b % 4 + 1);
    RafraichitBandeauGrille(partition);
    CalculeGrilleAccords(partition);
    std::ostringstream o;
    int nommees = 0;
    for (int16_t b = 0; b < n; b++) {
        const MesureGrille *m = GetMesureGrille(partition, b);
        o << b + 1 << ":";
        for (int k = 0; k < m->nbCellules; k++) {
            const DefAccord &d = m->cellules[k];
            o << " " << d.nom << "|" << (int)d.Majeure << "," << (int)d.Alteration << "," << d.Tierce << ","
              << d.Septieme << "," << d.Cinquieme << "," << d.Neuvieme << "," << (int)d.Octave << ","
              << (int)d.Renversement;
            nommees += d.Majeure >= 0;
        }
        o << "\n";
    }
    // Most cells hear a chord: the score is not read as rests.
    EXPECT_GT(nommees, n * 2);
    std::ifstream f(Fixture("grille-unclaimed-gift.txt"));
    std::stringstream attendu;
    attendu << f.rdbuf();
    EXPECT_EQ(o.str(), attendu.str());
}

}  // namespace bregrill_test
