// Staves sung without lyrics: scat entries and the syllable of a pitch, the
// hum after a rest, and the note-name table read from "FaSoLa.txt" with its
// rows chosen by mode and sung accidentals.
#include "CantolinFaSoLa.h"

#include "BreAlertes.h"
#include "BRETEXT.h"
#include "BreChantPortee.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreTexteMesure.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "ModeleTestSupport.h"
#include "Preferences.h"
#include "ParamVoix.h"
#include "PartitionSauveeTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace cantolin_fa_so_la_test {

namespace {

// Narrows a UTF-16 string for comparison with plain literals. A character of 128 or more becomes
// '?', so an unexpected one shows up as a mismatch instead of being cut to some other letter.
std::string Ascii(const std::u16string &t)
{
    std::string s;
    for (char16_t c : t)
        s += c < 128 ? (char)c : '?';
    return s;
}

// Widens the text one char at a time, which is right for ASCII literals alone, then returns the
// parsed entries narrowed again so that a table of cases can hold ordinary strings.
std::vector<std::string> Entrees(const char *texte)
{
    std::u16string t;
    for (const char *p = texte; *p; p++)
        t += (char16_t)*p;
    std::vector<std::string> e;
    for (const std::u16string &x : ConstruitListeScat(t))
        e.push_back(Ascii(x));
    return e;
}

// Parses like Entrees but keeps the UTF-16 entries, the form ChoisitSyllabeScat takes.
std::vector<std::u16string> Liste(const char *texte)
{
    std::u16string t;
    for (const char *p = texte; *p; p++)
        t += (char16_t)*p;
    return ConstruitListeScat(t);
}

std::string Syllabe(const std::u16string *table, uint16_t mode, Boolean alterations, int16_t degre,
                    int16_t alteration)
{
    return Ascii(SyllabeFaSoLa(table, mode, alterations, degre, alteration));
}

// The text mixes the line ends CR LF, LF and a lone CR, and puts comments and a blank line between
// the rows, none of which may count as a row. Seven rows of seven syllables follow, then a line of
// four words: were it read as a row, it would be reported as too short.
const char kTexteFaSoLa[] = "# comment\r\n"
                            "do re mi fa sol la si\n"
                            "di ri mi fi sol li si\n"
                            "!another comment\n"
                            "\n"
                            "do ra me fa se le te\r"
                            "fa sol la fa sol la mi\n"
                            "na so la na so la mi\n"
                            "ni si li ni si li mi\n"
                            "ne se le ne se le me\n"
                            "past the seventh row\n";

} // namespace

TEST(ListeScat, EntriesAreSplitAtSemicolonsAndEndAtTheBracket)
{
    struct Cas {
        const char *texte;
        std::vector<std::string> entrees;
    };
    // The comma stays inside its entry here; alternatives are separated later, when a syllable is
    // drawn. Entries are trimmed and blank ones dropped, so ";a;;  b  ;" leaves a and b. A text
    // with no entry left gives the single entry "La", and whatever follows the bracket is ignored.
    const Cas cas[] = {
        {"doo, bee; dah]", {"doo, bee", "dah"}},
        {"", {"La"}},
        {"]", {"La"}},
        {"  ;  ;]", {"La"}},
        {";a;;  b  ;", {"a", "b"}},
        {"x] y; z", {"x"}},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Entrees(c.texte), c.entrees) << c.texte;
}

