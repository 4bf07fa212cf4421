// The system dialogs' small pieces: icon names and sets read from a folder
// of PNG files, icon drawing at its own size and faded without touching the
// set, the key map test, texts shortened to a width with "...", and the job
// form's copies and page range as they reach the print record.
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "OffscreenTestSupport.h"
#include "PngArtifacts.h"
#include "QuickDrawText.h"
#include "TestSupport.h"
#include "TextState.h"
#include "WinterIcons.h"
#include "WinterPopup.h"
#include "WinterPrintDialog.h"
#include "WinterSelectorDraw.h"
#include "Appearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace winter_widgets_test {

namespace {

// An entry holds several names separated by "~". A query must equal a whole name, ignoring case,
// so "pr" and "rt" fail against "prt~printer", and an empty query matches nothing.
TEST(WinterIconNames, AnEntryAnswersToEachOfItsNamesWhole)
{
    struct Case {
        const char *entry, *query;
        bool found;
    } cases[] = {
        {"prt~printer", "prt", true},      {"prt~printer", "PRT", true},
        {"prt~printer", "printer", true},  {"prt~printer", "pr", false},
        {"prt~printer", "rt", false},      {"abc~b", "b", false}, // the first b lies inside abc
        {"btok", "btok", true},            {"btok", "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WinterIconNameMatches(c.entry, c.query), c.found) << c.entry << " / " << c.query;
}

void WritePng(const std::string &path, int w, int h, uint8_t red)
{
    // The buffer starts at zero, so setting each third byte gives a plain image of one shade of
    // red.
    std::vector<uint8_t> rgb((size_t)w * h * 3, 0);
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgb[i] = red;
    std::vector<uint8_t> png = EncodePng(w, h, rgb);
    // A fatal assertion in a helper returns from the helper only; the calling test records the
    // failure and goes on.
    ASSERT_TRUE(WriteFileBytes(path, png.data(), png.size()));
}

TEST(WinterIconSets, AFolderGivesOneIconPerImageNamedWithoutItsLastExtension)
{
    StartPixelTests();
    std::string folder = TestPath("Picts") + "/";
    // mkdir fails if the folder already exists, so the test needs a fresh path and cannot pick up
    // images left from an earlier run.
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((folder + "more").c_str(), 0700), 0);
    // Each image has its own width and height, so the size alone tells which file an icon came
    // from. The one in "more" shows that subfolders are read too, and the text file must add
    // nothing.
    WritePng(folder + "btok.png", 4, 3, 200);
    WritePng(folder + "a.b.png", 5, 2, 100);
    WritePng(folder + "more/deep.png", 2, 7, 50);
    ASSERT_TRUE(WriteFileBytes(folder + "notes.txt", "not an image", 12));

    WinterIconSet set = WinterNewIconSet();
    WinterAddFolderToIconSet(set, folder.c_str());
    struct Case {
        const char *name;
        int16_t width, height;
    } cases[] = {{"btok", 4, 3}, {"a.b", 5, 2}, {"deep", 2, 7}};
    for (const Case &c : cases) {
        // The rectangle comes back with its top left at zero, so right and bottom can be compared
        // directly with the width and height.
        Rect bounds = {0, 0, 0, 0};
        ASSERT_NE(WinterGetOffscreenFromIconSet(set, c.name, &bounds), nullptr) << c.name;
        EXPECT_EQ(bounds.right, c.width) << c.name;
        EXPECT_EQ(bounds.bottom, c.height) << c.name;
    }
    // Only the last extension is dropped: "a.b.png" is listed as "a.b", and asking for "a" must
    // not find it.
    EXPECT_EQ(WinterGetOffscreenFromIconSet(set, "a", nullptr), nullptr);
    EXPECT_EQ(WinterGetOffscreenFromIconSet(set, "notes", nullptr), nullptr);
    // The set is a handle to a plain array of entries, so its size gives the count. Three entries
    // mean that neither the text file nor the subfolder itself got one.
    EXPECT_EQ(GetTailleHandle(set), (Size)(3 * sizeof(WinterIconEntry)));
    WinterDisposeIconSet(set);
}

TEST(WinterIconDrawing, AnEmptyDestinationTakesTheIconsSizeAndDisabledLeavesTheSetAlone)
{
    StartPixelTests();
    WinterIconSet set = WinterNewIconSet();
    OffPtr red = Image(4, 3, Rgba(255, 0, 0));
    // release() ends the smart pointer's ownership when the image is handed to the set. The raw
    // pointer is kept to read a pixel back later, which has to happen before the set is disposed.
    Offscreen *icon = red.release();
    WinterAddOffscreenToIconSet(set, "red", icon);

    OffPtr page = Image(40, 40, Rgba(255, 255, 255), false);
    GrafPort *saved = qd.thePort;
    _SetPort(page.get());
    // With no width or height, only the top left counts. The 4 by 3 icon then covers x 10 to 13
    // and y 20 to 22, so the pixels read at x 14, x 9 and y 23 must still be white.
    Rect empty = {20, 10, 20, 10}; // top-left (10, 20)
    EXPECT_EQ(WinterDrawWinterIcon(set, "red", &empty, true), 1);
    EXPECT_EQ(WinterDrawWinterIcon(set, "absent", &empty, true), 0);
    // The earlier port is made current again so that qd.thePort does not go on pointing at a page
    // freed at the end of the test.
    _SetPort(saved);
    EXPECT_EQ(Get(page.get(), 10, 20), Rgba(255, 0, 0));
    EXPECT_EQ(Get(page.get(), 13, 22), Rgba(255, 0, 0));
    EXPECT_EQ(Get(page.get(), 14, 20), Rgba(255, 255, 255));
    EXPECT_EQ(Get(page.get(), 10, 23), Rgba(255, 255, 255));
    EXPECT_EQ(Get(page.get(), 9, 20), Rgba(255, 255, 255));

    OffPtr faded = Image(40, 40, Rgba(255, 255, 255), false);
    _SetPort(faded.get());
    Rect at = {0, 0, 0, 0};
    EXPECT_EQ(WinterDrawWinterIcon(set, "red", &at, false), 1);
    _SetPort(saved);
    Px shown = Get(faded.get(), 1, 1);
    // Red mixed with white keeps its red at 255 whatever the proportion, so only green, which
    // rises from 0 towards the page's 255, shows the fading.
    EXPECT_EQ(shown.r, 255);
    EXPECT_GT(shown.g, 100) << "a disabled icon shows faded";
    EXPECT_EQ(Get(icon, 1, 1), Rgba(255, 0, 0)) << "the set's own image is untouched";

    uint16_t w = 0, h = 0;
    WinterGetIconSize(set, "red", &w, &h);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);
    WinterDisposeIconSet(set);
}

TEST(WinterKeyMap, KeyCodesLiveInTheClassicByteOrder)
{
    // Each word holds 32 keys, with its first eight in the highest byte, while bits inside a byte
    // count upwards from the lowest. The bit is 24 - 8 * (key % 32 / 8) + key % 8: key 8 gives 24
    // - 8 + 0 = 16 in word 0, and key 127 gives 24 - 24 + 7 = 7 in word 3.
    struct Case {
        int16_t key;
        int word, bit;
    } cases[] = {{0, 0, 24}, {7, 0, 31}, {8, 0, 16}, {31, 0, 7}, {32, 1, 24}, {127, 3, 7}};
    for (const Case &c : cases) {
        KeyMap keys = {0, 0, 0, 0};
        // The constant is unsigned because key 7 needs bit 31.
        keys[c.word] = 1u << c.bit;
        EXPECT_EQ(KPressed(keys, c.key), 1) << c.key;
        // Now the other keys of the word are down and the tested one is up, so a test that looks
        // at a neighbouring bit fails here.
        keys[c.word] = ~(1u << c.bit);
        EXPECT_EQ(KPressed(keys, c.key), 0) << c.key;
    }
}

class WinterShortening : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The private font configuration has to be in place before the font list is read, as the
        // widths in these tests depend on which fonts are found.
        UsePrivateFontConfig();
        StartPixelTests();
        TeloGetFontList();
        port_ = NewOffscreen(64, 64);
        saved_ = qd.thePort;
        _SetPort(port_);
        TextFont(TeloGetFontIDFromName("DejaVu Sans"));
        // Font number 0 would mean that the name was not found and that the tests would measure in
        // some other font.
        ASSERT_NE(port_->txFont, 0);
        TextSize(12);
    }
    void TearDown() override
    {
        // The saved port becomes current before port_ is closed, so qd.thePort never refers to a
        // closed port.
        _SetPort(saved_);
        TeloClosePortOffscreen(port_);
    }
    // The width is measured with the font and size of the current port, so this is only comparable
    // with Shorten while port_ is current.
    int32_t Width(const std::string &s) { return (int32_t)TeloUTFTextWidth(s.c_str(), 0, (int32_t)s.size()); }
    std::string Shorten(const std::string &s, int32_t width, int16_t mode)
    {
        char out[256];
        WinterShortenText(s.c_str(), width, mode, out, sizeof out);
        return out;
    }
    GrafPort *port_ = nullptr, *saved_ = nullptr;
};

