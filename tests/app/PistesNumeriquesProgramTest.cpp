// A digital track in the whole program, driven with xdotool only: a 2 s
// 440 Hz mono WAV made by sox opens as a waveform staff, Space plays it and
// the sound device (an .asoundrc that writes a WAV file) hears 440 Hz for
// two seconds; saved, closed and opened again, the track plays the same
// samples. With the track selected, Tools > Digital Tracks > Import
// Audio... lays a 1 s 660 Hz stereo WAV at 22050 Hz over its start. A sine
// at a quarter of full scale normalised from the same menu plays four times
// as loud, and Ctrl+Z brings its level back; Score > Post-Processing...
// turned down and saved as the default is in PostProcess.cfg and heard
// after a new start.
#include "ChildProcess.h"
#include "MenuFichierProgrammeTestSupport.h"
#include "MenuPanneauTestSupport.h"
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

// Tools is the title after Instruments; Digital Tracks its first line,
// Import Audio... the fourth text row of that submenu (after the three
// marker commands).
const size_t kTitreOutils = 8;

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
    // A sox-made sine in the selector's folder.
    void Sinus(const std::string &nom, const char *frequence, const char *canaux, const char *hz, const char *duree,
               const char *volume = "0.5")
    {
        RunProgram({"mkdir", "-p", dossier_});
        int statut = -1;
        const std::string sortie = RunProgram({"sox", "-n", "-r", hz, "-c", canaux, "-b", "16", dossier_ + "/" + nom,
                                               "synth", duree, "sine", frequence, "vol", volume},
                                              &statut, 30000);
        ASSERT_EQ(statut, 0) << sortie;
    }
    // The pitch heard around `t` seconds into the signal.
    static double HauteurA(const std::vector<double> &s, double t)
    {
        return HauteurFenetre(s, (size_t)(t * 44100), 4096, 300, 800);
    }
    // Row `rangee` of Tools > Digital Tracks, the track being selected;
    // the open submenu kept as the named capture.
    void ChoisitPiste(size_t rangee, const char *capture = "PistesNumeriques-pistes")
    {
        ScreenImage image;
        const PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreOutils, [this](int h, int v) { Clic(h, v); }, &image);
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        ASSERT_FALSE(lignes.empty()) << "the Tools menu opens";
        const int ligne = (lignes[0].first + lignes[0].second) / 2;
        Souris(p.gauche + 30, ligne);
        Souris(p.gauche + 40, ligne);
        Souris(p.droite + 30, ligne);
        PanneauMenu sous;
        sous.gauche = p.droite + 1;
        sous.droite = p.droite + 100;
        sous.haut = lignes[0].first - 3;
        sous.bas = ligne + 400;
        std::vector<std::pair<int, int>> rangees;
        for (int essai = 0; essai < 20 && rangees.size() < 14; essai++, usleep(150000))
            rangees = LignesPanneau(EcranFenetre(fenetre_), sous);
        CaptureFenetre(fenetre_, capture);
        ASSERT_EQ(rangees.size(), 14u) << "the Digital Tracks submenu opens";
        const int v = (rangees[rangee].first + rangees[rangee].second) / 2;
        Souris(p.droite + 30, v);
        Clic(p.droite + 30, v);
    }
    // The dialog of that content size that the last action opened: its
    // content origin.
    void AttendDialogue(const ScreenImage &avant, int largeur, int hauteur, int *h, int *v)
    {
        bool vu = false;
        for (int essai = 0; essai < 50 && !vu; essai++, usleep(200000))
            vu = OrigineDialogueApparu(avant, EcranFenetre(fenetre_), largeur, hauteur, h, v);
        ASSERT_TRUE(vu) << "a " << largeur << " x " << hauteur << " dialog opens";
        AttendReponse();
    }
    // The signal's level: its RMS over the middle half.
    static double Niveau(const std::vector<double> &s)
    {
        double e = 0;
        const size_t a = s.size() / 4, b = 3 * s.size() / 4;
        for (size_t i = a; i < b; i++)
            e += s[i] * s[i];
        return b > a ? std::sqrt(e / (double)(b - a)) : 0;
    }
    static double Decibels(double a, double b) { return 20 * std::log10(a / b); }
    std::string entendu_;
};

