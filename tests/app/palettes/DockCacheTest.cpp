// The dock's two icon caches: DockIconCache.dat byte for byte, its items
// taken only at their exact size, a foreign file ignored and replaced, a
// failed write leaving the old file whole; and the zoom cache taking back
// only entries whose length is the size their key names.
#include "BreDockEtat.h"

#include "BreDossiers.h"
#include "OffscreenFill.h"
#include "OffscreenPixels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace dock_cache_test {

namespace {

std::string Chemin(const char *nom) { return std::string(GetDossierReglages()) + nom; }

// A missing file reads as empty. The byte is kept in an int so that 255 is not mistaken for EOF.
std::vector<uint8_t> Lit(const std::string &chemin)
{
    std::vector<uint8_t> v;
    if (FILE *f = fopen(chemin.c_str(), "rb")) {
        int c;
        while ((c = fgetc(f)) != EOF)
            v.push_back((uint8_t)c);
        fclose(f);
    }
    return v;
}

// The fatal checks need a function returning void, and they leave this helper only, not the test
// that calls it.
void Ecrit(const std::string &chemin, const std::vector<uint8_t> &v)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fwrite(v.data(), 1, v.size(), f), v.size());
    fclose(f);
}

// Used for the file's header and item headers: 16 becomes 0, 0, 0, 16.
void Be32(std::vector<uint8_t> &v, uint32_t x)
{
    for (int i = 3; i >= 0; i--)
        v.push_back((uint8_t)(x >> (8 * i)));
}

// Used for the fields inside an item, which are in the machine's own order; the expected bytes
// therefore suppose a little-endian machine. 0x01020304 becomes 4, 3, 2, 1.
void Le32(std::vector<uint8_t> &v, uint32_t x)
{
    for (int i = 0; i < 4; i++)
        v.push_back((uint8_t)(x >> (8 * i)));
}

// A 2 x 1 image: red, then half-transparent blue.
Offscreen *Petite()
{
    const Rect r = {0, 0, 1, 2};
    Offscreen *o = OffscreenCreate(&r);
    // The alpha channel is made before the pixels are set, so that the 128 has somewhere to go.
    OffscreenCreateAlpha(o);
    OffscreenSetPixel(o, 0, 0, 255, 0, 0, 255);
    OffscreenSetPixel(o, 1, 0, 0, 0, 255, 128);
    return o;
}

// A file of one 'icon' item of element 66 with the data given.
std::vector<uint8_t> FichierUnItem(const std::vector<uint8_t> &donnees, uint32_t format = 16)
{
    // Six numbers of four bytes come before the data: format, item count, tag, element, data
    // length and a zero.
    std::vector<uint8_t> v;
    Be32(v, format);
    Be32(v, 1);
    Be32(v, 0x69636F6E);
    Be32(v, 66);
    Be32(v, (uint32_t)donnees.size());
    Be32(v, 0);
    v.insert(v.end(), donnees.begin(), donnees.end());
    return v;
}

// Key, name with its final zero, width, height, then the pixel bytes. The number of pixel bytes is
// given apart from the width and height, so that a case can make them disagree.
std::vector<uint8_t> Donnees(uint32_t cle, const char *nom, uint32_t w, uint32_t h, size_t pixels)
{
    std::vector<uint8_t> d;
    Le32(d, cle);
    d.insert(d.end(), nom, nom + strlen(nom) + 1);
    Le32(d, w);
    Le32(d, h);
    d.resize(d.size() + pixels, 0x7F);
    return d;
}

} // namespace

