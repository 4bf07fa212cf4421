// The grey thumbnail format: the stream bytes of small pictures, the sizes
// a picture must have, runs that would pass the last pixel, and a picture
// encoded and decoded again.
#include "BreApercuGris.h"

#include "Memory.h"
#include "Offscreen.h"
#include "OffscreenWorlds.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "ColorManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_apercu_gris_test {

namespace {

std::vector<uint8_t> Code(const std::vector<uint8_t> &niveaux)
{
    Handle h = NewHandleMem(0, kTagApercuGris);
    CodeNiveauxGris(niveaux.data(), niveaux.size(), h);
    std::vector<uint8_t> o((const uint8_t *)*h, (const uint8_t *)*h + GetHandleSize(h));
    DisposeHandleMem(h);
    return o;
}

// The levels of a decoded picture (its grey value over 17).
std::vector<int> Niveaux(GrafPort *image)
{
    Rect r;
    uint32_t ligne = 0;
    uint16_t profondeur = 0;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(image, &r, &ligne, &profondeur);
    std::vector<int> n;
    for (int y = 0; y < r.bottom - r.top; y++)
        for (int x = 0; x < r.right - r.left; x++)
            n.push_back(base[(size_t)y * ligne + (size_t)x * 4] / 17);
    return n;
}

GrafPort *Decode(const std::vector<uint8_t> &o) { return DecodeApercuGrisOctets(o.data(), o.size()); }

// A picture of the size from a text of bits.
std::vector<uint8_t> Image(uint8_t hauteur, uint8_t largeur, const std::string &bits)
{
    std::vector<uint8_t> o = {hauteur, 0, largeur, 0};
    for (size_t i = 0; i < bits.size(); i++) {
        if (i % 8 == 0)
            o.push_back(0);
        if (bits[i] == '1')
            o.back() |= (uint8_t)(0x80 >> (i % 8));
    }
    return o;
}

} // namespace

TEST(GreyThumbnail, ChangesAndRunsHaveTheirBits)
{
    const struct {
        std::vector<uint8_t> niveaux, octets;
    } cas[] = {
        {{15, 15, 15, 15}, {0x90}},         // run of 4: "1001"
        {{14, 14, 14}, {0x74}},             // -1 "011", run of 2 "101"
        {{15, 15, 15, 15, 15}, {0xE8}},     // run of 5: "11" (bit 0), "101" (bit 2)
        {{0}, {0x40, 0x00, 0x80}},          // -15: "01", 14 zeros, "1"
        {{12, 15}, {0x48, 0x40}},           // -3 "01001", +3 "00001"
    };
    for (const auto &c : cas)
        EXPECT_EQ(Code(c.niveaux), c.octets) << c.niveaux.size();
}

TEST(GreyThumbnail, SizesMustBePositiveAndRunsStopAtTheLastPixel)
{
    for (const std::vector<uint8_t> &h : {std::vector<uint8_t>{0, 0, 5, 0}, {5, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                          {0xFE, 0xFF, 2, 0}, {2, 0}})
        EXPECT_EQ(Decode(h), nullptr) << h.size();
    // 1 x 3: -1, then a run whose exponent grows by 40: it stops at the
    // third pixel.
    GrafPort *image = Decode(Image(1, 3, "011" "10" + std::string(39, '0') + "1"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Niveaux(image), (std::vector<int>{14, 14, 14}));
    DisposeGWorld(image);
    // Runs that keep growing the exponent stay bounded.
    std::vector<uint8_t> longs = {100, 0, 100, 0};
    longs.insert(longs.end(), 4096, 0xFF);
    image = Decode(longs);
    ASSERT_NE(image, nullptr);
    DisposeGWorld(image);
}

TEST(GreyThumbnail, APictureComesBackFromItsCode)
{
    // A 2 x 3 picture whose levels change up and down, then repeat.
    const std::vector<uint8_t> niveaux = {15, 0, 0, 7, 7, 15};
    std::vector<uint8_t> o = {2, 0, 3, 0};
    const std::vector<uint8_t> code = Code(niveaux);
    o.insert(o.end(), code.begin(), code.end());
    GrafPort *image = Decode(o);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Niveaux(image), (std::vector<int>{15, 0, 0, 7, 7, 15}));
    DisposeGWorld(image);
    // A stream that ends early leaves the rest white.
    o.resize(5);
    image = Decode(o);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Niveaux(image).back(), 15);
    DisposeGWorld(image);
}

TEST(GreyThumbnail, EncodingScalesTheWholeSourceToLevels)
{
    // A 40 x 20 source: its left half black, its right half white, coded
    // as 4 x 2: the black half's pixels give level 0, the white ones 15
    // (minus the box's overlap at the border).
    GrafPort *source = CreeOffscreenProfondeur(40, 20, 32);
    ASSERT_NE(source, nullptr);
    GWorldPtr avant = nullptr;
    GDHandle appareil = nullptr;
    GetGWorld(&avant, &appareil);
    SetGWorld(source, nullptr);
    Rect blanc = {0, 20, 20, 40}, noir = {0, 0, 20, 20};
    const RGBColor b = {65535, 65535, 65535}, n = {0, 0, 0};
    RGBForeColor(&b);
    PaintRect(&blanc);
    RGBForeColor(&n);
    PaintRect(&noir);
    SetGWorld(avant, appareil);
    Handle h = EncodeApercuGris(source, 2, 4);
    ASSERT_NE(h, nullptr);
    GrafPort *image = DecodeApercuGris(h);
    ASSERT_NE(image, nullptr);
    const std::vector<int> l = Niveaux(image);
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0], 0);
    EXPECT_EQ(l[3], 15);
    EXPECT_LT(l[2], 15) << "its box reaches into the black half";
    EXPECT_EQ(EncodeApercuGris(source, 0, 4), nullptr);
    EXPECT_EQ(EncodeApercuGris(source, -2, -4), nullptr);
    DisposeHandleMem(h);
    DisposeGWorld(image);
    DisposeGWorld(source);
}

}  // namespace bre_apercu_gris_test
