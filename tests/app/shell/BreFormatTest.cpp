// The shared formatters: durations, short floats in either decimal
// separator, byte sizes, counts and dates with the kit's English words,
// substitutions bounded by the caller's buffer, compact chord names, the
// code-page tables and the small text scanners.
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BrePaletteEdite.h"
#include "BreFormat.h"
#include "BreStyles.h"
#include "Memory.h"
#include "Preferences.h"
#include "BreProgression.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "TeloTypes.h"
#include "TimeManager.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace bre_format_test {

TEST(BreFormat, Durations)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    // A unit takes over only once its size is exceeded: 60 stays "60sec" and 61 becomes "1mn
    // 01sec", just as 86400 stays "24h". Units that come to zero are left out, so 3601 has no
    // minutes. For 90061, 86400 + 3600 + 60 + 1 gives one of each; hours, minutes and seconds take
    // two digits when they follow a larger unit.
    struct Cas {
        uint32_t secondes;
        const char *texte;
    } cas[] = {
        {0, "<1 sec"},       {1, "1sec"},          {59, "59sec"},
        {60, "60sec"},       {61, "1mn 01sec"},    {3600, "60mn"},
        {3601, "1h 01sec"},  {3661, "1h 01mn 01sec"}, {86400, "24h"},
        {90061, "1 day 01h 01mn 01sec"},            {2 * 86400 + 5, "2 days 05sec"},
        {604801, "1 week 01sec"},                   {2 * 604800 + 86400 + 1, "2 weeks 1 day 01sec"},
    };
    for (const Cas &c : cas) {
        char texte[kTailleTexteFormate];
        FormateDuree(c.secondes, texte);
        EXPECT_STREQ(texte, c.texte) << c.secondes;
    }
}

// The formatter asks for the separator through a callback without arguments, so the test changes
// this variable to switch from point to comma without installing another source.
static char sSeparateur = '.';
static char Separateur(void) { return sSeparateur; }

TEST(BreFormat, ShortFloatsFollowTheDecimalSeparator)
{
    SetSourceSeparateurDecimal(Separateur);
    // A null comma text means that only the point is checked. The last value is the float nearest
    // to 1e30, written out with all its 31 digits.
    struct Cas {
        float valeur;
        const char *point, *virgule;
    } cas[] = {{10.0f, "10", "10"},     {0.5f, "0.5", "0,5"},     {100.0f, "100", "100"},
               {-2.25f, "-2.25", "-2,25"}, {0.0f, "0", "0"}, {1e30f, "1000000015047466219876688855040", nullptr}};
    for (const Cas &c : cas) {
        char texte[64];
        // The comma half of the previous turn leaves ',' behind, so the point has to be set again
        // on each turn.
        sSeparateur = '.';
        EXPECT_STREQ(FormateFloatCourt(texte, c.valeur), c.point);
        if (c.virgule) {
            sSeparateur = ',';
            EXPECT_STREQ(FormateFloatCourt(texte, c.valeur), c.virgule);
        }
    }
    sSeparateur = '.';
    // Reading adds 0.001 to the number: "2.5" gives 2.501. EXPECT_FLOAT_EQ allows only a few units
    // in the last place, so this is part of the expected result and not a tolerance.
    EXPECT_FLOAT_EQ(LitFloatCourt("2.5"), 2.501f);
    sSeparateur = ',';
    EXPECT_FLOAT_EQ(LitFloatCourt("0,5"), 0.501f);
    // The callback is taken out so that later tests do not format with this test's variable.
    SetSourceSeparateurDecimal(nullptr);
}

