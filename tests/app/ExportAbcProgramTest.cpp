// ABC export and keyword score text import in the whole program, driven
// with xdotool only and no preference written beforehand. The piano score
// a first start shows is put in G major (Score > Key and Time Signature),
// a quarter, a triplet of eighths and a half note are clicked in from the
// note-values palette, "Hel-lo" is typed as its lyrics (Staves > Lyrics);
// File > Save in Another Format > ABC..., "air": the file holds "X:1",
// "K:G" and the lyrics line, abc2midi plays it as our own File > Save
// As... "air.mid" does (both read by python3-mido), and File > Open of
// "air.abc" brings the same notes back. A keyword score text file opened
// through File > Import > MSF Text... saves as a MIDI file of the notes
// its keywords state.
#include "ChildProcess.h"
#include "MenuFichierProgrammeTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "MidoTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace export_abc_program_test {

namespace {

using mido_test::PythonMido;

using namespace programme;

// Title places in the menu bar: File second, Staves fourth, Score fifth.
// Text lines of the File menu (separators are thinner): Open second,
// Import eighth, Save in Another Format ninth. ABC... is the ninth row of
// the formats submenu, MSF Text... the fifteenth of the Import submenu.
const size_t kTitreFichier = 1;
const size_t kTitrePortees = 3;
const size_t kTitrePartition = 4;
const size_t kLigneOuvrir = 1;
const size_t kLigneImport = 7;
const size_t kLigneAutreFormat = 8;
const size_t kRangeeAbc = 8;
const size_t kRangeeMsf = 14;
// Staves > Lyrics is the menu's sixth text line.
const size_t kLigneParoles = 5;

// The notes of a MIDI file: onset, pitch and length at 480 a quarter, tied
// notes merged by the writer. abc2midi sounds each note from one tick past
// its onset to one tick before its end: both are put back on the grid of a
// sixty-fourth triplet.
const char kLit[] = "import sys, mido\n"
                    "f = mido.MidiFile(sys.argv[1])\n"
                    "r = []\n"
                    "for tr in f.tracks:\n"
                    "    t = 0; on = {}\n"
                    "    for m in tr:\n"
                    "        t += m.time\n"
                    "        if m.type == 'note_on' and m.velocity > 0 and m.channel != 9: on[m.note] = t\n"
                    "        elif m.type in ('note_off', 'note_on') and m.note in on:\n"
                    "            a = on.pop(m.note) * 480 / f.ticks_per_beat; b = t * 480 / f.ticks_per_beat\n"
                    "            a = round(a / 20) * 20; b = round(b / 20) * 20\n"
                    "            r.append((int(a), m.note, int(b - a)))\n"
                    "for a, n, d in sorted(r): print(a, n, d)\n";

// Pixels of the lyrics window's background colour.
int FondParoles(const ScreenImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            const uint8_t *c = image.At(x, y);
            n += c[0] >= 250 && c[1] >= 250 && c[2] >= 195 && c[2] <= 210;
        }
    return n;
}

