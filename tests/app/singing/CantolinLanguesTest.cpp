// The singer's language table: numbers and codes both ways, the language
// folders of an installation read into records (texts cut to their fields,
// word lists, solo letters, substitution pairs), the fallbacks of the
// lookups, and the languages the build installs.
#include "CantolinLangues.h"

#include "BreAlertes.h"
#include "BreLangue.h"
#include "EntreesHostilesTestSupport.h"
#include "LanguesChantTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace cantolin_langues_test {

namespace {

std::string Texte(const char *t) { return t ? t : "(none)"; }

// Copies a folder of the shared fixtures into the test's installation.
void CopieFixture(const std::string &code)
{
    // The fixtures are found through the environment. An ASSERT in this helper leaves only the
    // helper, and the calling test goes on to its own checks.
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string dossier = std::string(source) + "/tests/fixtures/Languages/" + code + "/";
    FichiersLangue fichiers;
    for (const char *nom : {"-setup.txt", "words.txt"}) {
        // A name starting with a dash gets the folder's code in front, so "-setup.txt" becomes
        // "xyz-1-setup.txt", while "words.txt" is used as it is.
        const std::string n = nom[0] == '-' ? code + nom : nom;
        const std::vector<unsigned char> o = ReadFileBytes(dossier + n);
        // An absent or empty file is left out, since a folder need not have both; finding neither
        // is an error, checked after the loop.
        if (!o.empty())
            fichiers[n] = std::string(o.begin(), o.end());
    }
    ASSERT_FALSE(fichiers.empty()) << dossier;
    EcritLangueEssai(code, fichiers);
}

class Langues : public ::testing::Test {
protected:
    // The tests compare exact numbers of reports, so none may be left over from an earlier test.
    void SetUp() override { RemetAZeroRapportsErreurs(); }
    // Every lookup reads one global table, and some tests expect it to be empty at the start.
    void TearDown() override { LibereLangues(); }
};

} // namespace

TEST(LanguesNumeros, CodesAndNumbersBothWays)
{
    struct Cas {
        const char *code;
        uint16_t numero;
    };
    // Zero means "no such code": a two-digit suffix or a missing one gives it. The way back is
    // tried only for real numbers, since zero has no code to return to.
    for (const Cas &c : {Cas{"fre-0", 1}, Cas{"eng-0", 3}, Cas{"enu-0", 4}, Cas{"ger-0", 10}, Cas{"oci-0", 11},
                         Cas{"xyz-1", 48592}, Cas{"cat-0", 4113}, Cas{"xyz-12", 0}, Cas{"fre", 0}}) {
        EXPECT_EQ(NumeroLangueDeCode(c.code), c.numero) << c.code;
        if (c.numero) {
            char code[kTailleCodeLangue];
            EXPECT_STREQ(CodeDeNumeroLangue(c.numero, code), c.code);
        }
    }
    struct Iso {
        const char *iso;
        uint16_t numero;
    };
    // The two-letter codes are not all language codes: "jp" gives 9 while "ja" gives nothing, and
    // "us" has a number of its own.
    for (const Iso &c : {Iso{"jp", 9}, Iso{"us", 4}, Iso{"ja", 0}, Iso{"de", 10}, Iso{"fr", 1}, Iso{"ca", 4113},
                         Iso{"", 0}})
        EXPECT_EQ(NumeroLangueDeCodeIso(c.iso), c.numero) << c.iso;
    // Two letters and the terminating zero.
    char iso[3];
    EXPECT_STREQ(CodeIsoDeNumeroLangue(10, iso), "de");
    EXPECT_STREQ(CodeIsoDeNumeroLangue(4, iso), "us");
    EXPECT_STREQ(CodeIsoDeNumeroLangue(NumeroLangueDeCode("qqq-0"), iso), "??");
}

