// Tutorial frame pictures: run-length bytes, pixel expansion, pointer
// sprites, difference chains through the cache, streams that do not hold
// one picture, and the choice of a reference frame.
#include "BreTutorielImages.h"
#include "TutorielTestSupport.h"

#include "BreAlertes.h"

#include "EntreesHostilesTestSupport.h"
#include "Memory.h"
#include "Offscreen.h"

#include <gtest/gtest.h>

#include <string.h>
#include <vector>

namespace bre_tutoriel_images_test {

using namespace tutoriel_test;
typedef std::vector<uint8_t> Octets;

static Octets Code(const Octets &mots, bool *ok)
{
    Ptr p = nullptr;
    int32_t n = 0;
    *ok = CodeRLETutoriel(mots.data(), (int32_t)mots.size(), &p, &n);
    Octets r = p ? Octets((uint8_t *)p, (uint8_t *)p + n) : Octets();
    if (p)
        DisposePtrMem(p);
    return r;
}

static Octets Decode(const Octets &code)
{
    Ptr p = nullptr;
    int32_t n = 0;
    EXPECT_TRUE(DecodeRLETutoriel(code.data(), (int32_t)code.size(), &p, &n));
    Octets r = p ? Octets((uint8_t *)p, (uint8_t *)p + n) : Octets();
    if (p)
        DisposePtrMem(p);
    return r;
}

static Octets Repete(const Octets &mot, int n)
{
    Octets r;
    for (int i = 0; i < n; i++)
        r.insert(r.end(), mot.begin(), mot.end());
    return r;
}

TEST(ImagesTutoriel, RunLengthCodeBytes)
{
    struct Cas {
        Octets mots, code;
    } cas[] = {
        // Five equal words: a run of 4 followers.
        {Repete({0x12, 0x34}, 5), {0, 0, 0, 10, 0x80, 0, 4, 0x12, 0x34}},
        // The marker word escaped, then nine words: eight followers.
        {[] {
             Octets m = {0x80, 0};
             Octets r = Repete({0x12, 0x34}, 9);
             m.insert(m.end(), r.begin(), r.end());
             return m;
         }(),
         {0, 0, 0, 20, 0x80, 0, 0, 0x80, 0, 8, 0x12, 0x34}},
        // Three equal words are written out, not run.
        {Octets{1, 2, 1, 2, 1, 2, 7, 7, 9, 9, 9, 9, 9, 9, 9, 9},
         {0, 0, 0, 16, 1, 2, 1, 2, 1, 2, 7, 7, 0x80, 0, 3, 9, 9}},
    };
    for (const Cas &c : cas) {
        bool ok = false;
        EXPECT_EQ(Code(c.mots, &ok), c.code);
        EXPECT_TRUE(ok);
        EXPECT_EQ(Decode(c.code), c.mots);
    }
    bool ok = true;
    EXPECT_TRUE(Code({0x12, 0x34, 0x56, 0x78}, &ok).empty());
    EXPECT_FALSE(ok); // the header alone reaches the input's length
    // The longest run: 256 words.
    EXPECT_EQ(Decode({0, 0, 2, 0, 0x80, 0, 0xFF, 0xAB, 0xCD}), Repete({0xAB, 0xCD}, 256));
    // A run that states more than the length is cut at it.
    EXPECT_EQ(Decode({0, 0, 0, 4, 0x80, 0, 0xFF, 0xAB, 0xCD}), Repete({0xAB, 0xCD}, 2));
}

struct Projet {
    ProjetTutoriel p;
    Projet(int w, int h)
    {
        memset(&p, 0, sizeof p);
        p.largeur = (int16_t)w;
        p.hauteur = (int16_t)h;
    }
    ~Projet()
    {
        FermeCacheTutoriel(&p);
        LibereProjetTutoriel(&p);
    }
    // A frame of the words, run-length coded, with the coding flags.
    void Ajoute(const Octets &mots, int32_t codage, int16_t reference = 0)
    {
        const int32_t i = InsereFrameTutoriel(&p, 9999);
        bool ok = false;
        Octets code = Code(mots, &ok);
        if (!ok) { // store them plain
            SetDataImageFrame(&p, i, mots.data(), (int32_t)mots.size());
            FrameTutorielA(&p, i)->codage = codage & ~kCodageRLE;
        } else {
            SetDataImageFrame(&p, i, code.data(), (int32_t)code.size());
            FrameTutorielA(&p, i)->codage = codage;
        }
        FrameTutorielA(&p, i)->frameReference = reference;
    }
};

// Blue, green, red of a pixel.
static Octets Pixel(Offscreen *o, int x, int y)
{
    const uint8_t *p = (const uint8_t *)TeloGetBufferOffscreen(o) + y * TeloGetRowBytesPort(o) + x * 4;
    return {p[0], p[1], p[2]};
}

TEST(ImagesTutoriel, WordsExpandToEightTimesTheirComponents)
{
    Projet projet(3, 1);
    projet.Ajoute({0x7C, 0x00, 0x03, 0xE0, 0x00, 0x1F}, kCodageRLE);
    Offscreen *o = ImageFrameTutoriel(&projet.p, 0);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Pixel(o, 0, 0), (Octets{0, 0, 248}));
    EXPECT_EQ(Pixel(o, 1, 0), (Octets{0, 248, 0}));
    EXPECT_EQ(Pixel(o, 2, 0), (Octets{248, 0, 0}));
    // And back to the same words.
    int32_t n = 0;
    Ptr mots = MotsDepuisImage(o, &n);
    ASSERT_EQ(n, 6);
    EXPECT_EQ(Octets((uint8_t *)mots, (uint8_t *)mots + 6), (Octets{0x7C, 0x00, 0x03, 0xE0, 0x00, 0x1F}));
    DisposePtrMem(mots);
    TeloClosePortOffscreen(o);
}

