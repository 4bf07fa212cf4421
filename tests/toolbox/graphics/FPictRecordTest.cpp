// The float picture recorder: byte-exact streams of float drawing in a
// port recording a picture, state commands written only when they change,
// text and gradient recording, an image that python3 decodes from the
// stream, the legacy-picture test and saving pictures to files.
#include "FPictRecord.h"

#include "ChildProcess.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "FontRegistry.h"
#include "GradientShapes.h"
#include "Memory.h"
#include "OffscreenPixels.h"
#include "PictureBits.h"
#include "Pictures.h"
#include "PixelTestSupport.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace f_pict_record_test {

namespace {

// What a picture of 100 x 50 holds before anything is drawn. Each command is a name, the number of
// its values, a tab and the values, and ends with CR LF.
const char kHead[] = "FPCTA\n"
                     "VERS 1 \t\"1.0.0\" \r\n"
                     "BBOX 4 \t0 0 100 50 \r\n";
// The state written before the first line or shape, even though the tests have set no colour or
// pen, because nothing has been recorded to compare with. CLIP has five values here: the angle and
// the bounding box, with no further rectangles for a plain rectangular clip.
const char kFirstState[] = "CLIP 5 \t0 0 0 100 50 \r\n"
                           "BRUSH 5 \t0 0 0 255 \"\" \r\n"
                           "PNSIZE 2 \t1 1 \r\n";

// The length comes from the handle, since the recorded bytes need not end with a zero.
std::string Text(Handle h) { return std::string(*h, (size_t)GetTailleHandle(h)); }

class Recorder : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(100, 50);
        _SetPort(port);
        port->legacyQD = 0;
        // The clip is set before recording starts, so the CLIP command in kFirstState has known
        // numbers.
        Rect clip = R(0, 0, 100, 50);
        ClipRect(&clip);
        Rect frame = R(0, 0, 100, 50);
        pic = OpenPicture(&frame);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use pic
        // without checking it.
        ASSERT_NE(pic, nullptr);
        // Placed after the header, so the first Since returns only what the test itself records.
        mark = GetTailleHandle(pic);
    }
    void TearDown() override
    {
        // A test may have closed its picture already; picSave is null then and closing is skipped.
        // The picture is killed only after recording has ended.
        if (port->picSave)
            ClosePicture();
        if (pic)
            KillPicture(pic);
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
    }
    // What was recorded since the last call.
    std::string Since()
    {
        std::string all = Text(pic);
        std::string part = all.substr((size_t)mark);
        // Moving the mark to the end means a call whose result is ignored throws away what was
        // recorded so far. The tests use this to get past the first state.
        mark = (Size)all.size();
        return part;
    }
    void Line(float x0, float y0, float x1, float y1)
    {
        FMoveTo(x0, y0);
        FLineTo(x1, y1);
    }
    GrafPort *port = nullptr;
    Handle pic = nullptr;
    Size mark = 0;
};

} // namespace

TEST_F(Recorder, OneLineRecordsItsStateThenTheSecondOnlyTheLine)
{
    EXPECT_EQ(Text(pic), kHead);
    Line(10, 10, 20, 20);
    EXPECT_EQ(Since(), std::string(kFirstState) + "LINE 4 \t10 10 20 20 \r\n");
    Line(20, 20, 30, 35.5f);
    EXPECT_EQ(Since(), "LINE 4 \t20 20 30 35.5 \r\n");
    ClosePicture();
    EXPECT_EQ(Since(), "END 0 \t\r\n");
    EXPECT_EQ(port->picSave, nullptr);
    EXPECT_GE(port->pnVis, 0); // the pen shows again
}

