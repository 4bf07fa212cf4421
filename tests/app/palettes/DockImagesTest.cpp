// The dock's icon images: base images fitted into 100 x 100, an image at
// cell size inside its margins, the text icons' size, the zoom cache's key
// and hash, whole docks drawn into an offscreen: dimmed when disabled,
// the selected cell lightened and haloed in both forms; and the installed
// pictograms of the music signs, tools and window commands at the dock's
// size, drawn from what they stand for rather than as lettered tiles.
#include "BreDockImages.h"

#include "BreDockDisposition.h"
#include "BrePalettes.h"
#include "ConvertImage.h"
#include "Memory.h"
#include "OffscreenFill.h"
#include "OffscreenPixels.h"
#include "PngArtifacts.h"
#include "Preferences.h"
#include "QuickDraw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace dock_images_test {

namespace {

Offscreen *Image(int16_t w, int16_t h, uint8_t r, uint8_t g, uint8_t b)
{
    const Rect rect = {0, 0, h, w};
    Offscreen *o = OffscreenCreate(&rect);
    OffscreenCreateAlpha(o);
    OffscreenPaintRect(o, &rect, r, g, b, 100, kOffscreenPaintReplace);
    return o;
}

struct Pixel {
    int r, g, b, a;
};

Pixel Lit(Offscreen *o, int x, int y)
{
    uint8_t r, g, b, a;
    OffscreenGetPixel(o, (int16_t)x, (int16_t)y, &r, &g, &b, &a);
    return {r, g, b, a};
}

// The pen and the quarter note chosen in their palettes.
int16_t EtatEdite(int16_t item) { return item == 2 ? 1 : 0; }
int16_t EtatDurees(int16_t item) { return item == 6 ? 1 : 0; }

// A dock drawn into an offscreen over the real tables, every element with
// an opaque black 40 x 40 picture but the selection image, which it
// leaves out so that the halo shows on the section's ground.
class DessinDock : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnregistrePalette(kPaletteEdite, "Essai", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, EtatEdite);
        EnregistrePalette(kPaletteDuree, "Essai", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, EtatDurees);
        Prefs.DockButton = 0;
        table_ = GetTableElementsDock();
        for (ElementDock *e = table_; e->nom; e++)
            e->image = e->id == 349 ? nullptr : Image(40, 40, 0, 0, 0);
        port_ = Image(kL, kT, 255, 255, 255);
        definition_ = NouvelleDefinitionDockHorsFenetre();
    }
    void TearDown() override
    {
        if (dock_)
            DetruitDock(dock_);
        LibereIconesDock(table_);
        LibereDefinitionDock(definition_);
        TeloClosePortOffscreen(port_);
    }
    DefinitionDock *NouvelleDefinitionDockHorsFenetre()
    {
        DefinitionDock *d = (DefinitionDock *)calloc(1, sizeof(DefinitionDock));
        d->port = port_;
        d->groupes = GetTableGroupesDock();
        d->sections = GetTableSectionsDock();
        d->elements = table_;
        d->carrousels = nullptr;
        d->cacheZoom = nullptr;
        return d;
    }
    void LibereDefinitionDock(DefinitionDock *d) { free(d); }
    void Dessine(const char *nom)
    {
        if (dock_)
            DetruitDock(dock_);
        dock_ = NouveauDock(kL, kT, 0, definition_);
        ASSERT_NE(dock_, nullptr);
        DessineDock(dock_);
        WritePortArtifact(nom, port_, kL, kT);
    }
    // A point of a cell, from its left edge at its middle height.
    Pixel Point(uint32_t id, int dx = -1)
    {
        CaseDock *c = ChercheCaseDock(dock_, id);
        EXPECT_NE(c, nullptr) << id;
        if (!c)
            return {};
        Rect r;
        GetRectCaseDock(c, &r);
        return Lit(port_, dx < 0 ? (r.left + r.right) / 2 : r.left + dx, (r.top + r.bottom) / 2);
    }
    enum { kL = 1200, kT = 137 };
    ElementDock *table_ = nullptr;
    Offscreen *port_ = nullptr;
    DefinitionDock *definition_ = nullptr;
    ObjetDock *dock_ = nullptr;
};

} // namespace

