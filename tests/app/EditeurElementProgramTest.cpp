// The element editor in the whole program, under its own X server with a
// window manager, driven only by the mouse and the keyboard: a double click
// on a note with the modify tool opens the editor; a mark chosen in the
// marks page's palette and a grace note added on the next page reach the
// score on OK (drawn, saved, still there when the file is opened again);
// Ctrl+Z takes both back as one step. The preview shows the staff with the
// note marked, and the play button sounds the note at the sound device.
#include "AttributsElement.h"
#include "BreMarquesElement.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ChildProcess.h"
#include "ConfigMateriel.h"
#include "EtatSauveTestSupport.h"
#include "LectureTestSupport.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace editeur_element_program_test {

namespace {

using namespace programme;

enum { kNoire = 40320, kLa4 = 69 };

// One treble staff in 4/4 with four quarter A4s; played by a sampled piano
// when asked.
bool EcritPartition(const std::string &chemin, bool piano = false)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        AjouteNotes(portee, std::vector<ElementTest>(4, ElementTest{kLa4, kNoire, 0}));
        if (piano)
            (*portee)->indexInstrument = CreeInstrument(doc->partitionCourante, 0, "piano", kSortieZels);
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// The velocities of a saved score's notes.
std::vector<int> Velocites(const std::string &chemin)
{
    std::vector<int> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        if (((const EltPortee *)*(*p)->elements)[i].hauteur == kLa4)
            v.push_back(((const EltPortee *)*(*p)->elements)[i].velocite);
    LibereDocumentNatif(doc);
    return v;
}

// What a saved score's last note carries: its mark kinds and the pitch
// offsets of its grace notes.
struct Attaches {
    std::vector<uint16_t> marques;
    std::vector<int> appogiatures;
    bool lue = false;
};

Attaches LitDerniereNote(const std::string &chemin)
{
    Attaches r;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return r;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    int32_t derniere = -1;
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        if (((const EltPortee *)*(*p)->elements)[i].hauteur == kLa4)
            derniere = i;
    if (derniere >= 0) {
        r.lue = true;
        if (const AttributsElement *a = GetAttributsElementIndex(p, derniere)) {
            for (int16_t k = 0; k < GetNbMarquesAttributs(a); k++)
                r.marques.push_back(((const MarqueElement *)*a->marques)[k].genre);
            for (int k = 0; k < 16 && a->chiffres[k].utilise; k++)
                r.appogiatures.push_back(a->chiffres[k].numero);
        }
    }
    LibereDocumentNatif(doc);
    return r;
}

// Parameter words W33..W38 of the last note's first kind-43 mark's record
// in a saved score; empty when it has none.
std::vector<int> MotsKind43(const std::string &chemin)
{
    std::vector<int> mots;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return mots;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    int32_t derniere = -1;
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        if (((const EltPortee *)*(*p)->elements)[i].hauteur == kLa4)
            derniere = i;
    const AttributsElement *a = derniere >= 0 ? GetAttributsElementIndex(p, derniere) : nullptr;
    if (a && GetIndexMarque(a, 43) >= 0)
        for (int16_t k = 33; k <= 38; k++)
            mots.push_back(GetMotParametreMarque(a, k));
    LibereDocumentNatif(doc);
    return mots;
}

// The user's mark defaults file, wherever the settings folder lies under
// the home folder; empty when there is none.
std::string FichierDefautsMarques(const std::string &home)
{
    std::error_code erreur;
    for (auto it = std::filesystem::recursive_directory_iterator(home, erreur);
         it != std::filesystem::recursive_directory_iterator(); it.increment(erreur))
        if (it->path().filename() == "MarksUserSetting.dat")
            return it->path().string();
    return "";
}

class EditeurElementProgramme : public ProgrammeSurPartition {
protected:
    void Lance() { LanceSurPartition(5, &lignes_); }
    void Clic(int x, int y, int fois = 1)
    {
        Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)});
        Xdotool({"click", "--repeat", std::to_string(fois), "--delay", "120", "1"}, 100);
    }
    // The last note's head: the first ink from the right on the row
    // between the second and third lines (A4), past the bar line that
    // closes the score (ink between the outer lines too); false when none
    // shows.
    bool TrouveNote(const ScreenImage &image, int *x, int *y)
    {
        *y = (lignes_[2] + lignes_[3]) / 2;
        const int haut = (lignes_[0] + lignes_[1]) / 2, bas = (lignes_[3] + lignes_[4]) / 2;
        for (int c = image.width - 20; c > 60; c--)
            if (Sombre(image.At(c, *y)) && !(Sombre(image.At(c, haut)) && Sombre(image.At(c, bas)))) {
                *x = c - 3;
                return true;
            }
        return false;
    }
    // Ink around the note, above, below and left of it (its marks and its
    // grace notes).
    int EncreAutour(const ScreenImage &image, int x, int y)
    {
        const int il = (lignes_[4] - lignes_[0]) / 4;
        int n = 0;
        for (int v = lignes_[0] - 4 * il; v < lignes_[4] + 4 * il && v < image.height; v++)
            for (int u = std::max(0, x - 4 * il); u < x + 2 * il && u < image.width; u++)
                n += Sombre(image.At(u, v)) && !(v >= y - il && v <= y + il && u >= x - il);
        return n;
    }
    bool OuvreEditeur(int x, int y, int *x0, int *y0)
    {
        Clic(x, y, 2);
        for (int essai = 0; essai < 80; essai++, usleep(150000)) {
            ScreenImage image;
            if (CaptureWindow(fenetre_, image) && OrigineDialogueLargeur(image, kLargeurDialogue - 4, x0, y0)) {
                Repos(0, 50); // drawn in full before it is clicked
                return true;
            }
        }
        Capture("EditeurElement-no-dialog");
        return false;
    }

    // The score written and opened, saved once as the program saves it
    // (what a later save is compared with, in `sauve`), then the editor
    // opened on its first note with the modify tool; the note's place and
    // the dialog's origin.
    void EditeurSurPremiereNote(std::string *sauve, int *x, int *y, int *x0, int *y0)
    {
        ASSERT_TRUE(EcritPartition(fichier_));
        ASSERT_NO_FATAL_FAILURE(Lance());
        *sauve = SauveTel(LitFichier(fichier_));
        ASSERT_NO_FATAL_FAILURE(OutilModifie());
        ASSERT_TRUE(TrouveNote(EcranFenetre(fenetre_), x, y));
        ASSERT_TRUE(OuvreEditeur(*x, *y, x0, y0));
    }

    // The modify tool (item 3, the second button) of the edit palette, at
    // its shipped place.
    void OutilModifie()
    {
        const std::string disposition = LitFichier(bin_ + "/Data/Palettes.cfg");
        const int px = CleBloc(disposition, "Edite", "Posx"), py = CleBloc(disposition, "Edite", "Poxy");
        ASSERT_GE(px, 0);
        Clic(px + 15 + 32, py + 19);
        Xdotool({"mousemove", "--window", std::to_string(fenetre_), "300", "60"});
    }
    // Replaces the text of a field of the dialog.
    void Tape(int x, int y, const std::string &texte)
    {
        Clic(x, y);
        for (int k = 0; k < 4; k++)
            Touche("BackSpace");
        Xdotool({"type", "--delay", "80", texte}, 100);
    }

    static constexpr int kLargeurDialogue = 600;
    std::vector<int> lignes_;
};

} // namespace

