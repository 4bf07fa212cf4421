// The translation of names through text dictionaries: word order moved by
// the star marks, singular and plural forms, dashes, short names, brace
// substitution, the language sections, the charsets a dictionary file may
// come in, and a models folder's dictionary overriding the global one.
#include "BreDictionnaires.h"

#include "BreDossiers.h"
#include "BreLangue.h"
#include "Paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace bre_dictionnaires_test {

namespace {

// Feeds small dictionary texts to the translation functions and compares the returned names byte
// for byte in UTF-8. Several tests load kDico straight from memory through Dico; others write
// files first, to reach the charset reading, the folder search and the global dictionary. The
// section that counts is the one of the interface language at loading time (0 French, 1 English, 2
// Italian), so the language must be set before a dictionary is filled. kDico ends its lines with
// LF, CRLF or a lone CR, and all three must separate entries.
const char kDico[] = "Piano=Ignored before any section\n"
                     "ENGLISH\n"
                     "Piano=Keyboard\n"
                     "FRENCH\n"
                     "Piano=Piano\n"
                     "Grand *=* \xC3\xA0 queue\n"
                     "Note[s]=Note[s]\n"
                     "Voice[s]=Voix{/es}\n"
                     "Violin=Violon\r\n"
                     "Cello=Violoncelle\r"
                     "Ab=La b\xC3\xA9mol\n"
                     "Horn=-\n"
                     "no equals sign here\n"
                     "ITALIAN\n"
                     "Violin=Violino\n";

// Owns one handle for the length of a test and releases it in the destructor. A copy of a Dico
// would release the same handle twice, so tests build it in place.
struct Dico {
    Dictionnaire d = nullptr;
    explicit Dico(const char *texte)
    {
        // With false the handle starts without the global entries, so the counts checked later
        // cover the given text alone.
        d = CopieDictionnaireGlobal(false);
        LitSectionDicoTexte(texte, (int32_t)strlen(texte), d);
    }
    ~Dico() { LibereDictionnaire(d); }
};

std::string Traduit(const char *texte, Dictionnaire d, bool substitue = false)
{
    return TraduitTexteDico(texte, d, substitue);
}

bool Ecrit(const std::string &chemin, const std::string &octets)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(octets.data(), 1, octets.size(), f) == octets.size();
    // fclose comes first in the condition so that the file is closed even after a short write; its
    // result counts because buffered bytes may reach the disk only then.
    return fclose(f) == 0 && ok;
}

class Dictionnaires : public ::testing::Test {
protected:
    void SetUp() override
    {
        langue_ = GetLangueInterface();
        // The tests expect French unless they choose otherwise. The previous language is read
        // before this call, since TearDown puts it back.
        SetLangueInterface(0);
        dossier_ = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/dicos/";
        // The result is ignored because the folder may already be there from an earlier test.
        mkdir(dossier_.c_str(), 0755);
    }
    void TearDown() override { SetLangueInterface(langue_); }
    int16_t langue_ = 1;
    std::string dossier_;
};

} // namespace

TEST_F(Dictionnaires, TheFrenchSectionTranslatesNamesWordByWord)
{
    Dico dico(kDico);
    // The eight are Piano, Grand, Note, Voice, Violin, Cello, Ab and Horn. Horn is counted
    // although its "-" target is not applied, and Ab is an entry of its own only if the lone CR
    // after Cello ends a line.
    ASSERT_EQ(GetNbEntreesDico(dico.d), 8) << "the French section's lines holding '='";
    struct Cas {
        const char *nom, *attendu;
    } const cas[] = {
        {"Grand Piano", "Piano \xC3\xA0 queue"}, // the glued word goes behind the next one
        {"Note", "Note"},
        {"Notes", "Notes"},                       // the plural form keeps the number
        {"Violin", "Violon"},
        {"violin", "Violon"},                     // the segment opens with a capital
        {"Violin-Cello", "Violon-Violoncelle"},   // each side of a dash on its own
        {"Violin - Cello", "Violon - Violoncelle"},
        {"Strings, Violin", "Strings, Violon"},   // a comma cuts, its blank stays
        {"Ab", "La b\xC3\xA9mol"},                // two bytes, the second a letter
        {"A1", "A1"},                             // two bytes ending with a digit
        {"Horn", "Horn"},                         // a target "-" does not count
        {"Trumpet  ", "Trumpet"},                 // trailing blanks go
        {"Trumpet\x01", "Trumpet"},               // control bytes go
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Traduit(c.nom, dico.d), c.attendu) << c.nom;
}

