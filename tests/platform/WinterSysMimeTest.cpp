// File types from the shared MIME database, with private fixture folders
// in the test's HOME (searched before the system's).
#include "WinterSysMime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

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
