// Colour conversions and the Color Manager. The standard table is a pure
// function of the colour-cube rule, so the colour-number calls work before
// start-up; the handles (tables, palettes, inverse tables) exist from
// TeloInitColorManager on. Main thread only.
#include "ColorManager.h"

#include "Appearance.h"
#include "ByteOrder.h"
#include "Diagnostics.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "WinterSysPort.h"

#include <algorithm>
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

extern "C" {
CTabHandle TeloDefault8BitsColorTable = nullptr;
CTabHandle TeloGray8BitsColorTable = nullptr;
CTabHandle TeloGray8BitsUpColorTable = nullptr;
Handle TeloDefault8BitsPalette = nullptr;
Handle TeloGray8BitsPalette = nullptr;
Handle TeloGray8BitsUpPalette = nullptr;
int16_t TeloIndexPredefColor[kTeloPredefSlots];
// Fixed slots for ports whose table runs from white to black. The index into this and the next
// table is a classic colour constant shifted right by 5. Except in slots 9 and 11, which hold 0 in
// both, the two tables add up to 255, because one ramp is the other reversed.
int16_t TeloIndexGrayColor[kTeloPredefSlots] = {0, 255, 85, 159, 85, 95, 170, 63, 85, 0, 170, 0, 170};
int16_t TeloIndexGrayUpColor[kTeloPredefSlots] = {255, 0, 170, 96, 170, 160, 85, 192, 170, 0, 85, 0, 85};
// For each table entry, the index of the entry nearest to its complement, filled by
// ComputePredefIndices. White (0) gives black (1) and black gives white.
uint8_t TeloIndexXorCouleur[256];
// Built on the first lookup that needs it, or by MakeITable when it is called with no inverse
// table.
ITabHandle TeloDeviceITable = nullptr;
// Source pixel value to index in the current port, rewritten by each calcule_lut call.
uint8_t conversion[256];
// The colours behind the source pixel values. calcule_lut writes the slots its table names and
// leaves the others as they were.
RGBColor TeloRGBSource[256];
}

enum {
    kTagDefaultTable = TELO_FOURCC('A', 'c', 'M', '1'),
    kTagGrayPalette = TELO_FOURCC('A', 'c', 'M', '2'),
    kTagGrayTable = TELO_FOURCC('A', 'c', 'M', '3'),
    kTagPaletteImage = TELO_FOURCC('A', 'c', 'M', '0'),
    kTagDeviceITable = TELO_FOURCC('A', 'c', 'o', '1'),
    kTagTempITable = TELO_FOURCC('A', 'c', 'o', '2'),
    kTypePltt = TELO_FOURCC('p', 'l', 't', 't'),
    // Above any distance MakeITable can compute (at most 131070), so the first entry considered
    // replaces it.
    kStartDistance = 2000000,
    kDefaultMenuBarHeight = 32
};

static const char kMissingPalette[] = "TELO resources are not up to date. Missing standard palette.";

// Last colour looked up through the inverse table, and its index.
static uint32_t sCacheRed = 1, sCacheGreen = 2;
static uint16_t sCacheBlue = 3;
static int32_t sCacheIndex = 0;
// The number as the caller gave it, before CvtIndexEnRGB brings it into range, so ResetForeColor
// repeats the same conversion.
static int16_t sLastForeColor = 1;

// The standard 256-colour table, built at compile time so that the
// colour-number calls need no start-up and are safe from any thread.
struct StandardColors {
    RGBColor c[kTeloStandardColors];

    constexpr StandardColors() : c{}
    {
        const uint16_t cube[6] = {0xFFFF, 0xCCCC, 0x9999, 0x6666, 0x3333, 0x0000};
        // The ten multiples of 0x1111 that the cube levels leave out, so no ramp entry repeats a
        // cube entry.
        const uint16_t ramp[10] = {0xEEEE, 0xDDDD, 0xBBBB, 0xAAAA, 0x8888, 0x7777, 0x5555, 0x4444, 0x2222, 0x1111};
        c[0] = {0xFFFF, 0xFFFF, 0xFFFF};
        c[1] = {0, 0, 0};
        // Red slowest, blue fastest; the cube's first two corners and black
        // are left out, so entry i is cube cell i.
        for (int i = 2; i <= 214; i++)
            c[i] = {cube[i / 36], cube[(i / 6) % 6], cube[i % 6]};
        // Four ramps of ten: red from 215, green from 225, blue from 235 and grey from 245 to 254.
        for (int k = 0; k < 10; k++) {
            c[215 + k] = {ramp[k], 0, 0};
            c[225 + k] = {0, ramp[k], 0};
            c[235 + k] = {0, 0, ramp[k]};
            c[245 + k] = {ramp[k], ramp[k], ramp[k]};
        }
        // White again, the same as entry 0. Searches that start at 0 and keep the first match
        // therefore answer 0 for white, not 255.
        c[255] = {0xFFFF, 0xFFFF, 0xFFFF};
    }
};
static constexpr StandardColors kStandard;

static const RGBColor *StandardTable(void)
{
    return kStandard.c;
}

// Sum of the three component differences. The cast makes the subtraction signed; the largest
// result is 3 * 65535 = 196605.
static int32_t Distance(const RGBColor &a, const RGBColor &b)
{
    return abs((int32_t)a.red - b.red) + abs((int32_t)a.green - b.green) + abs((int32_t)a.blue - b.blue);
}

static int16_t NearestStandard(const RGBColor &c)
{
    const RGBColor *t = StandardTable();
    int16_t best = 0;
    int32_t bestD = Distance(c, t[0]);
    for (int i = 1; i < kTeloStandardColors; i++) {
        int32_t d = Distance(c, t[i]);
        // Strictly smaller, so the lowest index wins a tie.
        if (d < bestD) {
            bestD = d;
            best = (int16_t)i;
        }
    }
    return best;
}

