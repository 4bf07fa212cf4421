// An ABC tune of two voices, the second in the bass clef, with words under
// the first and repeats, and a drum voice on MIDI channel 10, opened with
// File > Open in the whole program and saved with File > Save As... under
// a ".mid" name, driven with xdotool only: the window shows three staves
// and the words between the first two, and the saved file holds the notes
// abc2midi plays of the same file, repeats played out, the drum voice's
// own keys on channel 10 (both read by python3-mido).
#include "ChildProcess.h"
#include "MidoTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ouvre_abc_voix_program_test {

namespace {

using mido_test::PythonMido;

using namespace programme;

const char kChoeur[] = "X:1\n"
                       "T:Evening hymn\n"
                       "M:3/4\n"
                       "L:1/4\n"
                       "Q:1/4=100\n"
                       "K:G\n"
                       "V:1 clef=treble\n"
                       "V:2 clef=bass\n"
                       "V:3\n"
                       "%%MIDI channel 10\n"
                       "[V:1] |: G A B | c2 B | A G F | G3 :|\n"
                       "w: Sing we now the eve-ning song of praise\n"
                       "[V:2] |: G,, D, G, | E,2 G, | D, E, D, | G,,3 :|\n"
                       "[V:3] |: C,, ^F,, ^F,, | C,, ^F,, _B,, | C,, ^F,, ^F,, | C,,3 :|\n"
                       "[V:1] d B G | A2 B | c B A | G3 |]\n"
                       "w: Rest and peace un-til the morn-ing light\n"
                       "[V:2] B,, D, G, | F,2 G, | E, G, D, | G,,3 |]\n"
                       "[V:3] C,, ^F,, ^F,, | C,, ^F,, _B,, | C,, ^F,, ^F,, | C,,3 |]\n";

// The notes of a MIDI file, every track: onset and pitch at 480 a quarter,
// put on the grid of a sixty-fourth triplet (abc2midi sounds a note a tick
// late); sorted.
const char kLit[] = "import sys, mido\n"
                    "f = mido.MidiFile(sys.argv[1])\n"
                    "r = []\n"
                    "for tr in f.tracks:\n"
                    "    t = 0\n"
                    "    for m in tr:\n"
                    "        t += m.time\n"
                    "        if m.type == 'note_on' and m.velocity > 0:\n"
                    "            r.append((int(round(t * 480 / f.ticks_per_beat / 20) * 20), m.note))\n"
                    "for a, n in sorted(r): print(n, a)\n";

// The keys a MIDI file sounds on channel 10, each once, sorted.
const char kBatterie[] = "import sys, mido\n"
                         "s = set()\n"
                         "for tr in mido.MidiFile(sys.argv[1]).tracks:\n"
                         "    for m in tr:\n"
                         "        if m.type == 'note_on' and m.velocity > 0 and m.channel == 9: s.add(m.note)\n"
                         "print(sorted(s))\n";

class OuvreAbcVoixProgramme : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
        // The file selector starts in the Music folder.
        dossier_ = home_ + "/Zelvor Documents/Music";
        RunProgram({"mkdir", "-p", dossier_});
        ASSERT_TRUE(EcritFichier(dossier_ + "/hymne.abc", kChoeur));
    }
    void TearDown() override { TueProgrammeActif(p_, fenetre_, "OuvreAbcVoix-end"); }
    void Touche(const std::string &touche) { programme::XdotoolPuisRepos(p_, x_, {"key", touche}, 300, 20000); }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, dossier_;
};

// The dark pixels of a row band, columns x0..x1.
int EncreBande(const ScreenImage &image, int x0, int x1, int haut, int bas)
{
    int n = 0;
    for (int y = haut; y < bas && y < image.height; y++)
        for (int x = x0; x < x1 && x < image.width; x++)
            n += Sombre(image.At(x, y));
    return n;
}

} // namespace

TEST_F(OuvreAbcVoixProgramme, TwoVoicesWithWordsAndRepeatsShowAndSaveAsAbc2midiPlaysThem)
{
    const std::string python = PythonMido();
    ASSERT_FALSE(python.empty()) << "python3-mido is needed";
    ASSERT_FALSE(RunProgram({"sh", "-c", "command -v abc2midi || true"}).empty()) << "abc2midi is needed";
    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"abc"}, &fenetre_));
    ASSERT_TRUE(AttendCalme(fenetre_));

    // File > Open (Ctrl+O), "hym", Return: a file of one tune opens.
    Touche("ctrl+o");
    programme::ReponseProgramme(p_, x_);
    programme::XdotoolPuisRepos(p_, x_, {"type", "hym"}, 300, 20000);
    Touche("Return");
    std::vector<int> lignes;
    for (int essai = 0; essai < 150 && lignes.size() < 15; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 200, 500);
    CaptureFenetre(fenetre_, "OuvreAbcVoix-1-opened");
    ASSERT_EQ(lignes.size(), 15u) << "three voices, three staves";
    ASSERT_TRUE(AttendCalme(fenetre_));

    // The words stand under the first staff, above the second: ink in the
    // band between them, under the notes.
    const ScreenImage image = EcranFenetre(fenetre_);
    const int basPremiere = lignes[4], hautSeconde = lignes[5];
    ASSERT_GT(hautSeconde - basPremiere, 30) << "room for the words between the staves";
    EXPECT_GT(EncreBande(image, 250, 900, basPremiere + 14, hautSeconde - 8), 150) << "the words show";

    // File > Save As..., "hymne.mid".
    Touche("ctrl+shift+s");
    programme::ReponseProgramme(p_, x_);
    CaptureFenetre(fenetre_, "OuvreAbcVoix-2-save");
    Touche("ctrl+a");
    programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "hymne.mid"}, 300, 20000);
    Touche("Return");
    const std::string sortie = dossier_ + "/hymne.mid";
    struct stat etat;
    for (int essai = 0; essai < 100 && stat(sortie.c_str(), &etat) != 0; essai++)
        usleep(200000);
    CaptureFenetre(fenetre_, "OuvreAbcVoix-3-saved");
    ASSERT_EQ(stat(sortie.c_str(), &etat), 0) << RunProgram({"find", home_, "-name", "*.mid"});

    const std::string reference = home_ + "/abc2midi-hymne.mid";
    RunProgram({"abc2midi", dossier_ + "/hymne.abc", "1", "-o", reference});
    const std::string attendu = RunProgram({python, "-c", kLit, reference});
    ASSERT_FALSE(attendu.empty()) << "abc2midi wrote the tune";
    EXPECT_EQ(RunProgram({python, "-c", kLit, sortie}), attendu);
    // Bass drum, closed and open hi-hat: the drum voice's notes as written.
    EXPECT_EQ(RunProgram({python, "-c", kBatterie, reference}), "[36, 42, 46]\n");
    EXPECT_EQ(RunProgram({python, "-c", kBatterie, sortie}), "[36, 42, 46]\n");
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace ouvre_abc_voix_program_test