TEST_F(Dictionnaires, AStarWrittenAgainstTheTextGluesTheWordsWithoutABlank)
{
    // Here the stars touch the text on both sides of the entry, so "Piano" takes the place of the
    // star with nothing between it and the "à".
    Dico dico("FRENCH\nPiano=Piano\nGrand*=*\xC3\xA0 queue\n");
    EXPECT_EQ(Traduit("Grand Piano", dico.d), "Piano\xC3\xA0 queue");
}

TEST_F(Dictionnaires, BracesChooseBetweenTheirTwoParts)
{
    Dico dico(kDico);
    EXPECT_EQ(Traduit("Voice", dico.d, true), "Voix");
    EXPECT_EQ(Traduit("Voice", dico.d, false), "Voix{/es}");
    char sortie[64];
    // The "{}" makes the second part of the other group win: "de femme/féminine" gives "féminine".
    // Without it the first part is taken, as the empty one in "Voix{/es}" above.
    SubstitueAccolades("Voix {} {de femme/f\xC3\xA9minine}", sortie, sizeof sortie);
    EXPECT_STREQ(sortie, "Voix  f\xC3\xA9minine") << "the \"{}\" vanishes, leaving its blanks";
    SubstitueAccolades("Voix {en chœur}", sortie, sizeof sortie);
    EXPECT_STREQ(sortie, "Voix ") << "a group without '/' disappears without \"{}\"";
}

TEST_F(Dictionnaires, TheEnglishInterfaceLeavesNamesAsTheyAre)
{
    SetLangueInterface(1);
    Dico dico(kDico);
    // One entry, Piano=Keyboard, is loaded from the English section, yet "Grand Piano" below stays
    // whole: in English entries are not applied, and only the trailing blanks are cut.
    EXPECT_EQ(GetNbEntreesDico(dico.d), 1);
    EXPECT_EQ(Traduit("Grand Piano", dico.d), "Grand Piano");
    EXPECT_EQ(Traduit("violin  ", dico.d), "violin");
}

TEST_F(Dictionnaires, AFileInLatin1OrUtf16GivesTheSameEntries)
{
    const std::string latin1 = "FRENCH\nPiano=Piano\nGrand *=* \xE0 queue\n";
    std::string utf16 = "\xFF\xFE";
    const std::u16string texte = u"FRENCH\nPiano=Piano\nGrand *=* \u00E0 queue\n";
    // Low byte first, to agree with the FF FE mark: "à" (U+00E0) becomes E0 00. The zero bytes
    // survive because Ecrit goes by the string's size.
    for (char16_t c : texte) {
        utf16 += (char)(c & 0xFF);
        utf16 += (char)(c >> 8);
    }
    for (const auto &fichier : {std::make_pair("latin1.txt", latin1), std::make_pair("utf16.txt", utf16)}) {
        const std::string chemin = dossier_ + fichier.first;
        ASSERT_TRUE(Ecrit(chemin, fichier.second));
        Dictionnaire d = CopieDictionnaireGlobal(false);
        ASSERT_TRUE(LitSectionDico(chemin.c_str(), d));
        EXPECT_EQ(Traduit("Grand Piano", d), "Piano \xC3\xA0 queue") << fichier.first;
        LibereDictionnaire(d);
    }
    Dictionnaire d = CopieDictionnaireGlobal(false);
    EXPECT_FALSE(LitSectionDico((dossier_ + "absent.txt").c_str(), d));
    EXPECT_EQ(GetNbEntreesDico(d), 0);
    LibereDictionnaire(d);
}

