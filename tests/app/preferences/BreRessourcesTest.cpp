// Interface texts by number, their conversion to UTF-8, the resource
// search and the start-up's resource files, and installing a resource file
// the user opens.
#include "BreRessources.h"

#include "BreAlertes.h"
#include "BreLangue.h"
#include "InstallationTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "Paths.h"
#include "WinterSysErrorBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace bre_ressources_test {

namespace {

using namespace installation;

void IgnoreBoite(const char *) {}

std::string Octets(const char *s) { return std::string(s); }

class Ressources : public ::testing::Test {
protected:
    std::string r;
    void SetUp() override
    {
        WinterSysSetErrorBoxProc(IgnoreBoite);
        r = Racine();
    }
    void TearDown() override { WinterSysSetErrorBoxProc(nullptr); }
    // The application with one English kit whose string file holds these
    // lists, started as the program starts.
    void Demarre(const std::vector<Ressource> &chaines = {})
    {
        Application(r, 7);
        Kit(r, "English", 7, chaines);
        installation::Demarre(r);
        OuvreFichiersRessources();
        ASSERT_TRUE(OuvreKitLangue());
        UtiliseFichierLangue();
    }
    // The 'STR ' 128 text of the file that a search finds first.
    static std::string TexteFichier(int16_t ref)
    {
        const int16_t courant = CurResFile();
        UseResFile(ref);
        Handle h = Get1Resource(TELO_FOURCC('S', 'T', 'R', ' '), 128);
        std::string s = h && *h ? std::string(*h + 3, (size_t)(uint8_t)(*h)[2]) : "";
        UseResFile(courant);
        return s;
    }
};

// Numbers below 500 read 'STR#' 1000, above it 'STR#' 1001; 500, 0 and
// negative numbers, and entries past a list's end, are empty.
TEST_F(Ressources, ApplicationStringsByNumber)
{
    std::vector<std::string> mille(499, "");
    mille[0] = "first";
    mille[498] = "last of 1000";
    Demarre({{TELO_FOURCC('S', 'T', 'R', '#'), 1000, ListeSTR(mille)},
             {TELO_FOURCC('S', 'T', 'R', '#'), 1001, ListeSTR({"first of 1001", "second"})},
             {TELO_FOURCC('S', 'T', 'R', '#'), 1004, ListeSTR({"help"})}});
    const struct {
        int16_t n;
        const char *texte;
    } cas[] = {{1, "first"}, {499, "last of 1000"}, {500, ""}, {501, "first of 1001"}, {502, "second"},
               {503, ""},    {0, ""},               {-3, ""}};
    for (const auto &c : cas)
        EXPECT_STREQ(GetChaineApp(c.n), c.texte) << c.n;
    EXPECT_STREQ(GetChaineAide(1), "help");
    EXPECT_EQ(GetNbChainesSTR(1001), 2);
    // One shared buffer: the next lookup overwrites the last.
    const char *a = GetChaineApp(1);
    GetChaineApp(502);
    EXPECT_STREQ(a, "second");
}

// Texts come from the open resource files only: a kit whose string file
// is missing still opens, and its lookups fall through to the
// application's files below it; a list or entry none of them holds is
// empty.
TEST_F(Ressources, AKitWithoutItsStringFileReadsTheFilesBelow)
{
    EXPECT_STREQ(GetChaineApp(59), "");
    Application(r, 7);
    EcritRessources(r + "Rsrc/AllUniversal.rsr",
                    {Texte("universal"), {TELO_FOURCC('S', 'T', 'R', '#'), 1000, ListeSTR({"from below"})}});
    Kit(r, "English", 7);
    ASSERT_EQ(remove((r + "Rsrc/EnglishStrings.rsr").c_str()), 0);
    installation::Demarre(r);
    OuvreFichiersRessources();
    // English chosen before (a kit without its string file is offered to
    // no one).
    SetLangueInterface(1);
    ASSERT_TRUE(OuvreKitLangue());
    UtiliseFichierLangue();
    EXPECT_LE(gFichierChainesLangue, 0);
    EXPECT_STREQ(GetChaineApp(1), "from below");
    EXPECT_STREQ(GetChaineApp(2), "");
    EXPECT_STREQ(GetChaineApp(501), "");
    EXPECT_STREQ(GetIndChaineUTF(1002, 1), "");
    EXPECT_EQ(GetNbChainesSTR(1002), 0);
}

// Entries are converted from the interface code page to UTF-8: Mac Roman,
// or Shift-JIS for the Japanese interface; 255 characters of three bytes
// each fill the buffer exactly.
TEST_F(Ressources, EntriesAreConvertedToUTF8)
{
    Demarre({{TELO_FOURCC('S', 'T', 'R', '#'), 1000,
              ListeSTR({"caf\x8E", std::string(255, '\xAA'), "\x93\xFA\x96\x7B"})}});
    EXPECT_EQ(Octets(GetChaineApp(1)), "caf\xC3\xA9");
    std::string tm;
    for (int i = 0; i < 255; i++)
        tm += "\xE2\x84\xA2";
    const char *long255 = GetChaineApp(2);
    EXPECT_EQ(strlen(long255), 765u);
    EXPECT_EQ(Octets(long255), tm);
    EXPECT_EQ(Octets(GetIndChaine(1000, 1)), "caf\x8E");
    SetLangueInterface(5);
    EXPECT_EQ(Octets(GetChaineApp(3)), "\xE6\x97\xA5\xE6\x9C\xAC");
    SetLangueInterface(1);

    // In a small buffer the text is cut on a character boundary.
    char petit[6] = "\x8E\x8E\x8E";
    ConvertitTexteLocalEnUTF(petit, sizeof petit);
    EXPECT_EQ(Octets(petit), "\xC3\xA9\xC3\xA9");
}

// The installed English kit over the application's files, as the program
// opens them: one list number serves one purpose, so a list of the kit
// never hides a longer list of another module. The effect curves keep all
// their names (the play palette's knob reads the first), the sample sizes
// of the digital output settings are not the repeat signs, the text pop-up
// puts the title justifications at items 8 to 10, the sound parameter
// dialog's titles are not the mark names nor the chord builder's
// intervals, and the playback errors are not palette help texts.
TEST_F(Ressources, InstalledListsServeTheirOwnModules)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    const struct {
        int16_t liste, n;
        const char *texte;
    } cas[] = {{1140, 1, "Volume"},     {1140, 2, "Stereo position"}, {1140, 11, "Equalizer gain"},
               {1178, 1, "8"},          {1178, 2, "16"},              {1068, 1, "Segno"},
               {1100, 3, "Horizontal"}, {1100, 6, "Turned Down"},     {1041, 1, "Right"},
               {1041, 3, "Centred"},    {1029, 1, "Properties..."},   {1189, 2, "Vibrato"},
               {1003, 2, "hammer-on"},  {1085, 2, "Unison"}};
    for (const auto &c : cas)
        EXPECT_STREQ(GetIndChaineUTF(c.liste, c.n), c.texte) << c.liste << " #" << c.n;
    EXPECT_EQ(GetNbChainesSTR(1140), 11);
    EXPECT_EQ(GetNbChainesSTR(1100), 6);
    EXPECT_EQ(GetNbChainesSTR(1041), 3);
    EXPECT_EQ(GetNbChainesSTR(1029), 1);
    EXPECT_STREQ(GetChaineApp(193), "The sounds of the staff \"%s\" could not be loaded. Playback cannot start.");

}

