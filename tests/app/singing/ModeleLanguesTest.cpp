// The lyrics language model: built from the installed sample lyrics into
// the user's singer data folder on a first start and read back on the
// next; guesses on lines of lyrics; files of another version or damaged
// ones; the shortening of repeated letter pairs.
#include "ModeleLangues.h"

#include "BreAlertes.h"
#include "CantolinLangues.h"
#include "EntreesHostilesTestSupport.h"
#include "LanguesChantTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace modele_langues_test {

namespace {

// Joins folder and file name without a separator, so the folder path must already end with one.
// EXPECT is used because ASSERT cannot return from a function that gives a value.
std::string FichierModele()
{
    char dossier[4096];
    EXPECT_TRUE(GetDossierDonneesChantUtilisateur(dossier, sizeof dossier));
    return std::string(dossier) + "BayesLanguage.txt";
}

std::string Lit(const std::string &chemin)
{
    const std::vector<unsigned char> o = ReadFileBytes(chemin);
    return std::string(o.begin(), o.end());
}

// Keeps only lines ended by a newline: "a\nb" gives just "a", so a last line without its newline
// is dropped.
std::vector<std::string> Lignes(const std::string &texte)
{
    std::vector<std::string> l;
    size_t debut = 0;
    for (size_t i = 0; i < texte.size(); i++)
        if (texte[i] == '\n') {
            l.push_back(texte.substr(debut, i - debut));
            debut = i + 1;
        }
    return l;
}

uint16_t Numero(const char *code) { return NumeroLangueDeCode(code); }

// The length passed is in bytes, not letters. Callers that want only the language leave score
// null.
uint16_t Detecte(const std::string &texte, float *score = nullptr)
{
    return DetecteLangueTexte(texte.data(), (int32_t)texte.size(), score);
}

class ModeleLangues : public ::testing::Test {
protected:
    // The reports are reset after the languages are loaded, so each test counts its own from zero.
    void SetUp() override
    {
        ChargeLanguesInstallees();
        RemetAZeroRapportsErreurs();
    }
    void TearDown() override
    {
        // The model goes before the languages, the reverse of the order in which they were loaded.
        LibereModeleLangues();
        LibereLangues();
    }
};

const char kFrancais[] = "Sous le ciel de la ville, les enfants chantent une chanson d'été";
const char kAnglais[] = "The children are singing a happy song under the summer sky tonight";

TEST_F(ModeleLangues, AFirstStartWritesTheModelThatTheNextStartReadsAlone)
{
    const std::string chemin = FichierModele();
    // The test needs a user folder without a model; with one already there, the building from the
    // sample lyrics would not be exercised.
    ASSERT_FALSE(Existe(chemin));
    LoadBayesLanguage();
    ASSERT_TRUE(Existe(chemin));
    const std::string ecrit = Lit(chemin);
    const std::vector<std::string> l = Lignes(ecrit);
    ASSERT_GT(l.size(), 10u);
    EXPECT_EQ(l[0], "1.0.1");
    EXPECT_GT(std::stoi(l[1]), 0) << "the floor";
    EXPECT_EQ(l[2], "+0 ") << "the root counts nothing";
    // Node lines and children lines alternate; counts are never zero.
    size_t feuilles = 0;
    for (size_t i = 2; i + 1 < l.size(); i += 2) {
        ASSERT_EQ(l[i][0], '+') << i;
        // The equals sign and the space frame the number, so "=10 " does not match, nor does the 0
        // inside "fre-0=".
        EXPECT_EQ(l[i].find("=0 "), std::string::npos) << l[i];
        EXPECT_LE(l[i].size(), 2047u);
        feuilles += l[i + 1] == "0";
    }
    EXPECT_GT(feuilles, 0u);
    EXPECT_NE(ecrit.find("fre-0="), std::string::npos);
    EXPECT_NE(ecrit.find("cat-0="), std::string::npos);

    float scoreFr = 0, scoreEn = 0;
    EXPECT_EQ(Detecte(kFrancais, &scoreFr), Numero("fre-0"));
    EXPECT_EQ(Detecte(kAnglais, &scoreEn), Numero("eng-0"));
    EXPECT_LT(scoreFr, 0.0f);
    // Starts at 1 so that the 0 expected below proves the score was written even though no
    // language was found.
    float quatre = 1;
    EXPECT_EQ(Detecte("tout", &quatre), 0) << "four letters make no n-gram";
    EXPECT_EQ(quatre, 0.0f);
    EXPECT_EQ(Detecte(""), 0);

    // The next start reads the file, writes nothing and guesses alike.
    struct stat avant;
    ASSERT_EQ(stat(chemin.c_str(), &avant), 0);
    // Read-only for its owner, so an ordinary user's attempt to rewrite it would fail; the
    // comparison after the load checks that the bytes are unchanged.
    chmod(chemin.c_str(), 0400);
    // Stands for the next start within the same process: the first model is not freed in between,
    // so this call has to replace it.
    LoadBayesLanguage();
    EXPECT_EQ(Lit(chemin), ecrit);
    float relu = 0;
    EXPECT_EQ(Detecte(kFrancais, &relu), Numero("fre-0"));
    EXPECT_NEAR(relu, scoreFr, 1e-3);
    EXPECT_EQ(Detecte(kAnglais), Numero("eng-0"));
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
}

TEST_F(ModeleLangues, AnotherVersionIsReportedOnceAndLeavesTheFirstLanguageWinning)
{
    const std::string chemin = FichierModele();
    // Laid out like a valid model except for the first line, so the single report can only come
    // from the version.
    const std::string ancien = "1.0.0\n100\n+0 \n1\n+65 fre-0=5000 \n0\n";
    ASSERT_TRUE(WriteFileBytes(chemin, ancien.data(), ancien.size()));
    LoadBayesLanguage();
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("wrong version"), std::string::npos);
    EXPECT_EQ(Lit(chemin), ancien) << "the file is kept for the user to regenerate";
    // With no model in use every language ties, and the one at index 0 is returned even for a
    // plainly English line.
    EXPECT_EQ(Detecte(kAnglais), GetNumeroLangueIndex(0));
}