class ExportAbcProgramme : public ProgrammeMenuFichier {
protected:
    ExportAbcProgramme() : ProgrammeMenuFichier("abc", "ExportAbc") {}
    // File > Save As..., the name, Return; the file's notes as kLit reads
    // them ("" when it was not written).
    std::string SauveMidi(const std::string &nom, const std::string &python)
    {
        Ecarte();
        Touche("ctrl+shift+s");
        AttendReponse();
        TapeNom(nom, true);
        const std::string chemin = AttendFichier(nom);
        if (chemin.empty())
            return "";
        return RunProgram({python, "-c", kLit, chemin});
    }
    // The five lines of the upper staff of the window.
    std::vector<int> LignesHaut()
    {
        std::vector<int> l;
        for (int essai = 0; essai < 150 && l.size() < 5; essai++, usleep(200000))
            l = LignesPortee(EcranFenetre(fenetre_), 250, 500);
        if (l.size() > 5)
            l.resize(5);
        return l;
    }
    // Where note k of the first bar is clicked at staff row y: the first
    // two fifths into the bar, the next ones just left of its bar line, in
    // the bar's empty time, where each is entered after the last.
    bool PointNote(int k, int rangee, int *x, int *y)
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        std::vector<int> l = LignesPortee(image, 250, 500);
        if (l.size() < 5)
            return false;
        l.resize(5);
        int debut, barre;
        if (!PremiereMesure(image, l, &debut, &barre))
            return false;
        const int interligne = (l[4] - l[0]) / 4;
        *x = k == 0 ? debut + (barre - debut) * 2 / 5 : barre - interligne;
        // Rows counted in half line spaces up from the bottom line.
        *y = l[4] - rangee * interligne / 2;
        return true;
    }
    // Item n of the note-values palette as the shipped layout places it:
    // rows of 28-pixel cells, 38 pixels apart, from item 2 and item 11.
    void ClicPalette(int item)
    {
        const std::string disposition = LitFichier(bin_ + "/Data/Palettes.cfg");
        const int px = CleBloc(disposition, "Duree", "Posx"), py = CleBloc(disposition, "Duree", "Poxy");
        ASSERT_GE(px, 0);
        const int rangee = item >= 11 ? 1 : 0, colonne = item >= 11 ? item - 11 : item - 2;
        Clic(px + 10 + colonne * 28 + 14, py + rangee * 38 + 19);
        Ecarte();
    }
};

} // namespace

