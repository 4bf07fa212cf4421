// The pronunciation fixes on the installed languages and on small
// language folders: substitution pairs, Catalan stress, French liaison and
// mute e, English special words and linking r, the Hebrew shva, and the
// phrase corrections of syllables.
#include "CantolinReglesLangue.h"

#include "BreAlertes.h"
#include "CantolinBaseVoix.h"
#include "CantolinDico.h"
#include "CantolinLangues.h"
#include "LanguesChantTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace cantolin_regles_langue_test {

namespace {

// Decodes one-byte and two-byte UTF-8, enough for characters below U+0800. For é, C3 A9 gives
// (0x03 << 6) | 0x29 = 0xE9. Testing p[1] keeps a truncated last character from stepping over the
// end.
std::vector<UniChar> U(const char *utf8)
{
    std::vector<UniChar> u;
    for (const unsigned char *p = (const unsigned char *)utf8; *p; p++) {
        if (*p >= 0xC0 && p[1]) {
            u.push_back((UniChar)(((*p & 0x1F) << 6) | (p[1] & 0x3F)));
            p++;
        } else
            u.push_back(*p);
    }
    u.push_back(0);
    return u;
}

// The inverse of U over the same range: 0xE9 becomes C3 A9 again. It also turns phoneme cells and
// liaisons into text, as they are zero-ended 16-bit strings too.
std::string A(const UniChar *u)
{
    std::string s;
    for (; *u; u++) {
        if (*u < 128)
            s += (char)*u;
        else {
            s += (char)(0xC0 | (*u >> 6));
            s += (char)(0x80 | (*u & 0x3F));
        }
    }
    return s;
}

// The output buffers of one conversion, in the sizes PhonetiseMot writes to. They start at zero,
// so a word that was never converted reads as empty.
struct Mot {
    std::vector<uint16_t> cellules = std::vector<uint16_t>(kTailleCellulesMot);
    uint16_t liaison[kTailleLiaison] = {};
};

// Converts the word after `precedent` (converted first), before `suivant`.
Mot Convertit(uint16_t langue, const char *precedent, const char *mot, const char *suivant = "",
              const std::vector<uint8_t> &syllabes = {}, TacheChant *contexte = nullptr)
{
    Mot avant, m;
    // The previous word is converted first because its cells are an input of the next conversion,
    // where the liaison is decided. Without one, the cells are passed on still empty.
    if (*precedent)
        PhonetiseMot(contexte, langue, U(precedent).data(), nullptr, nullptr, U(mot).data(), nullptr,
                     avant.cellules.data(), avant.liaison);
    // The syllable list has one number per letter, and an empty list becomes null.
    EXPECT_TRUE(PhonetiseMot(contexte, langue, U(mot).data(), syllabes.empty() ? nullptr : syllabes.data(),
                             U(precedent).data(), U(suivant).data(), avant.cellules.data(), m.cellules.data(),
                             m.liaison));
    return m;
}

// For rules that depend on the real dictionaries: the installed languages are loaded anew before
// each test.
class Installees : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemetAZeroRapportsErreurs();
        ChargeLanguesInstallees();
    }
    void TearDown() override { LibereLangues(); }
};

// Starts with no language at all; each test writes the small folder it needs and loads it itself.
class Essai : public ::testing::Test {
protected:
    void SetUp() override { RemetAZeroRapportsErreurs(); }
    void TearDown() override { LibereLangues(); }
};

} // namespace

TEST_F(Installees, CatalanWordsGetTheirStress)
{
    struct Cas {
        const char *mot, *accentue;
    };
    // Words in -ar and -ons are stressed on the last syllable, those in -a and -es on the one
    // before. "cafè" already has its accent and "el" is left alone, though the equally short "pa"
    // gets one. A hyphen inside a word doesn't hide its vowels.
    for (const Cas &c : {Cas{"cantar", "cantàr"}, Cas{"casa", "càsa"}, Cas{"dimecres", "dimècres"},
                         Cas{"aigua", "àigua"}, Cas{"cançons", "cançòns"}, Cas{"Barcelona", "Barcelòna"},
                         Cas{"ca-sa", "cà-sa"}, Cas{"el", "el"}, Cas{"cafè", "cafè"}, Cas{"pa", "pà"}}) {
        std::vector<UniChar> mot = U(c.mot);
        // The word is changed in place. An accented letter replaces a plain one, so the length
        // stays the same and the buffer needs no spare room.
        AccentueMotCatalan(4113, mot.data());
        EXPECT_EQ(A(mot.data()), c.accentue) << c.mot;
    }
    std::vector<UniChar> francais = U("cantar");
    AccentueMotCatalan(1, francais.data());
    EXPECT_EQ(A(francais.data()), "cantar") << "only a language whose preprocessing is CAT";
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
}

