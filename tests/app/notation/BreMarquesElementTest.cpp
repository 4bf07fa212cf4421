// Element marks and grace notes: the mark palettes, the user's mark
// defaults file (golden bytes, refused files, forgetting), the grace-note
// block of an attachment record, its list lines and the remembered
// settings of a first grace note.
#include "BreMarquesElement.h"

#include "AttributsElement.h"
#include "BreFiles.h"
#include "BrePreferences.h"
#include "ElementsTestSupport.h"
#include "ColorManager.h"
#include "DessinTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "BreNomsNotes.h"
#include "Preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bre_marques_element_test {

namespace {

// The name is appended with no separator, so the folder string has to end with one. A null folder
// would make the std::string constructor undefined, which is why the fixture checks the folder
// before it builds this path.
std::string CheminDefauts()
{
    return std::string(GetDossierReglages()) + "MarksUserSetting.dat";
}

// A file that can't be opened gives an empty vector, the same result as an empty file.
std::vector<uint8_t> LitFichier(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void EcritFichier(const std::string &chemin, const std::vector<uint8_t> &octets)
{
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write((const char *)octets.data(), (std::streamsize)octets.size());
}

// A fresh start: no table in memory, no file.
struct DefautsMarques : ::testing::Test {
    void SetUp() override
    {
        ASSERT_NE(GetDossierReglages(), nullptr);
        // Dropping the table makes the next use read the file again, so each test decides what
        // that first read finds.
        AbandonneReglagesMarques();
        remove(CheminDefauts().c_str());
    }
    // The table is global, so it is dropped here as well, or later tests would see this test's
    // defaults. The file itself stays on disk until the next SetUp removes it.
    void TearDown() override { AbandonneReglagesMarques(); }
};

// Clearing every parameter word after the initialisation keeps factory values out of the saved
// records, so only the words a test sets can be nonzero in the golden bytes.
AttributsElement AttributsZero()
{
    AttributsElement a;
    InitAttributsElement(nullptr, &a);
    for (int16_t k = 0; k < kNbMotsParametresMarques; k++)
        SetMotParametreMarque(&a, k, 0);
    return a;
}

// Kinds come out in table order, which lets a test check the order as well as the content. The
// walk ends at the first index the getter refuses.
std::vector<uint16_t> GenresTable()
{
    std::vector<uint16_t> genres;
    ReglageMarque r;
    for (int32_t k = 0; GetReglageMarqueIndex(k, &r); k++)
        genres.push_back(r.genre);
    return genres;
}

} // namespace

TEST(PalettesMarques, TablesCellsAndThePaletteOfAnObject)
{
    EXPECT_EQ(GetNbMarquesPalette(), 111);
    EXPECT_EQ(GetMarquePalette(0), 0);
    EXPECT_EQ(GetMarquePalette(110), 1357);
    EXPECT_EQ(GetMarquePalette(111), -1);
    EXPECT_EQ(GetMarquePalette(-1), -1);

    // A cell packs its column in the high 16 bits and its row in the low 16: row 4, column 3 is
    // 0x00030004. Rows hold ten cells, so that is also cell 43.
    auto Cellule = [](int ligne, int colonne) { return (int32_t)((uint32_t)colonne << 16 | (uint32_t)ligne); };
    // The palette in force is global state that GetMarqueCellule reads, so it must be set before
    // each group of cell checks.
    SetPaletteMarquesEnVigueur(kPaletteMarquesMesure);
    EXPECT_EQ(GetMarqueCellule(Cellule(0, 1)), 99);
    EXPECT_EQ(GetMarqueCellule(Cellule(4, 3)), 110) << "the bar palette's last kind, cell 43";
    for (int c = 44; c < 50; c++)
        EXPECT_EQ(GetMarqueCellule(Cellule(c / 10, c % 10)), -1) << "bar cell " << c;
    SetPaletteMarquesEnVigueur(kPaletteMarquesSilence);
    EXPECT_EQ(GetMarqueCellule(Cellule(0, 6)), 110);
    for (int c = 7; c < 10; c++)
        EXPECT_EQ(GetMarqueCellule(Cellule(0, c)), -1) << "rest cell " << c;
    EXPECT_EQ(GetMarqueCellule(Cellule(1, 0)), -1);
    SetPaletteMarquesEnVigueur(kPaletteMarquesElement);
    // The 111 kinds fill eleven rows of ten and leave index 110 alone at row 11, column 0, hence
    // the 12 rows below.
    EXPECT_EQ(GetMarqueCellule(Cellule(11, 0)), 1357);
    EXPECT_EQ(GetNbLignesPaletteMarques(kPaletteMarquesElement), 12);

    // Prefs outlives the test, so the user's value is saved and put back at the end. The checks
    // between are EXPECT, which don't return early, so the restoring line is reached even when one
    // fails.
    const uint8_t garde = Prefs.AllEffectsOnRests;
    Prefs.AllEffectsOnRests = 0;
    EXPECT_EQ(ChoisitPaletteMarques(false, 60), kPaletteMarquesElement);
    // A pitch of -1 stands for a rest. It gets the rest palette only while AllEffectsOnRests is
    // off; with it on, a rest gets the same palette as a note.
    EXPECT_EQ(ChoisitPaletteMarques(false, -1), kPaletteMarquesSilence);
    EXPECT_EQ(ChoisitPaletteMarques(true, 60), kPaletteMarquesMesure);
    Prefs.AllEffectsOnRests = 1;
    EXPECT_EQ(ChoisitPaletteMarques(false, -1), kPaletteMarquesElement);
    Prefs.AllEffectsOnRests = garde;
}

namespace {

// A pixel of a 32-bit port: red, green, blue; whether it is near a colour
// of the standard table.
struct Rvb {
    int r, g, b;
};
// Bytes lie in memory as blue, green, red, so they are read backwards. Rows are stepped by the
// port's own stride, which need not be four times the width. The coordinates are not checked.
Rvb Pixel(GrafPtr port, int x, int y)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return {p[2], p[1], p[0]};
}
// Table colours have 16 bits per channel and are shifted down to 8 before comparing. Each channel
// may differ by up to 39, so a slightly blended marker still counts.
bool Proche(Rvb a, int16_t index)
{
    RGBColor c;
    Index2Color(index, &c);
    return std::abs(a.r - (c.red >> 8)) < 40 && std::abs(a.g - (c.green >> 8)) < 40 &&
           std::abs(a.b - (c.blue >> 8)) < 40;
}

} // namespace

