// A page object's picture file: its format from its name, its bytes loaded
// from its recorded folder or the score's own folder, its status as the
// file changes or goes, the object sized to its pixels, and a PICT file
// that holds no picture turned into a frame with a message.
#include "SourcesObjetsPage.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "GraphicFiles.h"
#include "ImageDonnees.h"
#include "Memory.h"
#include "ObjetsPage.h"
#include "PageImpressionTestSupport.h"
#include "CompatAccessors.h"
#include "FPictRecord.h"
#include "SIMPRIMEMarges.h"
#include "BreImpression.h"
#include "SDESPAGE.h"
#include "SMISEPAG.h"
#include <dirent.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <utime.h>
#include <vector>

namespace sources_objets_page_test {

namespace {

std::string Tmp() { return getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp"; }

std::vector<uint8_t> Png(int32_t largeur, int32_t hauteur)
{
    std::vector<uint8_t> pixels((size_t)largeur * hauteur * 4, 200);
    int32_t longueur = 0;
    uint8_t *png = (uint8_t *)GrRawDataToImage(pixels.data(), largeur, hauteur, "png", 0, 0, &longueur);
    std::vector<uint8_t> octets(png, png + longueur);
    GrDisposeData(png);
    return octets;
}

bool Ecrit(const std::string &chemin, const std::vector<uint8_t> &octets)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(octets.data(), 1, octets.size(), f) == octets.size();
    return fclose(f) == 0 && ok;
}

class SourcesObjetsPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = AlloueDocument();
        ASSERT_NE(NouvellePartition(doc), nullptr);
        dossier = Tmp() + "/score/";
        ASSERT_EQ(mkdir(dossier.c_str(), 0755), 0);
        snprintf(doc->cheminDossier, sizeof doc->cheminDossier, "%s", dossier.c_str());
        i = AjouteObjetPage(doc, kObjetPageImage);
        ASSERT_GE(i, 0);
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    ObjetPage *O() { return &((ObjetPage *)*(*doc->partitionCourante)->objetsPage)[i]; }
    SDoc *doc = nullptr;
    std::string dossier;
    int32_t i = -1;
};

} // namespace

TEST(FormatImageFichier, TheExtensionGivesTheFormatAndAnyOtherIsAFloatPicture)
{
    const struct {
        const char *nom;
        uint32_t format;
    } cas[] = {{"photo.JPG", 4},  {"photo.jpeg", 4}, {"photo.tif", 6}, {"photo.tiff", 6}, {"PHOTO.TIFF", 6},
               {"picture.fpct", 7}, {"a.png", 3},    {"a.bmp", 2},     {"a.gif", 5},      {"a.svg", 8},
               {"a.pct", 1},      {"noextension", 7}};
    for (const auto &c : cas)
        EXPECT_EQ(FormatImageFichier(c.nom), c.format) << c.nom;
}

TEST_F(SourcesObjetsPage, AFileInTheScoresFolderLoadsAndItsChangesShow)
{
    const std::vector<uint8_t> png = Png(283, 567);
    const std::string fichier = dossier + "pic.png";
    ASSERT_TRUE(Ecrit(fichier, png));
    snprintf(O()->chemin, sizeof O()->chemin, "%s", (Tmp() + "/gone/").c_str());
    snprintf(O()->nomFichier, sizeof O()->nomFichier, "pic.png");
    O()->formatImage = kFormatImagePNG;
    ASSERT_TRUE(ChargeImageObjetPage(doc, i)) << "not in its recorded folder, but beside the score";
    ASSERT_NE(O()->donnees, nullptr);
    ASSERT_EQ((size_t)GetHandleSize(O()->donnees), png.size());
    EXPECT_EQ(memcmp(*O()->donnees, png.data(), png.size()), 0);
    struct stat s;
    ASSERT_EQ(stat(fichier.c_str(), &s), 0);
    EXPECT_EQ(O()->dateFichier, (uint32_t)((uint64_t)s.st_mtime + 2082844800u));

    // 283 x 567 pixels at 2835 to the 10000 units.
    O()->rect = {100, 50, 120, 60};
    ASSERT_TRUE(AjusteTailleObjetPage(doc, i));
    EXPECT_EQ(O()->rect.right - O()->rect.left, 998);
    EXPECT_EQ(O()->rect.bottom - O()->rect.top, 2000);

    EXPECT_FALSE(EtatFichierObjetPage(doc, i));
    EXPECT_EQ(O()->etatFichier, 1u);
    const struct utimbuf plusTard = {s.st_atime, s.st_mtime + 100};
    ASSERT_EQ(utime(fichier.c_str(), &plusTard), 0);
    EXPECT_TRUE(EtatFichierObjetPage(doc, i));
    EXPECT_EQ(O()->etatFichier, 2u);
    ASSERT_EQ(unlink(fichier.c_str()), 0);
    EXPECT_FALSE(EtatFichierObjetPage(doc, i));
    EXPECT_EQ(O()->etatFichier, 3u);
    Handle avant = O()->donnees;
    EXPECT_FALSE(ChargeImageObjetPage(doc, i));
    EXPECT_EQ(O()->donnees, avant) << "a missing file leaves the picture it had";
}

