// What a guitarist sees of a tablature beyond the plain fret numbers, on
// screen (72 dpi) and at print resolution: a chord of two voices, a dotted
// note's dots, the oval of a circled note, an ornament's frets beside its
// note, rests only when the staff shows them, the one-bar repeat sign, and
// marks placed around the label by their placement code.
#include "SGSTRYTHTablature.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "EffetsMarques.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PixelTestSupport.h"
#include "PorteeTablature.h"
#include "PngArtifact.h"
#include "Preferences.h"
#include "ReglagesGraphiques.h"
#include "SMARQUES.h"
#include "SRESOLUT.h"
#include "TablatureTestSupport.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sgstryth_dessin_test {

namespace {

const int16_t kGuitare[6] = {64, 59, 55, 50, 45, 40};

// A six-string guitar tablature staff at a given resolution, its window
// scaled with it.
struct Tab {
    int16_t resolutionAvant = GetResolution();
    ReglagesGraphiques reglagesAvant = ReglagesGraphiquesCourants;
    PartitionPortees p{{kPorteeStandard}};
    PorteeHdl portee = nullptr;
    TablaturePorteeHdl t = nullptr;
    float f;
    explicit Tab(int16_t resolution) : f((float)resolution / 72.0f)
    {
        SetResolution(resolution);
        InitReglagesGraphiques(&ReglagesGraphiquesCourants);
        portee = p[0];
        t = CreeTablaturePortee(portee, kFamilleFrettes);
        (*t)->nbCordes = 6;
        for (int k = 0; k < 6; k++) {
            (*t)->cordes[k].hauteur = (uint16_t)kGuitare[k];
            (*t)->cordes[k].nbCases = 20;
            (*t)->cordes[k].premiereCase = 0;
        }
        (*t)->styles[0].taille = 0;
        (*t)->yEcran = (int16_t)(16 * f);
        (*portee)->bornes = Rect{(int16_t)(20 * f), 0, (int16_t)(160 * f), (int16_t)(320 * f)};
        InstalleTypePortee(portee, kPorteeTablature);
        CalculeMetriquesTablature(portee);
    }
    ~Tab()
    {
        ReglagesGraphiquesCourants = reglagesAvant;
        SetResolution(resolutionAvant);
    }
    TablaturePortee *operator->() const { return *t; }
    // Appends an element (string, fret; the pitch they sound) to the list.
    int32_t Ajoute(int8_t hauteur, uint32_t duree, int8_t corde, int8_t cas, uint8_t drapeaux = 0)
    {
        AjouteElements(portee, {{hauteur, duree, drapeaux}});
        const int32_t i = (*portee)->nbElements - 1;
        SetCordeCaseElement(Elt(i), (uint8_t)corde, (uint8_t)cas);
        return i;
    }
    EltPortee *Elt(int32_t i) const { return &((EltPortee *)*(*portee)->elements)[i]; }
    int32_t Dessine(int32_t i, int16_t x, int16_t xMesure = 0) const
    {
        return DessineElementTablature(portee, x, xMesure, i, Elt(i), (int16_t)Elt(i)->attributs);
    }
};

class DessinTab : public ::testing::TestWithParam<int16_t> {
  protected:
    void SetUp() override
    {
        StartPixelTests();
        PrepareMusique();
        InitPreferences();
        const float f = (float)GetParam() / 72.0f;
        largeur = (int)(320 * f);
        hauteur = (int)(180 * f);
        port = NewOffscreen((int16_t)largeur, (int16_t)hauteur);
        ASSERT_NE(port, nullptr);
        _SetPort(port);
        Fill(port, Grey(255));
    }
    void TearDown() override
    {
        _SetPort(nullptr);
        if (port)
            TeloClosePortOffscreen(port);
        InitPreferences();
    }
    void Efface() { Fill(port, Grey(255)); }
    // Dark pixels in [x0, x1) × [y0, y1).
    int Encre(int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(hauteur, y1); y++)
            for (int x = std::max(0, x0); x < std::min(largeur, x1); x++) {
                const Px p = Get(port, x, y);
                n += p.r + p.g + p.b < 3 * 160;
            }
        return n;
    }
    int Encre(const Rect &r) const { return Encre(r.left, r.top, r.right, r.bottom); }
    std::string Nom(const char *base) const { return std::string(base) + std::to_string(GetParam()); }
    GrafPort *port = nullptr;
    int largeur = 0, hauteur = 0;
};

} // namespace

