// Necks: the installed neck files, neck files read and written, the tuning
// search, and the neck reference blocks of score files (a user neck
// embedded once per save, an embedded neck joining the table, hostile
// string counts).
#include "BreManches.h"

#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "TestSupport.h"
#include "OctetsEcritsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace bre_manches_test {

namespace {

using Octets = std::vector<unsigned char>;

// Builds a neck with the same name in both languages and one string per pitch, in the given order.
// Zeroing the whole struct also clears the unused strings and the ends of the name buffers, which
// the byte comparison of a neck read back relies on. The pitches must fit in strings, as no bound
// is checked.
MancheGuitare Manche(int32_t id, uint8_t origin, const char *nom, std::vector<int16_t> hauteurs)
{
    MancheGuitare m;
    memset(&m, 0, sizeof m);
    m.id = id;
    m.origin = origin;
    snprintf(m.name, sizeof m.name, "%s", nom);
    snprintf(m.nameFR, sizeof m.nameFR, "%s", nom);
    for (int16_t h : hauteurs)
        m.strings[m.stringCount++] = {h, 12, 0};
    return m;
}

// Takes the neck by value so that a temporary can be passed, since AjouteManche wants an address.
// A failed ASSERT leaves only this helper, not the calling test.
void Ajoute(MancheGuitare m) { ASSERT_TRUE(AjouteManche(&m)); }

template <typename F> Octets Ecrit(F ecrit) { return OctetsEcrits(ecrit); }

// Runs lit with the bytes opened as a file in memory. Reads and DonneesEpuisees checks belong
// inside lit, while that file is open.
template <typename F> void Lit(const Octets &o, F lit)
{
    Handle h = NewHandleMem((Size)o.size(), TELO_FOURCC('t', 'e', 's', 't'));
    // An empty vector may have a null data pointer, which memcpy must not be given.
    if (!o.empty())
        memcpy(*h, o.data(), o.size());
    OpenHandleFileRead(h);
    DebutLectureBornee();
    lit();
    // The reader works on the handle's block, so it is closed before the block is freed.
    CloseHandleFileRead();
    DisposeHandleMem(h);
}

// The file name matters to callers: a neck file without a name key takes its name from it.
std::string Fichier(const std::string &nom, const std::string &texte)
{
    const std::string chemin = TestPath(nom.c_str());
    FILE *f = fopen(chemin.c_str(), "w");
    fputs(texte.c_str(), f);
    fclose(f);
    return chemin;
}

class Manches : public AvecKitAnglais {
protected:
    // The neck table is shared by all tests, so each one must leave it empty for the next.
    void TearDown() override { LibereManches(); }
};

} // namespace

TEST_F(Manches, InstalledNecksLoadWithTheStandardGuitarFirstOfTheBuiltIns)
{
    ChargeManches();
    // A lower bound, so that installing further necks does not break the test.
    ASSERT_GE(GetNbManches(), 6);
    const MancheGuitare *g = GetManche(ChercheManche(0));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->stringCount, 6);
    const int16_t attendu[6] = {64, 59, 55, 50, 45, 40};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(g->strings[i].pitch, attendu[i]);
        EXPECT_EQ(g->strings[i].frets, 20);
    }
    EXPECT_EQ(GetNbCordesManche(1), 4);
    const MancheGuitare *banjo = GetManche(ChercheManche(3));
    ASSERT_NE(banjo, nullptr);
    EXPECT_EQ(banjo->strings[4].firstFret, 5);
    EXPECT_EQ(GetManche(ChercheManche(2))->mode, 1);
    EXPECT_EQ(GetManche(ChercheManche(2))->stringCount, 10);
    // An unknown id gives -1, distinct from a neck with no strings.
    EXPECT_EQ(GetNbCordesManche(12345), -1);
    char nom[200];
    GetNomManche(ChercheManche(0), nom, sizeof nom);
    EXPECT_STREQ(nom, "Guitar");
}

