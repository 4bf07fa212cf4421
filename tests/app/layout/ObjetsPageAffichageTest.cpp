// Page objects on the pages of a layout: which pages each page mode picks,
// the layer order among a page's items, anchors, the display modes, the
// part codes and resize limits of the editing, and the "$W" links handed
// to the browser opener (a logging stub on PATH).
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ModeleTestSupport.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "OffscreenTestSupport.h"
#include "PngArtifacts.h"
#include "RectTestSupport.h"
#include "QuickDraw.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace objets_page_affichage_test {

namespace {

// Tenths of a millimetre in screen units at resolution 1000, zoom 1,
// truncated as the layout does (254 gives 999, not 1000).
int32_t U(int32_t c) { return (int32_t)(c * 0.39370078740157477 * 1000 / 100.0); }

class ObjetsPageAffichage : public ::testing::Test {
  protected:
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = NouvellePartition(doc);
        ASSERT_EQ(doc->partitionCourante, partition);
        // 1 tenth of a millimetre is 0.39370078740157477 * 1000 / 100 units:
        // 254 tenths make 1000 units.
        SetResolution(1000);
        (*partition)->facteurZoom = 1.0f;
    }
    void TearDown() override
    {
        OublieAffichageObjetsPage(doc);
        LibereDocumentNatif(doc);
    }
    void Pages(int n)
    {
        for (int i = 0; i < n; i++) {
            LongRect c = contenu;
            ASSERT_EQ(AjoutePageVide(partition, nullptr, &c), i);
        }
    }
    // A system item on page p, to see where object items land around it.
    void Systeme(int16_t p)
    {
        ElementPageMep e;
        memset(&e, 0, sizeof e);
        e.genre = kElementSysteme;
        ASSERT_GE(AjouteElementPage(partition, p, &e, 0, false), 0);
    }
    int32_t Objet(uint32_t genre, uint32_t mode, int16_t page, uint8_t couche)
    {
        const int32_t i = AjouteObjetPage(doc, genre);
        ObjetPage *o = (ObjetPage *)*(*partition)->objetsPage + i;
        o->modePages = mode;
        o->numeroPage = page;
        o->couche = couche;
        o->rect = Rect{254, 508, 508, 1016}; // about 1000, 2000, 2000 and 4000 units
        return i;
    }
    ObjetPage *O(int32_t i) { return (ObjetPage *)*(*partition)->objetsPage + i; }
    // Per page: the object index of each object item, -1 for other items.
    std::vector<std::vector<int32_t>> Contenu()
    {
        std::vector<std::vector<int32_t>> out;
        for (int16_t p = 0; p < GetNbPages(partition); p++) {
            PageMiseEnPage *pg = GetPageMiseEnPage(partition, p);
            std::vector<int32_t> v;
            for (int16_t k = 0; k < GetNbElementsPage(pg); k++) {
                const ElementPageMep *e = GetElementPage(pg, k);
                v.push_back(e->genre == kElementObjetPage ? GetIndexObjetItem(e) : -1);
            }
            out.push_back(v);
        }
        return out;
    }
    void Place() { PlaceObjetsPages(doc, nullptr, &contenu, &papier); }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    LongRect contenu = {100, 9000, 100, 12000};
    Rect papier = {0, 0, 15000, 10000}; // top, left, bottom, right
};

} // namespace

