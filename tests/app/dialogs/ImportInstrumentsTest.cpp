// Instruments copied between scores by name: clashes regardless of letter
// case, answers that hold for the rest of a command, free slots passed
// over, and staves whose instruments cannot all come along.
#include "ImportInstruments.h"

#include "BREPOBJ.h"
#include "Alerts.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreLois.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace import_instruments_test {

namespace {

// Alert texts in the order the questions came; the tests use its size and contents to prove how
// often an import asked.
std::vector<std::string> gConflits;
// Scripted answers, taken from the front, one per alert.
std::vector<int16_t> gReponses;

// Stands in for the user at each conflict alert. Once the script is empty it answers 1, the cancel
// answer, so a question a test did not plan for ends the import and shows up in its results.
int16_t Repond(int16_t, int16_t id, const char *)
{
    EXPECT_EQ(id, kAlerteConflitInstrument);
    gConflits.push_back(prmtexte[0]);
    if (gReponses.empty())
        return 1;
    const int16_t r = gReponses.front();
    gReponses.erase(gReponses.begin());
    return r;
}

// Gives each test two separate documents, one to copy from and one to copy into. The answer
// callback is global, so TearDown removes it before the next test.
class Import : public ::testing::Test {
  protected:
    void SetUp() override
    {
        docS = AlloueDocument();
        docC = AlloueDocument();
        source = PartitionDocumentQuatreQuatre(docS, 1, 1);
        cible = PartitionDocumentQuatreQuatre(docC, 1, 1);
        gConflits.clear();
        gReponses.clear();
        SetProcReponseAlerte(Repond);
    }
    void TearDown() override
    {
        SetProcReponseAlerte(nullptr);
        LibereDocumentNatif(docS);
        LibereDocumentNatif(docC);
    }
    int16_t Cree(PartitionHdl p, const char *nom, int32_t son)
    {
        return CreeInstrument(p, son, nom, TELO_FOURCC('z', 'e', 'l', 's'));
    }
    // Builds the list handle the copy works on: 16-bit slot numbers closed by -1, so three slots
    // give four entries, or 8 bytes. The test that asks for it disposes of it.
    Handle Liste(std::vector<int16_t> v)
    {
        v.push_back(-1);
        Handle h = NewHandleMem((Size)(v.size() * 2), TELO_FOURCC('t', 'i', 'd', 'x'));
        memcpy(*h, v.data(), v.size() * 2);
        return h;
    }
    // Copies out the whole handle, closing -1 included.
    std::vector<int16_t> Entrees(Handle h)
    {
        std::vector<int16_t> v((const int16_t *)*h, (const int16_t *)*h + GetHandleSize(h) / 2);
        return v;
    }
    SDoc *docS = nullptr, *docC = nullptr;
    PartitionHdl source = nullptr, cible = nullptr;
};

} // namespace

TEST_F(Import, NamesDifferingInCaseClashAndTheAnswerDecides)
{
    const int16_t s = Cree(source, "Violin", 4000);
    const int16_t c = Cree(cible, "VIOLIN", 100);
    const int16_t avant = CompteInstrumentsAlloues(cible);
    const struct {
        int16_t reponse;
        int16_t resultat; // -2: the existing slot
        int32_t son;      // the target slot's sound afterwards
    } kCas[] = {{1, -1, 100}, {3, -2, 100}, {2, -2, 4000}};
    // The sound is put back to 100 and the state to 0 for each case, so no answer leaks into the
    // next one.
    for (const auto &k : kCas) {
        (*cible)->instruments[c].numeroSon = 100;
        gReponses = {k.reponse};
        int16_t etat = 0;
        const int16_t r = ImporteInstrument(source, cible, s, &etat);
        EXPECT_EQ(r, k.resultat == -2 ? c : k.resultat) << k.reponse;
        EXPECT_EQ((*cible)->instruments[c].numeroSon, k.son) << k.reponse;
    }
    // The alert names the instrument as the source spells it, not as the target does.
    EXPECT_EQ(gConflits, (std::vector<std::string>{"Violin", "Violin", "Violin"}));
    EXPECT_EQ(CompteInstrumentsAlloues(cible), avant) << "no slot added";
}