TEST(ImagesTutoriel, DifferenceFramesDecodeThroughTheirChains)
{
    const int w = 16, h = 8;
    const Octets base = Mots(w, h, [](int x, int y) { return (uint16_t)(x * 64 + y); });
    Octets a = base, b = base, c = base;
    a[0] ^= 0x7C; // frame 1 differs in its first pixel's red
    b[2 * 17 + 1] ^= 0x1F; // frame 2 in pixel 17's blue
    c[2 * 40] ^= 0x03;
    auto diff = [](const Octets &x, const Octets &y) {
        Octets d(x.size());
        for (size_t i = 0; i < x.size(); i++)
            d[i] = x[i] ^ y[i];
        return d;
    };
    Projet projet(w, h);
    projet.Ajoute(base, kCodageRLE);
    projet.Ajoute(diff(a, base), kCodageRLE | kCodageDiffPrecedente);
    projet.Ajoute(diff(b, a), kCodageRLE | kCodageDiffPrecedente);
    projet.Ajoute(diff(c, base), kCodageRLE | kCodageDiffReference, 0);
    const Octets *attendus[] = {&base, &a, &b, &c};
    // Out of order (chains decoded from scratch), then in order (through
    // the cache), each frame gives its own picture.
    for (int i : {2, 3, 1, 0, 1, 2, 3}) {
        Offscreen *o = ImageFrameTutoriel(&projet.p, i);
        ASSERT_NE(o, nullptr) << i;
        int32_t n = 0;
        Ptr mots = MotsDepuisImage(o, &n);
        EXPECT_EQ(Octets((uint8_t *)mots, (uint8_t *)mots + n), *attendus[i]) << "frame " << i;
        EXPECT_EQ(projet.p.indexCache, i);
        DisposePtrMem(mots);
        TeloClosePortOffscreen(o);
    }
}

TEST(ImagesTutoriel, DataThatDoNotHoldOnePictureAreRefused)
{
    Projet projet(4, 4);
    struct Cas {
        const char *nom;
        Octets donnees;
        int32_t codage;
        int16_t reference;
    } cas[] = {
        // Stated length 8 bytes where the picture needs 32.
        {"short length", {0, 0, 0, 8, 0x80, 0, 3, 1, 2}, kCodageRLE, 0},
        // Stated length beyond the picture.
        {"long length", {0, 0, 1, 0, 0x80, 0, 0xFF, 1, 2}, kCodageRLE, 0},
        {"plain, short", {1, 2, 3, 4}, 0, 0},
        {"reference after the frame", {0, 0, 0, 32, 0x80, 0, 15, 0, 0}, kCodageRLE | kCodageDiffReference, 5},
    };
    // A picture far larger than any stream of its size could give.
    {
        Projet grand(30000, 30000);
        const int32_t i = InsereFrameTutoriel(&grand.p, 0);
        const uint8_t bombe[] = {0x6B, 0x49, 0xD2, 0x00, 0x80, 0, 0xFF, 1, 2};
        SetDataImageFrame(&grand.p, i, bombe, sizeof bombe);
        entrees_hostiles::ChronoCalcul chrono;
        EXPECT_EQ(ImageFrameTutoriel(&grand.p, 0), nullptr);
        EXPECT_EQ(grand.p.cache, nullptr);
        EXPECT_LT(chrono.Secondes(), 1.0);
    }
    for (const Cas &c : cas) {
        const int32_t i = InsereFrameTutoriel(&projet.p, 9999);
        SetDataImageFrame(&projet.p, i, c.donnees.data(), (int32_t)c.donnees.size());
        FrameTutorielA(&projet.p, i)->codage = c.codage;
        FrameTutorielA(&projet.p, i)->frameReference = c.reference;
        const int32_t avant = GetNbRapportsErreurs();
        EXPECT_EQ(ImageFrameTutoriel(&projet.p, i), nullptr) << c.nom;
        EXPECT_EQ(GetNbRapportsErreurs() - avant, 1) << c.nom;
        EXPECT_NE(strstr(GetDernierRapportErreur(), "Not enough memory, or read error."), nullptr) << c.nom;
    }
    EXPECT_EQ(ImageFrameTutoriel(&projet.p, 4), nullptr);
}

