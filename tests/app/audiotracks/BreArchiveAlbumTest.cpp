// Documents read out of album archives built byte by byte as the jukebox
// writes them: three entries (two native scores of two and three bars and
// a text file between them), descriptions of versions 256 and 257, the
// offset index, the batch conversion's album entries, and archives whose
// lengths and sizes lie.
#include "BreArchiveAlbum.h"

#include "BreConversion.h"
#include "BreDocumentSeul.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "LectureTestSupport.h"
#include "OctetsMidiTestSupport.h"
#include "ReglagesGraphiques.h"
#include "VuesDocument.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bre_archive_album_test {

namespace {

using octets_midi::Be16;
using octets_midi::Be32;

std::string Chaine(const std::string &s) { return std::string(1, (char)s.size()) + s; }

// The jukebox's description fields of a version-257 entry.
std::string Infos()
{
    return Be32(3800000000u) + Chaine("note") + Chaine("") + std::string(1, '\0') + Chaine("Title") +
           Chaine("Author") + Chaine("") + Chaine("") + Chaine("") + std::string(1, '\1') + Be32(1) + Be32(2) +
           Be32(3) + Be16(0) + Be16(5) + Be16(0) + Be16(0);
}

std::string Entree(int16_t version, const std::string &nom, const std::string &document)
{
    return Be16((uint32_t)nom.size()) + nom + Be32(1234) + (version > 256 ? Infos() : std::string()) +
           Be32((uint32_t)document.size()) + document;
}

std::string Tete(int16_t version, int32_t nombre) { return "zea " + Be16((uint16_t)version) + Be32((uint32_t)nombre); }

std::string Score(int16_t mesures)
{
    DocumentLecture d{mesures, 1};
    AjouteNotes(d.Portee(0), std::vector<ElementTest>(4, ElementTest{60, kTicksNoire, 0}));
    const std::string chemin = TestPath("score.zel");
    EXPECT_TRUE(SauveDocumentNatifChemin(d.doc, chemin.c_str(), 0, false));
    const std::vector<unsigned char> o = ReadFileBytes(chemin);
    unlink(chemin.c_str());
    return std::string(o.begin(), o.end());
}

struct Album : ::testing::Test {
    std::string deux, trois, texte = "plain text, not a score\n";
    std::string chemin;
    void SetUp() override
    {
        deux = Score(2);
        trois = Score(3);
        ASSERT_GT(deux.size(), 100u);
        chemin = TestPath("album.zea");
    }
    void TearDown() override
    {
        if (GetFichierCourantFILE())
            CloseFile();
        LibereIndexAlbum();
    }
    void Ecrit(const std::string &octets) { ASSERT_TRUE(WriteFileBytes(chemin, octets.data(), octets.size())); }
    std::string TroisEntrees(int16_t version)
    {
        return Tete(version, 3) + Entree(version, "two.zel", deux) + Entree(version, "notes.txt", texte) +
               Entree(version, "three.MUS", trois);
    }
    // The bars of entry `index` once loaded, -1 when it does not load.
    int16_t Charge(int32_t index, std::string *titre = nullptr)
    {
        DocumentLecture lu{1, 1};
        EXPECT_TRUE(OpenFile(chemin.c_str(), "rb"));
        const Boolean ok = ChargeDocumentArchiveAlbum(lu.doc, index);
        CloseFile();
        if (titre)
            *titre = lu.doc->titre;
        return ok && lu.doc->partitionCourante ? (*lu.doc->partitionCourante)->nbMesures : (int16_t)-1;
    }
    // The bytes entry `index` copies out, or "refused".
    std::string Extrait(int32_t index)
    {
        const std::string sortie = TestPath("extrait.bin");
        FILE *f = fopen(sortie.c_str(), "wb");
        EXPECT_TRUE(f);
        EXPECT_TRUE(OpenFile(chemin.c_str(), "rb"));
        const Boolean ok = ExtraitDocumentArchiveAlbum(index, f);
        CloseFile();
        fclose(f);
        const std::vector<unsigned char> o = ReadFileBytes(sortie);
        return ok ? std::string(o.begin(), o.end()) : std::string("refused");
    }
};

} // namespace

// Each entry of a three-entry album, with and without descriptions: the
// native scores load under their names, the text file and the indices
// outside the album do not.
TEST_F(Album, LoadsTheNativeEntriesByIndexOnly)
{
    for (int16_t version : {256, 257}) {
        SCOPED_TRACE(version);
        Ecrit(TroisEntrees(version));
        std::string titre;
        EXPECT_EQ(Charge(0, &titre), 2);
        EXPECT_EQ(titre, "two.zel");
        EXPECT_EQ(Charge(1, &titre), -1);
        EXPECT_EQ(titre, "notes.txt");
        EXPECT_EQ(Charge(2), 3);
        EXPECT_EQ(Charge(3), -1);
        EXPECT_EQ(Charge(-1), -1);
    }
}

TEST_F(Album, ExtractsAnEntryByteForByte)
{
    for (int16_t version : {256, 257}) {
        SCOPED_TRACE(version);
        Ecrit(TroisEntrees(version));
        EXPECT_EQ(Extrait(1), texte);
        EXPECT_TRUE(Extrait(2) == trois);
        EXPECT_EQ(Extrait(3), "refused");
    }
}

