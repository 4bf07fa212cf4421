// Typing lyrics bar by bar without a window: syllables past a bar's slots
// flow into the following bars, deleting pulls them back, the keep-in-bar
// option keeps them where they are, and "/" in a typed string moves on to
// the next bar.
#include "BreTexteMesure.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "Memory.h"
#include "BreParoles.h"
#include "DessinTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "BreTexteMesure.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "Scrap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_saisie_texte_mesure_test {

namespace {

const uint32_t kNoire = 40320;

// Four bars of four quarter notes, a slot on every note of the lyrics line.
class SaisieMesure : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        SetGardeSyllabesMesure(false);
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
        portee = (*partition)->portees[0];
        std::vector<ElementTest> notes;
        for (int i = 0; i < 16; i++)
            notes.push_back({(int8_t)(60 + i % 8), kNoire, 0});
        AjouteElements(portee, notes);
        DefLigneTexte *d = &(*portee)->ligneTexte1;
        d->valeur32 = 3;
        d->hauteurRangee = 20;
        d->styleB.police = GetPoliceStandard(1);
        d->styleB.taille = 12;
        (*portee)->ligneParolesPresente = 1;
        e = NouvelleEditionTexteMesure(nullptr, portee, 1);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(ChargeTexteMesure(e, false));
        ASSERT_EQ(e->nbSlots, 4);
    }
    void TearDown() override
    {
        SetGardeSyllabesMesure(false);
        LibereEditionTexteMesure(e);
        if (doc)
            LibereDocumentNatif(doc);
    }
    void Tape(const std::string &s)
    {
        for (char c : s)
            TapeCaractereTexteMesure((uint8_t)c, 1, e);
    }
    // The bars' texts, "|" between them, up to the last bar with text.
    std::string Barres()
    {
        std::string tout, vides;
        for (int16_t m = 0; m < (*partition)->nbMesures; m++) {
            char t[kTailleTexteElement];
            GetTexteElementPortee(portee, 1, m, 0, t, nullptr);
            if (m > 0)
                vides += "|";
            vides += t;
            if (t[0]) {
                tout += vides;
                vides.clear();
            }
        }
        return tout;
    }
    void Va(uint16_t mesure, int16_t offset)
    {
        e->mesure = mesure;
        e->couplet = 0;
        ASSERT_TRUE(ChargeTexteMesure(e, false));
        e->selDebut = e->selFin = offset;
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    EditionTexteMesure *e = nullptr;
};

const char kSix[] = "one two three four five six ";

} // namespace

TEST_F(SaisieMesure, TypedSyllablesPastTheSlotsFlowIntoTheNextBar)
{
    Tape(kSix);
    EXPECT_EQ(Barres(), "one two three four |five six ");
    EXPECT_EQ(e->mesure, 1) << "the caret went on with the words";
    EXPECT_EQ(e->selDebut, 9);
}

TEST_F(SaisieMesure, DeletingASyllablePullsTheNextBarsFirstSyllableBack)
{
    Tape(kSix);
    Va(0, 4);
    e->selFin = 8;
    EXPECT_TRUE(SupprimeSelectionTexteMesure(1, e));
    EXPECT_EQ(Barres(), "one three four five |six ");
    EXPECT_EQ(e->mesure, 0);
    EXPECT_EQ(e->selDebut, 4);
    EXPECT_EQ(e->selFin, 4);
}

TEST_F(SaisieMesure, BackspaceThroughFullBarsPullsOneSyllableFromEach)
{
    Tape("a b c d e f g h i j ");
    EXPECT_EQ(Barres(), "a b c d |e f g h |i j ");
    Va(0, 2);
    TapeCaractereTexteMesure(8, 1, e);
    TapeCaractereTexteMesure(8, 1, e);
    EXPECT_EQ(Barres(), "b c d e |f g h i |j ");
}

TEST_F(SaisieMesure, TypingInsideAFullBarPushesItsLastSyllableOn)
{
    Tape(kSix);
    Va(0, 4);
    Tape("x ");
    EXPECT_EQ(Barres(), "one x two three |four five six ");
    EXPECT_EQ(e->mesure, 0);
    EXPECT_EQ(e->selDebut, 6);
}

TEST_F(SaisieMesure, KeepInBarJoinsTheSurplusInTheBar)
{
    Tape(kSix);
    SetGardeSyllabesMesure(true);
    Va(0, 4);
    Tape("x ");
    EcritTexteMesure(1, e);
    EXPECT_EQ(Barres(), "one x two three^four |five six ");
    Va(0, 4);
    e->selFin = 6;
    SupprimeSelectionTexteMesure(1, e);
    EXPECT_EQ(Barres(), "one two three^four |five six ") << "nothing flows back";
}

