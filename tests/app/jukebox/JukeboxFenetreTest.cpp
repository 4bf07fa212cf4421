// The jukebox window's rules that hold without a window: the layout for a
// window size, the keys (volume, selection, removal), the search over the
// shown columns, the title with its modified mark, and the list commands'
// saving (the name proposed, the extension, the settings file naming the
// list's folder, the version-12 head).
#include "BreAlertes.h"
#include "BreFormat.h"
#include "BreJukeboxCommandes.h"
#include "BreJukeboxFenetre.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxVueListe.h"
#include "Events.h"
#include "KitAnglaisTestSupport.h"
#include "Preferences.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace jukebox_fenetre_test {

namespace {

// Works on the shared list without opening a window. The English kit is opened first because the
// tests compare English texts such as "Untitled" and "bytes". TearDown takes the test's save
// dialog away again so that later tests do not get it.
struct Fenetre : ::testing::Test {
    ListeJukebox *liste = GetListeJukebox();
    void SetUp() override
    {
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        InitPreferences();
        InitListeJukebox(liste);
    }
    void TearDown() override
    {
        SetDialogueSauveJukebox(nullptr);
        InitListeJukebox(liste);
    }
    EntreeJukebox *Ajoute(const char *nom, const char *titre = "")
    {
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", nom);
        snprintf(e.title, sizeof e.title, "%s", titre);
        EXPECT_TRUE(InsereEntreeListe(liste->count, &e, liste));
        // The pointer leads into the list and not to the local record, so a test can go on filling
        // in the entry.
        return GetEntreeJukebox(liste, (int16_t)(liste->count - 1));
    }
};

// A key press without modifiers. The cast to an unsigned byte keeps a code above 127 from
// spreading its sign into the upper bits of the message.
EventRecord Touche(char c)
{
    EventRecord e;
    memset(&e, 0, sizeof e);
    e.what = keyDown;
    e.message = (uint8_t)c;
    return e;
}

// Reads in binary and appends by length, because a saved list contains zero bytes. A missing file
// gives an empty string.
std::string LitTout(const std::string &chemin)
{
    FILE *f = fopen(chemin.c_str(), "rb");
    if (!f)
        return "";
    std::string s;
    char b[4096];
    size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0)
        s.append(b, n);
    fclose(f);
    return s;
}

std::string sPropose;
std::string sChoisi;
Boolean DialogueTest(char *chemin, size_t taille)
{
    // The buffer brings the proposed name in and takes the chosen path out, so the name has to be
    // saved before it is overwritten.
    sPropose = chemin;
    if (sChoisi.empty())
        return false;
    snprintf(chemin, taille, "%s", sChoisi.c_str());
    return true;
}

} // namespace

TEST_F(Fenetre, ALowWindowIsCompactAndANarrowOneLosesItsPanelAndSearch)
{
    MiseEnPageItems m;
    // At 120 pixels high the window is compact and drops the list's header, scroll bar and
    // commands, but 400 pixels of width still leave room for items 4 and 16. The next call is the
    // opposite case: high enough, but at 280 too narrow for those two.
    CalculeMiseEnPageJukebox(400, 120, false, 400, &m);
    EXPECT_TRUE(m.compacte);
    for (int i : {5, 7, 8, 9, 10, 11, 12, 13, (int)kItemAscenseurJukebox})
        EXPECT_FALSE(m.montre[i]) << "item " << i;
    for (int i : {1, 2, 3, 4, 14, 16})
        EXPECT_TRUE(m.montre[i]) << "item " << i;
    CalculeMiseEnPageJukebox(280, 400, false, 280, &m);
    EXPECT_FALSE(m.compacte);
    EXPECT_FALSE(m.montre[4]);
    EXPECT_FALSE(m.montre[16]);
    EXPECT_TRUE(m.montre[5]);
    EXPECT_TRUE(m.montre[6]);
    // The list runs from under the header to 76 pixels above the bottom,
    // the scroll bar under it, the commands 8 pixels lower.
    CalculeMiseEnPageJukebox(500, 400, false, 500, &m);
    // In a window of 500 by 400 the list ends at 324, where the scroll bar begins. Item 4 is 244
    // wide, and an 8 pixel margin puts item 14's bottom at 392 and item 17's right edge at 492.
    EXPECT_EQ(m.rect[6].top, m.rect[5].bottom);
    EXPECT_EQ(m.rect[6].bottom, 400 - 76);
    EXPECT_EQ(m.rect[kItemAscenseurJukebox].top, m.rect[6].bottom);
    EXPECT_EQ(m.rect[7].top, m.rect[kItemAscenseurJukebox].bottom + 8);
    EXPECT_EQ(m.rect[4].right - m.rect[4].left, 500 - 256);
    EXPECT_EQ(m.rect[14].bottom, 400 - 8);
    EXPECT_EQ(m.rect[17].right, 500 - 8);
}