TEST_F(EditeurElementProgramme, AMarkAndAGraceNoteAddedInTheEditorAreDrawnSavedAndUndoneAsOneStep)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    ASSERT_NO_FATAL_FAILURE(Lance());
    const std::string a = SauveTel(LitFichier(fichier_));
    ASSERT_TRUE(LitDerniereNote(fichier_).lue);

    ASSERT_NO_FATAL_FAILURE(OutilModifie());

    ScreenImage avant = EcranFenetre(fenetre_);
    Capture("EditeurElement-start");
    int x = 0, y = 0;
    ASSERT_TRUE(TrouveNote(avant, &x, &y)) << "the last note of the first bar";
    const int encreAvant = EncreAutour(avant, x, y);

    int x0 = 0, y0 = 0;
    ASSERT_TRUE(OuvreEditeur(x, y, &x0, &y0)) << "a double click on the note opens the editor";
    Capture("EditeurElement-general");
    // Three pages on: the marks page. Its list shows the "+" row selected;
    // the palette's cell 35 (row 3, column 5) holds kind 8.
    for (int k = 0; k < 3; k++)
        Clic(x0 + 90, y0 + 458);
    Capture("EditeurElement-marks");
    Clic(x0 + 290 + 5 * 28 + 14, y0 + 80 + 3 * 28 + 14);
    Capture("EditeurElement-mark-chosen");
    // The grace-note page: Add, then the note G4 typed and stored.
    Clic(x0 + 90, y0 + 458);
    Clic(x0 + 470, y0 + 60);
    Tape(x0 + 300, y0 + 220, "G4");
    Clic(x0 + 470, y0 + 112);
    Capture("EditeurElement-grace");
    Clic(x0 + 550, y0 + 458);
    Xdotool({"mousemove", "--window", std::to_string(fenetre_), "300", "60"}, 100);
    Capture("EditeurElement-after");

    const std::string b = Sauve(a);
    ASSERT_TRUE(b != a) << "OK changed the score";
    const Attaches apres = LitDerniereNote(fichier_);
    EXPECT_EQ(apres.marques, std::vector<uint16_t>{8});
    EXPECT_EQ(apres.appogiatures, std::vector<int>{-2}) << "G4 before an A4";
    ScreenImage ecranApres = EcranFenetre(fenetre_);
    int xa = x, ya = y;
    ASSERT_TRUE(TrouveNote(ecranApres, &xa, &ya));
    const int encreApres = EncreAutour(ecranApres, xa, ya);
    EXPECT_GT(encreApres, encreAvant + 20) << "the mark and the grace note are drawn by the note";

    // One undo step takes both back.
    Touche("ctrl+z");
    const std::string c = Sauve(b);
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the editor";
    EXPECT_TRUE(LitDerniereNote(fichier_).marques.empty());
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();

    // The edited score opened again shows and keeps them.
    ASSERT_TRUE(EcritFichier(fichier_, b));
    ASSERT_NO_FATAL_FAILURE(Lance());
    Capture("EditeurElement-reopened");
    ScreenImage rouvert = EcranFenetre(fenetre_);
    int xr = x, yr = y;
    ASSERT_TRUE(TrouveNote(rouvert, &xr, &yr));
    EXPECT_GT(EncreAutour(rouvert, xr, yr), encreAvant + 20);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();
    const Attaches rouverte = LitDerniereNote(fichier_);
    EXPECT_EQ(rouverte.marques, std::vector<uint16_t>{8});
    EXPECT_EQ(rouverte.appogiatures, std::vector<int>{-2});
}

