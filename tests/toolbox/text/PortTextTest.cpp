// Text width and font information through a port, over a platform whose
// widths the test decides: pieces split at control characters, the
// integer rounding, and metrics from the registry.
#include "PortText.h"

#include "FontSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string.h>
#include <string>
#include <vector>

namespace {
// Each measured piece, and the width the platform answers for each byte.
std::vector<std::string> gPieces;
// SetUp puts this back to 1, because the rounding test leaves another width behind.
float gWidthPerByte = 1.0f;
uint8_t gRightToLeftSeen;
} // namespace

// Stands in for the platform's measuring function at link time, so its name, linkage and signature
// must match the declaration. Since the answer is count times a chosen width, a total shows how
// many units were measured.
extern "C" float SystemDependantTextWidth(const void *text, int32_t count, Boolean utf16)
{
    if (utf16) {
        // The direction has to be read during the call, because it is cleared again before the
        // caller gets its width.
        gRightToLeftSeen = TeloIsRL();
        std::string s;
        // Keeps the low byte of each unit, which is enough to recognise ASCII pieces; 0x05D0 would
        // be recorded as 0xD0.
        for (int32_t i = 0; i < count; i++)
            s += (char)((const UniChar *)text)[i];
        gPieces.push_back(s);
    } else
        gPieces.emplace_back((const char *)text, (size_t)count);
    return gWidthPerByte * (float)count;
}

namespace {

class PortText : public ::testing::Test {
protected:
    // Starts with an empty registry, as the metrics test expects its first added font to be number
    // 1000.
    void SetUp() override
    {
        gPieces.clear();
        gWidthPerByte = 1.0f;
        TeloDisposeFontList();
    }
    void TearDown() override { TeloDisposeFontList(); }
};

TEST_F(PortText, ControlCharactersSplitRunsAndAreNotMeasured)
{
    EXPECT_FLOAT_EQ(TeloFTextWidth("a\tb", 0, 3, 0), 2.0f);
    EXPECT_EQ(gPieces, (std::vector<std::string>{"a", "b"}));
    gPieces.clear();
    // Offset 1 skips the \x01, and the six bytes that follow give "xy" and "z". Two returns in a
    // row produce no empty piece between them.
    EXPECT_FLOAT_EQ(TeloFTextWidth("\x01xy\r\rz\n", 1, 6, 0), 3.0f);
    EXPECT_EQ(gPieces, (std::vector<std::string>{"xy", "z"}));
    EXPECT_FLOAT_EQ(FCharWidth('\t'), 0.0f);
    EXPECT_FLOAT_EQ(FStringWidth("abc"), 3.0f);
    EXPECT_FLOAT_EQ(TeloFTextWidth("abc", 0, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(TeloFTextWidth("abc", 0, -2, 0), 0.0f);

    const UniChar hebrew[] = {'a', 0x05D0, 9, 'b'};
    gPieces.clear();
    EXPECT_FLOAT_EQ(TeloFTextWidth(hebrew, 0, 4, 1), 3.0f);
    // Each UTF-16 call overwrites the flag, so this is what the last piece measured saw: the
    // direction holds for the whole text, not just for the piece with the Hebrew letter.
    EXPECT_EQ(gRightToLeftSeen, 1); // measured as a right-to-left run
    EXPECT_EQ(TeloIsRL(), 0);        // and cleared after
}

TEST_F(PortText, IntegerWidthsRoundHalfUpAndSaturate)
{
    const struct {
        float width;
        int16_t rounded;
    } cases[] = {{10.49f, 10}, {10.5f, 11}, {40000.0f, 32767}, {32767.4f, 32767}, {0.4f, 0}};
    // One character is measured per case, so the platform's answer is exactly the width listed.
    // 40000 does not fit in int16_t and stops at 32767 instead of wrapping to a negative number.
    for (const auto &c : cases) {
        gWidthPerByte = c.width;
        EXPECT_EQ(TeloTextWidth("x", 0, 1, 0), c.rounded) << c.width;
    }
    EXPECT_EQ(TeloTextWidth("x", 0, 0, 0), 0);
}

TEST_F(PortText, FontInfoFromTheRegistryMetrics)
{
    TeloFontInfo info;
    EXPECT_EQ(TeloGetFontInfo(0, &info, 10), nullptr);
    // The record was never initialised here, so the zeros must come from the failed call itself.
    EXPECT_EQ(info.ascent + info.descent + info.widMax + info.leading, 0.0f);

    auto rec = std::make_unique<TeloFontRec>();
    memset(rec.get(), 0, sizeof *rec);
    rec->id = 0xFFFF;
    strcpy(rec->name, "Metrics");
    rec->ascent = 905;
    rec->descent = 212;
    rec->widMax = 1000;
    TeloAddFont(rec.get());
    // The same record is altered and added again. Font 1000 must still report a leading of 0
    // below, so the registry cannot be pointing at this record.
    strcpy(rec->name, "Leading");
    rec->leading = 30;
    TeloAddFont(rec.get());

    ASSERT_NE(TeloGetFontInfo(1000, &info, 10), nullptr);
    // Metrics are in thousandths of the size, with 900 added to ascent and descent: (905 * 10 +
    // 900) / 1000 = 9.95 and (212 * 10 + 900) / 1000 = 3.02.
    EXPECT_NEAR(info.ascent, 9.95f, 1e-5);
    EXPECT_NEAR(info.descent, 3.02f, 1e-5);
    EXPECT_FLOAT_EQ(info.leading, 0.0f);
    EXPECT_FLOAT_EQ(info.widMax, 10.0f);
    TeloGetFontInfo(1000, &info, 0); // size 0 reads as 12
    EXPECT_NEAR(info.ascent, (905 * 12 + 900) * 0.001f, 1e-5);
    TeloGetFontInfo(1001, &info, 10);
    // 30 * 10 / 1000 is 0.3. The minimum of one pixel applies to a leading that is present; the 0
    // of font 1000 stayed 0.
    EXPECT_FLOAT_EQ(info.leading, 1.0f); // 0.3 raised to one pixel
    TeloGetFontInfo(1001, &info, 100);
    EXPECT_FLOAT_EQ(info.leading, 3.0f);
}

TEST_F(PortText, PreciseFlagOfThePortAndTheDefault)
{
    GrafPort port;
    memset(&port, 0, sizeof port);
    GrafPort *saved = qd.thePort;
    qd.thePort = &port;
    // The setter returns the previous value: 0 from the zeroed port, then the 1 just stored.
    EXPECT_EQ(TeloTextPrecise(1), 0);
    EXPECT_EQ(TeloTextPrecise(0), 1);
    qd.thePort = saved;
    EXPECT_EQ(TeloSetDefaultTextPrecise(1), 0);
    EXPECT_EQ(TeloGetDefaultTextPrecise(), 1);
    // The default outlives the test, so it is put back to the 0 found above.
    TeloSetDefaultTextPrecise(0);
}

} // namespace
