/*
 * Checks how a percussion sound number resolves to a kit, a note name and a row of the kit list.
 * Percussion numbers are 20000 + 125 x set + note, and lower numbers are pitched sounds.
 * InitListeKits fills a kit list shared by all the queries, so every test calls it before asking
 * anything, and tests that expect English names open the language kit first. ScanneFichierBase
 * then adds the kits and sounds of a resource file to what is already listed. The last test
 * repeats the check at dialog level, comparing list rows with kit names.
 */
#include "BaseSonTestSupport.h"
#include "BreFiles.h"
#include "DialoguesApplicationTestSupport.h"
#include "KitsPercussion.h"
#include "KitsPercussionListe.h"
#include "BreListes.h"
#include "ListeSonsBase.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

namespace kits_percussion_test {

namespace
{

// Reads the set of each kit in list order, so that one comparison covers the count, the values and
// the sorting.
std::vector<int16_t> Sets()
{
    std::vector<int16_t> sets;
    for (int16_t i = 0; i < GetNbKits(); i++)
        sets.push_back(GetCleKit(true, i));
    return sets;
}

TEST(KitsPercussion, InitListsTheTenBuiltInKitsBySet)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    InitListeKits();
    EXPECT_EQ(Sets(), (std::vector<int16_t>{0, 8, 16, 24, 25, 26, 32, 40, 48, 56}));
    char nom[kLongueurNomSon];
    GetNomKit(4, nom); // set 25, item 9 of the kit names
    EXPECT_STREQ(nom, "TR-808");
    EXPECT_EQ(GetFlagKit(4), 1);
    // Without the kits flag: the first program of a family.
    EXPECT_EQ(GetCleKit(false, 3), 24);
    // Index 10 is one past the ten built-in kits. The result, 0, is also the set of the first kit,
    // so it cannot by itself tell a bad index.
    EXPECT_EQ(GetCleKit(true, 10), 0);
}

TEST(KitsPercussion, NotesAreNamedFromNote27ByTheKitsList)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    InitListeKits();
    char nom[kLongueurNomSon];
    // 20030 is note 30 of set 0. Names start at note 27, so the item is 30 - 27 + 1 = 4; the brush
    // note below gives 38 - 27 + 1 = 12 in its own list.
    GetNomNoteKit(20000 + 0 * 125 + 30, nom); // item 4 of list 402
    EXPECT_STREQ(nom, "Scratch Pull");
    GetNomNoteKit(20000 + 40 * 125 + 38, nom); // brush kit, list 403
    EXPECT_STREQ(nom, "Brush Tap");
    GetNomNoteKit(20000 + 0 * 125 + 26, nom); // below the first named note
    EXPECT_STREQ(nom, "");
    char kit[kLongueurNomSon];
    // 7300 lies below 20000, so it has no kit and the call returns false. In 26041 the remainder
    // 6041 is 48 x 125 + 41, which gives both the kit and the note.
    EXPECT_FALSE(GetNomsSon(7300, kit, nom));
    EXPECT_TRUE(GetNomsSon(20000 + 48 * 125 + 41, kit, nom));
    EXPECT_STREQ(kit, "Orchestra");
    EXPECT_STREQ(nom, "Timpani F");
}

TEST(KitsPercussion, SetsMapToTheLastKitNotAboveThem)
{
    InitListeKits();
    // A set between two kits falls back to the lower one: 31 gives kit 5, whose set is 26. Values
    // outside the list are clamped, -3 to the first kit and 127 to the last.
    struct {
        int16_t set, index;
    } cas[] = {{-3, 0}, {0, 0}, {7, 0}, {8, 1}, {25, 4}, {31, 5}, {56, 9}, {127, 9}};
    for (auto c : cas)
        EXPECT_EQ(ChercheKitCle(c.set), c.index) << c.set;
    // A pitched number is divided by its family size instead: 7300 / 800 = 9 in whole numbers.
    EXPECT_EQ(GetIndexKitSon(7300), 9); // families of 800 sounds
    LibereListeKits();
    // With the list released the search answers -1, so callers must check the index before using
    // it.
    EXPECT_EQ(ChercheKitCle(0), -1);
}