TEST_F(ObjetsPageAffichage, PageModesPickTheirPagesAndModeSevenGrowsTheLayout)
{
    Pages(4);
    const int32_t dernier = Objet(kObjetPageTexte, 1, 0, 1);
    const int32_t apres = Objet(kObjetPageTexte, 7, 2, 1);
    const int32_t impairs = Objet(3, 3, 0, 1);
    const int32_t depuis = Objet(3, 5, 5, 1);
    Place();
    ASSERT_EQ(GetNbPages(partition), 7);
    const std::vector<std::vector<int32_t>> attendu = {
        {}, {impairs}, {}, {dernier, impairs}, {}, {impairs, depuis}, {apres, depuis}};
    EXPECT_EQ(Contenu(), attendu);
    EXPECT_EQ(GetPageObjetPage(partition, 4, dernier), 3);
    EXPECT_EQ(GetPageObjetPage(partition, 4, apres), 6);
    EXPECT_TRUE(ObjetPageSurUnePage(O(dernier)));
    EXPECT_FALSE(ObjetPageSurUnePage(O(apres)));
    // A page number past the first page counted from the last gives page 0.
    O(dernier)->numeroPage = 9;
    EXPECT_EQ(GetPageObjetPage(partition, 4, dernier), 0);
}

TEST_F(ObjetsPageAffichage, ModeZeroAddsPagesUpToItsPage)
{
    Pages(1);
    Objet(4, 0, 2, 1);
    Place();
    EXPECT_EQ(Contenu(), (std::vector<std::vector<int32_t>>{{}, {}, {0}}));
}

TEST_F(ObjetsPageAffichage, LayerZeroGoesBeforeThePagesItemsAndLayerOneAfter)
{
    Pages(1);
    Systeme(0);
    const int32_t a = Objet(3, 2, 0, 0);
    const int32_t b = Objet(3, 2, 0, 1);
    const int32_t c = Objet(3, 2, 0, 0);
    const int32_t d = Objet(3, 2, 0, 1);
    Place();
    EXPECT_EQ(Contenu(), (std::vector<std::vector<int32_t>>{{a, c, -1, b, d}}));
}

TEST_F(ObjetsPageAffichage, DisplayModesFilterLayersAndModeThreeHidesAll)
{
    const struct {
        uint32_t mode;
        std::vector<int32_t> montres;
    } kCas[] = {{kAffichageObjetsTous, {0, 1}},
                {kAffichageObjetsCouche1, {1}},
                {kAffichageObjetsCouche0, {0}},
                {kAffichageObjetsAucun, {}}};
    Pages(1);
    Objet(3, 0, 0, 0);
    Objet(3, 0, 0, 1);
    for (const auto &cas : kCas) {
        LibereMiseEnPage(partition);
        Pages(1);
        SetModeAffichageObjetsPage(doc, cas.mode);
        Place();
        EXPECT_EQ(Contenu(), std::vector<std::vector<int32_t>>({cas.montres})) << cas.mode;
    }
    EXPECT_EQ(GetNbObjetsPage(partition), 2) << "hidden objects stay in the list";
}

TEST_F(ObjetsPageAffichage, AnchoredSidesKeepTheirDistanceFromThatEdge)
{
    Pages(1);
    const int32_t i = Objet(3, 0, 0, 1);
    O(i)->ancrage = 3; // from the right and the bottom
    for (int16_t largeur : {10000, 14000}) {
        LibereMiseEnPage(partition);
        Pages(1);
        papier.right = largeur;
        Place();
        const ElementPageMep *e = GetElementPage(GetPageMiseEnPage(partition, 0), 0);
        EXPECT_EQ(e->rectLayout.right, largeur - U(508));
        EXPECT_EQ(e->rectLayout.left, largeur - U(1016));
        EXPECT_EQ(e->rectLayout.bottom, 15000 - U(254));
        EXPECT_EQ(e->rectLayout.top, 15000 - U(508));
    }
    O(i)->ancrage = 0;
    LibereMiseEnPage(partition);
    Pages(1);
    Place();
    const ElementPageMep *e = GetElementPage(GetPageMiseEnPage(partition, 0), 0);
    EXPECT_EQ(e->rectLayout.left, U(508));
    EXPECT_EQ(e->rectLayout.top, U(254));
}

