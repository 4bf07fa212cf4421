// The whole program playing a score over and over as a person would, with
// the keyboard: Play or Stop (Ctrl+M) and Play (Ctrl+F) pressed fifty
// times in a row, on the device that plays at the real rate and on a file
// device that takes frames as fast as they come. The program must still
// quit on Ctrl+Q afterwards (a frozen program cannot), within a watchdog,
// and the device must have heard the score.
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "ChildProcess.h"
#include "ArithmetiqueMesures.h"
#include "ConfigMateriel.h"
#include "LectureTestSupport.h"
#include "Preferences.h"
#include "ReglagesTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace playback_program_test {

namespace {

using namespace programme;

struct LectureProgramme : ::testing::TestWithParam<const char *> {
    XvfbDisplay x;
    std::string home, brut, dossier, nom;

    void SetUp() override
    {
        ASSERT_TRUE(x.Start(1600, 1200));
        home = getenv("HOME");
        brut = home + "/heard.raw";
        const char *bin = getenv("BREVANO_BINARY_DIR");
        Ecrit(home + "/.asoundrc",
              kAsoundrcMuet + PeripheriqueBrevtest(bin ? bin : ".", brut) + PeripheriqueFichier(brut));
        ASSERT_TRUE(SetNomSortiePCM(GetParam()));
        ASSERT_TRUE(SauveConfigMateriel());
        char n[32];
        snprintf(n, sizeof n, "jeuT%08d", (int)getpid());
        nom = n;
        dossier = home + "/scores";
        ASSERT_EQ(mkdir(dossier.c_str(), 0755), 0);
        DocumentLecture d(4, 2, 120);
        const int16_t piano = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        const int16_t lead = CreeInstrument(d.partition, 8000, "lead", kSortieZels);
        (*d.Portee(0))->indexInstrument = piano;
        (*d.Portee(1))->indexInstrument = lead;
        std::vector<ElementTest> notes;
        for (int i = 0; i < 16; i++)
            notes.push_back({(int8_t)(60 + i % 12), kTicksNoire, 0});
        AjouteNotes(d.Portee(0), notes);
        AjouteNotes(d.Portee(1), {{76, kTicksRonde, 0}, {79, kTicksRonde, 0}, {76, kTicksRonde, 0}, {72, kTicksRonde, 0}});
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, (dossier + "/joue.zel").c_str(), kVersionFormatPlusRecente, false));
        ASSERT_EQ(chdir(dossier.c_str()), 0);
    }

    unsigned long Fenetre()
    {
        return FenetreProgramme(100);
    }
};

TEST_P(LectureProgramme, PlayAgainAndStopFiftyTimesNeverFreezeThePrograme)
{
    ChildProcess p;
    const char *bin = getenv("BREVANO_BINARY_DIR");
    SansDocumentAuDemarrage();
    ASSERT_TRUE(p.Start(std::string(bin ? bin : ".") + "/brevano", {nom, "joue.zel"}, {"ASAN_OPTIONS=detect_leaks=0"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p, "[joue.zel]", ligne, 240000)) << p.Stderr();
    const unsigned long w = Fenetre();
    ASSERT_NE(w, 0u);
    const std::string id = std::to_string(w);
    for (int i = 0; i < 50; i++) {
        RunXdotool({"key", "--window", id, "ctrl+m"}); // Play
        usleep(i % 10 == 0 ? 300000 : 20000);
        if (i % 5 == 0) {
            RunXdotool({"key", "--window", id, "ctrl+f"}); // Play again while playing: the staves dialog
            usleep(100000);
            RunXdotool({"key", "Escape"});
        }
        RunXdotool({"key", "--window", id, "ctrl+m"}); // Stop
    }
    RunXdotool({"key", "--window", id, "ctrl+m"}); // and a last Play, left to play on
    // A loaded machine may still be working through the queued keys: the
    // last Play's sound is waited for, up to half a minute.
    for (int essai = 0; essai < 300 && Lit(brut).size() <= (size_t)44100; essai++)
        usleep(100000);
    EXPECT_GT(Lit(brut).size(), (size_t)44100) << "the device heard the score\n" << p.Stderr();
    // The staves dialog plays the front document: no "file operation
    // failed" alert for want of one.
    EXPECT_EQ(p.Stderr().find("ErreurFichier"), std::string::npos) << p.Stderr();
    // A staves dialog that opened after its Escape (under load) is still up:
    // Escape closes it, and Ctrl+Q then quits.
    int statut = -1;
    for (int essai = 0; essai < 20 && statut == -1 && p.Running(); essai++) {
        RunXdotool({"key", "Escape"});
        RunXdotool({"key", "--window", id, "ctrl+q"});
        statut = p.Wait(3000);
    }
    if (statut == -1 && p.Pid() > 0) // a reaped child's id is -1: kill(-1) would reach every process
        p.Signal(SIGKILL);
    EXPECT_EQ(statut, 0) << "the program froze\n" << p.Stderr();
}

INSTANTIATE_TEST_SUITE_P(Sorties, LectureProgramme, ::testing::Values("brevtest", "brevfichier"));

} // namespace

}  // namespace playback_program_test
