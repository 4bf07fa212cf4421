// Note heads, rest and note figures, ledger lines, dot positions and the
// ambitus range: glyphs read back from a recorded legacy picture, ledger
// lines and heads from the pixels of an offscreen.
#include "TetesNotes.h"

#include "DessinTestSupport.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "DrawText.h"
#include "FiguresNotes.h"
#include "ActionsPictureTestSupport.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "MouseKeys.h"
#include "PngArtifacts.h"
#include "PorteeStandard.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "Resources.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "Hampes.h"
#include "TeloTypes.h"

#include "TablesMesures.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace tetes_notes_test {

namespace {

// A treble staff at resolution 72, music size 96 (line spacing 8), bottom
// line at y 160, ledger lines reaching 2 points past the head and 4
// quarter points thick.
struct PorteeTetes {
    int16_t resolutionAvant = GetResolution();
    ReglagesGraphiques reglagesAvant = ReglagesGraphiquesCourants;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    PorteeTetes()
    {
        SetResolution(72);
        partition = PartitionAvecMesures({{4, 4}, {4, 4}});
        portee = NouvellePortee(partition, kPorteeStandard);
        (*portee)->taillePortee = 96;
        (*portee)->ligneBase = 160;
        (*portee)->procs.InitMetriques(portee);
        (*portee)->largeurTeteFenetre = 11.0f;
        (*portee)->debordLignesSupp = 2;
        CopieReglagesGraphiques(partition);
        ReglagesGraphiquesCourants.ReglagesLignes[3] = 4;
    }
    ~PorteeTetes()
    {
        DisposePartition(partition);
        ReglagesGraphiquesCourants = reglagesAvant;
        SetResolution(resolutionAvant);
    }
    int32_t Y(int8_t hauteur) const
    {
        EltPortee e;
        InitElement(&e, hauteur, 40320);
        uint8_t affichage;
        return (*portee)->procs.GetYNote(portee, 0, -1, &e, &affichage);
    }
    FigureNote Figure(int32_t valeur, int16_t points = 0) const
    {
        FigureNote f;
        memset(&f, 0, sizeof f);
        f.valeurBase = valeur;
        f.largeurTete = 11.0f;
        f.points = points;
        return f;
    }
};

// What a legacy picture recorded: the glyphs drawn (with the pen where each
// was drawn) and polygon bounds.
struct Enregistrement {
    std::string glyphes;
    std::vector<Point> positions;
    std::vector<Rect> polygones;
};

// Records what dessin draws into a legacy port and leaves the pen where
// the drawing left it in *pen.
template <typename F> Enregistrement Enregistre(F dessin, Point *pen = nullptr)
{
    Enregistrement r;
    EnregistreActions(
        dessin,
        [&](uint16_t op, const uint8_t *data, int32_t size) {
            if (op == kTeloPicLongText && size >= 6) {
                Point p;
                memcpy(&p, data, sizeof p);
                for (int32_t i = 0; i < data[4]; i++)
                    r.glyphes.push_back((char)data[5 + i]);
                r.positions.push_back(p);
            } else if (op >= kTeloPicFramePoly && op <= kTeloPicFramePoly + kTeloPicFill && size >= 10) {
                Rect b;
                memcpy(&b, data + 2, sizeof b);
                r.polygones.push_back(b);
            }
        },
        pen);
    return r;
}

std::string Octets(std::initializer_list<int> codes)
{
    std::string s;
    for (int c : codes)
        s.push_back((char)c);
    return s;
}

} // namespace