// The smooth icon of a small palette cell keeps the corner markers and
// draws the symbol's edges in intermediate greys, not in two tones only.
TEST(IconesMarques, SmoothIconsKeepTheirCornersAndShadeTheirEdges)
{
    PrepareMusique();
    const int16_t cote = 28;
    struct Cas {
        int16_t genre;
        bool effet, premiers;
    };
    // Kind 8 must show both corner markers and kind 12 neither, so the same two comparisons prove
    // that a marker appears and that it stays away.
    for (const Cas &c : {Cas{8, true, true}, Cas{12, false, false}}) {
        Offscreen32 off(cote, cote);
        ASSERT_NE(off.port, nullptr);
        const Rect r = {0, 0, cote, cote};
        DessineIconeMarqueLisse(c.genre, &r, false, true, false, 100);
        WritePortArtifact("icone-lisse-" + std::to_string(c.genre), off.port, cote, cote);
        EXPECT_EQ(Proche(Pixel(off.port, cote - 1, 0), 18), c.effet) << c.genre;
        EXPECT_EQ(Proche(Pixel(off.port, cote - 1, cote - 1), 235), c.premiers) << c.genre;
        int gris = 0;
        // The margins keep the corner markers out of the count: with a side of 28, x runs from 2
        // to 21 and y from 4 to 23.
        for (int y = 4; y < cote - 4; y++)
            for (int x = 2; x < cote - 6; x++) {
                const Rvb p = Pixel(off.port, x, y);
                // Counts neutral pixels from 41 to 214, which leaves out near-black strokes and
                // near-white ground, and also skips those close to table colour 30.
                gris += p.r == p.g && p.g == p.b && p.r > 40 && p.r < 215 && !Proche(p, 30);
            }
        EXPECT_GT(gris, 2) << "kind " << c.genre << " has shaded edges";
        const Rvb vide = Pixel(off.port, 1, cote / 2);
        EXPECT_TRUE(vide.r > 240 && vide.g > 240 && vide.b > 240) << "the white under the icon shows through";
    }
}