TEST(ObjetsPageEdition, PartCodesOfEdgesAndCorners)
{
    const Rect r = {100, 200, 200, 400};
    const struct {
        int16_t h, v, partie;
    } kCas[] = {{300, 150, 0}, {397, 150, 1}, {203, 150, 4}, {300, 197, 2}, {397, 197, 3},
                {203, 197, 6}, {300, 103, 8}, {397, 103, 9}, {203, 103, 12}};
    for (const auto &c : kCas)
        EXPECT_EQ(PartieObjetPage(&r, 0, Point{c.v, c.h}), c.partie) << c.h << "," << c.v;
    // Turned by 90 degrees about its centre (300, 150): the point 50 units
    // below the centre lies on the item's right edge before the turn.
    EXPECT_EQ(PartieObjetPage(&r, 90, Point{(int16_t)(150 + 97), 300}) & 3, 1);
}

TEST(ObjetsPageEdition, ResizingStopsAtTenUnits)
{
    Rect r = {100, 100, 200, 300};
    RedimensionneRectObjet(&r, 3, -500, -500);
    EXPECT_EQ(r.right, 110);
    EXPECT_EQ(r.bottom, 110);
    r = Rect{100, 100, 200, 300};
    RedimensionneRectObjet(&r, 12, 500, 500);
    EXPECT_EQ(r.left, 290);
    EXPECT_EQ(r.top, 190);
    r = Rect{100, 100, 200, 300};
    RedimensionneRectObjet(&r, 1, 40, 0);
    EXPECT_EQ(r, (Rect{100, 100, 200, 340}));
}

TEST(ObjetsPageEdition, OnlyWebAndMailAddressesFollowDollarW)
{
    const struct {
        const char *texte;
        const char *adresse; // null: nothing opened
    } kCas[] = {{"See $W https://example.org/x", "https://example.org/x"},
                {"$W ", nullptr},
                {"See $Whttps://example.org/x now", "https://example.org/x"},
                {"$Whttp://a.b/c?d=1;e", "http://a.b/c?d=1;e"},
                {"$Wmailto:me@example.org", "mailto:me@example.org"},
                {"$Wfile:///etc/passwd", nullptr},
                {"$W/bin/sh", nullptr},
                {"$Wjavascript:alert(1)", nullptr},
                {"no link", nullptr}};
    for (const auto &c : kCas) {
        char adresse[256];
        EXPECT_EQ(AdresseWebObjetPage(c.texte, adresse, sizeof adresse), c.adresse != nullptr) << c.texte;
        if (c.adresse) {
            EXPECT_STREQ(adresse, c.adresse);
        }
    }
}

// A locked text with a link: the click opens exactly that address through
// the opener's argument vector and leaves the object where it was.
TEST_F(ObjetsPageAffichage, ALockedLinkOpensItsAddressAndStaysPut)
{
    const std::string bin = TestPath("bin");
    mkdir(bin.c_str(), 0700);
    const std::string journal = TestPath("xdg-open.log");
    {
        std::ofstream stub(bin + "/xdg-open");
        stub << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << journal << "'\n";
    }
    chmod((bin + "/xdg-open").c_str(), 0700);
    const std::string path = bin + ":" + getenv("PATH");
    setenv("PATH", path.c_str(), 1);

    Pages(1);
    const int32_t i = Objet(kObjetPageTexte, 0, 0, 1);
    const char texte[] = "Visit $W https://example.org/x;touch${IFS}/tmp/pwned now";
    Handle h = O(i)->donnees;
    SetHandleSize(h, sizeof texte);
    memcpy(*h, texte, sizeof texte);
    O(i)->drapeauB = 1;
    Place();
    const ElementPageMep *e = GetElementPage(GetPageMiseEnPage(partition, 0), 0);
    const Rect avant = O(i)->rect;
    ClicObjetPage(doc, Point{1500, 3000}, e, nullptr); // inside, away from the edges
    EXPECT_EQ(O(i)->rect, avant);
    std::vector<unsigned char> b = ReadFileBytes(journal);
    EXPECT_EQ(std::string(b.begin(), b.end()), "https://example.org/x;touch${IFS}/tmp/pwned\n");
}