TEST(TetesNotes, GlyphShapesDrawTheirGlyphForEachValueAtThePoint)
{
    struct Cas {
        int16_t forme;
        uint8_t versBas;
        std::string attendu; // black, half, whole, double whole, quadruple whole
    } cas[] = {
        {0, 0, Octets({0xCF, 0xFA, 0x77, 0x57, 0xDD})},
        {31, 0, Octets({0xCF, 0xFA, 0x77, 0x57, 0xDD})},
        {-1, 1, Octets({0xCF, 0xFA, 0x77, 0x57, 0xDD})},
        {8, 1, Octets({0xCC, 0xCD, 0xF7, 0x57, 0xDD})},
        {8, 0, Octets({0xCA, 0xCB, 0xF5, 0x57, 0xDD})},
        {12, 1, Octets({0x9C, 0x9B, 0x9B, 0x57, 0xDD})},
        {12, 0, Octets({0x88, 0x9D, 0x9D, 0x57, 0xDD})},
        {26, 0, Octets({0xFA, 0x77, 0x57, 0x57, 0xDD})},
        {27, 0, Octets({0xCF, 0xCF, 0xCF, 0x57, 0xDD})},
    };
    // A dotted half passed as base value is not a half: it draws black.
    const int32_t valeurs[] = {40320, 80640, 161280, 322560, 645120};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.forme);
        Enregistrement r = Enregistre([&] {
            for (int32_t v : valeurs)
                DessineTeteNote(nullptr, c.forme, v, c.versBas, 100, 30, 40);
        });
        EXPECT_EQ(r.glyphes, c.attendu);
        for (Point p : r.positions)
            EXPECT_TRUE(p.h == 30 && p.v == 40) << p.h << "," << p.v;
    }
    Enregistrement pointe = Enregistre([] { DessineTeteNote(nullptr, 0, 120960, 0, 100, 30, 40); });
    EXPECT_EQ(pointe.glyphes, Octets({0xCF}));

    Point pen;
    Enregistrement rien = Enregistre([] { DessineTeteNote(nullptr, 7, 40320, 0, 100, 30, 40); }, &pen);
    EXPECT_TRUE(rien.glyphes.empty());
    EXPECT_TRUE(rien.polygones.empty());
    EXPECT_EQ(pen.h, 30);
    EXPECT_EQ(pen.v, 40);
}

TEST(TetesNotes, DrawnAndPictureShapesLeaveThePenWhereTheCallerContinues)
{
    PorteeTetes g; // head width 11 - 1 = 10 at 100 %, half height 5
    struct Cas {
        int16_t forme;
        uint8_t versBas;
        int32_t valeur;
        int16_t penH, penV;
        int16_t nbPolygones;
        Rect bornes; // top, left, bottom, right of the vertices
    } cas[] = {
        // Triangle pointing right: apex (x + 1 + w, y), height w + 2.
        {16, 0, 40320, 61, 60, 1, {54, 51, 66, 61}},
        // Pointing left: apex at x, pen 8 past it.
        {16, 1, 40320, 58, 60, 1, {54, 50, 66, 60}},
        // Square, stem up: W = w + 1; pen 10 past x.
        {5, 0, 40320, 60, 60, 1, {55, 50, 65, 61}},
        // Hollow square: W and w each lose 1, the pen keeps y - h + h'.
        {5, 1, 80640, 59, 59, 1, {56, 50, 65, 60}},
        // Trapezoid stem up from x + w/3.
        {14, 0, 40320, 63, 60, 1, {55, 53, 65, 66}},
        // Corner triangle and notched square end at their start point.
        {20, 0, 40320, 51, 55, 1, {55, 51, 65, 61}},
        {21, 1, 40320, 50, 55, 1, {55, 50, 65, 60}},
        // Picture shapes with no picture resource: nothing drawn, the pen at
        // the rectangle's right edge (moved by 1 when the stem is up).
        {15, 1, 40320, 60, 60, 0, {}},
        {15, 0, 40320, 61, 60, 0, {}},
        {22, 0, 40320, 61, 60, 0, {}},
        // Circled cross: the pen goes back to (x, y).
        {24, 0, 40320, 50, 60, 0, {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << "shape " << c.forme << " down " << (int)c.versBas);
        Point pen;
        Enregistrement r =
            Enregistre([&] { DessineTeteNote(g.portee, c.forme, c.valeur, c.versBas, 100, 50, 60); }, &pen);
        EXPECT_EQ(pen.h, c.penH);
        EXPECT_EQ(pen.v, c.penV);
        ASSERT_EQ((int)r.polygones.size(), c.nbPolygones);
        if (c.nbPolygones) {
            const Rect &b = r.polygones[0];
            EXPECT_EQ(b.top, c.bornes.top);
            EXPECT_EQ(b.left, c.bornes.left);
            // A polygon's box is exclusive on the right and at the bottom.
            EXPECT_EQ(b.bottom - 1, c.bornes.bottom);
            EXPECT_EQ(b.right - 1, c.bornes.right);
        }
    }
}

TEST(TetesNotes, BlackHeadIsFilledAndHalfHeadHollow)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    const int16_t resolution = GetResolution();
    SetResolution(72);
    Offscreen32 o(120, 80);
    ASSERT_NE(o.port, nullptr);
    SelectPoliceMusique(nullptr, 192); // a line spacing of 16
    DessineTeteNote(nullptr, 0, 40320, 0, 100, 20, 40);
    DessineTeteNote(nullptr, 0, 80640, 0, 100, 70, 40);
    const int16_t w = LargeurSymboleMusique(0xCF);
    WritePortArtifact("TetesNotes_noire_blanche.png", o.port, 120, 80);
    SetResolution(resolution);
    EXPECT_GT(Encre(o.port, 20 + w / 2, 40), 600u);
    EXPECT_LT(Encre(o.port, 70 + w / 2, 40), 60u);
    EXPECT_GT(Encre(o.port, 71, 40) + Encre(o.port, 72, 40) + Encre(o.port, 73, 40), 300u); // its rim
}