// Option+Left moves the editor to the third note, whose velocity typed on
// the general page is saved after Return; a second editor whose change is
// cancelled leaves the score exactly as it was.
TEST_F(EditeurElementProgramme, TheGeneralPageEditsTheObjectReachedWithOptionLeftAndCancelChangesNothing)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    ASSERT_NO_FATAL_FAILURE(Lance());
    const std::string a = SauveTel(LitFichier(fichier_));
    ASSERT_EQ(Velocites(fichier_), (std::vector<int>{64, 64, 64, 64}));
    ASSERT_NO_FATAL_FAILURE(OutilModifie());
    int x = 0, y = 0, x0 = 0, y0 = 0;
    ASSERT_TRUE(TrouveNote(EcranFenetre(fenetre_), &x, &y));

    ASSERT_TRUE(OuvreEditeur(x, y, &x0, &y0));
    Touche("alt+Left");
    Capture("EditeurElement-third-note");
    Tape(x0 + 370, y0 + 86, "100");
    Touche("Return");
    const std::string b = Sauve(a);
    ASSERT_TRUE(b != a) << "Return confirmed the editor";
    EXPECT_EQ(Velocites(fichier_), (std::vector<int>{64, 64, 100, 64}));

    ASSERT_TRUE(OuvreEditeur(x, y, &x0, &y0));
    Tape(x0 + 370, y0 + 86, "5");
    Clic(x0 + 460, y0 + 458);
    const std::string c = SauveTel(b);
    EXPECT_TRUE(MemeEtatSauve(b, c)) << "Cancel left the score as it was";
    EXPECT_EQ(Velocites(fichier_), (std::vector<int>{64, 64, 100, 64}));
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();
}

