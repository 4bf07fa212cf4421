// Short notation strings: the note values, dots and tuplets of the element
// list handed to the drawer, the shared settings, and what is drawn into an
// offscreen port with the music font: notes that take the width returned,
// an accidental alone drawn with a width of 0, and a "$(" field in a text.
#include "BreNotationTexte.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "ColorManager.h"
#include "MusiqueTestSupport.h"
#include "Offscreen.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace bre_notation_texte_test {

namespace {

const int kL = 400, kH = 120;

// A white 32-bit port at 72 per inch, the pen on a base line at (20, 80).
struct DessinNotation : ::testing::Test {
    GrafPtr port = nullptr, avant = nullptr;
    int16_t resolution = 0;
    void SetUp() override
    {
        PrepareMusique();
        ASSERT_EQ(PoliceMusiqueTrouvee, 1);
        resolution = GetResolution();
        SetResolution(72);
        port = CreeOffscreenProfondeur(kL, kH, 32);
        ASSERT_NE(port, nullptr);
        avant = qd.thePort;
        _SetPort(port);
        Efface();
    }
    void TearDown() override
    {
        _SetPort(avant);
        LibereOffscreen(&port);
        SetResolution(resolution);
    }
    void Efface()
    {
        ForeColor(33); // black
        EraseRect(&port->portRect);
        _MoveTo(20, 80);
    }
    // The port's pixel at (x, y), blue first.
    const uint8_t *Pixel(int x, int y) const
    {
        Rect bornes;
        uint32_t ligne;
        uint16_t profondeur;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &bornes, &ligne, &profondeur);
        return base + (size_t)y * ligne + (size_t)x * 4;
    }
    // Inked pixels, and the rightmost inked column (-1 when none).
    int32_t Encre(int *droite = nullptr, int32_t *rouges = nullptr) const
    {
        int32_t n = 0;
        if (droite)
            *droite = -1;
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kL; x++) {
                const uint8_t *p = Pixel(x, y);
                if (p[0] + p[1] + p[2] >= 600)
                    continue;
                n++;
                if (droite && x > *droite)
                    *droite = x;
                if (rouges && p[2] > 150 && p[1] < 80 && p[0] < 80)
                    (*rouges)++;
            }
        return n;
    }
    int16_t Plume() const
    {
        Point p;
        GetPen(&p);
        return p.h;
    }
};

} // namespace

TEST(NotationTexte, ValuesDotsAndTupletsGiveTheDurationsOfTheElementList)
{
    const struct {
        const char *texte;
        uint32_t duree;
    } cas[] = {
        {"8.", 30240}, {"4:3", 26880}, {"16..", 17640}, {"3", 40320}, {"0", 322560},
        {"1", 161280}, {"2:3:4", 107520}, {"128", 1260},
    };
    for (const auto &c : cas) {
        NotationTexte n;
        ASSERT_TRUE(AnalyseNotationTexte(c.texte, 1.0f, &n)) << c.texte;
        ASSERT_EQ(n.nb, 1) << c.texte;
        const EltPortee &e = *(const EltPortee *)*n.elements;
        EXPECT_EQ(e.duree, c.duree) << c.texte;
        EXPECT_EQ(e.hauteur, 60);
        LibereNotationTexte(&n);
    }
}

TEST(NotationTexte, SpacesAndPlusEndNotesAndSettingsApplyToTheirNote)
{
    NotationTexte n;
    ASSERT_TRUE(AnalyseNotationTexte("[8# 8b]+4R W3 G0 B V-5", 1.0f, &n));
    ASSERT_EQ(n.nb, 3);
    const EltPortee *e = (const EltPortee *)*n.elements;
    EXPECT_EQ(e[0].orthographe, 1);
    EXPECT_EQ(e[1].orthographe, 3);
    EXPECT_TRUE(e[0].drapeaux & kDrapeauLie);
    EXPECT_TRUE(e[1].drapeaux & kDrapeauLie) << "the beam goes on to the closing bracket";
    EXPECT_FALSE(e[2].drapeaux & kDrapeauLie);
    EXPECT_EQ(e[2].hauteur, kHauteurSilence);
    EXPECT_EQ(n.espaceW, 7);
    EXPECT_EQ(n.espaceG, 1);
    EXPECT_TRUE(n.joint);
    EXPECT_EQ(n.decalageV, -5);
    const ReglageNoteTexte *r = (const ReglageNoteTexte *)*n.reglages;
    EXPECT_EQ(r[0].codeNolet, 0);
    LibereNotationTexte(&n);

    ASSERT_TRUE(AnalyseNotationTexte("4:20 8:3:2 cFF0000", 1.0f, &n));
    ASSERT_EQ(n.nb, 2);
    r = (const ReglageNoteTexte *)*n.reglages;
    EXPECT_STREQ(r[0].marqueNolet, "/") << "a tuplet over 15 shows a slash";
    EXPECT_EQ(((const EltPortee *)*n.elements)[0].duree, 40320u * 2 / 15);
    EXPECT_EQ(r[1].drapeauxNolet, 3);
    EXPECT_EQ(r[1].codeNolet, 1022);
    EXPECT_STREQ(r[1].marqueNolet, "3:2");
    EXPECT_EQ(n.couleur, 0xFF0000u);
    LibereNotationTexte(&n);
}

