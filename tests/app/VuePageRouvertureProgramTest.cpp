// A score saved in page view opens in page view again, through the real
// program with the keyboard and the mouse only: Views > Page View, Ctrl+S,
// quit, start again on the same file; the pages on their desk show at once.
#include "ChildProcess.h"
#include "PageVueProgrammeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vue_page_rouverture_program_test {

namespace {

using namespace programme;

std::string Lit(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class VuePageRouverture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1280, 1024));
        ASSERT_TRUE(x_.StartWindowManager());
        home_ = getenv("HOME");
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        std::ofstream(home_ + "/.asoundrc") << "pcm.!default { type null }\nctl.!default { type hw card 0 }\n";
        dossier_ = home_ + "/scores";
        ASSERT_EQ(mkdir(dossier_.c_str(), 0755), 0);
        ASSERT_EQ(chdir(dossier_.c_str()), 0);
        // A one-staff score of the installed models, as a user's own file.
        const std::string modele = Lit(bin_ + "/Models/Single staff.zel");
        ASSERT_FALSE(modele.empty());
        std::ofstream(dossier_ + "/a.zel", std::ios::binary) << modele;
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            CaptureFenetre(fenetre_, "VuePageRouverture-end");
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }
    void Lance()
    {
        ASSERT_TRUE(p_.Start(bin_ + "/brevano", {"brevano", "a.zel"}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
    }
    void Clic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
        usleep(400000);
    }
    // The printable area's outline of a page, waited for; empty when the
    // window shows no page.
    Cadre AttendPage(int essais)
    {
        Cadre marges;
        for (int essai = 0; essai < essais && marges.Vide(); essai++, usleep(200000))
            marges = CadreMarges(EcranFenetre(fenetre_));
        return marges;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, dossier_;
};

} // namespace

TEST_F(VuePageRouverture, AScoreSavedInPageViewOpensInPageView)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    std::vector<int> lignes;
    for (int essai = 0; essai < 150 && lignes.size() < 5; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 200, 500);
    CaptureFenetre(fenetre_, "VuePageRouverture-1-normal");
    ASSERT_GE(lignes.size(), 5u) << "the staff band of the normal view";
    EXPECT_TRUE(CadreMarges(EcranFenetre(fenetre_)).Vide()) << "the file opens in the normal view first";

    // Views (the menu bar's last title) > Page View (its first item).
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        int x = image.width - 1;
        while (x > 0 && !Sombre(image.At(x, 9)))
            x--;
        Clic(x - 15, 9);
        usleep(600000);
        Clic(x - 5, 28);
    }
    ASSERT_FALSE(AttendPage(50).Vide()) << "Page View shows no page";
    CaptureFenetre(fenetre_, "VuePageRouverture-2-page");

    const std::string avant = Lit(dossier_ + "/a.zel");
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && Lit(dossier_ + "/a.zel") == avant; essai++)
        usleep(100000);
    ASSERT_NE(Lit(dossier_ + "/a.zel"), avant) << "Ctrl+S wrote nothing";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_, 600, 300), 0);

    // Started again on the same file: the page and its printable area,
    // with the desk beside the sheet, and no staff band across the window.
    ASSERT_NO_FATAL_FAILURE(Lance());
    const Cadre marges = AttendPage(150);
    CaptureFenetre(fenetre_, "VuePageRouverture-3-reopened");
    ASSERT_FALSE(marges.Vide()) << "the score reopened in the normal view";
    const ScreenImage image = EcranFenetre(fenetre_);
    EXPECT_TRUE(Bureau(image.At(marges.gauche - 30, marges.haut + 50))) << "the desk left of the sheet";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_, 600, 300), 0);
}

}  // namespace vue_page_rouverture_program_test
