// The fretboard dialog on a six-string guitar tuning: strings switched off
// are left out of what OK and the fretboard file keep, raised and lowered
// strings change their pitch, the file's bytes and its older layout, hostile
// string counts, the columns of the staff, and the neck file it saves.
#include "SSELGAFF.h"

#include "BreItems.h"
#include "BreManches.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "ReponseSelecteurTestSupport.h"
#include "TablaturePortee.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sselgaff_test {

namespace {

using etapes_dialogue::Choisit;

// Pitches run from the highest string to the lowest, so index 0 is 64 and index 5 is 40. The
// expected pitches in the tests below are counted from these.
const int16_t kGuitare[6] = {64, 59, 55, 50, 45, 40};

// Each string gets its own fret count, 19 to 24, and only string 5 starts at fret 5, so a value
// taken from the wrong string shows up in the checks.
TablaturePortee Guitare()
{
    TablaturePortee t;
    // Clears the strings beyond the sixth too. The tests compare whole records with memcmp, so no
    // byte may be left unset.
    memset(&t, 0, sizeof t);
    t.nbCordes = 6;
    for (int k = 0; k < 6; k++) {
        t.cordes[k].hauteur = (uint16_t)kGuitare[k];
        t.cordes[k].nbCases = (uint16_t)(19 + k);
        t.cordes[k].premiereCase = (uint16_t)(k == 5 ? 5 : 0);
    }
    t.modeNotation = 3;
    t.transposition = -2;
    return t;
}

// Writes each value as two bytes, high byte first, whatever the machine's own order: 0x9960 gives
// 0x99, 0x60. Only the low 16 bits are kept, so a count of -1 is written as 0xFFFF.
std::vector<unsigned char> Mots(const std::vector<int> &mots)
{
    std::vector<unsigned char> o;
    for (int m : mots) {
        o.push_back((unsigned char)((m >> 8) & 0xFF));
        o.push_back((unsigned char)(m & 0xFF));
    }
    return o;
}

// Runs DialogueManche without a user: the idle hook set here plays one list of steps per run, and
// each step returns the item to press.
struct Manche : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        etapes_dialogue::gEtapes.clear();
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
    }
    void TearDown() override
    {
        // The file answer is global and would otherwise still be set for the next test.
        SetReponseOuvrirFichier(nullptr);
        DialoguesApplication::TearDown();
    }
    // Restarts the script from its first step and returns the dialog's own result: true when the
    // script ends with OK (item 1), false with Cancel (item 2).
    Boolean Joue(TablaturePortee *t, std::vector<std::function<bool(DialogPtr)>> etapes)
    {
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        etapes_dialogue::gEtapes = std::move(etapes);
        return DialogueManche(t);
    }
};

} // namespace

// Strings 1, 3 and 5 in use: the file holds them compacted, in order, with
// the mode, and reads back as the same three strings.
TEST_F(Manche, SavesTheStringsInUseAndReadsThemBack)
{
    const std::string chemin = TestPath("guitar.gaf");
    TablaturePortee t = Guitare();
    SetReponseOuvrirFichier(chemin.c_str());
    // String k, counted from 0, has its switch at item 9 + 3k, with raise and lower at the two
    // items after it. Its fret count is at 57 + k and its first fret at 73 + k; item 7 is the
    // transposition. The steps switch off indexes 1, 3 and 5, save with item 5, then cancel.
    EXPECT_FALSE(Joue(&t, {[](DialogPtr d) {
                               EXPECT_EQ(GetValeurItem(d, 9 + 3 * 5), 1);
                               EXPECT_EQ(GetValeurItem(d, 9 + 3 * 6), 0);
                               EXPECT_EQ(GetNombreItem(d, 57 + 5), 24);
                               EXPECT_EQ(GetNombreItem(d, 73 + 5), 5);
                               EXPECT_EQ(GetNombreItem(d, 7), -2);
                               return Choisit(9 + 3 * 1);
                           },
                           [](DialogPtr) { return Choisit(9 + 3 * 3); }, [](DialogPtr) { return Choisit(9 + 3 * 5); },
                           [](DialogPtr) { return Choisit(5); }, [](DialogPtr) { return Choisit(2); }}));
    EXPECT_EQ(t.nbCordes, 6) << "Cancel keeps the record";
    // The mark 0x9960, the count, then pitch, fret count and first fret for each string, and the
    // mode last. The transposition of -2 is not in the file.
    EXPECT_EQ(ReadFileBytes(chemin), Mots({0x9960, 3, 64, 19, 0, 55, 21, 0, 45, 23, 0, 3}));

    TablaturePortee relu;
    memset(&relu, 0, sizeof relu);
    // A mode other than the file's 3, so that the check below proves it was read.
    relu.modeNotation = 1;
    ASSERT_TRUE(LitFichierFrettes(chemin.c_str(), &relu));
    ASSERT_EQ(relu.nbCordes, 3);
    const int16_t attendues[3][3] = {{64, 19, 0}, {55, 21, 0}, {45, 23, 0}};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(relu.cordes[k].hauteur, attendues[k][0]) << k;
        EXPECT_EQ(relu.cordes[k].nbCases, attendues[k][1]) << k;
        EXPECT_EQ(relu.cordes[k].premiereCase, attendues[k][2]) << k;
    }
    EXPECT_EQ(relu.modeNotation, 3);
    ASSERT_TRUE(EcritFichierFrettes(TestPath("again.gaf").c_str(), &relu));
    EXPECT_EQ(ReadFileBytes(TestPath("again.gaf")), ReadFileBytes(chemin));
}

