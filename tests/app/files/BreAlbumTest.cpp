// The album store and the recent-documents list: the file's bytes, the
// limit, the menu, and damaged stores that are read without harm.
#include "BreAlbum.h"
#include "Accessors.h"
#include "MenuItems.h"
#include "Menus.h"
#include "BreFiles.h"
#include "FichierNatifTestSupport.h"
#include "Preferences.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace bre_album_test {

namespace {

std::string CheminAlbum() { return std::string(GetDossierReglages()) + "ALBUM.DAT"; }

std::vector<std::string> Noms()
{
    std::vector<std::string> noms;
    char nom[780];
    for (int16_t i = 0; GetDocumentRecent(kCleDocumentsRecents, i, nom, nullptr, nullptr, nullptr); i++)
        noms.push_back(nom);
    return noms;
}

} // namespace

TEST(Album, OneRecentDocumentGivesTheDocumentedFile)
{
    InitPreferences();
    ASSERT_EQ(AjouteDocumentRecent(kCleDocumentsRecents, "Song.zel", 3, "/home/me/", 77), 1);
    ASSERT_TRUE(SauveAlbum());
    const Octets o = LitFichier(CheminAlbum());
    ASSERT_EQ(o.size(), 50132u); // 10 header bytes, 8 item header bytes, 50114 list bytes
    // Magic 0x43440001, area length 50122, one item, key "FM04" as a host
    // order u32, item length 50114, then the list's count 1.
    const Octets debut = {0x01, 0x00, 0x44, 0x43, 0xCA, 0xC3, 0x00, 0x00, 0x01, 0x00,
                          0x34, 0x30, 0x4D, 0x46, 0xC2, 0xC3, 0x00, 0x00, 0x01, 0x00};
    EXPECT_EQ(Octets(o.begin(), o.begin() + 20), debut);
    EXPECT_EQ(o[20], 3); // volume
    EXPECT_EQ(o[22], 77); // folder identifier
    EXPECT_EQ(std::string((const char *)&o[26]), "/home/me/");
    EXPECT_EQ(std::string((const char *)&o[26 + 780]), "Song.zel");

    LibereAlbum();
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Song.zel"}));
}

TEST(Album, TheLimitDropsTheOldestAndAReopenedDocumentMovesUp)
{
    InitPreferences();
    Prefs.NombreFichiersDansMenu = 4;
    for (const char *nom : {"a.zel", "b.zel", "c.zel", "d.zel"})
        AjouteDocumentRecent(kCleDocumentsRecents, nom, 0, "/x/", 0);
    AjouteDocumentRecent(kCleDocumentsRecents, "e.zel", 0, "/x/", 0);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"e.zel", "d.zel", "c.zel", "b.zel"}));
    AjouteDocumentRecent(kCleDocumentsRecents, "C.ZEL", 0, "/x/", 0);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"C.ZEL", "e.zel", "d.zel", "b.zel"}));
    RetireDocumentRecent(kCleDocumentsRecents, "d.zel");
    EXPECT_EQ(Noms(), (std::vector<std::string>{"C.ZEL", "e.zel", "b.zel"}));
    VideDocumentsRecents(kCleDocumentsRecents);
    EXPECT_TRUE(Noms().empty());
    ActiveDocumentsRecents(false);
    EXPECT_EQ(AjouteDocumentRecent(kCleDocumentsRecents, "f.zel", 0, "/x/", 0), 1);
    EXPECT_TRUE(Noms().empty());
    ActiveDocumentsRecents(true);
    InitPreferences();
}

std::string Texte(MenuHandle menu, int16_t item)
{
    char texte[1024] = {0};
    GetItemUTF(menu, item, texte);
    return texte;
}

