// Colour numbers, colour tables and the Color Manager: conversions between
// RGBColor, 24-bit colour numbers, "#RRGGBB" texts, indices of the standard
// 256-colour table and the classic colour constants; the tables of the
// three kinds of 8-bit port; inverse tables; the current port's colours.
// Main thread only: the tables, the last-colour cache and the device's
// inverse table are unguarded globals built by TeloInitColorManager.
#pragma once

#include "StoredRecords.h"

struct GrafPort;

struct ColorSpec {
    uint16_t value; // the entry's index (or its source index for calcule_lut)
    RGBColor rgb;
};
static_assert(sizeof(ColorSpec) == 8, "ColorSpec is 8 bytes");

struct ColorTable {
    uint32_t ctSeed;
    uint16_t ctFlags; // top bit: entries are taken by position, not value
    uint16_t ctSize;  // number of entries
    ColorSpec ctTable[1];
};
static_assert(offsetof(ColorTable, ctTable) == 8, "colour table header is 8 bytes");
typedef ColorTable *CTabPtr;
typedef CTabPtr *CTabHandle;

// Inverse table: for res bits per component, 2^(3 res) index bytes, the
// cell of a colour being ((r >> (16-res)) << 2res) | ((g >> (16-res)) << res)
// | (b >> (16-res)).
struct ITab {
    uint32_t iTabSeed;
    uint16_t iTabRes;
    uint8_t iTTable[2];
};
static_assert(offsetof(ITab, iTTable) == 6, "inverse table header is 6 bytes");
typedef ITab *ITabPtr;
typedef ITabPtr *ITabHandle;

// Hue, saturation and value on a 0..65535 scale; hue -1 for greys.
struct TeloHSVColor {
    int32_t hue;
    int32_t saturation;
    int32_t value;
};

enum {
    kTeloPredefSlots = 13, // classic colour constant >> 5
    kTeloStandardColors = 256,
    kTeloDefaultPaletteBytes = 16 + 16 * 256,
    kTeloDefaultTableSeed = 598,
    kTeloGrayTableSeed = 606
};

extern "C" {

extern CTabHandle TeloDefault8BitsColorTable;
extern CTabHandle TeloGray8BitsColorTable;   // index 0 white
extern CTabHandle TeloGray8BitsUpColorTable; // index 0 black
extern Handle TeloDefault8BitsPalette;
extern Handle TeloGray8BitsPalette;
extern Handle TeloGray8BitsUpPalette;
extern int16_t TeloIndexPredefColor[kTeloPredefSlots];
extern int16_t TeloIndexGrayColor[kTeloPredefSlots];
extern int16_t TeloIndexGrayUpColor[kTeloPredefSlots];
extern uint8_t TeloIndexXorCouleur[256];
// Inverse table of the single graphics device, built on first use.
extern ITabHandle TeloDeviceITable;
// The pixel engine's index conversion table and source colours (calcule_lut).
extern uint8_t conversion[256];
extern RGBColor TeloRGBSource[256];

// Colour numbers of the standard table.
void CvtIndexEnRGB(int32_t n, RGBColor *rgb);
void CvtIndexEnRGBBrut(int32_t n, RGBColor *rgb);
int16_t CvtRGBEnIndex(const RGBColor *rgb);
int16_t CvtRGBEnIndexProche(const RGBColor *rgb);
int32_t TeloCvtStrToIndex(const char *str);
int16_t CvtStrEnIndexProche(const char *str);
void TeloCvtIndexToStr(int32_t n, char *buf);
Boolean EquRgb(const RGBColor *a, const RGBColor *b);
void SetForeColor(int16_t n);
int16_t GetLastForeColor(void);
void ResetForeColor(void);
void SetBackColor(int16_t n);

// 24-bit colour numbers 0xRRGGBB and their texts.
uint32_t CvtRGBToColorNumber(const RGBColor *rgb);
uint32_t TeloCvtRGBColorToColorHTML(const RGBColor *rgb);
void CvtColorNumberToRGB(uint32_t n, RGBColor *rgb);
void HTMLColorToRGBColor(uint32_t n, RGBColor *rgb);
void TeloCvtColorHTMLtoRGBColor(uint32_t n, RGBColor *rgb);
void TeloCvtColorHTMLtoColorFloat(uint32_t n, float *r, float *g, float *b);
uint32_t TeloCvtColorFloatToColorHTML(float r, float g, float b);
void CvtColorNumberToStr(uint32_t n, char *buf);
void CvtRgbToStr(const RGBColor *rgb, char *buf);
uint32_t CvtStrToColorNumber(const char *str);
void CvtStrToRgb(const char *str, RGBColor *rgb);
Boolean CvtStrToRgbAlpha(const char *str, RGBColor *rgb, uint8_t *alpha);
RGBColor ComputeIntermediateColor(const RGBColor *c1, const RGBColor *c2, float t);
void HTMLForeColor(uint32_t n);
void HTMLBackColor(uint32_t n);
void SetRGBForeColor(uint16_t r, uint16_t g, uint16_t b);
void SetRGBBackColor(uint16_t r, uint16_t g, uint16_t b);
void SetRGBForeGray(uint16_t v);
void SetRGBBackGray(uint16_t v);
void SetRGBForeColorNumber(uint32_t n);
void SetRGBBackColorNumber(uint32_t n);
void TeloCvtCouleurMacEnWindows(const RGBColor *rgb, uint8_t *r, uint8_t *g, uint8_t *b);
int32_t TeloRGBToHSV(const RGBColor *rgb, TeloHSVColor *hsv);

// The Color Manager.
Boolean TeloInitColorManager(void);
Boolean TeloColorTablesReady(void);
void MakeITable(CTabHandle ctab, ITabHandle itab, int16_t res);
int32_t Color2Index(const RGBColor *rgb);
void Index2Color(int32_t index, RGBColor *rgb);
void RGBForeColor(const RGBColor *rgb);
void RGBBackColor(const RGBColor *rgb);
void ForeColor(int32_t c);
void BackColor(int32_t c);
void OpColor(const RGBColor *rgb);
void GetForeColor(RGBColor *rgb);
void GetBackColor(RGBColor *rgb);
Handle GetNewPalette(int16_t id);
void SetPalette(void *window, Handle palette, Boolean updates);
void GetSubTable(CTabHandle ctab, int16_t res, CTabHandle target);
void calcule_lut(CTabHandle ctab);
void GetEntryColor(Handle pal, int16_t index, RGBColor *rgb);
Boolean TeloGetColorAt(const Point *where, const char *prompt, const RGBColor *in, int16_t option, RGBColor *out);

// The big-endian default palette image (kTeloDefaultPaletteBytes) built
// from the colour-cube rule.
void TeloBuildDefaultPaletteImage(uint8_t *image);

} // extern "C"
