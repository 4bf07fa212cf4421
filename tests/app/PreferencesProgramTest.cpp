// The preferences dialog in the whole program, driven with xdotool only
// and no preference written beforehand: Settings > Preferences..., values
// typed on the Undo, Save and MIDI import pages, OK, and GENERAL.CFG read
// back; the Themes page's choice changes the open windows on OK, and a
// choice, the dark mode and Cancel leave the screen, GENERAL.CFG and
// SetupTheme.cfg as they were; in the skinned Ardoise a score's scroll bar has arrows, and a
// click on the right one moves the view one step.
#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "PreferencesProgrammeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace preferences_program_test {

namespace {

using namespace programme;

// Settings is the tenth title of the bar, Preferences... its first line.
const size_t kTitreReglages = 9;
const int kLignePreferences = 0;
// Where the dialog's items lie from its content's top-left corner (its
// item lists): the page list's rows are 16 pixels high from (10, 10).
const int kHauteurLigne = 16;
struct Point2 {
    int x, y;
};
const Point2 kOK = {585, 356}, kAnnuler = {500, 356}, kSuivante = {220, 356};
const Point2 kNombreAnnulations = {445, 52};
const Point2 kSauveAuto = {200, 99}, kHeures = {435, 88};
const Point2 kModeSombre = {545, 323};
// Page 13 (MIDI import): the velocity scale's two ends.
const Point2 kEchelleMin = {325, 234}, kEchelleMax = {465, 234};
const int kLigneImportMidi = 13;
const int kListeThemesX = 230, kListeThemesY = 12 + kHauteurLigne / 2;
// Page rows in the list: Themes 0, Undo 5, Save 11.
const int kLigneThemes = 0, kLigneAnnulation = 5, kLigneSauvegarde = 11;

// The selection's green (the default selection colour).
bool Vert(const uint8_t *p) { return p[0] < 110 && p[1] > 200 && p[2] < 110; }

// The top-left corner of the topmost green band at least 60 pixels wide:
// the page list's selected row.
bool RangeeVerte(const ScreenImage &image, int *x, int *y)
{
    for (int v = 0; v < image.height; v++) {
        int suite = 0;
        for (int h = 0; h < image.width; h++) {
            suite = Vert(image.At(h, v)) ? suite + 1 : 0;
            if (suite >= 60) {
                *x = h - suite + 1;
                *y = v;
                return true;
            }
        }
    }
    return false;
}

int PixelsDifferents(const ScreenImage &a, const ScreenImage &b)
{
    if (a.width != b.width || a.height != b.height)
        return a.width * a.height;
    int n = 0;
    for (size_t i = 0; i + 2 < a.rgb.size(); i += 3)
        n += a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return n;
}

std::string Valeur(const std::string &texte, const std::string &cle)
{
    std::istringstream s(texte);
    std::string ligne;
    while (std::getline(s, ligne)) {
        std::istringstream l(ligne);
        std::string k, v;
        l >> k >> v;
        if (k == cle)
            return v;
    }
    return "";
}

class PreferencesProgramme : public ProgrammePreferences {
protected:
    // A click on a dialog item, from the dialog's corner.
    void ClicItem(Point2 p) { Clic(x0_ + p.x, y0_ + p.y); }
    void Tape(Point2 champ, const char *texte)
    {
        ClicItem(champ);
        RunXdotool({"key", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace"});
        XdotoolPuisRepos(p_, x_, {"type", texte}, 300, 20000);
    }
    // Settings > Preferences... (or its shortcut): the dialog's corner found
    // from its page list's selected row, the `ligne`th.
    void OuvrePreferences(int ligne, const std::string &etape, bool raccourci = false)
    {
        if (raccourci) {
            RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "1270", "1015"});
            RunXdotool({"key", "ctrl+shift+g"});
        } else {
            ASSERT_NO_FATAL_FAILURE(ChoisitPreferences(etape));
        }
        bool trouve = false;
        int x = 0, y = 0;
        for (int essai = 0; essai < 50 && !trouve; essai++, usleep(200000))
            trouve = RangeeVerte(EcranFenetre(fenetre_), &x, &y);
        CaptureFenetre(fenetre_, "PreferencesProgramme-" + etape);
        ASSERT_TRUE(trouve) << etape << ": the preferences dialog shows its page list";
        x0_ = x - 10;
        y0_ = y - 10 - ligne * kHauteurLigne;
    }
    void ChoisitPreferences(const std::string &etape)
    {
        ScreenImage image;
        const PanneauMenu menu = OuvreMenuTitre(fenetre_, kTitreReglages, [this](int h, int v) { Clic(h, v); }, &image);
        ASSERT_GT(menu.bas - menu.haut, 60) << etape << ": the Settings menu opens";
        std::vector<std::pair<int, int>> lignes = LignesPanneau(image, menu);
        for (int essai = 0; essai < 25 && lignes.size() <= (size_t)kLignePreferences; essai++) {
            usleep(200000);
            lignes = LignesPanneau(EcranFenetre(fenetre_), menu);
        }
        ASSERT_GT(lignes.size(), (size_t)kLignePreferences);
        Clic((menu.gauche + menu.droite) / 2, (lignes[kLignePreferences].first + lignes[kLignePreferences].second) / 2);
    }
    std::string General() { return LitFichier(reglages_ + "GENERAL.CFG"); }
    // GENERAL.CFG once it holds the key at that value (10 s at most).
    std::string AttendValeur(const std::string &cle, const std::string &valeur)
    {
        std::string texte;
        for (int essai = 0; essai < 50; essai++, usleep(200000)) {
            texte = General();
            if (Valeur(texte, cle) == valeur)
                break;
        }
        return texte;
    }
};

} // namespace

