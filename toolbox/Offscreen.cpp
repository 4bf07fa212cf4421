// Offscreen ports and port pixels on demand. An offscreen owns its record,
// its regions and its pixels; the pixel buffer is made by TeloPortSize under
// the memory critical section because the allocator's counters are shared
// with the timer thread. Main thread only otherwise.
#include "Offscreen.h"

#include "CriticalSections.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "WinterSysPort.h"

#include <stddef.h>
#include <string.h>

enum {
    kTagColorOffscreen = TELO_FOURCC('A', 'o', 'F', '2'),
    kTagGrayOffscreen = TELO_FOURCC('A', 'o', 'F', '1'),
    kDefaultDepth = 32,
    kMinDepth = 8,
    // Recorded QuickDraw pictures: the running length is kept at offset 10
    // while recording and the handle grows in steps.
    kPicLengthOffset = 10,
    kPicGrowStep = 10000
};

static RgnHandle sLimitRgn = nullptr;

static GrafPort *PortOfBits(const void *bits)
{
    return (GrafPort *)((const char *)bits - offsetof(GrafPort, portBits));
}

// Pixels at the port's size and depth; in system-draw mode the port
// rectangle covers the whole buffer.
static void AllocatePixels(GrafPort *port, int16_t width, int16_t height)
{
    StartMemoryCriticalSection();
    TeloPortSize(port, width, height, 0, 0, true);
    EndMemoryCriticalSection();
    if (port->systemDrawFlag && port->drawArea[0]) {
        int16_t scale = TeloGetPortBackingScale(port);
        port->portRect.right = (int16_t)(port->portRect.left + port->pixelWidth / scale);
        port->portRect.bottom = (int16_t)(port->portRect.top + port->pixelHeight / scale);
    }
}

