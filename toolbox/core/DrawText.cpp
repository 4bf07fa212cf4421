// DrawChar and DrawText. While recording, a run longer than one action
// holds is split into a long-text action and offset-text actions of at
// most 255 bytes each; the pen moves by the measured width.
#include "DrawText.h"

#include "BitmapFonts.h"
#include "PortText.h"
#include "PixelBlocks.h"
#include "QuickDraw.h"

#include <string.h>

// Records one text action: the pen location or the offset byte, a count
// byte and the bytes.
static void RecordText(int16_t opcode, const void *head, int32_t headBytes, const uint8_t *text, int32_t count)
{
    uint8_t buf[4 + 1 + kTeloPicTextChunk];
    memcpy(buf, head, (size_t)headBytes);
    buf[headBytes] = (uint8_t)count;
    memcpy(buf + headBytes + 1, text, (size_t)count);
    RecordPictAction(opcode, buf, headBytes + 1 + count);
}

extern "C" {

void DrawChar(int16_t ch)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    uint8_t c = (uint8_t)ch;
    if (TeloIsRecordingLegacy()) {
        RecordText(kTeloPicLongText, &port->pnLoc, sizeof port->pnLoc, &c, 1);
        int32_t w = TeloBitmapTextWidth(&c, 0, 1);
        port->pnLoc.h = (int16_t)(port->pnLoc.h + w);
        port->fPnLocH += (float)w;
        return;
    }
    TeloDrawText(&c, 0, 1, 0);
}

void _DrawText(const void *text, uint16_t firstByte, int16_t byteCount)
{
    GrafPort *port = qd.thePort;
    TeloResetSpaceAccumulator();
    if (!port || !text || byteCount < 1)
        return;
    const uint8_t *bytes = (const uint8_t *)text + firstByte;
    if (TeloIsRecordingLegacy()) {
        int32_t w = TeloBitmapTextWidth(text, (int16_t)firstByte, byteCount);
        int32_t chunk = kTeloPicTextChunk;
        int32_t n = byteCount < chunk ? byteCount : chunk;
        RecordText(kTeloPicLongText, &port->pnLoc, sizeof port->pnLoc, bytes, n);
        uint8_t offset = 0;
        for (int32_t done = n; done < byteCount; done += n) {
            n = byteCount - done < chunk ? byteCount - done : chunk;
            RecordText(kTeloPicDHText, &offset, 1, bytes + done, n);
        }
        port->pnLoc.h = (int16_t)(port->pnLoc.h + w);
        return;
    }
    TeloPortDrawClippedText(port, text, (int16_t)firstByte, byteCount, 0, 0.0f);
}

} // extern "C"