TEST(ListeScat, APitchPicksItsDegreeOrItsPitchClass)
{
    const std::vector<std::u16string> sept = Liste("do;re;mi;fa;sol;la;si");
    const std::vector<std::u16string> douze = Liste("c;cis;d;dis;e;f;fis;g;gis;a;ais;b");
    const std::vector<std::u16string> trois = Liste("da;de;di");
    const std::vector<std::u16string> une = Liste("");
    struct Cas {
        const std::vector<std::u16string> *liste;
        int16_t hauteur;
        const char *syllabe;
    };
    // Seven entries go by scale degree, a raised note sharing the one below it: 66 is F sharp, so
    // "fa". Twelve entries go by pitch class: 61 modulo 12 is 1, so "cis". The octave does not
    // count: 127 modulo 12 is 7, so "sol". With three entries, 67 is degree 4, past the end, and
    // gives nothing, while a single entry serves pitch 67 as well as 2.
    const Cas cas[] = {
        {&sept, 60, "do"},  {&sept, 66, "fa"},   {&sept, 61, "do"},  {&sept, 71, "si"},
        {&sept, 0, "do"},   {&sept, 127, "sol"}, {&douze, 61, "cis"}, {&douze, 66, "fis"},
        {&douze, 71, "b"},  {&trois, 67, ""},    {&trois, 64, "di"}, {&une, 67, "La"},
        {&une, 2, "La"},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Ascii(ChoisitSyllabeScat(*c.liste, c.hauteur)), c.syllabe) << c.hauteur;
    // An empty list must give an empty syllable, not an access to a first entry that does not
    // exist.
    EXPECT_EQ(Ascii(ChoisitSyllabeScat({}, 60)), "");
}

// Each alternative of an entry is drawn, trimmed, and nothing else is.
TEST(ListeScat, AlternativesAreDrawnAtRandom)
{
    // The first entry keeps its two trailing commas, so it also holds empty alternatives. That is
    // why the empty string belongs to the expected set below.
    const std::vector<std::u16string> liste = Liste("doo, bee ,,; dah]");
    ASSERT_EQ(liste.size(), 2u);
    std::set<std::string> vues;
    // Pitch 60 is degree 0 and so draws from the first entry each time. The many draws let each
    // alternative turn up, and the set folds the repeats together.
    for (int k = 0; k < 400; k++)
        vues.insert(Ascii(ChoisitSyllabeScat(liste, 60)));
    EXPECT_EQ(vues, (std::set<std::string>{"doo", "bee", ""}));
    // Pitch 62 is degree 1, the second entry, which has one alternative and therefore a fixed
    // answer.
    EXPECT_EQ(Ascii(ChoisitSyllabeScat(liste, 62)), "dah");
}

TEST(SyllabeSansParole, TheHumIsTheVoicesPhonemeWithoutItsLabel)
{
    struct Cas {
        const char *phoneme;
        Boolean voix;
        const char *phonemes;
    };
    // A label in parentheses is removed along with the space after it: "(hum) m" gives "+m". When
    // nothing usable remains, because the field is empty, the label is never closed or nothing
    // follows it, the phoneme falls back to "+Q". The last case has a phoneme but passes no voice,
    // and gets the same fallback.
    const Cas cas[] = {
        {"(hum) m", true, "+m"}, {"n", true, "+n"}, {"", true, "+Q"},
        {"(open", true, "+Q"},   {"(x)", true, "+Q"}, {"m", false, "+Q"},
    };
    for (const Cas &c : cas) {
        // The voice is zeroed so that the phoneme is the one setting that differs between cases.
        ParamVoix *v = (ParamVoix *)calloc(1, sizeof(ParamVoix));
        snprintf(v->PhonemeSansParole, sizeof v->PhonemeSansParole, "%s", c.phoneme);
        NoteChantee note = {};
        RemplitSyllabeSansParole(&note, c.voix ? v : nullptr);
        // The sung text is "@ " in each case, with or without a voice; the phonemes alone vary.
        EXPECT_EQ(note.texte[0], '@');
        EXPECT_EQ(note.texte[1], ' ');
        EXPECT_EQ(note.texte[2], 0);
        EXPECT_STREQ(note.phonemes, c.phonemes) << c.phoneme;
        free(v);
    }
}