TEST(TetesNotes, LedgerLinesRunFromTheNoteToTheStaff)
{
    struct Cas {
        int8_t hauteur;
        int16_t lignesVisibles[5]; // -1 ends
        std::vector<int> avecLigne, sansLigne;
    } cas[] = {
        // E6, three ledger lines above the staff, none on the top line.
        {88, {0, 1, 2, 3, 4}, {104, 112, 120}, {128, 100, 108, 116}},
        // C4, one below.
        {60, {0, 1, 2, 3, 4}, {168}, {160, 176}},
        // A staff drawing only its middle line: F5 sits two spacings
        // above it and gets ledger lines on positions 4 and 3.
        {77, {2, -1}, {128, 136}, {144, 120}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE((int)c.hauteur);
        PorteeTetes g;
        for (int16_t l = -5; l <= 10; l++)
            SetLignePorteeVisible(g.portee, l, 0);
        for (int16_t l : c.lignesVisibles) {
            if (l < 0)
                break;
            SetLignePorteeVisible(g.portee, l, 1);
        }
        Offscreen32 o(100, 220);
        ASSERT_NE(o.port, nullptr);
        const int32_t y = g.Y(c.hauteur);
        FigureNote f = g.Figure(40320);
        int16_t xAlt = 0;
        // Shape 7 draws no head: only the ledger lines are inked.
        DessineFigureNote(g.portee, 0, 50, (int16_t)y, &f, 2, 0, 1, c.hauteur, 100, 7, 0, 0, 0, &xAlt, 0, 0, 0);
        WritePortArtifact("TetesNotes_lignes_supp.png", o.port, 100, 220);
        // Each line runs from x - 2 over the head width plus twice 2.
        for (int ligne : c.avecLigne) {
            SCOPED_TRACE(ligne);
            EXPECT_GT(Encre(o.port, 49, ligne), Encre(o.port, 49, ligne - 1));
            EXPECT_GT(Encre(o.port, 49, ligne), Encre(o.port, 49, ligne + 1));
            EXPECT_GT(Encre(o.port, 49, ligne), 300u);
            EXPECT_GT(Encre(o.port, 62, ligne), 300u);
            EXPECT_LT(Encre(o.port, 46, ligne), 30u);
            EXPECT_LT(Encre(o.port, 64, ligne), 30u);
        }
        for (int ligne : c.sansLigne)
            EXPECT_LT(Encre(o.port, 49, ligne), 30u) << ligne;
    }
}

TEST(TetesNotes, RestsDrawTheGlyphOfTheirValue)
{
    PorteeTetes g;
    struct Cas {
        int32_t valeur;
        uint8_t ancienSoupir;
        std::string attendu;
    } cas[] = {
        {322560, 0, Octets({0xD0})},
        {161280, 0, Octets({0xB7})},
        {80640, 0, Octets({0xEE})},
        {40320, 0, Octets({0xCE})},
        {40320, 1, Octets({0xD5})},
        {20160, 0, Octets({0xE4})},
        {10080, 0, Octets({0xC5})},
        {5040, 0, Octets({0xA8})},
        {2520, 0, Octets({0xF4})},
        {1260, 0, Octets({0xE4, 0xE4, 0xE4, 0xE4, 0xE4})},
        {630, 0, Octets({0xE4, 0xE4, 0xE4, 0xE4, 0xE4, 0xE4})},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.valeur);
        ReglagesGraphiquesCourants.AncienSoupir = c.ancienSoupir;
        FigureNote f = g.Figure(c.valeur);
        Enregistrement r = Enregistre([&] {
            DessineFigureNote(g.portee, 0, 50, 144, &f, 2, 0, 1, -1, 100, 0, 0, 0, 0, nullptr, 0, 0, 0);
        });
        EXPECT_EQ(r.glyphes, c.attendu);
    }
    ReglagesGraphiquesCourants.AncienSoupir = 0;

    // A rest with a head shape is a whole rest without dots; hidden rests
    // draw nothing and lose their dots.
    FigureNote f = g.Figure(40320, 1);
    Enregistrement forme = Enregistre([&] {
        DessineFigureNote(g.portee, 0, 50, 144, &f, 2, 0, 1, -1, 100, 3, 0, 0, 0, nullptr, 0, 0, 0);
    });
    EXPECT_EQ(forme.glyphes, Octets({0xB7}));
    EXPECT_EQ(f.points, 0);
    f = g.Figure(40320, 1);
    (*g.portee)->cacheSilences = 1;
    Enregistrement cache = Enregistre([&] {
        DessineFigureNote(g.portee, 0, 50, 144, &f, 2, 0, 1, -1, 100, 0, 0, 0, 0, nullptr, 0, 0, 0);
    });
    EXPECT_TRUE(cache.glyphes.empty());
    EXPECT_EQ(f.points, 0);
    (*g.portee)->cacheSilences = 0;

    // The bar-filling rest of a multi-bar kind sits in the middle of its
    // bar, whose notes start at x; the other bar-filling kinds draw nothing
    // here.
    f = g.Figure(-1);
    Enregistrement mesure = Enregistre([&] {
        DessineFigureNote(g.portee, 0, 50, 144, &f, 2, 0, 1, -3, 100, 0, 0, 0, 1, nullptr, 0, 0, 0);
    });
    ASSERT_EQ(mesure.glyphes, Octets({0xD4}));
    ASSERT_GT(GetDebutNotesMesureBrut(g.partition, 0), 0);
    EXPECT_EQ(mesure.positions[0].h,
              50 - GetDebutNotesMesureBrut(g.partition, 0) + GetLargeurMesure(g.partition, 0) / 2 - 7);
    EXPECT_EQ(mesure.positions[0].v, 145);
    Enregistrement autre = Enregistre([&] {
        DessineFigureNote(g.portee, 0, 50, 144, &f, 2, 0, 1, -2, 100, 0, 0, 0, 1, nullptr, 0, 0, 0);
    });
    EXPECT_TRUE(autre.glyphes.empty());

    // Two dots after a quarter rest in a space: 12/6 points after the
    // glyph, then 12/6 between them.
    f = g.Figure(40320, 2);
    Enregistrement points = Enregistre([&] {
        DessineFigureNote(g.portee, 0, 50, 148, &f, 2, 0, 1, -1, 100, 0, 0, 0, 0, nullptr, 0, 0, 0);
    });
    ASSERT_EQ(points.glyphes, Octets({0xCE, '.', '.'}));
    EXPECT_EQ(points.positions[0].v, 149);
    EXPECT_EQ(points.positions[1].v, 149);
    EXPECT_GE(points.positions[1].h, points.positions[0].h + 2);
    EXPECT_GE(points.positions[2].h, points.positions[1].h + 2);
}

