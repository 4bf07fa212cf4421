// Styled-text records for the tests: measured at a fixed number of pixels
// per byte with fixed font metrics (ascent 9, descent 2, leading 1: 12-pixel
// lines), so layouts are exact without fonts; edits made as the editing
// calls make them (text, runs, then relayout); and the checks that the runs
// and the incremental layout are sound.
#pragma once

#include "ExtendedTE.h"
#include "ExtendedTELayout.h"
#include "ExtendedTEDraw.h"
#include "CompatAccessors.h"
#include "ExtendedTESelect.h"
#include "ExtendedTESegments.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "PixelTestSupport.h"
#include "TextState.h"

#include <gtest/gtest.h>

#include <string.h>
#include <string>
#include <vector>

// Gives every byte the same width, kept in one static value that tests may assign through the
// returned reference, so line breaks can be worked out by hand. Make creates a record, hooks in
// the fixed callbacks and then sets the text; Insert, Delete and Restyle edit it. The two Expect
// checks then hold the result against the run rules and against a full relayout. The fixture owns
// the port and the records made on it.
inline float &PixelsPerByte()
{
    static float px = 10;
    return px;
}

// Counts bytes, not characters: at 10 pixels a two-byte UTF-8 letter is 20 wide. A length of zero
// or less measures 0.
inline float FixedWidth(ExtendedTEHandle, int32_t, const char *, int32_t, int32_t length)
{
    return length > 0 ? PixelsPerByte() * (float)length : 0;
}

// widMax follows PixelsPerByte, so it stays in step when a test changes the width.
inline void FixedFontInfo(TeloFontInfo *info)
{
    info->ascent = 9;
    info->descent = 2;
    info->leading = 1;
    info->widMax = PixelsPerByte();
}

