// Staff text items: one item per bar and verse on the text lines, found
// through the verse table of the bar, and the items following bar changes.
#include "BRETEXT.h"

#include "BREPOBJ.h"
#include "SPOSITIO.h"
#include "MetriquesPortee.h"
#include "BreAligne.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "InsertionMesures.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "Offscreen.h"
#include "QuickDraw.h"
#include "SSELECT.h"
#include "Scrap.h"
#include "TextesPortee.h"
#include "TextConversion.h"
#include "BreScrap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bretext_test {

namespace {

const int32_t kMesure = 161280;

// Works on a document of four 4/4 bars and one staff whose lyric line has rows 20 high. The tests
// write items through the staff functions and read the table back with Item and Texte. The
// document owns the score and the staff, so freeing it is the whole clean-up.
class TextesPortee_ : public ::testing::Test {
  protected:
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
        portee = (*partition)->portees[0];
        (*portee)->ligneParolesPresente = 1;
        (*portee)->ligneTexte1.hauteurRangee = 20;
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    // The reference points into the staff's table. Take it again after a call that adds, removes
    // or sorts items, since the table may move or its entries shift.
    const TextePortee &Item(int16_t i) { return ((const TextePortee *)*(*portee)->textes)[i]; }
    // Returns a copy, which stays valid after the item is rewritten or deleted.
    std::string Texte(int16_t i) { return *Item(i).texte; }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
};

} // namespace

TEST_F(TextesPortee_, ALyricIsSetReplacedAndDeletedInPlace)
{
    StyleTexte style = {};
    style.taille = 14;
    // The arguments are bar, verse, line. The lookups and the reading functions take line, bar,
    // verse instead, and since all are small integers a mix-up compiles without a word.
    const int16_t i = SetTexteElementPortee(portee, 1, 0, 1, "la", &style);
    ASSERT_EQ(i, 0);
    EXPECT_EQ(SetTexteElementPortee(portee, 1, 0, 1, "lo", nullptr), 0) << "the same item is rewritten";
    ASSERT_EQ((*portee)->nbTextes, 1);
    EXPECT_EQ(Texte(0), "lo");
    EXPECT_EQ(Item(0).debut, kMesure);
    // The end is the last unit inside the bar: bar 1 runs from 161280 to 322559.
    EXPECT_EQ(Item(0).fin, 2 * kMesure - 1);
    // The first row starts at 2 and is 20 high, so verse 0 spans 2 to 22, and verse 1 starts at
    // 22.
    EXPECT_EQ(Item(0).haut, 2);
    EXPECT_EQ(Item(0).bas, 22);
    EXPECT_EQ(Item(0).style.taille, 14) << "a rewrite without a style keeps the item's";
    // The style passed in had no face at all; the transparent background is added when a lyric is
    // written.
    EXPECT_TRUE(Item(0).style.face & kFaceFondTransparent);

    SetTexteElementPortee(portee, 1, 1, 1, "verse two", nullptr);
    EXPECT_EQ(ChercheTexteLigneMesure(portee, 1, 1, 1), 1);
    EXPECT_EQ(ChercheTexteLigneMesure(portee, 1, 2, 0), -1);
    EXPECT_EQ(Item(1).haut, 22);

    // An empty text deletes the item. The second lyric then slides from index 1 to 0, but the next
    // call still finds it, as it goes by bar and verse and not by index.
    SetTexteElementPortee(portee, 1, 0, 1, "", nullptr);
    SetTexteElementPortee(portee, 1, 1, 1, "", nullptr);
    EXPECT_EQ((*portee)->nbTextes, 0);
    EXPECT_EQ(SetTexteElementPortee(portee, 1, 1, 1, "", nullptr), -1) << "nothing to delete";
    EXPECT_EQ(SetTexteElementPortee(portee, 1, 0, 2, "C", nullptr), -1) << "no second line on this staff";
    EXPECT_EQ((*portee)->nbTextes, 0);
}