TEST(BreFormat, SizesCountsAndRemainingTime)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    char nombre[kTailleTexteFormate], unite[kTailleTexteFormate];
    // Each step of 1024 moves on by one item of the list: 1023 stays in item 1, 1536 / 1024 gives
    // 1.50 in item 2, and 2199023255552, twice 1024 to the fourth power, gives 2.00 in item 5.
    struct Cas {
        float taille;
        const char *nombre;
        int16_t unite; // item of the units list, 0 for none
    } cas[] = {{1024.0f, "1.00", 2},     {1023.0f, "1023.00", 1}, {1536.0f, "1.50", 2},
               {1048576.0f, "1.00", 3}, {3221225472.0f, "3.00", 4}, {2199023255552.0f, "2.00", 5}};
    for (const Cas &c : cas) {
        FormateValeurUnite(nombre, unite, c.taille);
        EXPECT_STREQ(nombre, c.nombre) << c.taille;
        // The unit is compared with the list's own string, so the test checks which item was
        // picked and not its wording.
        EXPECT_STREQ(unite, GetIndChaineUTF(kListeUnites, c.unite)) << c.taille;
    }
    // Zero is a case of its own: a phrase from the list takes the place of the number and the unit
    // is left empty.
    FormateValeurUnite(nombre, unite, 0.0f);
    EXPECT_STREQ(nombre, GetIndChaineUTF(kListeUnites, 10));
    EXPECT_STREQ(unite, "");
    EXPECT_EQ(GetNbChainesSTR(kListeUnites), 17);

    char texte[kTailleTexteFormate];
    // The first count is for files and the second for folders; each picks its own singular or
    // plural, and a count of zero drops its whole part.
    FormateDeuxComptes(1, 3, texte);
    EXPECT_STREQ(texte, "1 file and 3 folders");
    FormateDeuxComptes(0, 1, texte);
    EXPECT_STREQ(texte, "1 folder") << "no joining word after an empty count";
    FormateDeuxComptes(2, 0, texte);
    EXPECT_STREQ(texte, "2 files");

    // At both ends, 0 of 10 and 10 of 10, the text is a fixed item of the list after a leading
    // space: 16 at the start and 17 at the finish.
    FormateTempsRestant(TickCount(), 0, 10, texte);
    EXPECT_EQ(std::string(texte), std::string(" ") + GetIndChaineUTF(kListeUnites, 16));
    FormateTempsRestant(TickCount(), 10, 10, texte);
    EXPECT_EQ(std::string(texte), std::string(" ") + GetIndChaineUTF(kListeUnites, 17));
}

TEST(BreFormat, DateLayoutFollowsTheInterfaceLanguage)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    // The last field, the day of the week, is left at 0: Date2Secs does not use it, so the
    // "Monday" expected below has to be worked out from the seconds.
    DateTimeRec d = {2026, 12, 14, 9, 5, 7, 0};
    uint32_t secondes = 0;
    Date2Secs(&d, &secondes);
    char texte[kTailleTexteFormate];
    SetLangueInterface(1);
    // Language 1 puts the time first and the weekday last. Hours carry no leading zero, while
    // minutes and seconds always have two digits.
    FormateDateHeure(secondes, texte, 1);
    EXPECT_STREQ(texte, "9:05:07 2026 December 14 Monday");
    SetLangueInterface(8);
    FormateDateHeure(secondes, texte, 1);
    EXPECT_STREQ(texte, "Monday, December 14 2026 9:05:07");
    SetLangueInterface(0);
    FormateDateHeure(secondes, texte, 0);
    EXPECT_STREQ(texte, "Monday 14 December 2026 9:05:07");
    // The interface language is shared by the whole program, so it is set back for the tests that
    // follow.
    SetLangueInterface(1);
}

TEST(BreFormat, ShortIntegers)
{
    // Leading zeros are dropped but inner ones must stay, as in 10203 and 1000, and 0 itself still
    // needs one digit. The largest value, 65535, takes 6 bytes with its NUL.
    struct Cas {
        uint16_t valeur;
        const char *texte;
    } cas[] = {{10203, "10203"}, {0, "0"}, {7, "7"}, {100, "100"}, {65535, "65535"}, {1000, "1000"}};
    for (const Cas &c : cas) {
        char texte[8];
        // The buffer is filled with letters first, so a missing NUL would show up as extra
        // characters in the comparison.
        memset(texte, 'x', sizeof texte);
        EcritEntierCourt(texte, c.valeur);
        EXPECT_STREQ(texte, c.texte);
    }
}

