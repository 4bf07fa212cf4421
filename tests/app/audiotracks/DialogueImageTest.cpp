// The picture dialog of a picture object: what OK and Cancel leave in the
// object and its two sizes, a file loaded, removed and exported (a PICT
// behind its 512-byte header), the rotation slider of a negative angle,
// and the preview drawn from the built-in pictures.
#include "FichiersImages.h"

#include "BreItems.h"
#include "Controls.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "Memory.h"
#include "PictBuilder.h"
#include "ReponseSelecteurTestSupport.h"
#include "SGRAPHIX.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace dialogue_image_test {

namespace {

using etapes_dialogue::Choisit;

// A 20 x 10 PICT painting its frame.
std::vector<uint8_t> Pict()
{
    PictBuilder p(0, 0, 20, 10);
    p.RectOp(0x0031, 0, 0, 20, 10);
    Handle h = p.Finish();
    std::vector<uint8_t> o((uint8_t *)*h, (uint8_t *)*h + GetHandleSize(h));
    DisposeHandle(h);
    return o;
}

std::string Ecrit(const std::string &nom, const std::vector<uint8_t> &octets)
{
    const std::string chemin = TestPath(nom);
    EXPECT_TRUE(WriteFileBytes(chemin, octets.data(), octets.size()));
    return chemin;
}

struct Image : DialoguesApplication {
    ObjetGraphique objet;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        memset(&objet, 0, sizeof objet);
        objet.couche = 1;
        etapes_dialogue::gEtapes.clear();
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
    }
    void TearDown() override
    {
        SetReponseOuvrirFichier(nullptr);
        LibereOffscreenGraphique(&objet);
        LibereDonneesGraphique(&objet);
        DialoguesApplication::TearDown();
    }
    Boolean Joue(float *x, float *y, std::vector<std::function<bool(DialogPtr)>> etapes)
    {
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        etapes_dialogue::gEtapes = std::move(etapes);
        return DialogueImage(&objet, x, y);
    }
};

// The control the dialog put over an item.
ControlHandle ControleItem(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    const Point centre = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
    ControlHandle c = nullptr;
    FindControl(centre, (WindowRecord *)GetDialogWindow(d), &c);
    return c;
}

} // namespace

// A file loaded in the dialog becomes the object's picture on OK; the two
// sizes come back as typed.
TEST_F(Image, LoadedFileAndSizesAreKeptOnOk)
{
    const std::vector<uint8_t> pict = Pict();
    std::vector<uint8_t> fichier(512, 0);
    fichier.insert(fichier.end(), pict.begin(), pict.end());
    SetReponseOuvrirFichier(Ecrit("frame.pct", fichier).c_str());
    float x = 100, y = 100;
    EXPECT_TRUE(Joue(&x, &y, {[](DialogPtr d) {
                                  EXPECT_FALSE(EstItemActif(d, 11)) << "nothing to export";
                                  return Choisit(5);
                              },
                              [](DialogPtr d) {
                                  EXPECT_TRUE(EstItemActif(d, 11));
                                  EXPECT_TRUE(EstItemActif(d, 6));
                                  SetNombreItem(d, 9, 150);
                                  SetNombreItem(d, 10, 50);
                                  return Choisit(1);
                              }}));
    EXPECT_EQ(objet.genre, 1);
    ASSERT_TRUE(objet.donnees);
    EXPECT_EQ((size_t)GetHandleSize(objet.donnees), pict.size());
    EXPECT_EQ(objet.couche, 1);
    EXPECT_FLOAT_EQ(x, 150);
    EXPECT_FLOAT_EQ(y, 50);
}

