// Jump and repeat marks as drawn: the "$" markup measured against the plain
// text it stands for, in several interface languages; the widths bar lines
// take; repeat dots, volta brackets and the bar-line kinds a staff draws
// itself, checked as pixels.
#include "ArithmetiqueMesures.h"
#include "BarresCourbees.h"
#include "BarresMesures.h"
#include "BreDessinRenvois.h"
#include "BreLangue.h"
#include "DessinTestSupport.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "PageImpressionTestSupport.h"
#include "SDESPAGE.h"
#include "BreTablature.h"
#include "PorteeTablature.h"
#include "Portees.h"
#include "SMISEPAG.h"
#include "QuickDrawText.h"
#include "ReglagesGraphiques.h"
#include "Renvois.h"
#include "SCONTENU.h"
#include "SIMAGES.h"
#include "BreDossiers.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "TextState.h"
#include "VueDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace bre_dessin_renvois_test {

namespace {

Renvoi Marque(const char *texte, int32_t condition = 0, int16_t nombre = 0)
{
    Renvoi r = *GetModeleRenvoi(0);
    strncpy(r.texte, texte, kTailleTexteRenvoi - 1);
    r.condition = condition;
    r.nombre = nombre;
    return r;
}

// The width of plain UTF-8 text in the mark's style.
int32_t LargeurTexte(const Renvoi &r, const std::string &texte)
{
    A_TextState etat;
    A_GetTextState(&etat);
    TextStyleResolution(&r.style, r.style.taille);
    const float w = TeloUTFTextWidth(texte.c_str(), 0, (int32_t)texte.size());
    A_SetTextState(&etat);
    return (int32_t)lroundf(w);
}

int32_t Mesure(const Renvoi &r) { return DessineTexteRenvoi(nullptr, nullptr, &r, 72, false, false); }

struct Langue {
    int16_t avant = GetLangueInterface();
    explicit Langue(int16_t n) { SetLangueInterface(n); }
    ~Langue() { SetLangueInterface(avant); }
};

class DessinRenvois : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepareMusique();
        SetResolution(72);
        InitReglagesGraphiques(&ReglagesGraphiquesCourants);
    }
    Offscreen32 o{400, 200};
};

} // namespace

TEST_F(DessinRenvois, PassNumbersTakeTheSuffixOfTheInterfaceLanguage)
{
    struct Cas {
        int16_t langue;
        int16_t passage;
        const char *attendu;
    };
    const Cas cas[] = {
        {1, 2, "2nd time"},   {0, 2, "2eme fois"},  {0, 1, "1ere fois"},   {7, 2, "2e keer"},
        {2, 2, "2\xC2\xB0 volte"}, {6, 3, "3\xC2\xAA vez"}, {5, 4, "4"}, {3, 5, "5.te"},
        {1, 11, "11th time"}, {1, 12, "12th time"}, {1, 13, "13th time"}, {1, 111, "111th time"},
        {1, 21, "21st time"}, {1, 22, "22nd time"}, {1, 23, "23rd time"}, {1, 101, "101st time"},
    };
    for (const Cas &c : cas) {
        Langue l(c.langue);
        const Renvoi r = Marque("$P$T", 1, (int16_t)(c.passage - 1));
        EXPECT_EQ(Mesure(r), LargeurTexte(r, c.attendu)) << c.langue << " " << c.passage;
        char suffixe[16];
        SuffixeOrdinalFois(c.passage, suffixe);
        EXPECT_EQ(std::to_string(c.passage) + suffixe, c.attendu);
    }
    char vide[16] = "x";
    SuffixeOrdinalFois(0, vide);
    EXPECT_STREQ(vide, "");
}

TEST_F(DessinRenvois, EscapesStandForTheirTexts)
{
    Langue l(1);
    struct Cas {
        Renvoi r;
        const char *attendu;
    };
    Renvoi cible = Marque("Go to $N");
    cible.cible = 4;
    Renvoi liste = Marque("$P", 3);
    liste.passages[0] = liste.passages[2] = 1;
    const Cas cas[] = {
        {Marque("$$"), "$"},
        {Marque("$p$t", 1, 1), "2nd time"},
        {Marque("ab$"), "ab"},
        {Marque("a$qb"), "ab"},
        {cible, "Go to 5"},
        {liste, "1, 3"},
        {Marque("x$P$T", 0), "x"},
        {Marque("every $P$T", 2, 2), "every 3rd time"},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Mesure(c.r), LargeurTexte(c.r, c.attendu)) << c.r.texte;
    EXPECT_EQ(Mesure(Marque("")), 0);
    // A brace after the dollar sign is the bracket of the same side.
    EXPECT_EQ(Mesure(Marque("${")), Mesure(Marque("$[")));
    EXPECT_EQ(Mesure(Marque("$}")), Mesure(Marque("$]")));
    EXPECT_EQ(Mesure(Marque("$[")), (int32_t)lroundf(7.0f * 72 / 72));
    EXPECT_EQ(Mesure(Marque("$]")), 12);
}

TEST_F(DessinRenvois, PassListAndSignsAreWrittenWithTheMusicFont)
{
    Renvoi volta = Marque("$#", 3);
    volta.passages[0] = volta.passages[1] = 1;
    FixePoliceMusique(72);
    const int32_t chiffres = LargeurChaineMusique("1.2.");
    const int32_t segno = LargeurSymboleMusique(37), coda = LargeurSymboleMusique(222);
    EXPECT_GT(chiffres, 0);
    EXPECT_EQ(Mesure(volta), chiffres);
    EXPECT_EQ(Mesure(Marque("$S")), segno);
    EXPECT_EQ(Mesure(Marque("$C")), coda);
    // A size factor applies to the signs after it.
    FixePoliceMusique(144);
    EXPECT_EQ(Mesure(Marque("$2$S")), LargeurSymboleMusique(37));
}

