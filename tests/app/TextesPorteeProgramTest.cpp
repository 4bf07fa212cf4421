// A free text in the whole program, driven with xdotool only: the text tool
// of the miscellaneous palette and a click under the staff open the text
// window; the word typed and confirmed is drawn there, dragged to the
// right with the mouse, saved, and drawn at the same place when the score
// is opened again; the attached-object list then holds it, and its Delete
// All takes it away. The style palette that opens beside the text window
// sets the typed text's face. The chord line's style is chosen with the
// font chooser the text window opens on its font item.
#include "BREPOBJ.h"
#include "BreTextData.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ColorManager.h"
#include "EtatSauveTestSupport.h"
#include "InsertionMesures.h"
#include "MenuPanneauTestSupport.h"
#include "MetriquesPortee.h"
#include "PalettesProgrammeTestSupport.h"
#include "PartitionVideTestSupport.h"
#include "Portees.h"
#include "TextesPortee.h"
#include "FontRegistry.h"
#include "WinterSysFontDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace textes_portee_program_test {

namespace {

using namespace programme;

// The miscellaneous palette at a place clear of the staff; its first
// button (item 2) is the text tool.
const int kPaletteX = 16, kPaletteY = 261;
const int kOutilTexteX = kPaletteX + 10 + 14, kOutilTexteY = kPaletteY + 19;
// Staves is the fourth title of the bar; Object List its seventh line.
const size_t kTitrePortees = 3;
const int kLigneObjets = 6;
// The object list's rows start where its first pale blue stripe does;
// Delete All and OK from there.
const int kSupprimeToutX = 224, kSupprimeToutY = 282, kOKX = 618, kOKY = 312;
// The text is placed and looked for past the first bar.
const int kX = 520, kDeplacement = 120;

bool EcritQuatreMesures(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PorteeHdl portee = NouvellePartition(doc) ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    bool ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        ok = InsereMesures(doc->partitionCourante, 1, 3, false, nullptr, true, true, kInsereTout, true) == 1;
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// The text window's pale yellow.
int FondEdition(const ScreenImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            const uint8_t *c = image.At(x, y);
            n += c[0] >= 244 && c[1] >= 247 && c[2] >= 172 && c[2] <= 188;
        }
    return n;
}

struct Boite {
    int gauche = 1 << 30, droite = -1, haut = 1 << 30, bas = -1, n = 0;
};

// The dark pixels in the band under the staff, right of its clef, within
// the window's content.
Boite EncreDessous(const ScreenImage &image, const std::vector<int> &lignes)
{
    Boite b;
    for (int y = lignes[4] + 3; y < lignes[4] + 24 && y < image.height; y++)
        for (int x = kX - 60; x < image.width - 40; x++) {
            if (y < 0 || !Sombre(image.At(x, y)))
                continue;
            b.n++;
            b.gauche = std::min(b.gauche, x);
            b.droite = std::max(b.droite, x);
            b.haut = std::min(b.haut, y);
            b.bas = std::max(b.bas, y);
        }
    return b;
}

// The top left of the object list's first stripe: a run of 300 pale blue
// pixels; -1 when none shows.
void CoinListe(const ScreenImage &image, int *x, int *y)
{
    *x = -1;
    for (int v = 0; v < image.height; v++)
        for (int h = 0, run = 0; h < image.width; h++) {
            const uint8_t *c = image.At(h, v);
            run = c[0] == 237 && c[1] == 243 && c[2] == 254 ? run + 1 : 0;
            if (run == 300) {
                *x = h - 299;
                if (y)
                    *y = v;
                return;
            }
        }
}

// Pixels of the drag feedback's colour over the staff and the band under it.
int PixelsRetour(const ScreenImage &image, const std::vector<int> &lignes)
{
    RGBColor retour;
    CvtIndexEnRGB(225, &retour);
    int n = 0;
    for (int v = lignes[0] - 10; v < lignes[4] + 30 && v < image.height; v++)
        for (int h = kX - 60; h < image.width; h++) {
            const uint8_t *c = image.At(h, v);
            n += std::abs(c[0] - (retour.red >> 8)) < 12 && std::abs(c[1] - (retour.green >> 8)) < 12 &&
                 std::abs(c[2] - (retour.blue >> 8)) < 12;
        }
    return n;
}

// The free texts of a saved score's first staff.
std::vector<TextePortee> TextesSauves(const std::string &chemin, std::vector<std::string> *mots)
{
    std::vector<TextePortee> textes;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return textes;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int16_t i = 0; i < GetNbTextesPortee(p); i++) {
        TextePortee t = ((const TextePortee *)*(*p)->textes)[i];
        if (mots)
            mots->push_back(t.texte && *t.texte ? *t.texte : "");
        t.texte = nullptr;
        textes.push_back(t);
    }
    LibereDocumentNatif(doc);
    return textes;
}