TEST_F(Ressources, SearchInAListWithFlags)
{
    Demarre({{TELO_FOURCC('S', 'T', 'R', '#'), 1100, ListeSTR({"XYZ", "ABC", "abcdef"})}});
    const struct {
        const char *texte;
        int16_t flags;
        int16_t index;
    } cas[] = {{"abcdef", 3, 2}, {"abcdef", 0, 3}, {"ABCD", 1, 2}, {"abc", 0, 0}, {"xyz", 2, 1}, {"QQ", 3, 0}};
    for (const auto &c : cas)
        EXPECT_EQ(ChercheChaineSTR(1100, c.texte, c.flags), c.index) << c.texte << " " << c.flags;
}

// The start-up files and the version of the kit's string file.
TEST_F(Ressources, StartUpFilesAndVersions)
{
    Demarre();
    EXPECT_EQ(GetVersionRessourcesApp(), 7);
    EXPECT_GT(GetRefBanqueImages(), 0);
    EXPECT_EQ(TexteFichier(GetRefBanqueImages()), "pictures");
    char texte[300];
    EXPECT_EQ(GetChaineRessourceApp(texte, true), 1);
    EXPECT_STREQ(texte, "1.0");
    EXPECT_EQ(GetChaineRessourceApp(texte, false), 1);
    EXPECT_STREQ(texte, "1.0,64bits");
    char nom[256];
    ASSERT_TRUE(GetNomDossierRsrcVersion(nom));
    EXPECT_STREQ(nom, "BRV1.0");
    EXPECT_EQ(CompareVersions("1.2.3a", "1.2.3b1"), -1);
    EXPECT_EQ(CompareVersions("2.0.0", "1.9.9"), 1);
    EXPECT_EQ(CompareVersions("1.0.0", "1.0.0"), 0);
}