// Sizes as a person reads them, in the size column and in the status
// line's "Total size: ..." alike: whole bytes, one decimal from a kilobyte
// on, a space before the unit; a size that rounds to 1024 of a unit is 1.0
// of the next.
TEST_F(Fenetre, SizesShowWholeBytesOrOneDecimalAndASpaceBeforeTheirUnit)
{
    // 1229 / 1024 is 1.2002 and shows 1.2 KB. 1048575 / 1024 is 1023.999, which would round to
    // 1024.0 KB and so moves up to 1.0 MB. The last value reaches 4.0 GB in the same way.
    const struct {
        uint32_t taille;
        const char *texte;
    } cas[] = {{0, "0 bytes"},          {438, "438 bytes"},           {1023, "1023 bytes"},
               {1024, "1.0 KB"},        {1229, "1.2 KB"},             {1048575, "1.0 MB"},
               {5242880, "5.0 MB"},     {3221225472u, "3.0 GB"},      {4294967295u, "4.0 GB"}};
    for (const auto &c : cas) {
        char nombre[kTailleTexteFormate], unite[kTailleTexteFormate];
        FormateTailleJukebox(nombre, unite, c.taille);
        EXPECT_EQ(std::string(nombre) + unite, c.texte) << c.taille;
        EntreeJukebox *e = Ajoute("a.zel");
        // The entry keeps its size in 32 signed bits, so 3 GB and more turn negative here and the
        // column shows "0 bytes". The formatter called above takes the unsigned value and shows
        // them in full.
        e->fileSize = (int32_t)c.taille;
        char cellule[256];
        TexteColonneEntree(e, 9, false, cellule, sizeof cellule);
        EXPECT_EQ(std::string(cellule), c.taille > INT32_MAX ? "0 bytes" : c.texte) << c.taille;
    }
}

TEST_F(Fenetre, StarRaisesTheVolumeByTenUpToTwoHundredAndSlashLowersIt)
{
    // The list needs a row because an empty one ignores keys.
    Ajoute("a.zel");
    SetVolumeJukebox(100);
    // Five steps of 10 lead from 100 to 150. Ten more would make 250, but the volume stops at 200.
    for (int i = 0; i < 5; i++) {
        const EventRecord e = Touche('*');
        EXPECT_TRUE(ToucheJukebox(&e));
    }
    EXPECT_EQ(GetVolumeJukebox(), 150);
    for (int i = 0; i < 10; i++) {
        const EventRecord e = Touche('*');
        ToucheJukebox(&e);
    }
    EXPECT_EQ(GetVolumeJukebox(), 200);
    // Two steps down from 15 give 5 and then 0, not -5.
    SetVolumeJukebox(15);
    const EventRecord moins = Touche('/');
    ToucheJukebox(&moins);
    ToucheJukebox(&moins);
    EXPECT_EQ(GetVolumeJukebox(), 0);
}

