// The font chooser: its size list against the limits, the typed size, the
// family list's order and letter keys, the style rows; then whole runs of
// the dialog through tools/dlgdemo under their own X server, driven with
// xdotool: Home and End, a double click, the "..." size box, OK and Cancel.
#include "WinterSysFontDialog.h"

#include "ChildProcess.h"
#include "DemoWindowTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "TeloStrings.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace winter_sys_font_dialog_test {

namespace {

// Collects the text of rows 0 to count - 1. The callback's result says whether a row is selected,
// and selected rows are appended to the string with commas, as in "Bold,Italic". The string is not
// cleared here, so a caller that uses it again must empty it first.
std::vector<std::string> Rows(Boolean (*row)(int32_t, char *, size_t), int32_t count, std::string *selected)
{
    std::vector<std::string> rows;
    for (int32_t i = 0; i < count; i++) {
        char text[1024];
        // The callback stands first in the condition because it must run for every row to fill the
        // text, even when no selection is wanted.
        if (row(i, text, sizeof text) && selected)
            *selected += (selected->empty() ? "" : ",") + std::string(text);
        rows.push_back(text);
    }
    return rows;
}

class FontChooserModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The private configuration has to be in place before the font list is filled, or the
        // registry would be read from the machine's own set-up.
        UsePrivateFontConfig();
        TeloGetFontList();
    }
    // Runs even when an ASSERT has left the test early, so an open choice does not leak into the
    // next test. Tests that end their choice themselves reach this a second time.
    void TearDown() override { WinterFontEndChoice(); }
    void Begin(int16_t min, int16_t max, int16_t size, uint8_t face = 0,
               int16_t panels = kWinterFontPanelFamily | kWinterFontPanelStyle | kWinterFontPanelSize)
    {
        WinterFontChoice c = {};
        c.font = (int16_t)TeloGetFontIDFromName("DejaVu Sans");
        c.size = size;
        c.face = face;
        WinterFontBeginChoice(min, max, &c, panels);
    }
    // The model keeps the choice as shared state, so it is read back through the public call after
    // each action.
    static int16_t Size()
    {
        WinterFontChoice c;
        WinterFontCurrentChoice(&c);
        return c.size;
    }
    static uint8_t Face()
    {
        WinterFontChoice c;
        WinterFontCurrentChoice(&c);
        return c.face;
    }
};

} // namespace

TEST_F(FontChooserModel, SizeListFollowsTheLimitsAndMarksTheCurrentSize)
{
    // The rows are the standard sizes within the limits, followed by "...". With 0-300, size 13 is
    // allowed but not listed, so "..." is marked; size 0 opens as 12; and with 6-48, size 5 is
    // raised to 6 while 72 drops out of the list.
    struct Case {
        int16_t min, max, size;
        const char *rows, *selected;
    } cases[] = {
        {9, 12, 12, "9 10 11 12 ...", "12"},
        {9, 12, 13, "9 10 11 12 ...", "12"}, // clamped to the maximum on opening
        {0, 300, 13, "6 8 9 10 11 12 14 16 18 20 24 26 28 36 48 72 ...", "..."},
        {0, 300, 0, "6 8 9 10 11 12 14 16 18 20 24 26 28 36 48 72 ...", "12"},
        {6, 48, 5, "6 8 9 10 11 12 14 16 18 20 24 26 28 36 48 ...", "6"},
    };
    for (const Case &c : cases) {
        Begin(c.min, c.max, c.size);
        std::string selected;
        // Two rows more than the list has are asked for, to see that reading past the end gives
        // empty text and marks nothing as selected.
        std::vector<std::string> rows = Rows(WinterFontSizeRow, WinterFontSizeCount() + 2, &selected);
        std::string joined;
        for (int32_t i = 0; i < WinterFontSizeCount(); i++)
            joined += (i ? " " : "") + rows[(size_t)i];
        EXPECT_EQ(joined, c.rows) << c.min << "-" << c.max;
        EXPECT_EQ(selected, c.selected) << c.min << "-" << c.max << " size " << c.size;
        // Rows past the end are empty.
        EXPECT_EQ(rows.back(), "");
        WinterFontEndChoice();
    }
    // Without the size panel the size is taken as it is.
    Begin(9, 12, 40, 0, kWinterFontPanelFamily);
    // 40 lies far above the maximum of 12 and would have been lowered to it if the size panel were
    // present.
    EXPECT_EQ(Size(), 40);
}

