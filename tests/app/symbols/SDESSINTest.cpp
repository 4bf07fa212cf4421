// Offscreen utilities: the scratch port, quarter turns, silhouettes and
// shadows, and the repacking of old direct pixel data within its bytes.
#include "SDESSIN.h"

#include "AllocationFailures.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "DessinTestSupport.h"
#include "PngArtifacts.h"
#include "Preferences.h"
#include "SGRAPHIX.h"
#include "Memory.h"

#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace sdessin_test {

namespace {

uint8_t *Pixel(GrafPtr port, int16_t x, int16_t y)
{
    Rect r;
    uint32_t ligne;
    uint16_t profondeur;
    uint8_t *base = (uint8_t *)TeloGetInfoOffscreen(port, &r, &ligne, &profondeur);
    return base + (size_t)y * ligne + (size_t)x * 4;
}

void Colore(GrafPtr port, int16_t x, int16_t y, uint8_t b, uint8_t g, uint8_t r)
{
    uint8_t *p = Pixel(port, x, y);
    p[0] = b;
    p[1] = g;
    p[2] = r;
}

TEST(SDESSIN, TheScratchPortIsMadeOnceAndTheCallerGetsItsPortBack)
{
    GrafPtr a = CreeOffscreenProfondeur(4, 4, 24);
    ASSERT_NE(a, nullptr);
    _SetPort(a);
    GrafPtr avant = GetPortMesure();
    EXPECT_EQ(avant, a);
    GrafPtr mesure = qd.thePort;
    EXPECT_NE(mesure, a);
    _SetPort(avant);
    EXPECT_EQ(CreePortMesure(), mesure);
    EXPECT_EQ(qd.thePort, a);
    LiberePortMesure();
    LibereOffscreen(&a);
    EXPECT_EQ(a, nullptr);
    Rect r;
    GetRectOffscreen(nullptr, &r);
    EXPECT_EQ(r.right, 0);
}

TEST(SDESSIN, QuarterTurnsMoveEveryPixel)
{
    GrafPtr source = CreeOffscreenProfondeur(3, 2, 32);
    ASSERT_NE(source, nullptr);
    for (int16_t y = 0; y < 2; y++)
        for (int16_t x = 0; x < 3; x++)
            Colore(source, x, y, (uint8_t)(10 * y + x), 0, 0);
    struct {
        int16_t mode;
        int16_t l, h;
        int16_t x, y; // where source (2, 0) lands
    } cas[] = {{1, 2, 3, 0, 0}, {2, 3, 2, 0, 1}, {3, 2, 3, 1, 2}};
    for (auto c : cas) {
        GrafPtr tourne = TourneOffscreen90(source, c.mode);
        ASSERT_NE(tourne, nullptr);
        Rect r;
        GetRectOffscreen(tourne, &r);
        EXPECT_EQ(r.right - r.left, c.l) << c.mode;
        EXPECT_EQ(r.bottom - r.top, c.h) << c.mode;
        EXPECT_EQ(Pixel(tourne, c.x, c.y)[0], 2) << c.mode;
        LibereOffscreen(&tourne);
    }
    EXPECT_EQ(TourneOffscreen90(source, 4), nullptr);
    GrafPtr copie = DupliqueOffscreen(source);
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(Pixel(copie, 2, 1)[0], 12);
    LibereOffscreen(&copie);
    LibereOffscreen(&source);
}

TEST(SDESSIN, SilhouettesKeepBlackAndGreyTheRest)
{
    GrafPtr source = CreeOffscreenProfondeur(2, 1, 32);
    ASSERT_NE(source, nullptr);
    Colore(source, 0, 0, 0, 0, 0);
    Colore(source, 1, 0, 0, 0, 255); // average 85
    GrafPtr s = CreeSilhouetteOffscreen(source, 0); // strength 35
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Pixel(s, 0, 0)[0], 0);
    // 255 - (((255 - 85) x 35 / 255) x 255) / 100 = 255 - 23 x 255 / 100
    EXPECT_EQ(Pixel(s, 1, 0)[0], 255 - 23 * 255 / 100);
    LibereOffscreen(&s);

