// The page-setup and print-job dialogs and the simple box driven as a
// person does, through tools/dlgdemo under their own X server. The print
// dialogs run with lpstat and lpoptions stubs on
// PATH: one printer "Office-Laser-2" with the paper sizes A4 and Letter,
// and for the option rows a second fixture where it also has a "Paper
// Source" of two choices. The dialogs' content lies at (100, 100) of the
// program's main window. What is checked is the record dlgdemo writes back
// and the reply it prints from it, or the box's result and text.
#include "ChildProcess.h"
#include "DemoWindowTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "TestSupport.h"
#include "WinterSysPrint.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace winter_dialogs_display_test {

namespace {

using programme::EcritFichier;
using programme::LitFichier;

// Where things are in the dialog, (left, top) of the content.
const int kOriginX = 100, kOriginY = 100;

struct Reply {
    bool ended = false;
    std::map<std::string, std::string> fields; // result, eps, first, last, copies
    std::map<std::string, std::string> values; // the record's values by name
};

// Page-setup form: OK and Cancel right below the scale row, or below the
// option row; job form: below its bottom row.
const int kSetupOKY = 244, kSetupOKWithOptionY = 270, kJobOKY = 228;
const int kOKX = 264, kCancelX = 198;
// Page-setup fields and checks.
const int kScaleX = 242, kScaleY = 180;
const int kLandscapeX = 222, kLandscapeY = 122;
const int kOptionPopupX = 222, kOptionPopupY = 242;
const int kPopupItemHeight = 16;
// Job form.
const int kCopiesX = 70, kCopiesY = 127, kRangeX = 254, kRangeY = 127;
const int kPageSetSwitchX = 136, kNumberUpSwitchX = 256, kSwitchY = 181;
const int kEpsX = 36, kPdfX = 117, kEpsY = 222;

class DlgDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1280, 900));
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        stubs_ = TestPath("stubs");
        ASSERT_EQ(mkdir(stubs_.c_str(), 0700), 0);
        record_ = TestPath("record.bin");
        Stub("lpstat-a", "Office-Laser-2 accepting requests since Mon 14 Dec 2026\n");
        Stub("lpstat-d", "system default destination: Office-Laser-2\n");
        Printer(false);
    }
    void TearDown() override { Stop(); }

    void Stub(const std::string &name, const std::string &text) { EcritFichier(stubs_ + "/" + name, text); }
    // The printer's options, with or without the one beyond the standard ones.
    void Printer(bool withOption)
    {
        Stub("lpoptions-Office-Laser-2", std::string("PageSize/Media Size: *A4 Letter\n") +
                                             (withOption ? "InputSlot/Paper Source: *Auto Manual\n" : ""));
    }
    void Stop()
    {
        if (p_.Running()) {
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
        window_ = 0;
    }

    void Run(const std::string &form) { Run({form, record_}); }
    void Run(const std::vector<std::string> &args)
    {
        std::string source = getenv("BREVANO_SOURCE_DIR");
        std::string path = source + "/tests/support/printstubs:" + getenv("PATH");
        window_ = StartDemoWindow(p_, bin_, "dlgdemo", args, {"PATH=" + path, "PRINT_STUB_DIR=" + stubs_}, 300);
        ASSERT_NE(window_, 0u);
        // The dialog is up once its printer list, or the box's field, shows
        // white (the dialog lets a little of what lies behind show through).
        int x = kOriginX + (args[0] == "box" ? 200 : 150), y = kOriginY + 50;
        bool shown = false;
        for (int i = 0; i < 300 && !shown; i++, usleep(100000)) {
            ScreenImage image;
            if (CaptureWindow(window_, image) && image.width > x && image.height > y) {
                const uint8_t *p = image.At(x, y);
                shown = p[0] > 225 && p[1] > 225 && p[2] > 225;
            }
        }
        ASSERT_TRUE(shown) << "the dialog did not show";
        usleep(500000);
    }
    // A click at (x, y) of the dialog's content: the pointer moves there,
    // the demo reads it there, then the click; each waits for the demo's
    // answer (see AttendRepos), clicks in one place spaced apart so that
    // two never make a double click.
    void Click(int x, int y, int times = 1)
    {
        for (int i = 0; i < times; i++) {
            programme::XdotoolPuisRepos(p_, x_,
                             {"mousemove", "--window", std::to_string(window_), std::to_string(kOriginX + x),
                              std::to_string(kOriginY + y)},
                             50);
            espace_.Avant(x, y);
            programme::XdotoolPuisRepos(p_, x_, {"click", "1"}, 100);
            espace_.Apres(x, y);
        }
    }
    // Replaces the text of the field at (x, y).
    void Field(int x, int y, const std::string &text)
    {
        Click(x, y);
        programme::XdotoolPuisRepos(p_, x_, {"key", "ctrl+a"});
        programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "100", text});
    }
    void Snapshot(const std::string &name)
    {
        ScreenImage image;
        if (CaptureWindow(window_, image))
            WritePngArtifact(name, image.width, image.height, image.rgb);
    }
    Reply Answer(int ms = 15000)
    {
        Reply r;
        std::string line;
        std::vector<std::string> seen;
        r.ended = ReadLineStartingWith(p_, "end", line, ms, &seen);
        for (const std::string &s : seen) {
            std::istringstream in(s);
            std::string key, name;
            in >> key;
            if (key == "value") {
                in >> name;
                std::string rest;
                std::getline(in, rest);
                r.values[name] = rest.empty() ? "" : rest.substr(1);
            } else if (key == "text") {
                std::string rest;
                std::getline(in, rest);
                r.fields[key] = rest.empty() ? "" : rest.substr(1);
            } else if (key != "end") {
                in >> r.fields[key];
            }
        }
        p_.Wait(10000);
        window_ = 0;
        return r;
    }
    // Runs the form and cancels it with Escape: the record file then holds
    // the defaults.
    void DefaultRecord(const std::string &form)
    {
        ASSERT_NO_FATAL_FAILURE(Run(form));
        RunXdotool({"key", "Escape"});
        ASSERT_TRUE(Answer().ended);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long window_ = 0;
    std::string bin_, stubs_, record_;
    programme::EspaceClics espace_;
};

