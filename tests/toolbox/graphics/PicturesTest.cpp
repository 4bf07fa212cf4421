// Legacy picture recording: the header and end of a picture, a picture
// that cannot grow, lines after pen moves, the attribute settings left out
// when they repeat, picture comments and the opacity comments, the float
// picture handed over in float mode, and the Unicode alternate text.
#include "AllocationFailures.h"
#include "ColorManager.h"
#include "FontSettings.h"
#include "LegacyPort.h"
#include "Offscreen.h"
#include "PictureBytes.h"
#include "FPictRecord.h"
#include "Pictures.h"
#include "Shapes.h"

#include <gtest/gtest.h>

#include <vector>

namespace pictures_test {

namespace {

typedef std::vector<uint8_t> Bytes;

class Pictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        port = OpenLegacyPort(64, 48);
        ASSERT_NE(port, nullptr);
    }
    void TearDown() override
    {
        if (port && port->picSave)
            ClosePicture();
        KillPicture(pic);
        CloseLegacyPort(port);
    }
    void Open()
    {
        Rect frame = {0, 0, 48, 64};
        pic = OpenPicture(&frame);
        ASSERT_NE(pic, nullptr);
    }
    Bytes Drawn() const { return RecordedActionBytes(pic); }
    Bytes All() const { return Bytes((uint8_t *)*pic, (uint8_t *)*pic + GetTailleHandle(pic)); }
    GrafPort *port = nullptr;
    Handle pic = nullptr;
};

std::vector<uint8_t> Slice(const Bytes &b, size_t at, size_t n)
{
    return at + n <= b.size() ? Bytes(b.begin() + (long)at, b.begin() + (long)(at + n)) : Bytes();
}

} // namespace

// Frame top 0, left 0, bottom 48, right 64: size 64 (40 00), the frame in
// host order, the version opcode and word, the header opcode 0C00 with 24
// zero bytes, default highlight, the white background (0x1B), the wide-open
// clip region of 10 bytes (-32767 is 01 80, 32767 FF 7F) and the end.
TEST_F(Pictures, EmptyPictureHoldsItsHeaderBackgroundClipAndEnd)
{
    Open();
    EXPECT_LT(port->pnVis, 0) << "a recording port hides its pen";
    ClosePicture();
    EXPECT_EQ(port->pnVis, 0);
    EXPECT_EQ(port->picSave, nullptr);
    Bytes want = {0x40, 0x00, 0, 0, 0, 0, 0x30, 0x00, 0x40, 0x00, 0x00, 0x11, 0xCA, 0xFE, 0x0C, 0x00};
    want.resize(40, 0);
    Bytes tail = {0x00, 0x1E, 0x00, 0x1B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 0x0A, 0x00,
                  0x01, 0x80, 0x01, 0x80, 0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0xFF};
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(All(), want);
    // Nothing open: closing again changes nothing.
    ClosePicture();
    EXPECT_EQ(GetTailleHandle(pic), 64);
}

// When growing fails at any point, the picture is cut back to its header
// and the end opcode: 42 bytes, 00 FF at 40, the size word 42.
TEST_F(Pictures, PictureThatCannotGrowKeepsOnlyItsHeader)
{
    int runs = ForEachAllocationFailure(
        [&] {
            Rect frame = {0, 0, 48, 64};
            pic = OpenPicture(&frame);
            Rect r = {2, 2, 6, 6};
            PaintRect(&r);
            _MoveTo(1, 1);
            _LineTo(9, 9);
            ClosePicture();
        },
        [&](int k, bool reached) {
            EXPECT_EQ(port->pnVis, 0);
            if (!pic) // the header itself could not be made
                return;
            Bytes all = All();
            if (reached) {
                ASSERT_EQ(all.size(), 42u) << k;
                EXPECT_EQ(Slice(all, 40, 2), Bytes({0x00, 0xFF})) << k;
                EXPECT_EQ(Slice(all, 0, 2), Bytes({42, 0})) << k;
                EXPECT_EQ(Slice(all, 10, 4), Bytes({0x00, 0x11, 0xCA, 0xFE})) << k;
            } else {
                EXPECT_GT(all.size(), 64u);
            }
            KillPicture(pic);
            pic = nullptr;
        },
        kEveryLaterAllocation);
    EXPECT_GE(runs, 2);
}

