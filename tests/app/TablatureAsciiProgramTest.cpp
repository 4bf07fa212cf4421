// ASCII tablature in the whole program, driven with xdotool only: a
// six-string tab text (E A D G B e, four bars, a start repeat, an end
// repeat "x3" and a hammer-on "10h12") lies in the Music folder; File >
// Import > Tablature... opens it as a tablature staff with the chord
// names above its lines; Space plays its first bar at the sound device (a
// file), and its WAVE render plays it in play order, bars 1 2 3 2 3 2 3 4,
// at the pitches of the frets; File >
// Save in Another Format > Tablature..., "riff2", writes a text whose neck
// line, frets string by string and end-repeat signs are those of the
// staff. Both menu rows used are labelled "Tablature...", the render's
// "WAVE...".
#include "ChildProcess.h"
#include "MenuFichierProgrammeTestSupport.h"
#include "Memory.h"
#include "MenuPanneauTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "Resources.h"
#include "SonEntenduTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tablature_ascii_program_test {

namespace {

using namespace programme;

// File is the menu bar's second title; Import is the File menu's eighth
// text line and Save in Another Format its ninth. Tablature... is row 14
// of the Import submenu and row 10 of the formats submenu.
const size_t kTitreFichier = 1;
const size_t kLigneImport = 7;
const size_t kLigneAutreFormat = 8;
const size_t kRangeeTablatureImport = 13;
const size_t kRangeeTablatureSauve = 9;
// WAVE... is row 13 of the formats submenu.
const size_t kRangeeWaveSauve = 12;

// The written pitches, on the B string: E4; A4 hammered to B4; G4; F4
// (the repeat signs stand on the G and D lines; the top string is left
// free, so that nothing but the chord names stands just above the lines).
const char kRiff[] =
    "#Tempo : 160\n"
    "e|-----|--------|--------|-------|\n"
    "B|-5---|-10h12--|-8------|---6---|\n"
    "G|-----|*-------|-------*x-------|\n"
    "D|-----|*-------|-------*3-------|\n"
    "A|-----|--------|--------|-------|\n"
    "E|-----|--------|--------|-------|\n";

class TablatureAsciiProgramme : public ProgrammeMenuFichier {
protected:
    TablatureAsciiProgramme() : ProgrammeMenuFichier("brevano", "TablatureAscii") {}
};

} // namespace

