// An accompaniment style in the whole program, driven with xdotool only: a
// small style (a drum bar of kick and snare, an 8-beat and a 4-beat bass
// phrase written on C, a piano chord through the style's pitch map) lies in
// the Music folder; File > Import > Style... opens it as the 14-bar
// demonstration over C; File > Save in Another Format > MIDI File...
// writes what it plays, read back by python3-mido: the kick and snare on
// the drum channel in every bar, the bass phrase's C and G, the piano's C
// major chord. Row 10 of the Import submenu reads "Style...". A song whose
// style is not beside it says so and asks for the style in the file
// selector: the style chosen there plays; Cancel imports nothing.
#include "ChildProcess.h"
#include "MenuFichierProgrammeTestSupport.h"
#include "Memory.h"
#include "MenuPanneauTestSupport.h"
#include "MidoTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace styles_program_test {

namespace {

using namespace programme;
using mido_test::NoteJouee;

const size_t kLigneImport = 7;
const size_t kLigneAutreFormat = 8;
const size_t kRangeeStyleImport = 9;
const size_t kRangeeMidi = 4;

// The style, expanded: patterns one per 1024-byte page from page 1.
std::vector<uint8_t> Style()
{
    std::vector<uint8_t> o(12500, 0);
    uint16_t page = 1;
    auto motif = [&](int t, int p, uint8_t regle) {
        const size_t i = (size_t)t * 30 + (size_t)p;
        o[118 + 2 * i] = (uint8_t)page;
        o[119 + 2 * i] = (uint8_t)(page >> 8);
        o[2518 + i] = 10;
        o[3718 + i] = regle;
        const size_t d = (size_t)page++ * 1024 + 12500;
        o.resize(d + 1024, 0);
        return d;
    };
    o[90] = 120; // tempo
    o[95] = 34;  // bass: program 33
    o[96] = 1;   // piano: program 0
    const size_t b = motif(0, 0, 0x08);
    for (int pas : {0, 8})
        o[b + 14 + 18 * (size_t)pas + 0] = 100;
    for (int pas : {4, 12})
        o[b + 14 + 18 * (size_t)pas + 1] = 100;
    auto phrase = [&](int t, std::vector<uint8_t> flux, bool carte) {
        const size_t d = motif(t, 0, 0x08);
        o[d + 2] = t < 13 ? 0xB0 : 0xC0;
        o[d + 12] = carte ? 1 : 0;
        const size_t e = d + (t < 13 ? 16 : 20);
        for (size_t k = 0; k < flux.size(); k++)
            o[e + k] = flux[k];
        o[e + flux.size()] = 0xFC;
    };
    phrase(4, {0, 0x90, 60, 100, 0xF8, 0, 60, 0, 0, 67, 100, 0xF8, 0, 67, 0}, false);
    phrase(5, {0, 0x90, 60, 100, 0xF8, 0, 60, 0}, false);
    phrase(13, {0, 0x90, 84, 90, 0xF8, 0xF8, 0, 84, 0}, true);
    return o;
}

std::string Compresse(const std::vector<uint8_t> &d)
{
    std::string o;
    for (size_t i = 0; i < d.size();) {
        if (d[i] != 0) {
            o += (char)d[i++];
            continue;
        }
        size_t n = 0;
        while (i + n < d.size() && d[i + n] == 0 && n < 255)
            n++;
        o += '\0';
        o += (char)n;
        i += n;
    }
    return o;
}

class StylesProgramme : public ProgrammeMenuFichier {
protected:
    StylesProgramme() : ProgrammeMenuFichier("brevano", "Styles") {}
};

// The pitch classes a channel sounds from beat a up to beat b.
std::set<int> Classes(const std::vector<NoteJouee> &notes, int canal, double a, double b)
{
    std::set<int> r;
    for (const NoteJouee &n : notes)
        if (n.canal == canal && n.temps >= a - 1.0 / 64 && n.temps < b - 1.0 / 64)
            r.insert(n.hauteur % 12);
    return r;
}

// The text rows of the staff-name column beside the drum tracks: the rows
// from the first to the last row crossed by the drum staves' coloured
// lines, split where a row holds no ink. One row a track when every
// track's name stands apart.
std::vector<std::pair<int, int>> RangeesNomsBatterie(const ScreenImage &image)
{
    std::vector<int> lignes;
    for (int y = 0; y < image.height; y++) {
        int n = 0;
        for (int x = 300; x < 1000 && x < image.width; x++)
            n += EncreColoree(image.At(x, y)) && image.At(x, y)[2] > 150;
        if (n > 500)
            lignes.push_back(y);
    }
    std::vector<std::pair<int, int>> rangees;
    if (lignes.empty())
        return rangees;
    int debut = -1;
    for (int y = lignes.front() - 2; y <= lignes.back() + 2 && y < image.height; y++) {
        bool encre = false;
        for (int x = 12; x < 160 && !encre; x++) {
            const uint8_t *q = image.At(x, y);
            encre = q[0] + q[1] + q[2] < 250;
        }
        if (encre && debut < 0)
            debut = y;
        if (!encre && debut >= 0) {
            rangees.push_back({debut, y - 1});
            debut = -1;
        }
    }
    return rangees;
}

// A song of three bars of C naming a style made on another system.
std::string Song()
{
    std::vector<uint8_t> g(9500, 0);
    g[64] = 120;
    g[2363] = 3;
    g[1341] = 1;
    const char nom[] = "C:\\STYLES\\GONE.STY";
    g[9046] = (uint8_t)strlen(nom);
    memcpy(&g[9047], nom, strlen(nom));
    std::string o;
    for (size_t i = 0; i < g.size();) {
        if (g[i] != 0) {
            o += (char)g[i++];
            continue;
        }
        size_t n = 0;
        while (i + n < g.size() && g[i + n] == 0 && n < 255)
            n++;
        o += '\0';
        o += (char)n;
        i += n;
    }
    return o;
}

// The default sound device is a file, as a person's .asoundrc without
// hints writes it.
void EcritAsoundrc(const std::string &home)
{
    const std::string c = "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + home +
                          "/out.wav\"\n  format \"wav\"\n}\n";
    FILE *f = fopen((home + "/.asoundrc").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fwrite(c.data(), 1, c.size(), f), c.size());
    ASSERT_EQ(fclose(f), 0);
}

void Ecrit(const std::string &chemin, const std::string &octets)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr) << chemin;
    ASSERT_EQ(fwrite(octets.data(), 1, octets.size(), f), octets.size());
    ASSERT_EQ(fclose(f), 0);
}

} // namespace