class PrintDialogDisplay : public DlgDemo {
protected:
    // Pops the option's menu up and takes its second item, "Manual".
    void ChooseSecondOption()
    {
        Click(kOptionPopupX, kOptionPopupY);
        usleep(2000000); // the menu is up
        Click(kOptionPopupX, kOptionPopupY + kPopupItemHeight);
        usleep(1000000); // and gone
    }
};

// Suites of their own, so that ctest runs them beside PrintDialogDisplay:
// the switches' states and the job form.
class PrintDialogSwitchDisplay : public PrintDialogDisplay {};
class PrintDialogJobDisplay : public PrintDialogDisplay {};

class SimpleBoxDisplay : public DlgDemo {
protected:
    void Key(const std::string &key)
    {
        RunXdotool({"key", key});
        usleep(400000);
    }
    void Type(const std::string &text)
    {
        RunXdotool({"type", "--delay", "60", text});
        usleep(300000);
    }
    bool Ended(int ms)
    {
        std::string line;
        return ReadLineStartingWith(p_, "end", line, ms);
    }
};

TEST_F(PrintDialogDisplay, PageSetupWritesTheTypedScaleClampedAndTheMargins)
{
    struct Case {
        const char *scale, *written;
    } cases[] = {{"5000", "1000.00"}, {"0", "1.00"}};
    for (const Case &c : cases) {
        ASSERT_NO_FATAL_FAILURE(Run("setup"));
        Field(kScaleX, kScaleY, c.scale);
        Field(26, 182, "10");   // left
        Field(64, 152, "12.5"); // top
        Field(102, 182, "10");  // right
        Field(64, 212, "20");   // bottom
        Snapshot(std::string("PrintDialogDisplay-setup-scale-") + c.scale);
        Click(kOKX, kSetupOKY);
        Reply r = Answer();
        ASSERT_TRUE(r.ended) << c.scale;
        EXPECT_EQ(r.fields["result"], "1");
        EXPECT_EQ(r.values["~scale"], c.written);
        EXPECT_EQ(r.values["~page-margins"], "10.00 12.50 10.00 20.00");
    }
}

