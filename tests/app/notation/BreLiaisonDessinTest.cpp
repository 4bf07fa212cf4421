// Links drawn with the score: a slur over three bars whose last two open
// with a header is cut into three pieces that leave both headers clear,
// a slur to a later staff waits for the flush of the drawing pass, and
// beam links draw as many beam lines as their counts with the stems they
// carry, each stem leaving its head where the head's shape puts it; on a
// tablature staff, beams of the notation and of the numbers.
#include "ArithmetiqueMesures.h"
#include "BreLiaison.h"
#include "BreLiaisonCoule.h"
#include "BreTablature.h"
#include "PorteeTablature.h"
#include "TypesPortees.h"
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

namespace bre_liaison_dessin_test {

namespace {

enum : uint32_t { kNoire = 40320, kCroche = 20160, kDoubleCroche = 10080 };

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

// Runs of inked pixels down column x between rows y1 and y2.
int RunsColonne(GrafPtr port, int x, int y1, int y2)
{
    int runs = 0;
    bool dedans = false;
    for (int y = y1; y <= y2; y++) {
        const bool encre = Encre(port, x, y) > 300;
        runs += encre && !dedans;
        dedans = encre;
    }
    return runs;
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

// In the second bar, eighths 4-5-6 and sixteenths 8-9 beamed by links: one beam line over the
// eighths, two over the sixteenths, and stems from the heads up to the
// beam line. The stem length each link writes into its start element
// stays within a byte, and a line spacing of 0 leaves it alone.
TEST(BreLiaisonDessin, BeamLinksDrawTheirCountsAndTheirStems)
{
    PaneTest f(1, 2, LongRect{20, 620, 10, 200});
    PorteeHdl p = f.Portee(0);
    AjouteElements(p, std::vector<ElementTest>(4, ElementTest{67, kNoire, 0}));
    AjouteElements(p, {{67, kCroche, 0}, {67, kCroche, 0}, {67, kCroche, 0}, {67, kCroche, 0},
                       {67, kDoubleCroche, 0}, {67, kDoubleCroche, 0}, {67, kDoubleCroche, 0},
                       {67, kDoubleCroche, 0}, {67, kNoire, 0}});
    for (auto [i, j] : {std::pair<int32_t, int32_t>{4, 5}, {5, 6}, {8, 9}})
        ASSERT_EQ(LieElements(p, i, p, j, kLienLigature), 1);
    RecalculeLiaisonsPartition(f.partition);
    // Wider gaps than the default, so that two lines read as two runs.
    Ligature l;
    ASSERT_TRUE(GetLigature(p, 8, &l));
    EXPECT_EQ(std::vector<int>({l.barresDebut, l.barresFin}), std::vector<int>({2, 2}));
    l.ecart = 24;
    SetLigature(p, 8, &l);
    f.Metriques();

    Offscreen32 o(640, 220);
    const Rect pane = {10, 20, 200, 620};
    auto dessine = [&]() {
        EraseRect(&o.port->portRect);
        VideLiaisonsDifferees();
        for (int32_t i : {4, 5, 8}) {
            EltPortee *e = &((EltPortee *)*(*p)->elements)[i];
            DessineLiaisonsElement(p, kSansOrigineMesure, i, e, 0, (int16_t)e->attributs);
        }
        DessineLiaisonsDifferees(f.partition);
    };
    DessineContenuPaneDansPort(f.doc, o.port, &pane); // places the staff
    dessine();
    WritePortArtifact("BreLiaison_ligatures.png", o.port, 640, 220);
    for (auto [i, lignes] : {std::pair<int32_t, int>{4, 1}, {5, 1}, {8, 2}}) {
        LongPoint d, c, fin;
        ASSERT_TRUE(CalculePointsLiaison(1, p, i, 0, 0xFFFF, &d, &c, &fin, nullptr, kLienLigature, nullptr, nullptr));
        const int x = (int)(d.h + c.h) / 2;
        const int y = (int)(d.v + c.v) / 2;
        EXPECT_EQ(RunsColonne(o.port, x, y - 20, y + 20), lignes) << "link from " << i;
        // The start stem, between the head and the beam line.
        int32_t ax, ay;
        ASSERT_TRUE(PositionAncrageLiaison(p, i, 0, 1, 1, 0, 1, &ax, &ay));
        ASSERT_LT(d.v + 6, ay) << "stems up, beam above";
        uint32_t tige = 0;
        for (int dx = -1; dx <= 1; dx++)
            tige += Encre(o.port, (int)d.h + dx, (int)(ay + d.v) / 2);
        EXPECT_GT(tige, 300u) << "stem of " << i;
    }
    EltPortee *milieu = &((EltPortee *)*(*p)->elements)[5];
    EXPECT_GT(milieu->longueurHampe, 0);
    EXPECT_LE(milieu->longueurHampe, 127);
    EXPECT_EQ(milieu->drapeaux & 4, 0) << "stem up under a beam above";

    milieu->longueurHampe = 55;
    (*p)->interligneFenetre = 0.0f;
    dessine();
    EXPECT_EQ(((EltPortee *)*(*p)->elements)[5].longueurHampe, 55);
}

// A beamed stem leaves the head where the head's shape puts the stem: a
// plain head at the anchor, the shape that sets the stem four units off
// (22, stem up) four pixels above it, at the output resolution of 72.
TEST(BreLiaisonDessin, ABeamedStemStartsWhereItsHeadShapePutsIt)
{
    PaneTest f(1, 2, LongRect{20, 620, 10, 200});
    PorteeHdl p = f.Portee(0);
    AjouteElements(p, std::vector<ElementTest>(4, ElementTest{67, kNoire, 0}));
    AjouteElements(p, {{67, kCroche, 0}, {67, kCroche, 0}, {67, kNoire, 0}});
    ASSERT_EQ(LieElements(p, 4, p, 5, kLienLigature), 1);
    RecalculeLiaisonsPartition(f.partition);
    f.Metriques();
    Offscreen32 o(640, 220);
    const Rect pane = {10, 20, 200, 620};
    DessineContenuPaneDansPort(f.doc, o.port, &pane); // places the staff
    struct Cas {
        uint8_t forme;
        bool encre; // ink two pixels above the anchor
    };
    for (const Cas &c : {Cas{2, true}, Cas{22, false}}) {
        ((EltPortee *)*(*p)->elements)[4].styleTete = c.forme;
        EraseRect(&o.port->portRect);
        VideLiaisonsDifferees();
        EltPortee *e = &((EltPortee *)*(*p)->elements)[4];
        DessineLiaisonsElement(p, kSansOrigineMesure, 4, e, 0, (int16_t)e->attributs);
        DessineLiaisonsDifferees(f.partition);
        LongPoint d, m, fin;
        ASSERT_TRUE(CalculePointsLiaison(1, p, 4, 0, 0xFFFF, &d, &m, &fin, nullptr, kLienLigature, nullptr, nullptr));
        int32_t ax, ay;
        ASSERT_TRUE(PositionAncrageLiaison(p, 4, 0, 1, 1, 0, 1, &ax, &ay));
        ASSERT_LT(d.v + 10, ay) << "stem up";
        uint32_t bas = 0, haut = 0;
        for (int dx = -1; dx <= 1; dx++) {
            bas += Encre(o.port, (int)d.h + dx, ay - 2);
            haut += Encre(o.port, (int)d.h + dx, ay - 6);
        }
        EXPECT_GT(haut, 300u) << "shape " << (int)c.forme;
        EXPECT_EQ(bas > 300u, c.encre) << "shape " << (int)c.forme;
    }
}

// On a tablature staff a beam of the notation (queued without the
// tablature flag) is drawn at the notes' standard pitches, as on a plain
// staff; a beam queued for the tablature numbers shows only while the
// record shows its numbers.
int32_t YNombres(PorteeHdl, uint32_t, int32_t, EltPortee *, uint8_t *) { return 150; }

TEST(BreLiaisonDessin, TablatureStavesDrawBeamsByTheirNotationOrTheirNumbers)
{
    PaneTest f(1, 2, LongRect{20, 620, 10, 200});
    PorteeHdl p = f.Portee(0);
    AjouteElements(p, std::vector<ElementTest>(4, ElementTest{67, kNoire, 0}));
    AjouteElements(p, {{67, kCroche, 0}, {67, kCroche, 0}, {67, kNoire, 0}});
    ASSERT_EQ(LieElements(p, 4, p, 5, kLienLigature), 1);
    RecalculeLiaisonsPartition(f.partition);
    f.Metriques();
    Offscreen32 o(640, 220);
    const Rect pane = {10, 20, 200, 620};
    DessineContenuPaneDansPort(f.doc, o.port, &pane); // places the staff
    // Ink per row of the port.
    auto passe = [&](uint8_t tablature) {
        EraseRect(&o.port->portRect);
        VideLiaisonsDifferees();
        EltPortee *e = &((EltPortee *)*(*p)->elements)[4];
        DessineLiaisonsElement(p, kSansOrigineMesure, 4, e, tablature, (int16_t)e->attributs);
        DessineLiaisonsDifferees(f.partition);
        std::vector<int> lignes;
        for (int y = 0; y < 220; y++)
            for (int x = 0; x < 640; x++)
                if (Encre(o.port, x, y) > 300) {
                    lignes.push_back(y);
                    break;
                }
        return lignes;
    };
    const std::vector<int> standard = passe(0);
    ASSERT_FALSE(standard.empty());

    TablaturePorteeHdl tab = CreeTablaturePortee(p, 0);
    ASSERT_NE(tab, nullptr);
    (*tab)->routines[kTabYElement] = (ProcTablature)YNombres;
    // A tablature staff holds its record's positions in its own slots.
    (*p)->type = kPorteeTablature;
    (*p)->procs.GetYNote = YNombres;
    EXPECT_EQ(passe(0), standard) << "the notation's beam";
    (*tab)->options &= (uint8_t)~kTabOptionNombres;
    EXPECT_TRUE(passe(1).empty()) << "numbers hidden";
    (*tab)->options |= kTabOptionNombres;
    const std::vector<int> nombres = passe(1);
    ASSERT_FALSE(nombres.empty()) << "numbers shown";
    EXPECT_GT(nombres.back(), standard.back() + 20) << "drawn at the numbers, lower down";
}

// A half note on the last beat of a bar is drawn as two tied pieces: a tie
// leaves from the piece after the bar line, a slur from the first piece.
TEST(BreLiaisonDessin, ATieLeavesANoteCutByABarLineFromItsLastPiece)
{
    PaneTest f(1, 2, LongRect{20, 620, 10, 200});
    PorteeHdl p = f.Portee(0);
    AjouteElements(p, {{67, kNoire, 0}, {67, kNoire, 0}, {67, kNoire, 0}, {67, 2 * kNoire, 0}, {67, kNoire, 0},
                       {67, kNoire, 0}});
    f.Metriques();
    uint32_t debut = 0, derniereDebut = 0;
    int32_t premiere = 0, derniere = 0;
    ASSERT_EQ(GetTempsPiecesElement(p, 3, &debut, &premiere, &derniereDebut, &derniere), 1);
    EXPECT_EQ(std::vector<uint32_t>({debut, (uint32_t)premiere, derniereDebut, (uint32_t)derniere}),
              std::vector<uint32_t>({3 * kNoire, kNoire, 4 * kNoire, kNoire}));
    EXPECT_EQ(GetTempsPiecesElement(p, 2, nullptr, &premiere, nullptr, &derniere), 0);
    EXPECT_EQ(std::vector<int32_t>({premiere, derniere}), std::vector<int32_t>({(int32_t)kNoire, 0}));

    ASSERT_EQ(LieElements(p, 3, p, 4, kLienArc), 1);
    LongPoint d, c, fin;
    ASSERT_TRUE(CalculePointsLiaison(1, p, 3, 0, 0xFFFF, &d, &c, &fin, nullptr, kLienArc, nullptr, nullptr));
    const int32_t slur = d.h;
    SetTypeLiaison(p, 3, kTypeLiaisonTenue);
    ASSERT_TRUE(IsLiaisonTenue(p, 3));
    ASSERT_TRUE(CalculePointsLiaison(1, p, 3, 0, 0xFFFF, &d, &c, &fin, nullptr, kLienArc, nullptr, nullptr));
    const int32_t barre = GetPositionMesure(f.partition, 1);
    EXPECT_LT(slur, barre);
    EXPECT_GE(d.h, barre) << "the tie starts after the bar line";
}

}  // namespace bre_liaison_dessin_test