TEST(BreFormat, ReplacementsStayInsideTheCallersBuffer)
{
    // Before: built into len + replacement + 512 bytes and copied back
    // whole, so many replacements overran both.
    char texte[64];
    std::string long40(40, 'a');
    strcpy(texte, long40.c_str());
    EXPECT_FALSE(RemplaceChaineTexte(texte, "a", "bb", sizeof texte)) << "80 bytes do not fit in 64";
    EXPECT_EQ(std::string(texte), long40) << "the text is left as it was";

    // The replacement contains the pattern itself, so a search that started again from the
    // replaced text would never end.
    strcpy(texte, "x%sy%sz");
    ASSERT_TRUE(RemplaceChaineTexte(texte, "%s", "%s%s", sizeof texte));
    EXPECT_STREQ(texte, "x%s%sy%s%sz") << "scanning resumes after each replaced occurrence";
    ASSERT_TRUE(RemplaceChaineTexte(texte, "%s%s", "-", sizeof texte));
    EXPECT_STREQ(texte, "x-y-z");

    char juste[6] = "aXa";
    EXPECT_TRUE(RemplaceChaineTexte(juste, "a", "bc", sizeof juste)) << "5 bytes and the NUL fit in 6";
    EXPECT_STREQ(juste, "bcXbc");
    // The text now fills its 6 bytes; one more character would need 7, so the call is refused and
    // the text stays whole.
    EXPECT_FALSE(RemplaceChaineTexte(juste, "X", "YY", sizeof juste));
    EXPECT_STREQ(juste, "bcXbc");
    EXPECT_FALSE(RemplaceChaineTexte(juste, "", "z", sizeof juste)) << "an empty pattern is refused";
    // The limit applies to the resulting text and not to the replacement, which is longer than the
    // buffer here but is never used.
    EXPECT_TRUE(RemplaceChaineTexte(juste, "q", "zzzzzzzzzz", sizeof juste)) << "nothing to replace";

    strcpy(texte, "Staff ^0 of ^0");
    ASSERT_TRUE(RemplaceChaineNombre(texte, "^0", -12, sizeof texte));
    EXPECT_STREQ(texte, "Staff -12 of -12");
    RemplaceCaractere(texte, ' ', '_');
    EXPECT_STREQ(texte, "Staff_-12_of_-12");
}

TEST(BreFormat, HandlesGainFormattedText)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_NE(h, nullptr);
    AjouteTexteHandle(h, "%d-%s", 12, "ab");
    const std::string grand(3000, 'q'); // beyond the 1 KiB local buffer
    AjouteTexteHandle(h, "%s!", grand.c_str());
    // "12-ab" takes 5 bytes and the long text 3001 with its "!". The total leaves no room for a
    // NUL: appended text is not terminated inside the handle.
    ASSERT_EQ(GetHandleSize(h), (Size)(5 + 3001));
    EXPECT_EQ(std::string(*h, 5), "12-ab");
    EXPECT_EQ((*h)[5 + 3000], '!');

    // The copy is a block of its own with a closing NUL, which is why strlen can measure it; the
    // caller frees it apart from the handle.
    Ptr copie = CopieHandleEnChaine(h);
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(strlen(copie), (size_t)3006);
    EXPECT_EQ(strncmp(copie, "12-abqq", 7), 0);
    DisposePtrMem(copie);
    DisposeHandleMem(h);
    EXPECT_EQ(CopieHandleEnChaine(nullptr), nullptr);
    // Appending to a null handle must simply do nothing; reaching the end of the test is the
    // check.
    AjouteTexteHandle(nullptr, "%s", "nothing");
}

