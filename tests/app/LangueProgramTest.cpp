// The folders and the language kit as a person meets them with the real
// program: the first start in a fresh HOME makes the user's tree and takes
// the only kit without asking; with two kits the chooser asks, offers only
// the installed ones and remembers the choice; a kit gone or out of date
// falls back on one that opens, with a warning; no kit at all ends the
// program after saying so. The installations other than the build's are
// the build's own, linked into a folder of the test, with kits added or
// taken away.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"
#include "preferences/InstallationTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace langue_program_test {

namespace {

using namespace programme;

class LangueProgramme : public ::testing::Test {
protected:
    XvfbDisplay x_;
    ChildProcess p_;
    std::string home_, bin_, programme_;

    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1280, 1024));
        home_ = getenv("HOME");
        std::ofstream(home_ + "/.asoundrc")
            << "pcm.!default { type file slave.pcm \"null\" file \"" << home_
            << "/heard.raw\" format \"raw\" hint { show on description \"Test output\" } }\n";
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        programme_ = bin_ + "/brevano";
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            Capture("LangueProgramme-end");
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }

    // The build's installation linked into a folder of the test, with the
    // program itself, so that the folder is the program's root; the
    // resource files are linked one by one, but for the kits left out.
    void Installation(const std::vector<std::string> &sansKits)
    {
        const std::string r = TestPath("inst/");
        mkdir(r.c_str(), 0700);
        mkdir((r + "Rsrc").c_str(), 0700);
        for (const char *d : {"Wtelo", "Fonts", "Data", "REDedor", "Models", "Staves", "Icons", "Cursors",
                              "Keyboards", "Sounds"})
            ASSERT_EQ(symlink((bin_ + "/" + d).c_str(), (r + d).c_str()), 0) << d;
        DIR *d = opendir((bin_ + "/Rsrc").c_str());
        ASSERT_NE(d, nullptr);
        while (struct dirent *e = readdir(d)) {
            const std::string nom = e->d_name;
            bool omis = nom[0] == '.';
            for (const std::string &k : sansKits)
                omis = omis || nom.rfind(k, 0) == 0;
            if (!omis) {
                ASSERT_EQ(symlink((bin_ + "/Rsrc/" + nom).c_str(), (r + "Rsrc/" + nom).c_str()), 0);
            }
        }
        closedir(d);
        // The singer data folder of our own, its files linked.
        mkdir((r + "Cantolin").c_str(), 0700);
        mkdir((r + "Cantolin/Data").c_str(), 0700);
        for (const char *f : {"Cantolin.rsr", "CantolinEN.rsr"})
            ASSERT_EQ(symlink((bin_ + "/Cantolin/Data/" + f).c_str(), (r + "Cantolin/Data/" + f).c_str()), 0) << f;
        programme_ = r + "brevano";
        ASSERT_EQ(link((bin_ + "/brevano").c_str(), programme_.c_str()), 0);
    }
    // A second kit: the English files under the French names.
    void KitFrancais()
    {
        const std::string r = TestPath("inst/Rsrc/");
        for (const char *f : {"", "Strings", "Extra"})
            ASSERT_TRUE(EcritFichier(r + "French" + f + ".rsr",
                                     LitFichier(bin_ + "/Rsrc/English" + f + ".rsr")));
        ASSERT_TRUE(EcritFichier(TestPath("inst/Cantolin/Data/CantolinFR.rsr"),
                                 LitFichier(bin_ + "/Cantolin/Data/CantolinEN.rsr")));
    }

    std::string Reglages() const { return home_ + "/.config/TELOPREF/Zelvor/"; }
    void EcritLangueCfg(std::vector<unsigned char> octets)
    {
        mkdir((home_ + "/.config").c_str(), 0700);
        mkdir((home_ + "/.config/TELOPREF").c_str(), 0700);
        mkdir(Reglages().c_str(), 0700);
        installation::EcritOctets(Reglages() + "Langue.cfg", octets);
    }
    // Langue.cfg once the program has written it (the main window shows
    // before the kit opens), or empty after ten seconds.
    std::vector<unsigned char> LangueCfg() const
    {
        std::vector<unsigned char> o;
        for (int essai = 0; essai < 40 && (o = installation::LitOctets(Reglages() + "Langue.cfg")).empty(); essai++)
            usleep(250000);
        return o;
    }

    void Lance()
    {
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(programme_, {"brevano"}, {"ASAN_OPTIONS=detect_leaks=0"}));
    }
    ScreenImage Ecran() { return EcranRacine(); }
    void Capture(const std::string &nom)
    {
        ScreenImage image = Ecran();
        if (image.width)
            WritePngArtifact(nom, image.width, image.height, image.rgb);
    }
    // A grey box (a dialog or an alert) on the screen within `secondes`.
    bool AttendBoite(BoiteQuestion *boite, int secondes = 60)
    {
        for (int essai = 0; essai < secondes * 4; essai++, usleep(250000))
            if (TrouveQuestion(Ecran(), boite))
                return true;
        return false;
    }
    void Clic(int x, int y)
    {
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", std::to_string(x), std::to_string(y), "click", "1"}, 300,
                                    20000);
    }
    // Answers the alert on the screen with Return, waiting for it first.
    void RepondAlerte()
    {
        BoiteQuestion b;
        ASSERT_TRUE(AttendBoite(&b)) << p_.Stderr();
        programme::XdotoolPuisRepos(p_, x_, {"key", "Return"}, 300, 20000);
    }
};