TEST_F(Installees, FrenchLiaisons)
{
    struct Cas {
        const char *precedent, *mot, *liaison;
    };
    // The consonant heard isn't always the one written: "grand homme" links with t and "les amis"
    // with z. "homme" allows a liaison that "haricots" and "oui" refuse, "et" never gives one, and
    // a following consonant or no previous word leaves it empty.
    for (const Cas &c : {Cas{"petit", "ami", "t"}, Cas{"est", "ici", "t"}, Cas{"les", "amis", "z"},
                         Cas{"les", "haricots", ""}, Cas{"grand", "homme", "t"}, Cas{"les", "oui", ""},
                         Cas{"petit", "chat", ""}, Cas{"mon", "ami", "n"}, Cas{"tous", "les", ""},
                         Cas{"et", "ami", ""}, Cas{"", "ami", ""}}) {
        const Mot m = Convertit(1, c.precedent, c.mot);
        EXPECT_EQ(A(m.liaison), c.liaison) << c.precedent << " " << c.mot;
    }
}

TEST_F(Installees, TheFrenchMuteEIsOptionalWhereNoVowelIsSung)
{
    // The mute e is judged against the fragments of a voice, so this test passes one holding just
    // the sounds of "table" and the two silences.
    TacheEssai voix({{"Q", 6, 10}, {"SQ", 6, 3}, {"a", 0, 20}, {"l", 1, 7}, {"t", 3, 4}});
    // ta-ble: the syllable ble sounds no vowel, its e may be sung.
    EXPECT_EQ(A(Convertit(1, "", "table", "", {0, 0, 1, 1, 1}, voix.get()).cellules.data()),
              "t   a   b   l   ?   ");
    // In one syllable with the a, the e stays silent.
    EXPECT_EQ(A(Convertit(1, "", "table", "", {0, 0, 0, 0, 0}, voix.get()).cellules.data()),
              "t   a   b   l       ");
}

TEST_F(Installees, EnglishSpecialWordsAndTheLinkingR)
{
    EXPECT_EQ(A(Convertit(3, "", "the", "apple").cellules.data()), "D   I       ");
    EXPECT_EQ(A(Convertit(3, "", "the", "cat").cellules.data()), "D   @       ");
    // Contractions arrive cut at the apostrophe, so "don" and "can" learn from the following "t",
    // and "you" from "re", that they aren't ordinary words.
    EXPECT_EQ(A(Convertit(3, "", "don", "t").cellules.data()), "d   @U  n   ");
    EXPECT_EQ(A(Convertit(3, "", "can", "t").cellules.data()), "k   A   n   ");
    EXPECT_EQ(A(Convertit(3, "", "you", "re").cellules.data()), "j   O       ");
    // Both conditions are needed: a final r in the first word and a vowel opening the second. The
    // next two lines remove one each.
    EXPECT_EQ(A(Convertit(3, "butter", "apple").liaison), "r");
    EXPECT_EQ(A(Convertit(3, "butter", "cat").liaison), "");
    EXPECT_EQ(A(Convertit(3, "cat", "apple").liaison), "");
}

TEST_F(Essai, SubstitutionPairsApplyInSlotOrderAndAreNotRescanned)
{
    char texte[32] = "philippe";
    PretraiteTexte(1, texte, sizeof texte);
    EXPECT_STREQ(texte, "philippe") << "no language: unchanged";
    EcritLangueEssai("fre-0", {{"fre-0-setup.txt", "PREPROCESS=ph/f p/b\n"}});
    ChargeLanguesEssai();
    PretraiteTexte(1, texte, sizeof texte);
    // The first pair turns "philippe" into "filippe", the second turns that into "filibbe". In the
    // other order the p of "ph" would be taken first and no f would appear.
    EXPECT_STREQ(texte, "filibbe");
    char court[6] = "pppph";
    // The size counts the terminating zero: the full result "bbbf" is cut to three characters,
    // although the array itself has room for more.
    PretraiteTexte(1, court, 4);
    EXPECT_STREQ(court, "bbb") << "cut to the size";
}

