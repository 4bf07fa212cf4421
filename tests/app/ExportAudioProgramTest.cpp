// A score saved as a WAVE file in the whole program, driven with xdotool
// only: the new score the program starts on, four A4 quarters clicked on its staff, File > Save in
// Another Format > WAVE..., OK in the export's options and "a4" typed in
// the file selector. soxi reads a 44100 Hz 16-bit stereo WAV as long as
// the score plays plus the 2000 ms tail, whose spectrum peaks at 440 Hz;
// Space then still plays at the sound device, as loud as before.
#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SonEntenduTestSupport.h"
#include "SoundCapture.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace export_audio_program_test {

namespace {

using namespace programme;

// File is the second title of the menu bar; Save in Another Format is its
// ninth text line, WAVE... the thirteenth of its submenu (eleven document
// kinds, a separator, raw samples, WAVE).
const size_t kTitreFichier = 1;
const size_t kLigneAutreFormat = 8;
const size_t kLigneWave = 12;

std::string Nettoie(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

// The largest sample of a signal and its pitch around its loudest part.
struct Entendu {
    double crete = 0;
    double hauteur = 0;
};

Entendu Ecoute(const std::vector<double> &s)
{
    Entendu e;
    size_t fort = 0;
    for (size_t i = 0; i < s.size(); i++)
        if (std::fabs(s[i]) > e.crete) {
            e.crete = std::fabs(s[i]);
            fort = i;
        }
    if (s.size() >= 16384 + 2205) {
        const size_t debut = std::min(fort + 2205, s.size() - 16384);
        e.hauteur = HauteurFenetre(s, debut, 16384, 200, 1000);
    }
    return e;
}

class ExportAudioProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1280, 1024));
        ASSERT_TRUE(x_.StartWindowManager());
        home_ = getenv("HOME");
        brut_ = home_ + "/heard.raw";
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        // A device that plays at the real rate into a file.
        EcritFichier(home_ + "/.asoundrc", "pcm_type.brevtest { lib \"" + bin_ +
                                               "/tests/alsa/libasound_module_pcm_brevtest.so\" }\n"
                                               "pcm.!default {\n  type brevtest\n  file \"" +
                                               brut_ + "\"\n}\n");
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            CaptureFenetre(fenetre_, "ExportAudio-end");
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }
    void Souris(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)});
        usleep(300000);
    }
    void Clic(int x, int y)
    {
        Souris(x, y);
        RunXdotool({"click", "1"});
        usleep(400000);
    }
    void Ecarte() { Souris(10, 400); }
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

    // File > Save in Another Format > WAVE...
    void MenuWave()
    {
        ScreenImage image;
        const PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreFichier, [this](int x, int y) { Clic(x, y); }, &image);
        ASSERT_GT(p.bas - p.haut, 100) << "the File menu opens";
        const std::vector<std::pair<int, int>> items = LignesPanneau(image, p);
        ASSERT_GT(items.size(), kLigneAutreFormat);
        const int y = (items[kLigneAutreFormat].first + items[kLigneAutreFormat].second) / 2;
        Souris(p.gauche + 30, y);
        Souris(p.gauche + 40, y);
        int dessous = 0;
        const ScreenImage sansSousMenu = image;
        for (int essai = 0; essai < 10 && dessous < 40; essai++, usleep(300000)) {
            image = EcranFenetre(fenetre_);
            dessous = TrouvePanneauMenu(sansSousMenu, image, p.droite + 8, y).bas - y;
        }
        CaptureFenetre(fenetre_, "ExportAudio-2-submenu");
        ASSERT_GE(dessous, 40) << "the formats submenu opens";
        PanneauMenu s;
        s.gauche = p.droite + 1;
        s.droite = p.droite + 100;
        s.haut = items[kLigneAutreFormat].first - 3;
        s.bas = y + dessous;
        const std::vector<std::pair<int, int>> formats = LignesPanneau(image, s);
        ASSERT_GT(formats.size(), kLigneWave);
        Souris(s.gauche + 20, y);
        const int yWave = (formats[kLigneWave].first + formats[kLigneWave].second) / 2;
        Souris(s.gauche + 20, yWave);
        Clic(s.gauche + 20, yWave);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, brut_;
};

} // namespace

TEST_F(ExportAudioProgramme, FourQuartersSavedAsWaveFromTheMenu)
{
    if (!HaveCommand("soxi"))
        GTEST_SKIP() << "sox is not installed";
    ASSERT_TRUE(p_.Start(bin_ + "/brevano", {"audio"}, {"ASAN_OPTIONS=detect_leaks=0"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
    fenetre_ = FenetreProgramme(100);
    ASSERT_NE(fenetre_, 0u);

    // The program starts on a new piano score of its own: a treble and a
    // bass staff of 16 bars.
    ASSERT_GE(AttendLignesPortee(fenetre_).size(), 5u);
    ASSERT_TRUE(AttendCalme(fenetre_));
    CaptureFenetre(fenetre_, "ExportAudio-0-new");
    std::vector<int> lignes = LignesPortee(EcranFenetre(fenetre_), 200, 500);
    ASSERT_EQ(lignes.size(), 10u) << "a new piano score shows its two staves";

    // The quarter of the note-values palette, then four A4s on the treble
    // staff (its second space from the bottom): the first two fifths into
    // the first bar, the others just left of its bar line, in the bar's
    // empty time, where each is entered after the last.
    {
        int x, y;
        ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
        Clic(x, y);
        Ecarte();
    }
    const int interligne = (lignes[4] - lignes[0]) / 4;
    for (int k = 0; k < 4; k++) {
        const ScreenImage image = EcranFenetre(fenetre_);
        std::vector<int> l = LignesPortee(image, 200, 500);
        ASSERT_GE(l.size(), 5u);
        l.resize(5);
        int debut = 0, barre = 0;
        ASSERT_TRUE(PremiereMesure(image, l, &debut, &barre)) << "note " << k;
        Clic(k == 0 ? debut + (barre - debut) * 2 / 5 : barre - interligne, l[2] + interligne / 2);
        Ecarte();
    }
    CaptureFenetre(fenetre_, "ExportAudio-1-entered");
    ASSERT_TRUE(AttendCalme(fenetre_));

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
    usleep(700000);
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
