// Menus of the skinned theme Ardoise in the whole program, driven with
// xdotool only: File, File > Open Recent (the score opened is listed),
// Edit, Edit > Transpose, Windows and Windows > Panes are pulled down over
// the tool palettes with the pointer kept off their items, and each pane is
// read at its first paint: cut into slots of one item's height, every slot
// holds a line of text or a separator's rule. The items above a pane's
// first separator were once blank until the pointer passed over them.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "PalettesProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace menus_ardoise_program_test {

namespace {

using namespace programme;

// Ardoise's menu bar is 20 rows high.
const int kBarre = 20;
// The titles, counted from 0 along the bar.
const size_t kFichier = 1, kEdition = 2, kFenetres = 6;
// The text lines of the items that open the submenus looked at: File's
// seventh (Open Recent), Edit's sixteenth (Transpose), Windows' second
// (Panes).
const size_t kLigneRecents = 6, kLigneTransposer = 15, kLignePanneaux = 1;

uint32_t Couleur(const uint8_t *p) { return (uint32_t)p[0] << 16 | p[1] << 8 | p[2]; }

bool Ecart(uint32_t a, const uint8_t *p)
{
    return std::abs((int)(a >> 16) - p[0]) + std::abs((int)(a >> 8 & 0xFF) - p[1]) + std::abs((int)(a & 0xFF) - p[2]) >
           60;
}

// The commonest colour of the columns [g, d) of row y.
uint32_t FondRangee(const ScreenImage &image, int g, int d, int y)
{
    std::map<uint32_t, int> n;
    for (int x = g; x < d; x++)
        n[Couleur(image.At(x, y))]++;
    uint32_t c = 0;
    int plus = -1;
    for (const auto &e : n)
        if (e.second > plus)
            c = e.first, plus = e.second;
    return c;
}

// A pane read at its first paint: its item height, and the slots of that
// height, from its top, that hold neither a text line (four rows or more
// with ink against their own ground) nor a rule (a row whose ground is not
// the pane's).
struct Lecture {
    int hauteur = 0;
    size_t lignes = 0;
    std::vector<int> milieux; // the text lines' middle rows
    std::vector<int> vides; // the empty slots' top rows
};

Lecture LitPanneau(const ScreenImage &image, const PanneauMenu &p)
{
    Lecture l;
    const int g = p.gauche + 4, d = p.droite - 4;
    if (d - g < 40 || p.bas - p.haut < 20)
        return l;
    std::map<uint32_t, int> n;
    for (int y = p.haut; y < p.bas; y++)
        n[FondRangee(image, g, d, y)]++;
    uint32_t fond = 0;
    int plus = -1;
    for (const auto &e : n)
        if (e.second > plus)
            fond = e.first, plus = e.second;
    std::vector<int> encre(p.bas - p.haut, 0);
    std::vector<bool> regle(p.bas - p.haut, false);
    for (int y = p.haut; y < p.bas; y++) {
        const uint32_t f = FondRangee(image, g, d, y);
        for (int x = g; x < d; x++)
            encre[y - p.haut] += Ecart(f, image.At(x, y));
        const uint8_t c[3] = {(uint8_t)(fond >> 16), (uint8_t)(fond >> 8), (uint8_t)fond};
        regle[y - p.haut] = Ecart(f, c);
    }
    // The text lines, by their top rows.
    std::vector<std::pair<int, int>> lignes;
    for (int y = 0, debut = -1; y <= (int)encre.size(); y++) {
        const bool e = y < (int)encre.size() && encre[y] >= 3;
        if (e && debut < 0)
            debut = y;
        if (!e && debut >= 0) {
            if (y - debut >= 4)
                lignes.emplace_back(debut, y);
            debut = -1;
        }
    }
    l.lignes = lignes.size();
    if (lignes.size() < 2)
        return l;
    // One item's height: the steps between neighbouring lines' middles
    // (their tops and bottoms follow the letters), the least and those
    // close to it averaged.
    std::vector<int> milieux;
    for (const auto &li : lignes)
        milieux.push_back((li.first + li.second) / 2);
    int pas = 1000;
    for (size_t i = 1; i < milieux.size(); i++)
        pas = std::min(pas, milieux[i] - milieux[i - 1]);
    int somme = 0, k = 0;
    for (size_t i = 1; i < milieux.size(); i++)
        if (milieux[i] - milieux[i - 1] < pas * 3 / 2)
            somme += milieux[i] - milieux[i - 1], k++;
    const int h = k ? (somme + k / 2) / k : 0;
    l.hauteur = h;
    for (int m : milieux)
        l.milieux.push_back(p.haut + m);
    if (h < 10)
        return l;
    // The rules between two rows: runs of rule rows with plain ground on
    // both sides (a highlighted item's ground above and below its text
    // touches the text).
    auto simple = [&](int y) { return y < 0 || y >= (int)encre.size() || (!regle[y] && encre[y] < 3); };
    auto regles = [&](int de, int a) {
        int r = 0;
        for (int y = de; y < a; y++) {
            if (simple(y) || !simple(y - 1))
                continue;
            int fin = y;
            while (fin < a && !simple(fin) && encre[fin] < 3)
                fin++;
            r += fin < a && simple(fin);
        }
        return r;
    };
    // Above the first line, between two lines and below the last: every
    // item's slot that holds no text holds a rule.
    auto verifie = [&](int de, int a, int creneaux) {
        if (creneaux > regles(de, a))
            l.vides.push_back(p.haut + de);
    };
    verifie(0, milieux[0], milieux[0] / h);
    for (size_t i = 1; i < milieux.size(); i++)
        verifie(milieux[i - 1], milieux[i], (milieux[i] - milieux[i - 1] + h / 2) / h - 1);
    const int fin = (int)encre.size();
    verifie(milieux.back(), fin, (fin - milieux.back()) / h);
    return l;
}

std::string Vides(const Lecture &l)
{
    std::string s = std::to_string(l.lignes) + " lines, items " + std::to_string(l.hauteur) + " high; empty at";
    for (int y : l.vides)
        s += " " + std::to_string(y);
    return s;
}

class MenusArdoiseProgramme : public PaletteProgramme {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PaletteProgramme::SetUp());
        const std::string reglages = home_ + "/.config/TELOPREF/Zelvor";
        ASSERT_EQ(system(("mkdir -p '" + reglages + "'").c_str()), 0);
        ASSERT_TRUE(EcritFichier(reglages + "/SetupTheme.cfg", "NAME Ardoise\n"));
        DocumentLecture d(2, 2, 120);
        AjouteNotes(d.Portee(0), {{60, kTicksNoire, 0}, {62, kTicksNoire, 0}, {64, kTicksNoire, 0}});
        ASSERT_TRUE(
            SauveDocumentNatifChemin(d.doc, (dossier_ + "/a.zel").c_str(), kVersionFormatPlusRecente, false));
        ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    }
    ScreenImage Immobile() { return EcranImmobile(fenetre_); }
    // Pulls down the menu of the `titre`th title with a click, the pointer
    // left on the title; its pane, found against the window as it was.
    PanneauMenu OuvreTitre(size_t titre, ScreenImage *image, ScreenImage *avant)
    {
        RunXdotool({"key", "Escape"});
        RunXdotool({"key", "Escape"});
        SourisRepos(800, 700);
        *avant = Immobile();
        const std::vector<std::pair<int, int>> mots = MotsBarreMenu(*avant, kBarre);
        if (mots.size() <= titre)
            return PanneauMenu{};
        const int x = (mots[titre].first + mots[titre].second) / 2;
        SourisRepos(x, kBarre / 2);
        Xdotool({"click", "1"}, 300);
        *image = Immobile();
        return TrouvePanneauMenu(*avant, *image, mots[titre].first + 1, kBarre + 2);
    }
    // From the open pane p, the submenu of its text line `ligne`: the
    // pointer rests on that line's right end, the submenu opens beside the
    // pane; its pane, found in what changed right of p.
    PanneauMenu OuvreSousMenu(const PanneauMenu &p, const ScreenImage &image, size_t ligne, ScreenImage *apres)
    {
        const Lecture l = LitPanneau(image, p);
        if (l.milieux.size() <= ligne)
            return PanneauMenu{};
        const int y = l.milieux[ligne];
        SourisRepos(p.droite - 30, y);
        SourisRepos(p.droite - 20, y);
        PanneauMenu s;
        for (int essai = 0; essai < 50 && s.bas - s.haut < 20; essai++, usleep(200000)) {
            *apres = Immobile();
            // Only what lies right of the pane counts: the highlighted line
            // changed too.
            ScreenImage avant = image;
            for (int v = 0; v < avant.height; v++)
                for (int u = 0; u <= p.droite + 1 && u < avant.width; u++)
                    std::copy(apres->At(u, v), apres->At(u, v) + 3, &avant.rgb[((size_t)v * avant.width + u) * 3]);
            s = TrouvePanneauMenu(avant, *apres, p.droite + 3, std::max(kBarre + 1, y - 10));
        }
        return s;
    }
    // The pane holds no empty slot, and at least `lignes` text lines.
    void Verifie(const ScreenImage &image, const PanneauMenu &p, size_t lignes, const std::string &nom)
    {
        const Lecture l = LitPanneau(image, p);
        CaptureFenetre(fenetre_, "ardoise-" + nom);
        EXPECT_GE(l.lignes, lignes) << nom << ": " << Vides(l);
        EXPECT_TRUE(l.vides.empty()) << nom << ": items left blank at their first paint; " << Vides(l);
    }
};

} // namespace