// The segno and coda are set in the line of text like letters: their ink
// lies inside the text rectangle that is also the mark's hit area, from the
// pen over the width measured and standing on the baseline, whatever size
// the staves last drew the music font at.
TEST_F(DessinRenvois, SignsAreDrawnInsideTheirTextRectangle)
{
    PaneTest f(1, 4, LongRect{20, 380, 10, 190});
    PorteeHdl p = f.Portee(0);
    struct Cas {
        const char *texte;
        Boolean signesSeuls; // no letter reaches below the baseline
    };
    const Cas cas[] = {{"$S", true}, {"$C", true}, {"$2$S", true}, {"$C$C", true}, {"Dal Segno $S", false}};
    const int16_t x = 100, y = 150;
    const int16_t taille = (*p)->taillePortee ? (int16_t)(*p)->taillePortee : GetTaillePorteePartition(f.partition);
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        const Renvoi r = Marque(c.texte);
        LongRect l, t;
        CalculeRectsRenvoi(true, true, f.partition, p, &r, &l, &t);
        const int32_t largeur = t.right - t.left, hauteur = t.bottom - t.top;
        ASSERT_GT(largeur, 4);
        EraseRect(&o.port->portRect);
        const int16_t avant = SetTaillePoliceMusique(200);
        FMoveTo(x, y);
        DessineTexteRenvoi(f.partition, p, &r, taille, true, true);
        SetTaillePoliceMusique(avant);
        int gauche = 9999, droite = -1, haut = 9999, bas = -1;
        for (int v = 0; v < 200; v++)
            for (int col = 0; col < 400; col++)
                if (Encre(o.port, col, v) > 150) {
                    gauche = std::min(gauche, col);
                    droite = std::max(droite, col);
                    haut = std::min(haut, v);
                    bas = std::max(bas, v);
                }
        ASSERT_GE(droite, 0) << "nothing drawn";
        EXPECT_GE(gauche, x - 1);
        EXPECT_LE(droite, x + largeur);
        EXPECT_GE(droite, x + largeur - 4) << "the last sign ends its width";
        if (c.signesSeuls) {
            EXPECT_GE(haut, y - hauteur - 1);
            EXPECT_LE(bas, y);
            EXPECT_LE(haut, y - hauteur / 2) << "a sign is drawn at its size";
        }
    }
}

TEST(LargeurBarresRenvois, KindsTakeTheirWidthInQuarterPoints)
{
    const int16_t avant = GetResolution();
    const ReglagesGraphiques sauve = ReglagesGraphiquesCourants;
    InitReglagesGraphiques(&ReglagesGraphiquesCourants);
    // At 288 dpi the scaled width divided by 4 is the width in 1/288 inch.
    SetResolution(288);
    const int32_t attendu[11] = {0, 15, 3, 15, 17, 25, 45, 25, 45, 3, 0};
    for (uint32_t k = 0; k <= 10; k++)
        EXPECT_EQ(LargeurBarreGenre(1, nullptr, k), attendu[k]) << k;
    // At 72 dpi: 45 / 4 rounds down.
    SetResolution(72);
    EXPECT_EQ(LargeurBarreGenre(1, nullptr, 6), 11);
    EXPECT_EQ(LargeurBarreGenre(1, nullptr, 2), 0);

    SetResolution(288);
    PartitionHdl p = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(4, {4, 4}));
    auto ajoute = [&](int16_t mesure, int32_t position, int32_t style) {
        ASSERT_TRUE(AjouteRenvoiBrut(p, mesure, 0, position));
        GetRenvoi(p, (int16_t)(GetNbRenvois(p) - 1))->styleBarre = style;
    };
    ajoute(2, 0, 3);
    ajoute(2, 0, 4);
    ajoute(2, 1, 8); // after the header: not the bar's opening line
    ajoute(1, 3, 6); // ends bar 1, at the line before bar 2
    EXPECT_EQ(GetLargeurBarreRenvois(p, 2), 17);
    EXPECT_EQ(GetLargeurBarreRenvois(p, 1), 0);
    EXPECT_EQ(GetLargeurBarreRenvois(p, 3), 0);
    // A layout finds the marks by bar: the same widths, and a mark added
    // while the index lives counts.
    {
        IndexRenvoisMesures index(p);
        EXPECT_TRUE(IndexRenvoisMesuresActif(p));
        for (int16_t m = -1; m <= 5; m++)
            EXPECT_EQ(GetLargeurBarreRenvois(p, m), m == 2 ? 17 : 0) << m;
        ajoute(3, 0, 6);
        EXPECT_FALSE(IndexRenvoisMesuresActif(p));
        EXPECT_EQ(GetLargeurBarreRenvois(p, 3), 45);
    }
    EXPECT_FALSE(IndexRenvoisMesuresActif(p));
    DisposePartition(p);
    SetResolution(avant);
    ReglagesGraphiquesCourants = sauve;
}