// An optional "#", then a number read as "%x" reads it: every hexadecimal
// digit (after optional blanks and "0x"), kept to 32 bits, so the last
// digits are the ones that count. *count receives the number of characters
// after the "#".
static uint32_t ParseHex(const char *str, int *count)
{
    if (*str == '#')
        str++;
    // The length of the rest of the string, whether or not the characters are digits.
    // CvtStrToRgbAlpha chooses the colour format by this count.
    if (count)
        *count = (int)strlen(str);
    return (uint32_t)strtoul(str, nullptr, 16);
}

// The table that gives meaning to the port's indices. It has to make the same choice as PortPredef
// and PortIndex, or an index would be read back from the wrong table. No port means the default
// table.
static CTabHandle PortTable(GrafPtr port)
{
    if (port && port->device == kTeloGrayDownDevice)
        return TeloGray8BitsColorTable;
    if (port && port->device == kTeloGrayUpDevice)
        return TeloGray8BitsUpColorTable;
    return TeloDefault8BitsColorTable;
}

static const int16_t *PortPredef(GrafPtr port)
{
    if (port && port->device == kTeloGrayDownDevice)
        return TeloIndexGrayColor;
    if (port && port->device == kTeloGrayUpDevice)
        return TeloIndexGrayUpColor;
    return TeloIndexPredefColor;
}

// Cell number made of the top res bits of each component, red highest. At res 5, (0xFFFF, 0,
// 0x8000) gives 31 << 10 | 0 | 16 = 31760. MakeITable fills its cells in this same order.
static int32_t ITabCell(const RGBColor &c, int res)
{
    int shift = 16 - res;
    return (c.red >> shift) << (2 * res) | (c.green >> shift) << res | (c.blue >> shift);
}

static bool EnsureDeviceITable(void)
{
    if (TeloDeviceITable)
        return true;
    if (!TeloDefault8BitsColorTable)
        return false;
    // The null inverse table directs the result to TeloDeviceITable, and the null colour table
    // selects the default one.
    MakeITable(nullptr, nullptr, 5);
    if (!TeloDeviceITable)
        return false;
    sCacheRed = 1;
    sCacheGreen = 2;
    sCacheBlue = 3;
    sCacheIndex = 0;
    return true;
}

// The index of a colour in the current port's table.
static int32_t PortIndex(GrafPtr port, const RGBColor &c)
{
    // Dividing by 768 (3 * 256) averages the components and keeps the high byte: the largest sum,
    // 196605, gives 255. A mid grey of 0x8000 gives 128 on the rising ramp and 127 on the falling
    // one.
    int32_t sum = (int32_t)c.red + c.green + c.blue;
    // Grey ports need neither the inverse table nor the cache, because the index follows directly
    // from the brightness.
    if (port && port->device == kTeloGrayDownDevice)
        return 255 - sum / 768;
    if (port && port->device == kTeloGrayUpDevice)
        return sum / 768;
    // Runs of the same colour skip the table. The cache holds indices of the default table, so it
    // is read after the grey ports have been answered.
    if (c.red == sCacheRed && c.green == sCacheGreen && c.blue == sCacheBlue)
        return sCacheIndex;
    if (!EnsureDeviceITable())
        return 0;
    ITab *it = *TeloDeviceITable;
    // The cell is computed with the table's own resolution, since MakeITable may have built it
    // with 3, 4 or 5 bits.
    int32_t index = it->iTTable[ITabCell(c, it->iTabRes)];
    sCacheRed = c.red;
    sCacheGreen = c.green;
    sCacheBlue = c.blue;
    sCacheIndex = index;
    return index;
}

static void SetPortColor(const RGBColor &c, bool fore)
{
    GrafPtr port = qd.thePort;
    if (!port)
        return;
    // Before start-up there is no table to look in: the port still gets the exact RGB, with index
    // 0.
    int32_t index = TeloDefault8BitsColorTable ? PortIndex(port, c) : 0;
    if (fore) {
        port->rgbFgColor = c;
        port->fgColorIndex = (uint32_t)index;
    } else {
        port->rgbBkColor = c;
        port->bkColorIndex = (uint32_t)index;
    }
    // The picture gets the requested RGB and not the index, which depends on the port's table.
    if (TeloIsRecordingLegacy())
        RecordPictAction(fore ? kTeloPicRGBFgCol : kTeloPicRGBBkCol, &c, sizeof c);
}

static void SetPortConstant(int32_t c, bool fore)
{
    GrafPtr port = qd.thePort;
    if (!port)
        return;
    // The constant is recorded and stored before its slot is checked, so one without a predefined
    // colour still reaches the picture and the port field, while RGB, index and opacity keep their
    // values.
    if (TeloIsRecordingLegacy())
        RecordPictAction(fore ? kTeloPicFgColor : kTeloPicBkColor, &c, sizeof c);
    if (fore)
        port->fgColor = (uint32_t)c;
    else
        port->bkColor = (uint32_t)c;
    // Classic constants fall into distinct slots: white 30 to 0, black 33 to 1, red 205 to 6,
    // green 341 to 10 and blue 409 to 12. A negative constant stays negative and is turned away
    // below.
    int32_t slot = c >> 5;
    // Constants past the thirteen classic slots have no predefined colour.
    if (!TeloDefault8BitsColorTable || slot < 0 || slot >= kTeloPredefSlots)
        return;
    int32_t index = PortPredef(port)[slot];
    RGBColor rgb;
    // Reads the RGB back through the port's own table, so the stored colour is what the index
    // shows. On a falling grey port, red is index 170, which gives 0x5555 in each component.
    Index2Color(index, &rgb);
    if (fore) {
        port->fgColorIndex = (uint32_t)index;
        port->rgbFgColor = rgb;
        // Choosing a classic constant also makes the colour opaque; SetPortColor leaves the
        // opacity alone.
        port->fgOpacity = kTeloOpaque;
    } else {
        port->bkColorIndex = (uint32_t)index;
        port->rgbBkColor = rgb;
        port->bkOpacity = kTeloOpaque;
    }
}