TEST_F(TablatureAsciiProgramme, ATabTextImportedAsAStaffIsSavedBackAsTheSameText)
{
    const std::string musique = home_ + "/Zelvor Documents/Music";
    RunProgram({"mkdir", "-p", musique});
    {
        FILE *f = fopen((musique + "/riff.tab").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fwrite(kRiff, 1, strlen(kRiff), f), strlen(kRiff));
        ASSERT_EQ(fclose(f), 0);
    }
    // The rows this test uses name what they do.
    for (const std::pair<int16_t, int> &r : {std::pair<int16_t, int>{137, 14}, {136, 10}}) {
        const std::string l = ItemMenuRessource(bin_, r.first, r.second);
        EXPECT_TRUE(l == "Tablature..." || l == "Tablature\xC9" || l == "Tablature\xE2\x80\xA6")
            << "menu " << r.first << " row " << r.second << ": " << l;
    }
    EXPECT_TRUE(ItemAvecPoints(ItemMenuRessource(bin_, 136, 14), "WAVE")) << ItemMenuRessource(bin_, 136, 14);
    // As a person writes it: the default sound device is a file, no hint.
    const std::string entendu = home_ + "/out.wav";
    {
        FILE *f = fopen((home_ + "/.asoundrc").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string c = "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + entendu +
                              "\"\n  format \"wav\"\n}\n";
        ASSERT_EQ(fwrite(c.data(), 1, c.size(), f), c.size());
        ASSERT_EQ(fclose(f), 0);
    }
    ASSERT_NO_FATAL_FAILURE(Lance());

    // File > Import > Tablature..., the file chosen by its name.
    ASSERT_TRUE(ChoisitSousMenuFichier(kLigneImport, kRangeeTablatureImport, "TablatureAscii-1-import"));
    CaptureFenetre(fenetre_, "TablatureAscii-2-selector");
    TapeNom("riff.tab", false);
    AttendReponse();
    CaptureFenetre(fenetre_, "TablatureAscii-3-imported");
    ASSERT_GE(LignesVisibles(), 5u) << "the tablature staff shows";

    // The chord names stand above the top line, clear of it: no row of
    // names in the two line spacings above the top line (a technique
    // letter such as the hammer-on's H may stand there alone), the names
    // higher up.
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        const std::vector<int> l = LignesPortee(image, 250, 500);
        ASSERT_GE(l.size(), 6u);
        const int haut = l.front(), interligne = (l.back() - l.front()) / 5;
        auto encre = [&](int y) {
            int n = 0;
            for (int x = 80; x < 700 && x < image.width; x++)
                n += Sombre(image.At(x, y));
            return n;
        };
        int noms = 0;
        for (int y = haut - 2 * interligne; y > haut - 9 * interligne && y > 0; y--)
            noms += encre(y);
        EXPECT_GT(noms, 20) << "no chord names above the tablature";
        for (int y = haut - 2 * interligne; y <= haut - 3; y++)
            EXPECT_LT(encre(y), 10) << "ink " << haut - y << " px above the top line: the names reach the lines";
    }

    // Space: the sound device plays the first bar, E4, and goes on into
    // the second, A4; Space again stops it.
    Ecarte();
    const std::vector<double> premiereMesure = {329.63, 440.00};
    Touche("space");
    std::vector<double> jouees;
    EcouteHauteurs ecoute(280, 600, 4096);
    for (int essai = 0; essai < 60 && !EntenduesDansLOrdre(jouees, premiereMesure); essai++) {
        usleep(500000);
        const std::string octets = LitFichier(entendu);
        jouees = ecoute.Entendues(SignalStereo16(octets.size() > 44 ? octets.substr(44) : ""));
    }
    Touche("space");
    EXPECT_TRUE(EntenduesDansLOrdre(jouees, premiereMesure)) << "heard: " << ListeHauteurs(jouees);

    // The whole passage, rendered by File > Save in Another Format >
    // WAVE... (its options' OK, "riff-sound"): bars 1 2 3 2 3 2 3 4 at the
    // pitches of the frets. The frets sound where a guitar's do: the B
    // string's fifth fret is E4.
    Ecarte();
    ASSERT_TRUE(ChoisitSousMenuFichier(kLigneAutreFormat, kRangeeWaveSauve, "TablatureAscii-wave"));
    {
        const ScreenImage options = EcranFenetre(fenetre_);
        Touche("Return");
        ASSERT_TRUE(AttendChangement(fenetre_, options)) << "no file selector after the options";
    }
    CaptureFenetre(fenetre_, "TablatureAscii-wave-save");
    TapeNom("riff-sound", true);
    const std::string rendu = AttendFichier("riff-sound.wav");
    ASSERT_FALSE(rendu.empty()) << "the passage was rendered";
    const std::vector<double> attendues = {329.63, 440.00, 493.88, 392.00, 440.00, 493.88, 392.00,
                                           440.00, 493.88, 392.00, 349.23};
    const std::vector<double> entendues =
        HauteursEntendues(SignalStereo16(DonneesWav(LitFichier(rendu))), 280, 600, 4096);
    EXPECT_TRUE(EntenduesDansLOrdre(entendues, attendues)) << "heard: " << ListeHauteurs(entendues);
    // No bar sounds out of turn: the order heard, runs of one pitch as one.
    std::vector<double> ordre;
    for (double h : entendues)
        for (double a : attendues)
            if (std::fabs(h - a) <= a * 0.01 && (ordre.empty() || ordre.back() != a))
                ordre.push_back(a);
    EXPECT_EQ(ordre, attendues) << "heard: " << ListeHauteurs(entendues);

    // File > Save in Another Format > Tablature..., "riff2".
    Ecarte();
    ASSERT_TRUE(ChoisitSousMenuFichier(kLigneAutreFormat, kRangeeTablatureSauve, "TablatureAscii-4-formats"));
    CaptureFenetre(fenetre_, "TablatureAscii-5-save");
    TapeNom("riff2", true);
    std::string chemin = AttendFichier("riff2.tab");
    if (chemin.empty())
        chemin = AttendFichier("riff2");
    ASSERT_FALSE(chemin.empty()) << "the tablature text was written";
    const std::string texte = LitFichier(chemin);
    EXPECT_NE(texte.find("#Neck          : "), std::string::npos) << texte;
    EXPECT_NE(texte.find("#Tempo         : 160"), std::string::npos) << texte;
    // The string lines, top string first: what each holds besides dashes
    // and bar lines.
    std::vector<std::string> cordes;
    size_t debut = 0;
    while (debut < texte.size()) {
        const size_t fin = texte.find('\n', debut);
        const std::string l = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        debut = fin == std::string::npos ? texte.size() : fin + 1;
        if (l.size() > 3 && l[0] != '#' && l[0] != '>' && l.find('|') != std::string::npos)
            cordes.push_back(l);
    }
    ASSERT_EQ(cordes.size(), 6u) << texte;
    auto signes = [](const std::string &l) {
        std::string r;
        for (size_t k = 2; k < l.size(); k++)
            if (l[k] != '-' && l[k] != '|' && l[k] != ' ')
                r += l[k];
        return r;
    };
    EXPECT_EQ(signes(cordes[0]), "") << cordes[0];
    EXPECT_EQ(signes(cordes[1]), "510h1286") << cordes[1];
    EXPECT_EQ(signes(cordes[2]), "**x") << cordes[2];
    EXPECT_EQ(signes(cordes[3]), "**3") << cordes[3];
    EXPECT_EQ(signes(cordes[4]), "") << cordes[4];
    EXPECT_EQ(signes(cordes[5]), "") << cordes[5];
    EXPECT_NE(cordes[2].find("*x|"), std::string::npos) << cordes[2];
    EXPECT_NE(cordes[3].find("*3|"), std::string::npos) << cordes[3];
    EXPECT_EQ(Quitte(), 0);
}

