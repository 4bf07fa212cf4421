// The folder and several-files choosers as a user meets them, in the whole
// program under its own X server and window manager, driven only by
// xdotool: Settings > Preferences… opens the Paths page, whose Choose…
// button opens the folder chooser; the folder chosen there becomes the
// documents folder on OK, and the next run opens scores from that folder's
// documents tree. Tools > Sound Base > Import Sound Font… opens the
// several-files chooser in the user's Sounds folder, and every SoundFont
// chosen there is handed to the conversion.
#include "ChildProcess.h"
#include "PartitionVideTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dialogues_fichiers_program_test {

namespace {

using namespace programme;

// The list's selected row.
bool Selection(const uint8_t *p) { return p[1] > 200 && p[0] < 80 && p[2] < 80; }

class DialoguesFichiersProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string bin;
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1600, 1200, &home_, &bin));
        program_ = bin + "/brevano";
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0) {
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }

    void Launch()
    {
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(program_, {"brevano"}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string line;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", line, 240000)) << p_.Stderr();
        window_ = FenetreProgramme(100);
        ASSERT_NE(window_, 0u);
        programme::XdotoolPuisRepos(p_, x_, {"windowfocus", "--sync", std::to_string(window_)}, 300, 20000);
    }
    void Click(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y), "click",
                    "1"});
        programme::ReponseProgramme(p_, x_);
    }
    void Key(const std::string &key) { programme::XdotoolPuisRepos(p_, x_, {"key", key}, 300, 20000); }
    void Snapshot(const std::string &name) { CaptureFenetre(window_, name); }

    // The titles of the menu bar and the row after its bottom line.
    // Tools > Sound Base > Import Sound Font…: the third row of the ninth
    // title's pane, then the second row of the submenu beside it.
    void ImportSoundFont()
    {
        int barBottom = 0;
        const std::vector<std::pair<int, int>> titles = WaitTitles(window_, 10, &barBottom);
        ASSERT_GE(titles.size(), 10u) << "no menu bar";
        Click((titles[8].first + titles[8].second) / 2, barBottom / 2);
        ScreenImage image;
        ASSERT_TRUE(CaptureWindow(window_, image));
        const int row = PaneTop(image, titles[8].first, barBottom) + 8 + 2 * 16;
        RunXdotool({"mousemove", "--window", std::to_string(window_), std::to_string(titles[8].first + 30),
                    std::to_string(row)});
        // The submenu opens once the pointer has rested on its row for
        // 300 ms, a timer of the menu's own.
        usleep(800000);
        // Along the row into the submenu, then down one row.
        RunXdotool({"mousemove", "--window", std::to_string(window_), std::to_string(titles[8].first + 200),
                    std::to_string(row)});
        usleep(400000);
        Click(titles[8].first + 200, row + 16);
    }

    // Settings > Preferences…: the first row of the tenth title's pane.
    void Preferences()
    {
        int barBottom = 0;
        const std::vector<std::pair<int, int>> titles = WaitTitles(window_, 10, &barBottom);
        ASSERT_GE(titles.size(), 10u) << "no menu bar";
        const int settings = (titles[9].first + titles[9].second) / 2;
        Click(settings, barBottom / 2);
        ScreenImage image;
        ASSERT_TRUE(CaptureWindow(window_, image));
        Click(titles[9].first + 30, PaneTop(image, titles[9].first, barBottom) + 8);
    }

    // The dialog's top left, found from the page list's selected row, which
    // starts 11 pixels in from the dialog's content corner.
    bool DialogOrigin(int *x, int *y)
    {
        for (int essai = 0; essai < 50; essai++, usleep(200000)) {
            ScreenImage image;
            if (!CaptureWindow(window_, image))
                continue;
            int left = image.width, top = image.height, right = -1;
            for (int v = 0; v < image.height; v++)
                for (int h = 0; h < image.width; h++)
                    if (Selection(image.At(h, v))) {
                        left = std::min(left, h);
                        top = std::min(top, v);
                        right = std::max(right, h);
                    }
            // The row is the list's width less its scroll bar.
            if (right - left > 100) {
                *x = left - 11;
                *y = top - 11;
                return true;
            }
        }
        return false;
    }


    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long window_ = 0;
    std::string home_, program_;
};