TEST_F(Langues, FoldersAreReadSortedByNumberAndOddFoldersIgnored)
{
    // English is written before French on purpose: the records must come out by number, 1 then 3,
    // and not in the order of creation.
    EcritLangueEssai("eng-0", {{"eng-0-setup.txt", "NAME_EN=English\nNAME_FR=Anglais\n"}});
    // The file mixes a comment, a blank line and CRLF endings. The literal is split after \xA7
    // because a hexadecimal escape takes in every hexadecimal digit that follows, and the "a" of
    // "ais" is one.
    EcritLangueEssai("fre-0", {{"fre-0-setup.txt", "# French\n\nNAME_EN=French\r\nNAME_FR=Fran\xC3\xA7" "ais\r\n"}});
    EcritLangueEssai("ita-0", {{"ita-0-setup.txt", ""}});       // empty: skipped
    EcritLangueEssai("spa-0", {{"other.txt", "NAME_EN=x\n"}}); // no setup file
    CopieFixture("ab-cd");
    ChargeLanguesEssai();
    // Of the five folders only two make a record; the others are passed over without a report, as
    // the count further down confirms.
    ASSERT_EQ(GetNbLangues(), 2);
    EXPECT_EQ(GetNumeroLangueIndex(0), 1);
    EXPECT_EQ(GetNumeroLangueIndex(1), 3);
    // An index past the last record gives 0, the value that stands for no language.
    EXPECT_EQ(GetNumeroLangueIndex(2), 0);
    EXPECT_EQ(GetIndexLangueDeCode("eng-0"), 1);
    EXPECT_EQ(GetIndexLangueDeCode("spa-0"), -1);
    // The answer is the number itself when the language is loaded, and 0 otherwise, so it can be
    // used as a condition.
    EXPECT_EQ(LangueExiste(3), 3);
    EXPECT_EQ(LangueExiste(6), 0);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);

    // The interface language is a global setting; it is put back at the end so that later tests
    // see the one they expect.
    const int16_t avant = GetLangueInterface();
    char nom[kTailleNomLangue];
    SetLangueInterface(0);
    // Outputs the caller doesn't want may be null.
    EXPECT_EQ(GetInfosLangue(1, nom, nullptr, nullptr), 1);
    // An exact match also shows that the carriage return before the line feed is not kept in the
    // name.
    EXPECT_STREQ(nom, "Fran\xC3\xA7" "ais");
    SetLangueInterface(2); // Italian: no NAME_IT, the English name
    GetInfosLangue(1, nom, nullptr, nullptr);
    EXPECT_STREQ(nom, "French");
    SetLangueInterface(avant);
}

TEST_F(Langues, AnAbsentNumberFindsEnglishThenFrenchThenTheFirst)
{
    // Before any loading the lookups must cope with an empty table: null, -1 and null, with no
    // fallback to turn to.
    EXPECT_EQ(FindLangue(1), nullptr);
    EXPECT_EQ(GetIndexLangue(1), -1);
    EXPECT_EQ(GetTableSampa(1), nullptr);
    for (const char *code : {"fre-0", "eng-0", "oci-0"})
        EcritLangueEssai(code, {{std::string(code) + "-setup.txt", std::string("TAG=") + code + "\n"}});
    ChargeLanguesEssai();
    // Sorted by number the records are 1, 3 and 11, so English wins here by the fallback rule and
    // not by coming first.
    EXPECT_STREQ(FindLangue(999)->code, "eng-0");
    // A number that is loaded is answered exactly; the fallback is only for absent ones.
    EXPECT_STREQ(FindLangue(11)->code, "oci-0");
    EXPECT_EQ(GetTagLangue(999), nullptr) << "the tag asks for the exact number";
}

TEST_F(Langues, WithoutEnglishFrenchAnswers)
{
    for (const char *code : {"oci-0", "fre-0", "xyz-1"})
        EcritLangueEssai(code, {{std::string(code) + "-setup.txt", "TAG=t\n"}});
    ChargeLanguesEssai();
    EXPECT_STREQ(FindLangue(999)->code, "fre-0");
    // Here too an exact match goes before the French fallback.
    EXPECT_STREQ(FindLangue(48592)->code, "xyz-1");
}

TEST_F(Langues, WithoutEnglishNorFrenchTheFirstRecordAnswers)
{
    EcritLangueEssai("oci-0", {{"oci-0-setup.txt", "TAG=oci\n"}});
    EcritLangueEssai("xyz-1", {{"xyz-1-setup.txt", "TAG=xyz\n"}});
    ChargeLanguesEssai();
    // The first record is the one with the smallest number, 11 for oci-0 against 48592 for xyz-1.
    EXPECT_STREQ(FindLangue(999)->code, "oci-0");
    // Zero is treated like any other absent number, not as an error.
    EXPECT_STREQ(FindLangue(0)->code, "oci-0");
}