TEST(BreFormat, CompactChordNames)
{
    // Roots may be letters or French syllables: "Solmaj7" gives G, and a lone "R" is enough for D.
    // The "a" after F is dropped in "Fam" but kept in "Fadd9", where it belongs to "add". Capitals
    // in the quality make no difference, so "CMAJ7" and "CM7" both become "C!7".
    struct Cas {
        const char *nom, *compact;
    } cas[] = {
        {"Dom7", "C-7"},   {"Solmaj7", "G!7"}, {"Lam", "A-"},      {"Fadd9", "Fadd9"}, {"Cm7(b5)", "C'"},
        {"Cdim", "C\""},   {"Dm7", "D-7"},     {"Rem", "D-"},      {"Mi", "E"},        {"Fam", "F-"},
        {"Sim7", "B-7"},   {"Solaug", "G+"},   {"Sus4", "us4"},    {"CMAJ7", "C!7"},   {"Cmin7(B5)", "C'"},
        {"CM7", "C!7"},    {"C7-5", "C7sus"},  {"C7-9", "C77b9"},  {"C-", "C-"},       {"", ""},
        {"S", ""},         {"So", "G"},        {"R", "D"},
    };
    for (const Cas &c : cas) {
        char sortie[32];
        CompacteNomAccord(c.nom, sortie);
        EXPECT_STREQ(sortie, c.compact) << c.nom;
    }
    // Several names share one compact form, so the way back yields a single spelling: "C!7" can
    // come from "CMAJ7" or "CM7", but "G!7" always expands to "GM7".
    struct Retour {
        const char *compact, *nom;
    } retours[] = {{"C-7", "Cm7"}, {"G!7", "GM7"}, {"C'", "Cm7(b5)"}, {"C\"", "Cdim"}, {"G+", "Gaug"}};
    // The preference starts at 0, the opposite of the 1 passed in the calls below, so a call that
    // left its own choice behind would be noticed.
    Prefs.NoteAmericaine = 0;
    for (const Retour &r : retours) {
        char sortie[32];
        DeveloppeNomAccord(r.compact, sortie, 1);
        EXPECT_STREQ(sortie, r.nom) << r.compact;
        EXPECT_EQ(Prefs.NoteAmericaine, 0) << "the naming choice lasts only for the call";
    }
}

TEST(BreFormat, CodePageTables)
{
    for (int c = 0; c < 256; c++) {
        // A string of one character lets the in-place conversion be compared with the single-byte
        // one. For 0 the string is empty and stays so, which requires the single-byte function to
        // return 0 too.
        char windows[2] = {(char)c, 0};
        MacRomanVersWindows(windows);
        EXPECT_EQ((uint8_t)windows[0], MacRomanVersWindowsCar((uint8_t)c));
        if (c == 0)
            continue;
        WindowsVersMacRoman(windows);
        EXPECT_EQ((uint8_t)windows[0], c) << "Windows-1252 and Mac Roman pair every byte";
    }
    // Values above 0x7F need the cast because char may be signed, and they are read back as
    // uint8_t for the same reason. 0xB0 and 0xE0 both become 0xC0, so this direction cannot be
    // undone for every byte.
    char dos[] = {0x14, 0x15, 'A', (char)0xB0, (char)0xE0, (char)0x82, (char)0xE1, (char)0x92, 0};
    DosVersMacRoman(dos);
    const uint8_t attendu[] = {0xA6, 0xA4, 'A', 0xC0, 0xC0, 0x8E, 0xA7, 0xAE};
    for (size_t i = 0; i < sizeof attendu; i++)
        EXPECT_EQ((uint8_t)dos[i], attendu[i]) << i;
    EXPECT_EQ(MacRomanVersDosCar(0xA6), 0x14);
    EXPECT_EQ(MacRomanVersDosCar(0x9E), 0x96) << "Mac u circumflex back to its own code, not to AE";
    EXPECT_EQ(MacRomanVersDosCar(0xFF), 0xFF) << "no MS-DOS counterpart: unchanged";
    // The string version must undo the pairs seen above, 0x82 with 0x8E and 0xE1 with 0xA7, and
    // leave a plain letter alone.
    char retour[] = {(char)0x8E, (char)0xA7, 'z', 0};
    MacRomanVersDos(retour);
    EXPECT_EQ((uint8_t)retour[0], 0x82);
    EXPECT_EQ((uint8_t)retour[1], 0xE1);
    EXPECT_EQ(retour[2], 'z');
}

TEST(BreFormat, WordsAndLines)
{
    // Offsets used below: "N" is at 3, "(" at 7, CR LF at 12 and 13, "y" at 14, the lone CR at 15
    // and "z" at 16, for a length of 17.
    const char *texte = "  \tNote(1) x\r\ny\rz";
    const int32_t n = (int32_t)strlen(texte);
    int32_t position = 0, fin = -1;
    // The start is moved past spaces and tabs, from 0 to 3, and the end is the offset just after
    // the word's last character.
    LitMotTexte(texte, &position, &fin, n);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(fin, 7) << "a word ends before \"(\"";
    position = 7;
    LitMotTexte(texte, &position, &fin, n);
    EXPECT_EQ(fin, position) << "a word starting at a delimiter is empty";
    position = 0;
    LitMotTexte(texte, &position, &fin, 5);
    EXPECT_EQ(fin, 5) << "or at the length";

    EXPECT_EQ(DebutLigneSuivante(texte, 0, n), 14) << "CR LF counts as one end";
    EXPECT_EQ(DebutLigneSuivante(texte, 14, n), 16);
    // With no line end left, the result is the length itself, which a caller can use to stop.
    EXPECT_EQ(DebutLigneSuivante(texte, 16, n), n);
}