TEST_F(FontChooserModel, TypedSizeReadsAsManyDigitsAsTheMaximumHasThenClamps)
{
    // A maximum of 300 has three digits, so "1000" is read as 100; a maximum of 12 has two, so
    // "100" is read as 10. Clamping comes afterwards: "999" becomes 300 and "3" becomes 6. Text
    // without digits is refused and the size stays at 12.
    struct Case {
        int16_t min, max;
        const char *typed;
        bool parsed;
        int16_t size;
    } cases[] = {
        {0, 300, "100", true, 100}, {0, 300, "250", true, 250}, {0, 300, "999", true, 300},
        {0, 300, "1000", true, 100}, {6, 300, "3", true, 6},    {9, 12, "100", true, 10},
        {9, 12, "7", true, 9},       {0, 300, "abc", false, 12}, {0, 300, "", false, 12},
    };
    for (const Case &c : cases) {
        // 12 lies within the limits of every case, so opening does not alter it and a refused text
        // can be recognised by it.
        Begin(c.min, c.max, 12);
        EXPECT_EQ(WinterFontTypedSize(c.typed), c.parsed) << c.typed;
        EXPECT_EQ(Size(), c.size) << c.min << "-" << c.max << " typed " << c.typed;
        WinterFontEndChoice();
    }
}

TEST_F(FontChooserModel, FamiliesAreSortedWithoutCaseAndNeverShowTildeNames)
{
    Begin(6, 48, 12);
    ASSERT_GT(WinterFontFamilyCount(), 3);
    std::vector<std::string> rows = Rows(WinterFontFamilyRow, WinterFontFamilyCount(), nullptr);
    for (size_t i = 0; i < rows.size(); i++) {
        EXPECT_NE(rows[i][0], '~') << rows[i];
        if (i) {
            // Less or equal, since two names that differ only in case compare as equal here.
            EXPECT_LE(strcasecmp(rows[i - 1].c_str(), rows[i].c_str()), 0) << rows[i - 1] << " / " << rows[i];
        }
    }
    // Every registry name but those starting with '~' is listed once.
    size_t shown = 0;
    for (int32_t i = 0; i < TeloGetNbFonts(); i++) {
        const char *name = TeloGetFontNameFromIndex(i);
        if (name && name[0] && name[0] != '~')
            shown++;
    }
    EXPECT_EQ(rows.size(), shown);
    std::string selected;
    Rows(WinterFontFamilyRow, WinterFontFamilyCount(), &selected);
    // An exact match also shows that just one family is selected, because a second one would add a
    // comma and its name.
    EXPECT_EQ(selected, "DejaVu Sans");
}

TEST_F(FontChooserModel, ALetterSelectsTheFirstFamilyFromIt)
{
    Begin(6, 48, 12);
    std::vector<std::string> rows = Rows(WinterFontFamilyRow, WinterFontFamilyCount(), nullptr);
    for (char c : {'g', 'G', 'd', 'L', '0', 'z'}) {
        // The first family not below the letter, case aside; the last one
        // when none is.
        size_t expected = rows.size() - 1;
        // Works out the answer independently by a plain scan of the sorted rows. The cast to
        // uint8_t keeps bytes above 127 from turning negative before the comparison.
        for (size_t i = 0; i < rows.size(); i++)
            if (upcase((uint8_t)rows[i][0]) >= upcase((uint8_t)c)) {
                expected = i;
                break;
            }
        // The returned row and the row the list marks as selected are checked separately, since
        // either could be wrong alone.
        EXPECT_EQ(WinterFontTypeSelect(c), (int32_t)expected) << c;
        std::string selected;
        Rows(WinterFontFamilyRow, WinterFontFamilyCount(), &selected);
        EXPECT_EQ(selected, rows[expected]) << c;
    }
    // The fonts of this set-up: "f" reaches the first family starting with
    // F or f.
    int32_t f = WinterFontTypeSelect('f');
    EXPECT_EQ(rows[(size_t)f], "Fixture Flat");
}

TEST_F(FontChooserModel, StyleRowsClearAndToggleTheFaceBits)
{
    Begin(6, 48, 12, 1 | 2); // bold italic
    std::string selected;
    std::vector<std::string> rows = Rows(WinterFontStyleRow, kWinterFontStyleRows, &selected);
    EXPECT_EQ(rows, (std::vector<std::string>{"Standard", "Bold", "Italic", "Underline", "Outlined", "Shadow",
                                              "Condensed", "Expanded"}));
    EXPECT_EQ(selected, "Bold,Italic");
    WinterFontClickStyle(1);
    WinterFontClickStyle(1);
    EXPECT_EQ(Face(), 1 | 2) << "Bold twice leaves the face";
    // Row 0 clears the face and row n toggles bit n - 1, so row 7 toggles 64 and leaves bold (1)
    // and italic (2) as they were.
    WinterFontClickStyle(7);
    EXPECT_EQ(Face(), 1 | 2 | 64);
    WinterFontClickStyle(0);
    EXPECT_EQ(Face(), 0);
    // Rows appends, so without this the earlier "Bold,Italic" would still stand in front.
    selected.clear();
    Rows(WinterFontStyleRow, kWinterFontStyleRows, &selected);
    EXPECT_EQ(selected, "Standard");
}

