// Two-bar and four-bar repeat signs: the cached pictures read back as the
// actions of their legacy recording, and the sign drawn into a recording
// port with its count.
#include "RepetitionsMesures.h"

#include "ActionsPictureTestSupport.h"
#include "BREPOBJ.h"
#include "DrawText.h"
#include "LegacyPort.h"
#include "ModeleTestSupport.h"
#include "PngArtifacts.h"
#include "SDESSIN.h"
#include "MusiqueTestSupport.h"
#include "Portees.h"
#include "QuickDrawText.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"
#include "Shapes.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace repetitions_mesures_test {

namespace {

// Boxes of the filled shapes found in a picture, kept in the order they were recorded; the tests
// index them by that order.
struct Formes {
    std::vector<Rect> polygones, ovales;
};

// Walks the recorded actions and keeps the painted polygons and ovals, skipping every other
// opcode. A null handle, or a picture the walk cannot open, gives empty lists, so callers check
// the sizes before indexing.
Formes FormesPicture(Handle pic)
{
    Formes f;
    TeloLegacyPictWalk walk;
    if (!pic || !TeloOpenLegacyPictWalk(pic, &walk))
        return f;
    uint16_t op;
    const uint8_t *data;
    int32_t size;
    while (TeloNextLegacyPictAction(&walk, &op, &data, &size)) {
        Rect r;
        // Ten bytes come before the first point, two for the size and eight for the box, so 14 is
        // the least that holds one point.
        if (op == kTeloPicFramePoly + kTeloPicPaint && size >= 14) {
            // The extent of the points themselves (after the size word and
            // the box).
            r = Rect{32767, 32767, -32768, -32768};
            for (int32_t k = 10; k + 4 <= size; k += 4) {
                Point p;
                // Copied rather than cast, as the action data need not be aligned for a Point.
                memcpy(&p, data + k, sizeof p);
                r.top = std::min(r.top, p.v);
                r.left = std::min(r.left, p.h);
                r.bottom = std::max(r.bottom, p.v);
                r.right = std::max(r.right, p.h);
            }
            f.polygones.push_back(r);
        } else if (op == kTeloPicFrameOval + kTeloPicPaint && size >= 8) {
            memcpy(&r, data, sizeof r);
            f.ovales.push_back(r);
        }
    }
    return f;
}

::testing::AssertionResult Horizontal(const Rect &r, int gauche, int droite)
{
    // Only the sides are compared; on failure the real span is printed instead of a bare false.
    if (r.left == gauche && r.right == droite)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "spans " << r.left << ".." << r.right;
}

::testing::AssertionResult Cadre(const Rect &r, int l, int t, int d, int b)
{
    if (r.left == l && r.top == t && r.right == d && r.bottom == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}

// The draw call is what fills the cache, so the picture is asked for only after it, and a null
// staff must not prevent that.
TEST(RepetitionsMesures, TwoBarPictureIsBuiltOnceEvenWithoutStaff)
{
    GrafPort *port = OpenLegacyPort(100, 100);
    ASSERT_NE(port, nullptr);
    DessineRepetitionDeuxMesures(nullptr, 40, 40);
    Handle pic = GetPictureRepetition(2);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(qd.thePort, port); // the caller's port is current again

    Formes f = FormesPicture(pic);
    ASSERT_EQ(f.polygones.size(), 2u);
    // Both slashes are 530 units wide, the second shifted right by 200.
    EXPECT_TRUE(Horizontal(f.polygones[0], 150, 680));
    EXPECT_TRUE(Horizontal(f.polygones[1], 350, 880));
    EXPECT_EQ(f.polygones[0].top, 214);
    EXPECT_EQ(f.polygones[0].bottom, 632);
    ASSERT_EQ(f.ovales.size(), 2u);
    EXPECT_TRUE(Cadre(f.ovales[0], 242, 246, 362, 366));
    EXPECT_TRUE(Cadre(f.ovales[1], 700, 496, 820, 616));

    // A second draw at another place must reuse the cached picture: same handle, same size.
    const Size taille = GetHandleSize(pic);
    DessineRepetitionDeuxMesures(nullptr, 10, 10);
    EXPECT_EQ(GetPictureRepetition(2), pic);
    EXPECT_EQ(GetHandleSize(pic), taille);
    EXPECT_EQ(GetPictureRepetition(3), nullptr);
    CloseLegacyPort(port);
}

TEST(RepetitionsMesures, FourBarSlashesReachPastTheFrame)
{
    GrafPort *port = OpenLegacyPort(100, 100);
    ASSERT_NE(port, nullptr);
    DessineRepetitionQuatreMesures(nullptr, 0, 0);
    Formes f = FormesPicture(GetPictureRepetition(4));
    ASSERT_EQ(f.polygones.size(), 4u);
    // With a frame 1000 units wide, the outer slashes overhang it by 30 on the left and 40 on the
    // right.
    EXPECT_TRUE(Horizontal(f.polygones[0], -30, 500));
    EXPECT_TRUE(Horizontal(f.polygones[3], 510, 1040));
    ASSERT_EQ(f.ovales.size(), 2u);
    EXPECT_TRUE(Cadre(f.ovales[0], 62, 246, 182, 366));
    EXPECT_TRUE(Cadre(f.ovales[1], 870, 496, 990, 616));
    // The two signs are separate pictures.
    EXPECT_NE(GetPictureRepetition(2), GetPictureRepetition(4));
    CloseLegacyPort(port);
}

// A recorded piece of text with the pen position it was drawn from.
struct Texte {
    std::string texte;
    Point pen;
};

TEST(RepetitionsMesures, CountIsCentredAboveTheSign)
{
    PrepareMusique();
    const int16_t resolution = GetResolution();
    SetResolution(72);
    const ReglagesGraphiques avant = ReglagesGraphiquesCourants;
    InitReglagesGraphiques(&ReglagesGraphiquesCourants);
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    (*portee)->interligneFenetre = 8.0f;

    struct Cas {
        int16_t pourcentage;
        int16_t decalageSigne;
        int16_t haut; // top of the square the sign is drawn in
    };
    // 30 units at 100 %: half 15; the sign offset moves the square down.
    const Cas cas[] = {{100, 0, 85}, {100, 6, 91}, {0, 0, 100}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.pourcentage);
        // Entry 4 scales the sign, entry 1 shifts it vertically; at 0 % the square shrinks to the
        // point y = 100.
        ReglagesGraphiquesCourants.ReglagesNumero[4] = c.pourcentage;
        ReglagesGraphiquesCourants.ReglagesNumero[1] = c.decalageSigne;
        std::vector<Texte> textes;
        int16_t largeur = 0;
        EnregistreActions(
            [&] {
                DessineRepetitionDeuxMesures(portee, 200, 100);
                // Measured inside the recording, while the port still has the font, size and face
                // the count was drawn with.
                largeur = TextWidth("2", 0, 1);
                EXPECT_EQ(qd.thePort->txSize, 32 * 8 / 16); // count size 32/16 of a line spacing
                EXPECT_EQ(qd.thePort->txFace, 1);           // font 20 in bold by default
            },
            [&](uint16_t op, const uint8_t *data, int32_t size) {
                // Layout: four bytes of pen, a length byte, then the characters; 6 bytes means at
                // least one character.
                if (op == kTeloPicLongText && size >= 6) {
                    Texte t;
                    memcpy(&t.pen, data, sizeof t.pen);
                    t.texte.assign((const char *)data + 5, data[4]);
                    textes.push_back(t);
                }
            });
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_EQ(textes[0].texte, "2");
        // The sum is halved once, after the subtraction: a width of 9 gives 391 / 2 = 195, where
        // 200 - 9 / 2 would give 196.
        EXPECT_EQ(textes[0].pen.h, (200 + 200 - largeur) / 2);
        // The baseline sits 4 pixels above the square, so the three cases expect 81, 87 and 96.
        EXPECT_EQ(textes[0].pen.v, c.haut - 4);
    }
    DisposePartition(partition);
    ReglagesGraphiquesCourants = avant;
    SetResolution(resolution);
}

// Darkness of one pixel: 0 for white, 765 (3 x 255) for black. The port must be 32 bits deep, and
// x and y must lie inside it.
uint32_t Encre(GrafPtr port, int x, int y)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return 765u - (p[0] + p[1] + p[2]);
}

