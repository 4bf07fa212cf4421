// Phoneme tables of a language: the "p2f" form and the text form, the
// longest SAMPA text winning, literal fragment references, fragment and
// sample-word lookups, and over-long tokens cut to their fields.
#include "CantolinSampa.h"

#include "BreAlertes.h"
#include "CantolinLangues.h"
#include "LanguesChantTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace cantolin_sampa_test {

namespace {

// Each fixture test writes a one-language folder holding a small phoneme table, loads it through
// the language loader and queries the result as language 1. The queries go from SAMPA text to
// phoneme codes, then from codes to fragments, sample words or durations. Loaded languages and the
// error-report count are shared state, so the fixture resets the count before each test and frees
// the languages after it. The last test needs no language, only a fragment list.
const EntreeSampa *Code(uint16_t code) { return EntreeDeCode(1, code); }

class Sampa : public ::testing::Test {
protected:
    void SetUp() override { RemetAZeroRapportsErreurs(); }
    void TearDown() override { LibereLangues(); }
    // The table's extension selects its parser: .p2f, in either case, has two code columns before
    // the SAMPA text, while .txt starts with the SAMPA text itself.
    void Charge(const std::string &nom, const std::string &table)
    {
        EcritLangueEssai("fre-0", {{"fre-0-setup.txt", "SAMPA=" + nom + "\n"}, {nom, table}});
        ChargeLanguesEssai();
    }
};

} // namespace

TEST_F(Sampa, ThePairedFormReadsCodesFragmentsAndSampleWords)
{
    // Three lines are bad: a two-character first code, a two-character second code and a
    // 70-character sample word. The entries kept are a, A, _ and m.
    Charge("t.P2F", "# comment\n"
                    "a a a a [papa]\n"
                    "A a a~ a n [enfant]\n"
                    "_ _ _ Q\n"
                    "m m m m [mama] # the rest is a comment\n"
                    "ab a x y\n"
                    "p pp p p\n"
                    "b b b b [" + std::string(70, 'w') + "]\n"
                    "\n");
    // An underscore in the code columns is stored as a space, code 32; the SAMPA column keeps it
    // as written.
    const EntreeSampa *silence = Code(32);
    ASSERT_NE(silence, nullptr);
    EXPECT_EQ(silence->codeSecondaire, 32);
    EXPECT_STREQ(silence->sampa, "_");
    EXPECT_STREQ(silence->fragments[0], "Q");
    EXPECT_STREQ(silence->fragments[1], "");
    ASSERT_NE(Code('A'), nullptr);
    EXPECT_EQ(Code('A')->codeSecondaire, 'a');
    EXPECT_EQ(A(Code('A')->exemple), "enfant");
    EXPECT_EQ(Code('p'), nullptr) << "a malformed line gives no entry";
    EXPECT_EQ(Code('b'), nullptr);
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << "the first malformed line is reported";
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Character Syphomy too int32_t in .p2f"), std::string::npos);
    EXPECT_EQ(GetTableSampa(1)->used, 4u);

    std::vector<UniChar> codes(16);
    // Traced: "a~" gives A, "a" gives a, "_" gives the space and x, which has no entry, gives
    // nothing.
    SampaVersSymboles(nullptr, 1, "a~a_x", codes.data(), 16);
    EXPECT_EQ(A(codes.data()), "Aa ") << "the longest text first, unknown bytes skipped";
    SampaVersSymboles(nullptr, 1, "+ab", codes.data(), 16);
    EXPECT_EQ(A(codes.data()), "+ab");
    char texte[64];
    SymbolesVersSampa(nullptr, 1, U("Aza").data(), texte, sizeof texte);
    EXPECT_STREQ(texte, "a~a");
    SymbolesVersFragments(nullptr, 1, U("Am").data(), texte, sizeof texte);
    EXPECT_STREQ(texte, "+a+n+m");
    // The buffer still holds "+a+n+m", so this proves that a language without a table clears it.
    SymbolesVersFragments(nullptr, 0, U("Am").data(), texte, sizeof texte);
    EXPECT_STREQ(texte, "");
    FragmentsDeSymbole(nullptr, 1, 'A', texte, sizeof texte);
    EXPECT_STREQ(texte, "+a+n");
    SampaDeSymbole(nullptr, 1, 'q', texte, sizeof texte);
    EXPECT_STREQ(texte, "");

    std::vector<UniChar> exemples(64);
    // Both A and a use fragment "a"; the words do not come out in file order, where papa is first.
    ExemplesFragment(nullptr, 1, "a", exemples.data(), 64);
    EXPECT_EQ(A(exemples.data()), "enfant, papa.");
    ExemplesFragment(nullptr, 1, "z", exemples.data(), 64);
    EXPECT_EQ(A(exemples.data()), "");
    // "n" is only the second fragment of A, so the search must look past the first one.
    EXPECT_TRUE(FragmentUtiliseLangue(nullptr, 1, "n"));
    EXPECT_FALSE(FragmentUtiliseLangue(nullptr, 1, "x"));
}

