// Note names: pitches spelt and written under each accidental code, names
// read back (letters, syllables with and without accents, octaves, numbers
// and bad input), and the names a language kit gives the seven letters.
#include "BreNomsNotes.h"

#include "BreUserPanes.h"
#include "KitAnglaisTestSupport.h"
#include "Preferences.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_noms_notes_test {

namespace {

const ResType kSTRList = TELO_FOURCC('S', 'T', 'R', '#');

// A 'STR#' list: a big-endian count, then each string with a length byte.
std::vector<unsigned char> Liste(const std::vector<std::string> &chaines)
{
    std::vector<unsigned char> b = {0, (unsigned char)chaines.size()};
    for (const std::string &c : chaines) {
        b.push_back((unsigned char)c.size());
        b.insert(b.end(), c.begin(), c.end());
    }
    return b;
}

std::string Nom(int16_t hauteur, uint8_t code, int16_t octaveOmise = -1)
{
    char nom[kTailleMaxNomNote];
    memset(nom, 'x', sizeof nom);
    FormateNomNote(hauteur, code, octaveOmise, nom);
    return nom;
}

// Letter names, as a process that never loaded a kit has them.
class NomsNotes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        Prefs.NoteAmericaine = 1;
        InitNomsNotes();
    }
};

// A kit of its own whose syllables carry an accent (Mac Roman 0x8E is
// e acute), as the French kit's do.
class NomsNotesKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        CreateResFile("Kit.rsr");
        ref = OpenResFile("Kit.rsr");
        ASSERT_GT(ref, 0);
        ASSERT_TRUE(AddTestResource(kSTRList, 1020, Liste({"Do", "R\x8E", "Mi", "Fa", "Sol", "La", "Si"})));
        ASSERT_TRUE(AddTestResource(kSTRList, 1021, Liste({"C", "D", "E", "F", "G", "A", "B"})));
        Prefs.NoteAmericaine = 0;
        InitNomsNotes();
    }
    void TearDown() override { CloseResFile(ref); }
    int16_t ref = 0;
};

} // namespace

