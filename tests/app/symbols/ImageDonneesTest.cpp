// A stored picture's data becomes the image its page draws: the pixels of
// the file, turned by quarter turns, and nothing for data that holds no
// image. This is what a page object's picture shows after its score is
// opened again.
#include "ImageDonnees.h"

#include "GraphicFiles.h"
#include "Memory.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "Offscreen.h"
#include "QuickDraw.h"
#include "Rasteriser.h"
#include "SDESSIN.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace image_donnees_test {

namespace {

// A PNG file of three pixels in a row: red, green, blue.
Handle PngTroisPixels()
{
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    int32_t longueur = 0;
    void *png = GrRawDataToImage(pixels, 3, 1, "png", 0, 0, &longueur);
    if (!png)
        return nullptr;
    Handle h = NewHandle(longueur);
    if (h)
        memcpy(*h, png, (size_t)longueur);
    GrDisposeData(png);
    return h;
}

// The image's pixels, left to right then top to bottom, as 'r', 'g', 'b'
// or '?'.
std::string Couleurs(GrafPtr image, Rect *taille)
{
    GetRectOffscreen(image, taille);
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(image);
    std::string s;
    for (int16_t y = taille->top; y < taille->bottom; y++)
        for (int16_t x = taille->left; x < taille->right; x++) {
            RGBColor c;
            GetCPixel(x, y, &c);
            s += c.red > 0xC000 && c.green < 0x4000 && c.blue < 0x4000   ? 'r'
                 : c.green > 0xC000 && c.red < 0x4000 && c.blue < 0x4000 ? 'g'
                 : c.blue > 0xC000 && c.red < 0x4000 && c.green < 0x4000 ? 'b'
                                                                          : '?';
        }
    _SetPort(avant);
    return s;
}

} // namespace

TEST(ImageDonnees, ThePicturesPixelsComeBackTurnedByQuarterTurns)
{
    Handle png = PngTroisPixels();
    ASSERT_NE(png, nullptr);
    const struct {
        int16_t rotation;
        int16_t largeur, hauteur;
        const char *couleurs;
    } cas[] = {
        {0, 3, 1, "rgb"},   {90, 1, 3, "rgb"},  {180, 3, 1, "bgr"},
        {-90, 1, 3, "bgr"}, {270, 1, 3, "bgr"}, {360, 3, 1, "rgb"},
    };
    for (const auto &c : cas) {
        GrafPtr image = CreeImageDepuisDonnees(kFormatImagePNG, png, 0, c.rotation);
        ASSERT_NE(image, nullptr) << c.rotation;
        Rect r;
        EXPECT_EQ(Couleurs(image, &r), c.couleurs) << c.rotation;
        EXPECT_EQ(r.right - r.left, c.largeur) << c.rotation;
        EXPECT_EQ(r.bottom - r.top, c.hauteur) << c.rotation;
        LibereOffscreen(&image);
    }
    // A page object's picture read from a file has only its data: its image
    // is made the first time its page is drawn.
    ObjetPage objet;
    memset(&objet, 0, sizeof objet);
    objet.genre = kObjetPageImage;
    objet.formatImage = kFormatImagePNG;
    objet.donnees = png;
    PrepareImageObjetPage(&objet);
    ASSERT_NE(objet.image, nullptr);
    Rect r;
    EXPECT_EQ(Couleurs(objet.image, &r), "rgb");
    LibereImageObjetPage(&objet);
    DisposeHandle(png);
}

TEST(ImageDonnees, DataWithoutAnImageGivesNoImage)
{
    EXPECT_EQ(CreeImageDepuisDonnees(kFormatImagePNG, nullptr, 0, 0), nullptr);
    Handle texte = NewHandle(16);
    ASSERT_NE(texte, nullptr);
    memcpy(*texte, "not a picture!!", 16);
    EXPECT_EQ(CreeImageDepuisDonnees(kFormatImagePNG, texte, 0, 0), nullptr);
    DisposeHandle(texte);
    Handle png = PngTroisPixels();
    EXPECT_EQ(CreeImageDepuisDonnees(0, png, 0, 0), nullptr) << "a picture without a format";
    DisposeHandle(png);
}

TEST(ImageDonnees, VectorFormatsAreTheThreeDrawnPictures)
{
    for (uint32_t f = 0; f <= 9; f++)
        EXPECT_EQ(IsFormatVectoriel(f), f == 1 || f == 7 || f == 8) << f;
}

}  // namespace image_donnees_test
