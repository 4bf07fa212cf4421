// Typed play orders: the parser's bars and passes, its refusals (the score
// unchanged, tokens too long for the token buffer), the formatter's text,
// a user order following bar insertions, deletions and merges, and the
// translation to the numbers displayed on the bars.
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreOrdreJeu.h"
#include "BreOrdreUtilisateur.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "PixelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_ordre_utilisateur_test {

namespace {

// Each test starts from a fresh six-bar 4/4 score, feeds typed text through Parse and reads the
// resulting table back with Mesures and Passages. Typed bars count from 1 while the stored indexes
// count from 0, so "2" is read back as 1. Parse alone fills the order; OrdreDonne also raises
// ordreJeuPresent, which the tests of bar edits depend on. The last test goes through a text
// field, where the formatter writes its text and the parser marks a wrong token.
std::vector<int32_t> Mesures(PartitionHdl partition)
{
    std::vector<int32_t> m;
    for (int32_t i = 0; i < (*partition)->nbOrdreJeu; i++)
        m.push_back(((const EntreeOrdreJeu *)*(*partition)->ordreJeu)[i].mesure);
    return m;
}

std::vector<int32_t> Passages(PartitionHdl partition)
{
    std::vector<int32_t> p;
    for (int32_t i = 0; i < (*partition)->nbOrdreJeu; i++)
        p.push_back(((const EntreeOrdreJeu *)*(*partition)->ordreJeu)[i].passage);
    return p;
}

// The null last argument means that no text field is involved, so a refusal shows only in the
// result.
bool Parse(PartitionHdl partition, const std::string &texte)
{
    return ParseSequenceMesures(partition, texte.data(), (int32_t)texte.size(), nullptr);
}

std::string Formate(PartitionHdl partition)
{
    Handle h = FormateSequenceMesures(partition, nullptr);
    if (!h)
        return "<null>";
    std::string s(*h);
    // An exact size catches both a missing terminator and spare bytes: "1-6" must take 4 bytes. It
    // is checked before the handle is disposed of.
    EXPECT_EQ(GetTailleHandle(h), (Size)s.size() + 1) << "one terminating zero";
    DisposeHandleMem(h);
    return s;
}

struct OrdreUtilisateur : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        doc = AlloueDocument();
        InitDonneesDocumentNatif(doc);
        partition = PartitionDocumentQuatreQuatre(doc, 6, 1);
        doc->partitionCourante = partition;
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    // ASSERT_TRUE in a helper leaves only the helper: after a refused text the flag is not set
    // here, and the calling test goes on.
    void OrdreDonne(const std::string &texte)
    {
        ASSERT_TRUE(Parse(partition, texte)) << texte;
        (*partition)->ordreJeuPresent = 1;
    }
};

TEST_F(OrdreUtilisateur, TextGivesBarsAndPasses)
{
    struct Cas {
        const char *texte;
        std::vector<int32_t> mesures;
        std::vector<int32_t> passages;
    };
    // An open range runs to the last bar, and a range end past it is cut there: "2-99" gives
    // indexes 1 to 5. Passes count per bar, not per run, so bar 5 is on pass 1 after two runs of
    // 1-4. Empty text is accepted and gives an empty order. The literal with the accented byte is
    // split because a hex escape would otherwise take the following 3 as another digit.
    const Cas cas[] = {
        {"1-4,1-4,5", {0, 1, 2, 3, 0, 1, 2, 3, 4}, {1, 1, 1, 1, 2, 2, 2, 2, 1}},
        {"3-", {2, 3, 4, 5}, {1, 1, 1, 1}},
        {"2-99", {1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}},
        {"5-2,6", {5}, {1}},                    // a reversed range adds nothing
        {" 1\t2\xC3\xA9" "3 ,,4", {0, 1, 2, 3}, {1, 1, 1, 1}}, // blanks and non-ASCII bytes separate
        {"", {}, {}},
    };
    for (const Cas &c : cas) {
        ASSERT_TRUE(Parse(partition, c.texte)) << c.texte;
        EXPECT_EQ(Mesures(partition), c.mesures) << c.texte;
        EXPECT_EQ(Passages(partition), c.passages) << c.texte;
    }
    // Played starts follow the bars as played: 4/4 bars of 161280 ticks.
    ASSERT_TRUE(Parse(partition, "2,2"));
    // Entry 1 is the second playing of bar 2. One bar has been played before it, and one bar is
    // written before it, so both starts are 161280 (4 x 40320).
    const EntreeOrdreJeu *e = (const EntreeOrdreJeu *)*(*partition)->ordreJeu;
    EXPECT_EQ(e[1].debutJoue, 161280);
    EXPECT_EQ(e[1].debutNote, 161280u);
}