// A trill icon (kinds 31..34) is the trill sign; kinds 32..34 add the
// upper note's accidental to its right.
TEST(IconesMarques, TrillIconsCarryTheirAccidentalToTheRight)
{
    PrepareMusique();
    const int16_t cote = 40;
    // Counts dark pixels in columns x0 to x1 - 1 over the full height. Dark means the three
    // channels add up to less than 300 out of 765.
    auto Encre = [&](int16_t genre, int x0, int x1) {
        Offscreen32 off(cote, cote);
        const Rect r = {0, 0, cote, cote};
        DessineIconeMarque(genre, &r, false, false, false, 100);
        WritePortArtifact("icone-trille-" + std::to_string(genre), off.port, cote, cote);
        int n = 0;
        for (int y = 0; y < cote; y++)
            for (int x = x0; x < x1; x++) {
                const Rvb p = Pixel(off.port, x, y);
                n += p.r + p.g + p.b < 300;
            }
        return n;
    };
    // Kind 31 has no accidental, so its ink from column 24 rightwards is the baseline. The other
    // kinds must exceed it by at least 6 pixels there.
    const int signe31 = Encre(31, 0, cote), droite31 = Encre(31, cote / 2 + 4, cote);
    EXPECT_GT(signe31, 10) << "the trill sign is drawn";
    for (int16_t genre : {32, 33, 34})
        EXPECT_GT(Encre(genre, cote / 2 + 4, cote), droite31 + 5) << "kind " << genre;
}

TEST_F(DefautsMarques, Kind43DefaultsAreWrittenAsSeventyBytesAndLaidOverANewMark)
{
    AttributsElement a = AttributsZero();
    SetMotParametreMarque(&a, 33, 5);
    // W35 to W38 take 7 to 10, all different, so a swapped or shifted slot would show in the
    // bytes.
    for (int16_t k = 35; k <= 38; k++)
        SetMotParametreMarque(&a, k, (uint16_t)(k - 28));
    EnregistreReglageMarque(&a, 43);
    EcritReglagesMarques();

    // The header is three big-endian 32-bit words: the magic, the record size 58 and the total
    // length of the records, also 58. The record then starts with its kind, 43, low byte first.
    std::vector<uint8_t> attendu = {0xCA, 0xFE, 0x00, 0x01, 0, 0, 0, 0x3A, 0, 0, 0, 0x3A, 0x2B, 0x00};
    // These 44 bytes are slots 1 to 22, two bytes each. Slots 23 to 28 follow with W33 to W38,
    // making 2 + 28 x 2 = 58 bytes for the record and 70 for the file.
    attendu.insert(attendu.end(), 44, 0);
    for (uint8_t b : {5, 0, 0, 0, 7, 0, 8, 0, 9, 0, 10, 0})
        attendu.push_back(b);
    EXPECT_EQ(LitFichier(CheminDefauts()), attendu);

    // Read back from the file: a new kind-43 mark takes W35..W38 from the
    // defaults, but keeps its factory W33 (the note's half-beat count).
    AbandonneReglagesMarques();
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{60, 40320, 0}, {62, 40320, 0}});
    // The last argument decides whether the user's defaults are laid over the new mark; the two
    // notes differ only in that.
    ASSERT_EQ(AjouteMarqueElement(f.portee, 0, 43, 0, 0, 0, true), 0);
    ASSERT_EQ(AjouteMarqueElement(f.portee, 1, 43, 0, 0, 0, false), 0);
    const AttributsElement *avec = GetAttributsElementIndex(f.portee, 0);
    const AttributsElement *sans = GetAttributsElementIndex(f.portee, 1);
    ASSERT_TRUE(avec && sans);
    // The saved W33 was 5, so 16 on both marks shows that the file's value was not applied.
    EXPECT_EQ(GetMotParametreMarque(avec, 33), 16);
    EXPECT_EQ(GetMotParametreMarque(sans, 33), 16);
    for (int16_t k = 35; k <= 38; k++)
        EXPECT_EQ(GetMotParametreMarque(avec, k), k - 28) << "W" << k;
    EXPECT_NE(GetMotParametreMarque(sans, 36), 8) << "without the user's defaults";
}

