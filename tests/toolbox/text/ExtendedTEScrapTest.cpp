// Style scraps: what a copy puts on the scrap (text, UTF-16 text and the
// style runs with their starts in characters), the byte-order and layout
// converters, and scraps from outside that claim more runs than they hold.
#include "ExtendedTETestSupport.h"

#include "ExtendedTEEdit.h"
#include "ExtendedTEScrap.h"
#include "ScrapTestSupport.h"

namespace extended_te_scrap_test {

namespace {

const ResType kTEXT = TELO_FOURCC('T', 'E', 'X', 'T');
const ResType kUtxt = TELO_FOURCC('u', 't', 'x', 't');
const ResType kStyl = TELO_FOURCC('s', 't', 'y', 'l');

// Makes a handle of exactly the size of the bytes, which matters to converters that must stop at
// the handle's end. The caller disposes of it.
Handle HandleOf(const std::vector<uint8_t> &bytes)
{
    Handle h = NewHandleMem((Size)bytes.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// A copy, so it can still be compared after the handle has been converted again or disposed of.
std::vector<uint8_t> BytesOf(Handle h) { return std::vector<uint8_t>((uint8_t *)*h, (uint8_t *)*h + GetTailleHandle(h)); }

// A scrap is a 2-byte count followed by runs of 22 bytes, each opening with its 4-byte start. Run
// 1 thus begins at 2 + 22 = 24.
int32_t Start(const std::vector<uint8_t> &scrap, int i)
{
    int32_t s;
    // The run starts are not aligned to four bytes, so the value is copied out and not read
    // through a pointer.
    memcpy(&s, scrap.data() + 2 + 22 * i, 4);
    return s;
}

class ExtendedTEScrapTest : public ExtendedTETest {
protected:
    // A UTF-8 record of `plain` followed by bold `bold`, all selected.
    ExtendedTEHandle PlainThenBold(const std::string &plain, const std::string &bold)
    {
        ExtendedTEHandle te = Make(true, 300, plain + bold);
        // Styles are set by byte offsets: with "\xC3\xA9" as the plain part the bold starts at 2,
        // not 1.
        Restyle(te, (int32_t)plain.size(), (int32_t)(plain + bold).size(), doFace, Bold());
        // A copy takes the selection, so the whole text has to be selected first.
        ExtendedTESetStartEnd(te, 0, (*te)->length);
        return te;
    }
};

TEST_F(ExtendedTEScrapTest, CopyPutsTextUnicodeAndStylesWithZeroedSlack)
{
    ExtendedTEHandle te = PlainThenBold("ab", "cd");
    ExtendedTECopy(te);
    std::vector<uint8_t> text = ScrapEntry(kTEXT), utxt = ScrapEntry(kUtxt), styl = ScrapEntry(kStyl);
    EXPECT_EQ(std::string(text.begin(), text.end()), "abcd");
    EXPECT_EQ(utxt.size(), 8u); // four UTF-16 units
    ASSERT_EQ(styl.size(), 68u); // 24 + 22 x 2
    int16_t count;
    memcpy(&count, styl.data(), 2);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Start(styl, 0), 0);
    // "ab" is two characters long, so the bold run starts at 2.
    EXPECT_EQ(Start(styl, 1), 2);
    // The face is byte 10 of a run, here byte 34 of the scrap.
    EXPECT_EQ(styl[2 + 22 + 10], 1) << "the second run is bold";
    // The count and two runs end at byte 46, while the scrap has room for one run more. Those 22
    // bytes must be zero and not leftover memory.
    for (size_t i = 46; i < 68; i++)
        EXPECT_EQ(styl[i], 0) << "byte " << i << " after the last run";
}

TEST_F(ExtendedTEScrapTest, CopiedRunStartsCountCharactersOfUTF8Text)
{
    ExtendedTEHandle te = PlainThenBold("\xC3\xA9", "x");
    ExtendedTECopy(te);
    std::vector<uint8_t> styl = ScrapEntry(kStyl);
    ASSERT_EQ(styl.size(), 68u);
    // The bold "x" is at byte 2 of the record, but the accented letter before it is one character.
    EXPECT_EQ(Start(styl, 1), 1) << "one character, not two bytes";
}

TEST_F(ExtendedTEScrapTest, SingleStyleRecordsHaveNoStyleScrap)
{
    ExtendedTEHandle te = Make(false, 300, "abcd");
    ExtendedTESetStartEnd(te, 0, 4);
    // A single-style record has no runs to describe, so there is no handle to dispose of here.
    EXPECT_EQ(ExtendedGetStylScrap(te), nullptr);
    ExtendedTECopy(te);
    EXPECT_TRUE(ScrapEntry(kStyl).empty());
    EXPECT_EQ(ScrapEntry(kTEXT).size(), 4u);
}

TEST_F(ExtendedTEScrapTest, StyledPasteRestoresRunsAtByteOffsets)
{
    ExtendedTEHandle source = PlainThenBold("\xC3\xA9", "xy");
    ExtendedTECopy(source);
    ExtendedTEHandle te = Make(true, 300, "12");
    // The caret stands between "1" and "2", so the paste must split the destination's only run.
    ExtendedTESetStartEnd(te, 1, 1);
    ExtendedTEStylPaste(te, true);
    EXPECT_EQ(Text(te), "1\xC3\xA9xy2");
    ExpectSoundRuns(te);
    ExtendedTextStyle s;
    // Offset 1 is the pasted accented letter, which takes bytes 1 and 2; offset 6 is the end of
    // the text, after the "2".
    for (int32_t at : {0, 1, 6}) {
        ExtendedTEGetStyle(at, &s, nullptr, nullptr, te);
        EXPECT_EQ(s.face, 0) << "offset " << at;
    }
    // The scrap says that bold starts at character 1. That is byte 2 of the pasted text, and with
    // the paste at byte 1 it becomes byte 3 of the record.
    for (int32_t at : {3, 4}) {
        ExtendedTEGetStyle(at, &s, nullptr, nullptr, te);
        EXPECT_EQ(s.face, 1) << "offset " << at;
    }
}

TEST_F(ExtendedTEScrapTest, ByteOrderRoundTripsRestoreEveryByte)
{
    // Count 2 and two runs of distinct bytes, big-endian.
    std::vector<uint8_t> mac(68, 0);
    mac[1] = 2;
    // Multiplying by the odd number 7 gives values that do not repeat over these bytes, so a wrong
    // or missing swap shows up in the comparison.
    for (size_t i = 2; i < 46; i++)
        mac[i] = (uint8_t)(i * 7 + 1);
    mac[2] = mac[3] = mac[4] = 0;
    mac[5] = 9; // first run starts at 9
    Handle h = HandleOf(mac);
    ExtendedCvtStScrpHandleMacToPc(h);
    ExtendedScrpStElement first;
    memcpy(&first, *h + 2, sizeof first);
    EXPECT_EQ(((ExtendedStScrpRec *)*h)->scrpNStyles, 2);
    EXPECT_EQ(first.start, 9);
    // The face is a single byte at 2 + 10 = 12, so no swap may move it.
    EXPECT_EQ(first.face, mac[12]) << "the face byte stays";
    ExtendedCvtStScrpHandlePcToMac(h);
    EXPECT_EQ(BytesOf(h), mac);
    // The handle again holds the big-endian bytes, so the second pair of converters starts from
    // the same input.
    TeloCvtScrpHandleMacToPC(h);
    TeloCvtScrpHandlePCToMac(h);
    EXPECT_EQ(BytesOf(h), mac);
    DisposeHandleMem(h);
}

TEST_F(ExtendedTEScrapTest, ClassicScrapsGainLineSpacingAndMoveTheirColours)
{
    // Two classic big-endian runs: start, height 12, ascent 9, font 3,
    // face, size 10, colour (0x1111, 0x2222, 0x3333 + run).
    std::vector<uint8_t> classic = {0, 2};
    // A classic run is 20 bytes long and has no line spacing. 0xEE fills the byte after the face,
    // and starts, faces and blues differ between the runs so that a mix-up shows.
    for (uint8_t run = 0; run < 2; run++) {
        std::vector<uint8_t> r = {0, 0, 0, (uint8_t)(run * 4), 0, 12, 0, 9, 0, 3, (uint8_t)(run + 1), 0xEE,
                                  0, 10, 0x11, 0x11, 0x22, 0x22, 0x33, (uint8_t)(0x33 + run)};
        classic.insert(classic.end(), r.begin(), r.end());
    }
    // The two converters lay out a 22-byte run differently: the engine's has the spacing at 14 and
    // the colour at 16, the other the colour at 14 and the spacing at 20.
    for (bool engine : {true, false}) {
        Handle h = HandleOf(classic);
        if (engine)
            ExtendedCvtClassicScrap(h);
        else
            TeloCvtClassicScrap(h);
        // The 42 classic bytes grow to 24 + 22 x 2 = 68. This is asserted because the reads below
        // go up to the second run.
        ASSERT_EQ(GetTailleHandle(h), 68);
        // The count was big-endian in the input and can now be read as a native number.
        EXPECT_EQ(*(int16_t *)*h, 2);
        for (int i = 0; i < 2; i++) {
            const uint8_t *r = (const uint8_t *)*h + 2 + 22 * i;
            int32_t start;
            int16_t height, size, spacing;
            RGBColor colour;
            memcpy(&start, r, 4);
            memcpy(&height, r + 4, 2);
            memcpy(&size, r + 12, 2);
            memcpy(&spacing, r + (engine ? 14 : 20), 2);
            memcpy(&colour, r + (engine ? 16 : 14), 6);
            EXPECT_EQ(start, 4 * i);
            EXPECT_EQ(height, 12);
            EXPECT_EQ(r[10], i + 1) << "face";
            EXPECT_EQ(size, 10);
            EXPECT_EQ(spacing, 0);
            EXPECT_EQ(colour.red, 0x1111);
            EXPECT_EQ(colour.blue, 0x3333 + i);
        }
        if (!engine) {
            // The result is a handle of its own, in the engine's layout, and h remains; both are
            // disposed of.
            Handle converted = ExtendedCvtTeloScrap(h);
            ASSERT_NE(converted, nullptr);
            ExtendedScrpStElement run;
            // The second run is read, at 2 + 22, since a wrong run size would not show in the
            // first.
            memcpy(&run, *converted + 2 + 22, sizeof run);
            EXPECT_EQ(run.color.blue, 0x3334);
            EXPECT_EQ(run.lineSpacing, 0);
            EXPECT_EQ(run.face, 2);
            DisposeHandleMem(converted);
        }
        DisposeHandleMem(h);
    }
}

TEST_F(ExtendedTEScrapTest, ScrapsClaimingMoreRunsThanTheyHoldAreReadToTheirEnd)
{
    // One run's bytes with a count of 30000: everything reads one run.
    std::vector<uint8_t> scrap(24, 0);
    int16_t count = 30000;
    memcpy(scrap.data(), &count, 2);
    scrap[2 + 10] = 1; // bold
    // The size is a 16-bit field; in little-endian order this byte alone makes it 12.
    scrap[2 + 12] = 12;
    ExtendedTEHandle te = Make(true, 300, "abcd");
    ExtendedTESetStartEnd(te, 2, 2);
    // The scrap is emptied first, so the paste can find only the text and the styles put here.
    ZeroScrap();
    PutScrap(2, kTEXT, "xy");
    PutScrap((int32_t)scrap.size(), kStyl, scrap.data());
    ExtendedTEStylPaste(te, true);
    EXPECT_EQ(Text(te), "abxycd");
    ExpectSoundRuns(te);
    ExtendedTextStyle s;
    // Byte 2 is the pasted "x", which takes the one run that the scrap holds.
    ExtendedTEGetStyle(2, &s, nullptr, nullptr, te);
    EXPECT_EQ(s.face, 1);
    ExtendedTEGetStyle(4, &s, nullptr, nullptr, te);
    EXPECT_EQ(s.face, 0) << "the text after the paste keeps its style";

    Handle h = HandleOf(scrap);
    ExtendedCvtStScrpHandlePcToMac(h); // 30000 runs claimed: only one swapped
    EXPECT_EQ(GetTailleHandle(h), 24);
    ExtendedCvtClassicScrap(h);
    // Space for the claimed 30000 runs would be over 600000 bytes; the size has to follow from the
    // bytes present, with two runs' worth as the limit.
    EXPECT_LE(GetTailleHandle(h), 68);
    DisposeHandleMem(h);
}

} // namespace

}  // namespace extended_te_scrap_test