TEST_F(DessinRenvois, StartRepeatDrawsItsDotsRightOfTheThinLine)
{
    PaneTest f(1, 4, LongRect{20, 380, 10, 190});
    PorteeHdl p = f.Portee(0);
    Renvoi r = Marque("");
    r.styleBarre = 6;
    const int32_t x = 100, haut = 50, bas = 82;
    DessineRenvoi(f.partition, p, &r, true, x, haut, (float)haut, (float)bas);
    WritePortArtifact("BreDessinRenvois_reprise.png", o.port, 400, 200);
    // Thick line at x, thin line 6 px right (22 quarter units), the dots
    // 2 px past the lines' width of 7: three columns 109 to 111.
    EXPECT_GT(Encre(o.port, x + 1, 60), 300u);
    EXPECT_GT(Encre(o.port, x + 6, 60), 0u);
    const int32_t milieu = (haut + bas) / 2; // dots 3 across, 2 above and below it
    auto colonnesEncrees = [&](int y) {
        int n = 0, premiere = -1;
        for (int c = x + 7; c < x + 20; c++)
            if (Encre(o.port, c, y) > 0) {
                n++;
                if (premiere < 0)
                    premiere = c;
            }
        return std::make_pair(n, premiere);
    };
    const auto dessus = colonnesEncrees(milieu - 2 - 3), dessous = colonnesEncrees(milieu + 2);
    EXPECT_EQ(dessus.first, 3);
    EXPECT_EQ(dessus.second, x + 9);
    EXPECT_EQ(dessous.first, 3);
    EXPECT_EQ(colonnesEncrees(milieu).first, 0); // the gap between them
    // Two more dots about the quarter lines on a staff that asks for them:
    // above the first (rows 53 to 55), below the third (76 to 78).
    for (int16_t doubles : {0, 1}) {
        (*p)->pointsDoubles = doubles;
        EraseRect(&o.port->portRect);
        DessineRenvoi(f.partition, p, &r, true, x, haut, (float)haut, (float)bas);
        EXPECT_EQ(colonnesEncrees(54).first, doubles ? 3 : 0);
        EXPECT_EQ(colonnesEncrees(77).first, doubles ? 3 : 0);
        EXPECT_EQ(colonnesEncrees(milieu - 2 - 3).first, 3);
    }
    WritePortArtifact("BreDessinRenvois_reprise_quatre.png", o.port, 400, 200);
    // A staff drawn at twice the score's size takes dots twice as large,
    // twice as far from the middle: 6 across, rows milieu - 10 to - 4.
    (*p)->pointsDoubles = 0;
    (*p)->taillePortee = (int16_t)(2 * GetTaillePorteePartition(f.partition));
    EraseRect(&o.port->portRect);
    DessineRenvoi(f.partition, p, &r, true, x, haut, (float)haut, (float)bas);
    WritePortArtifact("BreDessinRenvois_reprise_grande.png", o.port, 400, 200);
    EXPECT_NEAR(colonnesEncrees(milieu - 7).first, 6, 1);
    EXPECT_NEAR(colonnesEncrees(milieu + 7).first, 6, 1);
    EXPECT_EQ(colonnesEncrees(milieu - 2).first, 0);
}

// A thick line with curved ends: the line down the box's edge, its ends
// curling away from the staff into the repeat (right of a left-edge line,
// left of a right-edge one) over the curve size, and nothing outside.
TEST_F(DessinRenvois, ACurvedThickLineCurlsItsEndsIntoTheRepeat)
{
    const Rect boite = {50, 100, 82, 160};
    const int16_t epaisse = 14, courbe = 40; // 3.5 and 10 pixels at 72 dpi
    struct Cas {
        const char *nom;
        void (*dessine)(Rect, int16_t, int16_t, int16_t, int16_t);
        int bord, sens; // the line's outer edge, the side it curls to
    };
    const Cas cas[] = {{"gauche", DessineBarreEpaisseCourbeGauche, 100, 1},
                       {"droite", DessineBarreEpaisseCourbeDroite, 159, -1}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EraseRect(&o.port->portRect);
        c.dessine(boite, 1, 1, epaisse, courbe);
        WritePortArtifact(std::string("BreDessinRenvois_courbe_") + c.nom + ".png", o.port, 400, 200);
        auto encre = [&](int dx, int y) { return Encre(o.port, c.bord + c.sens * dx, y); };
        // The line itself, over its thickness.
        EXPECT_GT(encre(1, 66), 300u);
        EXPECT_GT(encre(2, 66), 0u);
        EXPECT_EQ(encre(6, 66), 0u);
        // Each curl ends about the curve size past the line, beyond the
        // box's top and bottom.
        int haut = 0, bas = 0, dehors = 0;
        for (int dx = 5; dx <= 13; dx++)
            for (int dy = 3; dy <= 12; dy++) {
                haut += encre(dx, boite.top - dy) > 0;
                bas += encre(dx, boite.bottom + dy) > 0;
            }
        for (int y = 30; y < 105; y++)
            for (int dx = 2; dx <= 8; dx++)
                dehors += encre(-dx, y) > 0;
        EXPECT_GT(haut, 4) << "no curl at the top";
        EXPECT_GT(bas, 4) << "no curl at the bottom";
        EXPECT_EQ(dehors, 0) << "ink on the staff's side of the line";
        // Without a curve size the line ends square at the box.
        EraseRect(&o.port->portRect);
        c.dessine(boite, 1, 1, epaisse, 0);
        EXPECT_EQ(encre(8, boite.top - 6), 0u);
        EXPECT_GT(encre(1, 66), 300u);
    }
}