TEST_F(DefautsMarques, AnEmptyFileLoadsAnEmptyTableThatGrowsAndIsWrittenBack)
{
    // A header with length 0 is a valid file. It loads as a table of 0 records, which differs from
    // -1, where no table is loaded.
    EcritFichier(CheminDefauts(), {0xCA, 0xFE, 0x00, 0x01, 0, 0, 0, 58, 0, 0, 0, 0});
    EXPECT_EQ(GetNbReglagesMarques(), -1) << "nothing is read before the first use";
    AttributsElement a = AttributsZero();
    // Applying a default is what triggers the load, even though the table has no record for kind
    // 8.
    AppliqueReglageMarque(&a, 8);
    EXPECT_EQ(GetNbReglagesMarques(), 0);
    SetMotParametreMarque(&a, 0, 0x1234);
    EnregistreReglageMarque(&a, 8);
    EcritReglagesMarques();
    const std::vector<uint8_t> lu = LitFichier(CheminDefauts());
    ASSERT_EQ(lu.size(), 70u);
    EXPECT_EQ(lu[11], 58);
    EXPECT_EQ(lu[12], 8);
    EXPECT_EQ(lu[14], 0x34) << "slot 1 from W0, in the host's order";
    EXPECT_EQ(lu[15], 0x12);
}

TEST_F(DefautsMarques, ForeignOrInconsistentFilesAreIgnoredAndLeftAsTheyAre)
{
    // Builds the 12 header bytes with the high byte first: 58 becomes 0, 0, 0, 58.
    auto Entete = [](uint32_t magie, uint32_t taille, uint32_t n) {
        std::vector<uint8_t> o;
        for (uint32_t v : {magie, taille, n})
            for (int s = 24; s >= 0; s -= 8)
                o.push_back((uint8_t)(v >> s));
        return o;
    };
    // The record is valid and would put 99 in W36, so a wrongly accepted header would show as 99
    // instead of 0. Slot 26 starts at byte 2 + 2 x 25 = 52.
    std::vector<uint8_t> record(58, 0);
    record[0] = 43;
    record[2 + 2 * 25] = 99; // slot 26, W36
    struct Cas {
        const char *nom;
        std::vector<uint8_t> octets;
    };
    // Each header breaks one rule. 116 announces two records where one follows, and 0xFFFFFFC6 is
    // -58 as a signed number, which a signed test for whole records would let through.
    std::vector<Cas> cas = {
        {"other magic", Entete(0xCAFE0002u, 58, 58)},
        {"other record size", Entete(0xCAFE0001u, 60, 58)},
        {"not whole records", Entete(0xCAFE0001u, 58, 57)},
        {"records past the end", Entete(0xCAFE0001u, 58, 116)},
        {"a huge length", Entete(0xCAFE0001u, 58, 0xFFFFFFC6u)},
        {"a short header", {0xCA, 0xFE, 0x00, 0x01, 0, 0}},
    };
    for (Cas &c : cas) {
        // The short header stays at six bytes; the other cases get the record after their header.
        if (c.octets.size() >= 12)
            c.octets.insert(c.octets.end(), record.begin(), record.end());
        AbandonneReglagesMarques();
        EcritFichier(CheminDefauts(), c.octets);
        AttributsElement a = AttributsZero();
        AppliqueReglageMarque(&a, 43);
        EXPECT_EQ(GetNbReglagesMarques(), -1) << c.nom;
        EXPECT_EQ(GetMotParametreMarque(&a, 36), 0) << c.nom;
        // With no table loaded, writing must leave the file alone, so a file this code doesn't
        // recognise is never overwritten.
        EcritReglagesMarques();
        EXPECT_EQ(LitFichier(CheminDefauts()), c.octets) << c.nom << ": the file is kept";
    }
}

