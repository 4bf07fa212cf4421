// The page-layout view's side of the per-bar adjustments: the value under a
// window point of a system's staff, and drags that follow a base value
// changed since the layout.
#include "BREPOBJ.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TableEvthFenetre.h"
#include "VuePageTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace table_evth_fenetre_test {

namespace {

typedef std::tuple<int32_t, int16_t, int32_t> Rec; // code, bar, value

PorteeHdl PorteeN(PartitionHdl partition, int16_t i) { return (*partition)->portees[i]; }

void Remplit(PorteeHdl portee, const std::vector<Rec> &recs)
{
    SupprimeTableEvth(portee);
    if (recs.empty())
        return;
    Handle t = NewHandleMem(0, TELO_FOURCC('e', 'v', 't', 'h'));
    for (const Rec &r : recs) {
        const EltEvth e = {std::get<0>(r), std::get<1>(r), std::get<2>(r)};
        PtrAndHandMem(&e, t, sizeof e);
    }
    (*portee)->tableEvth = t;
}

// The page view of two pages of two systems each: page 0's second system
// shows bars 2 and 3 of staves 0 and 1, each entry laid out with a base
// line of 34.
struct VueMiseEnPage : VuePage {
    void SetUp() override
    {
        VuePage::SetUp();
        DeuxPages();
    }
    LongPoint Dans(int16_t page, int16_t systeme, int16_t entree)
    {
        const Rect &r = Entree(page, systeme, entree);
        return LongPoint{r.left + 5, r.top + 5};
    }
    // A layout position on a staff's base line, a little into a bar.
    PositionPartition Position(int16_t portee, int16_t mesure)
    {
        PorteeHdl p = PorteeN(partition, portee);
        return PositionPartition{portee, GetPositionMesure(partition, mesure) + 5,
                                 (*p)->rectLayout.top + (*p)->ligneBaseLayout};
    }
};

TEST_F(VueMiseEnPage, ValueAtAPointIsTheHitSystemsAdjustmentOfTheHitStaff)
{
    Remplit(PorteeN(partition, 1), {{'M', 1, 9}, {'M', 3, 4}, {'M', 4, 7}});
    ResultatObjetPage lu = {};
    EXPECT_EQ(GetValeurEvthAuPoint(doc, Dans(0, 1, 1), 'M', &lu), 4);
    EXPECT_EQ(lu.page, 0);
    EXPECT_EQ(lu.element, 1);
    EXPECT_EQ(lu.portee.portee, 1);
    EXPECT_EQ(GetValeurEvthAuPoint(doc, Dans(0, 0, 1), 'M', nullptr), 9); // bars 0 and 1
    EXPECT_EQ(GetValeurEvthAuPoint(doc, Dans(0, 1, 0), 'M', nullptr), 0); // staff 0 has none
    // Off every staff (the page's margin): 0, and the output is left alone.
    lu.page = 77;
    const Rect &page = Page(0)->pageEcran;
    EXPECT_EQ(GetValeurEvthAuPoint(doc, LongPoint{page.left + 2, page.top + 2}, 'M', &lu), 0);
    EXPECT_EQ(lu.page, 77);
    EXPECT_EQ(GetValeurEvthAuPoint(doc, LongPoint{-5, 100000}, 'M', &lu), 0);

    // Score positions go through the system that shows their bar.
    PositionPartition dans = Position(1, 3), avant = Position(1, 1), sansPortee = Position(1, 3);
    sansPortee.portee = 9;
    EXPECT_EQ(GetValeurEvthAPosition(doc, &dans, 'M', &lu), 4);
    EXPECT_EQ(lu.element, 1);
    EXPECT_EQ(GetValeurEvthAPosition(doc, &avant, 'M', nullptr), 9);
    EXPECT_EQ(GetValeurEvthAPosition(doc, &sansPortee, 'M', nullptr), 0);
    // A page that is not shown shows nothing.
    Page(0)->montree = 0;
    EXPECT_EQ(GetValeurEvthAPosition(doc, &dans, 'M', nullptr), 0);
}

TEST_F(VueMiseEnPage, DragsFollowABaseValueChangedSinceTheLayout)
{
    PorteeHdl p = PorteeN(partition, 1);
    const int32_t base = 34; // the entry's base line when the layout was made
    SetBaseEvthPortee(p, 'B', base + 10); // the staff's spacing grew by 10
    const LongPoint dans = Dans(0, 1, 1);
    LongPoint point = dans;
    // Reduced by the layout's base value less the current one: -10.
    CorrigeGlisserEvth(doc, 'B', &point);
    EXPECT_EQ(point.v, dans.v - EchelleResolution(-10));
    point = dans;
    CorrigeGlisserEvth(doc, 'H', &point); // not a dragged code
    EXPECT_EQ(point.v, dans.v);
    AjusteGlisserEvth(doc, nullptr, 'B', &point);
    EXPECT_EQ(point.v, dans.v - EchelleResolution(-10));
    EXPECT_EQ((*p)->ligneBaseFenetre, EchelleResolution(base));
    // Off the staves nothing moves.
    point = LongPoint{Page(0)->pageEcran.left + 2, Page(0)->pageEcran.top + 2};
    const LongPoint hors = point;
    CorrigeGlisserEvth(doc, 'B', &point);
    AjusteGlisserEvth(doc, nullptr, 'B', &point);
    EXPECT_EQ(point.v, hors.v);
    // Unchanged base value: the point stays where it is, with the hit
    // record given.
    ResultatObjetPage objet = {};
    GetValeurEvthAuPoint(doc, dans, 'B', &objet);
    SetBaseEvthPortee(p, 'B', base);
    point = dans;
    AjusteGlisserEvth(doc, &objet, 'B', &point);
    EXPECT_EQ(point.v, dans.v);
}

} // namespace

}  // namespace table_evth_fenetre_test