TEST(ImagesDock, BaseImagesFitIntoAHundredPixels)
{
    struct Cas {
        int16_t w, h, wAttendu, hAttendu;
    } cas[] = {{300, 150, 100, 50}, {60, 60, 60, 60}, {100, 100, 100, 100}, {101, 30, 100, 29}, {20, 400, 5, 100}};
    for (const Cas &c : cas) {
        Offscreen *o = Image(c.w, c.h, 200, 0, 0);
        Offscreen *a = AjusteIconeDock(o);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(TeloGetPortPhysicalWidth(a), c.wAttendu) << c.w << "x" << c.h;
        EXPECT_EQ(TeloGetPortPhysicalHeight(a), c.hAttendu) << c.w << "x" << c.h;
        TeloClosePortOffscreen(a);
        TeloClosePortOffscreen(o);
    }
}

TEST(ImagesDock, AnImageAtCellSizeSitsInsideItsMargins)
{
    Offscreen *base = Image(100, 100, 0, 0, 0);
    const int16_t marges[4] = {5, 25, 5, 25};
    Offscreen *o = GetIconeDockZoomee(nullptr, 66, base, 1, marges, 60, 60, 0);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(TeloGetPortPhysicalWidth(o), 60);
    EXPECT_EQ(TeloGetPortPhysicalHeight(o), 60);
    // The inner image is 40 x 55 at (10, 2).
    int gauche = 60, droite = -1, haut = 60, bas = -1;
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 60; x++)
            if (Lit(o, x, y).a > 128) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
                haut = std::min(haut, y);
                bas = std::max(bas, y);
            }
    EXPECT_EQ(gauche, 10);
    EXPECT_EQ(droite - gauche + 1, 40);
    EXPECT_EQ(haut, 2);
    EXPECT_EQ(bas - haut + 1, 55);
    TeloClosePortOffscreen(o);
    EXPECT_EQ(GetIconeDockZoomee(nullptr, 66, base, 1, marges, 0, 60, 0), nullptr);
    EXPECT_EQ(GetIconeDockZoomee(nullptr, 66, nullptr, 1, marges, 60, 60, 0), nullptr);
    TeloClosePortOffscreen(base);
}

TEST(ImagesDock, ZoomCacheKeysAndTextSizes)
{
    EXPECT_EQ(GetHashZoomDock(62, 60, 60), 0x3FFEu);
    const CleZoomDock c = GetCleZoomDock(62, 60, 55, -3);
    const int32_t attendu[8] = {62, 60, 55, 0, 0, 0, 0, -3};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(c.valeurs[i], attendu[i]) << i;
    EXPECT_EQ(TailleTexteIconeDock(400), 135);
}

TEST(ImagesDock, TheZoomCacheGivesBackWhatItKept)
{
    TeloCache *cache = TeloNewCache(kLimiteOctetsCacheZoom, kLimiteEntreesCacheZoom, nullptr);
    DefinitionDock d = {};
    d.cacheZoom = cache;
    ObjetDock dock = {};
    dock.definition = &d;
    Offscreen *base = Image(100, 100, 10, 200, 30);
    Offscreen *a = GetIconeDockZoomee(&dock, 66, base, 0, nullptr, 30, 20, 0);
    EXPECT_EQ(cache->count, 1);
    TeloClosePortOffscreen(base);
    // The base image changed: the cached pixels still answer.
    base = Image(100, 100, 255, 0, 0);
    Offscreen *b = GetIconeDockZoomee(&dock, 66, base, 0, nullptr, 30, 20, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Lit(b, 15, 10).g, Lit(a, 15, 10).g);
    EXPECT_GT(Lit(b, 15, 10).g, 150);
    TeloClosePortOffscreen(a);
    TeloClosePortOffscreen(b);
    TeloClosePortOffscreen(base);
    TeloDisposeCache(cache);
}

TEST_F(DessinDock, ADisabledDockShowsItsIconsFaintAndNoHalo)
{
    ASSERT_NO_FATAL_FAILURE(Dessine("DockActif"));
    // The quarter note is selected: lightened; the half note black as drawn.
    const Pixel choisi = Point(66), normal = Point(65);
    EXPECT_GT(choisi.r, 120) << choisi.r << " " << choisi.g << " " << choisi.b;
    EXPECT_LT(normal.r + normal.g + normal.b, 30);
    dock_->actif = 0;
    DessineDock(dock_);
    WritePortArtifact("DockInactif", port_, kL, kT);
    // 20 % black over the grey of a disabled dock, selected or not.
    const Pixel faible = Point(65), note = Point(66), sol = Point(65, 2);
    EXPECT_NEAR(faible.r, faible.g, 4);
    EXPECT_NEAR(faible.r, sol.r * 0.8, 8) << faible.r << " over " << sol.r;
    EXPECT_NEAR(note.r, faible.r, 4);
}

