/*
 * Exercises the list of base sounds: substitutes, names, replacements and the scan cache kept
 * between openings. A small base is built in the test folders, and FermeBaseSon, whatever its name
 * suggests, leaves it loaded again. Tests therefore change files or settings on disk first, call
 * FermeBaseSon, and only then query the list. The list is global, so answers reflect the latest
 * load. The cache tests give the cache file a known old time before reloading, and read from that
 * time whether it was reused or written again.
 */
#include "BaseSonTestSupport.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreLangue.h"
#include "KitsPercussion.h"
#include "ListeSonsBase.h"
#include "SINSTRUM.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>
#include <utime.h>

namespace liste_sons_base_test {

namespace
{

// Builds a percussion number: set 3, note 40 gives 20000 + 375 + 40 = 20415.
int32_t Percu(int set, int note) { return 20000 + 125 * set + note; }

std::string DossierInstalle() { return DossierFixtures() + "REDedor/Fix.sdb/"; }
std::string CheminCache() { return std::string(GetDossierReglages()) + "REDedor/Cache/Fix-FileCache.dat"; }

// The fixture opened through the installation, as at start-up.
void OuvreFixture(const std::vector<RessourceFixture> &sons, const std::vector<RessourceFixture> &kits = {})
{
    PrepareDossiersBase();
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with whatever
    // is loaded.
    ASSERT_TRUE(CreeBaseFixture("Fix", "2.0.0", sons, kits));
    ASSERT_TRUE(FermeBaseSon());
}

TEST(ListeSonsBase, PercussionSubstituteScoresSameNoteNearestSetFirst)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    // Wanted: note 40 of set 3. Scores: set 2 note 40 = 129, set 4 note 40
    // = 257, set 0 note 41 = 0 x 10000 + 10 + 512 = 522.
    OuvreFixture({Son(7300)}, {Son(Percu(4, 40)), Son(Percu(0, 41)), Son(Percu(2, 40))});
    // 20415 is exactly 125 away from both 20290 (set 2) and 20540 (set 4), so numeric distance
    // could not decide. The scores do, 129 against 257.
    EXPECT_EQ(ChercheSonSubstitut(Percu(3, 40), false), Percu(2, 40));
    EXPECT_EQ(ChercheSonSubstitut(Percu(4, 40), false), Percu(4, 40));
    // Set 5 is absent, and the same note in set 4 wins over the other candidates. The next line
    // has no candidate with note 60 and stays in its own set.
    EXPECT_EQ(ChercheSonSubstitut(Percu(5, 40), false), Percu(4, 40));
    EXPECT_EQ(ChercheSonSubstitut(Percu(0, 60), false), Percu(0, 41));
    // Pitched numbers (and the pitched-only flag) take the largest listed
    // base sound below.
    EXPECT_EQ(ChercheSonSubstitut(7350, false), 7300);
    // A pitched sound is not its own substitute, unlike the percussion case above. No base sound
    // lies below 7300, so the answer is 0.
    EXPECT_EQ(ChercheSonSubstitut(7300, false), 0);
    // With the flag set the scores are not used: the largest number below 20415 is 20290, which is
    // set 2, note 40.
    EXPECT_EQ(ChercheSonSubstitut(Percu(3, 40), true), Percu(2, 40));
}

TEST(ListeSonsBase, PercussionSubstituteWithoutTheNearerSet)
{
    OuvreFixture({Son(7300)}, {Son(Percu(4, 40)), Son(Percu(0, 41))});
    EXPECT_EQ(ChercheSonSubstitut(Percu(3, 40), false), Percu(4, 40)); // 257 beats 522
}

TEST(ListeSonsBase, NamesComeFromTheLanguageKitAndNamedOnlySoundsFillTheGaps)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    OuvreFixture({Son(0, "Piano res"), Son(7300, "Flute res"), Son(7350, "Odd one")}, {Son(Percu(0, 36))});
    int16_t i = ChercheSonBase(7300);
    ASSERT_GE(i, 0);
    EXPECT_STREQ(GetSonIndex(i).nom, "Flute");
    // The unary plus hands the macro a promoted copy of the value instead of a reference to the
    // structure's field.
    EXPECT_EQ(+GetSonIndex(i).genre, (uint32_t)kGenreSon);
    // Not in list 1018: the resource's name, and a renamed kind.
    SonBase odd = GetSonIndex(ChercheSonBase(7350));
    EXPECT_STREQ(odd.nom, "Odd one");
    EXPECT_EQ(+odd.genre, (uint32_t)kGenreSonRenomme);
    // 7400 (Recorder) is only named: it plays 7300.
    SonBase nomme = GetSonIndex(ChercheSonBase(7400));
    EXPECT_EQ(+nomme.genre, (uint32_t)kGenreSonNomme);
    EXPECT_EQ(+nomme.indexFichier, -1);
    // 7350 is the nearer lower number, yet the sound played is 7300, so the source is not simply
    // the closest base sound.
    EXPECT_EQ(+nomme.source, 7300);
    EXPECT_STREQ(nomme.nom, "Recorder");
    // The language list names 128 sounds, among them 0 and 7300. Only 7350 and the percussion
    // sound 20036 come on top.
    EXPECT_EQ(GetNbSonsBase(), 128 + 2);
    // Sorted by number.
    for (int16_t k = 1; k < GetNbSonsBase(); k++)
        EXPECT_LE(GetNumeroSonIndex(k - 1), GetNumeroSonIndex(k));
    char nom[kLongueurNomSon];
    EXPECT_TRUE(GetNomSonProche(20036, nom));
    EXPECT_STREQ(nom, "Bass Drum 1");
    // This search works by hundreds: 7356 goes to 7300, although 7350 is closer. The plain nearest
    // search below does find 7350.
    EXPECT_TRUE(GetNomSonProcheCentaine(7356, nom));
    EXPECT_STREQ(nom, "Flute");
    // A short buffer takes what fits of the same nearest name.
    char court[4];
    // Four bytes hold three letters and the terminator, so "Odd one" becomes "Odd".
    EXPECT_TRUE(GetNomBaseSonProche(7356, court, sizeof court));
    EXPECT_STREQ(court, "Odd");
    EXPECT_TRUE(UtiliseFichierSon(7300));
    // 7400 is listed by name only and 4242 is not listed at all. Both answer false, so the result
    // does not tell whether a number is known.
    EXPECT_FALSE(UtiliseFichierSon(7400));
    EXPECT_FALSE(UtiliseFichierSon(4242));
}

