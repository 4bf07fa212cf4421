// A staff's list of text items: appending to a staff that has none, texts
// replaced and duplicated, the interval test, the sort order, an item of a
// verse its bar does not have, and which items a drag takes along.
#include "TextesPortee.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "ModeleTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <string>

namespace textes_portee_test {

namespace {

// Each test starts from a new four-four document and works on the text list of its first staff.
// Items are appended as free texts or as lyric words, then read back straight from the list's
// records, so the tests check stored fields as well as return values. Only the document is
// released at the end; the score and staff handles are borrowed from it.
class ListeTextes : public ::testing::Test {
  protected:
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 2);
        portee = (*partition)->portees[0];
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    // The reference points into the list's own block, which grows with each append, so take it
    // again after adding an item instead of keeping it. The index is not checked.
    TextePortee &Item(int16_t i) { return ((TextePortee *)*(*portee)->textes)[i]; }
    // A free text over [debut, fin].
    int16_t Libre(const char *texte, int32_t debut, int32_t fin, int32_t haut = 0, int32_t bas = 10)
    {
        // The append comes first because it yields the index of the record to fill in. A negative
        // result is passed back with no record touched.
        const int16_t i = AjouteTextePortee(portee, texte);
        if (i >= 0) {
            Item(i).debut = debut;
            Item(i).fin = fin;
            Item(i).haut = haut;
            Item(i).bas = bas;
        }
        return i;
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
};

} // namespace

TEST_F(ListeTextes, AppendingMakesTheListAndEachItemOwnsItsText)
{
    ASSERT_EQ((*portee)->textes, nullptr);
    ASSERT_EQ(AjouteTextePortee(portee, "Allegro"), 0);
    ASSERT_NE((*portee)->textes, nullptr);
    EXPECT_EQ(GetNbTextesPortee(portee), 1);
    // The block has no spare room, so its size alone gives the item count.
    EXPECT_EQ(GetHandleSize((*portee)->textes), (Size)sizeof(TextePortee)) << "exactly one record";
    EXPECT_EQ(Item(0).vue, (uint32_t)-2);
    EXPECT_EQ(Item(0).ligne, 0u);
    EXPECT_EQ(Item(0).debut, 0);
    EXPECT_STREQ(*Item(0).texte, "Allegro");
    EXPECT_EQ(AjouteTextePortee(portee, nullptr), 1) << "no text is an empty one";
    EXPECT_STREQ(*Item(1).texte, "");

    Handle h = SetTexteTextePortee(portee, 0, "Andante");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Item(0).texte, h);
    EXPECT_STREQ(*Item(0).texte, "Andante");
    // Index 2 is one past the last of the two items.
    EXPECT_EQ(SetTexteTextePortee(portee, 2, "x"), nullptr);
    EXPECT_EQ(SetTexteTextePortee(portee, -1, "x"), nullptr);

    // The copy's items hold texts of their own: freeing the staff's list
    // leaves them readable.
    Handle copie = DupliqueTextesPortee(portee);
    ASSERT_NE(copie, nullptr);
    ASSERT_EQ(GetHandleSize(copie), 2 * (Size)sizeof(TextePortee));
    // This pointer stays good while the copy's block is neither resized nor freed, which holds up
    // to the last line that uses it.
    TextePortee *c = (TextePortee *)*copie;
    EXPECT_NE(c[0].texte, Item(0).texte);
    LibereTextesPortee(portee);
    EXPECT_STREQ(*c[0].texte, "Andante");
    EXPECT_STREQ(*c[1].texte, "");
    // The texts go before the block that holds their handles, since c points into that block.
    DisposeHandleMem(c[0].texte);
    DisposeHandleMem(c[1].texte);
    DisposeHandleMem(copie);
    EXPECT_EQ(DupliqueTextesPortee(portee), nullptr) << "no items, no copy";
}

TEST_F(ListeTextes, AnItemMeetsAnIntervalByAnEndOrByCoveringIt)
{
    ASSERT_EQ(Libre("f", 1000, 2000), 0);
    // Both bounds count as inside: an item ending at 2000 meets 2000..3000 but not 2001..3000.
    const struct {
        int32_t t0, t1;
        bool rencontre;
    } cas[] = {
        {0, 1000, true},      // the start on t1
        {2000, 3000, true},   // the end on t0
        {1200, 1500, true},   // covered from before to after
        {0, 5000, true},      // inside
        {0, 999, false},      // before
        {2001, 3000, false},  // after
        {1500, 1500, false},  // an empty interval inside is not covered
    };
    for (const auto &k : cas)
        EXPECT_EQ(TexteDansIntervalle(portee, 0, k.t0, k.t1), k.rencontre) << k.t0 << ".." << k.t1;
    EXPECT_FALSE(TexteDansIntervalle(portee, 1, 0, 5000)) << "no such item";
}