TEST_F(DessinRenvois, OnATablatureMarksStandOnItsLines)
{
    PaneTest f(1, 4, LongRect{20, 780, 40, 290});
    PorteeHdl p = f.Portee(0);
    TablaturePorteeHdl tab = CreeTablaturePortee(p, kFamilleFrettes);
    ASSERT_NE(tab, nullptr);
    (*tab)->options &= (uint8_t)~kTabOptionNotation; // the tablature alone
    InstalleTypePorteeTablature(p);
    f.Metriques();
    ASSERT_EQ((*p)->type, kPorteeTablature);
    const int32_t hauteur = GetHauteurTablature(p, 0);
    ASSERT_GT(hauteur, 0);
    // A repeat's line runs down the tablature's lines; a text's baseline
    // stands 8 points above them.
    const Renvoi reprise = *GetModeleRenvoi(3);
    ASSERT_EQ(reprise.styleBarre, 6);
    LongRect l, t;
    CalculeRectsRenvoi(true, true, f.partition, p, &reprise, &l, &t);
    EXPECT_EQ(l.top, 0);
    EXPECT_EQ(l.bottom, hauteur);
    const Renvoi fine = *GetModeleRenvoi(13);
    ASSERT_STREQ(fine.texte, "Fine");
    CalculeRectsRenvoi(true, true, f.partition, p, &fine, &l, &t);
    EXPECT_EQ(t.bottom, -8 + fine.decalageV);
    // With standard notation shown too the texts are left out.
    Offscreen32 o(400, 200);
    auto encre = [&]() {
        uint32_t n = 0;
        for (int y = 0; y < 200; y++)
            for (int c = 0; c < 400; c++)
                n += Encre(o.port, c, y) > 0;
        return n;
    };
    DessineRenvoi(f.partition, p, &fine, true, 200, 100, 100.0f, (float)(100 + hauteur));
    EXPECT_GT(encre(), 10u);
    (*tab)->options |= kTabOptionNotation;
    EraseRect(&o.port->portRect);
    DessineRenvoi(f.partition, p, &fine, true, 200, 100, 100.0f, (float)(100 + hauteur));
    EXPECT_EQ(encre(), 0u);
}

TEST_F(DessinRenvois, PlainAndHiddenKindsLeaveTheLineToTheStaff)
{
    PaneTest f(1, 4, LongRect{20, 380, 10, 190});
    PorteeHdl p = f.Portee(0);
    auto encre = [&]() {
        uint32_t n = 0;
        for (int y = 0; y < 200; y++)
            for (int c = 0; c < 400; c++)
                n += Encre(o.port, c, y) > 0;
        return n;
    };
    for (int32_t style : {0, 1}) {
        EraseRect(&o.port->portRect);
        Renvoi r = Marque("");
        r.styleBarre = style;
        DessineRenvoi(f.partition, p, &r, true, 100, 50, 50.0f, 82.0f);
        EXPECT_EQ(encre(), 0u) << style;
        DessineRenvoi(f.partition, p, &r, false, 100, 50, 50.0f, 82.0f);
        EXPECT_GT(encre(), 0u) << style;
    }
    // The other kinds draw at once in the staff.
    for (int32_t style = 2; style <= 9; style++) {
        EraseRect(&o.port->portRect);
        Renvoi r = Marque("");
        r.styleBarre = style;
        DessineRenvoi(f.partition, p, &r, true, 100, 50, 50.0f, 82.0f);
        EXPECT_GT(encre(), 0u) << style;
    }
}

// While a page is laid out, every staff shows mark texts and volta
// brackets, unless some staff asks for them: then only the staves that
// ask do; bar lines that marks supply are drawn on every staff.
TEST_F(DessinRenvois, DuringPageLayoutOnlyChosenStavesShowMarkTexts)
{
    PaneTest f(2, 4, LongRect{20, 780, 100, 290});
    PorteeHdl p = f.Portee(0);
    Offscreen32 o(800, 300);
    const Rect pane = {100, 20, 290, 780};
    DessineContenuPaneDansPort(f.doc, o.port, &pane); // places the staves
    ASSERT_GE(PlaceRenvoi(f.partition, 13, 0, false, false), 0); // "Fine" ending bar 0
    ASSERT_GE(PlaceRenvoi(f.partition, 9, 1, true, false), 0);   // a volta over bar 1
    ASSERT_GE(PlaceRenvoi(f.partition, 10, 1, false, false), 0);
    const int16_t x = 300, y = 150;
    auto encre = [&]() {
        uint32_t n = 0;
        for (int v = 0; v < 300; v++)
            for (int c = 0; c < 800; c++)
                n += Encre(o.port, c, v) > 0;
        return n;
    };
    // The texts of bar line 1 and the brackets, as drawn now.
    auto dessine = [&]() {
        EraseRect(&o.port->portRect);
        uint8_t barre = 9;
        const Boolean ligne = DessineRenvoisMesure(f.partition, p, 1, false, &barre, x, y);
        DessineVoltasPortee(p, 0, 0, 0, GetDebutMesure(f.partition, 4));
        EXPECT_FALSE(ligne);
        EXPECT_EQ(barre, 0);
        return encre();
    };
    const uint32_t hors = dessine();
    EXPECT_GT(hors, 20u) << "outside page layout every staff shows its marks";
    (*f.partition)->pageEnDessin = 1;
    EXPECT_EQ(dessine(), hors) << "no staff asks: every staff shows them";
    (*f.Portee(1))->renvoisEnPage = 1;
    EXPECT_EQ(dessine(), 0u) << "another staff asks";
    (*p)->renvoisEnPage = 1;
    EXPECT_EQ(dessine(), hors);
    (*p)->renvoisEnPage = 0;
    // A final bar line ending bar 0 still draws on a staff without marks.
    ASSERT_GE(PlaceRenvoi(f.partition, 2, 0, false, false), 0);
    EraseRect(&o.port->portRect);
    EXPECT_TRUE(DessineRenvoisMesure(f.partition, p, 1, false, nullptr, x, y));
    EXPECT_GT(encre(), 0u);
    (*f.partition)->pageEnDessin = 0;
}