TEST(BreFormat, FontsAndLanguageTests)
{
    SetLangueInterface(1);
    EXPECT_NE(GetPoliceStandard(0), -7680);
    EXPECT_EQ(GetPoliceStandard(1), -7680) << "forced";
    EXPECT_EQ(GetPoliceFixe(), -7680);
    // Language 6 gets this font without forcing, whereas language 1 gets it only when the argument
    // is 1.
    SetLangueInterface(6);
    EXPECT_EQ(GetPoliceStandard(0), -7680);
    SetLangueInterface(1);
    EXPECT_FALSE(EstPremierOctetShiftJis(0x81)) << "only for the Japanese interface";
    SetLangueInterface(5);
    // Both edges of the two lead byte ranges, 0x81 to 0x9F and 0xE0 to 0xEF, are tried here, and
    // the bytes just outside them in the next loop.
    for (int c : {0x81, 0x9F, 0xE0, 0xEF})
        EXPECT_TRUE(EstPremierOctetShiftJis((uint8_t)c)) << c;
    for (int c : {0x80, 0xA0, 0xDF, 0xF0})
        EXPECT_FALSE(EstPremierOctetShiftJis((uint8_t)c)) << c;
    EXPECT_TRUE(EstSecondOctetShiftJis(0x40));
    // 0x7F is a hole inside the trail byte range, which otherwise runs from 0x40 to 0xFC.
    EXPECT_FALSE(EstSecondOctetShiftJis(0x7F));
    EXPECT_TRUE(EstSecondOctetShiftJis(0xFC));
    EXPECT_FALSE(EstSecondOctetShiftJis(0xFD));
    SetLangueInterface(1);

    char texte[8];
    LettreCanalGauche(0, texte);
    EXPECT_STREQ(texte, "G");
    LibellePanoramique(6, texte);
    EXPECT_STREQ(texte, "Bal");
    LibellePanoramiqueCourt(3, texte);
    EXPECT_STREQ(texte, "Pan");
    LettreCanalDroit(12, texte);
    EXPECT_STREQ(texte, "R") << "later languages take the last column";
}

// Stands in for the keyboard with only key 58, Option, held down. The bytes of each 32-bit word
// are counted from its end: 58 lies in the second word, which starts at byte 4, and 58 % 32 = 26
// gives 26 / 8 = 3, so the index is 4 + 3 - 3 = 4. The bit is 58 % 8 = 2, which sets that byte to
// 4.
static void OptionTenue(KeyMap touches)
{
    // The size is taken from the type because an array parameter is really a pointer, whose own
    // size would clear only part of the map.
    memset(touches, 0, sizeof(KeyMap));
    ((uint8_t *)touches)[4 + 3 - (58 % 32) / 8] = 1 << (58 % 8);
}

TEST(BreFormat, OptionCopiesOnlyWithoutAutomaticPositioning)
{
    SourcesClavier s = {OptionTenue, nullptr, nullptr};
    SetSourcesClavier(&s);
    Prefs.EditePositionnementAuto = 0;
    SetOutilEdite(4);
    EXPECT_TRUE(EstCopieParOption()) << "the edit tool is neither 1 nor 5";
    // Option is still held and positioning is still off, so the change of tool alone turns the
    // answer to false.
    SetOutilEdite(1);
    EXPECT_FALSE(EstCopieParOption());
    Prefs.EditePositionnementAuto = 0;
    Prefs.EditePositionnementAuto = 1;
    EXPECT_FALSE(EstCopieParOption());
    // The source is withdrawn before the local structure whose address was given goes out of
    // scope.
    SetSourcesClavier(nullptr);
}

}  // namespace bre_format_test
