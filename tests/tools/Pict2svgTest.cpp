// pict2svg: a recorded float picture and a QuickDraw picture file with its
// 512-byte header become SVG documents that xmllint accepts; a file that is
// no picture is refused and leaves nothing behind.
#include "ChildProcess.h"
#include "ColorManager.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Pictures.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string>
#include <unistd.h>

namespace pict2svg_test {

namespace {

std::string BinaryDir()
{
    // Only an unset variable falls back to the current folder; an empty one is used as it is.
    const char *b = getenv("BREVANO_BINARY_DIR");
    return b ? b : ".";
}

// TMPDIR must be set, because a std::string cannot be built from a null pointer.
std::string Temp(const std::string &name) { return std::string(getenv("TMPDIR")) + "/" + name; }

// Returns void because ASSERT_NE leaves the function with a plain return. The handle stays the
// caller's to dispose of.
void Save(const std::string &path, const std::string &prefix, Handle h)
{
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(prefix.data(), 1, prefix.size(), f);
    fwrite(*h, 1, (size_t)GetTailleHandle(h), f);
    fclose(f);
}

std::string Read(const std::string &path)
{
    std::string s;
    FILE *f = fopen(path.c_str(), "rb");
    // A file that cannot be opened reads as empty, so the caller's text searches fail on it.
    if (!f)
        return s;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    fclose(f);
    return s;
}

// A picture of a black rectangle, recorded in float or QuickDraw form.
Handle Recorded(bool legacy)
{
    TeloInitColorManager();
    _SetRect(&TeloFrameGrafPort.portRect, 0, 0, 640, 480);
    GrafPort *port = TeloCreatePortOffscreen(120, 80, 32);
    _SetPort(port);
    // The form is chosen before OpenPicture, so the whole recording is made under one setting.
    port->legacyQD = legacy ? 1 : 0;
    // Rect runs top, left, bottom, right: 80 high and 120 wide, which the SVG must report as width
    // 120, height 80.
    Rect frame = {0, 0, 80, 120};
    Handle pic = OpenPicture(&frame);
    if (legacy) {
        Rect r = {10, 20, 50, 100};
        PaintRect(&r);
    } else {
        // FRect runs left, top, right, bottom, so this is the same area as the Rect above: x 20, y
        // 10, width 100 - 20 = 80, height 50 - 10 = 40.
        FRect r = {20, 10, 100, 50};
        FPaintRect(&r);
    }
    ClosePicture();
    // The port is deselected before it is closed, so the current port never points at a closed
    // one.
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
    return pic;
}

TEST(Pict2svg, PicturesBecomeWellFormedDocuments)
{
    for (bool legacy : {false, true}) {
        Handle pic = Recorded(legacy);
        ASSERT_NE(pic, nullptr);
        std::string in = Temp(legacy ? "page.pict" : "page.fpct"), out = in + ".svg";
        Save(in, legacy ? std::string(512, '\0') : "", pic);
        DisposeHandleMem(pic);
        int status = -1;
        RunProgram({BinaryDir() + "/tools/pict2svg", in, out}, &status);
        ASSERT_EQ(status, 0) << in;
        std::string doc = Read(out);
        EXPECT_NE(doc.find("width=\"120\" height=\"80\" viewBox=\"0,0,120,80\""), std::string::npos) << doc;
        EXPECT_NE(doc.find("<!-- ZelvorPageStart 0 0 120 80 -->"), std::string::npos) << doc;
        // The exact rectangle is checked for the float form only.
        if (!legacy) {
            EXPECT_NE(doc.find("<rect x=\"20\" y=\"10\" width=\"80\" height=\"40\""), std::string::npos) << doc;
        }
        RunProgram({"xmllint", "--noout", out}, &status);
        EXPECT_EQ(status, 0) << doc;
    }
}

TEST(Pict2svg, AFileThatIsNoPictureIsRefused)
{
    std::string in = Temp("notes.txt"), out = Temp("notes.svg");
    FILE *f = fopen(in.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // fputs writes no terminator, so the file is these four bytes and nothing more.
    fputs("FPCT", f);
    fclose(f);
    int status = -1;
    RunProgram({BinaryDir() + "/tools/pict2svg", in, out}, &status);
    // Exactly 1 is expected, so the initial -1 cannot pass for a refusal.
    EXPECT_EQ(status, 1);
    EXPECT_NE(access(out.c_str(), F_OK), 0);
    EXPECT_NE(access((out + ".part").c_str(), F_OK), 0);
}

} // namespace

}  // namespace pict2svg_test