TEST(TableFaSoLa, RowsAreChosenByModeAndSungAccidentals)
{
    std::u16string table[kNbSyllabesFaSoLa];
    // The report count is shared by the whole program, so it is cleared before each read whose
    // reports are counted.
    RemetAZeroRapportsErreurs();
    LitTexteFaSoLa(kTexteFaSoLa, table);
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
    struct Cas {
        uint16_t mode;
        Boolean alterations;
        int16_t degre, alteration;
        const char *syllabe;
    };
    // Counting rows from 0, mode 1 takes row 0 for a natural, 1 for a sharp and 2 for a flat, and
    // stays on row 0 when accidentals are not sung. Mode 2 takes row 3 without accidentals, and
    // with them row 4, 5 or 6 in the same order. So mode 2, flat, degree 6 reads "me" in row 6,
    // returned as "Me" with a capital. Degrees 7 and -1 lie outside the row and give an empty
    // string.
    const Cas cas[] = {
        {1, true, 0, 0, "Do"},   {1, true, 3, 1, "Fi"},  {1, true, 6, -1, "Te"}, {1, false, 3, 1, "Fa"},
        {1, false, 6, -1, "Si"}, {2, false, 0, 1, "Fa"}, {2, true, 0, 0, "Na"},  {3, true, 4, 1, "Si"},
        {2, true, 6, -1, "Me"},  {1, true, 7, 0, ""},    {1, true, -1, 0, ""},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Syllabe(table, c.mode, c.alterations, c.degre, c.alteration), c.syllabe)
            << c.mode << " " << c.degre << " " << c.alteration;
}

// A short line is reported once with its row counted from 0 without the
// comments; the other rows are kept.
TEST(TableFaSoLa, AShortLineIsReportedAndTheRestKept)
{
    std::u16string table[kNbSyllabesFaSoLa];
    RemetAZeroRapportsErreurs();
    LitTexteFaSoLa("# rows\ndo re mi fa sol la\ndi ri mi fi sol li si\n", table);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Not enough data in file FaSoLa.txt line 0"),
              std::string::npos)
        << GetDernierRapportErreur();
    EXPECT_EQ(Syllabe(table, 1, true, 5, 0), "La");
    EXPECT_EQ(Syllabe(table, 1, true, 6, 0), "");
    // The second row still starts at its own place in the table: the missing syllable leaves a gap
    // and does not shift what follows.
    EXPECT_EQ(Syllabe(table, 1, true, 6, 1), "Si");
    // This syllable would come from row 4, which the text does not have. Rows absent at the end
    // stay empty without adding to the single report above.
    EXPECT_EQ(Syllabe(table, 2, true, 0, 0), "");

    // Overlong syllables are cut at 31 characters, an overlong line at 254.
    const std::string longue(40, 'a');
    // The cut syllable must not spill into the next one: its remaining nine letters are dropped
    // and "b" is still the second syllable.
    std::string texte = longue + " b c d e f g\n";
    texte += std::string(252, 'x') + " y z w v u t\n";
    RemetAZeroRapportsErreurs();
    LitTexteFaSoLa(texte, table);
    EXPECT_EQ(table[0].size(), 31u);
    EXPECT_EQ(Ascii(table[1]), "b");
    // Rows are seven entries apart, so index 7 is the first syllable of the second row.
    EXPECT_EQ(table[7].size(), 31u);
    EXPECT_EQ(Ascii(table[8]), "y");
    // The table is reused from the first read, which had put "mi" here. The empty string shows
    // that a new read leaves no old syllable behind.
    EXPECT_EQ(Ascii(table[9]), "");
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("FaSoLa.txt line 1"), std::string::npos);
}

TEST(TableFaSoLa, TheInstalledFileIsReadFromTheSingerDataFolder)
{
    const std::string racine = TestPath("installation/");
    // Parents come before their children, as mkdir creates one level at a time; the empty name
    // creates the root itself. The results are ignored, so a folder that already exists does no
    // harm.
    for (const char *d : {"", "Wtelo", "Fonts", "Data", "Rsrc", "REDedor", "Models", "Staves", "Cantolin",
                          "Cantolin/Data"})
        mkdir((racine + d).c_str(), 0700);
    FixeDossierInstallation(racine.c_str());
    std::u16string table[kNbSyllabesFaSoLa];

    RemetAZeroRapportsErreurs();
    // This must run before the file is copied in below: a missing file returns false, makes one
    // report and leaves the table empty.
    EXPECT_FALSE(LitFichierFaSoLa(table));
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Can't find 'FaSoLa.txt'"), std::string::npos)
        << GetDernierRapportErreur();
    EXPECT_EQ(Syllabe(table, 1, true, 0, 0), "");

    // Our own file, as installed: every row full, C and F sharp in mode 1.
    const char *sources = getenv("BREVANO_SOURCE_DIR");
    // The test needs this environment variable to name the source tree, and stops here without it.
    ASSERT_TRUE(sources);
    const std::vector<unsigned char> fichier = ReadFileBytes(std::string(sources) + "/data/CantolinData/FaSoLa.txt");
    ASSERT_FALSE(fichier.empty());
    ASSERT_TRUE(WriteFileBytes(racine + "Cantolin/Data/FaSoLa.txt", fichier.data(), fichier.size()));
    RemetAZeroRapportsErreurs();
    ASSERT_TRUE(LitFichierFaSoLa(table));
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
    for (int16_t k = 0; k < kNbSyllabesFaSoLa; k++)
        EXPECT_FALSE(table[k].empty()) << k;
    EXPECT_EQ(Syllabe(table, 1, true, 0, 0), "Do");
    EXPECT_EQ(Syllabe(table, 1, true, 3, 1), "Fi");
    EXPECT_EQ(Syllabe(table, 1, false, 3, 1), "Fa");
}