// A click on the general page's velocity slider right of its thumb raises
// the velocity: OK saves the raised velocity for that note only; the same
// click followed by Cancel leaves the file byte for byte.
TEST_F(EditeurElementProgramme, TheVelocitySliderReachesTheSavedNoteOnOKAndCancelKeepsTheFile)
{
    std::string a;
    int x = 0, y = 0, x0 = 0, y0 = 0;
    // The slider beside the velocity's number: 440..596 across, 78..94 down.
    ASSERT_NO_FATAL_FAILURE(EditeurSurPremiereNote(&a, &x, &y, &x0, &y0));
    Clic(x0 + 590, y0 + 86);
    Capture("EditeurElement-velocity-slider");
    Clic(x0 + 460, y0 + 458);
    const std::string b = SauveTel(a);
    EXPECT_TRUE(MemeEtatSauve(a, b)) << "Cancel left the score as it was";

    ASSERT_TRUE(OuvreEditeur(x, y, &x0, &y0));
    Clic(x0 + 590, y0 + 86);
    Clic(x0 + 550, y0 + 458);
    Xdotool({"mousemove", "--window", std::to_string(fenetre_), "300", "60"}, 100);
    const std::string c = Sauve(b);
    ASSERT_TRUE(c != b) << "OK changed the score";
    const std::vector<int> v = Velocites(fichier_);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + 3), (std::vector<int>{64, 64, 64}));
    EXPECT_GT(v[3], 64) << "the last note's velocity went up";
    EXPECT_LE(v[3], 127);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();
}

