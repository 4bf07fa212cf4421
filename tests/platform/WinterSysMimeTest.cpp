// File types from the shared MIME database, with private fixture folders
// in the test's HOME (searched before the system's).
#include "WinterSysMime.h"

#include "Memory.h"
#include "Offscreen.h"
#include "OffscreenPixels.h"
#include "PixelTestSupport.h"
#include "PngCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace winter_sys_mime_test {

namespace {

std::string Home() { return getenv("HOME"); }

void MakeFolders(const std::string &path)
{
    for (size_t i = 1; i <= path.size(); i++)
        if (i == path.size() || path[i] == '/')
            mkdir(path.substr(0, i).c_str(), 0700);
}

std::string Write(const std::string &relative, const std::string &text)
{
    std::string path = Home() + "/" + relative;
    MakeFolders(path.substr(0, path.rfind('/')));
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace

TEST(WinterSysMime, GlobsLinesGiveTheTypeOfAWholeExtension)
{
    std::string globs = Write("globs", "# comment\napplication/x-brevano:*.brev\napplication/pdf:*.pdf\n");
    std::string globs2 = Write("globs2", "50:text/plain:*.txt\n50:application/pdf:*.pdf");
    const struct {
        std::string file;
        const char *extension;
        int32_t found;
        const char *type;
    } cases[] = {
        {globs, "pdf", 1, "application/pdf"},
        {globs, "pd", 0, ""},    // only the beginning of a listed extension
        {globs, "PDF", 0, ""},   // case and all
        {globs, "brev", 1, "application/x-brevano"},
        {globs2, "pdf", 1, "application/pdf"}, // weight in front; the file ends right after
        {globs2, "txt", 1, "text/plain"},
        {Home() + "/missing", "pdf", 0, ""},
    };
    for (const auto &c : cases) {
        char type[kWinterMimeTypeSize] = "junk";
        EXPECT_EQ(c.found, WinterSysFindMimeType(c.file.c_str(), c.extension, type)) << c.extension;
        EXPECT_STREQ(c.type, type) << c.extension;
    }
}

TEST(WinterSysMime, KindNamePrefersFrenchThenEnglishThenThePlainComment)
{
    Write(".local/share/mime/globs2", "90:application/x-plainonly:*.plainonly\n"
                                      "90:application/x-bilingual:*.bilingual\n"
                                      "90:application/x-nocomment:*.nocomment\n");
    Write(".local/share/mime/application/x-plainonly.xml",
          "<?xml version=\"1.0\"?>\n<mime-type type=\"application/x-plainonly\">\n"
          "  <comment>Plain &amp; simple</comment>\n</mime-type>\n");
    Write(".local/share/mime/application/x-bilingual.xml",
          "<mime-type>\n <comment>Score</comment>\n <comment xml:lang=\"en\">Score (en)</comment>\n"
          " <comment xml:lang=\"fr\">Partition</comment>\n</mime-type>\n");
    Write(".local/share/mime/application/x-nocomment.xml", "<mime-type/>\n");
    const struct {
        const char *extension, *name;
    } cases[] = {
        {"plainonly", "Plain & simple"},
        {"bilingual", "Partition"},
        {"nocomment", "application/x-nocomment"},
    };
    for (const auto &c : cases) {
        char name[kWinterKindNameSize];
        ASSERT_EQ(1, WinterSysGetFileKindName(c.extension, name)) << c.extension;
        EXPECT_STREQ(c.name, name);
    }
    char name[kWinterKindNameSize];
    EXPECT_EQ(0, WinterSysGetFileKindName("no-such-extension-here", name));
}

TEST(WinterSysMime, ImageFilesAreKnownByTheirExtensionInAnyCase)
{
    for (const char *path : {"a.png", "/x/b.JPG", "c.jpeg", "d.Bmp", "e.svg"})
        EXPECT_TRUE(WinterSysIsImageFile(path)) << path;
    for (const char *path : {"a.gif", "png", "/dir.png/file", "f.pngx"})
        EXPECT_FALSE(WinterSysIsImageFile(path)) << path;
}

namespace {

// A PNG of one colour, width x height, written to a file under HOME.
void WritePng(const std::string &relative, int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; i++)
        rgba.insert(rgba.end(), {r, g, b, 255});
    Handle png = TeloPngEncodeRGBA(rgba.data(), w, h);
    ASSERT_NE(nullptr, png);
    Write(relative, std::string((const char *)*png, (size_t)GetHandleSize(png)));
    DisposeHandle(png);
}

} // namespace

TEST(WinterSysMime, IconOfATypeComesFromTheLargestSizeFolderFirst)
{
    StartPixelTests();
    Write(".local/share/mime/globs2", "90:application/x-brevtest:*.brevtest\n");
    WritePng(".local/share/icons/hicolor/16x16/mimetypes/application-x-brevtest.png", 16, 16, 0, 0, 255);
    WritePng(".local/share/icons/hicolor/32x32/mimetypes/application-x-brevtest.png", 32, 32, 255, 0, 0);
    GrafPort *port = NewOffscreen(20, 20);
    ASSERT_NE(nullptr, port);
    GrafPtr saved = qd.thePort;
    _SetPort(port);
    Rect r = {2, 2, 10, 10};
    EXPECT_EQ(1, WinterSysDrawFileTypeIcon("/scores/a.brevtest", &r));
    EXPECT_EQ(0, WinterSysDrawFileTypeIcon("/scores/a.unknown-kind", &r));
    _SetPort(saved);
    Px inside = Get(port, 5, 5), outside = Get(port, 15, 15);
    EXPECT_EQ(255, inside.r);
    EXPECT_EQ(0, inside.b);
    EXPECT_EQ(255, outside.g); // untouched white
    TeloClosePortOffscreen(port);
}

TEST(WinterSysMime, PreviewsFitTheImageIntoTheRectangle)
{
    StartPixelTests();
    WritePng("wide.png", 40, 20, 0, 200, 0);
    const struct {
        Boolean fit;
        int16_t width, height;
    } cases[] = {{true, 10, 5}, {false, 10, 10}};
    for (const auto &c : cases) {
        Rect r = {0, 0, 10, 10};
        GrafPort *off = WinterSysLoadImagePreview((Home() + "/wide.png").c_str(), &r, c.fit);
        ASSERT_NE(nullptr, off);
        Rect bounds;
        OffscreenGetInfo(off, &bounds, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(c.width, bounds.right - bounds.left);
        EXPECT_EQ(c.height, bounds.bottom - bounds.top);
        TeloClosePortOffscreen(off);
    }
    Rect r = {0, 0, 10, 10};
    EXPECT_EQ(nullptr, WinterSysLoadImagePreview((Home() + "/missing.png").c_str(), &r, true));
    Write("broken.png", "\x89PNG but not really");
    EXPECT_EQ(nullptr, WinterSysLoadImagePreview((Home() + "/broken.png").c_str(), &r, true));
}

}  // namespace winter_sys_mime_test