TEST(ListeSonsBase, NearestNameOfAnEmptyListIsUnknown)
{
    char nom[kLongueurNomSon];
    EXPECT_FALSE(GetNomSonProche(100, nom));
    EXPECT_STREQ(nom, "???");
    EXPECT_FALSE(GetNomBaseSonProche(100, nom, 8));
    EXPECT_STREQ(nom, "???");
    EXPECT_EQ(ChercheSonBase(100), -1);
    EXPECT_EQ(ChercheSonSubstitut(Percu(1, 1), false), 0);
}

TEST(ListeSonsBase, TextsAndReplacementFile)
{
    PrepareDossiersBase();
    RessourceFixture texte = {TELO_FOURCC('S', 'T', 'R', 'c'), 7300, "", TexteC("A wooden flute.")};
    ASSERT_TRUE(CreeBaseFixture("Fix", "2.0.0", {Son(7300), Son(100), texte}, {Son(Percu(8, 36)), Son(Percu(8, 38))}));
    FILE *f = OuvreFichierPrefs("Fix.cfg", "w");
    ASSERT_NE(f, nullptr);
    // Each line holds a number and its replacement. The line starting with -5 does not keep the
    // next one from being read.
    fputs("100 7300\n-5 3\n21036 20000\n", f); // a whole kit: set 8 → set 0
    fclose(f);
    // The table is read when the base is loaded, so the file must be written before this call.
    ASSERT_TRUE(FermeBaseSon());
    EXPECT_TRUE(GetTableRemplacementsPresente());
    EXPECT_EQ(SonAvecTexte(7300), 1);
    EXPECT_EQ(SonAvecTexte(100), 0);
    char t[64];
    GetTexteSon(7300, t, sizeof t);
    EXPECT_STREQ(t, "A wooden flute.");
    // The size includes the terminator: 6 leaves five characters.
    GetTexteSon(7300, t, 6);
    EXPECT_STREQ(t, "A woo");
    EXPECT_EQ(+GetSonIndex(ChercheSonBase(100)).remplacement, 7300);
    EXPECT_EQ(+GetSonIndex(ChercheSonBase(7300)).remplacement, -1);
    // The pair 21036 20000 moves the set and keeps the note: 21036 becomes 20036, and 21038, which
    // no line mentions, becomes 20038.
    EXPECT_EQ(+GetSonIndex(ChercheSonBase(Percu(8, 36))).remplacement, 20036);
    EXPECT_EQ(+GetSonIndex(ChercheSonBase(Percu(8, 38))).remplacement, 20038);

    // A document's sound-base instruments follow the table; a guarded
    // number stays unless forced, and a later base edition keeps all.
    SDoc doc;
    memset(&doc, 0, sizeof doc);
    doc.natif.codeBaseSons = 0xFFFF;
    PartitionHdl partition = (PartitionHdl)NewHandleMemClear(sizeof(Partition), TELO_FOURCC('t', 'e', 's', 't'));
    Instrument *ins = (Instrument *)NewPtrMemClear(4 * sizeof(Instrument), TELO_FOURCC('t', 'e', 's', 't'));
    (*partition)->instruments = ins;
    (*partition)->nbInstruments = 4;
    // In turn: a number in the table, one absent from the base, a guarded number, and a percussion
    // note covered by the whole-kit line.
    const int32_t numeros[4] = {100, 150, 5201, Percu(8, 38)};
    for (int i = 0; i < 4; i++) {
        ins[i].sonBase = 1;
        ins[i].numeroSon = numeros[i];
    }
    doc.nbPartitions = 1;
    doc.listePartitions = &partition;
    RemplaceSonsDocument(&doc, false, false);
    EXPECT_EQ(ins[0].numeroSon, 7300);
    EXPECT_EQ(ins[1].numeroSon, 7300); // the nearest lower sound's replacement
    EXPECT_EQ(ins[2].numeroSon, 5201);
    EXPECT_EQ(ins[3].numeroSon, 20038);
    ins[0].numeroSon = 100;
    // Only the document's base code differs from the first call, where 100 was replaced. With 7
    // the instrument keeps its number even though the last argument is now true.
    doc.natif.codeBaseSons = 7;
    RemplaceSonsDocument(&doc, false, true);
    EXPECT_EQ(ins[0].numeroSon, 100);
    DisposePtrMem((Ptr)ins);
    DisposeHandleMem((Handle)partition);
}

