// The QuickDraw picture player: a recorded picture plays the same before
// and after conversion and scales with its destination; lines, refused
// shapes, Bezier comment blocks, short lines and unknown opcodes; pictures
// of a multiple of 64 KB; and damaged pictures, which must play cleanly.
#include "CopyBits.h"
#include "DrawText.h"
#include "LegacyPort.h"
#include "PictBuilder.h"
#include "PictPlayer.h"
#include "PixelTestSupport.h"
#include "Pictures.h"
#include "Shapes.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace pict_player_test {

namespace {

struct Entry {
    std::string tag;
    std::vector<float> nums; // coordinates only

    bool operator==(const Entry &o) const { return tag == o.tag && nums == o.nums; }
};

struct Log {
    std::vector<Entry> entries;
    uint32_t refuse = 0; // shape kinds the shape callback refuses
    std::vector<float> limits;
    std::vector<int32_t> counts;

    std::vector<Entry> Tagged(const std::string &prefix) const
    {
        std::vector<Entry> out;
        for (const Entry &e : entries)
            if (e.tag.compare(0, prefix.size(), prefix) == 0)
                out.push_back(e);
        return out;
    }
};

Boolean OnLine(void *user, const float *line, const float *, const Pattern *, int16_t, const float *)
{
    ((Log *)user)->entries.push_back({"L", {line[0], line[1], line[2], line[3]}});
    return true;
}

Boolean OnShape(void *user, int32_t kind, int32_t verb, const void *geometry, const float *, const float *,
                const Pattern *, int16_t, const float *, const void *)
{
    Log *log = (Log *)user;
    Entry e = {"S" + std::to_string(kind) + "/" + std::to_string(verb), {}};
    if (kind == kTeloShapeRect || kind == kTeloShapeOval || kind == kTeloShapeRoundRect || kind == kTeloShapeArc) {
        const FRect *r = (const FRect *)geometry;
        e.nums = {r->left, r->top, r->right, r->bottom};
    } else if (kind == kTeloShapeBezier) {
        const BzPath *p = (const BzPath *)geometry;
        log->limits.push_back(p->miterLimit);
        log->counts.push_back(p->count);
        for (int32_t i = 0; i < p->count; i++) {
            const BzPoint &pt = ((const BzPoint *)*p->points)[i];
            e.nums.push_back(pt.x);
            e.nums.push_back(pt.y);
        }
    }
    log->entries.push_back(e);
    return !(log->refuse & (1u << kind));
}

void OnText(void *user, const char *text, int32_t length, int16_t, int16_t, int16_t, const float *, const float *,
            Boolean, float x, float y, float, float, float, float)
{
    ((Log *)user)->entries.push_back({"T" + std::string(text, (size_t)length), {x, y}});
}

void OnBits(void *user, GrafPort *image, const FRect *, const FRect *dst, float hRes, float)
{
    Rect r = image->portRect;
    char tag[64];
    snprintf(tag, sizeof tag, "B%dx%d@%g", r.right - r.left, r.bottom - r.top, hRes);
    ((Log *)user)->entries.push_back({tag, {dst->left, dst->top, dst->right, dst->bottom}});
}

Log Play(Handle pic, const FRect *dst, uint32_t refuse = 0)
{
    Log log;
    log.refuse = refuse;
    TeloBrowsePictureQDLegacy(pic, dst, &log, nullptr, nullptr, OnLine, nullptr, OnShape, OnText, OnBits);
    return log;
}

Handle Copy(Handle h)
{
    Handle c = NewHandleMem(GetTailleHandle(h), TELO_FOURCC('t', 'c', 'p', 'y'));
    memcpy(*c, *h, (size_t)GetTailleHandle(h));
    return c;
}

std::vector<uint8_t> BytesOf(Handle h) { return std::vector<uint8_t>((uint8_t *)*h, (uint8_t *)*h + GetTailleHandle(h)); }

// The 64 x 48 source of the recorded CopyBits: colour bands.
GrafPort *SourceImage()
{
    GrafPort *src = NewOffscreen(64, 48);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++)
            Set(src, x, y, Px{(uint8_t)(x * 4), (uint8_t)(y * 5), (uint8_t)(x < 32 ? 200 : 40), 255});
    return src;
}

class PictPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        port = OpenLegacyPort(64, 48);
        ASSERT_NE(port, nullptr);
    }
    void TearDown() override
    {
        for (Handle h : pics)
            DisposeHandleMem(h);
        CloseLegacyPort(port);
    }
    // A rectangle, an oval, a move and a line, pen 3, "Hi" and a 64 x 48 image.
    Handle Recorded()
    {
        Rect frame = R(0, 0, 64, 48);
        Handle pic = OpenPicture(&frame);
        EXPECT_NE(pic, nullptr);
        PenSize(3, 3);
        Rect box = R(4, 6, 30, 20), oval = R(34, 6, 60, 26);
        _FrameRect(&box);
        PaintOval(&oval);
        _MoveTo(5, 40);
        _LineTo(50, 40);
        _MoveTo(10, 30);
        _DrawText("Hi", 0, 2);
        GrafPort *src = SourceImage();
        Rect all = R(0, 0, 64, 48);
        CopyBits(&src->portBits, &port->portBits, &all, &all, srcCopy, nullptr);
        TeloClosePortOffscreen(src);
        _SetPort(port);
        ClosePicture();
        pics.push_back(pic);
        return pic;
    }
    Handle Keep(Handle h)
    {
        pics.push_back(h);
        return h;
    }
    GrafPort *port = nullptr;
    std::vector<Handle> pics;
};

} // namespace

TEST_F(PictPlayer, RecordedPictureIsTheSameConvertedAndScalesWithItsDestination)
{
    Handle pic = Recorded();
    Log host = Play(pic, nullptr);
    Handle converted = Keep(Copy(pic));
    ASSERT_TRUE(CvtPict2MacPict(converted, 0));
    EXPECT_EQ(BytesOf(converted)[13], 0xFF); // standard now
    Log standard = Play(converted, nullptr);
    EXPECT_EQ(host.entries, standard.entries);

    // Rectangle (closed frame), oval (paint), the move and line as one line
    // callback from the first to the second point, the text and the image.
    std::vector<Entry> lines = host.Tagged("L");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].nums, (std::vector<float>{5, 40, 50, 40}));
    ASSERT_EQ(host.Tagged("S0/5").size(), 1u);
    EXPECT_EQ(host.Tagged("S0/5")[0].nums, (std::vector<float>{4, 6, 30, 20}));
    ASSERT_EQ(host.Tagged("S3/1").size(), 1u);
    ASSERT_EQ(host.Tagged("THi").size(), 1u);
    EXPECT_EQ(host.Tagged("THi")[0].nums, (std::vector<float>{10, 30}));
    ASSERT_EQ(host.Tagged("B64x48@72").size(), 1u);

    // Twice the frame doubles every coordinate.
    FRect twice = {0, 0, 128, 96};
    Log doubled = Play(pic, &twice);
    ASSERT_EQ(doubled.entries.size(), host.entries.size());
    for (size_t i = 0; i < host.entries.size(); i++) {
        EXPECT_EQ(doubled.entries[i].tag, host.entries[i].tag);
        std::vector<float> want = host.entries[i].nums;
        for (float &v : want)
            v *= 2;
        EXPECT_EQ(doubled.entries[i].nums, want) << host.entries[i].tag;
    }
}

TEST_F(PictPlayer, RefusedRectangleComesBackAsAFivePointPath)
{
    PictBuilder b(0, 0, 100, 100);
    b.RectOp(0x31, 10, 20, 30, 40);
    Handle pic = Keep(b.Finish());
    Log log = Play(pic, nullptr, 1u << kTeloShapeRect);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].tag, "S0/1");
    EXPECT_EQ(log.entries[1].tag, "S6/1");
    ASSERT_EQ(log.counts.size(), 1u);
    EXPECT_EQ(log.counts[0], 5);
    EXPECT_FLOAT_EQ(log.limits[0], 1.5f);
    EXPECT_EQ(log.entries[1].nums, (std::vector<float>{10, 20, 30, 20, 30, 40, 10, 40, 10, 20}));
}