// A model written by hand: 'A' then 'B' count for eng-0 only.
TEST_F(ModeleLangues, DamagedFilesAreReadAsFarAsTheyGo)
{
    const std::string chemin = FichierModele();
    struct Cas {
        const char *nom;
        std::string texte;
        int rapports;
    };
    const std::string longue(5000, '7');
    // Each text gives the version, the floor, the root without counts, then its number of
    // children. The first case announces two billion children but holds one, so the reader must
    // stop where the data ends.
    const Cas cas[] = {
        {"a children count beyond the data", "1.0.1\n10\n+0 \n2000000000\n+65 eng-0=900 \n0\n", 0},
        {"a line without plus", "1.0.1\n10\n+0 \n1\n65 eng-0=900 \n0\n", 1},
        {"an over-long line", "1.0.1\n10\n+0 \n1\n+65 eng-0=900 " + longue + "\n0\n", 0},
        {"an over-long name and number", "1.0.1\n10\n+0 \n1\n+65 eng-0xyz=1 eng-0=123456789012345\n0\n", 0},
        {"a deep chain", "1.0.1\n10\n+0 \n" + [] {
             std::string s;
             // Each round adds a children count of 1 and that child's node, and the final "0"
             // closes the chain: 20000 levels, which a reader or a release that recursed would
             // have to go down.
             for (int i = 0; i < 20000; i++)
                 s += "1\n+65 \n";
             return s;
         }() + "0\n", 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        RemetAZeroRapportsErreurs();
        ASSERT_TRUE(WriteFileBytes(chemin, c.texte.data(), c.texte.size()));
        entrees_hostiles::ChronoCalcul chrono;
        LoadBayesLanguage();
        // The time bound catches a loop that runs to the announced count instead of stopping at
        // the end of the file.
        EXPECT_LT(chrono.Secondes(), 5.0);
        EXPECT_EQ(GetNbRapportsErreurs(), c.rapports) << GetDernierRapportErreur();
        EXPECT_EQ(Lit(chemin), c.texte) << "a readable file is never rebuilt";
        // The guess itself is not checked; the call makes sure that a model read from damaged data
        // can still be searched.
        Detecte(kAnglais);
    }
}

TEST_F(ModeleLangues, AHandWrittenModelScoresEveryNgram)
{
    // One-letter "A" seen in English only; everything else unknown costs
    // every language alike, so English wins on the A's.
    const std::string chemin = FichierModele();
    const std::string t = "1.0.1\n10\n+0 \n1\n+65 eng-0=900 \n0\n";
    ASSERT_TRUE(WriteFileBytes(chemin, t.data(), t.size()));
    LoadBayesLanguage();
    float score = 0;
    // Eight n-grams are scored: the known "A" adds about 0 and the other seven -100 each, hence
    // -700.
    EXPECT_EQ(Detecte("AXYZWV", &score), Numero("eng-0"));
    // ln(900 / (900 + 2e-5)), about 0, then -100 for each of the seven
    // unknown n-grams.
    EXPECT_NEAR(score, -700.0f, 1e-3);
    EXPECT_EQ(Detecte("XYZWVU"), GetNumeroLangueIndex(0)) << "equal scores: the first language";
}

TEST(RepetitionsTexte, RunsOfFrequentPairsShrink)
{
    struct Cas {
        std::u16string entree;
        size_t plusLong;
    };
    std::u16string la;
    for (int i = 0; i < 50; i++)
        la += u"LA";
    const Cas cas[] = {
        {la, 12},
        {u"BONJOURLEMONDE", 14},
        {u"", 0},
    };
    for (const Cas &c : cas) {
        std::u16string t = c.entree;
        // Works in place and returns the new length. The string keeps its old size, so only its
        // first n units count.
        const int32_t n = SupprimeRepetitionsTexte((UniChar *)t.data(), (int32_t)t.size());
        EXPECT_LE((size_t)n, c.plusLong);
        // Short texts must come back at full length. BONJOURLEMONDE holds "ON" twice, which is
        // still too few to shorten; the 100 letters of repeated "LA" must fall to 12 or fewer.
        if (c.entree.size() < 20) {
            EXPECT_EQ((size_t)n, c.entree.size()) << "no pair is frequent in a short text";
        }
    }
}

TEST(RepetitionsTexte, PreparationKeepsUpperCaseLettersOnly)
{
    std::u16string t = u"l'été, 42 fois! \u2014 Œil";
    const int32_t n = PrepareTexteModele((UniChar *)t.data(), (int32_t)t.size());
    // The string is not resized, so the comparison takes the first n units. Apostrophe, comma,
    // digits, spaces and dash are gone, while accented letters and the ligature stay, in upper
    // case: 4 + 4 + 3 = 11 letters.
    EXPECT_EQ(t.substr(0, (size_t)n), u"LÉTÉFOISŒIL");
}

} // namespace

}  // namespace modele_langues_test
