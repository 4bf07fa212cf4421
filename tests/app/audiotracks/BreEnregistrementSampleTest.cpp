// The sample recording dialog on the test's display: DigitIn is a `file`
// PCM over `null` reading a 44100 Hz 16-bit 1 kHz sine, delivered a slice
// per loop turn as a real-time device would. The starting rate and size
// text, a recording stopped early kept with its frame count and its
// contiguous bytes, and OK before any recording returning nothing.
#include "BreEnregistrementSample.h"

#include "AlsaEntreePCM.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDriverSortie.h"
#include "BreEntreeAudio.h"
#include "BreItems.h"
#include "ConfigMateriel.h"
#include "DialoguesApplicationTestSupport.h"
#include "EntreePasAPas.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace bre_enregistrement_sample_test {

namespace {

std::vector<uint8_t> gSinus;
std::vector<int16_t> gItems;
size_t gEtape;
std::string gTaille;

void Utilisateur(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    if (gEtape == 0) {
        char texte[256] = {0};
        GetTexteItem(contexte->dialogue, 5, texte);
        gTaille = texte;
    }
    if (gEtape < gItems.size() && gItems[gEtape] > 0)
        SetChoixDialogueForce(gItems[gEtape], 0);
    gEtape++;
}

struct EnregistrementSampleX : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        // Two seconds of a 1 kHz sine, 16-bit little-endian.
        gSinus.clear();
        for (int i = 0; i < 2 * 44100; i++) {
            const int16_t v = (int16_t)std::lround(12000 * std::sin(2 * M_PI * 1000 * i / 44100.0));
            gSinus.push_back((uint8_t)(v & 0xFF));
            gSinus.push_back((uint8_t)((uint16_t)v >> 8));
        }
        const std::string home = getenv("HOME");
        std::ofstream(home + "/sinus.raw", std::ios::binary).write((const char *)gSinus.data(), (long)gSinus.size());
        std::ofstream(home + "/.asoundrc") << "pcm.digitin {\n  type file\n  slave.pcm \"null\"\n  file \"/dev/null\"\n"
                                           << "  infile \"" << home << "/sinus.raw\"\n  format \"raw\"\n}\n";
        strcpy(NomsPeripheriques[kPeriphEntreePCM], "digitin");
        SetTailleMaxEnregistrementSample(kTailleMaxSampleDepart);
        gEtape = 0;
        gTaille.clear();
        ProcIdleDialogue = Utilisateur;
    }
    void TearDown() override
    {
        FixeContraintesEntreeTest(0, 0);
        DialoguesApplication::TearDown();
    }
    static Handle Sample(uint32_t hz)
    {
        Handle h = NewHandleClear(sizeof(EnteteSample));
        EnteteSample *e = (EnteteSample *)*h;
        e->bits = 16;
        e->frequence = PackSampleRate(hz);
        e->drapeauA = 1;
        e->drapeauB = 2;
        return h;
    }
};

TEST_F(EnregistrementSampleX, ARecordingStoppedEarlyKeepsItsBytes)
{
    Handle depart = Sample(48000);
    // Record, three turns of about 1/8 s each, stop, OK.
    gItems = {0, 3, 0, 0, 0, 3, 1};
    FixeContraintesEntreeTest(0, 5512);
    Handle h = DialogueEnregistrementSample(depart, true);
    DisposeHandle(depart);
    EXPECT_EQ(gTaille, "512 KB, 5 s");
    ASSERT_NE(h, nullptr);
    const EnteteSample e = *(const EnteteSample *)*h;
    EXPECT_EQ(UnpackSampleRate(e.frequence), 44100u) << "48000 Hz starts at 44100 Hz";
    EXPECT_EQ(e.bits, 16);
    EXPECT_EQ(e.drapeauA, 1);
    EXPECT_EQ(e.drapeauB, 2);
    const size_t octets = (size_t)GetHandleSize(h) - kMargeSample;
    EXPECT_GT(octets, 0u);
    EXPECT_LT(octets, (size_t)kTailleMaxSampleDepart) << "stopped early";
    EXPECT_EQ(e.nbFrames, octets * 8 / 16);
    const uint8_t *d = (const uint8_t *)*h + sizeof(EnteteSample);
    EXPECT_NE(std::search(gSinus.begin(), gSinus.end(), d, d + octets), gSinus.end())
        << "a contiguous run of the input";
    DisposeHandle(h);
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeAucun);
}

TEST_F(EnregistrementSampleX, OkBeforeRecordingReturnsNothing)
{
    Handle depart = Sample(22050);
    gItems = {0, 1};
    EXPECT_EQ(DialogueEnregistrementSample(depart, false), nullptr);
    gEtape = 0;
    gItems = {0, 2};
    EXPECT_EQ(DialogueEnregistrementSample(depart, false), nullptr);
    DisposeHandle(depart);
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeAucun);
}

// With the microphone as the note input the step entry listens to the
// sound card: the dialog takes it for its meter, with no input-mode error,
// and gives it back when it closes.
TEST_F(EnregistrementSampleX, TheMicrophoneOfTheStepEntryWaitsForTheDialog)
{
    strcpy(NomsPeripheriquesFichier[kPeriphMidiIn], kNomEntreeMicrophone);
    ReprendEntreePasAPas();
    ASSERT_EQ(GetModeEntreeAudio(), kModeEntreeHauteur);
    RemetAZeroRapportsErreurs();
    Handle depart = Sample(44100);
    gItems = {0, 2};
    EXPECT_EQ(DialogueEnregistrementSample(depart, true), nullptr);
    DisposeHandle(depart);
    EXPECT_EQ(GetDernierRapportErreur() ? std::string(GetDernierRapportErreur()) : std::string(), "");
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeHauteur) << "the step entry listens again";
    LibereEntreePasAPas();
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeAucun);
}

TEST(EnregistrementSample, SizeText)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    char texte[64];
    FormateTailleSample(texte, sizeof texte, 512 * 1024, PackSampleRate(44100), 16);
    EXPECT_STREQ(texte, "512 KB, 5 s");
    FormateTailleSample(texte, sizeof texte, 22050, PackSampleRate(11025), 8);
    EXPECT_STREQ(texte, "21 KB, 2 s");
}

} // namespace

}  // namespace bre_enregistrement_sample_test
