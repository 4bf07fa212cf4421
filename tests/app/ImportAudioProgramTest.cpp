// An audio file imported in the whole program, driven with xdotool only: a
// stereo WAV file written by sox in the Music folder, File > Import >
// WAVE..., its name's first letters typed in the file selector and Return;
// the file opens as a document of its own whose two track staves play, at
// Space, the file's three seconds of A4 on the sound device.
#include "ExportAudioProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace import_audio_program_test {

namespace {

using namespace programme;
using namespace export_audio_programme;

// File > Import is the eighth text line of the File menu; WAVE... the
// nineteenth of its submenu (after the seventeen document kinds and Any
// File...).
const size_t kLigneImport = 7;
const size_t kLigneWave = 18;

class ImportAudioProgramme : public export_audio_programme::ExportAudioProgramme {
protected:
    ImportAudioProgramme() : export_audio_programme::ExportAudioProgramme("ImportAudio") {}

    void Lance()
    {
        ASSERT_TRUE(p_.Start(bin_ + "/brevano", {"audio"}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
        ASSERT_TRUE(AttendCalme(fenetre_));
    }

    // File > Import > the row `rangee` of the submenu.
    void MenuImport(size_t rangee)
    {
        ScreenImage image;
        const PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreFichier, [this](int x, int y) { Clic(x, y); }, &image);
        ASSERT_GT(p.bas - p.haut, 100) << "the File menu opens";
        const std::vector<std::pair<int, int>> items = LignesPanneau(image, p);
        ASSERT_GT(items.size(), kLigneImport);
        const int y = (items[kLigneImport].first + items[kLigneImport].second) / 2;
        Souris(p.gauche + 30, y);
        Souris(p.gauche + 40, y);
        int dessous = 0;
        const ScreenImage avant = image;
        for (int essai = 0; essai < 10 && dessous < 200; essai++, usleep(300000)) {
            image = EcranFenetre(fenetre_);
            dessous = TrouvePanneauMenu(avant, image, p.droite + 8, y).bas - y;
        }
        CaptureFenetre(fenetre_, "ImportAudio-1-submenu");
        PanneauMenu s;
        s.gauche = p.droite + 1;
        s.droite = p.droite + 100;
        s.haut = items[kLigneImport].first - 3;
        s.bas = y + dessous;
        const std::vector<std::pair<int, int>> rangees = LignesPanneau(image, s);
        ASSERT_GT(rangees.size(), rangee) << "the Import submenu opens with its rows";
        Souris(s.gauche + 20, y);
        const int yRangee = (rangees[rangee].first + rangees[rangee].second) / 2;
        Souris(s.gauche + 20, yRangee);
        Clic(s.gauche + 20, yRangee);
    }
};

// The heard signal's loud stretch (above a quarter of its peak), in
// frames: its first and last frame.
void PartieForte(const std::vector<double> &s, size_t *debut, size_t *fin)
{
    double crete = 0;
    for (double v : s)
        crete = std::max(crete, std::fabs(v));
    *debut = *fin = 0;
    bool vu = false;
    for (size_t i = 0; i < s.size(); i++)
        if (std::fabs(s[i]) > crete / 4) {
            if (!vu)
                *debut = i;
            vu = true;
            *fin = i;
        }
}

} // namespace

TEST_F(ImportAudioProgramme, AWavImportedFromTheFileMenuPlaysOnItsTwoTrackStaves)
{
    if (!HaveCommand("sox"))
        GTEST_SKIP() << "sox is not installed";
    const std::string dossier = home_ + "/Zelvor Documents/Music";
    RunProgram({"mkdir", "-p", dossier});
    ASSERT_EQ(RunCommand({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", dossier + "/chime.wav", "synth", "3",
                          "sine", "440", "vol", "0.5"}),
              0);
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(MenuImport(kLigneWave));
    usleep(2500000);
    CaptureFenetre(fenetre_, "ImportAudio-2-selector");
    RunXdotool({"type", "--delay", "80", "chi"});
    usleep(600000);
    RunXdotool({"key", "Return"});
    usleep(3000000);
    ASSERT_TRUE(AttendCalme(fenetre_));
    CaptureFenetre(fenetre_, "ImportAudio-3-imported");

    // Space plays the document in front: the track's three seconds reach
    // the device (which plays at the real rate) at the file's pitch.
    const size_t avant = LitFichier(brut_).size();
    Souris(700, 600);
    RunXdotool({"key", "space"});
    std::string entendu;
    for (int essai = 0; essai < 60; essai++, usleep(250000)) {
        entendu = LitFichier(brut_);
        if (entendu.size() >= avant + 4 * 44100 * 4)
            break;
    }
    CaptureFenetre(fenetre_, "ImportAudio-4-played");
    entendu = entendu.substr(std::min(avant, entendu.size()));
    const std::vector<double> signal = SignalStereo16(entendu);
    size_t debut = 0, fin = 0;
    PartieForte(signal, &debut, &fin);
    ASSERT_GT(fin, debut) << "nothing heard";
    EXPECT_NEAR((double)(fin - debut) / 44100, 3.0, 0.05) << "the file's length";
    EXPECT_GT(Ecoute(signal).crete, 0.3) << "the file plays at -6 dB";
    ASSERT_GT(fin - debut, 4410u + 16384u);
    EXPECT_NEAR(HauteurFenetre(signal, debut + 4410, 16384, 200, 1000), 440, 2);
}

}  // namespace import_audio_program_test
