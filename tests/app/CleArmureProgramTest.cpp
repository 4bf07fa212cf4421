// Score > Key and Time Signature in the whole program, under its own X
// server with a window manager, driven only by the mouse and the keyboard:
// the dialog's clef, key and time pages change the score, the saved file
// holds the bass clef, two sharps and 3/4, the staff shows them, and Ctrl+Z
// followed by a save writes the score as it was before.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ChildProcess.h"
#include "EtatSauveTestSupport.h"
#include "LectureTestSupport.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace cle_armure_program_test {

namespace {

using namespace programme;

enum { kNoire = 40320 };

// One piano staff in 4/4, C major, treble clef, with eight quarter notes.
bool EcritPartition(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        (*portee)->indexInstrument = CreeInstrument(doc->partitionCourante, 0, "piano", kSortieZels);
        std::vector<ElementTest> v;
        for (int i = 0; i < 8; i++)
            v.push_back({(int8_t)(60 + 2 * (i % 4)), (uint32_t)kNoire, 0});
        AjouteNotes(portee, v);
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// What the saved score says at bar 0 of its staff.
struct Entete {
    int numerateur = -1, denominateur = -1;
    std::vector<int> alterations;
    int genreCle = -1;
    int mode = -1;
    std::string nom;
};

Entete Lit(const std::string &chemin)
{
    Entete e;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return e;
    PartitionHdl p = doc->partitionCourante;
    SignatureMesure s;
    memset(&s, 0, sizeof s);
    GetSignatureMesure(p, 0, &s);
    e.numerateur = s.numerateur;
    e.denominateur = s.denominateur;
    Tonalite t;
    memset(&t, 0, sizeof t);
    GetTonalitePortee((*p)->portees[0], 0, &t);
    e.alterations.assign(t.alterations, t.alterations + 7);
    e.mode = t.mode;
    e.nom.assign(t.nom, strnlen(t.nom, sizeof t.nom));
    Cle c;
    memset(&c, 0, sizeof c);
    GetClePortee((*p)->portees[0], 0, &c);
    e.genreCle = (int)c.genre;
    LibereDocumentNatif(doc);
    return e;
}

class CleArmure : public ProgrammeSurPartition {
protected:
    std::string Lance() { return LanceEtSauveTel(5, &lignes_); }
    void Clic(int x, int y)
    {
        Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y), "click", "1"},
                100);
    }
    // Score > Key and Time Signature: the Score title is the bar's fifth,
    // its second item the row at y 44. The dialog's content origin; false
    // when no dialog showed.
    bool OuvreDialogue(int *x0, int *y0)
    {
        ScreenImage avant;
        if (!CaptureWindow(fenetre_, avant))
            return false;
        const int barre = BarBottom(avant);
        const std::vector<std::pair<int, int>> titres = Titles(avant, barre);
        if (titres.size() < 5)
            return false;
        Clic((titres[4].first + titres[4].second) / 2, barre / 2);
        Clic(titres[4].first + 40, 28 + 16);
        for (int essai = 0; essai < 20; essai++, usleep(300000)) {
            ScreenImage apres;
            if (CaptureWindow(fenetre_, apres) && OrigineDialogueLargeur(apres, kLargeurDialogue - 4, x0, y0)) {
                Repos(0, 50); // drawn in full before it is clicked
                return true;
            }
        }
        return false;
    }

    static constexpr int kLargeurDialogue = 560;
    // The dark pixels of the staff's start: clef, key and metre; -1 when
    // the first bar is not found.
    int EncreEntete(const ScreenImage &im) const
    {
        int debut, barre;
        if (!PremiereMesure(im, lignes_, &debut, &barre))
            return -1;
        int n = 0;
        for (int y = lignes_[0] - 10; y <= lignes_[4] + 10; y++)
            for (int x = debut; x < debut + 90 && x < im.width; x++)
                n += Sombre(im.At(x, y));
        return n;
    }
    // The header's ink once it differs from the given count, read again
    // for up to ten seconds while a loaded machine redraws the window.
    int EncreEnteteChangee(int avant)
    {
        int n = EncreEntete(EcranFenetre(fenetre_));
        for (int essai = 0; essai < 50 && n == avant; essai++) {
            usleep(200000);
            n = EncreEntete(EcranFenetre(fenetre_));
        }
        return n;
    }
    std::vector<int> lignes_;
};

} // namespace