std::vector<unsigned char> Cache() { return ReadFileBytes(CheminCache()); }

// Stamps the cache with a fixed past time. A rewrite then shows up even when it happens within the
// same second as the previous one.
void VieillitCache()
{
    struct utimbuf t = {1000000000, 1000000000};
    ASSERT_EQ(utime(CheminCache().c_str(), &t), 0);
}

// True only if the file exists with a time other than the stamp, so VieillitCache must run before
// the reload under test.
bool CacheReecrit()
{
    struct stat st;
    return stat(CheminCache().c_str(), &st) == 0 && st.st_mtime != 1000000000;
}

// The cache holds sound 0: its name tells the language kit it was written
// with.
TEST(ListeSonsBase, ScanCacheHeaderAndReuse)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    OuvreFixture({Son(0), Son(7300)}, {Son(Percu(0, 36))});
    std::vector<unsigned char> c = Cache();
    // Marks, 272 and 78, language 1, two files (the main file is not kept).
    const unsigned char tete[] = {0x70, 0x09, 0x01, 0x10, 0x00, 0x4E, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02};
    ASSERT_GE(c.size(), sizeof tete);
    EXPECT_EQ(std::vector<unsigned char>(c.begin(), c.begin() + 12), std::vector<unsigned char>(tete, tete + 12));
    // Files, sound count, sounds, kit list size, the ten kits.
    EXPECT_EQ(c.size(), 12 + 2 * 272 + 4 + 3 * 78 + 4 + 10 * 134u);
    VieillitCache();
    ASSERT_TRUE(FermeBaseSon());
    EXPECT_FALSE(CacheReecrit());
    // The cache was not rewritten, so these answers show that sounds, kits and file links are all
    // restored from it.
    EXPECT_GE(ChercheSonBase(7300), 0);
    EXPECT_EQ(GetNbKits(), 10);
    EXPECT_TRUE(UtiliseFichierSon(Percu(0, 36)));
}

