// The folder last used for each kind of document: the default folders, the
// table carried across runs in chemins.cfg (its bytes, a foreign file, an
// entry whose folder is gone at exit) and the kind that names the current
// folder. Each test runs in its own process, so a forgotten table stands
// for the next run of the program.
#include "BreChemins.h"

#include "BreDossiers.h"
#include "../preferences/InstallationTestSupport.h"

#include "Paths.h"
#include "StandardFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace bre_chemins_test {

using namespace installation;

namespace {

const OSType kParo = TELO_FOURCC('P', 'A', 'R', 'O');

std::string Courant()
{
    char c[kTeloMaxFolderPath + 1] = "";
    GetNomCheminCourant(c);
    std::string s = c;
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s;
}

std::string CheminDe(int16_t dossier)
{
    char c[kTeloMaxFolderPath + 1] = "";
    return GetCheminDossier(dossier, c, sizeof c) ? std::string(c) : std::string();
}

std::string Cfg() { return std::string(GetDossierReglages()) + "chemins.cfg"; }

struct Chemins : ::testing::Test {
    void SetUp() override
    {
        Demarre(Racine());
        OublieChemins();
    }
};

int32_t Long(const std::vector<unsigned char> &b, size_t i)
{
    return (int32_t)((uint32_t)b[i] | (uint32_t)b[i + 1] << 8 | (uint32_t)b[i + 2] << 16 | (uint32_t)b[i + 3] << 24);
}

} // namespace

TEST_F(Chemins, EachKindStartsInItsOwnFolder)
{
    FixeDossierTypeDocument(kParo);
    EXPECT_EQ(Courant(), CheminDe(kDosParoles));
    EXPECT_NE(Courant().find("Zelvor Documents/Export/Lyrics/"), std::string::npos) << Courant();
    EXPECT_EQ(TeloFindPathNameFromID(TeloGetDefaultPathGet()), CheminDe(kDosParoles) );
    EXPECT_EQ(TeloFindPathNameFromID(TeloGetDefaultPathPut()), CheminDe(kDosParoles));

    FixeDossierTypeDocument(TELO_FOURCC('Z', 'Z', 'Z', 'Z'));
    EXPECT_EQ(Courant(), CheminDe(kDosMusique)) << "a kind never seen opens in the Music folder";
    // A score opens in the demos folder when there is one, else in the
    // Music folder, not in the folder that happened to be current.
    for (OSType partition : {TELO_FOURCC('M', 'U', 'S', 'L'), TELO_FOURCC('J', 'U', 'K', 'E')}) {
        const std::string ailleurs = TestPath("ailleurs/");
        Dossier(ailleurs);
        ASSERT_EQ(chdir(ailleurs.c_str()), 0);
        FixeDossierTypeDocument(partition);
        EXPECT_EQ(Courant(), CheminDe(CheminDe(kDosDemos).empty() ? kDosMusique : kDosDemos));
    }

    const std::string ici = TestPath("ici/");
    Dossier(ici);
    ASSERT_EQ(chdir(ici.c_str()), 0);
    FixeDossierTypeDocument(kTypeDocumentCourant);
    EXPECT_EQ(Courant(), ici);
    MemoriseDossierTypeDocument(kTypeDocumentCourant);
    EXPECT_EQ(GetDossierTypeDocument(kTypeDocumentCourant), 0) << "the current folder's kind is never recorded";
}