TEST_F(SaisieMesure, ASlashInATypedStringMovesToTheNextBar)
{
    Va(2, 0);
    InsereCaracteresTexteMesure(nullptr, 1, e, "a b/c d");
    EXPECT_EQ(Barres(), "||a b|c d");
    // A "/" right after a syllable that filled the bar does not move twice.
    Va(0, 0);
    InsereCaracteresTexteMesure(nullptr, 1, e, "w x y z /k");
    EXPECT_EQ(Barres(), "w x y z |k|a b|c d");
}

TEST_F(SaisieMesure, TypingPastTheLastBarAppendsABar)
{
    Va(3, 0);
    Tape("p q r s t ");
    EXPECT_EQ((*partition)->nbMesures, 5);
    EXPECT_EQ(Barres(), "|||p q r s |t ");
}

TEST_F(SaisieMesure, UnicodeCharactersAreTypedAndDeletedWhole)
{
    TapeCaractereTexteMesure(0xE9, 1, e);
    TapeCaractereTexteMesure(0x263A, 1, e);
    EXPECT_EQ(Barres(), "\xC3\xA9\xE2\x98\xBA");
    TapeCaractereTexteMesure(8, 1, e);
    EXPECT_EQ(Barres(), "\xC3\xA9");
    TapeCaractereTexteMesure(28, 1, e);
    TapeCaractereTexteMesure(127, 1, e);
    EXPECT_EQ(Barres(), "");
}

TEST_F(SaisieMesure, APastedTextWithSlashesFillsConsecutiveBarsAndACopyGivesItBack)
{
    ZeroScrap();
    ASSERT_GE(PutScrap(7, TELO_FOURCC('T', 'E', 'X', 'T'), "a b/c d"), 0);
    Va(2, 0);
    EXPECT_TRUE(ColleTexteMesure(1, e));
    EXPECT_EQ(Barres(), "||a b|c d");
    // The bar's text copied, cut and pasted back in the first bar.
    Va(2, 0);
    e->selFin = 3;
    CopieTexteMesure(e);
    Va(0, 0);
    EXPECT_TRUE(ColleTexteMesure(1, e));
    EXPECT_EQ(Barres(), "a b||a b|c d");
    ZeroScrap();
    Va(1, 0);
    EXPECT_FALSE(ColleTexteMesure(1, e)) << "an empty clipboard pastes nothing";
    EXPECT_EQ(Barres(), "a b||a b|c d");
}

// The word callback of a secondary click (the chord-name line's label
// menu) gets the clicked word in Mac Roman with its bar; the word it
// gives back, in Mac Roman, replaces the old one in the bar (in UTF-8),
// the old word going to the clipboard; a callback that declines changes
// nothing.
struct AppelMot {
    PorteeHdl portee = nullptr;
    int16_t mesure = -1;
    std::string mot;
    int16_t longueur = -1;
    int n = 0;
};
AppelMot gAppel;
const char *gRemplace = nullptr;

// A window point over the field's text between two offsets (the words are
// measured narrow: not every offset has a pixel of its own).
Point PointDans(EditionTexteMesure *e, int16_t premier, int16_t dernier)
{
    Point p = {0, 0};
    for (int16_t x = -200; x < 2000; x++) {
        const int16_t o = GetOffsetTexteMesure(1, e, x);
        if (o >= premier && o <= dernier) {
            p.h = x;
            break;
        }
    }
    return p;
}

Boolean RappelMotTest(PorteeHdl portee, int16_t mesure, char *mot, int16_t longueur)
{
    gAppel.portee = portee;
    gAppel.mesure = mesure;
    gAppel.mot = mot;
    gAppel.longueur = longueur;
    gAppel.n++;
    if (!gRemplace)
        return false;
    strcpy(mot, gRemplace);
    return true;
}