TEST(Album, TheMenuShowsNamesWithCommasForSemicolons)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    InitPreferences();
    MenuHandle menu = NewMenu(154, "");
    ASSERT_NE(menu, nullptr);
    ConstruitMenuDocumentsRecents(kCleDocumentsRecents, menu);
    ASSERT_EQ(CountMItems(menu), 2);
    EXPECT_FALSE(IsMenuItemEnabled(menu, 2));

    AjouteDocumentRecent(kCleDocumentsRecents, "a;b.zel", 0, "/music/", 0);
    ConstruitMenuDocumentsRecents(kCleDocumentsRecents, menu);
    ASSERT_EQ(CountMItems(menu), 3) << "the old items went";
    EXPECT_EQ(Texte(menu, 1), "a,b.zel");
    EXPECT_EQ(Texte(menu, 2), "-");
    EXPECT_EQ(Texte(menu, 3), "Clear History");
    EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
    EXPECT_TRUE(IsMenuItemEnabled(menu, 3));
    // A name that starts with an item command character is shown whole.
    AjouteDocumentRecent(kCleDocumentsRecents, "(x<b.zel", 0, "/music/", 0);
    ConstruitMenuDocumentsRecents(kCleDocumentsRecents, menu);
    EXPECT_EQ(Texte(menu, 1), "(x<b.zel");
    EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
    Prefs.TitreCompletDocument = 1;
    ConstruitMenuDocumentsRecents(kCleDocumentsRecents, menu);
    EXPECT_EQ(Texte(menu, 2), "/music/a,b.zel");
    DisposeMenu(menu);
    InitPreferences();
}

namespace {

// A store file: header, then the given item area.
void EcritAlbum(uint32_t magic, int32_t longueur, uint16_t nombre, const Octets &zone)
{
    Octets o(10);
    memcpy(&o[0], &magic, 4);
    memcpy(&o[4], &longueur, 4);
    memcpy(&o[8], &nombre, 2);
    o.insert(o.end(), zone.begin(), zone.end());
    EcritFichier(CheminAlbum(), o);
}

Octets Item(uint32_t cle, uint32_t longueur, const Octets &donnees)
{
    Octets o(8);
    memcpy(&o[0], &cle, 4);
    memcpy(&o[4], &longueur, 4);
    o.insert(o.end(), donnees.begin(), donnees.end());
    return o;
}

} // namespace

TEST(Album, DamagedStoresAreReadWithoutHarm)
{
    const uint32_t cleA = 0x41414141, cleB = 0x42424242;
    // An item whose length runs past the store: the walk stops there.
    Octets zone = Item(cleA, 1000000, {1, 2, 3});
    EcritAlbum(0x43440001, (int32_t)zone.size(), 2, zone);
    ChargeAlbum();
    uint8_t tampon[8];
    EXPECT_EQ(LitElementAlbum(cleB, tampon, 0), 0);

    // A length other than asked answers "absent" and keeps the store.
    zone = Item(cleA, 3, {1, 2, 3});
    EcritAlbum(0x43440001, (int32_t)zone.size(), 1, zone);
    ChargeAlbum();
    EXPECT_EQ(LitElementAlbum(cleA, tampon, 4), 0);
    EXPECT_EQ(LitElementAlbum(cleA, tampon, 3), 1);
    EXPECT_EQ(tampon[2], 3);
    EXPECT_FALSE(LitFichier(CheminAlbum()).empty());
    // Storing it with another length replaces it.
    const uint8_t nouveau[5] = {9, 8, 7, 6, 5};
    EXPECT_EQ(EcritElementAlbum(cleA, nouveau, 5), 1);
    EXPECT_EQ(LitElementAlbum(cleA, tampon, 5), 1);
    EXPECT_EQ(tampon[4], 5);

    // Too long an area, a wrong magic, a short file: the store starts empty.
    for (int cas = 0; cas < 3; cas++) {
        zone = Item(cleA, 3, {1, 2, 3});
        if (cas == 0)
            EcritAlbum(0x43440001, 16000000, 1, zone);
        else if (cas == 1)
            EcritAlbum(0x43440002, (int32_t)zone.size(), 1, zone);
        else
            EcritAlbum(0x43440001, (int32_t)zone.size() + 10, 1, zone);
        ChargeAlbum();
        EXPECT_EQ(LitElementAlbum(cleA, tampon, 0), 0) << cas;
    }
    LibereAlbum();
}

}  // namespace bre_album_test