// ---------------------------------------------------------------------------
// The dialog, as a person meets it

namespace {

// The dialog's content lies at (100, 100) of dlgdemo's window; with the
// three lists the family list is (6, 6)-(156, 186), the styles start at
// 178, the sizes at 284, and Cancel (224-284) and OK (290-350) stand at
// the bottom right of a window of 356 x 276.
const int kOriginX = 100, kOriginY = 100;
// Points well inside their targets: 60 lies in the family list (6-156), 320 in OK (290-350) and
// 254 in Cancel (224-284). They are relative to the dialog's content, and Click adds the origin.
const int kFamilyX = 60, kStyleX = 200, kSizeX = 300;
const int kOKX = 320, kCancelX = 254, kButtonsY = 259;

// Row 0 gives 17 and each further row adds one row height. The number counts the rows visible on
// screen, not list entries, so in a scrolled list row 0 is whichever entry is on top.
int RowY(int row) { return 6 + 3 + row * kWinterFontRowHeight + 8; }

class FontChooserDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        UsePrivateFontConfig();
        ASSERT_TRUE(x_.Start(1024, 768));
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
    }
    void TearDown() override { StopDemoWindow(p_); }

    void Run(const std::string &min, const std::string &max, const std::string &family, const std::string &size,
             const std::string &face = "0")
    {
        // The arguments go in the order minimum, maximum, family, size, face and panels; 7 is also
        // the panels value that Families passes.
        window_ = StartDemoWindow(p_, bin_, "dlgdemo", {"font", min, max, family, size, face, "7"}, {}, 300);
        ASSERT_NE(window_, 0u);
        // Up once the preview's white shows.
        bool shown = false;
        // Looks about every tenth of a second, up to 300 times, so a slow start gets some thirty
        // seconds while a quick one is not held up.
        for (int i = 0; i < 300 && !shown; i++, usleep(100000)) {
            ScreenImage image;
            if (CaptureWindow(window_, image) && image.width > kOriginX + 200) {
                const uint8_t *p = image.At(kOriginX + 200, kOriginY + 210);
                shown = p[0] > 240 && p[1] > 240 && p[2] > 240;
            }
        }
        // This ASSERT leaves only Run, so the test itself carries on and fails again when it looks
        // for an answer.
        ASSERT_TRUE(shown) << "the font dialog did not show";
        usleep(500000);
    }
    void Click(int x, int y, int count = 1) { ClickDemoWindow(window_, kOriginX + x, kOriginY + y, count, 700000); }
    // Pictures are for a person to look at; a failed capture is passed over and does not fail the
    // test.
    void Snapshot(const std::string &name)
    {
        ScreenImage image;
        if (CaptureWindow(window_, image))
            WritePngArtifact(name + ".png", image.width, image.height, image.rgb);
    }
    // The selection's colour anywhere in the family list's row.
    bool FamilyRowSelected(int row)
    {
        ScreenImage image;
        if (!CaptureWindow(window_, image))
            return false;
        const uint8_t *p = image.At(kOriginX + 150, kOriginY + RowY(row));
        const uint8_t *q = image.At(kOriginX + 150, kOriginY + RowY(row == 0 ? 1 : row - 1));
        return (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) && !(p[0] > 230 && p[1] > 230 && p[2] > 230);
    }
    // Gathers the lines printed before "end" as key and value, split at the first space, so "font
    // DejaVu Sans" keeps its full name. If "end" does not come within 15 seconds the map stays
    // empty, and r["ended"] then reads as an empty string, which the tests check first.
    std::map<std::string, std::string> Answer()
    {
        std::map<std::string, std::string> r;
        std::string line;
        std::vector<std::string> seen;
        if (!ReadLineStartingWith(p_, "end", line, 15000, &seen))
            return r;
        for (const std::string &s : seen) {
            size_t space = s.find(' ');
            if (space != std::string::npos)
                r[s.substr(0, space)] = s.substr(space + 1);
        }
        r["ended"] = "1";
        // Waits for the program to exit, because a test may call Run again with the same process
        // object.
        p_.Wait(10000);
        return r;
    }
    // Builds the list in the test's own process, so the rows seen on screen can be compared with
    // names. The choice is ended again before the dialog runs.
    std::vector<std::string> Families()
    {
        WinterFontChoice c = {};
        TeloGetFontList();
        WinterFontBeginChoice(6, 48, &c, 7);
        std::vector<std::string> rows = Rows(WinterFontFamilyRow, WinterFontFamilyCount(), nullptr);
        WinterFontEndChoice();
        return rows;
    }

    // Declared before the child process and so destroyed after it: the display outlives the
    // program that uses it.
    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long window_ = 0;
    std::string bin_;
};

} // namespace