// OK writes the strings in use with the pitches the buttons gave them;
// a lowered unused string comes into use from the staff's spare pitch.
TEST_F(Manche, OkKeepsRaisedAndLoweredStrings)
{
    TablaturePortee t = Guitare();
    // Item 10 raises string 0 and is pressed twice: 64 becomes 66. Item 14 lowers string 1 from 59
    // to 58, and item 29 lowers string 6, which was off.
    EXPECT_TRUE(Joue(&t, {[](DialogPtr) { return Choisit(10); }, [](DialogPtr) { return Choisit(10); },
                          [](DialogPtr) { return Choisit(11 + 3 * 1); },
                          [](DialogPtr) { return Choisit(11 + 3 * 6); },
                          [](DialogPtr d) {
                              EXPECT_EQ(GetValeurItem(d, 9 + 3 * 6), 1);
                              // These fields are set with no press of their own, so OK itself has
                              // to read them from the items.
                              SetNombreItem(d, 57 + 6, 12);
                              SetNombreItem(d, 7, 3);
                              return Choisit(1);
                          }}));
    ASSERT_EQ(t.nbCordes, 7);
    EXPECT_EQ(t.cordes[0].hauteur, 66);
    EXPECT_EQ(t.cordes[1].hauteur, 58);
    EXPECT_EQ(t.cordes[5].hauteur, 40);
    EXPECT_EQ(t.cordes[6].hauteur, 35);
    EXPECT_EQ(t.cordes[6].nbCases, 12);
    EXPECT_EQ(t.transposition, 3);
    EXPECT_EQ(t.modeNotation, 3);
}

// Loading a file replaces the dialog's strings; OK keeps them.
TEST_F(Manche, LoadShowsTheFilesStrings)
{
    const std::string chemin = TestPath("old.gaf");
    // The older layout has no mark: one fret count for all strings, the number of strings, then a
    // pitch for each.
    const std::vector<unsigned char> ancien = Mots({22, 4, 43, 38, 50, 55});
    ASSERT_TRUE(WriteFileBytes(chemin, ancien.data(), ancien.size()));
    TablaturePortee t = Guitare();
    SetReponseOuvrirFichier(chemin.c_str());
    EXPECT_TRUE(Joue(&t, {[](DialogPtr) { return Choisit(4); },
                          [](DialogPtr d) {
                              // Four strings replace the guitar's six, so index 3 is on and index
                              // 4 must have gone off.
                              EXPECT_EQ(GetValeurItem(d, 9 + 3 * 3), 1);
                              EXPECT_EQ(GetValeurItem(d, 9 + 3 * 4), 0);
                              EXPECT_EQ(GetNombreItem(d, 57 + 3), 22);
                              return Choisit(1);
                          }}));
    ASSERT_EQ(t.nbCordes, 4);
    EXPECT_EQ(t.cordes[0].hauteur, 43);
    EXPECT_EQ(t.cordes[3].hauteur, 55);
    EXPECT_EQ(t.cordes[3].premiereCase, 0);
    EXPECT_EQ(t.modeNotation, 3) << "an older file has no mode";
}

