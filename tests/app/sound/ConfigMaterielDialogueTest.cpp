// The hardware dialog: a device choice and a delay are in use while the
// dialog is open; Cancel puts the names and delays back, OK stores the
// choice in "Hardware.cfg".
#include "AlsaSortiePCM.h"
#include "BreAlertes.h"
#include "BrePotard.h"
#include "BreDialogue.h"
#include "ConfigNumerique.h"
#include "BreFiles.h"
#include "BreSortieNum.h"
#include "BreSourisProvisoire.h"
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
std::string gActifVu;
int16_t gRetardVu;

// Chooses "None" for the digital output, moves the first MIDI delay to 200,
// notes what is in use, then ends with gFin.
void Utilisateur(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    switch (gTour++) {
    case 0:
        RepondPopups(1);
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

void Prepare()
{
    strcpy(NomsPeripheriquesFichier[kPeriphSortiePCM], "default");
    strcpy(NomsPeripheriques[kPeriphSortiePCM], "default");
    RetardMidi[0] = 10;
    gTour = 0;
    ProcIdleDialogue = Utilisateur;
}

} // namespace

TEST_F(DialogueMaterielX, CancelPutsBackTheDevicesAndDelaysAppliedDuringTheDialog)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Prepare();
    gFin = 2;
    EXPECT_FALSE(EditeConfigurationMateriel());
    EXPECT_EQ(gActifVu, "") << "None is in use while the dialog is open";
    EXPECT_EQ(gRetardVu, 200);
    EXPECT_STREQ(NomsPeripheriquesFichier[kPeriphSortiePCM], "default");
    EXPECT_STREQ(NomsPeripheriques[kPeriphSortiePCM], "default");
    EXPECT_EQ(RetardMidi[0], 10);
    EXPECT_EQ(Contenu(), "") << "Cancel saves nothing";
}

TEST_F(DialogueMaterielX, OkStoresNoneForTheDigitalOutput)
{
    Prepare();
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

}  // namespace config_materiel_dialogue_test