// The option is kept with the staff in the saved score, each staff its
// own, and clearing it leaves nothing behind.
TEST(OptionFaSoLa, TheOptionIsSavedWithItsStaff)
{
    const std::string chemin = TestPath("fasola.mus");
    SDoc *doc = AlloueDocument();
    ASSERT_TRUE(doc);
    ASSERT_TRUE(NouvellePartition(doc));
    PorteeHdl a = CreePortee(doc->partitionCourante, 0, 1, 1);
    PorteeHdl b = CreePortee(doc->partitionCourante, 1, 1, 1);
    PorteeHdl c = CreePortee(doc->partitionCourante, 2, 1, 1);
    ASSERT_TRUE(a && b && c);
    // A staff whose option was never set answers 0, the same value as a cleared one.
    EXPECT_EQ(GetOptionFaSoLaPortee(a), 0);
    EXPECT_TRUE(SetOptionFaSoLaPortee(a, 1));
    // Both bytes of this value are non-zero, so saving just one of them would show after
    // reloading.
    EXPECT_TRUE(SetOptionFaSoLaPortee(b, 0x0203));
    EXPECT_TRUE(SetOptionFaSoLaPortee(c, 1));
    EXPECT_TRUE(SetOptionFaSoLaPortee(c, 0));
    EXPECT_EQ(GetOptionFaSoLaPortee(c), 0);
    EXPECT_EQ(GetOptionFaSoLaPortee(nullptr), 0);
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false));
    LibereDocumentNatif(doc);

    // The first document is already freed, so the values checked below can come from nowhere but
    // the file.
    SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_TRUE(relu);
    PartitionHdl partition = relu->partitionCourante;
    ASSERT_EQ((*partition)->nbPortees, 3);
    EXPECT_EQ(GetOptionFaSoLaPortee((*partition)->portees[0]), 1);
    EXPECT_EQ(GetOptionFaSoLaPortee((*partition)->portees[1]), 0x0203);
    EXPECT_EQ(GetOptionFaSoLaPortee((*partition)->portees[2]), 0);
    LibereDocumentNatif(relu);
}