TEST(CacheIconesDock, TheFileHoldsTaggedItemsWithNativeFieldsInside)
{
    LitCacheIconesDock();
    Offscreen *o = Petite();
    SetIconeCache(66, "Duration/noire.png", 0x01020304, o);
    // The image is closed before the cache is written, yet its pixels are expected in the file:
    // the cache has to hold its own copy.
    TeloClosePortOffscreen(o);
    EcritCacheIconesDock();
    const std::vector<uint8_t> attendu = FichierUnItem({0x04, 0x03, 0x02, 0x01, 'D', 'u', 'r', 'a', 't', 'i', 'o', 'n',
                                                        '/', 'n', 'o', 'i', 'r', 'e', '.', 'p', 'n', 'g', 0,
                                                        2, 0, 0, 0, 1, 0, 0, 0,
                                                        255, 0, 0, 255, 0, 0, 255, 128});
    EXPECT_EQ(Lit(Chemin("DockIconCache.dat")), attendu);
    // Read back: the same pixels for the same key and name only.
    LitCacheIconesDock();
    // The image handed back belongs to the caller, who closes it.
    Offscreen *lue = GetIconeCache(66, "Duration/noire.png", 0x01020304);
    ASSERT_NE(lue, nullptr);
    uint8_t r, g, b, a;
    OffscreenGetPixel(lue, 1, 0, &r, &g, &b, &a);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(a, 128);
    TeloClosePortOffscreen(lue);
    EXPECT_FALSE(CacheIconesDockChange());
    // A lookup with another key does more than miss: it removes the item and marks the cache as
    // changed. That is why the right key, tried afterwards, finds nothing either; the order of
    // these lookups matters.
    EXPECT_EQ(GetIconeCache(66, "Duration/noire.png", 0x01020305), nullptr); // the file changed
    EXPECT_TRUE(CacheIconesDockChange());
    EXPECT_EQ(GetIconeCache(66, "Duration/noire.png", 0x01020304), nullptr); // and the stale item went
    EcritCacheIconesDock();
}

TEST(CacheIconesDock, AnItemIsTakenOnlyAtItsExactSize)
{
    const char *nom = "Duration/noire.png";
    // A 3 x 2 image needs 3 x 2 x 4 = 24 bytes, and 100 x 100 is still accepted. Some refused
    // cases carry a length that agrees with their size, so comparing lengths is not enough: 101 x
    // 1 x 4 is 404, and -1 x -4 x 4 is 16. The sides have to be checked first.
    struct Cas {
        const char *quoi;
        std::vector<uint8_t> donnees;
        bool pris;
    } cas[] = {
        {"exact", Donnees(7, nom, 3, 2, 24), true},
        {"largest", Donnees(7, nom, 100, 100, 40000), true},
        {"one byte short", Donnees(7, nom, 3, 2, 23), false},
        {"one byte long", Donnees(7, nom, 3, 2, 25), false},
        {"no width", Donnees(7, nom, 0, 2, 0), false},
        {"too wide", Donnees(7, nom, 101, 1, 404), false},
        // 0x40000001 x 4 x 4 wraps to 16 in 32 bits.
        {"a size that wraps", Donnees(7, nom, 0x40000001, 4, 16), false},
        {"negative", Donnees(7, nom, 0xFFFFFFFF, 0xFFFFFFFC, 16), false},
        {"cut in the name", std::vector<uint8_t>{7, 0, 0, 0, 'D', 'u'}, false},
    };
    for (const Cas &c : cas) {
        Ecrit(Chemin("DockIconCache.dat"), FichierUnItem(c.donnees));
        LitCacheIconesDock();
        Offscreen *o = GetIconeCache(66, nom, 7);
        EXPECT_EQ(o != nullptr, c.pris) << c.quoi;
        if (o)
            TeloClosePortOffscreen(o);
        // A refused item leaves the cache different from its file, so it counts as a change; an
        // item taken as it is does not.
        EXPECT_EQ(CacheIconesDockChange(), !c.pris) << c.quoi;
        EcritCacheIconesDock();
    }
}

TEST(CacheIconesDock, AForeignFileIsIgnoredAndReplaced)
{
    // The item is well formed and is asked for with its right key and name; the format, 15 instead
    // of 16, is the only reason to refuse it.
    Ecrit(Chemin("DockIconCache.dat"), FichierUnItem(Donnees(7, "x", 1, 1, 4), 15));
    LitCacheIconesDock();
    EXPECT_EQ(GetIconeCache(66, "x", 7), nullptr);
    Offscreen *o = Petite();
    SetIconeCache(67, "Duration/croche.png", 1, o);
    TeloClosePortOffscreen(o);
    EcritCacheIconesDock();
    const std::vector<uint8_t> v = Lit(Chemin("DockIconCache.dat"));
    // Eight bytes of file header, then the first item's tag and element number, must be there
    // before they are indexed.
    ASSERT_GE(v.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(v.begin(), v.begin() + 8), (std::vector<uint8_t>{0, 0, 0, 16, 0, 0, 0, 1}));
    // The last byte of the first item's element number. With a count of 1 it shows that nothing of
    // the foreign file was carried over.
    EXPECT_EQ(v[15], 67);
}

