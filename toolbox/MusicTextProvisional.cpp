// Weak stand-ins of the port text calls (see the header).
#include "MusicTextProvisional.h"

#include "EncodedStrings.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "PortText.h"

#include <cmath>
#include <cstring>

#define FAIBLE __attribute__((weak))

extern "C" {

FAIBLE void TextFont(int16_t font)
{
    if (qd.thePort)
        qd.thePort->txFont = (uint16_t)(font == 1 ? 3 : font);
}

FAIBLE void TextSize(float size)
{
    if (qd.thePort)
        qd.thePort->txSize = size;
}

FAIBLE void FTextSize(float size) { TextSize(size); }

FAIBLE void TextFace(int16_t face)
{
    if (qd.thePort)
        qd.thePort->txFace = (uint8_t)face;
}

FAIBLE float CarboniseGetTextSizePortCourant(void) { return qd.thePort ? qd.thePort->txSize : 0.0f; }

FAIBLE void UTFDrawText(GrafPtr port, const char *text, int32_t offset, int32_t length, int16_t angle)
{
    if (!port)
        port = qd.thePort;
    if (!port || !text || length <= 0)
        return;
    // Short ranges (a glyph, a word) decode on the stack.
    UniChar local[128];
    UniChar *units = local;
    if (length > (int32_t)(sizeof local / sizeof local[0])) {
        units = (UniChar *)NewPtr((Size)length * (Size)sizeof(UniChar));
        if (!units)
            return;
    }
    int32_t n = 0;
    for (int32_t i = 0; i < length;) {
        int32_t used = UTFCharToUnicode(text + offset + i, &units[n], length - i);
        if (used <= 0)
            break;
        if (units[n] < 32)
            units[n] = ' ';
        n++;
        i += used;
    }
    if (n > 0)
        TeloPortDrawClippedText(port, units, 0, n, true, (float)angle);
    if (units != local)
        DisposePtr((Ptr)units);
}

static Boolean sUnicode = true;

FAIBLE Boolean IsUnicodeApplication(void) { return sUnicode; }

FAIBLE Boolean SetUnicodeApplication(Boolean on)
{
    Boolean avant = sUnicode;
    sUnicode = on;
    return avant;
}

FAIBLE Boolean CarboniseGetIDFontFromName(const char *name, int16_t *id)
{
    if (!name || !*name)
        return false;
    uint16_t found = TeloGetFontIDFromName(name);
    const char *back = found ? TeloGetFontNameFromID(found) : nullptr;
    if (!found || !back || strcmp(back, name) != 0)
        return false;
    if (id)
        *id = (int16_t)found;
    return true;
}

FAIBLE GrafPtr CarboniseCreatePort(void)
{
    GrafPtr saved = qd.thePort;
    GrafPtr port = TeloCreatePortOffscreenScaled(8, 8, 32, 1);
    _SetPort(saved);
    return port;
}

FAIBLE void CarboniseDisposePort(GrafPtr port)
{
    if (port)
        TeloClosePortOffscreen(port);
}

FAIBLE void DrawPicture(Handle picture, const Rect *rect)
{
    (void)picture;
    (void)rect;
}

} // extern "C"
