// Links drawn with the score: a slur over three bars whose last two open
// with a header is cut into three pieces that leave both headers clear,
// and a slur to a later staff waits for the flush of the drawing pass.
#include "ArithmetiqueMesures.h"
#include "BreLiaison.h"
#include "BreLiaisonCoule.h"
#include "DessinTestSupport.h"
#include "EntetesMesures.h"
#include "MesuresPortee.h"
#include "ModeleTestSupport.h"
#include "PngArtifacts.h"
#include "SCONTENU.h"
#include "TonalitesCles.h"
#include "VueDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum : uint32_t { kNoire = 40320 };

// Runs of consecutive columns, as {first, last}.
std::vector<std::pair<int, int>> Morceaux(const std::vector<int> &colonnes)
{
    std::vector<std::pair<int, int>> m;
    for (int x : colonnes)
        if (m.empty() || x > m.back().second + 1)
            m.push_back({x, x});
        else
            m.back().second = x;
    return m;
}

} // namespace

TEST(BreLiaisonDessin, ASlurIsCutAtTheBarHeadersItCrosses)
{
    PaneTest f(1, 4, LongRect{20, 620, 10, 200});
    PorteeHdl p = f.Portee(0);
    AjouteElements(p, std::vector<ElementTest>(16, ElementTest{67, kNoire, 0}));
    // Bars 2 and 3 open with a key change and a clef.
    Cle sol = {}, fa = {};
    InitEnteteEtatPortee(1, &sol);
    InitEnteteEtatPortee(2, &fa);
    Tonalite re = {}, la = {};
    InitTonalite(2, 1, &re);
    InitTonalite(3, 1, &la);
    SetTonaliteMesurePortee(f.partition, p, 1, &re, &fa, 0, kStyleCle | kStyleTonalite, 0, -1);
    SetTonaliteMesurePortee(f.partition, p, 2, &la, &sol, 0, kStyleCle | kStyleTonalite, 0, -1);
    f.Metriques();
    ASSERT_TRUE(IsEnteteMesure(f.partition, 1));
    ASSERT_TRUE(IsEnteteMesure(f.partition, 2));
    ASSERT_EQ(LieElements(p, 1, p, 13, kLienArc), 1);
    RecalculeLiaisonsPartition(f.partition);

    Offscreen32 o(640, 220);
    const Rect pane = {10, 20, 200, 620};
    DessineContenuPaneDansPort(f.doc, o.port, &pane); // places the staff
    EraseRect(&o.port->portRect);
    const int32_t origine = GetPositionMesure(f.partition, 0);
    EltPortee *e = &((EltPortee *)*(*p)->elements)[1];
    DessineLiaisonCoulee(p, origine, 1, e, 0, 0xFFFF, kLienArc);
    WritePortArtifact("BreLiaison_entetes.png", o.port, 640, 220);
    std::vector<int> colonnes;
    for (int x = 0; x < 640; x++)
        for (int y = 0; y < 220; y++)
            if (Encre(o.port, x, y) > 0) {
                colonnes.push_back(x);
                break;
            }
    const auto morceaux = Morceaux(colonnes);
    ASSERT_EQ(morceaux.size(), 3u);
    // Each gap covers its bar's header: from the bar line to the header's
    // end.
    for (int b : {1, 2}) {
        const int32_t barre = GetPositionMesure(f.partition, b);
        const int32_t finEntete = barre + GetFinEnteteMesure(f.partition, b);
        EXPECT_LE(morceaux[(size_t)b - 1].second, barre) << b;
        EXPECT_GE(morceaux[(size_t)b].first, finEntete) << b;
    }
}

TEST(BreLiaisonDessin, ASlurToALaterStaffWaitsForTheFlush)
{
    PaneTest f(2, 2, LongRect{20, 420, 10, 200});
    for (int16_t k = 0; k < 2; k++)
        AjouteElements(f.Portee(k), std::vector<ElementTest>(8, ElementTest{67, kNoire, 0}));
    ASSERT_EQ(LieElements(f.Portee(0), 1, f.Portee(1), 5, kLienArc), 1);
    RecalculeLiaisonsPartition(f.partition);
    Offscreen32 o(440, 220);
    const Rect pane = {10, 20, 200, 420};
    DessineContenuPaneDansPort(f.doc, o.port, &pane); // places the staves
    EraseRect(&o.port->portRect);
    auto encre = [&]() {
        uint32_t n = 0;
        for (int y = 0; y < 220; y++)
            for (int x = 0; x < 440; x++)
                n += Encre(o.port, x, y) > 0;
        return n;
    };
    VideLiaisonsDifferees();
    EltPortee *e = &((EltPortee *)*(*f.Portee(0))->elements)[1];
    DessineLiaisonsElement(f.Portee(0), kSansOrigineMesure, 1, e, 0, (int16_t)e->attributs);
    EXPECT_EQ(encre(), 0u);
    EXPECT_EQ(GetNbLiaisonsDifferees(), 1);
    DessineLiaisonsDifferees(f.partition);
    WritePortArtifact("BreLiaison_differee.png", o.port, 440, 220);
    EXPECT_GT(encre(), 0u);
    EXPECT_EQ(GetNbLiaisonsDifferees(), 0);
}