// The bounds of the text window's pale yellow.
Boite BoiteFondEdition(const ScreenImage &image)
{
    Boite b;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            const uint8_t *c = image.At(x, y);
            if (c[0] >= 244 && c[1] >= 247 && c[2] >= 172 && c[2] <= 188) {
                b.n++;
                b.gauche = std::min(b.gauche, x);
                b.droite = std::max(b.droite, x);
                b.haut = std::min(b.haut, y);
                b.bas = std::max(b.bas, y);
            }
        }
    return b;
}

// The light blue of a list's selected row, in the installed theme
// (190, 215, 247) or the built-in look (176, 200, 229); a default button's
// deeper accent blue is not it.
bool BleuSelection(const uint8_t *c)
{
    const int r = c[0], v = c[1], b = c[2];
    return r >= 160 && r <= 215 && b >= 220 && b - r >= 35 && b - r <= 75 && v - r >= 12 && b - v >= 15;
}

// The rows a list shows selected, in the selection's blue, as boxes left
// to right: the style palette opens with its face list on "Plain" and its
// size list on the size in force, and nothing else in the text window is
// drawn in that blue.
std::vector<Boite> RangeesChoisies(const ScreenImage &image)
{
    std::vector<Boite> boites;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            int n = 0;
            while (x + n < image.width) {
                const uint8_t *c = image.At(x + n, y);
                if (!BleuSelection(c))
                    break;
                n++;
            }
            if (n >= 16) {
                Boite *b = nullptr;
                for (Boite &o : boites)
                    if (o.bas >= y - 2 && x <= o.droite && x + n - 1 >= o.gauche)
                        b = &o;
                if (!b) {
                    boites.push_back(Boite{});
                    b = &boites.back();
                }
                b->gauche = std::min(b->gauche, x);
                b->droite = std::max(b->droite, x + n - 1);
                b->haut = std::min(b->haut, y);
                b->bas = std::max(b->bas, y);
                b->n += n;
            }
            x += n;
        }
    std::sort(boites.begin(), boites.end(), [](const Boite &a, const Boite &b) { return a.gauche < b.gauche; });
    return boites;
}

class TextesPorteeProgramme : public PaletteProgramme {
protected:
    void Sauve(const std::string &fichier)
    {
        Souris(1200, 900);
        const std::string avant = LitFichier(fichier);
        RunXdotool({"key", "ctrl+s"});
        for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
            usleep(100000);
    }
    Boite AttendEncre(int minimum)
    {
        Boite b;
        for (int essai = 0; essai < 50 && b.n < minimum; essai++, usleep(200000))
            b = EncreDessous(EcranFenetre(fenetre_), lignes_);
        return b;
    }
};

} // namespace