    GrafPtr ombre = CreeOmbreOffscreen(source, 20, 50);
    ASSERT_NE(ombre, nullptr);
    EXPECT_EQ(Pixel(ombre, 1, 0)[0], 0);   // a non-black pixel becomes black
    EXPECT_EQ(Pixel(ombre, 0, 0)[0], 255); // black source pixels are skipped
    LibereOffscreen(&ombre);
    LibereOffscreen(&source);
}

TEST(SDESSIN, DirectPixelDataIsRepackedWithinItsBytes)
{
    // Two rows of 2 pixels, packed type 4: each row is a count byte then
    // one literal run of 6 bytes (red, red, green, green, blue, blue).
    const uint8_t donnees[] = {7, 5, 1, 2, 3, 4, 5, 6, 7, 5, 9, 9, 9, 9, 9, 9};
    CurseurPicture curseur = {donnees, (int32_t)sizeof donnees, 0, false};
    SetCurseurPicture(&curseur);
    PixMap pm = {};
    pm.rowBytes = 8;
    pm.packType = 4;
    pm.bounds = Rect{0, 0, 2, 2};
    Handle h = RecompressePixDataPict(&pm, true);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(curseur.consommes, (int32_t)sizeof donnees);
    EXPECT_EQ(pm.rowBytes, 8u);
    EXPECT_EQ(pm.pixelSize, 32);
    EXPECT_EQ(pm.cmpCount, 4);
    // Row 0 unpacked: 255 255 1 2 3 4 5 6, packed as one literal of 8.
    const uint8_t *p = (const uint8_t *)*h;
    EXPECT_EQ(p[0], 9);
    EXPECT_EQ(p[1], 7);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[4], 1);
    DisposeHandle(h);

    // The same data cut short: the read stops at the end, nothing is
    // built and the cursor says why.
    CurseurPicture court = {donnees, 10, 0, false};
    SetCurseurPicture(&court);
    pm.rowBytes = 8;
    EXPECT_EQ(RecompressePixDataPict(&pm, true), nullptr);
    EXPECT_TRUE(court.erreur);
    EXPECT_LE(court.consommes, 10);
    SetCurseurPicture(nullptr);
}

} // namespace

// Short of memory a repack gives either the whole data or none: the cursor
// still ends after the pixel data, so the picture walk goes on from the
// right place, and the pixel map keeps its fields for the data left as is.
TEST(SDESSIN, DirectPixelDataRepackedShortOfMemoryIsWholeOrAbsent)
{
    // Three rows of 2 pixels, packed type 4, each a count then one literal
    // run of 6 bytes; and the same rows stored unpacked (rowBytes < 8).
    const uint8_t paquets[] = {7, 5, 1, 2, 3, 4, 5, 6, 7, 5, 9, 9, 9, 9, 9, 9, 7, 5, 6, 5, 4, 3, 2, 1};
    const uint8_t bruts[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    struct Cas {
        const uint8_t *donnees;
        int32_t taille;
        uint32_t rowBytes;
    };
    for (const Cas &c : {Cas{paquets, (int32_t)sizeof paquets, 8}, Cas{bruts, (int32_t)sizeof bruts, 6}}) {
        SCOPED_TRACE(c.rowBytes);
        PixMap modele = {};
        modele.rowBytes = c.rowBytes;
        modele.packType = 4;
        modele.bounds = Rect{0, 0, 3, 2};
        auto Repack = [&](CurseurPicture *curseur, PixMap *pm) {
            *curseur = {c.donnees, c.taille, 0, false};
            *pm = modele;
            SetCurseurPicture(curseur);
            Handle h = RecompressePixDataPict(pm, true);
            SetCurseurPicture(nullptr);
            return h;
        };
        CurseurPicture curseur;
        PixMap pm;
        Handle propre = Repack(&curseur, &pm);
        ASSERT_NE(propre, nullptr);
        const std::vector<uint8_t> attendu((uint8_t *)*propre, (uint8_t *)*propre + GetTailleHandle(propre));
        DisposeHandle(propre);

        Handle h = nullptr;
        const int runs = ForEachAllocationFailure([&] { h = Repack(&curseur, &pm); },
                                                  [&](int k, bool) {
                                                      EXPECT_EQ(curseur.consommes, c.taille) << k;
                                                      EXPECT_FALSE(curseur.erreur) << k;
                                                      if (h) {
                                                          EXPECT_EQ(std::vector<uint8_t>((uint8_t *)*h,
                                                                                         (uint8_t *)*h +
                                                                                             GetTailleHandle(h)),
                                                                    attendu)
                                                              << k;
                                                          EXPECT_EQ(pm.pixelSize, 32) << k;
                                                          DisposeHandle(h);
                                                      } else {
                                                          EXPECT_EQ(pm.rowBytes, c.rowBytes) << k;
                                                          EXPECT_EQ(pm.pixelSize, 0) << k;
                                                      }
                                                  },
                                                  kOnlyTheKth);
        EXPECT_GT(runs, 2);
    }
}


// The pixels of an offscreen at a few points all near (r, g, b).
void ExpectCouleur(GrafPtr port, const std::vector<Point> &points, int r, int g, int b)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    for (const Point &pt : points) {
        const uint8_t *p = base + (size_t)pt.v * ligne + (size_t)pt.h * 4;
        EXPECT_TRUE(std::abs(p[2] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[0] - b) < 40)
            << pt.h << "," << pt.v << ": " << (int)p[2] << " " << (int)p[1] << " " << (int)p[0];
    }
}

