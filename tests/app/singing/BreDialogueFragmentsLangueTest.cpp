// The fragment recording dialog on the test's display with the installed
// English singer's language and the default voice, played from a script:
// a recording through the sound card's input (a `file` PCM whose infile
// holds sox-made audio), a selection, its validation, and the staff's
// voice taking the new fragment when the dialog closes.
#include "BreDialogueSamplesVoix.h"

#include "AlsaEntreePCM.h"
#include "BreDialogue.h"
#include "BreSamplesVoix.h"
#include "CantolinLangues.h"
#include "ChildProcess.h"
#include "ConfigMateriel.h"
#include "DialoguesApplicationTestSupport.h"
#include "Events.h"
#include "EtapesDialogueTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "LanguesChantTestSupport.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "Preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace bre_dialogue_fragments_langue_test {

namespace {

using namespace etapes_dialogue;

std::function<bool(DialogPtr)> Dans(std::function<bool(DialogPtr)> etape)
{
    return [etape](DialogPtr d) { return GetContexteDialogue(d)->idDialogue == kDialogueFragmentsLangue && etape(d); };
}

struct EnregistrementFragments : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        ChargeLanguesInstallees();
        Prefs.CantolinActivate = 1;
        InitChantDefaut();
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        gPatienceEtapes = 3000;
        ProcIdleDialogue = JoueEtape;
        FrequenceChanteur = 220.5f;
        EnchainementAuto = 1;
        const std::string home = getenv("HOME"), raw = home + "/entree.raw";
        int status = -1;
        RunProgram({"sox", "-D", "-n", "-r", "44100", "-c", "1", "-b", "16", "-e", "signed-integer", "-t", "raw",
                    raw, "synth", "3", "sine", "220", "pad", "0.1@0"},
                   &status);
        ASSERT_EQ(status, 0);
        std::ofstream(home + "/.asoundrc") << "pcm.digitin {\n  type file\n  slave.pcm \"null\"\n  file \"/dev/null\"\n"
                                           << "  infile \"" << raw << "\"\n  format \"raw\"\n}\n";
        strcpy(NomsPeripheriques[kPeriphEntreePCM], "digitin");
    }
    void TearDown() override
    {
        FrequenceChanteur = 0;
        LibereLangues();
        DialoguesApplication::TearDown();
    }
};

TEST_F(EnregistrementFragments, ARecordedAndValidatedFragmentGoesToTheStaffsVoice)
{
    const uint16_t anglais = NumeroLangueDeCodeIso("en");
    ASSERT_GT(anglais, 0);
    PorteeHdl portee = NouvellePorteeIsolee();
    (*portee)->champVoix = 1;
    EnsureParamVoixPortee(portee);
    LibereFragmentsParamVoix((ParamVoix *)*(*portee)->reglagesVoix);

    int32_t echantillons = 0;
    gEtapes = {Dans([](DialogPtr) { return Choisit(kItemFragEnregistre); }),
               Dans([&echantillons](DialogPtr) {
                   if (!SampleSaisie)
                       return false;
                   echantillons = NbEchantillonsSample(SampleSaisie);
                   // The singer drags the selection over the held note.
                   DebutSelection = 4410;
                   FinSelection = 44100;
                   EtatSaisie = 2;
                   return true;
               }),
               Dans([](DialogPtr) { return Choisit(kItemFragValide); }),
               Dans([](DialogPtr) { return Choisit(kItemFragFerme); })};
    EXPECT_TRUE(EditeFragmentsLangue(anglais, portee, 0));
    EXPECT_EQ(gEtape, gEtapes.size());
    EXPECT_GE(echantillons, 44100) << "a second after the reference";
    EXPECT_EQ(LangueEdition, anglais);

    const ParamVoix *voix = (ParamVoix *)*(*portee)->reglagesVoix;
    ASSERT_NE(voix->fragments, nullptr);
    ASSERT_EQ(GetNbFragmentsListe(voix->fragments), 1);
    const FragmentVoix *a = (const FragmentVoix *)*voix->fragments;
    EXPECT_STREQ(a->ID, "a");
    EXPECT_EQ(a->modifie, 1);
    EXPECT_EQ(a->NbSpectre, 100); // a vowel of type 0: 100 smoothed spectra
    EXPECT_EQ(a->StepLength, 256);
    ASSERT_NE(a->spectres, nullptr);
    float crete = 0;
    for (int i = 0; i < a->NbSpectre * a->TailleSpectre; i++)
        crete = std::max(crete, a->spectres[i]);
    EXPECT_FLOAT_EQ(crete, 2500000.0f);
    EXPECT_EQ(SampleSaisie, nullptr);
    EXPECT_EQ(SampleReference, nullptr);
    DisposePortee(portee);
}

TEST_F(EnregistrementFragments, LanguageZeroIsTheOneLastEditedEscapeStopsTheSequenceAndCloseChangesNothing)
{
    const uint16_t anglais = NumeroLangueDeCodeIso("en");
    LangueEdition = anglais;
    PorteeHdl portee = NouvellePorteeIsolee();
    (*portee)->champVoix = 1;
    EnsureParamVoixPortee(portee);
    LibereFragmentsParamVoix((ParamVoix *)*(*portee)->reglagesVoix);
    EnchainementAuto = 1;
    gEtapes = {Dans([](DialogPtr) {
                   PostEvent(keyDown, (53 << 8) | 27);
                   return true;
               }),
               Dans([](DialogPtr) { return EnchainementAuto == 0; }),
               Dans([](DialogPtr) { return Choisit(kItemFragFerme); })};
    EXPECT_TRUE(EditeFragmentsLangue(0, portee, 0));
    EXPECT_EQ(gEtape, 3u);
    EXPECT_EQ(EnchainementAuto, 0);
    EXPECT_EQ(EnchainementEnCours, 0);
    EnchainementAuto = 1;
    EXPECT_EQ(LangueEdition, anglais);
    EXPECT_EQ(((ParamVoix *)*(*portee)->reglagesVoix)->fragments, nullptr);
    DisposePortee(portee);
}

TEST_F(EnregistrementFragments, WithoutAPitchTheSetUpComesFirstAndCancellingItOpensNothing)
{
    FrequenceChanteur = 0;
    gEtapes = {[](DialogPtr d) {
        if (GetContexteDialogue(d)->idDialogue != kDialogueReglageVoix)
            return false;
        return Choisit(kItemReglageAnnule);
    }};
    EXPECT_FALSE(EditeFragmentsLangue(NumeroLangueDeCodeIso("en"), nullptr, 0));
    EXPECT_EQ(gEtape, 1u);
}

TEST_F(EnregistrementFragments, TheSetUpsStatusReachesTheScreenAtOnce)
{
    // The set-up waits and captures with no event pump running: a status
    // left among the port's dirty rectangles would show only once it ends.
    FrequenceChanteur = 0;
    bool propre = false;
    gEtapes = {[&propre](DialogPtr d) {
        if (GetContexteDialogue(d)->idDialogue != kDialogueReglageVoix)
            return false;
        AfficheStatutNombre(kStatutNiveauBruit, 7);
        const GrafPort *port = (const GrafPort *)GetDialogPort(d);
        propre = true;
        for (const Rect &r : port->dirtyRects)
            propre = propre && r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
        return Choisit(kItemReglageAnnule);
    }};
    EXPECT_FALSE(EditeFragmentsLangue(NumeroLangueDeCodeIso("en"), nullptr, 0));
    EXPECT_EQ(gEtape, 1u);
    EXPECT_TRUE(propre) << "the status was handed to the screen";
}

} // namespace

}  // namespace bre_dialogue_fragments_langue_test
