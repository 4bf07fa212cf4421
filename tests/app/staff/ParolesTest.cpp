// Lyrics from free text items: syllables lined up with the notes of each
// bar and joined into words, the clean-up of separators, and the bracket
// tags of older lyrics (detection and stripping).
#include "Paroles.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "TextesPortee.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace paroles_test {

namespace {

// One text item to place on a staff. debut and fin are times, with fin inclusive: a quarter note
// of 40320 starting at 0 is covered by 0 to 40319.
struct Item {
    int32_t debut, fin;
    const char *texte;
    uint32_t ligne;
    int32_t haut;
};

// Builds the staff's text list from scratch and overwrites textes and nbTextes without freeing
// what they held, so the staff must have no list yet or the caller must dispose of the old one
// first. The strings are copied, so the items may go away afterwards.
void AjouteTextes(PorteeHdl portee, const std::vector<Item> &items)
{
    Handle h = NewHandleMemClear((Size)(items.size() * sizeof(TextePortee)), TELO_FOURCC('T', '2', '5', '4'));
    for (size_t i = 0; i < items.size(); i++) {
        TextePortee *t = (TextePortee *)*h + i;
        t->debut = items[i].debut;
        t->fin = items[i].fin;
        t->haut = items[i].haut;
        t->bas = items[i].haut + 10;
        t->ligne = items[i].ligne;
        // Gives each item its own size, 10 for the first, 11 for the second, so a test can tell
        // from a style which item it was taken from.
        t->style.taille = (int16_t)(10 + i);
        const size_t n = strlen(items[i].texte) + 1;
        // t is not used after this allocation. The record is reached again through h, which stays
        // right even if the allocation moves the block of records.
        Handle texte = NewHandleMem((Size)n, TELO_FOURCC('T', '2', '5', '3'));
        memcpy(*texte, items[i].texte, n);
        ((TextePortee *)*h + i)->texte = texte;
    }
    (*portee)->textes = h;
    (*portee)->nbTextes = (int16_t)items.size();
}

// Consumes te: the text is copied into the string before the record is disposed of. The length
// comes from the handle's size, not from a terminator, and a null te gives "<null>" so that a
// comparison fails with a readable value.
std::string TexteDe(ExtendedTEHandle te)
{
    if (!te)
        return "<null>";
    Handle h = ExtendedTEGetText(te);
    std::string s(*h, (size_t)GetHandleSize(h));
    ExtendedTEDispose(te);
    return s;
}

class Paroles_ : public ::testing::Test {
  protected:
    // Each test calls this once, before anything else. TearDown frees only the document held in
    // doc, so a second call would lose the first one.
    void Partition(int16_t mesures)
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, mesures, 1);
        portee = (*partition)->portees[0];
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
};

} // namespace

TEST(ParolesNettoyage, SpacesBarLinesAndInnerSpacesSettle)
{
    // In these strings "/" is a bar line, "^" a space inside a syllable and a plain space the gap
    // between two slots. In "la li^ lo" the first gap has letters on both sides and becomes "-",
    // while the second follows a "^" and stays a space.
    const struct {
        const char *avant, *apres;
    } kCas[] = {
        {"la li^ lo", "la-li lo"},      // a "^" before a slot gap goes, letters join
        {"la ^li", "la li"},            // the "^" after the gap goes
        {"la/lo", "la-/lo"},            // a word across a bar line
        {"la^/lo", "la /lo"},           // a trailing inner space before the bar line
        {"la/^lo", "la /lo"},           // the bar line moves onto a leading "^"
        {"la /^lo", "la /lo"},          // after a gap the "^" just goes
        {"la/\rlo", "la\r /lo"},        // a line break after the bar line comes before it
        {"\r/lo", "\r /lo"},
        {"1 2", "1 2"},                 // digits are no letters
    };
    for (const auto &c : kCas) {
        // The clean-up works in place and can lengthen the text ("la/lo" grows from 5 to 6
        // characters), so the buffer is larger than the input. The result is read by the returned
        // length.
        std::vector<char> b(strlen(c.avant) * 3 + 1, 0);
        memcpy(b.data(), c.avant, strlen(c.avant));
        const int32_t n = NettoieParolesAlignees(b.data(), (int32_t)strlen(c.avant));
        EXPECT_EQ(std::string(b.data(), (size_t)n), c.apres) << c.avant;
    }
}

TEST_F(Paroles_, SyllablesOnOneBarsNotesBecomeOneWordAndAWord)
{
    Partition(1);
    // Two quarters and a half, 40320 + 40320 + 80640 = 161280, fill the single 4/4 bar. The items
    // below start and end with these notes.
    AjouteElements(portee, {{60, 40320, 0}, {62, 40320, 0}, {64, 80640, 0}});
    // "la" has no trailing space, so it is joined to the next syllable. The space ending "li "
    // closes the word before "lo".
    AjouteTextes(portee, {{0, 40319, "la", 0, 0}, {40320, 80639, "li ", 0, 0}, {80640, 161279, "lo", 0, 0}});
    EXPECT_EQ(TexteDe(ConstruitParolesAlignees(portee, nullptr)), "la-li lo");
    EXPECT_EQ((*portee)->ligneTexte1.styleA.taille, 10) << "the first syllable's style";
}

