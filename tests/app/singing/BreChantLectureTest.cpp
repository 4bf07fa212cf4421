// A change of the score's timing marks its sung staves for singing again:
// each sung staff loses its rendered mark, gets the stale mark and is
// marked modified; the other staves are left as they were.
#include "BreChantLecture.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ModeleTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

namespace bre_chant_lecture_test {

TEST(BreChantLecture, OnlyTheSungStavesBecomeStale)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 3);
    ASSERT_NE(partition, nullptr);
    doc->partitionCourante = partition;
    for (int16_t i = 0; i < 3; i++) {
        PorteeHdl p = GetPortee(partition, i);
        (*p)->chantRendu = 1;
        (*p)->chantPerime = 0;
        (*p)->modifiee = 0;
    }
    EXPECT_FALSE(InvalideChantPartition(partition)) << "no staff is sung";
    EXPECT_EQ((*GetPortee(partition, 0))->chantRendu, 1);

    (*GetPortee(partition, 1))->chantee = 1;
    EXPECT_TRUE(InvalideChantPartition(partition));
    for (int16_t i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        PorteeHdl p = GetPortee(partition, i);
        const bool chantee = i == 1;
        EXPECT_EQ((*p)->chantRendu, chantee ? 0 : 1);
        EXPECT_EQ((*p)->chantPerime, chantee ? 1 : 0);
        EXPECT_EQ((*p)->modifiee, chantee ? 1 : 0);
    }
    EXPECT_FALSE(InvalideChantPartition(nullptr));
    LibereDocumentNatif(doc);
}

}  // namespace bre_chant_lecture_test
