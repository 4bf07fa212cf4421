// DrawChar and DrawText: the text actions recorded while a legacy picture
// is open, with the pen moved by the bitmap widths. Drawn text is the
// port text layer's (tests/platform/WinterSysTextTest).
#include "PictureBytes.h"
#include "BitmapFonts.h"
#include "DrawText.h"
#include "LegacyPort.h"
#include "Pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace draw_text_test {

namespace {

// A 3-row font: 'i' is column 0 of the strike (advance 2); 'j' is marked
// missing and the missing glyph is empty.
const uint8_t kStrike[3][2] = {{0xA8, 0}, {0xA8, 0}, {0x90, 0}};
const uint16_t kLoc[] = {0, 1, 4, 4};
const uint8_t kOw[] = {0, 2, 0xFF, 0xFF, 0, 4};

class Text : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    void SetUp() override
    {
        port = OpenLegacyPort(10, 4);
        ASSERT_NE(port, nullptr);
        fonteAct = {};
        fonteAct.firstChar = 'i';
        fonteAct.lastChar = 'j'; // 'j' missing; the missing glyph is empty
        fonteAct.ascent = 3;
        fonteAct.descent = 0;
        fonteAct.rowWords = 1;
        fonteAct.fontSize = fonteAct.requestedSize = 9;
        fonteAct.strike = &kStrike[0][0];
        fonteAct.locTable = kLoc;
        fonteAct.owTable = kOw;
        port->txSize = 9;
    }
    void TearDown() override
    {
        fonteAct = {};
        CloseLegacyPort(port);
    }
    std::string Art() { return PortArt(port, 10, 4); }
};

} // namespace

TEST_F(Text, RecordingSplitsLongRunsAndOnlyMovesThePen)
{
    Rect frame = {0, 0, 10, 10};
    Handle pic = OpenPicture(&frame);
    ASSERT_NE(pic, nullptr);
    _MoveTo(2, 3);
    std::string text(300, 'i');
    _DrawText(text.data(), 0, (int16_t)text.size());
    EXPECT_EQ(port->pnLoc.h, 2 + 300 * 2);
    DrawChar('i');
    EXPECT_EQ(port->pnLoc.h, 2 + 301 * 2);
    ClosePicture();
    EXPECT_EQ(Art(), ArtOf({"..........", "..........", "..........", ".........."}));

    // The move records nothing; then 0x00 0x28, v 3, h 2, 255, bytes; then at
    // the next even offset 0x00 0x29, offset 0, 45, bytes; then the DrawChar
    // action with the pen at h 602.
    const uint8_t *a = RecordedActions(pic);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[1], kTeloPicLongText);
    int16_t v, h;
    memcpy(&v, a + 2, 2);
    memcpy(&h, a + 4, 2);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(a[6], 255);
    const uint8_t *b = a + 2 + 4 + 1 + 255; // 262 bytes, already even
    EXPECT_EQ(b[1], kTeloPicDHText);
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(b[3], 45);
    const uint8_t *c = b + 2 + 1 + 1 + 45 + 1; // padded to an even offset
    EXPECT_EQ(c[1], kTeloPicLongText);
    memcpy(&h, c + 4, 2);
    EXPECT_EQ(h, 602);
    EXPECT_EQ(c[6], 1);
    EXPECT_EQ(c[7], 'i');
    EXPECT_EQ(PictureEnd(pic), c + 8);
    KillPicture(pic);
}

}  // namespace draw_text_test