// A move writes nothing; the first line after it carries its start (0x20,
// pen v 20 h 10, end v 40 h 30), the next one only its end (0x21).
TEST_F(Pictures, LinesAfterAMoveCarryTheirStart)
{
    Open();
    _MoveTo(10, 20);
    _LineTo(30, 40);
    _LineTo(50, 20);
    ClosePicture();
    Bytes want = {0x00, 0x20, 0x14, 0x00, 0x0A, 0x00, 0x28, 0x00, 0x1E, 0x00,
                  0x00, 0x21, 0x14, 0x00, 0x32, 0x00};
    EXPECT_EQ(Drawn(), want);
    EXPECT_EQ(RecordedActions(pic), (const uint8_t *)*pic + 62);
}

// Settings that repeat what the picture holds are left out; an RGB colour
// makes the next classic colour be written again.
TEST_F(Pictures, RepeatedSettingsAreRecordedOnce)
{
    Open();
    PenPat(&qd.gray);
    PenPat(&qd.gray);
    PenPat(&qd.black);
    ForeColor(kTeloBlackColor);
    ForeColor(kTeloBlackColor);
    RGBColor red = {0xFFFF, 0, 0};
    RGBForeColor(&red);
    ForeColor(kTeloBlackColor);
    ClosePicture();
    Bytes d = Drawn();
    Bytes want = {0x00, 0x09};
    want.insert(want.end(), qd.gray.pat, qd.gray.pat + 8);
    want.insert(want.end(), {0x00, 0x09});
    want.insert(want.end(), qd.black.pat, qd.black.pat + 8);
    want.insert(want.end(), {0x00, 0x0E, 33, 0, 0, 0, 0x00, 0x1A, 0xFF, 0xFF, 0, 0, 0, 0, 0x00, 0x0E, 33, 0, 0, 0});
    EXPECT_EQ(d, want);
}

// The opacity setters write comment 5480 (68 15) or 5481 with one byte
// and leave the field alone while the current port records (each odd
// length padded before the next opcode); otherwise
// they set the field.
TEST_F(Pictures, OpacityIsACommentWhileRecording)
{
    Open();
    TeloSetPortOpacity(port, 128);
    TeloSetBackOpacity(0x1FF);
    EXPECT_EQ(TeloGetPortOpacity(port), 255);
    EXPECT_EQ(TeloGetBackOpacity(), 255);
    ClosePicture();
    Bytes want = {0x00, 0xA1, 0x68, 0x15, 0x01, 0x00, 0x80, 0x00, 0x00, 0xA1, 0x69, 0x15, 0x01, 0x00, 0xFF, 0x00};
    EXPECT_EQ(Drawn(), want);
    TeloSetOpacity(40);
    EXPECT_EQ(TeloGetOpacity(), 40);
    TeloSetPortBackOpacity(port, 7);
    EXPECT_EQ(TeloGetPortBackOpacity(port), 7);
    EXPECT_EQ(TeloGetPortOpacity(nullptr), 255);
    TeloSetPortOpacity(nullptr, 3); // ignored
    _SetPort(nullptr);
    EXPECT_EQ(TeloGetOpacity(), 255);
    EXPECT_EQ(TeloGetBackOpacity(), 255);
    _SetPort(port);
}

// PenNormal records the pen's size, mode and pattern, then its opacity as
// the same comment.
TEST_F(Pictures, PenNormalRecordsItsOpacityComment)
{
    Open();
    PenNormal();
    ClosePicture();
    Bytes want = {0x00, 0x07, 1, 0, 1, 0, 0x00, 0x08, 8, 0, 0x00, 0x09};
    want.insert(want.end(), 8, 0xFF);
    want.insert(want.end(), {0x00, 0xA1, 0x68, 0x15, 0x01, 0x00, 0xFF, 0x00});
    EXPECT_EQ(Drawn(), want);
}

