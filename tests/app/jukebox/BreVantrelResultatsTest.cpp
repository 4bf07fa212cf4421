// The result list: sorting by each kind in both directions, the texts and
// stars its cells show, and the converted scores kept first and at most 25.
#include "BreVantrelResultats.h"

#include "BreVantrelReglages.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_vantrel_resultats_test {

namespace {

// Gives a record a text block of its own, with one byte more for the terminator. Null passes
// through, so a row can have no title at all, which differs from an empty one.
Ptr Texte(const char *t)
{
    if (!t)
        return nullptr;
    Ptr p = NewPtrMem((Size)strlen(t) + 1, TELO_FOURCC('d', 'a', 't', 'a'));
    strcpy((char *)p, t);
    return p;
}

// One row of test data. The record fields that have no member here stay zero.
struct Ligne {
    int32_t id;
    int16_t relevance;
    const char *title, *fileName, *fileAddress;
    int32_t rating10;
};

// A list of records made from the rows.
void Liste(const std::vector<Ligne> &lignes)
{
    // The previous list is released before another takes its place, so a test can call this
    // several times.
    LibereListeResultats();
    Handle h = NewHandleMem(0, kTagResultats);
    for (const Ligne &l : lignes) {
        ResultatVantrel r;
        memset(&r, 0, sizeof r);
        r.id = l.id;
        r.relevance = l.relevance;
        r.title = Texte(l.title);
        r.fileName = Texte(l.fileName);
        r.fileAddress = Texte(l.fileAddress);
        r.rating10 = l.rating10;
        // The record is appended as bytes, text pointers included, so the texts have to outlive
        // this local variable. The assertion leaves only this helper when it fails, not the
        // calling test.
        ASSERT_TRUE(TeloAppendPtrToHandle(&r, h, (Size)sizeof r));
    }
    SetListeResultats(h);
}

std::vector<int32_t> Ordre()
{
    std::vector<int32_t> o;
    for (int32_t i = 0; i < GetNbResultats(); i++)
        o.push_back(GetResultat(i)->id);
    return o;
}

// The address is static because the record still points to it after the return. It is not a block
// from the memory manager, so a list that keeps the record needs its own copy.
ResultatVantrel Converti(int32_t id)
{
    ResultatVantrel r;
    memset(&r, 0, sizeof r);
    r.id = id;
    r.marker = kMarqueurResultatConverti;
    static const char adresse[] = "/home/u/a.zel";
    r.fileAddress = (Ptr)adresse;
    return r;
}

} // namespace

TEST(VantrelResults, EachKindSortsInTheDirectionItsColumnGives)
{
    // Direction 1 does not mean the same for all kinds: relevance runs from high to low (100, 40,
    // -1), while title, site and rating run upwards (ratings -1, 3, 9). For kind 2 the expected 3,
    // 1, 2 is the order of a.mid, b and C.mid with case ignored.
    const std::vector<Ligne> lignes = {{1, 100, "b", "z.mid", "b.org/x", 3},
                                       {2, -1, nullptr, "C.mid", "a.org/y", 9},
                                       {3, 40, "", "a.mid", "c.org/z", -1}};
    const struct {
        int32_t genre;
        uint8_t sens;
        std::vector<int32_t> ordre;
    } cas[] = {
        {1, 1, {1, 3, 2}}, {1, 0, {2, 3, 1}}, {2, 1, {3, 1, 2}}, {2, 0, {2, 1, 3}},
        {3, 1, {2, 1, 3}}, {8, 1, {3, 1, 2}}, {8, 0, {2, 1, 3}},
    };
    for (const auto &c : cas) {
        // Sorting reorders the list in place, so it is rebuilt for each case; otherwise one case
        // would start from the order the last one left.
        Liste(lignes);
        // The sort takes only the kind as an argument and reads the direction from the shared
        // settings.
        ReglagesVantrel.sensTri = c.sens;
        TrieResultats(c.genre);
        EXPECT_EQ(Ordre(), c.ordre) << "kind " << c.genre << " direction " << (int)c.sens;
    }
    Liste(lignes);
    TrieResultats(9);
    EXPECT_EQ(Ordre(), (std::vector<int32_t>{1, 2, 3})) << "an unknown kind leaves the order";
    LibereListeResultats();
    // Sorting with no list must simply return.
    TrieResultats(1);
}