TEST_F(Import, ReplaceForAllAnswersEveryLaterClashAndFreeSlotsArePassedOver)
{
    const int16_t a = Cree(source, "Flute", 7300);
    const int16_t b = Cree(source, "Oboe", 6800);
    const int16_t libre = Cree(source, "Gone", 1);
    // Created while "Gone" still holds its slot, so the two cannot share one.
    const int16_t d = Cree(source, "Harp", 4600);
    (*source)->instruments[libre].alloue = 0;
    Cree(cible, "flute", 1);
    const int16_t hautbois = Cree(cible, "oboe", 2);
    const int16_t avant = CompteInstrumentsAlloues(cible);
    // One answer for two clashes, Flute and Oboe: a second question would get 1 and cancel the
    // copy.
    gReponses = {5};
    Handle liste = Liste({a, libre, b, d});
    int16_t etat = 0;
    // Starts at the opposite of the expected value, so the copy has to write it.
    Boolean annule = true;
    EXPECT_TRUE(CopieInstrumentsChoisis(source, cible, liste, &etat, &annule));
    EXPECT_FALSE(annule);
    EXPECT_EQ(gConflits.size(), 1u) << "asked once";
    EXPECT_EQ(etat, kConflitRemplaceTous);
    EXPECT_EQ((*cible)->instruments[hautbois].numeroSon, 6800);
    const std::vector<int16_t> e = Entrees(liste);
    ASSERT_EQ(e.size(), 5u);
    // In the list, -2 replaces the slot number of an instrument whose clash was settled by
    // replacing; a newly added one gets its target slot instead.
    EXPECT_EQ(e[0], -2);
    EXPECT_EQ(e[1], libre) << "a free slot's entry stays as it was";
    EXPECT_EQ(e[2], -2);
    ASSERT_GE(e[3], 0);
    EXPECT_STREQ((*cible)->instruments[e[3]].nom, "Harp");
    EXPECT_EQ(CompteInstrumentsAlloues(cible), avant + 1);
    EXPECT_EQ(ChercheInstrumentParNom(cible, "Gone", -1), -1);
    DisposeHandleMem(liste);
}

TEST_F(Import, CancelAtAClashStopsTheCopyWhereItIs)
{
    const int16_t a = Cree(source, "Harp", 4600);
    const int16_t b = Cree(source, "Flute", 7300);
    const int16_t c = Cree(source, "Oboe", 6800);
    Cree(cible, "Flute", 1);
    gReponses = {1};
    // Harp is copied before the clash on Flute, and Oboe comes after it and must not be reached.
    Handle liste = Liste({a, b, c});
    int16_t etat = 0;
    Boolean annule = false;
    // The function returns true even when cancelled; only the last argument tells the two apart.
    EXPECT_TRUE(CopieInstrumentsChoisis(source, cible, liste, &etat, &annule));
    EXPECT_TRUE(annule);
    EXPECT_GE(ChercheInstrumentParNom(cible, "Harp", -1), 0);
    EXPECT_EQ(ChercheInstrumentParNom(cible, "Oboe", -1), -1);
    DisposeHandleMem(liste);
}

TEST_F(Import, AStaffComesWithItsInstrumentsUnlessAPercussionLineHasNone)
{
    PorteeHdl portee = (*source)->portees[0];
    const int16_t kit = Cree(source, "Kit", 20035);
    const int16_t caisse = Cree(source, "Snare", 20038);
    (*portee)->indexInstrument = kit;
    // One cleared line record, enough for a staff with a single percussion line.
    Handle lignes = NewHandleMemClear((Size)sizeof(Loi), TELO_FOURCC('T', '2', '3', '0'));
    ((Loi *)*lignes)->instrument = caisse;
    (*portee)->lignesPercussion = lignes;
    (*portee)->nbLignesPercussion = 1;

    int16_t etat = 0;
    const int16_t avant = (*cible)->nbPortees;
    PorteeHdl copie = ImportePortee(source, portee, cible, &etat);
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ((*cible)->nbPortees, avant + 1);
    EXPECT_EQ((*copie)->partition, cible);
    EXPECT_STREQ((*cible)->instruments[(*copie)->indexInstrument].nom, "Kit");
    // Names are compared because the copied line must point at a slot of the target, whose number
    // may differ from the source's.
    EXPECT_STREQ((*cible)->instruments[((Loi *)*(*copie)->lignesPercussion)->instrument].nom, "Snare");

    // Again, keeping the kit already there: the line without instrument
    // alone sends the staff away.
    ((Loi *)*(*portee)->lignesPercussion)->instrument = -1;
    gReponses = {4};
    EXPECT_EQ(ImportePortee(source, portee, cible, &etat), nullptr);
    EXPECT_EQ((*cible)->nbPortees, avant + 1) << "the staff went again";
    // A single entry for both imports: the first found no clash.
    EXPECT_EQ(gConflits, std::vector<std::string>{"Kit"});
    // The keep-all answer stays in the state although the staff itself was refused.
    EXPECT_EQ(etat, kConflitGardeTous);
}

}  // namespace import_instruments_test
