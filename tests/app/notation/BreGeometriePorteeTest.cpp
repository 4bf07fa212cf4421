// Staff header and staff rectangle geometry: the nearest shown staff's
// rectangle for a hidden or past-the-end staff, the header's height handle,
// the spacing-handle column and the score area right of the headers.
#include "BreGeometriePortee.h"

#include "ClicPartitionTestSupport.h"
#include "Preferences.h"

#include <gtest/gtest.h>

namespace bre_geometrie_portee_test {

namespace {

// Three staves: hidden, shown, shown. Staff k's window rectangle spans
// 100 + 60k to 140 + 60k, its layout rectangle 1000 + 600k to 1400 + 600k.
struct Geometrie : ::testing::Test {
    DocumentClicPartition d{4, 3};
    void SetUp() override
    {
        d.doc->rectContenu = LongRect{10, 800, 0, 600};
        (*d.partition)->largeurEnteteGauche = 60;
        for (int16_t k = 0; k < 3; k++) {
            (*d.Portee(k))->rectLayout = LongRect{0, 5000, 1000 + 600 * k, 1400 + 600 * k};
            (*d.Portee(k))->rectPortee.left = 22;
            (*d.Portee(k))->borneBande = 1500 + 600 * k; // the band a vertical search counts as the staff's
        }
        (*d.Portee(0))->visible = 0;
    }
    void TearDown() override { Prefs.IsIconeZoomPortee = 0; }
};

TEST_F(Geometrie, AHiddenOrMissingStaffFallsBackOnTheNearestShownStaff)
{
    const struct {
        int16_t index;
        bool trouve;
        int32_t haut, bas;       // layout
        int16_t hautF, basF;     // window
    } cas[] = {
        {0, true, 1600, 1600, 160, 160}, // hidden: the top edge of the next shown staff
        {1, true, 1600, 2000, 160, 200}, // shown: its own rectangle
        {2, true, 2200, 2600, 220, 260},
        {3, true, 2600, 2600, 260, 260}, // one past the last: the bottom edge of the last shown
        {4, false, 0, 0, 0, 0},
        {-1, false, 0, 0, 0, 0},
    };
    for (const auto &c : cas) {
        LongRect r = {1, 1, 1, 1};
        EXPECT_EQ(GetLongRectPorteeVisible(d.doc, c.index, &r) != 0, c.trouve) << "index " << c.index;
        EXPECT_EQ(r.top, c.haut) << "index " << c.index;
        EXPECT_EQ(r.bottom, c.bas) << "index " << c.index;
        Rect f = {1, 1, 1, 1};
        EXPECT_EQ(GetRectPorteeVisible(d.doc, c.index, 0, &f) != 0, c.trouve) << "index " << c.index;
        EXPECT_EQ(f.top, c.hautF) << "index " << c.index;
        EXPECT_EQ(f.bottom, c.basF) << "index " << c.index;
    }
    (*d.Portee(1))->visible = 0;
    (*d.Portee(2))->visible = 0;
    LongRect r;
    EXPECT_FALSE(GetLongRectPorteeVisible(d.doc, 1, &r)) << "no staff is shown";
    EXPECT_FALSE(GetLongRectPorteeVisible(nullptr, 0, &r));
}

TEST_F(Geometrie, TheHeightHandleIsTheHeadersLastTwoPixels)
{
    PorteeHdl p = d.Portee(1); // window 160..200
    const struct {
        int32_t v;
        bool poignee;
    } cas[] = {{197, false}, {198, true}, {199, true}, {200, false}, {160, false}};
    for (const auto &c : cas)
        EXPECT_EQ(TestePoigneeBoutonPortee(d.doc, c.v, p, 0) != 0, c.poignee) << "v " << c.v;
    Rect r;
    GetRectBoutonPortee(d.doc, p, 0, &r);
    EXPECT_EQ(r.left, 22 - 12);
    EXPECT_EQ(r.right, 22);
    EXPECT_EQ(r.top, 160);
    EXPECT_EQ(r.bottom, 200);
    (*p)->rectPortee.bottom = (*p)->rectPortee.top;
    GetRectBoutonPortee(d.doc, p, 0, &r);
    EXPECT_EQ(r.bottom - r.top, 16) << "an empty header is still a 16-pixel square";
    EXPECT_EQ(r.right - r.left, 16);
}

// A staff's header rows are as tall as the header column is wide.
TEST_F(Geometrie, TheHeaderRowsFollowTheHeaderColumnsWidth)
{
    PorteeHdl p = d.Portee(1); // window 160..200
    const struct {
        int grand;
        int32_t v;
        int16_t rang;
    } cas[] = {{0, 159, -1}, {0, 160, 0}, {0, 171, 0}, {0, 172, 1}, {0, 199, 3}, {0, 200, -1},
               {1, 183, 0}, {1, 184, 1}};
    for (const auto &c : cas) {
        Prefs.IsIconeZoomPortee = (uint8_t)c.grand;
        EXPECT_EQ(GetZonePorteeAuPoint(p, c.v), c.rang) << "large " << c.grand << " at " << c.v;
    }
    EXPECT_LT(GetZonePorteeAuPoint(nullptr, 170), 0);
}

// The spacing handles lie in an 8-pixel column right of the header column,
// at a staff's adjustable lines (its base line here).
TEST_F(Geometrie, TheSpacingColumnStartsRightOfTheHeaderColumn)
{
    PorteeHdl p = d.Portee(1);
    const int16_t base = (int16_t)((*p)->rectPortee.top + (*p)->ligneBaseFenetre);
    const LongPoint position = {0, ((*p)->rectLayout.top + (*p)->rectLayout.bottom) / 2};
    for (const int grand : {0, 1}) {
        Prefs.IsIconeZoomPortee = (uint8_t)grand;
        const int16_t colonne = (int16_t)(10 + (grand ? 24 : 12));
        const struct {
            int16_t h, v;
            bool trouve;
        } cas[] = {
            {colonne, base, true},
            {(int16_t)(colonne + 7), (int16_t)(base + 3), true},
            {(int16_t)(colonne + 8), base, false},
            {(int16_t)(colonne - 1), base, false},
            {colonne, (int16_t)(base - 12), false}, // no handle at that height
        };
        for (const auto &c : cas)
            EXPECT_EQ(ChercheBoutonPortee(d.doc, position, Point{c.v, c.h}) == p, c.trouve)
                << "large " << grand << " at " << c.v << "," << c.h;
    }
    Prefs.IsIconeZoomPortee = 0;
    Rect zone;
    GetRectZonePartition(d.doc, &zone);
    EXPECT_EQ(zone.left, 10 + 60 + 12);
    EXPECT_EQ(zone.right, 800);
    EXPECT_EQ(zone.top, 0);
    EXPECT_EQ(zone.bottom, 600);
}

} // namespace

}  // namespace bre_geometrie_portee_test
