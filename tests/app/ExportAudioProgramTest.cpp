// A score saved as a WAVE file in the whole program, driven with xdotool
// only: the new score the program starts on, four A4 quarters clicked on its staff, File > Save in
// Another Format > WAVE..., OK in the export's options and "a4" typed in
// the file selector. soxi reads a 44100 Hz 16-bit stereo WAV as long as
// the score plays plus the 2000 ms tail, whose spectrum peaks at 440 Hz;
// Space then still plays at the sound device, as loud as before.
#include "ExportAudioProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace export_audio_program_test {

namespace {

using namespace programme;
using namespace export_audio_programme;

// WAVE... is the thirteenth text line of the formats submenu.
const size_t kLigneWave = 12;

class ExportAudioProgramme : public export_audio_programme::ExportAudioProgramme {
protected:
    ExportAudioProgramme() : export_audio_programme::ExportAudioProgramme("ExportAudio") {}
    // Space, what the device heard until it played an A4 for a second,
    // and Space again, which stops it.
    Entendu Joue()
    {
        const size_t avant = LitFichier(brut_).size();
        RunXdotool({"key", "space"});
        Entendu e;
        for (int essai = 0; essai < 60 && std::fabs(e.hauteur - 440) > 3; essai++) {
            usleep(500000);
            const std::string octets = LitFichier(brut_);
            if (octets.size() > avant + 44100 * 4)
                e = Ecoute(SignalStereo16(octets.substr(avant)));
        }
        RunXdotool({"key", "space"});
        usleep(500000);
        return e;
    }

    void MenuWave() { MenuFormat(kLigneWave); }
};

} // namespace

TEST_F(ExportAudioProgramme, FourQuartersSavedAsWaveFromTheMenu)
{
    if (!HaveCommand("soxi"))
        GTEST_SKIP() << "sox is not installed";
    ASSERT_NO_FATAL_FAILURE(QuatreLa());

    const Entendu avant = Joue();
    EXPECT_NEAR(avant.hauteur, 440, 3) << "the score plays A4 before the export";
    ASSERT_GT(avant.crete, 0.01);

    ASSERT_NO_FATAL_FAILURE(MenuWave());

    // The options: OK (Return); then the file selector, "a4", Return.
    usleep(2500000);
    CaptureFenetre(fenetre_, "ExportAudio-3-options");
    RunXdotool({"key", "Return"});
    usleep(2500000);
    CaptureFenetre(fenetre_, "ExportAudio-4-selector");
    RunXdotool({"key", "ctrl+a"});
    usleep(300000);
    RunXdotool({"type", "--delay", "60", "a4"});
    usleep(300000);
    RunXdotool({"key", "Return"});

    std::string chemin;
    for (int essai = 0; essai < 150 && chemin.empty(); essai++, usleep(200000))
        chemin = Nettoie(RunProgram({"find", home_, "-name", "a4.wav"}));
    CaptureFenetre(fenetre_, "ExportAudio-5-saved");
    ASSERT_FALSE(chemin.empty()) << RunProgram({"find", home_, "-newer", home_ + "/.asoundrc"});
    ASSERT_EQ(chemin.find('\n'), std::string::npos) << chemin;
    // The file appears whole, by a rename.
    std::string sortie;
    ASSERT_EQ(RunCommand({"soxi", "-r", chemin}, &sortie), 0);
    EXPECT_EQ(Nettoie(sortie), "44100");
    ASSERT_EQ(RunCommand({"soxi", "-b", chemin}, &sortie), 0);
    EXPECT_EQ(Nettoie(sortie), "16");
    ASSERT_EQ(RunCommand({"soxi", "-c", chemin}, &sortie), 0);
    EXPECT_EQ(Nettoie(sortie), "2");
    ASSERT_EQ(RunCommand({"soxi", "-s", chemin}, &sortie), 0);
    // The new score's 16 bars of 4/4 at 60 quarters a minute, then the
    // tail.
    EXPECT_EQ(Nettoie(sortie), std::to_string((16 * 4000 + 2000) * 441 / 10));
    const std::string brut = home_ + "/a4.raw";
    ASSERT_EQ(RunCommand({"sox", chemin, "-t", "raw", "-e", "signed", "-b", "16", "-L", brut}), 0);
    const Entendu fichier = Ecoute(SignalStereo16(LitFichier(brut)));
    EXPECT_NEAR(fichier.hauteur, 440, 2);

    // The same export under the same name typed without its extension:
    // the program asks before replacing the file, and Yes starts the
    // render; Escape held stops it, the program says so, and the file that
    // was there is left as it was, with nothing beside it.
    const std::string premier = LitFichier(chemin);
    struct stat avantArret;
    ASSERT_EQ(stat(chemin.c_str(), &avantArret), 0);
    ASSERT_TRUE(AttendCalme(fenetre_));
    ASSERT_NO_FATAL_FAILURE(MenuWave());
    usleep(2500000);
    RunXdotool({"key", "Return"});
    usleep(2500000);
    RunXdotool({"key", "ctrl+a"});
    usleep(300000);
    RunXdotool({"type", "--delay", "60", "a4"});
    usleep(300000);
    RunXdotool({"key", "Return"});
    BoiteQuestion question;
    bool demande = false;
    for (int essai = 0; essai < 20 && !demande; essai++, usleep(250000))
        demande = TrouveQuestion(EcranFenetre(fenetre_), &question);
    CaptureFenetre(fenetre_, "ExportAudio-7-replace");
    ASSERT_TRUE(demande) << "the program asks before replacing a4.wav";
    RunXdotool({"key", "Return"});
    // Escape goes down as the render starts: the export, which writes its
    // samples a block at a time, can be over within a second.
    usleep(100000);
    RunXdotool({"keydown", "Escape"});
    usleep(2000000);
    RunXdotool({"keyup", "Escape"});
    CaptureFenetre(fenetre_, "ExportAudio-8-stopped");
    // The warning that the export stopped.
    RunXdotool({"key", "Return"});
    ASSERT_TRUE(AttendCalme(fenetre_));
    CaptureFenetre(fenetre_, "ExportAudio-9-after-stop");
    struct stat apresArret;
    ASSERT_EQ(stat(chemin.c_str(), &apresArret), 0);
    EXPECT_EQ(apresArret.st_ino, avantArret.st_ino) << "no render replaced the file";
    EXPECT_TRUE(LitFichier(chemin) == premier) << "the stopped export left the first file as it was";
    EXPECT_EQ(Nettoie(RunProgram({"find", home_, "-name", "a4.wav.*"})), "");

    // Space still plays at the device, as loud as before the exports.
    ASSERT_TRUE(AttendCalme(fenetre_));
    const Entendu apres = Joue();
    CaptureFenetre(fenetre_, "ExportAudio-6-played");
    EXPECT_NEAR(apres.hauteur, 440, 3);
    EXPECT_NEAR(apres.crete, avant.crete, avant.crete * 0.15);
}

}  // namespace export_audio_program_test