TEST(TetesNotes, WholeRestGetsAShortLedgerLineOnlyAwayFromTheStaff)
{
    PrepareMusique();
    PorteeTetes g;
    struct Cas {
        int16_t y;
        bool ligne;
    } cas[] = {
        {144, false}, // hangs from the third line
        {112, true},  // above the top line
        {176, true},  // below the bottom line
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.y);
        Offscreen32 o(100, 220);
        ASSERT_NE(o.port, nullptr);
        FigureNote f = g.Figure(161280);
        DessineFigureNote(g.portee, 0, 50, c.y, &f, 2, 0, 1, -1, 100, 0, 0, 0, 0, nullptr, 0, 0, 0);
        // The ledger starts 2 left of the rest, 6 above its y.
        uint32_t encre = 0;
        for (int dy = -8; dy <= -4; dy++)
            encre += Encre(o.port, 49, c.y + dy);
        EXPECT_EQ(encre > 300u, c.ligne) << encre;
    }
}

TEST(TetesNotes, NoteDotsGoIntoTheSpaceAndTheShiftMovesPastTheHead)
{
    PorteeTetes g;
    struct Cas {
        int16_t y;
        uint8_t dessous;
        int32_t yPoints; // shape 7 leaves the pen at (x, y + 1)
    } cas[] = {
        {144, 0, 141}, // on a line: up half a spacing
        {144, 1, 149}, // below the head
        {148, 0, 149}, // in a space: at the head's height
        {148, 1, 157}, // a whole spacing down
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.y << " " << (int)c.dessous);
        FigureNote f = g.Figure(40320, 1);
        int16_t xAlt = -1;
        Enregistre([&] {
            DessineFigureNote(g.portee, 0, 50, c.y, &f, 2, 0, 1, 67, 100, 7, 0, c.dessous, 0, &xAlt, 3, -1, 0);
        });
        EXPECT_EQ(f.xPoints, 50 + 2 + 3);
        EXPECT_EQ(f.yPoints, c.yPoints - 1);
        EXPECT_EQ(xAlt, 0);
    }
    // An accidental with the shift byte moves x past the head and places the
    // accidental a head width left of it.
    FigureNote f = g.Figure(40320);
    int16_t xAlt = 0, x = 0;
    Enregistre([&] {
        x = DessineFigureNote(g.portee, 0, 50, 144, &f, 1, 1, 1, 67, 100, 0, 0, 0, 0, &xAlt, 0, 0, 0);
    });
    EXPECT_EQ(x, 61);
    EXPECT_EQ(xAlt, 50);
    // A head in parentheses: "(" before it and ")" after its width, a
    // spacing lower than the head.
    Enregistrement parentheses = Enregistre([&] {
        DessineFigureNote(g.portee, 0, 50, 144, &f, 1, 0, 1, 67, 100, 0, 0, 0, 0, &xAlt, 0, 0, 1);
    });
    ASSERT_EQ(parentheses.glyphes, Octets({'(', 0xCF, ')'}));
    EXPECT_EQ(parentheses.positions[0].v, 152);
    EXPECT_EQ(parentheses.positions[1].v, 145);
    EXPECT_EQ(parentheses.positions[2].h, 61);
    EXPECT_EQ(parentheses.positions[2].v, 152);

    // Without the draw byte only the position is computed and the stem
    // bounding box grown over the head.
    HampeXMax = HampeYMax = -999999;
    HampeXMin = HampeYMin = 999999;
    Enregistrement rien = Enregistre([&] {
        x = DessineFigureNote(g.portee, 0, 50, 144, &f, 1, 1, 0, 67, 100, 0, 0, 0, 0, &xAlt, 0, 0, 0);
    });
    EXPECT_EQ(x, 61);
    EXPECT_TRUE(rien.glyphes.empty());
    EXPECT_FLOAT_EQ(HampeXMin, 50);
    EXPECT_FLOAT_EQ(HampeXMax, 72);
    EXPECT_FLOAT_EQ(HampeYMin, 144);
    EXPECT_FLOAT_EQ(HampeYMax, 144);
}