TEST_F(PreferencesProgramme, UndoLevelsAndTheSaveReminderTypedAreStoredOnOk)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(OuvrePreferences(kLigneThemes, "opened"));
    for (int i = 0; i < kLigneAnnulation; i++)
        ClicItem(kSuivante);
    Tape(kNombreAnnulations, "100");
    CaptureFenetre(fenetre_, "PreferencesProgramme-undo-typed");
    ClicItem(kOK);
    std::string texte = AttendValeur("NbAnnulationsMultiples", "64");
    EXPECT_EQ(Valeur(texte, "NbAnnulationsMultiples"), "64") << texte;

    // The dialog opens again where it was left; the Save page is six pages
    // on. Automatic saving with no hours turns both reminders off.
    ASSERT_NO_FATAL_FAILURE(OuvrePreferences(kLigneAnnulation, "reopened"));
    for (int i = kLigneAnnulation; i < kLigneSauvegarde; i++)
        ClicItem(kSuivante);
    ClicItem(kSauveAuto);
    Tape(kHeures, "0");
    CaptureFenetre(fenetre_, "PreferencesProgramme-save-typed");
    const std::string avant = General();
    ClicItem(kOK);
    for (int essai = 0; essai < 50 && General() == avant; essai++)
        usleep(200000);
    texte = General();
    EXPECT_EQ(Valeur(texte, "AutoSave"), "0") << texte;
    EXPECT_EQ(Valeur(texte, "IsPreviensModif"), "0") << texte;
    EXPECT_EQ(Valeur(texte, "NbAnnulationsMultiples"), "64") << "the earlier change stays";
}

// The MIDI import page: 10 and 9000 typed for the velocity scale are kept
// within its bounds, 20 and 8000, in GENERAL.CFG after OK.
TEST_F(PreferencesProgramme, TheMidiVelocityScaleTypedIsStoredWithinItsBounds)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(OuvrePreferences(kLigneThemes, "midi-opened"));
    for (int i = 0; i < kLigneImportMidi; i++)
        ClicItem(kSuivante);
    Tape(kEchelleMin, "10");
    Tape(kEchelleMax, "9000");
    CaptureFenetre(fenetre_, "PreferencesProgramme-midi-typed");
    ClicItem(kOK);
    const std::string texte = AttendValeur("EchelleMidiMax", "8000");
    EXPECT_EQ(Valeur(texte, "EchelleMidiMin"), "20") << texte;
    EXPECT_EQ(Valeur(texte, "EchelleMidiMax"), "8000") << texte;
}

