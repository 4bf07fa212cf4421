// Password protection in the whole program, under its own X server with a
// window manager, driven only by xdotool: File > Password... protects a
// score against editing, the saved file keeps the protection, and once the
// score is opened again a click in it asks the password, typed in another
// letter case; the password field shows bullets whatever the letters and
// Ctrl+C in it copies nothing; once given, a second click asks nothing and
// edits the score.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ArithmetiqueMesures.h"
#include "BreProtection.h"
#include "ChildProcess.h"
#include "LectureTestSupport.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace protection_program_test {

namespace {

using namespace programme;

// Dialog 1092 (the protection dialog) and 1093 (the prompt): content sizes,
// the "Editing the score" checkbox, the prompt's masked field.
enum { kLargeurProtection = 440, kHauteurProtection = 320, kLargeurInvite = 360, kHauteurInvite = 130 };
const int kCaseEditionH = 50, kCaseEditionV = 141;
const int kChampG = 20, kChampD = 340, kChampH = 48, kChampB = 72;

int NbElements(const std::string &chemin)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return -1;
    const int n = (int)(*(*doc->partitionCourante)->portees[0])->nbElements;
    LibereDocumentNatif(doc);
    return n;
}

// The pixels of a rectangle of a capture.
std::string Zone(const ScreenImage &image, int g, int h, int d, int b)
{
    std::string z;
    for (int y = h; y < b && y < image.height; y++)
        for (int x = g; x < d && x < image.width; x++)
            z.append((const char *)image.At(x, y), 3);
    return z;
}

int Sombres(const ScreenImage &image, int g, int h, int d, int b)
{
    int n = 0;
    for (int y = h; y < b && y < image.height; y++)
        for (int x = g; x < d && x < image.width; x++)
            n += Sombre(image.At(x, y)) ? 1 : 0;
    return n;
}

std::string PressePapiers() { return LitPressePapiers(); }

class ProtectionProgramme : public ProgrammeSurPartition {
protected:
    // Waits up to `dixiemes` tenths of a second for a dialog of the given
    // content size to appear over `avant`; its content origin.
    bool AttendDialogue(const ScreenImage &avant, int largeur, int hauteur, int *h, int *v, int dixiemes = 100)
    {
        return AttendDialogueApparu(avant, largeur, hauteur, h, v, dixiemes, 100, 100000);
    }
    void Tape(const std::string &texte) { Xdotool({"type", "--delay", "60", texte}, 100); }
    void Quitte()
    {
        p_.Signal(SIGKILL);
        p_.Wait(10000);
    }
};

} // namespace

TEST_F(ProtectionProgramme, ProtectedScoreAsksOnceWithAMaskedFieldThatCopiesNothing)
{
    if (RunProgram({"sh", "-c", "command -v xclip"}).empty())
        GTEST_SKIP() << "xclip is not installed";
    ASSERT_TRUE(EcritPianoQuatreNoires(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(300, 60);
    Repos(0, 500);

    // File > Password...: "secret" twice, editing protected, OK; saved.
    ScreenImage avant = EcranFenetre(fenetre_);
    ASSERT_NO_FATAL_FAILURE(Menu(1, 16));
    int h = 0, v = 0;
    ASSERT_TRUE(AttendDialogue(avant, kLargeurProtection, kHauteurProtection, &h, &v))
        << "File > Password... shows no dialog";
    Capture("Protection-dialog");
    Tape("secret");
    Touche("Tab");
    Tape("secret");
    Clic(h + kCaseEditionH, v + kCaseEditionV);
    Capture("Protection-dialog-filled");
    Touche("Return", 300000);
    const std::string protege = Sauve(LitFichier(fichier_));
    {
        SDoc *doc = OuvreDocumentNatifChemin(fichier_.c_str());
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->natif.protege, 1) << "the saved score is protected";
        EXPECT_EQ(doc->natif.permissions[kPermissionEdition], 1);
        EXPECT_EQ(doc->natif.codeMotDePasse, EmpreinteMotDePasse("secret"));
        LibereDocumentNatif(doc);
    }
    EXPECT_EQ(protege.find("secret"), std::string::npos) << "the file holds the password in the clear";
    const int notes = NbElements(fichier_);
    Touche("ctrl+w", 500000);
    Quitte();

    // Opened again: a click in the score asks the password.
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(300, 60);
    Repos(0, 500);
    avant = EcranFenetre(fenetre_);
    Clic(560, lignes[2]);
    ASSERT_TRUE(AttendDialogue(avant, kLargeurInvite, kHauteurInvite, &h, &v)) << "the click asked no password";
    Capture("Protection-prompt");

    // Six letters show as six bullets whatever the letters.
    const ScreenImage vide = EcranFenetre(fenetre_);
    Tape("WIMPYZ");
    const ScreenImage autres = EcranFenetre(fenetre_);
    for (int k = 0; k < 6; k++)
        Touche("BackSpace");
    Tape("SECRET");
    const ScreenImage tape = EcranFenetre(fenetre_);
    Capture("Protection-prompt-typed");
    const int g = h + kChampG, d = h + kChampD, haut = v + kChampH, bas = v + kChampB;
    EXPECT_GT(Sombres(tape, g, haut, d, bas), Sombres(vide, g, haut, d, bas) + 20) << "the typing shows nothing";
    EXPECT_EQ(Zone(tape, g, haut, d, bas), Zone(autres, g, haut, d, bas)) << "the field shows the letters";

    // Ctrl+A, Ctrl+C in the field leave the clipboard as it was.
    std::unique_ptr<ChildProcess> presse;
    ASSERT_TRUE(OffrePressePapiers(presse, home_ + "/presse.txt", "before"));
    Touche("ctrl+a");
    Touche("ctrl+c", 300000);
    EXPECT_EQ(PressePapiers(), "before") << "Ctrl+C copied the password";

    // OK: unlocked. A second click asks nothing and enters a note.
    Touche("Return", 300000);
    Souris(300, 60);
    Repos(0, 500);
    avant = EcranFenetre(fenetre_);
    Clic(560, lignes[2]);
    EXPECT_FALSE(AttendDialogue(avant, kLargeurInvite, kHauteurInvite, &h, &v, 30)) << "the second click asked again";
    Souris(300, 60);
    Sauve(protege);
    EXPECT_GT(NbElements(fichier_), notes) << "the unlocked score took no note";
}

}  // namespace protection_program_test
