// The strip export: the names and the count of the images a strip is cut
// into, its height with staves sharing their place, and the images a
// piano score gives: their size, the staves' ink, white above the first
// staff, JPEG for a .jpg name, and one question before numbered files are
// replaced.
#include "BreExportRuban.h"

#include "BreAlertes.h"
#include "BreGroupesLies.h"
#include "Memory.h"
#include "PageImpressionTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "PngCodec.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace bre_export_ruban_test {

namespace {

std::string Lit(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

uint32_t Grand32(const std::string &o, size_t i)
{
    return (uint32_t)(uint8_t)o[i] << 24 | (uint32_t)(uint8_t)o[i + 1] << 16 | (uint32_t)(uint8_t)o[i + 2] << 8 |
           (uint8_t)o[i + 3];
}

// A PNG file's pixels as an offscreen (the caller closes it).
GrafPort *Image(const std::string &chemin)
{
    const std::string o = Lit(chemin);
    Handle h = NewHandle((Size)o.size());
    if (!h)
        return nullptr;
    memcpy(*h, o.data(), o.size());
    GrafPort *p = ConvertPNGToOffscreen(h);
    DisposeHandle(h);
    return p;
}

// The answer alerts get, and the alerts answered.
int16_t gReponse = 1;
int gAlertes = 0;
int16_t Repond(int16_t, int16_t, const char *)
{
    gAlertes++;
    return gReponse;
}

bool Encre(const Px &p) { return p.r < 128 && p.g < 128 && p.b < 128; }

int32_t EncreLignes(GrafPort *p, int32_t largeur, int32_t haut, int32_t bas)
{
    int32_t n = 0;
    for (int32_t y = haut; y < bas; y++)
        for (int32_t x = 0; x < largeur; x++)
            n += Encre(Get(p, x, y)) ? 1 : 0;
    return n;
}

class Ruban : public PagesImpression {
protected:
    int NbMesures() const override { return 4; }
    void SetUp() override
    {
        PagesImpression::SetUp();
        StartPixelTests();
        dossier = TestPath("ruban");
        mkdir(dossier.c_str(), 0700);
        SetAlertesAutomatiques(true);
    }
    void TearDown() override
    {
        SetAlertesAutomatiques(false);
        PagesImpression::TearDown();
    }
    std::vector<std::string> Noms() const
    {
        std::vector<std::string> noms;
        if (DIR *d = opendir(dossier.c_str())) {
            while (dirent *e = readdir(d))
                if (e->d_name[0] != '.')
                    noms.push_back(e->d_name);
            closedir(d);
        }
        std::sort(noms.begin(), noms.end());
        return noms;
    }
    std::string dossier;
};

class RubanLong : public Ruban {
protected:
    int NbMesures() const override { return 160; }
};

} // namespace

TEST(NomsRuban, AStripUpTo9999PixelsKeepsItsNameAndAWiderOneIsCutInNumberedImages)
{
    const struct {
        int32_t largeur;
        int32_t images;
        const char *nom;
        std::vector<std::string> attendus;
    } cas[] = {
        {9999, 1, "strip.png", {"strip.png"}},
        {10000, 1, "strip.png", {"strip-1.png"}},
        {10001, 2, "/d/strip.jpg", {"/d/strip-1.jpg", "/d/strip-2.jpg"}},
        {25000, 3, "strip.png", {"strip-1.png", "strip-2.png", "strip-3.png"}},
        {20000, 2, "/a.b/strip", {"/a.b/strip-1.png", "/a.b/strip-2.png"}},
        {0, 0, "strip.png", {}},
    };
    for (const auto &c : cas) {
        ASSERT_EQ(NombreImagesRuban(c.largeur), c.images) << c.largeur;
        for (int32_t k = 1; k <= c.images; k++) {
            char nom[256];
            NomImageRuban(c.nom, c.largeur, k, nom, sizeof nom);
            EXPECT_EQ(std::string(nom), c.attendus[(size_t)k - 1]) << c.largeur << " image " << k;
        }
    }
}

TEST_F(Ruban, HeightIs32PlusTheStavesAndAStaffSharingItsPlaceAddsNothing)
{
    PorteeHdl p0 = GetPortee(partition, 0), p1 = GetPortee(partition, 1);
    const int32_t h0 = (uint16_t)(*p0)->hauteurFenetre, h1 = (uint16_t)(*p1)->hauteurFenetre;
    ASSERT_GT(h0, 0);
    EXPECT_EQ(GetHauteurRuban(partition), 32 + h0 + h1);
    (*p0)->lienGroupe = 1; // shares its place with the next staff
    EXPECT_EQ(GetHauteurRuban(partition), 32 + h1);
    (*p0)->lienGroupe = 0;
    (*p1)->visible = 0;
    EXPECT_EQ(GetHauteurRuban(partition), 32 + h0);
    (*p1)->visible = 1;
}

// A four-bar piano score: one PNG as wide as the strip and as high as 32
// plus both staves, ink in each staff's rows, white above the first
// staff's lines, and nothing left but the image.
TEST_F(Ruban, AFourBarPianoScoreIsOneImageWithBothStaves)
{
    const int32_t largeur = GetLargeurRuban(partition), hauteur = GetHauteurRuban(partition);
    ASSERT_GT(largeur, 100);
    ASSERT_LE(largeur, kLargeurMaxRuban);
    const std::string nom = dossier + "/strip.png";
    ASSERT_TRUE(ExporteRuban(doc, nom.c_str()));
    EXPECT_EQ(Noms(), std::vector<std::string>{"strip.png"});
    const std::string png = Lit(nom);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.compare(1, 3, "PNG"), 0);
    EXPECT_EQ((int32_t)Grand32(png, 16), largeur);
    EXPECT_EQ((int32_t)Grand32(png, 20), hauteur);
    GrafPort *image = Image(nom);
    ASSERT_TRUE(image);
    WritePortArtifact("ruban-piano", image, largeur, hauteur);
    const int32_t h0 = (uint16_t)(*GetPortee(partition, 0))->hauteurFenetre;
    EXPECT_GT(EncreLignes(image, largeur, 0, h0), largeur) << "the first staff's lines";
    EXPECT_GT(EncreLignes(image, largeur, h0, hauteur - 32), largeur) << "the second staff's lines";
    EXPECT_EQ(EncreLignes(image, largeur, 0, 3), 0) << "white above the first staff";
    TeloClosePortOffscreen(image);
    EXPECT_EQ(GetModeAffichage(partition), (uint32_t)kVueMiseEnPage) << "the view mode is put back";
}