TEST_F(Recorder, StateCommandsFollowOnlyWhatChanged)
{
    FRect r = {10, 10, 30, 20};
    // This line brings out the whole first state and Since drops it, so the comparisons below see
    // changes only.
    Line(0, 0, 1, 1);
    Since();
    FForeColor(65535, 0, 0, 255); // colour only: an empty pattern
    FPaintRect(&r);
    EXPECT_EQ(Since(), "BRUSH 5 \t65535 0 0 255 \"\" \r\nRECT 5 \tPAINT 10 10 30 20 \r\n");
    PenPat(&qd.gray); // pattern only: the colour and the pattern
    FPaintRect(&r);
    char hex[17];
    // Each pass writes two hex digits and a zero, and the next pass overwrites that zero. Eight
    // pattern bytes give 16 digits, and the last zero fills the 17th place.
    for (int i = 0; i < 8; i++)
        snprintf(hex + 2 * i, 3, "%02X", ((const uint8_t *)&qd.gray)[i]);
    std::string brush = std::string("BRUSH 5 \t65535 0 0 255 \"") + hex + "\" \r\n";
    std::string back = "BACKBRUSH 5 \t65535 65535 65535 255 \"\" \r\n"; // a patterned pen needs the background
    EXPECT_EQ(Since(), brush + back + "RECT 5 \tPAINT 10 10 30 20 \r\n");
    // Setting the pattern records no brush yet: the BRUSH command appears together with the erase
    // below, although Since has been called in between.
    PenPat(&qd.black);
    Since();
    FEraseRect(&r);
    // Black set through PenPat is written out as eight FF bytes, unlike the empty pattern that the
    // colour call leaves.
    EXPECT_EQ(Since(), "BRUSH 5 \t65535 0 0 255 \"FF" "FFFFFFFFFFFFFF\" \r\nRECT 5 \tERASE 10 10 30 20 \r\n");
    FRGBBackColorParam(65535, 65535, 0, 255); // blue only
    FEraseRect(&r);
    EXPECT_EQ(Since(), "BACKBRUSH 5 \t65535 65535 0 255 \"\" \r\nRECT 5 \tERASE 10 10 30 20 \r\n");
    FFillRect(&r, &qd.black); // the fill pattern as recorded at the start
    EXPECT_EQ(Since(), "RECT 5 \tFILL 10 10 30 20 \r\n");
    FFillRect(&r, &qd.gray);
    EXPECT_EQ(Since(), std::string("FILLPATTERN 1 \t\"") + hex + "\" \r\nRECT 5 \tFILL 10 10 30 20 \r\n");
    // The same fill pattern again, so no second FILLPATTERN may appear.
    FFillRect(&r, &qd.gray);
    EXPECT_EQ(Since(), "RECT 5 \tFILL 10 10 30 20 \r\n");
    FPenSize(2, 3);
    FSetLineCap(kFCapRound);
    Line(1, 2, 3, 4);
    // Both changes come out with the line that needs them, pen size before cap, and the clip and
    // the brush are not repeated.
    EXPECT_EQ(Since(), "PNSIZE 2 \t2 3 \r\nLINECAP 1 \tCAP_ROUND \r\nLINE 4 \t1 2 3 4 \r\n");
    Rect smaller = R(0, 0, 50, 40);
    ClipRect(&smaller);
    Line(1, 2, 3, 4);
    // The new clip is written with the next line drawn, ahead of it, so that playback clips that
    // line in the same way.
    EXPECT_EQ(Since(), "CLIP 5 \t0 0 0 50 40 \r\nLINE 4 \t1 2 3 4 \r\n");
}

TEST_F(Recorder, TextRecordsItsFontOnceWithoutTheTilde)
{
    TeloFontRec rec;
    memset(&rec, 0, sizeof rec);
    rec.id = 0xFFFF;
    strcpy(rec.name, "~Tilde Sans");
    strcpy(rec.familyName, "~Tilde Sans");
    TeloAddFont(&rec);
    // The id is looked up by name and not taken from rec.id, so the test does not depend on which
    // id the registry gives.
    uint16_t id = TeloGetFontIDFromName("~Tilde Sans");
    // The registry itself keeps the tilde, which shows that its absence from the stream is the
    // recorder's doing.
    ASSERT_EQ(strcmp(TeloGetFontNameFromID(id), "~Tilde Sans"), 0);
    port->txFont = id;
    port->txSize = 14;
    port->txFace = 1;
    FMoveTo(5, 20);
    TeloUTFDrawText("ab", 0, 2);
    std::string first = Since();
    // The text is searched for and not compared as a whole, because other state may come before
    // it. TXFONT must stand directly before TEXT, with face 1 written as BOLD.
    EXPECT_NE(first.find("TXFONT 4 \t\"Tilde Sans\" 14 BOLD 0 \r\nTEXT 4 \t5 20 \"ab\" FALSE \r\n"), std::string::npos)
        << first;
    EXPECT_EQ(first.find("PNSIZE"), std::string::npos); // text records no pen state
    FMoveTo(5, 40);
    TeloUTFDrawText("c\"d", 0, 3);
    // The font has not changed, so TEXT comes alone; the quote inside the text gets a backslash so
    // that it does not end the string.
    EXPECT_EQ(Since(), "TEXT 4 \t5 40 \"c\\\"d\" FALSE \r\n");
}

