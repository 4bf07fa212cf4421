// Editing: typed keys against the length limit, the forbidden classes,
// UTF-8 characters and overwrite mode; block indent; double and triple
// clicks; the style typing continues in; pasting; and insertions that
// would pass the length limit.
#include "ExtendedTETestSupport.h"

#include "EventWait.h"
#include "ExtendedTEEdit.h"
#include "Scrap.h"
#include "TimeManager.h"
#include "WinterSysKeyboard.h"

#include <X11/keysym.h>

namespace extended_te_edit_test {

namespace {

class ExtendedTEEditTest : public ExtendedTETest {
protected:
    void TearDown() override
    {
        ExtendedTEOverwriteMode = 0;
        WIUpdateKeyMap(-1, 0);
        ExtendedTETest::TearDown();
    }
    static void Type(ExtendedTEHandle te, const std::vector<uint16_t> &keys)
    {
        for (uint16_t k : keys)
            ExtendedTEKey(k, te);
    }
    static std::pair<int32_t, int32_t> Sel(ExtendedTEHandle te) { return {(*te)->selStart, (*te)->selEnd}; }
    static Point PointOf(ExtendedTEHandle te, int32_t offset)
    {
        LongPoint p;
        ExtendedTEGetPoint(offset, te, &p);
        return Point{(int16_t)(p.v - 3), (int16_t)(p.h + 2)};
    }
};

TEST_F(ExtendedTEEditTest, AFullFieldRefusesLettersButStillDeletes)
{
    ExtendedTEHandle te = Make(false, 300, "abcde");
    ExtendedTESetMaxSize(te, 5);
    ExtendedTESetStartEnd(te, 1, 3);
    Type(te, {'x'});
    EXPECT_EQ(Text(te), "abcde");
    Type(te, {8});
    EXPECT_EQ(Text(te), "ade");
}

struct ForbiddenCase {
    uint32_t mask;
    uint16_t character;
    bool taken;
};

TEST_F(ExtendedTEEditTest, ForbiddenClassesRefuseTheirCharacters)
{
    const ForbiddenCase cases[] = {
        {128, '7', false}, {128, 'a', true}, {64, '#', false}, {64, '+', true},
        {2, 0x4E2D, true}, {2, 3, false},    {1, 13, false},   {256, ',', false},
        {16, 'Q', false},  {16, '5', true},  {32, '-', false}, {8, 0xE9, false},
    };
    for (const ForbiddenCase &c : cases) {
        ExtendedTEHandle te = Make(false, 300, "");
        ExtendedTESetForbidden(te, c.mask);
        Type(te, {c.character});
        EXPECT_EQ((*te)->length > 0, c.taken) << "mask " << c.mask << " character " << c.character;
    }
}

TEST_F(ExtendedTEEditTest, UTF8CharactersAreDeletedAndSteppedWhole)
{
    ExtendedTEHandle te = Make(false, 300, "a\xC3\xA9");
    Type(te, {8});
    EXPECT_EQ(Text(te), "a");
    ExtendedTESetText("a\xC3\xA9z", 4, te);
    ExtendedTESetStartEnd(te, 1, 1);
    Type(te, {29});
    EXPECT_EQ(Sel(te), std::make_pair(3, 3));
    Type(te, {28});
    EXPECT_EQ(Sel(te), std::make_pair(1, 1));
    ExtendedSetUnicodeMode(te, false);
    Type(te, {29});
    EXPECT_EQ(Sel(te), std::make_pair(2, 2)) << "one byte in 8-bit mode";
}

TEST_F(ExtendedTEEditTest, OverwriteReplacesACharacterButNotALineEnd)
{
    ExtendedTEHandle te = Make(false, 300, "abc");
    ExtendedTESetStartEnd(te, 1, 1);
    Type(te, {5, 'x'});
    EXPECT_EQ(Text(te), "axc");
    ExtendedTESetText("a\rb", 3, te);
    ExtendedTESetStartEnd(te, 1, 1);
    Type(te, {'x'});
    EXPECT_EQ(Text(te), "ax\rb");
    Type(te, {5, 'y'});
    EXPECT_EQ(Text(te), "axy\rb") << "insert mode again";
}

TEST_F(ExtendedTEEditTest, TabIndentsAndShiftTabUnindentsSelectedLines)
{
    ExtendedTEHandle te = Make(false, 300, "\ta\rxb\r\tc");
    ExtendedTESetStartEnd(te, 0, (*te)->length);
    WIUpdateKeyMap(XK_Shift_L, true);
    Type(te, {9});
    EXPECT_EQ(Text(te), "a\rxb\rc");
    EXPECT_EQ(Sel(te), std::make_pair(0, 6));
    WIUpdateKeyMap(XK_Shift_L, false);
    Type(te, {9});
    EXPECT_EQ(Text(te), "\ta\r\txb\r\tc");
    ExpectFreshLayout(te);
}

TEST_F(ExtendedTEEditTest, DoubleClickSelectsAWordAndTripleClickTheLine)
{
    ExtendedTEHandle te = Make(false, 300, "hello world\rnext");
    while (TickCount() <= (uint32_t)GetDblTime())
        Delay(1, nullptr); // the first click is long after any earlier one
    const Point at = PointOf(te, 2);
    ExtendedTEClick(at, false, te);
    EXPECT_EQ(Sel(te), std::make_pair(2, 2));
    ExtendedTEClick(at, false, te);
    EXPECT_EQ(Sel(te), std::make_pair(0, 5));
    ExtendedTEClick(at, false, te);
    EXPECT_EQ(Sel(te), std::make_pair(0, 12));
}

TEST_F(ExtendedTEEditTest, TypingAfterDeletingABoldWordStaysBold)
{
    ExtendedTEHandle te = Make(true, 300, "one two");
    Restyle(te, 4, 7, doFace, Bold());
    ExtendedTESetStartEnd(te, 4, 7);
    Type(te, {8, 'x'});
    EXPECT_EQ(Text(te), "one x");
    ExtendedTextStyle s;
    ExtendedTEGetStyle(4, &s, nullptr, nullptr, te);
    EXPECT_EQ(s.face, 1);
    ExpectSoundRuns(te);
}

TEST_F(ExtendedTEEditTest, EightBitPasteTakesTextBytesAsTheyAre)
{
    ZeroScrap();
    PutScrap(2, TELO_FOURCC('T', 'E', 'X', 'T'), "\x8E!");
    const UniChar other[] = {'z', 'z'};
    PutScrap(4, TELO_FOURCC('u', 't', 'x', 't'), other);
    ExtendedTEHandle roman = Make(false, 300, "");
    ExtendedSetUnicodeMode(roman, false);
    ExtendedTEPaste(roman);
    EXPECT_EQ(Text(roman), "\x8E!");
    ExtendedTEHandle utf = Make(false, 300, "");
    ExtendedTEPaste(utf);
    EXPECT_EQ(Text(utf), "zz") << "UTF-8 records prefer the Unicode text";
}

TEST_F(ExtendedTEEditTest, InsertionsStopAtTheLengthLimitOnAWholeCharacter)
{
    ExtendedTEHandle te = Make(false, 300, "ab");
    ExtendedTESetMaxSize(te, 4);
    ExtendedTESetStartEnd(te, 1, 1);
    ExtendedTEInsert("x\xC3\xA9", 3, te);
    EXPECT_EQ(Text(te), "axb") << "the e-acute would end half-way";
    ExtendedTEInsert("\xC3\xA9", 2, te);
    EXPECT_EQ(Text(te), "axb");
    ExtendedTEInsert("y", 1, te);
    EXPECT_EQ(Text(te), "axyb");
    ZeroScrap();
    PutScrap(5, TELO_FOURCC('T', 'E', 'X', 'T'), "12345");
    ExtendedTESetStartEnd(te, 0, 4);
    ExtendedTEPaste(te);
    EXPECT_EQ(Text(te), "1234");
    ExtendedTEFastAddData("zz", 2, te);
    EXPECT_EQ(Text(te), "1234");
}

TEST_F(ExtendedTEEditTest, CutRemovesWhatCopyPuts)
{
    ExtendedTEHandle te = Make(false, 300, "hello world");
    ExtendedTESetStartEnd(te, 5, 11);
    ExtendedTECut(te);
    EXPECT_EQ(Text(te), "hello");
    ExtendedTESetStartEnd(te, 0, 0);
    ExtendedTEPaste(te);
    EXPECT_EQ(Text(te), " worldhello");
    EXPECT_EQ(Sel(te), std::make_pair(6, 6));
    ExpectFreshLayout(te);
}

} // namespace

}  // namespace extended_te_edit_test
