// The viewer's cache names, copies into the cache and its log: names that
// exist or appear are never overwritten, block copies end on an empty read,
// and no log file exists while logging is off.
#include "Paths.h"
#include "PlugInCache.h"
#include "PlugInEtat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plug_in_cache_test {

namespace {

// Reads the whole file as raw bytes through stream iterators. A file that cannot be opened gives
// an empty string rather than an error, so a missing file and an empty one look the same to the
// caller.
std::string Lit(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Replaces whatever the file held. The stream closes on return, so the bytes are on disk before
// the code under test opens the file.
void Ecrit(const std::string &chemin, const std::string &octets)
{
    std::ofstream f(chemin, std::ios::binary);
    f << octets;
}

// The viewer state, the name counter, the cache folder and the log switch all outlive a test, so
// SetUp resets each of them before moving into a new folder of its own.
struct CachePlugInTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    std::string dossier;
    void SetUp() override
    {
        PlugInEffaceEtat(etat, nullptr);
        PlugInFixeCompteurCache(0);
        PlugInOublieDossierCache();
        PlugInFixeLog(false);
        const char *tmp = getenv("TMPDIR");
        std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/cacheXXXXXX";
        // mkdtemp writes the final name over its template, so it needs a writable buffer ending in
        // a zero byte; a std::string's c_str() would not do.
        std::vector<char> m(base.begin(), base.end());
        m.push_back(0);
        dossier = mkdtemp(m.data());
        ASSERT_EQ(0, TeloSetCurrentDir(dossier.c_str()));
    }
};

TEST_F(CachePlugInTest, NamesPresentAreSkippedAndTheCounterOnlyGrows)
{
    Ecrit(dossier + "/F00000000.zel", "old 0");
    Ecrit(dossier + "/F00000001.zel", "old 1");
    char nom[64];
    ASSERT_TRUE(PlugInNomCache(nom, sizeof nom, "zel"));
    EXPECT_STREQ("F00000002.zel", nom);
    // Starting from 0, names 0 and 1 are taken and 2 is free; the counter then stands on 3, the
    // next number to try.
    EXPECT_EQ(3u, PlugInGetCompteurCache());
    // What was there is untouched, and the new name exists (empty), so a
    // second call cannot hand it out again.
    EXPECT_EQ("old 0", Lit(dossier + "/F00000000.zel"));
    EXPECT_EQ("old 1", Lit(dossier + "/F00000001.zel"));
    ASSERT_TRUE(PlugInNomCache(nom, sizeof nom, "zel"));
    EXPECT_STREQ("F00000003.zel", nom);
}

TEST_F(CachePlugInTest, ALinkPlantedAtTheNextNameIsNotFollowed)
{
    Ecrit(dossier + "/victim", "keep");
    // The link itself must count as a name in use. Opening it for writing would have emptied
    // victim, which is read back at the end.
    ASSERT_EQ(0, symlink((dossier + "/victim").c_str(), (dossier + "/F00000000.mid").c_str()));
    char nom[64];
    ASSERT_TRUE(PlugInNomCache(nom, sizeof nom, "mid"));
    EXPECT_STREQ("F00000001.mid", nom);
    EXPECT_EQ("keep", Lit(dossier + "/victim"));
}

TEST_F(CachePlugInTest, CopiesEndOnTheFirstShortBlock)
{
    // The counts fit blocks of 102400 bytes: 204800 is two full blocks and then an empty read,
    // 102401 a full block and one byte, while 5 and 0 end on their first read.
    struct Cas {
        size_t taille;
        int32_t lectures;
    } cas[] = {{204800, 3}, {0, 1}, {102401, 2}, {5, 1}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.taille);
        std::string source = dossier + "/src";
        // From the second case on the folder already exists and the call simply fails; Ecrit then
        // replaces the source left by the case before.
        mkdir(source.c_str(), 0700);
        std::string octets(c.taille, 0);
        // i * 7 alone repeats every 256 bytes, which would make all 102400-byte blocks alike. The
        // i / 251 term shifts them: byte 0 is 0 but byte 102400 is 151, so a block written twice
        // or out of order shows.
        for (size_t i = 0; i < c.taille; i++)
            octets[i] = (char)(i * 7 + i / 251);
        Ecrit(source + "/score.zel", octets);
        PlugInEffaceEtat(etat, nullptr);
        snprintf(etat->nomFichier, sizeof etat->nomFichier, "score.zel");
        ASSERT_EQ(0, TeloSetCurrentDir(dossier.c_str()));
        PlugInFixeDossierCache();
        char nom[64];
        ASSERT_TRUE(PlugInNomCache(nom, sizeof nom, "zel"));
        // Puts the current directory back to a known place before the copy, so the check at the
        // end of the loop tells where the copy leaves it.
        ASSERT_EQ(0, TeloSetCurrentDir(dossier.c_str()));
        ASSERT_TRUE(PlugInCopieDansCache(etat, source.c_str(), nom));
        EXPECT_EQ(1, etat->enCache);
        EXPECT_EQ(c.lectures, PlugInGetLecturesCopieCache());
        // The folder is joined to the name with nothing between them, so it has to come with its
        // own trailing separator.
        EXPECT_EQ(octets, Lit(std::string(PlugInGetDossierCache()) + nom));
        char ici[1024];
        ASSERT_NE(nullptr, TeloGetCurrentDir(ici, sizeof ici));
        EXPECT_EQ(dossier, std::string(ici).substr(0, dossier.size()));
    }
}

TEST_F(CachePlugInTest, AMissingSourceLeavesTheCacheFlagClear)
{
    // The source is missing both ways: with no source folder given, and with a folder that does
    // not exist.
    snprintf(etat->nomFichier, sizeof etat->nomFichier, "absent.zel");
    etat->enCache = 0;
    EXPECT_FALSE(PlugInCopieDansCache(etat, nullptr, "F00000000.zel"));
    EXPECT_EQ(0, etat->enCache);
    EXPECT_FALSE(PlugInCopieDansCache(etat, (dossier + "/nowhere").c_str(), "F00000000.zel"));
}

TEST_F(CachePlugInTest, TheLogIsWrittenOnlyWhileSwitchedOn)
{
    PlugInFixeDossierLog(dossier.c_str());
    PlugInLog("PlugInLoadDoc on %8lx '%s'", 0x10L, "a.zel");
    EXPECT_NE(0, access((dossier + "/ZelvorMusicPlugin.txt").c_str(), F_OK));
    PlugInFixeLog(true);
    // A message longer than any line buffer is cut, not written past it.
    std::string long_(10000, 'x');
    PlugInLog("%s|%s", "first", long_.c_str());
    PlugInLog("second %d", 2);
    std::string log = Lit(dossier + "/ZelvorMusicPlugin.txt");
    EXPECT_NE(std::string::npos, log.find(":first|xxx"));
    EXPECT_NE(std::string::npos, log.find(":second 2\n"));
    // The long message alone has 10000 characters, so a log under 6000 proves the cut, and the
    // line after it still arrives whole.
    EXPECT_LT(log.size(), 6000u);
    PlugInFixeLog(false);
}

} // namespace

}  // namespace plug_in_cache_test