// "X.rsrc" held only as R/Rsrc/X.rsr opens; a copy in the user's
// per-version folder comes first.
TEST_F(Ressources, UserCopyComesBeforeTheInstallation)
{
    Demarre();
    char reglages[kTeloMaxFolderPath + 1];
    ASSERT_TRUE(GetCheminDossier(kDosReglagesUtilisateur, reglages, sizeof reglages));
    const std::string perso = std::string(reglages) + "Rsrc/BRV1.0/";
    ASSERT_EQ(CreeCheminComplet(perso.c_str()), noErr);
    for (const char *nom : {"Sample", "Other"})
        EcritRessources(r + "Rsrc/" + nom + ".rsr", {Texte("installed")});
    EcritRessources(perso + "Sample.rsr", {Texte("mine")});
    const struct {
        const char *nom;
        const char *texte;
    } cas[] = {{"Other.rsrc", "installed"}, {"Sample.rsrc", "mine"}, {"Sample.rsr", "mine"}};
    for (const auto &c : cas) {
        const int16_t ref = OuvreFichierRessourceApp(c.nom);
        ASSERT_GT(ref, 0) << c.nom;
        EXPECT_EQ(TexteFichier(ref), c.texte) << c.nom;
        CloseResFile(ref);
    }
    EXPECT_LT(OuvreFichierRessourceApp("Absent.rsrc"), 0);
}

// A missing shared file is reported once and start-up goes on; without
// the sound file the process ends.
TEST_F(Ressources, MissingStartUpFiles)
{
    Application(r, 7, false);
    installation::Demarre(r);
    RemetAZeroRapportsErreurs();
    OuvreFichiersRessources();
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("AllUniversal.rsr"), std::string::npos);
    EXPECT_EQ(GetVersionRessourcesApp(), 7);
    EXPECT_GT(GetRefBanqueImages(), 0);
}

TEST_F(Ressources, MissingSoundFileEndsTheProcess)
{
    Application(r, 7, true, false);
    installation::Demarre(r);
    EXPECT_EXIT(OuvreFichiersRessources(), ::testing::ExitedWithCode(1), "SonVezav");
}

// A resource file the user opens is copied into the per-version folder
// under the name the Resource Manager opens, and the kit reopened; a file
// of another kind is left alone.
TEST_F(Ressources, InstallingAUserResourceFile)
{
    Demarre();
    const std::string source = TestPath("Extra.rsrc");
    EcritRessources(TestPath("Extra.rsr"), {Texte("extra")});
    ASSERT_EQ(rename(TestPath("Extra.rsr").c_str(), source.c_str()), 0);
    EXPECT_TRUE(PriseEnCompteFichierRessource(source.c_str(), 0, 0));
    char reglages[kTeloMaxFolderPath + 1];
    ASSERT_TRUE(GetCheminDossier(kDosReglagesUtilisateur, reglages, sizeof reglages));
    const std::string copie = std::string(reglages) + "Rsrc/BRV1.0/Extra.rsr";
    EXPECT_EQ(LitOctets(copie), LitOctets(source));
    const int16_t ref = OuvreFichierRessourceApp("Extra.rsrc");
    ASSERT_GT(ref, 0);
    EXPECT_EQ(TexteFichier(ref), "extra");
    EXPECT_EQ(GetLangueInterface(), 1);

    EcritOctets(TestPath("notes.txt"), {'x'});
    EXPECT_FALSE(PriseEnCompteFichierRessource(TestPath("notes.txt").c_str(), 0, 0));
}