TEST_F(PreferencesProgramme, AThemeChosenChangesTheWindowsOnOkAndCancelPutsEverythingBack)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    const ScreenImage depart = Ecran();
    ASSERT_NO_FATAL_FAILURE(OuvrePreferences(kLigneThemes, "themes"));
    Clic(x0_ + kListeThemesX, y0_ + kListeThemesY); // "Ardoise", the first row
    CaptureFenetre(fenetre_, "PreferencesProgramme-ardoise-chosen");
    ClicItem(kOK);
    for (int essai = 0; essai < 50 && Valeur(LitFichier(reglages_ + "SetupTheme.cfg"), "NAME") != "Ardoise"; essai++)
        usleep(200000);
    EXPECT_EQ(Valeur(LitFichier(reglages_ + "SetupTheme.cfg"), "NAME"), "Ardoise");
    const ScreenImage ardoise = Ecran();
    CaptureFenetre(fenetre_, "PreferencesProgramme-ardoise");
    const int changement = PixelsDifferents(depart, ardoise);
    EXPECT_GT(changement, 5000) << "the windows are drawn in the new theme";

    const std::string general = General(), theme = LitFichier(reglages_ + "SetupTheme.cfg");
    ASSERT_FALSE(general.empty());
    // The menu's lines are measured in the first theme's fonts: the item's
    // shortcut opens it again.
    ASSERT_NO_FATAL_FAILURE(OuvrePreferences(kLigneThemes, "themes-again", true));
    Clic(x0_ + kListeThemesX, y0_ + kListeThemesY + kHauteurLigne); // "Ubuntu 9.1"
    ClicItem(kModeSombre);
    Reponse();
    const ScreenImage pendant = EcranFenetre(fenetre_);
    CaptureFenetre(fenetre_, "PreferencesProgramme-ubuntu-dark-chosen");
    EXPECT_GT(PixelsDifferents(ardoise, pendant), 5000) << "the choice shows at once";
    ClicItem(kAnnuler);
    const ScreenImage apres = Ecran();
    CaptureFenetre(fenetre_, "PreferencesProgramme-cancelled");
    // A few edge pixels of the palettes may be drawn anew a shade apart.
    const int retour = PixelsDifferents(ardoise, apres);
    EXPECT_LT(retour * 10, changement) << "Cancel puts the theme back on screen: " << retour << " pixels differ";
    EXPECT_EQ(General(), general) << "Cancel saves nothing";
    EXPECT_EQ(LitFichier(reglages_ + "SetupTheme.cfg"), theme);
}

// Ardoise's active arrow pieces: a triangle in the theme's ink.
bool EncreArdoise(const uint8_t *p)
{
    return std::abs(p[0] - 0x27) <= 12 && std::abs(p[1] - 0x32) <= 12 && std::abs(p[2] - 0x3D) <= 12;
}

// The bar lines across the staff: columns dark on every staff line and
// between them, left to right.
std::vector<int> BarresMesure(const ScreenImage &image, const std::vector<int> &lignes)
{
    std::vector<int> xs;
    for (int x = 0; x < image.width && lignes.size() >= 5; x++) {
        bool barre = true;
        for (int y = lignes[0]; y <= lignes[4] && barre; y++)
            barre = Sombre(image.At(x, y));
        if (barre && (xs.empty() || x > xs.back() + 2))
            xs.push_back(x);
    }
    return xs;
}

