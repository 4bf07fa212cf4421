// Time grid of drum staves: groupings, cells, snapping, the grid a staff's
// notes need, checks of a proposed grid, and the element list rebuild.
#include "ArithmetiqueMesures.h"
#include "BreAlertes.h"
#include "ElementsTestSupport.h"
#include "GrilleTemps.h"
#include "MesuresPortee.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace grille_temps_test {

namespace {

// A drum staff named "Drums", the name looked for in the reports, with one grid cell per beat so
// that the grid step equals the beat until a case sets another division.
struct Batterie {
    PartitionHdl partition;
    PorteeHdl portee;
    Batterie(int16_t num, int16_t den, int nbMesures = 4)
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(nbMesures, {num, den}));
        portee = NouvellePortee(partition, kPorteeBatterie);
        strcpy((*portee)->nom, "Drums");
        SetDivisionDefautPortee(portee, 1);
    }
    ~Batterie()
    {
        // The automatic answer to questions is shared by the tests, so a case that answers no must
        // not pass that on to the next one.
        SetReponseQuestions(true);
        DisposePartition(partition);
    }
    // Appends n drum notes of equal length back to back, so their starts fall on multiples of
    // duree.
    void Notes(uint32_t duree, int n)
    {
        AjouteElements(portee, std::vector<ElementTest>((size_t)n, ElementTest{36, duree, 0}));
    }
};

} // namespace

TEST(GrilleTemps, BeatGroupings)
{
    struct {
        // Each beat is the bar's length over the number of beats: 6/8 lasts 120960 ticks in 2
        // beats of 60480, while 7/8 keeps 7 beats of 20160.
        int16_t num, den, groupement;
        int32_t temps;
    } cas[] = {{4, 4, 4, 40320}, {6, 8, 2, 60480}, {5, 4, 5, 40320}, {7, 8, 7, 20160}, {9, 8, 3, 60480}};
    for (auto &c : cas) {
        EXPECT_EQ(GetNombreTempsBattus(c.num), c.groupement) << c.num;
        Batterie f(c.num, c.den);
        EXPECT_EQ(GetPasGrillePortee(f.portee, 0), c.temps) << c.num << "/" << c.den; // division 1
    }
}

TEST(GrilleTemps, CellsAndSnapping)
{
    Batterie f(4, 4);
    SetDivisionDefautPortee(f.portee, 4);
    EXPECT_EQ(GetPasGrillePortee(f.portee, 0), 10080);
    // Snapping goes down to the cell's start except just before the next one: 10079, one tick
    // short, moves up to 10080, but 10077 falls back to 0. This absorbs small rounding losses
    // without moving notes to the nearest cell.
    EXPECT_EQ(ArrondiTempsGrille(f.portee, 10079), 10080u);
    EXPECT_EQ(ArrondiTempsGrille(f.portee, 10077), 0u);
    EXPECT_EQ(ArrondiTempsGrille(f.portee, 161280 + 20161), 161280u + 20160u);
    // A bar's own division lives in its clef record.
    ::Cle cle;
    // The clef in force is read first and only its division byte changed, because the whole clef
    // is written back with the record.
    GetClePortee(f.portee, 1, &cle);
    cle.reserve[0] = 8;
    EcritMesurePortee(f.portee, 1, nullptr, &cle, 0, 0, kPasDAttributs);
    EXPECT_EQ(GetDivisionTempsPortee(f.portee, 0), 4);
    // Bar 2 has no record, so it inherits the 8 of bar 1, while bar 0 keeps the staff's default of
    // 4. The step at bar 2 is then 40320 / 8 = 5040.
    EXPECT_EQ(GetDivisionTempsPortee(f.portee, 2), 8);
    EXPECT_EQ(GetPasGrilleAuTemps(f.portee, 161280 * 2 + 5), 5040);
}

TEST(GrilleTemps, CounterTheNotesNeed)
{
    struct {
        uint32_t duree;
        int16_t n, attendu;
    } cas[] = {
        {20160, 1, 2},  // eighths
        {13440, 1, 3},  // eighth triplets: thirds tried first
        {20160, 5, 10}, // q 2 with n 5
        {10080, 16, 16}, // q 4 divides 16
        {2520, 3, 32},  // q 16 with n 3: 48, capped
        {40320, 40, 32},
    };
    for (auto &c : cas) {
        Batterie f(4, 4);
        f.Notes(c.duree, 8);
        EXPECT_EQ(CalculeCompteurTempsPortee(f.portee, c.n), c.attendu) << c.duree << " n " << c.n;
    }
}