TEST_F(StylesProgramme, ASongsMissingStyleIsAskedForAndCancelStops)
{
    ASSERT_FALSE(mido_test::PythonMido().empty()) << "python3-mido is needed (tools/packages.txt)";
    RunProgram({"mkdir", "-p", dossier_});
    ASSERT_NO_FATAL_FAILURE(Ecrit(dossier_ + "/tune.sg1", Song()));
    ASSERT_NO_FATAL_FAILURE(Ecrit(dossier_ + "/mine.sty", Compresse(Style())));
    ASSERT_NO_FATAL_FAILURE(EcritAsoundrc(home_));
    ASSERT_NO_FATAL_FAILURE(Lance());

    // File > Open of the song; Cancel first: the message, then the
    // selector, Escape: the piano score stays as it was.
    Souris(600, 150);
    const ScreenImage avant = EcranFenetre(fenetre_);
    Touche("ctrl+o");
    AttendReponse();
    TapeNom("tune.sg1", false);
    AttendReponse();
    CaptureFenetre(fenetre_, "Styles-5-missing");
    EXPECT_NE(p_.Stderr().find("\"GONE.STY\""), std::string::npos) << "the message names the style\n"
                                                                   << p_.Stderr();
    Touche("Return");
    AttendReponse();
    CaptureFenetre(fenetre_, "Styles-6-selector");
    Touche("Escape");
    AttendReponse();
    ASSERT_TRUE(p_.Running()) << p_.Stderr();
    CaptureFenetre(fenetre_, "Styles-7-cancelled");
    EXPECT_EQ(LignesPortee(EcranFenetre(fenetre_), 250, 500), LignesPortee(avant, 250, 500))
        << "Cancel opens no score";

    // Then the style chosen in the selector.
    Touche("ctrl+o");
    AttendReponse();
    TapeNom("tune.sg1", false);
    AttendReponse();
    Touche("Return");
    AttendReponse();
    TapeNom("mine.sty", false);
    AttendReponse();
    CaptureFenetre(fenetre_, "Styles-8-song");
    ASSERT_GE(LignesVisibles(), 5u) << "the song's staves show\n" << p_.Stderr();
    // The drum tracks "Bass Drum" and "Snare Drum": two rows, their names
    // one under the other.
    EXPECT_EQ(RangeesNomsBatterie(EcranFenetre(fenetre_)).size(), 2u) << "the drum tracks' names stand apart";
    ASSERT_TRUE(AttendCalme(fenetre_));
    bool choisi = false;
    for (int essai = 0; essai < 2 && !choisi; essai++) {
        Souris(600, 150);
        choisi = ChoisitSousMenuFichier(kLigneAutreFormat, kRangeeMidi, "Styles-9-formats");
        if (!choisi)
            Touche("Escape");
    }
    ASSERT_TRUE(choisi) << p_.Stderr();
    TapeNom("tune", true);
    const std::string chemin = AttendFichier("tune.mid");
    ASSERT_FALSE(chemin.empty()) << p_.Stderr();
    const std::vector<NoteJouee> notes = mido_test::NotesJouees(chemin);
    std::set<double> kick;
    for (const NoteJouee &n : notes)
        if (n.canal == 9 && n.hauteur == 36)
            kick.insert(n.temps);
    for (int mesure = 0; mesure < 3; mesure++)
        EXPECT_TRUE(kick.count(4.0 * mesure)) << "the chosen style's kick in bar " << mesure + 1 << "\n"
                                              << mido_test::DecritNotes(notes);
    EXPECT_EQ(Classes(notes, 1, 0, 4), (std::set<int>{0, 7})) << "its bass under the song's C";
    EXPECT_EQ(Quitte(), 0);
}