TEST_F(DefautsMarques, ForgettingAKindKeepsTheOthersInOrder)
{
    AttributsElement a = AttributsZero();
    for (int16_t genre : {8, 43, 57}) {
        // Each record carries its own kind in W0, so a later check can tell whether the contents
        // moved together with the kind.
        SetMotParametreMarque(&a, 0, (uint16_t)genre);
        EnregistreReglageMarque(&a, genre);
    }
    SetMotParametreMarque(&a, 0, 4300);
    EnregistreReglageMarque(&a, 43); // saved again: the same record
    EXPECT_EQ(GenresTable(), (std::vector<uint16_t>{8, 43, 57}));
    OublieReglageMarque(43);
    // Kind 44 has no record, so forgetting it must change nothing.
    OublieReglageMarque(44);
    EXPECT_EQ(GenresTable(), (std::vector<uint16_t>{8, 57}));
    ReglageMarque r;
    ASSERT_TRUE(GetReglageMarqueIndex(1, &r));
    // Kind 57 moved from index 2 to index 1, and its first slot still reads 57, so the whole
    // record moved.
    EXPECT_EQ(r.cases[0], 57);
    OublieReglagesMarques();
    // Forgetting everything leaves a loaded table with 0 records, not -1. That is why the next
    // write replaces the file with a bare 12-byte header instead of leaving it alone.
    EXPECT_EQ(GetNbReglagesMarques(), 0);
    EcritReglagesMarques();
    EXPECT_EQ(LitFichier(CheminDefauts()).size(), 12u) << "an emptied table is written empty";
}

TEST(Appogiatures, TheGraceBlockIsTheRecordsOwnStorage)
{
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{60, 40320, 0}});
    const int16_t slot = GetOuCreeAttributsElement(f.portee, 0);
    ASSERT_GE(slot, 0);
    PetitesNotesAttributs bloc;
    ASSERT_TRUE(GetPetitesNotesAttributs(f.portee, slot, &bloc));
    EXPECT_FALSE(GetPetitesNotesAttributs(f.portee, (int16_t)(slot + 1), &bloc));
    for (int k = 0; k < 3; k++) {
        // The entries differ by index: the third field runs 2, 3, 4 and only the last has its
        // second field set, which the checks on numero and prefixe below rely on.
        bloc.notes[k] = PetiteNoteAttributs{1, (uint8_t)(k == 2), (int8_t)(k + 2), 2, 1, 0xFF, 0, 0};
    }
    bloc.uniteDuree = 16;
    bloc.barrees = 1;
    bloc.cachees = 0;
    bloc.hampesBas = 1;
    bloc.decalage = -40;
    SetPetitesNotesAttributs(f.portee, slot, &bloc);
    const AttributsElement *a = GetAttributsSlot(f.portee, slot);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GetNbAppogiatures(a), 3);
    EXPECT_EQ(GetNbChiffresElement(f.portee, &((EltPortee *)*(*f.portee)->elements)[0]), 3);
    EXPECT_EQ(a->chiffres[2].prefixe, 1) << "after the note";
    EXPECT_EQ(a->chiffres[1].numero, 3);
    EXPECT_EQ(a->reglagesChiffrage, 32) << "the share value is not part of the drawing's block";
    EXPECT_EQ(a->reglagesChiffrage2[0], 16);
    PetitesNotesAttributs relu;
    ASSERT_TRUE(GetPetitesNotesAttributs(f.portee, slot, &relu));
    // The comparison covers the whole block, unused entries included. That works because the first
    // read filled bloc before the test changed part of it.
    EXPECT_EQ(memcmp(&relu, &bloc, sizeof bloc), 0);
}

TEST(Appogiatures, SixteenAtMostAndDeletingOneFreesTheLastSlot)
{
    AttributsElement a;
    InitAttributsElement(nullptr, &a);
    // A nonzero value in a field outside the array makes an overrun by the deletion visible in the
    // comparisons below.
    a.deviation = 33;
    for (int k = 0; k < kNbAppogiatures; k++)
        ASSERT_EQ(AjouteAppogiatureAttributs(&a, 0, (int8_t)k, 2), k);
    EXPECT_EQ(AjouteAppogiatureAttributs(&a, 0, 20, 2), -1);
    EXPECT_EQ(GetNbAppogiatures(&a), 16);
    AttributsElement avant = a;
    // Entries 5 to 15 each move up one place, so the entry numbered 5 lands at index 4 and index
    // 15 becomes free.
    SupprimeChiffre(&a, 4);
    EXPECT_EQ(GetNbAppogiatures(&a), 15);
    EXPECT_EQ(a.chiffres[15].utilise, 0);
    EXPECT_EQ(a.chiffres[4].numero, 5) << "later entries move up";
    EXPECT_EQ(memcmp(&a, &avant, offsetof(AttributsElement, chiffres)), 0);
    EXPECT_EQ(memcmp((const char *)&a + offsetof(AttributsElement, deviation),
                     (const char *)&avant + offsetof(AttributsElement, deviation),
                     sizeof a - offsetof(AttributsElement, deviation)),
              0)
        << "the record's other fields are untouched";
}