TEST_F(DessinRenvois, VoltaBracketRunsAboveTheTextsFromStartToEnd)
{
    PaneTest f(1, 4, LongRect{20, 780, 100, 290});
    PorteeHdl p = f.Portee(0);
    Offscreen32 o(800, 300);
    const Rect pane = {100, 20, 290, 780};
    DessineContenuPaneDansPort(f.doc, o.port, &pane); // places the staff
    auto ajoute = [&](int16_t mesure, int32_t position, int32_t genre, const char *texte) {
        ASSERT_TRUE(AjouteRenvoiBrut(f.partition, mesure, genre, position));
        Renvoi *r = GetRenvoi(f.partition, (int16_t)(GetNbRenvois(f.partition) - 1));
        strcpy(r->texte, texte);
        r->style = GetModeleRenvoi(9)->style;
        r->condition = 3;
        r->passages[0] = 1;
    };
    ajoute(1, 1, kRenvoiDebutVolta, "$[$#");
    ajoute(2, 3, kRenvoiFinVolta, "$]");
    for (const char *fin : {"$]", "x"}) {
        strcpy(GetRenvoi(f.partition, 1)->texte, fin);
        EraseRect(&o.port->portRect);
        DessineVoltasPortee(p, 0, 0, 0, GetDebutMesure(f.partition, 4));
        WritePortArtifact(std::string("BreDessinRenvois_volta_") + (fin[0] == '$' ? "crochet" : "ouvert") + ".png",
                          o.port, 800, 300);
        Rect debut, finTexte;
        GetRectTexteRenvoiPortee(f.partition, p, 0, GetRenvoi(f.partition, 0), 1, &debut);
        GetRectTexteRenvoiPortee(f.partition, p, 0, GetRenvoi(f.partition, 1), 2, &finTexte);
        ASSERT_LT(debut.left, finTexte.right);
        const int y = debut.top - 7;
        for (int c = debut.left + 1; c < finTexte.right - 1; c++)
            ASSERT_GT(Encre(o.port, c, y), 0u) << fin << " " << c;
        EXPECT_EQ(Encre(o.port, debut.left - 3, y), 0u);
        EXPECT_EQ(Encre(o.port, finTexte.right + 3, y), 0u);
        // The start's arm goes down at its left; the closing arm only with
        // "$]" in the end text.
        EXPECT_GT(Encre(o.port, debut.left, debut.top + 5), 0u);
        if (fin[0] == '$')
            EXPECT_GT(Encre(o.port, finTexte.right, debut.top + 5), 0u);
        else
            EXPECT_EQ(Encre(o.port, finTexte.right, debut.top + 5), 0u);
    }
    // Drawn from the bar after the volta (a page's next system starting
    // there), nothing of the bracket shows, not even its closing arm.
    strcpy(GetRenvoi(f.partition, 1)->texte, "$]");
    EraseRect(&o.port->portRect);
    DessineVoltasPortee(p, 0, 0, GetDebutMesure(f.partition, 3), GetDebutMesure(f.partition, 4));
    int encre = 0;
    for (int y = 0; y < 300; y++)
        for (int c = 0; c < 800; c++)
            encre += Encre(o.port, c, y) > 0;
    EXPECT_EQ(encre, 0);
}

// Voltas drawn while an index of the marks is alive (a page, an export)
// are those drawn without one: the partner of each mark, the rise over the
// notes it covers, and the brackets a window of the staff draws, for
// windows starting and ending on every bar, a volta without its end and an
// end without its start among them.
TEST_F(DessinRenvois, VoltasDrawnThroughTheMarksIndexAreThoseDrawnWithout)
{
    const int16_t kMesures = 10;
    PaneTest f(1, kMesures, LongRect{20, 780, 100, 290});
    PorteeHdl p = f.Portee(0);
    // Quarter notes climbing and falling, so that each bar has a height.
    std::vector<ElementTest> notes;
    for (int k = 0; k < 4 * kMesures; k++)
        notes.push_back(ElementTest{(int8_t)(60 + (k * 7) % 24), 40320, 0});
    AjouteElements(p, notes);
    f.Metriques();
    Offscreen32 o(800, 300);
    const Rect pane = {100, 20, 290, 780};
    DessineContenuPaneDansPort(f.doc, o.port, &pane); // places the staff
    auto ajoute = [&](int16_t mesure, int32_t position, int32_t genre, const char *texte) {
        ASSERT_TRUE(AjouteRenvoiBrut(f.partition, mesure, genre, position));
        Renvoi *r = GetRenvoi(f.partition, (int16_t)(GetNbRenvois(f.partition) - 1));
        strcpy(r->texte, texte);
        r->style = GetModeleRenvoi(9)->style;
        r->condition = 3;
        r->passages[0] = 1;
    };
    ajoute(0, 3, kRenvoiFinVolta, "$]");
    ajoute(1, 1, kRenvoiDebutVolta, "$[$#");
    ajoute(2, 3, kRenvoiFinVolta, "$]");
    ajoute(3, 1, kRenvoiDebutVolta, "$[$#");
    ajoute(3, 3, kRenvoiFinVolta, "$]");
    ajoute(4, 1, kRenvoiDebutVolta, "$[$#");
    ajoute(6, 3, kRenvoiFinVolta, "$]");
    ajoute(8, 1, kRenvoiDebutVolta, "$[$#");
    ajoute(9, 3, kRenvoiFinVolta, "$]");
    TrieRenvois(f.partition, -1);

    auto rects = [&]() {
        std::vector<int16_t> v;
        for (int16_t i = 0; i < GetNbRenvois(f.partition); i++) {
            Rect t;
            GetRectTexteRenvoiPortee(f.partition, p, 0, GetRenvoi(f.partition, i), GetRenvoi(f.partition, i)->mesure,
                                     &t);
            v.insert(v.end(), {t.top, t.left, t.bottom, t.right});
        }
        return v;
    };
    auto pixels = [&](int a, int b) {
        EraseRect(&o.port->portRect);
        DessineVoltasPortee(p, 0, 0, GetDebutMesure(f.partition, a), GetDebutMesure(f.partition, b));
        std::vector<uint32_t> v;
        for (int y = 0; y < 300; y++)
            for (int c = 0; c < 800; c++)
                v.push_back(Encre(o.port, c, y));
        return v;
    };
    const std::vector<int16_t> seuls = rects();
    std::vector<std::vector<uint32_t>> sans;
    for (int a = 0; a <= kMesures; a++)
        for (int b = a; b <= kMesures; b++)
            sans.push_back(pixels(a, b));
    IndexRenvoisMesures index(f.partition);
    ASSERT_TRUE(IndexRenvoisMesuresActif(f.partition));
    EXPECT_EQ(rects(), seuls);
    size_t n = 0, encre = 0;
    for (int a = 0; a <= kMesures; a++)
        for (int b = a; b <= kMesures; b++, n++) {
            const std::vector<uint32_t> avec = pixels(a, b);
            EXPECT_TRUE(avec == sans[n]) << "bars " << a << " to " << b;
            encre += (size_t)std::count_if(avec.begin(), avec.end(), [](uint32_t e) { return e > 0; });
        }
    EXPECT_GT(encre, 0u);
}

