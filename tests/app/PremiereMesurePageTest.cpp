// The first bar of a page: its first system's first bar; the page count
// for a page without systems or outside the table.
#include "PremiereMesurePage.h"

#include "VuePageTestSupport.h"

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
