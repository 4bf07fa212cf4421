// Start-up and shut-down: the usage clocks and their statistics file, the
// exit handler, the command line, and whole starts of the program under a
// virtual X server (timing lines, markers, recovery after a failed start,
// a missing language kit).
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreMain.h"
#include "BreArchiveAlbum.h"
#include "BreModeVantrel.h"
#include "ChildProcess.h"
#include "FontEquivalence.h"
#include "BreDossiers.h"
#include "BreProgression.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "ReglagesTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bre_main_test {

namespace {

uint64_t sMs;
uint64_t Horloge() { return sMs; }

// 12 bytes of Tivane.stat, little-endian: total s, runs, crashes, active s.
std::string Statistiques(uint32_t total, uint16_t runs, uint16_t crashes, uint32_t actif)
{
    std::string o;
    for (int i = 0; i < 4; i++)
        o += (char)(total >> (8 * i));
    o += (char)runs;
    o += (char)(runs >> 8);
    o += (char)crashes;
    o += (char)(crashes >> 8);
    for (int i = 0; i < 4; i++)
        o += (char)(actif >> (8 * i));
    return o;
}

} // namespace

// A pause of three minutes or more between two ticks is idle: it counts in
// the total but not in the active time, for the application as for the
// document ticked.
TEST(UsageClocks, GapsUnderThreeMinutesAreActive)
{
    SetHorlogeUsage(Horloge);
    FixeTempsUtilisation(0, 0);
    SDoc doc{};
    const struct {
        uint64_t ms;
        uint64_t totalMs, actifMs;
    } tics[] = {
        {1000, 0, 0},               // first tick: no gap yet
        {180999, 179999, 179999},   // 179999 ms: active
        {360999, 359999, 179999},   // 180000 ms: idle
        {362000, 361000, 181000},
    };
    for (const auto &t : tics) {
        sMs = t.ms;
        CompteTempsUtilisation(&doc);
        uint32_t total = 0, actif = 0;
        GetTempsUtilisation(&total, &actif);
        EXPECT_EQ(total, t.totalMs / 1000) << t.ms;
        EXPECT_EQ(actif, t.actifMs / 1000) << t.ms;
        EXPECT_EQ(doc.natif.tempsEdition, t.actifMs) << t.ms;
    }
    // Between ticks the total runs on; the active time does not.
    sMs = 362000 + 4500;
    uint32_t total = 0, actif = 0;
    GetTempsUtilisation(&total, nullptr);
    GetTempsUtilisation(nullptr, &actif);
    EXPECT_EQ(total, 365u);
    EXPECT_EQ(actif, 181u);
    SetHorlogeUsage(nullptr);
}

// The statistics file: 12 bytes in host (little-endian) order; a file of
// an older version without the active time takes the total for it; a
// short total leaves the library's own count in charge.
TEST(UsageStatistics, LoadAndSaveTheTwelveByteFile)
{
    SetHorlogeUsage(Horloge);
    sMs = 0;
    const struct {
        std::string fichier;
        uint32_t total, actif;
        uint16_t runs, crashes;
    } cas[] = {
        {Statistiques(3600, 7, 2, 1800), 3600, 1800, 8, 2},
        {Statistiques(3600, 7, 2, 0).substr(0, 8), 3600, 3600, 8, 2}, // active = total
    };
    for (const auto &c : cas) {
        Ecrit(Reglage("Tivane.stat"), c.fichier);
        ChargeInfoGeneralesApplication();
        uint32_t total = 0, actif = 0;
        GetTempsUtilisation(&total, &actif);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(actif, c.actif);
        SauveInfoGeneralesApplication();
        const std::string lu = Lit(Reglage("Tivane.stat"));
        ASSERT_EQ(lu.size(), 12u);
        EXPECT_EQ(lu.substr(0, 4), Statistiques(c.total, 0, 0, 0).substr(0, 4));
        EXPECT_EQ(lu.substr(8, 4), Statistiques(0, 0, 0, c.actif).substr(8, 4));
    }
    // No file: nothing to read, the library's seconds are both clocks.
    unlink(Reglage("Tivane.stat").c_str());
    FixeTempsUtilisation(500, 400);
    ChargeInfoGeneralesApplication();
    uint32_t total = 1, actif = 2;
    GetTempsUtilisation(&total, &actif);
    EXPECT_EQ(total, actif);
    SetHorlogeUsage(nullptr);
}