TEST_F(DessinDock, TheSelectedCellIsLightenedAndHaloedInBothForms)
{
    for (uint8_t poignee = 0; poignee < 2; poignee++) {
        if (dock_)
            DetruitDock(dock_);
        dock_ = NouveauDock(kL, kT, 0, definition_);
        ASSERT_NE(dock_, nullptr);
        dock_->modePoignee = poignee;
        DessineDock(dock_);
        WritePortArtifact(poignee ? "DockPoignee" : "DockComplet", port_, kL, kT);
        EXPECT_GT(Point(66).r, 120) << (int)poignee;
        // Just left of the icon the halo darkens the section's ground; the
        // unselected cell beside keeps it.
        const Pixel halo = Point(66, 7), sol = Point(65, 7);
        EXPECT_LT(halo.r + halo.g + halo.b + 60, sol.r + sol.g + sol.b) << (int)poignee;
    }
}

namespace {

// An installed dock icon, read as the dock reads it and fitted to its
// 100-pixel cap; null when missing.
Offscreen *IconeInstallee(const std::string &nom)
{
    const char *bin = getenv("BREVANO_BINARY_DIR");
    std::ifstream f(std::string(bin ? bin : ".") + "/Graph/DockIcon/" + nom, std::ios::binary);
    const std::vector<char> octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (octets.empty())
        return nullptr;
    Handle h = NewHandle((Size)octets.size());
    if (!h)
        return nullptr;
    memcpy(*h, octets.data(), octets.size());
    Offscreen *lue = TeloConvertImageToOffscreen(h);
    DisposeHandle(h);
    Offscreen *a = lue ? AjusteIconeDock(lue) : nullptr;
    if (lue)
        TeloClosePortOffscreen(lue);
    return a;
}

} // namespace

// A lettered tile fills the icon from edge to edge with its tint; the
// pictograms of note heads, tools, window and edit commands, transport,
// clefs, jump signs and octave marks leave the icon's left edge clear. The eighteen note-head
// shapes are eighteen different pictures.
TEST(ImagesDock, TheInstalledMusicAndToolIconsArePictogramsOfWhatTheyStandFor)
{
    const char *tetes[] = {"headstd", "headcreux", "headtriangle", "headdiamond", "headx", "headrondcroix",
                           "headdemirondcroix", "headplus", "headsquare", "headfrite", "headdemisquare",
                           "headcarrerond", "headdiamondrond", "headsablier", "headovalecoupe", "headdiamondcreux",
                           "headtrefle", "headinvisible"};
    std::vector<std::string> noms;
    for (const char *t : tetes)
        noms.push_back(std::string("NoteLook/") + t + ".png");
    for (const char *n : {"ActionColor/pen.png", "ActionColor/eraser.png", "ActionColor/lasso.png",
                          "ActionColor/hammer.png", "ActionColor/loupe.png", "ActionColor/inject.png",
                          "Window/manual.png", "Window/email.png", "Window/jukebox.png", "Struct/clef.png",
                          "Struct/segno.png", "Struct/coda.png", "Struct/key.png", "Struct/time.png",
                          "Struct/dc.png", "Struct/fine.png", "Ottava/8va.png", "Ottava/pedalon.png",
                          "Actions/copy.png", "Actions/cut.png", "Actions/undo.png", "Actions/save.png",
                          "Actions/tie.png", "Actions/limit.png", "Play/mixer.png", "Record/rec.png",
                          "Gregorien/neume2.png", "Tablature/harmonica.png", "Objects/text.png",
                          "Ornaments/upnote.png", "Duration/sharp.png"})
        noms.push_back(n);
    std::vector<std::vector<uint8_t>> images;
    for (const std::string &nom : noms) {
        Offscreen *o = IconeInstallee(nom);
        ASSERT_NE(o, nullptr) << nom << " is installed";
        const int w = TeloGetPortPhysicalWidth(o), h = TeloGetPortPhysicalHeight(o);
        int encre = 0;
        for (int y = 0; y < h; y++)
            encre += Lit(o, w * 8 / 100, y).a > 128;
        EXPECT_LT(encre, h / 4) << nom << ": a tile's edge";
        if (images.size() < sizeof tetes / sizeof tetes[0]) {
            std::vector<uint8_t> v;
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                    v.push_back((uint8_t)Lit(o, x, y).a);
            images.push_back(v);
        }
        TeloClosePortOffscreen(o);
    }
    for (size_t i = 0; i < images.size(); i++)
        for (size_t j = i + 1; j < images.size(); j++)
            EXPECT_NE(images[i], images[j]) << tetes[i] << " and " << tetes[j] << " look alike";
}

}  // namespace dock_images_test