TEST_F(PrintDialogJobDisplay, CancelAfterChangingEverythingLeavesTheRecordAsItWas)
{
    Stub("lpstat-a", "Office-Laser-2 accepting requests since Mon 14 Dec 2026\n"
                     "Photo-Jet accepting requests since Mon 14 Dec 2026\n");
    Stub("lpoptions-Photo-Jet", "PageSize/Media Size: *A4 Letter\n");
    Printer(true);
    DefaultRecord("setup");
    std::string before = LitFichier(record_);
    ASSERT_FALSE(before.empty());

    ASSERT_NO_FATAL_FAILURE(Run("setup"));
    Click(kLandscapeX, kLandscapeY);
    ChooseSecondOption();
    Field(kScaleX, kScaleY, "50");
    Click(70, 6 + 3 + 18 + 9); // the second printer's row
    Snapshot("PrintDialogDisplay-setup-before-cancel");
    Click(kCancelX, kSetupOKY);
    Reply r = Answer();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.fields["result"], "0");
    EXPECT_EQ(LitFichier(record_), before);

    // The same changes confirmed do reach the record.
    ASSERT_NO_FATAL_FAILURE(Run("setup"));
    Click(kLandscapeX, kLandscapeY);
    ChooseSecondOption();
    Click(kOKX, kSetupOKWithOptionY);
    r = Answer();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.fields["result"], "1");
    EXPECT_EQ(r.values["~landscape"], "1");
    EXPECT_EQ(r.values["InputSlot"], "Manual");
}

TEST_F(PrintDialogDisplay, OKAndCancelLieBelowTheLastRow)
{
    struct Case {
        const char *form;
        bool option;
        int x, y;
        const char *result;
    } cases[] = {
        {"setup", false, kOKX, kSetupOKY, "1"},
        {"setup", false, kCancelX, kSetupOKY, "0"},
        {"setup", true, kOKX, kSetupOKWithOptionY, "1"},
        {"setup", true, kCancelX, kSetupOKWithOptionY, "0"},
        {"job", false, kOKX, kJobOKY, "1"},
        {"job", false, kCancelX, kJobOKY, "0"},
    };
    for (const Case &c : cases) {
        Printer(c.option);
        ASSERT_NO_FATAL_FAILURE(Run(c.form));
        if (c.option && c.x == kOKX)
            Snapshot("PrintDialogDisplay-setup-with-option");
        Click(c.x, c.y);
        Reply r = Answer();
        ASSERT_TRUE(r.ended) << c.form << " " << c.option << " " << c.x;
        EXPECT_EQ(r.fields["result"], c.result) << c.form << " " << c.option << " " << c.x;
    }
}

TEST_F(PrintDialogSwitchDisplay, SwitchesStepThroughTheirStates)
{
    struct Case {
        int switchX, clicks;
        const char *name, *value;
        const char *name2, *value2;
    } cases[] = {
        {kNumberUpSwitchX, 1, "number-up", "2", nullptr, nullptr},
        {kNumberUpSwitchX, 3, "number-up", "16", nullptr, nullptr},
        {kNumberUpSwitchX, 4, "number-up", "1", nullptr, nullptr},
        {kPageSetSwitchX, 1, "page-set", "0", "reverse-order", "1"},
        {kPageSetSwitchX, 3, "page-set", "1", "reverse-order", "1"},
        {kPageSetSwitchX, 4, "page-set", "2", "reverse-order", "0"},
        {kPageSetSwitchX, 6, "page-set", "0", "reverse-order", "0"},
    };
    for (const Case &c : cases) {
        unlink(record_.c_str());
        ASSERT_NO_FATAL_FAILURE(Run("job"));
        Click(c.switchX, kSwitchY, c.clicks);
        Click(kOKX, kJobOKY);
        Reply r = Answer();
        ASSERT_TRUE(r.ended) << c.name << " " << c.clicks;
        EXPECT_EQ(r.values[c.name], c.value) << c.clicks << " clicks";
        if (c.name2) {
            EXPECT_EQ(r.values[c.name2], c.value2) << c.clicks << " clicks";
        }
    }
}

TEST_F(PrintDialogJobDisplay, AStoredPagesPerSheetOutsideTheCycleGoesBackToOne)
{
    DefaultRecord("job");
    // The record with a value number-up 3 behind it.
    std::string bytes = LitFichier(record_);
    ASSERT_GE(bytes.size(), sizeof(WinterPrRecord));
    WinterPrValue v;
    memset(&v, 0, sizeof v);
    strcpy(v.name, "number-up");
    strcpy(v.value, "3");
    WinterPrRecord head;
    memcpy(&head, bytes.data(), sizeof head);
    head.valuesLength += (int32_t)sizeof v;
    memcpy(&bytes[0], &head, sizeof head);
    bytes.insert(sizeof(WinterPrRecord) + (size_t)(head.valuesLength - (int32_t)sizeof v),
                 std::string((const char *)&v, sizeof v));
    ASSERT_TRUE(WriteFileBytes(record_, bytes.data(), bytes.size()));

    ASSERT_NO_FATAL_FAILURE(Run("job"));
    Click(kNumberUpSwitchX, kSwitchY);
    Click(kOKX, kJobOKY);
    Reply r = Answer();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.values["number-up"], "1");
}

