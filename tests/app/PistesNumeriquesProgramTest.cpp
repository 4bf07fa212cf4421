// A digital track in the whole program, driven with xdotool only: a 2 s
// 440 Hz mono WAV made by sox opens as a waveform staff, Space plays it and
// the sound device (an .asoundrc that writes a WAV file) hears 440 Hz for
// two seconds; saved, closed and opened again, the track plays the same
// samples.
#include "ChildProcess.h"
#include "MenuFichierProgrammeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SonEntenduTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unistd.h>
#include <vector>

namespace pistes_numeriques_program_test {

namespace {

using namespace programme;

class PistesNumeriques : public ProgrammeMenuFichier {
protected:
    PistesNumeriques() : ProgrammeMenuFichier("brevano", "PistesNumeriques") {}
    void SetUp() override
    {
        ProgrammeMenuFichier::SetUp();
        if (HasFatalFailure())
            return;
        entendu_ = home_ + "/out.wav";
        ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" +
                                                           entendu_ + "\"\n  format \"wav\"\n}\n"));
    }
    // Space, then what the device heard once it has heard the whole
    // track: the mono signal from the first sample to the last that is
    // not silent.
    std::vector<double> Joue()
    {
        unlink(entendu_.c_str());
        Souris(700, 500);
        Touche("space");
        std::vector<double> s;
        size_t avant = 0;
        for (int essai = 0; essai < 100; essai++, usleep(200000)) {
            const std::string wav = LitFichier(entendu_);
            s = SignalStereo16(wav.size() > 44 ? wav.substr(44) : "");
            // Heard to its end: more than the track, unchanged since the
            // last look.
            if (s.size() > 3 * 44100 && s.size() == avant)
                break;
            avant = s.size();
        }
        size_t debut = 0, fin = s.size();
        while (debut < fin && std::fabs(s[debut]) < 1e-4)
            debut++;
        while (fin > debut && std::fabs(s[fin - 1]) < 1e-4)
            fin--;
        return std::vector<double>(s.begin() + (long)debut, s.begin() + (long)fin);
    }
    void Ouvre(const std::string &nom)
    {
        Souris(700, 500);
        Touche("ctrl+o");
        AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 300, 10000);
        TapeNom(nom, false);
        ASSERT_TRUE(AttendCalme(fenetre_));
    }
    std::string entendu_;
};

} // namespace

TEST_F(PistesNumeriques, ATrackPlaysItsAudioAndReloadsTheSameSamples)
{
    RunProgram({"mkdir", "-p", dossier_});
    int statut = -1;
    const std::string sortie =
        RunProgram({"sox", "-n", "-r", "44100", "-c", "1", "-b", "16", dossier_ + "/la.wav", "synth", "2", "sine", "440",
                    "vol", "0.5"},
                   &statut, 30000);
    ASSERT_EQ(statut, 0) << sortie;
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(Ouvre("la.wav"));
    CaptureFenetre(fenetre_, "PistesNumeriques-ouvert");
    const std::vector<double> premier = Joue();
    ASSERT_GT(premier.size(), 44100u) << p_.Stderr();
    EXPECT_NEAR((double)premier.size() / 44100, 2.0, 0.02);
    for (size_t debut : {(size_t)4410, premier.size() / 2, premier.size() - 8192})
        EXPECT_NEAR(HauteurFenetre(premier, debut, 4096, 300, 600), 440.0, 2.0) << debut;

    Souris(700, 500);
    Touche("ctrl+shift+s");
    AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 300, 10000);
    TapeNom("latrack", true);
    const std::string chemin = AttendFichier("latrack.zel");
    ASSERT_FALSE(chemin.empty()) << "the save wrote the score";
    Souris(700, 500);
    Touche("ctrl+w");
    ASSERT_NO_FATAL_FAILURE(Ouvre("latrack.zel"));
    CaptureFenetre(fenetre_, "PistesNumeriques-rouvert");
    const std::vector<double> second = Joue();
    ASSERT_EQ(second.size(), premier.size());
    size_t differents = 0;
    for (size_t i = 0; i < premier.size(); i++)
        differents += premier[i] != second[i] ? 1 : 0;
    EXPECT_EQ(differents, 0u);
}

}  // namespace pistes_numeriques_program_test