TEST(Appogiatures, ListLines)
{
    AttributsElement a;
    InitAttributsElement(nullptr, &a);
    for (int k = 0; k < kNbAppogiatures; k++)
        AjouteAppogiatureAttributs(&a, 0, 0, 2);
    a.chiffres[0] = ChiffreBasse{1, 1, 2, 1, 4, 3, {1, 1}};  // after, D, sharp, /4, ,3, plus, brackets
    a.chiffres[1].alteration = 9;                          // flat with the extra flag
    a.chiffres[2].alteration = 3;
    char nomD[32], nomC[32], ligne[128];
    // The expected names come from the same formatter as the list, so the test doesn't depend on
    // how notes are named. The D is the main note 60 plus the entry's interval of 2.
    FormateNomNote(62, 1, -99, nomD);
    FormateNomNote(60, 9, -99, nomC);

    // Lines are numbered from 1 while entries are indexed from 0. The sign is > for a grace note
    // after the main note and < for one before it.
    LigneAppogiature(&a, 0, 60, ligne, sizeof ligne);
    EXPECT_EQ(std::string(ligne), std::string("1 > (") + nomD + " ),3  /4 # +");
    LigneAppogiature(&a, 1, 60, ligne, sizeof ligne);
    EXPECT_EQ(std::string(ligne), std::string("2 < ") + nomC + " ") << "spelling 9 adds no flat";
    LigneAppogiature(&a, 2, 60, ligne, sizeof ligne);
    EXPECT_EQ(ligne[strlen(ligne) - 1], 'b');
    LigneAppogiature(&a, 15, 60, ligne, sizeof ligne);
    // A reverse search limited to position 0 tests only whether the line starts with this text.
    EXPECT_EQ(std::string(ligne).rfind("16 ", 0), 0u);
    char court[6];
    // The size includes the terminating null, so six bytes leave room for five characters.
    LigneAppogiature(&a, 0, 60, court, sizeof court);
    EXPECT_EQ(std::string(court), "1 > (") << "cut to the buffer";
}

TEST(Appogiatures, TheFirstGraceNoteTakesTheRememberedSettings)
{
    AttributsElement modele;
    InitAttributsElement(nullptr, &modele);
    modele.reglagesChiffrage = 200;
    modele.reglagesChiffrage2[0] = 8;
    modele.reglagesChiffrage2[1] = 1;
    modele.reglagesChiffrage2[2] = 0;
    modele.reglagesChiffrage2[3] = 1;
    // The settings are kept outside any record, which is how the fresh record below can receive
    // them.
    RetientReglagesAppogiatures(&modele);

    AttributsElement a;
    InitAttributsElement(nullptr, &a);
    ASSERT_EQ(AjouteAppogiatureAttributs(&a, 0, 2, 2), 0);
    EXPECT_EQ(a.reglagesChiffrage, 200);
    EXPECT_EQ(a.reglagesChiffrage2[0], 8);
    EXPECT_EQ(a.reglagesChiffrage2[2], 0);
    // 300 differs from the remembered 200, so a second grace note that copied the settings again
    // would be caught.
    a.reglagesChiffrage = 300;
    ASSERT_EQ(AjouteAppogiatureAttributs(&a, 0, 4, 2), 1);
    EXPECT_EQ(a.reglagesChiffrage, 300) << "only the first grace note takes them";
    // Remembering again replaces the earlier settings, so the value read back is 300 and no longer
    // 200.
    RetientReglagesAppogiatures(&a);
    ReglagesAppogiatures r;
    GetReglagesAppogiaturesRetenus(&r);
    EXPECT_EQ(r.valeur, 300);
}

}  // namespace bre_marques_element_test