TEST_F(Fenetre, KeysTranslateToItemsAndAnEmptyListTakesNone)
{
    const EventRecord espace = Touche(' ');
    EXPECT_FALSE(ToucheJukebox(&espace)) << "an empty list leaves the key";
    Ajoute("a.zel");
    Ajoute("b.zel");
    // Codes 8 and 127, backspace and delete, both remove. Letters work in either case, and a key
    // without a command gives 0.
    const struct {
        char c;
        int16_t item;
    } cas[] = {{8, kItemSupprimeJukebox}, {127, kItemSupprimeJukebox}, {' ', kItemLectureJukebox},
               {'a', kItemAjouteJukebox},  {'A', kItemAjouteJukebox},  {'x', 0}};
    for (const auto &c : cas) {
        const EventRecord e = Touche(c.c);
        EXPECT_EQ(TraduitToucheJukebox(nullptr, &e), c.item) << (int)c.c;
    }
    SelectionneLigne(0);
    // Code 31 is the down arrow. Translating it already moves the selection, so the call has an
    // effect even though it returns no item.
    const EventRecord bas = Touche(31);
    EXPECT_EQ(TraduitToucheJukebox(nullptr, &bas), 0) << "nothing was playing";
    EXPECT_EQ(GetLigneSelectionneeJukebox(), 1);
    ToucheJukebox(&bas);
    EXPECT_EQ(GetLigneSelectionneeJukebox(), 1) << "the last row stays";
}

TEST_F(Fenetre, SearchLooksAfterTheSelectionInShownColumnsOnly)
{
    Ajoute("one.zel", "Morning");
    Ajoute("two.zel", "Evening");
    Ajoute("three.zel", "Morning song");
    // Rows 0 and 2 both contain the word. The search starts at row 1 and reaches the selected row
    // last, so it must answer 2.
    SelectionneLigne(0);
    EXPECT_EQ(ChercheLigneJukebox("morning"), 2) << "the row after the selection first";
    SelectionneLigne(2);
    EXPECT_EQ(ChercheLigneJukebox("MORNING"), 0) << "wrapping to row 0";
    EXPECT_EQ(ChercheLigneJukebox("song"), 2) << "the selected row last";
    // Row 2 is still selected, so the next row is 0 after wrapping round.
    EXPECT_EQ(ChercheLigneJukebox(""), 0) << "an empty text matches the next row";
    // Hiding kind 10 takes the titles out of the search, so "evening" is no longer found although
    // row 1 still has it.
    for (ColonneJukebox &c : liste->columns)
        if (c.kind == 10)
            c.shown = 0;
    EXPECT_EQ(ChercheLigneJukebox("evening"), -1) << "titles are hidden";
    EXPECT_EQ(ChercheLigneJukebox("two"), 1) << "names are shown";
}

TEST_F(Fenetre, TheTitleOfAModifiedListEndsWithACheckMarkUntilItIsSaved)
{
    char titre[2048];
    TitreJukebox(titre, sizeof titre);
    EXPECT_STREQ(titre, "Untitled");
    Ajoute("a.zel");
    MarqueJukeboxModifie(true);
    TitreJukebox(titre, sizeof titre);
    // The three bytes after the space are the check mark U+2713 in UTF-8.
    EXPECT_STREQ(titre, "Untitled \xE2\x9C\x93");

    const std::string dossier = TestPath("lists");
    ASSERT_EQ(mkdir(dossier.c_str(), 0700), 0);
    // The path has no extension; saving adds .box, as the title and the file read below show.
    sChoisi = dossier + "/mine";
    SetDialogueSauveJukebox(DialogueTest);
    ASSERT_TRUE(EnregistreListeJukebox(nullptr, false));
    EXPECT_EQ(sPropose, "anonyme.box");
    TitreJukebox(titre, sizeof titre);
    EXPECT_STREQ(titre, "mine.box");
    EXPECT_FALSE(EstJukeboxModifie());
    const std::string ecrit = LitTout(dossier + "/mine.box");
    ASSERT_GE(ecrit.size(), 6u);
    // The length is given because the text contains a zero byte, where a plain C string would end.
    // 0x0C is version 12.
    EXPECT_EQ(ecrit.substr(0, 6), std::string("ZBox\x00\x0C", 6));
    // The settings file names the list and its folder.
    char dossierLu[1024] = "", nom[1024] = "";
    // The settings are read again from disk, so the name and folder checked are the ones the save
    // wrote. The folder is compared as a prefix, which allows a final slash.
    LitReglagesJukebox();
    GetReglagesJukebox(nullptr, nullptr, nullptr, dossierLu, sizeof dossierLu, nom, sizeof nom);
    EXPECT_STREQ(nom, "mine.box");
    EXPECT_EQ(std::string(dossierLu).rfind(dossier, 0), 0u) << dossierLu;
}