// The lookups of a pass that indexes the items find what the scan finds:
// items written out of bar order, two verses, a chord-name line beside
// the words, an item added during the pass, a bar without words.
TEST_F(TextesPortee_, IndexedLookupsFindTheItemsTheScanFinds)
{
    // Bar 3 is written before bars 1 and 0, so an index in the table says nothing about the order
    // of the bars.
    SetTexteElementPortee(portee, 3, 0, 1, "four", nullptr);
    SetTexteElementPortee(portee, 1, 0, 1, "two", nullptr);
    SetTexteElementPortee(portee, 1, 1, 1, "two b", nullptr);
    SetTexteElementPortee(portee, 0, 0, 2, "C", nullptr);
    SetTexteElementPortee(portee, 0, 0, 1, "one", nullptr);
    // All 16 combinations of two lines, four bars and two verses, with the -1 of the misses
    // included. The second pass uses the same loop order, so the vectors can be compared entry by
    // entry.
    std::vector<int16_t> scan;
    for (int16_t ligne = 1; ligne <= 2; ligne++)
        for (int16_t b = 0; b < 4; b++)
            for (int16_t v = 0; v < 2; v++)
                scan.push_back(ChercheTexteLigneMesure(portee, ligne, b, v));
    // The switch takes no staff, so it is not tied to this one; it is turned off again before the
    // test ends.
    IndexeRecherchesTextes(true);
    std::vector<int16_t> index;
    for (int16_t ligne = 1; ligne <= 2; ligne++)
        for (int16_t b = 0; b < 4; b++)
            for (int16_t v = 0; v < 2; v++)
                index.push_back(ChercheTexteLigneMesure(portee, ligne, b, v));
    EXPECT_EQ(index, scan);
    EXPECT_EQ(Texte(ChercheTexteLigneMesure(portee, 1, 3, 0)), "four");
    EXPECT_EQ(ChercheTexteLigneMesure(portee, 1, 2, 0), -1);
    const int16_t trois = SetTexteElementPortee(portee, 2, 0, 1, "three", nullptr);
    EXPECT_EQ(ChercheTexteLigneMesure(portee, 1, 2, 0), trois) << "an item added: the index is made again";
    IndexeRecherchesTextes(false);
    // With the index off, the scan must give the same item as the index did.
    EXPECT_EQ(ChercheTexteLigneMesure(portee, 1, 2, 0), trois);
}

TEST_F(TextesPortee_, AVerseMappedAwayIsKeptAndStillFound)
{
    // Writes a record for bar 1, so that the bar has a verse table of its own to change.
    const int16_t r = EcritMesurePortee(portee, 1, nullptr, nullptr, 0, 0, 0);
    ASSERT_GE(r, 0);
    MesurePortee *m = (MesurePortee *)*(*portee)->mesuresPortee + ChercheMesurePortee(portee, 1);
    // 0xFFFF in the table means that the verse has no row. It has to be set before the lyric is
    // written, because the item's state and height are worked out at that moment.
    m->correspondance[2] = 0xFFFF;
    const int16_t i = SetTexteElementPortee(portee, 1, 2, 1, "hidden", nullptr);
    ASSERT_GE(i, 0);
    // Without a row the item gets state 1 and the heights -1 and 0 in place of a real span. The
    // lookup still finds it by its own verse number, 2.
    EXPECT_EQ(Item(i).etat, 1u);
    EXPECT_EQ(Item(i).haut, -1);
    EXPECT_EQ(Item(i).bas, 0);
    EXPECT_EQ(ChercheTexteLigneMesure(portee, 1, 1, 2), i);
}