TEST_F(Manches, NeckFilesFallBackOnTheFileNameAndKeepSixteenStrings)
{
    std::string texte = "{\n\tID 77\n";
    // Seventeen strings are written, with pitches 40 to 56. Sixteen are kept, so the last one is
    // 40 + 15 = 55 and pitch 56 is dropped.
    for (int i = 0; i < 17; i++)
        texte += "\t{\n\t\tPch " + std::to_string(40 + i) + "\n\t\tNb 12\n\t}\n";
    texte += "}\n";
    MancheGuitare m;
    ASSERT_TRUE(LitFichierManche(Fichier("Mando.nck", texte).c_str(), &m));
    EXPECT_STREQ(m.name, "Mando");
    EXPECT_STREQ(m.nameFR, "Mando");
    EXPECT_EQ(m.id, 77);
    EXPECT_EQ(m.stringCount, 16);
    EXPECT_EQ(m.strings[15].pitch, 55);

    // Written back, zero values leave their keys out and read back the same.
    MancheGuitare b = Manche(9, 0, "Five", {62, 57, 53, 48, 43});
    b.strings[4].firstFret = 5;
    b.mode = 0;
    const std::string chemin = TestPath("Five.nck");
    ASSERT_EQ(SauveFichierManche(chemin.c_str(), &b), 1);
    FILE *f = fopen(chemin.c_str(), "r");
    char contenu[2000] = "";
    // Reading one byte less than the buffer leaves room for the terminator, placed at the count
    // fread returns.
    contenu[fread(contenu, 1, sizeof contenu - 1, f)] = 0;
    fclose(f);
    EXPECT_EQ(std::string(contenu).find("Mode"), std::string::npos);
    EXPECT_EQ(std::string(contenu).find("Transpose"), std::string::npos);
    MancheGuitare relu;
    ASSERT_TRUE(LitFichierManche(chemin.c_str(), &relu));
    // Compares every byte, so the reader must also leave zero in whatever the file does not
    // mention, such as the unused strings.
    EXPECT_EQ(memcmp(&relu, &b, sizeof b), 0);
    // The folder "absent" does not exist, so the file cannot be created and the save reports 0.
    EXPECT_EQ(SauveFichierManche(TestPath("absent/x.nck").c_str(), &b), 0);
}

// The order is by origin, then by id: user neck 9 comes before built-ins 2 and 5, although 5 was
// added first. The "* " prefix is added to the displayed name and is not part of the stored one.
TEST_F(Manches, UserNecksSortFirstAndShowTheirMark)
{
    Ajoute(Manche(5, 0, "B5", {40}));
    Ajoute(Manche(9, 1, "U9", {40}));
    Ajoute(Manche(2, 0, "B2", {40}));
    ASSERT_EQ(GetNbManches(), 3);
    EXPECT_EQ(GetManche(0)->id, 9);
    EXPECT_EQ(GetManche(1)->id, 2);
    char nom[100];
    GetNomManche(0, nom, sizeof nom);
    EXPECT_STREQ(nom, "* U9");
}

TEST_F(Manches, TuningSearchPrefersBuiltInsUnlessTheMatchIsTheFallbackId)
{
    const int16_t guitare[6] = {76, 71, 67, 62, 57, 52}; // E B G D A E an octave up
    ChargeManches();
    // Each pitch is 12 above the guitar's, 76 against 64 down to 52 against 40, so the search must
    // accept a tuning shifted by an octave.
    EXPECT_EQ(ChercheMancheAccordage(6, guitare), 0);
    const int16_t aucun[6] = {61, 61, 61, 61, 61, 61};
    EXPECT_EQ(ChercheMancheAccordage(6, aucun), kMancheDefautAccordage);

    LibereManches();
    Ajoute(Manche(kMancheDefautAccordage, 0, "Fallback", {64, 59, 55, 50, 45, 40}));
    // Differs from the wanted tuning only in its last string, 41 instead of 40, so it must not
    // match. That leaves the built-in with the fallback id and user neck 321, and the user neck
    // wins.
    Ajoute(Manche(1500, 0, "Other", {64, 59, 55, 50, 45, 41}));
    Ajoute(Manche(321, 1, "Mine", {64, 59, 55, 50, 45, 40}));
    EXPECT_EQ(ChercheMancheAccordage(6, guitare), 321);
}

