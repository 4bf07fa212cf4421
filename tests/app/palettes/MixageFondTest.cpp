// The full mixer's background and saved modes: a chosen picture written to
// "fondmixer.img" and drawn behind the strips, a file whose length does
// not hold giving the default background, the removal, and the three mode
// lines in the palettes' layout file.
#include "BreMixageComplet.h"

#include "BreDossiers.h"
#include "BrePalettes.h"
#include "CompatAccessors.h"
#include "MixageTestSupport.h"
#include "QuickDraw.h"
#include "SGRAPHIX.h"
#include "TestSupport.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace mixage_fond_test {

struct MixageFond : PaletteMixageTest {
    std::string image;
    void SetUp() override
    {
        // A real PNG of the installation stands for the user's picture.
        const std::string dossier = getenv("BREVANO_BINARY_DIR") ? getenv("BREVANO_BINARY_DIR") : ".";
        std::vector<unsigned char> png = ReadFileBytes(dossier + "/Icons/Common/3005x2.png");
        ASSERT_GT(png.size(), 100u);
        image = TestPath("scene.png");
        ASSERT_TRUE(WriteFileBytes(image, png.data(), png.size()));
        ASSERT_NO_FATAL_FAILURE(Ouvre(EnregistrePaletteMixageComplete, kPaletteMixageComplete, Rect{0, 0, 0, 0}));
        Dessine();
    }
    std::string Fichier() { return std::string(GetDossierReglages()) + "fondmixer.img"; }
    // The pixels of a patch of the area right of the strips.
    std::vector<uint32_t> Fond()
    {
        const Rect t = GetRectTranche(p->dialogue, 3);
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        std::vector<uint32_t> v;
        for (int16_t y = (int16_t)(t.top + 10); y < t.top + 40; y++)
            for (int16_t x = (int16_t)(t.right + 20); x < t.right + 50; x++) {
                RGBColor c;
                GetCPixel(x, y, &c);
                v.push_back((uint32_t)(c.red >> 8) << 16 | (uint32_t)(c.green >> 8) << 8 | (c.blue >> 8));
            }
        _SetPort(avant);
        return v;
    }
    void Reouvre()
    {
        FermePalette(p, 1);
        OuvrePalette(p, 0, 0, 0);
        ASSERT_NE(p->dialogue, nullptr);
        Dessine();
    }
};

TEST_F(MixageFond, AChosenPictureIsWrittenWholeAndDrawnBehindTheStrips)
{
    const std::vector<uint32_t> defaut = Fond();
    ASSERT_TRUE(PrendFondMixage(image.c_str()));
    const std::vector<unsigned char> png = ReadFileBytes(image), fichier = ReadFileBytes(Fichier());
    ASSERT_EQ(fichier.size(), png.size() + 5);
    EXPECT_NE(fichier[0], 0) << "the picture's kind";
    uint32_t n = 0;
    memcpy(&n, &fichier[1], 4);
    EXPECT_EQ(n, png.size());
    EXPECT_TRUE(std::equal(png.begin(), png.end(), fichier.begin() + 5)) << "the bytes from offset 5 are the file's";
    EXPECT_NE(Fond(), defaut) << "the picture is drawn";

    // Read again when the mixer opens next.
    Reouvre();
    const ObjetGraphique *fond = GetFondMixageComplet();
    ASSERT_NE(fond, nullptr);
    ASSERT_NE(fond->donnees, nullptr);
    EXPECT_EQ((size_t)GetHandleSize(fond->donnees), png.size());
    EXPECT_NE(Fond(), defaut);

    // Removed: the file goes and the default background is back.
    RetireFondMixage();
    EXPECT_TRUE(ReadFileBytes(Fichier()).empty());
    EXPECT_EQ(GetFondMixageComplet()->donnees, nullptr);
    Dessine();
    EXPECT_EQ(Fond(), defaut);

    // A file that is not a picture changes nothing.
    const std::string texte = TestPath("notes.txt");
    ASSERT_TRUE(WriteFileBytes(texte, "not a picture", 13));
    EXPECT_FALSE(PrendFondMixage(texte.c_str()));
    EXPECT_TRUE(ReadFileBytes(Fichier()).empty());
}

TEST_F(MixageFond, AFileWhoseLengthDoesNotHoldGivesTheDefaultBackground)
{
    const std::vector<uint32_t> defaut = Fond();
    ASSERT_TRUE(PrendFondMixage(image.c_str()));
    const std::vector<unsigned char> bon = ReadFileBytes(Fichier());
    ASSERT_GT(bon.size(), 10u);
    struct Cas {
        const char *quoi;
        std::vector<unsigned char> octets;
        bool lu;
    } cas[] = {
        {"whole", bon, true},
        {"cut short", std::vector<unsigned char>(bon.begin(), bon.end() - 7), false},
        {"header only", std::vector<unsigned char>(bon.begin(), bon.begin() + 5), false},
        {"shorter than its header", std::vector<unsigned char>(bon.begin(), bon.begin() + 3), false},
        {"length far past the end", bon, false},
        {"kind 0", bon, false},
    };
    cas[4].octets[4] = 0x7f;
    cas[5].octets[0] = 0;
    for (const Cas &c : cas) {
        ASSERT_TRUE(WriteFileBytes(Fichier(), c.octets.data(), c.octets.size())) << c.quoi;
        ObjetGraphique fond = {};
        EXPECT_EQ(LitFondMixage(&fond) != 0, c.lu) << c.quoi;
        EXPECT_EQ(fond.donnees != nullptr, c.lu) << c.quoi;
        if (fond.donnees)
            DisposeHandle(fond.donnees);
    }
    // The window opened on a truncated file draws the default background.
    ASSERT_TRUE(WriteFileBytes(Fichier(), cas[1].octets.data(), cas[1].octets.size()));
    Reouvre();
    EXPECT_EQ(GetFondMixageComplet()->donnees, nullptr);
    EXPECT_EQ(Fond(), defaut);
}

TEST_F(MixageFond, TheLayoutFileCarriesTheThreeModes)
{
    const std::string chemin = TestPath("Palettes.cfg");
    ASSERT_TRUE(SauveDispositionPalettes(chemin.c_str()));
    const std::vector<unsigned char> octets = ReadFileBytes(chemin);
    const std::string texte(octets.begin(), octets.end());
    const size_t bloc = texte.find("MixageComplete");
    ASSERT_NE(bloc, std::string::npos) << texte;
    const size_t scene = texte.find("ModeScene", bloc), aire = texte.find("ModeAireFixe", bloc),
                 live = texte.find("ModeLive", bloc);
    ASSERT_NE(scene, std::string::npos) << texte;
    EXPECT_LT(scene, aire);
    EXPECT_LT(aire, live);
    EXPECT_NE(live, std::string::npos);
    EXPECT_EQ(texte.compare(scene, 11, "ModeScene 0"), 0) << texte.substr(scene, 20);
}

}  // namespace mixage_fond_test
