// Old pictures: 24-bit direct images rewritten into 32-bit ones, every
// other opcode walked over unchanged, and pictures whose data run past
// their end left exactly as they were.
#include "SPICTCNV.h"

#include "BreAlertes.h"
#include "Memory.h"
#include "Offscreen.h"
#include "PictBuilder.h"
#include "QuickDraw.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace spictcnv_test {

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

namespace {

// A 10 x 10 picture painting the rectangle (2, 2)-(8, 8) in black.
Handle PictureCarre()
{
    PictBuilder pb(0, 0, 10, 10);
    pb.RectOp(0x31, 2, 2, 8, 8);
    return pb.Finish();
}

bool Noir(GrafPtr off, int16_t x, int16_t y)
{
    Rect b;
    uint32_t ligne;
    uint16_t profondeur;
    const uint8_t *p = (const uint8_t *)TeloGetInfoOffscreen(off, &b, &ligne, &profondeur) + (size_t)y * ligne + x * 4;
    return p[0] < 64 && p[1] < 64 && p[2] < 64;
}

} // namespace

TEST(PicturesRendues, ThePictureLandsInTheDestinationTakenFromTheBoundsCorner)
{
    Handle pict = PictureCarre();
    GrafPtr avant = qd.thePort;
    const Rect bornes = {100, 50, 130, 80};     // 30 x 30 at (50, 100)
    const Rect destination = {110, 60, 130, 80}; // 20 x 20 at (10, 10) in the offscreen
    GrafPtr off = CvtPictToOffscreen(pict, &bornes, &destination);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(qd.thePort, avant);
    EXPECT_EQ(off->portRect.right - off->portRect.left, 30);
    EXPECT_EQ(off->portRect.bottom - off->portRect.top, 30);
    // The square scales by 2: (14, 14)-(26, 26).
    EXPECT_TRUE(Noir(off, 15, 15));
    EXPECT_TRUE(Noir(off, 25, 25));
    EXPECT_FALSE(Noir(off, 12, 12));
    EXPECT_FALSE(Noir(off, 2, 2));
    TeloClosePortOffscreen(off);
    const Rect vide = {0, 0, 0, 10};
    EXPECT_EQ(CvtPictToOffscreen(pict, &vide, &vide), nullptr);
    DisposeHandleMem(pict);
}

TEST(PicturesRendues, PngBytesGoToTheFileAndAFailedWriteIsReported)
{
    Handle pict = PictureCarre();
    const Rect r = {0, 0, 10, 10};
    FILE *f = tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(EcritPicturePng(pict, &r, f, "c", nullptr, nullptr, nullptr));
    rewind(f);
    uint8_t tete[24] = {};
    ASSERT_EQ(fread(tete, 1, sizeof tete, f), sizeof tete);
    fclose(f);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(memcmp(tete, signature, 8), 0);
    EXPECT_EQ(memcmp(tete + 12, "IHDR", 4), 0);
    EXPECT_EQ(tete[19], 10); // width
    EXPECT_EQ(tete[23], 10); // height

    // A stream opened for reading takes no byte.
    const std::string chemin = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/lecture.png";
    FILE *w = fopen(chemin.c_str(), "wb");
    ASSERT_NE(w, nullptr);
    fclose(w);
    FILE *lecture = fopen(chemin.c_str(), "rb");
    ASSERT_NE(lecture, nullptr);
    EXPECT_FALSE(EcritPicturePng(pict, &r, lecture, nullptr, nullptr, nullptr, nullptr));
    fclose(lecture);
    remove(chemin.c_str());
    DisposeHandleMem(pict);
}

TEST(PicturesAnciennes, AConvertedImageRendersLikeTheOriginal)
{
    // The player still reads the old 24-bit row layout: the rewritten
    // picture must show the same pixels.
    Handle avant = ImageDirecte(0, 24);
    Handle apres = ImageDirecte(0, 24);
    EXPECT_TRUE(ConvertPictureFromOldFormat(apres));
    const Rect r = {0, 0, 1, 10};
    GrafPtr a = CvtPictToOffscreen(avant, &r, &r), b = CvtPictToOffscreen(apres, &r, &r);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (int16_t x = 0; x < 10; x++) {
        EXPECT_TRUE(Noir(b, x, 0)) << x; // every component 0x10
        EXPECT_EQ(Noir(a, x, 0), Noir(b, x, 0)) << x;
    }
    TeloClosePortOffscreen(a);
    TeloClosePortOffscreen(b);
    DisposeHandleMem(avant);
    DisposeHandleMem(apres);
}

}  // namespace spictcnv_test