// Texts longer than their fields are cut, never written past: names at 99
// bytes, solo texts at 119, list names at 39, the tag at 9.
TEST_F(Langues, OverlongSetupTextsAreCutToTheirFields)
{
    CopieFixture("xyz-1");
    ChargeLanguesEssai();
    ASSERT_EQ(GetNbLangues(), 1);
    const Langue *l = FindLangue(48592);
    ASSERT_NE(l, nullptr);
    // Slot 1 holds the English name and slot 0 the French one.
    EXPECT_EQ(strlen(l->noms[1]), 99u);
    // Nine characters, which just fills the tag's field beside its terminating zero.
    EXPECT_STREQ(l->tag, "XYZTAGTOO");
    EXPECT_EQ(strlen(GetLettreSolo(48592, 'x')), 119u);
    char solo[kTailleTexteSolo];
    EXPECT_TRUE(CopieLettreSolo('x', 48592, solo, sizeof solo));
    // A letter without a text returns false and also empties the buffer, so the text copied just
    // before can't be mistaken for the answer.
    EXPECT_FALSE(CopieLettreSolo('q', 48592, solo, sizeof solo));
    EXPECT_STREQ(solo, "");

    // The list is named by the key's bytes after the tenth, cut to 39.
    const ListeException *liste = GetListeException(48592, std::string(39, 'L').c_str());
    ASSERT_NE(liste, nullptr);
    EXPECT_TRUE(MotDansListeException(U("ALPHA").data(), liste)) << "compared without case";
    EXPECT_TRUE(MotDansListeException(U("gamma").data(), liste));
    EXPECT_FALSE(MotDansListeException(U("beta").data(), liste)) << "a line starting below A is skipped";
    EXPECT_FALSE(MotDansListeException(U("delta").data(), liste)) << "only the first token of a line";
    EXPECT_FALSE(MotDansListeException(U("alpha").data(), nullptr));

    // " TAG" is no key of its own: a solo letter of more than one character,
    // reported and kept under its first character.
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Language xyz-1: wrong solo letter  TAG"),
              std::string::npos)
        << GetDernierRapportErreur();
    EXPECT_STREQ(GetLettreSolo(48592, ' '), "not the tag");
}

TEST_F(Langues, SubstitutionPairsFillTheLetterSet)
{
    CopieFixture("xyz-1");
    ChargeLanguesEssai();
    const Langue *l = FindLangue(48592);
    ASSERT_NE(l, nullptr);
    // Pairs fill the slots from 0 in reading order, and an empty "de" marks the first unused slot.
    EXPECT_STREQ(l->paires[0].de, "ph");
    EXPECT_STREQ(l->paires[0].vers, "f");
    EXPECT_STREQ(l->paires[1].de, "qu");
    EXPECT_STREQ(l->paires[1].vers, "k");
    EXPECT_STREQ(l->paires[2].de, "");
    // An accented character is not a letter merely for lying outside ASCII: é is accepted here and
    // ç refused below.
    for (UniChar c : {(UniChar)'A', (UniChar)'z', (UniChar)0xE9 /* é */, (UniChar)223 /* ß */})
        EXPECT_TRUE(EstLettreLangue(48592, c)) << c;
    for (UniChar c : {(UniChar)'1', (UniChar)0xE7 /* ç, no vowel */, (UniChar)'-'})
        EXPECT_FALSE(EstLettreLangue(48592, c)) << c;
}

TEST_F(Langues, AHundredAndFirstPairIsDropped)
{
    std::string paires;
    // The pairs run from p0 to p100. With slots 0 to 99, p99 takes the last one and p100 finds no
    // room.
    for (int i = 0; i < 101; i++)
        paires += "p" + std::to_string(i) + "/q ";
    // The second PREPROCESS line arrives when the table is already full, and its sides are long as
    // well; it must not write past the last slot.
    EcritLangueEssai("fre-0", {{"fre-0-setup.txt", "PREPROCESS=" + paires + "\nPREPROCESS=abcdefghijkl/mnopqrstuvwxyz\n"}});
    ChargeLanguesEssai();
    const Langue *l = FindLangue(1);
    ASSERT_NE(l, nullptr);
    EXPECT_STREQ(l->paires[99].de, "p99");
    // Pairs beyond the hundredth are dropped silently.
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
}