TEST_F(TextesPortee_, ItemsFollowTheBarsThatAreRemovedOrInserted)
{
    for (int16_t b = 0; b < 4; b++) {
        char t[16];
        snprintf(t, sizeof t, "bar%d", b);
        SetTexteElementPortee(portee, b, 0, 1, t, nullptr);
    }
    // Bars 1 and 2 lose their items, and the item of bar 3 moves two bars back: it starts at
    // 483840 - 322560 = 161280 and ends at 322559.
    SupprimeTextesMesures(portee, 1, 2);
    ASSERT_EQ((*portee)->nbTextes, 2);
    EXPECT_EQ(Texte(0), "bar0");
    EXPECT_EQ(Texte(1), "bar3");
    EXPECT_EQ(Item(1).debut, 3 * kMesure - 2 * kMesure);
    EXPECT_EQ(Item(1).fin, 2 * kMesure - 1);

    DecaleTextesInsertionMesures(portee, 1, 1, 1000);
    // The item of bar 0 lies before the insertion and stays; the later one moves by the 1000 units
    // given, to 162280.
    EXPECT_EQ(Item(0).debut, 0);
    EXPECT_EQ(Item(1).debut, kMesure + 1000);

    // Keep flag: an item inside the removed time moves to its start once.
    LibereTextesPortee(portee);
    TextePortee t = {};
    t.debut = 100;
    t.fin = 199;
    EcritTextePortee(portee, -1, &t, "in");
    t.debut = 500;
    t.fin = 599;
    EcritTextePortee(portee, -1, &t, "after");
    // The time from 50 to 300 goes, which is 250 units. "in" started inside it and is kept, moved
    // to 50 with its length of 99, so it ends at 149. "after" moves from 500 to 250.
    SupprimeTempsTextesPortee(portee, 50, 300, true);
    EXPECT_EQ(Item(0).debut, 50);
    EXPECT_EQ(Item(0).fin, 149);
    EXPECT_EQ(Item(1).debut, 250);
    // Without the keep flag, an item that starts in the removed time is deleted: "in" starts at 50
    // and goes, though it ends at 149, past the cut. "after" moves back by 50, to 200.
    SupprimeTempsTextesPortee(portee, 50, 100, false);
    ASSERT_EQ((*portee)->nbTextes, 1);
    EXPECT_EQ(Texte(0), "after");
    EXPECT_EQ(Item(0).debut, 200);
}

TEST_F(TextesPortee_, AFreeTextFollowsItsNoteWhenBarsAreInsertedBeforeIt)
{
    // Four whole notes; a free text a quarter after the note of bar 2 and a
    // lyric of bar 2.
    AjouteElements(portee, {{60, kMesure, 0}, {62, kMesure, 0}, {64, kMesure, 0}, {65, kMesure, 0}});
    TextePortee libre = {};
    // A quarter into bar 2, at 322560 + 40320 = 362880. A free text need not start on a bar line,
    // so its distance from the note is what must survive.
    libre.debut = 2 * kMesure + kMesure / 4;
    libre.fin = libre.debut + 999;
    ASSERT_EQ(EcritTextePortee(portee, -1, &libre, "free"), 0);
    ASSERT_EQ(SetTexteElementPortee(portee, 2, 0, kLigneTexteParoles, "la", nullptr), 1);

    // Two bars go in before bar 1, so later items move by 322560. The free text lands on 685440,
    // still a quarter after its note, and keeps its length.
    ASSERT_EQ(InsereMesures(partition, 1, 2, false, nullptr, true, true, kInsereTout, true), 1);
    EXPECT_EQ(Item(0).debut, 4 * kMesure + kMesure / 4);
    EXPECT_EQ(Item(0).fin, Item(0).debut + 999);
    EXPECT_EQ(Item(1).debut, 4 * kMesure) << "the lyric stays on its bar";
}

TEST_F(TextesPortee_, ReadingGivesThePlainTextWithOrWithoutTags)
{
    SetTexteElementPortee(portee, 0, 0, 1, "[b]la[/b]", nullptr);
    char texte[kTailleTexteElement];
    GetTexteElementPortee(portee, 1, 0, 0, texte, nullptr);
    EXPECT_STREQ(texte, "[b]la[/b]");
    GetTexteElementPorteeSansBalises(portee, 1, 0, 0, texte, nullptr);
    EXPECT_STREQ(texte, "la");
    // With no item the buffer is set to an empty string, so it does not keep the text of the read
    // before. The data function likewise returns an empty string and not null.
    GetTexteElementPortee(portee, 1, 3, 0, texte, nullptr);
    EXPECT_STREQ(texte, "");
    EXPECT_STREQ(GetTexteDataElementPortee(portee, 1, 3, 0, nullptr), "");

    // Only 511 bytes of a long text are copied.
    const std::string longue(2000, 'y');
    // 2000 bytes are far more than the buffer holds. The copy must stop one byte short of its size
    // to leave room for the terminating zero.
    SetTexteElementPortee(portee, 2, 0, 1, longue.c_str(), nullptr);
    GetTexteElementPortee(portee, 1, 2, 0, texte, nullptr);
    EXPECT_EQ(strlen(texte), (size_t)kTailleTexteElement - 1);
    // The items of bars 0 and 2; the reads of the empty bar 3 created none.
    EXPECT_EQ(CompteTextesLigne(portee, 1), 2);
}