TEST(TetesNotes, AmbitusCountsNotesAndFiguresButNotRests)
{
    PorteeTetes g;
    int16_t bas = 0, haut = 0;
    GetAmbitusGroupe(g.portee, &bas, &haut);
    EXPECT_EQ(bas, 9999);
    EXPECT_EQ(haut, -1);

    EltPortee e;
    InitElement(&e, -1, 40320);
    ASSERT_GE(InsereElementAuTempsSimple(g.portee, &e, 0, 0, 0), 0);
    // Only rests: nothing drawn, the range stays cached.
    (*g.portee)->ambitusMontre = 1;
    Enregistrement rien = Enregistre([&] { DessineAmbitus(g.partition, g.portee, 40); });
    EXPECT_TRUE(rien.glyphes.empty());
    EXPECT_EQ((*g.portee)->ambitusCalcule, 1);
    EXPECT_EQ((*g.portee)->ambitusBas, 9999);

    InitElement(&e, 67, 40320);
    const int32_t i = InsereElementAuTempsSimple(g.portee, &e, 40320, 0, 0);
    ASSERT_GE(i, 0);
    InitElement(&e, 60, 40320);
    ASSERT_GE(InsereElementAuTempsSimple(g.portee, &e, 80640, 0, 0), 0);
    // A figure a tenth above the note counts with its offset.
    ASSERT_GE(GetOuCreeAttributsElement(g.portee, i), 0);
    AttributsElement *a = GetAttributsElementIndex(g.portee, i);
    ASSERT_NE(a, nullptr);
    a->chiffres[0].utilise = 1;
    a->chiffres[0].numero = 16;
    GetAmbitusGroupe(g.portee, &bas, &haut);
    EXPECT_EQ(bas, 60);
    EXPECT_EQ(haut, 83);

    // Once computed, the range is drawn: a head for each end.
    (*g.portee)->ambitusCalcule = 0;
    Enregistrement deux = Enregistre([&] { DessineAmbitus(g.partition, g.portee, 40); });
    EXPECT_EQ(std::count(deux.glyphes.begin(), deux.glyphes.end(), (char)0xCF), 2);
    EXPECT_EQ((*g.portee)->ambitusBas, 60);
    EXPECT_EQ((*g.portee)->ambitusHaut, 83);
}

