// Palettes opened one after another from the Windows menu each find a
// place of their own: none covers another. They once all opened at one
// corner under the tool bar, or over the mixer. The places are read back
// from the palette layout the program writes when it quits.
#include "MenuPanneauTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace places_palettes_program_test {

namespace {

using namespace programme;

// The Windows menu is the seventh title of the bar.
const size_t kTitreFenetres = 6;

struct Place {
    std::string nom;
    bool ouverte = false;
    int gauche = 0, haut = 0, droite = 0, bas = 0;
};

// The palettes of a layout file: a block per palette, its name, then its
// keys ("Open", "Posx", "Poxy", "Taillex", "Tailley": the right and bottom
// edges), up to "FinPalette".
std::vector<Place> Places(const std::string &texte)
{
    std::vector<Place> places;
    std::istringstream in(texte);
    std::string ligne;
    Place p;
    bool dedans = false;
    while (std::getline(in, ligne)) {
        std::istringstream mots(ligne);
        std::string cle;
        int valeur = 0;
        if (!(mots >> cle) || cle == "DebugPalette")
            continue;
        if (cle == "FinPalette") {
            places.push_back(p);
            dedans = false;
            continue;
        }
        if (!dedans) {
            p = Place();
            p.nom = cle;
            dedans = true;
            continue;
        }
        mots >> valeur;
        if (cle == "Open")
            p.ouverte = valeur != 0;
        else if (cle == "Posx")
            p.gauche = valeur;
        else if (cle == "Poxy")
            p.haut = valeur;
        else if (cle == "Taillex")
            p.droite = valeur;
        else if (cle == "Tailley")
            p.bas = valeur;
    }
    return places;
}

class PlacesPalettes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
        AttendCalme(fenetre_);
    }
    void TearDown() override { TueProgrammeActif(p_, fenetre_, "PlacesPalettes-end"); }
    void Clic(int x, int y)
    {
        XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x),
                                  std::to_string(y)}, 50);
        XdotoolPuisRepos(p_, x_, {"click", "1"});
    }
    // Windows > the item on text line `ligne` of its pane (from 0; negative
    // counts from the bottom).
    void MenuFenetres(int ligne)
    {
        ScreenImage image;
        const PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreFenetres, [this](int x, int y) { Clic(x, y); }, &image);
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        ASSERT_GT(lignes.size(), 30u) << "the Windows menu opens";
        const std::pair<int, int> l = lignes[ligne >= 0 ? (size_t)ligne : lignes.size() + ligne];
        Clic(p.gauche + 30, (l.first + l.second) / 2);
        AttendCalme(fenetre_, 10);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string bin_, home_;
};

} // namespace

TEST_F(PlacesPalettes, SixPalettesOpenedInTurnCoverNoneOfTheOthers)
{
    // Time Slider, Fingering, Gregorian and Miscellaneous from the top of
    // the menu; VU Meters and Keyboard from its bottom (Keyboard, Singing,
    // then the window list end it).
    for (int ligne : {11, 16, 19, 23, -4, -3})
        ASSERT_NO_FATAL_FAILURE(MenuFenetres(ligne));
    CaptureFenetre(fenetre_, "PlacesPalettes-six");
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);

    std::string chemin;
    for (int essai = 0; essai < 50 && chemin.empty(); essai++, usleep(100000))
        chemin = Cherche(home_, "Palettes.cfg");
    ASSERT_FALSE(chemin.empty()) << "quitting writes the palette layout";
    std::vector<Place> ouvertes;
    // A palette listed twice (the layout of each dock mode) counts once.
    for (const Place &p : Places(LitFichier(chemin)))
        if (p.ouverte && std::none_of(ouvertes.begin(), ouvertes.end(), [&](const Place &o) { return o.nom == p.nom; }))
            ouvertes.push_back(p);
    EXPECT_GE(ouvertes.size(), 8u) << "the two shown at start and the six opened";
    for (size_t i = 0; i < ouvertes.size(); i++)
        for (size_t j = i + 1; j < ouvertes.size(); j++) {
            const Place &a = ouvertes[i], &b = ouvertes[j];
            const int l = std::min(a.droite, b.droite) - std::max(a.gauche, b.gauche);
            const int h = std::min(a.bas, b.bas) - std::max(a.haut, b.haut);
            EXPECT_FALSE(l > 2 && h > 2) << a.nom << " (" << a.gauche << "," << a.haut << ")-(" << a.droite << ","
                                         << a.bas << ") and " << b.nom << " (" << b.gauche << "," << b.haut
                                         << ")-(" << b.droite << "," << b.bas << ") overlap";
        }
}

}  // namespace places_palettes_program_test