// A fresh HOME and the build's installation: the documents tree is made,
// the only kit is taken without a question and remembered, and the menu
// bar reads from it.
TEST_F(LangueProgramme, FirstStartMakesTheTreeAndTakesTheOnlyKit)
{
    Lance();
    const unsigned long fenetre = FenetreProgramme(600);
    ASSERT_NE(fenetre, 0u) << p_.Stderr();
    const std::string z = home_ + "/Zelvor Documents/";
    for (const char *d : {"Music", "Export/Lyrics", "Settings/Models/Solo/Strings", "Settings/Models/Piano",
                          "Settings/Staves", "Settings/Extra", "Video"})
        EXPECT_TRUE(installation::EstDossier(z + d)) << d;
    EXPECT_EQ(LangueCfg(), (std::vector<unsigned char>{0x01, 0x02, 0x00, 0x01}));
    EXPECT_EQ(QuitteProgramme(p_, fenetre), 0);
}

// Two kits and no Langue.cfg: the chooser offers English and French only
// (Italian, German and Spanish disabled, the others hidden); a click on a
// disabled or hidden item does nothing, French is taken and remembered.
TEST_F(LangueProgramme, TwoKitsAskWhichLanguage)
{
    Installation({});
    KitFrancais();
    Lance();
    BoiteQuestion b;
    ASSERT_TRUE(AttendBoite(&b)) << p_.Stderr();
    Capture("LangueProgramme-chooser");
    // Item rectangles from the dialog's grey top-left corner.
    Clic(b.gauche + 90, b.haut + 80);   // 3 Italian, disabled
    Clic(b.gauche + 90, b.haut + 220);  // 7 Portuguese, hidden
    EXPECT_TRUE(LangueCfg().empty());
    EXPECT_TRUE(p_.Running());
    Clic(b.gauche + 250, b.haut + 50);  // 2 French
    const unsigned long fenetre = FenetreProgramme(600);
    ASSERT_NE(fenetre, 0u) << p_.Stderr();
    EXPECT_EQ(LangueCfg(), (std::vector<unsigned char>{0x01, 0x02, 0x00, 0x00}));
    EXPECT_EQ(QuitteProgramme(p_, fenetre), 0);
}

// Langue.cfg names a kit of another resource version: a warning, then the
// first language whose kit opens (English).
TEST_F(LangueProgramme, StaleKitFallsBackWithAWarning)
{
    Installation({});
    KitFrancais();
    remove(TestPath("inst/Rsrc/French.rsr").c_str());
    installation::EcritRessources(TestPath("inst/Rsrc/French.rsr"), {installation::Rver(99)});
    EcritLangueCfg({0x01, 0x02, 0x00, 0x00});
    Lance();
    ASSERT_NO_FATAL_FAILURE(RepondAlerte());
    const unsigned long fenetre = FenetreProgramme(600);
    ASSERT_NE(fenetre, 0u) << p_.Stderr();
    EXPECT_NE(p_.Stderr().find("Previous language kit not found, locating valid language kit."),
              std::string::npos);
    EXPECT_EQ(QuitteProgramme(p_, fenetre), 0);
}

// No kit at all: each missing file is reported, then the warning, then
// the last word, and the program ends.
TEST_F(LangueProgramme, NoKitEndsTheProgram)
{
    Installation({"English"});
    EcritLangueCfg({0x01, 0x02, 0x00, 0x01});
    Lance();
    int statut = -1;
    for (int essai = 0; essai < 40 && statut == -1 && p_.Running(); essai++) {
        BoiteQuestion b;
        if (AttendBoite(&b, 20))
            RunXdotool({"key", "Return"});
        statut = p_.Wait(500);
    }
    EXPECT_NE(statut, -1);
    const std::string erreurs = p_.Stderr();
    EXPECT_NE(erreurs.find("Previous language kit not found, locating valid language kit."), std::string::npos);
    EXPECT_NE(erreurs.find("No language kit found, please reinstall the program"), std::string::npos);
    EXPECT_EQ(FenetreProgramme(1), 0u);
}

} // namespace

}  // namespace langue_program_test
