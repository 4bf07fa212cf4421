// Style scraps: the portable form of a text's styles, built from and applied
// to the style runs of a multi-style record, and the converters between the
// byte orders and run layouts in which scraps reach the engine. A scrap that
// comes from outside (the clipboard, a document) is read no further than its
// handle holds, whatever its run count says. Main thread only.
#pragma once

#include "ExtendedTEStyles.h"

extern "C" {

// The toolbox's run layout: the classic run with the line spacing after
// the colour.
#pragma pack(push, 1)
struct TeloScrpStElement {
    int32_t start;
    int16_t height;
    int16_t ascent;
    int16_t font;
    uint8_t face;
    uint8_t unused;
    int16_t size;
    RGBColor color;
    int16_t lineSpacing;
};
static_assert(sizeof(TeloScrpStElement) == 22, "a toolbox scrap run is 22 bytes");

// The classic run, always big-endian, without line spacing.
struct ClassicScrpStElement {
    int32_t start;
    int16_t height;
    int16_t ascent;
    int16_t font;
    uint8_t face;
    uint8_t unused;
    int16_t size;
    RGBColor color;
};
static_assert(sizeof(ClassicScrpStElement) == 20, "a classic scrap run is 20 bytes");
#pragma pack(pop)

enum {
    kExtendedScrapHeader = 2,  // the run count
    kExtendedScrapSlack = 22,  // one run's room after the last run, kept zero
    kClassicScrapRun = 20
};

// The number of runs a scrap handle really holds: its count bounded by
// the runs of `runBytes` its size can hold (0 for a null or short handle).
int32_t ExtendedScrapRunCount(Handle scrap, int32_t runBytes);

Handle ExtendedGetStylScrapFromStyleHandle(const char *text, ExtendedStylHandle sh, int32_t start, int32_t end,
                                           Boolean isUTF8, const ExtendedTextStyle *style);
Handle ExtendedGetStylScrap(ExtendedTEHandle te);
void ExtendedSetStylScrap(int32_t start, int32_t end, Handle scrap, Boolean ignored, ExtendedTEHandle te);

void ExtendedCvtStScrpHandle(Handle scrap);
void ExtendedCvtStScrpHandleMacToPc(Handle scrap);
void ExtendedCvtStScrpHandlePcToMac(Handle scrap);
void TeloCvtStScrpHandle(Handle scrap);
void TeloCvtScrpHandleMacToPC(Handle scrap);
void TeloCvtScrpHandlePCToMac(Handle scrap);
void ExtendedCvtClassicScrap(Handle scrap);
void TeloCvtClassicScrap(Handle scrap);
Handle ExtendedCvtTeloScrap(Handle scrap);

// Puts the selection on the scrap: 'TEXT', 'utxt' in UTF-8 mode and
// 'styl' for a multi-style record (run starts in characters in UTF-8 mode).
void ExtendedPutSelectionOnScrap(ExtendedTEHandle te);
// Turns the run starts of a pasted scrap from characters of `text` into
// byte offsets; a start past the text's end becomes its length.
void ExtendedScrapStartsToBytes(Handle scrap, const char *text, int32_t length);

} // extern "C"
