// Style runs of a multi-style record: a table of distinct styles with use
// counts, runs mapping byte ranges to styles (closed by a sentinel at text
// length + 1), per-line metrics and the null style. Run starts strictly
// increase, neighbours differ in style, and every use count equals the
// number of runs naming its style; a style nobody uses is removed. The run
// and style tables keep spare room so that an edit that cannot get memory
// leaves them as they were. Main thread only.
#pragma once

#include "ExtendedTE.h"

extern "C" {

struct ExtendedSTElement {
    uint16_t useCount;
    float lineHeight; // ascent + descent + leading
    float ascent;
    float lineSpacing;
    int16_t font;
    uint8_t face;
    float size;
    RGBColor color;
};

// An entry with a negative height is fixed and never recomputed.
struct ExtendedLineMetric {
    int16_t height;
    int16_t ascent;
    int16_t lineSpacing;
};

struct ExtendedStyleRun {
    uint32_t start;
    int16_t styleIndex; // -1 in the sentinel
};

struct ExtendedNullStRec {
    uint32_t reserved;
    Handle nullScrap; // a one-run style scrap holding the null style, or null
};

struct ExtendedStylRec {
    int32_t nRuns;
    int16_t nStyles;
    Handle styleTab;    // nStyles entries (room for more may follow)
    Handle lineMetrics; // nLines + 1 entries, the last repeating the last line's
    uint32_t refCon;
    float zoom;
    Handle nullStyle; // ExtendedNullStRec
    ExtendedStyleRun runs[1]; // nRuns + 1 entries, the last the sentinel
};

// The portable form of styles: the engine's style scrap.
#pragma pack(push, 1)
struct ExtendedScrpStElement {
    int32_t start;
    int16_t height;
    int16_t ascent;
    int16_t font;
    uint8_t face;
    uint8_t unused;
    int16_t size;
    int16_t lineSpacing;
    RGBColor color;
};
static_assert(sizeof(ExtendedScrpStElement) == 22, "a scrap run is 22 bytes");
struct ExtendedStScrpRec {
    int16_t scrpNStyles;
    ExtendedScrpStElement scrpStyleTab[1];
};
static_assert(sizeof(ExtendedStScrpRec) == 24, "a one-run scrap is 24 bytes");
#pragma pack(pop)

// Handles.
ExtendedStylHandle ExtendedNewStylHandle(void);
void ExtendedInitStylHandle(ExtendedStylHandle sh, const ExtendedTextStyle *style, int32_t textLength,
                            ExtendedTEHandle te);
void ExtendedDisposeStylHandle(ExtendedStylHandle sh);
ExtendedStylHandle ExtendedGetStylHandle(ExtendedTEHandle te);
void ExtendedSetStylHandle(ExtendedStylHandle sh, ExtendedTEHandle te);
// Null for a null or single-style source.
ExtendedStylHandle ExtendedDupStyleHandle(ExtendedStylHandle sh);
// Leaves the destination untouched for a single-style source or when the
// copies cannot be made.
void ExtendedCopyTEHandle(ExtendedTEHandle source, ExtendedTEHandle dest);
void Extended_InitStyle(ExtendedTEHandle te);

// Runs.
int32_t Extended_NumRun(int32_t offset, ExtendedStylHandle sh);
ExtendedSTElement *ExtendedLocStyle(int32_t offset, ExtendedStylHandle sh);
int32_t Extended_NewRun(int32_t offset, int16_t styleIndex, ExtendedStylHandle sh);
void Extended_DelStyle(int32_t runIndex, ExtendedStylHandle sh);
void Extended_CleanRun(ExtendedStylHandle sh, int32_t first, int32_t last);
void ExtendedRunAdjust(int32_t offset, int32_t delta, ExtendedStylHandle sh);
void ExtendedRunOffset(int32_t offset, int32_t delta, ExtendedStylHandle sh);

// Styles.
int16_t ExtendedAddStyle(const ExtendedSTElement *style, ExtendedStylHandle sh, ExtendedTEHandle te);
void ExtendedTEGetStyle(int32_t offset, ExtendedTextStyle *style, int16_t *lineHeight, int16_t *ascent,
                        ExtendedTEHandle te);
void ExtendedTEGetStyleFromStyleHandle(int32_t offset, ExtendedTextStyle *style, int16_t *lineHeight,
                                       int16_t *ascent, ExtendedStylHandle sh);
int32_t ExtendedGetStyleNull(ExtendedStylHandle sh, ExtendedSTElement *entry);
Boolean ExtendedTESetStyleRange(int16_t mode, const ExtendedTextStyle *style, int32_t start, int32_t end,
                                ExtendedStylHandle sh, ExtendedTEHandle te, int32_t flags);
void ExtendedTESetStyle(int16_t mode, const ExtendedTextStyle *style, Boolean redraw, ExtendedTEHandle te);
void ExtendedFixeStyleNull(ExtendedTEHandle te);
Boolean ExtendedTEContinuousStyle(int16_t *mode, ExtendedTextStyle *style, ExtendedTEHandle te);
Boolean ExtendedTEGlobalStyle(Str255 fontName, uint8_t face, ExtendedTEHandle te, float size);
void ExtendedTEReplaceStyle(void);
void ExtendedTEStyleToTextStyle(const ExtendedSTElement *entry, ExtendedTextStyle *style);
void ExtendedTextStyleToTEStyle(const ExtendedTextStyle *style, ExtendedSTElement *entry);

// The style entries, runs and line metrics of a handle (no copies).
ExtendedSTElement *ExtendedStyleEntries(ExtendedStylHandle sh);
ExtendedLineMetric *ExtendedLineMetrics(ExtendedStylHandle sh);

} // extern "C"