// A kind-43 mark chosen in the palette, its parameters typed on its dialog's
// sliders:
// they become the kind's defaults even though the editor is cancelled (the
// score file is left byte for byte), are written to the settings file when
// the program ends, and a kind-43 mark added after a restart takes them.
TEST_F(EditeurElementProgramme, AMarkDefaultSetInTheEditorSurvivesARestart)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    const std::string original = LitFichier(fichier_);
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(OutilModifie());
    int x = 0, y = 0, x0 = 0, y0 = 0;
    ASSERT_TRUE(TrouveNote(EcranFenetre(fenetre_), &x, &y));
    ASSERT_TRUE(OuvreEditeur(x, y, &x0, &y0));
    for (int k = 0; k < 3; k++)
        Clic(x0 + 90, y0 + 458);
    // Kind 43: the element palette's cell 3.
    Clic(x0 + 290 + 3 * 28 + 14, y0 + 80 + 14);
    Clic(x0 + 100, y0 + 394);
    Capture("EditeurElement-parameters");
    // Its dialog shows W35, W33, W36, W34, W37 on five sliders, one under
    // the other: a click on
    // a click on a slider's value opens its typed entry, Return ends it.
    Clic(x0 + 291, y0 + 60);
    RunXdotool({"type", "--delay", "80", "7"});
    Touche("Return");
    Clic(x0 + 298, y0 + 148);
    RunXdotool({"type", "--delay", "80", "9"});
    Touche("Return");
    Capture("EditeurElement-parameters-typed");
    Touche("Return");
    Capture("EditeurElement-parameters-done");
    Clic(x0 + 460, y0 + 458);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();
    EXPECT_TRUE(LitFichier(fichier_) == original) << "Cancel left the score file as it was";

    const std::string chemin = FichierDefautsMarques(home_);
    ASSERT_FALSE(chemin.empty()) << "the defaults are written when the program ends";
    const std::string octets = LitFichier(chemin);
    ASSERT_EQ(octets.size(), 70u);
    EXPECT_EQ(octets.substr(0, 14), std::string("\xCA\xFE\x00\x01\x00\x00\x00\x3A\x00\x00\x00\x3A\x2B\x00", 14));
    EXPECT_EQ(octets.substr(62, 4), std::string("\x07\x00\x09\x00", 4)) << "slots 25 and 26: W35 and W36";

    // The program comes back with the tool it had: the modify tool.
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_TRUE(TrouveNote(EcranFenetre(fenetre_), &x, &y));
    if (!OuvreEditeur(x, y, &x0, &y0)) {
        ASSERT_NO_FATAL_FAILURE(OutilModifie());
        ASSERT_TRUE(OuvreEditeur(x, y, &x0, &y0));
    }
    for (int k = 0; k < 3; k++)
        Clic(x0 + 90, y0 + 458);
    Clic(x0 + 290 + 3 * 28 + 14, y0 + 80 + 14);
    Capture("EditeurElement-kind43-again");
    Clic(x0 + 550, y0 + 458);
    Xdotool({"mousemove", "--window", std::to_string(fenetre_), "300", "60"}, 100);
    const std::string b = SauveTel(original);
    ASSERT_TRUE(b != original);
    const std::vector<int> mots = MotsKind43(fichier_);
    ASSERT_EQ(mots.size(), 6u) << "the last note carries a kind-43 mark";
    EXPECT_EQ(mots[35 - 33], 7);
    EXPECT_EQ(mots[36 - 33], 9);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();
}

// On a kind-43 mark's parameter dialog, Tab during the first slider's typed
// entry takes the entry to the slider before it, round the dialog: the
// last one. Return ends the entry; the program still answers, and OK of
// both dialogs brings the two typed numbers to the saved score. The first
// slider's title is drawn whole, below the dialog's top.
TEST_F(EditeurElementProgramme, TabInASlidersTypedEntryMovesTheEntryToAnotherSlider)
{
    std::string a;
    int x = 0, y = 0, x0 = 0, y0 = 0;
    ASSERT_NO_FATAL_FAILURE(EditeurSurPremiereNote(&a, &x, &y, &x0, &y0));
    for (int k = 0; k < 3; k++)
        Clic(x0 + 90, y0 + 458);
    // Kind 43 (the element palette's cell 3), then its Parameters button.
    Clic(x0 + 290 + 3 * 28 + 14, y0 + 80 + 14);
    Clic(x0 + 100, y0 + 394);
    const ScreenImage dialogue = EcranFenetre(fenetre_);
    Capture("EditeurElement-tab-dialog");
    // The parameter dialog stands centred over the editor. Its content's
    // top: the first row, under its title bar, all of the dialog's grey
    // across the middle; the first slider's title ink starts a few rows
    // lower.
    const int milieu = x0 + 300;
    int haut = -1, titre = -1;
    for (int v = y0; v < y0 + 80 && titre < 0; v++) {
        bool gris = true, encre = false;
        for (int u = milieu - 30; u < milieu + 30; u++) {
            gris = gris && programme::GrisDialogue(dialogue.At(u, v));
            encre = encre || Sombre(dialogue.At(u, v));
        }
        if (haut < 0 && gris)
            haut = v;
        else if (haut >= 0 && encre)
            titre = v;
    }
    ASSERT_GE(haut, 0) << "the dialog's content";
    ASSERT_GE(titre, 0) << "the first slider's title";
    EXPECT_GE(titre - haut, 4) << "the title stands clear of the dialog's top";

    Clic(x0 + 291, y0 + 60);
    RunXdotool({"type", "--delay", "80", "7"});
    Touche("Tab");
    RunXdotool({"type", "--delay", "80", "9"});
    Touche("Return");
    Capture("EditeurElement-tab-typed");
    Touche("Return");
    Clic(x0 + 550, y0 + 458);
    Xdotool({"mousemove", "--window", std::to_string(fenetre_), "300", "60"}, 100);
    const std::string b = Sauve(a);
    ASSERT_TRUE(b != a) << "the program answered and OK changed the score";
    const std::vector<int> mots = MotsKind43(fichier_);
    ASSERT_EQ(mots.size(), 6u);
    EXPECT_EQ(mots[35 - 33], 7) << "the first slider's typed value";
    EXPECT_EQ(mots[37 - 33], 9) << "Tab took the entry to the last slider";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();
}