// The runs counter counts this run; the crash counter is kept as read when
// the library has no better count, and both go back in the file.
TEST(UsageStatistics, RunCounterCountsThisRun)
{
    Ecrit(Reglage("Tivane.stat"), Statistiques(5, 7, 2, 5));
    ChargeInfoGeneralesApplication();
    uint16_t runs = 0, crashes = 0;
    GetCompteursUtilisation(&runs, &crashes);
    EXPECT_EQ(runs, 8);
    EXPECT_EQ(crashes, 2);
    SauveInfoGeneralesApplication();
    const std::string lu = Lit(Reglage("Tivane.stat"));
    ASSERT_EQ(lu.size(), 12u);
    EXPECT_EQ(lu.substr(4, 4), std::string("\x08\x00\x02\x00", 4));
}

// The file is replaced whole: a reader holding the old file (here a second
// link to it) still sees the old statistics, and no temporary file stays.
// Rewriting in place would lose everything to a crash in mid-write.
TEST(UsageStatistics, SaveReplacesTheFileInsteadOfRewritingIt)
{
    const std::string chemin = Reglage("Tivane.stat");
    const std::string ancien = Statistiques(3600, 7, 2, 1800);
    Ecrit(chemin, ancien);
    const std::string temoin = Reglage("witness.stat");
    ASSERT_EQ(link(chemin.c_str(), temoin.c_str()), 0);
    FixeTempsUtilisation(7200, 3000);
    SauveInfoGeneralesApplication();
    EXPECT_EQ(Lit(temoin), ancien);
    const std::string nouveau = Lit(chemin);
    ASSERT_EQ(nouveau.size(), 12u);
    EXPECT_EQ(nouveau.substr(0, 4), std::string("\x20\x1c\x00\x00", 4)); // 7200
    EXPECT_EQ(nouveau.substr(8, 4), std::string("\xb8\x0b\x00\x00", 4)); // 3000
    EXPECT_FALSE(Existe(Reglage("Tivane.stat.tmp")));
}

