// Element attachments: slots allocated on the first mark, freed when empty,
// compacted; figured-bass figures; text marks toggled by their text.
#include "AttributsElement.h"
#include "ElementsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace attributs_element_test {

namespace {

// The reference points into the handle's block, so use it at once and fetch it again after any
// call that may resize the element table.
EltPortee &Element(PorteeHdl portee, int32_t i)
{
    return ((EltPortee *)*(*portee)->elements)[i];
}

MarqueElement MarqueTexte(const char *texte)
{
    MarqueElement m;
    // InitMarque comes first because it fills default data for some kinds, as kind 110 shows
    // further down, and could overwrite the text. The copy stops one byte short of the end.
    InitMarque(&m, kMarqueTexte);
    strncpy((char *)m.donnees, texte, sizeof m.donnees - 1);
    return m;
}

} // namespace

// Elements 1 and 2 take slots 0 and 1. Removing the mark of element 1 empties slot 0, and
// compaction then moves slot 1 down, so the index stored in element 2 must change from 1 to 0.
TEST(AttributsElement, FirstMarkAllocatesAndLastRemovalFrees)
{
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{60, 40320, 0}, {62, 40320, 0}, {64, 80640, 0}});
    EXPECT_EQ(AjouteMarqueElement(f.portee, 1, 8, 0, 0, 0, false), 0);
    EXPECT_EQ(AjouteMarqueElement(f.portee, 2, 51, 0, 0, 0, false), 0);
    // The plus sign turns the field into a plain int, so the macro compares a value and prints a
    // number even where the field is as small as a character.
    ASSERT_EQ(+Element(f.portee, 1).attributs, 0);
    ASSERT_EQ(+Element(f.portee, 2).attributs, 1);
    AttributsElement *a = GetAttributsElementIndex(f.portee, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GetNbMarquesAttributs(a), 1);
    EXPECT_EQ(a->familleA.drapeau, 1);
    EXPECT_EQ(+a->parametresA[2], 125); // family A defaults of mark 8
    EXPECT_EQ(+a->parametresA[4], 100);
    EXPECT_EQ(+GetAttributsElementIndex(f.portee, 2)->valeurTremolo, 128);

    SupprimeMarqueElement(f.portee, 1, 0);
    EXPECT_EQ(+Element(f.portee, 1).attributs, kPasDAttribut);
    CompacteAttributsPortee(f.portee);
    EXPECT_EQ((*f.portee)->nbAttributs, 1);
    EXPECT_EQ(+Element(f.portee, 2).attributs, 0); // lowered by the compaction
    // The tremolo value shows that the slot's contents moved along with its index.
    EXPECT_EQ(+GetAttributsElementIndex(f.portee, 2)->valeurTremolo, 128);
}

// GetMarqueElement adds a figure here and returns its position, or -1 when it refuses. A last
// argument of -1 appends, while 0 inserts in front.
TEST(AttributsElement, SeventeenthFigureIsRefused)
{
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{60, 161280, 0}, {-1, 161280, 0}});
    EXPECT_EQ(GetMarqueElement(f.portee, 1, 0, 5, 2, false, -1), -1); // not a note
    for (int k = 0; k < 16; k++)
        ASSERT_EQ(GetMarqueElement(f.portee, 0, 0, (int8_t)(k + 1), 2, false, -1), k);
    EXPECT_EQ(GetMarqueElement(f.portee, 0, 0, 17, 2, false, -1), -1);
    EXPECT_EQ(GetNbChiffresElement(f.portee, &Element(f.portee, 0)), 16);

    SupprimeChiffreElement(f.portee, 0, 0);
    // Deleting the first figure leaves 2 to 16, so there is room for one more. Inserting 9 in
    // front gives 9, 2, 3 and so on, back at sixteen.
    ASSERT_EQ(GetMarqueElement(f.portee, 0, 1, 9, 3, false, 0), 0); // inserted in front
    AttributsElement *a = GetAttributsElementIndex(f.portee, 0);
    EXPECT_EQ(a->chiffres[0].numero, 9);
    EXPECT_EQ(a->chiffres[0].octet6, 0xFF);
    EXPECT_EQ(a->chiffres[1].numero, 2);

    // The figures were all that the slot held, so deleting them must also detach the slot from the
    // element.
    ASSERT_EQ(SupprimeChiffresElement(f.portee, 0), 1);
    EXPECT_EQ(+Element(f.portee, 0).attributs, kPasDAttribut);
}