// Two voices in one chord, a dotted note with its dot, a circled note, an
// ornament's neighbouring frets on each side: each on its string.
TEST_P(DessinTab, DotsOvalAndOrnamentAroundTheirLabels)
{
    Tab g(GetParam());
    const float f = g.f;
    g->options |= kOptionTabPoints;
    const int32_t haut = g.Ajoute(64, 40320, 0, 0, kDrapeauAccord);
    const int32_t bas = g.Ajoute(45, 40320, 4, 0);
    const int32_t pointee = g.Ajoute(50, 60480, 4, 5);
    const int32_t cerclee = g.Ajoute(52, 40320, 3, 2);
    ASSERT_GE(AjouteMarqueElement(g.portee, cerclee, 6, 0, 0, 0, false), 0);
    const int32_t orne = g.Ajoute(50, 40320, 4, 5);
    const int16_t slot = GetOuCreeAttributsElement(g.portee, orne);
    ASSERT_GE(slot, 0);
    AttributsElement *a = GetAttributsElementIndex(g.portee, orne);
    ASSERT_NE(a, nullptr);
    a->ornement.drapeau = 1;
    a->genreOrnement = 29;
    const int16_t figure[4] = {-2, 0, 2, kPasDOrnement};
    std::copy(figure, figure + 4, a->decalagesOrnement);

    const int16_t xs[] = {(int16_t)(30 * f), (int16_t)(30 * f), (int16_t)(80 * f), (int16_t)(150 * f),
                          (int16_t)(230 * f)};
    for (int32_t i : {haut, bas, pointee, cerclee, orne})
        EXPECT_EQ(g.Dessine(i, xs[i]), 1) << "element " << i;
    WritePngArtifact(port, Nom("TablatureVoixPointsOrnement").c_str());

    Rect boites[5];
    for (int32_t i : {haut, bas, pointee, cerclee, orne}) {
        ASSERT_TRUE(GetRectLibelleTablature(g.portee, g.Elt(i), xs[i], &boites[i]));
        EXPECT_GT(Encre(boites[i]), 3) << "label of element " << i;
    }
    EXPECT_LT(boites[haut].bottom, boites[bas].top) << "each voice of the chord on its own string";

    const int pas = (int)(8 * f);
    // The dot stands right of the label, on the label's height.
    const Rect &bp = boites[pointee];
    EXPECT_GT(Encre(bp.right, bp.top, bp.right + pas, bp.bottom), 0) << "the dot";
    // The oval runs 3 points outside the label box, left and right.
    const Rect &bc = boites[cerclee];
    const int m = (int)(3 * f);
    const int yc = (bc.top + bc.bottom) / 2;
    EXPECT_GT(Encre(bc.left - m - 2, yc - 2, bc.left - m + 2, yc + 3), 0) << "oval, left";
    EXPECT_GT(Encre(bc.right + m - 2, yc - 2, bc.right + m + 2, yc + 3), 0) << "oval, right";
    EXPECT_EQ(Encre(boites[pointee].left - m - 2, yc - 2, boites[pointee].left - m + 2, yc + 3), 0)
        << "no oval around an unmarked note";
    // The ornament's fret 3 before its note, fret 7 after it.
    const Rect &bo = boites[orne];
    EXPECT_GT(Encre(bo.left - 3 * pas, bo.top, bo.left - 1, bo.bottom), 3) << "the lower neighbour's fret";
    EXPECT_GT(Encre(bo.right + 1, bo.top, bo.right + 3 * pas, bo.bottom), 3) << "the upper neighbour's fret";
    EXPECT_EQ(Encre(bp.left - 3 * pas, bp.top, bp.left - 1, bp.bottom), 0) << "nothing before a plain note";

    // With the rhythm option off, no dot.
    Efface();
    g->options &= (uint8_t)~kOptionTabPoints;
    g.Dessine(pointee, xs[pointee]);
    EXPECT_EQ(Encre(bp.right, bp.top, bp.right + pas, bp.bottom), 0) << "no dot without the option";
}

// Rests show only when the staff asks for them; the one-bar repeat sign
// stands in the middle of its bar, 7 points left of it, on the lines'
// middle.
TEST_P(DessinTab, RestsAndTheOneBarRepeatSign)
{
    Tab g(GetParam());
    const float f = g.f;
    const int32_t silence = g.Ajoute(-1, 40320, 0, 0);
    const int16_t x = (int16_t)(60 * f);
    const float y0 = YCordeEcran(g.portee, 0), s = g->interligneEcran;
    const int zoneHaut = (int)(y0 - s), zoneBas = (int)(y0 + 5 * s);
    g->options &= (uint8_t)~kOptionTabSilences;
    EXPECT_EQ(g.Dessine(silence, x), 0);
    EXPECT_EQ(Encre(0, 0, largeur, hauteur), 0) << "no rest without the option";
    LongRect r;
    GetRectElementTablature(g.portee, silence, &r);
    EXPECT_EQ(r.left, -1) << "and no box";

    g->options |= kOptionTabSilences;
    EXPECT_EQ(g.Dessine(silence, x), 1);
    WritePngArtifact(port, Nom("TablatureSilence").c_str());
    EXPECT_GT(Encre(x, zoneHaut, x + (int)(16 * f), zoneBas), 3) << "the quarter rest";

    Efface();
    const int32_t signe = g.Ajoute(-3, 161280, 0, 0);
    const int16_t xMesure = (int16_t)(40 * f);
    EXPECT_EQ(g.Dessine(signe, (int16_t)(50 * f), xMesure), 1);
    WritePngArtifact(port, Nom("TablatureRepetitionMesure").c_str());
    const int16_t milieu = (int16_t)(xMesure + (GetFinEnteteMesure(g.p.partition, 0) +
                                                GetLargeurMesure(g.p.partition, 0)) / 2);
    const int gauche = milieu - (int)(7 * f);
    EXPECT_GT(Encre(gauche, zoneHaut, gauche + (int)(20 * f), zoneBas), 3) << "the repeat sign";
    EXPECT_EQ(Encre(0, 0, gauche - 1, hauteur), 0) << "nothing left of it";
}

