// Text width, font metrics and text drawing through a port.
#include "PortText.h"

#include <math.h>
#include <string.h>

#include "FontSettings.h"
#include "WinterSysFonts.h"
#include "WinterSysText.h"

namespace {

// Measures and draws text through the current port; the calls that take a port make it current, do
// the work and put the former one back. Run widths go through TeloFTextWidth, which adds up the
// platform's widths piece by piece, while bounds are asked for the run as a whole. Drawing ends in
// FDrawText unless the port records a legacy picture. Offsets and counts are in UTF-16 units when
// utf16 is set, in bytes otherwise.
uint8_t gDefaultPrecise = 0;

// Sum of the platform widths of the pieces between control characters.
float MeasurePieces(const void *text, int32_t offset, int32_t count, Boolean utf16)
{
    float total = 0;
    int32_t start = 0;
    // One extra pass at i == count closes the last piece without reading past the run. For "ab", a
    // tab and "c" the count is 4: i = 2 measures two characters, start becomes 3, and i = 4
    // measures one.
    for (int32_t i = 0; i <= count; i++) {
        bool control = false;
        if (i < count)
            control = utf16 ? ((const UniChar *)text)[offset + i] < 0x20 : ((const uint8_t *)text)[offset + i] < 0x20;
        if (i == count || control) {
            if (i > start) {
                const void *piece = utf16 ? (const void *)((const UniChar *)text + offset + start)
                                          : (const void *)((const char *)text + offset + start);
                total += SystemDependantTextWidth(piece, i - start, utf16);
            }
            start = i + 1;
        }
    }
    return total;
}

bool RecordsLegacy(GrafPort *port) { return port && port->picSave && port->legacyQD; }

} // namespace

