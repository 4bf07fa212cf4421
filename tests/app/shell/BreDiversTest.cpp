// Shared small operations: the bounded random number, the latest staff
// end of a score (never negative), the FB settings defaults, the sort order
// of text-line records, and the double-click wait of the click tools on
// the test's own X server.
#include "BreDivers.h"
#include "ChildProcess.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "ModeleTestSupport.h"
#include "MouseKeys.h"
#include "TypesPortees.h"
#include "EventWait.h"
#include "TimeManager.h"
#include "SourisXvfbTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace bre_divers_test {

TEST(RandomEntre, StaysWithinItsBounds)
{
    // With both bounds equal the half-open range from 5 up to 5 is empty, and the answer must
    // still be 5, not a value outside it.
    for (int i = 0; i < 1000; i++)
        EXPECT_EQ(RandomEntre(5, 5), 5);
    // Comparing whole sets checks two things at once: nothing but 0 and 1 comes out, and both do
    // come. A thousand draws make a missing value practically impossible as long as the draws are
    // roughly even.
    std::set<int32_t> vus;
    for (int i = 0; i < 1000; i++)
        vus.insert(RandomEntre(0, 2));
    EXPECT_EQ(vus, (std::set<int32_t>{0, 1})) << "b itself is never drawn";
    std::set<int32_t> negatifs;
    for (int i = 0; i < 1000; i++)
        negatifs.insert(RandomEntre(-3, 0));
    // The set is sorted, so its two ends are the smallest and largest draws: -3 is reached, and
    // the upper bound 0 stays excluded below zero too.
    EXPECT_EQ(*negatifs.begin(), -3);
    EXPECT_EQ(*negatifs.rbegin(), -1);
}

TEST(GetMaxValeurPortees, IsTheLatestStaffEndLessTwoAndNeverNegative)
{
    struct Cas {
        const char *quoi;
        std::vector<std::pair<TypePortee, uint32_t>> portees; // kind, duration of one note
        // Worked values: the latest counted end is 80640, less two gives 80638, and the tempo
        // staff's 999999 is ignored. An end at tick 1 would give -1, which is held at 0.
        int32_t attendu;
    } cas[] = {
        {"no staff", {}, 0},
        {"only tempo staves", {{kPorteeAccords, 80640}, {kPorteeAccords, 40320}}, 0},
        {"a staff ending at tick 1", {{kPorteeStandard, 1}}, 0},
        {"the latest staff", {{kPorteeStandard, 40320}, {kPorteeStandard, 80640}, {kPorteeAccords, 999999}}, 80638},
    };
    for (const Cas &c : cas) {
        PartitionHdl partition = PartitionDocumentQuatreQuatre(nullptr, 8, 0);
        for (auto &p : c.portees) {
            // The staff starts as a standard one and takes its real kind only after its note is
            // in, so the note is added the same way for both kinds.
            PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
            AjouteElements(portee, {{60, p.second, 0}});
            (*portee)->type = p.first;
        }
        EXPECT_EQ(GetMaxValeurPortees(partition, 1), c.attendu) << c.quoi;
        DisposePartition(partition);
    }
}

TEST(ReglagesFBParDefaut, PlaysWithoutHolesAtArpeggioSpeedTwenty)
{
    ReglagesFB r;
    // The record is filled with a non-zero pattern first, so a field the defaults forget to write
    // shows up instead of passing as a chance 0.
    memset(&r, 0x5A, sizeof r);
    ReglagesFBParDefaut(&r);
    EXPECT_EQ(r.entete, 0);
    EXPECT_EQ(r.FB_playMode, 1);
    EXPECT_EQ(r.FB_noHole, 1);
    EXPECT_EQ(r.FB_arpeggioSpeed, 20);
    EXPECT_EQ(r.FB_startDelay, 0);
}

TEST(CompareLignesTexte, SortsByStaffThenEachKeyInTurn)
{
    // The list holds the same record twice. qsort promises no order between equal records, which
    // does no harm here because the two agree in every key.
    std::vector<CleLigneTexte> lignes = {
        {2, 0, 0, 0}, {1, 5, 0, 0}, {1, 1, 9, 0}, {1, 1, 2, 7}, {1, 1, 2, 3}, {0, 9, 9, 9}, {1, 1, 2, 3},
    };
    qsort(lignes.data(), lignes.size(), sizeof(CleLigneTexte), CompareLignesTexte);
    const std::vector<std::vector<int>> attendu = {{0, 9, 9, 9}, {1, 1, 2, 3}, {1, 1, 2, 3}, {1, 1, 2, 7},
                                                   {1, 1, 9, 0}, {1, 5, 0, 0}, {2, 0, 0, 0}};
    for (size_t i = 0; i < lignes.size(); i++)
        EXPECT_EQ((std::vector<int>{lignes[i].portee, lignes[i].cle1, lignes[i].cle2, lignes[i].cle3}), attendu[i])
            << i;
    EXPECT_EQ(CompareLignesTexte(&lignes[1], &lignes[2]), 0);
    // The results are compared exactly, not by sign, so the comparison must return -1, 0 or 1 and
    // not a plain difference.
    EXPECT_EQ(CompareLignesTexte(&lignes[0], &lignes[1]), -1);
    EXPECT_EQ(CompareLignesTexte(&lignes[6], &lignes[5]), 1);
}

namespace {

struct SourisX : FenetreSourisX {
    bool Bouton(bool enfonce)
    {
        return PumpUntil([&] {
            EventRecord e;
            // Pending clicks are drained first, because StillDown answers false while a mouse
            // event waits in the queue, even with the button held.
            while (GetNextEvent(mDownMask | mUpMask, &e, 0))
                ;
            return (StillDown() != 0) == enfonce;
        });
    }
};

} // namespace

TEST_F(SourisX, TheDoubleClickWaitAnswersFalseAtOnceWhenTheButtonIsUp)
{
    ASSERT_TRUE(Bouton(false));
    const uint32_t debut = TickCount();
    EXPECT_FALSE(AttendDoubleClic());
    EXPECT_LT(TickCount() - debut, (uint32_t)GetDblTime());
}

TEST_F(SourisX, TheDoubleClickWaitHoldsForTheWholeTimeUnlessTheMouseMoves)
{
    Xdotool({"mousemove", "--window", Fenetre(), "200", "150", "mousedown", "1"});
    ASSERT_TRUE(Bouton(true));
    const uint32_t debut = TickCount();
    EXPECT_TRUE(AttendDoubleClic());
    EXPECT_GE(TickCount() - debut, (uint32_t)GetDblTime());

    ChildProcess glisse; // moves the held mouse 10 pixels while the wait runs
    // The move runs in its own process because AttendDoubleClic blocks this one; a move made
    // before the call would be over when the wait begins.
    ASSERT_TRUE(glisse.Start("xdotool", {"xdotool", "mousemove_relative", "10", "0"}));
    EXPECT_FALSE(AttendDoubleClic());
    // Exit code 0 shows that the move was really sent, so the false answer above isn't explained
    // by a failed command.
    EXPECT_EQ(glisse.Wait(5000), 0);
    Xdotool({"mouseup", "1"});
}

}  // namespace bre_divers_test