TEST_F(Fenetre, CancellingTheSaveDialogKeepsTheListUnnamedAndModified)
{
    Ajoute("a.zel");
    MarqueJukeboxModifie(true);
    // The path may still hold an earlier test's choice, so it is cleared to make the dialog
    // cancel.
    sChoisi.clear();
    SetDialogueSauveJukebox(DialogueTest);
    EXPECT_FALSE(EnregistreListeJukebox(nullptr, false));
    EXPECT_TRUE(EstJukeboxModifie());
    EXPECT_STREQ(liste->fileName, "");
}

// The list shown at opening: the one the settings name, else the
// demonstration list the build installs, shown as unnamed; a named list
// whose folder vanished falls back to the demonstration list as well.
TEST_F(Fenetre, TheRememberedListOpensElseTheDemonstrationList)
{
    const std::string dossier = TestPath("mine");
    ASSERT_EQ(mkdir(dossier.c_str(), 0700), 0);
    for (const char *n : {"a.zel", "b.zel"})
        Ajoute(n);
    sChoisi = dossier + "/two.box";
    SetDialogueSauveJukebox(DialogueTest);
    ASSERT_TRUE(EnregistreListeJukebox(nullptr, false));
    // Emptying the list in memory means the two rows must come back from the saved file. The
    // demonstration list has three, so the count tells them apart.
    InitListeJukebox(liste);
    ChargeListeDemarrage(nullptr);
    EXPECT_EQ(liste->count, 2);
    EXPECT_STREQ(liste->fileName, "two.box");
}

TEST_F(Fenetre, ARememberedListWhoseFolderVanishedGivesTheDemonstrationList)
{
    const std::string dossier = TestPath("gone");
    ASSERT_EQ(mkdir(dossier.c_str(), 0700), 0);
    Ajoute("a.zel");
    sChoisi = dossier + "/one.box";
    SetDialogueSauveJukebox(DialogueTest);
    ASSERT_TRUE(EnregistreListeJukebox(nullptr, false));
    // The file goes first because rmdir removes only an empty folder. The settings still name the
    // list, which can no longer be opened.
    ASSERT_EQ(unlink((dossier + "/one.box").c_str()), 0);
    ASSERT_EQ(rmdir(dossier.c_str()), 0);
    InitListeJukebox(liste);
    ChargeListeDemarrage(nullptr);
    EXPECT_EQ(liste->count, 3);
    EXPECT_STREQ(liste->fileName, "");
}

TEST_F(Fenetre, WithoutSettingsTheDemonstrationListShowsUnnamed)
{
    ChargeListeDemarrage(nullptr);
    // This test saves no list first, so no name is remembered from it. The empty file name keeps
    // the demonstration list from passing for one of the user's own.
    ASSERT_EQ(liste->count, 3) << "the installed DEMOS.BOX";
    EXPECT_STREQ(liste->fileName, "");
    for (int16_t i = 0; i < liste->count; i++)
        EXPECT_EQ(GetEntreeJukebox(liste, i)->present, 1) << "its scores lie beside it";
}

}  // namespace jukebox_fenetre_test