TEST_F(Essai, TheHebrewShvaIsOptionalBesideAVowel)
{
    // The dictionary gives the letter b the shva alone, written ', so the two-letter word "ba" is
    // enough to set it beside a vowel.
    EcritLangueEssai("heb-0", {{"heb-0-setup.txt", "POSTPROCESSING=HEB\nSAMPA=h.p2f\nDICT=h.txt\n"},
                               {"h.p2f", "' ' ' SQ\na a a a\nb b b Q\n"},
                               {"h.txt", "$SAMPA\n$DATASTART\nb '\na a\n$DATAEND\n"}});
    ChargeLanguesEssai();
    TacheEssai voix({{"Q", 6, 10}, {"SQ", 6, 3}, {"a", 0, 20}});
    const uint16_t heb = NumeroLangueDeCode("heb-0");
    // In the same syllable as the a, the shva may be left out and becomes "?". Alone in its
    // syllable, as in the next line, it is the only sound there and has to stay.
    EXPECT_EQ(A(Convertit(heb, "", "ba", "", {0, 0}, voix.get()).cellules.data()), "?   a   ");
    EXPECT_EQ(A(Convertit(heb, "", "ba", "", {0, 1}, voix.get()).cellules.data()), "'   a   ");
}

TEST_F(Essai, PhraseCorrectionsOfSyllables)
{
    EcritLangueEssai("eng-0", {{"eng-0-setup.txt", "SAMPA=e.p2f\n"},
                               {"e.p2f", "a h a a\nt t t t\nl l l l\nb b b b\n@ @ @ SQ\n"}});
    ChargeLanguesEssai();
    TacheEssai voix({{"Q", 6, 10}, {"SQ", 6, 3}, {"a", 0, 20}, {"t", 3, 4}, {"l", 1, 7}, {"b", 3, 4}});
    std::vector<SyllabeChant> y(3);
    // Everything starts at zero because the lambda below copies the codes without a terminator;
    // the zeros already there end each phoneme string.
    memset(y.data(), 0, y.size() * sizeof y[0]);
    auto pose = [](SyllabeChant &s, const char *codes, uint8_t finDeMot) {
        for (size_t k = 0; codes[k]; k++)
            s.phonemes[k] = (uint8_t)codes[k];
        s.langue = 3;
        s.derniereDuMot = finDeMot;
    };
    pose(y[0], "tl", 1); // a syllabic l after t
    pose(y[1], "ta", 0); // the a moves into the next syllable of the word
    pose(y[2], "bl", 1);
    // Each syllable is analysed before the correction, which works on the analysed phrase.
    for (SyllabeChant &s : y)
        AnalyseSyllabe(voix.get(), &s);
    // The three syllables are corrected together, since a sound can pass from one to the next of
    // the same word.
    AjusteSyllabesPhonetiques(voix.get(), y.data(), 3);
    // Between t and l an @ is inserted to give the syllable a vowel.
    EXPECT_EQ(A(y[0].phonemes), "t@l");
    EXPECT_EQ(A(y[1].phonemes), "th") << "its code for a syllable's end is left behind";
    // Two corrections meet here: the a taken from the previous syllable goes in front, making
    // "abl", and the l after b gets its @ as well.
    EXPECT_EQ(A(y[2].phonemes), "ab@l");
    EXPECT_EQ(y[2].fragmentSonnant, 1) << "analysed again";
}

TEST(ReglesTexte, SuffixesAndVowels)
{
    // The word ends in "ns", so the suffix doesn't match even when the exclamation mark is passed
    // over.
    EXPECT_TRUE(FinitParSuffixe(U("cançons!").data(), "OS") == false);
    // Case and closing punctuation are ignored: "Gos?" ends in OS.
    EXPECT_TRUE(FinitParSuffixe(U("Gos?").data(), "OS"));
    // A word shorter than the suffix must be refused without reading before its first letter.
    EXPECT_FALSE(FinitParSuffixe(U("s").data(), "OS"));
    // The wide set takes y, capitals, æ, œ and ẽ, and Ñ as well, although it is a consonant.
    for (UniChar c : {(UniChar)'y', (UniChar)'E', (UniChar)0xE6, (UniChar)339, (UniChar)7869, (UniChar)0xD1})
        EXPECT_TRUE(EstVoyelle(c)) << c;
    // This is the other test, EstVoyelleDico, which refuses å and ø along with the consonants, and
    // the zero that ends a word.
    for (UniChar c : {(UniChar)0xE5, (UniChar)0xE7, (UniChar)0xF0, (UniChar)0xF8, (UniChar)'b', (UniChar)0})
        EXPECT_FALSE(EstVoyelleDico(c)) << c;
}

}  // namespace cantolin_regles_langue_test
