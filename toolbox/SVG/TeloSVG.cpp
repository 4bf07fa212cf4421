// The SVG document writer. The page buffer is the caller's handle; the
// definitions grow in a buffer of their own and go in front of the pages
// when the document ends. Every element fragment is formatted through
// TeloSVGFormat, which strips the trailing zeros of its numbers, so the
// byte layout of a fragment depends on where the fragment ends. Main thread only.
#include "TeloSVG.h"

#include "TeloSVGDefs.h"
#include "TeloSVGDraw.h"
#include "TeloSVGFonts.h"
#include "TeloSVGText.h"

#include "Memory.h"
#include "MouseKeys.h"
#include "OffscreenPixels.h"
#include "TimeManager.h"

#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

const OSType kTagSVGH = TELO_FOURCC('s', 'v', 'g', 'h');
const OSType kTagFillPattern = TELO_FOURCC('s', 'v', 'f', 'p');
const OSType kTagFormat = TELO_FOURCC('s', 'v', 'f', 't');
const int32_t kPrintfRoom = 8192;
const int32_t kFormatRoom = 1000; // most fragments fit; longer ones get a block of their own
const char kIdAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz~+";
const char kPageStart[] = "ZelvorPageStart";
const char kPageEnd[] = "ZelvorPageEnd";
const char kSVGNamespace[] = "http://www.w3.org/2000/svg";
const char kXLinkNamespace[] = "http://www.w3.org/1999/xlink";

SVGDocument gDoc;

enum { kTop = 0, kLeft = 1, kBottom = 2, kRight = 3 };

bool Grow(SVGH *h, int32_t need, int32_t extra)
{
    if (!h || !h->handle)
        return false;
    if ((int64_t)h->used + need <= h->allocated)
        return true;
    // At least a step more than needed, and half as much again for long
    // documents, so that a document of many pages is copied a few times,
    // not once every step.
    int64_t grow = h->step > h->allocated / 2 ? h->step : h->allocated / 2;
    int64_t size = (int64_t)h->allocated + extra + grow;
    if (size > INT32_MAX)
        return false;
    RetailleHandle(h->handle, (Size)size);
    if (GetTailleHandle(h->handle) != (Size)size)
        return false;
    h->allocated = (int32_t)size;
    return true;
}

// Formats into buf (room bytes) or, when the text is longer, into a new
// block that the caller frees; null when memory is short.
char *FormatV(char *buf, int32_t room, const char *format, va_list ap)
{
    va_list copy;
    va_copy(copy, ap);
    int n = vsnprintf(buf, (size_t)room, format, ap);
    if (n < 0) {
        va_end(copy);
        buf[0] = 0;
        return buf;
    }
    if (n < room) {
        va_end(copy);
        return buf;
    }
    char *big = (char *)NewPtrMem((Size)n + 1, kTagFormat);
    if (big)
        vsnprintf(big, (size_t)n + 1, format, copy);
    va_end(copy);
    return big;
}

void AppendFormatted(SVGH *to, const char *tail, const char *format, va_list ap)
{
    char local[kFormatRoom];
    char *text = FormatV(local, sizeof local, format, ap);
    if (!text)
        return;
    TeloSVGStripZeros(text);
    SVGHPtrAndHand(text, to, (int32_t)strlen(text));
    if (tail)
        SVGHPtrAndHand(tail, to, (int32_t)strlen(tail));
    if (text != local)
        DisposePtrMem(text);
}

void MakeEmpty(SVGH *h)
{
    SVGHNew(h, 0);
}

void MakeIdPrefix(char *out)
{
    uint32_t v = TickCount();
    v ^= (uint32_t)(uint16_t)Random() << 11;
    v ^= (uint32_t)(uint16_t)Random() * 2654435761u;
    for (int i = 0; i < 5; i++)
        out[i] = kIdAlphabet[(v >> (5 * i)) & 63];
    out[5] = '-';
    out[6] = 0;
}