TEST_F(DessinNotation, NotesAreDrawnAcrossTheWidthReturnedAndThePenEndsAfterThem)
{
    const int32_t une = DessineNotationTexte("4", 1.0f);
    int droite = 0;
    const int32_t encre = Encre(&droite);
    EXPECT_GT(encre, 20) << "no note drawn";
    EXPECT_GT(une, 0);
    EXPECT_EQ(Plume(), 20 + une);
    EXPECT_LE(droite, 20 + une);

    Efface();
    const int32_t deux = DessineNotationTexte("4 4", 1.0f);
    EXPECT_GT(deux, une + 6) << "a second note and the gap";
    EXPECT_GT(Encre(), encre * 3 / 2);
    Efface();
    EXPECT_EQ(DessineNotationTexte("4 4 v-8", 1.0f), deux + 8) << "the shift's size counts";
    EXPECT_EQ(Plume(), 20 + deux) << "the text goes on level";

    // A dotted note, a sharp before its note and a red note each draw
    // more than, or otherwise than, the plain one.
    Efface();
    DessineNotationTexte("4.", 1.0f);
    EXPECT_GT(Encre(), encre);
    Efface();
    EXPECT_GT(DessineNotationTexte("4#", 1.0f), une);
    Efface();
    DessineNotationTexte("4cFF0000", 1.0f);
    int32_t rouges = 0;
    const int32_t rouge = Encre(nullptr, &rouges);
    EXPECT_GT(rouges, rouge / 3) << "the note is red";
    WritePortArtifact("NotationTexte-notes", port, kL, kH);
}

// The notes go to the rhythm drawer of texts: eighths in brackets share a
// beam across the gap between their stems where two flagged eighths leave
// it white, a head shape letter changes the head, and B draws the flag as
// strokes.
TEST_F(DessinNotation, BracketsBeamTheNotesAndLettersChooseHeadsAndFlags)
{
    // The inked columns of the top row of the ink: a beam fills the row
    // from stem to stem, flags only touch it.
    auto colonnesDuHaut = [&]() {
        auto encre = [&](int x, int y) {
            const uint8_t *p = Pixel(x, y);
            return p[0] + p[1] + p[2] < 300;
        };
        int haut = -1;
        for (int y = 0; y < kH && haut < 0; y++)
            for (int x = 0; x < kL; x++)
                if (encre(x, y)) {
                    haut = y;
                    break;
                }
        int n = 0;
        for (int x = 0; haut >= 0 && x < kL; x++)
            n += encre(x, haut) || encre(x, haut + 1);
        return n;
    };
    DessineNotationTexte("8 8", 1.0f);
    const int sans = colonnesDuHaut();
    WritePortArtifact("NotationTexte-croches", port, kL, kH);
    Efface();
    DessineNotationTexte("8 16 32 64 S3 8 32", 1.0f);
    WritePortArtifact("NotationTexte-crochets", port, kL, kH);
    Efface();
    DessineNotationTexte("[8 8]", 1.0f);
    WritePortArtifact("NotationTexte-ligature", port, kL, kH);
    EXPECT_GT(colonnesDuHaut(), sans + 5) << "a beam joins the stems";

    Efface();
    DessineNotationTexte("4", 1.0f);
    const int32_t ronde = Encre();
    Efface();
    DessineNotationTexte("4hc", 1.0f);
    WritePortArtifact("NotationTexte-tete", port, kL, kH);
    EXPECT_NE(Encre(), ronde) << "another head shape";

    Efface();
    DessineNotationTexte("8", 1.0f);
    const int32_t crochet = Encre();
    Efface();
    DessineNotationTexte("8B", 1.0f);
    EXPECT_NE(Encre(), crochet) << "a straight flag";
}