TEST(FichierManche, ReadsBothLayoutsAndRefusesBadCounts)
{
    // The last three numbers count only when lu is true. A mode of 150 is read as 0 while 100 is
    // kept, and the older layout leaves the mode 3 that Guitare set. 0xFFFF is -1 as a signed
    // 16-bit count.
    const struct {
        const char *cas;
        std::vector<int> mots;
        bool lu;
        int16_t cordes, cases, mode;
    } cas[] = {
        {"older layout", {22, 2, 52, 47}, true, 2, 22, 3},
        {"mode 150", {0x9960, 1, 40, 12, 0, 150}, true, 1, 12, 0},
        {"mode 100 kept", {0x9960, 1, 40, 12, 0, 100}, true, 1, 12, 100},
        {"sixteen strings", std::vector<int>{0x9960, 16}, false, 0, 0, 0}, // no triples: ends early
        {"seventeen strings", {0x9960, 17, 40, 12, 0, 1}, false, 0, 0, 0},
        {"negative count", {0x9960, 0xFFFF, 40, 12, 0, 1}, false, 0, 0, 0},
        {"older layout, seventeen", {22, 17, 40}, false, 0, 0, 0},
        {"mode missing", {0x9960, 1, 40, 12, 0}, false, 0, 0, 0},
        {"empty", {}, false, 0, 0, 0},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        const std::string chemin = TestPath("case.gaf");
        const std::vector<unsigned char> o = Mots(c.mots);
        // An empty vector's data() may be null, so the empty case passes a real pointer with
        // length 0.
        ASSERT_TRUE(WriteFileBytes(chemin, o.empty() ? "" : (const void *)o.data(), o.size()));
        TablaturePortee t = Guitare();
        const TablaturePortee avant = t;
        EXPECT_EQ(LitFichierFrettes(chemin.c_str(), &t), c.lu);
        if (!c.lu) {
            EXPECT_EQ(memcmp(&t, &avant, sizeof t), 0) << "the record is untouched";
            // A refused file leaves the six guitar strings in place, so the checks below do not
            // apply.
            continue;
        }
        EXPECT_EQ(t.nbCordes, c.cordes);
        EXPECT_EQ(t.cordes[0].nbCases, c.cases);
        EXPECT_EQ(t.cordes[0].premiereCase, 0);
        EXPECT_EQ(t.modeNotation, c.mode);
    }
    TablaturePortee t = Guitare();
    EXPECT_FALSE(LitFichierFrettes(TestPath("missing.gaf").c_str(), &t));
    // Sixteen is the largest count accepted. With all its triples and a mode (2 + 48 + 1 = 51
    // words) the file is read, which shows that the sixteen-string case above failed for its
    // length and not its count.
    std::vector<int> seize = {0x9960, 16};
    for (int k = 0; k < 16; k++)
        seize.insert(seize.end(), {40 + k, 15, 0});
    seize.push_back(2);
    const std::vector<unsigned char> o = Mots(seize);
    ASSERT_TRUE(WriteFileBytes(TestPath("16.gaf"), o.data(), o.size()));
    ASSERT_TRUE(LitFichierFrettes(TestPath("16.gaf").c_str(), &t));
    EXPECT_EQ(t.nbCordes, 16);
    EXPECT_EQ(t.cordes[15].hauteur, 55);
}

// Columns of 24 pixels from the notes' start, centred on each note; the
// seventeenth column and the margin before the first are no string.
TEST(FichierManche, ClickColumnsAndPitches)
{
    // With the first note at 100 + 41 = 141, column 0 covers 129 to 152 and column 15 covers 489
    // to 512. Both edges of the range are tried, since an error of one pixel would pick the
    // neighbouring string.
    const struct {
        int16_t h;
        int16_t corde;
    } colonnes[] = {{100 + 41, 0}, {100 + 41 - 12, 0}, {100 + 41 - 13, -1}, {100 + 41 + 11, 0},
                    {100 + 41 + 12, 1}, {100 + 41 + 24 * 15, 15}, {100 + 41 + 24 * 16, -1},
                    {100 + 41 + 24 * 16 - 13, 15}};
    for (const auto &c : colonnes)
        EXPECT_EQ(ColonneCordeManche(c.h, 100, 41), c.corde) << c.h;
    // Degrees count the white notes, seven to an octave of 12 semitones: 37 = 5 x 7 + 2 gives 60 +
    // 4 = 64.
    EXPECT_EQ(HauteurDegreManche(35), 60);
    EXPECT_EQ(HauteurDegreManche(37), 64);
    EXPECT_EQ(HauteurDegreManche(41), 71);
    EXPECT_EQ(HauteurDegreManche(42), 72);
    EXPECT_EQ(HauteurDegreManche(0), 0);
    // A degree below zero must not come out as a playable pitch.
    EXPECT_LT(HauteurDegreManche(-1), 1);
}

// Save as Neck writes a neck file the neck table then holds.
TEST_F(Manche, SaveAsNeckWritesANeckFile)
{
    const std::string chemin = TestPath("mine.nck");
    TablaturePortee t = Guitare();
    SetReponseOuvrirFichier(chemin.c_str());
    // Switches off string 0, saves the neck with item 8 and cancels: the file is written even
    // though the dialog's changes are dropped.
    EXPECT_FALSE(Joue(&t, {[](DialogPtr) { return Choisit(9 + 3 * 0); }, [](DialogPtr) { return Choisit(8); },
                           [](DialogPtr) { return Choisit(2); }}));
    MancheGuitare m;
    memset(&m, 0, sizeof m);
    ASSERT_TRUE(LitFichierManche(chemin.c_str(), &m));
    // The remaining strings move up one place, so the old string 1 (59) comes first and the old
    // string 5, with its first fret 5, is at index 4.
    EXPECT_EQ(m.stringCount, 5);
    EXPECT_EQ(m.strings[0].pitch, 59);
    EXPECT_EQ(m.strings[4].firstFret, 5);
    EXPECT_EQ(m.mode, 3);
    EXPECT_GT(m.id, 0);
    // Empties the neck table, which is shared, so the saved neck does not reach later tests.
    LibereManches();
}

}  // namespace sselgaff_test