TEST_F(OrdreUtilisateur, WrongTokensLeaveTheOrderAsItWas)
{
    ASSERT_TRUE(Parse(partition, "1-2"));
    // A bad token anywhere refuses the whole text, even after good ones as in "1-3,abc". Bar 7 is
    // one past the end: unlike the end of a range, a single bar out of range is not cut to the
    // last one.
    for (const char *texte : {"2 x", "0", "7", "-3", "1-3,abc", "70000"}) {
        EXPECT_FALSE(Parse(partition, texte)) << texte;
        EXPECT_EQ(Mesures(partition), (std::vector<int32_t>{0, 1})) << texte;
    }
}

TEST_F(OrdreUtilisateur, TokensLongerThanTheBufferAreWrongNeverCopied)
{
    // Leading zeros make a long token of a valid bar number.
    const std::string juste = std::string(kTailleJetonOrdre - 2, '0') + "2";
    ASSERT_EQ(juste.size(), (size_t)kTailleJetonOrdre - 1);
    ASSERT_TRUE(Parse(partition, juste));
    EXPECT_EQ(Mesures(partition), (std::vector<int32_t>{1}));
    // One token just fills the buffer size, one is four times as long. Both have the value 4, a
    // valid bar, so only their length can refuse them. The valid "3," in front must not reach the
    // order either.
    for (size_t longueur : {(size_t)kTailleJetonOrdre, (size_t)4 * kTailleJetonOrdre}) {
        const std::string trop = "3," + std::string(longueur - 1, '0') + "4";
        EXPECT_FALSE(Parse(partition, trop)) << longueur;
        EXPECT_EQ(Mesures(partition), (std::vector<int32_t>{1}));
    }
}

TEST_F(OrdreUtilisateur, OrdersLongerThanThePlayerTakesAreRefused)
{
    // 1669 x 6 = 10014 entries fit; one more run of 6 does not.
    std::string texte;
    for (int i = 0; i < 1669; i++)
        texte += "1-6,";
    ASSERT_TRUE(Parse(partition, texte));
    EXPECT_EQ((*partition)->nbOrdreJeu, 10014);
    // The text already ends in a comma, so this makes 1670 runs, or 10020 entries. The two checks
    // place the limit between 10014 and 10019 without fixing it exactly.
    EXPECT_FALSE(Parse(partition, texte + "1-6"));
    EXPECT_EQ((*partition)->nbOrdreJeu, 10014);
}

TEST_F(OrdreUtilisateur, OrderFormatsAsRunsOfBars)
{
    // Nothing has been parsed yet: the score reads as all its bars in turn.
    EXPECT_EQ(Formate(partition), "1-6");
    ASSERT_TRUE(Parse(partition, "1-4,1-5"));
    EXPECT_EQ(Formate(partition), "1-4,1-5");
    ASSERT_TRUE(Parse(partition, "1,3,5"));
    EXPECT_EQ(Formate(partition), "1,3,5");
    // A run goes on only while the next bar is one higher. The step from 6 to 1 breaks it, and so
    // does the repeated 2, which stays a separate item.
    ASSERT_TRUE(Parse(partition, "6,1-2,2"));
    EXPECT_EQ(Formate(partition), "6,1-2,2");
}

