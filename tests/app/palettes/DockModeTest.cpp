// Dock mode off gives the palettes back from the layout saved when it came
// on, but the user palettes keep what was done to them beside the dock: a
// shortcut added there survives, and one of before that was deleted there
// stays deleted.
#include "BreDockDisposition.h"

#include "BreDockSaisie.h"
#include "BreDossiers.h"
#include "BrePalettes.h"
#include "BreMenus.h"
#include "BreRessources.h"
#include "BrePalettesUser.h"
#include "MenuItems.h"
#include "Menus.h"
#include "PixelTestSupport.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace dock_mode_test {

namespace {

Raccourci Vers(int16_t palette, int16_t item, int16_t gauche)
{
    // Zeroing the whole structure gives the fields not set below a defined value. The area is a 20
    // x 20 square whose left edge is gauche.
    Raccourci r;
    memset(&r, 0, sizeof r);
    r.fenCible = palette;
    r.itemCible = item;
    r.aire = Rect{0, gauche, 20, (int16_t)(gauche + 20)};
    return r;
}

// Name and folder are joined without a separator, so the folder must end with one. It must not be
// null either, which is why the test asserts that first.
std::string Chemin(const char *nom) { return std::string(GetDossierReglages()) + nom; }

std::string Texte(MenuHandle m, int16_t item)
{
    char texte[kMenuTextBytes] = "";
    GetItemUTF(m, item, texte);
    return texte;
}

void LibereBarre()
{
    for (int16_t id = kPremierSousMenu; id <= kDernierMenuBarre; id++)
        if (MenuHandle m = GetMHandle(id)) {
            // The menu leaves the bar before it is disposed of, or the bar would keep a handle to
            // freed memory. Ids with no menu are skipped.
            _DeleteMenu(id);
            DisposeMenu(m);
        }
}

} // namespace

TEST(ModeDock, ClosingTheDockKeepsTheUserPalettesAsTheyAreNow)
{
    ASSERT_NE(GetDossierReglages(), nullptr);
    EnregistrePalettesUser();
    // Shortcuts left from elsewhere would upset the counts checked at the end.
    EffaceTousRaccourcis();
    const Raccourci avant = Vers(6003, 2, 0);
    ASSERT_TRUE(AjouteRaccourci(0, &avant));
    // The layout as dock mode came on.
    ASSERT_TRUE(SauveDispositionPalettes(Chemin("PalettesAfterDock.cfg").c_str()));
    SetModeDock(true);
    // Beside the dock: the old shortcut deleted from palette 0, a new one
    // added to palette 3.
    SupprimeRaccourci(0, 0);
    const Raccourci ajoute = Vers(6002, 7, 40);
    ASSERT_TRUE(AjouteRaccourci(3, &ajoute));
    // Leaving dock mode merges two states: the saved layout still holds the shortcut in palette 0
    // and lacks the one in palette 3. Counts of 0 and 1 therefore show that the user palettes come
    // from the present state, not from the file.
    SauveDock(1);
    EXPECT_FALSE(GetModeDock());
    EXPECT_EQ(GetNbRaccourcis(0), 0);
    ASSERT_EQ(GetNbRaccourcis(3), 1);
    Raccourci lu;
    ASSERT_TRUE(GetRaccourci(3, 0, &lu));
    EXPECT_EQ(lu.fenCible, 6002);
    EXPECT_EQ(lu.itemCible, 7);
    // No working file is left beside the settings.
    for (const char *nom : {"PalettesAfterDock.cur", "PalettesAfterDock.mix", "PalettesAfterDock.mix.tmp"})
        EXPECT_FALSE(std::ifstream(Chemin(nom)).good()) << nom;
    EffaceTousRaccourcis();
}

TEST(ModeDock, TheWindowMenuKeepsOnlyWhatStaysBesideTheDock)
{
    StartPixelTests();
    InitMenus();
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
    // The mode must be set before the bar is installed, because the Window menu is built to suit
    // it.
    SetModeDock(true);
    ASSERT_EQ(InstalleBarreMenus(), 1);
    MenuHandle m = GetMHandle(kMenuFenetres);
    ASSERT_NE(m, nullptr);
    // The numbers are 1-based item positions, with gaps. Positions not listed are covered just by
    // the loop below, which rejects six palette names anywhere in the menu.
    const std::vector<std::pair<int16_t, std::string>> attendus = {
        {1, "Dock"}, {2, "Panes"}, {3, "Reset Palettes"}, {4, "User Palettes"}, {6, "Video Tutorials"},
        {7, "Jukebox"}, {13, "VU Meters"}, {14, "Keyboard"}};
    for (const auto &a : attendus)
        EXPECT_EQ(Texte(m, a.first), a.second) << a.first;
    for (int16_t i = 1; i <= CountMItems(m); i++)
        for (const char *parti : {"Note Values", "Edit Tools", "Transport", "Accidentals", "Rests", "Clefs"})
            EXPECT_NE(Texte(m, i), parti) << i;
    LibereBarre();
    SetModeDock(false);
    ASSERT_EQ(InstalleBarreMenus(), 1);
    // Finding the name with dock mode off shows that its absence above comes from the mode and not
    // from a different spelling.
    EXPECT_EQ(Texte(GetMHandle(kMenuFenetres), 17), "Note Values");
    LibereBarre();
}

TEST(ModeDock, EachPenTellsWhatItEntersInTheStrip)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
    // No definition is needed, as hovering is tested without drawing.
    ObjetDock *dock = NouveauDock(1918, 137, 0, nullptr);
    ASSERT_NE(dock, nullptr);
    const char *attendus[] = {"enter notes and rests", "dynamics, ottavas and score objects",
                              "bar lines and jump targets"};
    for (uint32_t stylo = 1; stylo <= 3; stylo++) {
        CaseDock *c = ChercheCaseDock(dock, stylo);
        ASSERT_NE(c, nullptr) << stylo;
        // Entering the cell sets both the strip's message and the element's hover bit; leaving
        // clears both. The message is asserted non-null first because strstr cannot take null.
        SurvoleCaseDock(c, 1);
        ASSERT_NE(dock->message, nullptr) << stylo;
        EXPECT_NE(strstr(dock->message, attendus[stylo - 1]), nullptr) << dock->message;
        EXPECT_NE(c->element->etat & kEtatDockSurvole, 0);
        SurvoleCaseDock(c, 0);
        EXPECT_EQ(c->element->etat & kEtatDockSurvole, 0);
        EXPECT_EQ(dock->message, nullptr);
    }
    DetruitDock(dock);
}

}  // namespace dock_mode_test