TEST(KitsPercussion, BaseKitsTakeTheNoteListOfTheirSet)
{
    PrepareDossiersBase();
    ASSERT_TRUE(EcritFichierRessources(TestPath("Kits.rsl"),
                                       {Kit(48, "Concert"), Kit(50, "Odd"), Kit(61, "Noises"), Kit(12, "Mine")}));
    InitListeKits();
    // The scan is given a bare file name, so the working directory has to be the test folder.
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
    ASSERT_TRUE(ScanneFichierBase("Kits.rsl", 0, 0));
    struct {
        int16_t set, liste;
    } attendus[] = {{48, 404}, {50, -1}, {61, 405}, {12, 402}};
    for (auto a : attendus) {
        bool trouve = false;
        for (int16_t i = 0; i < GetNbKits(); i++) {
            // Set 48 is listed twice, as the built-in Orchestra kit and as Concert from the file.
            // The flag is nonzero for built-in kits, so only the kit from the file is compared.
            if (GetCleKit(true, i) != a.set || GetFlagKit(i))
                continue;
            trouve = true;
            EXPECT_EQ(((EntreeKit *)(void *)*GetListeKits())[i].listeNotes, a.liste) << a.set;
        }
        EXPECT_TRUE(trouve) << a.set;
    }
    // Ten built-in kits plus the four from the file: a kit with an existing set is added, it does
    // not replace the other.
    EXPECT_EQ(GetNbKits(), 14);
    char nom[kLongueurNomSon];
    // Set 50 got list -1, so its notes have no name and the buffer comes back empty.
    GetNomNoteKit(20000 + 50 * 125 + 40, nom);
    EXPECT_STREQ(nom, "");
}

TEST(KitsPercussion, ManualAndHelpIndexLinesAndGroupsAboveTheKitListStayInBounds)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    PrepareDossiersBase();
    // 65000 lies 45 thousands above the first percussion sound, far past
    // the kit list.
    // 7300 takes its name from the kit's list, 7399 from its resource.
    ASSERT_TRUE(EcritFichierRessources(TestPath("Sons.rsr"), {Son(7300, "Flute"), Son(7399, "Fl\xC3\xBBte"),
                                                               Son(20000 + 41, "Tom"), Son(65000, "Far")}));
    InitListeKits();
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
    ASSERT_TRUE(ScanneFichierBase("Sons.rsr", 0, 0));
    TrieListeSons();
    FILE *f = fopen(TestPath("manual.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    EcritListeSonsManuel(f);
    fclose(f);
    std::vector<unsigned char> o = ReadFileBytes(TestPath("manual.txt"));
    // Name, label (the jukebox's category column title), group, name.
    EXPECT_EQ(std::string(o.begin(), o.end()), "{A-9997}{TFlute}Category Pipe:Flute{E}"
                                               "{A-9997}{TFl\xC3\xBBte}Category Pipe:Fl\xC3\xBBte{E}"
                                               "{A-9997}{TLow Floor Tom}Category Standard:Low Floor Tom{E}"
                                               "{A-9997}{TFar}Category :Far{E}");

    // The help index's temporary file: the same lines in the interface
    // code page (Mac Roman).
    const int16_t index = TempNew("Interface", 0);
    ASSERT_GT(index, 0);
    ASSERT_TRUE(EcritIndexSonsBase(index));
    std::string lu((size_t)TempGetSize(index), '\0');
    TempSetPos(index, 0);
    ASSERT_EQ(TempRead(&lu[0], 1, (int32_t)lu.size(), index), (int32_t)lu.size());
    // The two UTF-8 bytes C3 BB become the single byte 9E, so this text is one byte shorter per
    // occurrence than the manual's.
    EXPECT_EQ(lu, "{A-9997}{TFlute}Category Pipe:Flute{E}"
                  "{A-9997}{TFl\x9Ete}Category Pipe:Fl\x9Ete{E}"
                  "{A-9997}{TLow Floor Tom}Category Standard:Low Floor Tom{E}"
                  "{A-9997}{TFar}Category :Far{E}");
    TempDispose(index);
    LibereTablesBase();
}

} // namespace

namespace {
struct ListeKitsX : DialoguesApplication {};
} // namespace

TEST_F(ListeKitsX, ListHoldsOneRowPerKitInKitOrder)
{
    InitListeKits();
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(1079, 3, false, false, true, &contexte);
    ASSERT_NE(d, nullptr);
    ListHandle liste = CreeListeKits(d, 3, nullptr, nullptr);
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(GetNbLignesListe(liste), GetNbKits());
    // Row i must show kit i, which lets a row number serve directly as a kit index.
    for (int16_t i = 0; i < GetNbKits(); i++) {
        char attendu[129], lu[256];
        GetNomKit(i, attendu);
        GetTexteLigne(liste, i, lu);
        EXPECT_STREQ(lu, attendu) << i;
    }
    DisposeListe(&liste);
    FermeDialogue(&contexte);
}

}  // namespace kits_percussion_test
