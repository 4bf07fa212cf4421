// The conversion worker and the recognition program in the whole program,
// under its own X server with a window manager, driven only by xdotool,
// with a fresh HOME whose Internet.cfg names the tests' web server for both
// hosts: "brevano -vantrel 0" fetches song.mid (written by python3-mido)
// from getfile.pl and posts "song.mid/" and one index record whose
// thumbnail is its first page in grey; then File > Recognize Printed
// Music... starts the folder's Ulda.exe (a stub of ours, which writes a
// MusicXML score and the batch file naming it), and once the program is
// clicked to the front the score opens in a window and the batch file goes.
#include "AttenteTestSupport.h"
#include "BreApercuGris.h"
#include "Memory.h"
#include "MidoTestSupport.h"
#include "OffscreenWorlds.h"
#include "PixelTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "WebStubTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mode_vantrel_program_test {

namespace {

using namespace programme;

const char kGetfile[] = "/cgi-bin/vantrel/getfile.pl";
const char kPutfile[] = "/cgi-bin/vantrel/putfile.pl";
const std::string kDebutRecord("musl\0\0\1\0", 8);

// Two bars of quarters, 480 ticks a beat.
const char kEcrit[] = "import sys, mido\n"
                      "f = mido.MidiFile(type=0, ticks_per_beat=480)\n"
                      "t = mido.MidiTrack(); f.tracks.append(t)\n"
                      "t.append(mido.MetaMessage('time_signature', numerator=4, denominator=4, time=0))\n"
                      "for h in (60, 62, 64, 65, 67, 65, 64, 62):\n"
                      "    t.append(mido.Message('note_on', note=h, velocity=80, time=0))\n"
                      "    t.append(mido.Message('note_off', note=h, velocity=0, time=480))\n"
                      "f.save(sys.argv[1])\n";

// One part, one bar of four quarters.
const char kMusicXML[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>Scan</part-name></score-part>"
    "</part-list><part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><key><fifths>0</fifths>"
    "</key><time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef>"
    "</attributes>"
    "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>"
    "<note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>"
    "<note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>"
    "<note><pitch><step>F</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>"
    "</measure></part></score-partwise>\n";

std::string Hex(const std::string &octets)
{
    std::string h;
    char t[3];
    for (unsigned char c : octets) {
        snprintf(t, sizeof t, "%02x", c);
        h += t;
    }
    return h;
}

bool Existe(const std::string &f)
{
    struct stat s;
    return stat(f.c_str(), &s) == 0;
}

size_t Compte(const std::string &texte, const std::string &motif)
{
    size_t n = 0;
    for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1))
        n++;
    return n;
}

// The content of the first chunk `tag` (a tag, a big-endian length, the
// bytes), empty without one.
std::string Chunk(const std::string &record, const char *tag)
{
    const size_t p = record.find(tag);
    if (p == std::string::npos || p + 8 > record.size())
        return std::string();
    const uint8_t *o = (const uint8_t *)record.data() + p + 4;
    const size_t n = (size_t)o[0] << 24 | (size_t)o[1] << 16 | (size_t)o[2] << 8 | o[3];
    return p + 8 + n <= record.size() ? record.substr(p + 8, n) : std::string();
}

class ModeVantrel : public ProgrammeSurPartition {
protected:
    webstub::WebStub serveur_;
    std::string reglages_;
    void SetUp() override
    {
        ProgrammeSurPartition::SetUp();
        ASSERT_TRUE(serveur_.Demarre()) << serveur_.p.Stderr();
        reglages_ = home_ + "/.config/TELOPREF/Zelvor/";
        RunProgram({"mkdir", "-p", reglages_});
        std::ofstream(reglages_ + "Internet.cfg") << "DebutInternet\n\tServeurEditeur \"" << serveur_.hote
                                                  << "\"\n\tServeurPartage \"" << serveur_.hote
                                                  << "\"\nFinInternet\n";
    }
    void TearDown() override
    {
        ProgrammeSurPartition::TearDown();
        serveur_.Arrete();
    }
    std::vector<std::string> Postes()
    {
        std::vector<std::string> r;
        for (const auto &q : serveur_.Journal())
            if (q.cible == kPutfile)
                r.push_back(q.corps);
        return r;
    }
};

} // namespace

