// Genre codes against a small list: decoding, the path text, the code of a
// list entry, and the bounds of the levels.
#include "BreAlertes.h"
#include "BreGenres.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
