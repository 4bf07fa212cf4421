// TeloErreur's output, its bound and its one box; collected lines; the
// control tree dump.
#include "Diagnostics.h"

#include "Controls.h"
#include "Memory.h"
#include "WinterSysErrorBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace diagnostics_test {

namespace {

// Texts handed to the box procs, in order of arrival. No code here empties it, so the exact counts
// in the tests need each test to start in a fresh process.
std::vector<std::string> gBoxes;

void RecordBox(const char *text) { gBoxes.push_back(text); }

// A box that raises another diagnostic while it is open.
void NestingBox(const char *text)
{
    // Recorded before the nested call, so the outer text holds index 0 whatever the inner call
    // does.
    gBoxes.push_back(text);
    // Must not open a box of its own: this proc would then be entered again without end.
    TeloErreur("inner %d", 2);
}

} // namespace

TEST(Diagnostics, TeloErreurPrintsAndShowsOneBox)
{
    WinterSysSetErrorBoxProc(NestingBox);
    testing::internal::CaptureStdout();
    TeloErreur("outer %s %d", "x", 1);
    // Both messages reach stdout although only one gets a box. The outer line comes first, so it
    // is printed before its box opens.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TeloErreur:[outer x 1]\nTeloErreur:[inner 2]\n");
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0], "outer x 1");

    // Once closed, the next diagnostic opens a box again.
    WinterSysSetErrorBoxProc(RecordBox);
    testing::internal::CaptureStdout();
    TeloErreur("again");
    testing::internal::GetCapturedStdout();
    // One box from the nested case plus this one.
    EXPECT_EQ(gBoxes.size(), 2u);
}

TEST(Diagnostics, LongMessagesAreCutToTheBuffer)
{
    WinterSysSetErrorBoxProc(RecordBox);
    std::string path(20000, 'p');
    testing::internal::CaptureStdout();
    TeloErreur("open %s failed", path.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(gBoxes.size(), 1u);
    // One byte of the buffer goes to the terminating null.
    EXPECT_EQ(gBoxes[0].size(), (size_t)kTeloErreurBufferSize - 1);
    EXPECT_EQ(gBoxes[0].compare(0, 6, "open p"), 0);
    // The limit applies to the message alone: the prefix and the closing bracket are still printed
    // whole around the cut text.
    EXPECT_EQ(out, "TeloErreur:[" + gBoxes[0] + "]\n");
}

TEST(Diagnostics, CollectedLinesAreShownTogetherOnce)
{
    WinterSysSetErrorBoxProc(RecordBox);
    TeloShowCollectedErreurs();  // nothing collected: nothing shown
    EXPECT_TRUE(gBoxes.empty());

    TeloCollecteErreur("first line");
    TeloCollecteErreur("second line");
    testing::internal::CaptureStdout();
    TeloShowCollectedErreurs();
    // CR LF stands between the lines, not after the last, and one prefix covers them all.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TeloErreur:[first line\r\nsecond line]\n");
    // The first showing emptied the collection, so this call adds no box.
    TeloShowCollectedErreurs();
    EXPECT_EQ(gBoxes.size(), 1u);
}

namespace {

ControlHandle MakeControl(uint16_t procID, const char *title, ControlHandle container)
{
    // Cleared memory matters: visibility, hilite and the next link start at zero, which gives
    // "Hil=0x0", no "Vis" and the end of the list.
    ControlHandle c = (ControlHandle)NewHandleMemClear(sizeof(ControlRecord), TELO_FOURCC('A', 'c', 't', '5'));
    (*c)->procID = procID;
    (*c)->contrlTitle = ZelAllocString(title);
    (*c)->contrlContainer = container;
    (*c)->contrlRect = Rect{1, 2, 3, 4};
    (*c)->controlIDSignature = TELO_FOURCC('C', 'n', 't', 'l');
    return c;
}

std::string Dump(ControlHandle first, ControlHandle parent, int16_t level)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&text, &size);
    DumpControlLevel(first, parent, stream, level);
    // The stream sets text and size only when flushed or closed, so the close must precede the
    // copy.
    fclose(stream);
    std::string out(text, size);
    free(text);
    return out;
}

// Has to spell a handle exactly as the dump does, since whole lines are compared.
std::string Address(ControlHandle c)
{
    char buf[64];
    snprintf(buf, sizeof buf, "0x%p", (void *)c);
    return buf;
}

} // namespace

TEST(Diagnostics, DumpControlLevelWritesEachControlThenItsChildren)
{
    ControlHandle pane = MakeControl(256, "pane", nullptr);
    ControlHandle button = MakeControl(368, "OK", pane);
    ControlHandle odd = MakeControl(999, "", nullptr);
    (*pane)->nextControl = button;
    (*button)->nextControl = odd;
    (*button)->contrlVis = 255;
    (*button)->contrlHilite = 255;

    // All three controls share one nextControl chain; only the container puts the button under the
    // pane. Level 2 indents by 8 spaces, its child by 12.
    EXPECT_EQ(Dump(pane, nullptr, 2),
              "        Control " + Address(pane) + " <UserPane>/<Cntl> ( \"pane\" ), tlbr (1,2,3,4), (Hil=0x0)\n" +
                  "            Control " + Address(button) +
                  " <PushButton>/<Cntl> ( \"OK\" ), tlbr (1,2,3,4), Vis, (Hil=0xff)\n" +
                  "        Control " + Address(odd) + " <Unknown (999)>/<Cntl> ( \"\" ), tlbr (1,2,3,4), (Hil=0x0)\n");
}

// Kind labels by definition number, at the edges of their ranges.
TEST(Diagnostics, DumpControlLevelNamesEveryKind)
{
    // Pairs such as 47 and 48, or 135 and 136, sit on either side of a range's edge.
    struct Case {
        uint16_t procID;
        const char *label;
    } cases[] = {{47, "<Unknown (47)>"}, {48, "<Slider>"}, {63, "<Slider>"}, {80, "<ProgressBar>"},
                 {81, "<RelevanceBar>"}, {128, "<Tab>"}, {135, "<Tab>"}, {136, "<Unknown (136)>"},
                 {272, "<EditText>"}, {274, "<EditTextPassword>"}, {288, "<StaticText>"}, {304, "<Picture>"},
                 {320, "<Icon>"}, {321, "<ColorIcon>"}, {369, "<CheckBox>"}, {370, "<RadioButton>"},
                 {384, "<ScrollBar>"}, {386, "<LiveScroll>"}, {1000, "<User>"}};
    for (const Case &c : cases) {
        ControlHandle h = MakeControl(c.procID, "t", nullptr);
        std::string line = Dump(h, nullptr, 0);
        // The leading space and the trailing signature pin the label at both ends, so a longer
        // label cannot match.
        EXPECT_NE(line.find(std::string(" ") + c.label + "/<Cntl>"), std::string::npos) << line;
    }
}

}  // namespace diagnostics_test