TEST_F(Dictionnaires, AModelsFolderDictionaryOverridesTheEarlierEntries)
{
    // mkdir fails on an existing folder, so this test needs a TMPDIR where "dicos/Strings" has not
    // been made yet.
    ASSERT_EQ(mkdir((dossier_ + "Strings").c_str(), 0755), 0);
    ASSERT_TRUE(Ecrit(dossier_ + "Strings/dict_strings.TXT", "FRENCH\nViolin=Violon solo\n"));
    ASSERT_TRUE(Ecrit(dossier_ + "Strings/DICT.TXT", "FRENCH\nCello=Not a dictionary\n"));
    ASSERT_TRUE(Ecrit(dossier_ + "notes.txt", "FRENCH\nCello=Not a dictionary\n"));
    // The earlier entries must be loaded before the folder's: Violin then goes from "Violon" to
    // "Violon solo", while Cello keeps its value because neither DICT.TXT nor notes.txt has a
    // dictionary's name.
    Dico dico(kDico);
    ASSERT_EQ(FixeChemin(0, dossier_.c_str()), noErr);
    AjouteDictionnairesDossier(dico.d);
    char courant[kTeloMaxFolderPath + 2];
    ASSERT_TRUE(GetNomCheminCourant(courant));
    std::string c = courant;
    // The returned path may lack its final slash, which dossier_ has.
    if (c.back() != '/')
        c += '/';
    EXPECT_EQ(c, dossier_) << "the current folder is kept";
    EXPECT_EQ(Traduit("Violin", dico.d), "Violon solo");
    EXPECT_EQ(Traduit("Cello", dico.d), "Violoncelle");
}

TEST_F(Dictionnaires, TheGlobalDictionaryIsReadAgainWhenTheLanguageChanges)
{
    const std::string installation = dossier_ + "installation/";
    ASSERT_EQ(mkdir(installation.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((installation + "Data").c_str(), 0755), 0);
    ASSERT_TRUE(Ecrit(installation + "Data/DICT_Global.txt",
                      "FRENCH\nViolin[s]=Violon[s]\nITALIAN\nViolin[s]=Violin[i|o]\n"));
    FixeDossierInstallation(installation.c_str());
    EXPECT_STREQ(TraduitTexte("Violins"), "Violons");
    // With true the copy carries the global entries, here the single French line. It is the
    // caller's to release.
    Dictionnaire copie = CopieDictionnaireGlobal(true);
    EXPECT_EQ(GetNbEntreesDico(copie), 1);
    LibereDictionnaire(copie);
    SetLangueInterface(2);
    // In "[i|o]" the part before the bar is the plural ending and the one after it the singular,
    // so "Violin" gives "Violino" and "Violins" gives "Violini".
    EXPECT_STREQ(TraduitTexte("Violin"), "Violino");
    EXPECT_STREQ(TraduitTexte("Violins"), "Violini");
    SetLangueInterface(1);
    EXPECT_STREQ(TraduitTexte("Violins"), "Violins");
    SetLangueInterface(0);
    EXPECT_STREQ(TraduitTexte("Violin"), "Violon");
}

TEST_F(Dictionnaires, DictionaryFileNames)
{
    struct Cas {
        const char *nom;
        bool attendu;
    } const cas[] = {
        {"DICT_Global.txt", true}, {"dict_a.TXT", true},  {"DICT_.TXT", true},
        {"DICT.TXT", false},       {"DICT_a.txt.bak", false}, {"MYDICT_a.txt", false},
    };
    // The name must start with "DICT_" and end with ".txt", both in either case; nothing is
    // required between them, as "DICT_.TXT" shows.
    for (const Cas &c : cas)
        EXPECT_EQ(EstFichierDictionnaire(c.nom), c.attendu) << c.nom;
}

}  // namespace bre_dictionnaires_test