TEST_F(TextesPorteeProgramme, ATypedTextIsDraggedSavedAndOpensAgainWhereItWasLeft)
{
    const std::string fichier = dossier_ + "/t.zel";
    ASSERT_TRUE(EcritQuatreMesures(fichier));
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("t.zel", "Divers", kPaletteX, kPaletteY, 216, 38));
    SourisRepos(1200, 900);
    Capture("TextesPortee-debut");
    ASSERT_LT(EncreDessous(EcranFenetre(fenetre_), lignes_).n, 5) << "ink under the staff already";

    Clic(kOutilTexteX, kOutilTexteY);
    const int y = lignes_[4] + 13;
    Clic(kX, y);
    int fond = 0;
    for (int essai = 0; essai < 100 && fond < 5000; essai++, usleep(200000))
        fond = FondEdition(EcranFenetre(fenetre_));
    Capture("TextesPortee-fenetre");
    ASSERT_GE(fond, 5000) << "no text window";
    Repos(0);
    RunXdotool({"type", "--delay", "60", "Presto"});
    RunXdotool({"key", "KP_Enter"});
    for (int essai = 0; essai < 100 && fond >= 5000; essai++, usleep(200000))
        fond = FondEdition(EcranFenetre(fenetre_));
    ASSERT_LT(fond, 5000) << "the text window stays open";
    Souris(1200, 900);
    const Boite place = AttendEncre(40);
    Capture("TextesPortee-place");
    ASSERT_GE(place.n, 40) << "no text drawn under the staff";
    EXPECT_LE(std::abs(place.gauche - kX), 12) << "the text starts where it was clicked";
    Sauve(fichier);
    std::vector<std::string> mots;
    const std::vector<TextePortee> avant = TextesSauves(fichier, &mots);
    ASSERT_EQ(avant.size(), 1u);
    EXPECT_EQ(mots[0], "Presto");
    EXPECT_EQ(avant[0].ligne, 0u);

    // Dragged to the right by its middle.
    const ScreenImage avantDrag = EcranFenetre(fenetre_);
    const int mx = (place.gauche + place.droite) / 2, my = (place.haut + place.bas) / 2;
    const std::string f = std::to_string(fenetre_);
    RunXdotool({"mousemove", "--window", f, std::to_string(mx), std::to_string(my), "mousedown", "1"});
    usleep(300000);
    for (int k = 1; k <= 6; k++) {
        RunXdotool({"mousemove", "--window", f, std::to_string(mx + k * kDeplacement / 6), std::to_string(my)});
        usleep(120000);
    }
    // While the button is held, a stroke in the feedback colour runs from
    // the text to its staff.
    const int traits = PixelsRetour(EcranFenetre(fenetre_), lignes_) - PixelsRetour(avantDrag, lignes_);
    Capture("TextesPortee-pendant");
    RunXdotool({"mouseup", "1"});
    EXPECT_GE(traits, 20) << "no stroke to the staff while dragging";
    Souris(1200, 900);
    Boite deplace = EncreDessous(EcranFenetre(fenetre_), lignes_);
    for (int essai = 0; essai < 50 && (deplace.n < 30 || deplace.gauche < place.gauche + kDeplacement / 2);
         essai++, usleep(200000))
        deplace = EncreDessous(EcranFenetre(fenetre_), lignes_);
    Capture("TextesPortee-deplace");
    EXPECT_NEAR(deplace.gauche - place.gauche, kDeplacement, 8) << "the text did not follow the mouse";
    EXPECT_NEAR(deplace.haut, place.haut, 3);
    Sauve(fichier);
    const std::vector<TextePortee> apres = TextesSauves(fichier, nullptr);
    ASSERT_EQ(apres.size(), 1u);
    EXPECT_GT(apres[0].debut, avant[0].debut) << "the saved text starts later";
    ASSERT_EQ(Quitte(), 0);

    // Opened again, the text stands where it was left (centred where the
    // selected text and its frame were).
    ASSERT_NO_FATAL_FAILURE(Lance("t.zel"));
    Souris(1200, 900);
    const Boite rouvert = AttendEncre(30);
    Capture("TextesPortee-rouvert");
    ASSERT_GE(rouvert.n, 30) << "no text after opening the score again";
    EXPECT_NEAR(rouvert.gauche + rouvert.droite, deplace.gauche + deplace.droite, 4);
    EXPECT_NEAR(rouvert.haut + rouvert.bas, deplace.haut + deplace.bas, 4);

    // Staves > Object List lists the text: Delete All and OK take it away,
    // and the score saved then holds no text.
    ASSERT_TRUE(ChoisitLigneMenu(fenetre_, kTitrePortees, kLigneObjets, [this](int x, int yy) { Clic(x, yy); }))
        << "the Staves menu did not open";
    int lx = -1, ly = -1;
    for (int essai = 0; essai < 100 && lx < 0; essai++, usleep(200000))
        CoinListe(EcranFenetre(fenetre_), &lx, &ly);
    Repos(0);
    Capture("TextesPortee-liste");
    ASSERT_GE(lx, 0) << "no object list";
    Clic(lx + kSupprimeToutX, ly + kSupprimeToutY);
    Clic(lx + kOKX, ly + kOKY);
    int x = lx;
    for (int essai = 0; essai < 100 && x >= 0; essai++, usleep(200000))
        CoinListe(EcranFenetre(fenetre_), &x, nullptr);
    ASSERT_LT(x, 0) << "the list stayed open";
    Sauve(fichier);
    EXPECT_EQ(TextesSauves(fichier, nullptr).size(), 0u) << "the list did not hold the text";
    ASSERT_EQ(Quitte(), 0);
}

