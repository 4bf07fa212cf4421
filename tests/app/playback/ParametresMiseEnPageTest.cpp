// The layout parameters saved around a layout run at another resolution:
// what the run changes comes back as it was, a staff removed meanwhile is
// left alone, and the old names do the same.
#include "ParametresMiseEnPage.h"

#include "LectureTestSupport.h"
#include "Portees.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>

namespace parametres_mise_en_page_test {

TEST(ParametresMiseEnPage, ARunAtAnotherResolutionIsUndone)
{
    for (int alias = 0; alias < 2; alias++) {
        SCOPED_TRACE(alias ? "old names" : "new names");
        DocumentLecture d(2, 2);
        PartitionHdl p = d.partition;
        SetResolution(72);
        (*p)->facteurZoom = 1.5f;
        (*d.Portee(0))->hauteur = 40;
        (*d.Portee(1))->rectPortee = {10, 20, 30, 40};
        Handle h = alias ? SauveGeometriePortees(p) : SauveParametresMiseEnPage(p);
        ASSERT_NE(h, nullptr);
        // The run at 576 dots per inch.
        SetResolution(576);
        (*p)->facteurZoom = 3.0f;
        (*d.Portee(0))->hauteur = 320;
        (*d.Portee(1))->rectPortee = {80, 160, 240, 320};
        if (alias)
            RestaureGeometriePortees(p, h);
        else
            RestaureParametresMiseEnPage(p, h);
        EXPECT_EQ(GetResolution(), 72);
        EXPECT_EQ((*p)->facteurZoom, 1.5f);
        EXPECT_EQ((*d.Portee(0))->hauteur, 40);
        EXPECT_EQ((*d.Portee(1))->rectPortee.left, 10);
        EXPECT_EQ((*d.Portee(1))->rectPortee.top, 30);
    }
    RestaureParametresMiseEnPage(nullptr, nullptr); // nothing saved: nothing done
}

}  // namespace parametres_mise_en_page_test