namespace {

// The length of a quarter note. Four fill a 4/4 bar, so the eight notes of Gamme fall four to each
// of the two bars.
const uint32_t kNoire = 40320;

// Two bars of 4/4 on one staff with an empty lyrics line, and our own
// FaSoLa.txt installed in the singer data folder.
class ParolesGenerees : public ::testing::Test {
protected:
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    // Holds the preference to put back. It has a starting value because TearDown runs, and writes
    // it back, even when an assertion stops SetUp before the real one is saved.
    uint8_t alterations = 1;

    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        const std::string racine = TestPath("installation/");
        for (const char *d : {"", "Wtelo", "Fonts", "Data", "Rsrc", "REDedor", "Models", "Staves", "Cantolin",
                              "Cantolin/Data"})
            mkdir((racine + d).c_str(), 0700);
        FixeDossierInstallation(racine.c_str());
        const char *sources = getenv("BREVANO_SOURCE_DIR");
        ASSERT_TRUE(sources);
        const std::vector<unsigned char> f = ReadFileBytes(std::string(sources) + "/data/CantolinData/FaSoLa.txt");
        ASSERT_TRUE(WriteFileBytes(racine + "Cantolin/Data/FaSoLa.txt", f.data(), f.size()));
        alterations = Prefs.CantolinChanteAlterationFasola;
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
        portee = (*partition)->portees[0];
        DefLigneTexte *d = &(*portee)->ligneTexte1;
        d->valeur32 = 3;
        d->hauteurRangee = 20;
        d->styleB.police = GetPoliceStandard(1);
        d->styleB.taille = 12;
        (*portee)->ligneParolesPresente = 1;
        RemplitLigneTextePortee(portee, 1, "", 0);
        // Clears whatever the preparation reported, so the tests count the reports of the
        // generation alone.
        RemetAZeroRapportsErreurs();
    }
    void TearDown() override
    {
        // The preference is global and some tests change it; without this the change would reach
        // the tests that run next.
        Prefs.CantolinChanteAlterationFasola = alterations;
        // The document is null if SetUp stopped early. The score and staff pointers are not freed
        // separately.
        if (doc)
            LibereDocumentNatif(doc);
    }
    void Notes(const std::vector<ElementTest> &notes) { AjouteElements(portee, notes); }
    void Gamme()
    {
        std::vector<ElementTest> n;
        for (int8_t h : {60, 62, 64, 65, 67, 69, 71, 72})
            n.push_back({h, kNoire, 0});
        Notes(n);
    }
    // Returns one string per bar, empty bars included, so the expected vectors show which bar each
    // syllable landed in.
    std::vector<std::string> Mesures()
    {
        std::vector<std::string> v;
        for (int16_t m = 0; m < (*partition)->nbMesures; m++)
            v.push_back(GetTexteDataElementPortee(portee, 1, m, 0, nullptr));
        return v;
    }
};

std::u16string U16(const char *t)
{
    std::u16string u;
    for (; *t; t++)
        u += (char16_t)*t;
    return u;
}

} // namespace

TEST_F(ParolesGenerees, AScaleIsSungOnItsNotesNamesOrItsScat)
{
    struct Cas {
        Boolean fasola;
        const char *scat; // null: none
        std::vector<std::string> mesures;
    };
    // The cases run one after another on the same staff, so each must replace the previous words
    // completely. With "da;de;di]" the pitches 65, 67, 69 and 71 have no entry and leave just
    // their space: one at the end of the first bar, three before the "Da" of 72 in the second.
    const Cas cas[] = {
        {true, nullptr, {"Do Re Mi Fa ", "Sol La Si Do "}},
        {false, "do;re;mi;fa;sol;la;si", {"Do Re Mi Fa ", "Sol La Si Do "}},
        {false, "da;de;di]", {"Da De Di  ", "   Da "}},
        {false, "", {"La La La La ", "La La La La "}},
        {false, nullptr, {"La La La La ", "La La La La "}},
    };
    Gamme();
    // The staff keeps mode 1 throughout, yet the cases without fasola sing the scat: the argument
    // decides the source of the words, not the staff's option.
    SetOptionFaSoLaPortee(portee, 1);
    for (const Cas &c : cas) {
        const std::u16string scat = c.scat ? U16(c.scat) : std::u16string();
        // A null scat and an empty one are passed differently but must both end in "La" on each
        // note.
        GenereParolesFaSoLa(portee, 0, c.fasola, c.scat ? &scat : nullptr);
        EXPECT_EQ(Mesures(), c.mesures) << (c.scat ? c.scat : "(none)");
    }
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
}

// F sharp in mode 1 takes the sharp row only while accidentals are sung;
// the other modes take their own rows.
TEST_F(ParolesGenerees, SharpsFollowTheModeAndThePreference)
{
    // The spelling set on the first and third notes below decides the degree, which the pitch
    // alone cannot: 70 is sung as a lowered seventh, "Te", and falls back to "Si" when accidentals
    // are off.
    Notes({{66, kNoire, 0}, {60, kNoire, 0}, {70, kNoire, 0}, {67, kNoire, 0}});
    ((EltPortee *)*(*portee)->elements)[0].orthographe = 1;
    ((EltPortee *)*(*portee)->elements)[2].orthographe = 3;
    struct Cas {
        uint16_t mode;
        uint8_t alterations;
        const char *mesure;
    };
    const Cas cas[] = {
        {1, 1, "Fi Do Te Sol "},
        {1, 0, "Fa Do Si Sol "},
        {2, 0, "Fa Fa Mi Sol "},
        {2, 1, "Fi Fa Me Sol "},
    };
    for (const Cas &c : cas) {
        SetOptionFaSoLaPortee(portee, c.mode);
        Prefs.CantolinChanteAlterationFasola = c.alterations;
        GenereParolesFaSoLa(portee, 0, true, nullptr);
        EXPECT_EQ(Mesures()[0], c.mesure) << c.mode << " " << (int)c.alterations;
    }
}