TEST_F(PrintDialogJobDisplay, EpsButtonConfirmsAndMarksTheRecordOKClearsTheMark)
{
    ASSERT_NO_FATAL_FAILURE(Run("job"));
    Click(kEpsX, kEpsY);
    Reply r = Answer();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.fields["result"], "1");
    EXPECT_EQ(r.fields["eps"], "1");

    // "Save as PDF", beside it, confirms and marks the record for a PDF.
    ASSERT_NO_FATAL_FAILURE(Run("job"));
    Snapshot("PrintDialogDisplay-job");
    Click(kPdfX, kEpsY);
    r = Answer();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.fields["result"], "1");
    EXPECT_EQ(r.fields["eps"], "2");

    ASSERT_NO_FATAL_FAILURE(Run("job"));
    Click(kOKX, kJobOKY);
    r = Answer();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.fields["eps"], "0");
}

TEST_F(PrintDialogJobDisplay, CopiesAndRangeTypedInTheJobFormReachTheRecord)
{
    ASSERT_NO_FATAL_FAILURE(Run("job"));
    Field(kCopiesX, kCopiesY, "3");
    Field(kRangeX, kRangeY, "2-5");
    Snapshot("PrintDialogDisplay-job-copies-range");
    Click(kOKX, kJobOKY);
    Reply r = Answer();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.fields["copies"], "3");
    EXPECT_EQ(r.fields["first"], "2");
    EXPECT_EQ(r.fields["last"], "5");
    // Copies are made by the application: lp is not asked for them again,
    // and the pages are chosen before the job reaches it.
    EXPECT_EQ(r.values.count("copies"), 0u);
    EXPECT_EQ(r.values["~page-range"], "2-5");

    // An emptied range is every page; the copies field shows the record's.
    ASSERT_NO_FATAL_FAILURE(Run("job"));
    Click(kRangeX, kRangeY);
    RunXdotool({"key", "ctrl+a"});
    RunXdotool({"key", "BackSpace"});
    usleep(300000);
    Click(kOKX, kJobOKY);
    r = Answer();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.fields["copies"], "3");
    EXPECT_EQ(r.fields["first"], "1");
    EXPECT_EQ(r.fields["last"], "9999");
}

TEST_F(SimpleBoxDisplay, TheFieldsTextComesBackCutForTheBuffer)
{
    struct Case {
        const char *typed, *text;
    } cases[] = {{"", "12"}, {"3", "1"}};
    for (const Case &c : cases) {
        ASSERT_NO_FATAL_FAILURE(Run({"box", "3", "12"}));
        if (c.typed[0])
            Type(c.typed);
        if (!c.typed[0])
            Snapshot("SimpleBoxDisplay-field");
        Key("Return");
        Reply r = Answer();
        ASSERT_TRUE(r.ended) << c.typed;
        EXPECT_EQ(r.fields["result"], "1");
        EXPECT_EQ(r.fields["text"], c.text) << "typed " << c.typed;
    }
}

TEST_F(SimpleBoxDisplay, OKWaitsForText)
{
    ASSERT_NO_FATAL_FAILURE(Run({"box", "16", "", "--cancel"}));
    Key("Return");
    EXPECT_FALSE(Ended(1000)) << "an empty field leaves OK disabled";
    Type("a");
    Key("BackSpace");
    Key("Return");
    EXPECT_FALSE(Ended(1000)) << "emptied again, OK is disabled again";
    Type("Song");
    Key("Return");
    Reply r = Answer();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.fields["result"], "1");
    EXPECT_EQ(r.fields["text"], "Song");
}

TEST_F(SimpleBoxDisplay, EscapeCancelsOnlyWhenTheFieldRefusesControlKeys)
{
    ASSERT_NO_FATAL_FAILURE(Run({"box", "16", "Old", "--cancel", "--mask", "3"}));
    Type("er");
    Key("Escape");
    Reply r = Answer();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.fields["result"], "0");
    EXPECT_EQ(r.fields["text"], "Old") << "a cancelled box leaves the buffer alone";

    ASSERT_NO_FATAL_FAILURE(Run({"box", "16", "Old", "--cancel", "--mask", "1"}));
    Key("Escape");
    EXPECT_FALSE(Ended(1000)) << "Escape reaches the field";
    Key("Return");
    r = Answer();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.fields["result"], "1");
}

} // namespace

}  // namespace winter_dialogs_display_test