// The result points into the handle's block, so take it again after anything that may resize the
// handle.
static ColorSpec *Entries(CTabHandle t)
{
    return (ColorSpec *)((char *)*t + offsetof(ColorTable, ctTable));
}

// Makes a table whose entries carry their own position as value and are black until the caller
// fills them. ctSize holds the number of entries, not the last index, and the loops here use it as
// an exclusive bound.
static CTabHandle NewColorTable(OSType tag, uint32_t seed)
{
    CTabHandle t = (CTabHandle)NewHandleMemClear(
        (Size)(offsetof(ColorTable, ctTable) + kTeloStandardColors * sizeof(ColorSpec)), tag);
    if (!t)
        return nullptr;
    (*t)->ctSeed = seed;
    (*t)->ctFlags = 0;
    (*t)->ctSize = kTeloStandardColors;
    ColorSpec *e = Entries(t);
    for (int i = 0; i < kTeloStandardColors; i++)
        e[i].value = (uint16_t)i;
    return t;
}

static ColorInfo *PaletteEntries(Handle pal)
{
    return (ColorInfo *)(*pal + offsetof(Palette, pmInfo));
}

static Handle NewGrayPalette(bool ascending)
{
    Handle pal = NewHandleMemClear((Size)(offsetof(Palette, pmInfo) + kTeloStandardColors * sizeof(ColorInfo)),
                                   kTagGrayPalette);
    if (!pal)
        return nullptr;
    ((Palette *)*pal)->pmEntries = kTeloStandardColors;
    ColorInfo *e = PaletteEntries(pal);
    for (int i = 0; i < kTeloStandardColors; i++) {
        // 257 * i repeats the byte in both halves, so 0..255 covers 0..65535 exactly: i = 128
        // gives 0x8080 rising and 0x7F7F falling.
        uint16_t v = (uint16_t)(ascending ? 257 * i : 0xFFFF - 257 * i);
        e[i].ciRGB = {v, v, v};
    }
    return pal;
}

// The same ramp as NewGrayPalette, so table and palette agree entry by entry. It also matches
// PortIndex: 3 * 257 * i / 768 is i for every i up to 255, so a ramp colour maps back to its own
// index.
static void FillGrayTable(CTabHandle t, bool ascending)
{
    ColorSpec *e = Entries(t);
    for (int i = 0; i < kTeloStandardColors; i++) {
        uint16_t v = (uint16_t)(ascending ? 257 * i : 0xFFFF - 257 * i);
        e[i].rgb = {v, v, v};
    }
}

