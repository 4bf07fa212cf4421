// Dock mode off gives the palettes back from the layout saved when it came
// on, but the user palettes keep what was done to them beside the dock: a
// shortcut added there survives, and one of before that was deleted there
// stays deleted.
#include "BreDockDisposition.h"

#include "BreDockSaisie.h"
#include "BreDossiers.h"
#include "BrePalettes.h"
#include "BrePalettesUser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace dock_mode_test {

namespace {

Raccourci Vers(int16_t palette, int16_t item, int16_t gauche)
{
    Raccourci r;
    memset(&r, 0, sizeof r);
    r.fenCible = palette;
    r.itemCible = item;
    r.aire = Rect{0, gauche, 20, (int16_t)(gauche + 20)};
    return r;
}

std::string Chemin(const char *nom) { return std::string(GetDossierReglages()) + nom; }

} // namespace

TEST(ModeDock, ClosingTheDockKeepsTheUserPalettesAsTheyAreNow)
{
    ASSERT_NE(GetDossierReglages(), nullptr);
    EnregistrePalettesUser();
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

}  // namespace dock_mode_test
