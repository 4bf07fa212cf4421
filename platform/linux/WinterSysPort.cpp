// Port pixels: each port's backing store is one WinterDrawArea, referenced
// by both platform-data pointers of the port. The frame port's pixels are
// the main window's draw area and are rebuilt by the main window code.
#include "WinterSysPort.h"
#include "WinterSysFiles.h"

#include "BackingScale.h"
#include "ColorManager.h"
#include "ColorPicker.h"
#include "Memory.h"
#include "Paths.h"
#include "PngCodec.h"
#include "OffscreenPixels.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "TeloSVGRead.h"
#include "UTFText.h"
#include "Winter/GraphicFiles/GraphicFiles.h"
#include "WinterSysFonts.h"
#include "WinterSysMDI.h"
#include "WinterSysStubs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

enum {
    kTagImageHandle = TELO_FOURCC('w', 'i', 'n', 't'),
    kTagRgbaFile = TELO_FOURCC('w', 'm', 'i', '2'),
    kTagRgbaHandle = TELO_FOURCC('w', 'm', 'i', '1'),
    kQualityStep = 50
};

static const char kCaptureComment[] = "Screen Capture Zelvor 2018";
static const int32_t kBlackColor = 33, kWhiteColor = 30;

// The master pointers of the ports' pixel-map handles: one per port that
// was asked for it, pointed at its portBits on every request (a port copied
// by record keeps a master pointer that named the other port), and
// forgotten when the port's platform data go.
static std::unordered_map<const GrafPort *, PixMap *> gPixMapMasters;

