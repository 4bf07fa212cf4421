// A General MIDI SoundFont converted into instrument files as a user does
// it, in the whole program under its own X server, driven only by
// xdotool: Tools > Sound Base > Import Sound Font… lists the Sounds
// folder's SoundFonts, Return converts TimGM6mb.sf2, and once the program
// tells the conversion done the Sounds folder's "TimGM6mb" folder holds one
// instrument file for each instrument record an outside RIFF reader counts
// in the bank; the piano's file loads back with its samples.
#include "ChildProcess.h"
#include "BrePlayKit.h"
#include "InstrumentUtilisateur.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sound_font_program_test {

namespace {

using namespace programme;

const char kBanque[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class SoundFontProgramme : public ::testing::Test {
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
        XdotoolPuisRepos(p_, x_, {"windowfocus", "--sync", std::to_string(window_)}, 300, 20000);
    }
    void Click(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y), "click",
                    "1"});
        ReponseProgramme(p_, x_);
    }
    void Key(const std::string &key) { XdotoolPuisRepos(p_, x_, {"key", key}, 300, 20000); }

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
        RunXdotool({"mousemove", "--window", std::to_string(window_), std::to_string(titles[8].first + 200),
                    std::to_string(row)});
        usleep(400000);
        Click(titles[8].first + 200, row + 16);
    }

    // Whether the file selector shows: its list's near-white field.
    bool SelectorShown()
    {
        ScreenImage image;
        if (!CaptureWindow(window_, image))
            return false;
        for (int y = 100; y < image.height - 100; y += 4) {
            int run = 0;
            for (int x = 0; x < image.width; x++) {
                const uint8_t *p = image.At(x, y);
                run = p[0] == 0xF9 && p[1] == 0xF9 && p[2] == 0xF9 ? run + 1 : 0;
                if (run >= 200)
                    return true;
            }
        }
        return false;
    }
    bool WaitSelector(bool shown)
    {
        for (int i = 0; i < 50; i++, usleep(200000))
            if (SelectorShown() == shown)
                return true;
        return false;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long window_ = 0;
    std::string home_, program_;
};

int Compte(const std::string &dossier, const char *extension)
{
    int n = 0;
    std::error_code erreur;
    for (const auto &e : std::filesystem::directory_iterator(dossier, erreur))
        n += e.path().extension() == extension;
    return n;
}

TEST_F(SoundFontProgramme, ImportSoundFontMakesOneInstrumentFilePerInstrument)
{
    ASSERT_EQ(access(kBanque, R_OK), 0) << "timgm6mb-soundfont is a test dependency";
    int statut = -1;
    const std::string compte =
        RunProgram({"python3", std::string(getenv("BREVANO_SOURCE_DIR")) + "/tests/support/sf2_instruments.py", kBanque},
                   &statut, 60000);
    ASSERT_EQ(statut, 0) << compte;
    const int instruments = atoi(compte.c_str());
    ASSERT_GT(instruments, 100);

    // The documents folder of a fresh HOME is HOME itself; the chooser
    // starts in its Sounds folder.
    const std::string sons = home_ + "/Zelvor Documents/Sounds";
    std::error_code erreur;
    std::filesystem::create_directories(sons, erreur);
    ASSERT_FALSE(erreur) << sons;
    std::filesystem::copy_file(kBanque, sons + "/TimGM6mb.sf2", erreur);
    ASSERT_FALSE(erreur);
    Launch();
    ImportSoundFont();
    ASSERT_TRUE(WaitSelector(true)) << "the SoundFont chooser did not open";
    Key("ctrl+a");
    CaptureFenetre(window_, "SoundFontProgramme-chooser");
    Key("Return");
    ASSERT_TRUE(WaitSelector(false)) << "the chooser refused the file";

    // Every instrument is written, then the program tells the conversion
    // done in an information box.
    const std::string dossier = sons + "/TimGM6mb";
    for (int i = 0; i < 900 && Compte(dossier, ".mui") < instruments && p_.Running(); i++)
        usleep(200000);
    ReponseProgramme(p_, x_);
    CaptureFenetre(window_, "SoundFontProgramme-done");
    EXPECT_EQ(Compte(dossier, ".mui"), instruments) << p_.Stderr();
    // The instrument level's name: presets play no part.
    std::unique_ptr<Instrument> piano(new Instrument());
    char nom[kTailleNomMui] = "";
    ASSERT_TRUE(ChargeInstrumentUtilisateur((dossier + "/Piano 1.mui").c_str(), piano.get(), nom));
    EXPECT_STREQ(nom, "Piano 1");
    ASSERT_GT(piano->modele.nbZones, 0);
    Handle h = piano->modele.echantillons[0][0];
    ASSERT_TRUE(h && *h);
    EXPECT_GT(LitEnteteEchantillon(h).longueur, 1000u);
    LibereEchantillonsInstrument(piano.get());
    EXPECT_EQ(Compte(dossier, ".tmp"), 0) << "no temporary file left";
    Key("Return");
    EXPECT_EQ(QuitteProgramme(p_, window_), 0) << p_.Stderr();
}

} // namespace

}  // namespace sound_font_program_test
