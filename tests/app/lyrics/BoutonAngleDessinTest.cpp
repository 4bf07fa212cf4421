// The rotation knob drawn for real: its value and degree sign come out as
// the two characters "0°", not as the bytes of their UTF-8 form read one by
// one ("0¬∞", three times as wide).
#include "BreOutilsTexte.h"

#include "DessinTestSupport.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "QuickDrawText.h"
#include "TextState.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bouton_angle_dessin_test {

namespace {

// The columns from `gauche` on holding ink, over the rows [haut, bas).
void EtendueEncre(GrafPtr port, int gauche, int droite, int haut, int bas, int *premiere, int *derniere)
{
    *premiere = -1;
    *derniere = -1;
    for (int x = gauche; x < droite; x++)
        for (int y = haut; y < bas; y++)
            if (Encre(port, x, y) > 150) {
                if (*premiere < 0)
                    *premiere = x;
                *derniere = x;
                break;
            }
}

} // namespace

TEST(BoutonAngleDessin, TheValueShowsItsDegreeSignAsOneCharacter)
{
    StartPixelTests();
    qd.screenBits.bounds = Rect{0, 0, 768, 1024};
    InitWindows();
    InitDialogs(nullptr);
    UsePrivateFontConfig();
    TeloGetFontList();
    // One user item: a 30-pixel knob at its left, the value to its right.
    const Rect item = {10, 10, 40, 110};
    Rect bornes = {100, 100, 200, 300};
    DialogPtr d = NewDialog(nullptr, &bornes, "knob", false, 1, (WindowPtr)(intptr_t)-1, false, 0,
                            dialogtest::MakeDITL({{item, 0, ""}}));
    ASSERT_NE(d, nullptr);
    {
        Offscreen32 off(120, 50);
        ASSERT_NE(off.port, nullptr);
        DessineBoutonAngle(d, 1, 0, false);
        WritePortArtifact("bouton-angle-0.png", off.port, 120, 50);
        TextFont(0);
        TextFace(0);
        TextSize(9);
        const float voulu = TeloUTFStringWidth("0\xC2\xB0");
        const float octets = (float)StringWidth("0\xC2\xB0");
        const int debutTexte = item.left + 30 + 3;
        int premiere = 0, derniere = 0;
        EtendueEncre(off.port, debutTexte, 120, item.top, item.bottom + 6, &premiere, &derniere);
        ASSERT_GE(premiere, 0) << "no value drawn";
        // The text with its one-pixel shadow: the drawn width is that of
        // the two characters, well short of the three single bytes.
        const int largeur = derniere - premiere + 1;
        EXPECT_LE(largeur, std::lround(voulu) + 2);
        EXPECT_GE(largeur, std::lround(voulu) - 3);
        EXPECT_LT(voulu + 4, octets);
    }
    DisposDialog(d);
}

}  // namespace bouton_angle_dessin_test