extern "C" {

void TeloPortSize(GrafPort *port, int16_t width, int16_t height, int16_t copyX, int16_t copyY, Boolean force)
{
    if (!port)
        return;
    if (port == &TeloFrameGrafPort) {
        WinterMDIResize(width, height);
        return;
    }
    int32_t w = width, h = height;
    if (!port->systemDrawFlag) {
        w += port->frameMargins.left + port->frameMargins.right;
        h += port->frameMargins.top + port->frameMargins.bottom;
    }
    int32_t scale = TeloGetPortBackingScale(port);
    if (!force) {
        if (!port->drawArea[0])
            return;
        if (port->pixelWidth / scale == w && port->pixelHeight / scale == h)
            return;
    }
    if (port->pixelDepth == 24)
        port->pixelDepth = 32;
    void *platform[2] = {nullptr, nullptr};
    Ptr pixels = nullptr;
    int32_t rowBytes = 0;
    if (!TeloAlloueOffscreenFilled(port->device, w, h, scale, port->pixelDepth, 0xFF, &pixels, platform, &rowBytes))
        return; // too wide or out of memory: the port keeps what it had
    WinterDrawArea *area = (WinterDrawArea *)platform[0];
    if (port->drawArea[0]) {
        WinterCopyDrawArea((WinterDrawArea *)port->drawArea[0], 0, 0, w, h, area, copyX, copyY, kWinterOpaque);
        TeloDisposePortData(port);
    }
    int32_t marginBytes = port->pixelDepth == 32 ? 4 : port->pixelDepth / 8;
    port->pixelBuffer = pixels;
    if (port->systemDrawFlag)
        port->originPixel = pixels;
    else
        port->originPixel = pixels + (size_t)scale * rowBytes * port->frameMargins.top +
                            (size_t)port->frameMargins.left * marginBytes * scale;
    port->portBits.rowBytes = (uint32_t)rowBytes;
    port->portBits.pixMapFlag = port->pixelDepth > 1 ? 1 : 0;
    port->drawArea[0] = port->drawArea[1] = area;
    memset(port->platformFields2, 0, sizeof port->platformFields2);
    port->pixelWidth = (int16_t)(w * scale);
    port->pixelHeight = (int16_t)(h * scale);
    TeloAllocateTranslucentData(port);
}

void SystemDependantInitPortData(GrafPort *port)
{
    // No face chosen yet, no clipped text.
    if (port)
        memset(WinterPortFonts(port), 0, sizeof(WinterPortFontState));
}

void SystemDependantFreePortData(GrafPort *port)
{
    if (!port || port == &TeloFrameGrafPort)
        return;
    WinterSysDisposeExtraPortData(port);
    gPixMapMasters.erase(port);
    WinterDisposeDrawArea((WinterDrawArea *)port->drawArea[0]);
    port->drawArea[0] = port->drawArea[1] = nullptr;
    port->pixelBuffer = nullptr;
    port->originPixel = nullptr;
}

void SystemDependantCopyPortData(GrafPort *dst, const GrafPort *src)
{
    if (!dst || !src)
        return;
    memcpy(dst->platformFields1, src->platformFields1, sizeof dst->platformFields1);
    WinterSysRetainFace(WinterPortFonts(dst)->face); // the copy holds its own reference
    dst->drawArea[0] = src->drawArea[0];
    dst->drawArea[1] = src->drawArea[1];
    memcpy(dst->platformFields2, src->platformFields2, sizeof dst->platformFields2);
    dst->pixelBuffer = src->pixelBuffer;
    dst->pixelWidth = src->pixelWidth;
    dst->pixelHeight = src->pixelHeight;
    dst->originPixel = src->originPixel;
    memcpy(dst->platformFields3, src->platformFields3, sizeof dst->platformFields3);
}

PixMap **TeloGetGWorldPixMap(GrafPort *port)
{
    if (!port)
        return nullptr;
    PixMap *&master = gPixMapMasters[port];
    master = (PixMap *)&port->portBits;
    return &master;
}

Ptr TeloGetPixBaseAddr(PixMap **pixMap)
{
    if (!pixMap || !*pixMap)
        return nullptr;
    if (TeloIsOffscreen(*pixMap))
        return TeloGetPtrDataOffscreen(*pixMap);
    return (*pixMap)->baseAddr;
}

// The offscreen's pixels as RGBA rows (alpha 255 without an opacity
// plane), in a block of `tag`; null when it has no 32-bit pixels.
static uint8_t *OffscreenRGBA(GrafPort *offscreen, OSType tag, int32_t *w, int32_t *h)
{
    uint32_t rowBytes = 0;
    uint16_t depth = 0;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(offscreen, nullptr, &rowBytes, &depth);
    int32_t scale = TeloGetPortBackingScale(offscreen);
    *w = (offscreen->portRect.right - offscreen->portRect.left) * scale;
    *h = (offscreen->portRect.bottom - offscreen->portRect.top) * scale;
    if (!base || depth != 32 || *w <= 0 || *h <= 0 || (int64_t)*w * 4 > (int64_t)rowBytes)
        return nullptr;
    uint8_t *rgba = (uint8_t *)NewPtrMem((Size)*w * *h * 4, tag);
    if (!rgba)
        return nullptr;
    bool opacity = offscreen->opacityInAlpha != 0;
    uint8_t *d = rgba;
    for (int32_t y = 0; y < *h; y++) {
        const uint8_t *s = base + (size_t)y * rowBytes;
        for (int32_t x = 0; x < *w; x++, s += 4, d += 4) {
            d[0] = s[2], d[1] = s[1], d[2] = s[0];
            d[3] = opacity ? s[3] : 255;
        }
    }
    return rgba;
}

static void *EncodeOffscreen(const char *type, GrafPort *offscreen, int16_t dpi, int32_t quality, OSType tag,
                             int32_t *size)
{
    *size = 0;
    int32_t w = 0, h = 0;
    uint8_t *rgba = offscreen ? OffscreenRGBA(offscreen, tag, &w, &h) : nullptr;
    if (!rgba)
        return nullptr;
    // GIF is not among the glue's four types; it has its own writer.
    void *encoded = type && strcmp(type, "gif") == 0 ? GrRawDataToGif(rgba, w, h, size)
                                                      : GrRawDataToImage(rgba, w, h, type, dpi, quality * kQualityStep, size);
    DisposePtrMem((Ptr)rgba);
    return encoded;
}

int32_t SystemDependantCvtOffscreenToImage(const char *type, GrafPort *offscreen, int16_t dpi, FILE *file,
                                           int32_t quality)
{
    int32_t size = 0;
    void *encoded = EncodeOffscreen(type, offscreen, dpi, quality, kTagRgbaFile, &size);
    if (!encoded)
        return 0;
    bool written = file && fwrite(encoded, 1, (size_t)size, file) == (size_t)size;
    GrDisposeData(encoded);
    return written ? 1 : 0;
}

Handle SystemDependantCvtOffscreenToHandle(const char *type, GrafPort *offscreen, int16_t dpi, int32_t quality)
{
    int32_t size = 0;
    void *encoded = EncodeOffscreen(type, offscreen, dpi, quality, kTagRgbaHandle, &size);
    if (!encoded)
        return nullptr;
    Handle h = NewHandleMem(size, kTagImageHandle);
    if (h)
        memcpy(*h, encoded, (size_t)size);
    GrDisposeData(encoded);
    return h;
}

int32_t SystemDependantCvtPictToImage(const char *type, Handle picture, const Rect *frame, const Rect *pictureFrame,
                                      int16_t dpi, FILE *file, int32_t quality)
{
    if (!picture || !*picture || !frame || !pictureFrame || !file)
        return 0;
    Rect page = *frame, drawn = *pictureFrame;
    _OffsetRect(&drawn, (int16_t)-page.left, (int16_t)-page.top);
    _OffsetRect(&page, (int16_t)-page.left, (int16_t)-page.top);
    if (page.right <= 0 || page.bottom <= 0)
        return 0;
    Offscreen *off = OffscreenCreate(&page);
    if (!off)
        return 0;
    GrafPort *saved = qd.thePort;
    _SetPort(off);
    BackPat(&qd.white);
    ForeColor(kBlackColor);
    BackColor(kWhiteColor);
    EraseRect(&page);
    DrawUTFPicture(picture, &drawn);
    _SetPort(saved);
    int32_t written = SystemDependantCvtOffscreenToImage(type, off, dpi, file, quality);
    TeloClosePortOffscreen(off);
    return written;
}

GrafPort *SystemDependantConvertImageToOffscreen(Handle image)
{
    if (!image || !*image)
        return nullptr;
    // SVG text is drawn at its own size by the SVG renderer.
    if (TeloIsSVGData(*image, GetTailleHandle(image)))
        return TeloConvertSVGToOffscreen(*image, GetTailleHandle(image), 0, 0, false);
    int32_t w = 0, h = 0;
    uint8_t *rgba = (uint8_t *)GrImageToRawData(*image, GetTailleHandle(image), "", &w, &h);
    if (!rgba)
        return nullptr;
    GrafPort *saved = qd.thePort;
    GrafPort *off = w <= INT16_MAX && h <= INT16_MAX ? TeloCreatePortOffscreenScaled((int16_t)w, (int16_t)h, 32, 1)
                                                     : nullptr;
    uint32_t rowBytes = 0;
    uint8_t *base = off ? (uint8_t *)TeloGetInfoOffscreen(off, nullptr, &rowBytes, nullptr) : nullptr;
    if (!base) {
        TeloClosePortOffscreen(off);
        GrDisposeData(rgba);
        _SetPort(saved);
        return nullptr;
    }
    bool opaque = true;
    const uint8_t *s = rgba;
    for (int32_t y = 0; y < h; y++) {
        uint8_t *d = base + (size_t)y * rowBytes;
        for (int32_t x = 0; x < w; x++, s += 4, d += 4) {
            d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = s[3];
            opaque = opaque && s[3] == 255;
        }
    }
    off->opacityInAlpha = opaque ? 0 : 1;
    GrDisposeData(rgba);
    _SetPort(saved);
    return off;
}

int32_t SystemDependantMainScreenCapturetoPNGFile(const char *path)
{
    if (!path || !TeloFrameGrafPort.pixelBuffer)
        return 0;
    Handle png = CvtOffscreenToPngHandle(&TeloFrameGrafPort, false, false, kCaptureComment, "", "", "");
    if (!png)
        return 0;
    // Written beside the target and renamed, so a failed write never
    // leaves a truncated picture under the chosen name.
    size_t n = strlen(path);
    char *temp = (char *)malloc(n + 8);
    bool ok = temp != nullptr;
    if (ok) {
        snprintf(temp, n + 8, "%s.part", path);
        FILE *f = WinterSysFopen(temp, "wb");
        Size size = GetTailleHandle(png);
        ok = f && fwrite(*png, 1, (size_t)size, f) == (size_t)size;
        if (f && fclose(f) != 0)
            ok = false;
        ok = ok && rename(temp, path) == 0;
        if (!ok)
            remove(temp);
        free(temp);
    }
    DisposeHandleMem(png);
    return ok ? 1 : 0;
}

// The toolbox's own picker dialog; the prompt is its title.
Boolean SystemDependantPickColor(Point where, const char *prompt, const RGBColor *in, int16_t, RGBColor *out)
{
    RGBColor c = in ? *in : RGBColor{0, 0, 0};
    if (TeloPickColor(&where, prompt, nullptr, nullptr, nullptr, nullptr, 0, &c) != kPickOK)
        return false;
    if (out)
        *out = c;
    return true;
}

} // extern "C"
