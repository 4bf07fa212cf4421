// The digital input settings dialog (Cancel puts the settings back, OK
// saves the choices) and the sample name dialog (name and category).
#include "AlsaEntreePCM.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "ConfigMateriel.h"
#include "ConfigNumerique.h"
#include "DialoguesApplicationTestSupport.h"
#include "PopupTestSupport.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace entree_numerique_dialogues_test {

namespace {

// The settings dialog runs the level meter: DigitIn reads silence.
struct DialoguesEntreeX : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        // This defines an ALSA device that needs no sound hardware: it reads raw samples from
        // /dev/zero, hence the silence, and anything played goes to /dev/null.
        std::ofstream(std::string(getenv("HOME")) + "/.asoundrc")
            << "pcm.digitin {\n  type file\n  slave.pcm \"null\"\n  file \"/dev/null\"\n"
            << "  infile \"/dev/zero\"\n  format \"raw\"\n}\n";
        // The name must be the one defined in .asoundrc above, or the input would not open this
        // device.
        strcpy(NomsPeripheriques[kPeriphEntreePCM], "digitin");
    }
};

// A missing file gives an empty string, which is how the test sees that Cancel saved nothing.
std::string Contenu()
{
    std::ifstream f(std::string(GetDossierReglages()) + "InputDigit.cfg", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<int16_t> gItems;
size_t gEtape;
const char *gNomTape;

// The name is typed on the first call only, before the first item is pressed, and not at all when
// Joue got none. Each call then presses one item.
void Utilisateur(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    if (gEtape == 0 && gNomTape)
        SetTexteItem(contexte->dialogue, 3, gNomTape);
    if (gEtape < gItems.size())
        SetChoixDialogueForce(gItems[gEtape], 0);
    gEtape++;
}

// The list must end with OK (1) or Cancel (2), since nothing is pressed after its last item. Only
// the pointer to the name is kept, so the text must last until the dialog closes; the tests pass
// literals.
void Joue(std::vector<int16_t> items, const char *nom = nullptr)
{
    gItems = std::move(items);
    gEtape = 0;
    gNomTape = nom;
    ProcIdleDialogue = Utilisateur;
}

} // namespace

TEST_F(DialoguesEntreeX, InputSettingsAreKeptOnlyOnOk)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    ChargeConfigEntreeNumerique();
    // Each starting value differs from the one chosen in the dialog, so both a change kept after
    // Cancel and a choice lost after OK would show.
    gConfigEntreeNumerique.Stereo = 0;
    gConfigEntreeNumerique.nbBits = 16;
    gConfigEntreeNumerique.sampleRate = PackSampleRate(44100);
    const ConfigEntreeNumerique avant = gConfigEntreeNumerique;

    RepondPopups(1); // the first item of each pop-up
    Joue({11, 12, 9, 2});       // 11025 Hz, 8 bits, stereo, Cancel
    EditeConfigurationEntreeNumerique();
    EXPECT_EQ(gConfigEntreeNumerique.sampleRate, avant.sampleRate);
    EXPECT_EQ(gConfigEntreeNumerique.nbBits, 16);
    EXPECT_EQ(gConfigEntreeNumerique.Stereo, 0);
    EXPECT_EQ(Contenu(), "");

    // The same items are pressed as before except the last, so the different outcome comes from OK
    // alone.
    Joue({11, 12, 9, 1});
    EditeConfigurationEntreeNumerique();
    EXPECT_EQ(UnpackSampleRate(gConfigEntreeNumerique.sampleRate), 11025u);
    EXPECT_EQ(gConfigEntreeNumerique.nbBits, 8);
    EXPECT_EQ(gConfigEntreeNumerique.Stereo, 1);
    EXPECT_NE(Contenu().find("nbBits 8"), std::string::npos) << Contenu();
}

TEST_F(DialoguesEntreeX, SampleNameAndCategory)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    char nom[32] = "Old";
    int16_t categorie = 0;
    RepondPopups(4);
    // Item 4 turns the category box on, since the category was 0, item 5 opens the pop-up, which
    // answers 4, and item 1 is OK.
    Joue({4, 5, 1}, "Marimba");
    ASSERT_TRUE(DemandeNomSample(nom, sizeof nom, &categorie));
    EXPECT_STREQ(nom, "Marimba");
    EXPECT_EQ(categorie, 4);

    Joue({4, 1}, "Bells"); // the box was on: turning it off gives no category
    categorie = 4;
    ASSERT_TRUE(DemandeNomSample(nom, sizeof nom, &categorie));
    EXPECT_EQ(categorie, 0);
    EXPECT_STREQ(nom, "Bells");

    // The new name is typed before Cancel, so finding "Bells" afterwards shows that the caller's
    // buffer is written on OK only.
    Joue({2}, "Lost");
    EXPECT_FALSE(DemandeNomSample(nom, sizeof nom, &categorie));
    EXPECT_STREQ(nom, "Bells");
}

TEST_F(DialoguesEntreeX, ThePopUpsOfferTheUnavailableFormatsWithoutTakingThem)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    // One answer serves both pop-ups of a case. Where the choice is unavailable or nothing is
    // chosen, the expected value is the one passed in: 44100 or 16.
    struct Cas {
        int16_t choix;
        uint32_t frequence; // Hz after the rate pop-up, from 44100
        int16_t bits;       // after the bits pop-up, from 16
    } cas[] = {
        {1, 11025, 8}, {2, 22050, 16}, {4, 48000, 16}, // 48000 is available; 24 bits is not
        {5, 44100, 16},                                // 96000 and 32 bits are not
        {0, 44100, 16},                                // nothing chosen
    };
    for (const Cas &c : cas) {
        RepondPopups(c.choix);
        EXPECT_EQ(UnpackSampleRate(ChoixFrequenceEntree(PackSampleRate(44100))), c.frequence) << c.choix;
        // The item count is that of the last pop-up, so it has to be read before the bits pop-up
        // replaces it.
        EXPECT_EQ(NbItemsDernierPopup(), 5) << "every rate of the list is offered";
        EXPECT_EQ(ChoixBitsEntree(16), c.bits) << c.choix;
        EXPECT_EQ(NbItemsDernierPopup(), 4);
    }
    // The forced answer outlasts the loop, so it is put back to 0, nothing chosen.
    RepondPopups(0);
}

}  // namespace entree_numerique_dialogues_test
