// Offscreen ports and port pixels on demand. An offscreen owns its record,
// its regions, its pixel buffer with its draw area, its pixel patterns and
// its opacity data; the buffer is made by TeloPortSize under the memory
// critical section because the allocator's counters are shared with the
// timer thread. Main thread only otherwise.
#include "Offscreen.h"

#include "CriticalSections.h"
#include "ColorManager.h"
#include "Diagnostics.h"
#include "Memory.h"
#include "Pictures.h"
#include "PixelEnginePrivate.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "Windows.h"
#include "WinterSysPort.h"

#include <stddef.h>
#include <string.h>

// Creates, opens, fills, measures and closes ports that own their pixels, and manages their
// margins and opacities. Creators and openers meet in OpenOffscreen, which prepares the record and
// ends in AllocatePixels, as do the calls that give an existing port its buffer. Creators put the
// caller's port back as current, while openers leave the new one current. Pixel counts are in
// device pixels and rectangles in points, so sizes are divided by the port's backing scale on the
// way out. A null drawArea[0] marks a port without pixels.
enum {
    kTagColorOffscreen = TELO_FOURCC('A', 'o', 'F', '2'),
    kTagGrayOffscreen = TELO_FOURCC('A', 'o', 'F', '1'),
    kDefaultDepth = 32,
    kMinDepth = 8,
    kMaxDepth = 32,
    // This and the next are passed as depths but name grey ramps, so they must be tested before
    // StoredDepth, which would turn both into a plain 8.
    kGrayDownCode = 1,
    kGrayUpCode = 2
};

// Scratch region, made on first use by TeloCompleteRgnClipPort and then kept. Each call overwrites
// it, so nothing may rely on its contents afterwards.
static RgnHandle sLimitRgn = nullptr;

static int16_t ScaleOf(GrafPort *port)
{
    return (int16_t)TeloGetPortBackingScale(port);
}

// Depth codes below 8 give 8 bits; a code past 32 is taken as 32.
static uint16_t StoredDepth(uint16_t depth)
{
    // For example 1 becomes 8, 24 stays 24 and 40 becomes 32.
    if (depth < kMinDepth)
        return kMinDepth;
    return depth > kMaxDepth ? (uint16_t)kMaxDepth : depth;
}

// Pixels at the port's size and depth; in system-draw mode the port
// rectangle covers the whole buffer.
static void AllocatePixels(GrafPort *port, int16_t width, int16_t height)
{
    StartMemoryCriticalSection();
    TeloPortSize(port, width, height, 0, 0, true);
    EndMemoryCriticalSection();
    // If the allocation failed the rectangle stays as it was. A buffer 240 pixels wide at scale 2
    // makes the rectangle 120 points wide.
    if (port->systemDrawFlag && port->drawArea[0]) {
        int16_t scale = ScaleOf(port);
        port->portRect.right = (int16_t)(port->portRect.left + port->pixelWidth / scale);
        port->portRect.bottom = (int16_t)(port->portRect.top + port->pixelHeight / scale);
    }
}

// Opens a record as an offscreen (it becomes the current port): regions,
// template fields, device, rectangles, clip, depth and pixels.
static void OpenOffscreen(GrafPort *port, int16_t width, int16_t height, uint16_t depth, int16_t device,
                          int16_t scale)
{
    // A scale of 0 or less opens at 1. Opening comes first because it initialises the record, and
    // the settings below replace its defaults.
    OpenPortWithScale(port, scale > 0 ? scale : 1);
    port->device = device;
    if (device != kTeloPlainDevice) {
        // The port opened with the standard table's black and white; its
        // own grey ramp gives them other indices (the port is current).
        ForeColor(kTeloBlackColor);
        BackColor(kTeloWhiteColor);
    }
    _SetRect(&port->portRect, 0, 0, width, height);
    port->portBits.bounds = port->portRect;
    // The clip is left wide open, so at first only the visible region, equal to the port
    // rectangle, limits drawing.
    _SetRectRgn(port->clipRgn, -kTeloWideOpen, -kTeloWideOpen, kTeloWideOpen, kTeloWideOpen);
    RectRgn(port->visRgn, &port->portRect);
    // The depth must be in the record before the pixels are made, because AllocatePixels is given
    // only the size.
    port->pixelDepth = StoredDepth(depth);
    AllocatePixels(port, width, height);
    // Takes no port argument; it relies on the port opened above still being the current one.
    calcule_portclip();
}