// The exit handler, registered as start-up registers it, runs at exit():
// statistics written, crash marker gone, its own line last in the log.
TEST(ExitHandler, ExitSavesStatisticsAndRemovesTheCrashMarker)
{
    // A forked child would also run the test root's clean-up at exit: the
    // child is a new run of this test program instead, which runs this body
    // again with a HOME of its own, pointed back here before any use.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (const char *parent = getenv("BREMAIN_HOME_PARENT"))
        setenv("HOME", parent, 1);
    else
        setenv("BREMAIN_HOME_PARENT", getenv("HOME"), 1);
    const std::string crash = Reglage("TivaCrsh.txt");
    Ecrit(crash, "Monday");
    EXPECT_EXIT(
        {
            FixeTempsUtilisation(90, 60);
            atexit(ExitApplication);
            exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    const std::string stat = Lit(Reglage("Tivane.stat"));
    ASSERT_EQ(stat.size(), 12u);
    EXPECT_EQ(stat.substr(0, 4), std::string("\x5a\x00\x00\x00", 4));
    EXPECT_EQ(stat.substr(8, 4), std::string("\x3c\x00\x00\x00", 4));
    EXPECT_FALSE(Existe(crash));
    char nom[64];
    GetNomsFichiersLog(nom, nullptr);
    std::istringstream log(Lit(Reglage(nom)));
    std::string ligne, derniere;
    while (std::getline(log, ligne))
        if (!ligne.empty())
            derniere = ligne;
    EXPECT_NE(derniere.find("ExitApplication"), std::string::npos) << derniere;
    EXPECT_EQ(derniere.substr(derniere.size() - 15), "ExitApplication");
}

// "-vantrel" is a prefix test over exactly 8 bytes; a second argument is
// the pause between the worker's jobs. In that mode the recovery and markers are skipped.
TEST(CommandLine, VantrelOptionSelectsTheSiblingMode)
{
    FixeDossierInstallation(getenv("BREVANO_BINARY_DIR"));
    OuvreFichiersRessources();
    const struct {
        std::vector<std::string> args;
        bool recuperation;
        int32_t id;
    } cas[] = {
        {{"brevano", "-vantre"}, true, 0},
        {{"brevano"}, true, 0},
        {{"brevano", "-vantrelX"}, false, 0},
    };
    for (const auto &c : cas) {
        std::vector<char *> argv;
        for (const std::string &a : c.args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        EXPECT_EQ(TraiteLigneCommande((int)c.args.size(), argv.data()), c.recuperation) << c.args.back();
        EXPECT_EQ(EstModeVantrel(), !c.recuperation) << c.args.back();
        EXPECT_EQ(GetIdVantrel(), c.id);
    }
}

TEST(CommandLine, VantrelWithAnIdKeepsIt)
{
    FixeDossierInstallation(getenv("BREVANO_BINARY_DIR"));
    OuvreFichiersRessources();
    char a0[] = "brevano", a1[] = "-vantrel", a2[] = "42";
    char *argv[] = {a0, a1, a2, nullptr};
    EXPECT_FALSE(TraiteLigneCommande(3, argv));
    EXPECT_TRUE(EstModeVantrel());
    EXPECT_EQ(GetIdVantrel(), 42);
    EXPECT_EQ(GetPauseModeVantrel(), 42) << "the second argument is the worker's pause";
    EXPECT_EQ(GetLangueInterface(), 1);
}

// The font-substitution list: the settings folder's lines come before the
// installation's, so that the user's own choice is met first; either file
// alone is used as it is.
TEST(FontReplace, SettingsLinesComeBeforeTheInstallationLines)
{
    const std::string installation = std::string(getenv("TMPDIR")) + "/installation/";
    ASSERT_EQ(mkdir(installation.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((installation + "Data").c_str(), 0700), 0);
    FixeDossierInstallation(installation.c_str());
    const struct {
        const char *reglages, *donnees;
        std::vector<std::string> noms;
    } cas[] = {
        {"Mine Sans,DejaVu Sans\n", nullptr, {"Mine Sans", "DejaVu Sans"}},
        {nullptr, "Shipped Serif,DejaVu Serif\n", {"Shipped Serif", "DejaVu Serif"}},
        // No line end at the end of the first text: still two lines.
        {"Mine Sans,DejaVu Sans", "Shipped Serif,DejaVu Serif\n",
         {"Mine Sans", "DejaVu Sans", "Shipped Serif", "DejaVu Serif"}},
    };
    for (const auto &c : cas) {
        unlink(Reglage("FontReplace.txt").c_str());
        unlink((installation + "Data/FontReplace.txt").c_str());
        if (c.reglages)
            Ecrit(Reglage("FontReplace.txt"), c.reglages);
        if (c.donnees)
            Ecrit(installation + "Data/FontReplace.txt", c.donnees);
        ChargeFontReplace();
        std::vector<std::string> noms;
        for (int16_t i = 0; i < TeloFontEQCount(); i++)
            noms.push_back(TeloFontEQGetEntry(i)->name);
        EXPECT_EQ(noms, c.noms);
    }
}

// ---------------------------------------------------------------------------
// Whole starts of the program

namespace {

// A test's own X server, a null ALSA device in its HOME, and a program
// name of its own: the single-instance check compares name prefixes, so it
// neither starts with "brevano" nor is a prefix of another test's name.
class Demarrage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1280, 1024));
        Ecrit(std::string(getenv("HOME")) + "/.asoundrc", "pcm.!default { type null }\nctl.!default { type hw card 0 }\n");
        char nom[32];
        snprintf(nom, sizeof nom, "startT%08d", (int)getpid());
        nom_ = nom;
        const char *bin = getenv("BREVANO_BINARY_DIR");
        programme_ = std::string(bin ? bin : ".") + "/brevano";
    }

    bool Lance(ChildProcess &p, const std::vector<std::string> &args = {}, const std::string &programme = "")
    {
        std::vector<std::string> argv{nom_};
        argv.insert(argv.end(), args.begin(), args.end());
        return p.Start(programme.empty() ? programme_ : programme, argv, {"ASAN_OPTIONS=detect_leaks=0"});
    }

    XvfbDisplay x_;
    std::string nom_, programme_;
};

} // namespace

// Both timing lines, in order; while running, the crash marker is there
// and the start-up marker is gone once the loop is reached.
TEST_F(Demarrage, TimingLinesAndMarkersOfANormalStart)
{
    ChildProcess p;
    ASSERT_TRUE(Lance(p));
    std::vector<std::string> vues;
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Starting time : ", ligne, 240000, &vues)) << p.Stderr();
    EXPECT_NE(ligne.find(" secs"), std::string::npos);
    ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Init time : ", ligne, 240000, &vues)) << p.Stderr();
    EXPECT_TRUE(Existe(Reglage("TivaCrsh.txt")));
    EXPECT_FALSE(Existe(Reglage("TivaStartupErr.txt")));
    // One dated line, no line end.
    const std::string date = Lit(Reglage("TivaCrsh.txt"));
    EXPECT_FALSE(date.empty());
    EXPECT_EQ(date.find('\n'), std::string::npos);
    p.Signal(SIGKILL);
    p.Wait(10000);
}

// A start killed before it reached the event loop leaves the start-up
// marker; the next start offers alert 129. Escape answers item 2, which
// resets the configuration; Return (item 1) keeps it. The print settings
// go in both cases. One answer per test: each start may be slow on a busy
// machine.
class DemarrageEchoue : public Demarrage, public ::testing::WithParamInterface<const char *> {};