// A line offset is room after its note, drawn as such: the next note
// stands that much further right (or closer); an underscore ties the note
// to the next with an arc under the heads, below any ink of the untied
// pair, between the two heads.
TEST_F(DessinNotation, ALineOffsetSpacesTheNextNoteAndAnUnderscoreTiesIt)
{
    // The lowest inked row and the rightmost inked column.
    auto bas = [&]() {
        for (int y = kH - 1; y >= 0; y--)
            for (int x = 0; x < kL; x++) {
                const uint8_t *p = Pixel(x, y);
                if (p[0] + p[1] + p[2] < 450)
                    return y;
            }
        return -1;
    };
    const int32_t largeur = DessineNotationTexte("4 4", 1.0f);
    int droite = 0;
    Encre(&droite);
    const int basSeul = bas();
    const struct {
        const char *texte;
        int32_t ecart;
    } cas[] = {{"4L9 4", 9}, {"4l3 4", 3}, {"4-4 4", -4}, {"4L0 4", 0}};
    for (const auto &c : cas) {
        Efface();
        EXPECT_EQ(DessineNotationTexte(c.texte, 1.0f), largeur + c.ecart) << c.texte;
        int d = 0;
        Encre(&d);
        EXPECT_EQ(d, droite + c.ecart) << c.texte << ": the second note moves by the offset";
    }
    Efface();
    EXPECT_EQ(DessineNotationTexte("4_ 4", 1.0f), largeur) << "a tie takes no room";
    WritePortArtifact("NotationTexte-liaison", port, kL, kH);
    EXPECT_GT(bas(), basSeul + 1) << "no tie under the heads";
    // The arc's lowest ink lies between the heads, not under one of them.
    int gauche = kL, fin = -1;
    const int y = bas();
    for (int x = 0; x < kL; x++) {
        const uint8_t *p = Pixel(x, y);
        if (p[0] + p[1] + p[2] < 450) {
            gauche = std::min(gauche, x);
            fin = x;
        }
    }
    EXPECT_GT(gauche, 20 + 3);
    EXPECT_LT(fin, droite - 3);
    Efface();
    DessineNotationTexte("4 4_", 1.0f);
    EXPECT_EQ(bas(), basSeul) << "the last note has no next note to tie to";
}

TEST_F(DessinNotation, AnAccidentalAloneIsDrawnAndGivesNoWidth)
{
    EXPECT_EQ(DessineNotationTexte("#", 1.0f), 0);
    EXPECT_GT(Encre(), 10) << "no sharp drawn";
    Efface();
    EXPECT_EQ(DessineNotationTexte("", 1.0f), 0);
    EXPECT_EQ(DessineNotationTexte("zz", 1.0f), 0);
    EXPECT_EQ(Encre(), 0) << "no accidental, nothing drawn";
}

TEST_F(DessinNotation, ATextFieldDrawsItsNotesBetweenTheWords)
{
    StyleTexte style = {};
    style.police = 0;
    style.taille = 12;
    style.face = kFaceFondTransparent;
    const Rect r = {20, 10, 100, 390};
    const char sans[] = "Lento = 60";
    const int32_t l0 = DessineTexteChamps(&style, sans, (int32_t)strlen(sans), &r, nullptr, nullptr, nullptr, 1.0f);
    const int32_t e0 = Encre();
    Efface();
    const char avec[] = "Lento $(4) = 60";
    int16_t hauteur = 0;
    const int32_t l1 = DessineTexteChamps(&style, avec, (int32_t)strlen(avec), &r, &hauteur, nullptr, nullptr, 1.0f);
    WritePortArtifact("NotationTexte-champ", port, kL, kH);
    EXPECT_GT(l1, l0 + 10) << "the note widens the line";
    EXPECT_GT(Encre(), e0 + 20) << "no note drawn in the text";
    EXPECT_GE(hauteur, 54 + 16) << "the line is as tall as the note";
}

}  // namespace bre_notation_texte_test
