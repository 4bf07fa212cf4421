// The accordion settings dialog in the whole program, under its own X
// server with a window manager: Staves > Tablature... makes a staff's
// accordion tablature and opens its settings, and opens them again on an
// accordion staff. A predefined keyboard chosen and then cancelled leaves
// the staff and the user's "Accordeon.def" as they were; chosen, saved as
// the default and confirmed, it reaches the file, and after a restart a
// new accordion staff takes it.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreTablature.h"
#include "BreTablatures.h"
#include "ChildProcess.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "PartitionVideTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace accordeon_reglages_program_test {

namespace {

using namespace programme;

// Dialog 1134's content and the places of its buttons in it; dialog 210
// (the family of a new tablature) and its "Accordion" button.
enum { kLargeurDialogue = 520, kHauteurDialogue = 390, kLargeurFamille = 360, kHauteurFamille = 150 };
const int kPredefiniH = 280, kPredefiniV = 60, kDefautH = 100, kDefautV = 326, kAccordeonH = 290, kAccordeonV = 70;
// The keyboard name (item 5).
const int kNomG = 110, kNomH = 24, kNomD = 500, kNomB = 40;

// The English name of the keyboard of the saved score's first staff, "-"
// when the staff has no accordion record.
std::string ClavierSauve(const std::string &chemin)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return "-";
    PorteeHdl portee = GetPortee(doc->partitionCourante, 0);
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    const std::string nom =
        t && FamilleTablature((*t)->famille) == kFamilleTabAccordeon ? (*t)->accordeon.NomGb : "-";
    LibereDocumentNatif(doc);
    return nom;
}

// The user's default accordion settings as a new accordion staff has them
// (the installation's keyboard), written as "Save as Default" does.
bool EcritDefautInstallation()
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, kPorteeStandard, 1, 1) : nullptr;
    TablaturePorteeHdl t = portee ? CreeTablaturePortee(portee, kFamilleAccordeon) : nullptr;
    ok = t && strcmp((*t)->accordeon.NomGb, "Diatonic G/C") == 0 && EcritDefautTablature(*t);
    LibereDocumentNatif(doc);
    return ok;
}

class AccordeonReglagesProgramme : public ProgrammeSurPartition {
protected:
    void SetUp() override
    {
        ProgrammeSurPartition::SetUp();
        FixeDossierInstallation((bin_ + "/").c_str());
        const char *reglages = GetDossierReglages();
        ASSERT_NE(reglages, nullptr);
        defaut_ = std::string(reglages) + "Accordeon.def";
    }
    void Lance() { LanceAuRepos(); }
    // Waits for a dialog of the given size to appear after `action`; its
    // content origin.
    bool Apparait(const std::function<void()> &action, int largeur, int hauteur, int *h, int *v)
    {
        ScreenImage avant;
        if (!CaptureWindow(fenetre_, avant))
            return false;
        action();
        return AttendDialogueApparu(avant, largeur, hauteur, h, v, 80, 100);
    }
    // Staves > Tablature... with the staff selected.
    bool OuvreReglages(int *h, int *v)
    {
        Touche("ctrl+a");
        return Apparait([this] { Menu(3, 12); }, kLargeurDialogue, kHauteurDialogue, h, v);
    }
    // Staves > Tablature... on a staff without tablature, then "Accordion"
    // in the family dialog: the settings of the new record.
    bool NouvelAccordeon(int *h, int *v)
    {
        Touche("ctrl+a");
        int fh = 0, fv = 0;
        if (!Apparait([this] { Menu(3, 12); }, kLargeurFamille, kHauteurFamille, &fh, &fv))
            return false;
        Capture("AccordeonReglages-family");
        return Apparait([&] { Clic(fh + kAccordeonH, fv + kAccordeonV); }, kLargeurDialogue, kHauteurDialogue, h, v);
    }
    // The pixels of the keyboard's name in the dialog at (h, v).
    std::vector<unsigned char> NomAffiche(int h, int v)
    {
        ScreenImage image;
        std::vector<unsigned char> pixels;
        if (!CaptureWindow(fenetre_, image))
            return pixels;
        for (int y = v + kNomH; y < v + kNomB; y++)
            for (int x = h + kNomG; x < h + kNomD; x++)
                pixels.insert(pixels.end(), image.At(x, y), image.At(x, y) + 3);
        return pixels;
    }
    // "Predefined Keyboards...", then OK on the chooser's first keyboard
    // (Diatonic D/G, selected when it opens).
    void ChoisitPredefini(int h, int v)
    {
        Clic(h + kPredefiniH, v + kPredefiniV);
        Repos(0, 500);
        Capture("AccordeonReglages-chooser");
        Touche("Return");
        Repos(0, 300);
    }
    std::string defaut_;
};

} // namespace