// The clef page's clef pop-up takes the bass clef, the key page's tonic
// field D (two sharps), the time page's numerator 3; OK redraws the staff
// and a save writes them; Ctrl+Z and a save write the score as it was.
TEST_F(CleArmure, ScoreMenuChangesClefKeyAndTimeAndUndoTakesThemBack)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    const std::string a = Lance();
    const Entete avant = Lit(fichier_);
    ASSERT_EQ(avant.numerateur, 4);
    ASSERT_EQ(avant.alterations, std::vector<int>(7, 0));
    ASSERT_EQ(avant.genreCle, 1);
    const ScreenImage ecranAvant = EcranFenetre(fenetre_);

    int x0 = 0, y0 = 0;
    ASSERT_TRUE(OuvreDialogue(&x0, &y0)) << "the dialog did not show";
    Capture("CleArmure-clef-page");
    // Clef pop-up (item 18, 160..180 x 140..320): the menu opens with its
    // first entry at the button's top, left of it; the second entry is one
    // row of 16 pixels below.
    Clic(x0 + 200, y0 + 170);
    Clic(x0 + 120, y0 + 175);
    Capture("CleArmure-bass-clef");
    // Next page: the key; the tonic field (item 18) takes "D".
    Clic(x0 + 66, y0 + 478);
    Clic(x0 + 290, y0 + 162);
    Touche("BackSpace");
    Touche("D");
    Capture("CleArmure-key-page");
    {
        // The key list (view 155..393 x 17..139) shows its fifteen keys.
        const ScreenImage page = EcranFenetre(fenetre_);
        int texte = 0;
        for (int y = y0 + 160; y < y0 + 388 && y < page.height; y++)
            for (int x = x0 + 22; x < x0 + 130 && x < page.width; x++)
                texte += Sombre(page.At(x, y));
        EXPECT_GT(texte, 100) << "the key list shows no key";
    }
    // Next page: the time signature; the numerator field is selected.
    Clic(x0 + 66, y0 + 478);
    Clic(x0 + 220, y0 + 168);
    Touche("BackSpace");
    Touche("3");
    Capture("CleArmure-time-page");
    Touche("Return");
    Capture("CleArmure-after");

    const std::string b = Sauve(a);
    ASSERT_TRUE(b != a) << "the change was saved";
    const Entete apres = Lit(fichier_);
    EXPECT_EQ(apres.numerateur, 3);
    EXPECT_EQ(apres.denominateur, 4);
    EXPECT_EQ(apres.alterations, (std::vector<int>{1, 0, 0, 1, 0, 0, 0})) << "two sharps, on F and C";
    EXPECT_EQ(apres.genreCle, 2) << "a bass clef";

    // The staff's start now shows more ink: the key's two sharps.
    ASSERT_GE(lignes_.size(), 5u);
    const int encreAvant = EncreEntete(ecranAvant);
    EXPECT_GT(EncreEnteteChangee(encreAvant), encreAvant) << "the staff's header did not change";

    Touche("ctrl+z");
    const std::string c = Sauve(b);
    EXPECT_TRUE(MemeEtatSauve(a, c)) << "the file holds the score as it was before the dialog";
    const Entete defait = Lit(fichier_);
    EXPECT_EQ(defait.numerateur, 4);
    EXPECT_EQ(defait.genreCle, 1);
}

// The key page's scale list shows the installed plain scales, each under
// its number: "Harmonic minor" is the third scale row. A click on it moves
// the scale to the key's tonic C (no tonic has it on C major's degrees):
// E flat and A flat, a key of mode "scale" named after it; OK draws the two
// flats and a save writes them.
TEST_F(CleArmure, AScalePickedFromTheKeyPagesListBecomesTheKey)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    const std::string a = Lance();
    const ScreenImage ecranAvant = EcranFenetre(fenetre_);

    int x0 = 0, y0 = 0;
    ASSERT_TRUE(OuvreDialogue(&x0, &y0)) << "the dialog did not show";
    Clic(x0 + 66, y0 + 478);
    {
        // The scale list (item 64, 198..374 x 344..544) shows names.
        const ScreenImage page = EcranFenetre(fenetre_);
        int texte = 0;
        for (int y = y0 + 218; y < y0 + 370 && y < page.height; y++)
            for (int x = x0 + 364; x < x0 + 520 && x < page.width; x++)
                texte += Sombre(page.At(x, y));
        EXPECT_GT(texte, 100) << "the scale list shows no scale";
    }
    // Rows of 18 pixels from the list's top: the scales of the installed
    // library's top folder (which has no row of its own), highest order
    // first (4-, 5-, 6-...).
    Clic(x0 + 420, y0 + 199 + 2 * 18 + 9);
    Capture("CleArmure-scale-picked");
    Touche("Return");
    Capture("CleArmure-scale-after");

    const std::string b = Sauve(a);
    ASSERT_TRUE(b != a) << "the change was saved";
    const Entete apres = Lit(fichier_);
    EXPECT_EQ(apres.alterations, (std::vector<int>{0, 0, 3, 0, 0, 3, 0})) << "C harmonic minor: E flat, A flat";
    EXPECT_EQ(apres.mode, 2);
    EXPECT_EQ(apres.nom, "Harmonic minor");

    ASSERT_GE(lignes_.size(), 5u);
    const int encreAvant = EncreEntete(ecranAvant);
    EXPECT_GT(EncreEnteteChangee(encreAvant), encreAvant) << "the staff's header shows no flats";
}

// Leaving a scale for the minor mode gives the standard key on the
// scale's tonic: C harmonic minor becomes C minor, three flats, unnamed.
TEST_F(CleArmure, TheMinorModeTurnsAScaleIntoTheStandardKeyOfItsTonic)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    const std::string a = Lance();
    int x0 = 0, y0 = 0;
    ASSERT_TRUE(OuvreDialogue(&x0, &y0)) << "the dialog did not show";
    Clic(x0 + 66, y0 + 478);
    Clic(x0 + 420, y0 + 199 + 3 * 18 + 9);
    // The Minor radio button (item 20, 176..192 x 246..316).
    Clic(x0 + 252, y0 + 184);
    Capture("CleArmure-scale-minor");
    Touche("Return");
    ASSERT_TRUE(Sauve(a) != a) << "the change was saved";
    const Entete apres = Lit(fichier_);
    EXPECT_EQ(apres.alterations, (std::vector<int>{0, 0, 3, 0, 0, 3, 3})) << "C minor";
    EXPECT_EQ(apres.mode, 0);
    EXPECT_EQ(apres.nom, "");
}

}  // namespace cle_armure_program_test