TEST(VantrelResults, CellsShowStarsSizesDurationsAndTitles)
{
    // A star stands for 25 points and a fifth for 5: 62 gives 2 stars, and the 12 left over give 2
    // fifths. Negative relevance shows nothing, and 125 stops at 4 stars.
    const struct {
        int16_t relevance, entieres, cinquiemes;
    } etoiles[] = {{62, 2, 2}, {100, 4, 0}, {-1, 0, 0}, {125, 4, 0}};
    for (const auto &e : etoiles) {
        ResultatVantrel r;
        memset(&r, 0, sizeof r);
        r.relevance = e.relevance;
        // The starting value -9 is no possible result, so an output left unset would show.
        int16_t entieres = -9, cinquiemes = -9;
        EtoilesResultat(&r, 1, &entieres, &cinquiemes);
        EXPECT_EQ(entieres, e.entieres) << e.relevance;
        EXPECT_EQ(cinquiemes, e.cinquiemes) << e.relevance;
    }
    // Sizes are cut down, not rounded: 1048575 is one byte short of 1024 Ko and shows 1023Ko. The
    // language changes the unit, and language 1 has none for plain bytes.
    const struct {
        int32_t taille;
        int16_t langue;
        const char *texte;
    } tailles[] = {{1023, 0, "1023o"}, {1023, 1, "1023"}, {1048575, 0, "1023Ko"}, {5242880, 0, "5Mo"},
                   {2048, 1, "2Kb"}, {5242880, 2, "5Mb"}};
    for (const auto &t : tailles)
        EXPECT_EQ(TexteTailleResultat(t.taille, t.langue), t.texte);
    EXPECT_EQ(TexteDureeResultat(75), "01:15");
    EXPECT_EQ(TexteDureeResultat(-1), "");
    EXPECT_EQ(IconeGenreFichier(9), 9007);
    EXPECT_EQ(IconeGenreFichier(2), 0);
    ResultatVantrel r;
    memset(&r, 0, sizeof r);
    EXPECT_EQ(TexteTitreResultat(&r), "") << "absent texts read as empty";
    EXPECT_EQ(TexteSiteResultat(&r), "");
    // These arrays live on the stack, which is fine here because the record never enters the list.
    // The site is the address up to its first slash, port included.
    char titre[] = "Air", nom[] = "air.mid", adresse[] = "host:80/d/air.mid";
    r.title = titre;
    r.fileName = nom;
    r.fileAddress = adresse;
    EXPECT_EQ(TexteTitreResultat(&r), "Air (air.mid)");
    EXPECT_EQ(TexteSiteResultat(&r), "host:80");
}

TEST(VantrelResults, ConvertedScoresComeFirstAndAtMost25Stay)
{
    LibereListeResultats();
    // Without its marker a record is refused, and the list stays empty.
    ResultatVantrel sans = Converti(99);
    sans.marker = 0;
    AjouteResultatConverti(&sans);
    EXPECT_EQ(GetNbResultats(), 0);
    // Each addition goes to the front, so the 26th pushes id 1 off the end: row 0 holds 26 and row
    // 24 holds 2.
    for (int32_t i = 1; i <= 26; i++) {
        const ResultatVantrel r = Converti(i);
        AjouteResultatConverti(&r);
    }
    ASSERT_EQ(GetNbResultats(), 25);
    EXPECT_EQ(GetResultat(0)->id, 26);
    EXPECT_EQ(GetResultat(24)->id, 2);
    EXPECT_STREQ((const char *)GetResultat(0)->fileAddress, "/home/u/a.zel") << "its own copy";

    // The limit counts ordinary results too. After id 7 there is room for 24 of the 40 rows, ids
    // 100 to 123.
    std::vector<Ligne> quarante;
    for (int32_t i = 0; i < 40; i++)
        quarante.push_back({100 + i, 1, "t", "f.mid", "h/f.mid", 0});
    Liste(quarante);
    const ResultatVantrel r = Converti(7);
    AjouteResultatConverti(&r);
    ASSERT_EQ(GetNbResultats(), 25);
    EXPECT_EQ(GetResultat(0)->id, 7);
    EXPECT_EQ(GetResultat(24)->id, 123);
    LibereListeResultats();
}

}  // namespace bre_vantrel_resultats_test
