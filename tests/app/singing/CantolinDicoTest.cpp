// Letter rules: a text dictionary compiled into rules with their contexts,
// the most specific rule applied to each letter of a word, rule files read
// as they are, and words too long for a rule's fields left out with a
// report instead of written past them.
#include "CantolinDico.h"

#include "BreAlertes.h"
#include "CantolinLangues.h"
#include "LanguesChantTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace cantolin_dico_test {

namespace {

// The cells of a word.
std::string Cellules(const char *mot, uint16_t langue = 1)
{
    std::vector<uint16_t> cellules(kTailleCellulesMot);
    uint16_t liaison[kTailleLiaison];
    if (!PhonetiseMot(nullptr, langue, U(mot).data(), nullptr, nullptr, nullptr, nullptr, cellules.data(), liaison))
        return "(no rules)";
    return A(cellules.data());
}

// The rule of a letter in the group of that context length, as pattern and
// phonemes.
std::string Regle(uint16_t langue, int16_t longueur, UniChar lettre)
{
    const Darray *groupes = GetDicoLangue(langue);
    for (uint32_t g = 0; g < groupes->used; g++) {
        const GroupeRegles *groupe = (const GroupeRegles *)groupes->data + g;
        if (groupe->longueur != longueur)
            continue;
        for (uint32_t k = 0; k < groupe->lettres.used; k++) {
            const LettreRegles *l = (const LettreRegles *)groupe->lettres.data + k;
            if (l->lettre != lettre)
                continue;
            std::string s;
            for (uint32_t r = 0; r < l->regles.used; r++) {
                const RegleLettre *regle = (const RegleLettre *)l->regles.data + r;
                s += A(regle->motif) + "|" + A(regle->phonemes) + ";";
            }
            return s;
        }
    }
    return "";
}

class Dico : public ::testing::Test {
protected:
    void SetUp() override { RemetAZeroRapportsErreurs(); }
    void TearDown() override { LibereLangues(); }
    void Charge(const std::string &mots, const std::string &nomDico = "words.txt")
    {
        EcritLangueEssai("fre-0", {{"fre-0-setup.txt", "SAMPA=t.p2f\nDICT=" + nomDico + "\n"},
                                   {"t.p2f", "S S S s\na a a a\n_ _ _ Q\nk k k k\nb b b b\nf f f f\n"},
                                   {nomDico, mots}});
        ChargeLanguesEssai();
    }
};

} // namespace

TEST_F(Dico, AWordBecomesOneRuleALetter)
{
    Charge("$SAMPA\n$DATASTART\nchat S a\n$DATAEND\nignored a\n");
    EXPECT_EQ(Regle(1, 6, 'c'), "???.hat|S;");
    EXPECT_EQ(Regle(1, 4, 'h'), "?c.at|a;");
    EXPECT_EQ(Regle(1, 4, 'a'), "ch.t?|;");
    EXPECT_EQ(Regle(1, 6, 't'), "cha.???|;");
    EXPECT_EQ(Regle(1, 0, 'i'), "") << "outside the word list";
    EXPECT_EQ(Cellules("chat"), "S   a           ");
    EXPECT_EQ(Cellules("CHAT"), "S   a           ") << "lyrics are lower-cased";
    EXPECT_EQ(Cellules("achat"), "a   S   a           ") << "c's rule fits inside a longer word";
    EXPECT_EQ(Cellules("x-1"), "x   -   1   ") << "a letter without rule comes out as itself";
    for (UniChar c : {(UniChar)'c', (UniChar)'h', (UniChar)'a', (UniChar)'t'})
        EXPECT_TRUE(EstLettreLangue(1, c));
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
}

TEST_F(Dico, AnOutsideContextFitsOnlyAtTheWordsEdge)
{
    Charge("$SAMPA\n$DATASTART\n[_]chat S a\n$DATAEND\n");
    EXPECT_EQ(Regle(1, 6, 'c'), "***.hat|S;");
    EXPECT_EQ(Cellules("chat"), "S   a           ");
    EXPECT_EQ(Cellules("achat"), "a   c   h   a   t   ") << "no rule of chat fits inside achat";
}