TEST_F(OrdreUtilisateur, UserOrderFollowsBarEdits)
{
    OrdreDonne("1-5");
    // The entries 3 and 4 move up to 5 and 6, and the two new bars enter the order in the gap.
    InsereMesuresOrdreJeu(doc, 3, 2);
    EXPECT_EQ(Mesures(partition), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));

    OrdreDonne("1-4,1-4");
    // Both passes lose indexes 1 and 2, and index 3 closes up to 1: 0 1 2 3 becomes 0 1 in each.
    SupprimeMesuresOrdreJeu(doc, 1, 2);
    EXPECT_EQ(Mesures(partition), (std::vector<int32_t>{0, 1, 0, 1}));
    EXPECT_EQ(Passages(partition), (std::vector<int32_t>{1, 1, 2, 2}));

    OrdreDonne("1-6");
    // Bars 1 to 3 leave one entry, index 1; the old 4 and 5 become 2 and 3.
    FusionneMesuresOrdreJeu(doc, 1, 3);
    EXPECT_EQ(Mesures(partition), (std::vector<int32_t>{0, 1, 2, 3}));

    // An order built from the marks is left to its builder.
    OrdreDonne("1-3");
    (*partition)->ordreJeuPresent = 0;
    SupprimeMesuresOrdreJeu(doc, 0, 1);
    EXPECT_EQ(Mesures(partition), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(OrdreUtilisateur, DisplayedNumbersTranslateBothWays)
{
    // Bar 2 has no number: it continues bar 1 (displayed 2).
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    const uint16_t numeros[6] = {1, 2, 0, 3, 4, 5};
    for (int i = 0; i < 6; i++)
        t[i].numeroAffiche = numeros[i];
    ASSERT_TRUE(Parse(partition, "1-6"));
    // The result holds displayed numbers less one. Bar index 2 adds no entry of its own, so six
    // bars give five entries.
    Handle numerote = ConvertitOrdreJeuEnNumeros(partition, (*partition)->ordreJeu);
    ASSERT_NE(numerote, nullptr);
    std::vector<int32_t> n;
    for (Size i = 0; i < GetTailleHandle(numerote) / (Size)sizeof(EntreeOrdreJeu); i++)
        n.push_back(((const EntreeOrdreJeu *)*numerote)[i].mesure);
    EXPECT_EQ(n, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // Going back, the entry for displayed 2 widens to bar indexes 1 and 2, which restores all six
    // bars.
    Handle retour = ConvertitNumerosEnOrdreJeu(partition, numerote);
    ASSERT_NE(retour, nullptr);
    std::vector<int32_t> m;
    for (Size i = 0; i < GetTailleHandle(retour) / (Size)sizeof(EntreeOrdreJeu); i++)
        m.push_back(((const EntreeOrdreJeu *)*retour)[i].mesure);
    EXPECT_EQ(m, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    DisposeHandleMem(numerote);
    DisposeHandleMem(retour);

    // Without any order the identity is numbered.
    DisposeHandleMem((*partition)->ordreJeu);
    (*partition)->ordreJeu = nullptr;
    (*partition)->nbOrdreJeu = 0;
    (*partition)->ordreJeuPresent = 0;
    // This one stores its result in the score itself, so Mesures can read it.
    ConstruitOrdreJeuNumerote(partition);
    EXPECT_EQ(Mesures(partition), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(OrdreUtilisateur, FieldShowsRangesInBlueAndSelectsAWrongToken)
{
    StartPixelTests();
    GrafPort *port = NewOffscreen(300, 60);
    ASSERT_NE(port, nullptr);
    _SetPort(port);
    // The fields run top, left, bottom, right: 60 high and 300 wide, as the port.
    Rect r = {0, 0, 60, 300};
    ExtendedTEHandle champ = ExtendedTEStylNew(&r, &r);
    ASSERT_NE(champ, nullptr);
    ExtendedTESetText("old text", 8, champ);

    ASSERT_TRUE(Parse(partition, "1-4,1-5,5"));
    // Given a field, the formatter replaces its text and returns null instead of a handle.
    EXPECT_EQ(FormateSequenceMesures(partition, champ), nullptr);
    Handle texte = ExtendedTEGetText(champ);
    EXPECT_EQ(std::string(*texte, (size_t)(*champ)->length), "1-4,1-5,5");
    EXPECT_EQ((*champ)->selStart, 0);
    EXPECT_EQ((*champ)->selEnd, 0);
    struct Couleur {
        int32_t position;
        uint16_t bleu;
    };
    // Position 0 lies in "1-4", 5 is the dash of "1-5", and 8 is the single bar 5, which has no
    // blue.
    for (const Couleur c : {Couleur{0, 65535}, Couleur{5, 65535}, Couleur{8, 0}}) {
        ExtendedTextStyle style = {};
        int16_t hauteur = 0, ascent = 0;
        ExtendedTEGetStyle(c.position, &style, &hauteur, &ascent, champ);
        EXPECT_EQ(style.color.blue, c.bleu) << c.position;
        EXPECT_EQ(style.size, 10) << c.position;
    }

    // The wrong token is selected; the order stays as it was.
    const std::string faux = "1-2, 9,3";
    EXPECT_FALSE(ParseSequenceMesures(partition, faux.data(), (int32_t)faux.size(), champ));
    // In "1-2, 9,3" the 9 is at offset 5, after the comma and the blank; the selection end is
    // exclusive.
    EXPECT_EQ((*champ)->selStart, 5);
    EXPECT_EQ((*champ)->selEnd, 6);
    // The order is still that of "1-4,1-5,5": 4 + 5 + 1 entries.
    EXPECT_EQ(Mesures(partition).size(), 10u);

    ExtendedTEDispose(champ);
    // The port is deselected before it is closed, so that the current port is not left pointing at
    // a closed one.
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
}

} // namespace

}  // namespace bre_ordre_utilisateur_test