TEST_F(Sampa, TheTextFormNumbersLongTextsFrom128)
{
    // One-character texts keep their own character as code. Longer ones are numbered in file
    // order, so OU is 128 and aI 129; S in between takes no number.
    Charge("t.txt", "p p\nOU o u\nS s\naI a i\n");
    std::vector<UniChar> codes(16);
    SampaVersSymboles(nullptr, 1, "paIOU", codes.data(), 16);
    ASSERT_EQ(codes[0], 112);
    EXPECT_EQ(codes[1], 129);
    EXPECT_EQ(codes[2], 128);
    EXPECT_EQ(codes[3], 0);
    EXPECT_EQ(Code(128)->codeSecondaire, 'O');
    EXPECT_EQ(Code('p')->codeSecondaire, 'p');
}

TEST_F(Sampa, LiteralFragmentsAndTheirCursor)
{
    Charge("t.p2f", "a a a a\n");
    const std::vector<UniChar> s = U("+ab+cd");
    const UniChar *c = s.data();
    // A literal reference yields an entry with code 0, even though the table is loaded, and the
    // cursor stops at the next "+".
    const EntreeSampa *e = PhonemeSuivant(nullptr, 1, &c);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->fragments[0], "ab");
    EXPECT_EQ(e->code, 0);
    EXPECT_EQ(c, s.data() + 3) << "on the second +";
    e = PhonemeSuivant(nullptr, 1, &c);
    EXPECT_STREQ(e->fragments[0], "cd");
    EXPECT_EQ(*c, 0);

    const std::vector<UniChar> inconnu = U("qa");
    c = inconnu.data();
    // On an unknown code this call leaves the cursor in place, so a loop relying on it alone would
    // never advance.
    EXPECT_EQ(PhonemeSuivant(nullptr, 1, &c), nullptr);
    EXPECT_EQ(c, inconnu.data());
    EXPECT_EQ(DureePhonemeSuivant(nullptr, 1, &c), 0);
    EXPECT_EQ(c, inconnu.data() + 1) << "a code without entry still moves the cursor";
}

TEST_F(Sampa, OverlongTokensAreCutAndReported)
{
    // Seventeen names of ten characters: each is cut to nine, and indexes 0 to 15 hold the first
    // sixteen. Unlike an overlong sample word, these cuts keep the entry, with a single report for
    // the line.
    std::string ligne = "a a abcdef";
    for (int i = 0; i < 17; i++) {
        char nom[16];
        snprintf(nom, sizeof nom, " f%02d_long_n", i);
        ligne += nom;
    }
    Charge("t.p2f", ligne + "\n");
    const EntreeSampa *e = Code('a');
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->sampa, "abc");
    EXPECT_STREQ(e->fragments[0], "f00_long_");
    EXPECT_STREQ(e->fragments[15], "f15_long_");
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
}

TEST_F(Sampa, AMissingTableIsReported)
{
    Charge("t.p2f", "a a a a\n");
    LibereLangues();
    // Reset after the valid load, so that the one report counted below comes from the absent
    // table.
    RemetAZeroRapportsErreurs();
    EcritLangueEssai("eng-0", {{"eng-0-setup.txt", "SAMPA=absent.p2f\n"}});
    ChargeLanguesEssai();
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("File lut phoneme->fragment 'absent.p2f' not found"),
              std::string::npos);
}

TEST(SampaFragments, NamesAreFoundExactly)
{
    EXPECT_EQ(IndexFragmentNom(nullptr, "a"), -1);
    // "a" is a prefix of "a/t", so finding index 2 shows that whole names are compared.
    TacheEssai t({{"Q", 6, 10}, {"a", 0, 20}, {"a/t", 4, 5}});
    EXPECT_EQ(IndexFragmentNom(t->fragments.fragments, "a/t"), 2);
    EXPECT_EQ(IndexFragmentNom(t->fragments.fragments, "A"), -1);
    EXPECT_EQ(ChercheFragmentNom(t->fragments.fragments, "a")->Duree, 20);
}

}  // namespace cantolin_sampa_test
