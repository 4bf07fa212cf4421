// The recording set-up dialog on the test's display, played from a script:
// the calibration through the sound card's input (a `file` PCM whose
// infile holds sox-made audio), the typed pitch of the manual settings,
// limited to 60..2000 Hz, and cancelling.
#include "BreDialogueSamplesVoix.h"

#include "AlsaEntreePCM.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreSamplesVoix.h"
#include "ChildProcess.h"
#include "ConfigMateriel.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "StringResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace bre_dialogue_reglage_voix_test {

namespace {

using namespace etapes_dialogue;

// The set-up leaves its results in globals, so the fixture clears the pitch before each test and
// frees the noise spectrum and the recording after it.
struct ReglageVoix : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        gPatienceEtapes = 3000;
        ProcIdleDialogue = JoueEtape;
        FrequenceChanteur = 0;
    }
    void TearDown() override
    {
        EffaceSampleSaisie();
        if (SpectreBruit)
            DisposePtrMem((Ptr)SpectreBruit);
        // Cleared after being freed, so that the next test neither reads nor frees the old block.
        SpectreBruit = nullptr;
        DialoguesApplication::TearDown();
    }
    // Takes the dialog's number because these scripts cross two dialogs: each step waits until its
    // own is in front.
    static std::function<bool(DialogPtr)> Dans(int16_t id, std::function<bool(DialogPtr)> etape)
    {
        return [id, etape](DialogPtr d) { return GetContexteDialogue(d)->idDialogue == id && etape(d); };
    }
};

TEST_F(ReglageVoix, TheTypedPitchIsLimited)
{
    // One value under the range, one over it and one inside. 196.5 has an exact float
    // representation and must come back unrounded.
    const struct {
        const char *tape;
        float garde;
    } cas[] = {{"30", 60}, {"5000", 2000}, {"196.5", 196.5f}};
    for (const auto &c : cas) {
        // The script is played from its first step for each value, with a fresh count of turns.
        gEtape = 0;
        gTours = 0;
        gEtapes = {Dans(kDialogueReglageVoix, [](DialogPtr) { return Choisit(kItemReglageManuel); }),
                   Dans(kDialogueReglageManuel,
                        [&c](DialogPtr d) {
                            // The case is captured by reference, which holds because the dialog
                            // runs and closes within the same turn of the loop.
                            SetTexteItem(d, kItemManuelHauteur, c.tape);
                            return Choisit(kItemManuelOK);
                        })};
        EXPECT_TRUE(DialogueReglageVoix()) << c.tape;
        EXPECT_EQ(FrequenceChanteur, c.garde) << c.tape;
        ASSERT_NE(SpectreBruit, nullptr);
        EXPECT_EQ(SpectreBruit[100], 0.0f) << "the manual settings start without noise";
    }
    // Cancelling either dialog gives no pitch.
    FrequenceChanteur = 0;
    gEtape = 0;
    gEtapes = {Dans(kDialogueReglageVoix, [](DialogPtr) { return Choisit(kItemReglageAnnule); })};
    EXPECT_FALSE(DialogueReglageVoix());
    gEtape = 0;
    // Two steps are enough: cancelling the manual settings ends the set-up as well, without
    // returning to its first dialog.
    gEtapes = {Dans(kDialogueReglageVoix, [](DialogPtr) { return Choisit(kItemReglageManuel); }),
               Dans(kDialogueReglageManuel, [](DialogPtr) { return Choisit(kItemManuelAnnule); })};
    EXPECT_FALSE(DialogueReglageVoix());
    EXPECT_EQ(FrequenceChanteur, 0.0f);
}

TEST_F(ReglageVoix, StartMeasuresTheRoomAndThePitch)
{
    const std::string home = getenv("HOME"), raw = home + "/entree.raw";
    int status = -1;
    // Two seconds of silence come before four of tone, so the room is measured on silence and the
    // pitch on the 220 Hz that follows.
    RunProgram({"sox", "-D", "-n", "-r", "44100", "-c", "1", "-b", "16", "-e", "signed-integer", "-t", "raw", raw,
                "synth", "4", "sine", "220", "pad", "2@0"},
               &status);
    ASSERT_EQ(status, 0);
    std::ofstream(home + "/.asoundrc") << "pcm.digitin {\n  type file\n  slave.pcm \"null\"\n  file \"/dev/null\"\n"
                                       << "  infile \"" << raw << "\"\n  format \"raw\"\n}\n";
    strcpy(NomsPeripheriques[kPeriphEntreePCM], "digitin");
    // Starting the calibration is the only step: once it has measured, the dialog closes by itself
    // and succeeds.
    gEtapes = {Dans(kDialogueReglageVoix, [](DialogPtr) { return Choisit(kItemReglageCalibre); })};
    EXPECT_TRUE(DialogueReglageVoix());
    // 220.5 is 44100 / 200, a period of a whole number of samples, whereas the 220 Hz tone has a
    // period of about 200.45.
    EXPECT_FLOAT_EQ(FrequenceChanteur, 220.5f);
    char format[kTeloIndStringUTFBytes];
    ASSERT_TRUE(GetIndStringUTF(format, kListeStatutsSamples, kStatutHauteurMesuree));
    std::string attendu = format;
    // The status shows the pitch as a whole number, 220 for 220.5. The expected text is built from
    // the string resource, so its wording can change as long as it keeps its %d.
    attendu.replace(attendu.find("%d"), 2, "220");
    EXPECT_EQ(std::string(TexteStatut), attendu);
}

} // namespace

}  // namespace bre_dialogue_reglage_voix_test