// The two heads stand the score's half distance either side of the centre
// at the resolution drawn: on paper as far apart as on the screen.
TEST(TetesNotes, AmbitusHeadsKeepTheirDistanceAtPrintResolution)
{
    PorteeTetes g;
    EltPortee e;
    InitElement(&e, 60, 40320);
    ASSERT_GE(InsereElementAuTempsSimple(g.portee, &e, 0, 0, 0), 0);
    InitElement(&e, 72, 40320);
    ASSERT_GE(InsereElementAuTempsSimple(g.portee, &e, 40320, 0, 0), 0);
    (*g.portee)->ambitusMontre = 1;
    const int32_t demi = (*g.partition)->reglagesGraphiques.ReglagesAmbitus[1];
    for (int16_t resolution : {72, 300}) {
        SCOPED_TRACE(resolution);
        SetResolution(resolution);
        (*g.portee)->ambitusCalcule = 0;
        Enregistrement r = Enregistre([&] { DessineAmbitus(g.partition, g.portee, 400); });
        std::vector<int16_t> x;
        for (size_t i = 0; i < r.glyphes.size() && i < r.positions.size(); i++)
            if ((uint8_t)r.glyphes[i] == 0xCF)
                x.push_back(r.positions[i].h);
        ASSERT_EQ(x.size(), 2u);
        EXPECT_NEAR(x[1] - x[0], 2 * demi * resolution / 72, 2);
    }
    SetResolution(72);
}

TEST(TetesNotes, HeadOutlinePicturesFillTheirRectangle)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
    const int16_t fichier = OpenResFile(chemin.c_str());
    ASSERT_GT(fichier, 0) << chemin;
    // Black outlines are painted, hollow ones framed: the centre of the
    // rectangle tells them apart, and every outline inks its rectangle.
    struct Cas {
        int16_t numero;
        bool creuse;
    } cas[] = {{20000, false}, {20001, true},  {20002, false}, {20003, true},  {20004, false},
               {20005, true},  {20006, false}, {20007, true},  {20008, false}, {20009, true},
               {20010, false}, {20011, true},  {20012, false}, {20013, true},  {20014, false},
               {20015, true},  {20016, false}, {20017, false}, {20019, false}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.numero);
        Handle pic = GetPicture(c.numero);
        ASSERT_NE(pic, nullptr);
        Offscreen32 o(64, 48);
        ASSERT_NE(o.port, nullptr);
        Rect r = {8, 8, 40, 56}; // twice the 24 x 16 frame
        DrawPicture(pic, &r);
        ReleaseResource(pic);
        uint32_t encre = 0;
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 64; x++) {
                const bool dedans = x >= 8 && x < 56 && y >= 8 && y < 40;
                if (!dedans) {
                    EXPECT_LT(Encre(o.port, x, y), 100u) << x << "," << y;
                }
                encre += Encre(o.port, x, y) > 300;
            }
        EXPECT_GT(encre, 60u);
        EXPECT_EQ(Encre(o.port, 32, 24) > 300, !c.creuse);
    }
    EXPECT_EQ(GetPicture(20018), nullptr);
    CloseResFile(fichier);
}

// A picture head (the diamond of shape 22) is drawn, inside the head's
// rectangle grown by one unit and nowhere else.
TEST(TetesNotes, PictureHeadsAreDrawnInTheirRectangle)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
    const int16_t fichier = OpenResFile(chemin.c_str());
    ASSERT_GT(fichier, 0) << chemin;
    PorteeTetes g;
    Offscreen32 o(120, 100);
    ASSERT_NE(o.port, nullptr);
    DessineTeteNote(g.portee, 22, 40320, 0, 100, 50, 60);
    int dedans = 0, ailleurs = 0;
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 120; x++) {
            const bool encre = Encre(o.port, x, y) > 100;
            if (x >= 48 && x <= 67 && y >= 52 && y <= 67)
                dedans += encre;
            else
                ailleurs += encre;
        }
    EXPECT_GT(dedans, 40);
    EXPECT_EQ(ailleurs, 0);
    CloseResFile(fichier);
}

}  // namespace tetes_notes_test