// Copying between folders: a missing "rsr" file may be held as "rsr.rsf".
TEST_F(Ressources, CopyBetweenFolders)
{
    const std::string a = TestPath("a/"), b = TestPath("b/");
    Dossier(a);
    Dossier(b);
    EcritOctets(a + "Kit.rsr.rsf", {1, 2, 3});
    EXPECT_EQ(CopieFichierRessource(kTeloVolume, RegisterFolderPath(a.c_str()), "Kit.rsr", kTeloVolume,
                                    RegisterFolderPath(b.c_str())),
              1);
    EXPECT_EQ(LitOctets(b + "Kit.rsr.rsf"), (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_EQ(CopieFichierRessource(kTeloVolume, RegisterFolderPath(a.c_str()), "None.rsr", kTeloVolume,
                                    RegisterFolderPath(b.c_str())),
              1);
}

// A sound template's byte order: the header's words and the first count
// layer records are swapped, the bytes and the later records stay; a
// claimed count past the 256 records held is reported and converts only
// those (no write past the template); a negative count converts the
// header alone. Going back gives the stored bytes again.
TEST(TemplateDgig, ByteOrderOfHeaderAndCountedLayers)
{
    std::vector<unsigned char> stocke(4700);
    for (size_t i = 0; i < stocke.size(); i++)
        stocke[i] = (unsigned char)(i * 7 + 3);
    struct Cas {
        int compte;
        int convertis;
        bool ok;
    } cas[] = {{2, 2, true}, {256, 256, true}, {300, 256, false}, {-1, 0, false}, {0, 0, true}};
    for (const Cas &c : cas) {
        std::vector<unsigned char> b = stocke;
        b[90] = (unsigned char)((unsigned)c.compte >> 8);
        b[91] = (unsigned char)c.compte;
        const std::vector<unsigned char> avant = b;
        std::unique_ptr<unsigned char[]> t(new unsigned char[4700]); // exactly the template
        memcpy(t.get(), b.data(), 4700);
        RemetAZeroRapportsErreurs();
        EXPECT_EQ(CvtTmplDgigVersInterne(t.get()), c.ok) << c.compte;
        EXPECT_EQ(GetNbRapportsErreurs(), c.ok ? 0 : 1) << c.compte;
        if (!c.ok) {
            EXPECT_STREQ(GetDernierRapportErreur(), "CvtTmplDgigInterne : nbSons out of range");
        }
        const unsigned char *p = t.get();
        EXPECT_EQ(p[0], avant[1]);               // first word
        EXPECT_EQ(p[15], avant[14]);             // eighth word
        EXPECT_EQ(p[16], avant[16]);             // bytes stay
        EXPECT_EQ(p[20], avant[23]);             // first group, first value
        EXPECT_EQ(p[32], avant[32]);             // its byte
        EXPECT_EQ(p[73], avant[70]);             // fourth group, last value
        EXPECT_EQ(p[74], avant[74]);             // velocity bytes
        EXPECT_EQ(p[90], avant[91]);             // the count
        for (int k : {0, 1, 2, 255}) {
            const size_t o = 92 + 18 * (size_t)k;
            const bool converti = k < c.convertis;
            EXPECT_EQ(p[o], converti ? avant[o + 1] : avant[o]) << c.compte << " layer " << k;
            EXPECT_EQ(p[o + 8], converti ? avant[o + 9] : avant[o + 8]) << c.compte << " layer " << k;
            EXPECT_EQ(p[o + 10], converti ? avant[o + 13] : avant[o + 10]) << c.compte << " layer " << k;
            EXPECT_EQ(p[o + 14], avant[o + 14]);
        }
        if (c.ok) {
            EXPECT_TRUE(CvtTmplDgigVersExterne(t.get()));
            EXPECT_EQ(std::vector<unsigned char>(t.get(), t.get() + 4700), avant) << c.compte;
        }
    }
}

} // namespace

}  // namespace bre_ressources_test