// The text tool's window opens the style palette beside it; Bold and the
// size's "+" chosen there (12 becomes 13) give the word typed next that
// style, in the score saved and at the top of the recent styles written at
// quit.
TEST_F(TextesPorteeProgramme, TheStylePaletteBesideTheTextWindowStylesTheWordTyped)
{
    const std::string fichier = dossier_ + "/g.zel";
    ASSERT_TRUE(EcritQuatreMesures(fichier));
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("g.zel", "Divers", kPaletteX, kPaletteY, 216, 38));
    SourisRepos(1200, 900);
    Clic(kOutilTexteX, kOutilTexteY);
    Clic(kX, lignes_[4] + 13);
    std::vector<Boite> rangees;
    for (int essai = 0; essai < 100 && rangees.size() < 2; essai++, usleep(200000))
        rangees = RangeesChoisies(EcranFenetre(fenetre_));
    Repos(0);
    Capture("TextesPortee-palette");
    ASSERT_GE(FondEdition(EcranFenetre(fenetre_)), 5000) << "no text window";
    ASSERT_GE(rangees.size(), 2u) << "no style palette beside the text window";
    const Boite texte = BoiteFondEdition(EcranFenetre(fenetre_));
    for (const Boite &r : rangees)
        EXPECT_TRUE(r.droite < texte.gauche || r.gauche > texte.droite || r.bas < texte.haut || r.haut > texte.bas)
            << "the palette stands over the text";
    // Bold is the row under the face list's selected "Plain". The palette's
    // items stand as its resource lays them out: the face list's rows from
    // (130, 35), the size's "+" button at (207, 220) to (223, 236).
    const Boite &plain = rangees[0];
    const int hauteur = plain.bas - plain.haut + 1;
    ASSERT_GE(hauteur, 8) << "the selected face row is too thin to be a list row";
    Clic((plain.gauche + plain.droite) / 2, (plain.haut + plain.bas) / 2 + hauteur);
    Clic(plain.gauche - 130 + 215, plain.haut - 35 + 228);
    RunXdotool({"type", "--delay", "60", "Hello"});
    Repos(0);
    Capture("TextesPortee-style");
    RunXdotool({"key", "KP_Enter"});
    int fond = 1 << 30;
    for (int essai = 0; essai < 100 && fond >= 5000; essai++, usleep(200000))
        fond = FondEdition(EcranFenetre(fenetre_));
    ASSERT_LT(fond, 5000) << "the text window stays open";
    Souris(1200, 900);
    ASSERT_GE(AttendEncre(40).n, 40) << "no text drawn under the staff";
    Sauve(fichier);

    // The word's style: the first run's of a styled text, else the item's.
    std::string mot;
    StyleTexte style;
    memset(&style, 0, sizeof style);
    style.face = -1;
    if (SDoc *doc = OuvreDocumentNatifChemin(fichier.c_str())) {
        PorteeHdl p = (*doc->partitionCourante)->portees[0];
        if (GetNbTextesPortee(p) == 1) {
            const TextePortee &t = *(const TextePortee *)*(*p)->textes;
            style = t.style;
            if (t.texte && *t.texte) {
                mot = GetTexteBrut(*t.texte);
                if (IsTexteStyle(*t.texte) && !GetStyleTexteData(*t.texte, 0, &style))
                    style.face = -1;
            }
        }
        LibereDocumentNatif(doc);
    }
    EXPECT_EQ(mot, "Hello");
    EXPECT_TRUE(style.face >= 0 && (style.face & 1)) << "the saved word is not bold: face " << style.face;
    EXPECT_EQ(style.taille, 13) << "the size's + did not reach the word";
    ASSERT_EQ(Quitte(), 0);

    // The recent styles file starts with that style: its mask and font
    // name, then the face byte and the size as a little-endian float.
    const std::string recents = LitFichier(Cherche(home_, "FontStylesv102.cfg"));
    ASSERT_GE(recents.size(), 4u) << "no recent styles written";
    const size_t n = (uint8_t)recents[2] | (size_t)(uint8_t)recents[3] << 8;
    ASSERT_GE(recents.size(), 9 + n);
    float taille = 0;
    memcpy(&taille, recents.data() + 5 + n, sizeof taille);
    EXPECT_TRUE(recents[4 + n] & 1) << "the newest recent style is not bold";
    EXPECT_EQ(taille, 13.0f);
}