TEST_F(TextesPortee_, AFreeTextIsMeasuredInItsFontAndALyricComesInTheCharsetAsked)
{
    // The private font set-up comes before any font is asked for, so that the measured widths do
    // not depend on the fonts of the machine.
    UsePrivateFontConfig();
    TeloGetFontList();
    const int16_t police = GetPoliceStandard(1);
    GrafPtr port = TeloCreatePortOffscreenScaled(100, 100, 32, 1);
    ASSERT_NE(port, nullptr);
    GrafPtr avant = qd.thePort;
    // The text is measured in the current port, so one must be set before the items are created.
    // The former port is put back before this one is closed, as a closed port must not stay
    // current.
    _SetPort(port);
    // The last arguments are size 12, face 1, start 1000, top 5 and the angle. The end and the
    // bottom are not given: they come from measuring the text.
    const int16_t court = CreeTexteLibrePortee(portee, "Hi", police, 12, 1, 1000, 5, 45.7f);
    const int16_t long_ = CreeTexteLibrePortee(portee, "Hi there, a longer text", police, 12, 1, 1000, 5, 0);
    _SetPort(avant);
    TeloClosePortOffscreen(port);
    ASSERT_EQ(court, 0);
    ASSERT_EQ(long_, 1);
    EXPECT_EQ(Item(0).ligne, (uint32_t)kLigneTexteLibre);
    // The angle is stored as a whole number and its fraction is dropped, not rounded: 45.7 gives
    // 45.
    EXPECT_EQ(Item(0).angle, 45);
    EXPECT_EQ(Item(0).debut, 1000);
    EXPECT_GT(Item(0).fin, Item(0).debut);
    EXPECT_GT(Item(1).fin, Item(0).fin) << "a wider text lasts longer";
    EXPECT_EQ(Item(0).haut, 5);
    EXPECT_GT(Item(0).bas, 5 + 4) << "the ascent and the margin";
    EXPECT_EQ(Item(0).style.taille, 12);
    EXPECT_EQ(Item(0).style.face, 1);
    EXPECT_EQ(Texte(1), "Hi there, a longer text");

    // Five bytes of UTF-8, where the accented letter takes two. In the Windows charset that letter
    // is the single byte E9, so the result has four.
    SetTexteElementPortee(portee, 0, 0, 1, "caf\xC3\xA9", nullptr);
    char texte[kTailleTexteElement];
    GetTexteElementPorteeEncode(portee, 1, 0, 0, texte, sizeof texte, nullptr, kTeloCharsetWindows);
    EXPECT_STREQ(texte, "caf\xE9");
    // The size counts the terminating zero: 3 leaves room for two letters.
    GetTexteElementPorteeEncode(portee, 1, 0, 0, texte, 3, nullptr, kTeloCharsetWindows);
    EXPECT_STREQ(texte, "ca") << "cut to the buffer";
    GetTexteElementPorteeEncode(portee, 1, 3, 0, texte, sizeof texte, nullptr, kTeloCharsetWindows);
    EXPECT_STREQ(texte, "");
}

TEST_F(TextesPortee_, AnItemForOneViewOnAStaffWithoutDocumentShowsWhereTheStaffIs)
{
    // A score of its own, made without a document, as the fixture's staff belongs to one. It is
    // disposed of at the end of the test.
    PartitionHdl seule = NouvellePartition(nullptr);
    ASSERT_NE(seule, nullptr);
    PorteeHdl p = NouvellePortee(seule, (TypePortee)0);
    ASSERT_NE(p, nullptr);
    TextePortee t = {};
    t.vue = 7;
    const int16_t i = EcritTextePortee(p, -1, &t, "x");
    ASSERT_EQ(i, 0);
    // The view 7 that was asked for is replaced by -2. The field is unsigned, hence the cast
    // before the comparison.
    EXPECT_EQ((int32_t)((const TextePortee *)*(*p)->textes)[0].vue, -2);
    DisposePartition(seule);
}

