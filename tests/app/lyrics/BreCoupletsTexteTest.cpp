// The verse menu's operations on a bar's verse table: insert and remove a
// row, compact the shown verses, show every hidden one; the change stays in
// the bars given and the lyrics stay on the staff.
#include "BreTexteMesure.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "BreTexteMesure.h"
#include "MesuresPortee.h"
#include "ModeleTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_couplets_texte_test {

namespace {

const uint32_t kNoire = 40320;

// Three 4/4 bars on one staff with a lyrics line. A verse table gives, for verse k, the row it is
// shown on; in these tests a hidden verse k holds -k - 1, so verse 1 hidden reads -2.
class CoupletsTexte : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        SetGardeSyllabesMesure(false);
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 3, 1);
        portee = (*partition)->portees[0];
        std::vector<ElementTest> notes;
        for (int i = 0; i < 12; i++)
            notes.push_back({(int8_t)(60 + i % 8), kNoire, 0});
        AjouteElements(portee, notes);
        DefLigneTexte *d = &(*portee)->ligneTexte1;
        d->valeur32 = 3;
        d->hauteurRangee = 20;
        d->styleB.police = GetPoliceStandard(1);
        d->styleB.taille = 12;
        (*portee)->ligneParolesPresente = 1;
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
    }
    // The first n entries of the table in force at a bar.
    std::vector<int> Table(int16_t mesure, int n = 5)
    {
        // Asks for the table that applies at the bar, so it also works on a bar that has no record
        // of its own.
        std::vector<int> t;
        for (int16_t k = 0; k < n; k++)
            t.push_back(GetCorrespondanceMesurePortee(portee, mesure, k));
        return t;
    }
    // Gives the bar its own record, then overwrites its table. A failing ASSERT here leaves only
    // Pose, and the calling test carries on.
    void Pose(int16_t mesure, const std::vector<int16_t> &t)
    {
        EcritMesurePortee(portee, mesure, nullptr, nullptr, 0, 0, kPasDAttributs);
        const int16_t i = ChercheMesurePortee(portee, mesure);
        ASSERT_GE(i, 0);
        // The pointer goes into the handle's block, so it is taken after the record is written,
        // which may resize that block, and used at once.
        MesurePortee *m = &((MesurePortee *)*(*portee)->mesuresPortee)[i];
        ASSERT_EQ(m->mesure, mesure);
        // Verses beyond the given list keep their own row number. Hidden values wrap in the
        // unsigned field, -2 being stored as 65534, and are expected to read back negative.
        for (int k = 0; k < 256; k++)
            m->correspondance[k] = (uint16_t)(k < (int)t.size() ? t[(size_t)k] : k);
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
};

} // namespace

TEST_F(CoupletsTexte, EachOperationGivesTheTableTheMenuPromises)
{
    struct Cas {
        const char *nom;
        std::vector<int16_t> avant; // empty: the rows in order
        int16_t operation, rangee;
        std::vector<int> apres;
    };
    // Operation 1 inserts a row, 2 removes one, 3 compacts and 4 shows all. Removing row 1 hides
    // verse 1 as -2 and moves verses 2, 3, 4 up to rows 1, 2, 3. Compacting turns the shown rows
    // 0, 2, 3, 5 into 0, 1, 2, 3 and leaves the hidden -4 alone. Removing an unoccupied row does
    // not close the gap.
    const Cas cas[] = {
        {"remove row 1", {}, 2, 1, {0, -2, 1, 2, 3}},
        {"insert at row 1", {}, 1, 1, {0, 2, 3, 4, 5}},
        {"show all", {0, -2, 1, 2, 3}, 4, 0, {0, 1, 2, 3, 4}},
        {"compact", {0, 2, 3, -4, 5}, 3, 0, {0, 1, 2, -4, 3}},
        {"remove a row no verse is on", {0, 2, 3, 4, 5}, 2, 1, {0, 2, 3, 4, 5}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Every bar is reset for each case, so no result carries over, and bars 0 and 2 have
        // records that would reveal a change outside the range.
        for (int16_t m = 0; m < 3; m++)
            Pose(m, {0, 1, 2, 3, 4});
        if (!c.avant.empty())
            Pose(1, c.avant);
        // The range is bar 1 to bar 1, both ends included.
        ModifieCoupletsMesures(partition, portee, c.operation, 1, 1, c.rangee);
        EXPECT_EQ(Table(1), c.apres);
        EXPECT_EQ(Table(0), (std::vector<int>{0, 1, 2, 3, 4})) << "the bar before the range changed";
        EXPECT_EQ(Table(2), (std::vector<int>{0, 1, 2, 3, 4})) << "the bar after the range changed";
    }
}

TEST_F(CoupletsTexte, RemovingARowOnABarWithoutRecordStaysInThatBarAndKeepsTheLyrics)
{
    SetTexteElementPortee(portee, 0, 0, 1, "a b c d ", nullptr);
    SetTexteElementPortee(portee, 1, 0, 1, "e f g h ", nullptr);
    // No bar was given a record through Pose here, so limiting the change to bar 1 also depends on
    // bar 2 getting back the old rows.
    ModifieCoupletsMesures(partition, portee, 2, 1, 1, 1);
    EXPECT_EQ(Table(1, 3), (std::vector<int>{0, -2, 1}));
    EXPECT_EQ(Table(0, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Table(2, 3), (std::vector<int>{0, 1, 2})) << "a record after the range keeps the old rows";
    char t[kTailleTexteElement];
    GetTexteElementPortee(portee, 1, 0, 0, t, nullptr);
    EXPECT_STREQ(t, "a b c d ");
    // Hiding verse 1 changes only the table: the texts of verse 0 stay in their bars, trailing
    // space included.
    GetTexteElementPortee(portee, 1, 1, 0, t, nullptr);
    EXPECT_STREQ(t, "e f g h ");
    // Showing every verse again leaves no record that says nothing.
    ModifieCoupletsMesures(partition, portee, 4, 1, 1, 0);
    EXPECT_EQ(Table(1, 3), (std::vector<int>{0, 1, 2}));
}

}  // namespace bre_couplets_texte_test