TEST_F(MenusArdoiseProgramme, EveryItemOfEachMenuIsInkedAtItsFirstPaintOverThePalettes)
{
    ScreenImage avant, image, sous;
    PanneauMenu p = OuvreTitre(kFichier, &image, &avant);
    ASSERT_GT(p.bas - p.haut, 200) << "File does not open";
    // The pane lies over a tool palette: the edit tools, at their place
    // in the shipped layout, under its top.
    const std::string disposition = LitFichier(bin_ + "/Data/Palettes.cfg");
    const int ex = CleBloc(disposition, "Edite", "Posx"), ey = CleBloc(disposition, "Edite", "Poxy");
    ASSERT_GE(ex, 0);
    EXPECT_LT(ex, p.droite);
    EXPECT_LT(ey, p.bas);
    Verifie(image, p, 17, "file");
    PanneauMenu s = OuvreSousMenu(p, image, kLigneRecents, &sous);
    ASSERT_GT(s.bas - s.haut, 20) << "Open Recent does not open";
    // The score opened and Clear Menu.
    Verifie(sous, s, 2, "open-recent");

    p = OuvreTitre(kEdition, &image, &avant);
    ASSERT_GT(p.bas - p.haut, 200) << "Edit does not open";
    Verifie(image, p, 20, "edit");
    s = OuvreSousMenu(p, image, kLigneTransposer, &sous);
    ASSERT_GT(s.bas - s.haut, 40) << "Transpose does not open";
    Verifie(sous, s, 7, "transpose");

    p = OuvreTitre(kFenetres, &image, &avant);
    ASSERT_GT(p.bas - p.haut, 200) << "Windows does not open";
    Verifie(image, p, 20, "windows");
    s = OuvreSousMenu(p, image, kLignePanneaux, &sous);
    ASSERT_GT(s.bas - s.haut, 40) << "Panes does not open";
    Verifie(sous, s, 5, "panes");
    RunXdotool({"key", "Escape"});
    RunXdotool({"key", "Escape"});
}

}  // namespace menus_ardoise_program_test
