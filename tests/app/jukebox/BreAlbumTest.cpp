// Album archives: three documents packed and read back item by item, with
// and without the offset index; heads that claim more items than the file
// holds, old descriptions, hostile lengths, and writes that cannot finish.
#include "BreArchiveAlbum.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreJukeboxListe.h"
#include "BreRapports.h"
#include "EntreesHostilesTestSupport.h"
#include "Memory.h"
#include "Paths.h"
#include "TailleFichiersLimiteeTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace bre_album_test {

namespace {

// Report texts in the order they were raised. It sits outside the fixture because the installed
// sink receives nothing but the report, and it outlives a test, so SetUp empties it.
std::vector<std::string> sRapports;

// Takes the place of the report sink during a test. A report without text is kept as an empty
// string, since a std::string cannot be built from a null pointer, and the report's own default
// answer goes back to the caller.
int16_t Enregistre(const Rapport *r)
{
    sRapports.push_back(r->texte ? r->texte : "");
    return r->reponseDefaut;
}

// Works on a real folder with a docs/ subfolder. Ajoute keeps contenus and liste in step, so
// contenus[i] holds the bytes of list entry i, and the tests compare what comes out of an archive
// with both. The current file, the album index and the report sink live outside the fixture, which
// is why TearDown puts them back.
struct AlbumTest : ::testing::Test {
    ListeJukebox liste;
    std::string dossier;
    PuitsRapports ancien = nullptr;
    std::vector<std::vector<unsigned char>> contenus;