static GrafPort *CreateOffscreen(int16_t width, int16_t height, uint16_t depth, int16_t device, int16_t scale)
{
    // Kept because OpenOffscreen changes the current port; both ways out put this one back.
    GrafPort *saved = qd.thePort;
    OSType tag = device == kTeloPlainDevice ? kTagColorOffscreen : kTagGrayOffscreen;
    // Zeroed memory, so fields that opening does not set start at zero rather than with leftover
    // bytes.
    GrafPort *port = (GrafPort *)NewPtrMemClear(sizeof(GrafPort), tag);
    if (!port) {
        _SetPort(saved);
        return nullptr;
    }
    OpenOffscreen(port, width, height, depth, device, scale);
    _SetPort(port);
    _SetPort(saved);
    // Null is returned only when the record itself cannot be made. If just the pixels failed, the
    // port still comes back, and drawArea[0] shows it.
    return port;
}

static int16_t GrayDevice(uint16_t code)
{
    return code == kGrayDownCode ? kTeloGrayDownDevice : kTeloGrayUpDevice;
}

// Builds the operands of a long comment by hand: two bytes of kind, two of data size (1), one of
// opacity. The five bytes are copied one after another, so no struct padding can get into the
// picture.
static void RecordOpacity(int16_t kind, uint16_t opacity)
{
    uint8_t comment[5];
    int16_t size = 1;
    memcpy(comment, &kind, 2);
    memcpy(comment + 2, &size, 2);
    comment[4] = (uint8_t)opacity;
    RecordPictAction(kTeloPicLongComment, comment, sizeof comment);
}

// The rule of both opacity setters: a comment in the current port's legacy
// picture, else the port's field.
static void SetOpacityField(GrafPort *port, uint16_t opacity, bool back)
{
    if (!port)
        return;
    // Recording belongs to the current port, so setting any other port changes its field even
    // while a picture is open.
    if (port == qd.thePort && TeloIsRecordingLegacy()) {
        // The field keeps its old value on this path, so the getters go on returning the opacity
        // from before the recorded change.
        RecordOpacity(back ? (int16_t)kTeloCommentBackOpacity : (int16_t)kTeloCommentOpacity, opacity);
        return;
    }
    if (back)
        port->bkOpacity = opacity;
    else
        port->fgOpacity = opacity;
}