extern "C" {

float TeloFTextWidth(const void *text, int32_t offset, int32_t count, Boolean utf16)
{
    // The right-to-left flag follows the run while it is measured and then goes to 0, not to its
    // former value. An empty run passes null, which clears it.
    if (utf16)
        TeloFixeRLSelonTexte(text && count > 0 ? (const UniChar *)text + offset : nullptr, count);
    float width = text && count > 0 ? MeasurePieces(text, offset, count, utf16) : 0;
    if (utf16)
        TeloFixeScriptRL(0);
    return width;
}

float FTextWidth(const void *text, int16_t offset, int16_t count) { return TeloFTextWidth(text, offset, count, 0); }

float FStringWidth(const char *cstring)
{
    return cstring ? TeloFTextWidth(cstring, 0, (int16_t)strlen(cstring), 0) : 0;
}

float FCharWidth(char byte) { return (uint8_t)byte < 0x20 ? 0 : SystemDependantTextWidth(&byte, 1, 0); }

int16_t TeloTextWidth(const void *text, int32_t offset, int32_t count, Boolean utf16)
{
    if (count <= 0)
        return 0;
    // Adding a half before floor rounds halves up, 10.5 to 11 and 10.4 to 10. The test at 32768
    // keeps a very wide run from overflowing 16 bits.
    double rounded = floor((double)TeloFTextWidth(text, offset, count, utf16) + 0.5);
    return rounded >= 32768.0 ? (int16_t)32767 : (int16_t)rounded;
}

float TeloPortTextWidth(GrafPort *port, const void *text, int32_t offset, int32_t count, Boolean utf16)
{
    GrafPort *saved;
    GetPort(&saved);
    _SetPort(port);
    float w = TeloFTextWidth(text, offset, count, utf16);
    _SetPort(saved);
    return w;
}

float TeloPortTextBound(GrafPort *port, const void *text, int32_t offset, int32_t count, Boolean utf16,
                        FRect *bounds)
{
    GrafPort *saved;
    GetPort(&saved);
    _SetPort(port);
    const void *run = !text ? nullptr
                      : utf16 ? (const void *)((const UniChar *)text + offset)
                              : (const void *)((const char *)text + offset);
    float w = SystemDependantTextBound(run, run ? count : 0, utf16, bounds);
    _SetPort(saved);
    return w;
}

TeloFontRec *TeloGetFontInfo(uint16_t fontId, TeloFontInfo *info, float size)
{
    TeloFontInfo dummy;
    if (!info)
        info = &dummy;
    if (SystemDependantGetFontInfo())
        return nullptr;
    // An unknown id falls back to font 0, so the record returned can belong to another font than
    // the one asked for.
    TeloFontRec *rec = TeloGetFontStructFromID(fontId);
    if (!rec)
        rec = TeloGetFontStructFromID(0);
    if (!rec) {
        *info = {0, 0, 0, 0};
        return nullptr;
    }
    // This must come before the metrics are read, as it completes them in the record.
    WinterSysMeasureFontFaces(rec);
    float s = size != 0 ? size : 12.0f;
    // Metrics are in thousandths of the em, and the 900 adds 0.9 pixel: ascent 750 at size 12
    // gives (9000 + 900) * 0.001 = 9.9.
    info->ascent = (float)(((double)((float)rec->ascent * s) + 900.0) * 0.001);
    info->descent = (float)(((double)((float)rec->descent * s) + 900.0) * 0.001);
    info->widMax = s * (float)(rec->widMax * 0.001);
    info->leading = (float)(rec->leading * 0.001 * s);
    // A leading other than 0 is at least one pixel: 50 at size 12 gives 0.6, raised to 1.
    if (info->leading < 1.0f && rec->leading != 0)
        info->leading = 1.0f;
    return rec;
}

void TeloDrawText(const void *text, int32_t offset, int32_t count, Boolean utf16)
{
    GrafPort *port = qd.thePort;
    if (!port || !text || count <= 0 || RecordsLegacy(port))
        return;
    FDrawText(text, offset, count, utf16);
}

void TeloPortDrawText(GrafPort *port, const void *text, int32_t offset, int32_t count, Boolean utf16)
{
    GrafPort *saved;
    GetPort(&saved);
    _SetPort(port);
    TeloDrawText(text, offset, count, utf16);
    _SetPort(saved);
}

void TeloPortDrawClippedText(GrafPort *port, const void *text, int32_t offset, int32_t count, Boolean utf16,
                             float angle)
{
    GrafPort *current = qd.thePort;
    if (!port)
        port = current;
    if (!port || !current)
        return;
    TeloRecalculeRgnClip();
    SystemDependantPreserveClip(current);
    void *converted = SystemDependantConvertRgn(TeloRgnClip);
    SystemDependantSetRgnClip(current, converted);
    // The angle is stored in the port, so it is put back after drawing to keep later text from
    // being tilted.
    float savedAngle = TeloGetFontAnglePort(port);
    TeloSetFontAnglePort(port, angle);
    GrafPort *saved;
    GetPort(&saved);
    _SetPort(port);
    if (!RecordsLegacy(port) && text && count > 0)
        FDrawText(text, offset, count, utf16);
    _SetPort(saved);
    TeloSetFontAnglePort(port, savedAngle);
    SystemDependantSetRgnClip(qd.thePort, converted);
    SystemDependantRestaureClip(qd.thePort);
    // Freed last, since the clip is set from it a second time after drawing.
    SystemDependantFreeRgn(converted);
}

// Returns the former flag so that a caller can restore it; without a current port nothing is
// stored and the answer is 0.
uint8_t TeloTextPrecise(uint8_t flag)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return 0;
    uint8_t previous = port->preciseText;
    port->preciseText = flag;
    return previous;
}

uint8_t TeloGetDefaultTextPrecise(void) { return gDefaultPrecise; }

uint8_t TeloSetDefaultTextPrecise(uint8_t flag)
{
    uint8_t previous = gDefaultPrecise;
    gDefaultPrecise = flag;
    return previous;
}

} // extern "C"
