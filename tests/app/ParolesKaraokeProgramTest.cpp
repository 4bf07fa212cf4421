// A karaoke file whose French lyrics are stored as Mac Roman bytes, written
// by python3-mido, opened with File > Open and saved with File > Save in
// Another Format > MIDI File... in the whole program, driven with xdotool
// only: the lyrics language model reads the syllables as "été" (the export
// writes them in Windows-1252, E9 and 74 E9), and the first start leaves
// the model file in the user's singer data folder.
#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "MidoTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

namespace paroles_karaoke_program_test {

namespace {

using mido_test::PythonMido;
using namespace programme;

// File is the second title of the menu bar; Save in Another Format its
// ninth text line, MIDI File... the fifth of its submenu.
const size_t kTitreFichier = 1;
const size_t kLigneAutreFormat = 8;
const size_t kLigneMidi = 4;

// A .kar as karaoke players have them: header texts, then the syllables as
// text events of the words track, over a melody track. Every text is the
// Mac Roman bytes of the French words ("\x8e" is é, "\x88" is à).
const char kEcrit[] =
    "import sys, mido\n"
    "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
    "c = mido.MidiTrack(); f.tracks.append(c)\n"
    "c.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))\n"
    "w = mido.MidiTrack(); f.tracks.append(w)\n"
    "def t(b, d=0): w.append(mido.MetaMessage('text', text=b.decode('latin-1'), time=d))\n"
    "t(b'@KMIDI KARAOKE FILE'); t(b'@V0100'); t(b'@LFRE')\n"
    "t(b\"@TChanson d'\\x8et\\x8e\"); t(b'@Tde la plage')\n"
    "t(b'\\\\\\x8e-'); t(b't\\x8e', 480)\n"
    "m = mido.MidiTrack(); f.tracks.append(m)\n"
    "m.append(mido.Message('program_change', channel=0, program=0, time=0))\n"
    "for h in (64, 67):\n"
    "    m.append(mido.Message('note_on', channel=0, note=h, velocity=80, time=0))\n"
    "    m.append(mido.Message('note_off', channel=0, note=h, velocity=0, time=480))\n"
    "f.save(sys.argv[1])\n";

// Every text and lyrics event of every track, one a line, as hexadecimal
// bytes.
const char kLit[] = "import sys, mido\n"
                    "for tr in mido.MidiFile(sys.argv[1]).tracks:\n"
                    "    for e in tr:\n"
                    "        if e.type in ('text', 'lyrics'):\n"
                    "            print(e.text.encode('latin-1').hex())\n";

// The syllable's bytes without the marks the export adds around it.
std::string Nu(const std::string &hex)
{
    std::string s;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const std::string o = hex.substr(i, 2);
        if (o != "2d" && o != "20" && o != "5c" && o != "2f" && o != "0d" && o != "0a")
            s += o;
    }
    return s;
}

class ParolesKaraokeProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override { TueProgrammeActif(p_, fenetre_, "ParolesKaraoke-end"); }
    void Touche(const std::string &touche)
    {
        RunXdotool({"key", touche});
        usleep(400000);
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

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_;
};

} // namespace

