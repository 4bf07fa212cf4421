// Style runs: their arithmetic under inserts and deletes, restyling, the
// style table's sharing and metrics, copies, and the tables when memory runs
// out while they grow.
#include "ExtendedTETestSupport.h"

#include "AllocationFailures.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTE.h"
#include "CompatAccessors.h"
#include "ExtendedTESelect.h"
#include "UTFText.h"

#include <random>

namespace extended_te_styles_test {

namespace {

// The two fields of a run that the tests compare: the byte it starts at and its entry in the style
// table.
struct RunView {
    uint32_t start;
    int16_t style;
    bool operator==(const RunView &o) const { return start == o.start && style == o.style; }
};

std::vector<RunView> Runs(ExtendedTEHandle te)
{
    std::vector<RunView> v;
    const ExtendedStylRec *s = *(*te)->hStyle;
    // The loop includes index nRuns, which is the sentinel: its start is the text length plus one
    // and its style is -1.
    for (int32_t i = 0; i <= s->nRuns; i++)
        v.push_back({s->runs[i].start, s->runs[i].styleIndex});
    return v;
}

TEST_F(ExtendedTETest, ANewStyledRecordHasOneRunAndItsSentinel)
{
    ExtendedTEHandle te = Make(true, 200, "");
    // With no text the sentinel stands at 0 + 1 = 1, and the one run at 0 still names a style.
    EXPECT_EQ(Runs(te), (std::vector<RunView>{{0, 0}, {1, -1}}));
    ASSERT_EQ((*(*te)->hStyle)->nStyles, 1);
    EXPECT_EQ(ExtendedStyleEntries((*te)->hStyle)[0].useCount, 1);
    EXPECT_EQ((*(*te)->hStyle)->zoom, 1.0f);
    EXPECT_EQ(ExtendedStyleEntries((*te)->hStyle)[0].lineHeight, 12.0f);
}

TEST_F(ExtendedTETest, RunsFollowInsertsAndDeletes)
{
    ExtendedTEHandle te = Make(true, 400, "0123456789");
    Restyle(te, 4, 10, doFace, Bold());
    ASSERT_EQ(Runs(te), (std::vector<RunView>{{0, 0}, {4, 1}, {11, -1}}));
    // Five bytes inserted before the boundary at 4 move it to 9 and the sentinel from 11 to 16.
    Insert(te, 3, "abcde");
    EXPECT_EQ(Runs(te), (std::vector<RunView>{{0, 0}, {9, 1}, {16, -1}}));

    ExtendedTEHandle other = Make(true, 400, "0123456789");
    Restyle(other, 4, 10, doFace, Bold());
    // The deletion goes across the boundary at 4: the bold run now starts where the cut was, at 2,
    // and six bytes put the sentinel at 7.
    Delete(other, 2, 4); // bytes 2 to 5
    EXPECT_EQ(Runs(other), (std::vector<RunView>{{0, 0}, {2, 1}, {7, -1}}));
    // A run left empty goes, and its neighbours of one style merge.
    ExtendedTextStyle plain = {};
    Restyle(other, 4, 6, doFace, plain);
    ASSERT_EQ(Runs(other), (std::vector<RunView>{{0, 0}, {2, 1}, {4, 0}, {7, -1}}));
    // These two bytes are the whole bold run, which leaves plain text on both sides.
    Delete(other, 2, 2);
    EXPECT_EQ(Runs(other), (std::vector<RunView>{{0, 0}, {5, -1}}));
    ExpectSoundRuns(other);
}

TEST_F(ExtendedTETest, BoldThenToggleGivesBackOneRun)
{
    ExtendedTEHandle te = Make(true, 400, "plain text here");
    Restyle(te, 6, 10, doFace, Bold());
    EXPECT_EQ(Runs(te), (std::vector<RunView>{{0, 0}, {6, 1}, {10, 0}, {16, -1}}));
    EXPECT_EQ((*(*te)->hStyle)->nStyles, 2);
    // The plain runs at 0 and 10 share entry 0, so its use count is 2.
    EXPECT_EQ(ExtendedStyleEntries((*te)->hStyle)[0].useCount, 2);
    // Toggling bold on text that is bold throughout clears it. The runs merge again and the bold
    // entry, used by none, leaves the table.
    Restyle(te, 6, 10, doToggle, Bold());
    EXPECT_EQ(Runs(te), (std::vector<RunView>{{0, 0}, {16, -1}}));
    EXPECT_EQ((*(*te)->hStyle)->nStyles, 1);
    ExpectSoundRuns(te);
}

TEST_F(ExtendedTETest, AnEmptySelectionChangesOnlyTheNullStyle)
{
    ExtendedTEHandle te = Make(true, 400, "some text");
    std::vector<RunView> before = Runs(te);
    Restyle(te, 4, 4, doFace, Bold());
    // A range of no length has no bytes to restyle, so the runs must not split at 4.
    EXPECT_EQ(Runs(te), before);
    ExtendedSTElement null;
    EXPECT_EQ(ExtendedGetStyleNull((*te)->hStyle, &null), 1);
    EXPECT_EQ(null.face, 1);
    int16_t mode = doFace;
    ExtendedTextStyle style;
    // With nothing selected the answer comes from the null style, the one set for text still to be
    // typed.
    EXPECT_TRUE(ExtendedTEContinuousStyle(&mode, &style, te));
    EXPECT_EQ(style.face, 1);
}

TEST_F(ExtendedTETest, StylesWithinATenThousandthOfAPointShareAnEntry)
{
    ExtendedTEHandle te = Make(true, 400, "");
    ExtendedStylHandle sh = (*te)->hStyle;
    ExtendedSTElement e = ExtendedStyleEntries(sh)[0];
    e.size += 0.00005f;
    // The sizes differ by less than 0.0001, so the existing entry 0 is returned and nothing is
    // added.
    EXPECT_EQ(ExtendedAddStyle(&e, sh, te), 0);
    e.size += 0.001f;
    // Now the size is about 0.00105 away from entry 0, and a new entry is made.
    EXPECT_EQ(ExtendedAddStyle(&e, sh, te), 1);
    // Adding a style does not count as using it; the count stays 0 until a run refers to it.
    EXPECT_EQ(ExtendedStyleEntries(sh)[1].useCount, 0);
    // Line spacing is part of what is compared, so the same size with other spacing is another
    // entry.
    e.lineSpacing = 50;
    EXPECT_EQ(ExtendedAddStyle(&e, sh, te), 2);
}

TEST_F(ExtendedTETest, TheMusicFontEntersAtAQuarter)
{
    ExtendedTEHandle te = Make(true, 400, "");
    lirendaPrint = 77;
    ExtendedSTElement e = ExtendedStyleEntries((*te)->hStyle)[0];
    e.font = 77;
    int16_t index = ExtendedAddStyle(&e, (*te)->hStyle, te);
    // The global is reset before the assertion, which would leave the test on failure with the
    // font still set.
    lirendaPrint = 0;
    ASSERT_GE(index, 0);
    // A quarter of the usual metrics: 12 / 4 = 3 for the height and 9 / 4 = 2.25 for the ascent.
    EXPECT_EQ(ExtendedStyleEntries((*te)->hStyle)[index].lineHeight, 3.0f);
    EXPECT_EQ(ExtendedStyleEntries((*te)->hStyle)[index].ascent, 2.25f);
}

TEST_F(ExtendedTETest, RunsAndLinesStaySoundThroughRandomEdits)
{
    ExtendedTEHandle te = Make(true, 120, "The quick brown fox\rjumps over the lazy dog.");
    // The seed is fixed, so the generator yields the same numbers on each run and a failing step
    // can be reached again.
    std::mt19937 rng(7);
    const char *pieces[] = {"a", "word ", "\r", "x-y", " ", "longerword", "\xC3\xA9t\xC3\xA9"};
    for (int step = 0; step < 1000; step++) {
        int32_t length = (*te)->length;
        int op = (int)(rng() % 3);
        // Short texts only grow, which also keeps the remainders by length below from dividing by
        // zero.
        if (op == 0 || length < 4) {
            Insert(te, (int32_t)(rng() % (uint32_t)(length + 1)), pieces[rng() % 7]);
        } else if (op == 1) {
            int32_t at = (int32_t)(rng() % (uint32_t)length);
            int32_t n = 1 + (int32_t)(rng() % 6);
            // The count is held to the bytes left after the offset.
            Delete(te, at, n > length - at ? length - at : n);
        } else {
            int32_t a = (int32_t)(rng() % (uint32_t)length), b = (int32_t)(rng() % (uint32_t)length);
            ExtendedTextStyle s = {};
            // One of the face bits 1, 2 and 4, a size of 10, 14 or 18, and a spacing of 0 or 25.
            // The mode picked below decides what is used.
            s.face = (uint8_t)(1 << (rng() % 3));
            s.size = (int16_t)(10 + rng() % 3 * 4);
            s.lineSpacing = (int16_t)(rng() % 2 * 25);
            static const int16_t modes[] = {doFace, doToggle, doSize, doLineSpacing, addSize};
            // The ends are put in order first; when both are equal the range is empty and only the
            // null style is in play.
            Restyle(te, a < b ? a : b, a < b ? b : a, modes[rng() % 5], s);
        }
        ExpectSoundRuns(te);
        // The runs are checked after each step, the comparison with a full layout only now and
        // then and once after the loop.
        if (step % 50 == 0)
            ExpectFreshLayout(te);
        // Stops at the first bad step, before later edits hide the state that shows the fault.
        if (::testing::Test::HasFailure())
            FAIL() << "after step " << step << " text \"" << Text(te) << "\"";
    }
    ExpectFreshLayout(te);
}

TEST_F(ExtendedTETest, CopiesOfStylesAreDeepAndRefuseSingleStyleSources)
{
    ExtendedTEHandle single = Make(false, 200, "abc");
    ExtendedTEHandle styled = Make(true, 200, "abcdef");
    Restyle(styled, 2, 4, doFace, Bold());
    ExtendedTEHandle dest = Make(true, 200, "xyz");
    std::vector<RunView> before = Runs(dest);
    EXPECT_EQ(ExtendedDupStyleHandle((*single)->hStyle), nullptr);
    // The source has no styles to copy, so the styled destination keeps both its text and its
    // runs.
    ExtendedCopyTEHandle(single, dest);
    EXPECT_EQ(Text(dest), "xyz");
    EXPECT_EQ(Runs(dest), before);

    ExtendedCopyTEHandle(styled, dest);
    EXPECT_EQ(Text(dest), "abcdef");
    EXPECT_EQ(Runs(dest), Runs(styled));
    // Equal runs are not enough: the style handle and the table inside it must be the copy's own.
    EXPECT_NE((*dest)->hStyle, (*styled)->hStyle);
    EXPECT_NE(ExtendedStyleEntries((*dest)->hStyle), ExtendedStyleEntries((*styled)->hStyle));
    // The copied text is laid out before the restyling works on it.
    ExtendedTECalText(dest);
    Restyle(dest, 0, 6, doFace, Bold());
    // Restyling the whole copy must leave the source's three runs alone, with its sentinel at 6 +
    // 1.
    EXPECT_EQ(Runs(styled), (std::vector<RunView>{{0, 0}, {2, 1}, {4, 0}, {7, -1}}));
    ExpectSoundRuns(dest);
}

TEST_F(ExtendedTETest, RestylingWithoutMemoryLeavesTheRunsAsTheyWere)
{
    ExtendedTEHandle te = Make(true, 400, "plain text here");
    ExtendedTextStyle big = {};
    big.size = 30;
    int runs = ForEachAllocationFailure(
        [&] { Restyle(te, 6, 10, doSize, big); },
        [&](int, bool) {
            std::vector<RunView> now = Runs(te);
            ExpectSoundRuns(te);
            // Either the one run from before or the finished split at 6 and 10; a state between
            // the two, such as a single new boundary, fails.
            bool untouched = now == std::vector<RunView>{{0, 0}, {16, -1}};
            bool done = now == std::vector<RunView>{{0, 0}, {6, 1}, {10, 0}, {16, -1}};
            EXPECT_TRUE(untouched || done);
            ExpectFreshLayout(te);
            ExtendedTextStyle plain = {};
            // Entry 0 is the plain style, so its size is the one to go back to.
            plain.size = ExtendedStyleEntries((*te)->hStyle)[0].size;
            // Restyling all 15 bytes makes them one run again, the start that the next run needs.
            Restyle(te, 0, 15, doSize, plain);
        });
    EXPECT_GT(runs, 1);
}

} // namespace

}  // namespace extended_te_styles_test
