// The advanced MIDI settings dialog: boxes map onto channel and message
// kind, OK saves, Cancel changes neither the entries nor the file.
#include "BreDialogue.h"
#include "BreFiles.h"
#include "ConfigAvanceeMidi.h"
#include "DialoguesApplicationTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace config_avancee_midi_dialogue_test {

namespace {

struct DialogueAvanceX : DialoguesApplication {};

std::string Contenu()
{
    std::ifstream f(std::string(GetDossierReglages()) + "DuzorIvad.cfg", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Geste {
    int16_t item;
    uint16_t modifiers;
};
std::vector<Geste> gGestes;
size_t gEtape;

// Called while the dialog idles, it plays one gesture per call. Once the list is used up it forces
// nothing more, so each list has to end with an item that closes the dialog, 1 for OK or 2 for
// Cancel, or the dialog would wait on.
void Utilisateur(ContexteDialogue *, int16_t *, Point *, EventRecord *evenement)
{
    if (gEtape < gGestes.size()) {
        if (evenement)
            evenement->modifiers = gGestes[gEtape].modifiers;
        SetChoixDialogueForce(gGestes[gEtape].item, 0);
    }
    gEtape++;
}

void Joue(std::vector<Geste> gestes)
{
    gGestes = std::move(gestes);
    gEtape = 0;
    ProcIdleDialogue = Utilisateur;
}

} // namespace

TEST_F(DialogueAvanceX, OkSavesTheBoxesAndCancelKeepsAll)
{
    InitConfigAvanceeMidi();
    // Saving first gives the file its full contents, so the comparison after Cancel is not between
    // two empty strings.
    ASSERT_TRUE(SauveConfigAvanceeMidi());
    const std::string avant = Contenu();

    // Boxes are numbered 8 + 16 * kind + channel, both counted from 0: item 10 = 8 + 0 + 2 is the
    // program change box of channel 3, index 2 in the array.
    Joue({{10, 0}, {3, 0}, {2, 0}}); // untick, clock on, Cancel
    EXPECT_FALSE(EditeConfigurationAvanceeMidi(1));
    EXPECT_EQ(gConfigsAvanceesMidi[1].programChangeOk[2], 1);
    EXPECT_EQ(gConfigsAvanceesMidi[1].sync_mtc, 0);
    EXPECT_EQ(Contenu(), avant);

    // Box 8 + 16 + 5: bank changes of channel 6; box 8 + 48 + 15: the
    // controller changes of channel 16.
    Joue({{29, 0}, {71, 0}, {3, 0}, {1, 0}});
    EXPECT_TRUE(EditeConfigurationAvanceeMidi(1));
    for (int c = 0; c < 16; c++) {
        EXPECT_EQ(gConfigsAvanceesMidi[1].bankChangeOk[c], c != 5) << c;
        EXPECT_EQ(gConfigsAvanceesMidi[1].GMChangeOk[c], c != 15) << c;
        EXPECT_EQ(gConfigsAvanceesMidi[1].programChangeOk[c], 1) << c;
    }
    // Item 3 toggles. One click gives 1 only if the tick made before Cancel was dropped; had it
    // stayed, this click would have cleared it.
    EXPECT_EQ(gConfigsAvanceesMidi[1].sync_mtc, 1);
    EXPECT_EQ(gConfigsAvanceesMidi[0].bankChangeOk[5], 1) << "other outputs keep theirs";
    EXPECT_NE(Contenu().find("bankChangeOk 1 1 1 1 1 0 1 1 1 1 1 1 1 1 1 1"), std::string::npos) << Contenu();
}

}  // namespace config_avancee_midi_dialogue_test
