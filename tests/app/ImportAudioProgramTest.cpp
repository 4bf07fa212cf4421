// Audio files imported in the whole program, driven with xdotool only: a
// stereo WAV file written by sox in the Music folder (and MP3 and Ogg
// Vorbis files lame and oggenc made of it), File > Import > WAVE... (MP3...,
// Ogg Vorbis...), the name's first letters typed in the file selector and
// Return; the file opens as a document of its own whose two track staves
// play, at Space, the file's three seconds of A4 on the sound device.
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
const size_t kLigneMP3 = 20;
const size_t kLigneOgg = 22;

class ImportAudioProgramme : public export_audio_programme::ExportAudioProgramme {
protected:
    ImportAudioProgramme() : export_audio_programme::ExportAudioProgramme("ImportAudio") {}

    void Lance()
    {
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"audio"}, &fenetre_));
        ASSERT_TRUE(AttendCalme(fenetre_));
    }

    void ImporteEtJoue(const std::string &nom, const std::vector<std::string> &encodeur, size_t rangee,
                       double longueur, double tolerance);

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

// The file `nom` made from sox's three seconds of A4 by the command
// `encodeur` ({in} and {out} its files; none: the WAV itself) in the Music folder, where the file selector starts; the
// program started unless it runs; File > Import > the submenu row, the
// name's first letters and Return; then Space, and what the device heard.
void ImportAudioProgramme::ImporteEtJoue(const std::string &nom, const std::vector<std::string> &encodeur,
                                          size_t rangee, double longueur, double tolerance)
{
    const std::string dossier = home_ + "/Zelvor Documents/Music";
    RunProgram({"mkdir", "-p", dossier});
    const std::string wav = encodeur.empty() ? dossier + "/" + nom : home_ + "/source.wav";
    ASSERT_EQ(RunCommand({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "3", "sine", "440", "vol",
                          "0.5"}),
              0);
    if (!encodeur.empty()) {
        std::vector<std::string> commande = encodeur;
        for (std::string &a : commande)
            a = a == "{in}" ? wav : a == "{out}" ? dossier + "/" + nom : a;
        ASSERT_EQ(RunCommand(commande), 0);
    }
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(MenuImport(rangee));
    programme::ReponseProgramme(p_, x_);
    CaptureFenetre(fenetre_, "ImportAudio-2-selector-" + nom);
    programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "80", nom.substr(0, 3)}, 300, 20000);
    programme::XdotoolPuisRepos(p_, x_, {"key", "Return"}, 300, 20000);
    ASSERT_TRUE(AttendCalme(fenetre_));
    CaptureFenetre(fenetre_, "ImportAudio-3-imported-" + nom);

    // Space plays the document in front: the track reaches the device
    // (which plays at the real rate) at the file's length and pitch.
    const size_t avant = LitFichier(brut_).size();
    Souris(700, 600);
    RunXdotool({"key", "space"});
    std::string entendu;
    for (int essai = 0; essai < 60; essai++, usleep(250000)) {
        entendu = LitFichier(brut_);
        if (entendu.size() >= avant + 4 * 44100 * 4)
            break;
    }
    CaptureFenetre(fenetre_, "ImportAudio-4-played-" + nom);
    entendu = entendu.substr(std::min(avant, entendu.size()));
    const std::vector<double> signal = SignalStereo16(entendu);
    size_t debut = 0, fin = 0;
    PartieForte(signal, &debut, &fin);
    ASSERT_GT(fin, debut) << "nothing heard";
    EXPECT_NEAR((double)(fin - debut) / 44100, longueur, tolerance) << "the file's length";
    EXPECT_GT(Ecoute(signal).crete, 0.3) << "the file plays at -6 dB";
    ASSERT_GT(fin - debut, 4410u + 16384u);
    EXPECT_NEAR(HauteurFenetre(signal, debut + 4410, 16384, 200, 1000), 440, 2);
}

TEST_F(ImportAudioProgramme, AWavImportedFromTheFileMenuPlaysOnItsTwoTrackStaves)
{
    if (!HaveCommand("sox"))
        GTEST_SKIP() << "sox is not installed";
    ImporteEtJoue("chime.wav", {}, kLigneWave, 3.0, 0.05);
}

// Decoded files: the MP3 decoder's blocks and the Vorbis stream's samples.
TEST_F(ImportAudioProgramme, AnMp3FileImportedFromTheFileMenuPlays)
{
    if (!HaveCommand("sox") || !HaveCommand("lame"))
        GTEST_SKIP() << "sox or lame is not installed";
    ImporteEtJoue("bell.mp3", {"lame", "--quiet", "-b", "192", "{in}", "{out}"}, kLigneMP3, 3.0, 0.08);
}

TEST_F(ImportAudioProgramme, AnOggVorbisFileImportedFromTheFileMenuPlays)
{
    if (!HaveCommand("sox") || !HaveCommand("oggenc"))
        GTEST_SKIP() << "sox or vorbis-tools is not installed";
    ImporteEtJoue("gong.ogg", {"oggenc", "-Q", "-o", "{out}", "{in}"}, kLigneOgg, 3.0, 0.05);
}

}  // namespace import_audio_program_test