// A volta start without its end: the bracket runs to the end of its bar's
// notes (less 3 points) when voltas reach the bar's end, else 17 points past
// the text's left.
TEST_F(DessinRenvois, AVoltaStartAloneReachesTheEndOfItsBar)
{
    PaneTest f(1, 4, LongRect{20, 780, 100, 290});
    PorteeHdl p = f.Portee(0);
    Offscreen32 o(800, 300);
    const Rect pane = {100, 20, 290, 780};
    DessineContenuPaneDansPort(f.doc, o.port, &pane); // places the staff
    ASSERT_TRUE(AjouteRenvoiBrut(f.partition, 1, kRenvoiDebutVolta, 1));
    Renvoi *r = GetRenvoi(f.partition, 0);
    strcpy(r->texte, "$[$#");
    r->style = GetModeleRenvoi(9)->style;
    r->condition = 3;
    r->passages[0] = 1;
    Rect texte;
    GetRectTexteRenvoiPortee(f.partition, p, 0, r, 1, &texte);
    const int y = texte.top - 7;
    const int32_t finNotes =
        GetPositionMesure(f.partition, 1) + GetDebutNotesMesure(f.partition, 1) + GetLargeurNotesMesure(f.partition, 1);
    for (uint8_t jusquAuBout : {1, 0}) {
        SCOPED_TRACE((int)jusquAuBout);
        ReglagesGraphiquesCourants.ExtendParts = jusquAuBout;
        EraseRect(&o.port->portRect);
        DessineVoltasPortee(p, 0, 0, 0, GetDebutMesure(f.partition, 4));
        if (jusquAuBout)
            WritePortArtifact("BreDessinRenvois_volta_seule.png", o.port, 800, 300);
        int droite = -1;
        for (int c = texte.left; c < 800; c++)
            if (Encre(o.port, c, y) > 0)
                droite = c;
        const int attendu = jusquAuBout ? finNotes - 3 : texte.left + 17;
        EXPECT_NEAR(droite, attendu, 1.5) << "text left " << texte.left;
        EXPECT_GT(Encre(o.port, texte.left, texte.top + 5), 0u) << "the opening arm";
    }
}

// A staff that shows its group's tablature below its lines repeats the dots
// of a repeat sign on the tablature's lines, in the middle of its height.
TEST_F(DessinRenvois, RepeatDotsRepeatOnALinkedTablature)
{
    PaneTest f(1, 4, LongRect{20, 780, 40, 290});
    PorteeHdl p = f.Portee(0);
    Offscreen32 o(800, 300);
    const Rect pane = {40, 20, 290, 780};
    DessineContenuPaneDansPort(f.doc, o.port, &pane); // places the staff
    const int16_t x = 300, y = (int16_t)GetHautRenvoisPortee(p);
    struct Cas {
        int32_t style;
        int premiere, derniere; // columns where the dots may stand, from x
    };
    const Cas cas[] = {{6, 7, 20}, {8, -20, -1}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.style);
        while (GetNbRenvois(f.partition) > 0)
            SupprimeRenvoi(f.partition, 0, false);
        ASSERT_TRUE(AjouteRenvoiBrut(f.partition, c.style == 6 ? 1 : 0, 0, c.style == 6 ? 0 : 3));
        GetRenvoi(f.partition, 0)->styleBarre = c.style;
        for (Boolean tablature : {false, true}) {
            SCOPED_TRACE((int)tablature);
            if (tablature) {
                TablaturePorteeHdl tab = CreeTablaturePortee(p, kFamilleFrettes);
                ASSERT_NE(tab, nullptr);
                // The tablature well below the staff's lines.
                (*tab)->espacementResolution = (uint16_t)(y - (*p)->bornes.top + 20);
            }
            ASSERT_EQ((*p)->type, kPorteeStandard);
            const int32_t haut = tablature ? (*p)->bornes.top + (*GetTablaturePortee(p))->espacementResolution : y + 20;
            const int32_t hauteur = tablature ? GetHauteurTablature(p, 0) : 30;
            ASSERT_GT(hauteur, 10);
            EraseRect(&o.port->portRect);
            EXPECT_TRUE(DessineRenvoisMesure(f.partition, p, 1, false, nullptr, x, y));
            if (tablature)
                WritePortArtifact(std::string("BreDessinRenvois_tablature_liee_") + std::to_string(c.style) + ".png",
                                  o.port, 800, 300);
            // Dots 3 across, 2 above and below the tablature's middle.
            const int32_t milieu = haut + hauteur / 2;
            auto colonnes = [&](int v) {
                int n = 0;
                for (int col = x + c.premiere; col <= x + c.derniere; col++)
                    n += Encre(o.port, col, v) > 0;
                return n;
            };
            EXPECT_EQ(colonnes(milieu - 2 - 2), tablature ? 3 : 0);
            EXPECT_EQ(colonnes(milieu + 3), tablature ? 3 : 0);
            EXPECT_EQ(colonnes(milieu), 0);
            // Nothing else on the tablature: no second bar line.
            uint32_t ailleurs = 0;
            for (int v = haut; v < haut + hauteur; v++)
                for (int col = x - 40; col < x + 40; col++)
                    if (col < x + c.premiere || col > x + c.derniere)
                        ailleurs += Encre(o.port, col, v) > 0;
            EXPECT_EQ(ailleurs, 0u);
        }
        SupprimeTablaturePortee(p);
    }
}

