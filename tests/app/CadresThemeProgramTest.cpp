// The skinned theme's frames and menus in the whole program, driven with
// xdotool only: three score windows open, Settings > Preferences..., the
// Themes page, "Ardoise", OK; every window's title bar then shows
// Ardoise's pieces and widgets as tools/themeshot draws them from the same
// theme folder (an active and inactive frames), and so does the menu
// bar; a click on the drawn close box closes that window only; a click on
// the File title pulls down a pane in the theme's menu background.
#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "PreferencesProgrammeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace cadres_theme_program_test {

namespace {

using namespace programme;

// Settings is the tenth title of the bar, Preferences... its first line;
// File the second title.
const size_t kTitreReglages = 9, kTitreFichier = 1;
const int kLignePreferences = 0;
struct Point2 {
    int x, y;
};
// From the preferences dialog's content corner: OK, and the Themes page's
// list, "Ardoise" its first row.
const Point2 kOK = {585, 356};
const int kHauteurLigne = 16;
const int kListeThemesX = 230, kListeThemesY = 12 + kHauteurLigne / 2;
// Ardoise's title-bar pieces are 22 pixels high; the widgets lie in the
// bar's last 80 columns; the bar's profile is read 40 columns in, clear
// of the centred title.
const int kBarre = 22, kBloc = 80, kColonneProfil = 40;
const int kLargeurCliche = 400, kHauteurCliche = 200;
// The attributes a score window may have: title, close box, zoom box,
// resizable, with or without the collapse box.
const uint32_t kAttributs[] = {0xA9, 0xE9, 0xA8, 0xE8};
// The desktop's colour.
const uint32_t kBureau = 0x5A6E82;

bool Vert(const uint8_t *p) { return p[0] < 110 && p[1] > 200 && p[2] < 110; }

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

bool Proche(const uint8_t *p, uint32_t rgb, int ecart)
{
    return std::abs(p[0] - (int)(rgb >> 16 & 0xFF)) <= ecart && std::abs(p[1] - (int)(rgb >> 8 & 0xFF)) <= ecart &&
           std::abs(p[2] - (int)(rgb & 0xFF)) <= ecart;
}

// Colours of themeshot's picture of a widget of the theme folder, at the
// probes, by (x, y).
using Cliche = std::map<std::pair<int, int>, uint32_t>;
Cliche Themeshot(const std::string &bin, const std::string &dossier, const std::string &widget, int w, int h,
                 const std::vector<std::pair<int, int>> &sondes, const std::string &png)
{
    std::vector<std::string> argv = {bin + "/tools/themeshot", "--size", std::to_string(w) + "x" + std::to_string(h)};
    for (const auto &s : sondes) {
        argv.push_back("--at");
        argv.push_back(std::to_string(s.first) + "," + std::to_string(s.second));
    }
    argv.push_back(dossier);
    argv.push_back(widget);
    argv.push_back(png);
    int statut = -1;
    const std::string sortie = RunProgram(argv, &statut, 60000);
    Cliche c;
    if (statut != 0)
        return c;
    std::istringstream s(sortie);
    std::string ligne;
    while (std::getline(s, ligne)) {
        int x = 0, y = 0;
        unsigned rgb = 0;
        if (sscanf(ligne.c_str(), "%d,%d %x", &x, &y, &rgb) == 3)
            c[{x, y}] = rgb;
    }
    return c;
}

// A title bar found on the screen: its top row and the columns where its
// profile runs.
struct Barre {
    int y, x0, x1;
    bool active;
};

// Title bars whose columns show one of the profiles (top to bottom, 22
// rows) over 150 columns at least, gaps (the title) bridged.
std::vector<Barre> TrouveBarres(const ScreenImage &image, int haut, const std::vector<uint32_t> profils[2])
{
    std::vector<Barre> barres;
    for (int etat = 0; etat < 2; etat++) {
        const std::vector<uint32_t> &p = profils[etat];
        for (int y = haut; y + kBarre < image.height; y++) {
            int x0 = -1, x1 = -1;
            auto ferme = [&]() {
                if (x0 >= 0 && x1 - x0 >= 150)
                    barres.push_back(Barre{y, x0, x1, etat == 1});
                x0 = x1 = -1;
            };
            for (int x = 0; x < image.width; x++) {
                bool va = true;
                for (int v = 0; v < kBarre && va; v++)
                    va = Proche(image.At(x, y + v), p[(size_t)v], 4);
                if (!va) {
                    if (x0 >= 0 && x - x1 > 150)
                        ferme();
                    continue;
                }
                if (x0 < 0)
                    x0 = x;
                x1 = x;
            }
            ferme();
        }
    }
    // A bar matches at a row or two about its top, and a profile of the
    // other state may match part of it: the longest run of each place.
    std::sort(barres.begin(), barres.end(), [](const Barre &a, const Barre &b) { return a.x1 - a.x0 > b.x1 - b.x0; });
    std::vector<Barre> gardees;
    for (const Barre &b : barres) {
        bool vue = false;
        for (const Barre &g : gardees)
            vue = vue || (std::abs(g.y - b.y) < kBarre && b.x0 <= g.x1 && g.x0 <= b.x1);
        if (!vue)
            gardees.push_back(b);
    }
    return gardees;
}

// The bar's titles: runs of columns with dark text in the band, split
// where more than 6 columns have none (the ends of the theme's pieces
// between titles are no text).
std::vector<std::pair<int, int>> TitresSombres(const ScreenImage &image, int barre)
{
    std::vector<std::pair<int, int>> titres;
    int debut = -1, fin = -1;
    for (int x = 0; x < image.width; x++) {
        bool encre = false;
        for (int y = 2; y < barre - 3 && !encre; y++)
            encre = Dark(image.At(x, y));
        if (encre) {
            if (debut < 0)
                debut = x;
            fin = x;
        } else if (debut >= 0 && x - fin > 6) {
            titres.emplace_back(debut, fin);
            debut = -1;
        }
    }
    if (debut >= 0)
        titres.emplace_back(debut, fin);
    return titres;
}

class CadresThemeProgramme : public ProgrammePreferences {
protected:
    // Drags with the button held from (x, y) by (dx, dy).
    void Glisse(int x, int y, int dx, int dy)
    {
        const std::string w = std::to_string(fenetre_);
        RunXdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(y)});
        usleep(200000);
        RunXdotool({"mousedown", "1"});
        usleep(300000);
        for (int i = 1; i <= 5; i++) {
            RunXdotool({"mousemove", "--window", w, std::to_string(x + dx * i / 5), std::to_string(y + dy * i / 5)});
            usleep(100000);
        }
        RunXdotool({"mouseup", "1"});
        Reponse();
    }
    void ChoisitArdoise()
    {
        ScreenImage image;
        const PanneauMenu menu = OuvreMenuTitre(fenetre_, kTitreReglages, [this](int h, int v) { Clic(h, v); }, &image);
        ASSERT_GT(menu.bas - menu.haut, 60) << "the Settings menu opens";
        std::vector<std::pair<int, int>> lignes = LignesPanneau(image, menu);
        for (int essai = 0; essai < 25 && lignes.size() <= (size_t)kLignePreferences; essai++) {
            usleep(200000);
            lignes = LignesPanneau(EcranFenetre(fenetre_), menu);
        }
        ASSERT_GT(lignes.size(), (size_t)kLignePreferences);
        Clic((menu.gauche + menu.droite) / 2, (lignes[kLignePreferences].first + lignes[kLignePreferences].second) / 2);
        bool trouve = false;
        int x = 0, y = 0;
        for (int essai = 0; essai < 50 && !trouve; essai++, usleep(200000))
            trouve = RangeeVerte(EcranFenetre(fenetre_), &x, &y);
        CaptureFenetre(fenetre_, "CadresTheme-preferences");
        ASSERT_TRUE(trouve) << "the preferences dialog shows its page list, the Themes page first";
        x0_ = x - 10;
        y0_ = y - 10;
        Clic(x0_ + kListeThemesX, y0_ + kListeThemesY);
        Clic(x0_ + kOK.x, y0_ + kOK.y);
        for (int essai = 0; essai < 50 && Valeur(LitFichier(reglages_ + "SetupTheme.cfg"), "NAME") != "Ardoise";
             essai++)
            usleep(200000);
        ASSERT_EQ(Valeur(LitFichier(reglages_ + "SetupTheme.cfg"), "NAME"), "Ardoise");
    }
    std::string Dossier() const { return bin_ + "/Themes/Ardoise"; }
    std::string Png(const std::string &nom) const { return home_ + "/" + nom + ".png"; }
    // The title bar's profile in a state, from themeshot's frame.
    std::vector<uint32_t> Profil(int etat)
    {
        std::vector<std::pair<int, int>> sondes;
        for (int v = 0; v < kBarre; v++)
            sondes.emplace_back(kColonneProfil, v);
        const Cliche c = Themeshot(bin_, Dossier(), "frame:0:" + std::to_string(etat) + ":169", kLargeurCliche,
                                   kHauteurCliche, sondes, Png("profil" + std::to_string(etat)));
        std::vector<uint32_t> p;
        for (const auto &s : sondes)
            if (c.count(s))
                p.push_back(c.at(s));
        return p;
    }
    // How well the bar's right end matches themeshot's frame's for some
    // attributes: the share of its pixels within 12 of the picture's, at
    // the best place near the end of the profile's run; the structure's
    // right edge in *droite.
    double Widgets(const ScreenImage &image, const Barre &b, int *droite, uint32_t *attributs)
    {
        double mieux = 0;
        for (uint32_t a : kAttributs) {
            std::vector<std::pair<int, int>> sondes;
            for (int v = 0; v < kBarre; v++)
                for (int u = kLargeurCliche - kBloc; u < kLargeurCliche; u++)
                    sondes.emplace_back(u, v);
            const std::string nom = "widgets" + std::to_string(b.active) + "-" + std::to_string(a);
            const Cliche c = Themeshot(bin_, Dossier(), "frame:0:" + std::to_string(b.active ? 1 : 0) + ":" +
                                                          std::to_string(a),
                                       kLargeurCliche, kHauteurCliche, sondes, Png(nom));
            if (c.size() != sondes.size())
                continue;
            // The frame may reach a few columns past the window's edge, and
            // its bar was found within a row or two of its top.
            for (int dy = -2; dy <= 2; dy++)
                for (int r = b.x1 - 10; r <= b.x1 + 30 && r < image.width + 10; r++) {
                    int bons = 0, vus = 0;
                    for (const auto &s : sondes) {
                        const int x = r - kLargeurCliche + s.first, y = b.y + dy + s.second;
                        if (x < 0 || x >= image.width || y < 0 || y >= image.height)
                            continue;
                        vus++;
                        bons += Proche(image.At(x, y), c.at(s), 12);
                    }
                    if (vus < (int)sondes.size() * 9 / 10)
                        continue;
                    const double part = (double)bons / (double)vus;
                    if (part > mieux) {
                        mieux = part;
                        *droite = r;
                        *attributs = a;
                    }
                }
        }
        return mieux;
    }
};

} // namespace