// Each row: pitch, code, octave to leave out, text. Worked out from the
// spelling rule: the code moves the pitch to the natural note that carries
// the accidental; a black key there falls back on the default spelling.
TEST_F(NomsNotes, PitchesAreWrittenUnderEachSpelling)
{
    const struct {
        int16_t hauteur;
        uint8_t code;
        int16_t omise;
        const char *texte;
    } cas[] = {
        {127, 2, -1, "Max"},  {11, 2, -1, "11"},   {0, 3, -1, "0"},     {-4, 2, -1, "-4"},
        {12, 2, -1, "C0"},    {60, 2, -1, "C4"},   {61, 2, -1, "C#4"},  {61, 3, -1, "Db4"},
        {63, 2, -1, "Eb4"},   {70, 2, -1, "Bb4"},  {62, 1, -1, "D4"},   {60, 1, -1, "B#3"},
        {71, 3, -1, "Cb5"},   {65, 1, -1, "E#4"},  {64, 3, -1, "Fb4"},  {62, 4, -1, "C##4"},
        {62, 5, -1, "Ebb4"},  {60, 4, -1, "C4"},   {126, 5, -1, "F#9"}, {61, 0, -1, "C#4"},
        {60, 0x81, -1, "B#3"}, // only the low three bits are the code
        {60, 7, -1, "C4"},    {60, 2, 4, "C"},     {72, 2, 4, "C5"},    {60, 1, 3, "B#"},
        {60, 1, 4, "B#3"},    {60, 2, -3, "C"},    {126, 2, -999, "F#"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(Nom(c.hauteur, c.code, c.omise), c.texte) << c.hauteur << " code " << (int)c.code;

    uint8_t alteration = 9;
    int16_t octave = 9;
    EXPECT_EQ(EpelleHauteur(71, 3, &alteration, &octave), 0);
    EXPECT_EQ(alteration, 3);
    EXPECT_EQ(octave, 5);
    EXPECT_EQ(EpelleHauteur(63, 2, nullptr, nullptr), 2) << "E flat; null outputs are allowed";
    EXPECT_EQ(EpelleHauteur(-1, 2, &alteration, &octave), 6) << "a negative pitch still reads a table entry";
}

// Each row: text, pitch, accidental code, characters read.
TEST_F(NomsNotes, NamesAndNumbersReadAsPitches)
{
    const struct {
        const char *texte;
        int16_t hauteur;
        uint8_t alteration;
        int16_t lus;
    } cas[] = {
        {"max", 127, 2, 3},     {"MAX", 127, 2, 3},     {"Max5", -1, 2, 0},    {"C", 60, 2, 1},
        {"C#", 61, 1, 2},       {"Bb3", 58, 3, 3},      {"C##4", 62, 4, 4},    {"Dbb", 60, 5, 3},
        {"c#3", 49, 1, 3},      {"C4#", 61, 1, 3},      {"F #5", 78, 1, 4},    {"A0", 21, 2, 2},
        {"Sol5", 79, 2, 4},     {"sol", 67, 2, 3},      {"FA", 65, 2, 2},      {"Fadd9", 65, 2, 1},
        {"Lab2", 44, 3, 4},     {"Do 5", 72, 2, 4},     {"Si", 71, 2, 2},      {"R\x8E", 62, 2, 2},
        {"r\x8E" "b4", 61, 3, 4}, // accented syllables match their plain entry
        {"C-1", 60, 2, 1},      // a minus sign is no octave sign
        {"12", 12, 2, 2},       {"0", 0, 2, 1},         {"127", 127, 2, 3},    {"128", -1, 2, 3},
        {"-3", -1, 2, 2},       {"1x", -1, 2, 1},       {"", -1, 2, 0},        {"H", -1, 2, 0},
        {"B9", -1, 2, 2},       {"Cbb-1", 58, 5, 3},    {"C99999", -1, 2, 6},  {" C", -1, 2, 0},
    };
    for (const auto &c : cas) {
        uint8_t alteration = 9;
        int16_t lus = -9;
        EXPECT_EQ(CvtNomNoteEnPitch(c.texte, &alteration, &lus), c.hauteur) << '"' << c.texte << '"';
        EXPECT_EQ(alteration, c.alteration) << '"' << c.texte << '"';
        EXPECT_EQ(lus, c.lus) << '"' << c.texte << '"';
    }
    EXPECT_EQ(CvtNomNoteEnPitch(nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(CvtNomNoteEnPitch("Eb4", nullptr, nullptr), 63) << "both outputs may be null";

    // Far past the longest name: read from its first characters, no overrun.
    const std::string long1(2000, '1');
    EXPECT_EQ(CvtNomNoteEnPitch(long1.c_str(), nullptr, nullptr), -1);
    EXPECT_EQ(CvtNomNoteEnPitch(("G" + std::string(2000, ' ')).c_str(), nullptr, nullptr), 67);
}

// What is written reads back as the same pitch, under every spelling; but
// an octave -1 (12 spelt with a sharp is B#-1) is the one callers leave out
// with -1, and would not read back anyway: a minus sign is no octave sign.
TEST_F(NomsNotes, WrittenNamesReadBackAsTheirPitch)
{
    int octaveMoinsUn = 0;
    for (int16_t h = 0; h <= 127; h++)
        for (uint8_t code = 0; code <= 5; code++) {
            const std::string nom = Nom(h, code);
            int16_t octave = 0;
            EpelleHauteur(h, code, nullptr, &octave);
            if (h > 11 && octave == -1) {
                EXPECT_EQ(nom.find('-'), std::string::npos) << nom;
                octaveMoinsUn++;
                continue;
            }
            EXPECT_EQ(CvtNomNoteEnPitch(nom.c_str(), nullptr, nullptr), h) << nom;
        }
    EXPECT_EQ(octaveMoinsUn, 2) << "only B#-1 (12, sharp) and B##-1 (13, double sharp)";
}

TEST_F(NomsNotes, LettersAndSyllablesAreReadAtAMovingPosition)
{
    const struct {
        const char *texte;
        int16_t lettre;
        int avance;
    } cas[] = {{"Fadd9", 3, 1}, {"FADD9", 3, 1}, {"Fa", 3, 2}, {"Lab", 5, 2}, {"do", 0, 2}, {"D", 1, 1},
               {"r\x8E", 1, 2}, {"SOL", 4, 3},   {"Si", 6, 2}, {"b", 6, 1},   {"x", -1, 0}, {"", -1, 0}};
    for (const auto &c : cas) {
        const char *p = c.texte;
        EXPECT_EQ(LitLettreNote(&p), c.lettre) << c.texte;
        EXPECT_EQ(p - c.texte, c.avance) << c.texte;
    }
    EXPECT_EQ(LitLettreNote(nullptr), -1);

    int16_t lettre = 9;
    uint8_t alteration = 9;
    EXPECT_TRUE(LitNomNote("bb", &lettre, &alteration));
    EXPECT_EQ(lettre, 6);
    EXPECT_EQ(alteration, 3);
    EXPECT_TRUE(LitNomNote("Sol #", &lettre, &alteration));
    EXPECT_EQ(lettre, 4);
    EXPECT_EQ(alteration, 1);
    EXPECT_TRUE(LitNomNote("Mi7", &lettre, &alteration));
    EXPECT_EQ(lettre, 2);
    EXPECT_EQ(alteration, 2);
    EXPECT_FALSE(LitNomNote("Q", &lettre, &alteration));
    EXPECT_EQ(lettre, -1);
    EXPECT_EQ(alteration, 2);
    EXPECT_FALSE(LitNomNote(nullptr, nullptr, nullptr));
}

TEST_F(NomsNotesKit, SyllablesComeFromTheKitWithTheirAccents)
{
    char nom[kTailleMaxNomNote];
    GetNomLettre(nom, 1);
    EXPECT_STREQ(nom, "R\x8E");
    GetNomLettre(nom, 7);
    EXPECT_STREQ(nom, "");
    GetNomLettre(nom, -1);
    EXPECT_STREQ(nom, "");

    EXPECT_EQ(Nom(62, 2), "R\x8E" "4");
    EXPECT_EQ(Nom(70, 2), "Sib4");
    FormateNomNoteUTF(63, 1, -1, nom);
    EXPECT_STREQ(nom, "R\xC3\xA9#4") << "e acute in UTF-8";
    FormateNomNoteUTF(79, 2, -1, nom);
    EXPECT_STREQ(nom, "Sol5");

    // Whatever the table shows, every spelling reads back.
    for (int16_t h = 12; h < 127; h++)
        EXPECT_EQ(CvtNomNoteEnPitch(Nom(h, 3).c_str(), nullptr, nullptr), h) << Nom(h, 3);

    // Letter names on demand, the user's choice kept.
    FormateNomNoteAmericain(61, 3, nom);
    EXPECT_STREQ(nom, "Db4");
    FormateNomNoteAmericain(60, 2, nom);
    EXPECT_STREQ(nom, "C4");
    EXPECT_EQ(CvtNomNoteAmericainEnPitch("Db4"), 61);
    EXPECT_EQ(Prefs.NoteAmericaine, 0);
    EXPECT_EQ(Nom(62, 2), "R\x8E" "4") << "the syllables are back";

    Prefs.NoteAmericaine = 1;
    InitNomsNotes();
    EXPECT_EQ(Nom(62, 2), "D4");
}

// The note label of the dialogs, as a person reads it: syllables or
// letters as asked, in UTF-8, and the user's choice left as it was.
TEST_F(NomsNotesKit, NoteLabelsShowTheAskedNames)
{
    char texte[64];
    NomNoteEtiquette(true, 63, 3, true, texte);
    EXPECT_STREQ(texte, "Mib4");
    NomNoteEtiquette(true, 62, 2, false, texte);
    EXPECT_STREQ(texte, "R\xC3\xA9");
    NomNoteEtiquette(false, 62, 2, true, texte);
    EXPECT_STREQ(texte, "D4");
    EXPECT_EQ(Prefs.NoteAmericaine, 0);
    char nom[kTailleMaxNomNote];
    GetNomLettre(nom, 1);
    EXPECT_STREQ(nom, "R\x8E");
}

// The English kit carries both lists.
TEST(NomsNotesAnglais, TheEnglishKitNamesLettersAndSyllables)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    std::string lettres, syllabes;
    char nom[kTailleNomLettre];
    Prefs.NoteAmericaine = 1;
    InitNomsNotes();
    for (int16_t l = 0; l < 7; l++) {
        GetNomLettre(nom, l);
        lettres += std::string(nom) + " ";
    }
    Prefs.NoteAmericaine = 0;
    InitNomsNotes();
    for (int16_t l = 0; l < 7; l++) {
        GetNomLettre(nom, l);
        syllabes += std::string(nom) + " ";
    }
    EXPECT_EQ(lettres, "C D E F G A B ");
    EXPECT_EQ(syllabes, "Do Re Mi Fa Sol La Si ");
}

// Without the list, each name is its letter rather than nothing, so no
// note is written as a bare accidental.
TEST_F(NomsNotes, ANameTheKitLacksIsItsLetter)
{
    Prefs.NoteAmericaine = 0;
    InitNomsNotes();
    EXPECT_EQ(Nom(61, 2), "C#4");
    EXPECT_EQ(Nom(70, 2), "Bb4");
}

}  // namespace bre_noms_notes_test