// Smallest sum wins; the first entry wins ties.
static void ComputePredefIndices(void)
{
    // Reads the global default table, which must already be set and filled.
    const ColorSpec *e = Entries(TeloDefault8BitsColorTable);
    for (int slot = 0; slot < kTeloPredefSlots; slot++) {
        // These two slots belong to no classic colour and get index 0 in all three slot tables.
        if (slot == 9 || slot == 11) {
            TeloIndexPredefColor[slot] = 0;
            continue;
        }
        int32_t best = 0, bestD = 0x7FFFFFFF;
        for (int i = 0; i < kTeloStandardColors; i++) {
            int32_t r = e[i].rgb.red, g = e[i].rgb.green, b = e[i].rgb.blue, d;
            switch (slot) {
            case 0: d = (65535 - r) + (65535 - g) + (65535 - b); break;
            case 1: d = r + g + b; break;
            case 2: d = (65535 - r) + (65535 - g) + b; break;
            // Slots 3, 5 and 7 look for greys at three fixed levels. With the standard colours,
            // slot 3 finds entry 129, whose components are 0x6666: it is 1638 away per component,
            // against 2731 for 0x5555.
            case 3: d = abs(r - 0x6000) + abs(g - 0x6000) + abs(b - 0x6000); break;
            case 4: d = (65535 - r) + g + (65535 - b); break;
            case 5: d = abs(r - 0xA000) + abs(g - 0xA000) + abs(b - 0xA000); break;
            case 6: d = (65535 - r) + g + b; break;
            case 7: d = abs(r - 0xC000) + abs(g - 0xC000) + abs(b - 0xC000); break;
            case 8: d = r + (65535 - g) + (65535 - b); break;
            case 10: d = r + (65535 - g) + b; break;
            // Reached by slot 12 alone, the blue one, since 9 and 11 were passed over above.
            default: d = r + g + (65535 - b); break;
            }
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        TeloIndexPredefColor[slot] = (int16_t)best;
    }
    // Finds the complement of each entry by a full search, 256 * 256 distances in all; it runs
    // once, at start-up.
    for (int i = 0; i < kTeloStandardColors; i++) {
        RGBColor c = {(uint16_t)(65535 - e[i].rgb.red), (uint16_t)(65535 - e[i].rgb.green),
                      (uint16_t)(65535 - e[i].rgb.blue)};
        int32_t best = 0, bestD = 0x7FFFFFFF;
        for (int j = 0; j < kTeloStandardColors; j++) {
            int32_t d = Distance(c, e[j].rgb);
            if (d < bestD) {
                bestD = d;
                best = j;
            }
        }
        TeloIndexXorCouleur[i] = (uint8_t)best;
    }
}

extern "C" {

// Numbers outside 1..255 give entry 1, black. That includes 0, although entry 0 itself is white;
// 255 is the number that gives white here.
void CvtIndexEnRGB(int32_t n, RGBColor *rgb)
{
    *rgb = StandardTable()[(n >= 1 && n <= 255) ? n : 1];
}

// Unlike CvtIndexEnRGB, 0 gives white here. The mask wraps other numbers: 256 becomes 0 and -1
// becomes 255.
void CvtIndexEnRGBBrut(int32_t n, RGBColor *rgb)
{
    // Callers promise 0..255; anything else is kept inside the table.
    *rgb = StandardTable()[n & 0xFF];
}

// Exact match on all 16 bits of each component, or -1. White held as 0xFF00 in each component, as
// CvtColorNumberToRGB makes it, is not found, while 0xFFFF is found at 0.
int16_t CvtRGBEnIndex(const RGBColor *rgb)
{
    const RGBColor *t = StandardTable();
    for (int i = 0; i < kTeloStandardColors; i++)
        if (EquRgb(&t[i], rgb))
            return (int16_t)i;
    return -1;
}

int16_t CvtRGBEnIndexProche(const RGBColor *rgb)
{
    return NearestStandard(*rgb);
}

// "#FF0000" becomes (0xFF00, 0, 0), whose nearest entry is 35, the cube's pure red, only 255 away.
int32_t TeloCvtStrToIndex(const char *str)
{
    RGBColor c;
    CvtStrToRgb(str, &c);
    return NearestStandard(c);
}

int16_t CvtStrEnIndexProche(const char *str)
{
    return (int16_t)TeloCvtStrToIndex(str);
}

// buf needs room for 8 characters: "#", six digits and the final zero.
void TeloCvtIndexToStr(int32_t n, char *buf)
{
    RGBColor c;
    CvtIndexEnRGB(n, &c);
    CvtRgbToStr(&c, buf);
}

Boolean EquRgb(const RGBColor *a, const RGBColor *b)
{
    return a->red == b->red && a->green == b->green && a->blue == b->blue;
}

void SetForeColor(int16_t n)
{
    RGBColor c;
    CvtIndexEnRGB(n, &c);
    // Remembered before the early return and even without a port, so GetLastForeColor and
    // ResetForeColor follow the last request.
    sLastForeColor = n;
    // When the port already has this RGB nothing is looked up again and nothing is recorded in a
    // picture.
    if (qd.thePort && EquRgb(&qd.thePort->rgbFgColor, &c))
        return;
    RGBForeColor(&c);
}

int16_t GetLastForeColor(void)
{
    return sLastForeColor;
}

// Brings back the last numbered colour after direct RGB calls, which do not touch the remembered
// number.
void ResetForeColor(void)
{
    SetForeColor(sLastForeColor);
}

void SetBackColor(int16_t n)
{
    RGBColor c;
    CvtIndexEnRGB(n, &c);
    if (qd.thePort && EquRgb(&qd.thePort->rgbBkColor, &c))
        return;
    RGBBackColor(&c);
}

// Keeps the high byte of each component without rounding: 0x12FF becomes 0x12.
uint32_t CvtRGBToColorNumber(const RGBColor *rgb)
{
    return (uint32_t)(rgb->red >> 8) << 16 | (uint32_t)(rgb->green >> 8) << 8 | (uint32_t)(rgb->blue >> 8);
}

uint32_t TeloCvtRGBColorToColorHTML(const RGBColor *rgb)
{
    return CvtRGBToColorNumber(rgb);
}

// Each byte goes to the high half and the low half is 0, so 0xFF becomes 0xFF00 and not full
// intensity. Converting back with CvtRGBToColorNumber gives the same number.
void CvtColorNumberToRGB(uint32_t n, RGBColor *rgb)
{
    rgb->red = (uint16_t)(((n >> 16) & 0xFF) << 8);
    rgb->green = (uint16_t)(((n >> 8) & 0xFF) << 8);
    rgb->blue = (uint16_t)((n & 0xFF) << 8);
}

void HTMLColorToRGBColor(uint32_t n, RGBColor *rgb)
{
    CvtColorNumberToRGB(n, rgb);
}

// Repeats each byte in both halves, so 0xFF becomes 0xFFFF. Use this one where full white must
// match the standard table exactly.
void TeloCvtColorHTMLtoRGBColor(uint32_t n, RGBColor *rgb)
{
    rgb->red = (uint16_t)(((n >> 16) & 0xFF) * 257);
    rgb->green = (uint16_t)(((n >> 8) & 0xFF) * 257);
    rgb->blue = (uint16_t)((n & 0xFF) * 257);
}

// n must fit in 24 bits: red is taken as everything above bit 15, without a mask.
void TeloCvtColorHTMLtoColorFloat(uint32_t n, float *r, float *g, float *b)
{
    *r = (float)(n >> 16) / 255.0f;
    *g = (float)((n >> 8) & 0xFF) / 255.0f;
    *b = (float)(n & 0xFF) / 255.0f;
}

// Components are expected in 0..1, since nothing clamps them before they are added together. The
// fraction is dropped: 0.5 gives 127.
uint32_t TeloCvtColorFloatToColorHTML(float r, float g, float b)
{
    int32_t ir = (int32_t)(r * 255.0f), ig = (int32_t)(g * 255.0f), ib = (int32_t)(b * 255.0f);
    return (uint32_t)ir * 65536u + (uint32_t)ig * 256u + (uint32_t)ib;
}

void CvtColorNumberToStr(uint32_t n, char *buf)
{
    snprintf(buf, 8, "#%02X%02X%02X", (unsigned)((n >> 16) & 0xFF), (unsigned)((n >> 8) & 0xFF),
             (unsigned)(n & 0xFF));
}

void CvtRgbToStr(const RGBColor *rgb, char *buf)
{
    CvtColorNumberToStr(CvtRGBToColorNumber(rgb), buf);
}

// Short forms are not expanded: "#FFF" is 0x000FFF, a cyan, not white. CvtStrToRgbAlpha is the
// call that understands them.
uint32_t CvtStrToColorNumber(const char *str)
{
    return ParseHex(str, nullptr) & 0xFFFFFF;
}

void CvtStrToRgb(const char *str, RGBColor *rgb)
{
    CvtColorNumberToRGB(CvtStrToColorNumber(str), rgb);
}

// The number of characters selects the format. The result is true when the string carries an
// alpha, and *alpha is written in those cases alone, so callers must set their own default before
// the call.
Boolean CvtStrToRgbAlpha(const char *str, RGBColor *rgb, uint8_t *alpha)
{
    int count = 0;
    ParseHex(str, &count);
    uint32_t v;
    switch (count) {
    case 0:
        *rgb = {0, 0, 0};
        return false;
    case 1:
        // One digit is a grey, spread over all four hexadecimal places: "A" gives 0xAAAA.
        v = ParseHex(str, nullptr) * 0x1111;
        *rgb = {(uint16_t)v, (uint16_t)v, (uint16_t)v};
        return false;
    case 2: {
        v = ParseHex(str, nullptr);
        // Two digits are a grey and an alpha: "8F" gives 0x8888 with alpha 15 * 17 = 255.
        uint16_t grey = (uint16_t)((v >> 4) * 0x1111);
        *rgb = {grey, grey, grey};
        *alpha = (uint8_t)((v & 0xF) * 17);
        return true;
    }
    case 3:
        // Three digits are red, green and blue: "F80" gives (0xFFFF, 0x8888, 0).
        v = ParseHex(str, nullptr);
        *rgb = {(uint16_t)((v >> 8 & 0xF) * 0x1111), (uint16_t)((v >> 4 & 0xF) * 0x1111), (uint16_t)((v & 0xF) * 0x1111)};
        return false;
    case 4:
    // With five characters the masks drop the first digit, so "12345" reads as red 2, green 3,
    // blue 4 and alpha 5.
    case 5:
        v = ParseHex(str, nullptr);
        *rgb = {(uint16_t)((v >> 12 & 0xF) * 0x1111), (uint16_t)((v >> 8 & 0xF) * 0x1111),
                (uint16_t)((v >> 4 & 0xF) * 0x1111)};
        *alpha = (uint8_t)((v & 0xF) * 17);
        return true;
    case 6:
    // A seventh digit in front falls outside the 24 bits the conversion uses.
    case 7:
        TeloCvtColorHTMLtoRGBColor(ParseHex(str, nullptr), rgb);
        return false;
    default:
        // Eight digits are red, green, blue, then alpha in the low byte: "FF000080" is full red
        // with alpha 128.
        v = ParseHex(str, nullptr);
        TeloCvtColorHTMLtoRGBColor(v >> 8, rgb);
        *alpha = (uint8_t)(v & 0xFF);
        return true;
    }
}

RGBColor ComputeIntermediateColor(const RGBColor *c1, const RGBColor *c2, float t)
{
    auto mix = [t](uint16_t a, uint16_t b) {
        // Scaling by 256 keeps eight extra bits, and 65535 * 256 is below 2^24, so a float still
        // holds both ends exactly. Halfway from 0 to 0xFFFF is 32767.5, cut to 32767. t is
        // expected in 0..1.
        int32_t a256 = a * 256, b256 = b * 256;
        return (uint16_t)((int32_t)((float)a256 + (float)(b256 - a256) * t) / 256);
    };
    RGBColor c = {mix(c1->red, c2->red), mix(c1->green, c2->green), mix(c1->blue, c2->blue)};
    return c;
}

void HTMLForeColor(uint32_t n)
{
    SetRGBForeColorNumber(n);
}

void HTMLBackColor(uint32_t n)
{
    SetRGBBackColorNumber(n);
}

void SetRGBForeColor(uint16_t r, uint16_t g, uint16_t b)
{
    RGBColor c = {r, g, b};
    RGBForeColor(&c);
}

void SetRGBBackColor(uint16_t r, uint16_t g, uint16_t b)
{
    RGBColor c = {r, g, b};
    RGBBackColor(&c);
}

void SetRGBForeGray(uint16_t v)
{
    SetRGBForeColor(v, v, v);
}

void SetRGBBackGray(uint16_t v)
{
    SetRGBBackColor(v, v, v);
}

void SetRGBForeColorNumber(uint32_t n)
{
    RGBColor c;
    CvtColorNumberToRGB(n, &c);
    RGBForeColor(&c);
}

void SetRGBBackColorNumber(uint32_t n)
{
    RGBColor c;
    CvtColorNumberToRGB(n, &c);
    RGBBackColor(&c);
}

void TeloCvtCouleurMacEnWindows(const RGBColor *rgb, uint8_t *r, uint8_t *g, uint8_t *b)
{
    *r = (uint8_t)(rgb->red >> 8);
    *g = (uint8_t)(rgb->green >> 8);
    *b = (uint8_t)(rgb->blue >> 8);
}

// Value and saturation run from 0 to 65535, and hue is -1 for a colour without one. The result is
// the hue for a colour, the value for a grey and -1 for black, so test hsv->hue and not the result
// to recognise a grey.
int32_t TeloRGBToHSV(const RGBColor *rgb, TeloHSVColor *hsv)
{
    int32_t r = rgb->red, g = rgb->green, b = rgb->blue;
    int32_t mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
    int32_t mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
    hsv->value = mx;
    // Black has to leave here, since the saturation divides by mx.
    if (mx == 0) {
        hsv->saturation = 0;
        hsv->hue = -1;
        return -1;
    }
    hsv->saturation = (int32_t)(65535.0 * (mx - mn) / mx);
    // mx is at most 65535, so any spread of 1 or more gives a saturation of at least 1. Zero
    // therefore means mx equals mn, and span below cannot be 0.
    if (hsv->saturation == 0) {
        hsv->hue = -1;
        return hsv->value;
    }
    // The sector position (a whole number plus or minus (max - c) / span)
    // is kept as a fraction over span and scaled by 10922.5 = 21845 / 2 in
    // integers, so the truncation is exact (floating point can land just
    // below a whole hue and lose one).
    int64_t span = mx - mn, sector;
    // The largest component picks the sector, red first on a tie, and the smallest picks the side.
    // Pure red takes 5 * span + span and gets hue 65535, pure green gets 21845 and pure blue
    // 43690.
    if (r == mx)
        sector = g == mn ? 5 * span + (mx - b) : span - (mx - g);
    else if (g == mx)
        sector = b == mn ? span + (mx - r) : 3 * span - (mx - b);
    else
        sector = r == mn ? 3 * span + (mx - g) : 5 * span - (mx - r);
    // Needs 64 bits: 6 * 65535 * 21845 is about 8.6 thousand million.
    hsv->hue = (int32_t)(sector * 21845 / (2 * span));
    return hsv->hue;
}

void TeloBuildDefaultPaletteImage(uint8_t *image)
{
    // The image must hold kTeloDefaultPaletteBytes. Clearing it first sets the header and entry
    // bytes that the loop does not write.
    memset(image, 0, kTeloDefaultPaletteBytes);
    PutBE16(image, kTeloStandardColors);
    const RGBColor *t = StandardTable();
    for (int i = 0; i < kTeloStandardColors; i++) {
        uint8_t *e = image + kTeloStoredPaletteHeader + kTeloPaletteEntrySize * i;
        PutBE16(e, t[i].red);
        PutBE16(e + 2, t[i].green);
        PutBE16(e + 4, t[i].blue);
    }
}

// The default table pointer doubles as the ready flag, so TeloInitColorManager sets it after the
// other handles.
Boolean TeloColorTablesReady(void)
{
    return TeloDefault8BitsColorTable != nullptr;
}

Boolean TeloInitColorManager(void)
{
    // A repeated call changes nothing and succeeds.
    if (TeloColorTablesReady())
        return true;
    Handle image = NewHandleMem(kTeloDefaultPaletteBytes, kTagPaletteImage);
    if (image) {
        TeloBuildDefaultPaletteImage((uint8_t *)*image);
        TeloDefault8BitsPalette = Convert32bPaletteToAllocatedNative(image, true);
        // The stored image is temporary; the converted palette is what stays.
        DisposeHandleMem(image);
    }
    if (!TeloDefault8BitsPalette) {
        // Fatal at start-up: the caller ends the process.
        TeloErreur("%s", kMissingPalette);
        return false;
    }
    CTabHandle def = NewColorTable(kTagDefaultTable, kTeloDefaultTableSeed);
    CTabHandle down = NewColorTable(kTagGrayTable, kTeloGrayTableSeed);
    CTabHandle up = NewColorTable(kTagGrayTable, kTeloGrayTableSeed);
    TeloGray8BitsPalette = NewGrayPalette(false);
    TeloGray8BitsUpPalette = NewGrayPalette(true);
    if (!def || !down || !up || !TeloGray8BitsPalette || !TeloGray8BitsUpPalette) {
        TeloErreur("%s", kMissingPalette);
        return false;
    }
    const ColorInfo *pe = PaletteEntries(TeloDefault8BitsPalette);
    ColorSpec *e = Entries(def);
    for (int i = 0; i < kTeloStandardColors; i++)
        e[i].rgb = pe[i].ciRGB;
    FillGrayTable(down, false);
    FillGrayTable(up, true);
    TeloGray8BitsColorTable = down;
    TeloGray8BitsUpColorTable = up;
    // Must come before ComputePredefIndices, which reads the entries through this global.
    TeloDefault8BitsColorTable = def;
    ComputePredefIndices();
    return true;
}

// Fills an inverse table: for each cell of a colour cube with res bits per component, the index of
// the nearest entry of ctab. It works in hue, saturation and value, not by the RGB sums used
// elsewhere here. It reports no result, so a caller has to look at the handle to see whether the
// table was made.
void MakeITable(CTabHandle ctab, ITabHandle itab, int16_t res)
{
    if (!ctab)
        ctab = TeloDefault8BitsColorTable;
    if (!ctab)
        return;
    if (res < 3 || res > 5)
        res = 5;
    // One byte for each cell after 8 bytes of header: 32776 bytes at res 5.
    Size size = ((Size)1 << (3 * res)) + 8;
    if (!itab) {
        if (!TeloDeviceITable)
            TeloDeviceITable = (ITabHandle)NewHandleMem(size, kTagDeviceITable);
        itab = TeloDeviceITable;
        if (!itab)
            return;
    }
    // An existing table may have been built at another resolution, so it is resized before use; if
    // it is still too small, it is left unfilled.
    RetailleHandle((Handle)itab, size);
    if (GetTailleHandle((Handle)itab) < size)
        return;
    (*itab)->iTabSeed = (*ctab)->ctSeed;
    (*itab)->iTabRes = (uint16_t)res;

    int32_t n = (*ctab)->ctSize;
    Size tableBytes = GetTailleHandle((Handle)ctab) - (Size)offsetof(ColorTable, ctTable);
    // Trusting ctSize alone could read past the block, so the count is cut to the entries that fit
    // in it.
    if (n > tableBytes / (Size)sizeof(ColorSpec))
        n = (int32_t)(tableBytes / (Size)sizeof(ColorSpec));
    // The work arrays hold this many entries, and a cell is one byte.
    if (n > kTeloStandardColors)
        n = kTeloStandardColors;
    TeloHSVColor hsv[kTeloStandardColors];
    const ColorSpec *e = Entries(ctab);
    for (int32_t i = 0; i < n; i++)
        TeloRGBToHSV(&e[i].rgb, &hsv[i]);
    // The cell's entry is the first in index order at the smallest distance,
    // and a distance is at least half the value difference, and for two
    // colours with a hue also twice the hue difference plus that half. The
    // entries are kept by value (one group for each value, in increasing
    // order), a group's greys apart and its colours by hue, each colour three
    // times (its hue less a turn, its hue, its hue plus a turn) so that a
    // straight walk meets it at its distance round the hue circle. A cell's
    // search runs outwards from its value over the groups, and in a group
    // outwards from its hue, and stops on each side once the least distance
    // left there exceeds the best found: no entry it leaves is as near.
    struct ValueGroup {
        // Both first fields are positions in the shared arrays. hueCount includes the three copies
        // of each colour, so it is a multiple of 3.
        int32_t value, firstHue, hueCount, firstGrey, greyCount;
    };
    ValueGroup groups[kTeloStandardColors];
    int32_t hueKeys[3 * kTeloStandardColors], hueEntries[3 * kTeloStandardColors];
    int32_t greys[kTeloStandardColors];
    int32_t groupCount = 0, hueTotal = 0, greyTotal = 0;
    {
        int32_t order[kTeloStandardColors];
        for (int32_t i = 0; i < n; i++)
            order[i] = i;
        // Ordering by value, then hue, then index puts equal values side by side for grouping and
        // the hues in rising order for the copies below.
        std::sort(order, order + n, [&hsv](int32_t a, int32_t b) {
            if (hsv[a].value != hsv[b].value)
                return hsv[a].value < hsv[b].value;
            if (hsv[a].hue != hsv[b].hue)
                return hsv[a].hue < hsv[b].hue;
            return a < b;
        });
        for (int32_t k = 0; k < n;) {
            ValueGroup &g = groups[groupCount++];
            g.value = hsv[order[k]].value;
            g.firstGrey = greyTotal;
            int32_t end = k;
            while (end < n && hsv[order[end]].value == g.value)
                end++;
            int32_t colours = 0;
            for (int32_t j = k; j < end; j++) {
                if (hsv[order[j]].hue < 0)
                    greys[greyTotal++] = order[j];
                else
                    colours++;
            }
            g.greyCount = greyTotal - g.firstGrey;
            g.firstHue = hueTotal;
            g.hueCount = 3 * colours;
            // Hues lie in 0..65535, so the pass less a turn ends below the plain one, and that one
            // below the pass plus a turn. The keys come out sorted, as lower_bound requires. For a
            // cell at hue 65000, an entry at 1000 is met at 66536, 1536 away.
            for (int32_t turn = -65536; turn <= 65536; turn += 65536)
                for (int32_t j = k; j < end; j++)
                    if (hsv[order[j]].hue >= 0) {
                        hueKeys[hueTotal] = hsv[order[j]].hue + turn;
                        hueEntries[hueTotal++] = order[j];
                    }
            k = end;
        }
    }

    uint8_t *cells = (*itab)->iTTable;
    int32_t side = 1 << res;
    int32_t previous = 0;
    for (int32_t ri = 0; ri < side; ri++)
        for (int32_t gi = 0; gi < side; gi++)
            for (int32_t bi = 0; bi < side; bi++) {
                auto centre = [res](int32_t k) {
                    // The middle of the cell: at res 5 a cell is 2048 wide, so k = 0 gives 1024
                    // and k = 31 gives 64512.
                    int32_t v = (2 * k + 1) << (15 - res);
                    return (uint16_t)(v > 65535 ? 65535 : v);
                };
                RGBColor c = {centre(ri), centre(gi), centre(bi)};
                TeloHSVColor h;
                TeloRGBToHSV(&c, &h);
                int32_t best = 0, bestD = kStartDistance;
                auto consider = [&](int32_t i) {
                    int32_t ds = abs(h.saturation - hsv[i].saturation), dv = abs(h.value - hsv[i].value), d;
                    if (h.hue >= 0 && hsv[i].hue >= 0) {
                        int32_t dh = abs(h.hue - hsv[i].hue);
                        // Goes the short way round the circle: hues 100 and 65500 are 136 apart,
                        // not 65400.
                        if (dh > 32768)
                            dh = 65536 - dh;
                        // Between two colours, hue weighs four times as much as saturation or
                        // value. When either side is a grey there is no hue to compare, and the
                        // other two count in full.
                        d = 2 * dh + ds / 2 + dv / 2;
                    } else {
                        d = ds + dv;
                    }
                    // The walk does not visit entries in index order, so the tie rule is written
                    // out here to make the lowest index win.
                    if (d < bestD || (d == bestD && i < best)) {
                        bestD = d;
                        best = i;
                    }
                };
                auto searchGroup = [&](const ValueGroup &g) {
                    for (int32_t j = 0; j < g.greyCount; j++)
                        consider(greys[g.firstGrey + j]);
                    const int32_t *keys = hueKeys + g.firstHue;
                    const int32_t *entries = hueEntries + g.firstHue;
                    if (h.hue < 0) {
                        // Without a hue in the cell, the keys give no bound and each colour must
                        // be tried. The middle third holds each of them once.
                        for (int32_t j = g.hueCount / 3; j < 2 * g.hueCount / 3; j++)
                            consider(entries[j]);
                        return;
                    }
                    int32_t half = abs(g.value - h.value) / 2;
                    // First key not below the cell's hue; one walk goes up from there and the
                    // other goes down from the key before it.
                    int32_t up = (int32_t)(std::lower_bound(keys, keys + g.hueCount, h.hue) - keys);
                    int32_t down = up - 1;
                    while (up < g.hueCount || down >= 0) {
                        // Stops on strictly greater, because an entry at an equal distance may
                        // still win by its lower index. Past half a turn, another copy of the same
                        // entry is nearer.
                        if (up < g.hueCount && (keys[up] - h.hue > 32768 || 2 * (keys[up] - h.hue) + half > bestD))
                            up = g.hueCount;
                        if (down >= 0 && (h.hue - keys[down] > 32768 || 2 * (h.hue - keys[down]) + half > bestD))
                            down = -1;
                        if (up < g.hueCount)
                            consider(entries[up++]);
                        if (down >= 0)
                            consider(entries[down--]);
                    }
                };
                // The neighbouring cell's entry is usually near: a close
                // best from the start cuts every walk short.
                if (previous < n)
                    consider(previous);
                int32_t up = (int32_t)(std::lower_bound(groups, groups + groupCount, h.value,
                                                        [](const ValueGroup &g, int32_t v) { return g.value < v; }) -
                                       groups);
                int32_t down = up - 1;
                while (up < groupCount || down >= 0) {
                    // Half the value difference is the least any entry of the group can score, and
                    // the groups beyond it are further still, so this whole side can end.
                    if (up < groupCount && abs(groups[up].value - h.value) / 2 > bestD)
                        up = groupCount;
                    if (down >= 0 && abs(groups[down].value - h.value) / 2 > bestD)
                        down = -1;
                    if (up < groupCount)
                        searchGroup(groups[up++]);
                    if (down >= 0)
                        searchGroup(groups[down--]);
                }
                previous = best;
                // The layout has to match ITabCell, which the lookups use.
                cells[(ri << (2 * res)) | (gi << res) | bi] = (uint8_t)best;
            }
}

int32_t Color2Index(const RGBColor *rgb)
{
    return PortIndex(qd.thePort, *rgb);
}

void Index2Color(int32_t index, RGBColor *rgb)
{
    // Indices are read in the current port's table, so the same index can give another colour
    // after a port change. Before start-up there is no table and the answer is black.
    CTabHandle t = PortTable(qd.thePort);
    // Indices at or past the table's size would read beyond it.
    if (!t || index < 0 || index >= (*t)->ctSize) {
        *rgb = {0, 0, 0};
        return;
    }
    *rgb = Entries(t)[index].rgb;
}

void RGBForeColor(const RGBColor *rgb)
{
    SetPortColor(*rgb, true);
}

void RGBBackColor(const RGBColor *rgb)
{
    SetPortColor(*rgb, false);
}

void ForeColor(int32_t c)
{
    SetPortConstant(c, true);
}

void BackColor(int32_t c)
{
    SetPortConstant(c, false);
}

void OpColor(const RGBColor *rgb)
{
    if (qd.thePort)
        qd.thePort->opColor = *rgb;
}

// Without a port *rgb is left untouched, as in GetBackColor.
void GetForeColor(RGBColor *rgb)
{
    if (qd.thePort)
        *rgb = qd.thePort->rgbFgColor;
}

void GetBackColor(RGBColor *rgb)
{
    if (qd.thePort)
        *rgb = qd.thePort->rgbBkColor;
}

Handle GetNewPalette(int16_t id)
{
    Handle res = GetResource(kTypePltt, id);
    if (!res)
        return nullptr;
    // Detaching takes the handle away from the Resource Manager, so it can be disposed of here
    // once converted.
    DetachResource(res);
    Handle pal = Convert32bPaletteToAllocatedNative(res, true);
    DisposeHandleMem(res); // resource data is a tagged handle
    return pal;
}

void SetPalette(void *, Handle, Boolean)
{
}

// Writes into the value field of each entry the index of its nearest colour in target, or in the
// device's table when target is null. The RGB fields stay as they are.
void GetSubTable(CTabHandle ctab, int16_t res, CTabHandle target)
{
    if (!ctab)
        return;
    ITabHandle it = nullptr;
    if (target) {
        // Starts with the header alone; MakeITable grows it to the size the resolution needs.
        it = (ITabHandle)NewHandleMem(8, kTagTempITable);
        if (it)
            MakeITable(target, it, res);
        if (it && GetTailleHandle((Handle)it) < 8 + ((Size)1 << (3 * (*it)->iTabRes))) {
            DisposeHandleMem((Handle)it);
            it = nullptr;
        }
    } else {
        // Borrowed, so it is not disposed of below. While no device table exists, each value
        // becomes 0.
        it = TeloDeviceITable;
    }
    ColorSpec *e = Entries(ctab);
    for (int i = 0; i < (*ctab)->ctSize; i++)
        e[i].value = it ? (*it)->iTTable[ITabCell(e[i].rgb, (*it)->iTabRes)] : 0;
    if (target && it)
        DisposeHandleMem((Handle)it);
}

void calcule_lut(CTabHandle ctab)
{
    GrafPtr port = qd.thePort;
    RGBColor black = {0, 0, 0};
    // Filled before the null check, so pixel values the table does not name, or all of them when
    // ctab is null, are drawn as black.
    memset(conversion, PortIndex(port, black), sizeof conversion);
    if (!ctab)
        return;
    int32_t n = (*ctab)->ctSize;
    if (n > kTeloStandardColors)
        n = kTeloStandardColors;
    for (int32_t i = 0; i < n; i++) {
        const ColorSpec &e = Entries(ctab)[i];
        // With the high bit of ctFlags set, an entry stands for its position and its value is
        // ignored. The same fallback keeps a value such as 300 from reaching past the 256 slots.
        int32_t source = ((*ctab)->ctFlags & 0x8000) || e.value > 255 ? i : e.value;
        conversion[source] = (uint8_t)PortIndex(port, e.rgb);
        TeloRGBSource[source] = e.rgb;
    }
}

void GetEntryColor(Handle pal, int16_t index, RGBColor *rgb)
{
    // A missing palette or an index out of range gives black instead of a read outside the block.
    if (!pal || !*pal || index < 0 || index >= ((Palette *)*pal)->pmEntries) {
        *rgb = {0, 0, 0};
        return;
    }
    *rgb = PaletteEntries(pal)[index].ciRGB;
}

Boolean TeloGetColorAt(const Point *where, const char *prompt, const RGBColor *in, int16_t option, RGBColor *out)
{
    Point at;
    if (where) {
        at = *where;
    } else {
        int16_t menuBar = 0;
        if (GetThemeMenuBarHeight(&menuBar) != noErr)
            menuBar = kDefaultMenuBarHeight;
        const Rect &s = qd.screenBits.bounds;
        at.h = (int16_t)((s.left + s.right) / 2);
        // Centres the point in the area below the menu bar: with top 0, bottom 768 and a bar of
        // 32, v is 400.
        at.v = (int16_t)((s.top + menuBar + s.bottom) / 2);
    }
    return SystemDependantPickColor(at, prompt, in, option, out);
}

} // extern "C"