TEST_F(TextesPortee_, SortingAndEmptyItems)
{
    TextePortee t = {};
    // Three items share the start 100, so the other keys must decide: "a" and "b" also share the
    // top 0 and differ in their bottoms, 10 and 20, while the empty one has the top 5. Sorted, the
    // table reads "a", "b", "", "c".
    const struct {
        int32_t debut, haut, bas;
        const char *texte;
    } kItems[] = {{300, 0, 10, "c"}, {100, 5, 10, ""}, {100, 0, 20, "b"}, {100, 0, 10, "a"}};
    for (const auto &x : kItems) {
        t.debut = x.debut;
        t.fin = x.debut + 10;
        t.haut = x.haut;
        t.bas = x.bas;
        // Written this way an empty text does become an item, unlike with SetTexteElementPortee,
        // where it deletes one.
        EcritTextePortee(portee, -1, &t, x.texte);
    }
    TrieTextesPortee(portee);
    SupprimeTextesVidesPortee(portee);
    ASSERT_EQ((*portee)->nbTextes, 3);
    EXPECT_EQ(Texte(0), "a");
    EXPECT_EQ(Texte(1), "b");
    EXPECT_EQ(Texte(2), "c");
    SupprimeTextePortee(portee, 5); // out of the table: nothing is deleted
    EXPECT_EQ((*portee)->nbTextes, 3);
}

TEST(TextesCopie, SelectedTextsTravelThroughTheClipboardWithTheirTimesAndVerses)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 2);
    PorteeHdl a = (*partition)->portees[0], b = (*partition)->portees[1];
    (*a)->ligneParolesPresente = 1;
    (*a)->ligneTexte1.hauteurRangee = 20;
    // The copy and paste mode is a global preference, so its value is kept and put back at the
    // end.
    const uint32_t filtre = Prefs.ModeCopierColler;
    Prefs.ModeCopierColler = kFiltreTextes;
    TextePortee libre = {};
    libre.debut = kMesure + 1000;
    libre.fin = libre.debut + 500;
    libre.haut = 7;
    libre.bas = 30;
    EcritTextePortee(a, -1, &libre, "free");
    SetTexteElementPortee(a, 1, 1, kLigneTexteParoles, "two", nullptr);
    SetTexteElementPortee(a, 2, 0, kLigneTexteParoles, "three", nullptr);
    SetTexteElementPortee(a, 3, 0, kLigneTexteParoles, "out", nullptr);
    // Gives a copy, so that the result does not depend on the table staying where it is.
    const auto texte = [](PorteeHdl p, int16_t i) { return std::string(*((TextePortee *)*(*p)->textes)[i].texte); };

    // Bars 1 and 2 of the first staff: cut, then pasted where they were.
    (*partition)->selection = {kMesure, 3 * kMesure, 0, 0};
    // The selection holds times and staff numbers: from the start of bar 1 to the start of bar 3,
    // on staff 0. Its end is excluded, so "out", which starts exactly there, is neither copied nor
    // deleted.
    ZeroScrap();
    CopieTextesSelectionnes(partition);
    SupprimeTextesSelectionnes(partition);
    ASSERT_EQ((*a)->nbTextes, 1);
    EXPECT_EQ(texte(a, 0), "out");
    CollerTextes(partition);
    ASSERT_EQ((*a)->nbTextes, 4);
    // The pasted items may stand in any order in the table, so the lyrics are looked up by bar and
    // verse, and the free text by its line further down.
    const int16_t deux = ChercheTexteLigneMesure(a, 1, 1, 1), trois = ChercheTexteLigneMesure(a, 1, 2, 0);
    ASSERT_GE(deux, 0);
    ASSERT_GE(trois, 0);
    EXPECT_EQ(texte(a, deux), "two");
    EXPECT_EQ(texte(a, trois), "three");
    const TextePortee *t = (const TextePortee *)*(*a)->textes;
    int16_t l = -1;
    for (int16_t i = 0; i < (*a)->nbTextes; i++)
        if (t[i].ligne == kLigneTexteLibre)
            l = i;
    ASSERT_GE(l, 0);
    EXPECT_EQ(texte(a, l), "free");
    EXPECT_EQ(t[l].debut, kMesure + 1000);
    EXPECT_EQ(t[l].fin, kMesure + 1500);
    EXPECT_EQ(t[l].haut, 7);

    // At the start of the second staff, which has no lyrics: every item
    // becomes a free text, a bar earlier.
    (*partition)->selection = {0, 1, 1, 1};
    // Times are pasted relative to the start of the selection: what was in bar 1 now lies in bar
    // 0, and "three" moves from bar 2 to bar 1. Hence the bound of two bars below.
    CollerTextes(partition);
    ASSERT_EQ((*b)->nbTextes, 3);
    for (int16_t i = 0; i < 3; i++) {
        const TextePortee &x = ((const TextePortee *)*(*b)->textes)[i];
        EXPECT_EQ(x.ligne, (uint32_t)kLigneTexteLibre) << texte(b, i);
        EXPECT_LT(x.debut, 2 * kMesure) << texte(b, i);
    }

    // A filter without free texts copies none; an empty take leaves the
    // clipboard as it was.
    Prefs.ModeCopierColler = kFiltreParoles;
    (*partition)->selection = {kMesure, 3 * kMesure, 0, 0};
    ZeroScrap();
    CopieTextesSelectionnes(partition);
    LibereTextesPortee(b);
    (*partition)->selection = {0, 1, 1, 1};
    CollerTextes(partition);
    // "two" and "three"; the free text in the same range is left out by the filter.
    EXPECT_EQ((*b)->nbTextes, 2);
    EXPECT_EQ(CompteTextesLigne(b, kLigneTexteLibre), 2) << "lyrics, as free texts";
    Prefs.ModeCopierColler = kFiltreNomsAccords;
    (*partition)->selection = {kMesure, 3 * kMesure, 0, 0};
    // The range has no chord names, so this copy takes nothing. The clipboard was not emptied
    // first, and the paste below must bring back the two lyrics of the copy before.
    CopieTextesSelectionnes(partition);
    LibereTextesPortee(b);
    (*partition)->selection = {0, 1, 1, 1};
    CollerTextes(partition);
    EXPECT_EQ((*b)->nbTextes, 2) << "the last copy stays on the clipboard";

    Prefs.ModeCopierColler = filtre;
    LibereDocumentNatif(doc);
}