TEST_F(Chemins, ARecordedFolderSurvivesARestartInTheFilesForm)
{
    const std::string ailleurs = TestPath("paroles ailleurs/");
    Dossier(ailleurs);
    FixeDossierTypeDocument(kParo);
    ASSERT_EQ(chdir(ailleurs.c_str()), 0);
    MemoriseDossierTypeDocument(kParo);
    MemoriseDossierTypeDocument(kTypeDocumentCourant);
    ASSERT_EQ(EcritChemins(), noErr);

    // Magic 0x15620003 and the count in host order, then for every entry
    // its kind (the first default 'EXGR' stored as "RGXE") and a 1024-byte
    // block: 22 defaults, 'CURE' not among them.
    const std::vector<unsigned char> b = LitOctets(Cfg());
    ASSERT_GE(b.size(), 6u);
    EXPECT_EQ(std::vector<unsigned char>(b.begin(), b.begin() + 4), (std::vector<unsigned char>{0x03, 0x00, 0x62, 0x15}));
    const int n = b[4] | b[5] << 8;
    EXPECT_EQ(n, 22);
    EXPECT_EQ(b.size(), 6u + 1028u * (size_t)n);
    EXPECT_EQ(std::string(b.begin() + 6, b.begin() + 10), "RGXE");
    bool trouve = false;
    for (int i = 0; i < n; i++)
        if (Long(b, 6 + 1028 * (size_t)i) == (int32_t)kParo) {
            trouve = true;
            EXPECT_STREQ((const char *)&b[10 + 1028 * (size_t)i], ailleurs.c_str());
        }
    EXPECT_TRUE(trouve);

    OublieChemins();
    ASSERT_EQ(chdir("/"), 0);
    FixeDossierTypeDocument(kParo);
    EXPECT_EQ(Courant(), ailleurs);
}

TEST_F(Chemins, AFolderGoneAtExitLeavesAFileThatStillReads)
{
    const std::string parti = TestPath("parti/"), reste = TestPath("reste/");
    Dossier(parti);
    Dossier(reste);
    const OSType nouveau = TELO_FOURCC('Q', 'Q', 'Q', 'Q');
    ASSERT_EQ(chdir(parti.c_str()), 0);
    MemoriseDossierTypeDocument(kParo);
    ASSERT_EQ(chdir(reste.c_str()), 0);
    MemoriseDossierTypeDocument(nouveau);
    ASSERT_EQ(rmdir(parti.c_str()), 0);
    ASSERT_EQ(EcritChemins(), noErr);
    EXPECT_EQ(LitOctets(Cfg()).size(), 6u + 1028u * 23u) << "every kind keeps its block";

    OublieChemins();
    FixeDossierTypeDocument(kParo);
    EXPECT_EQ(Courant(), CheminDe(kDosParoles)) << "the lost folder gives way to the default";
    FixeDossierTypeDocument(nouveau);
    EXPECT_EQ(Courant(), reste) << "the entry after it is read in its place";
}

TEST_F(Chemins, AForeignOrEmptyFileLeavesTheDefaults)
{
    const std::string ailleurs = TestPath("ailleurs/");
    Dossier(ailleurs);
    std::vector<unsigned char> entree(1028, 0);
    const uint32_t k = kParo;
    memcpy(entree.data(), &k, 4);
    memcpy(entree.data() + 4, ailleurs.c_str(), ailleurs.size());
    const std::vector<unsigned char> tetes[] = {
        {0x04, 0x00, 0x62, 0x15, 0x01, 0x00}, // another magic
        {0x03, 0x00, 0x62, 0x15, 0x00, 0x00}, // no entry
        {0x03, 0x00, 0x62, 0x15, 0xFF, 0xFF}, // a negative count
    };
    for (const auto &t : tetes) {
        std::vector<unsigned char> f = t;
        f.insert(f.end(), entree.begin(), entree.end());
        EcritOctets(Cfg(), f);
        OublieChemins();
        FixeDossierTypeDocument(kParo);
        EXPECT_EQ(Courant(), CheminDe(kDosParoles)) << (int)t[0] << " " << (int)t[4];
    }
    // A stored path that no longer exists gives a new kind the documents
    // folder; a count larger than the file stops at its end.
    std::vector<unsigned char> f = {0x03, 0x00, 0x62, 0x15, 0x05, 0x00};
    std::vector<unsigned char> perdu(1028, 0);
    const uint32_t q = TELO_FOURCC('Q', 'Q', 'Q', 'Q');
    memcpy(perdu.data(), &q, 4);
    memcpy(perdu.data() + 4, "/nowhere/at/all/", 16);
    f.insert(f.end(), perdu.begin(), perdu.end());
    f.insert(f.end(), entree.begin(), entree.end());
    EcritOctets(Cfg(), f);
    OublieChemins();
    FixeDossierTypeDocument(q);
    EXPECT_EQ(Courant(), CheminDe(kDosZelvorDocuments));
    FixeDossierTypeDocument(kParo);
    EXPECT_EQ(Courant(), ailleurs);
}

}  // namespace bre_chemins_test