TEST_F(Ruban, AJpgNameWritesJpeg)
{
    const std::string nom = dossier + "/strip.jpg";
    ASSERT_TRUE(ExporteRuban(doc, nom.c_str()));
    const std::string jpeg = Lit(nom);
    ASSERT_GT(jpeg.size(), 3u);
    EXPECT_EQ((uint8_t)jpeg[0], 0xFF);
    EXPECT_EQ((uint8_t)jpeg[1], 0xD8);
}

// 160 bars are wider than 10000 pixels: numbered images of 10000 pixels
// but the last, which takes the rest; an existing numbered file is asked
// about once, before anything is written, and a refusal writes nothing.
TEST_F(RubanLong, AWideStripIsCutAndExistingImagesAreAskedAboutOnce)
{
    const int32_t largeur = GetLargeurRuban(partition);
    ASSERT_GT(largeur, kLargeurImageRuban) << "the score is wide enough to be cut";
    const int32_t images = NombreImagesRuban(largeur);
    const std::string nom = dossier + "/long.png";
    const std::string ancien = dossier + "/long-2.png";
    WriteFileBytes(ancien, "old", 3);
    SetProcReponseAlerte(Repond);
    gAlertes = 0;
    gReponse = 2; // keep the existing files
    EXPECT_FALSE(ExporteRuban(doc, nom.c_str()));
    EXPECT_EQ(gAlertes, 1) << "one question";
    EXPECT_EQ(Noms(), std::vector<std::string>{"long-2.png"});
    EXPECT_TRUE(Lit(ancien) == "old") << "the existing file is kept";

    gReponse = 1;
    gAlertes = 0;
    ASSERT_TRUE(ExporteRuban(doc, nom.c_str()));
    EXPECT_EQ(gAlertes, 1) << "one question for every numbered file";
    ASSERT_EQ((int32_t)Noms().size(), images);
    for (int32_t k = 1; k <= images; k++) {
        const std::string png = Lit(dossier + "/long-" + std::to_string(k) + ".png");
        ASSERT_GT(png.size(), 24u) << k;
        const int32_t attendu = k < images ? kLargeurImageRuban : largeur - (images - 1) * kLargeurImageRuban;
        EXPECT_EQ((int32_t)Grand32(png, 16), attendu) << k;
    }
    SetProcReponseAlerte(nullptr);
}

}  // namespace bre_export_ruban_test