TEST_F(PreferencesProgramme, InArdoiseTheRightArrowOfAScoreMovesItsViewOneStep)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(OuvrePreferences(kLigneThemes, "themes-ardoise"));
    Clic(x0_ + kListeThemesX, y0_ + kListeThemesY); // "Ardoise", the first row
    ClicItem(kOK);
    for (int essai = 0; essai < 50 && Valeur(LitFichier(reglages_ + "SetupTheme.cfg"), "NAME") != "Ardoise"; essai++)
        usleep(200000);
    ASSERT_EQ(Valeur(LitFichier(reglages_ + "SetupTheme.cfg"), "NAME"), "Ardoise");
    const std::vector<int> lignes = AttendLignesPortee(fenetre_);
    ASSERT_GE(lignes.size(), 5u);
    // The score's horizontal bar ends, at the right, in its right arrow,
    // left of the vertical bar's column: the first pixel of its triangle's
    // ink below the staff there.
    ScreenImage avant;
    int ax = -1, ay = -1;
    for (int essai = 0; essai < 25 && ax < 0; essai++, usleep(200000)) {
        avant = EcranFenetre(fenetre_);
        for (int y = lignes[4] + 10; y < avant.height && ax < 0; y++)
            for (int x = avant.width - 60; x < avant.width - 18 && ax < 0; x++)
                if (x >= 0 && EncreArdoise(avant.At(x, y)))
                    ax = x, ay = y;
    }
    CaptureFenetre(fenetre_, "PreferencesProgramme-ardoise-score");
    ASSERT_GE(ax, 0) << "the score's scroll bar shows Ardoise's right arrow";
    const std::vector<int> barres = BarresMesure(avant, lignes);
    ASSERT_GE(barres.size(), 2u);
    Clic(ax, ay);
    std::vector<int> apres = barres;
    for (int essai = 0; essai < 25 && apres == barres; essai++, usleep(200000))
        apres = BarresMesure(EcranFenetre(fenetre_), lignes);
    CaptureFenetre(fenetre_, "PreferencesProgramme-ardoise-arrow");
    ASSERT_GE(apres.size(), 2u);
    EXPECT_NE(apres, barres) << "the view moved";
    // One step, not a page: the bars keep their spacing and move by less
    // than a bar.
    EXPECT_LT(std::abs(apres[1] - barres[1]), barres[1] - barres[0]) << "one step";
}

// The pages offered with the dock off, in their order: the Keyboard page
// is the 21st (the Dock page is not offered), and 25 pages in all.
const int kPageIcones = 2, kPageSauvegarde = 11, kPageClavier = 20, kNbPagesOffertes = 25;
const Point2 kPrecedente = {185, 356};
const Point2 kPageWebIcones = {250, 324}, kJeuCaracteres = {520, 190}, kFenetreClavier = {285, 120};
const Point2 kPiedDefaut = {250, 310};

// Every page in turn, each captured, then Cancel; the first theme row
// chosen beforehand when `ardoise`.
class PagesProgramme : public PreferencesProgramme {
protected:
    void ParcourtPages(const std::string &nom)
    {
        // Each click waits until the program has drawn the page and rests.
        for (int page = 0; page < kNbPagesOffertes; page++) {
            CaptureFenetre(fenetre_, "PreferencesProgramme-" + nom + "-page-" + std::to_string(page));
            if (page + 1 < kNbPagesOffertes)
                ClicItem(kSuivante);
        }
        // Back to the first page, where the dialog opens next time.
        for (int page = 1; page < kNbPagesOffertes; page++)
            ClicItem(kPrecedente);
        ClicItem(kAnnuler);
    }
};

class PagesArdoiseProgramme : public PagesProgramme {};