// Rows of the window dark over most of [x0, x1): the staff lines shown.
int StaffLines(const ScreenImage &image, int x0, int x1)
{
    int lines = 0;
    for (int y = 40; y < image.height; y++) {
        int dark = 0;
        for (int x = x0; x < x1 && x < image.width; x++)
            dark += Dark(image.At(x, y));
        lines += dark * 10 >= (x1 - x0) * 9;
    }
    return lines;
}

TEST_F(DialoguesFichiersProgramme, AChosenDocumentsFolderHoldsTheScoresOfTheNextRun)
{
    const std::string mine = home_ + "/Mine";
    ASSERT_EQ(mkdir(mine.c_str(), 0755), 0);
    Launch();
    Preferences();
    int ox = 0, oy = 0;
    ASSERT_TRUE(DialogOrigin(&ox, &oy)) << "the preferences' page list does not show";
    // The dialog opens on its first page, Themes; its ">" button steps
    // through the pages offered, of which Paths is the twenty-second.
    for (int k = 0; k < 21; k++)
        Click(ox + 220, oy + 355);
    Snapshot("DialoguesFichiersProgramme-paths");
    // Choose… beside the documents folder: the chooser starts in the
    // folder in use, the home folder here; "Mi" picks Mine, Return takes it.
    Click(ox + 575, oy + 44);
    ASSERT_TRUE(AttendSelecteurFichiers(window_, true)) << "the folder chooser did not open";
    programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "80", "Mi"}, 300, 20000);
    Snapshot("DialoguesFichiersProgramme-chooser");
    Key("Return");
    ASSERT_TRUE(AttendSelecteurFichiers(window_, false));
    Snapshot("DialoguesFichiersProgramme-chosen");
    // OK keeps it: PathUser.cfg holds the folder, and the documents tree is
    // made in it at once.
    Click(ox + 585, oy + 356);
    const std::string music = mine + "/Zelvor Documents/Music";
    struct stat st;
    for (int i = 0; i < 50 && stat(music.c_str(), &st) != 0; i++)
        usleep(200000);
    ASSERT_EQ(stat(music.c_str(), &st), 0) << "no documents tree in the chosen folder";
    const std::string pathUser = Cherche(home_, "PathUser.cfg");
    ASSERT_FALSE(pathUser.empty()) << "the choice was not written";
    EXPECT_EQ(std::string(LitFichier(pathUser).c_str()), mine + "/");
    ASSERT_EQ(QuitteProgramme(p_, window_), 0) << p_.Stderr();

    // The next run opens scores from the chosen folder's Music folder: the
    // open dialog starts there, so "S" and Return open Song.zel.
    ASSERT_TRUE(EcritPartitionUnePortee(music + "/Song.zel"));
    window_ = 0;
    Launch();
    Key("ctrl+o");
    ASSERT_TRUE(AttendSelecteurFichiers(window_, true)) << "the open dialog did not show";
    programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "80", "S"}, 300, 20000);
    Snapshot("DialoguesFichiersProgramme-next-run-open");
    Key("Return");
    EXPECT_TRUE(AttendSelecteurFichiers(window_, false)) << "the open dialog did not start in the chosen folder";
    ScreenImage image;
    int lines = 0;
    for (int i = 0; i < 50 && lines < 5; i++, usleep(200000))
        if (CaptureWindow(window_, image))
            lines = StaffLines(image, 150, 450);
    Snapshot("DialoguesFichiersProgramme-next-run-opened");
    EXPECT_GE(lines, 5) << "the score of the chosen folder does not show";
}