// A Bezier comment block: the path arrives as kind 6, the lines that follow
// (the same path drawn with QuickDraw) are not drawn, other shapes are.
TEST_F(PictPlayer, LinesInsideABezierBlockAreSkipped)
{
    PictBuilder b(0, 0, 100, 100);
    // Fill kind 1 (frame), cap 0, join 0, limit 1.5, two points: in, anchor, out.
    b.LongComment(kTeloCommentBezierPath, "START 1 0 0 1.5 2 0 0 0 0 0 0 10 10 10 10 10 10 ");
    b.Op(0x20);
    for (int v : {0, 0, 10, 10})
        b.W(v);
    b.RectOp(0x30, 1, 2, 3, 4);
    b.LongComment(kTeloCommentBezierPath, "STOP");
    b.Op(0x20);
    for (int v : {5, 5, 6, 6})
        b.W(v);
    Handle pic = Keep(b.Finish());
    Log log = Play(pic, nullptr);
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[0].tag, "S6/0");
    EXPECT_EQ(log.entries[0].nums, (std::vector<float>{0, 0, 10, 10}));
    EXPECT_EQ(log.entries[1].tag, "S0/5");
    EXPECT_EQ(log.entries[2].tag, "L");
}

TEST_F(PictPlayer, ShortLineFromMovesBySignedBytes)
{
    PictBuilder b(0, 0, 100, 100);
    b.Op(0x20);
    for (int v : {10, 10, 20, 20}) // v, h of each point
        b.W(v);
    b.Op(0x23);
    b.Byte(0xFF); // dh -1
    b.Byte(0x00);
    Handle pic = Keep(b.Finish());
    Log log = Play(pic, nullptr);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[1].nums, (std::vector<float>{20, 20, 19, 20}));
}

TEST_F(PictPlayer, UnknownOpcodeEndsWithItsNumberAndThePreviousOne)
{
    PictBuilder b(0, 0, 100, 100);
    b.Op(0x1E);
    b.Op(0x12);
    b.RectOp(0x31, 1, 1, 5, 5);
    Handle pic = Keep(b.Finish());
    testing::internal::CaptureStdout();
    Log log = Play(pic, nullptr);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("TeloBrowsePicture : Opcode $0012 inconnu (previous: 001e)"), std::string::npos) << out;
    EXPECT_TRUE(log.entries.empty());
}

// The size word of a picture of exactly 64 KB reads 0; the handle's size
// still tells where it ends, for the player and the converter alike.
TEST_F(PictPlayer, PictureOfSixtyFourKilobytesPlaysAndConverts)
{
    PictBuilder b(0, 0, 100, 100, true);
    b.RectOp(0x31, 1, 2, 3, 4);
    size_t comment = 65536 - b.b.size() - 6 - 10 - 2; // comment header, rectangle, end
    b.LongComment(100, std::string(comment, 'x'));
    b.RectOp(0x31, 5, 6, 7, 8);
    Handle pic = Keep(b.Finish());
    ASSERT_EQ(GetTailleHandle(pic), 65536);
    EXPECT_EQ((*pic)[0], 0);
    EXPECT_EQ((*pic)[1], 0);
    EXPECT_EQ(Play(pic, nullptr).entries.size(), 2u);
    ASSERT_TRUE(CvtPict2MacPict(pic, 0));
    Log log = Play(pic, nullptr);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[1].nums, (std::vector<float>{5, 6, 7, 8}));
}