TEST(ImagesTutoriel, MonochromeAndColourSpritesCombineWithThePicture)
{
    Projet projet(2, 1);
    projet.Ajoute({0x7F, 0xFF, 0x00, 0x00}, 0); // white, black
    for (const Octets &fond : {Octets{0x7F, 0xFF, 0x00, 0x00}, Octets{0x00, 0x00, 0x7F, 0xFF}}) {
        SetDataImageFrame(&projet.p, 0, fond.data(), 4);
        FermeCacheTutoriel(&projet.p);
        Offscreen *o = ImageFrameTutoriel(&projet.p, 0);
        ASSERT_NE(o, nullptr);
        const Octets avant1 = Pixel(o, 1, 0);
        // Pixel 0: AND 0, XOR 1 (white on any ground); pixel 1: AND 1,
        // XOR 0 (unchanged).
        const uint8_t mono[] = {0, 0x40, 0x80};
        const Rect r = {0, 0, 1, 2};
        DessineCurseurTutoriel(o, mono, sizeof mono, &r);
        EXPECT_EQ(Pixel(o, 0, 0), (Octets{255, 255, 255}));
        EXPECT_EQ(Pixel(o, 1, 0), avant1);
        // A colour sprite: AND 0 then the XOR colour (pure green).
        const uint8_t couleur[] = {1, 0x00, 0x03, 0xE0, 0x00, 0x00};
        DessineCurseurTutoriel(o, couleur, sizeof couleur, &r);
        EXPECT_EQ(Pixel(o, 0, 0), (Octets{0, 248, 0}));
        // Partly outside the picture, and too short for its rectangle.
        const Rect dehors = {0, 1, 1, 3};
        DessineCurseurTutoriel(o, mono, sizeof mono, &dehors);
        DessineCurseurTutoriel(o, mono, 2, &r);
        TeloClosePortOffscreen(o);
    }
}

TEST(ImagesTutoriel, TheReferenceIsTheEarlierFrameThatDiffersLeast)
{
    // Differences of frames 0 to 5 from frame 6.
    const int32_t a[] = {9, 9, 3, 3, 3, 10};
    EXPECT_EQ(ChoisitReferenceTutoriel(a, 6), 2);
    const int32_t b[] = {7, 7, 7, 7, 3, 3};
    EXPECT_EQ(ChoisitReferenceTutoriel(b, 6), 5);

    // Signatures: one byte for each 8 x 8 block, from runs of 6 pixels
    // stepping one row down and two pixels left; pixel (17, 8) lies only
    // in the first run of block (16, 8).
    const int w = 24, h = 16, rb = w * 4;
    std::vector<uint8_t> p1((size_t)rb * h, 0), p2 = p1;
    p2[(size_t)8 * rb + 17 * 4] = 200;
    Ptr s1 = SignatureImage(p1.data(), rb, w, h), s2 = SignatureImage(p2.data(), rb, w, h);
    EXPECT_EQ(((uint8_t *)s1)[3], 6);
    EXPECT_EQ(DifferenceSignatures((uint8_t *)s1, (uint8_t *)s2), 1);
    DisposePtrMem(s1);
    DisposePtrMem(s2);
}

TEST(ImagesTutoriel, RecodedProjectsShowTheSamePictures)
{
    const int w = 16, h = 16;
    Projet projet(w, h);
    std::vector<Octets> images;
    for (int i = 0; i < 4; i++) {
        images.push_back(Mots(w, h, [i](int x, int y) { return (uint16_t)((x < 4 * i ? 0x7C00 : 0x001F) + y); }));
        projet.Ajoute(images.back(), kCodageRLE);
    }
    for (int32_t mode : {(int32_t)(kCodageRLE | kCodageDiffPrecedente), (int32_t)(kCodageRLE | kCodageDiffReference), (int32_t)kCodageRLE}) {
        RecodeImagesTutoriel(&projet.p, mode);
        FermeCacheTutoriel(&projet.p);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(FrameTutorielA(&projet.p, i)->codage, i == 0 ? kCodageRLE : mode);
            Offscreen *o = ImageFrameTutoriel(&projet.p, i);
            ASSERT_NE(o, nullptr);
            int32_t n = 0;
            Ptr mots = MotsDepuisImage(o, &n);
            EXPECT_EQ(Octets((uint8_t *)mots, (uint8_t *)mots + n), images[(size_t)i]) << mode << " " << i;
            DisposePtrMem(mots);
            TeloClosePortOffscreen(o);
        }
    }
}

}  // namespace bre_tutoriel_images_test