extern "C" {

GrafPort *TeloCreatePortOffscreenScaled(int16_t width, int16_t height, uint16_t depth, int16_t scale)
{
    // The grey codes branch off here. Passed on to CreateOffscreen they would give a plain 8-bit
    // port with the colour tag.
    if (depth == kGrayDownCode)
        return TeloCreatePortOffscreen256GrayScaled(width, height, scale);
    if (depth == kGrayUpCode)
        return TeloCreatePortOffscreen256GrayUpScaled(width, height, scale);
    return CreateOffscreen(width, height, depth, kTeloPlainDevice, scale);
}

GrafPort *TeloCreatePortOffscreen(int16_t width, int16_t height, uint16_t depth)
{
    return TeloCreatePortOffscreenScaled(width, height, depth, (int16_t)TeloGetDefaultBackingScale());
}

GrafPort *TeloCreatePortOffscreen256GrayScaled(int16_t width, int16_t height, int16_t scale)
{
    return CreateOffscreen(width, height, kMinDepth, GrayDevice(kGrayDownCode), scale);
}

GrafPort *TeloCreatePortOffscreen256GrayUpScaled(int16_t width, int16_t height, int16_t scale)
{
    return CreateOffscreen(width, height, kMinDepth, GrayDevice(kGrayUpCode), scale);
}

GrafPort *TeloCreatePortOffscreen256Gray(int16_t width, int16_t height)
{
    return TeloCreatePortOffscreen256GrayScaled(width, height, (int16_t)TeloGetDefaultBackingScale());
}

GrafPort *TeloCreatePortOffscreen256GrayUp(int16_t width, int16_t height)
{
    return TeloCreatePortOffscreen256GrayUpScaled(width, height, (int16_t)TeloGetDefaultBackingScale());
}

int32_t TeloOpenPortOffscreenScaled(GrafPort *port, int16_t width, int16_t height, uint16_t depth, int16_t scale)
{
    // Codes 1 and 2 have no grey meaning on this path: StoredDepth makes both 8 bits on the plain
    // device. Grey ports on a caller's record come from the 256Gray openers.
    OpenOffscreen(port, width, height, depth, kTeloPlainDevice, scale);
    // The result is 1 whether or not pixels were obtained; drawArea[0] tells.
    return 1;
}

int32_t TeloOpenPortOffscreen(GrafPort *port, int16_t width, int16_t height, uint16_t depth)
{
    return TeloOpenPortOffscreenScaled(port, width, height, depth, (int16_t)TeloGetDefaultBackingScale());
}

int32_t TeloOpenPortOffscreen256GrayScaled(GrafPort *port, int16_t width, int16_t height, int16_t scale)
{
    OpenOffscreen(port, width, height, kMinDepth, GrayDevice(kGrayDownCode), scale);
    return 1;
}

int32_t TeloOpenPortOffscreen256GrayUpScaled(GrafPort *port, int16_t width, int16_t height, int16_t scale)
{
    OpenOffscreen(port, width, height, kMinDepth, GrayDevice(kGrayUpCode), scale);
    return 1;
}

int32_t TeloOpenPortOffscreen256Gray(GrafPort *port, int16_t width, int16_t height)
{
    return TeloOpenPortOffscreen256GrayScaled(port, width, height, (int16_t)TeloGetDefaultBackingScale());
}

int32_t TeloOpenPortOffscreen256GrayUp(GrafPort *port, int16_t width, int16_t height)
{
    return TeloOpenPortOffscreen256GrayUpScaled(port, width, height, (int16_t)TeloGetDefaultBackingScale());
}

Boolean TeloAlloueOffscreenPort(GrafPort *port, uint16_t depth)
{
    if (!port)
        return false;
    port->pixelDepth = StoredDepth(depth);
    AllocatePixels(port, (int16_t)(port->portRect.right - port->portRect.left),
                   (int16_t)(port->portRect.bottom - port->portRect.top));
    calcule_portclip();
    return port->drawArea[0] != nullptr;
}

void TeloAllocatePortForDraw(GrafPort *port)
{
    if (!port)
        return;
    GrafPort *saved = qd.thePort;
    // Made current for calcule_portclip below, and undone at the end so the caller sees no change.
    _SetPort(port);
    // An existing buffer is kept, drawing included, so calling this again before each draw does no
    // harm.
    if (!port->drawArea[0]) {
        // Depth 0 means none was chosen and gives 32, whereas StoredDepth would give 8. Depths 1
        // to 7 are raised to 8.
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

void TeloClosePortOffscreenNonAlloue(GrafPort *port)
{
    // Leaves the record's memory to the caller, which suits ports opened on a caller's own record.
    if (port)
        ClosePort(port);
}

void TeloClosePortOffscreen(GrafPort *port)
{
    if (!port)
        return;
    ClosePort(port);
    // Frees the record too, after ClosePort has finished with it. Only ports from the creators
    // belong here, since their record came from NewPtrMemClear.
    DisposePtrMem((Ptr)port);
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

// Each output pointer may be null to skip that value, but the port itself must not be null.
Ptr TeloGetInfoOffscreen(GrafPort *port, Rect *bounds, uint32_t *rowBytes, uint16_t *depth)
{
    if (bounds)
        *bounds = port->portBits.bounds;
    if (rowBytes)
        *rowBytes = port->portBits.rowBytes;
    if (depth)
        *depth = port->pixelDepth;
    // A base address of 1 is a marker, not memory: the pixels then start at originPixel.
    return port->portBits.baseAddr == (Ptr)1 ? port->originPixel : port->portBits.baseAddr;
}

Boolean TeloIsOffscreen(const void *bits)
{
    return ((const BitMap *)bits)->baseAddr == (Ptr)1;
}

Ptr TeloGetPtrDataOffscreen(const void *bits)
{
    // A marked bitmap holds no usable address, so its port is found from bits and asked for the
    // first pixel.
    if (TeloIsOffscreen(bits))
        return TeloPortOfBits(bits)->originPixel;
    return ((const BitMap *)bits)->baseAddr;
}

uint32_t TeloGetRowbytesOffscreen(const void *bits)
{
    return ((const BitMap *)bits)->rowBytes;
}

void TeloGetPortRectOffscreen(GrafPort *port, Rect *rect)
{
    if (port && rect)
        *rect = port->portRect;
}

Ptr TeloGetBufferOffscreen(GrafPort *port)
{
    return port ? port->pixelBuffer : nullptr;
}

uint32_t TeloGetRowBytesPort(GrafPort *port)
{
    return port ? port->portBits.rowBytes : 0;
}

int16_t TeloGetPortPhysicalWidth(GrafPort *port)
{
    // Width of the whole buffer in points, margins included: 600 pixels at scale 2 give 300. The
    // port must not be null.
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
    // Without the scratch region rgn is returned untouched, not limited.
    if (!sLimitRgn)
        return;
    if (port->systemDrawFlag) {
        // The whole buffer, margins included, under the port's own clip.
        _CopyRgn(port->clipRgn, rgn);
        _SetRectRgn(sLimitRgn, 0, 0, TeloGetPortPhysicalWidth(port), TeloGetPortPhysicalHeight(port));
    } else {
        // Only the size of the port rectangle counts: one from (10, 20) to (110, 70) gives a limit
        // from (0, 0) to (100, 50). Unlike the branch above, this one keeps what the caller put in
        // rgn.
        _SetRectRgn(sLimitRgn, 0, 0, (int16_t)(port->portRect.right - port->portRect.left),
                    (int16_t)(port->portRect.bottom - port->portRect.top));
    }
    SectRgn(rgn, sLimitRgn, rgn);
}

uint8_t TeloSetSystemDrawFlag(GrafPort *port, uint8_t flag)
{
    if (!port)
        return 0;
    uint8_t was = port->systemDrawFlag;
    // Flags are compared as on or off, so a repeated request does not adjust the base twice. The
    // old value is returned so that a caller can restore it.
    if ((flag != 0) == (was != 0))
        return was;
    TeloAdjustPortBaseForMargins(port, flag);
    return was;
}

void TeloSetSystemMargins(GrafPort *port, const Rect *margins)
{
    if (!port || !margins)
        return;
    const Rect m = *margins;
    if (port->drawArea[0]) {
        // The resize works on the whole buffer, so system-draw mode is switched on for its
        // duration if it was off.
        uint8_t wasOn = port->systemDrawFlag;
        if (!wasOn)
            TeloAdjustPortBaseForMargins(port, 1);
        const Rect old = port->frameMargins;
        int32_t scale = TeloGetPortBackingScale(port);
        // The buffer grows by the change in margins, not by the margins themselves. With 600
        // pixels at scale 2, old side margins of 5 and new ones of 8, the width is 300 + 16 - 10 =
        // 306 points, and the left difference passed on is 3.
        int16_t w = (int16_t)(port->pixelWidth / scale + (m.left + m.right - old.left - old.right));
        int16_t h = (int16_t)(port->pixelHeight / scale + (m.top + m.bottom - old.top - old.bottom));
        StartMemoryCriticalSection();
        TeloPortSize(port, w, h, (int16_t)(m.left - old.left), (int16_t)(m.top - old.top), false);
        EndMemoryCriticalSection();
        port->portRect.right = (int16_t)(port->portRect.left + w);
        port->portRect.bottom = (int16_t)(port->portRect.top + h);
        port->portBits.bounds.right = (int16_t)(port->portBits.bounds.left + w);
        port->portBits.bounds.bottom = (int16_t)(port->portBits.bounds.top + h);
        // Must be stored before the mode is switched back, because that call gets only the port
        // and has to find the new margins there.
        port->frameMargins = m;
        if (!wasOn)
            TeloAdjustPortBaseForMargins(port, 0);
        calcule_portclip();
    }
    // For a port without pixels this is the only effect: the margins are noted and nothing is
    // resized.
    port->frameMargins = m;
}

void TeloInitMargins(GrafPort *port)
{
    // The frame around a window's content: what its structure region
    // covers beyond the content rectangle, both in global coordinates.
    WindowPtr w = (WindowPtr)port;
    // Ports that are not existing windows, such as offscreens, keep their margins.
    if (!port || !telo_existe_fen(w) || !w->strucRgn || !*w->strucRgn)
        return;
    Rect content = port->portRect;
    // Moves the content rectangle to its global position without changing its size. Content 100 to
    // 400 across inside a frame 95 to 405 then gives left and right margins of 5.
    _OffsetRect(&content, (int16_t)(port->globalPosition.h - content.left),
                (int16_t)(port->globalPosition.v - content.top));
    const Rect frame = (*w->strucRgn)->rgnBBox;
    Rect m;
    m.top = (int16_t)(content.top - frame.top);
    m.left = (int16_t)(content.left - frame.left);
    m.bottom = (int16_t)(frame.bottom - content.bottom);
    m.right = (int16_t)(frame.right - content.right);
    TeloSetSystemMargins(port, &m);
}

void TeloSetPortOpacity(GrafPort *port, uint16_t opacity)
{
    SetOpacityField(port, opacity, false);
}

uint16_t TeloGetPortOpacity(GrafPort *port)
{
    // A null port reads as opaque, so callers need no check of their own.
    return port ? port->fgOpacity : (uint16_t)kTeloOpaque;
}

void TeloSetOpacity(uint16_t opacity)
{
    SetOpacityField(qd.thePort, opacity, false);
}

uint16_t TeloGetOpacity(void)
{
    return TeloGetPortOpacity(qd.thePort);
}

void TeloSetPortBackOpacity(GrafPort *port, uint16_t opacity)
{
    SetOpacityField(port, opacity, true);
}

uint16_t TeloGetPortBackOpacity(GrafPort *port)
{
    return port ? port->bkOpacity : (uint16_t)kTeloOpaque;
}

void TeloSetBackOpacity(uint16_t opacity)
{
    SetOpacityField(qd.thePort, opacity, true);
}

uint16_t TeloGetBackOpacity(void)
{
    return TeloGetPortBackOpacity(qd.thePort);
}

void CheckPort(GrafPort *port)
{
    if (port)
        TeloErreur("CheckPort");
}

} // extern "C"
