// Old pictures: 24-bit direct images rewritten into 32-bit ones, every
// other opcode walked over unchanged, and pictures whose data run past
// their end left exactly as they were.
#include "SPICTCNV.h"

#include "BreAlertes.h"
#include "Memory.h"
#include "PictBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A version 2 picture holding one direct image one row high and ten
// pixels wide, of a pixel type and size, every component 0x10.
Handle ImageDirecte(uint16_t typePixel, uint16_t taillePixel)
{
    PictBuilder pb(0, 0, 10, 1);
    pb.Op(0x9A);
    pb.L(0xFF);
    pb.W(0x8000 | 30);
    const int16_t bornes[4] = {0, 0, 1, 10};
    for (int16_t v : bornes)
        pb.W(v);
    pb.W(0);          // version
    pb.W(4);          // packed per component
    pb.L(0);
    pb.L(72u << 16);
    pb.L(72u << 16);
    pb.W(typePixel);
    pb.W(taillePixel);
    pb.W(3);
    pb.W(8);
    pb.L(0);
    pb.L(0);
    pb.L(0);
    for (int k = 0; k < 2; k++)
        for (int16_t v : bornes)
            pb.W(v);
    pb.W(0);          // mode
    pb.Byte(2);       // one row: 30 times 0x10
    pb.Byte(0xE3);
    pb.Byte(0x10);
    return pb.Finish();
}

std::vector<uint8_t> Contenu(Handle h) { return std::vector<uint8_t>((uint8_t *)*h, (uint8_t *)*h + GetTailleHandle(h)); }

uint16_t Mot(const std::vector<uint8_t> &v, size_t i) { return (uint16_t)(v[i] << 8 | v[i + 1]); }

} // namespace

TEST(PicturesAnciennes, A24BitImageBecomes32BitsAndStaysWordAligned)
{
    Handle h = ImageDirecte(0, 24);
    const std::vector<uint8_t> avant = Contenu(h);
    ASSERT_TRUE(ConvertPictureFromOldFormat(h));
    const std::vector<uint8_t> v = Contenu(h);
    // Everything before the image is kept, the size word included.
    EXPECT_TRUE(std::equal(avant.begin(), avant.begin() + 42, v.begin()));
    const size_t carte = 42; // after the opcode: base address, then the map
    EXPECT_EQ(Mot(v, carte + 4), 0x8000 | 40);
    EXPECT_EQ(Mot(v, carte + 30), 16); // pixel type
    EXPECT_EQ(Mot(v, carte + 32), 32); // pixel size
    EXPECT_EQ(Mot(v, carte + 34), 4);  // components
    EXPECT_EQ(Mot(v, carte + 36), 8);
    // The row: its count, then 10 opaque bytes and 30 of 0x10 packed.
    const size_t ligne = carte + 50 + 18;
    ASSERT_GT(v.size(), ligne + 6);
    EXPECT_EQ(v[ligne], 4);
    EXPECT_EQ(std::vector<uint8_t>(v.begin() + ligne + 1, v.begin() + ligne + 5),
              (std::vector<uint8_t>{0xF7, 0xFF, 0xE3, 0x10}));
    // 115 bytes: one zero pads it before the end opcode.
    EXPECT_EQ(v[ligne + 5], 0);
    EXPECT_EQ(v.size(), ligne + 8);
    EXPECT_EQ(Mot(v, v.size() - 2), 0x00FF);
    DisposeHandleMem(h);
}

TEST(PicturesAnciennes, PicturesWithNothingToRewriteStayAsTheyAre)
{
    RemetAZeroRapportsErreurs();
    // Already 32-bit direct RGB.
    Handle h = ImageDirecte(16, 32);
    std::vector<uint8_t> avant = Contenu(h);
    EXPECT_FALSE(ConvertPictureFromOldFormat(h));
    EXPECT_EQ(Contenu(h), avant);
    DisposeHandleMem(h);
    // Version 1 with a text face, walked to its end.
    const std::vector<uint8_t> v1 = {0, 15, 0, 0, 0, 0, 0, 10, 0, 10, 0x11, 0x01, 0x04, 0x01, 0xFF};
    h = NewHandleMem((Size)v1.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, v1.data(), v1.size());
    EXPECT_FALSE(ConvertPictureFromOldFormat(h));
    EXPECT_EQ(Contenu(h), v1);
    DisposeHandleMem(h);
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
}

TEST(PicturesAnciennes, UnknownOpcodesAreReportedAndTheWalkGoesOn)
{
    RemetAZeroRapportsErreurs();
    PictBuilder pb(0, 0, 10, 10);
    pb.Op(0x0C00);
    pb.Op(0x0091);
    pb.Op(0x0099);
    Handle h = pb.Finish();
    EXPECT_FALSE(ConvertPictureFromOldFormat(h));
    EXPECT_EQ(GetNbRapportsErreurs(), 3);
    EXPECT_STREQ(GetDernierRapportErreur(), "ConvertPictureFromOldFormat: Opcode $0099 inconnu");
    DisposeHandleMem(h);

    RemetAZeroRapportsErreurs();
    std::vector<uint8_t> v = {0, 14, 0, 0, 0, 0, 0, 10, 0, 10, 0x00, 0x11, 0x01, 0x23};
    h = NewHandleMem((Size)v.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, v.data(), v.size());
    EXPECT_FALSE(ConvertPictureFromOldFormat(h));
    EXPECT_STREQ(GetDernierRapportErreur(), "PICT 2: Bad version");
    DisposeHandleMem(h);
}

// Lengths past the end stop the walk: the picture, even one holding an
// image to rewrite before the bad length, is left untouched and the fault
// reported once.
TEST(PicturesAnciennes, LengthsPastTheEndLeaveThePictureUnchanged)
{
    struct Cas {
        const char *nom;
        bool image;
        uint16_t longueur;
    } cas[] = {{"comment", false, 500}, {"image then comment", true, 500}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        RemetAZeroRapportsErreurs();
        Handle h = c.image ? ImageDirecte(0, 24) : PictBuilder(0, 0, 10, 10).Finish(false);
        if (c.image) // drop the end opcode to append the comment
            RetailleHandle(h, GetTailleHandle(h) - 2);
        std::vector<uint8_t> v = Contenu(h);
        if (v.size() & 1)
            v.push_back(0);
        v.insert(v.end(), {0x00, 0xA1, 0x00, 0x64, (uint8_t)(c.longueur >> 8), (uint8_t)c.longueur, 1, 2, 3, 4});
        RetailleHandle(h, (Size)v.size());
        memcpy(*h, v.data(), v.size());
        EXPECT_FALSE(ConvertPictureFromOldFormat(h));
        EXPECT_EQ(Contenu(h), v);
        EXPECT_EQ(GetNbRapportsErreurs(), 1);
        DisposeHandleMem(h);
    }

    // A row whose count runs past the end.
    RemetAZeroRapportsErreurs();
    Handle h = ImageDirecte(0, 24);
    std::vector<uint8_t> v = Contenu(h);
    v[42 + 50 + 18] = 200;
    memcpy(*h, v.data(), v.size());
    EXPECT_FALSE(ConvertPictureFromOldFormat(h));
    EXPECT_EQ(Contenu(h), v);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    DisposeHandleMem(h);
}