TEST_F(SourcesObjetsPage, APictFileWithoutAPictureBecomesAFrameWithAMessage)
{
    ASSERT_TRUE(Ecrit(dossier + "old.pct", std::vector<uint8_t>(40, 7)));
    snprintf(O()->chemin, sizeof O()->chemin, "%s", dossier.c_str());
    snprintf(O()->nomFichier, sizeof O()->nomFichier, "old.pct");
    O()->formatImage = kFormatImagePICT;
    const int32_t rapports = GetNbRapportsErreurs();
    EXPECT_FALSE(ChargeImageObjetPage(doc, i));
    EXPECT_EQ(O()->genre, 3u);
    EXPECT_EQ(O()->formatImage, 0u);
    EXPECT_EQ(O()->donnees, nullptr);
    EXPECT_GT(GetNbRapportsErreurs(), rapports);
    EXPECT_FALSE(AjusteTailleObjetPage(doc, i)) << "a frame has no pixels to take its size from";
}


namespace {

int NbFichiersOuverts()
{
    int n = 0;
    if (DIR *d = opendir("/proc/self/fd")) {
        while (readdir(d))
            n++;
        closedir(d);
    }
    return n;
}

// A piano score of 40 bars on more than one page, saved beside a second
// document whose first object is a page of that score.
class PageSource : public PagesImpression {
protected:
    void SetUp() override
    {
        PagesImpression::SetUp();
        ASSERT_GE(nbPages, 2) << "the source score needs two pages";
        dossier = Tmp() + "/sources/";
        ASSERT_EQ(mkdir(dossier.c_str(), 0755), 0);
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, (dossier + "other.zel").c_str(), 0, false));
        cible = AlloueDocument();
        ASSERT_NE(NouvellePartition(cible), nullptr);
        snprintf(cible->cheminDossier, sizeof cible->cheminDossier, "%s", dossier.c_str());
        i = AjouteObjetPage(cible, 2);
        ASSERT_GE(i, 0);
        snprintf(O()->chemin, sizeof O()->chemin, "%s", dossier.c_str());
        snprintf(O()->nomFichier, sizeof O()->nomFichier, "other.zel");
    }
    void TearDown() override
    {
        LibereDocumentNatif(cible);
        PagesImpression::TearDown();
    }
    ObjetPage *O() { return &((ObjetPage *)*(*cible->partitionCourante)->objetsPage)[i]; }
    std::string dossier;
    SDoc *cible = nullptr;
    int32_t i = -1;
};

std::vector<uint8_t> Octets(Handle h)
{
    return h ? std::vector<uint8_t>((uint8_t *)*h, (uint8_t *)*h + GetHandleSize(h)) : std::vector<uint8_t>();
}

} // namespace

// Page 2 of a two-page score becomes the object's picture: another
// picture than page 1's, sized as the page, and the hidden document it
// was read into leaves no file open.
TEST_F(PageSource, APageOfAnotherScoreBecomesThePictureAndNothingStaysOpen)
{
    const int ouverts = NbFichiersOuverts();
    O()->valeur1 = 0;
    ASSERT_TRUE(ChargeImageObjetPage(cible, i));
    const std::vector<uint8_t> page1 = Octets(O()->donnees);
    ASSERT_FALSE(page1.empty());
    O()->valeur1 = 1;
    ASSERT_TRUE(ChargeImageObjetPage(cible, i));
    const std::vector<uint8_t> page2 = Octets(O()->donnees);
    EXPECT_NE(page1, page2) << "the second page, not the first";
    EXPECT_EQ(O()->formatImage, TeloIsQDLegacyPicHandle(O()->donnees) ? 1u : 7u);
    EXPECT_EQ(NbFichiersOuverts(), ouverts) << "the source file is closed";
    Rect cadre;
    CarboniseGetPicFrame(O()->donnees, &cadre);
    EXPECT_NEAR(cadre.right - cadre.left, kLargeur * 200 / 72, 2) << "recorded at 200 dpi";
    O()->rect = {0, 0, 10, 10};
    ASSERT_TRUE(AjusteTailleObjetPage(cible, i));
    EXPECT_NEAR(O()->rect.right - O()->rect.left, 2099, 4) << "an A4 page's width in tenths of a millimetre";

    // A page the score does not have, or a file that is no score, loads
    // nothing and keeps the picture; nothing stays open either.
    Handle avant = O()->donnees;
    O()->valeur1 = 50;
    EXPECT_FALSE(ChargeImageObjetPage(cible, i));
    ASSERT_TRUE(Ecrit(dossier + "bad.zel", std::vector<uint8_t>(300, 0x5A)));
    snprintf(O()->nomFichier, sizeof O()->nomFichier, "bad.zel");
    O()->valeur1 = 0;
    EXPECT_FALSE(ChargeImageObjetPage(cible, i));
    EXPECT_EQ(O()->donnees, avant);
    EXPECT_EQ(NbFichiersOuverts(), ouverts);
}

// Taken from the print preview's page objects dialog, the page of the
// other score is recorded through the preview's own machinery: the page
// the preview shows keeps its picture.
TEST_F(PageSource, ThePreviewKeepsItsPagesPictureWhileAPageIsTaken)
{
    Handle montree = NewHandleMemClear(64, TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_NE(montree, nullptr);
    SetPicturePreview(montree);
    O()->valeur1 = 0;
    EXPECT_TRUE(ChargeImageObjetPage(cible, i));
    EXPECT_EQ(GetPicturePreview(), montree);
    EXPECT_NE(O()->donnees, montree);
    KillPicturePreview();
}

}  // namespace sources_objets_page_test