// The chord line's text style, set through the text window of Staves >
// Staff Display… > Chord Name Style…: a secondary click on the window's
// font item opens the font chooser; DejaVu Serif and Bold chosen there
// and confirmed reach the saved score, and a second run cancelled in the
// chooser leaves the saved score as it was (its save time aside).
namespace {

class StyleLigneProgramme : public ProgrammeSurPartition {
protected:
    // The top left of a dialog's content: the first row holding a run of
    // the frame's grey as wide as the dialog, with the title bar (a plain
    // grey, 229 to 233 in all three channels) below it.
    bool Origine(int largeur, int *x, int *y)
    {
        for (int essai = 0; essai < 100; essai++, usleep(100000)) {
            const ScreenImage image = EcranFenetre(fenetre_);
            for (int v = 0; v + 1 < image.height; v++) {
                int suite = 0;
                for (int h = 0; h <= image.width; h++) {
                    const uint8_t *p = h < image.width ? image.At(h, v) : nullptr;
                    if (p && p[0] == 0x9D && p[1] == 0x9D && p[2] == 0x9D) {
                        suite++;
                        continue;
                    }
                    if (suite >= largeur - 2 && suite <= largeur + 6) {
                        const uint8_t *t = image.At(h - suite / 2, v + 1);
                        const bool titre = t[0] == t[1] && t[1] == t[2] && t[0] >= 229 && t[0] <= 233;
                        *x = h - suite + 1;
                        *y = titre ? v + 25 : v + 1;
                        return true;
                    }
                    suite = 0;
                }
            }
        }
        return false;
    }
    // Staves > Staff Display… (the menu's fifth line), then, with
    // automatic chord names, Chord Name Style… (item 5 of the dialog, 470
    // wide); the text window (600 wide)
    // then shows, and its font item (item 3) gets a secondary click.
    void OuvreChoixPolice(int *dx, int *dy, bool coche)
    {
        ASSERT_TRUE(ChoisitLigneMenu(fenetre_, kTitrePortees, 4, [this](int x, int y) { Clic(x, y); }))
            << "the Staves menu did not open";
        ASSERT_TRUE(Origine(470, dx, dy)) << "no Staff Display dialog";
        Capture("StyleLigne-affichage");
        // "Automatic chord names" (kept from the last time once ticked)
        // turns item 5 into the style's button.
        if (coche)
            Clic(*dx + 26, *dy + 48);
        Clic(*dx + 350, *dy + 26);
        int tx = 0, ty = 0;
        ASSERT_TRUE(Origine(600, &tx, &ty)) << "no text window";
        Capture("StyleLigne-fenetre");
        Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(tx + 119), std::to_string(ty + 14)},
                50);
        const ScreenImage avant = EcranFenetre(fenetre_);
        Xdotool({"click", "3"}, 100);
        ASSERT_TRUE(AttendChangement(fenetre_, avant, 2000, 60)) << "the font chooser does not show";
        Repos(0, 200, 30000);
        Capture("StyleLigne-choix");
    }
    // A key that closes a window, then the window gone from the screen and
    // the program at rest: the next key or click is the next window's.
    void FermeParTouche(const std::string &touche, const std::string &fenetre)
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        Touche(touche, 100000);
        ASSERT_TRUE(AttendChangement(fenetre_, avant, 2000, 60)) << fenetre << " stays";
        Repos(0, 200, 30000);
    }
};