// The window background of a document drawn into a 40 x 30 offscreen.
void ExpectFond(SDoc *doc, const char *artefact, int r, int g, int b)
{
    Offscreen32 o(40, 30);
    ASSERT_NE(o.port, nullptr);
    const Rect rect = {0, 0, 30, 40};
    DessineFondDocument(doc, 0, 0, &rect);
    WritePortArtifact(artefact, o.port, 40, 30);
    ExpectCouleur(o.port, {{1, 1}, {15, 20}, {28, 38}}, r, g, b);
}

// A document's background image: a PNG the document holds (as the image
// chooser or the file reader leave it) enables Options > Remove Background
// Image, paints the window background in tiles once a window pattern is
// chosen, comes back from a saved file, and is gone once removed.
TEST(SDESSIN, ADocumentsPngBackgroundPaintsBehindTheScoreAlsoReopened)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(NouvellePartition(doc), nullptr);
    EXPECT_FALSE(IsImageFondChargee(doc));
    std::vector<uint8_t> vert(8 * 8 * 3, 0);
    for (size_t k = 1; k < vert.size(); k += 3)
        vert[k] = 200;
    const std::vector<uint8_t> png = EncodePng(8, 8, vert);
    ASSERT_FALSE(png.empty());
    doc->natif.genreImage = 3;
    doc->natif.image = NewHandle((Size)png.size());
    ASSERT_NE(doc->natif.image, nullptr);
    memcpy(*doc->natif.image, png.data(), png.size());
    EXPECT_TRUE(IsImageFondChargee(doc));
    ObjetGraphique *image = GetImageFondDocument(doc);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(GetImageFondDocument(doc), image) << "one record per document";
    EXPECT_EQ(image->donnees, doc->natif.image);

    const PreferencesGenerales avant = Prefs;
    Prefs.CouleurFondRGB = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    Prefs.idPictFondDocument = 0;
    ExpectFond(doc, "SDESSIN_fond_couleur.png", 255, 255, 255);
    Prefs.idPictFondDocument = 1;
    ExpectFond(doc, "SDESSIN_fond_png.png", 0, 200, 0);
    EXPECT_NE(*GetOffscreenFondDocument(doc), nullptr) << "rendered once and kept";

    const std::string chemin = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/fond.bre";
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false));
    SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(relu, nullptr);
    EXPECT_TRUE(IsImageFondChargee(relu));
    ExpectFond(relu, "SDESSIN_fond_png_relu.png", 0, 200, 0);
    LibereImageFondDocument(relu);
    LibereDocumentNatif(relu);

    LibereImageFondDocument(doc);
    EXPECT_FALSE(IsImageFondChargee(doc));
    EXPECT_EQ(*GetOffscreenFondDocument(doc), nullptr);
    ExpectFond(doc, "SDESSIN_fond_sans_image.png", 255, 255, 255);
    Prefs = avant;
    LibereImageFondDocument(doc);
    LibereDocumentNatif(doc);
}

}  // namespace sdessin_test