TEST_F(StylesProgramme, AStyleImportedFromTheMenuPlaysItsPatterns)
{
    ASSERT_FALSE(mido_test::PythonMido().empty()) << "python3-mido is needed (tools/packages.txt)";
    const std::string l = ItemMenuRessource(bin_, 137, 10);
    EXPECT_TRUE(ItemAvecPoints(l, "Style")) << l;
    RunProgram({"mkdir", "-p", dossier_});
    {
        const std::string s = Compresse(Style());
        FILE *f = fopen((dossier_ + "/groove.sty").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fwrite(s.data(), 1, s.size(), f), s.size());
        ASSERT_EQ(fclose(f), 0);
    }
    // The default sound device is a file, as a person's .asoundrc without
    // hints writes it.
    {
        const std::string c = "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + home_ +
                              "/out.wav\"\n  format \"wav\"\n}\n";
        FILE *f = fopen((home_ + "/.asoundrc").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fwrite(c.data(), 1, c.size(), f), c.size());
        ASSERT_EQ(fclose(f), 0);
    }
    ASSERT_NO_FATAL_FAILURE(Lance());

    ASSERT_TRUE(ChoisitSousMenuFichier(kLigneImport, kRangeeStyleImport, "Styles-1-import"));
    TapeNom("groove.sty", false);
    AttendReponse();
    CaptureFenetre(fenetre_, "Styles-2-imported");
    ASSERT_GE(LignesVisibles(), 5u) << "the demonstration's staves show\n" << p_.Stderr();

    // File > Save in Another Format > MIDI File... (a second try when the
    // first pane was still being drawn over the new score).
    ASSERT_TRUE(AttendCalme(fenetre_));
    bool choisi = false;
    for (int essai = 0; essai < 2 && !choisi; essai++) {
        Souris(600, 150);
        choisi = ChoisitSousMenuFichier(kLigneAutreFormat, kRangeeMidi, "Styles-3-formats");
        if (!choisi)
            Touche("Escape");
    }
    ASSERT_TRUE(choisi) << p_.Stderr();
    TapeNom("groove", true);
    std::string chemin = AttendFichier("groove.mid");
    ASSERT_FALSE(chemin.empty()) << "the MIDI file was written\n" << p_.Stderr();
    const std::vector<NoteJouee> notes = mido_test::NotesJouees(chemin);
    ASSERT_FALSE(notes.empty());

    // The drum channel: kick on beats 1 and 3, snare on 2 and 4, bar by bar.
    std::map<int, std::set<double>> batterie;
    for (const NoteJouee &n : notes)
        if (n.canal == 9)
            batterie[n.hauteur].insert(n.temps);
    for (int mesure = 0; mesure < 14; mesure++) {
        const double t = 4.0 * mesure;
        EXPECT_TRUE(batterie[36].count(t) && batterie[36].count(t + 2)) << "kick in bar " << mesure + 1 << "\n"
                                                                         << mido_test::DecritNotes(notes);
        EXPECT_TRUE(batterie[38].count(t + 1) && batterie[38].count(t + 3)) << "snare in bar " << mesure + 1;
    }
    // The bass and piano channels of the style (2 and 3, counted from 1).
    EXPECT_EQ(Classes(notes, 1, 0, 4), (std::set<int>{0, 7})) << "bass C and G\n" << mido_test::DecritNotes(notes);
    EXPECT_EQ(Classes(notes, 1, 8, 12), (std::set<int>{0})) << "the 4-beat phrase's C";
    EXPECT_EQ(Classes(notes, 2, 0, 4), (std::set<int>{0, 4, 7})) << "piano C major";
    EXPECT_EQ(Classes(notes, 1, 4, 8), (std::set<int>{})) << "the 8-beat phrase's second bar is silent";
    EXPECT_EQ(Quitte(), 0);
}

}  // namespace styles_program_test
