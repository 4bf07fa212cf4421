// The print preview's zoom: the command keys and the wheel keep it inside
// its bounds (coordinates on screen are 16-bit), Command-0 puts it back to
// 100 %, and other command keys are taken without effect.
#include "BreApercu.h"

#include <gtest/gtest.h>

namespace bre_apercu_test {

namespace {

EventRecord Touche(char c, uint16_t modificateurs)
{
    EventRecord e = {};
    e.what = keyDown;
    e.message = (uint8_t)c;
    e.modifiers = modificateurs;
    return e;
}

TEST(ZoomApercu, KeysAndWheelStayWithinBounds)
{
    SetZoomApercu(1.0f);
    EventRecord plus = Touche('+', cmdKey);
    for (int i = 0; i < 100; i++)
        EXPECT_TRUE(ToucheZoomApercu(&plus));
    EXPECT_FLOAT_EQ(GetZoomApercu(), kZoomApercuMax) << "'+' stops where the wheel does";

    EventRecord zero = Touche('0', cmdKey);
    EXPECT_TRUE(ToucheZoomApercu(&zero));
    EXPECT_FLOAT_EQ(GetZoomApercu(), 1.0f);

    EventRecord moins = Touche('-', cmdKey);
    for (int i = 0; i < 40; i++)
        ToucheZoomApercu(&moins);
    EXPECT_LE(GetZoomApercu(), 0.11f);
    EXPECT_GT(GetZoomApercu(), 0.0f) << "'-' lowers it only while above 0.1";

    // The wheel: 0.02 a step, within 0.5 .. 4.0 whatever the start.
    MoletteApercu(1);
    EXPECT_FLOAT_EQ(GetZoomApercu(), kZoomApercuMin);
    MoletteApercu(10);
    EXPECT_NEAR(GetZoomApercu(), 0.7f, 1e-5);
    MoletteApercu(1000);
    EXPECT_FLOAT_EQ(GetZoomApercu(), kZoomApercuMax);
    MoletteApercu(-1000);
    EXPECT_FLOAT_EQ(GetZoomApercu(), kZoomApercuMin);
    MoletteApercu(0);
    EXPECT_FLOAT_EQ(GetZoomApercu(), kZoomApercuMin);

    // Keys without Command are the dialog's; other command keys are taken.
    EventRecord lettre = Touche('a', 0);
    EXPECT_FALSE(ToucheZoomApercu(&lettre));
    EventRecord autre = Touche('k', cmdKey);
    EXPECT_TRUE(ToucheZoomApercu(&autre));
    EXPECT_FLOAT_EQ(GetZoomApercu(), kZoomApercuMin);
    SetZoomApercu(1.0f);
}

} // namespace

}  // namespace bre_apercu_test