TEST(ListeSonsBase, ScanCacheRejectedByTimeDeletionOrLanguage)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    OuvreFixture({Son(0), Son(7300)}, {Son(Percu(0, 36))});
    VieillitCache();
    ASSERT_TRUE(FermeBaseSon());
    ASSERT_FALSE(CacheReecrit());
    // A changed file time.
    VieillitCache();
    // Any time that differs from the one recorded for the file is enough; its contents have not
    // changed.
    struct utimbuf t = {1200000000, 1200000000};
    ASSERT_EQ(utime((DossierInstalle() + "Sons.rsr").c_str(), &t), 0);
    ASSERT_TRUE(FermeBaseSon());
    EXPECT_TRUE(CacheReecrit());
    // A deleted file: its sounds go.
    VieillitCache();
    ASSERT_EQ(remove((DossierInstalle() + "Kits.rsl").c_str()), 0);
    ASSERT_TRUE(FermeBaseSon());
    EXPECT_TRUE(CacheReecrit());
    EXPECT_EQ(ChercheSonBase(Percu(0, 36)), -1);
    // Another interface language.
    VieillitCache();
    SetLangueInterface(3);
    ASSERT_TRUE(FermeBaseSon());
    EXPECT_TRUE(CacheReecrit());
    // Byte 7 is the low byte of the language in the header, which shows that the new cache carries
    // the new language.
    EXPECT_EQ(Cache()[7], 3);
}

struct Corruption {
    const char *nom;
    size_t position; // from the start of the first sound record when >= 0
    // Chooses the origin of position: true counts from the first sound record, false from the
    // start of the file.
    bool dansSons;
    std::vector<unsigned char> octets;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes.
void PrintTo(const Corruption &c, std::ostream *os) { *os << c.nom; }

class CacheHostile : public ::testing::TestWithParam<Corruption>
{
};

TEST_P(CacheHostile, IsRejectedAndRewritten)
{
    OuvreFixture({Son(0), Son(7300)}, {Son(Percu(0, 36))});
    std::vector<unsigned char> c = Cache();
    const Corruption &k = GetParam();
    // Header, two file records and the sound count come first: 12 + 544 + 4 = 560.
    size_t debut = k.dansSons ? 12 + 2 * 272 + 4 : 0;
    ASSERT_LE(debut + k.position + k.octets.size(), c.size());
    // Bytes are overwritten in place and the file keeps its length, so the rejection must come
    // from the values and not from the size.
    memcpy(&c[debut + k.position], k.octets.data(), k.octets.size());
    ASSERT_TRUE(WriteFileBytes(CheminCache(), c.data(), c.size()));
    VieillitCache();
    ASSERT_TRUE(FermeBaseSon());
    EXPECT_TRUE(CacheReecrit());
    // The sounds must be back with their file, which proves that the resource files were scanned
    // again after the cache was refused.
    EXPECT_GE(ChercheSonBase(7300), 0);
    EXPECT_TRUE(UtiliseFichierSon(7300));
}

std::vector<unsigned char> Rempli(size_t n, unsigned char v) { return std::vector<unsigned char>(n, v); }

// Each case breaks one rule of the format. A count of 0x7FFF files would need 32767 x 272 bytes,
// far more than the file holds; file index bytes 05 00 exceed a two-file table in either byte
// order; the fills leave no zero byte to end a name; and 0x0111 announces records of 273 bytes
// instead of 272. The case names become test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Corruptions, CacheHostile,
                         ::testing::Values(Corruption{"FileCountPastTheEnd", 8, false, {0x00, 0x00, 0x7F, 0xFF}},
                                           Corruption{"NoFile", 8, false, {0, 0, 0, 0}},
                                           Corruption{"FileIndexOutOfTable", 0, true, {0x05, 0x00}},
                                           Corruption{"UnterminatedSoundName", 8, true, Rempli(64, 'x')},
                                           Corruption{"UnterminatedFileName", 14, false, Rempli(256, 'y')},
                                           Corruption{"OtherRecordSize", 2, false, {0x01, 0x11}}),
                         [](const ::testing::TestParamInfo<Corruption> &i) { return std::string(i.param.nom); });

} // namespace

}  // namespace liste_sons_base_test