TEST(TextesGeometrie, SelectedFreeTextsAlignAndAFreeTextMovesToAnotherStaff)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 2);
    // Set by hand, as no window has chosen a score for this document, and cleared again before the
    // document is freed.
    doc->partitionCourante = partition;
    PorteeHdl a = (*partition)->portees[0], b = (*partition)->portees[1];
    // The rectangles computed below depend on where the staves lie, so both get their heights
    // first.
    for (PorteeHdl p : {a, b})
        AppliqueHauteurParDefautPortee(p);
    (*partition)->selection = LongRect{0, 1, 0, 0};
    (*a)->ligneParolesPresente = 1;
    (*a)->ligneTexte1.hauteurRangee = 20;

    TextePortee un = {};
    un.debut = kMesure;
    un.fin = kMesure + 20000;
    un.haut = 10;
    un.bas = 30;
    un.selectionne = 1;
    ASSERT_EQ(EcritTextePortee(a, -1, &un, "one"), 0);
    // A copy of the first item, so it is selected too. It starts at 2.5 bars, 403200, and has
    // another height, so that a change in either direction would show.
    TextePortee deux = un;
    deux.debut = 2 * kMesure + kMesure / 2;
    deux.fin = deux.debut + 20000;
    deux.haut = 40;
    deux.bas = 60;
    ASSERT_EQ(EcritTextePortee(a, -1, &deux, "two"), 1);
    // A selected lyric is not an object that aligning may move off its bar.
    ASSERT_EQ(SetTexteElementPortee(a, 3, 0, kLigneTexteParoles, "la", nullptr), 2);
    ((TextePortee *)*(*a)->textes)[2].selectionne = 1;

    LongRect r0, r1, avant;
    ASSERT_TRUE(CalculeRectTextePortee(doc, a, 0, &r0));
    ASSERT_TRUE(CalculeRectTextePortee(doc, a, 1, &avant));
    EXPECT_EQ(r0.left, TempsVersPositionX(partition, kMesure));
    EXPECT_EQ(r0.right, TempsVersPositionX(partition, kMesure + 20000));
    AligneObjetsSelection(doc, kAligneGauche);
    ASSERT_TRUE(CalculeRectTextePortee(doc, a, 1, &r1));
    EXPECT_EQ(r1.left, r0.left) << "the later text moves left to the first one's edge";
    // The new time is worked back from a position on the page, so it may be off by a few units; 2
    // are allowed.
    EXPECT_NEAR(((const TextePortee *)*(*a)->textes)[1].debut, kMesure, 2);
    EXPECT_NEAR(r1.top, avant.top, 1) << "aligning left edges keeps the height";
    EXPECT_NEAR(r1.bottom, avant.bottom, 1);
    const TextePortee &lyric = ((const TextePortee *)*(*a)->textes)[2];
    EXPECT_EQ(lyric.debut, 3 * kMesure);
    EXPECT_EQ(lyric.fin, 4 * kMesure - 1);

    // Item 0 one bar later on the second staff, at the same height.
    LongRect r = r0;
    // The distance is taken between the positions of the two bar starts, because a bar's width on
    // the page does not follow from its length in time.
    const int32_t dx = TempsVersPositionX(partition, 2 * kMesure) - TempsVersPositionX(partition, kMesure);
    // Adding the distance between the staff tops keeps the height inside the staff, so the moved
    // item must again span 10 to 30.
    const int32_t dy = (*b)->rectLayout.top - (*a)->rectLayout.top;
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    // Returns the item's index on the target staff. The item leaves the first staff, so "two"
    // slides from index 1 to 0 there.
    ASSERT_EQ(DeplaceTextePortee(a, b, 0, &r), 0);
    ASSERT_EQ((*b)->nbTextes, 1);
    ASSERT_EQ((*a)->nbTextes, 2);
    const TextePortee &moved = *(const TextePortee *)*(*b)->textes;
    EXPECT_EQ(std::string(*moved.texte), "one");
    EXPECT_NEAR(moved.debut, 2 * kMesure, 2);
    EXPECT_NEAR(moved.haut, 10, 1);
    EXPECT_NEAR(moved.bas, 30, 1);
    EXPECT_EQ(std::string(*((const TextePortee *)*(*a)->textes)[0].texte), "two");
    EXPECT_EQ(DeplaceTextePortee(a, b, 7, &r), -1) << "an index outside the table changes nothing";
    EXPECT_EQ((*b)->nbTextes, 1);

    doc->partitionCourante = nullptr;
    LibereDocumentNatif(doc);
}