TEST_F(ListeTextes, ItemsSortByStartThenTopThenBottomKeepingTies)
{
    // Added as c, b, d, a, e. Start 100 puts a first although its top is 50; b precedes c and d by
    // its bottom, 20 against 30; c and d tie on all three keys and keep their order of adding; top
    // 40 puts e last.
    Libre("c", 500, 600, 10, 30);
    Libre("b", 500, 600, 10, 20);
    Libre("d", 500, 600, 10, 30);
    Libre("a", 100, 900, 50, 60);
    Libre("e", 500, 600, 40, 41);
    TrieTextesPortee(portee);
    std::string ordre;
    for (int16_t i = 0; i < GetNbTextesPortee(portee); i++)
        ordre += *Item(i).texte;
    EXPECT_EQ(ordre, "abcde");
}

TEST_F(ListeTextes, AVerseTheBarDoesNotHaveLeavesTheItemNowhere)
{
    ASSERT_GE(EcritMesurePortee(portee, 1, nullptr, nullptr, 0, 0, 0), 0);
    MesurePortee *m = (MesurePortee *)*(*portee)->mesuresPortee + ChercheMesurePortee(portee, 1);
    // 0xFFFF in a verse's entry means the bar has no row for it.
    m->correspondance[2] = 0xFFFF;
    (*portee)->ligneParolesPresente = 1;
    (*portee)->ligneTexte1.hauteurRangee = 20;
    const int16_t i = SetTexteElementPortee(portee, 1, 2, 1, "la", nullptr);
    const int16_t j = SetTexteElementPortee(portee, 1, 1, 1, "lo", nullptr);
    ASSERT_GE(i, 0);
    ASSERT_GE(j, 0);
    // The state is cleared and the rectangle below starts one unit wide and high, so the checks
    // can pass only if the call writes both.
    Item(i).etat = 0;
    Item(i).haut = 2;
    Item(i).bas = 22;
    LongRect r = {1, 2, 3, 4};
    GetRectTextePortee(portee, i, &r);
    EXPECT_EQ(Item(i).etat, 1u);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);
    uint8_t pris = 9;
    uint16_t etat = 9;
    ASSERT_EQ(GetEtatTextePortee(portee, i, &pris, &etat), 1);
    EXPECT_EQ(etat, 1);
    EXPECT_EQ(pris, 0);

    GetRectTextePortee(portee, j, &r);
    EXPECT_GT(r.right, r.left) << "verse 1 has its row";
    EXPECT_GT(r.bottom, r.top);
}

TEST_F(ListeTextes, ADragTakesSelectedItemsAndFreeTextsInTheRangeSelection)
{
    // One four-four bar is 161280 ticks, so the first free text covers exactly the second bar.
    const int32_t mesure = 4 * 40320;
    const int16_t libre = Libre("libre", mesure, 2 * mesure);
    const int16_t apres = Libre("apres", 3 * mesure, 3 * mesure + 100);
    const int16_t parole = AjouteTexteLignePortee(portee, 1, 0, mesure, 2 * mesure, "la");
    ASSERT_GE(parole, 0);
    // Starting from 9 makes an output left unwritten read as taken.
    auto Pris = [&](int16_t i) {
        uint8_t p = 9;
        uint16_t e = 9;
        EXPECT_EQ(GetEtatTextePortee(portee, i, &p, &e), 1);
        return p != 0;
    };
    EXPECT_FALSE(Pris(libre));
    SetSelectTextePortee(portee, apres, 1);
    EXPECT_TRUE(Pris(apres));
    EXPECT_EQ(SetSelectTextePortee(portee, 7, 1), nullptr);

    // A range selection of bars 2 and 3 of the first staff.
    (*partition)->selection = LongRect{mesure + mesure / 2, 3 * mesure, 0, 0};
    EXPECT_TRUE(Pris(libre));
    EXPECT_FALSE(Pris(parole)) << "lyrics stay on their bars";
    (*partition)->selection = LongRect{2 * mesure - 5, 2 * mesure + 10, 0, 0};
    // The selection starts at 322555 and counts from 322557, so the text's end at 322560 falls
    // inside.
    EXPECT_TRUE(Pris(libre)) << "the end meets the selection";
    (*partition)->selection = LongRect{2 * mesure - 1, 2 * mesure + 10, 0, 0};
    // Starting at 322559, it counts from 322561, one tick past that end.
    EXPECT_FALSE(Pris(libre)) << "the selection's first two ticks do not count";
    (*partition)->selection = LongRect{2 * mesure - 1, 2 * mesure, 0, 0};
    EXPECT_FALSE(Pris(libre)) << "a selection of one tick takes nothing";
    (*partition)->selection = LongRect{mesure + mesure / 2, 3 * mesure, 1, 1};
    EXPECT_FALSE(Pris(libre)) << "another staff's selection";
    (*partition)->selection = LongRect{0, 0, -1, -1};
    uint8_t p;
    uint16_t e;
    EXPECT_EQ(GetEtatTextePortee(portee, 9, &p, &e), 0);
}

}  // namespace textes_portee_test