// A two-bar riff in standard tuning (low E fret 3, A 2, D 0, G 2 | B 1,
// e 0, e 3, B 3) given to File > Open (Ctrl+O, its name typed): the score
// holds its two bars and no more, and Space plays G2 (98 Hz) first, then
// every fret where a guitar sounds it.
TEST_F(TablatureAsciiProgramme, ATabTextOpenedWithFileOpenPlaysAtTheGuitarsPitches)
{
    const std::string musique = home_ + "/Zelvor Documents/Music";
    RunProgram({"mkdir", "-p", musique});
    const char riff[] = "#Tempo : 200\n"
                        "e|----------------|-----0---3------|\n"
                        "B|----------------|-1-----------3--|\n"
                        "G|-------------2--|----------------|\n"
                        "D|---------0------|----------------|\n"
                        "A|-----2----------|----------------|\n"
                        "E|-3--------------|----------------|\n";
    {
        FILE *f = fopen((musique + "/c-two-bar-riff.tab").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fwrite(riff, 1, strlen(riff), f), strlen(riff));
        ASSERT_EQ(fclose(f), 0);
    }
    const std::string entendu = home_ + "/out.wav";
    {
        FILE *f = fopen((home_ + "/.asoundrc").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string c = "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + entendu +
                              "\"\n  format \"wav\"\n}\n";
        ASSERT_EQ(fwrite(c.data(), 1, c.size(), f), c.size());
        ASSERT_EQ(fclose(f), 0);
    }
    ASSERT_NO_FATAL_FAILURE(Lance());
    Touche("ctrl+o");
    AttendReponse();
    CaptureFenetre(fenetre_, "TablatureAscii-6-open");
    TapeNom("c-two-bar-riff.tab", false);
    AttendReponse();
    CaptureFenetre(fenetre_, "TablatureAscii-7-opened");
    ASSERT_GE(LignesVisibles(), 5u) << "the tablature staff shows";

    Ecarte();
    Touche("space");
    // Two bars at 200 a minute: 2.4 s of sound, heard until the last
    // pitch comes.
    const std::vector<double> attendues = {98.00, 123.47, 146.83, 220.00, 261.63, 329.63, 392.00, 293.66};
    std::vector<double> entendues;
    EcouteHauteurs ecoute(80, 420, 4096);
    for (int essai = 0; essai < 80 && !EntenduesDansLOrdre(entendues, attendues); essai++) {
        usleep(500000);
        const std::string octets = LitFichier(entendu);
        entendues = ecoute.Entendues(SignalStereo16(octets.size() > 44 ? octets.substr(44) : ""));
    }
    ASSERT_FALSE(entendues.empty()) << "nothing heard";
    // The first of the riff's pitches heard is G2 (the attack of a low note
    // may read as its octave first).
    double premiere = 0;
    for (double h : entendues)
        for (double a : attendues)
            if (premiere == 0 && std::fabs(h - a) <= a * 0.01)
                premiere = a;
    EXPECT_EQ(premiere, 98.0) << "heard: " << ListeHauteurs(entendues);
    EXPECT_TRUE(EntenduesDansLOrdre(entendues, attendues)) << "heard: " << ListeHauteurs(entendues);
    EXPECT_EQ(Quitte(), 0);
}

}  // namespace tablature_ascii_program_test
