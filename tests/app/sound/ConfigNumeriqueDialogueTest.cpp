// The digital output settings dialog: a slider change is heard at once,
// Cancel puts back the record and leaves "Digit.cfg" as it was, OK saves.
#include "AlsaSortiePCM.h"
#include "BreDialogue.h"
#include "BrePotard.h"
#include "BreItems.h"
#include "BreFiles.h"
#include "BreMenuDurees.h"
#include "ConfigNumerique.h"
#include "DialoguesApplicationTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace config_numerique_dialogue_test {

namespace {

struct DialogueNumeriqueX : DialoguesApplication {};

// Returns the file byte for byte, so two calls can be compared to show that nothing was rewritten
// in between.
std::string Contenu()
{
    std::ifstream f(std::string(GetDossierReglages()) + "Digit.cfg", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every setting of the record and what the open output derives from them.
void AttendMemeRecord(const ConfigNumerique &a, const ConfigNumerique &b)
{
    // Compared field by field, so that a failure names the setting concerned and padding bytes
    // play no part.
    EXPECT_EQ(a.SampleRate, b.SampleRate);
    EXPECT_EQ(a.NbBits, b.NbBits);
    EXPECT_EQ(a.Stereo, b.Stereo);
    EXPECT_EQ(a.SpeakerMask, b.SpeakerMask);
    EXPECT_EQ(a.NbVoix, b.NbVoix);
    EXPECT_EQ(a.Qualite, b.Qualite);
    EXPECT_EQ(a.FX, b.FX);
    EXPECT_EQ(a.MasterTune, b.MasterTune);
    EXPECT_EQ(a.BoucleSample, b.BoucleSample);
    EXPECT_EQ(a.DeltaTime, b.DeltaTime);
    EXPECT_EQ(a.NbTampons, b.NbTampons);
    EXPECT_EQ(a.TailleTampons, b.TailleTampons);
    EXPECT_EQ(a.OverflowVoix, b.OverflowVoix);
    EXPECT_EQ(a.FramesParPeriode, b.FramesParPeriode);
    EXPECT_EQ(a.OctetsParPeriode, b.OctetsParPeriode);
    EXPECT_EQ(a.FramesParBloc, b.FramesParBloc);
}

int16_t gQualiteVue;
// Step counter of the idle procedure. It must be put back to 0 before each dialog: past step 1 the
// procedure does nothing, and the dialog would never receive the choice that ends it.
int32_t gTour;
int16_t gFin;

// Moves the quality slider to 3, reads what the record holds then, and
// ends with gFin.
void Utilisateur(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    switch (gTour++) {
    case 0:
        // The slider is moved before its item is chosen, so the dialog finds the value 3 when it
        // handles item 13.
        SetValeurControle(contexte->dialogue, 13, 3);
        SetChoixDialogueForce(13, 0);
        break;
    case 1:
        // Read one step later, once the dialog has dealt with the slider and while it is still
        // open.
        gQualiteVue = (int16_t)gConfigNumerique.Qualite;
        SetChoixDialogueForce(gFin, 0);
        break;
    default:
        break;
    }
}

} // namespace

TEST_F(DialogueNumeriqueX, QualityIsAppliedLiveCancelPutsItBackAndOkSavesIt)
{
    InitConfigNumerique(&gConfigNumerique);
    gConfigNumerique.Qualite = 1;
    // Saved first, so that the file and the record agree and both can be compared with their state
    // before the dialog.
    ASSERT_TRUE(SauveConfigNumerique());
    const std::string avant = Contenu();
    const ConfigNumerique record = gConfigNumerique;

    gTour = 0;
    gFin = 2;
    ProcIdleDialogue = Utilisateur;
    EditeConfigurationNumerique();
    EXPECT_EQ(gQualiteVue, 3) << "heard while the dialog is open";
    EXPECT_EQ(gConfigNumerique.Qualite, 1);
    EXPECT_EQ(gConfigNumerique.OverflowVoix, record.OverflowVoix);
    EXPECT_EQ(gConfigNumerique.NbVoix, record.NbVoix);
    AttendMemeRecord(gConfigNumerique, record);
    EXPECT_EQ(Contenu(), avant);

    // The same moves are played again, this time ending with OK; the idle procedure is still in
    // place.
    gTour = 0;
    gFin = 1;
    EditeConfigurationNumerique();
    EXPECT_EQ(gConfigNumerique.Qualite, 3);
    EXPECT_NE(Contenu().find("Qualite 3"), std::string::npos) << Contenu();
}

namespace {

// Stands for a sound system that refuses the formats whose code has bit 0x800 set and accepts the
// others.
Boolean Sans11025(int32_t code) { return !(code & 0x800); }

bool gListeVue, gPopupsCaches;

// Notes which items are visible at the first idle call, then cancels at once. The flag for the
// pop-ups is true only if all three are hidden.
void RegardeEtAnnule(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = contexte->dialogue;
    gListeVue = EstItemVisible(d, 16);
    gPopupsCaches = !EstItemVisible(d, 3) && !EstItemVisible(d, 8) && !EstItemVisible(d, 10);
    SetChoixDialogueForce(2, 0);
}

} // namespace

TEST_F(DialogueNumeriqueX, MissingFormatsShowTheFormatListInsteadOfThePopups)
{
    InitConfigNumerique(&gConfigNumerique);
    ProcIdleDialogue = RegardeEtAnnule;
    EditeConfigurationNumerique();
    EXPECT_FALSE(gListeVue) << "every standard format is available";
    EXPECT_FALSE(gPopupsCaches);

    FixeFiltreFonctionsAudio(Sans11025);
    EditeConfigurationNumerique();
    // The filter is global, so it is removed before the checks and later dialogs see the full set
    // of formats again.
    FixeFiltreFonctionsAudio(nullptr);
    EXPECT_TRUE(gListeVue);
    EXPECT_TRUE(gPopupsCaches);
}

}  // namespace config_numerique_dialogue_test