TEST_F(Manches, ASaveEmbedsEachUserNeckOnceAndAReadAddsIt)
{
    Ajoute(Manche(700, 1, "Five", {62, 57, 53, 48, 43}));
    Ajoute(Manche(0, 0, "Guitar", {64, 59, 55, 50, 45, 40}));
    // Forgets which necks have already been embedded. Every save has to start with this call,
    // otherwise a neck written by an earlier save would get only a bare reference.
    EffaceManchesEcrits();
    const Octets o = Ecrit([] {
        EcritManche(700);
        EcritManche(700);
        EcritManche(700);
        EcritManche(0);
        EcritManche(kManchePiano);
    });
    // One definition (5 bytes of id and flag, four one-byte empty strings
    // but the two names, three shorts, five strings) and four bare ones.
    const size_t definition = 5 + (1 + 4) + 1 + (1 + 4) + 1 + 6 + 5 * 6;
    // A definition takes 5 + 5 + 1 + 5 + 1 + 6 + 30 = 53 bytes and the four bare references 5
    // each, 73 in all.
    ASSERT_EQ(o.size(), definition + 4 * 5);
    // The flag follows the four-byte id: 1 when a definition comes next, 0 for a bare reference.
    // The next two flags are at 53 + 4 and 53 + 9.
    EXPECT_EQ(o[4], 1);
    EXPECT_EQ(o[definition + 4], 0);
    EXPECT_EQ(o[definition + 9], 0);

    // A second save embeds it again.
    EffaceManchesEcrits();
    EXPECT_EQ(Ecrit([] { EcritManche(700); }).size(), definition);

    // Neck 700 is removed from the table first, so finding it afterwards proves that it came from
    // the bytes.
    LibereManches();
    Ajoute(Manche(0, 0, "Guitar", {64, 59, 55, 50, 45, 40}));
    std::vector<int32_t> ids;
    Lit(o, [&] {
        for (int i = 0; i < 5; i++)
            ids.push_back(LitManche());
        EXPECT_FALSE(DonneesEpuisees());
    });
    EXPECT_EQ(ids, (std::vector<int32_t>{700, 700, 700, 0, kManchePiano}));
    const MancheGuitare *m = GetManche(ChercheManche(700));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->origin, 1);
    EXPECT_EQ(m->stringCount, 5);
    EXPECT_EQ(m->strings[4].pitch, 43);
    EXPECT_STREQ(m->name, "Five");
    // Five references, three of them to the same neck, add a single entry beside the guitar; the
    // piano adds none.
    EXPECT_EQ(GetNbManches(), 2);
}

TEST_F(Manches, AnEmbeddedNeckAlreadyLoadedKeepsTheLoadedDefinition)
{
    Ajoute(Manche(700, 1, "Five", {62, 57, 53, 48, 43}));
    EffaceManchesEcrits();
    const Octets o = Ecrit([] { EcritManche(700); });
    LibereManches();
    // Same id as the embedded neck but another name and two strings, so the checks below can tell
    // which definition survived.
    Ajoute(Manche(700, 1, "Mine", {40, 45}));
    Lit(o, [] { EXPECT_EQ(LitManche(), 700); });
    ASSERT_EQ(GetNbManches(), 1);
    EXPECT_STREQ(GetManche(0)->name, "Mine");
    EXPECT_EQ(GetManche(0)->stringCount, 2);
}

TEST_F(Manches, EmbeddedStringCountsAreBounded)
{
    // Writes a definition by hand in the order a save uses. The announced count n and the number
    // of strings really present are separate, so the two can disagree.
    auto bloc = [](int16_t n, int16_t presentes) {
        return Ecrit([&] {
            WriteLong(800);
            WriteCar(1);
            for (int k = 0; k < 4; k++)
                WriteString("N");
            WriteShort(0);
            WriteShort(0);
            WriteShort(n);
            for (int16_t i = 0; i < presentes; i++) {
                WriteShort(40 + i);
                WriteShort(12);
                WriteShort(0);
            }
            WriteCar(0x5A); // what follows the block
        });
    };
    // Twenty strings: sixteen kept, the rest read through.
    Lit(bloc(20, 20), [] {
        EXPECT_EQ(LitManche(), 800);
        // Getting the marker back shows that the four strings beyond the sixteenth were consumed
        // too; otherwise whatever follows a neck in a score would be read from the wrong place.
        EXPECT_EQ(LitU8(), 0x5A);
        EXPECT_FALSE(DonneesEpuisees());
    });
    ASSERT_GE(ChercheManche(800), 0);
    EXPECT_EQ(GetManche(ChercheManche(800))->stringCount, 16);
    EXPECT_EQ(GetManche(ChercheManche(800))->strings[15].pitch, 55);
    // Empties the table so that the final count reflects only the negative case.
    LibereManches();
    // A negative count makes the data unusable and adds nothing.
    Lit(bloc(-3, 0), [] {
        LitManche();
        EXPECT_TRUE(DonneesEpuisees());
    });
    EXPECT_EQ(GetNbManches(), 0);
}

}  // namespace bre_manches_test
