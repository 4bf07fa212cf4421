// Line breaking at 10 pixels a byte: where lines break, line ends, the line
// queries, heights with line spacing, the incremental relayout, the dump of
// a record, and a line table that cannot grow.
#include "ExtendedTETestSupport.h"

#include "AllocationFailures.h"

#include <stdarg.h>
#include <stdio.h>

namespace {

// Output piles up here across calls, so a test that compares it has to clear it first.
std::string gConsole;

} // namespace

// The platform's console writes nothing; this one keeps the dump.
extern "C" void SystemDependantLogConsole(const char *format, ...)
{
    char text[512];
    va_list ap;
    va_start(ap, format);
    // vsnprintf writes at most 511 characters and a terminator, so a longer message is cut to the
    // size of the buffer.
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    // Appending lets a dump that is written in several calls be compared as one string.
    gConsole += text;
}

namespace {

// One layout to try. The width is in pixels, so 55 holds five bytes, and the expected lines keep
// their trailing blanks and line ends. The text is measured with strlen and so must not hold a
// zero byte.
struct BreakCase {
    const char *text;
    int32_t width;
    bool noCharBreak;
    std::vector<std::string> lines;
};

TEST_F(ExtendedTETest, LinesBreakAfterBlanksAndHyphensAndCutLongWords)
{
    const std::string longWord(3300, 'w'); // 33000 pixels
    // "aaa " takes 40 of 55 pixels and "aaa bbb" would take 70. At width 5 not even one letter
    // fits, yet a line still takes one, so the layout moves on. CR LF and LF CR are one line end,
    // CR CR is two. "three four" measures 100 pixels at width 100 and is still broken after "three
    // ".
    const BreakCase cases[] = {
        {"aaa bbb", 55, false, {"aaa ", "bbb"}},
        {"well-known", 75, false, {"well-", "known"}},
        {"abcdefghij", 35, false, {"abc", "def", "ghi", "j"}},
        {"abcdefghij", 5, false, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
        {"abcdefghij kl", 35, true, {"abcdefghij", " kl"}},
        {"a\r\nb", 200, false, {"a\r\n", "b"}},
        {"a\r\rb", 200, false, {"a\r", "\r", "b"}},
        {"a\n\rb", 200, false, {"a\n\r", "b"}},
        {"one two\rthree four five", 100, false, {"one two\r", "three ", "four five"}},
    };
    for (bool styled : {false, true})
        for (const BreakCase &c : cases) {
            // The record starts empty so that noCharBreak is set before the text is laid out.
            ExtendedTEHandle te = Make(styled, c.width, "");
            (*te)->noCharBreak = c.noCharBreak;
            ExtendedTESetText(c.text, (int32_t)strlen(c.text), te);
            EXPECT_EQ(Lines(te), c.lines) << c.text << " at " << c.width << (styled ? " styled" : "");
        }
    // Without an effective width a word is never cut between characters.
    ExtendedTEHandle te = Make(false, 32000, longWord + " b");
    // The word is wider than the 32000 pixels of the record and stays whole; the break comes
    // before the blank, as in the noCharBreak case above.
    EXPECT_EQ(Lines(te), (std::vector<std::string>{longWord, " b"}));
    ExtendedTESetWrap(false, te);
    (*te)->destRect.right = 50;
    // destRect was written directly, so the lines must be computed again before nLines is read.
    ExtendedTECalText(te);
    EXPECT_EQ((*te)->nLines, 1);
}

TEST_F(ExtendedTETest, LineQueriesAtTheEdges)
{
    ExtendedTEHandle te = Make(false, 200, "ab\r");
    EXPECT_EQ(ExtendedNumLigne(3, te), 1);
    EXPECT_EQ(ExtendedGetNumLigneTexte(te, 3), 0);
    ExtendedTESetText("ab", 2, te);
    EXPECT_EQ(ExtendedNumLigne(2, te), 0);
    ExtendedTESetText("", 0, te);
    EXPECT_EQ(ExtendedNumLigne(0, te), 0);

    ExtendedTESetText("aaa bbb ccc", 11, te);
    (*te)->destRect.right = 45;
    ExtendedTECalText(te);
    // At 45 pixels a line holds one word and its blank, so the lines start at bytes 0, 4 and 8;
    // the queries below rest on these starts.
    ASSERT_EQ(Lines(te), (std::vector<std::string>{"aaa ", "bbb ", "ccc"}));
    EXPECT_EQ(ExtendedTEGetNumLigneFromPos(4, te), 0); // a boundary belongs to the earlier line
    EXPECT_EQ(ExtendedTEGetNumLigneFromPos(5, te), 1);
    // An offset past the text is taken as its end and gives the last line.
    EXPECT_EQ(ExtendedTEGetNumLigneFromPos(99, te), 2);
    // Byte 8 starts "ccc", and this query answers the line that starts there, unlike the one
    // above, which gave boundary 4 to the earlier line.
    EXPECT_EQ(ExtendedGetNumLigneTexte(te, 8), 2);
    EXPECT_EQ(ExtendedTEGetPosLigne(1, te), 4);
    EXPECT_EQ(ExtendedTEGetPosLigne(3, te), -1);
    // The same 3 gives 0 here and -1 above, so the two queries cannot stand in for each other.
    EXPECT_EQ(ExtendedGetPosDebutLigne(te, 3), 0);
    // The line comes back as a zero-terminated block that the caller must release with
    // DisposePtrMem; a negative line gives null.
    Ptr data = ExtendedTEGetLigneData(1, te);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data, "bbb ");
    DisposePtrMem(data);
    EXPECT_EQ(ExtendedTEGetLigneData(-1, te), nullptr);
    // Both end lines count, 3 x 12 = 36, and the higher line may be given first.
    EXPECT_EQ(ExtendedTEGetHeight(2, 0, te), 36.0f);
    EXPECT_EQ(ExtendedTEGetHeight(0, 3, te), 36.0f); // no empty line after the text
}

TEST_F(ExtendedTETest, LineSpacingAddsItsShareOfTheLineHeight)
{
    ExtendedTEHandle te = Make(true, 200, "spaced\rplain");
    ExtendedTextStyle s = {};
    s.lineSpacing = 50;
    Restyle(te, 0, 3, doLineSpacing, s);
    EXPECT_EQ(ExtendedTEGetHeight(0, 0, te), 18.0f);
    EXPECT_EQ(ExtendedTEGetHeight(1, 1, te), 12.0f);
    // This gives 42 where the two heights above add up to 30, so the two height calls are not
    // interchangeable.
    EXPECT_EQ(ExtendedTEGetExactHeight(0, 1, te), 42.0f);
    (*te)->extraLeading = 2;
    // extraLeading is written directly and needs a new layout to count; the plain line goes from
    // 12 to 14.
    ExtendedTECalText(te);
    EXPECT_EQ(ExtendedTEGetHeight(1, 1, te), 14.0f);
}

TEST_F(ExtendedTETest, IncrementalRelayoutMatchesAFullOneAndTellsTheLineCount)
{
    // Static, so that the callback below can add to it without capturing anything.
    static int32_t told;
    for (bool styled : {false, true}) {
        ExtendedTEHandle te = Make(styled, 100, "first paragraph of text\rsecond one here\rthird");
        // The third argument is a signed change in the number of lines, so the sum over several
        // edits is the net change.
        ExtendedLineCountProc count = [](ExtendedTEHandle, int32_t, int32_t n) { told += n; };
        // The callback is taken off while the layout is checked, so that nothing the check does is
        // added to the sum.
        auto check = [&] {
            (*te)->lineCountProc = nullptr;
            ExpectFreshLayout(te);
            (*te)->lineCountProc = count;
        };
        // The static keeps its value from the single-style pass, so it starts again at zero here.
        told = 0;
        (*te)->lineCountProc = count;
        const int32_t lines = (*te)->nLines;
        // The edits differ in where they touch the paragraphs: inside the first one, at the very
        // start, across several words, and at the end of the text.
        Insert(te, 6, "and longer ");
        check();
        Insert(te, 0, "x");
        check();
        Delete(te, 3, 20);
        check();
        Insert(te, (*te)->length, "\rlast");
        check();
        // This CR splits the first paragraph at byte 4.
        Insert(te, 4, "\r");
        check();
        // Bytes 2 to 10 include the CR just inserted, so the two halves become one paragraph
        // again.
        Delete(te, 2, 9);
        check();
        EXPECT_EQ(told, (*te)->nLines - lines) << "styled " << styled;
        // An empty text has no lines at all: nLines is 0, not 1.
        Delete(te, 0, (*te)->length);
        EXPECT_EQ((*te)->nLines, 0);
        (*te)->lineCountProc = nullptr;
    }
}

TEST_F(ExtendedTETest, JustificationMovesLinesInsideTheDestination)
{
    for (bool styled : {false, true}) {
        ExtendedTEHandle te = Make(styled, 100, "abcd\rab");
        (*te)->just = teJustRight;
        // "abcd" is 40 pixels wide, which leaves 60 of 100; with the CR counted it is 50. The last
        // line, "ab", has 80 left on the right and half of that when centred.
        EXPECT_EQ(ExtendedTEJustOffset(te, 0), styled ? 60 : 50); // a single style measures the CR too
        EXPECT_EQ(ExtendedTEJustOffset(te, 1), 80);
        (*te)->just = teJustCenter;
        EXPECT_EQ(ExtendedTEJustOffset(te, 1), 40);
        (*te)->just = teForceLeft;
        EXPECT_EQ(ExtendedTEJustOffset(te, 1), 0);
    }
}

TEST_F(ExtendedTETest, TraceDumpsTheStylesRunsAndNullStyle)
{
    ExtendedTEHandle te = Make(true, 200, "hello world");
    // The two edits turn "hello world" into "ello, world", 11 bytes with the "w" at byte 6.
    Insert(te, 5, ",");
    Delete(te, 0, 1);
    ExtendedTextStyle s = {};
    // doFace applies the face alone: the other fields are zero here, yet the dump still shows size
    // 12.
    s.face = 1;
    Restyle(te, 6, 11, doFace, s);
    // The caret goes into the plain run, and the dump accordingly ends with a plain null style.
    ExtendedTESetStartEnd(te, 3, 3);
    // Whatever was logged while the record was set up must not count.
    gConsole.clear();
    ExtendedTETrace(te);
    // Text "ello, world": the runs "ello, " plain and "world" bold.
    const std::string golden = "Taille du texte    11\n"
                               "Nombre de lignes    1\n"
                               "Nombre de styles :    2\n"
                               "Nombre de runs   :    2\n"
                               "Liste des styles : \n"
                               "Used :  1 : Font  0 Face  0 Size 12.00 Linespacing 0 Color [0 0 0]\n"
                               "Used :  1 : Font  0 Face  1 Size 12.00 Linespacing 0 Color [0 0 0]\n"
                               "Liste des runs : \n"
                               "N_  0 : Start :  0 Style  0 Datas :ello, <EOL>              \n"
                               "N_  1 : Start :  6 Style  1 Datas :world<EOL>              \n"
                               "Null Style :\n"
                               "Nb entrees (=1) 1 \n"
                               "Style : Font 0 Face 0 Size 12\n";
    EXPECT_EQ(gConsole, golden);
}

TEST_F(ExtendedTETest, ALineTableThatCannotGrowStaysAsItWas)
{
    for (bool styled : {false, true}) {
        ExtendedTEHandle te = Make(styled, 60, "short");
        // The first lambda makes the edit by hand, the second judges the record it left and puts
        // it back for the next run.
        int runs = ForEachAllocationFailure(
            [&] {
                Handle text = (*te)->hText;
                const std::string more = " and many more words";
                RetailleHandle(text, 5 + (int32_t)more.size());
                // A handle that could not grow keeps its size. Leaving here keeps length at 5,
                // which is how the check recognises this case.
                if (GetTailleHandle(text) != 5 + (int32_t)more.size())
                    return;
                memcpy(*text + 5, more.data(), more.size());
                (*te)->length = 5 + (int32_t)more.size();
                // The runs must cover the 20 new bytes before the lines are laid out over them.
                ExtendedRunAdjust(5, (int32_t)more.size(), (*te)->hStyle);
                int32_t from, to;
                ExtendedTERecalText(5, (*te)->length, (int32_t)more.size(), te, &from, &to);
            },
            [&](int, bool) {
                if ((*te)->length == 5)
                    return; // the text itself could not grow
                // A single line from 0 to 5 is the old table, kept although the text is now 25
                // bytes long. The new text has five lines at 60 pixels: "short ", "and ", "many ",
                // "more " and "words". Nothing between the two is accepted.
                std::vector<int32_t> starts = Starts(te);
                bool old = starts == std::vector<int32_t>{0, 5};
                bool fresh = (*te)->nLines == 5;
                EXPECT_TRUE(old || fresh) << (*te)->nLines;
                if (fresh)
                    ExpectFreshLayout(te);
                // The next run must again start from five bytes on one line.
                ExtendedTESetText("short", 5, te);
            });
        // A single run would mean that the edit had been tried only once.
        EXPECT_GT(runs, 1);
    }
}

} // namespace