TEST(AttributsElement, TextMarksToggleByTheirText)
{
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{60, 161280, 0}});
    MarqueElement dolce = MarqueTexte("dolce"), forte = MarqueTexte("forte");
    BasculeMarqueElement(f.portee, 0, &dolce, false);
    BasculeMarqueElement(f.portee, 0, &forte, false);
    EXPECT_EQ(CompteMarquesElement(f.portee, 0, kMarqueTexte), 2);
    // The second toggle of the same text removes that mark and leaves the other, which moves to
    // the front of the list.
    BasculeMarqueElement(f.portee, 0, &dolce, false);
    ASSERT_EQ(CompteMarquesElement(f.portee, 0, kMarqueTexte), 1);
    AttributsElement *a = GetAttributsElementIndex(f.portee, 0);
    EXPECT_STREQ((const char *)((MarqueElement *)*a->marques)[0].donnees, "forte");
}

TEST(AttributsElement, StaffCopiesOwnTheirMarkLists)
{
    // Handles are counted around an inner block, so the staff made by the fixture is gone before
    // the second count. The copy is disposed of by hand inside it.
    int32_t avant = NbHandlesUtilises();
    {
        PorteeQuatreQuatre f;
        AjouteElements(f.portee, {{60, 80640, 0}, {62, 80640, 0}});
        AjouteMarqueElement(f.portee, 0, 31, 0, 0, 0, false);
        AjouteMarqueElement(f.portee, 0, 3, 0, 0, 0, false);
        PorteeHdl copie = DupliquePortee(f.partition, f.portee, 0);
        ASSERT_NE(copie, nullptr);
        AttributsElement *a = GetAttributsElementIndex(f.portee, 0);
        AttributsElement *b = GetAttributsElementIndex(copie, 0);
        ASSERT_NE(b, nullptr);
        // Different handles with equal contents show that the list was copied and not shared, so
        // disposing of one staff cannot free the other's marks.
        EXPECT_NE(Handle(a->marques), Handle(b->marques));
        EXPECT_TRUE(AttributsIdentiques(a, b));
        // An element stores just the index of its slot, so both attachment tables have to be
        // passed for the contents to be compared.
        EXPECT_TRUE(ElementsIdentiques(&Element(f.portee, 0), (*f.portee)->attributs, &Element(copie, 0),
                                       (*copie)->attributs));
        // Changing one field of the copy makes the two differ, which shows that the comparison
        // covers the slot's own fields and that the original was not touched.
        b->parametresTrille[0] = 7;
        EXPECT_FALSE(AttributsIdentiques(a, b));
        DisposePortee(copie);
    }
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

// Neighbouring or similar kinds are paired on purpose: 82 has an old deviation of -175 while 83
// has none, and 110 has parameters while 11 does not.
TEST(AttributsElement, MarkKindClasses)
{
    EXPECT_TRUE(MarqueDesactivable(1200));
    EXPECT_FALSE(MarqueDesactivable(6));
    EXPECT_TRUE(MarqueAParametres(110));
    EXPECT_FALSE(MarqueAParametres(11));
    EXPECT_TRUE(MarqueAChoixContextuel(112));
    EXPECT_EQ(DeviationAncienneMarque(82), -175);
    EXPECT_EQ(DeviationAncienneMarque(83), 0);
    MarqueElement m;
    InitMarque(&m, 110);
    EXPECT_EQ(m.octetA, 248);
    EXPECT_EQ(m.donnees[8], 12);
}

// Freed slots are handed out again lowest first, whatever order they were
// freed in, before the table grows.
TEST(AttributsElement, FreedSlotsAreReusedLowestFirst)
{
    PorteeQuatreQuatre f(60);
    AjouteElements(f.portee, std::vector<ElementTest>(240, {60, 20160, 0}));
    for (int32_t i = 0; i < 200; i++)
        ASSERT_EQ(AjouteMarqueElement(f.portee, i, 8, 0, 0, 0, false), 0);
    // Slots are handed out in order from an empty table, so element i has slot i here and the
    // numbers below can be read either way.
    ASSERT_EQ(+Element(f.portee, 199).attributs, 199);
    for (int32_t i : {150, 40, 151})
        SupprimeMarqueElement(f.portee, i, 0);
    // The first three marks take the freed slots 40, 150 and 151, and the fourth finds none left
    // and extends the table with slot 200.
    for (int32_t i : {200, 201, 202, 203}) {
        ASSERT_EQ(AjouteMarqueElement(f.portee, i, 51, 0, 0, 0, false), 0);
    }
    EXPECT_EQ(+Element(f.portee, 200).attributs, 40);
    EXPECT_EQ(+Element(f.portee, 201).attributs, 150);
    EXPECT_EQ(+Element(f.portee, 202).attributs, 151);
    EXPECT_EQ(+Element(f.portee, 203).attributs, 200);
    // Slot 3 lies below those just reused, so a search that carried on from the last slot handed
    // out would miss it.
    SupprimeMarqueElement(f.portee, 3, 0);
    EXPECT_EQ(AjouteMarqueElement(f.portee, 204, 51, 0, 0, 0, false), 0);
    EXPECT_EQ(+Element(f.portee, 204).attributs, 3);
    // Slots 0 to 200 make 201. Reusing slot 3 adds nothing to the table.
    EXPECT_EQ((*f.portee)->nbAttributs, 201);
}

// Marks made in one batch leave every element, slot and mark list as
// marking the elements one at a time does: kinds whose fields follow the
// element's duration, a kind whose marks start with bytes of their own,
// elements that already have marks, and a freed slot taken again.
TEST(AttributsElement, MarksMadeTogetherEqualMarksMadeOneByOne)
{
    // Per element its slot; per slot its bytes but the list handle, then
    // the list's bytes.
    auto etat = [](PorteeHdl p) {
        std::string s;
        for (int32_t i = 0; i < (*p)->nbElements; i++)
            s += std::to_string(Element(p, i).attributs) + ",";
        for (int16_t k = 0; k < (*p)->nbAttributs; k++) {
            AttributsElement a = ((AttributsElement *)*(*p)->attributs)[k];
            const Handle m = a.marques;
            // The handle differs between two equal staves, so it is cleared in this local copy and
            // the bytes of the list it leads to are added instead.
            a.marques = nullptr;
            s += "#" + std::string((const char *)&a, sizeof a);
            if (m)
                s += "M" + std::string((const char *)*m, (size_t)GetTailleHandle(m));
        }
        return s;
    };
    for (const uint16_t genre : {1051, 43, 57, 36, 110}) {
        SCOPED_TRACE(genre);
        // The two staves get the same notes, the same earlier marks and the same freed slot, so
        // any difference at the end comes from the way the new marks were made.
        PorteeQuatreQuatre a, b;
        const std::vector<ElementTest> notes = {
            {60, 10080, 0}, {62, 20160, 0}, {64, 30240, 0}, {65, 5040, 0}, {67, 40320, 0}, {69, 2520, 0}};
        std::vector<PoseDeviation> poses;
        for (PorteeHdl p : {a.portee, b.portee}) {
            AjouteElements(p, notes);
            ASSERT_GE(AjouteMarqueElement(p, 0, 8, 0, 0, 0, false), 0);
            ASSERT_GE(AjouteMarqueElement(p, 1, 13, 0, 0, 0, false), 0);
            ASSERT_GE(AjouteMarqueElement(p, 3, 21, 0, 0, 0, false), 0);
            SupprimeMarqueElement(p, 1, 0); // frees slot 1
        }
        // Element 3 is left out although it has a mark, to show that the batch leaves it alone.
        // The deviations run -20, -10, 0, 20 and 30, so both signs and zero occur.
        for (int32_t i : {0, 1, 2, 4, 5})
            poses.push_back({i, (int16_t)(10 * i - 20)});
        EXPECT_EQ(AjouteMarqueDeviationElements(a.portee, genre, poses.data(), (int32_t)poses.size()), 5);
        for (const PoseDeviation &q : poses) {
            ASSERT_GE(AjouteMarqueElement(b.portee, q.element, genre, 0, 0, 0, false), 0);
            GetAttributsElementIndex(b.portee, q.element)->deviation = q.deviation;
        }
        // Elements 0, 1 and 3 had slots 0, 1 and 2. Slot 1 was freed, so element 1 must get it
        // back before the table grows.
        EXPECT_EQ(+Element(a.portee, 1).attributs, 1);
        // Comparing inside EXPECT_TRUE keeps the raw bytes of both strings out of a failure
        // message.
        EXPECT_TRUE(etat(a.portee) == etat(b.portee));
    }
}

}  // namespace attributs_element_test