// Cancel leaves the object as it was, even after its file was removed in
// the dialog; removing it and OK return the object to a built-in picture.
TEST_F(Image, RemoveFileTakesEffectOnlyOnOk)
{
    const std::vector<uint8_t> pict = Pict();
    objet.genre = 1;
    objet.donnees = NewHandleMem((Size)pict.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*objet.donnees, pict.data(), pict.size());
    objet.idImage = 129;
    float x = 80, y = 90;
    EXPECT_FALSE(Joue(&x, &y, {[](DialogPtr) { return Choisit(6); },
                               [](DialogPtr d) {
                                   EXPECT_FALSE(EstItemActif(d, 11));
                                   EXPECT_FALSE(EstItemActif(d, 6));
                                   return Choisit(2);
                               }}));
    EXPECT_EQ(objet.genre, 1);
    ASSERT_TRUE(objet.donnees);
    EXPECT_EQ((size_t)GetHandleSize(objet.donnees), pict.size());
    EXPECT_FLOAT_EQ(x, 80);

    EXPECT_TRUE(Joue(&x, &y, {[](DialogPtr) { return Choisit(6); }, [](DialogPtr) { return Choisit(1); }}));
    EXPECT_EQ(objet.genre, 0);
    EXPECT_EQ(objet.donnees, nullptr);
    EXPECT_EQ(objet.idImage, 129);
}

TEST_F(Image, ANegativeAngleShowsOnTheSliderPlus360)
{
    objet.rotation = -90;
    float x = 100, y = 100;
    EXPECT_TRUE(Joue(&x, &y, {[](DialogPtr d) {
                                  ControlHandle c = ControleItem(d, 13);
                                  EXPECT_TRUE(c);
                                  if (c) {
                                      EXPECT_EQ(GetControl32BitValue(c), 270);
                                  }
                                  return Choisit(1);
                              }}));
    EXPECT_EQ(objet.rotation, -90) << "the slider untouched keeps the angle";
}

// The export of a PICT writes the header it lost on loading, so that the
// file loads again as the same picture; other kinds are their bytes.
TEST(ExportImage, APictGetsItsHeaderBack)
{
    const std::vector<uint8_t> pict = Pict();
    ObjetGraphique o;
    memset(&o, 0, sizeof o);
    o.genre = 1;
    o.donnees = NewHandleMem((Size)pict.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*o.donnees, pict.data(), pict.size());
    const std::string chemin = TestPath("Image.pct");
    ASSERT_TRUE(ExporteFichierImage(&o, chemin.c_str()));
    const std::vector<unsigned char> ecrit = ReadFileBytes(chemin);
    ASSERT_EQ(ecrit.size(), 512 + pict.size());
    EXPECT_EQ(std::vector<unsigned char>(ecrit.begin(), ecrit.begin() + 512), std::vector<unsigned char>(512, 0));
    EXPECT_TRUE(std::equal(pict.begin(), pict.end(), ecrit.begin() + 512));

    ObjetGraphique relu;
    memset(&relu, 0, sizeof relu);
    ASSERT_TRUE(ChargeFichierImage(chemin.c_str(), &relu));
    EXPECT_EQ(relu.genre, 1);
    ASSERT_TRUE(relu.donnees);
    EXPECT_EQ((size_t)GetHandleSize(relu.donnees), pict.size());
    LibereDonneesGraphique(&relu);

    o.genre = 3;
    ASSERT_TRUE(ExporteFichierImage(&o, TestPath("Image.png").c_str()));
    EXPECT_EQ(ReadFileBytes(TestPath("Image.png")).size(), pict.size());
    EXPECT_FALSE(ExporteFichierImage(&o, TestPath("missing/Image.png").c_str()));
    LibereDonneesGraphique(&o);

    const struct {
        int32_t genre;
        const char *extension;
    } extensions[] = {{1, "pct"}, {2, "bmp"}, {3, "png"}, {4, "jpg"}, {5, "gif"}, {6, "tif"}, {7, "fpct"}, {8, "svg"}};
    for (const auto &e : extensions)
        EXPECT_STREQ(ExtensionGenreImage(e.genre), e.extension) << e.genre;
}

}  // namespace dialogue_image_test