TEST_F(FontChooserDisplay, HomeAndEndSelectTheEndsOfTheFamilyListAndShowThem)
{
    std::vector<std::string> families = Families();
    // Eleven rows are visible. With fewer families the last one would not reach row 10, and
    // without scrolling the test would prove little.
    ASSERT_GT(families.size(), 11u) << "the list must scroll";
    Run("6", "48", "DejaVu Sans", "12");
    Snapshot("FontChooserDisplay-open");
    KeyDemoWindow("End");
    usleep(500000);
    Snapshot("FontChooserDisplay-end");
    // Eleven rows show: the last family is the bottom one.
    EXPECT_TRUE(FamilyRowSelected(10));
    KeyDemoWindow("Home");
    usleep(500000);
    EXPECT_TRUE(FamilyRowSelected(0));
    // The list stands at its top again after Home, so the answer can be the last family only if
    // this second End took effect.
    KeyDemoWindow("End");
    KeyDemoWindow("Return");
    auto r = Answer();
    ASSERT_EQ(r["ended"], "1");
    EXPECT_EQ(r["result"], "1");
    EXPECT_EQ(r["font"], families.back());
    EXPECT_EQ(r["size"], "12");
}

TEST_F(FontChooserDisplay, OKAppliesTheClickedStyleAndTheSizeTypedInTheOtherSizeBox)
{
    // 13 is no listed size: the list opens scrolled to its "..." entry,
    // the 17th, on the bottom row of the eleven shown.
    Run("0", "300", "DejaVu Sans", "13");
    Click(kStyleX, RowY(1)); // Bold
    // The list has 17 entries and is scrolled to its end, so the visible rows 0 to 10 hold entries
    // 7 to 17, and row 10 is "...".
    Click(kSizeX, RowY(10));
    usleep(1500000); // the "Font Size" box
    Snapshot("FontChooserDisplay-size-box");
    // Selects the text already in the box, so that the typed 100 replaces it rather than being
    // added to it.
    RunXdotool({"key", "ctrl+a"});
    usleep(300000);
    TypeDemoWindow("100");
    // Return closes just the size box; the font dialog stays open until OK is clicked.
    KeyDemoWindow("Return");
    usleep(800000);
    Snapshot("FontChooserDisplay-bold-100");
    Click(kOKX, kButtonsY);
    auto r = Answer();
    ASSERT_EQ(r["ended"], "1");
    EXPECT_EQ(r["result"], "1");
    EXPECT_EQ(r["font"], "DejaVu Sans");
    EXPECT_EQ(r["face"], "1");
    EXPECT_EQ(r["size"], "100");
}

TEST_F(FontChooserDisplay, ADoubleClickOnAFamilyEndsWithItAndCancelChangesNothing)
{
    std::vector<std::string> families = Families();
    Run("6", "48", "DejaVu Sans", "12");
    // Scrolls the list to its top, so that visible row 2 is families[2]. Opened on DejaVu Sans, it
    // might stand elsewhere.
    KeyDemoWindow("Home");
    // The second click ends the dialog by itself, with the same result 1 as OK.
    Click(kFamilyX, RowY(2), 2);
    auto r = Answer();
    ASSERT_EQ(r["ended"], "1");
    EXPECT_EQ(r["result"], "1");
    EXPECT_EQ(r["font"], families[2]);

    // Changes then Cancel: the choice is the one given.
    Run("6", "48", "DejaVu Sans", "14", "2");
    // All three panels are touched before Cancel, so an answer built from the edited choice
    // instead of the original would show.
    KeyDemoWindow("g");
    Click(kStyleX, RowY(1));
    Click(kSizeX, RowY(1));
    Click(kCancelX, kButtonsY);
    r = Answer();
    ASSERT_EQ(r["ended"], "1");
    EXPECT_EQ(r["result"], "0");
    EXPECT_EQ(r["font"], "DejaVu Sans");
    EXPECT_EQ(r["size"], "14");
    // 2 is the italic bit given at the start; the click on Bold would have made it 3.
    EXPECT_EQ(r["face"], "2");

    // Escape cancels too.
    Run("6", "48", "DejaVu Sans", "14");
    KeyDemoWindow("End");
    KeyDemoWindow("Escape");
    r = Answer();
    ASSERT_EQ(r["ended"], "1");
    EXPECT_EQ(r["result"], "0");
    EXPECT_EQ(r["font"], "DejaVu Sans");
}

}  // namespace winter_sys_font_dialog_test