TEST_F(ExportAbcProgramme, ANewScoreSavedAsAbcPlaysInAbc2midiAsItsMidiSaveAndOpensAgain)
{
    const std::string python = PythonMido();
    if (python.empty() || RunProgram({"sh", "-c", "command -v abc2midi || true"}).empty())
        GTEST_SKIP() << "python3-mido or abc2midi is not installed";
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_EQ(LignesHaut().size(), 5u) << "the piano score shows";

    // Score > Key and Time Signature: the second page's tonic field takes G.
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        const int barre = BarBottom(avant);
        const std::vector<std::pair<int, int>> titres = Titles(avant, barre);
        ASSERT_GT(titres.size(), kTitrePartition);
        Clic((titres[kTitrePartition].first + titres[kTitrePartition].second) / 2, barre / 2);
        Clic(titres[kTitrePartition].first + 40, 28 + 16);
        int x0 = 0, y0 = 0;
        bool dialogue = false;
        for (int essai = 0; essai < 20 && !dialogue; essai++, usleep(300000))
            dialogue = OrigineDialogueLargeur(EcranFenetre(fenetre_), 556, &x0, &y0);
        ASSERT_TRUE(dialogue) << "the key dialog shows";
        AttendReponse();
        Clic(x0 + 66, y0 + 478);
        Clic(x0 + 290, y0 + 162);
        Touche("BackSpace");
        Touche("G");
        CaptureFenetre(fenetre_, "ExportAbc-1-key");
        Touche("Return");
        AttendReponse();
    }

    // A quarter G, a triplet of eighths A B C, a half D.
    const struct {
        int valeur;      // palette item, 0 for none
        bool nolet;      // the tuplet item toggled before the note
        int rangee;      // half line spaces above the bottom line
    } notes[] = {{6, false, 2}, {7, true, 3}, {0, false, 4}, {0, false, 5}, {5, true, 6}};
    for (size_t k = 0; k < sizeof notes / sizeof notes[0]; k++) {
        SCOPED_TRACE(k);
        if (notes[k].valeur) {
            ASSERT_NO_FATAL_FAILURE(ClicPalette(notes[k].valeur));
        }
        if (notes[k].nolet) {
            ASSERT_NO_FATAL_FAILURE(ClicPalette(11));
        }
        int x = 0, y = 0;
        ASSERT_TRUE(PointNote((int)k, notes[k].rangee, &x, &y));
        Clic(x, y);
        Ecarte();
    }
    CaptureFenetre(fenetre_, "ExportAbc-2-notes");

    // Staves > Lyrics, the upper staff: "Hel-lo" in the text window, confirmed.
    {
        ScreenImage image;
        std::vector<std::pair<int, int>> lignes;
        const PanneauMenu menu = OuvreMenu(kTitrePortees, &image, &lignes);
        ASSERT_GT(lignes.size(), kLigneParoles) << "the Staves menu opens";
        Clic((menu.gauche + menu.droite) / 2, (lignes[kLigneParoles].first + lignes[kLigneParoles].second) / 2);
        // A score of two staves asks which one: the first, selected.
        AttendReponse();
        CaptureFenetre(fenetre_, "ExportAbc-3-staff");
        Touche("Return");
        int fond = 0;
        for (int essai = 0; essai < 100 && fond < 20000; essai++, usleep(200000))
            fond = FondParoles(EcranFenetre(fenetre_));
        ASSERT_GE(fond, 20000) << "the lyrics window shows";
        AttendReponse();
        RunXdotool({"type", "--delay", "60", "Hel-lo"});
        Touche("KP_Enter");
        for (int essai = 0; essai < 100 && fond >= 20000; essai++, usleep(200000))
            fond = FondParoles(EcranFenetre(fenetre_));
        ASSERT_LT(fond, 20000) << "the lyrics window closes";
        CaptureFenetre(fenetre_, "ExportAbc-4-lyrics");
    }

    // File > Save in Another Format > ABC..., "air".
    ASSERT_TRUE(ChoisitSousMenuFichier(kLigneAutreFormat, kRangeeAbc, "ExportAbc-5-formats"));
    CaptureFenetre(fenetre_, "ExportAbc-6-save-abc");
    TapeNom("air", true);
    const std::string cheminAbc = AttendFichier("air.abc");
    ASSERT_FALSE(cheminAbc.empty()) << "the ABC file was written";
    std::string texte = LitFichier(cheminAbc);
    for (char &c : texte)
        if (c == '\r')
            c = '\n';
    EXPECT_NE(texte.find("\nX:1"), std::string::npos) << texte;
    EXPECT_NE(texte.find("\nK:G"), std::string::npos) << texte;
    const size_t w = texte.find("\nw:");
    ASSERT_NE(w, std::string::npos) << texte;
    EXPECT_NE(texte.substr(w, texte.find('\n', w + 1) - w).find("Hel-lo"), std::string::npos) << texte;

    // abc2midi and our own MIDI save play the same notes.
    const std::string notre = SauveMidi("air.mid", python);
    const std::string reference = home_ + "/abc2midi-air.mid";
    RunProgram({"abc2midi", cheminAbc, "-o", reference});
    const std::string attendu = RunProgram({python, "-c", kLit, reference});
    ASSERT_FALSE(attendu.empty()) << "abc2midi read the file:\n" << texte;
    EXPECT_EQ(notre, attendu) << texte;
    // A quarter, three triplet eighths and a half, one after the other.
    std::istringstream lu(notre);
    std::vector<int> durees;
    for (int a, n, d; lu >> a >> n >> d;)
        durees.push_back(d);
    EXPECT_EQ(durees, (std::vector<int>{480, 160, 160, 160, 960})) << notre;

    // File > Open of air.abc: the same notes again.
    {
        ScreenImage image;
        std::vector<std::pair<int, int>> items;
        const PanneauMenu p = OuvreMenu(kTitreFichier, &image, &items);
        ASSERT_GT(items.size(), kLigneOuvrir);
        Clic((p.gauche + p.droite) / 2, (items[kLigneOuvrir].first + items[kLigneOuvrir].second) / 2);
        AttendReponse();
        // The selector opens on the Music folder: the export went to the
        // second folder of its recent places.
        const std::vector<std::pair<int, int>> dossiers = DossiersSelecteur(EcranFenetre(fenetre_));
        CaptureFenetre(fenetre_, "ExportAbc-7-open");
        ASSERT_GE(dossiers.size(), 2u) << "the selector lists its recent folders";
        Clic(dossiers[1].first, dossiers[1].second);
        AttendReponse();
        CaptureFenetre(fenetre_, "ExportAbc-8-folder");
        TapeNom("air", false);
        AttendReponse();
        CaptureFenetre(fenetre_, "ExportAbc-9-reopened");
        // The new window, in front at the top, shows its staff whole: five
        // evenly spaced lines above the window behind (the pane's edges
        // are lines too).
        auto Portee = [](const std::vector<int> &l) {
            for (size_t d = 0; d + 5 <= l.size() && l[d + 4] < 300; d++) {
                bool reguliere = l[d + 1] - l[d] >= 4;
                for (size_t k = d + 2; k < d + 5; k++)
                    reguliere = reguliere && std::abs((l[k] - l[k - 1]) - (l[d + 1] - l[d])) <= 1;
                if (reguliere)
                    return std::vector<int>(l.begin() + (long)d, l.begin() + (long)d + 5);
            }
            return std::vector<int>();
        };
        std::vector<int> lignes;
        for (int essai = 0; essai < 50 && lignes.size() < 5; essai++, usleep(200000))
            lignes = Portee(LignesPortee(EcranFenetre(fenetre_), 250, 500, 120));
        EXPECT_EQ(lignes.size(), 5u) << "the score opened again shows its staff";
    }
    EXPECT_EQ(SauveMidi("air-again.mid", python), notre);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

