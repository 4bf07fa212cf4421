// Hostile theme skins: every truncation and some thousands of seeded
// mutations of the command file of the theme we ship with a sheet, of its
// sheet's bytes, and of its sheet's pixels (markers moved, added and
// taken away, the key colour spilt), plus crafted sheets and commands.
// Each theme reads or is refused; every piece, mask and brush it cut is a
// record of the size its header gives; the theme's folder is never
// written.
#include "Collections.h"
#include "EntreesHostilesTestSupport.h"
#include "Memory.h"
#include "OffscreenTestSupport.h"
#include "Paths.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "PngCodec.h"
#include "TestSupport.h"
#include "ThemeLoad.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace themes_hostiles_test {

namespace {

using namespace entrees_hostiles;

const CollectionTag kPiece = TELO_FOURCC('t', 'i', 'c', 'o');
const CollectionTag kMask = TELO_FOURCC('t', 'i', 'c', 'l');
const CollectionTag kBrush = TELO_FOURCC('t', 'b', 'r', 'h');



// Every record the sheet gave: its size is the one its header announces.
void VerifieRecords(Collection theme)
{
    const int32_t n = CountCollectionItems(theme);
    for (int32_t i = 1; i <= n; i++) {
        CollectionTag tag = 0;
        int32_t id = 0, taille = 0;
        uint32_t attributs = 0;
        ASSERT_EQ(GetIndexedCollectionItemInfo(theme, i, &tag, &id, &taille, &attributs), noErr);
        if (tag != kPiece && tag != kMask && tag != kBrush)
            continue;
        std::vector<uint8_t> d((size_t)std::max(taille, 0));
        ASSERT_EQ(GetIndexedCollectionItem(theme, i, &taille, d.data()), noErr);
        ASSERT_GE(d.size(), 4u);
        int16_t w, h;
        memcpy(&w, d.data(), 2);
        memcpy(&h, d.data() + 2, 2);
        ASSERT_GE(w, 1) << id;
        ASSERT_GE(h, 1) << id;
        const size_t pixels = (size_t)w * (size_t)h * 4;
        if (tag == kPiece)
            ASSERT_EQ(d.size(), (size_t)kAppearanceCicnHeader + 2 * pixels) << "piece " << id;
        else
            ASSERT_EQ(d.size(), (size_t)kAppearanceMaskHeader + pixels) << "mask or brush " << id;
    }
}

class ThemesHostiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        const char *bin = getenv("BREVANO_BINARY_DIR");
        const std::string ardoise = std::string(bin ? bin : ".") + "/Themes/Ardoise/";
        setup_ = LitTout(ardoise + "Setup.txt");
        sheet_ = LitTout(ardoise + "Sheet.png");
        ASSERT_GT(setup_.size(), 500u) << "the theme we ship with a sheet";
        ASSERT_GT(sheet_.size(), 1000u);
        ASSERT_EQ(chdir(TestPath("").c_str()), 0);
        mkdir("Hostile", 0755);
        ASSERT_TRUE(EcritTout("Hostile/Setup.txt", setup_));
        ASSERT_TRUE(EcritTout("Hostile/Sheet.png", sheet_));
    }
    // The folder read, with its sheet or not; false when refused.
    bool Lit(bool images)
    {
        Collection theme = TeloReadThemeHere("Hostile", images);
        if (!theme)
            return false;
        if (images)
            VerifieRecords(theme);
        DisposeCollection(theme);
        return true;
    }
    std::string setup_, sheet_;
};

} // namespace

TEST_F(ThemesHostiles, CommandFilesReadOrAreRefused)
{
    int lus = 0, refuses = 0;
    auto essaie = [&](const std::string &copie) {
        ASSERT_TRUE(EcritTout("Hostile/Setup.txt", copie));
        (Lit(false) ? lus : refuses)++;
        ASSERT_EQ(LitTout("Hostile/Setup.txt"), copie) << "reading a theme writes nothing";
    };
    const Chrono chrono;
    ChaqueTroncature(setup_, essaie);
    ChaqueMutation(setup_, 1031, 3000, essaie);
    // Words and lines far longer than any command takes, counts of text
    // effects past their five, numbers past their 16 bits, a file of one
    // line with no end.
    essaie(std::string(100000, 'A'));
    essaie("THEMEBMP " + std::string(5000, 'x') + "\n");
    essaie("COMMENT EN " + std::string(100000, 'y'));
    std::string effets = "EFFECT WINDOWTITLE ACTIVE\n";
    for (int k = 0; k < 40; k++)
        effets += "DISPLAY FFFFFF 99999 -99999\n";
    essaie(effets);
    essaie("THEMECOLOR Document 99999999 -1 65536\nFONT SYSTEM ,-5,std;*,99999,bold\n"
           "WINDOWEFFECT ALERTWINDOW FADE -1 FADE 2147483647 -32768 99999\n"
           "NBFLASHESMENU 2147483647\nCHILDMENUDELAY -2147483648\n");
    EXPECT_GT(lus, 0);
    EXPECT_GT(refuses, 0);
    EXPECT_LT(chrono.Secondes(), 120.0);
}

