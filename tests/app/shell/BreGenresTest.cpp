// Genre codes against a small list: decoding, the path text, the code of a
// list entry, and the bounds of the levels.
#include "BreAlertes.h"
#include "BreGenres.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "BreStyles.h"
#include "CompatAccessors.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "PixelTestSupport.h"
#include "PopupTestSupport.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SDESSIN.h"
#include "Windows.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_genres_test {

namespace {

// Two top genres; the first has two sub-genres, the first of which has one
// of its own and a fourth-level one below it.
const char *const kListe[] = {
    "Classical", "*Baroque", "**Concerto", "***Grosso", "*Romantic", "Jazz", "*Bebop",
};

struct ListeFixture {
    ListeFixture() { SetListeGenres(kListe, (int16_t)(sizeof kListe / sizeof kListe[0])); }
    ~ListeFixture() { SetListeGenres(nullptr, 0); }
};

std::vector<std::string> Noms(uint32_t code)
{
    char n[kNiveauxGenre][kTailleNomGenre];
    DecodeCodeGenre(code, n);
    return {n[0], n[1], n[2], n[3]};
}

std::string Chemin(uint32_t code, int32_t *niveaux)
{
    char t[kTailleCheminGenre];
    *niveaux = CheminGenreTexte(code, t, sizeof t);
    return t;
}

} // namespace

TEST(Genres, CodesDecodeToTheirLevels)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    ListeFixture f;
    const std::string sans = GetChaineApp(kChaineSansGenre);
    struct Cas {
        uint32_t code;
        std::vector<std::string> noms;
        int32_t niveaux;
        std::string chemin;
    };
    const Cas cas[] = {
        {0xFFFFFFFF, {sans, "", "", ""}, 0, sans},
        {0x01FFFFFF, {"Jazz", "", "", ""}, 0, "Jazz"},
        {0x000000FF, {"Classical", "Baroque", "Concerto", ""}, 2, "Classical>Baroque>Concerto"},
        {0x00000000, {"Classical", "Baroque", "Concerto", "Grosso"}, 3, "Classical>Baroque>Concerto>Grosso"},
        {0x0001FFFF, {"Classical", "Romantic", "", ""}, 1, "Classical>Romantic"},
        {0x0100FFFF, {"Jazz", "Bebop", "", ""}, 1, "Jazz>Bebop"},
        // A level-1 index past the sub-genres: level 0 only.
        {0x0005FFFF, {"Classical", "", "", ""}, 0, "Classical"},
        {0x0101FFFF, {"Jazz", "", "", ""}, 0, "Jazz"},
        // A top index past the list: nothing.
        {0x05FFFFFF, {"", "", "", ""}, -1, ""},
        {0x02000000, {"", "", "", ""}, -1, ""},
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(Noms(c.code), c.noms) << std::hex << c.code;
        int32_t niveaux = 0;
        EXPECT_EQ(Chemin(c.code, &niveaux), c.chemin) << std::hex << c.code;
        EXPECT_EQ(niveaux, c.niveaux) << std::hex << c.code;
    }
}

TEST(Genres, EveryListEntryGetsTheCodeThatNamesIt)
{
    ListeFixture f;
    const uint32_t attendus[] = {0x00FFFFFF, 0x0000FFFF, 0x000000FF, 0x00000000, 0x0001FFFF, 0x01FFFFFF, 0x0100FFFF};
    ASSERT_EQ(GetNbGenres(), 7);
    for (int16_t n = 0; n < 7; n++) {
        const uint32_t code = CodeGenreDeLigne(n);
        EXPECT_EQ(code, attendus[n]) << n;
        // Round trip: the deepest name of the code is the entry's name.
        const std::vector<std::string> noms = Noms(code);
        std::string dernier;
        for (const std::string &s : noms)
            if (!s.empty())
                dernier = s;
        EXPECT_EQ(dernier, std::string(kListe[n]).substr(std::string(kListe[n]).find_first_not_of('*')));
    }
}