// A staff that draws its own choice of lines bounds a mark's line by its
// highest and lowest lines; the texts stand 4 points above the highest.
TEST_F(DessinRenvois, OnAStaffOfChosenLinesMarksSpanItsLines)
{
    PaneTest f(1, 4, LongRect{20, 780, 40, 290});
    PorteeHdl p = f.Portee(0);
    (*p)->type = kPorteeGraphique;
    const float e = (*p)->interligneFenetre;
    ASSERT_GT(e, 0.0f);
    struct Cas {
        std::vector<int16_t> lignes;
        int16_t haute, basse;
    };
    const Cas cas[] = {{{-2, 0, 2, 6}, 6, -2}, {{3}, 3, 3}, {{}, 4, 0}};
    const Renvoi reprise = *GetModeleRenvoi(3);
    const Renvoi fine = *GetModeleRenvoi(13);
    for (const Cas &c : cas) {
        memset((*p)->lignes, 0, sizeof (*p)->lignes);
        for (int16_t position : c.lignes)
            (*p)->lignes[position + 5] = 1;
        LongRect l, t;
        CalculeRectsRenvoi(true, true, f.partition, p, &reprise, &l, &t);
        EXPECT_EQ(l.top, -lroundf(c.haute * e)) << c.haute;
        EXPECT_EQ(l.bottom, -lroundf(c.basse * e)) << c.basse;
        CalculeRectsRenvoi(true, true, f.partition, p, &fine, &l, &t);
        EXPECT_EQ(t.bottom, -lroundf(c.haute * e) - 4 + fine.decalageV) << c.haute;
    }
    // A standard staff keeps its usual extent.
    (*p)->type = kPorteeStandard;
    LongRect l, t;
    CalculeRectsRenvoi(true, true, f.partition, p, &reprise, &l, &t);
    EXPECT_EQ(l.top, -24);
    EXPECT_EQ(l.bottom, 0);
}

TEST_F(DessinRenvois, AMarkTextStandsOneLineSpaceAboveTheStaff)
{
    // A "Fine" on the second staff: its baseline five line spaces above the
    // bottom line, one above the top line, and the whole text inside the
    // staff's own band, so that the first staff of a window shows it too.
    PaneTest f(2, 4, LongRect{20, 780, 40, 290});
    f.Metriques();
    PorteeHdl p = f.Portee(1);
    Offscreen32 o(800, 300);
    const Rect pane = {40, 20, 290, 780};
    DessineContenuPaneDansPort(f.doc, o.port, &pane); // places the staves
    const int16_t i = PlaceRenvoi(f.partition, 13, 1, false, true); // Fine, the palette's model
    ASSERT_GE(i, 0);
    LongRect ligne, texte;
    GetRectsRenvoiMesure(f.doc, p, i, &ligne, &texte);
    ASSERT_GT(texte.right, texte.left);
    const float f1 = (*p)->interligneFenetre;
    const int32_t bas = (*p)->bornes.top + (*p)->ligneBaseFenetre;
    const int32_t haut = bas - (int32_t)lroundf(4 * f1);
    EXPECT_NEAR((double)texte.bottom, (double)(haut - f1), 1.0);
    EXPECT_GE(texte.top, (*p)->bornes.top);
    // An overlay line of the mark covers the staff's lines.
    EXPECT_NEAR((double)ligne.top, (double)haut, 1.0);
    EXPECT_EQ(ligne.bottom, bas);
    EraseRect(&o.port->portRect);
    DessineContenuPaneDansPort(f.doc, o.port, &pane);
    WritePortArtifact("BreDessinRenvois_fine.png", o.port, 800, 300);
    // Ink at the text's height near its bar, none in the rows above it.
    auto encre = [&](int32_t y0, int32_t y1) {
        uint32_t n = 0;
        for (int32_t y = y0; y < y1; y++)
            for (int32_t c = texte.left - 4; c < texte.right + 4; c++)
                n += Encre(o.port, c, y) > 0;
        return n;
    };
    EXPECT_GT(encre(texte.top, texte.bottom + 1), 20u) << texte.left << "," << texte.top << " " << texte.right << ","
                                                        << texte.bottom;
    EXPECT_EQ(encre(texte.top - 12, texte.top - 2), 0u);
}

TEST_F(DessinRenvois, TheDialogPlatesAndTheDragMarkerShip)
{
    const char *build = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(build, nullptr);
    FixeDossierInstallation(build);
    InitPreferencesJeuxIcones();
    ChargeImagesInterface();
    for (int16_t n : {316, 910, 911})
        ASSERT_GE(GetIndexImageInterface(n, 1), 0) << n;
    // A missing picture paints its whole rectangle black; a plate is pale
    // and shows its repeat sign at its own end.
    const Rect plate = {10, 10, 70, 300};
    for (int16_t n : {910, 911}) {
        EraseRect(&o.port->portRect);
        DessineImage(&plate, n, true, 100, 100);
        WritePortArtifact("BreDessinRenvois_plaque_" + std::to_string(n) + ".png", o.port, 400, 200);
        EXPECT_LT(Encre(o.port, 155, 40), 120u) << n;
        uint32_t gauche = 0, droite = 0;
        for (int y = 20; y < 60; y++)
            for (int c = 0; c < 20; c++) {
                gauche += Encre(o.port, 14 + c, y) > 200;
                droite += Encre(o.port, 276 + c, y) > 200;
            }
        EXPECT_EQ(n == 911, gauche > 20) << n;
        EXPECT_EQ(n == 910, droite > 20) << n;
    }
    // The marker: a blue ring round a dot, clear between them, centred 4
    // pixels into the icon, where the drag tool puts the point it marks.
    EraseRect(&o.port->portRect);
    const Rect marque = {100, 100, 116, 116};
    DessineImage(&marque, 316, false, 100, 100);
    EXPECT_GT(Encre(o.port, 104, 104), 300u);
    EXPECT_EQ(Encre(o.port, 106, 104), 0u);
    EXPECT_GT(Encre(o.port, 107, 104), 200u);
    EXPECT_GT(Encre(o.port, 104, 101), 200u);
    EXPECT_EQ(Encre(o.port, 110, 110), 0u);
}

