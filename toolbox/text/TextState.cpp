// The port's text state. A setter under legacy recording records its opcode
// before it changes the port, so that the recorder can leave out a value
// the picture already holds. The standard font IDs are computed on first
// use and kept until the theme changes.
#include "TextState.h"

#include "FontSettings.h"
#include "Memory.h"
#include "Pictures.h"
#include "Resources.h"
#include "Appearance.h"
#include "ThemeState.h"
#include "QuickDraw.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

namespace {

// Keeps text settings in the port that qd.thePort points to; without a port the setters do
// nothing, except that TeloSetFontRatio still sets the ratio, which is held outside the port.
// A_GetTextState and A_SetTextState work as a pair around a stretch of text work: the first takes
// the picture handle out of the port, the second writes the old values back through the setters
// and then returns the handle. The theme's font lookup stands apart, sharing a small cache with
// TeloFreeFontIds.
const OSType kTagTempPort = TELO_FOURCC('a', 'f', 'm', '1');
const uint16_t kThemeSystemFont = 1;
const uint16_t kThemeJapaneseSystemFont = 100;
const int32_t kRatioScale = 1000;
// Byte of the port's spare block that holds its right-to-left flag.
const size_t kPortRLByte = 0;

int16_t gStdFontIds[2] = {-1, -1}; // -1: not computed yet; [1] Japanese

// Writes the font's name and ID ahead of the plain font opcode; a font without a name gets the
// plain opcode alone.
void RecordTextFont(uint16_t font)
{
    Str255 name;
    GetFontName((int16_t)font, name);
    if (name[0]) {
        uint8_t data[2 + 2 + 1 + 255];
        // Counts what follows the length word: two bytes of ID, the name's length byte and its
        // characters. A six-letter name gives 9, and 11 bytes are recorded.
        uint16_t length = (uint16_t)(name[0] + 3);
        memcpy(data, &length, 2);
        memcpy(data + 2, &font, 2);
        memcpy(data + 4, name, (size_t)name[0] + 1);
        RecordPictAction(kTeloPicFontName, data, 2 + length);
    }
    RecordPictAction(kTeloPicTxFont, &font, sizeof font);
}

// The recorded size: rounded half away from zero, at least 1 when positive.
int16_t RecordedSize(float size)
{
    float r = roundf(size);
    // The limits come before the cast, because converting an out-of-range float to a 16-bit
    // integer is undefined.
    if (r > INT16_MAX)
        r = INT16_MAX;
    if (r < INT16_MIN)
        r = INT16_MIN;
    int16_t s = (int16_t)r;
    // A size of 0.3 rounds to 0, which would be read as the default size, so it is recorded as 1.
    // A true 0 stays 0.
    return size > 0.0f && s < 1 ? 1 : s;
}

void SetSize(float size)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    if (TeloIsRecordingLegacy()) {
        int16_t s = RecordedSize(size);
        RecordPictAction(kTeloPicTxSize, &s, sizeof s);
    }
    // The port keeps the fraction that the recorded size loses.
    port->txSize = size;
}

} // namespace

extern "C" {

void TextFont(int16_t font)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    // The alias is resolved before recording, so the picture and the port get the same ID: 1
    // becomes 3 in both.
    uint16_t id = (uint16_t)(font == kTeloApplFont ? (int16_t)kTeloApplFontStored : font);
    if (TeloIsRecordingLegacy())
        RecordTextFont(id);
    port->txFont = id;
}

void TextSize(float size) { SetSize(size); }

void FTextSize(float size) { SetSize(size); }

void TextAttrib(uint16_t value)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    if (TeloIsRecordingLegacy())
        RecordPictAction(kTeloPicTxAttrib, &value, sizeof value);
    port->txAttrib = value;
}

void TextFace(int16_t face)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    uint8_t f = (uint8_t)face;
    if (TeloIsRecordingLegacy())
        RecordPictAction(kTeloPicTxFace, &f, sizeof f);
    port->txFace = f;
}

void TextMode(int16_t mode)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    if (TeloIsRecordingLegacy())
        RecordPictAction(kTeloPicTxMode, &mode, sizeof mode);
    port->txMode = (uint16_t)mode;
}

void SpaceExtra(int32_t extra)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    if (TeloIsRecordingLegacy())
        RecordPictAction(kTeloPicSpExtra, &extra, sizeof extra);
    port->spExtra = (uint32_t)extra;
}