// The track's waveform: the middle of the blue pixels the window shows.
bool PointOnde(const ScreenImage &image, int *x, int *y)
{
    long sx = 0, sy = 0, n = 0;
    for (int v = 0; v < image.height; v++)
        for (int h = 0; h < image.width; h++) {
            const uint8_t *c = image.At(h, v);
            if (c[0] < 40 && c[1] < 40 && c[2] > 200) {
                sx += h;
                sy += v;
                n++;
            }
        }
    if (n < 200)
        return false;
    *x = (int)(sx / n);
    *y = (int)(sy / n);
    return true;
}

} // namespace

TEST_F(PistesNumeriques, ATrackPlaysItsAudioAndReloadsTheSameSamples)
{
    ASSERT_NO_FATAL_FAILURE(Sinus("la.wav", "440", "1", "44100", "2"));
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

// The rows of Tools > Digital Tracks and the title of Score.
const size_t kRangeeGain = 11;
const size_t kTitrePartition = 4;
const size_t kLignePostTraitement = 6;


TEST_F(PistesNumeriques, ImportAudioLaysAFileIntoTheSelectedTrack)
{
    ASSERT_NO_FATAL_FAILURE(Sinus("la.wav", "440", "1", "44100", "2"));
    ASSERT_NO_FATAL_FAILURE(Sinus("mi.wav", "660", "2", "22050", "1"));
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(Ouvre("la.wav"));
    int x = 0, y = 0;
    ASSERT_TRUE(PointOnde(EcranFenetre(fenetre_), &x, &y)) << "the waveform shows";
    // A click on the track at its start selects it.
    Clic(x - 40, y);
    // Tools, its Digital Tracks line, then across into the submenu and down
    // to Import Audio....
    ASSERT_NO_FATAL_FAILURE(ChoisitPiste(3, "PistesNumeriques-menu"));
    AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 300, 10000);
    TapeNom("mi.wav", false);
    // The edit dialog: the file's window into the selected track, OK.
    ASSERT_TRUE(AttendCalme(fenetre_));
    CaptureFenetre(fenetre_, "PistesNumeriques-edition");
    // Space in the dialog previews the new audio, Space again stops it.
    unlink(entendu_.c_str());
    Touche("space");
    std::vector<double> apercu;
    for (int essai = 0; essai < 50 && apercu.size() < 22050; essai++, usleep(100000)) {
        const std::string wav = LitFichier(entendu_);
        apercu = SignalStereo16(wav.size() > 44 ? wav.substr(44) : "");
        while (!apercu.empty() && std::fabs(apercu.front()) < 1e-4)
            apercu.erase(apercu.begin());
    }
    Touche("space");
    ASSERT_GE(apercu.size(), 22050u) << "the preview is heard\n" << p_.Stderr();
    EXPECT_NEAR(HauteurFenetre(apercu, 4410, 4096, 300, 800), 660.0, 3.0);
    Touche("Return");
    ASSERT_TRUE(AttendCalme(fenetre_));
    CaptureFenetre(fenetre_, "PistesNumeriques-importe");
    const std::vector<double> s = Joue();
    ASSERT_GT(s.size(), 44100u) << p_.Stderr();
    EXPECT_NEAR((double)s.size() / 44100, 2.0, 0.05);
    // The new audio over the first second (its right channel in a new
    // track), the old one after it.
    EXPECT_NEAR(HauteurA(s, 0.3), 660.0, 3.0);
    EXPECT_NEAR(HauteurA(s, 1.5), 440.0, 3.0);
}