// A score without bars, or whose first bar has no beat, answers n instead
// of dividing by nothing.
TEST(GrilleTemps, CounterWithoutABeat)
{
    Batterie f(4, 4, 1);
    (*f.partition)->nbMesures = 0;
    f.Notes(20160, 4);
    // With a beat, eighths and n 5 would give 10, as in the cases above, so getting 5 back shows
    // that the notes were not used.
    EXPECT_EQ(CalculeCompteurTempsPortee(f.portee, 5), 5);
    Batterie g(4, 4, 2);
    for (int k = 0; k < 2; k++)
        ((EltMesure *)*(*g.partition)->tablesMesures[0])[k].signature.denominateur = 0;
    g.Notes(20160, 4);
    EXPECT_EQ(CalculeCompteurTempsPortee(g.portee, 3), 3);
}

TEST(GrilleTemps, AdjustingADivisionToTheBeats)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    struct {
        // 11 cells do not divide a 40320-tick beat evenly, nor do 32 cells a 5040-tick one, so
        // those divisions are replaced; 8 cells give 5040 ticks and 24 give 210. The divisions 12
        // and 3 are kept.
        int16_t num, den, division, attendu;
    } cas[] = {{4, 4, 11, 8}, {4, 32, 32, 24}, {3, 8, 12, 12}, {4, 4, 3, 3}};
    for (auto &c : cas) {
        Batterie f(c.num, c.den);
        const int32_t avant = GetNbQuestions();
        int16_t d = c.division;
        EXPECT_TRUE(AjusteDivisionGrille(f.portee, &d, 0));
        EXPECT_EQ(d, c.attendu) << c.num << "/" << c.den << " " << c.division;
        // The user is asked once when the division has to change and not at all when it fits.
        EXPECT_EQ(GetNbQuestions() - avant, c.attendu == c.division ? 0 : 1);
    }
    Batterie f(4, 4);
    SetReponseQuestions(false);
    int16_t d = 11;
    EXPECT_FALSE(AjusteDivisionGrille(f.portee, &d, 0));
    // A refusal returns false and leaves the caller's division untouched, so the caller must check
    // the result before using it.
    EXPECT_EQ(d, 11);
    EXPECT_NE(strstr(GetDernierRapportErreur(), "\"Drums\""), nullptr);
}

TEST(GrilleTemps, NotesOffTheGridAskTheUser)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Batterie f(4, 4);
    f.Notes(20160, 8);
    const int32_t avant = GetNbQuestions();
    // Two cells per beat are 20160 ticks, so every eighth starts on a cell and nothing is asked.
    // With one cell per beat the second eighth, at 20160, falls between 0 and 40320, which raises
    // the question.
    EXPECT_TRUE(VerifieGrilleElements(f.portee, 2));
    EXPECT_EQ(GetNbQuestions(), avant);
    SetReponseQuestions(false);
    EXPECT_FALSE(VerifieGrilleElements(f.portee, 1));
    EXPECT_EQ(GetNbQuestions(), avant + 1);
    EXPECT_NE(strstr(GetDernierRapportErreur(), "Drums"), nullptr);
}

TEST(GrilleTemps, RebuildKeepsTimesAndDropsRests)
{
    PorteeQuatreQuatre f(2);
    AjouteElements(f.portee, {{60, 40320, 0}, {-1, 40320, 0}, {62, 40320, 0}, {64, 40320, 0}});
    ReconstruitListeElements(f.portee, true);
    std::vector<uint32_t> temps;
    for (int32_t i = 0; i < (*f.portee)->nbElements; i++) {
        EltPortee e;
        GetElement(f.portee, i, &e);
        // Elements of negative height are the silences between notes and are skipped, but they
        // still count in the times, which is how 62 stays at 80640 after the rest.
        if (e.hauteur >= 0) {
            EXPECT_EQ(e.hauteur, 0);
            // Each rebuilt note gets height 0 and a length of 2520, a 64th, whatever it had
            // before; only its start is kept.
            EXPECT_EQ((uint32_t)e.duree, 2520u);
            temps.push_back(GetTempsElement(f.portee, i));
        }
    }
    EXPECT_EQ(temps, (std::vector<uint32_t>{0, 80640, 120960}));
    // The list has been rebuilt, so an index remembered from the old one could point at another
    // element.
    EXPECT_EQ((*f.portee)->dernierElementEdite, -1);
}

TEST(GrilleTemps, TimeSignatureChangeRecomputesCounters)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Batterie f(4, 4);
    // One cell per beat is too coarse for these notes: 40320 / 13440 = 3, so the counter must go
    // from 1 to 3.
    SetCompteurTempsPortee(f.portee, 1);
    f.Notes(13440, 6);
    // Clears earlier reports so that the text checked at the end comes from this call.
    RemetAZeroRapportsErreurs();
    SignatureMesure s;
    // The signature is the same 4/4 as before: the recount depends on the notes, not on the
    // signature being different.
    InitSignatureMesure(&s, 4, 4);
    EXPECT_EQ(VerifieCompteursTempsPortees(f.partition, 0, &s, true), 1);
    EXPECT_EQ(GetCompteurTempsPortee(f.portee), 3);
    EXPECT_NE(strstr(GetDernierRapportErreur(), "time signature"), nullptr);
}

}  // namespace grille_temps_test