// The header's TAB clef (the music font's) stands across the lines, as
// large as the lines are far apart at this resolution, and the score's
// 4/4 follows it on a tablature staff.
TEST_P(DessinTab, HeaderLettersScaleWithTheLinesAndTheTimeSignatureFollows)
{
    Tab g(GetParam());
    const Rect segment = (*g.portee)->bornes;
    const int16_t y0 = (int16_t)(segment.top + g->yEcran);
    g->afficheTAB = 1;
    g->afficheCapo = 0;
    g->afficheAccordage = 0;
    DessineEnteteTablature(g.portee, &segment, 0, y0, 1);
    WritePngArtifact(port, Nom("TablatureEntete").c_str());
    const float s = g->interligneEcran;
    // The clef's column: ink from near the first line to near the last.
    const int lettres = (int)(4 * g.f + 2.2f * s);
    int haut = -1, bas = -1;
    for (int y = 0; y < hauteur; y++)
        if (Encre(0, y, lettres, y + 1) > 0) {
            if (haut < 0)
                haut = y;
            bas = y;
        }
    ASSERT_GE(haut, 0) << "the clef is drawn";
    EXPECT_GE(bas - haut, (int)(3 * s)) << "T to B spans at least three spacings";
    EXPECT_LE(bas - haut, (int)(5.5f * s)) << "and stays on the lines";
    // The time signature after the header, around the lines' middle.
    const int milieu = (int)(y0 + 2.5f * s);
    EXPECT_GT(Encre(lettres, milieu - (int)(2 * s), lettres + (int)(4 * s), milieu + (int)(2 * s)), 5)
        << "the 4/4";

    // Without the header flag, no time signature.
    Efface();
    DessineEnteteTablature(g.portee, &segment, 0, y0, 0);
    EXPECT_EQ(Encre(lettres, milieu - (int)(2 * s), lettres + (int)(4 * s), milieu + (int)(2 * s)), 0);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, DessinTab, ::testing::Values<int16_t>(72, 288));

// Each placement code puts a mark on its side of the label or of the
// lines; the mark's own offsets always add up.
TEST(PlacementMarquesTablature, EachCodeOnItsSide)
{
    StartPixelTests();
    PrepareMusique();
    Tab g(72);
    const int32_t i = g.Ajoute(50, 40320, 2, 5);
    const float s = g->interligneEcran;
    const float ligne = YCordeEcran(g.portee, 2), premiere = YCordeEcran(g.portee, 0),
                derniere = YCordeEcran(g.portee, 5);
    const int32_t x0 = 100;
    Rect boite;
    ASSERT_TRUE(GetRectLibelleTablature(g.portee, g.Elt(i), (int16_t)x0, &boite));
    struct Cas {
        uint8_t code;
        const char *cote;
    };
    for (const Cas &c : {Cas{kStyleMarqueDessus, "above"}, Cas{kStyleMarqueGauche, "left"},
                         Cas{kStyleMarqueDessous, "below"}, Cas{kStyleMarqueDroite, "right"},
                         Cas{kStyleMarqueHautPortee, "over the lines"}, Cas{kStyleMarqueBasPortee, "under the lines"}}) {
        MarqueElement m;
        InitMarque(&m, 14);
        StyleMarque(&m) = c.code;
        int32_t x = x0, y = (int32_t)ligne;
        ASSERT_EQ(PlaceMarqueTablature(1, g.portee, g.Elt(i), &m, &x, &y), 1) << c.cote;
        switch (c.code) {
        case kStyleMarqueDessus: EXPECT_LT(y, ligne - s / 2) << c.cote; break;
        case kStyleMarqueGauche: EXPECT_LT(x, boite.left) << c.cote; break;
        case kStyleMarqueDessous: EXPECT_GT(y, ligne - s / 2) << c.cote; break;
        case kStyleMarqueDroite: EXPECT_GT(x, boite.right) << c.cote; break;
        case kStyleMarqueHautPortee: EXPECT_LT(y, premiere) << c.cote; break;
        default: EXPECT_GT(y, ligne) << c.cote; EXPECT_LT(y, derniere + s) << c.cote; break;
        }
        // The offsets: 4 points right, 3 up.
        const int32_t xSans = x, ySans = y;
        DecalXMarque(&m) = 4;
        DecalTabYMarque(&m) = 3;
        x = x0;
        y = (int32_t)ligne;
        PlaceMarqueTablature(1, g.portee, g.Elt(i), &m, &x, &y);
        EXPECT_EQ(x - xSans, 4) << c.cote;
        EXPECT_EQ(ySans - y, 3) << c.cote;
    }
}

}  // namespace sgstryth_dessin_test