void ResetPageState()
{
    gDoc.foreColour = 0;
    gDoc.backColour = 0xFFFFFF;
    gDoc.opacity = 1.0f;
    gDoc.penH = gDoc.penV = 0;
    gDoc.strokeWidth = 1.0f;
    gDoc.penX = gDoc.penY = 0;
    memset(gDoc.penPattern, 0xFF, sizeof gDoc.penPattern);
    memset(&gDoc.gradient, 0, sizeof gDoc.gradient);
    gDoc.textH = gDoc.textV = 0;
    gDoc.textFamily[0] = 0;
    gDoc.textSize = 12.0f;
    gDoc.textFace = 0;
    gDoc.textAngle = 0;
    gDoc.textFontNumber = 0xFFFF;
}

void TeloSVGInitDocument()
{
    MakeEmpty(&gDoc.clips);
    MakeEmpty(&gDoc.gradients);
    MakeEmpty(&gDoc.definitions);
    SVGHPtrAndHand("<defs>\r", &gDoc.definitions, 7);
    MakeIdPrefix(gDoc.idPrefix);
    memset(&gDoc.gradient, 0, sizeof gDoc.gradient);
    gDoc.penH = gDoc.penV = 1.0f;
    gDoc.strokeWidth = 1.0f;
    gDoc.foreColour = 0;
    gDoc.backColour = 0xFFFFFF;
    gDoc.opacity = 1.0f;
    memset(gDoc.penPattern, 0xFF, sizeof gDoc.penPattern);
    // Text drawn directly starts as a page's text does.
    gDoc.textFamily[0] = 0;
    gDoc.textSize = 12.0f;
    gDoc.textFace = 0;
    gDoc.textAngle = 0;
    gDoc.textFontNumber = 0xFFFF;
    gDoc.clipGroupOpen = 0;
    gDoc.converting = 0;
    TeloSVGClipCacheReset();
}

// The prolog for a rectangle (top, left, bottom, right) in front of the
// definitions, CR LF at their end.
void PutProlog(const float *r)
{
    long w = (long)(r[kRight] - r[kLeft]), h = (long)(r[kBottom] - r[kTop]);
    char text[600];
    snprintf(text, sizeof text,
             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<svg xml:space=\"preserve\" xmlns=\"%s\" "
             "xmlns:xlink=\"%s\" version=\"1.1\" width=\"%ld\" height=\"%ld\" viewBox=\"0,0,%ld,%ld\">\n",
             kSVGNamespace, kXLinkNamespace, w, h, w, h);
    TeloSVGStripZeros(text);
    SVGHPtrAndHandAtStart(text, &gDoc.definitions, (int32_t)strlen(text));
    SVGHPtrAndHand("\r\n", &gDoc.definitions, 2);
}

int32_t TeloSVGConvertPage(Handle pic, const float *page)
{
    ResetPageState();
    gDoc.fillPattern = NewPtrMem(8, kTagFillPattern);
    if (gDoc.fillPattern)
        memset(gDoc.fillPattern, 0xFF, 8);
    gDoc.converting = 1;
    Handle fontMap = TeloSVGNewFontMap();
    TeloSVGWrite("<!-- %s %ld %ld %ld %ld -->", kPageStart, (long)page[kLeft], (long)page[kTop], (long)page[kRight],
                 (long)page[kBottom]);
    TeloSVGWriteRaw("\r\n");
    // The player keeps its drawing state in the current port: without one
    // it plays into a scratch port.
    GrafPort *saved = qd.thePort;
    Offscreen *scratch = nullptr;
    if (!saved) {
        Rect one = {0, 0, 1, 1};
        scratch = OffscreenCreate(&one);
        if (scratch)
            _SetPort(scratch);
    }
    FRect dst = {page[kLeft], page[kTop], page[kRight], page[kBottom]};
    TeloBrowsePicture(pic, &dst, fontMap, nullptr, nullptr, TeloSVGPictureLine, TeloSVGClipToRects,
                      TeloSVGPictureShape, TeloSVGPictureText, TeloSVGPictureImage, 0.0f);
    if (scratch) {
        _SetPort(saved);
        TeloClosePortOffscreen(scratch);
    }
    if (gDoc.clipGroupOpen) {
        TeloSVGWriteRaw("</g>\r\n");
        gDoc.clipGroupOpen = 0;
    }
    TeloSVGWrite("<!-- %s -->", kPageEnd);
    TeloSVGWriteRaw("\r\n");
    DisposeHandleMem(fontMap);
    if (gDoc.fillPattern)
        DisposePtrMem(gDoc.fillPattern);
    gDoc.fillPattern = nullptr;
    gDoc.converting = 0;
    return 1;
}

} // namespace