TEST_F(WinterShortening, ACaptionOnePixelTooWideShowsItsEnd)
{
    const std::string caption = "Office Laser 2 on the second floor";
    int32_t w = Width(caption);
    ASSERT_GT(w, 40);
    EXPECT_EQ(Shorten(caption, w, 0), caption);
    // Mode 0 drops the beginning and puts the dots in front; mode 1, further down, drops the end
    // and puts them behind. At exactly w the caption stays whole, so one pixel less is the
    // smallest width that forces a cut.
    std::string start = Shorten(caption, w - 1, 0);
    ASSERT_EQ(start.compare(0, 3, "..."), 0) << start;
    // Without its three dots, the result has to be the caption's own last characters, compared
    // over the same number of bytes.
    EXPECT_EQ(caption.compare(caption.size() - (start.size() - 3), std::string::npos, start.substr(3)), 0) << start;
    EXPECT_LE(Width(start), w - 1);
    std::string end = Shorten(caption, w - 1, 1);
    // The size is unsigned, so subtracting 3 from a shorter string would wrap round; the assertion
    // stops the test first.
    ASSERT_GE(end.size(), 3u);
    EXPECT_EQ(end.compare(end.size() - 3, 3, "..."), 0) << end;
    EXPECT_EQ(caption.compare(0, end.size() - 3, end, 0, end.size() - 3), 0) << end;
    EXPECT_EQ(Shorten(caption, w - 1, -1), caption) << "a negative mode never shortens";
}