TEST(CacheIconesDock, AFailedWriteLeavesTheOldFileWhole)
{
    const std::vector<uint8_t> ancien = FichierUnItem(Donnees(7, "x", 1, 1, 4));
    Ecrit(Chemin("DockIconCache.dat"), ancien);
    // The temporary file cannot be made: its name is taken by a folder
    // that is not empty.
    ASSERT_EQ(mkdir(Chemin("DockIconCache.dat.tmp").c_str(), 0755), 0);
    Ecrit(Chemin("DockIconCache.dat.tmp/x"), {1});
    LitCacheIconesDock();
    Offscreen *o = Petite();
    // Adding an item gives the save something new to write, so an unchanged file cannot be put
    // down to there being nothing to do.
    SetIconeCache(68, "y", 1, o);
    TeloClosePortOffscreen(o);
    EcritCacheIconesDock();
    // Compared whole: opening the real file for writing before the temporary one is complete would
    // already have emptied it.
    EXPECT_EQ(Lit(Chemin("DockIconCache.dat")), ancien);
}

TEST(CacheZoomDock, OnlyEntriesOfTheSizeTheirKeyNamesComeBack)
{
    TeloCache *ecrit = TeloNewCache(kLimiteOctetsCacheZoom, kLimiteEntreesCacheZoom, nullptr);
    // The length must be w x h x 4: 24 for 3 x 2 and 9600 for 60 x 40. The entry of width 0 has a
    // matching length of 0 and is still refused, and 0x40000001 x 4 x 4 would pass as 16 if
    // counted in 32 bits.
    struct Cas {
        int32_t id, w, h, longueur;
        bool garde;
    } cas[] = {{66, 3, 2, 24, true},  {67, 3, 2, 23, false}, {68, 3, 2, 28, false},
               {69, 0, 5, 0, false},  {70, 0x40000001, 4, 16, false}, {71, 60, 40, 9600, true}};
    for (const Cas &c : cas) {
        // The key is eight numbers, 32 bytes: element, width, height and five zeros. The lookup
        // further down must build exactly the same one.
        const int32_t cle[8] = {c.id, c.w, c.h, 0, 0, 0, 0, 0};
        std::vector<uint8_t> d((size_t)c.longueur, 1);
        // The cache being filled takes the wrong entries too; they are sorted out on reading.
        TeloSetCache(ecrit, (uint32_t)c.id, 32, cle, c.longueur, d.data());
    }
    // A key of another length is dropped too.
    TeloSetCache(ecrit, 5, 8, "abcdefgh", 4, "wxyz");
    ASSERT_TRUE(EcritCacheZoomDock(ecrit));
    TeloDisposeCache(ecrit);
    TeloCache *lu = TeloNewCache(kLimiteOctetsCacheZoom, kLimiteEntreesCacheZoom, nullptr);
    ASSERT_TRUE(LitCacheZoomDock(lu));
    for (const Cas &c : cas) {
        const int32_t cle[8] = {c.id, c.w, c.h, 0, 0, 0, 0, 0};
        EXPECT_EQ(TeloGetCacheDataPtr(lu, (uint32_t)c.id, 32, cle) != nullptr, c.garde) << c.id;
    }
    // Only 66 and 71 remain. The count also shows that the entry with the 8-byte key is gone,
    // which the lookups above do not cover.
    EXPECT_EQ(lu->count, 2);
    TeloDisposeCache(lu);
    // A file of another format is not read.
    std::vector<uint8_t> v = Lit(Chemin("DockZoomIconCache.dat"));
    ASSERT_GE(v.size(), 8u);
    // One byte is changed in a file that was read without trouble just before, so the refusal can
    // only come from it.
    v[4] = 6;
    Ecrit(Chemin("DockZoomIconCache.dat"), v);
    TeloCache *autre = TeloNewCache(kLimiteOctetsCacheZoom, kLimiteEntreesCacheZoom, nullptr);
    EXPECT_FALSE(LitCacheZoomDock(autre));
    // A refused file must leave the cache empty, not partly filled.
    EXPECT_EQ(autre->count, 0);
    TeloDisposeCache(autre);
}

}  // namespace dock_cache_test