namespace {
int sCommentCalls = 0;
void CountComment(int16_t, int16_t, Handle) { sCommentCalls++; }
} // namespace

// A short comment is the kind alone (0xA0); a long one carries its size
// and data (0xA1), and what follows an odd length starts at an even
// offset. With a comment procedure installed the library writes nothing.
TEST_F(Pictures, CommentsAndTheCommentProcedure)
{
    Open();
    PicComment(300, 0, nullptr);
    Handle data = NewHandleMem(3, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*data, "abc", 3);
    PicComment(301, 3, data);
    PicComment(302, 4, data); // more than the handle holds: refused
    PenMode(kTeloPatCopy + 1);
    CQDProcs procs = {};
    SetStdCProcs(&procs);
    EXPECT_EQ(procs.commentProc, StdComment);
    procs.commentProc = CountComment;
    SetPortGrafProcs(port, &procs);
    EXPECT_EQ(GetPortGrafProcs(port), &procs);
    PicComment(303, 3, data);
    EXPECT_EQ(sCommentCalls, 1);
    SetPortGrafProcs(port, nullptr);
    ClosePicture();
    DisposeHandleMem(data);
    Bytes want = {0x00, 0xA0, 0x2C, 0x01, 0x00, 0xA1, 0x2D, 0x01, 0x03, 0x00, 'a', 'b', 'c', 0x00, 0x00, 0x08, 9, 0};
    EXPECT_EQ(Drawn(), want);
}

// The UTF-16 form of a text: comment 5478 (66 15), size 2 x count + 2, the
// value, then the code units in host order.
TEST_F(Pictures, UnicodeAlternateText)
{
    Open();
    const uint16_t units[2] = {0x00E9, 0x263A};
    TeloCollectUnicodeAlternateText(units, 2, -1);
    ClosePicture();
    Bytes want = {0x00, 0xA1, 0x66, 0x15, 0x06, 0x00, 0xFF, 0xFF, 0xE9, 0x00, 0x3A, 0x26};
    EXPECT_EQ(Drawn(), want);
    TeloCollectUnicodeAlternateText(units, 2, 0); // nothing open: nothing written
}

// With the legacy switch clear the picture is a float picture; comments and
// the QuickDraw recorder leave it alone and closing gives the pen back.
TEST_F(Pictures, FloatModeHandsOverToTheFloatPicture)
{
    EXPECT_EQ(TeloSetQDLegacy(0), 1);
    Open();
    EXPECT_EQ(memcmp(*pic, "FPCT", 4), 0);
    EXPECT_FALSE(TeloIsQDLegacyPicHandle(pic));
    Size size = GetTailleHandle(pic);
    PicComment(300, 0, nullptr);
    TeloSetPortOpacity(port, 9);
    EXPECT_EQ(port->fgOpacity, 9);
    EXPECT_EQ(GetTailleHandle(pic), size);
    ClosePicture();
    EXPECT_EQ(port->picSave, nullptr);
    EXPECT_EQ(port->pnVis, 0);
    EXPECT_EQ(TeloSetQDLegacy(1), 0);
}

// The scaled text call stretches the font ratio only while it draws, and a
// damaged scaling (a zero factor) neither divides by zero nor sticks.
TEST_F(Pictures, ScaledTextRestoresSizeAndRatio)
{
    EXPECT_FLOAT_EQ(TeloGetCurrentFontRatio(), 1.0f);
    TeloSetCurrentFontRatio(0.0f);
    EXPECT_FLOAT_EQ(TeloGetCurrentFontRatio(), 1.0f);
    port->txSize = 10;
    TeloSetCurrentFontRatio(2.0f);
    const Point cases[][2] = {{{2, 3}, {1, 2}}, {{0, 3}, {1, 2}}, {{2, 0}, {1, 2}}, {{2, 3}, {0, 0}}};
    for (const auto &c : cases) {
        StdText(2, "ab", c[0], c[1]);
        EXPECT_FLOAT_EQ(TeloGetCurrentFontRatio(), 2.0f);
        EXPECT_EQ(port->txSize, 10);
    }
    TeloSetCurrentFontRatio(0.0f);
}

}  // namespace pictures_test