// Free texts are selected and deselected together on the staves that draw
// them; lyrics keep their flag, and a staff whose free texts are not drawn
// is left alone. Redrawing the score's selection (as a click elsewhere
// does) deselects them, so that a later drag moves only what it takes.
TEST(TextesSelection, FreeTextsAreSelectedTogetherAndAClickElsewhereDeselectsThem)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 2);
    doc->partitionCourante = partition;
    PorteeHdl a = (*partition)->portees[0], b = (*partition)->portees[1];
    // Both staves get the same two items, a free text at index 0 and a lyric at index 1, so that
    // any difference in the results comes from the layer switched off on the second staff after
    // the loop.
    for (PorteeHdl p : {a, b}) {
        AppliqueHauteurParDefautPortee(p);
        (*p)->ligneParolesPresente = 1;
        (*p)->ligneTexte1.hauteurRangee = 20;
        TextePortee t = {};
        t.debut = kMesure;
        t.fin = kMesure + 20000;
        t.haut = 10;
        t.bas = 30;
        ASSERT_EQ(EcritTextePortee(p, -1, &t, "free"), 0);
        ASSERT_EQ(SetTexteElementPortee(p, 2, 0, kLigneTexteParoles, "la", nullptr), 1);
    }
    (*b)->couchesDessinees[2] = 0;
    auto choisi = [](PorteeHdl p, int16_t i) { return ((const TextePortee *)*(*p)->textes)[i].selectionne; };

    SelectTextesRect(doc, 1, false);
    EXPECT_EQ(choisi(a, 0), 1);
    EXPECT_EQ(choisi(a, 1), 0) << "a lyric is no free text";
    EXPECT_EQ(choisi(b, 0), 0) << "the staff does not draw its free texts";
    ((TextePortee *)*(*a)->textes)[1].selectionne = 1;
    // The lyric's flag was set by hand just before, since no call here sets it. Deselecting must
    // clear the free text and leave that flag at 1.
    SelectTextesRect(doc, 0, false);
    EXPECT_EQ(choisi(a, 0), 0);
    EXPECT_EQ(choisi(a, 1), 1);

    SetSelectTextePortee(a, 0, 1);
    // The free text was selected again above, so the 0 that follows can come only from this
    // redraw.
    RedessineSelection(doc, 0);
    EXPECT_EQ(choisi(a, 0), 0) << "the free text stays selected after the selection was redrawn";
    LibereDocumentNatif(doc);
}

}  // namespace bretext_test