extern "C" {

GrafPort *TeloCreatePortOffscreenScaled(int16_t width, int16_t height, uint16_t depth, int16_t scale)
{
    bool gray = depth == 1 || depth == 2;
    GrafPort *saved = qd.thePort;
    GrafPort *port = (GrafPort *)NewPtrMemClear(sizeof(GrafPort), gray ? kTagGrayOffscreen : kTagColorOffscreen);
    if (!port) {
        _SetPort(saved);
        return nullptr;
    }
    OpenPortWithScale(port, scale > 0 ? scale : 1);
    port->device = gray ? (depth == 1 ? kTeloGrayDownDevice : kTeloGrayUpDevice) : kTeloPlainDevice;
    _SetRect(&port->portRect, 0, 0, width, height);
    port->portBits.bounds = port->portRect;
    _SetRectRgn(port->clipRgn, -kTeloWideOpen, -kTeloWideOpen, kTeloWideOpen, kTeloWideOpen);
    RectRgn(port->visRgn, &port->portRect);
    port->pixelDepth = gray || depth < kMinDepth ? (uint16_t)kMinDepth : depth;
    AllocatePixels(port, width, height);
    calcule_portclip();
    _SetPort(port);
    _SetPort(saved);
    return port;
}

GrafPort *TeloCreatePortOffscreen(int16_t width, int16_t height, uint16_t depth)
{
    return TeloCreatePortOffscreenScaled(width, height, depth, TeloGetDefaultBackingScale());
}

void TeloClosePortOffscreen(GrafPort *port)
{
    if (!port)
        return;
    ClosePort(port);
    DisposePtrMem((Ptr)port);
}

void TeloAllocatePortForDraw(GrafPort *port)
{
    if (!port)
        return;
    GrafPort *saved = qd.thePort;
    _SetPort(port);
    if (!port->drawArea[0]) {
        if (port->pixelDepth == 0)
            port->pixelDepth = kDefaultDepth;
        else if (port->pixelDepth < kMinDepth)
            port->pixelDepth = kMinDepth;
        AllocatePixels(port, (int16_t)(port->portRect.right - port->portRect.left),
                       (int16_t)(port->portRect.bottom - port->portRect.top));
        calcule_portclip();
    }
    _SetPort(saved);
}

void TeloGetPortOffscreen(GrafPort **port)
{
    GetPort(port);
}

void TeloSetPortOffscreen(GrafPort *port)
{
    _SetPort(port);
}

void TeloWindowsSetPort(GrafPort *)
{
}

Ptr TeloGetInfoOffscreen(GrafPort *port, Rect *bounds, uint32_t *rowBytes, uint16_t *depth)
{
    if (bounds)
        *bounds = port->portBits.bounds;
    if (rowBytes)
        *rowBytes = port->portBits.rowBytes;
    if (depth)
        *depth = port->pixelDepth;
    return port->portBits.baseAddr == (Ptr)1 ? port->originPixel : port->portBits.baseAddr;
}

Boolean TeloIsOffscreen(const void *bits)
{
    return ((const BitMap *)bits)->baseAddr == (Ptr)1;
}

Ptr TeloGetPtrDataOffscreen(const void *bits)
{
    if (TeloIsOffscreen(bits))
        return PortOfBits(bits)->originPixel;
    return ((const BitMap *)bits)->baseAddr;
}

uint32_t TeloGetRowbytesOffscreen(const void *bits)
{
    return ((const BitMap *)bits)->rowBytes;
}

int16_t TeloGetPortPhysicalWidth(GrafPort *port)
{
    return (int16_t)(port->pixelWidth / TeloGetPortBackingScale(port));
}

int16_t TeloGetPortPhysicalHeight(GrafPort *port)
{
    return (int16_t)(port->pixelHeight / TeloGetPortBackingScale(port));
}

void TeloCompleteRgnClipPort(GrafPort *port, RgnHandle rgn)
{
    if (!port || !rgn)
        return;
    if (!sLimitRgn)
        sLimitRgn = NewRgn();
    if (!sLimitRgn)
        return;
    if (port->systemDrawFlag) {
        if (TeloRgnClip)
            _CopyRgn(port->clipRgn, TeloRgnClip);
        _SetRectRgn(sLimitRgn, 0, 0, TeloGetPortPhysicalWidth(port), TeloGetPortPhysicalHeight(port));
    } else {
        _SetRectRgn(sLimitRgn, 0, 0, (int16_t)(port->portRect.right - port->portRect.left),
                    (int16_t)(port->portRect.bottom - port->portRect.top));
    }
    SectRgn(rgn, sLimitRgn, rgn);
}

// Appends one opcode (big-endian, at an even offset; none for opcode 0)
// and its operand bytes. False when the picture cannot grow.
static bool AppendPictAction(Handle pic, uint16_t opcode, const void *data, int32_t length)
{
    Size handleSize = GetTailleHandle(pic);
    if (handleSize < kPicLengthOffset + 4)
        return false;
    uint32_t used;
    memcpy(&used, *pic + kPicLengthOffset, 4);
    if (used > (uint32_t)handleSize)
        return false;
    Size need = (Size)used + (opcode ? 3 : 0) + length;
    if (need > handleSize) {
        Size grown = need + kPicGrowStep - need % kPicGrowStep;
        RetailleHandle(pic, grown);
        if (GetTailleHandle(pic) < grown)
            return false;
    }
    uint8_t *p = (uint8_t *)*pic;
    if (opcode) {
        used += used & 1; // opcodes sit at even offsets
        p[used++] = (uint8_t)(opcode >> 8);
        p[used++] = (uint8_t)opcode;
    }
    if (length)
        memcpy(p + used, data, (size_t)length);
    used += (uint32_t)length;
    memcpy(*pic + kPicLengthOffset, &used, 4);
    return true;
}

void RecordPictAction(int16_t opcode, const void *data, int32_t length)
{
    GrafPort *port = qd.thePort;
    if (!port || !port->picSave || length < 0 || port->picRecordState[kTeloPicStateOverflow])
        return;
    uint16_t op = (uint16_t)opcode;
    if (op == kTeloPicPenMoved) {
        // Not an opcode of the picture: the next line carries its start.
        port->picRecordState[kTeloPicStatePenMoved] = 1;
        return;
    }
    bool ok;
    if ((op == kTeloPicLineFrom || op == kTeloPicShortLineFrom) && port->picRecordState[kTeloPicStatePenMoved]) {
        port->picRecordState[kTeloPicStatePenMoved] = 0;
        // Line from the pen location: the start point, then the caller's operand.
        ok = AppendPictAction(port->picSave, (uint16_t)(op - 1), &port->pnLoc, sizeof port->pnLoc) &&
             AppendPictAction(port->picSave, 0, data, length);
    } else {
        ok = AppendPictAction(port->picSave, op, data, length);
    }
    // A picture that could not grow stops recording: what it holds stays
    // valid, and no later action is recorded without the ones it missed.
    if (!ok)
        port->picRecordState[kTeloPicStateOverflow] = 1;
}

void DisposePixPat(Handle pixPat)
{
    if (pixPat)
        DisposeHandleMem(pixPat);
}

} // extern "C"
