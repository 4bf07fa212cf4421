// A score saved as MP3 and as Ogg Vorbis in the whole program, driven with
// xdotool only: the new score the program starts on, four A4 quarters
// clicked on its staff, File > Save in Another Format > MP3..., OK in the
// export's options and "a4" typed in the file selector; then Ogg
// Vorbis... the same way, the MP3 tags chosen in Latin-1 in the pop-up. mpg123 and oggdec decode the files to the length
// the score plays plus the 2000 ms tail, with a spectral peak at 440 Hz;
// the MP3 file starts with its ID3v2.3 tag, whose title frame is there.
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

namespace export_mp3_ogg_program_test {

namespace {

using namespace programme;

// File is the second title of the menu bar; Save in Another Format is its
// ninth text line; in its submenu (eleven document kinds, a separator, raw
// samples, WAVE, AIFF, MP3, sound resource, Ogg Vorbis) MP3... is the
// fifteenth text line and Ogg Vorbis... the seventeenth.
const size_t kTitreFichier = 1;
const size_t kLigneAutreFormat = 8;
const size_t kLigneMP3 = 14;
const size_t kLigneOgg = 16;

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

class ExportMP3OggProgramme : public ::testing::Test {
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
            CaptureFenetre(fenetre_, "ExportMP3Ogg-end");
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
    // The options: OK (Return); then the file selector, "a4", Return; the
    // file of that name and extension once it is there.
    std::string Sauve(const char *extension)
    {
        usleep(2500000);
        CaptureFenetre(fenetre_, std::string("ExportMP3Ogg-3-options-") + extension);
        RunXdotool({"key", "Return"});
        usleep(2500000);
        RunXdotool({"key", "ctrl+a"});
        usleep(300000);
        RunXdotool({"type", "--delay", "60", "a4"});
        usleep(300000);
        RunXdotool({"key", "Return"});
        std::string chemin;
        for (int essai = 0; essai < 300 && chemin.empty(); essai++, usleep(200000))
            chemin = Nettoie(RunProgram({"find", home_, "-name", std::string("a4.") + extension}));
        CaptureFenetre(fenetre_, std::string("ExportMP3Ogg-5-saved-") + extension);
        return chemin;
    }

    // File > Save in Another Format > the format of the line.
    void MenuFormat(size_t ligne)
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
        CaptureFenetre(fenetre_, "ExportMP3Ogg-2-submenu");
        ASSERT_GE(dessous, 40) << "the formats submenu opens";
        PanneauMenu s;
        s.gauche = p.droite + 1;
        s.droite = p.droite + 100;
        s.haut = items[kLigneAutreFormat].first - 3;
        s.bas = y + dessous;
        const std::vector<std::pair<int, int>> formats = LignesPanneau(image, s);
        ASSERT_GT(formats.size(), ligne);
        Souris(s.gauche + 20, y);
        const int yWave = (formats[ligne].first + formats[ligne].second) / 2;
        Souris(s.gauche + 20, yWave);
        Clic(s.gauche + 20, yWave);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, brut_;
};

} // namespace

TEST_F(ExportMP3OggProgramme, FourQuartersSavedAsMp3AndOggFromTheMenu)
{
    if (!HaveCommand("mpg123") || !HaveCommand("oggdec"))
        GTEST_SKIP() << "mpg123 or vorbis-tools is not installed";
    ASSERT_TRUE(p_.Start(bin_ + "/brevano", {"audio"}, {"ASAN_OPTIONS=detect_leaks=0"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
    fenetre_ = FenetreProgramme(100);
    ASSERT_NE(fenetre_, 0u);
    ASSERT_GE(AttendLignesPortee(fenetre_).size(), 5u);
    ASSERT_TRUE(AttendCalme(fenetre_));
    std::vector<int> lignes = LignesPortee(EcranFenetre(fenetre_), 200, 500);
    ASSERT_EQ(lignes.size(), 10u) << "a new piano score shows its two staves";

    // Four A4 quarters on the treble staff, as in the WAVE export.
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
    CaptureFenetre(fenetre_, "ExportMP3Ogg-1-entered");
    ASSERT_TRUE(AttendCalme(fenetre_));
    // The new score's 16 bars of 4/4 at 60 quarters a minute, then the tail.
    const long frames = (16 * 4000 + 2000) * 441 / 10;

    ASSERT_NO_FATAL_FAILURE(MenuFormat(kLigneMP3));
    // The tags pop-up (its rows 16 pixels apart, the current choice, UTF-16
    // by default, under the pointer): the Latin-1 row above it.
    usleep(2500000);
    Clic(536, 371);
    usleep(1000000);
    CaptureFenetre(fenetre_, "ExportMP3Ogg-3-tags-popup");
    Clic(490, 371 - 16);
    const std::string mp3 = Sauve("mp3");
    ASSERT_FALSE(mp3.empty()) << RunProgram({"find", home_, "-newer", home_ + "/.asoundrc"});
    const std::string o = LitFichier(mp3);
    ASSERT_GT(o.size(), 10000u);
    EXPECT_EQ(o.substr(0, 5), std::string("ID3\x03\x00", 5)) << "the tag of the default choice";
    const size_t titre = o.find("TIT2");
    ASSERT_NE(titre, std::string::npos);
    EXPECT_EQ(o[titre + 10], 0) << "the title in Latin-1, as chosen";
    const size_t taille = (unsigned char)o[titre + 7];
    EXPECT_EQ(o[titre + 10 + taille - 1], 0) << "terminated";
    EXPECT_EQ(o.substr(titre + 11, taille - 2), "Title") << "the title block of a new score";
    EXPECT_EQ(o.substr(o.size() - 128, 3), "TAG");
    const std::string brutMp3 = home_ + "/mp3.raw";
    ASSERT_EQ(RunCommand({"mpg123", "-q", "-s", "-w", brutMp3, mp3}), 0);
    ASSERT_EQ(RunCommand({"mpg123", "-q", "-s", "-o", "raw", "-a", brutMp3, mp3}), 0);
    const std::string pcmMp3 = LitFichier(brutMp3);
    // Two channels at 44100 Hz, up to two frames of the coder beyond.
    EXPECT_GE((long)pcmMp3.size() / 4, frames);
    EXPECT_LE((long)pcmMp3.size() / 4, frames + 2 * 1152 + 1152);
    EXPECT_NEAR(Ecoute(SignalStereo16(pcmMp3)).hauteur, 440, 2);

    ASSERT_TRUE(AttendCalme(fenetre_));
    ASSERT_NO_FATAL_FAILURE(MenuFormat(kLigneOgg));
    const std::string ogg = Sauve("ogg");
    ASSERT_FALSE(ogg.empty()) << RunProgram({"find", home_, "-newer", home_ + "/.asoundrc"});
    const std::string brutOgg = home_ + "/ogg.raw";
    ASSERT_EQ(RunCommand({"oggdec", "-Q", "-R", "-b", "16", "-o", brutOgg, ogg}), 0);
    const std::string pcmOgg = LitFichier(brutOgg);
    EXPECT_EQ((long)pcmOgg.size(), frames * 4);
    EXPECT_NEAR(Ecoute(SignalStereo16(pcmOgg)).hauteur, 440, 2);
}

}  // namespace export_mp3_ogg_program_test