extern "C" {

// ---------------------------------------------------------------- buffers

SVGH *SVGHCreate(Size size)
{
    SVGH *h = (SVGH *)NewPtrMemClear(sizeof(SVGH), kTagSVGH);
    if (h)
        SVGHNew(h, size);
    return h;
}

void SVGHNew(SVGH *h, Size size)
{
    if (!h)
        return;
    h->handle = NewHandleMem(size < 0 ? 0 : size, kTagSVGH);
    h->allocated = h->used = h->handle ? (int32_t)size : 0;
    h->step = kSVGHStep;
}

void SVGHInitFromHandle(Handle handle, SVGH *h)
{
    if (!h)
        return;
    h->handle = handle;
    h->allocated = h->used = handle ? (int32_t)GetTailleHandle(handle) : 0;
    h->step = kSVGHStep;
}

Boolean SVGHInited(const SVGH *h) { return h && h->handle; }

int32_t SVGHGetSize(const SVGH *h) { return h ? h->used : 0; }

Ptr SVGHGetPtr(const SVGH *h) { return h && h->handle ? *h->handle : nullptr; }

Boolean SVGHPtrAndHand(const void *bytes, SVGH *h, int32_t n)
{
    if (n <= 0)
        return true;
    if (!bytes || !Grow(h, n, n))
        return false;
    memcpy(*h->handle + h->used, bytes, (size_t)n);
    h->used += n;
    return true;
}

Boolean SVGHPtrAndHandAtStart(const void *bytes, SVGH *h, int32_t n)
{
    if (n <= 0)
        return true;
    if (!bytes || !Grow(h, n, n))
        return false;
    memmove(*h->handle + n, *h->handle, (size_t)h->used);
    memcpy(*h->handle, bytes, (size_t)n);
    h->used += n;
    return true;
}

Boolean SVGHHandAndHand(const SVGH *from, SVGH *to)
{
    if (!from || !from->handle || from == to)
        return false;
    return SVGHPtrAndHand(*from->handle, to, from->used);
}

Boolean SVGHHandAndHandAtStart(const SVGH *from, SVGH *to)
{
    if (!from || !from->handle || from == to)
        return false;
    return SVGHPtrAndHandAtStart(*from->handle, to, from->used);
}

Handle SVGHRetrieve(SVGH *h)
{
    if (!h || !h->handle)
        return nullptr;
    RetailleHandle(h->handle, h->used);
    h->allocated = h->used;
    return h->handle;
}

void SVGHClear(SVGH *h)
{
    if (h)
        memset(h, 0, sizeof *h);
}

void SVGHRelease(SVGH *h)
{
    if (!h)
        return;
    DisposeHandleMem(h->handle);
    SVGHClear(h);
}

void SVGHDesalloc(SVGH *h) { DisposePtrMem((Ptr)h); }

void SVGHDispose(SVGH *h)
{
    if (!h)
        return;
    DisposeHandleMem(h->handle);
    DisposePtrMem((Ptr)h);
}

// ---------------------------------------------------------------- formatting

// Walks the text from its end: a non-digit after a "0" or "." that ends
// the fraction of a number deletes that character and looks again, so
// 12.50 becomes 12.5 and 3.00 becomes 3. A number at the very end keeps
// its digits; the XML prolog is left alone.
void TeloSVGStripZeros(char *text)
{
    if (!text || (text[0] == '<' && text[1] == '?'))
        return;
    int32_t len = (int32_t)strlen(text);
    int32_t i = len - 1;
    while (i >= 1) {
        char c = text[i], before = text[i - 1];
        if (!isdigit((unsigned char)c) && c != '.' && (before == '0' || before == '.')) {
            bool fraction = before == '.';
            if (!fraction) {
                int32_t j = i - 1;
                while (j >= 0 && isdigit((unsigned char)text[j]))
                    j--;
                fraction = j >= 0 && text[j] == '.';
            }
            if (fraction) {
                memmove(text + i - 1, text + i, (size_t)(len - i + 1));
                len--;
                i--;
                continue;
            }
        }
        i--;
    }
}

SVGDocument *TeloSVGDocument(void) { return &gDoc; }

void TeloSVGWrite(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    AppendFormatted(&gDoc.page, nullptr, format, ap);
    va_end(ap);
}

void TeloSVGWriteRaw(const char *text)
{
    if (text)
        SVGHPtrAndHand(text, &gDoc.page, (int32_t)strlen(text));
}

void TeloSVGAppendDef(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    AppendFormatted(&gDoc.definitions, "\r", format, ap);
    va_end(ap);
}

void TeloSVGPrintf(const char *format, ...)
{
    char *text = (char *)NewPtrMem(kPrintfRoom, kTagFormat);
    if (!text)
        return;
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, kPrintfRoom, format, ap);
    va_end(ap);
    TeloSVGWriteRaw(text);
    TeloSVGWriteRaw("\r\n");
    DisposePtrMem(text);
}

