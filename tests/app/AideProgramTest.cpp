// Help in the whole program, under its own X server with a window manager,
// driven only by xdotool, with a logging xdg-open first on PATH: F1 in the
// score window hands the English documentation's index to the browser; the
// Document Information dialog, which has a page, shows the help button in
// its bottom-left corner, and a click on it hands its page and anchor over
// as one file:// address, while Shift+F1 and a click on the button's bottom
// edge open nothing. With no web host set, a start and a quit make no
// connection.
#include "OuvreurTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "WebStubTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace aide_program_test {

namespace {

using namespace programme;

// The Document Information dialog's content.
enum { kLargeurInfos = 520, kHauteurInfos = 460 };

class AideProgramme : public ProgrammeSurPartition {
protected:
    ouvreur::Ouvreur ouvreur_;
    void SetUp() override
    {
        ProgrammeSurPartition::SetUp();
        ouvreur_.Installe();
    }
    // Waits until the opener has had `n` calls (ten seconds at most).
    bool AttendAppels(size_t n)
    {
        for (int essai = 0; essai < 100 && ouvreur_.Appels().size() < n; essai++)
            Repos(0, 100);
        return ouvreur_.Appels().size() >= n;
    }
    std::string Page(const std::string &page)
    {
        char dossier[4096];
        const ssize_t n = readlink(("/proc/" + std::to_string(p_.Pid()) + "/exe").c_str(), dossier, sizeof dossier - 1);
        std::string exe = n > 0 ? std::string(dossier, (size_t)n) : std::string();
        exe = exe.substr(0, exe.rfind('/') + 1);
        return "file://" + exe + "docs/english/" + page;
    }
};

} // namespace

TEST_F(AideProgramme, F1OpensTheIndexAndTheDialogsButtonItsPage)
{
    ASSERT_TRUE(EcritPianoQuatreNoires(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(300, 60);
    Repos(0, 500);
    Touche("F1", 300000);
    ASSERT_TRUE(AttendAppels(1)) << "F1 opened nothing";
    EXPECT_EQ(ouvreur_.Appels()[0], std::vector<std::string>{Page("index.htm")});

    const ScreenImage avant = EcranFenetre(fenetre_);
    Menu(1, 17); // File > Document Information...
    int h = 0, v = 0;
    ASSERT_TRUE(AttendDialogueApparu(avant, kLargeurInfos, kHauteurInfos, &h, &v))
        << "File > Document Information... shows no dialog";
    Capture("Aide-dialog");
    const int bas = v + kHauteurInfos;
    // Shift+F1 is no help request; the button's bottom edge is outside it.
    Touche("shift+F1", 300000);
    Clic(h + 10, bas - 4);
    Repos(0, 300);
    EXPECT_EQ(ouvreur_.Appels().size(), 1u) << "Shift+F1 or a click below the button opened a page";
    Clic(h + 10, bas - 10);
    ASSERT_TRUE(AttendAppels(2)) << "a click on the help button opened nothing";
    EXPECT_EQ(ouvreur_.Appels()[1], std::vector<std::string>{Page("document.htm#information")});
    Touche("Escape", 300000);
}

TEST_F(AideProgramme, WithNoHostSetAStartAndAQuitMakeNoConnection)
{
    webstub::WebStub serveur;
    ASSERT_TRUE(serveur.Demarre("[{\"path\": \"/\", \"prefix\": true, \"body\": \"#00 OK\"}]"));
    ASSERT_TRUE(EcritPianoQuatreNoires(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Repos(0, 1000);
    Touche("ctrl+q", 300000);
    EXPECT_GE(p_.Wait(30000), 0) << "the program did not quit";
    EXPECT_TRUE(serveur.Journal().empty()) << serveur.Journal()[0].cible;
}

}  // namespace aide_program_test
