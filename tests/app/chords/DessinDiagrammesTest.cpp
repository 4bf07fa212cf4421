// Guitar chord diagrams as a person sees them: the grid, the nut or the
// base fret's number, finger dots and barrés in their fret spaces, the
// string marks above and the name below, mirrored for left-handed players,
// and a crossed box for a missing chord. The grid is found in the picture,
// not computed again.
#include "DessinDiagrammes.h"

#include "BreManches.h"
#include "MusiqueTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifact.h"
#include "Preferences.h"
#include "ReglagesGraphiques.h"
#include "Shapes.h"
#include "TextState.h"

#include <gtest/gtest.h>

#include <string.h>
#include <vector>

namespace dessin_diagrammes_test {

namespace {

const Rect kCadre = R(20, 20, 140, 160);

struct Trait {
    int debut, fin; // first and last pixel
    int Largeur() const { return fin - debut + 1; }
    int Milieu() const { return (debut + fin) / 2; }
};

class DessinDiagrammes : public ::testing::Test {
  protected:
    void SetUp() override
    {
        StartPixelTests();
        PrepareMusique();
        InitPreferences();
        InitReglagesGraphiques(&ReglagesGraphiquesCourants);
        port = NewOffscreen(160, 180);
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
    void Dessine(const char *nom, const char *marques, int8_t position, std::vector<DoigtAccord> doigts,
                 int16_t transposition = 0, const char *png = nullptr, int32_t manche = 0)
    {
        Fill(port, Grey(255));
        DefAccord def;
        memset(&def, 0, sizeof def);
        def.Nom = manche;
        snprintf(def.nom, sizeof def.nom, "%s", nom);
        DoigteDiagramme g;
        memset(&g, 0, sizeof g);
        memcpy(g.stringMarks, marques, 6);
        g.position = position;
        g.fingerCount = (int8_t)doigts.size();
        for (size_t k = 0; k < doigts.size(); k++)
            g.fingers[k] = doigts[k];
        const RGBColor noir = {0, 0, 0};
        DessineDiagrammeGuitare(&def, &g, transposition, &kCadre, true, &noir, &noir, &noir, 2);
        if (png)
            WritePngArtifact(port, png);
    }
    bool Sombre(int x, int y) const
    {
        const Px p = Get(port, x, y);
        return p.r + p.g + p.b < 3 * 128;
    }
    // The dark runs of row y inside the frame.
    std::vector<Trait> Ligne(int y) const
    {
        std::vector<Trait> t;
        for (int x = kCadre.left; x < kCadre.right; x++)
            if (Sombre(x, y)) {
                if (t.empty() || t.back().fin != x - 1)
                    t.push_back({x, x});
                else
                    t.back().fin = x;
            }
        return t;
    }
    // The fret lines: bands of rows dark over most of the grid's width.
    std::vector<Trait> Frettes() const
    {
        std::vector<Trait> bandes;
        for (int y = kCadre.top; y < kCadre.bottom; y++) {
            int n = 0;
            for (int x = kCadre.left; x < kCadre.right; x++)
                n += Sombre(x, y) ? 1 : 0;
            if (n < 60)
                continue;
            if (bandes.empty() || bandes.back().fin != y - 1)
                bandes.push_back({y, y});
            else
                bandes.back().fin = y;
        }
        // A barré is a band too, but far thicker than a line or the nut.
        std::vector<Trait> lignes;
        for (const Trait &b : bandes)
            if (b.Largeur() <= 8)
                lignes.push_back(b);
        return lignes;
    }
    // The middle row of fret space r.
    int Case(const std::vector<Trait> &f, int r) const { return (f[(size_t)r].fin + f[(size_t)r + 1].debut) / 2; }
    // The strings: the runs across the last fret space, which no finger
    // of these chords presses.
    std::vector<Trait> Cordes(const std::vector<Trait> &f) const { return Ligne(Case(f, 4)); }
    // Strings covered by a dot or a barré on row y: wider than a string.
    std::vector<int> Points(int y, const std::vector<Trait> &cordes) const
    {
        std::vector<int> s;
        for (const Trait &t : Ligne(y))
            for (size_t k = 0; k < cordes.size(); k++)
                if (t.Largeur() > cordes[k].Largeur() + 2 && t.debut <= cordes[k].Milieu() &&
                    cordes[k].Milieu() <= t.fin)
                    s.push_back((int)k);
        return s;
    }
    bool SombreDans(int gauche, int haut, int droite, int bas) const
    {
        for (int y = haut; y < bas; y++)
            for (int x = gauche; x < droite; x++)
                if (Sombre(x, y))
                    return true;
        return false;
    }

    GrafPort *port = nullptr;
};

const std::vector<DoigtAccord> kSolMajeur = {{2, 0, 0}, {1, 1, 1}, {2, 5, 5}};

} // namespace

TEST_F(DessinDiagrammes, AnOpenChordShowsTheNutItsDotsItsMarksAndItsName)
{
    Dessine("G", "210003", 1, kSolMajeur, 0, "DessinDiagrammes-G");
    const std::vector<Trait> f = Frettes();
    ASSERT_EQ(f.size(), 6u) << "six fret lines";
    EXPECT_GT(f[0].Largeur(), f[1].Largeur() + 1) << "the nut thickens the top line";
    const std::vector<Trait> cordes = Cordes(f);
    ASSERT_EQ(cordes.size(), 6u) << "six strings";
    EXPECT_TRUE(Points(Case(f, 0), cordes).empty());
    EXPECT_EQ(Points(Case(f, 1), cordes), std::vector<int>({1}));
    EXPECT_EQ(Points(Case(f, 2), cordes), std::vector<int>({0, 5}));
    for (size_t s = 0; s < 6; s++)
        EXPECT_TRUE(SombreDans(cordes[s].Milieu() - 3, kCadre.top, cordes[s].Milieu() + 4, f[0].debut - 1))
            << "the mark of string " << s;
    EXPECT_FALSE(SombreDans(kCadre.left, f[0].debut, cordes[0].debut - 10, f[5].fin))
        << "no fret number beside a nut";
    EXPECT_TRUE(SombreDans(cordes[0].fin, f[5].fin + 2, cordes[5].debut, kCadre.bottom)) << "the name below";
}

TEST_F(DessinDiagrammes, TheBaseFretAndTranspositionChooseTheNutOrTheFretNumber)
{
    struct Cas {
        int8_t position;
        int16_t transposition;
        bool sillet;
        int rangee; // row of the string-1 dot
    } cas[] = {{1, 0, true, 1}, {3, 0, false, 1}, {1, 1, true, 2}, {1, 2, false, 1}};
    for (const Cas &c : cas) {
        Dessine("G", "210003", c.position, kSolMajeur, c.transposition);
        const std::vector<Trait> f = Frettes();
        ASSERT_EQ(f.size(), 6u) << (int)c.position << "+" << c.transposition;
        const std::vector<Trait> cordes = Cordes(f);
        ASSERT_EQ(cordes.size(), 6u) << (int)c.position << "+" << c.transposition;
        EXPECT_EQ(f[0].Largeur() > f[1].Largeur() + 1, c.sillet) << (int)c.position << "+" << c.transposition;
        EXPECT_EQ(SombreDans(kCadre.left, f[0].debut, cordes[0].debut - 10, f[2].fin), !c.sillet)
            << "the fret number, " << (int)c.position << "+" << c.transposition;
        EXPECT_EQ(Points(Case(f, c.rangee), cordes), std::vector<int>({1}))
            << (int)c.position << "+" << c.transposition;
    }
}

TEST_F(DessinDiagrammes, ABarreSpansItsStringsAndLeftHandedNotationMirrorsTheStrings)
{
    Dessine("Gm", "134  1", 3, {{0, 0, 5}, {2, 1, 1}, {2, 2, 2}}, 0, "DessinDiagrammes-Gm");
    std::vector<Trait> f = Frettes();
    ASSERT_EQ(f.size(), 6u);
    std::vector<Trait> cordes = Cordes(f);
    ASSERT_EQ(cordes.size(), 6u);
    // The fret number "3" stands at the left; the barré is the row's one
    // long run.
    const std::vector<Trait> rangee = Ligne(Case(f, 0));
    ASSERT_FALSE(rangee.empty());
    const Trait barre = rangee.back();
    EXPECT_LT(barre.debut, cordes[0].debut);
    EXPECT_GT(barre.fin, cordes[5].fin);
    EXPECT_EQ(Points(Case(f, 2), cordes), std::vector<int>({1, 2}));

    Prefs.NotationGaucher = 1;
    Dessine("Gm", "134  1", 3, {{0, 0, 5}, {2, 1, 1}, {2, 2, 2}}, 0, "DessinDiagrammes-Gm-gaucher");
    f = Frettes();
    ASSERT_EQ(f.size(), 6u);
    cordes = Cordes(f);
    ASSERT_EQ(cordes.size(), 6u);
    EXPECT_EQ(Points(Case(f, 2), cordes), std::vector<int>({3, 4})) << "strings 1 and 2 seen from the right";
}

TEST_F(DessinDiagrammes, TheNeckGivesTheNumberOfStrings)
{
    MancheGuitare m;
    memset(&m, 0, sizeof m);
    m.id = 812;
    m.origin = 1;
    snprintf(m.name, sizeof m.name, "Ukulele");
    for (int16_t h : {69, 64, 60, 67})
        m.strings[m.stringCount++] = {h, 12, 0};
    ASSERT_TRUE(AjouteManche(&m));
    // C on a ukulele: the first string at fret 3.
    Dessine("C", "0003\0\0", 1, {{2, 3, 3}}, 0, "DessinDiagrammes-ukulele", 812);
    const std::vector<Trait> f = Frettes();
    ASSERT_EQ(f.size(), 6u);
    const std::vector<Trait> cordes = Cordes(f);
    ASSERT_EQ(cordes.size(), 4u) << "four strings";
    EXPECT_EQ(Points(Case(f, 2), cordes), std::vector<int>({3}));
    const int ecart = cordes[1].Milieu() - cordes[0].Milieu();
    EXPECT_NEAR(cordes[3].Milieu() - cordes[0].Milieu(), 3 * ecart, 2);
    // An unknown neck keeps six; the same width is shared by six instead
    // of four.
    Dessine("C", "X32010", 1, {{2, 1, 1}}, 0, nullptr, 813);
    const std::vector<Trait> six = Cordes(Frettes());
    ASSERT_EQ(six.size(), 6u);
    EXPECT_NEAR(4 * ecart, 6 * (six[1].Milieu() - six[0].Milieu()), 6);
    LibereManches();
}

TEST_F(DessinDiagrammes, ColourModePaintsDotsByThePitchTheyPlay)
{
    // A standard guitar: the strings from the first (high E) down.
    MancheGuitare m;
    memset(&m, 0, sizeof m);
    m.id = 0;
    snprintf(m.name, sizeof m.name, "Guitar");
    for (int16_t h : {64, 59, 55, 50, 45, 40})
        m.strings[m.stringCount++] = {h, 24, 0};
    ASSERT_TRUE(AjouteManche(&m));
    const std::vector<DoigtAccord> doMajeur = {{2, 1, 1}, {1, 2, 2}, {0, 4, 4}};
    auto colorees = [&]() {
        int n = 0;
        for (int y = kCadre.top; y < kCadre.bottom; y++)
            for (int x = kCadre.left; x < kCadre.right; x++) {
                const Px p = Get(port, x, y);
                n += p.r != p.g || p.g != p.b;
            }
        return n;
    };
    Prefs.ComposantesEnCouleur = 0;
    Dessine("C", "x  0 0", 1, doMajeur, 0, nullptr, 0);
    EXPECT_EQ(colorees(), 0) << "plain dots, no open-string dots";

    Prefs.ComposantesEnCouleur = 1;
    Dessine("C", "x  0 0", 1, doMajeur, 0, "DessinDiagrammes-C-colours", 0);
    const std::vector<Trait> f = Frettes();
    ASSERT_EQ(f.size(), 6u);
    const std::vector<Trait> cordes = Cordes(f);
    ASSERT_EQ(cordes.size(), 6u);
    // Fret 3 of the A string is a C: red.
    EXPECT_EQ(Get(port, cordes[1].Milieu(), Case(f, 2)), (Px{0, 0, 0xFF, 255}));
    // Fret 2 of the D string is an E.
    EXPECT_EQ(Get(port, cordes[2].Milieu(), Case(f, 1)), (Px{0x66, 0xBC, 0xFF, 255}));
    // The open G string gets a blue dot standing on the nut.
    bool bleu = false;
    for (int y = kCadre.top; y < f[0].debut && !bleu; y++)
        bleu = Get(port, cordes[3].Milieu(), y) == (Px{0xFF, 0xB8, 0x00, 255});
    EXPECT_TRUE(bleu) << "the open G";

    // By interval above the root: the root is black, the third and fifth
    // take their colours.
    Prefs.ComposantesEnCouleur = 2;
    Dessine("C", "x  0 0", 1, doMajeur, 0, nullptr, 0);
    EXPECT_EQ(Get(port, cordes[1].Milieu(), Case(f, 2)), (Px{0, 0, 0, 255}));
    EXPECT_EQ(Get(port, cordes[2].Milieu(), Case(f, 1)), (Px{0x52, 0x07, 0xAF, 255}));
    LibereManches();
}

TEST_F(DessinDiagrammes, ThePreviewDrawsAPianoRecordAsKeysAndAGuitarRecordAsAGrid)
{
    DiagrammeAccord d;
    memset(&d, 0, sizeof d);
    snprintf(d.def.nom, sizeof d.def.nom, "C");
    d.def.Alteration = 2;
    d.def.Septieme = d.def.Neuvieme = 2;
    d.def.Octave = 4;
    d.def.Nom = kManchePiano;
    DessineDiagrammeApercu(&kCadre, &d);
    int gris = 0;
    for (int y = kCadre.top; y < kCadre.bottom; y++)
        for (int x = kCadre.left; x < kCadre.right; x++)
            gris += Get(port, x, y) == Grey(0x80);
    EXPECT_GT(gris, 200) << "three grey keys";
    EXPECT_LT(Frettes().size(), 6u) << "no grid";

    Fill(port, Grey(255));
    d.def.Nom = 0;
    memcpy(d.stringMarks, "x  0 0", 6);
    d.position = 1;
    d.fingerCount = 1;
    d.fingers[0] = {1, 2, 2};
    DessineDiagrammeApercu(&kCadre, &d);
    EXPECT_EQ(Frettes().size(), 6u) << "the grid";
}

TEST_F(DessinDiagrammes, AMissingChordIsACrossedBoxAndThePortIsLeftAsItWas)
{
    TextFont(0);
    TextSize(9);
    PenSize(3, 3);
    const RGBColor rouge = {0xFFFF, 0, 0};
    RGBForeColor(&rouge);
    DessineDiagrammeGuitare(nullptr, nullptr, 0, &kCadre, true, nullptr, nullptr, nullptr, 2);
    const int cx = (kCadre.left + kCadre.right) / 2, cy = (kCadre.top + kCadre.bottom) / 2;
    EXPECT_TRUE(Sombre(kCadre.left + 1, cy)) << "the frame";
    EXPECT_TRUE(Sombre(kCadre.left + 11, kCadre.top + 1 + 10 * 140 / 120 + 1) ||
                Sombre(kCadre.left + 11, kCadre.top + 1 + 10 * 140 / 120))
        << "a diagonal";
    EXPECT_TRUE(SombreDans(cx - 8, cy - 12, cx + 8, cy + 12)) << "the question mark";
    EXPECT_FALSE(SombreDans(0, 0, kCadre.left, 180)) << "nothing outside the rectangle";
    PenState pen;
    GetPenState(&pen);
    EXPECT_EQ(pen.pnSize.h, 3);
    RGBColor c;
    GetForeColor(&c);
    EXPECT_EQ(c.red, 0xFFFF);
    EXPECT_EQ(c.green, 0);
    EXPECT_EQ(qd.thePort->txSize, 9.0f);
}

}  // namespace dessin_diagrammes_test