TEST_F(WinterShortening, NothingLeftShowsTheDotsAloneAndCharactersStayWhole)
{
    // The dots are shown even where they are wider than the space given, but an empty text stays
    // empty and gets none.
    EXPECT_EQ(Shorten("Wide text", 1, 1), "...");
    EXPECT_EQ(Shorten("", 10, 1), "");
    // Two-byte characters: any cut lands between them.
    const std::string accents = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    // Eight accented letters make 16 bytes. Each width tried is below the full one, so dots are
    // always added, and the bytes besides them must be even in number: "..." with two letters is 7
    // bytes, leaving 4. An odd remainder would mean half a letter.
    int32_t w = Width(accents);
    for (int16_t mode : {0, 1})
        for (int32_t width = 1; width < w; width += 3) {
            std::string s = Shorten(accents, width, mode);
            ASSERT_EQ((s.size() - 3) % 2, 0u) << "mode " << mode << " width " << width << ": " << s;
        }
}

// A selector text exactly as wide as its one-line box (the search summary
// in the path bar) is drawn on that line, shortened, to the box's right
// end: breaking it would leave its last words on a line the box hides.
TEST_F(WinterShortening, ATextAsWideAsItsBoxStaysOnItsOneLine)
{
    const char *texte = "No item found in current folder";
    GrafPort *port = NewOffscreen(400, 40);
    _SetPort(port);
    Fill(port, Grey(255));
    // The font is chosen before measuring, so that w is the width in the same theme font the box
    // is drawn with.
    UseThemeFont(kThemeSmallSystemFont, 0);
    const int16_t w = (int16_t)TeloUTFTextWidth(texte, 0, (int32_t)strlen(texte));
    ASSERT_GT(w, 60);
    const Rect boite = R(0, 0, w, 16);
    SelectorDrawTextInBox(texte, &boite, kThemeSmallSystemFont, 0, false);
    // This becomes the rightmost dark column and stays -1 if nothing was drawn. The scan covers
    // the whole port, so drawing past the box is seen as well.
    int droite = -1;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 400; x++)
            if (Get(port, x, y).r < 128)
                droite = std::max(droite, x);
    // The fixture's port has to be current again before this one is closed, and TearDown expects
    // to find it open.
    _SetPort(port_);
    TeloClosePortOffscreen(port);
    // Shortening may leave a small gap at the end, so up to 12 pixels are allowed. The box's last
    // column is w - 1, so a dark pixel at w or beyond would lie outside it.
    EXPECT_GE(droite, w - 12) << "the text broke its line at " << droite << " of " << w;
    EXPECT_LT(droite, w);
}

TEST(WinterPrintJobFields, CopiesAndRangeAsTheRecordGetsThem)
{
    // The count is held between 1 and 32767, the largest 16-bit value, so "99999" becomes 32767.
    // Text without a usable number gives one copy.
    struct Copies {
        const char *text;
        int16_t copies;
    } copies[] = {{"3", 3}, {"0", 1}, {"-2", 1}, {"", 1}, {"x", 1}, {"99999", 32767}};
    for (const Copies &c : copies)
        EXPECT_EQ(WinterPrCopiesFromText(c.text), c.copies) << c.text;
    // A single number is both ends, and text without numbers means 1 to 9999. Reversed ends are
    // put in order, a list such as "1-3,7" becomes the one span 1 to 7, and both ends are held
    // within 1 to 32767.
    struct Range {
        const char *text;
        int16_t first, last;
    } ranges[] = {{"2-5", 2, 5}, {"4", 4, 4},     {"", 1, 9999},     {"pages", 1, 9999},
                  {"5-2", 2, 5}, {"1-3,7", 1, 7}, {"0-40000", 1, 32767}};
    for (const Range &r : ranges) {
        // Neither value is a possible result, so an end that the call leaves unwritten fails the
        // comparison.
        int16_t first = -1, last = -1;
        WinterPrRangeFromText(r.text, &first, &last);
        EXPECT_EQ(first, r.first) << r.text;
        EXPECT_EQ(last, r.last) << r.text;
    }
}

} // namespace

}  // namespace winter_widgets_test
