// The hardware dialog: a device choice and a delay are in use while the
// dialog is open; Cancel puts the names and delays back, OK stores the
// choice in "Hardware.cfg". The test's ALSA set-up gives no hinted device:
// ALSA's default is offered all the same.
#include "AlsaSortiePCM.h"
#include "BreAlertes.h"
#include "BrePotard.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreRapports.h"
#include "ConfigNumerique.h"
#include "BreFiles.h"
#include "BreSortieNum.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "BreMenuDurees.h"
#include "ConfigMateriel.h"
#include "DialoguesApplicationTestSupport.h"
#include "PopupTestSupport.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace config_materiel_dialogue_test {

namespace {

struct DialogueMaterielX : DialoguesApplication {};

std::string Contenu()
{
    std::ifstream f(std::string(GetDossierReglages()) + "Hardware.cfg", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

int32_t gTour;
int16_t gFin;
int16_t gChoix;
std::string gActifVu;
int16_t gRetardVu;

// Chooses item gChoix of the digital output's pop-up, moves the first MIDI
// delay to 200, notes what is in use, then ends with gFin.
void Utilisateur(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    switch (gTour++) {
    case 0:
        RepondPopups(gChoix);
        SetChoixDialogueForce(3, 0);
        break;
    case 1:
        SetValeurControle(contexte->dialogue, 8, 200);
        SetChoixDialogueForce(8, 0);
        break;
    case 2:
        gActifVu = NomsPeripheriques[kPeriphSortiePCM];
        gRetardVu = RetardMidi[0];
        SetChoixDialogueForce(gFin, 0);
        break;
    default:
        break;
    }
}

// The digital output starts on `nom`; the pop-up answers `choix`.
void Prepare(const char *nom, int16_t choix)
{
    strcpy(NomsPeripheriquesFichier[kPeriphSortiePCM], nom);
    strcpy(NomsPeripheriques[kPeriphSortiePCM], nom);
    RetardMidi[0] = 10;
    gTour = 0;
    gChoix = choix;
    OubliePopupsVus();
    ProcIdleDialogue = Utilisateur;
}

} // namespace

TEST_F(DialogueMaterielX, CancelPutsBackTheDevicesAndDelaysAppliedDuringTheDialog)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Prepare("brevabsent", 2);
    gFin = 2;
    EXPECT_FALSE(EditeConfigurationMateriel());
    EXPECT_EQ(gActifVu, "default") << "the choice is in use while the dialog is open";
    EXPECT_EQ(gRetardVu, 200);
    EXPECT_STREQ(NomsPeripheriquesFichier[kPeriphSortiePCM], "brevabsent");
    EXPECT_STREQ(NomsPeripheriques[kPeriphSortiePCM], "brevabsent");
    EXPECT_EQ(RetardMidi[0], 10);
    EXPECT_EQ(Contenu(), "") << "Cancel saves nothing";
}

TEST_F(DialogueMaterielX, OkStoresNoneForTheDigitalOutput)
{
    Prepare("brevabsent", 1);
    gFin = 1;
    EXPECT_TRUE(EditeConfigurationMateriel());
    EXPECT_STREQ(NomsPeripheriquesFichier[kPeriphSortiePCM], "None");
    EXPECT_STREQ(NomsPeripheriques[kPeriphSortiePCM], "");
    EXPECT_NE(Contenu().find("DigitOut \"None\""), std::string::npos) << Contenu();
    EXPECT_EQ(RetardMidi[0], 200);
    // The next playback finds no digital output.
    SetAlertesAutomatiques(true);
    EXPECT_FALSE(OuvreSortiePCM(&gConfigNumerique));
    EXPECT_STREQ(GetErreurSortiePCM(), "Digital output device not defined");
    // And the playback's output says so to the user.
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(OuvreSortieNumerique(nullptr, nullptr));
    const std::string rapport = GetDernierRapportErreur() ? GetDernierRapportErreur() : "";
    EXPECT_NE(rapport.find("(Digital output device not defined)"), std::string::npos) << rapport;
    EXPECT_FALSE(EstSortieNumeriqueOuverte());
}

// Without any hinted device the pop-up offers ALSA's default; the person's
// choice is what "Hardware.cfg" keeps, and what the next start opens.
TEST_F(DialogueMaterielX, OkKeepsTheDefaultDeviceChosenWithoutHints)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Prepare("None", 2);
    gFin = 1;
    EXPECT_TRUE(EditeConfigurationMateriel());
    ASSERT_GE(NbPopupsVus(), 1);
    const PopupVu &vu = PopupsVus()[0];
    ASSERT_EQ(vu.textes.size(), 2u);
    EXPECT_EQ(vu.textes[1], "default (ALSA default device)");
    EXPECT_NE(Contenu().find("DigitOut \"default\""), std::string::npos) << Contenu();
    memset(NomsPeripheriques, 0, sizeof NomsPeripheriques);
    memset(NomsPeripheriquesFichier, 0, sizeof NomsPeripheriquesFichier);
    ChargeConfigMateriel(true);
    EXPECT_STREQ(NomsPeripheriques[kPeriphSortiePCM], "default");
    EXPECT_EQ(ResoutNomPeripherique(kPeriphSortiePCM), 1);
}

