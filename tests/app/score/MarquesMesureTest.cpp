// Marks placed on bars: dragging keeps the offsets in a signed byte, a
// graphic object scales within its bounds, removing the last mark frees the
// bar's slot.
#include "AttributsElement.h"
#include "ClicPartitionTestSupport.h"
#include "MarquesMesure.h"
#include "MesuresPortee.h"
#include "SMARQUES.h"
#include "MarquesMesureTestSupport.h"

#include <gtest/gtest.h>

namespace marques_mesure_test {

using marques_mesure_support::PoseMarques;
using marques_mesure_support::Record;

// Horizontal movement is added to the first offset and vertical movement is subtracted from the
// second: 10 + 7 = 17, and -5 - 3 = -8. Both stop at 127 and -127, so -128 is never expected even
// though a signed byte could hold it.
TEST(MarquesMesure, ADragStopsTheOffsetsAtASignedByte)
{
    struct Cas {
        int32_t a0, b0, dx, dy;
        int a, b;
    };
    const Cas cas[] = {
        {10, -5, 7, 3, 17, -8},
        {10, 10, 1000, -1000, 127, 127},
        {-10, 0, -1000, 1000, -127, -127},
        {120, -120, 7, 7, 127, -127},
    };
    for (const Cas &c : cas) {
        MarqueElement m;
        InitMarque(&m, 40);
        DeplaceMarqueMesure(&m, c.a0, c.b0, c.dx, c.dy);
        // The casts read the stored bytes as signed, so a byte of 0xF8 compares as -8 rather than
        // 248.
        EXPECT_EQ((int8_t)m.octetA, c.a) << c.dx;
        EXPECT_EQ((int8_t)m.octetB, c.b) << c.dy;
    }
}

TEST(MarquesMesure, AGraphicObjectScalesWithinItsBounds)
{
    EXPECT_FLOAT_EQ(EchelleMarqueGlissee(50, 100), 0.5f);
    // A negative or zero size gives a tiny positive scale instead of 0 or a mirrored object. At
    // the other end, 900 / 100 = 9 is held to 2.
    EXPECT_FLOAT_EQ(EchelleMarqueGlissee(-40, 100), 1e-08f);
    EXPECT_FLOAT_EQ(EchelleMarqueGlissee(0, 100), 1e-08f);
    EXPECT_FLOAT_EQ(EchelleMarqueGlissee(900, 100), 2.0f);
    // An object without height cannot be measured: the largest scale.
    EXPECT_FLOAT_EQ(EchelleMarqueGlissee(10, 0), 2.0f);
}

TEST(MarquesMesure, RemovingTheLastMarkFreesTheBarsSlot)
{
    DocumentClicPartition f(4, 1);
    PorteeHdl p = f.Portee(0);
    const int16_t slot = PoseMarques(p, 2, {40, 41});
    EXPECT_FALSE(RetireMarqueMesurePortee(p, 1, 0)) << "no record at bar 1";
    EXPECT_FALSE(RetireMarqueMesurePortee(p, 2, 5)) << "no such mark";
    ASSERT_TRUE(RetireMarqueMesurePortee(p, 2, 0));
    ASSERT_EQ(Record(p, 2)->attributs, slot);
    const AttributsElement *a = &((const AttributsElement *)*(*p)->attributs)[slot];
    ASSERT_EQ(GetNbMarques(a->marques), 1);
    // The remaining mark has moved down to index 0, so indices taken before a removal no longer
    // hold.
    EXPECT_EQ(((const MarqueElement *)*a->marques)[0].genre, 41);

    ASSERT_TRUE(RetireMarqueMesurePortee(p, 2, 0));
    ASSERT_NE(Record(p, 2), nullptr);
    // The bar record itself survives; only its slot number becomes 0xFFFF.
    EXPECT_EQ(Record(p, 2)->attributs, (uint16_t)0xFFFF);
    EXPECT_EQ(AlloueAttributsElement(p), slot) << "the slot is free again";
    EXPECT_FALSE(RetireMarqueMesurePortee(p, 2, 0));
}

}  // namespace marques_mesure_test