// The buttons newly offered, each as a person uses it: the icon sets' web
// page opens in the browser, the Save page's character set pop-up stores
// the entry taken with the keys, the Print/export page's footer button
// opens the footer editor, and the Keyboard page's button opens the
// keyboard window, which stays once the dialog is closed.
TEST_F(PagesProgramme, TheNewButtonsOpenTheWebPageTheCharacterSetsTheFooterAndTheKeyboard)
{
    const std::string stubs = home_ + "/stubs", journal = home_ + "/xdg-open.log";
    mkdir(stubs.c_str(), 0700);
    EcritFichier(stubs + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + journal + "'\n");
    ASSERT_EQ(chmod((stubs + "/xdg-open").c_str(), 0755), 0);
    setenv("PATH", (stubs + ":" + getenv("PATH")).c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(OuvrePreferences(kLigneThemes, "buttons"));
    for (int i = 0; i < kPageIcones; i++)
        ClicItem(kSuivante);
    Reponse();
    ClicItem(kPageWebIcones);
    std::string ouvert;
    for (int essai = 0; essai < 50 && ouvert.empty(); essai++, usleep(200000))
        ouvert = LitFichier(journal);
    EXPECT_EQ(ouvert, "https://www.brevano.org/iconsets\n") << "one address, one argument";

    for (int i = kPageIcones; i < kPageSauvegarde; i++)
        ClicItem(kSuivante);
    Reponse();
    ClicItem(kJeuCaracteres);
    Reponse();
    CaptureFenetre(fenetre_, "PreferencesProgramme-character-sets");
    XdotoolPuisRepos(p_, x_, {"key", "Down"}, 300, 20000); // from UTF-8, checked, to Shift JIS
    XdotoolPuisRepos(p_, x_, {"key", "Return"}, 300, 20000);
    CaptureFenetre(fenetre_, "PreferencesProgramme-character-set-chosen");

    // The next page, Print/export: the footer new scores start with opens
    // in its editor, which Escape closes.
    ClicItem(kSuivante);
    Reponse();
    const ScreenImage impression = EcranFenetre(fenetre_);
    ClicItem(kPiedDefaut);
    Reponse();
    CaptureFenetre(fenetre_, "PreferencesProgramme-footer-editor");
    EXPECT_GT(PixelsDifferents(impression, EcranFenetre(fenetre_)), 5000) << "the footer editor came up";
    XdotoolPuisRepos(p_, x_, {"key", "Escape"}, 300, 20000);
    EXPECT_LT(PixelsDifferents(impression, EcranFenetre(fenetre_)), 500) << "and went away";
    for (int i = kPageSauvegarde + 1; i < kPageClavier; i++)
        ClicItem(kSuivante);
    Reponse();
    CaptureFenetre(fenetre_, "PreferencesProgramme-keyboard-page");
    const ScreenImage avantClavier = EcranFenetre(fenetre_);
    ClicItem(kFenetreClavier);
    Reponse();
    CaptureFenetre(fenetre_, "PreferencesProgramme-keyboard-opened");
    EXPECT_GT(PixelsDifferents(avantClavier, EcranFenetre(fenetre_)), 3000) << "the keyboard window came up";
    ClicItem(kOK);
    const std::string texte = AttendValeur("SaveTexteCharSet", "5");
    EXPECT_EQ(Valeur(texte, "SaveTexteCharSet"), "5") << texte;
    Reponse();
    CaptureFenetre(fenetre_, "PreferencesProgramme-keyboard-after-ok");
}

// Every page drawn in the default theme, for the eye (the captures); the
// dialog still answers after the walk, its shortcut opening it again.
TEST_F(PagesProgramme, EveryPageShowsInTheDefaultTheme)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(OuvrePreferences(kLigneThemes, "walk"));
    ParcourtPages("default");
    ASSERT_NO_FATAL_FAILURE(OuvrePreferences(kLigneThemes, "walk-again", true));
    ClicItem(kAnnuler);
    EXPECT_TRUE(p_.Running());
}

// The same walk in Ardoise, chosen first (a program of its own, so that
// ctest runs both walks side by side).
TEST_F(PagesArdoiseProgramme, EveryPageShowsInArdoise)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(OuvrePreferences(kLigneThemes, "walk-ardoise"));
    Clic(x0_ + kListeThemesX, y0_ + kListeThemesY); // "Ardoise", the first row
    Reponse();
    ClicItem(kOK);
    for (int essai = 0; essai < 50 && Valeur(LitFichier(reglages_ + "SetupTheme.cfg"), "NAME") != "Ardoise"; essai++)
        usleep(200000);
    ASSERT_EQ(Valeur(LitFichier(reglages_ + "SetupTheme.cfg"), "NAME"), "Ardoise");
    ASSERT_NO_FATAL_FAILURE(OuvrePreferences(kLigneThemes, "walk-ardoise-open", true));
    ParcourtPages("ardoise");
    EXPECT_TRUE(p_.Running());
}

}  // namespace preferences_program_test