class ExtendedTETest : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    // Disposed in TearDown; a test that disposes a record itself must not leave it in here, or it
    // would be disposed twice.
    std::vector<ExtendedTEHandle> records;

    void SetUp() override
    {
        // The width is static and outlives a test, so an earlier test's value is overwritten here.
        PixelsPerByte() = 10;
        StartPixelTests();
        port = NewOffscreen(200, 100);
        ASSERT_NE(port, nullptr);
        _SetPort(port);
    }
    void TearDown() override
    {
        // Records go first because each one keeps a pointer to the port it was created on.
        for (ExtendedTEHandle te : records)
            ExtendedTEDispose(te);
        // Unset before closing, so the current port never points at a closed one.
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
    }

    // A record `width` pixels wide holding `text`, measured with the fixed
    // callbacks; `width` up to 32767 (wider through destRect).
    ExtendedTEHandle Make(bool styled, int32_t width, const std::string &text)
    {
        // Rect sides are 16-bit, so a larger width is capped here and written in full to
        // destRect.right afterwards: 40000 is created as 32767, then set to 40000.
        Rect dest = {0, 0, 400, (int16_t)(width > 32767 ? 32767 : width)};
        ExtendedTEHandle te = styled ? ExtendedTEStylNew(&dest, &dest) : ExtendedTENew(&dest, &dest);
        EXPECT_NE(te, nullptr);
        if (!te)
            return nullptr;
        records.push_back(te);
        (*te)->destRect.right = width;
        (*te)->textWidthProc = FixedWidth;
        (*te)->fontInfoProc = FixedFontInfo;
        if (!styled)
            ExtendedTESetStyle(doAll, &(*te)->defaultStyle, false, te); // metrics from the fixed callbacks
        // Comes last, because the line breaks depend on the width and callbacks set above.
        ExtendedTESetText(text.data(), (int32_t)text.size(), te);
        return te;
    }

    // Takes the length from the record, as the handle's bytes need no terminating zero.
    static std::string Text(ExtendedTEHandle te) { return std::string(*(*te)->hText, (size_t)(*te)->length); }

    // Cuts the text at neighbouring line starts, so trailing spaces stay with their line: starts
    // 0, 17, 21 give pieces of 17 and 4 bytes.
    static std::vector<std::string> Lines(ExtendedTEHandle te)
    {
        std::vector<std::string> lines;
        std::string text = Text(te);
        for (int32_t i = 0; i < (*te)->nLines; i++)
            lines.push_back(text.substr((size_t)(*te)->lineStarts[i],
                                        (size_t)((*te)->lineStarts[i + 1] - (*te)->lineStarts[i])));
        return lines;
    }

    // Includes the closing entry after the last line, so the result has nLines + 1 values.
    static std::vector<int32_t> Starts(ExtendedTEHandle te)
    {
        return std::vector<int32_t>((*te)->lineStarts, (*te)->lineStarts + (*te)->nLines + 1);
    }

    static void Insert(ExtendedTEHandle te, int32_t offset, const std::string &bytes)
    {
        int32_t n = (int32_t)bytes.size(), length = (*te)->length;
        Handle text = (*te)->hText;
        RetailleHandle(text, length + n);
        // Must hold before the moves below, which write up to the new length.
        ASSERT_EQ(GetTailleHandle(text), length + n);
        // The ranges overlap, hence memmove. Inserting 2 bytes at 3 into 8 moves 5 bytes from 3 to
        // 5. The handle is dereferenced again here since resizing may have moved its block.
        memmove(*text + offset + n, *text + offset, (size_t)(length - offset));
        memcpy(*text + offset, bytes.data(), (size_t)n);
        (*te)->length = length + n;
        // Runs are shifted before the relayout, which works from the new text and its styles
        // together.
        ExtendedRunAdjust(offset, n, (*te)->hStyle);
        int32_t from, to;
        ExtendedTERecalText(offset, offset + n, n, te, &from, &to);
    }

    static void Delete(ExtendedTEHandle te, int32_t offset, int32_t n)
    {
        int32_t length = (*te)->length;
        Handle text = (*te)->hText;
        // The tail moves down before the handle shrinks, or its end would be cut off. Deleting 3
        // bytes at 2 from 10 moves 5 bytes from 5 to 2, leaving 7.
        memmove(*text + offset, *text + offset + n, (size_t)(length - offset - n));
        RetailleHandle(text, length - n);
        (*te)->length = length - n;
        ExtendedRunAdjust(offset, -n, (*te)->hStyle);
        int32_t from, to;
        // Nothing new was put in, so the changed range is empty and the byte change is negative.
        ExtendedTERecalText(offset, offset, -n, te, &from, &to);
    }

    // Styles through the selection, which stays at a to b afterwards.
    static void Restyle(ExtendedTEHandle te, int32_t a, int32_t b, int16_t mode, const ExtendedTextStyle &style)
    {
        ExtendedTESetStartEnd(te, a, b);
        ExtendedTESetStyle(mode, &style, false, te);
    }

    // Rising starts, neighbours of different styles, use counts equal to
    // the runs naming each style, and a sentinel at length + 1.
    static void ExpectSoundRuns(ExtendedTEHandle te)
    {
        ExtendedStylHandle sh = (*te)->hStyle;
        ASSERT_NE(sh, nullptr);
        const ExtendedStylRec *s = *sh;
        ASSERT_GE(s->nRuns, 1);
        EXPECT_EQ(s->runs[0].start, 0u);
        EXPECT_EQ(s->runs[s->nRuns].start, (uint32_t)(*te)->length + 1);
        EXPECT_EQ(s->runs[s->nRuns].styleIndex, -1);
        std::vector<int> uses((size_t)s->nStyles, 0);
        for (int32_t i = 0; i < s->nRuns; i++) {
            // These two asserts leave the function before a bad index can reach the uses vector.
            ASSERT_GE(s->runs[i].styleIndex, 0);
            ASSERT_LT(s->runs[i].styleIndex, s->nStyles);
            uses[(size_t)s->runs[i].styleIndex]++;
            // For the last run the neighbour is the sentinel, so a run may start at the text's
            // length but no later.
            EXPECT_LT(s->runs[i].start, s->runs[i + 1].start) << "run " << i;
            if (i > 0) {
                EXPECT_NE(s->runs[i].styleIndex, s->runs[i - 1].styleIndex) << "run " << i;
            }
        }
        const ExtendedSTElement *tab = ExtendedStyleEntries(sh);
        // Covers styles that no run names as well: their count must be 0.
        for (int16_t i = 0; i < s->nStyles; i++)
            EXPECT_EQ(tab[i].useCount, uses[(size_t)i]) << "style " << i;
    }

    // The incremental layout equals a layout of the whole text.
    static void ExpectFreshLayout(ExtendedTEHandle te)
    {
        // Copied first, because the full layout below overwrites the record's line starts and
        // metrics.
        std::vector<int32_t> incremental = Starts(te);
        std::vector<ExtendedLineMetric> metrics;
        if ((*te)->hStyle)
            metrics.assign(ExtendedLineMetrics((*te)->hStyle), ExtendedLineMetrics((*te)->hStyle) + (*te)->nLines);
        ExtendedTECalText(te);
        EXPECT_EQ(incremental, Starts(te));
        if (!(*te)->hStyle)
            return;
        // The second bound keeps the loop inside the saved copy when the line counts differ, a
        // case the comparison above already reports.
        for (int32_t i = 0; i < (*te)->nLines && i < (int32_t)metrics.size(); i++) {
            EXPECT_EQ(metrics[(size_t)i].height, ExtendedLineMetrics((*te)->hStyle)[i].height) << "line " << i;
            EXPECT_EQ(metrics[(size_t)i].lineSpacing, ExtendedLineMetrics((*te)->hStyle)[i].lineSpacing);
        }
    }
};

// Carries just the QuickDraw bold bit; the other fields are zero, so pair it with a mode that
// applies the face alone.
inline ExtendedTextStyle Bold()
{
    ExtendedTextStyle s = {};
    s.face = 1;
    return s;
}
