// A note audition still sounding when a score starts to play: the start
// ends it, and the score is heard to its end through the real-rate test PCM
// of the test's HOME, however the audition would have ended.
#include "AlsaSortiePCM.h"
#include "BreLectureDocument.h"
#include "BreAudition.h"
#include "ArithmetiqueMesures.h"
#include "BaseSon.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreSortieNum.h"
#include "ConfigMateriel.h"
#include "LectureTestSupport.h"
#include "Paths.h"
#include "Preferences.h"
#include "RenduTestSupport.h"
#include "SINSTRUM.h"
#include "TestSupport.h"
#include "TimeManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace audition_lecture_test {

namespace {

const size_t kOctetsBloc = 880; // 220 stereo 16-bit frames
const size_t kTramesSeconde = 44100;

// The General MIDI base built beside the program.
void OuvreBaseGM() { OuvreBaseGMConstruite(); }

// The default PCM of the test's HOME: the real-rate plugin writing into a
// file; returns the file's path.
std::string PeripheriqueFichier()
{
    const std::string home = getenv("HOME");
    const std::string brut = home + "/digitout.raw";
    remove(brut.c_str());
    const char *bin = getenv("BREVANO_BINARY_DIR");
    std::ofstream(home + "/.asoundrc")
        << "pcm_type.brevtest { lib \"" << (bin ? bin : ".") << "/tests/alsa/libasound_module_pcm_brevtest.so\" }\n"
        << "pcm.brevtest {\n  type brevtest\n  file \"" << brut << "\"\n}\n";
    SetNomSortiePCM("brevtest");
    return brut;
}

size_t TailleFichier(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary | std::ios::ate);
    return f ? (size_t)f.tellg() : 0;
}

// The largest magnitude of the left samples of frames [debut, fin).
int32_t Crete(const std::vector<uint8_t> &o, size_t debut, size_t fin)
{
    int32_t m = 0;
    for (size_t f = debut; f < fin && 4 * f + 3 < o.size(); f++)
        m = std::max(m, std::abs((int32_t)Mot(o, 2 * f)));
    return m;
}

struct AuditionLecture : ::testing::Test {
    Boolean echo = GetEchoNoteOptimise();
    void SetUp() override { OuvreBaseGM(); }
    void TearDown() override
    {
        ArreteAudition(0);
        FermeSortieNumerique(true);
        FermeMoteurTest();
        SetNomSortiePCM(nullptr);
        SetEchoNoteOptimise(echo);
    }
};

// Four bars at 240 (four seconds) of piano whole notes on staff 0; staff 1
// holds a half note (half a second) to audition, through the sound base or
// through MIDI port 1. The audition starts, the score starts while it
// sounds, and the idle routine serves the audition's end (a second after
// its start, the note and its tail) and on until the score is over.
TEST_F(AuditionLecture, TheScorePlaysToItsEndWhateverTheAuditionStartedBeforeIt)
{
    const struct {
        const char *nom;
        OSType sortie;
    } cas[] = {
        {"sound base, heard by the output's own step", kSortieZels},
        {"MIDI, heard by the idle routine's step", kSortieMidi},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        DocumentLecture d(4, 2, 240);
        FixeDriverSubstitution(nullptr); // the real drivers, not the log
        const int16_t piano = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        const int16_t autre = CreeInstrument(d.partition, 0, "autre", c.sortie);
        ASSERT_GE(piano, 0);
        ASSERT_GE(autre, 0);
        (*d.partition)->instruments[autre].port = 0;
        (*d.Portee(0))->indexInstrument = piano;
        (*d.Portee(1))->indexInstrument = autre;
        AjouteNotes(d.Portee(0), {{60, kTicksRonde, 0}, {64, kTicksRonde, 0}, {67, kTicksRonde, 0}, {72, kTicksRonde, 0}});
        AjouteNotes(d.Portee(1), {{76, 2 * kTicksNoire, 0}, {-1, 2 * kTicksNoire, 0}});
        const std::string brut = PeripheriqueFichier();
        ReglagesLectureTest(64);
        SetEchoNoteOptimise(false); // the notes sound through the player, in real time
        TeloStartTimer1000();

        JoueNotesSelection(d.Portee(1), 0, &((EltPortee *)*(*d.Portee(1))->elements)[0], nullptr);
        ASSERT_TRUE(EstAuditionEnCours());
        const uint32_t debutAudition = TickCount();
        ASSERT_TRUE(JoueDocument(d.doc)) << GetErreurSortiePCM();
        EXPECT_FALSE(EstAuditionEnCours()) << "the start of the score ended the audition";

        const size_t attendu = 4 * kTramesSeconde * 4; // four seconds of frames, in bytes
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (TailleFichier(brut) < attendu && std::chrono::steady_clock::now() < limite) {
            TacheAuditionIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GT(TickCount(), debutAudition + 60) << "the audition's end came while the score played";
        EXPECT_TRUE(EstEnLecture());
        EXPECT_TRUE(EstSortieNumeriqueOuverte());
        StopLecture(true, false);
        TeloStopTimer1000();

        std::ifstream f(brut, std::ios::binary);
        const std::vector<uint8_t> o((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        ASSERT_GE(o.size(), attendu) << "four seconds reached the device";
        // The last bar's note sounds, well after the audition's end.
        EXPECT_GT(Crete(o, 3 * kTramesSeconde, 3 * kTramesSeconde + kTramesSeconde / 2), 300);
    }
}

} // namespace

}  // namespace audition_lecture_test