// The editor's preview shows the staff with the note under a red cross, and
// its play button sounds the note at the sound device (a file device
// here): the file holds sound only after the click.
TEST_F(EditeurElementProgramme, ThePreviewShowsTheNoteAndThePlayButtonSoundsItAtTheDevice)
{
    const std::string brut = home_ + "/heard.raw";
    ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", kAsoundrcMuet + PeripheriqueFichier(brut)));
    ASSERT_TRUE(SetNomSortiePCM("brevfichier"));
    ASSERT_TRUE(SauveConfigMateriel());
    ASSERT_TRUE(EcritPartition(fichier_, true));
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(OutilModifie());
    int x = 0, y = 0, x0 = 0, y0 = 0;
    ASSERT_TRUE(TrouveNote(EcranFenetre(fenetre_), &x, &y));
    ASSERT_TRUE(OuvreEditeur(x, y, &x0, &y0));
    Capture("EditeurElement-preview");

    // The preview box: 192 x 186 at (8, 50) of the page.
    const ScreenImage image = EcranFenetre(fenetre_);
    int colonnesRouges = 0, lignesNoires = 0;
    for (int u = x0 + 10; u < x0 + 198; u++) {
        int n = 0;
        for (int v = y0 + 52; v < y0 + 234; v++) {
            const uint8_t *p = image.At(u, v);
            n += p[0] > 200 && p[1] < 60 && p[2] < 60;
        }
        colonnesRouges += n > 150;
    }
    for (int v = y0 + 52; v < y0 + 234; v++) {
        int n = 0;
        for (int u = x0 + 10; u < x0 + 198; u++)
            n += Sombre(image.At(u, v));
        lignesNoires += n > 120;
    }
    EXPECT_GE(colonnesRouges, 2) << "the red bar marks the note";
    EXPECT_GE(lignesNoires, 5) << "the staff's lines cross the preview";

    // Sound in the device's file: 16-bit samples louder than near silence,
    // after the bytes written before the click.
    auto fort = [&](size_t depuis) {
        const std::string o = LitFichier(brut);
        int n = 0;
        for (size_t i = depuis & ~(size_t)1; i + 1 < o.size(); i += 2)
            n += std::abs((int)(int16_t)((uint8_t)o[i] | (uint8_t)o[i + 1] << 8)) > 300;
        return n;
    };
    const size_t avant = LitFichier(brut).size();
    Clic(x0 + 54, y0 + 272);
    int entendus = 0;
    for (int essai = 0; essai < 100 && entendus < 1000; essai++, usleep(200000))
        entendus = fort(avant);
    Capture("EditeurElement-played");
    EXPECT_GE(entendus, 1000) << "the play button sounds the note";
    Clic(x0 + 460, y0 + 458);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();
}

}  // namespace editeur_element_program_test
