// Every text a person reads, in every installed theme, light and dark: the
// File menu, the Themes page of the preferences and the save-changes alert
// of Ctrl+Q are captured, and each line of text must stand out from the
// ground it is drawn on by a contrast ratio of 4.5 (WCAG), the greyed
// items of the menu excepted. The dark scheme once drew white text on the
// light theme colours, and the alert let the score show through.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace contraste_themes_program_test {

namespace {

using namespace programme;

// The menu bar's height.
const int kBarre = 20;

double Luminance(const uint8_t *p)
{
    auto lin = [](uint8_t c) {
        const double s = c / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

bool Proche(const uint8_t *a, const uint8_t *b)
{
    return std::abs(a[0] - b[0]) < 24 && std::abs(a[1] - b[1]) < 24 && std::abs(a[2] - b[2]) < 24;
}

double Rapport(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Boite {
    int gauche = 0, haut = 0, droite = 0, bas = 0; // droite, bas exclusive
    bool Vide() const { return droite <= gauche || bas <= haut; }
};

// The window that appeared between two captures, as this file measures it.
Boite Apparue(const ScreenImage &a, const ScreenImage &b)
{
    const RectCapture r = RectApparu(a, b);
    return Boite{r.gauche, r.haut, r.droite, r.bas};
}

// The most frequent colour of a rectangle: its ground.
uint32_t Fond(const ScreenImage &image, const Boite &b)
{
    std::map<uint32_t, int> n;
    for (int y = b.haut; y < b.bas; y++)
        for (int x = b.gauche; x < b.droite; x++) {
            const uint8_t *p = image.At(x, y);
            n[(uint32_t)p[0] << 16 | p[1] << 8 | p[2]]++;
        }
    uint32_t meilleur = 0;
    int plus = -1;
    for (const auto &c : n)
        if (c.second > plus)
            meilleur = c.first, plus = c.second;
    return meilleur;
}

// The rectangle without its rows above and below whose ground is not the
// rectangle's own (a title bar, a frame, a shadow).
Boite Resserre(const ScreenImage &image, Boite b)
{
    const uint32_t fond = Fond(image, b);
    auto sien = [&](int y) { return Fond(image, Boite{b.gauche, y, b.droite, y + 1}) == fond; };
    while (b.haut < b.bas && !sien(b.haut))
        b.haut++;
    while (b.bas > b.haut && !sien(b.bas - 1))
        b.bas--;
    return b;
}

struct Ligne {
    int haut, bas;
    double contraste; // the inkiest pixel's against the line's ground
};

// The lines of text of a rectangle: runs of at least four rows holding
// three pixels or more that stand out from the row's ground (thinner runs
// are rules, fewer pixels the sides of frames), each with the best
// contrast of its pixels against its ground.
std::vector<Ligne> Lignes(const ScreenImage &image, const Boite &b)
{
    std::vector<Ligne> lignes;
    int debut = -1;
    auto ferme = [&](int fin) {
        if (debut >= 0 && fin - debut >= 4) {
            const Boite l{b.gauche, debut, b.droite, fin};
            const uint32_t f = Fond(image, l);
            const uint8_t fond[3] = {(uint8_t)(f >> 16), (uint8_t)(f >> 8), (uint8_t)f};
            const double lf = Luminance(fond);
            double meilleur = 1;
            for (int y = debut; y < fin; y++)
                for (int x = b.gauche; x < b.droite; x++)
                    meilleur = std::max(meilleur, Rapport(lf, Luminance(image.At(x, y))));
            lignes.push_back({debut, fin, meilleur});
        }
        debut = -1;
    };
    for (int y = b.haut; y < b.bas; y++) {
        const Boite rangee{b.gauche, y, b.droite, y + 1};
        const uint32_t f = Fond(image, rangee);
        const uint8_t fond[3] = {(uint8_t)(f >> 16), (uint8_t)(f >> 8), (uint8_t)f};
        const double lf = Luminance(fond);
        int n = 0;
        for (int x = b.gauche; x < b.droite; x++)
            n += Rapport(lf, Luminance(image.At(x, y))) > 1.6;
        const bool encre = n >= 3;
        if (encre && debut < 0)
            debut = y;
        if (!encre)
            ferme(y);
    }
    ferme(b.bas);
    return lignes;
}

std::string Decrit(const std::vector<Ligne> &lignes, const Boite &b)
{
    std::string s = " in (" + std::to_string(b.gauche) + "," + std::to_string(b.haut) + ")-(" +
                    std::to_string(b.droite) + "," + std::to_string(b.bas) + "):";
    for (const Ligne &l : lignes)
        s += " [" + std::to_string(l.haut) + "-" + std::to_string(l.bas) + ": " +
             std::to_string(l.contraste).substr(0, 4) + "]";
    return s;
}

// The themes beside the program: each folder of Themes/ with a Setup.txt.
std::vector<std::string> ThemesInstalles(const std::string &bin)
{
    std::vector<std::string> themes;
    DIR *d = opendir((bin + "/Themes").c_str());
    if (!d)
        return themes;
    while (dirent *e = readdir(d)) {
        const std::string nom = e->d_name;
        struct stat st;
        if (nom[0] != '.' && stat((bin + "/Themes/" + nom + "/Setup.txt").c_str(), &st) == 0)
            themes.push_back(nom);
    }
    closedir(d);
    std::sort(themes.begin(), themes.end());
    return themes;
}

class ContrasteThemes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }
    // Until two captures a third of a second apart are the same, the
    // window drawn (a minute at most).
    bool AttendImmobile(int secondes = 60)
    {
        ScreenImage avant = EcranFenetre(fenetre_);
        for (int i = 0; i < secondes * 3; i++) {
            usleep(330000);
            ScreenImage image = EcranFenetre(fenetre_);
            if (image.width > 0 && PixelsChanges(avant, image) == 0)
                return true;
            avant = std::move(image);
        }
        return false;
    }
    // What appears after the input: the rectangle that changed, once the
    // screen holds still; *apres gets the capture.
    Boite Apparu(const std::vector<std::string> &entree, ScreenImage *apres)
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        RunXdotool(entree);
        EXPECT_TRUE(AttendChangement(fenetre_, avant, 500)) << "nothing appears after " << entree[0];
        *apres = EcranFenetre(fenetre_);
        return Apparue(avant, *apres);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_;
};

} // namespace

TEST_F(ContrasteThemes, EveryTextOfAMenuADialogPageAndAnAlertReadsOnItsGroundInEveryThemeLightAndDark)
{
    const std::vector<std::string> themes = ThemesInstalles(bin_);
    ASSERT_GE(themes.size(), 2u) << "the shipped themes are installed beside the program";
    const std::string reglages = home_ + "/.config/TELOPREF/Zelvor";
    for (const std::string &theme : themes)
        for (int sombre = 0; sombre < 2; sombre++) {
            const std::string cas = theme + (sombre ? " dark" : " light");
            SCOPED_TRACE(cas);
            std::string nomCapture = cas;
            std::replace(nomCapture.begin(), nomCapture.end(), ' ', '-');
            ASSERT_EQ(system(("rm -rf '" + home_ + "/.config' && mkdir -p '" + reglages + "'").c_str()), 0);
            ASSERT_TRUE(EcritFichier(reglages + "/SetupTheme.cfg", "NAME " + theme + "\n"));
            ASSERT_TRUE(EcritFichier(reglages + "/GENERAL.CFG",
                                     "\nDebutPref \nDarkMode " + std::to_string(sombre) + " \nFinPref \n"));
            ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
            const std::string w = std::to_string(fenetre_);
            RunXdotool({"mousemove", "--window", w, "600", "600"});
            ASSERT_TRUE(AttendImmobile());

            // The File menu: its items on the pane's ground; the greyed ones
            // (Save, Recognize Printed Music…) are exempt. Its title is the
            // bar's second word (a skinned bar draws rules between them).
            ScreenImage image = EcranFenetre(fenetre_);
            const std::vector<std::pair<int, int>> titres = MotsBarreMenu(image, kBarre);
            ASSERT_GE(titres.size(), 3u);
            const int barre = kBarre;
            const int xFichier = (titres[1].first + titres[1].second) / 2;
            Apparu({"mousemove", "--window", w, std::to_string(xFichier), std::to_string(barre / 2), "click", "1"},
                   &image);
            Boite menu;
            CaptureFenetre(fenetre_, "ContrasteThemes-" + nomCapture + "-menu");
            // The pane hangs from the title, as wide as its longest item:
            // its ground is what lies left of the second item's text, and
            // it ends where that ground (within what a translucent pane lets
            // through) ends down its left side.
            const int gauchePane = titres[1].first;
            const uint8_t *g = image.At(gauchePane + 2, barre + 25);
            int basPane = barre + 25;
            for (int y = basPane; y < std::min(image.height, barre + 460); y++)
                if (Proche(g, image.At(gauchePane + 2, y)))
                    basPane = y + 1;
            menu = Boite{gauchePane + 4, barre + 1, gauchePane + 220, basPane};
            const std::vector<Ligne> items = Lignes(image, menu);
            const long lisibles =
                std::count_if(items.begin(), items.end(), [](const Ligne &l) { return l.contraste >= 4.5; });
            EXPECT_GE(lisibles, 15) << "the File menu's items read on the pane:" << Decrit(items, menu);
            EXPECT_LE(items.size() - (size_t)lisibles, 2u) << "only its two greyed items are faint:" << Decrit(items, menu);
            RunXdotool({"key", "Escape"});
            AttendChangement(fenetre_, image, 500, 5);

            // The Themes page of the preferences: its description lines and
            // check boxes, the right half of the page.
            Boite page = Apparu({"key", "ctrl+shift+g"}, &image);
            CaptureFenetre(fenetre_, "ContrasteThemes-" + nomCapture + "-themes");
            ASSERT_GT(page.droite - page.gauche, 300);
            page = Resserre(image, page);
            page.gauche = page.gauche + (page.droite - page.gauche) * 55 / 100;
            page.droite -= 6;
            page.bas -= (page.bas - page.haut) * 12 / 100; // above the buttons' row
            const std::vector<Ligne> textes = Lignes(image, page);
            EXPECT_GE(textes.size(), 4u) << Decrit(textes, page);
            for (const Ligne &l : textes)
                EXPECT_GE(l.contraste, 4.5) << "a line of the Themes page at rows " << l.haut << "-" << l.bas
                                            << ":" << Decrit(textes, page);
            RunXdotool({"key", "Escape"});
            AttendChangement(fenetre_, image, 500, 5);

            // The save-changes alert of Ctrl+Q, over the score: its message
            // lines, right of its icon.
            RunXdotool({"mousemove", "--window", w, "600", "600"});
            RunXdotool({"key", "ctrl+r"});
            AttendImmobile(5);
            RunXdotool({"key", "ctrl+r"});
            AttendImmobile(5);
            Boite alerte = Apparu({"key", "ctrl+q"}, &image);
            CaptureFenetre(fenetre_, "ContrasteThemes-" + nomCapture + "-alert");
            ASSERT_GT(alerte.droite - alerte.gauche, 200);
            alerte = Resserre(image, alerte);
            alerte.gauche += (alerte.droite - alerte.gauche) / 5;
            alerte.droite -= 10;
            alerte.bas = alerte.haut + (alerte.bas - alerte.haut) * 6 / 10; // above the buttons
            const std::vector<Ligne> message = Lignes(image, alerte);
            EXPECT_GE(message.size(), 2u) << "the question and its explanation:" << Decrit(message, alerte);
            for (const Ligne &l : message)
                EXPECT_GE(l.contraste, 4.5) << "a line of the alert at rows " << l.haut << "-" << l.bas << ":"
                                            << Decrit(message, alerte);
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
}

}  // namespace contraste_themes_program_test
