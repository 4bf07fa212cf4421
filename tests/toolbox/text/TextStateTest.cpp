// The port's text state: each setter's value in the port and the opcode it
// records into a legacy picture, the saved state that suspends recording,
// and the standard font of a theme without fonts.
#include "TextState.h"

#include "FontRegistry.h"
#include "FontSettings.h"
#include "LegacyPort.h"
#include "PictureBytes.h"
#include "Pictures.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string.h>
#include <vector>

namespace text_state_test {

namespace {

class TextState : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    Handle pic = nullptr;
    void SetUp() override
    {
        port = OpenLegacyPort(20, 10);
        ASSERT_NE(port, nullptr);
        Rect frame = {0, 0, 10, 20};
        pic = OpenPicture(&frame);
        ASSERT_NE(pic, nullptr);
    }
    void TearDown() override
    {
        if (port && port->picSave)
            ClosePicture();
        if (pic)
            KillPicture(pic);
        CloseLegacyPort(port);
        TeloDisposeFontList();
    }
    std::vector<uint8_t> Actions() { return RecordedActionBytes(pic); }
};

std::vector<uint8_t> Bytes(std::initializer_list<int> list)
{
    std::vector<uint8_t> v;
    for (int b : list)
        v.push_back((uint8_t)b);
    return v;
}

} // namespace

// The recorded size is rounded half away from zero, and a positive size
// never records less than 1; the port keeps the float.
TEST_F(TextState, SizesAreRecordedRoundedAndStoredExactly)
{
    struct Case {
        float size;
        int16_t recorded;
    } cases[] = {{0.3f, 1}, {11.5f, 12}, {-2.5f, -3}, {9.0f, 9}};
    for (const Case &c : cases) {
        ClosePicture();
        KillPicture(pic);
        port->txSize = 77; // unlike every case, so nothing is left out as a repeat
        Rect frame = {0, 0, 10, 20};
        pic = OpenPicture(&frame);
        TextSize(c.size);
        EXPECT_FLOAT_EQ(port->txSize, c.size);
        std::vector<uint8_t> a = Actions();
        ASSERT_EQ(a.size(), 4u) << c.size;
        EXPECT_EQ(a[1], kTeloPicTxSize);
        int16_t v;
        memcpy(&v, &a[2], 2);
        EXPECT_EQ(v, c.recorded) << c.size;
    }
}

// The application font 1 is stored as 3; a font with a name records the
// FontName action (data length = name length + 3, ID, name) before TxFont.
TEST_F(TextState, ApplicationFontIsStoredAsThreeAndRecordsItsName)
{
    auto rec = std::make_unique<TeloFontRec>();
    memset(rec.get(), 0, sizeof *rec);
    rec->id = 0xFFFF;
    strcpy(rec->name, "Appl Sans");
    TeloAddFont(rec.get());
    ASSERT_TRUE(TeloAddDefaultFont(3, "Appl Sans"));
    Str255 name;
    GetFontName(3, name);
    ASSERT_EQ(name[0], 9);

    TextFont(1);
    EXPECT_EQ(port->txFont, 3);
    // 00 2C, length 12, ID 3, 9 "Appl Sans" (16 bytes, so no pad byte),
    // then 00 03 and the ID; operands in host order.
    std::vector<uint8_t> want = Bytes({0x00, 0x2C, 12, 0, 3, 0, 9});
    for (char c : std::string("Appl Sans"))
        want.push_back((uint8_t)c);
    std::vector<uint8_t> tail = Bytes({0x00, 0x03, 3, 0});
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(Actions(), want);
}

TEST_F(TextState, SettersRecordTheirOpcodes)
{
    TextFace(2);
    TextMode(1);
    SpaceExtra(0x18000);
    TextAttrib(7);
    TeloSetFontRatio(1.5f);
    EXPECT_EQ(port->txFace, 2);
    EXPECT_EQ(port->txMode, 1);
    EXPECT_EQ(port->spExtra, 0x18000u);
    EXPECT_EQ(port->txAttrib, 7);
    // face: 00 04 02 + pad; mode: 00 05 01 00; extra: 00 06 and four bytes;
    // attribute: 00 1C 07 00; ratio: 00 10, numerator (v 1000, h 1500),
    // denominator (v 1000, h 1000).
    EXPECT_EQ(Actions(), Bytes({0x00, 0x04, 2, 0, 0x00, 0x05, 1, 0, 0x00, 0x06, 0x00, 0x80, 0x01, 0x00, 0x00, 0x1C,
                                7, 0, 0x00, 0x10, 0xE8, 0x03, 0xDC, 0x05, 0xE8, 0x03, 0xE8, 0x03}));
    TeloSetFontRatio(1.0f);
    EXPECT_FLOAT_EQ(TeloGetCurrentFontRatio(), 1.0f);
}

// Saving the state suspends recording until it is restored; the restore
// records what it sets only when recording at that moment.
TEST_F(TextState, SavedStateSuspendsRecordingAndRestoresTheValues)
{
    port->txFont = 0;
    port->txSize = 10.7f;
    port->txFace = 1;
    A_TextState state;
    A_GetTextState(&state);
    EXPECT_EQ(state.size, 10);
    EXPECT_EQ(state.picSave, pic);
    EXPECT_EQ(port->picSave, nullptr);
    TextSize(30);
    TextFace(4);
    A_SetTextState(&state);
    EXPECT_EQ(port->picSave, pic);
    EXPECT_FLOAT_EQ(port->txSize, 10.0f);
    EXPECT_EQ(port->txFace, 1);
    EXPECT_TRUE(Actions().empty());
}

TEST_F(TextState, WithoutAPortTheStateOpensATemporaryOne)
{
    _SetPort(nullptr);
    A_TextState state;
    A_GetTextState(&state);
    EXPECT_EQ(state.font, -1);
    EXPECT_EQ(state.size, -1);
    ASSERT_NE(state.tempPort, nullptr);
    EXPECT_EQ(qd.thePort, state.tempPort);
    A_SetTextState(&state);
    EXPECT_EQ(state.tempPort, nullptr);
    _SetPort(port);
}

TEST_F(TextState, ThemeWithoutASystemFontGivesFontZero)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(TeloGetStdFont(), 0);
    EXPECT_EQ(TeloGetStdFont(), 0); // kept: no second message
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TeloGetThemeFontNumber err\n");
    TeloFreeFontIds();
}

}  // namespace text_state_test
