// The first bar of a page: its first system's first bar; the page count
// for a page without systems or outside the table.
#include "PremiereMesurePage.h"

#include "VuePageTestSupport.h"

namespace premiere_mesure_page_test {

TEST_F(VuePage, FirstBarOfEachPage)
{
    DeuxPages();
    AjoutePage({});
    EXPECT_EQ(GetPremiereMesurePage(partition, 0), 0);
    EXPECT_EQ(GetPremiereMesurePage(partition, 1), 4);
    EXPECT_EQ(GetPremiereMesurePage(partition, 2), 3);
    EXPECT_EQ(GetPremiereMesurePage(partition, -1), 3);
    EXPECT_EQ(GetPremiereMesurePage(partition, 7), 3);
    EXPECT_EQ(GetPremiereMesurePage(nullptr, 0), 0);
}

// Pages of bars [0,4) and [4,7), a page without systems, then bars from 9:
// a bar maps to the last page whose first system starts at or before it,
// never to the page without systems in between.
TEST_F(VuePage, PageOfEachBar)
{
    DeuxPages(7);
    AjoutePage({});
    AjoutePage({{9, 10, 20, {0}}});
    const struct {
        int16_t mesure, page;
    } cas[] = {{-1, -1}, {0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 1}, {9, 3}, {200, 3}};
    for (const auto &c : cas)
        EXPECT_EQ(GetPageDeMesure(partition, c.mesure), c.page) << "bar " << c.mesure;
    EXPECT_EQ(GetPageDeMesure(nullptr, 0), -1);
}

// Blank pages before the music show no bar: the first bar is on the first
// page with a system, and the blank pages after the last one are passed.
TEST_F(VuePage, BlankPagesAroundTheMusicAreNeverABarsPage)
{
    AjoutePage({});
    AjoutePage({{0, 8, 20, {0, 1}}});
    AjoutePage({});
    Place();
    EXPECT_EQ(GetPageDeMesure(partition, 0), 1);
    EXPECT_EQ(GetPageDeMesure(partition, 7), 1);
    EXPECT_EQ(GetPageDeMesure(partition, 20), 1);
}

}  // namespace premiere_mesure_page_test