void TeloSetFontRatio(float ratio)
{
    // A ratio of exactly 1 is handed on as 0, the same form UTFTextProc uses when it puts the
    // ratio back.
    TeloSetCurrentFontRatio(ratio == 1.0f ? 0.0f : ratio);
    if (qd.thePort && TeloIsRecordingLegacy()) {
        // numerator then denominator, each a point (v, h)
        Point scale[2] = {{(int16_t)kRatioScale, (int16_t)(int32_t)(ratio * kRatioScale)},
                          {(int16_t)kRatioScale, (int16_t)kRatioScale}};
        // The ratio scales width alone: 0.5 is recorded as 500 across and 1000 down, over 1000 and
        // 1000.
        RecordPictAction(kTeloPicTxRatio, scale, sizeof scale);
    }
}

void TeloSetPortRL(uint8_t flag)
{
    if (qd.thePort)
        qd.thePort->spare1[kPortRLByte] = flag;
}

uint8_t TeloGetPortRL(void) { return qd.thePort ? qd.thePort->spare1[kPortRLByte] : 0; }

void GetFontInfo(TeloFontInfo *info)
{
    GrafPort *port = qd.thePort;
    if (!info)
        return;
    if (!port) {
        *info = {};
        return;
    }
    TeloGetFontInfo(port->txFont, info, port->txSize);
}

// Call A_SetTextState afterwards with the same state: until then the port has lost its picture
// handle, or a temporary port is still open. The text attribute, font ratio and direction are not
// saved.
void A_GetTextState(A_TextState *state)
{
    if (!state)
        return;
    GrafPort *port = qd.thePort;
    if (!port) {
        *state = {};
        state->font = -1;
        state->size = -1;
        GrafPtr temp = (GrafPtr)NewPtrMemClear(sizeof(GrafPort), kTagTempPort);
        if (temp)
            OpenPort(temp);
        state->tempPort = temp;
        return;
    }
    state->font = (int16_t)port->txFont;
    state->size = (int16_t)port->txSize;
    state->face = port->txFace;
    state->mode = (int16_t)port->txMode;
    state->spExtra = (int32_t)port->spExtra;
    state->picSave = port->picSave;
    // The handle now lives in the state alone, so losing the state would lose the recording.
    port->picSave = nullptr; // nothing is recorded until the state is back
    state->tempPort = nullptr;
}

void A_SetTextState(A_TextState *state)
{
    if (!state)
        return;
    if (state->tempPort) {
        // The temporary port must stop being current before its memory goes, or qd.thePort would
        // point at freed storage. ClosePort comes before the disposal because it reads the port.
        if (qd.thePort == state->tempPort)
            _SetPort(nullptr);
        ClosePort(state->tempPort);
        DisposePtrMem((Ptr)state->tempPort);
        state->tempPort = nullptr;
        return;
    }
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    // The values go to whichever port is current now, so the caller must have the saved one
    // current again. The picture handle is still out of the port here, which is why it comes last.
    TextFont(state->font);
    TextSize(state->size);
    TextFace((int16_t)state->face);
    TextMode(state->mode);
    SpaceExtra(state->spExtra);
    if (state->picSave)
        port->picSave = state->picSave;
}

int16_t TeloGetStdFont(void)
{
    int japanese = TeloGetLangue() == kTeloLanguageJapanese ? 1 : 0;
    if (gStdFontIds[japanese] >= 0)
        return gStdFontIds[japanese];
    uint16_t kind = japanese ? kThemeJapaneseSystemFont : kThemeSystemFont;
    Str255 name = {0};
    int16_t size = 0;
    uint8_t style = 0;
    int16_t id = 0;
    if (GetThemeFont(kind, 0, name, &size, &style) == noErr && name[0]) {
        GetFNum(name, &id);
        char text[256];
        memcpy(text, name + 1, name[0]);
        text[name[0]] = 0;
        printf("Standard system font for theme %d is '%s'\n", kind, text);
    } else {
        printf("TeloGetThemeFontNumber err\n");
    }
    // A failed lookup is kept as 0 too, so the theme is not asked again until TeloFreeFontIds
    // runs.
    gStdFontIds[japanese] = id;
    return id;
}

void TeloFreeFontIds(void)
{
    gStdFontIds[0] = -1;
    gStdFontIds[1] = -1;
}

} // extern "C"