// A tied note and a rest sing nothing of their own (the tie's second note
// has no lyrics slot, the rest its space).
TEST_F(ParolesGenerees, TiedNotesAndRestsGetOnlyTheSpace)
{
    // A pitch of -1 makes the rest. The first note gives "Do ", the tied one nothing, the rest a
    // space and the last "Mi ", hence the two spaces in the expected bar. The second bar has no
    // notes and stays empty.
    Notes({{60, kNoire, kDrapeauLie}, {60, kNoire, 0}, {-1, kNoire, 0}, {64, kNoire, 0}});
    SetOptionFaSoLaPortee(portee, 1);
    GenereParolesFaSoLa(portee, 0, true, nullptr);
    EXPECT_EQ(Mesures(), (std::vector<std::string>{"Do  Mi ", ""}));
}

// A short line of the file is reported once; the notes whose syllables it
// holds are still sung, the missing one sings nothing.
TEST_F(ParolesGenerees, AShortFileLineIsReportedOnceAndTheRestSung)
{
    // Replaces the full file that SetUp installed, so the generation must read the file as it is
    // now. The length 19 covers the text and its line end, without the terminating zero.
    ASSERT_TRUE(WriteFileBytes(TestPath("installation/Cantolin/Data/FaSoLa.txt"), "do re mi fa sol la\n", 19));
    Gamme();
    SetOptionFaSoLaPortee(portee, 1);
    GenereParolesFaSoLa(portee, 0, true, nullptr);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Not enough data in file FaSoLa.txt line 0"),
              std::string::npos)
        << GetDernierRapportErreur();
    // The seventh note finds no syllable but keeps its space, so "Do" stays under the eighth note.
    EXPECT_EQ(Mesures(), (std::vector<std::string>{"Do Re Mi Fa ", "Sol La  Do "}));
}

// The singing preparation of a staff in FaSoLa mode sings its notes' names
// (written into its lyrics line first); without the mode it does not.
TEST_F(ParolesGenerees, TheSingingPreparationSingsTheNotesNames)
{
    Gamme();
    auto textes = [&]() {
        int32_t n = 0;
        // Runs the real preparation of the staff. The count in n is not used; the loop asks the
        // handle for its own, and a null handle gives an empty list.
        Handle h = ExtraitSyllabesChant(doc, portee, 1, &n);
        std::vector<std::string> v;
        for (int32_t i = 0; h && i < GetNbNotesChantees(h); i++) {
            const NoteChantee &u = ((NoteChantee *)*h)[i];
            std::string t;
            for (int k = 0; u.texte[k]; k++)
                if (u.texte[k] != '$') // the style mark of generated words
                    t += (char)u.texte[k];
            v.push_back(t);
        }
        // The texts were copied into v first, since u refers to memory inside the handle.
        DisposeHandleMem(h);
        return v;
    };
    // This must come before the option is set: the preparation in FaSoLa mode writes the names
    // into the score, where a later extraction could find them.
    const std::vector<std::string> sans = textes();
    EXPECT_EQ(std::count(sans.begin(), sans.end(), "Do "), 0) << "no note names without the mode";
    SetOptionFaSoLaPortee(portee, 1);
    EXPECT_EQ(textes(), (std::vector<std::string>{"Do ", "Re ", "Mi ", "Fa ", "Sol ", "La ", "Si ", "Do "}));
    // Nothing in this test calls GenereParolesFaSoLa itself, so these words show that the
    // extraction just above filled the lyrics line.
    EXPECT_EQ(Mesures(), (std::vector<std::string>{"Do Re Mi Fa ", "Sol La Si Do "}));
}

}  // namespace cantolin_fa_so_la_test
