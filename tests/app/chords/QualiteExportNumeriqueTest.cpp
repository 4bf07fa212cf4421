// The digital export quality dialog as a person uses it: it shows the
// quality and the two switches in force, OK keeps what was changed and
// Cancel nothing.
#include "QualiteExportNumerique.h"

#include "BreItems.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "Preferences.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace qualite_export_numerique_test {

namespace {

using namespace etapes_dialogue;

// Each test starts from quality 2, the instrument switch on and the Ogg switch off, with no
// scripted step left from an earlier test.
struct QualiteExport : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        // The quality names are interface strings.
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        // An unset variable falls back to the current directory, since a std::string must not be
        // built from a null pointer.
        const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr";
        // A fatal failure here in SetUp keeps the test body from running without its strings.
        ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        ProcIdleDialogue = JoueEtape;
        Prefs.QualiteExportNumerique = 2;
        Prefs.encoderInstrumentUtilisateurNumerique = 1;
        Prefs.encoderExportOgg = 0;
    }
};

} // namespace

TEST_F(QualiteExport, TheDialogShowsThePreferencesAndOKKeepsTheSwitchesClicked)
{
    for (const bool ok : {true, false}) {
        gEtape = 0;
        gTours = 0;
        // The OK pass leaves the switches at 0 and 1, so both are put back before the Cancel pass.
        Prefs.encoderInstrumentUtilisateurNumerique = 1;
        Prefs.encoderExportOgg = 0;
        std::string qualite;
        // Neither switch reads -1, so a first step that never ran fails the checks below.
        int instruments = -1, ogg = -1;
        // The first step reads the items before any click; it captures locals by reference, so
        // they must outlive the dialog call.
        gEtapes = {[&](DialogPtr d) {
                       char texte[kTailleTexteItem];
                       texte[0] = 0;
                       GetTexteItem(d, 3, texte);
                       qualite = texte;
                       instruments = (int)GetValeurItem(d, 4);
                       ogg = (int)GetValeurItem(d, 5);
                       return true;
                   },
                   [](DialogPtr) { return Choisit(4); }, [](DialogPtr) { return Choisit(5); },
                   [ok](DialogPtr) { return Choisit(ok ? 1 : 2); }};
        EXPECT_EQ(DialogueQualiteExportNumerique(), ok);
        EXPECT_EQ(qualite, "High");
        EXPECT_EQ(instruments, 1);
        EXPECT_EQ(ogg, 0);
        EXPECT_EQ(Prefs.QualiteExportNumerique, 2);
        // One click turns 1 into 0, which OK stores; Cancel leaves the 1.
        EXPECT_EQ(Prefs.encoderInstrumentUtilisateurNumerique, ok ? 0 : 1) << (ok ? "OK" : "Cancel");
        EXPECT_EQ(Prefs.encoderExportOgg, ok ? 1 : 0) << (ok ? "OK" : "Cancel");
    }
}

}  // namespace qualite_export_numerique_test