TEST_P(DemarrageEchoue, OffersToResetTheConfiguration)
{
    const std::string touche = GetParam();
    const bool reinitialise = touche == "Escape";
    const char *configuration[] = {"GENERAL.CFG", "default.kbd", "Token.cfg", "PathUser.cfg", "LastDefinedModel9960.zel"};
    {
        ChildProcess p;
        ASSERT_TRUE(Lance(p));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Starting time", ligne, 240000)) << p.Stderr();
        p.Signal(SIGKILL);
        p.Wait(10000);
    }
    ASSERT_TRUE(Existe(Reglage("TivaStartupErr.txt")));
    Ecrit(Reglage("TPRINT64.PRM"), "print");
    for (const char *f : configuration)
        Ecrit(Reglage(f), "kept");
    // 257 is not the format mark: a file the reset must not leave as is.
    Ecrit(Reglage("Langue.cfg"), std::string("\x01\x01\x00\x01", 4));

    ChildProcess p;
    ASSERT_TRUE(Lance(p));
    // The key waits in the queue until the alert takes it; Starting comes
    // once the alert is answered.
    std::string ligne;
    bool demarre = false;
    for (int essai = 0; essai < 400 && !demarre; essai++) {
        RunXdotool({"key", touche});
        demarre = ReadLineStartingWith(p, "*** Brevano Starting time", ligne, 500);
    }
    ASSERT_TRUE(demarre) << touche << p.Stderr();
    EXPECT_FALSE(Existe(Reglage("TPRINT64.PRM")));
    for (const char *f : configuration)
        EXPECT_EQ(Existe(Reglage(f)), !reinitialise) << f;
    // Kept or reset, the file names no language: the only kit is taken and
    // written.
    EXPECT_EQ(Lit(Reglage("Langue.cfg")), std::string("\x01\x02\x00\x01", 4));
    // This start's markers are written again.
    EXPECT_TRUE(Existe(Reglage("TivaCrsh.txt")));
    p.Signal(SIGKILL);
    p.Wait(10000);
}

INSTANTIATE_TEST_SUITE_P(Reponses, DemarrageEchoue, ::testing::Values("Return", "Escape"));

// The sibling-product mode writes no marker and skips the recovery: a
// start-up marker left behind brings no alert.
TEST_F(Demarrage, SiblingModeSkipsRecoveryAndMarkers)
{
    Ecrit(Reglage("TivaStartupErr.txt"), "Monday");
    Ecrit(Reglage("TPRINT64.PRM"), "print");
    ChildProcess p;
    ASSERT_TRUE(Lance(p, {"-vantrelX"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Starting time", ligne, 240000)) << p.Stderr();
    EXPECT_TRUE(Existe(Reglage("TPRINT64.PRM")));
    EXPECT_FALSE(Existe(Reglage("TivaCrsh.txt")));
    p.Signal(SIGKILL);
    p.Wait(10000);
}

// An installation without its language kit: the error is shown and the
// program ends instead of running without texts.
TEST_F(Demarrage, MissingLanguageKitEndsTheProgram)
{
    const std::string bin = getenv("BREVANO_BINARY_DIR");
    const std::string installation = std::string(getenv("TMPDIR")) + "/installation";
    ASSERT_EQ(mkdir(installation.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((installation + "/Rsrc").c_str(), 0700), 0);
    for (const char *nom : {"libtelo.so", "Wtelo", "Fonts", "REDedor"})
        ASSERT_EQ(symlink((bin + "/" + nom).c_str(), (installation + "/" + nom).c_str()), 0) << nom;
    for (const char *nom : {"Tivane.rsr", "SonVezav.rsr"})
        ASSERT_EQ(symlink((bin + "/Rsrc/" + nom).c_str(), (installation + "/Rsrc/" + nom).c_str()), 0) << nom;
    // The program finds its installation from its own path: a copy, not a
    // symbolic link, which would resolve back to the build folder.
    const std::string copie = installation + "/brevano";
    if (link((bin + "/brevano").c_str(), copie.c_str()) != 0) {
        int statut = -1;
        RunProgram({"cp", bin + "/brevano", copie}, &statut, 60000);
        ASSERT_EQ(statut, 0);
    }
    ChildProcess p;
    ASSERT_TRUE(Lance(p, {}, copie));
    int statut = -1;
    // The error alert, when it is a real one, is answered.
    for (int essai = 0; essai < 400 && statut == -1; essai++) {
        statut = p.Wait(500);
        if (statut == -1)
            RunXdotool({"key", "Return"});
    }
    EXPECT_EQ(statut, 0);
    EXPECT_NE(p.Stderr().find("No language kit found, please reinstall the program or download it again from our "
                              "web site."),
              std::string::npos)
        << p.Stderr();
    EXPECT_FALSE(Existe(Reglage("TivaCrsh.txt")));
}

}  // namespace bre_main_test