TEST(Genres, DepthIsBoundedAndDeepDropsEndTheSubGenres)
{
    // Five stars would address a fifth level: read as the fourth.
    const char *const profonde[] = {"A", "*B", "**C", "***D", "*****E", "F"};
    SetListeGenres(profonde, 6);
    EXPECT_EQ(CodeGenreDeLigne(4), 0x00000001u);
    EXPECT_EQ(Noms(0x00000001), (std::vector<std::string>{"A", "B", "C", "E"}));
    EXPECT_EQ(CodeGenreDeLigne(5), 0x01FFFFFFu);

    // A drop of two levels: the second top genre's own sub-genre is not
    // taken for a sub-sub-genre of the first.
    const char *const chute[] = {"A", "*B", "**C", "D", "*E", "**F"};
    SetListeGenres(chute, 6);
    EXPECT_EQ(Noms(0x000001FF), (std::vector<std::string>{"A", "B", "", ""}));
    EXPECT_EQ(CodeGenreDeLigne(3), 0x01FFFFFFu);
    EXPECT_EQ(CodeGenreDeLigne(5), 0x010000FFu);
    SetListeGenres(nullptr, 0);
}

TEST(Genres, TheShippedListNamesEveryEntryByItsCode)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    const int16_t nb = GetNbGenres();
    ASSERT_GT(nb, 10);
    for (int16_t n = 0; n < nb; n++) {
        const std::string entree = GetIndChaineUTF(kListeGenres, (int16_t)(n + 1));
        const std::vector<std::string> noms = Noms(CodeGenreDeLigne(n));
        const size_t niveau = entree.find_first_not_of('*');
        ASSERT_LT(niveau, 4u) << entree;
        EXPECT_EQ(noms[niveau], entree.substr(niveau)) << n;
    }
}

namespace {

class CheminGenre : public ::testing::Test {
protected:
    DialogPtr d = nullptr;
    const Rect item = {10, 10, 30, 500};
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        InitDialogs(nullptr);
        Rect bornes = {40, 40, 100, 600};
        d = NewDialog(nullptr, &bornes, "", false, 1, (WindowPtr)(intptr_t)-1, false, 0,
                      dialogtest::MakeDITL({{item, 0, ""}}));
        SetListeGenres(kListe, (int16_t)(sizeof kListe / sizeof kListe[0]));
    }
    void TearDown() override
    {
        SetListeGenres(nullptr, 0);
        RepondPopups(0);
        if (d)
            DisposDialog(d);
    }
    // A click on the path, h pixels right of the item's left.
    uint32_t Clique(uint32_t code, int16_t h, int16_t choix)
    {
        RepondPopups(choix);
        CliqueCheminGenre(d, &item, Point{20, (int16_t)(item.left + h)}, &code);
        return code;
    }
    int16_t Largeur(const char *nom)
    {
        GrafPtr ancien;
        GetPort(&ancien);
        CarboniseSetPortDialog(d);
        SetPoliceTailleStyle(GetPoliceStandard(0), 0, 9);
        const int16_t l = StringWidth(nom);
        _SetPort(ancien);
        return l;
    }
};

} // namespace

TEST_F(CheminGenre, AClickedLevelOffersItsGenresAndClearsTheDeeperLevels)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    ASSERT_NE(d, nullptr);
    const int16_t niveau1 = (int16_t)(Largeur("Classical") + 52 + 2);
    // Level 1 of Classical: "no genre", Baroque, Romantic.
    EXPECT_EQ(Clique(0x000000FF, niveau1, 3), 0x0001FFFFu);
    EXPECT_EQ(NbItemsDernierPopup(), 3);
    // The first entry keeps level 0 and clears the rest.
    EXPECT_EQ(Clique(0x00000000, niveau1, 1), 0x00FFFFFFu);
    // Dismissed: unchanged.
    EXPECT_EQ(Clique(0x0001FFFF, niveau1, 0), 0x0001FFFFu);
    // Level 0: "no genre", Classical, Jazz.
    EXPECT_EQ(Clique(0x0001FFFF, 2, 3), 0x01FFFFFFu);
    EXPECT_EQ(NbItemsDernierPopup(), 3);
    // Past the last name: the next level (the "+" button).
    EXPECT_EQ(Clique(0x01FFFFFF, 400, 2), 0x0100FFFFu);
    // No genre at all: any click means level 0.
    EXPECT_EQ(Clique(kAucunGenre, 300, 2), 0x00FFFFFFu);
}

}  // namespace bre_genres_test