TEST_F(ThemesHostiles, SheetsCutWholePiecesOrNone)
{
    int lus = 0;
    auto essaie = [&](const std::string &copie) {
        ASSERT_TRUE(EcritTout("Hostile/Sheet.png", copie));
        lus += Lit(true) ? 1 : 0;
        ASSERT_EQ(LitTout("Hostile/Sheet.png"), copie) << "reading a theme writes nothing";
    };
    const Chrono chrono;
    ChaqueTroncature(sheet_, essaie);
    ChaqueMutation(sheet_, 4242, 600, essaie);

    // The sheet's own pixels: markers of rows and columns moved, doubled
    // and taken away, the key colour where a piece was.
    Handle png = NewHandleMem((Size)sheet_.size(), 0);
    ASSERT_NE(png, nullptr);
    memcpy(*png, sheet_.data(), sheet_.size());
    GrafPort *image = ConvertPNGToOffscreen(png);
    DisposeHandleMem(png);
    ASSERT_NE(image, nullptr);
    const int w = PhysW(image), h = PhysH(image);
    std::vector<uint8_t> rgba((size_t)w * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const Px p = Get(image, x, y);
            uint8_t *d = &rgba[((size_t)y * w + x) * 4];
            d[0] = p.r, d[1] = p.g, d[2] = p.b, d[3] = 255;
        }
    TeloClosePortOffscreen(image);
    // Written by the test support's plain encoder (rows unfiltered, zlib's
    // fastest level): the toolbox's, trying every row filter, took half the
    // test's time on these four hundred sheets.
    auto encode = [](const std::vector<uint8_t> &pixels, int largeur, int hauteur) {
        const std::vector<uint8_t> p = EncodePngRgba(largeur, hauteur, pixels);
        return std::string(reinterpret_cast<const char *>(p.data()), p.size());
    };
    static const uint8_t kCouleurs[][3] = {{1, 254, 3}, {3, 1, 254}, {255, 0, 255}, {0, 0, 0}, {255, 255, 255}};
    std::mt19937 alea(99);
    for (int k = 0; k < 400; k++) {
        std::vector<uint8_t> m = rgba;
        const int coups = 1 + (int)(alea() % 40);
        for (int c = 0; c < coups; c++) {
            // Mostly in the marker column and row, where the cells are told.
            const int x = alea() % 3 ? (int)(alea() % 2) : (int)(alea() % (uint32_t)w);
            const int y = alea() % 3 ? (int)(alea() % (uint32_t)h) : (int)(alea() % 3);
            const uint8_t *couleur = kCouleurs[alea() % 5];
            const int run = 1 + (int)(alea() % 20);
            for (int r = 0; r < run; r++) {
                const int xx = alea() % 2 ? x : std::min(w - 1, x + r), yy = alea() % 2 ? std::min(h - 1, y + r) : y;
                memcpy(&m[((size_t)yy * w + xx) * 4], couleur, 3);
            }
        }
        essaie(encode(m, w, h));
    }
    // Sheets of one pixel, one row and one column, all markers, all key.
    for (const auto &taille : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {3000, 2}, {2, 3000}}) {
        for (int couleur = 0; couleur < 3; couleur++) {
            std::vector<uint8_t> m((size_t)taille.first * taille.second * 4, 255);
            for (size_t i = 0; i < m.size(); i += 4)
                memcpy(&m[i], kCouleurs[(couleur + i / 4) % 3], 3);
            essaie(encode(m, taille.first, taille.second));
        }
    }
    EXPECT_GT(lus, 0);
    EXPECT_LT(chrono.Secondes(), 200.0);
}

}  // namespace themes_hostiles_test