// Shapes are drawn in their item's rectangle with the object's colour; a
// picture without an image is a crossed frame; while pages are edited a
// selected object gets its frame.
TEST_F(ObjetsPageAffichage, ShapesAndPlaceholdersAreDrawnInTheirItems)
{
    SetResolution(72);
    OffPtr image = Image(60, 40, Rgba(255, 255, 255));
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(image.get());
    Pages(1);
    const int32_t plein = Objet(4, 0, 0, 1);     // filled rectangle
    const int32_t photo = Objet(1, 0, 0, 1);     // picture without an image
    O(plein)->couleur = 0;
    ElementPageMep e;
    memset(&e, 0, sizeof e);
    e.genre = kElementObjetPage;
    e.rectEcran = Rect{5, 5, 15, 25};
    SetIndexObjetItem(&e, plein);
    DessineObjetPage(doc, 0, nullptr, &e);
    e.rectEcran = Rect{20, 30, 36, 56};
    SetIndexObjetItem(&e, photo);
    DessineObjetPage(doc, 0, nullptr, &e);
    _SetPort(avant);
    WritePortArtifact("page-objects", image.get(), 60, 40);
    const Px blanc = Rgba(255, 255, 255);
    EXPECT_EQ(Get(image.get(), 10, 10), Rgba(0, 0, 0)) << "inside the filled rectangle";
    EXPECT_EQ(Get(image.get(), 26, 10), blanc) << "right of it";
    EXPECT_FALSE(Get(image.get(), 30, 20) == blanc) << "the placeholder's corner";
    EXPECT_FALSE(Get(image.get(), 43, 28) == blanc) << "where the diagonals cross";
    EXPECT_EQ(Get(image.get(), 50, 28), blanc) << "off both diagonals";
}

// Each curve shape is a quarter ellipse from corner to corner, bowing
// towards one corner: its ink lies half-way along that bow and nowhere near
// the three other bows.
TEST_F(ObjetsPageAffichage, CurveShapesBowTowardsTheirOwnCorner)
{
    SetResolution(72);
    Pages(1);
    struct Cas {
        uint32_t genre;
        int x, y; // the bow's middle in a 40 by 40 item at (10, 10)
    };
    const Cas cas[] = {{17, 38, 22}, {18, 22, 38}, {19, 22, 22}, {20, 38, 38}};
    auto Encre = [](Offscreen *image, int x0, int y0) {
        int n = 0;
        for (int y = y0 - 1; y <= y0 + 1; y++)
            for (int x = x0 - 1; x <= x0 + 1; x++)
                n += !(Get(image, x, y) == Rgba(255, 255, 255));
        return n;
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.genre);
        OffPtr image = Image(60, 60, Rgba(255, 255, 255));
        GrafPtr avant;
        GetPort(&avant);
        _SetPort(image.get());
        const int32_t i = Objet(c.genre, 0, 0, 1);
        O(i)->couleur = 0;
        ElementPageMep e;
        memset(&e, 0, sizeof e);
        e.genre = kElementObjetPage;
        e.rectEcran = Rect{10, 10, 50, 50};
        SetIndexObjetItem(&e, i);
        DessineObjetPage(doc, 0, nullptr, &e);
        _SetPort(avant);
        WritePortArtifact(("page-object-curve-" + std::to_string(c.genre)).c_str(), image.get(), 60, 60);
        for (const Cas &autre : cas) {
            if (autre.genre == c.genre)
                EXPECT_GT(Encre(image.get(), autre.x, autre.y), 0) << "on its own bow";
            else
                EXPECT_EQ(Encre(image.get(), autre.x, autre.y), 0) << "on the bow of " << autre.genre;
        }
    }
}

}  // namespace objets_page_affichage_test