TEST_F(Recorder, BezierShapesCarryTheirPointsAndComments)
{
    BzPoint pts[2];
    TeloBezierSetPoint(&pts[0], 1, 2, 3, 4, 5, 6);
    TeloBezierSetPoint(&pts[1], 7, 8, 9, 10, 11, 12.5f);
    Line(0, 0, 1, 1);
    Since();
    TeloDrawBezier(pts, 2, kFVerbFrame, kBzCapButt, kBzJoinRound, 1.5f, 2.0f);
    // The count is 16: verb, line width, join and miter limit, and six coordinates for each of the
    // two points. The remarks between # signs are not counted.
    EXPECT_EQ(Since(), "LINECAP 1 \tCAP_BUTT \r\n"
                       "SHAPE 16 \tFRAME 1.5 #LineWidth# JOIN_ROUND 2 #Mit Limit# "
                       "\r\n         1 2   3 4   5 6 "
                       "\r\n         7 8   9 10   11 12.5 \r\n");
}

TEST_F(Recorder, GradientShapesRecordGradientThenShape)
{
    Line(0, 0, 1, 1);
    Since();
    Rect r = R(10, 10, 30, 20);
    // Grey 0.0 to 1.0 over a plain rectangle must give one stop of zeros and one of 65535, both
    // opaque.
    QuartzFillShapeWithGreyGradient(0, &r, 0, 0.0f, 1.0f);
    std::string t = Since();
    // Direction and count, then four stops of red, green, blue and alpha.
    size_t g = t.find("GRADIENT 18 \t0 2 \r\n         0 0 0 255 \r\n         65535 65535 65535 255 \r\n"
                      "         0 0 0 0 \r\n         0 0 0 0 \r\n");
    // 28 values are the four leading ones and four corners of six coordinates each. Only the order
    // of gradient and shape is checked, so other state may stand between them.
    size_t s = t.find("SHAPE 28 \tPAINT");
    ASSERT_NE(g, std::string::npos) << t;
    ASSERT_NE(s, std::string::npos) << t;
    EXPECT_LT(g, s);
    EXPECT_EQ(t.find("LINE "), std::string::npos);
}

TEST_F(Recorder, UnknownOpcodesAndForeignHandlesAreHandled)
{
    // An opcode without a command of its own is still recorded, with its number, and reported as
    // success.
    EXPECT_EQ(FRecordCommand(23), 1);
    EXPECT_EQ(Since(), "UNKNOWN 1 \t23 #Unknown Opcode# \r\n");
    // A handle that holds no float picture in text form is left alone.
    Handle saved = port->picSave;
    Handle other = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    // Six bytes, as long as the real signature but with a different fifth letter, so comparing the
    // length or the first four letters would not be enough.
    PtrAndHandMem("FPCTB\n", other, 6);
    port->picSave = other;
    // The result is 1 although nothing is appended, as the size check below shows; 0 is the answer
    // when no picture is open at all.
    EXPECT_EQ(FRecordCommand(kFPictLine, 1.0, 2.0, 3.0, 4.0), 1);
    EXPECT_EQ(GetTailleHandle(other), 6);
    port->picSave = nullptr;
    EXPECT_EQ(FRecordCommand(kFPictLine, 1.0, 2.0, 3.0, 4.0), 0);
    // TearDown closes the picture only when picSave is set, so without this the recording would be
    // left open.
    port->picSave = saved;
    DisposeHandleMem(other);
}

