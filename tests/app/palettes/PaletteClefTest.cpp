// The clef palette: its four tools exclude one another, a second click
// turns the chosen one off, and the edit mode follows the tool that is on.
#include "BrePaletteClef.h"

#include "BrePaletteAlteration.h"
#include "BrePaletteEdite.h"
#include "BrePalettes.h"

#include <gtest/gtest.h>

namespace palette_clef_test {

namespace {

int Allumes(void)
{
    int n = 0;
    for (int16_t item = kItemClefCle; item <= kItemClefBarre; item++)
        n = n * 10 + EtatItemPaletteClef(item);
    return n;
}

TEST(PaletteClef, ToolsExcludeOneAnotherAndSetTheEditMode)
{
    EnregistrePaletteClef();
    ReinitialiseClef();
    EXPECT_EQ(GetModeEditionCourant(), 1);

    // Item n and the edit mode it gives.
    const struct {
        int16_t item;
        int16_t mode;
        int allumes;
    } cas[] = {{kItemClefCle, 12, 1000}, {kItemClefArmure, 13, 100}, {kItemClefMesure, 14, 10}, {kItemClefBarre, 21, 1}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.item);
        ClicPaletteClef(nullptr, c.item);
        EXPECT_EQ(Allumes(), c.allumes);
        EXPECT_EQ(GetModeEditionCourant(), c.mode);
    }

    // Item 3 with item 2 on: only 3; item 3 again: none.
    ClicPaletteClef(nullptr, kItemClefCle);
    ClicPaletteClef(nullptr, kItemClefArmure);
    EXPECT_EQ(Allumes(), 100);
    ClicPaletteClef(nullptr, kItemClefArmure);
    EXPECT_EQ(Allumes(), 0);
    EXPECT_EQ(GetModeEditionCourant(), 1);

    // An item outside the palette's tools only clears them.
    ClicPaletteClef(nullptr, kItemClefMesure);
    ClicPaletteClef(nullptr, 9);
    EXPECT_EQ(Allumes(), 0);

    // The keyboard's setters; choosing an accidental ends the tool.
    SetOutil4Clef();
    EXPECT_TRUE(GetOutil4Clef());
    EXPECT_EQ(GetModeEditionCourant(), 14);
    ClicPaletteAlteration(nullptr, kItemAlterationDiese);
    EXPECT_FALSE(GetOutil4Clef());
    EXPECT_EQ(GetModeEditionCourant(), 1);
}

} // namespace

}  // namespace palette_clef_test