TEST_F(ModeVantrel, TheWorkerPostsTheFetchedFileAndARecognisedScoreOpens)
{
    const std::string python = mido_test::PythonMido();
    ASSERT_FALSE(python.empty()) << "python3-mido is needed";
    const std::string song = home_ + "/song.mid";
    RunProgram({python, "-c", kEcrit, song});
    const std::string midi = LitFichier(song);
    ASSERT_GT(midi.size(), 20u);
    serveur_.Script("[{\"path\": \"" + std::string(kPutfile) + "\", \"body\": \"#00 OK\"}, {\"path\": \"" + kGetfile +
                    "\", \"hex\": \"" + Hex("song.mid/" + midi) + "\"}]");

    // Ulda's folder, named by its path file; its program writes a score and
    // the batch file that names it.
    const std::string ulda = home_ + "/Ulda", scans = home_ + "/Scans";
    RunProgram({"mkdir", "-p", ulda, scans});
    std::ofstream(scans + "/scan.musicxml.in") << kMusicXML;
    const std::string programme = ulda + "/Ulda.exe";
    std::ofstream(programme) << "#!/bin/sh\n"
                             << "cp '" << scans << "/scan.musicxml.in' '" << scans << "/scan.musicxml'\n"
                             << "printf 'scan.musicxml\\r\\n" << scans << "\\r\\n' > '" << reglages_
                             << "TivaScanv2.cmd.part'\n"
                             << "mv '" << reglages_ << "TivaScanv2.cmd.part' '" << reglages_ << "TivaScanv2.cmd'\n";
    chmod(programme.c_str(), 0755);
    std::ofstream(reglages_ + "UldaPathv2.cfg") << "0\r" << ulda << "\r1\r";

    ASSERT_TRUE(p_.Start(bin_ + "/brevano", {"brevano", "-vantrel", "0"}, {"ASAN_OPTIONS=detect_leaks=0"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
    fenetre_ = FenetreProgramme(100);
    ASSERT_NE(fenetre_, 0ul);

    std::vector<std::string> postes;
    for (int essai = 0; essai < 600 && postes.empty(); essai++, usleep(100000))
        postes = Postes();
    // The service has nothing more: the worker tells it so and waits.
    serveur_.Script("[{\"path\": \"" + std::string(kPutfile) + "\", \"body\": \"#00 OK\"}]");
    ASSERT_FALSE(postes.empty()) << "nothing was posted";
    const std::string &corps = postes[0];
    EXPECT_EQ(corps.rfind("song.mid/", 0), 0u) << corps.substr(0, 40);
    EXPECT_EQ(Compte(corps, kDebutRecord), 1u);
    EXPECT_EQ(corps.find(kDebutRecord), 9u) << "the record follows the name";

    // The thumbnail: the A4 page in grey, 220 high, white at its edges,
    // the staff's ink in its upper part.
    const std::string vignette = Chunk(corps, "Pict");
    ASSERT_GT(vignette.size(), 4u) << "no thumbnail";
    GrafPort *image = DecodeApercuGrisOctets((const uint8_t *)vignette.data(), vignette.size());
    ASSERT_NE(image, nullptr);
    Rect r;
    GetPortBounds(image, &r);
    const int l = r.right - r.left, h = r.bottom - r.top;
    EXPECT_EQ(h, 220);
    EXPECT_EQ(l, 2480 * 220 / 3507);
    int sombres = 0, bordsSombres = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < l; x++) {
            const Px p = Get(image, x, y);
            const bool sombre = p.r < 160;
            sombres += sombre && y < h / 2;
            bordsSombres += sombre && (x < 4 || x >= l - 4 || y < 4 || y >= h - 4);
        }
    EXPECT_GT(sombres, 20) << "the staff does not show in the thumbnail";
    EXPECT_EQ(bordsSombres, 0) << "the page's edges are white";
    DisposeGWorld(image);
    // The jobs that follow find nothing to process: "/" tells the service.
    auto rien = [&]() {
        const std::vector<std::string> p = Postes();
        return std::find(p.begin(), p.end(), "/") != p.end();
    };
    for (int essai = 0; essai < 200 && !rien(); essai++, usleep(100000))
        ;
    EXPECT_TRUE(rien()) << "nothing to process is not told with \"/\"";

    // File > Recognize Printed Music...: Ulda runs and leaves its batch.
    Repos(0, 500, 30000);
    Menu(1, 14);
    const std::string lot = reglages_ + "TivaScanv2.cmd";
    for (int essai = 0; essai < 100 && !Existe(lot); essai++, usleep(100000))
        ;
    ASSERT_TRUE(Existe(lot)) << "the recognition program did not run";
    ASSERT_TRUE(Existe(scans + "/scan.musicxml"));
    // The program comes to the front again: another window had the focus,
    // then a click on its own.
    RunXdotool({"windowfocus", std::to_string(FenetreRacine())});
    Repos(0, 300);
    Clic(800, 500);
    std::vector<int> lignes;
    for (int essai = 0; essai < 150 && lignes.size() < 5; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 250, 600);
    Capture("ModeVantrel-scan");
    EXPECT_GE(lignes.size(), 5u) << "the recognised score does not show";
    EXPECT_FALSE(Existe(lot)) << "the batch file stays";
}

}  // namespace mode_vantrel_program_test