TEST_F(ExportAbcProgramme, AKeywordScoreTextFileImportedFromTheFileMenuPlaysItsNotes)
{
    const std::string python = PythonMido();
    if (python.empty())
        GTEST_SKIP() << "python3-mido is not installed";
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    RunProgram({"mkdir", "-p", dossier_});
    ASSERT_TRUE(EcritFichier(dossier_ + "/marche.msf", LitFichier(std::string(source) + "/tests/fixtures/msf/air.msf")));
    ASSERT_NO_FATAL_FAILURE(Lance());

    ASSERT_TRUE(ChoisitSousMenuFichier(kLigneImport, kRangeeMsf, "ExportAbc-msf-1-import"));
    TapeNom("mar", false);
    std::vector<int> lignes;
    for (int essai = 0; essai < 100 && lignes.size() < 10; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 250, 500);
    CaptureFenetre(fenetre_, "ExportAbc-msf-2-opened");
    EXPECT_GE(lignes.size(), 10u) << "the two staves show";

    // The keywords' notes at 480 a quarter, in 3/4, the first two bars
    // played twice: G4, F sharp 4 tied over two beats; a chord A4 C5 and a
    // B flat 4 in eighths, a rest, G4; F4 in the key of C at bar 3. Below,
    // G2, C sharp 3, and F sharp 3 in G major.
    std::ostringstream attendu;
    std::vector<std::vector<int>> notes;
    for (int passage = 0; passage < 2; passage++) {
        const int o = passage * 2880;
        notes.insert(notes.end(), {{o, 43, 1440}, {o, 67, 480}, {o + 480, 66, 960}, {o + 1440, 49, 1440},
                                   {o + 1440, 69, 240}, {o + 1440, 72, 240}, {o + 1680, 70, 240},
                                   {o + 2400, 67, 480}});
    }
    notes.insert(notes.end(), {{5760, 42, 1440}, {5760, 65, 1440}});
    for (const std::vector<int> &n : notes)
        attendu << n[0] << " " << n[1] << " " << n[2] << "\n";
    EXPECT_EQ(SauveMidi("marche.mid", python), attendu.str());
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace export_abc_program_test