TEST_F(Paroles_, BarLinesSeparateBarsAndLowerVersesAreSkipped)
{
    Partition(2);
    AjouteElements(portee, {{60, 161280, 0}, {62, 80640, 0}, {64, 80640, 0}});
    // The second bar starts at 161280. "Hal" has no closing space and its word runs on across the
    // bar line, giving "Hal-/lo", and the hyphen typed at the end of "you-" comes out as "=".
    AjouteTextes(portee, {{0, 161279, "Hal", 0, 0},
                          {161280, 241919, "lo ", 0, 0},
                          {241920, 322559, "you-", 0, 0},
                          {0, 161279, "two", 0, 50}}); // second verse, not played without repeats
    EXPECT_EQ(TexteDe(ConstruitParolesAlignees(portee, nullptr)), "Hal-/lo you=");
}

TEST_F(Paroles_, LongItemsAreCutAtTheBuffersSize)
{
    Partition(1);
    AjouteElements(portee, {{60, 161280, 0}});
    // The length has to stay above kTailleItemParoles, or nothing would be cut and the test would
    // prove nothing.
    const std::string longue(600, 'a');
    AjouteTextes(portee, {{0, 161279, longue.c_str(), 0, 0}});
    EXPECT_EQ(TexteDe(ConstruitParolesAlignees(portee, nullptr)), std::string(kTailleItemParoles, 'a'));
}

TEST_F(Paroles_, TagsCountOnlyFromThreeVisibleItems)
{
    Partition(1);
    // Two conditions must both hold: at least three visible items and at least 95 % of them
    // tagged. In the fourth case "[x]" and "^_" drop out and leave 3 of 3; counted in, they would
    // give at best 4 of 5, or 80 %.
    const struct {
        std::vector<const char *> textes;
        bool balisees;
    } kCas[] = {
        {{"[a]la", "[b]li"}, false},                       // under 3 items
        {{"[a]la", "[b]li", "[c]lo"}, true},
        {{"[a]la", "[b]li", "lo"}, false},                  // 2 of 3 is below 95 %
        {{"[a]la", "[b]li", "[c]lo", "[x]", "^_"}, true},   // invisible items do not count
        {{"[!a]la", "[!b]li", "[!c]lo"}, false},            // "[!" is no tag
    };
    for (const auto &c : kCas) {
        std::vector<Item> items;
        for (const char *t : c.textes)
            items.push_back({0, 100, t, 1, 0});
        (*portee)->textes = nullptr;
        AjouteTextes(portee, items);
        EXPECT_EQ(ParolesBaliseesPortee(portee), c.balisees) << c.textes[0] << " x" << c.textes.size();
        // The score has this one staff only, so its answer must match the staff's.
        EXPECT_EQ(PartitionParolesBalisees(partition), c.balisees);
        // The text handles go before the list, whose records are the only place that holds them.
        // Clearing the list and its count afterwards keeps TearDown from freeing them again.
        for (int i = 0; i < (*portee)->nbTextes; i++)
            DisposeHandleMem(((TextePortee *)*(*portee)->textes + i)->texte);
        DisposeHandleMem((*portee)->textes);
        (*portee)->textes = nullptr;
        (*portee)->nbTextes = 0;
    }
}

TEST_F(Paroles_, StrippingKeepsBangTagsAndOtherLines)
{
    Partition(1);
    AjouteTextes(portee, {{0, 100, "[v1]la[!x]^", 1, 0}, {0, 100, "[s]", 1, 0}, {0, 100, "[c]free", 0, 0}});
    RetireBalisesParoles(portee);
    const TextePortee *t = (const TextePortee *)*(*portee)->textes;
    EXPECT_STREQ(*t[0].texte, "la[!x]^");
    // The handle shrinks with the text, from 12 bytes to 8, terminator included.
    EXPECT_EQ(GetHandleSize(t[0].texte), (Size)strlen("la[!x]^") + 1);
    EXPECT_STREQ(*t[1].texte, "[s]") << "an item with nothing visible is left";
    EXPECT_STREQ(*t[2].texte, "[c]free") << "only the lyrics line";
}

TEST_F(Paroles_, OlderNativeDocumentsOfferToStripTheirTags)
{
    Partition(1);
    AjouteTextes(portee, {{0, 100, "[a]la", 1, 0}, {0, 100, "[b]li", 1, 0}, {0, 100, "[c]lo", 1, 0}});
    // The accepting case must stay last: it strips the tags that the cases before it expect to
    // find still there. Three tagged items are the fewest that count as tagged lyrics.
    const struct {
        int16_t type;
        uint16_t version;
        bool oui;
        bool retire;
    } kCas[] = {
        {1, 2405, true, false},  // written after tags left the lyrics
        {5, 2000, true, false},  // not a native document
        {1, 2404, false, false}, // the user declines
        {1, 2404, true, true},
    };
    for (const auto &c : kCas) {
        doc->typeDocument = c.type;
        SetReponseQuestions(c.oui);
        EXPECT_EQ(ProposeRetraitBalisesParoles(doc, c.version), c.retire) << c.type << " " << c.version;
        EXPECT_STREQ(*((const TextePortee *)*(*portee)->textes)[0].texte, c.retire ? "la" : "[a]la");
    }
    // The answer is set outside the fixture, so TearDown does not touch it. This leaves it at yes
    // whichever case runs last.
    SetReponseQuestions(true);
}

}  // namespace paroles_test