TEST_F(SaisieMesure, ASecondaryClickGivesTheWordToItsCallbackWhichMayReplaceIt)
{
    Tape("un caf");
    TapeCaractereTexteMesure(0xE9, 1, e);
    Tape(" trois quatre cinq ");
    ASSERT_EQ(Barres(), "un caf\xC3\xA9 trois quatre |cinq ");
    ZeroScrap();
    Offscreen32 o(400, 100); // a port to measure the words in
    ASSERT_NE(o.port, nullptr);
    e->rappelMot = RappelMotTest;
    gAppel = AppelMot();

    // Declined: the word stays, nothing goes to the clipboard.
    gRemplace = nullptr;
    Va(0, 0);
    CliqueTexteMesure(PointDans(e, 4, 7), 1, e, false, kBoutonSecondaireTexte);
    EXPECT_EQ(gAppel.n, 1);
    EXPECT_EQ(gAppel.portee, portee);
    EXPECT_EQ(gAppel.mesure, 0);
    EXPECT_EQ(gAppel.mot, "caf\x8E") << "the word comes in Mac Roman";
    EXPECT_EQ(gAppel.longueur, 4);
    EcritTexteMesure(1, e);
    EXPECT_EQ(Barres(), "un caf\xC3\xA9 trois quatre |cinq ");
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 's', 't', '1'));
    EXPECT_LE(GetScrap(h, TELO_FOURCC('T', 'E', 'X', 'T'), nullptr), 0);

    // Replaced: "th\x8E" (Mac Roman) is typed in UTF-8 where the word was.
    gRemplace = "th\x8E";
    Va(0, 0);
    CliqueTexteMesure(PointDans(e, 4, 7), 1, e, false, kBoutonSecondaireTexte);
    EXPECT_EQ(gAppel.n, 2);
    EcritTexteMesure(1, e);
    EXPECT_EQ(Barres(), "un th\xC3\xA9 trois quatre |cinq ");
    EXPECT_EQ(e->selDebut, 3) << "the new word is selected from its start";
    EXPECT_EQ(e->selFin, 3 + 4);
    const int32_t n = GetScrap(h, TELO_FOURCC('T', 'E', 'X', 'T'), nullptr);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(*h, (size_t)n), "caf\xC3\xA9") << "the old word goes to the clipboard";
    DisposeHandleMem(h);
    ZeroScrap();
    gRemplace = nullptr;
}

// A whole line replaced from a text, as the singing synthesiser writes its
// lyrics: the old items go, the words flow over the slots whatever the
// keep-in-bar option (which is left as it was), "/" moves on a bar but not
// twice after a syllable that filled its bar.
TEST_F(SaisieMesure, AFilledLineReplacesTheOldWordsAndFlowsOverTheSlots)
{
    Tape("old words ");
    SetGardeSyllabesMesure(true);
    const char texte[] = "one two three four five six /\xC3\xA9t\xC3\xA9 x/y ";
    RemplitLigneTextePortee(portee, 1, texte, (int32_t)strlen(texte));
    EXPECT_EQ(Barres(), "one two three four |five six |\xC3\xA9t\xC3\xA9 x|y ");
    EXPECT_TRUE(GetGardeSyllabesMesure()) << "the option is given back";
    RemplitLigneTextePortee(portee, 1, "a b c d /e", 10);
    EXPECT_EQ(Barres(), "a b c d |e");
    RemplitLigneTextePortee(portee, 1, "", 0);
    EXPECT_EQ(Barres(), "") << "an empty text leaves the line empty";
}

// The bar-structure operations, given the line's lyrics index: a bar whose
// notes changed gets its words typed again into its slots (the surplus
// flowing on, the clipboard kept), and a bar's parts can be joined to the
// parts before them.
TEST_F(SaisieMesure, ABarIsRetypedIntoItsSlotsAndItsPartsJoinThePartsBefore)
{
    // Six syllables stand in bar 0 as if its notes had been cut to four.
    ASSERT_GE(SetTexteElementPortee(portee, 0, 0, 1, "a b c d e f ", nullptr), 0);
    ASSERT_GE(SetTexteElementPortee(portee, 1, 0, 1, "g h ", nullptr), 0);
    ZeroScrap();
    ASSERT_GE(PutScrap(4, TELO_FOURCC('T', 'E', 'X', 'T'), "keep"), 0);
    Handle index = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    ExtendedTEHandle te = ConstruitTexteParoles(portee, 1, true, true, index, 0, 0, 0, false);
    ASSERT_NE(te, nullptr);
    ExtendedTEDispose(te);
    RefaitTextesMesure(nullptr, portee, 0, 1, index);
    EXPECT_EQ(Barres(), "a b c d |e f g h ");
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    int32_t offset = 0;
    EXPECT_EQ(GetScrap(h, TELO_FOURCC('T', 'E', 'X', 'T'), &offset), 4) << "the clipboard is kept";
    DisposeHandleMem(h);
    RefaitTextesMesure(nullptr, portee, 0, 1, nullptr);
    EXPECT_EQ(Barres(), "a b c d |e f g h ") << "no index: nothing";

    // Bar 2's parts join bar 1's: "a b c d /e f /g h " loses its second "/".
    ASSERT_GE(SetTexteElementPortee(portee, 1, 0, 1, "e f ", nullptr), 0);
    ASSERT_GE(SetTexteElementPortee(portee, 2, 0, 1, "g h ", nullptr), 0);
    SetHandleSize(index, 0);
    te = ConstruitTexteParoles(portee, 1, true, true, index, 0, 0, 0, false);
    ASSERT_NE(te, nullptr);
    SupprimeSyllabesMesure(nullptr, portee, 2, 1, index, te);
    ExtendedTEDispose(te);
    EXPECT_EQ(Barres(), "a b c d |e f g h ");
    DisposeHandleMem(index);
}
}  // namespace bre_saisie_texte_mesure_test
