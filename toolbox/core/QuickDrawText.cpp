// QuickDraw text entry points over the font layer. UTF-8 runs are drawn and
// measured in their UTF-16 form with control characters shown as spaces;
// a port recording a float picture records the run instead of drawing it.
// Main thread only.
#include "QuickDrawText.h"

#include "DrawText.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "PortText.h"
#include "UTFText.h"
#include "WinterSysText.h"

#include <string.h>

namespace {

bool RecordingFloat(GrafPort *port) { return port && port->picSave && !port->legacyQD; }

} // namespace

extern "C" {

void DrawString(const char *str)
{
    if (str)
        _DrawText(str, 0, (int16_t)strlen(str));
}

void Outtextxy(int16_t h, int16_t v, const char *str)
{
    GrafPort *port = qd.thePort;
    if (port) {
        port->pnLoc = {v, h};
        port->fPnLocH = h;
        port->fPnLocV = v;
        if (TeloIsRecordingLegacy()) {
            Point pt = {v, h};
            RecordPictAction(kTeloPicPenMoved, &pt, sizeof pt);
        }
    }
    DrawString(str);
}

int16_t TextWidth(const void *text, int16_t offset, int16_t count) { return TeloTextWidth(text, offset, count, 0); }

int16_t StringWidth(const char *str) { return str ? TeloTextWidth(str, 0, (int16_t)strlen(str), 0) : 0; }

int16_t CharWidth(char c) { return TeloTextWidth(&c, 0, 1, 0); }

void TeloWindowsDrawChar(char c) { TeloPortDrawClippedText(qd.thePort, &c, 0, 1, 0, 0.0f); }

int16_t TeloWindowsCharWidth(char c) { return CharWidth(c); }

float TeloUTFTextWidth(const char *text, int32_t offset, int32_t length)
{
    int32_t count;
    UniChar *units = TeloUTFDisplayUnits(text, offset, length, &count);
    if (!units)
        return 0;
    float width = TeloFTextWidth(units, 0, count, true);
    DisposeEncodedStr(units);
    return width;
}

float TeloUTFStringWidth(const char *str) { return str ? TeloUTFTextWidth(str, 0, (int32_t)strlen(str)) : 0; }

float TeloUTFTextBounds(const char *text, int32_t offset, int32_t length, FRect *bounds)
{
    int32_t count;
    UniChar *units = TeloUTFDisplayUnits(text, offset, length, &count);
    if (!units) {
        if (bounds)
            *bounds = {0, 0, 0, 0};
        return 0;
    }
    FRect box = {0, 0, 0, 0};
    SystemDependantTextBound(units, count, true, &box);
    DisposeEncodedStr(units);
    if (bounds)
        *bounds = box;
    return box.right - box.left;
}

void TeloUTFDrawText(const char *text, int32_t offset, int32_t length)
{
    GrafPort *port = qd.thePort;
    if (!text || length <= 0)
        return;
    if (RecordingFloat(port)) {
        UTFDrawText(port, text, offset, length, 0); // records the run
        return;
    }
    int32_t count;
    UniChar *units = TeloUTFDisplayUnits(text, offset, length, &count);
    if (!units)
        return;
    // The drawer counts in 16 bits; a longer run is drawn up to that count.
    TeloPortDrawClippedText(port, units, 0, (int16_t)(count > INT16_MAX ? INT16_MAX : count), 1, 0.0f);
    DisposeEncodedStr(units);
}

void TeloUTFDrawString(const char *str)
{
    if (str)
        TeloUTFDrawText(str, 0, (int32_t)strlen(str));
}

} // extern "C"