// An image of 3 x 2 with an opacity plane, recorded through CopyBits, is
// decoded by python3 from the stream: URL-safe Base64 without padding,
// then the run-length packing with 128 as its end, then four planes.
TEST_F(Recorder, ImagesRecordPlanesThatAnOutsideDecoderReads)
{
    Rect r = R(0, 0, 3, 2);
    Offscreen *image = OffscreenCreate(&r);
    ASSERT_NE(image, nullptr);
    OffscreenCreateAlpha(image);
    // Two equal neighbours in the second row put short runs among the differing bytes, and the
    // blue pixel with alpha 0 shows that its colour is kept.
    const uint8_t px[6][4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0},
                              {10, 20, 30, 40}, {10, 20, 30, 40}, {200, 100, 50, 255}};
    // Index i runs row by row in a width of 3: i = 4 is x = 1, y = 1.
    for (int i = 0; i < 6; i++)
        OffscreenSetPixel(image, (int16_t)(i % 3), (int16_t)(i / 3), px[i][0], px[i][1], px[i][2], px[i][3]);
    Rect dst = R(20, 10, 26, 14);
    CopyBits(&image->portBits, &port->portBits, &r, &dst, srcCopy, nullptr);
    TeloClosePortOffscreen(image);
    std::string t = Since();
    // The image is recorded in its own size of 3 x 2 together with the doubled destination, so
    // scaling is left to playback. The eighth value is the quoted data.
    size_t at = t.find("OFFSCREEN 8 \t3 2 20 10 26 14 0 \r\n\t\t\"");
    ASSERT_NE(at, std::string::npos) << t;
    // The first quote after the command opens the data. Base64 has no quotes of its own, so the
    // next one closes it.
    size_t start = t.find('"', at) + 1, end = t.find('"', start);
    std::string data = t.substr(start, end - start);
    // The script restores the missing padding to a multiple of four characters, then unpacks: a
    // byte n below 128 copies the next n + 1 bytes, and one above 128 repeats the next byte 257 -
    // n times.
    std::string script =
        "import base64,sys\n"
        "s=sys.argv[1]\n"
        "b=base64.urlsafe_b64decode(s+'='*(-len(s)%4))\n"
        "o=[];i=0\n"
        "while i<len(b) and b[i]!=128:\n"
        "  n=b[i];i+=1\n"
        "  if n<128: o+=b[i:i+n+1];i+=n+1\n"
        "  else: o+=[b[i]]*(257-n);i+=1\n"
        "open(sys.argv[2],'w').write(' '.join(map(str,o))+'\\n')\n";
    std::string outPath = TestPath("planes.txt");
    // Starts as a failure, so a program that could not be run is not taken for a success.
    int status = -1;
    RunProgram({"/usr/bin/python3", "-c", script, data, outPath}, &status);
    ASSERT_EQ(status, 0);
    std::vector<unsigned char> bytes = ReadFileBytes(outPath);
    std::string out(bytes.begin(), bytes.end());
    // Red, green, blue and alpha planes, each row by row.
    EXPECT_EQ(out, "255 0 0 10 10 200 0 255 0 20 20 100 0 0 255 30 30 50 255 128 0 40 40 255\n");
}

// Without an opacity plane the image is written opaque.
TEST_F(Recorder, ImagesWithoutAPlaneRecordOpaqueAlpha)
{
    Rect r = R(0, 0, 2, 1);
    Offscreen *image = OffscreenCreate(&r); // white, no plane
    ASSERT_NE(image, nullptr);
    OffscreenDisposeAlpha(image);
    // Recorded directly and not through CopyBits, with the plane disposed of above, so the
    // recorder itself must supply the alpha of 255.
    FRecordCommand(kFPictOffscreen, (int32_t)2, (int32_t)1, (int32_t)0, image, 0.0, 0.0, 2.0, 1.0);
    TeloClosePortOffscreen(image);
    std::string t = Since();
    // Eight bytes of 255 pack as one repeat (0xF9 0xFF) and the end mark.
    EXPECT_NE(t.find("\t\t\"-f-A\" \r\n"), std::string::npos) << t;
}

