// Process-wide text settings and the conversion of a byte run into the
// form the platform's font layer draws.
#include "FontSettings.h"

#include <string.h>

#include "EncodedStrings.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "Pictures.h"
#include "ShiftJIS.h"
#include "SingleByteText.h"
#include "UnicodeCase.h"

namespace {

// Holds text settings in globals, where a value stays until the next setter changes it.
// Transcoding has two levels, a process-wide switch and a value in each font record; the converter
// needs both nonzero before it changes the encoding of a run, and otherwise copies its bytes. The
// text angle is kept in the port instead, with a null port standing for the current one.
const OSType kTagPlainCopy = TELO_FOURCC('a', 'f', 'n', '2');

uint8_t gTranscode = 1;
uint16_t gAntialias = 2;
int16_t gThemeNesting = 0;
uint8_t TeloScriptRL = 0;
float gCurrentFontRatio = 0.0f;
uint16_t gScale[4];

// The theme's anti-aliasing inside theme drawing; the theme layer has no
// value for it yet, so its default applies.
uint16_t ThemeAntialias() { return 2; }

} // namespace

extern "C" {


void TeloSetTranscodeCharset(uint8_t on)
{
    gTranscode = on;
    PicComment(on ? kTeloCommentTranscodeOn : kTeloCommentTranscodeOff, 0, nullptr);
}

uint8_t TeloGetTranscodeCharset(void) { return gTranscode; }

void TeloSetFontTranscoding(uint16_t fontId, uint8_t charset)
{
    // Strict search is on just for this lookup and then goes to 0, not back to an earlier value.
    TeloSetFontSearchStrict(1);
    TeloFontRec *rec = TeloGetFontStructFromID(fontId);
    TeloSetFontSearchStrict(0);
    if (rec)
        rec->transcoding = charset;
}

uint8_t TeloGetFontTranscoding(uint16_t fontId)
{
    if (!gTranscode)
        return 0;
    TeloFontRec *rec = TeloGetFontStructFromID(fontId);
    return rec ? rec->transcoding : 0;
}

void *TeloConvertitTexteEnCharsetNatif(uint16_t fontId, const char *text, int32_t offset, int32_t length,
                                       int32_t *outLength, uint8_t *outIsUTF16)
{
    uint8_t t = 0;
    TeloFontRec *rec = nullptr;
    if (gTranscode) {
        rec = TeloGetFontStructFromID(fontId);
        t = rec ? rec->transcoding : 0;
    }
    if (outIsUTF16)
        *outIsUTF16 = 0;
    if (outLength)
        *outLength = 0;
    if (!text || length < 0)
        return nullptr;
    // On this path the length counts UTF-16 units, while the two others count bytes. The flag is 1
    // here even when the conversion gives null.
    if (t && rec && TeloGetLangue() == kTeloLanguageJapanese) {
        int32_t n = 0;
        UniChar *units = ShiftJisTextToUnicode(text, offset, length, &n);
        if (outIsUTF16)
            *outIsUTF16 = 1;
        if (outLength)
            *outLength = n;
        return units;
    }
    // MacRoman reaches UTF-8 by way of UTF-16; the units are a step between and are disposed of
    // here, while the UTF-8 block goes to the caller.
    if (t) {
        int32_t n = 0, bytes = 0;
        UniChar *units = MacRomanTextToUnicode(text, 0, length, &n);
        if (!units)
            return nullptr;
        char *utf8 = UnicodeTextToUTF(units, 0, n, &bytes);
        DisposeEncodedStr(units);
        if (outLength)
            *outLength = utf8 ? bytes : 0;
        return utf8;
    }
    // The extra byte holds a closing zero that the reported length leaves out, so a length of 0
    // still asks for one byte.
    Ptr copy = NewPtrMem(length + 1, kTagPlainCopy);
    if (!copy)
        return nullptr;
    memcpy(copy, text, (size_t)length);
    copy[length] = 0;
    if (outLength)
        *outLength = length;
    return copy;
}

void TeloSetTypeAntialias(uint16_t mode) { gAntialias = mode; }
uint16_t TeloGetTypeAntialias(void) { return gAntialias; }
// Calls nest: after two of these and one restore the count is 1 and the theme's mode still
// applies; the stored mode returns at 0.
void TeloSystemAntialiasing(void) { gThemeNesting++; }
void TeloRestaureAntialiasing(void) { gThemeNesting--; }
uint16_t TeloGetCurrentFontAntialias(void) { return gThemeNesting <= 0 ? gAntialias : ThemeAntialias(); }

void TeloFixeScriptRL(uint8_t flag) { TeloScriptRL = flag; }

void TeloFixeRLSelonTexte(const UniChar *text, int32_t count)
{
    TeloScriptRL = 0;
    for (int32_t i = 0; text && i < count; i++) {
        int32_t type = UniCharRLType(text[i]);
        if (type == 1 || type == 2) {
            TeloScriptRL = 1;
            return;
        }
    }
}

uint8_t TeloIsRL(void) { return TeloScriptRL; }

void TeloSetFontAnglePort(GrafPtr port, float angle)
{
    if (!port)
        port = qd.thePort;
    if (port)
        port->txAngle = angle;
}

float TeloGetFontAnglePort(GrafPtr port)
{
    if (!port)
        port = qd.thePort;
    return port ? port->txAngle : 0.0f;
}

void TeloSetFontAngle(float angle) { TeloSetFontAnglePort(nullptr, angle); }
float TeloGetFontAngle(void) { return TeloGetFontAnglePort(nullptr); }

void TeloSetCurrentFontRatio(float ratio) { gCurrentFontRatio = ratio; }

float TeloGetCurrentFontRatio(void) { return gCurrentFontRatio == 0.0f ? 1.0f : gCurrentFontRatio; }

void TeloSetFontScale(uint16_t hDen, uint16_t vDen, uint16_t hNum, uint16_t vNum)
{
    gScale[0] = hDen;
    gScale[1] = vDen;
    gScale[2] = hNum;
    gScale[3] = vNum;
}

void TeloGetFontScale(uint16_t *hDen, uint16_t *vDen, uint16_t *hNum, uint16_t *vNum)
{
    if (hDen)
        *hDen = gScale[0];
    if (vDen)
        *vDen = gScale[1];
    if (hNum)
        *hNum = gScale[2];
    if (vNum)
        *vNum = gScale[3];
}

void TeloAjustePosJis(const char *text, int32_t *position, int32_t delta)
{
    if (!text || !position || TeloGetLangue() != kTeloLanguageJapanese)
        return;
    // The walk starts at the beginning because a byte alone does not tell whether it is a lead or
    // a second byte. For the hex bytes 41 82 A0, position 2 makes i go 0, 1, 3; 3 is position + 1,
    // so the position moves by delta. Position 1 stops at i = 1 and stays.
    int32_t i = 0;
    while (i < *position) {
        uint8_t b = (uint8_t)text[i];
        // A lead byte just before the closing zero counts as one, so the walk does not step over
        // that zero.
        if (((b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF)) && text[i + 1] != 0)
            i += 2;
        else
            i += 1;
    }
    if (i == *position + 1)
        *position += delta;
}

} // extern "C"