TEST_F(ParolesKaraokeProgramme, MacRomanFrenchLyricsOpenAsFrenchAndSaveInWindows1252)
{
    const std::string python = PythonMido();
    ASSERT_FALSE(python.empty()) << "python3-mido is needed";
    const std::string dossier = home_ + "/Zelvor Documents/Music";
    RunProgram({"mkdir", "-p", dossier});
    const std::string source = dossier + "/chanson.kar";
    RunProgram({python, "-c", kEcrit, source});
    ASSERT_NE(RunProgram({python, "-c", kLit, source}).find("748e"), std::string::npos) << "the file was written";

    // An empty desk at start-up; the export's code page stays the one a
    // person has without settings, Windows-1252.
    const std::string reglages = home_ + "/.config/TELOPREF/Zelvor";
    RunProgram({"mkdir", "-p", reglages});
    ASSERT_TRUE(EcritFichier(reglages + "/GENERAL.CFG",
                             "DebutPref\n CreeDocumentVide false\n MidiExportCodePage Windows-1252 (ANSI)\nFinPref\n"));
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
    ASSERT_TRUE(AttendCalme(fenetre_));

    // File > Open (Ctrl+O), "chan", Return.
    Touche("ctrl+o");
    usleep(1500000);
    RunXdotool({"type", "chan"});
    usleep(600000);
    Touche("Return");
    std::vector<int> lignes;
    for (int essai = 0; essai < 150 && lignes.size() < 5; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 200, 500);
    CaptureFenetre(fenetre_, "ParolesKaraoke-1-opened");
    ASSERT_GE(lignes.size(), 5u) << "the melody opens on a staff";
    ASSERT_TRUE(AttendCalme(fenetre_));

    // File > Save in Another Format > MIDI File...
    ScreenImage image;
    const PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreFichier, [this](int x, int y) { Clic(x, y); }, &image);
    ASSERT_GT(p.bas - p.haut, 100) << "the File menu opens";
    const std::vector<std::pair<int, int>> items = LignesPanneau(image, p);
    ASSERT_GT(items.size(), kLigneAutreFormat);
    const int y = (items[kLigneAutreFormat].first + items[kLigneAutreFormat].second) / 2;
    Souris(p.gauche + 30, y);
    Souris(p.gauche + 40, y);
    int dessous = 0;
    const ScreenImage avant = image;
    for (int essai = 0; essai < 10 && dessous < 40; essai++, usleep(300000)) {
        image = EcranFenetre(fenetre_);
        dessous = TrouvePanneauMenu(avant, image, p.droite + 8, y).bas - y;
    }
    ASSERT_GE(dessous, 40) << "the formats submenu opens";
    PanneauMenu s;
    s.gauche = p.droite + 1;
    s.droite = p.droite + 100;
    s.haut = items[kLigneAutreFormat].first - 3;
    s.bas = y + dessous;
    const std::vector<std::pair<int, int>> formats = LignesPanneau(image, s);
    ASSERT_GT(formats.size(), kLigneMidi);
    Souris(s.gauche + 20, y);
    const int yMidi = (formats[kLigneMidi].first + formats[kLigneMidi].second) / 2;
    Souris(s.gauche + 20, yMidi);
    Clic(s.gauche + 20, yMidi);

    usleep(2000000);
    Touche("ctrl+a");
    RunXdotool({"type", "--delay", "60", "retour.mid"});
    usleep(300000);
    Touche("Return");
    const std::string sortie = dossier + "/retour.mid";
    struct stat etat;
    for (int essai = 0; essai < 150 && stat(sortie.c_str(), &etat) != 0; essai++)
        usleep(200000);
    CaptureFenetre(fenetre_, "ParolesKaraoke-2-saved");
    ASSERT_EQ(stat(sortie.c_str(), &etat), 0) << RunProgram({"find", home_, "-name", "*.mid"});

    std::istringstream lu(RunProgram({python, "-c", kLit, sortie}));
    std::vector<std::string> syllabes;
    for (std::string l; std::getline(lu, l);)
        syllabes.push_back(Nu(l));
    auto contient = [&](const std::string &hex) {
        for (const std::string &s : syllabes)
            if (s == hex)
                return true;
        return false;
    };
    std::string tout;
    for (const std::string &s : syllabes)
        tout += s + " ";
    EXPECT_TRUE(contient("e9")) << tout;
    EXPECT_TRUE(contient("74e9")) << tout;
    EXPECT_FALSE(contient("748e")) << tout;

    // The first start built the language model in the user's singer data.
    const std::string modele = RunProgram({"find", home_, "-name", "BayesLanguage.txt"});
    ASSERT_NE(modele.find("Cantolin/Data/BayesLanguage.txt"), std::string::npos) << modele;
}

}  // namespace paroles_karaoke_program_test
