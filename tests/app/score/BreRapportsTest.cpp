// The report sink: each model call reaches the sink installed as one record
// of its kind, string or text, and default answer; the sink's answer is the
// caller's; the standard error sink, the one in place until another is
// installed, writes one line a report and answers the default.
#include "BreRapports.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace bre_rapports_test {

namespace {

// Holds string copies, so a test can still read them after the report call has returned. The flag
// aTexte keeps a null text apart from an empty one, which texte alone would merge.
struct Recu {
    GenreRapport genre;
    int16_t id;
    std::string texte;
    bool aTexte;
    bool devant;
    std::string nom;
    int32_t numero;
    int16_t defaut;
};

std::vector<Recu> sRecus;
int16_t sReponse;

int16_t Enregistre(const Rapport *r)
{
    // A std::string cannot be built from a null pointer, so a missing text or name is stored as an
    // empty string.
    sRecus.push_back({r->genre, r->id, r->texte ? r->texte : "", r->texte != nullptr, r->devantFenetre != 0,
                      r->nom ? r->nom : "", r->numero, r->reponseDefaut});
    return sReponse;
}

// Sends records to Enregistre for the length of one test. The sink found at the start goes back in
// afterwards, so the tests that follow are unaffected.
struct Puits : ::testing::Test {
    PuitsRapports avant = nullptr;
    void SetUp() override
    {
        sRecus.clear();
        sReponse = 0;
        avant = InstallePuitsRapports(Enregistre);
    }
    void TearDown() override { InstallePuitsRapports(avant); }
};

} // namespace

TEST_F(Puits, EachCallIsOneRecordOfItsKind)
{
    // The count runs on from one test to the next, so only its growth is compared.
    const int32_t avant = GetNbRapportsEmis();
    RapportIncoherence("bar %d of %d", 3, 2);
    RapportAvertissement(false, "%s", "100% sure");
    RapportMessage(true, "m");
    RapportEchec("%s: %s", "a.zel", "The file could not be read");
    // This text is taken as it stands: in a printf format the "% d" inside it would ask for an
    // argument.
    RapportErreurGrave(true, "50% done");
    RapportAvertissementStr(12);
    RapportAvertissementStrFenetre(13);
    RapportMessageStr(14);
    RapportErreurGraveStr(15);
    RapportInformationStrUneFois(404);
    // The name and number travel in fields of their own, with id 0 and no text, so they are
    // checked after the table, on the last record.
    RapportErreurFichier("x.zel", -39);
    struct Attendu {
        GenreRapport genre;
        int16_t id;
        const char *texte; // null: none
        bool devant;
    };
    const Attendu attendus[] = {
        {kRapportIncoherence, 0, "bar 3 of 2", false},
        {kRapportAvertissement, 0, "100% sure", false},
        {kRapportMessage, 0, "m", false},
        {kRapportEchec, 0, "a.zel: The file could not be read", false},
        {kRapportErreurGrave, 0, "50% done", false},
        {kRapportAvertissement, 12, nullptr, false},
        {kRapportAvertissement, 13, nullptr, true},
        {kRapportMessage, 14, nullptr, true},
        {kRapportErreurGrave, 15, nullptr, false},
        {kRapportInformationUneFois, 404, nullptr, false},
        {kRapportErreurFichier, 0, nullptr, false},
    };
    // Stops on a mismatch, because the loop runs over sRecus and indexes attendus with the same i.
    ASSERT_EQ(sRecus.size(), std::size(attendus));
    for (size_t i = 0; i < sRecus.size(); i++) {
        const Recu &r = sRecus[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.genre, attendus[i].genre);
        EXPECT_EQ(r.id, attendus[i].id);
        EXPECT_EQ(r.aTexte, attendus[i].texte != nullptr);
        // Comparing a std::string with a null pointer is undefined, so a row without text rests on
        // the aTexte check alone.
        if (attendus[i].texte) {
            EXPECT_EQ(r.texte, attendus[i].texte);
        }
        EXPECT_EQ(r.devant, attendus[i].devant);
    }
    EXPECT_EQ(sRecus.back().nom, "x.zel");
    EXPECT_EQ(sRecus.back().numero, -39);
    EXPECT_EQ(GetNbRapportsEmis(), avant + 11);
}

// Questions and alerts carry the model's own answer (yes, the first item)
// and return the sink's; they are not counted as reports.
TEST_F(Puits, QuestionsAndAlertsTakeTheSinksAnswer)
{
    const int32_t avant = GetNbRapportsEmis();
    // An answer of 1 is read as yes and 2 as no: the first two questions give true, the next two
    // false.
    sReponse = 1;
    EXPECT_TRUE(RapportQuestion(true, "Go?"));
    EXPECT_TRUE(RapportQuestionStr(92));
    sReponse = 2;
    EXPECT_FALSE(RapportQuestion(true, "Go?"));
    EXPECT_FALSE(RapportQuestionStrFenetre(93));
    // An alert returns the item number unchanged instead of reducing it to yes or no.
    sReponse = 3;
    EXPECT_EQ(RapportAlerte(2100), 3);
    EXPECT_EQ(RapportAlerteAttention(2101), 3);
    ASSERT_EQ(sRecus.size(), 6u);
    // The default carried by the record stays 1 although the sink answered 1, 2 and 3 in turn.
    for (const Recu &r : sRecus)
        EXPECT_EQ(r.defaut, 1);
    EXPECT_EQ(sRecus[0].genre, kRapportQuestion);
    EXPECT_EQ(sRecus[1].id, 92);
    EXPECT_TRUE(sRecus[3].devant);
    EXPECT_EQ(sRecus[4].genre, kRapportAlerte);
    EXPECT_EQ(sRecus[4].id, 2100);
    EXPECT_EQ(sRecus[5].genre, kRapportAlerteAttention);
    EXPECT_EQ(GetNbRapportsEmis(), avant);
}

TEST(PuitsErreurStandard, WritesOneLineAReportAndAnswersTheDefault)
{
    // Installing null selects the standard error sink. This test has no fixture, so it keeps the
    // former sink and puts it back itself.
    const PuitsRapports avant = InstallePuitsRapports(nullptr);
    EXPECT_EQ(GetPuitsRapports(), PuitsRapportsErreurStandard);
    ::testing::internal::CaptureStderr();
    RapportAvertissement(true, "The file '%s' is damaged", "a.zel");
    RapportMessageStr(14);
    // 65497 read as a signed 16-bit number is 65497 - 65536 = -39, which is what the line shows.
    RapportErreurFichier("x.zel", 65497);
    const bool oui = RapportQuestion(true, "Go on?");
    const int16_t item = RapportAlerte(2100);
    const std::string ecrit = ::testing::internal::GetCapturedStderr();
    InstallePuitsRapports(avant);
    EXPECT_TRUE(oui);
    EXPECT_EQ(item, 1);
    EXPECT_EQ(ecrit, "Avertissement: The file 'a.zel' is damaged\n"
                     "Message: string 14\n"
                     "ErreurFichier: Fichier 'x.zel' : erreur -39\n"
                     "Question: Go on?\n"
                     "Alerte: ALRT 2100\n");
}

}  // namespace bre_rapports_test
