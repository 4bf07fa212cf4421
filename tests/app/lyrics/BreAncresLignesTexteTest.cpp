// The syllables of the text lines stay under their notes when the bars
// change: a new time signature, bars inserted or removed.
#include "BreAncresLignesTexte.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreSupprMesures.h"
#include "BreTextData.h"
#include "CoupeMesure.h"
#include "InsertionMesures.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <string>

namespace bre_ancres_lignes_texte_test {

namespace {

// Time positions count 40320 units to a quarter note, so a 4/4 bar spans 161280 and a 3/4 bar
// 120960.
const int32_t kNoire = 40320;
const int32_t kMesure = 4 * kNoire;

// Three 4/4 bars of four quarter notes each, with the lyrics line shown.
class AncresLignes : public ::testing::Test {
  protected:
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 3, 1);
        portee = (*partition)->portees[0];
        (*portee)->ligneParolesPresente = 1;
        (*portee)->ligneTexte1.hauteurRangee = 20;
        std::vector<ElementTest> notes;
        // Twelve quarter notes fill the three bars exactly. Note i starts at i * 40320, so notes 0
        // to 3 lie in bar 0, 4 to 7 in bar 1 and 8 to 11 in bar 2; the expected texts follow from
        // this.
        for (int i = 0; i < 12; i++)
            notes.push_back({(int8_t)(60 + i), (uint32_t)kNoire, 0});
        AjouteElements(portee, notes);
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    // Reads a text back without its style data. The getter takes line, bar, verse, while
    // SetTexteElementPortee takes bar, verse, line; swapped integers would compile unnoticed. A
    // bar without lyrics is expected to read as "".
    std::string Plain(int16_t mesure, int16_t couplet, int16_t ligne = kLigneTexteParoles)
    {
        return GetTexteBrut(GetTexteDataElementPortee(portee, ligne, mesure, couplet, nullptr));
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
};

} // namespace

TEST_F(AncresLignes, ThreeFourBarsKeepEverySyllableUnderItsNote)
{
    SetTexteElementPortee(portee, 0, 0, kLigneTexteParoles, "a b c d", nullptr);
    SetTexteElementPortee(portee, 1, 0, kLigneTexteParoles, "e f g h", nullptr);
    SetTexteElementPortee(portee, 0, 1, kLigneTexteParoles, "Hel-lo there you", nullptr);

    // Bar lines now fall every three notes. The first verse's eight syllables on notes 0 to 7
    // regroup as 0-2, 3-5 and 6-7, so "d" joins "e f" in bar 1. In the second verse "you", on note
    // 3, moves to bar 1.
    SetSignaturePartition(partition, 3, 4);
    // The texts below mean something only if the bar lines really moved, so bar 1 must start at
    // 120960 first.
    ASSERT_EQ(GetDebutMesure(partition, 1), (uint32_t)(3 * kNoire));
    EXPECT_EQ(Plain(0, 0), "a b c ");
    EXPECT_EQ(Plain(1, 0), "d e f ") << "a space joins syllables that came from two bars";
    EXPECT_EQ(Plain(2, 0), "g h");
    EXPECT_EQ(Plain(0, 1), "Hel-lo there ");
    EXPECT_EQ(Plain(1, 1), "you");
    // Three bars of the first verse plus two of the second: no emptied text stays behind and none
    // is doubled.
    EXPECT_EQ(CompteTextesLigne(portee, kLigneTexteParoles), 5);
}

TEST_F(AncresLignes, LyricsFollowBarsInsertedAndRemovedWithTheirStyles)
{
    // "la" black then "lo" red, in bar 1.
    const char styled[] = "\x01" "A2\x03" "2\x03"
                          "\x84" "12.000\x03" "14.000\x03" "11.000\x03"
                          "\x88" "65535\x03" "0\x03" "0\x03"
                          "0\x03" "0\x03" "3\x03" "1\x03" "6\x03" "-1\x03"
                          "\x02" "la lo";
    // The literal above is cut after \x01 because a hex escape takes every hex digit that follows,
    // and "A2" would become part of it.
    SetTexteElementPortee(portee, 1, 0, kLigneTexteParoles, styled, nullptr);
    SetTexteElementPortee(portee, 2, 0, kLigneTexteParoles, "mi", nullptr);

    // Two bars go in at index 1, so old bar 1 becomes bar 3 and old bar 2 becomes bar 4.
    ASSERT_EQ(InsereMesures(partition, 1, 2, false, nullptr, true, true, kInsereTout, true), 1);
    EXPECT_EQ(Plain(1, 0), "");
    EXPECT_EQ(Plain(3, 0), "la lo");
    EXPECT_EQ(Plain(4, 0), "mi");
    StyleTexte style = {};
    const char *bloc = GetTexteDataElementPortee(portee, kLigneTexteParoles, 3, 0, nullptr);
    // Styles are looked up by offset in the plain text: in "la lo", 3 is the "l" of "lo" and 0 the
    // start of "la".
    ASSERT_TRUE(GetStyleTexteData(bloc, 3, &style));
    EXPECT_EQ(style.couleur.red, 65535) << "the second syllable keeps its colour";
    ASSERT_TRUE(GetStyleTexteData(bloc, 0, &style));
    EXPECT_EQ(style.couleur.red, 0);

    // Removing the bar the first lyric sits in removes it; the next one
    // moves back with its note.
    SupprimeMesures(partition, 3, 1, true, true, 0xFFFFFFFFu, true);
    // Old bar 4 has slid to index 3. The count of one shows that "la lo" went with its bar and was
    // not merged into a neighbour.
    EXPECT_EQ(Plain(3, 0), "mi");
    EXPECT_EQ(CompteTextesLigne(portee, kLigneTexteParoles), 1);
}

TEST_F(AncresLignes, TheSecondLineAndAStaffWithoutSyllablesAreLeftAsTheyWere)
{
    (*portee)->ligneTexte2Presente = 1;
    (*portee)->ligneTexte2.hauteurRangee = 20;
    ASSERT_GE(SetTexteElementPortee(portee, 0, 0, kLigneTexte2, "C G", nullptr), 0);
    TextePortee libre = {};
    libre.debut = 5;
    libre.fin = 50;
    // Index -1 adds a new text instead of rewriting one. This free text belongs to no bar, so it
    // must come through the round trip untouched.
    ASSERT_GE(EcritTextePortee(portee, -1, &libre, "free"), 0);

    // Gives the elements the ids that GetTempsElementParId looks up below.
    NumeroteElementsPartition(partition);
    Handle l1 = PreserveTextesLignePartition(partition, kLigneTexteParoles);
    Handle l2 = PreserveTextesLignePartition(partition, kLigneTexte2);
    ASSERT_NE(l1, nullptr);
    // A line without syllables gives an empty list, a real handle of size 0, and not null.
    EXPECT_EQ(GetTailleHandle(l1), 0);
    EXPECT_GT(GetTailleHandle(l2), 0);
    // Ids count from 1 here, so id 5 is the fifth note, at 4 * 40320 = 161280. An id no element
    // has gives -1, as 0 is a valid time.
    EXPECT_EQ(GetTempsElementParId(portee, 5), 4 * kNoire);
    EXPECT_EQ(GetTempsElementParId(portee, 999), -1);
    RestaureTextesLignePartition(partition, kLigneTexteParoles, l1);
    RestaureTextesLignePartition(partition, kLigneTexte2, l2);
    EXPECT_EQ(Plain(0, 0, kLigneTexte2), "C G");
    // "C G" and the free text: restoring neither duplicated nor dropped one.
    EXPECT_EQ((*portee)->nbTextes, 2);

    int32_t blocs = 0, handles = 0, blocsApres = 0, handlesApres = 0;
    // The memory counts are taken just around one preserve and release, so a text left allocated
    // inside the list shows up as a difference.
    TeloCalculeNbHandle(&blocs, &handles);
    LibereAncresTextesLigne(PreserveTextesLignePartition(partition, kLigneTexte2));
    TeloCalculeNbHandle(&blocsApres, &handlesApres);
    EXPECT_EQ(blocsApres, blocs) << "a list freed unused frees its texts";
    EXPECT_EQ(handlesApres, handles);
}

TEST_F(AncresLignes, ASplitBarAndItsJoinKeepEverySyllableUnderItsNote)
{
    SetTexteElementPortee(portee, 0, 0, kLigneTexteParoles, "a b c d", nullptr);
    SetTexteElementPortee(portee, 1, 0, kLigneTexteParoles, "e f g h", nullptr);
    SetTexteElementPortee(portee, 0, 1, kLigneTexteParoles, "one two three four", nullptr);
    NumeroteElementsPartition(partition);

    // Starts at -1 so that the 1 checked below can only come from the call.
    int16_t seconde = -1;
    // The cut falls at 80640, halfway through bar 0. Notes 0 and 1 stay, notes 2 and 3 form the
    // new bar 1, and the old bar 1 moves to index 2 with its text unchanged.
    ASSERT_TRUE(CoupeMesureAuTemps(doc, portee, 2 * kNoire, &seconde));
    ASSERT_EQ(seconde, 1);
    ASSERT_EQ((*partition)->nbMesures, 4);
    EXPECT_EQ(Plain(0, 0), "a b ");
    EXPECT_EQ(Plain(1, 0), "c d");
    EXPECT_EQ(Plain(2, 0), "e f g h");
    EXPECT_EQ(Plain(0, 1), "one two ");
    EXPECT_EQ(Plain(1, 1), "three four");

    // Joins bar 1 back onto bar 0, which must undo the split in both verses.
    FusionneMesureAvecPrecedente(doc, 1);
    ASSERT_EQ((*partition)->nbMesures, 3);
    EXPECT_EQ(Plain(0, 0), "a b c d");
    EXPECT_EQ(Plain(1, 0), "e f g h");
    EXPECT_EQ(Plain(0, 1), "one two three four");
    // Two bars of the first verse and one of the second, as before the split; the joined bar
    // leaves no leftover text.
    EXPECT_EQ(CompteTextesLigne(portee, kLigneTexteParoles), 3);
}

}  // namespace bre_ancres_lignes_texte_test