// Cut short at every length and with bytes flipped, pictures end cleanly
// (the sanitizers watch every read); hostile counts are bounded too.
TEST_F(PictPlayer, DamagedPicturesPlayCleanly)
{
    Handle pic = Recorded();
    Handle standard = Keep(Copy(pic));
    ASSERT_TRUE(CvtPict2MacPict(standard, 0));
    for (Handle source : {pic, standard}) {
        std::vector<uint8_t> whole = BytesOf(source);
        for (size_t n = 0; n < whole.size(); n += 7) {
            Handle cut = NewHandleMem((Size)n, TELO_FOURCC('t', 'c', 'u', 't'));
            if (n)
                memcpy(*cut, whole.data(), n);
            Play(cut, nullptr);
            DisposeHandleMem(cut);
        }
        uint32_t seed = 12345;
        for (int round = 0; round < 300; round++) {
            Handle flipped = Copy(source);
            for (int k = 0; k < 4; k++) {
                seed = seed * 1103515245u + 12345u;
                size_t at = 40 + (seed >> 8) % (whole.size() - 40);
                (*flipped)[at] = (char)(seed >> 3);
            }
            Play(flipped, nullptr);
            DisposeHandleMem(flipped);
        }
    }

    // Counts that run past the end, one picture each: a region, a polygon,
    // text, a font name, a comment, Bezier counts and a number token without
    // end, packed rows.
    std::vector<void (*)(PictBuilder &)> hostile = {
        [](PictBuilder &b) { b.Op(0x01), b.W(30000), b.W(0), b.W(0), b.W(9), b.W(9); },
        [](PictBuilder &b) { b.Op(0x01), b.W(14), b.W(0), b.W(0), b.W(9), b.W(9), b.W(3), b.W(4); },
        [](PictBuilder &b) { b.Op(0x70), b.W(4000), b.W(0), b.W(0), b.W(9), b.W(9); },
        [](PictBuilder &b) { b.Op(0x28), b.W(1), b.W(1), b.Byte(200), b.Raw("Hi"); },
        [](PictBuilder &b) { b.Op(0x2C), b.W(6), b.W(300), b.Byte(250), b.Raw("Times"); },
        [](PictBuilder &b) { b.Op(0xA1), b.W(100), b.W(5000), b.Raw("abc"); },
        [](PictBuilder &b) { b.LongComment(kTeloCommentBezierPath, "START 0 0 0 1 99999 1 2 "); },
        [](PictBuilder &b) { b.LongComment(kTeloCommentBezierPath, "START 256 0 0 0 0 1 -4 "); },
        [](PictBuilder &b) { b.LongComment(kTeloCommentBezierPath, "START " + std::string(2000, '7')); },
        [](PictBuilder &b) { b.LongComment(kTeloCommentBezierPath, "START 0 0 0 1 1 1 2 3"); },
        [](PictBuilder &b) {
            // An 8-bit pixel map of 16 x 2 whose packed rows claim more than they hold.
            b.Op(0x98), b.W(0x8000 | 16), b.W(0), b.W(0), b.W(2), b.W(16);
            b.W(0), b.W(0), b.L(0), b.L(72 << 16), b.L(72 << 16), b.W(0), b.W(8), b.W(1), b.W(8), b.L(0), b.L(0),
                b.L(0);
            b.L(0), b.W(0), b.W(1);
            for (int i = 0; i < 2; i++)
                b.W(i), b.W(i * 0xFFFF), b.W(0), b.W(0);
            b.W(0), b.W(0), b.W(2), b.W(16), b.W(0), b.W(0), b.W(2), b.W(16), b.W(0);
            b.Byte(250), b.Byte(0x85), b.Byte(1);
        },
    };
    testing::internal::CaptureStdout();
    for (auto make : hostile)
        for (int end = 0; end < 2; end++) {
            PictBuilder b(0, 0, 100, 100);
            make(b);
            Handle h = b.Finish(end == 1);
            Log log = Play(h, nullptr);
            EXPECT_TRUE(log.Tagged("S6").empty());
            DisposeHandleMem(h);
        }
    testing::internal::GetCapturedStdout();
}

}  // namespace pict_player_test
