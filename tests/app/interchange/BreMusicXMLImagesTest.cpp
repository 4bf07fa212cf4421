// Pictures inside MusicXML files: Base64 text, the three packings and the
// raw sizes their attributes give, with hostile sizes.
#include "BreMusicXMLImages.h"

#include "BreCodeAR.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <string.h>
#include <vector>

namespace bre_music_xml_images_test {

TEST(ImagesMusicXML, Rle1RunsEscapesAndTruncatedEnds)
{
    // The packet's first byte names its escape value. With 0x41, the pair 41 00 gives the escape
    // itself, 41 03 7A gives three 7A, and 62 stands for itself. A count of 2 with no value after
    // it gives the escape twice.
    struct {
        std::vector<uint8_t> paquet;
        std::vector<uint8_t> attendu;
    } cas[] = {
        {{0x41, 0x41, 0x00, 0x41, 0x03, 0x7A, 0x62}, {0x41, 0x7A, 0x7A, 0x7A, 0x62}},
        {{0x41, 0x10, 0x41}, {0x10, 0x41}},              // an escape at the end is itself
        {{0x41, 0x10, 0x41, 0x02}, {0x10, 0x41, 0x41}},  // escape and count at the end
        {{0x41, 0x41, 0xFF, 0x01}, std::vector<uint8_t>(8, 0x01)}, // beyond the destination: dropped
    };
    for (auto &c : cas) {
        // Filled with 0xEE, so that a byte left unwritten cannot pass for a right one; only the
        // expected length is compared.
        std::vector<uint8_t> d(8, 0xEE);
        ASSERT_TRUE(DepaqueteImageMusicXML(c.paquet.data(), (int32_t)c.paquet.size(), d.data(), 8, "RLE1"));
        EXPECT_EQ(std::vector<uint8_t>(d.begin(), d.begin() + (long)c.attendu.size()), c.attendu);
    }
}

TEST(ImagesMusicXML, PackingsAndTheirRefusals)
{
    const uint8_t octets[] = {1, 2, 3, 4, 5};
    uint8_t d[3] = {};
    EXPECT_TRUE(DepaqueteImageMusicXML(octets, 5, d, 3, "unpacked"));
    // Five bytes go into room for three: the rest is dropped and the call still succeeds.
    EXPECT_EQ(d[2], 3);
    EXPECT_FALSE(DepaqueteImageMusicXML(octets, 0, d, 3, "unpacked"));
    EXPECT_FALSE(DepaqueteImageMusicXML(octets, 5, d, 3, "lzw"));
    EXPECT_FALSE(DepaqueteImageMusicXML(octets, 5, d, 3, "zip")) << "not a block";

    std::vector<uint8_t> gris(16);
    for (size_t k = 0; k < gris.size(); k++)
        gris[k] = (uint8_t)(k * 16);
    Handle bloc = EncodeAR(gris.data(), (uint32_t)gris.size());
    ASSERT_NE(bloc, nullptr);
    std::vector<uint8_t> sortie(16, 0);
    EXPECT_TRUE(DepaqueteImageMusicXML(*bloc, (int32_t)GetTailleHandle(bloc), sortie.data(), 16, "Zip"));
    EXPECT_EQ(sortie, gris);
    DisposeHandleMem(bloc);
}

TEST(ImagesMusicXML, Base64SkipsBlanksAndRefusesSizesTheTextCannotHold)
{
    // QU1F decodes to AME and TiA= to N and a space, so the eight characters hold five bytes and
    // the newline and blank between count for nothing. QU1F alone holds three, so 100 is refused
    // below.
    Ptr p = DecodeBase64MusicXML("QU1F\n TiA=", 5);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(memcmp(p, "AMEN ", 5), 0);
    DisposePtrMem(p);
    EXPECT_EQ(DecodeBase64MusicXML("QU1F", 2147483646u), nullptr);
    EXPECT_EQ(DecodeBase64MusicXML("QU1F", 100), nullptr);
    EXPECT_EQ(DecodeBase64MusicXML("QU1F", 0), nullptr);
}

TEST(ImagesMusicXML, RawSizesAreBounded)
{
    EXPECT_EQ(TailleBruteImageMusicXML(3, 1, "24bit"), 9);
    // A bitmap row is rounded up to whole bytes: 9 pixels take 2, and 2 rows 4. At 16384 x 16384
    // one byte a pixel, 256 MB, is still allowed.
    EXPECT_EQ(TailleBruteImageMusicXML(9, 2, "bitmap"), 4);
    EXPECT_EQ(TailleBruteImageMusicXML(4, 4, "8bitgray"), 16);
    EXPECT_EQ(TailleBruteImageMusicXML(2147483646, 2147483646, nullptr), -1);
    EXPECT_EQ(TailleBruteImageMusicXML(16384, 16384, "rgb"), -1) << "768 MB";
    EXPECT_EQ(TailleBruteImageMusicXML(16384, 16384, "8bitgray"), 268435456);
    EXPECT_EQ(TailleBruteImageMusicXML(0, 5, "bitmap"), -1);
    EXPECT_EQ(TailleBruteImageMusicXML(-3, 5, "bitmap"), -1);
}

}  // namespace bre_music_xml_images_test