// A damaged language folder: lines of any bytes and length, thousands of
// wrong solo letters, malformed table lines and unconvertible or over-long
// words. It reads in time linear in its size with one report of each kind.
TEST_F(Langues, ADamagedFolderReadsWithFewReports)
{
    std::string setup = "SAMPA=t.p2f\nDICT=w.txt\nNAME_EN=" + std::string(10000, 'n') + "\n";
    std::string table = "a a a a\n", mots = "$SAMPA\n$DATASTART\n";
    // A fixed seed gives the same damaged folder on every run, so a failure can be repeated.
    uint32_t graine = 7;
    // The unsigned product wraps modulo 2^32, which is well defined. The upper half is used
    // because the low bits of such a generator repeat after short cycles.
    auto hasard = [&graine] { return (graine = graine * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 4000; i++) {
        // Keys such as "k0" have more than one character, so each of the 4000 lines is a wrong
        // solo letter.
        setup += "k" + std::to_string(i) + "=x\n";
        // Two columns only, where the valid line at the head of the table has four.
        table += std::string(1 + hasard() % 3, 'q') + " qq\n";
        std::string mot;
        for (uint32_t k = 1 + hasard() % 10; k > 0; k--)
            mot += (char)('a' + hasard() % 26);
        // Half of the words get six phonemes whatever their length, the other half contain a "z"
        // that the table doesn't define.
        mots += mot + (hasard() % 2 ? " a a a a a a\n" : " a z\n");
        char bruit[64];
        for (char &c : bruit)
            c = (char)(1 + hasard() % 255);
        setup.append(bruit, sizeof bruit);
        setup += "\n";
    }
    EcritLangueEssai("fre-0", {{"fre-0-setup.txt", setup}, {"t.p2f", table}, {"w.txt", mots + "$DATAEND\n"}});
    // Started after the files are written, so that only the loading is timed.
    entrees_hostiles::ChronoCalcul chrono;
    ChargeLanguesEssai();
    EXPECT_LT(chrono.Secondes(), 5.0);
    ASSERT_EQ(GetNbLangues(), 1);
    // Thousands of faults of the same kind must share one report; one for each line would bury the
    // user in messages.
    EXPECT_LE(GetNbRapportsErreurs(), 4) << GetDernierRapportErreur();
    // The 10000-letter name is cut to its field, and the damage after it leaves it intact.
    EXPECT_EQ(strlen(FindLangue(1)->noms[1]), 99u);
}

TEST_F(Langues, TheInstalledLanguagesReadWithTheirNamesFlagsAndLists)
{
    ChargeLanguesInstallees();
    // The languages that ship with the build must load without a single report.
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
    // These three have to be present; other installed languages are not examined one by one.
    for (const char *code : {"fre-0", "eng-0", "cat-0"}) {
        const int32_t i = GetIndexLangueDeCode(code);
        ASSERT_GE(i, 0) << code;
        const Langue *l = GetLangueIndex(i);
        EXPECT_TRUE(l->noms[0][0] && l->noms[1][0]) << code << ": French and English names";
        EXPECT_NE(GetDrapeauLangue(l->numero), nullptr) << code << ": its flag";
        EXPECT_GT(l->tableSampa.used, 20u) << code;
        EXPECT_GT(l->groupes.used, 0u) << code;
        EXPECT_EQ(l->sampa, 1) << code;
    }
    // A missing value would show as "(none)" in the failure message instead of crashing the test.
    EXPECT_STREQ(Texte(GetPostTraitementLangue(1)).c_str(), "FR");
    EXPECT_STREQ(Texte(GetPostTraitementLangue(3)).c_str(), "EN");
    EXPECT_STREQ(FindLangue(4113)->pretraitement, "CAT");
    EXPECT_NE(GetListeException(4113, "ATONE"), nullptr);
    EXPECT_NE(GetListeException(1, "LIAISON"), nullptr);
    EXPECT_NE(GetListeException(1, "HASPIRE"), nullptr);
    EXPECT_GT(GetNbFragmentsListe(FindLangue(1)->fragments), 0) << "the French plosives";
    char nom[kTailleNomLangue];
    // Saved and restored around the check, as the setting outlives this test.
    const int16_t avant = GetLangueInterface();
    SetLangueInterface(1);
    GetInfosLangue(4113, nom, nullptr, nullptr);
    EXPECT_STREQ(nom, "Catalan");
    SetLangueInterface(avant);
}

}  // namespace cantolin_langues_test