TEST(RepetitionsMesures, SignIsPaintedScaledIntoItsSquare)
{
    PrepareMusique();
    const int16_t resolution = GetResolution();
    // 30 units x 288 / 72 = 120 pixels; centred on 100, the square runs from 40 to 160.
    SetResolution(288); // a square of 120 pixels
    const ReglagesGraphiques avant = ReglagesGraphiquesCourants;
    InitReglagesGraphiques(&ReglagesGraphiquesCourants);
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    (*portee)->interligneFenetre = 32.0f;
    TeloFrameGrafPort.legacyQD = 0; // float drawing, in the scratch port too
    GrafPtr precedent = qd.thePort;
    GrafPtr port = CreeOffscreenProfondeur(200, 200, 32);
    ASSERT_NE(port, nullptr);
    _SetPort(port);
    // Clears the port first, so that ink found later comes from the sign.
    EraseRect(&port->portRect);
    DessineRepetitionDeuxMesures(portee, 100, 100);
    // Written before the checks, so a failing run still leaves an image to look at.
    WritePortArtifact("RepetitionsMesures_deux.png", port, 200, 200);
    // Square 40..160: the frame's 1000 units become 120 pixels.
    auto x = [](int v) { return 40 + v * 120 / 1000; };
    // Shape centres come from the boxes in the picture test: (242 + 362) / 2 = 302 and (246 + 366)
    // / 2 = 306, both landing on pixel 76. The same mapping serves x and y because the square is
    // centred on (100, 100).
    EXPECT_GT(Encre(port, x(302), x(306)), 600u); // first dot
    EXPECT_GT(Encre(port, x(760), x(556)), 600u); // second dot
    EXPECT_GT(Encre(port, x(415), x(423)), 600u); // middle of the first slash
    EXPECT_GT(Encre(port, x(615), x(423)), 600u); // middle of the second slash
    // Heights 900 and 100 lie outside the slashes' 214 to 632 and the dots' 246 to 616, so these
    // two spots must stay blank.
    EXPECT_LT(Encre(port, x(100), x(900)), 60u);  // below the first slash
    EXPECT_LT(Encre(port, x(900), x(100)), 60u);  // above the second dot
    // The earlier port is made current again before the offscreen is freed, so the current port
    // never points at released memory.
    _SetPort(precedent);
    LibereOffscreen(&port);
    DisposePartition(partition);
    ReglagesGraphiquesCourants = avant;
    SetResolution(resolution);
}

} // namespace

}  // namespace repetitions_mesures_test
