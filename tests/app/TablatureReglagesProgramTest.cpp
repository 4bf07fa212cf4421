// The tablature settings dialog in the whole program, under its own X
// server with a window manager: Staves > Tablature... on a tablature
// staff opens the dialog, a new capo fret typed in it and OK reach the
// staff, and the saved score carries them; Cancel changes nothing; "Save
// as Default" writes the user's Guitare.def, version word first.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BREPOBJ.h"
#include "BreDialogueTablature.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreTablature.h"
#include "ChildProcess.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "PartitionVideTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace tablature_reglages_program_test {

namespace {

using namespace programme;

// Dialog 1022's content, and its capo field (item 7).
enum { kLargeurDialogue = 560, kHauteurDialogue = 410 };
const int kCapoH = 495, kCapoV = 55, kDefautH = 80, kDefautV = 390;

// The capo fret of the saved score's first staff, -1 when it has none.
int CapoSauve(const std::string &chemin)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return -1;
    PorteeHdl portee = GetPortee(doc->partitionCourante, 0);
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    const int capo = t ? (*t)->capo : -1;
    LibereDocumentNatif(doc);
    return capo;
}

class TablatureReglagesProgramme : public ProgrammeSurPartition {
protected:
    void Lance()
    {
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(LanceAuRepos());
    }
    // Staves > Tablature... with the staff selected; the dialog's content
    // origin, found as the lowest row of changed pixels as wide as it.
    bool OuvreReglages(int *h, int *v)
    {
        Touche("ctrl+a");
        ScreenImage avant;
        if (!CaptureWindow(fenetre_, avant))
            return false;
        Menu(3, 12);
        return AttendDialogueApparu(avant, kLargeurDialogue, kHauteurDialogue, h, v, 80, 100);
    }
    // Replaces the text of the field at (x, y) of the dialog's content.
    void Tape(int h, int v, const std::string &texte)
    {
        Clic(h + kCapoH, v + kCapoV);
        for (int k = 0; k < 4; k++)
            Touche("End");
        for (int k = 0; k < 4; k++)
            Touche("BackSpace");
        Xdotool({"type", texte}, 100);
    }
};

} // namespace

TEST_F(TablatureReglagesProgramme, ACapoTypedInTheDialogReachesTheSavedScore)
{
    ASSERT_TRUE(EcritPartitionTablatureGuitare(fichier_));
    ASSERT_EQ(CapoSauve(fichier_), 0);
    const std::string avant = LitFichier(fichier_);
    ASSERT_NO_FATAL_FAILURE(Lance());

    // Cancel leaves the score as it was: nothing to save.
    int h = 0, v = 0;
    ASSERT_TRUE(OuvreReglages(&h, &v)) << "Staves > Tablature... opens the settings";
    Capture("TablatureReglages-1-dialog");
    Tape(h, v, "5");
    Touche("Escape");
    Repos(0, 300);

    ASSERT_TRUE(OuvreReglages(&h, &v));
    Tape(h, v, "3");
    Capture("TablatureReglages-2-capo-typed");
    Touche("Return");
    Repos(0, 300);
    Capture("TablatureReglages-3-confirmed");
    const std::string sauve = Sauve(avant);
    ASSERT_TRUE(sauve != avant) << "saved";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
    EXPECT_EQ(CapoSauve(fichier_), 3) << "the capo fret typed, not the cancelled one";
}

TEST_F(TablatureReglagesProgramme, SaveAsDefaultWritesTheUsersTablatureFile)
{
    ASSERT_TRUE(EcritPartitionTablatureGuitare(fichier_));
    const char *reglages = GetDossierReglages();
    ASSERT_NE(reglages, nullptr);
    const std::string defaut = std::string(reglages) + "Guitare.def";
    ASSERT_NE(access(defaut.c_str(), F_OK), 0);
    ASSERT_NO_FATAL_FAILURE(Lance());
    int h = 0, v = 0;
    ASSERT_TRUE(OuvreReglages(&h, &v));
    Tape(h, v, "7");
    Clic(h + kDefautH, v + kDefautV);
    Repos(0, 300);
    Capture("TablatureReglages-4-question");
    Touche("Return"); // yes to the question
    Repos(0, 300);
    Touche("Escape");
    Repos(0, 300);
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
    const std::string octets = LitFichier(defaut);
    ASSERT_GE(octets.size(), 3u) << defaut;
    EXPECT_EQ((uint8_t)octets[0], 0x99);
    EXPECT_EQ((uint8_t)octets[1], 0x60);
    TablaturePortee lu;
    memset(&lu, 0, sizeof lu);
    ASSERT_TRUE(ChargeTablatureDefaut(&lu));
    EXPECT_EQ(lu.capo, 7);
}

}  // namespace tablature_reglages_program_test