// The chord line's label style of the saved first staff: its font's name
// and its face.
bool StyleSauve(const std::string &chemin, std::string *police, int *face)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return false;
    const StyleTexte s = (*(*doc->partitionCourante)->portees[0])->ligneTexte2.styleA;
    const char *nom = TeloGetFontNameFromID((uint16_t)s.police);
    police->assign(nom ? nom : "");
    *face = s.face;
    LibereDocumentNatif(doc);
    return true;
}

} // namespace

TEST_F(StyleLigneProgramme, TheFontChooserOfTheTextWindowStylesTheChordLine)
{
    ASSERT_TRUE(EcritQuatreMesures(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(1200, 900);
    const std::string ecrit = LitFichier(fichier_);
    int dx = 0, dy = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreChoixPolice(&dx, &dy, true));
    // The chooser at (100, 100): its family list from (6, 6); Home, then
    // Down to DejaVu Serif's row, as the registry of the program sorts it.
    WinterFontChoice choix = {};
    TeloGetFontList();
    WinterFontBeginChoice(6, 48, &choix, 7);
    int rang = -1;
    for (int32_t i = 0; i < WinterFontFamilyCount(); i++) {
        char nom[1024];
        WinterFontFamilyRow(i, nom, sizeof nom);
        if (std::string(nom) == "DejaVu Serif")
            rang = (int)i;
    }
    WinterFontEndChoice();
    ASSERT_GE(rang, 0) << "no DejaVu Serif";
    Touche("Home");
    for (int i = 0; i < rang; i++)
        Touche("Down", 50000);
    Clic(100 + 200, 100 + 6 + 3 + 16 + 8); // Bold, the style list's second row
    Capture("StyleLigne-choisi");
    ASSERT_NO_FATAL_FAILURE(FermeParTouche("Return", "the font chooser")); // its OK
    ASSERT_NO_FATAL_FAILURE(FermeParTouche("Return", "the text window"));  // its OK
    Clic(dx + 420, dy + 288); // the dialog's OK
    Souris(1200, 900);
    const std::string apres = Sauve(ecrit);
    ASSERT_NE(apres, ecrit) << "the score was not saved";
    std::string police;
    int face = -1;
    ASSERT_TRUE(StyleSauve(fichier_, &police, &face));
    EXPECT_EQ(police, "DejaVu Serif");
    EXPECT_TRUE(face >= 0 && (face & 1)) << "not bold: face " << face;

    // Cancel in the chooser, then OK everywhere else: nothing changes.
    ASSERT_NO_FATAL_FAILURE(OuvreChoixPolice(&dx, &dy, false));
    Touche("End");
    Clic(100 + 200, 100 + 6 + 3 + 8); // Standard
    ASSERT_NO_FATAL_FAILURE(FermeParTouche("Escape", "the font chooser"));
    ASSERT_NO_FATAL_FAILURE(FermeParTouche("Return", "the text window"));
    Clic(dx + 420, dy + 288);
    Souris(1200, 900);
    const std::string annule = Sauve(apres);
    EXPECT_TRUE(MemeEtatSauve(apres, annule)) << "a cancelled choice changed the score beyond its save time";
    ASSERT_TRUE(StyleSauve(fichier_, &police, &face));
    EXPECT_EQ(police, "DejaVu Serif");
    EXPECT_TRUE(face >= 0 && (face & 1)) << "face " << face;
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace textes_portee_program_test