TEST_F(PistesNumeriques, NormalizeMakesTheTrackFullScaleAndUndoGivesItsLevelBack)
{
    ASSERT_NO_FATAL_FAILURE(Sinus("quart.wav", "440", "1", "44100", "2", "0.25"));
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(Ouvre("quart.wav"));
    const double avant = Niveau(Joue());
    ASSERT_GT(avant, 0.01) << p_.Stderr();
    int x = 0, y = 0;
    ASSERT_TRUE(PointOnde(EcranFenetre(fenetre_), &x, &y)) << "the waveform shows";
    // The whole track: a drag across it from before its start to past its
    // end.
    Souris(x - 60, y);
    XdotoolPuisRepos(p_, x_, {"mousedown", "1"});
    for (int dx : {0, 30, 60, 90})
        Souris(x + dx, y);
    XdotoolPuisRepos(p_, x_, {"mouseup", "1"});
    CaptureFenetre(fenetre_, "PistesNumeriques-selection");
    const ScreenImage image = EcranFenetre(fenetre_);
    ASSERT_NO_FATAL_FAILURE(ChoisitPiste(kRangeeGain));
    int h = 0, v = 0;
    ASSERT_NO_FATAL_FAILURE(AttendDialogue(image, 380, 130, &h, &v));
    CaptureFenetre(fenetre_, "PistesNumeriques-gain");
    // Normalize, left of Cancel and OK.
    Clic(h + 75, v + 106);
    ASSERT_TRUE(AttendCalme(fenetre_));
    CaptureFenetre(fenetre_, "PistesNumeriques-normalise");
    const double normalise = Niveau(Joue());
    // From a quarter of full scale to full scale: 12.04 dB.
    EXPECT_NEAR(Decibels(normalise, avant), 20 * std::log10(32767.0 / 8191.75), 0.1) << p_.Stderr();
    Souris(700, 500);
    Touche("ctrl+z");
    ASSERT_TRUE(AttendCalme(fenetre_));
    EXPECT_NEAR(Decibels(Niveau(Joue()), avant), 0.0, 0.1);
}

TEST_F(PistesNumeriques, ThePostProcessingVolumeSavedAsTheDefaultIsHeardAfterANewStart)
{
    ASSERT_NO_FATAL_FAILURE(Sinus("la.wav", "440", "1", "44100", "2"));
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(Ouvre("la.wav"));
    const double avant = Niveau(Joue());
    ASSERT_GT(avant, 0.01) << p_.Stderr();
    ScreenImage image;
    std::vector<std::pair<int, int>> lignes;
    const PanneauMenu menu = OuvreMenu(kTitrePartition, &image, &lignes);
    ASSERT_GT(lignes.size(), kLignePostTraitement) << "the Score menu opens";
    Clic((menu.gauche + menu.droite) / 2,
         (lignes[kLignePostTraitement].first + lignes[kLignePostTraitement].second) / 2);
    int h = 0, v = 0;
    ASSERT_NO_FATAL_FAILURE(AttendDialogue(image, 410, 340, &h, &v));
    // Down twenty times: the master volume from 64 to 44.
    for (int i = 0; i < 20; i++)
        Touche("Down");
    CaptureFenetre(fenetre_, "PistesNumeriques-postprocess");
    // Save as Default, yes to its question, then OK.
    Clic(h + 155, v + 315);
    Touche("Return");
    Touche("Return");
    ASSERT_TRUE(AttendCalme(fenetre_));
    const std::string cfg = Cherche(home_, "PostProcess.cfg");
    const std::string texte = LitFichier(cfg);
    EXPECT_NE(texte.find("Volume 44"), std::string::npos) << cfg << ":\n" << texte;
    EXPECT_EQ(Quitte(), 0);

    // The new start opens the last session's sound again (or it is opened
    // by hand): a new document from the file, with the new defaults.
    ASSERT_NO_FATAL_FAILURE(Lance());
    int x = 0, y = 0;
    if (!PointOnde(EcranFenetre(fenetre_), &x, &y)) {
        ASSERT_NO_FATAL_FAILURE(Ouvre("la.wav"));
    }
    // The master stage scales by (volume x 256 - 1) / 32768.
    EXPECT_NEAR(Decibels(Niveau(Joue()), avant), 20 * std::log10((44.0 * 256 - 1) / (64.0 * 256 - 1)), 0.1)
        << p_.Stderr();
}

}  // namespace pistes_numeriques_program_test