// ---------------------------------------------------------------- documents

void TeloOpenSVG(Handle h)
{
    SVGHInitFromHandle(h, &gDoc.page);
    memset(gDoc.total, 0, sizeof gDoc.total);
    memset(gDoc.firstPage, 0, sizeof gDoc.firstPage);
    TeloSVGInitDocument();
}

int32_t TeloAddPageSVG(Handle pic, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    float page[4] = {(float)top, (float)left, (float)bottom, (float)right};
    if (gDoc.firstPage[kRight] == 0) {
        memcpy(gDoc.firstPage, page, sizeof page);
        memcpy(gDoc.total, page, sizeof page);
    } else {
        page[kLeft] += gDoc.total[kRight];
        page[kRight] += gDoc.total[kRight];
    }
    TeloSVGConvertPage(pic, page);
    gDoc.total[kRight] = page[kRight];
    return 1;
}

void TeloCloseSVG(void)
{
    PutProlog(gDoc.total);
    TeloSVGEnd();
}

void TeloSVGSetTotalRect(const float *r)
{
    if (r)
        PutProlog(r);
}

void TeloSVGEnd(void)
{
    SVGHPtrAndHand("<!-- Font list -->\r", &gDoc.definitions, 19);
    TeloSVGWriteFontDefinitions();
    SVGHPtrAndHand("</defs>\r", &gDoc.definitions, 8);
    if (gDoc.clipGroupOpen) {
        TeloSVGWriteRaw("</g>\r\n");
        gDoc.clipGroupOpen = 0;
    }
    TeloSVGWriteRaw("</svg>\r\n");
    SVGHHandAndHandAtStart(&gDoc.definitions, &gDoc.page);
    SVGHRelease(&gDoc.definitions);
    SVGHRelease(&gDoc.clips);
    SVGHRelease(&gDoc.gradients);
    TeloSVGClipCacheReset();
    SVGHRetrieve(&gDoc.page);
    SVGHClear(&gDoc.page);
}

int32_t TeloConvertOnePictureToSVG(Handle pic, const Rect *bounds, Handle out)
{
    if (!bounds || !out)
        return 0;
    SVGHInitFromHandle(out, &gDoc.page);
    TeloSVGInitDocument();
    float page[4] = {(float)bounds->top, (float)bounds->left, (float)bounds->bottom, (float)bounds->right};
    PutProlog(page);
    int32_t result = TeloSVGConvertPage(pic, page);
    TeloSVGEnd();
    return result;
}

} // extern "C"
