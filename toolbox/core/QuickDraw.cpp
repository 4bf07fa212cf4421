// Ports, the drawing globals and the effective clip. Main thread only: qd,
// TeloRgnClip and the rasteriser caches are unguarded globals. A port owns
// its visRgn and clipRgn from OpenPort to ClosePort; the effective clip
// belongs to whichever port is current and is rebuilt lazily.
#include "QuickDraw.h"

#include "ColorManager.h"
#include "Memory.h"
#include "PortText.h"
#include "WinterSysPort.h"

#include <string.h>

extern "C" {

// Sets up, switches and tears down drawing ports, and works out the clip that drawing uses. A port
// starts as a copy of the TeloFrameGrafPort template, gets its own regions and platform data, and
// is left as the current port in qd.thePort. Most calls then act on that current port and return
// early when there is none. Changes to its regions, size or origin only raise a stale flag through
// calcule_portclip; TeloRecalculeRgnClipPort later intersects the two regions and shifts the
// result into buffer coordinates. While a legacy picture is being recorded, clip and origin calls
// are also written to it.
QDGlobals qd = {
    nullptr,
    1,
    {},
    {},
    {{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}},
    {{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}},
    {{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}},
    {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {{0, 0, 0, 0, 0, 0, 0, 0}},
};
GrafPort TeloFrameGrafPort;
RgnHandle TeloRgnClip = nullptr;
// Non-zero means TeloRgnClip is stale. It starts at 1 so that the first recalculation builds the
// region.
uint8_t TeloIsRecalculeRgnClip = 1;
// Starts at the value of kFirstUncachedRow, which is stored again whenever this code rewrites
// TeloRgnClip.
int16_t premLigneSeg = 32766;
uint16_t patChanged = 1;
Rect rect_defaut;
RgnHandle rgnDesk = nullptr;
Handle telo_Kchr = nullptr;
int16_t TeloIdClavier = 0;
TeloKeyState telo_KeyState = {0, 0, 255};
TeloMouseReader vect_mouse = nullptr;

} // extern "C"

enum {
    kTagPort = TELO_FOURCC('A', 'c', 'A', '1'),
    kFirstUncachedRow = 32766
};

// While this is 0, calcule_portclip leaves the stale flag alone, so port and region changes no
// longer cause a rebuild.
static uint8_t sComputeClip = 1;
// These switches are process-wide, not per port. Smoothing and the cache start on, dithering
// starts off.
static uint8_t sCopyBitsSmoothing = 1;
static uint8_t sCopyBitsCache = 1;
static uint8_t sDithering = 0;
// Fractional text positioning given to new ports; the text layer owns the
// setting, the port layer only copies it.

static void RecordLegacy(int16_t opcode, const void *data, int32_t length)
{
    if (TeloIsRecordingLegacy())
        RecordPictAction(opcode, data, length);
}

static void RecordClip(RgnHandle rgn)
{
    // The region record is written as it lies in memory, and its own rgnSize gives the byte count.
    if (rgn && *rgn && TeloIsRecordingLegacy())
        RecordPictAction(kTeloPicClip, *rgn, (*rgn)->rgnSize);
}

// Both regions must already exist. Their handles are saved around the memcpy, which would
// otherwise replace them with those of the template. The port is left as the current one.
static void InitPortDefaults(GrafPtr port, int16_t scale)
{
    RgnHandle vis = port->visRgn, clip = port->clipRgn;
    memcpy(port, &TeloFrameGrafPort, sizeof *port);
    port->visRgn = vis;
    port->clipRgn = clip;
    // Handles of the template are the frame port's own: never share them.
    port->picSave = nullptr;
    // TeloClosePort disposes these two handles, so a copied value would be freed with this port
    // while the template still held it.
    port->pnPixPat = nullptr;
    port->bkPixPat = nullptr;
    port->rgnUnderConstruction = nullptr;
    TeloInitPortWithScale(port, scale);

    RectRgn(port->visRgn, &TeloFrameGrafPort.portRect);
    _SetRectRgn(port->clipRgn, -kTeloWideOpen, -kTeloWideOpen, kTeloWideOpen, kTeloWideOpen);
    // The port must be current before ForeColor and BackColor, which take no port argument.
    // _SetPort returns at once for a port that is already current, so in that case the clip is
    // marked stale by hand.
    if (qd.thePort != port)
        _SetPort(port);
    else
        calcule_portclip();

    // The pen size is held as integers and as floats, and both must be set together.
    port->pnSize.h = port->pnSize.v = 1;
    port->fPnSizeH = port->fPnSizeV = 1.0f;
    port->pnMode = kTeloPatCopy;
    port->pnPat = qd.black;
    port->pnVis = 0;
    port->fgOpacity = kTeloOpaque;
    port->txAngle = 0.0f;

    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    if (!TeloColorTablesReady()) {
        // Before the Color Manager starts, the constants still mean black
        // on white.
        RGBColor black = {0, 0, 0}, white = {0xFFFF, 0xFFFF, 0xFFFF};
        port->rgbFgColor = black;
        port->rgbBkColor = white;
    }
    // Stored after the colour calls, so both opacities end at 255 whatever those calls leave
    // behind.
    port->fgOpacity = port->bkOpacity = kTeloOpaque;
}

// The size test comes first because only a region of the minimum size is fully described by its
// bounding box; a complex region can have the same box and a different shape.
static bool RegionIsRect(RgnHandle rgn, const Rect *r)
{
    return rgn && *rgn && (*rgn)->rgnSize == kTeloRgnRectSize && _EqualRect(&(*rgn)->rgnBBox, r);
}

extern "C" {

void OpenPort(GrafPtr port)
{
    OpenPortWithScale(port, TeloGetDefaultBackingScale());
}

void OpenPortWithScale(GrafPtr port, int16_t scale)
{
    port->visRgn = NewRgn();
    port->clipRgn = NewRgn();
    InitPortDefaults(port, scale);
}

// Resets a port that has already been opened: it reuses the existing region handles and allocates
// none.
void InitPort(GrafPtr port)
{
    InitPortDefaults(port, TeloGetDefaultBackingScale());
}

GrafPtr CreateNewPort(void)
{
    // On allocation failure the result is null and the current port stays as it was.
    GrafPtr port = (GrafPtr)NewPtrMemClear(sizeof(GrafPort), kTagPort);
    if (port)
        OpenPort(port);
    return port;
}

// Only for ports whose record is its own heap block, as CreateNewPort makes them. A port embedded
// in a larger record must go through ClosePort, since freeing its address would be wrong.
void DisposePort(GrafPtr port)
{
    if (!port)
        return;
    ClosePort(port);
    DisposePtrMem((Ptr)port);
}

void ClosePort(GrafPtr port)
{
    if (!port)
        return;
    DisposeRgn(port->visRgn);
    DisposeRgn(port->clipRgn);
    port->visRgn = port->clipRgn = nullptr;
    // Clearing the current port makes later calls return early instead of drawing into a closed
    // one.
    if (qd.thePort == port)
        qd.thePort = nullptr;
    TeloClosePort(port);
}

void _SetPort(GrafPtr port)
{
    if (qd.thePort == port)
        return;
    qd.thePort = port;
    TeloWindowsSetPort(port);
    if (port) {
        // The new port brings its own pen pattern, so the flag is raised, as SetPenState does
        // after replacing one.
        patChanged = 1;
        calcule_portclip();
    }
}

void GetPort(GrafPtr *port)
{
    *port = qd.thePort;
}

// Keeps the top left corner and moves the other two edges: with left at 10, a width of 100 puts
// right at 110. The visible region is reset to the whole port rectangle, so any narrower one is
// lost, while clipRgn is untouched.
void PortSize(int16_t width, int16_t height)
{
    GrafPtr port = qd.thePort;
    if (!port)
        return;
    port->portRect.right = (int16_t)(port->portRect.left + width);
    port->portRect.bottom = (int16_t)(port->portRect.top + height);
    RectRgn(port->visRgn, &port->portRect);
    port->portBits.bounds.right = (int16_t)(port->portBits.bounds.left + width);
    port->portBits.bounds.bottom = (int16_t)(port->portBits.bounds.top + height);
    TeloPortSize(port, width, height, 0, 0, 0);
    calcule_portclip();
}

// Renumbers the coordinates without moving pixels. Going from left 0 to h = 20 adds 20 to
// portRect, the bitmap bounds and both regions; the rebuild of the effective clip subtracts
// bounds.left again, so the same buffer pixels stay reachable.
void SetOrigin(int16_t h, int16_t v)
{
    GrafPtr port = qd.thePort;
    if (!port)
        return;
    int16_t dh = (int16_t)(h - port->portRect.left), dv = (int16_t)(v - port->portRect.top);
    if (dh != 0 || dv != 0) {
        _OffsetRect(&port->portRect, dh, dv);
        _OffsetRect(&port->portBits.bounds, dh, dv);
        _OffsetRgn(port->visRgn, dh, dv);
        _OffsetRgn(port->clipRgn, dh, dv);
    }
    calcule_portclip();
    // The requested origin is recorded even when it equals the present one.
    int16_t hv[2] = {h, v};
    RecordLegacy(kTeloPicOrigin, hv, sizeof hv);
}

// The clip need not be marked stale, because it is relative to the bitmap bounds and not to the
// global position.
void MovePortTo(int16_t h, int16_t v)
{
    if (!qd.thePort)
        return;
    qd.thePort->globalPosition.h = h;
    qd.thePort->globalPosition.v = v;
}

// An unchanged rectangle is neither stored nor recorded, whereas SetClip records even an unchanged
// clip.
void ClipRect(const Rect *r)
{
    GrafPtr port = qd.thePort;
    if (!port || RegionIsRect(port->clipRgn, r))
        return;
    RectRgn(port->clipRgn, r);
    RecordClip(port->clipRgn);
    calcule_portclip();
}

// Takes a global rectangle: left 100, top 50, right 400, bottom 250 places the port at (100, 50)
// with a size of 300 by 200 and opens its clip wide. rect_defaut is updated even when no port is
// current.
void fixe_fenetre_abs(const Rect *r)
{
    Rect wide = {-kTeloWideOpen, -kTeloWideOpen, kTeloWideOpen, kTeloWideOpen};
    MovePortTo(r->left, r->top);
    PortSize((int16_t)(r->right - r->left), (int16_t)(r->bottom - r->top));
    ClipRect(&wide);
    rect_defaut = *r;
}

void GlobalToLocal(Point *pt)
{
    GrafPtr port = qd.thePort;
    if (!port)
        return;
    // With portRect.left at 20 and the port at global 100, global 130 becomes 130 + 20 - 100 = 50.
    // LocalToGlobal is the exact inverse.
    pt->h = (int16_t)(pt->h + port->portRect.left - port->globalPosition.h);
    pt->v = (int16_t)(pt->v + port->portRect.top - port->globalPosition.v);
}

void LocalToGlobal(Point *pt)
{
    GrafPtr port = qd.thePort;
    if (!port)
        return;
    pt->h = (int16_t)(pt->h - port->portRect.left + port->globalPosition.h);
    pt->v = (int16_t)(pt->v - port->portRect.top + port->globalPosition.v);
}

void GlobalToLocalRect(Rect *r)
{
    // Point stores the vertical coordinate first, hence top before left here, while _SetRect takes
    // the horizontal one first.
    Point tl = {r->top, r->left}, br = {r->bottom, r->right};
    GlobalToLocal(&tl);
    GlobalToLocal(&br);
    _SetRect(r, tl.h, tl.v, br.h, br.v);
}

void TeloInitPort(GrafPtr port)
{
    TeloInitPortWithScale(port, TeloGetDefaultBackingScale());
}

void TeloInitPortWithScale(GrafPtr port, int16_t scale)
{
    port->portBits.backingScale = (uint16_t)scale;
    // The value 1 is not an address and must never be dereferenced.
    port->portBits.baseAddr = (Ptr)1; // pixels are reached through the platform data
    port->drawArea[0] = port->drawArea[1] = nullptr;
    memset(port->platformFields2, 0, sizeof port->platformFields2);
    port->pixelBuffer = nullptr;
    port->pixelWidth = port->pixelHeight = 0;
    port->originPixel = nullptr;
    port->globalPosition.h = port->globalPosition.v = 0;
    port->translucencyData = nullptr;
    port->opacityInAlpha = 0;
    port->dirtyRects[0] = TeloFrameGrafPort.portRect;
    port->preciseText = TeloGetDefaultTextPrecise();
    // Comes last, so the platform code sees the backing scale and the cleared pixel fields.
    SystemDependantInitPortData(port);
}

void TeloDisposePortData(GrafPtr port)
{
    SystemDependantFreePortData(port);
}

// Leaves visRgn and clipRgn alone; ClosePort has already released them.
void TeloClosePort(GrafPtr port)
{
    DisposePixPat(port->pnPixPat);
    DisposePixPat(port->bkPixPat);
    port->pnPixPat = port->bkPixPat = nullptr;
    TeloDisposePortData(port);
    port->translucencyData = nullptr;
    port->opacityInAlpha = 0;
}

void GetPenState(PenState *s)
{
    // With no current port the caller gets an all-zero state, pen size included.
    memset(s, 0, sizeof *s);
    GrafPtr port = qd.thePort;
    if (!port)
        return;
    s->pnLoc = port->pnLoc;
    s->pnSize = port->pnSize;
    s->pnMode = port->pnMode;
    s->pnPat = port->pnPat;
    s->fPnLocH = port->fPnLocH;
    s->fPnLocV = port->fPnLocV;
    s->fPnSizeH = port->fPnSizeH;
    s->fPnSizeV = port->fPnSizeV;
    s->lineCap = port->lineCap;
    s->rgbFgColor = port->rgbFgColor;
    s->fgOpacity = port->fgOpacity;
    s->rgbBkColor = port->rgbBkColor;
    s->bkOpacity = port->bkOpacity;
}

// Writes the port fields directly, so nothing reaches a picture being recorded. Pixel patterns are
// not part of PenState and keep their present value.
void SetPenState(const PenState *s)
{
    GrafPtr port = qd.thePort;
    if (!port)
        return;
    port->pnLoc = s->pnLoc;
    port->pnSize = s->pnSize;
    port->pnMode = s->pnMode;
    port->pnPat = s->pnPat;
    port->fPnLocH = s->fPnLocH;
    port->fPnLocV = s->fPnLocV;
    port->fPnSizeH = s->fPnSizeH;
    port->fPnSizeV = s->fPnSizeV;
    port->lineCap = s->lineCap;
    port->rgbFgColor = s->rgbFgColor;
    port->fgOpacity = s->fgOpacity;
    port->rgbBkColor = s->rgbBkColor;
    port->bkOpacity = s->bkOpacity;
    patChanged = 1;
}

void SetClip(RgnHandle rgn)
{
    GrafPtr port = qd.thePort;
    if (!port || !rgn || !*rgn)
        return;
    // The copy is skipped only when both the new and the present clip are the same plain
    // rectangle.
    if (!((*rgn)->rgnSize == kTeloRgnRectSize && RegionIsRect(port->clipRgn, &(*rgn)->rgnBBox))) {
        _CopyRgn(rgn, port->clipRgn);
        calcule_portclip();
    }
    RecordClip(port->clipRgn);
}

void GetClip(RgnHandle rgn)
{
    if (qd.thePort)
        _CopyRgn(qd.thePort->clipRgn, rgn);
}

void calcule_portclip(void)
{
    if (sComputeClip)
        TeloIsRecalculeRgnClip = 1;
}

// Switching off also clears the stale flag, which freezes TeloRgnClip as it stands; switching on
// forces a rebuild at the next recalculation.
void TeloEnableComputeClip(Boolean on)
{
    sComputeClip = on ? 1 : 0;
    TeloIsRecalculeRgnClip = sComputeClip;
}

// Replaces the effective clip directly, in buffer coordinates, and marks it current. It lasts
// until the next calcule_portclip, or longer while clip computing is disabled.
void SetTeloRgnClip(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    if (!TeloRgnClip)
        TeloRgnClip = NewRgn();
    _SetRectRgn(TeloRgnClip, left, top, right, bottom);
    TeloIsRecalculeRgnClip = 0;
    premLigneSeg = kFirstUncachedRow;
}

void TeloRecalculeRgnClipPort(GrafPtr port)
{
    if (!TeloIsRecalculeRgnClip || !port)
        return;
    if (!TeloRgnClip)
        TeloRgnClip = NewRgn();
    // Returns with the stale flag still set, so a later call tries the allocation again.
    if (!TeloRgnClip)
        return; // a null effective clip draws nothing
    TeloIsRecalculeRgnClip = 0;
    SectRgn(port->visRgn, port->clipRgn, TeloRgnClip);
    // Turns port coordinates into buffer coordinates: with bounds.left at 20, a clip from 20 to
    // 120 becomes 0 to 100.
    _OffsetRgn(TeloRgnClip, (int16_t)-port->portBits.bounds.left, (int16_t)-port->portBits.bounds.top);
    TeloCompleteRgnClipPort(port, TeloRgnClip);
    premLigneSeg = kFirstUncachedRow;
}

void TeloRecalculeRgnClip(void)
{
    TeloRecalculeRgnClipPort(qd.thePort);
}

void TeloSetCopyBitsSmoothing(Boolean on)
{
    sCopyBitsSmoothing = on;
}

Boolean TeloGetCopyBitsSmoothing(void)
{
    return sCopyBitsSmoothing;
}

void TeloSetCopyBitsCache(Boolean on)
{
    sCopyBitsCache = on;
}

Boolean TeloGetCopyBitsCache(void)
{
    return sCopyBitsCache;
}

void TeloSetDithering(Boolean on)
{
    sDithering = on;
}

Boolean TeloGetDithering(void)
{
    return sDithering;
}

// This and the next four text getters need a non-null port; GetPortSpExtra accepts null and
// returns 0.
uint16_t GetPortTextFont(GrafPtr port)
{
    return port->txFont;
}

uint8_t GetPortTextFace(GrafPtr port)
{
    return port->txFace;
}

uint16_t GetPortTextMode(GrafPtr port)
{
    return port->txMode;
}

float GetPortTextSize(GrafPtr port)
{
    return port->txSize;
}

uint16_t GetPortTextAttrib(GrafPtr port)
{
    return port->txAttrib;
}

uint32_t GetPortSpExtra(GrafPtr port)
{
    return port ? port->spExtra : 0;
}

// A null port gives an empty rectangle here, while GetPortBoundsWithMargins leaves the caller's
// rectangle untouched.
Rect *GetPortBounds(GrafPtr port, Rect *r)
{
    if (port)
        *r = port->portRect;
    else
        _SetRect(r, 0, 0, 0, 0);
    return r;
}

void GetPortBoundsWithMargins(GrafPtr port, Rect *r)
{
    if (!port)
        return;
    *r = port->portRect;
    if (!port->systemDrawFlag)
        return;
    r->top = (int16_t)(r->top + port->frameMargins.top);
    r->left = (int16_t)(r->left - port->frameMargins.left);
    r->bottom = (int16_t)(r->bottom - port->frameMargins.bottom);
    r->right = (int16_t)(r->right - port->frameMargins.right);
}

void GetRegionBounds(RgnHandle rgn, Rect *r)
{
    if (rgn && *rgn)
        *r = (*rgn)->rgnBBox;
}

GrafPtr GetQDGlobalsThePort(void)
{
    return qd.thePort;
}

BitMap *GetQDGlobalsScreenBits(BitMap *bm)
{
    *bm = qd.screenBits;
    return bm;
}

Cursor *GetQDGlobalsArrow(Cursor *c)
{
    *c = qd.arrow;
    return c;
}

uint32_t GetQDGlobalsRandomSeed(void)
{
    return qd.randSeed;
}

void SetQDGlobalsRandomSeed(uint32_t n)
{
    qd.randSeed = n;
}

Boolean IsPortPictureBeingDefined(GrafPtr port)
{
    return port && port->picSave != nullptr;
}

void GetPortPenLocation(GrafPtr port, Point *pt)
{
    if (port)
        *pt = port->pnLoc;
}

int16_t GetPortPenMode(GrafPtr port)
{
    return port ? port->pnMode : 0;
}

void GetPortPenSize(GrafPtr port, Point *pt)
{
    if (port)
        *pt = port->pnSize;
}

void GetPortForeColor(GrafPtr port, RGBColor *c)
{
    if (port)
        *c = port->rgbFgColor;
}

void GetPortBackColor(GrafPtr port, RGBColor *c)
{
    if (port)
        *c = port->rgbBkColor;
}

void GetPortVisibleRegion(GrafPtr port, RgnHandle rgn)
{
    if (port)
        _CopyRgn(port->visRgn, rgn);
}

void GetPortClipRegion(GrafPtr port, RgnHandle rgn)
{
    if (port)
        _CopyRgn(port->clipRgn, rgn);
}

void SetPortVisibleRegion(GrafPtr port, RgnHandle rgn)
{
    if (!port)
        return;
    _CopyRgn(rgn, port->visRgn);
    // A port that is not current needs no mark, because _SetPort marks the clip stale when it
    // becomes current.
    if (port == qd.thePort)
        calcule_portclip();
}

// Goes through SetClip, which works on the current port, so the port is switched in and the former
// one restored afterwards.
void SetPortClipRegion(GrafPtr port, RgnHandle rgn)
{
    GrafPtr saved = qd.thePort;
    _SetPort(port);
    SetClip(rgn);
    _SetPort(saved);
}

int16_t GetPixDepth(const PixMap *pm)
{
    // The flag is tested first because a plain BitMap ends before pixelSize; without the flag the
    // depth is 1.
    return pm->pixMapFlag ? (int16_t)pm->pixelSize : 1;
}

Boolean IsPortColor(GrafPtr port)
{
    return port->portBits.pixMapFlag != 0;
}

PixMap *GetPortPixMap(GrafPtr port)
{
    return (PixMap *)&port->portBits;
}

BitMap *GetPortBitMapForCopyBits(GrafPtr port)
{
    return &port->portBits;
}

Boolean TeloIsColorPort(GrafPtr port)
{
    return port->colrBit != 0;
}

void GetPen(Point *pt)
{
    if (qd.thePort)
        *pt = qd.thePort->pnLoc;
}

void FGetPen(FPoint *p)
{
    if (!qd.thePort)
        return;
    p->x = qd.thePort->fPnLocH;
    p->y = qd.thePort->fPnLocV;
}

// Needs both an open picture and legacyQD on the current port; otherwise RecordLegacy and
// RecordClip write nothing.
Boolean TeloIsRecordingLegacy(void)
{
    return qd.thePort && qd.thePort->picSave && qd.thePort->legacyQD;
}

} // extern "C"