TEST_F(AccordeonReglagesProgramme, AKeyboardChosenThenCancelledChangesNothing)
{
    ASSERT_TRUE(EcritPartitionPorteeMinimale(fichier_));
    ASSERT_TRUE(EcritDefautInstallation());
    const std::string defautAvant = LitFichier(defaut_), partitionAvant = LitFichier(fichier_);
    ASSERT_FALSE(defautAvant.empty());
    ASSERT_NO_FATAL_FAILURE(Lance());

    int h = 0, v = 0;
    ASSERT_TRUE(NouvelAccordeon(&h, &v)) << "a new accordion staff opens its settings";
    Capture("AccordeonReglages-1-dialog");
    const std::vector<unsigned char> nomOuverture = NomAffiche(h, v);
    ChoisitPredefini(h, v);
    Capture("AccordeonReglages-2-chosen");
    EXPECT_NE(NomAffiche(h, v), nomOuverture) << "the chosen keyboard's name shows";
    Touche("Escape");
    Repos(0, 300);

    ASSERT_TRUE(OuvreReglages(&h, &v)) << "Staves > Tablature... on the accordion staff opens its settings";
    Capture("AccordeonReglages-3-reopened");
    EXPECT_EQ(NomAffiche(h, v), nomOuverture) << "Cancel gave the staff its keyboard back";
    Touche("Escape");
    Repos(0, 300);
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
    EXPECT_TRUE(LitFichier(defaut_) == defautAvant) << "Accordeon.def is as it was";
    EXPECT_TRUE(LitFichier(fichier_) == partitionAvant) << "the score was not saved over";
}

TEST_F(AccordeonReglagesProgramme, AKeyboardSavedAsDefaultIsTheNextStavesAfterARestart)
{
    ASSERT_TRUE(EcritPartitionPorteeMinimale(fichier_));
    ASSERT_NE(access(defaut_.c_str(), F_OK), 0);
    const std::string avant = LitFichier(fichier_);
    ASSERT_NO_FATAL_FAILURE(Lance());
    int h = 0, v = 0;
    ASSERT_TRUE(NouvelAccordeon(&h, &v));
    const std::vector<unsigned char> nomInstallation = NomAffiche(h, v);
    ChoisitPredefini(h, v);
    const std::vector<unsigned char> nomChoisi = NomAffiche(h, v);
    EXPECT_NE(nomChoisi, nomInstallation);
    Clic(h + kDefautH, v + kDefautV);
    Repos(0, 300);
    Capture("AccordeonReglages-4-question");
    Touche("Return"); // yes to the question
    Repos(0, 300);
    Touche("Return"); // OK
    Repos(0, 300);
    ASSERT_TRUE(Sauve(avant) != avant) << "saved";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
    EXPECT_EQ(ClavierSauve(fichier_), "Diatonic D/G") << "the saved score keeps the staff's keyboard";
    TablaturePortee lu;
    memset(&lu, 0, sizeof lu);
    lu.famille = kFamilleAccordeon;
    ASSERT_TRUE(ChargeDefautAccordeon(&lu)) << defaut_;
    EXPECT_STREQ(lu.accordeon.NomGb, "Diatonic D/G");
    EXPECT_EQ(lu.accordeon.mainDroite[0][0][0], 54) << "the chosen keyboard's first push note";
    const std::string ecrit = LitFichier(defaut_);
    EXPECT_EQ(access((defaut_ + ".tmp").c_str(), F_OK), -1) << "no temporary file left";

    // After a restart a new accordion staff takes the saved default.
    ASSERT_TRUE(EcritPartitionPorteeMinimale(fichier_));
    const std::string vierge = LitFichier(fichier_);
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_TRUE(NouvelAccordeon(&h, &v));
    Capture("AccordeonReglages-5-after-restart");
    EXPECT_EQ(NomAffiche(h, v), nomChoisi) << "the default keyboard";
    Touche("Return");
    Repos(0, 300);
    ASSERT_TRUE(Sauve(vierge) != vierge);
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
    EXPECT_EQ(ClavierSauve(fichier_), "Diatonic D/G");
    EXPECT_TRUE(LitFichier(defaut_) == ecrit) << "confirming alone does not write the default";
}

}  // namespace accordeon_reglages_program_test