TEST_F(CadresThemeProgramme, ArdoiseFramesTheWindowsAndMenusAndItsCloseBoxCloses)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    for (int k = 1; k <= 2; k++) {
        ASSERT_GE(NouvellePartitionClavier(fenetre_).size(), 5u) << "score " << k + 1 << " opens";
        // The new score lies over the first: dragged down by its title
        // bar, the topmost band of one light grey 400 columns long below
        // the palettes, every title bar shows.
        const ScreenImage ouverts = Ecran();
        int bandeY = -1, bandeX = -1;
        for (int y = 40; y < 400 && bandeY < 0; y++) {
            int suite = 0;
            for (int x = 1; x < ouverts.width && bandeY < 0; x++) {
                const uint8_t *p = ouverts.At(x, y), *q = ouverts.At(x - 1, y);
                const bool gris = p[0] == p[1] && p[1] == p[2] && p[0] >= 200 && p[0] < 250 && p[0] == q[0];
                suite = gris ? suite + 1 : 0;
                if (suite >= 400)
                    bandeY = y, bandeX = x - 200;
            }
        }
        ASSERT_GE(bandeY, 0) << "the front score's title bar";
        Glisse(bandeX, bandeY + 2, 40, 260 * k);
    }
    const ScreenImage avant = Ecran();
    CaptureFenetre(fenetre_, "CadresTheme-before");
    ASSERT_NO_FATAL_FAILURE(ChoisitArdoise());
    const ScreenImage ardoise = Ecran();
    CaptureFenetre(fenetre_, "CadresTheme-ardoise");

    // The menu bar: down its free right end to the desktop, then the same
    // pixels as themeshot's bar of that size.
    int barre = 0;
    const int libre = ardoise.width - 20;
    while (barre < 60 && !Proche(ardoise.At(libre, barre), kBureau, 2))
        barre++;
    ASSERT_GT(barre, 10) << "the bar ends at the desktop";
    ASSERT_LT(barre, 60);
    std::vector<std::pair<int, int>> sondesBarre;
    for (int y = 2; y < barre - 2; y++)
        for (int x = ardoise.width - 200; x < ardoise.width; x += 3)
            sondesBarre.emplace_back(x, y);
    const Cliche bar = Themeshot(bin_, Dossier(), "menubar:0", ardoise.width, barre, sondesBarre, Png("menubar"));
    ASSERT_EQ(bar.size(), sondesBarre.size()) << "themeshot draws Ardoise's menu bar";
    int barreDiff = 0;
    for (const auto &s : sondesBarre)
        barreDiff += !Proche(ardoise.At(s.first, s.second), bar.at(s), 8);
    EXPECT_LE(barreDiff * 50, (int)sondesBarre.size()) << "the bar is Ardoise's piece: " << barreDiff << " differ";

    // Both score frames: a title bar in Ardoise's profile (the front one
    // active, the other inactive) ending in the widgets themeshot draws.
    const std::vector<uint32_t> profils[2] = {Profil(0), Profil(1)};
    ASSERT_EQ(profils[0].size(), (size_t)kBarre);
    ASSERT_EQ(profils[1].size(), (size_t)kBarre);
    std::vector<Barre> barres = TrouveBarres(ardoise, barre, profils);
    ASSERT_EQ(barres.size(), 3u) << "three frames in Ardoise's title bar";
    EXPECT_EQ(std::count_if(barres.begin(), barres.end(), [](const Barre &b) { return b.active; }), 1)
        << "one active, the others inactive";
    int changes[3] = {0, 0, 0};
    for (size_t i = 0; i < barres.size(); i++) {
        for (int y = barres[i].y; y < barres[i].y + kBarre; y++)
            for (int x = barres[i].x0; x <= barres[i].x1; x++) {
                const uint8_t *a = avant.At(x, y), *b = ardoise.At(x, y);
                changes[i] += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
            }
        EXPECT_GT(changes[i], (barres[i].x1 - barres[i].x0) * kBarre / 2) << "frame " << i << " was drawn anew";
    }
    int droiteActive = -1, yActive = -1;
    uint32_t attributs = 0;
    for (const Barre &b : barres) {
        int droite = -1;
        uint32_t a = 0;
        const double part = Widgets(ardoise, b, &droite, &a);
        EXPECT_GE(part, 0.97) << (b.active ? "active" : "inactive") << " frame's widgets";
        if (b.active) {
            droiteActive = droite;
            yActive = b.y;
            attributs = a;
        }
    }
    ASSERT_GE(droiteActive, 0);

    // The close box: the rightmost widget, where the bar's last 40
    // columns leave the profile.
    int fermeX = -1;
    for (int x = droiteActive - 1; x > droiteActive - 40 && fermeX < 0; x--)
        if (!Proche(ardoise.At(x, yActive + kBarre / 2), profils[1][kBarre / 2], 12) &&
            !Proche(ardoise.At(x - 6, yActive + kBarre / 2), profils[1][kBarre / 2], 12))
            fermeX = x - 3;
    ASSERT_GT(fermeX, 0) << "the close box shows at the bar's end (attributes " << attributs << ")";
    Clic(fermeX, yActive + kBarre / 2);
    std::vector<Barre> restent;
    for (int essai = 0; essai < 25; essai++, usleep(200000)) {
        restent = TrouveBarres(Ecran(), barre, profils);
        if (restent.size() == 2)
            break;
    }
    CaptureFenetre(fenetre_, "CadresTheme-closed");
    ASSERT_EQ(restent.size(), 2u) << "one window closed, the others stay";
    EXPECT_EQ(std::count_if(restent.begin(), restent.end(), [](const Barre &b) { return b.active; }), 1)
        << "another window is now the front one";

    // File pulls down a pane in Ardoise's menu background (its light face
    // F3F5F8, with the tenth of what lies behind that a pane lets
    // through), not the built-in white.
    const ScreenImage repos = Ecran();
    const std::vector<std::pair<int, int>> titres = TitresSombres(repos, barre);
    ASSERT_GT(titres.size(), kTitreFichier);
    Clic((titres[kTitreFichier].first + titres[kTitreFichier].second) / 2, barre / 2);
    PanneauMenu pane;
    ScreenImage ouvert;
    for (int essai = 0; essai < 20 && pane.bas - pane.haut < 100; essai++, usleep(300000)) {
        ouvert = EcranFenetre(fenetre_);
        pane = TrouvePanneauMenu(repos, ouvert, titres[kTitreFichier].first + 1, barre + 2);
    }
    CaptureFenetre(fenetre_, "CadresTheme-file-menu");
    ASSERT_GT(pane.bas - pane.haut, 100) << "the File menu opens";
    int fond = 0, blanc = 0, tout = 0;
    for (int y = pane.haut + 2; y < pane.bas - 2; y++)
        for (int x = pane.gauche + 2; x < pane.droite - 2; x++) {
            tout++;
            fond += Proche(ouvert.At(x, y), 0xF3F5F8, 18);
            blanc += Proche(ouvert.At(x, y), 0xFFFFFF, 0);
        }
    EXPECT_GT(fond * 2, tout) << "most of the pane is Ardoise's menu background";
    EXPECT_LT(blanc * 20, tout) << "and not the built-in white";

    // The item under the mouse, and the pulled-down title, are drawn in the
    // theme's blue under the menus' white text: both can be read.
    const std::vector<std::pair<int, int>> items = LignesPanneau(ouvert, pane);
    ASSERT_FALSE(items.empty());
    const int milieu = (items[0].first + items[0].second) / 2;
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(pane.gauche + 40),
                std::to_string(milieu)});
    Reponse();
    const ScreenImage survol = EcranFenetre(fenetre_);
    CaptureFenetre(fenetre_, "CadresTheme-item-highlighted");
    auto lisible = [&survol](int gauche, int haut, int droite, int bas, const char *quoi) {
        int bleu = 0, texte = 0, n = 0;
        for (int y = haut; y <= bas; y++)
            for (int x = gauche; x < droite; x++) {
                const uint8_t *c = survol.At(x, y);
                n++;
                bleu += c[2] > c[0] + 60;
                texte += c[0] > 235 && c[1] > 235 && c[2] > 235;
            }
        EXPECT_GT(bleu * 2, n) << quoi << ": the band is the theme's blue";
        EXPECT_GT(texte, 8) << quoi << ": its white text shows";
    };
    lisible(pane.gauche + 2, milieu - 3, pane.droite - 2, milieu + 3, "the highlighted item");
    lisible(titres[kTitreFichier].first + 1, 3, titres[kTitreFichier].second - 1, barre - 4, "the pulled-down title");
    RunXdotool({"key", "Escape"});
}

}  // namespace cadres_theme_program_test
