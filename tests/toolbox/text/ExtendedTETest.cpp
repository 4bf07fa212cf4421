// The styled-text record: its defaults, settings, tab stops, the key test,
// the saved text state and replacing the text when memory runs out.
#include "ExtendedTETestSupport.h"

#include "AllocationFailures.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTE.h"
#include "CompatAccessors.h"
#include "ExtendedTESelect.h"
#include "MouseKeys.h"
#include "UnicodeInput.h"
#include "WinterSysKeyboard.h"

namespace extended_te_test {

namespace {

// Runs the styled-text calls on records and checks the fields they leave behind. Records come from
// Make or are pushed into the fixture's vector, and TearDown disposes those; the creation test
// under failing memory disposes its own. Two tests repeat a call under ForEachAllocationFailure
// and inspect the record in a callback after each run. The tests on rotation, the key map and the
// port change state that lies outside the record, so each resets it at its end.
TEST_F(ExtendedTETest, NewRecordsStartEmptyInUTF8WithTheirDefaults)
{
    for (bool styled : {false, true}) {
        // Rect is ordered top, left, bottom, right; four different values make a mixed-up pair
        // visible, giving left 20 and bottom 110 below.
        Rect r = {10, 20, 110, 220};
        ExtendedTEHandle te = styled ? ExtendedTEStylNew(&r, &r) : ExtendedTENew(&r, &r);
        ASSERT_NE(te, nullptr);
        // Registered before the checks, so TearDown disposes the record even when one of them
        // fails.
        records.push_back(te);
        const ExtendedTERec *t = *te;
        EXPECT_EQ(t->mode, kExtendedTEModeUTF8);
        EXPECT_EQ(t->length, 0);
        EXPECT_EQ(t->nLines, 0);
        EXPECT_EQ(t->lineStarts[0], 0);
        EXPECT_EQ(t->selStart, 0);
        EXPECT_EQ(t->selEnd, 0);
        EXPECT_EQ(t->just, 0);
        EXPECT_EQ(t->tabWidth, 16.0f);
        EXPECT_EQ(t->eraseBackground, 1);
        EXPECT_EQ(t->caretWidth, 1);
        EXPECT_EQ(t->port, port);
        EXPECT_EQ(t->destRect.left, 20);
        EXPECT_EQ(t->destRect.bottom, 110);
        EXPECT_EQ(t->backColor.red, 0xFFFF);
        EXPECT_EQ(styled, t->hStyle != nullptr);
        if (styled) {
            // A styled record holds -1 in both fields; its heights are kept per line with the
            // styles, see ExtendedLineMetrics.
            EXPECT_EQ(t->lineHeight, -1);
            EXPECT_EQ(t->fontAscent, -1.0f);
        }
    }
    // Has no expectation: the test passes if disposing null simply returns.
    ExtendedTEDispose(nullptr);
}

TEST_F(ExtendedTETest, CreationWithoutMemoryGivesNullOrAWholeRecord)
{
    Rect r = {0, 0, 100, 100};
    ExtendedTEHandle te = nullptr;
    // The first lambda is the call made under failing memory, the second judges what that run
    // left.
    int runs = ForEachAllocationFailure([&] { te = ExtendedTEStylNew(&r, &r); },
                                        [&](int, bool) {
                                            if (!te)
                                                return;
                                            ExpectSoundRuns(te);
                                            // This record never enters the fixture's vector, so it
                                            // must be disposed here, once per run.
                                            ExtendedTEDispose(te);
                                            te = nullptr;
                                        });
    // Guards against a loop that ends at once and leaves the checks above nearly unused.
    EXPECT_GT(runs, 2);
}

TEST_F(ExtendedTETest, TabStopsAccumulateUpToSixtyThree)
{
    ExtendedTEHandle te = Make(false, 200, "");
    // This stop is cleared again; if it lingered, the first position below would be 15 instead of
    // 10.
    ExtendedTEAddTab(0, te, 5);
    ExtendedTEClearTabs(te);
    float last = 0;
    // Each call passes a distance from the previous stop, not a position. The first 63 calls end
    // at 63 * 10 = 630, and the 64th finds the table full and returns -1. Stop n comes from i = n
    // + 1, so its kind is (n + 1) % 3: 0 for stop 62, 2 for stop 1.
    for (int i = 1; i <= 64; i++)
        last = ExtendedTEAddTab((int16_t)(i % 3), te, 10);
    EXPECT_EQ(last, -1.0f);
    ASSERT_EQ((*te)->tabCount, 63);
    EXPECT_EQ((*te)->tabStops[0].position, 10.0f);
    EXPECT_EQ((*te)->tabStops[62].position, 630.0f);
    EXPECT_EQ((*te)->tabStops[62].kind, 0);
    EXPECT_EQ((*te)->tabStops[1].kind, 2);
}

TEST_F(ExtendedTETest, SettersChangeOnlyTheirField)
{
    ExtendedTEHandle te = Make(false, 200, "d\xC3\xA9j\xC3\xA0");
    ExtendedTESetWrap(true, te);
    // The field has the opposite sense of the argument: wrapping on stores 0.
    EXPECT_EQ((*te)->noWrap, 0);
    ExtendedTESetWrap(false, te);
    EXPECT_EQ((*te)->noWrap, 1);
    ExtendedSetUnicodeMode(te, false);
    EXPECT_FALSE(ExtendedGetUnicodeMode(te));
    EXPECT_EQ((*te)->mode, kExtendedTEModeRoman);
    EXPECT_EQ(Text(te), "d\xC3\xA9j\xC3\xA0"); // not converted
    ExtendedTEAutoView(0x100, te);
    EXPECT_EQ((*te)->autoView, 0); // the low byte only
    RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF}, blue = {0, 0, 0xFFFF};
    // White counts as no line color and leaves the flag off; blue turns it on.
    ExtendedTESetCurrentLineColor(te, &white);
    EXPECT_EQ((*te)->lineColorOn, 0);
    ExtendedTESetCurrentLineColor(te, &blue);
    EXPECT_EQ((*te)->lineColorOn, 1);
    ExtendedTESetAlphaBackground(te, 0.5f);
    EXPECT_EQ(ExtendedTEGetAlphaBackground(te), 0.5f);
}

TEST_F(ExtendedTETest, RotationOnlyInUnicodeApplications)
{
    ExtendedTEHandle te = Make(false, 200, "");
    // The setter returns the previous value. The checks below are EXPECTs, which do not leave the
    // test, so the last line still restores it.
    uint8_t saved = SetUnicodeApplication(0);
    ExtendedTESetRotation(te, 30);
    EXPECT_EQ((*te)->rotation, 0);
    SetUnicodeApplication(1);
    ExtendedTESetRotation(te, 30);
    EXPECT_EQ((*te)->rotation, 30);
    SetUnicodeApplication(saved);
}

TEST_F(ExtendedTETest, KeyTestReadsTheClassicKeyMapLayout)
{
    const int32_t kShiftL = 0xFFE1, kControlL = 0xFFE3;
    // Starts with no key down, since the comparisons below are on whole words and a leftover key
    // would change them.
    WIUpdateKeyMap(-1, 0);
    WIUpdateKeyMap(kShiftL, 1);
    KeyMap keys;
    GetKeys(keys);
    // Key 56 is bit 0 of byte 7, and byte 7 is the low byte of word 1 when words are read
    // big-endian. Key 55 is bit 7 of byte 6, hence bit 8 + 7 = 15 of the same word.
    EXPECT_EQ(keys[1], 1u); // shift (56) is bit 0 of word 1
    EXPECT_TRUE(TEIsKeyPressed(56));
    EXPECT_FALSE(TEIsKeyPressed(55));
    WIUpdateKeyMap(kShiftL, 0);
    WIUpdateKeyMap(kControlL, 1);
    GetKeys(keys);
    EXPECT_EQ(keys[1], 1u << 15); // 55 is bit 15 of word 1
    EXPECT_TRUE(TEIsKeyPressed(55));
    EXPECT_FALSE(TEIsKeyPressed(56));
    // 200 lies beyond the 128 keys a KeyMap holds and must read as not pressed.
    EXPECT_FALSE(TEIsKeyPressed(200));
    WIUpdateKeyMap(-1, 0);
}

TEST_F(ExtendedTETest, TextStateComesBackAndATemporaryPortGoes)
{
    port->txFont = 3;
    // The saved size is a whole number: 14.7 is cut to 14, and restoring gives 14.0, not the
    // original fraction.
    port->txSize = 14.7f;
    port->txFace = 2;
    Handle picture = NewHandleMem(4, TELO_FOURCC('t', 'e', 's', 't'));
    port->picSave = picture;
    ExtendedTextState state;
    ExtendedGetTextState(&state);
    EXPECT_EQ(state.size, 14);
    EXPECT_EQ(port->picSave, nullptr); // measuring records nothing
    // Moves all three settings away from the saved ones, so the checks after the restore can't
    // pass by chance.
    TextFont(7);
    TextSize(30);
    TextFace(0);
    ExtendedSetTextState(&state, nullptr);
    EXPECT_EQ(port->txFont, 3);
    EXPECT_EQ(port->txSize, 14.0f);
    EXPECT_EQ(port->txFace, 2);
    EXPECT_EQ(port->picSave, picture);
    // Detached before it is disposed, so the port keeps no dangling handle.
    port->picSave = nullptr;
    DisposeHandleMem(picture);

    // With no current port, saving has to supply a temporary one; restoring disposes it, clears
    // the field and leaves no port current.
    _SetPort(nullptr);
    ExtendedGetTextState(&state);
    EXPECT_EQ(state.font, -1);
    EXPECT_EQ(state.mode, 1);
    EXPECT_NE(state.tempPort, nullptr);
    ExtendedSetTextState(&state, nullptr);
    EXPECT_EQ(state.tempPort, nullptr);
    EXPECT_EQ(qd.thePort, nullptr);
    _SetPort(port);
}

TEST_F(ExtendedTETest, SetTextKeepsTheOldTextWhenTheCopyCannotBeMade)
{
    ExtendedTEHandle te = Make(true, 200, "old text");
    const std::string fresh = "a new and longer text";
    int runs = ForEachAllocationFailure(
        [&] { ExtendedTESetText(fresh.data(), (int32_t)fresh.size(), te); },
        [&](int, bool) {
            std::string now = Text(te);
            // Either text is acceptable, a mixture is not. In both cases the selection must sit at
            // the end of whichever text is there.
            ASSERT_TRUE(now == "old text" || now == fresh) << now;
            EXPECT_EQ((*te)->selStart, (*te)->length);
            ExpectSoundRuns(te);
            // Puts the old text back so that each run starts from the same record.
            ExtendedTESetText("old text", 8, te);
        },
        kOnlyTheKth);
    EXPECT_GT(runs, 1);
    ExtendedTESetText(fresh.data(), (int32_t)fresh.size(), te);
    EXPECT_EQ(Text(te), fresh);
    // 200 pixels hold 20 bytes. The whole text has 21, so it breaks after the last space that
    // fits, at byte 17.
    EXPECT_EQ(Lines(te), (std::vector<std::string>{"a new and longer ", "text"}));
}

} // namespace

}  // namespace extended_te_test