// With the jukebox's offset index the readers go straight to the entry.
TEST_F(Album, UsesTheJukeboxIndexWhenTheAlbumIsIndexed)
{
    Ecrit(TroisEntrees(257));
    ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
    IndexeArchiveAlbum();
    ASSERT_EQ(GetNbEntreesAlbum(), 3);
    DocumentLecture lu{1, 1};
    EXPECT_TRUE(ChargeDocumentArchiveAlbum(lu.doc, 2));
    EXPECT_EQ((*lu.doc->partitionCourante)->nbMesures, 3);
    EXPECT_FALSE(ChargeDocumentArchiveAlbum(lu.doc, 3));
    CloseFile();
}

TEST_F(Album, LoadingLeavesTheGraphicSettingsAndTheFolder)
{
    Ecrit(TroisEntrees(257));
    const std::string ailleurs = TestPath("ailleurs");
    ASSERT_EQ(mkdir(ailleurs.c_str(), 0700), 0);
    ASSERT_EQ(chdir(ailleurs.c_str()), 0);
    ReglagesGraphiquesCourants.AfficheAmbitus = 1;
    ReglagesGraphiquesCourants.CouleursReglages[3] = 77;
    const ReglagesGraphiques avant = ReglagesGraphiquesCourants;
    for (int32_t index : {0, 1, 7}) {
        Charge(index);
        EXPECT_EQ(memcmp(&avant, &ReglagesGraphiquesCourants, sizeof avant), 0) << index;
        char dossier[4096];
        ASSERT_TRUE(getcwd(dossier, sizeof dossier));
        EXPECT_EQ(std::string(dossier), ailleurs) << index;
    }
}

// The batch conversion opens the entry it is given, into its record that
// no pane holds.
TEST_F(Album, TheConversionLoadsAnAlbumEntry)
{
    Ecrit(TroisEntrees(257));
    InitConfigConversion();
    ASSERT_TRUE(ChargeDocumentConversion(chemin.c_str(), false, nullptr, 2));
    EXPECT_TRUE(EstDocumentSeul(GetDocumentConversion()));
    ASSERT_TRUE(GetPartitionConversion());
    EXPECT_EQ((*GetPartitionConversion())->nbMesures, 3);
    EXPECT_FALSE(ChargeDocumentConversion(chemin.c_str(), false, nullptr, 1));
    FermeDocumentConversion(0);
}

// An entry whose document keeps views loads into a record the model made
// on its own: the views are read past, the score is the entry's.
TEST_F(Album, AnEntryWithViewsLoadsIntoARecordNoPaneHolds)
{
    std::string vues;
    {
        DocumentLecture d{4, 2};
        const int16_t vue = CreeVue(d.doc);
        ASSERT_GE(vue, 0);
        ASSERT_GE(AjoutePorteeVue(d.doc, vue, d.Portee(1)), 0);
        const std::string source = TestPath("vues.zel");
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, source.c_str(), 0, false));
        const std::vector<unsigned char> o = ReadFileBytes(source);
        vues.assign(o.begin(), o.end());
    }
    Ecrit(Tete(257, 2) + Entree(257, "two.zel", deux) + Entree(257, "views.zel", vues));
    DocumentModele *doc = AlloueDocumentModele();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
    EXPECT_TRUE(ChargeDocumentArchiveAlbum(doc, 1));
    CloseFile();
    ASSERT_NE(doc->partitionCourante, nullptr);
    EXPECT_EQ((*doc->partitionCourante)->nbMesures, 4);
    EXPECT_EQ((*doc->partitionCourante)->nbPortees, 2);
    EXPECT_STREQ(doc->titre, "views.zel");
    LibereDocumentModele(doc);
}

// Archives whose head, names or sizes claim more than the file holds, and
// a version the readers do not know: nothing is read past the file, every
// reader answers 0.
TEST_F(Album, HostileArchivesAreRefused)
{
    const std::string nomLong = Be16(30000) + "two.zel";
    const struct {
        const char *cas;
        std::string octets;
        int32_t index;
    } cas[] = {
        {"name longer than the file", Tete(257, 1) + nomLong + Be32(0) + Infos() + Be32(4) + "abcd", 0},
        {"negative name length", Tete(257, 1) + Be16(0xFFF0) + "x" + Be32(0) + Be32(4) + "abcd", 0},
        {"size past the end", Tete(256, 1) + Be16(7) + "two.zel" + Be32(0) + Be32(900000) + deux, 0},
        {"earlier entry's size past the end", Tete(256, 2) + Be16(5) + "a.zel" + Be32(0) + Be32(900000) + deux, 1},
        {"document cut short", Tete(256, 1) + Be16(7) + "two.zel" + Be32(0) + Be32((uint32_t)deux.size()) +
                                    deux.substr(0, deux.size() / 2), 0},
        {"count beyond the entries", Tete(256, 40000) + Entree(256, "two.zel", deux), 1},
        {"version 260", Tete(260, 1) + Entree(257, "two.zel", deux), 0},
        {"not an album", "MThd" + Entree(256, "two.zel", deux), 0},
        {"empty file", "", 0},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        Ecrit(c.octets);
        EXPECT_EQ(Charge(c.index), -1);
        EXPECT_EQ(Extrait(c.index), "refused");
    }
}

}  // namespace bre_archive_album_test