TEST(FPictLegacyTest, FloatAndSvgDataAreNotLegacyPictures)
{
    // FPCT alone lacks the rest of the float signature and so still counts as legacy, while both
    // kinds of SVG opening do not.
    const struct {
        const char *bytes;
        bool legacy;
    } cases[] = {{"FPCTA\n", false}, {"FPCT", true}, {"<?xml version", false}, {"<svg width='1'>", false},
                 {"\0\0\0\0\0\0\0\0\0\0\0\0", true}};
    for (const auto &c : cases) {
        // The last case begins with a zero byte, for which strlen would give 0, so its length of
        // 12 is given here.
        Size n = c.bytes[0] ? (Size)strlen(c.bytes) : 12;
        EXPECT_EQ(IsQDLegacyPicData(c.bytes, n), c.legacy) << c.bytes;
        Handle h = NewHandleMem(n, TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(*h, c.bytes, (size_t)n);
        EXPECT_EQ(TeloIsQDLegacyPicHandle(h), c.legacy);
        DisposeHandleMem(h);
    }
    EXPECT_TRUE(TeloIsQDLegacyPicHandle(nullptr));
}

TEST(FPictSaveTest, PicturesSaveBehindAHeaderOrAsTheyAre)
{
    StartPixelTests();
    GrafPort *port = NewOffscreen(100, 50);
    _SetPort(port);
    Rect frame = R(0, 0, 100, 50);
    // legacyQD at the time of OpenPicture decides the kind of picture: 1 gives a legacy one and 0
    // a float one.
    port->legacyQD = 1;
    Handle legacy = OpenPicture(&frame);
    ASSERT_NE(legacy, nullptr);
    _MoveTo(1, 1);
    _LineTo(20, 20);
    ClosePicture();
    port->legacyQD = 0;
    Handle fpict = OpenPicture(&frame);
    FMoveTo(10, 10);
    FLineTo(20, 20);
    ClosePicture();

    std::string path = TestPath("saved.pict");
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(TeloSavePict(f, legacy, false));
    fclose(f);
    std::vector<unsigned char> bytes = ReadFileBytes(path);
    // A legacy picture is saved behind a header of 512 bytes, with its own bytes following
    // unchanged in number.
    ASSERT_EQ(bytes.size(), 512 + (size_t)GetTailleHandle(legacy));
    EXPECT_EQ(bytes[0], 'B'); // the identification text, then zeros
    EXPECT_EQ(bytes[36], 0);
    EXPECT_EQ(bytes[511], 0);

    f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(TeloSavePict(f, fpict, false));
    fclose(f);
    bytes = ReadFileBytes(path);
    // Without conversion a float picture is saved byte for byte and gets no header.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Text(fpict));

    f = fopen(path.c_str(), "wb");
    // With the last argument true the float picture is converted, so the file has the header and
    // legacy data like the first one.
    ASSERT_TRUE(TeloSavePict(f, fpict, true));
    fclose(f);
    bytes = ReadFileBytes(path);
    // Ten bytes are the size word and the four 16-bit frame values read below; asserting this
    // first keeps those reads inside the buffer.
    ASSERT_GT(bytes.size(), 512u + 10u);
    // A big-endian picture file of the same frame: top, left, bottom, right.
    const unsigned char *fr = bytes.data() + 512 + 2;
    EXPECT_EQ(fr[0] << 8 | fr[1], 0);
    EXPECT_EQ(fr[2] << 8 | fr[3], 0);
    EXPECT_EQ(fr[4] << 8 | fr[5], 50);
    EXPECT_EQ(fr[6] << 8 | fr[7], 100);
    // Saving, including the conversion, must leave the caller's port current.
    EXPECT_EQ(qd.thePort, port);

    EXPECT_FALSE(TeloSavePict(f, nullptr, false));
    KillPicture(legacy);
    KillPicture(fpict);
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
}

}  // namespace f_pict_record_test