TEST_F(DialoguesFichiersProgramme, EverySoundFontChosenAtOnceGoesToTheConversion)
{
    // The documents folder of a fresh HOME is HOME itself.
    const std::string sons = home_ + "/Zelvor Documents/Sounds";
    std::error_code erreur;
    std::filesystem::create_directories(sons, erreur);
    ASSERT_FALSE(erreur) << sons;
    for (const char *nom : {"alpha.sf2", "beta.sf2"})
        ASSERT_TRUE(EcritFichier(sons + "/" + nom, std::string("RIFF\0\0\0\0sfbk", 12)));
    ASSERT_TRUE(EcritFichier(sons + "/notes.txt", "not a sound font"));
    Launch();
    ImportSoundFont();
    ASSERT_TRUE(AttendSelecteurFichiers(window_, true)) << "the several-files chooser did not open";
    // It lists the Sounds folder's SoundFonts only: Ctrl+A takes both.
    Key("ctrl+a");
    Snapshot("DialoguesFichiersProgramme-sound-fonts");
    Key("Return");
    ASSERT_TRUE(AttendSelecteurFichiers(window_, false)) << "the chooser refused the files";
    // Each file reaches the conversion, which finds no instrument in it
    // and says so in turn (in the order the chooser lists them); Return
    // dismisses each report.
    auto Rapports = [&]() {
        const std::string err = p_.Stderr();
        int n = 0;
        for (size_t i = err.find("holds no instrument"); i != std::string::npos;
             i = err.find("holds no instrument", i + 1))
            n++;
        return n;
    };
    for (int k = 1; k <= 2; k++) {
        for (int i = 0; i < 100 && Rapports() < k; i++)
            usleep(200000);
        ASSERT_EQ(Rapports(), k) << p_.Stderr();
        programme::ReponseProgramme(p_, x_);
        Key("Return");
    }
    for (const char *nom : {"alpha", "beta"}) {
        EXPECT_NE(p_.Stderr().find(std::string("\"") + nom + "\""), std::string::npos) << nom;
        EXPECT_FALSE(std::filesystem::exists(sons + "/" + nom)) << "no folder for a bank of no instrument";
    }
    EXPECT_EQ(p_.Stderr().find("notes.txt"), std::string::npos) << "a file of another kind was handed over";
}

} // namespace

// A title given in File > Document Information (the first text's Edit...,
// typed, Enter, Enter) is what Save As proposes; the score saved one
// folder up from where the selector starts (Ctrl+Up), File > Open then
// starts there: the name's first letters and Return open it.
TEST_F(DialoguesFichiersProgramme, SaveAsProposesTheTitleAndOpenStartsWhereTheScoreWent)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_EQ(NouvellePartitionClavier(window_).size(), 5u) << "a new score shows one staff";
    ScreenImage image;
    ASSERT_TRUE(CaptureWindow(window_, image));
    Key("ctrl+alt+c");
    AttendChangement(window_, image);
    BoiteQuestion boite;
    ASSERT_TRUE(CaptureWindow(window_, image));
    ASSERT_TRUE(TrouveQuestion(image, &boite)) << "Document Information shows";
    Snapshot("DialoguesFichiers-information");
    // The first text's Edit... button, from the dialog's layout.
    Click(boite.gauche + 464, boite.haut + 37);
    Key("ctrl+a");
    RunXdotool({"type", "--delay", "60", "Evening Song"});
    Key("KP_Enter");
    Snapshot("DialoguesFichiers-title");
    Key("KP_Enter");

    Key("ctrl+shift+s");
    ASSERT_TRUE(AttendSelecteurFichiers(window_, true)) << "Save As shows the file selector";
    Key("ctrl+Up");
    Snapshot("DialoguesFichiers-save-as");
    Key("Return");
    const std::string chemin = home_ + "/Zelvor Documents/Evening Song.zel";
    struct stat st;
    for (int i = 0; i < 50 && stat(chemin.c_str(), &st) != 0; i++)
        usleep(200000);
    ASSERT_EQ(stat(chemin.c_str(), &st), 0)
        << "saved under its title: "
        << RunProgram({"find", home_ + "/Zelvor Documents", "-maxdepth", "2", "-name", "*.zel"});

    // Closed, then opened again from the folder File > Open starts in.
    Key("ctrl+w");
    for (int i = 0; i < 50 && StaffLines(EcranFenetre(window_), 200, 500) >= 5; i++)
        usleep(200000);
    ASSERT_LT(StaffLines(EcranFenetre(window_), 200, 500), 5) << "the score closed";
    Key("ctrl+o");
    ASSERT_TRUE(AttendSelecteurFichiers(window_, true)) << "Open shows the file selector";
    programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "100", "Even"}, 300, 20000);
    Snapshot("DialoguesFichiers-open");
    Key("Return");
    int lignes = 0;
    for (int i = 0; i < 50 && lignes < 5; i++, usleep(200000))
        lignes = StaffLines(EcranFenetre(window_), 200, 500);
    EXPECT_GE(lignes, 5) << "the score saved one folder up opened from where Open started";
}

}  // namespace dialogues_fichiers_program_test
