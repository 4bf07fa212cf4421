// Labels of named marks: the text "$!" stands for in each mode (hidden
// marks never count), the label items made on the first staff and what an
// update does to them.
#include "LabelsMarques.h"

#include "AllocationFailures.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreMarques.h"
#include "ArithmetiqueMesures.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "TextesPortee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace labels_marques_test {

namespace {

// Builds a 4/4 score of four bars and two staves with one named mark per bar, then checks the
// label texts and label items that come out of it. The mark of bar 1 is hidden, so bars 0, 2 and 3
// are the ones expected to have labels, and the mark of bar 3 is named Coda. Label asks for the
// text at a time in a bar, while Items reads back what a staff stores. TearDown releases only the
// document, through which the score was made.
class Labels : public ::testing::Test {
  protected:
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 2);
        for (int16_t m = 0; m < 4; m++) {
            ASSERT_EQ(AjouteMarqueNommee(doc, m), m);
            Marque(m)->cachee = m == 1;
        }
        snprintf(Marque(3)->nom, sizeof Marque(3)->nom, "Coda");
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    // Works the address out from the handle at each call, so no test keeps a pointer across a call
    // that may resize the block of marks.
    MarqueNommee *Marque(int i) { return (MarqueNommee *)*(*partition)->marquesNommees + i; }
    std::string Label(char mode, int16_t mesure)
    {
        char texte[kTailleTexteLabel];
        // The time lies 100 units past the bar line, inside the bar rather than on its edge. The
        // buffer starts uninitialised and is read only when the call returns true.
        if (!GetTexteMarqueNommee(doc, mode, GetDebutMesure(partition, mesure) + 100, texte))
            return "<none>";
        return texte;
    }
    // The label items of a staff: the bar of each and its stored text.
    std::vector<std::pair<int32_t, std::string>> Items(int16_t s)
    {
        std::vector<std::pair<int32_t, std::string>> v;
        PorteeHdl portee = (*partition)->portees[s];
        for (int i = 0; i < (*portee)->nbTextes; i++) {
            const TextePortee *t = (const TextePortee *)*(*portee)->textes + i;
            // The text is a handle of its own, hence the second dereference. It holds the markup
            // as stored, "$!A" for instance, not the letter that the markup stands for.
            v.push_back({GetMesureAuTemps(partition, (uint32_t)t->debut), std::string(*t->texte)});
        }
        return v;
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
};

} // namespace

TEST_F(Labels, TextsCountOnlyVisibleMarks)
{
    // With bar 1 hidden, bar 2 is the second visible mark and gives B, and bar 3 is the third and
    // gives C or 3. Asking in the hidden bar itself gives no text.
    const struct {
        char mode;
        int16_t mesure;
        const char *texte;
    } kCas[] = {{'A', 0, "A"}, {'A', 2, "B"}, {'A', 3, "C"}, {'A', 1, "<none>"},
                {'#', 0, "1"}, {'#', 3, "3"}, {'N', 3, "Coda"}};
    for (const auto &c : kCas)
        EXPECT_EQ(Label(c.mode, c.mesure), c.texte) << c.mode << " " << c.mesure;
}

// Each length starts again from A: 0 to 25 take one letter, the next 676 values two, so 26 + 676 -
// 1 = 701 is ZZ and 702 is AAA.
TEST(LabelsLettres, BaseTwentySixWithoutZero)
{
    const struct {
        int32_t n;
        const char *texte;
    } kCas[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto &c : kCas) {
        char texte[8];
        LettresLabel(c.n, texte, sizeof texte);
        EXPECT_STREQ(texte, c.texte) << c.n;
    }
}

TEST_F(Labels, ItemsGoOnTheFirstStaffAndFollowHiddenMarks)
{
    const StyleTexte style = (*partition)->styleLabels;
    CreeLabelsMarques(doc, 'A', true, &style);
    using Liste = std::vector<std::pair<int32_t, std::string>>;
    // Three items for four marks, since bar 1 is hidden. The "$S" prefix goes with the true
    // argument; once labelsEncadres is 0, the update below writes the markup without it.
    EXPECT_EQ(Items(0), (Liste{{0, "$S$!A"}, {2, "$S$!A"}, {3, "$S$!A"}}));
    EXPECT_TRUE(Items(1).empty());
    char modele[kTailleTexteLabel];
    StyleTexte lu;
    EXPECT_TRUE(GetModeleLabelMarque(doc, modele, &lu));
    EXPECT_STREQ(modele, "$S$!A");
    EXPECT_EQ(lu.taille, 24);

    // The mark of bar 2 is hidden: the next update drops its label and the
    // others keep theirs with the new markup.
    Marque(2)->cachee = 1;
    (*partition)->modeLabels = '#';
    (*partition)->labelsEncadres = 0;
    ActualiseLabelsMarques(doc);
    EXPECT_EQ(Items(0), (Liste{{0, "$!#"}, {3, "$!#"}}));
    SupprimeLabelMarqueMesure(doc, 3);
    EXPECT_EQ(Items(0), (Liste{{0, "$!#"}}));
    SupprimeLabelsMarques(doc);
    EXPECT_TRUE(Items(0).empty());
    // With no label left to read, the call returns false but still fills both outputs with
    // defaults: the name mode and a default style.
    EXPECT_FALSE(GetModeleLabelMarque(doc, modele, &lu));
    EXPECT_STREQ(modele, "$!N");
    EXPECT_EQ(lu.police, 20);
    EXPECT_EQ(lu.face, 129);
}

// Short of memory a label that cannot be stored is left out: the staff's
// count never runs ahead of its text records.
TEST_F(Labels, LabelsMadeShortOfMemoryAreCountedOnlyWhenStored)
{
    const StyleTexte style = (*partition)->styleLabels;
    PorteeHdl portee = (*partition)->portees[0];
    const int runs = ForEachAllocationFailure([&] { CreeLabelsMarques(doc, 'A', true, &style); },
                                              [&](int k, bool echec) {
                                                  const Size taille =
                                                      (*portee)->textes ? GetTailleHandle((*portee)->textes) : 0;
                                                  // The count is compared with the real size of the
                                                  // block before Items walks that many records. A
                                                  // staff with no text block counts as size 0, so its
                                                  // count must be 0 too.
                                                  ASSERT_LE((Size)(*portee)->nbTextes * (Size)sizeof(TextePortee),
                                                            taille)
                                                      << k;
                                                  const auto items = Items(0);
                                                  if (!echec) {
                                                      EXPECT_EQ(items.size(), 3u) << k;
                                                  }
                                                  // Clears the labels so that the next run starts from
                                                  // an empty staff and its count is not mixed with
                                                  // this one's.
                                                  SupprimeLabelsMarques(doc);
                                              },
                                              kOnlyTheKth);
    EXPECT_GT(runs, 2);
}

// The score does have a mark, so the missing staff is the one reason for making no label: there is
// no first staff to put it on.
TEST(LabelsSansPortees, AScoreWithoutStavesGetsNoLabels)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 0);
    ASSERT_EQ(AjouteMarqueNommee(doc, 0), 0);
    const StyleTexte style = (*partition)->styleLabels;
    CreeLabelsMarques(doc, 'A', true, &style); // nothing to do, and no crash
    EXPECT_EQ((*partition)->nbPortees, 0);
    LibereDocumentNatif(doc);
}

}  // namespace labels_marques_test