namespace {

std::string gTexteEntreeVu;
std::vector<std::string> gRapports;
int16_t NoteRapport(const Rapport *r)
{
    gRapports.push_back(r->texte ? r->texte : GetChaineApp(r->id));
    return r->reponseDefaut;
}

// Notes the MIDI input's shown choice, picks item gChoix of its pop-up,
// then ends with gFin.
void ChoisitEntree(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    switch (gTour++) {
    case 0: {
        char texte[256] = "";
        GetTexteItem(contexte->dialogue, 11, texte);
        gTexteEntreeVu = texte;
        RepondPopups(gChoix);
        SetChoixDialogueForce(11, 0);
        break;
    }
    case 1: SetChoixDialogueForce(gFin, 0); break;
    default: break;
    }
}

} // namespace

// The MIDI input's pop-up offers the sound card's input second, after
// "None": chosen and confirmed, notes come from the microphone, the file
// keeps it, and the dialog shows it again when it opens next.
TEST_F(DialogueMaterielX, TheMicrophoneIsANoteInputOfTheMidiInputPopup)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    strcpy(NomsPeripheriquesFichier[kPeriphMidiIn], "None");
    gTour = 0;
    gChoix = 2;
    gFin = 1;
    OubliePopupsVus();
    ProcIdleDialogue = ChoisitEntree;
    // No sound card here: the choice is kept, and said once not to listen.
    gRapports.clear();
    PuitsRapports avant = InstallePuitsRapports(NoteRapport);
    ASSERT_TRUE(EditeConfigurationMateriel());
    InstallePuitsRapports(avant);
    ASSERT_EQ(gRapports.size(), 1u);
    EXPECT_EQ(gRapports[0].rfind("The MIDI input device could not be opened.", 0), 0u) << gRapports[0];
    EXPECT_NE(gRapports[0].find("snd_pcm_open"), std::string::npos) << "what the card said: " << gRapports[0];
    ASSERT_EQ(NbPopupsVus(), 1);
    const PopupVu &vu = PopupsVus()[0];
    ASSERT_GE(vu.textes.size(), 2u);
    EXPECT_EQ(vu.textes[0], GetChaineApp(39));
    EXPECT_EQ(vu.textes[1], "Microphone (pitch of the sound card's input)");
    EXPECT_TRUE(EstEntreeNotesMicrophone());
    EXPECT_STREQ(NomsPeripheriques[kPeriphMidiIn], "") << "no sequencer port";
    EXPECT_NE(Contenu().find("MidiIn \"Microphone\""), std::string::npos) << Contenu();
    memset(NomsPeripheriquesFichier, 0, sizeof NomsPeripheriquesFichier);
    ChargeConfigMateriel(true);
    EXPECT_TRUE(EstEntreeNotesMicrophone());
    // Opened again, and back to "None".
    gTour = 0;
    gChoix = 1;
    ASSERT_TRUE(EditeConfigurationMateriel());
    EXPECT_EQ(gTexteEntreeVu, "Microphone (pitch of the sound card's input)");
    EXPECT_FALSE(EstEntreeNotesMicrophone());
    EXPECT_STREQ(NomsPeripheriquesFichier[kPeriphMidiIn], "None");
}

}  // namespace config_materiel_dialogue_test