class PageRenvois : public PagesImpression {
protected:
    int NbMesures() const override { return 8; }
};

TEST_F(PageRenvois, AMarkTextIsDrawnAboveItsSystem)
{
    ASSERT_GE(PlaceRenvoi(partition, 3, 1, true, true), 0);   // start repeat at bar 2
    ASSERT_GE(PlaceRenvoi(partition, 13, 1, false, true), 0); // Fine ending bar 2
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    CalculeMiseEnPageDocument(doc);
    (*partition)->modeAffichage = kVueMiseEnPage;
    nbPages = GetNbPages(partition);
    PlacePagesCanevas(doc);
    PlacePagesFenetre(doc, false);
    Offscreen32 o(kLargeur, kHauteur);
    doc->offscreenDocument = o.port;
    MiseEnPagePage(doc, 1, 1, nbPages);
    WritePortArtifact("BreDessinRenvois_page.png", o.port, kLargeur, kHauteur);
    // The first system ends with bar 2: "Fine" stands one line space above
    // its upper staff, at its right end.
    PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
    const ElementPageMep *systeme = nullptr;
    for (int16_t k = 0; k < GetNbElementsPage(page) && !systeme; k++)
        if (GetElementPage(page, k)->genre == kElementSysteme)
            systeme = GetElementPage(page, k);
    ASSERT_NE(systeme, nullptr);
    ASSERT_EQ(systeme->finMesure, 2);
    const PorteeSysteme *p = (const PorteeSysteme *)*systeme->portees;
    const int haut = p[0].rectEcran.top + p[0].ligneBase - 24; // the top line
    uint32_t encre = 0, plusHaut = 0;
    for (int y = haut - 40; y < haut - 4; y++)
        for (int x = systeme->rectEcran.right - 40; x < systeme->rectEcran.right; x++)
            if (Encre(o.port, x, y) > 200) {
                encre++;
                plusHaut += y < haut - 6 - 16;
            }
    EXPECT_GT(encre, 30u);
    EXPECT_EQ(plusHaut, 0u) << "the text's baseline is 6 pixels above the top line";
}

// While a page is drawn, a staff that asks for the marks shows them and
// the others do not; the page drawing says it is under way only while it
// runs.
TEST_F(PageRenvois, APageShowsMarkTextsOnlyOnTheStavesThatAskWhenItsSystemSaysSo)
{
    ASSERT_GE(PlaceRenvoi(partition, 13, 1, false, true), 0); // Fine ending bar 2
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    CalculeMiseEnPageDocument(doc);
    (*partition)->modeAffichage = kVueMiseEnPage;
    nbPages = GetNbPages(partition);
    PlacePagesCanevas(doc);
    PlacePagesFenetre(doc, false);
    Offscreen32 o(kLargeur, kHauteur);
    doc->offscreenDocument = o.port;
    auto encre = [&]() {
        EraseRect(&o.port->portRect);
        MiseEnPagePage(doc, 1, 1, nbPages);
        EXPECT_EQ((*partition)->pageEnDessin, 0);
        uint32_t n = 0;
        for (int y = 0; y < kHauteur; y++)
            for (int x = 0; x < kLargeur; x++)
                n += Encre(o.port, x, y) > 200;
        return n;
    };
    const uint32_t toutes = encre();
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        (*GetPortee(partition, i))->renvoisEnPage = i == 0;
    const uint32_t premiere = encre();
    EXPECT_GT(premiere, 20u) << "the first staff asks for its marks";
    EXPECT_LT(premiere + 20, toutes) << "the second staff does not";
}

// A page stretches a bar's notes and not its header: a text set halfway
// along the notes of its bar stays halfway along them on the page.
TEST_F(PageRenvois, AMarkTextKeepsItsPlaceAgainstTheNotesOnThePage)
{
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    const int16_t mesure = 1;
    const int32_t notes = ((const EltMesure *)*(*partition)->tablesMesures[0])[mesure].largeurNotes;
    ASSERT_GT(notes, 20);
    const int16_t i = PlaceRenvoi(partition, 11, mesure, true, true); // a segno over the first note
    ASSERT_GE(i, 0);
    GetRenvoi(partition, i)->decalageH = (int16_t)EchelleResolutionInverse(notes / 2);
    const Renvoi segno = *GetRenvoi(partition, i);
    CalculeMiseEnPageDocument(doc);
    (*partition)->modeAffichage = kVueMiseEnPage;
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    const int32_t notesPage = GetLargeurNotesMesure(partition, mesure);
    ASSERT_GT(std::abs(notesPage - notes), 8) << "the page stretches the bar's notes";
    LongRect ligne, texte;
    CalculeRectsRenvoi(true, false, partition, GetPortee(partition, 0), &segno, &ligne, &texte);
    EXPECT_NEAR(texte.left, GetDebutNotesMesure(partition, mesure) + notesPage / 2, 2);
}

}  // namespace bre_dessin_renvois_test
