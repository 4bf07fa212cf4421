// Harmonica definitions: the ".har" file worked out byte by byte, the older
// and newer versions, and the editor's reading of its items.
#include "DefHarmonicaEdition.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "DialoguesApplicationTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace def_harmonica_test {

namespace {

std::string Chemin(const char *nom) { return std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/" + nom; }

// Binary mode and stream buffer iterators keep every byte, including those a formatted read would
// skip as blanks.
std::vector<uint8_t> Octets(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The temporary stream closes when the statement ends, so the file is complete when the caller
// opens it.
void Ecrit(const std::string &chemin, const std::vector<uint8_t> &o)
{
    std::ofstream(chemin, std::ios::binary).write((const char *)o.data(), (std::streamsize)o.size());
}

// A version-258 file: header, the name "Blues" as a native string (length
// byte, bytes), four flag bytes, then per hole blow, draw, slide blow,
// slide draw and bends 1 to 5.
std::vector<uint8_t> FichierBlues(uint16_t version)
{
    // The version is stored high byte first: 258 is 1 then 2. With the four zero bytes and the
    // name's six, this part is 12 bytes long.
    std::vector<uint8_t> o = {(uint8_t)(version >> 8), (uint8_t)version, 0, 0, 0, 0, 5, 'B', 'l', 'u', 'e', 's'};
    // Other versions get neither the bends flag nor the five bend bytes of each hole. A 257 file
    // is therefore 15 + 20 x 4 = 95 bytes long, against 196 for 258.
    const bool bends = version == 258;
    o.push_back(0);      // chromatic
    if (bends)
        o.push_back(1);  // bends
    o.push_back(10);     // holes in use
    o.push_back(7);      // hole setting
    // All 20 holes are in the file even though 10 are in use; the others are zeros. Hole t blows
    // 60 + t and draws 62 + t.
    for (int t = 0; t < 20; t++) {
        const uint8_t base = t < 10 ? (uint8_t)(60 + t) : 0;
        o.insert(o.end(), {base, (uint8_t)(base ? base + 2 : 0), 0, 0});
        // The first bend is one above the blow note, and hole 3 alone has 0xFF as its fifth bend,
        // to check the sign.
        if (bends)
            o.insert(o.end(), {(uint8_t)(base ? base + 1 : 0), 0, 0, 0, (uint8_t)(t == 3 ? 0xFF : 0)});
    }
    return o;
}

TEST(DefHarmonica, Version258RoundTripsByteForByte)
{
    const std::string f = Chemin("blues.har");
    const std::vector<uint8_t> original = FichierBlues(258);
    ASSERT_EQ(original.size(), 16u + 20u * 9u);
    Ecrit(f, original);
    DefHarmonica d;
    memset(&d, 0, sizeof d);
    ASSERT_TRUE(LitFichierHarmonica(f.c_str(), &d));
    EXPECT_STREQ(d.nom, "Blues");
    EXPECT_EQ(d.bends, 1);
    EXPECT_EQ(d.nbTrous, 10);
    EXPECT_EQ(d.reglageTrous, 7);
    EXPECT_EQ(d.souffle[9], 69);
    EXPECT_EQ(d.aspire[0], 62);
    // The file groups the bends by hole, but the array takes the bend first and the hole second:
    // hole 2 blows 62, so its first bend is 63.
    EXPECT_EQ(d.bend[0][2], 63);
    // The byte 0xFF comes back as -1, so bends are read as signed values.
    EXPECT_EQ(d.bend[4][3], -1);
    const std::string copie = Chemin("copie.har");
    ASSERT_TRUE(EcritFichierHarmonica(copie.c_str(), &d));
    // This also covers what the checks above do not look at, such as the header's four zero bytes
    // and the unused holes.
    EXPECT_EQ(Octets(copie), original);
}

TEST(DefHarmonica, OlderVersionKeepsBendsAndNewerOrCutFilesAreRefused)
{
    DefHarmonica avant;
    memset(&avant, 0, sizeof avant);
    // These values cannot come from the 257 file, which has no bends, so finding them after the
    // read shows that the reader left them alone.
    avant.bends = 1;
    avant.bend[1][5] = 77;
    avant.bend[4][19] = 40;

    const std::string v257 = Chemin("v257.har");
    Ecrit(v257, FichierBlues(257));
    DefHarmonica d = avant;
    ASSERT_TRUE(LitFichierHarmonica(v257.c_str(), &d));
    EXPECT_STREQ(d.nom, "Blues");
    EXPECT_EQ(d.souffle[9], 69);
    EXPECT_EQ(d.reglageTrous, 7);
    EXPECT_EQ(d.bends, 1);
    EXPECT_EQ(memcmp(d.bend, avant.bend, sizeof d.bend), 0);

    struct Cas {
        const char *nom;
        std::vector<uint8_t> octets;
    };
    std::vector<uint8_t> coupe = FichierBlues(258);
    // Only the last byte is missing, the fifth bend of hole 19, so everything before it can still
    // be read.
    coupe.resize(coupe.size() - 1);
    std::vector<uint8_t> v259 = FichierBlues(258);
    // The low byte of the version goes from 2 to 3, which makes 259 while the rest stays a valid
    // 258 file.
    v259[1] = 3;
    for (const Cas &c : {Cas{"v259.har", v259}, Cas{"coupe.har", coupe}}) {
        // The count starts again for each file, so the check for one report below concerns this
        // file alone.
        RemetAZeroRapportsErreurs();
        Ecrit(Chemin(c.nom), c.octets);
        d = avant;
        EXPECT_FALSE(LitFichierHarmonica(Chemin(c.nom).c_str(), &d)) << c.nom;
        // A refused file changes nothing, even the cut one whose fields are nearly all readable:
        // the definition must not be filled in as the reading goes.
        EXPECT_EQ(memcmp(&d, &avant, sizeof d), 0) << c.nom;
        ASSERT_EQ(GetNbRapportsErreurs(), 1) << c.nom;
        EXPECT_NE(std::string(GetDernierRapportErreur()).find("Invalid file format."), std::string::npos)
            << GetDernierRapportErreur();
    }
}

struct DialogueHarmonicaX : DialoguesApplication {};

// The dialog is read at the OK press with the item texts the test typed
// into it from the idle hook.
struct Saisie {
    const char *reglage;
    const char *souffle0;
};
// The idle hook has no parameter for the test's own data, so the texts to type and the number of
// calls pass through these globals.
Saisie gSaisie;
int gTour;

// The first call types the texts and presses OK. If OK is refused the dialog goes on, and the next
// call presses Cancel; without it the bad note name would leave the dialog open.
void Utilisateur(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    if (gTour++ == 0) {
        SetTexteItem(contexte->dialogue, 9, gSaisie.reglage);
        // Item 19 is hole 0's blow note and item 27, emptied below, is hole 1's draw note.
        SetTexteItem(contexte->dialogue, 17 + 2, gSaisie.souffle0);
        SetTexteItem(contexte->dialogue, 17 + 7 + 3, "");
        SetChoixDialogueForce(1, 0);
    } else {
        SetChoixDialogueForce(2, 0);
    }
}

TEST_F(DialogueHarmonicaX, HoleSettingIsBoundedAndBadNoteNamesAreRefused)
{
    SetAlertesAutomatiques(true);
    struct Cas {
        Saisie saisie;
        bool accepte;
        int16_t reglage;
    };
    const Cas cas[] = {
        {{"40", "C4"}, true, 32},
        {{"-3", "C4"}, true, 0},
        {{"12", "C4"}, true, 12},
        {{"5", "Zz"}, false, 0}, // OK refused, then Cancel
    };
    for (const Cas &c : cas) {
        DefHarmonica d;
        memset(&d, 0, sizeof d);
        d.souffle[1] = 62;
        d.aspire[1] = 64;
        // The starting setting differs from every value expected after OK, so a setting that was
        // not written back would show.
        d.reglageTrous = 1;
        gSaisie = c.saisie;
        gTour = 0;
        RemetAZeroRapportsErreurs();
        ProcIdleDialogue = Utilisateur;
        EXPECT_EQ(EditeDefinitionHarmonica(&d), c.accepte) << c.saisie.reglage;
        if (c.accepte) {
            EXPECT_EQ(d.reglageTrous, c.reglage);
            EXPECT_EQ(d.souffle[0], 60);
            EXPECT_EQ(d.aspire[1], 0) << "emptied in the dialog";
            EXPECT_EQ(d.nbTrous, 2) << "hole 1 still blows";
        } else {
            EXPECT_EQ(d.reglageTrous, 1) << "Cancel keeps the definition";
            // The one report is for the bad note name; Cancel adds none.
            ASSERT_EQ(GetNbRapportsErreurs(), 1);
            EXPECT_NE(std::string(GetDernierRapportErreur()).find("Bad input"), std::string::npos);
        }
    }
}

} // namespace

namespace {

std::vector<int16_t> gItemsHarmonica;
size_t gEtapeHarmonica;

// One item is pressed per idle call. Nothing is pressed once the list is used up, so each list
// must end with an item that closes the dialog.
void Clics(ContexteDialogue *, int16_t *, Point *, EventRecord *)
{
    if (gEtapeHarmonica < gItemsHarmonica.size())
        SetChoixDialogueForce(gItemsHarmonica[gEtapeHarmonica], 0);
    gEtapeHarmonica++;
}

} // namespace

TEST_F(DialogueHarmonicaX, ChromaticClearsTheBendsAndBlocksThem)
{
    struct Cas {
        std::vector<int16_t> clics;
        int16_t chromatique;
        uint8_t bends;
    };
    const Cas cas[] = {
        {{8, 1}, 0, 1},        // bends on
        {{8, 7, 1}, 1, 0},     // then chromatic: bends off
        {{7, 8, 1}, 1, 0},     // bends refused while chromatic
        {{7, 7, 8, 1}, 0, 1},  // chromatic off again frees them
    };
    for (const Cas &c : cas) {
        DefHarmonica d;
        memset(&d, 0, sizeof d);
        d.reglageBends = 5;
        gItemsHarmonica = c.clics;
        gEtapeHarmonica = 0;
        ProcIdleDialogue = Clics;
        ASSERT_TRUE(EditeDefinitionHarmonica(&d));
        EXPECT_EQ(d.chromatique, c.chromatique) << c.clics.size();
        EXPECT_EQ(d.bends, c.bends) << c.clics.size();
        // In the second case bends were on for a moment and the 5 is still there, so the clearing
        // depends on the state at OK and not on the click.
        EXPECT_EQ(d.reglageBends, c.bends ? 0 : 5) << "cleared when bends are on";
    }
}

}  // namespace def_harmonica_test