    void SetUp() override
    {
        memset(&liste, 0, sizeof liste);
        InitListeJukebox(&liste);
        dossier = TestPath("album");
        ASSERT_EQ(system(("mkdir -p '" + dossier + "/docs'").c_str()), 0);
        // The tests name archives without a folder and then look for them under dossier, so this
        // must come before SaisitChemin fills the list's folder.
        ASSERT_EQ(chdir(dossier.c_str()), 0);
        int16_t v = 0;
        int32_t id = 0;
        SaisitChemin(&v, liste.folder, &id);
        liste.folderId = id;
        sRapports.clear();
        ancien = InstallePuitsRapports(Enregistre);
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test early with its archive still open; closing it here keeps
        // it from becoming the next test's current file.
        if (GetFichierCourantFILE())
            CloseFile();
        LibereIndexAlbum();
        InstallePuitsRapports(ancien);
        InitListeJukebox(&liste);
    }
    // A document of `taille` bytes in docs/, listed with a title.
    void Ajoute(const char *nom, size_t taille)
    {
        std::vector<unsigned char> octets(taille);
        // The size shifts the pattern, so documents of different sizes start differently: 100
        // bytes start with 100, 70000 with 112 (70000 modulo 256). The pattern repeats only after
        // 256 bytes, so data read a few bytes off do not match.
        for (size_t i = 0; i < taille; i++)
            octets[i] = (unsigned char)(i * 7 + taille);
        ASSERT_TRUE(WriteFileBytes(dossier + "/docs/" + nom, octets.data(), octets.size()));
        contenus.push_back(octets);
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", nom);
        snprintf(e.folder, sizeof e.folder, "%s/docs/", dossier.c_str());
        e.duration = (int32_t)taille;
        // Above 2147483647, so the date needs all 32 bits of an unsigned field.
        e.infoDate = 3800000000u + (uint32_t)taille;
        snprintf(e.title, sizeof e.title, "Title of %s", nom);
        snprintf(e.note, sizeof e.note, "note %zu", taille);
        snprintf(e.album, sizeof e.album, "Album");
        e.workTime = 12;
        e.protected_ = 1;
        e.categories[0] = 0x01FFFFFF;
        e.categories[1] = e.categories[2] = 0xFFFFFFFF;
        e.soundBaseEdition = 3;
        e.textColour = 9;
        e.markCount = 2;
        e.markKind = 6;
        // Inserting at count appends, which keeps the list in the order of contenus.
        ASSERT_TRUE(InsereEntreeListe(liste.count, &e, &liste));
    }
    // Reads from the current position, so it has to follow a successful LitEntreeAlbum directly:
    // that call leaves the file at the first byte of the item's data.
    std::vector<unsigned char> LitDonnees(int32_t taille)
    {
        std::vector<unsigned char> o((size_t)taille);
        ReadBlock(o.data(), taille);
        return o;
    }
    // The description length of an item as the writer lays it out.
    static int32_t LongueurDescription(const EntreeJukebox &e)
    {
        // A text takes a one-byte length up to 254 characters and three bytes from 255 on: "note
        // 100" takes 9 bytes, an empty text 1.
        auto texte = [](const char *s) { return (int32_t)strlen(s) + (strlen(s) < 255 ? 1 : 3); };
        // For one.zel of 100 bytes: 17 for name, duration and size, 9 for the note, 1 for the
        // empty bar sequence, 1 fixed, 17 for the title, 4 for four empty texts, 6 for the album
        // and 29 fixed, 84 in all. With its data the item takes 184 bytes, so the second one
        // starts at 10 + 184 = 194.
        return 2 + (int32_t)strlen(e.fileName) + 4 + 4 + texte(e.note) + texte(e.barSequence) + 1 + texte(e.title) +
               texte(e.author) + texte(e.comment) + texte(e.webPage) + texte(e.email) + texte(e.album) + 4 + 1 +
               12 + 8 + 4;
    }
};

TEST_F(AlbumTest, ThreeDocumentsReadBackItemByItem)
{
    // The sizes cover a single byte and a length that does not fit in 16 bits (70000).
    Ajoute("one.zel", 100);
    Ajoute("two.mus", 70000);
    Ajoute("three.mid", 1);
    ASSERT_TRUE(EcritArchiveAlbum("set.zea", &liste));
    const std::vector<unsigned char> octets = ReadFileBytes(dossier + "/set.zea");
    // Ten bytes, high byte first: the tag "zea ", the version 0x0103 in two bytes and the count 3
    // in four. The first item therefore starts at offset 10.
    const unsigned char tete[] = {0x7A, 0x65, 0x61, 0x20, 0x01, 0x03, 0x00, 0x00, 0x00, 0x03};
    ASSERT_GE(octets.size(), sizeof tete);
    EXPECT_EQ(memcmp(octets.data(), tete, sizeof tete), 0);

    ASSERT_TRUE(OpenFile("set.zea", "rb"));
    IndexeArchiveAlbum();
    ASSERT_EQ(GetNbEntreesAlbum(), 3);
    EXPECT_EQ(GetOffsetEntreeAlbum(0), 10);
    for (int32_t i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        const EntreeJukebox &source = *GetEntreeJukebox(&liste, (int16_t)i);
        if (i > 0) {
            EXPECT_EQ(GetOffsetEntreeAlbum(i) - GetOffsetEntreeAlbum(i - 1),
                      LongueurDescription(*GetEntreeJukebox(&liste, (int16_t)(i - 1))) +
                          (int32_t)contenus[i - 1].size());
        }
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        ASSERT_TRUE(LitEntreeAlbum(i, &e));
        // The stored name comes back in itemTitle, not in fileName.
        EXPECT_STREQ(e.itemTitle, source.fileName);
        EXPECT_EQ(e.duration, source.duration);
        EXPECT_EQ(e.infoDate, source.infoDate);
        EXPECT_STREQ(e.title, source.title);
        EXPECT_STREQ(e.note, source.note);
        EXPECT_STREQ(e.album, "Album");
        EXPECT_EQ(e.workTime, 12);
        EXPECT_EQ(e.protected_, 1);
        EXPECT_EQ(memcmp(e.categories, source.categories, sizeof e.categories), 0);
        EXPECT_EQ(e.soundBaseEdition, 3);
        EXPECT_EQ(e.textColour, 9);
        EXPECT_EQ(e.markCount, 2);
        EXPECT_EQ(e.markKind, 6);
        ASSERT_EQ(e.fileSize, (int32_t)contenus[i].size());
        EXPECT_EQ(LitDonnees(e.fileSize), contenus[i]);
    }
    EXPECT_FALSE(LitEntreeAlbum(3, nullptr));
    EXPECT_FALSE(LitEntreeAlbum(-1, nullptr));

    // Without the index the reader skips to the item: the same description,
    // the same data.
    EntreeJukebox avec;
    // Both entries are zeroed first because memcmp below compares whole structures, including
    // padding and fields the reader leaves alone.
    memset(&avec, 0, sizeof avec);
    ASSERT_TRUE(LitEntreeAlbum(2, &avec));
    const int32_t position = GetPos();
    LibereIndexAlbum();
    EXPECT_EQ(GetNbEntreesAlbum(), 0);
    EntreeJukebox sans;
    memset(&sans, 0, sizeof sans);
    // The file still stands at item 2's data, so the read without an index has to find its own way
    // from the head.
    ASSERT_TRUE(LitEntreeAlbum(2, &sans));
    EXPECT_EQ(memcmp(&avec, &sans, sizeof avec), 0);
    EXPECT_EQ(GetPos(), position);
    EXPECT_EQ(LitDonnees(sans.fileSize), contenus[2]);
    CloseFile();
}

// The archive's head with its count changed.
void ChangeNombre(const std::string &chemin, int32_t nombre)
{
    // The count occupies bytes 6 to 9, high byte first, so 5 becomes 00 00 00 05. The archive must
    // hold at least its ten-byte head.
    std::vector<unsigned char> o = ReadFileBytes(chemin);
    o[6] = (unsigned char)(nombre >> 24);
    o[7] = (unsigned char)(nombre >> 16);
    o[8] = (unsigned char)(nombre >> 8);
    o[9] = (unsigned char)nombre;
    ASSERT_TRUE(WriteFileBytes(chemin, o.data(), o.size()));
}

TEST_F(AlbumTest, ItemsTheHeadClaimsButTheFileLacksFailToRead)
{
    Ajoute("a.zel", 10);
    Ajoute("b.zel", 20);
    Ajoute("c.zel", 30);
    ASSERT_TRUE(EcritArchiveAlbum("short.zea", &liste));
    // Three items are present and five are claimed: item 2 still reads, while 3 and 4 would start
    // at the end of the file.
    ChangeNombre(dossier + "/short.zea", 5);
    EntreeJukebox e;
    for (bool index : {true, false}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(OpenFile("short.zea", "rb"));
        if (index)
            IndexeArchiveAlbum();
        memset(&e, 0, sizeof e);
        EXPECT_TRUE(LitEntreeAlbum(2, &e));
        EXPECT_FALSE(LitEntreeAlbum(3, &e));
        EXPECT_FALSE(LitEntreeAlbum(4, &e));
        LibereIndexAlbum();
        CloseFile();
    }
    // Counts no file of this size can hold, or below zero, index nothing.
    for (int32_t nombre : {0x7FFFFFFF, -1, 0}) {
        ChangeNombre(dossier + "/short.zea", nombre);
        ASSERT_TRUE(OpenFile("short.zea", "rb"));
        IndexeArchiveAlbum();
        EXPECT_EQ(GetNbEntreesAlbum(), 0) << nombre;
        // Item 0's bytes are intact here; the count alone makes the read fail.
        EXPECT_FALSE(LitEntreeAlbum(0, &e)) << nombre;
        CloseFile();
    }
}

TEST_F(AlbumTest, OldAndHostileDescriptions)
{
    // A version 256 item: name, duration, size and data only. Then a name
    // longer than the title field, and a negative name length.
    ASSERT_TRUE(OpenFile("old.zea", "wb"));
    WriteBlock("zea ", 4);
    WriteShort(256);
    WriteLong(3);
    WriteShort(5);
    WriteBlock("x.mus", 5);
    WriteLong(42);
    WriteLong(3);
    WriteBlock("abc", 3);
    const std::string long_(900, 'n');
    WriteShort(900);
    WriteBlock(long_.data(), 900);
    WriteLong(1);
    WriteLong(0);
    WriteShort(-4);
    WriteLong(1);
    WriteLong(0);
    ASSERT_TRUE(CloseFile());

    ASSERT_TRUE(OpenFile("old.zea", "rb"));
    EntreeJukebox e;
    memset(&e, 0, sizeof e);
    // A marker for a field version 256 does not store: it must still be 77 after the read, as
    // infoDate must still be 0.
    e.categories[0] = 77;
    ASSERT_TRUE(LitEntreeAlbum(0, &e));
    EXPECT_STREQ(e.itemTitle, "x.mus");
    EXPECT_EQ(e.duration, 42);
    EXPECT_EQ(e.fileSize, 3);
    EXPECT_EQ(e.infoDate, 0u);
    EXPECT_EQ(e.categories[0], 77u);
    memset(&e, 0, sizeof e);
    ASSERT_TRUE(LitEntreeAlbum(1, &e));
    EXPECT_EQ(strlen(e.itemTitle), (size_t)kLongueurNomAlbumMax);
    // The name is cut to fit, yet all 900 bytes must be consumed, or the duration would be read
    // from the middle of the name.
    EXPECT_EQ(e.duration, 1);
    EXPECT_FALSE(LitEntreeAlbum(2, &e));
    CloseFile();

    // A well-formed head for one item except for the tag's third letter. The write below drops the
    // literal's closing zero, leaving exactly ten bytes.
    const char pasAlbum[] = "zeb \x01\x03\x00\x00\x00\x01";
    ASSERT_TRUE(WriteFileBytes(dossier + "/other.zea", pasAlbum, sizeof pasAlbum - 1));
    ASSERT_TRUE(OpenFile("other.zea", "rb"));
    IndexeArchiveAlbum();
    EXPECT_EQ(GetNbEntreesAlbum(), 0);
    EXPECT_FALSE(LitEntreeAlbum(0, &e));
    CloseFile();
}

TEST_F(AlbumTest, AnArchiveThatCannotBeFinishedLeavesTheOldOne)
{
    Ajoute("a.zel", 10);
    ASSERT_TRUE(EcritArchiveAlbum("kept.zea", &liste));
    const std::vector<unsigned char> avant = ReadFileBytes(dossier + "/kept.zea");
    Ajoute("b.zel", 10);
    EntreeJukebox *b = GetEntreeJukebox(&liste, 1);
    // The list now names a file that docs/ does not hold, so writing fails on the second item,
    // after the first was found.
    snprintf(b->fileName, sizeof b->fileName, "missing.zel");
    EXPECT_FALSE(EcritArchiveAlbum("kept.zea", &liste));
    ASSERT_EQ(sRapports.size(), 1u);
    EXPECT_EQ(sRapports[0], "File '" + dossier + "/docs/missing.zel' not found, archive is incomplete");
    EXPECT_EQ(ReadFileBytes(dossier + "/kept.zea"), avant);
    // The user's abort after the first item: no message, the old file.
    snprintf(b->fileName, sizeof b->fileName, "b.zel");
    sRapports.clear();
    SetTestAbandonAlbum([]() -> Boolean { return true; });
    EXPECT_FALSE(EcritArchiveAlbum("kept.zea", &liste));
    // Removed before the next case, which has to fail on the size limit and not on the abort.
    SetTestAbandonAlbum(nullptr);
    EXPECT_TRUE(sRapports.empty());
    EXPECT_EQ(ReadFileBytes(dossier + "/kept.zea"), avant);
    // A disk that fills while the data are copied.
    Ajoute("big.zel", 20000);
    {
        // The two 10-byte documents fit well within 8192 bytes, so the limit is met in the 20000
        // bytes of big.zel. The inner block ends the limit before the checks that follow.
        taille_fichiers::TailleFichiersLimitee limite(8192);
        ASSERT_TRUE(limite.Actif());
        EXPECT_FALSE(EcritArchiveAlbum("kept.zea", &liste));
    }
    EXPECT_EQ(ReadFileBytes(dossier + "/kept.zea"), avant);
    // Only docs and kept.zea may remain. ls -A also lists hidden names, so a leftover partial file
    // would raise the count.
    EXPECT_EQ(system(("test $(ls -A '" + dossier + "' | wc -l) -eq 2").c_str()), 0);
}

TEST_F(AlbumTest, DamagedArchivesAreReadWithinTheirBytes)
{
    Ajoute("a.zel", 40);
    Ajoute("b.zel", 3);
    Ajoute("c.zel", 25);
    ASSERT_TRUE(EcritArchiveAlbum("good.zea", &liste));
    const std::string octets = entrees_hostiles::LitTout(dossier + "/good.zea");
    const std::string copie = dossier + "/copy.zea";
    auto lit = [&](const std::string &o) {
        ASSERT_TRUE(entrees_hostiles::EcritTout(copie, o));
        for (bool index : {true, false}) {
            ASSERT_TRUE(OpenFile(copie.c_str(), "rb"));
            if (index)
                IndexeArchiveAlbum();
            // Even the shortest item takes ten bytes (a two-byte name length, a four-byte duration
            // and a four-byte size), which bounds how many a file can hold. Without an index the
            // count is 0.
            EXPECT_LE(GetNbEntreesAlbum(), (int32_t)o.size() / 10);
            // Five tries for three items, so reads past the real end are covered too.
            for (int32_t i = 0; i < 5; i++) {
                EntreeJukebox e;
                memset(&e, 0, sizeof e);
                if (LitEntreeAlbum(i, &e)) {
                    EXPECT_GE(e.fileSize, 0);
                    EXPECT_LE(e.fileSize, (int32_t)o.size());
                }
            }
            LibereIndexAlbum();
            CloseFile();
        }
    };
    entrees_hostiles::ChronoCalcul calcul;
    entrees_hostiles::ChaqueTroncature(octets, lit);
    entrees_hostiles::ChaqueMutation(octets, 31138, 400, lit);
    // A damaged count or length must not send the reader into a long loop; the time covers both
    // sweeps.
    EXPECT_LT(calcul.Secondes(), 5.0);
}

TEST_F(AlbumTest, TheAlbumFlagIsTheModulesOwn)
{
    EXPECT_FALSE(EstAlbumEnCours());
    // The setter returns the value it replaces: false on this first call, true on the next, which
    // also leaves the flag cleared.
    EXPECT_FALSE(FixeAlbumEnCours(true));
    EXPECT_TRUE(EstAlbumEnCours());
    EXPECT_TRUE(FixeAlbumEnCours(false));
    EXPECT_FALSE(EstAlbumEnCours());
}

} // namespace

}  // namespace bre_album_test