TEST_F(Dico, TheLongestContextAndTheClosedPatternWin)
{
    Charge("$SAMPA\n$DATASTART\nc k\nac a S\n[_]ca b\nc|k f\n$DATAEND\n");
    // c alone: context 0; "ac" gives c the pattern "a.?" and "[_]ca" the
    // pattern "*.a"; both of length 2, the one not ending in "?" first.
    EXPECT_EQ(Regle(1, 2, 'c'), "*.a|b;a.?|S;");
    EXPECT_EQ(Regle(1, 0, 'c'), ".|k;.|f;") << "alternatives of a word";
    EXPECT_EQ(Cellules("ca"), "b       ");
    EXPECT_EQ(Cellules("ac"), "a   S   ");
    EXPECT_EQ(Cellules("oco"), "o   k   o   ");
    EXPECT_EQ(Cellules("k"), "f   ");
}

TEST_F(Dico, ASlotThatFitsNoEntryIsReportedAndSkipped)
{
    Charge("$SAMPA\n$DATASTART\nchat S x a\nat y\n$DATAEND\n");
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("can't convert S x a into Sampa"), std::string::npos)
        << GetDernierRapportErreur();
    EXPECT_EQ(Cellules("chat"), "S   a           ");
}

TEST_F(Dico, FragmentNamesChooseTheEntryWithMostNames)
{
    EcritLangueEssai("fre-0", {{"fre-0-setup.txt", "SAMPA=t.p2f\nDICT=w.txt\n"},
                               {"t.p2f", "a a a a\nA a a~ a n\nn n n n\n"},
                               {"w.txt", "$DATASTART\nan a n\nna n+a\n$DATAEND\n"}});
    ChargeLanguesEssai();
    EXPECT_EQ(Cellules("an"), "A       ") << "a and n make the one nasal code, given to the last letter";
    EXPECT_EQ(Cellules("na"), "n   a   ");
}

// The fault: a word of 8 letters gives patterns of 15 characters,
// and a last letter with 5 codes; neither fits a rule, so the word is left
// out with one report naming it while the other words compile.
TEST_F(Dico, WordsTooLongForTheRulesAreLeftOut)
{
    Charge("$SAMPA\n$DATASTART\nabcdefgh a\nbb a a a a a a\nchat S a\nmaximum7 a\n$DATAEND\n");
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << "one report for the language";
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("the word abcdefgh and 2 other words are too long"),
              std::string::npos)
        << GetDernierRapportErreur();
    EXPECT_EQ(Cellules("chat"), "S   a           ");
    EXPECT_EQ(Cellules("bb"), "b   b   ");
    const Darray *groupes = GetDicoLangue(1);
    for (uint32_t g = 0; g < groupes->used; g++)
        EXPECT_LE(((const GroupeRegles *)groupes->data)[g].longueur, 12);
}

TEST_F(Dico, ARuleFileIsReadAsItIs)
{
    Charge("# rules\n#T 0 2\n#Lc 1\n. k\n#Lh 0\n. \n#T 4 1\n#Lc 1\n??.ha SSSSS\n#La 1\nX\n", "r.DIC");
    EXPECT_EQ(Regle(1, 0, 'c'), ".|k;");
    EXPECT_EQ(Regle(1, 4, 'c'), "??.ha|SSSS;") << "more than 4 phonemes: reported, 4 kept";
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("debordement de phonetique"), std::string::npos);
    EXPECT_EQ(Cellules("chat"), "SSSS    a   t   ");
    EXPECT_EQ(Cellules("ch"), "k       ");
}

TEST_F(Dico, ARuleFileStopsAtALetterBeforeAnyGroup)
{
    Charge("#Lc 1\n. k\n#T 0 1\n#Lc 1\n. k\n", "r.dic");
    EXPECT_EQ(Cellules("c"), "(no rules)");
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("can't found dictionary for language #1"), std::string::npos);
}

TEST(DicoSansLangue, AWordInALanguageWithoutRulesFails)
{
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(Cellules("chat", 0), "(no rules)");
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
}

}  // namespace cantolin_dico_test
