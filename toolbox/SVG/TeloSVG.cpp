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
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <string>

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

// The formatted text of a fragment, its numbers' trailing zeros stripped
// as TeloSVGStripZeros strips them, character by character as the text is
// written: before a character that is neither a digit nor a ".", the
// zeros ending a fraction and a "." left without digits are taken back.
struct Output {
    char *start, *o, *end;
    bool strip;
    // The end of the fixed-point number written last and where its
    // fraction's zeros (and point) begin: while nothing follows the
    // number, taking back its zeros is cutting there.
    char *numberEnd, *cut;
};

const char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                          "8081828384858687888990919293949596979899";

inline bool IsDigit(char c) { return (unsigned char)(c - '0') < 10; }

inline void Put(Output &out, char c)
{
    if (out.strip && !IsDigit(c) && c != '.') {
        char *w = out.o;
        if (w == out.numberEnd)
            w = out.cut;
        out.numberEnd = nullptr;
        while (w > out.start && (w[-1] == '.' || w[-1] == '0')) {
            if (w[-1] == '0') {
                const char *j = w - 1;
                while (j > out.start && IsDigit(j[-1]))
                    j--;
                if (j == out.start || j[-1] != '.')
                    break;
            }
            w--;
        }
        out.o = w;
    }
    *out.o++ = c;
}

void PutUnsigned(Output &out, uint64_t v, int minDigits, int base, bool upper)
{
    const char *alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[24];
    int n = 0;
    do {
        digits[n++] = alphabet[v % base];
        v /= base;
    } while (v);
    while (n < minDigits)
        digits[n++] = '0';
    while (n)
        Put(out, digits[--n]);
}

// "%.<decimals>f" of v as printf writes it; false for the values whose
// rounding printf alone decides (halves, huge numbers, NaN).
bool PutFixed(Output &out, double v, int decimals)
{
    static const double kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    double t = fabs(v) * kScale[decimals];
    if (!(t < 1e15))
        return false;
    uint64_t scaled = (uint64_t)t;
    double rest = t - (double)scaled;
    if (fabs(rest - 0.5) < 1e-6)
        return false;
    uint64_t n = scaled + (rest > 0.5 ? 1 : 0);
    if (signbit(v))
        Put(out, '-');
    // The whole part and the fraction's digits, the common precisions
    // divided by constants.
    uint64_t whole = n, fraction = 0;
    switch (decimals) {
    case 0: break;
    case 2: whole = n / 100, fraction = n % 100; break;
    case 3: whole = n / 1000, fraction = n % 1000; break;
    default:
        whole = n / (uint64_t)kScale[decimals];
        fraction = n % (uint64_t)kScale[decimals];
        break;
    }
    // The whole part's digits go straight to their places, the last first.
    int count = 1;
    for (uint64_t p = 10; count < 16 && whole >= p; p *= 10)
        count++;
    char *w = out.o + count;
    out.o = w;
    if (whole <= UINT32_MAX) {
        uint32_t m = (uint32_t)whole;
        while (m >= 100) {
            const char *pair = kDigitPairs + 2 * (m % 100);
            m /= 100;
            *--w = pair[1];
            *--w = pair[0];
        }
        if (m >= 10) {
            *--w = kDigitPairs[2 * m + 1];
            *--w = kDigitPairs[2 * m];
        } else {
            *--w = (char)('0' + m);
        }
    } else {
        do {
            *--w = (char)('0' + whole % 10);
            whole /= 10;
        } while (whole);
    }
    if (decimals == 0)
        return true;
    char *point = out.o;
    *out.o++ = '.';
    char *end = out.o + decimals;
    w = end;
    for (int i = 0; i < decimals; i++) {
        *--w = (char)('0' + fraction % 10);
        fraction /= 10;
    }
    // While nothing follows the number, its fraction's zeros (and the
    // point) are taken back by cutting here.
    char *cut = end;
    while (cut > point + 1 && cut[-1] == '0')
        cut--;
    out.o = end;
    out.numberEnd = end;
    out.cut = cut == point + 1 ? point : cut;
    return true;
}

// The conversions the writer's fragments use, formatted without the C
// library's general machinery and stripped on the way (*stripped true):
// -1 for anything else or a text that would not fit, and the caller
// formats with vsnprintf.
int FastFormat(char *buf, int32_t room, const char *format, va_list ap, bool *stripped)
{
    // A text that may start with an argument's "<?" is stripped afterwards.
    Output out = {buf, buf, buf + room - 1, format[0] != '%' && !(format[0] == '<' && format[1] == '?'), nullptr,
                  nullptr};
    for (const char *f = format; *f; f++) {
        if (out.o + 48 > out.end)
            return -1;
        if (*f != '%') {
            // A run of plain text. Its first character may end a number
            // written before it; after that only a "." or a leading digit
            // could make a character of the run take anything back, so a
            // run without them is copied whole.
            const char *run = f;
            f = strchrnul(run + 1, '%') - 1;
            const size_t length = (size_t)(f - run) + 1;
            const bool plain = !IsDigit(*run) && *run != '.' && !memchr(run + 1, '.', length - 1);
            if ((int64_t)length > out.end - out.o - 48)
                return -1;
            Put(out, *run);
            if (plain) {
                memcpy(out.o, run + 1, length - 1);
                out.o += length - 1;
            } else {
                for (size_t k = 1; k < length; k++)
                    Put(out, run[k]);
            }
            continue;
        }
        f++;
        bool zero = false, longArg = false;
        int width = 0, precision = -1;
        if (*f == '0') {
            zero = true;
            f++;
        }
        while (*f >= '0' && *f <= '9')
            width = width * 10 + (*f++ - '0');
        if (*f == '.') {
            f++;
            precision = 0;
            while (*f >= '0' && *f <= '9')
                precision = precision * 10 + (*f++ - '0');
        }
        if (*f == 'l') {
            longArg = true;
            f++;
        }
        switch (*f) {
        case '%':
            Put(out, '%');
            break;
        case 'f':
            if (width || precision < 0 || precision > 6 || longArg || !PutFixed(out, va_arg(ap, double), precision))
                return -1;
            break;
        case 'd': {
            if (width || precision >= 0)
                return -1;
            long v = longArg ? va_arg(ap, long) : va_arg(ap, int);
            if (v < 0)
                Put(out, '-');
            PutUnsigned(out, v < 0 ? 0 - (unsigned long)v : (unsigned long)v, 1, 10, false);
            break;
        }
        case 'u':
            if (width || precision >= 0)
                return -1;
            PutUnsigned(out, longArg ? va_arg(ap, unsigned long) : va_arg(ap, unsigned), 1, 10, false);
            break;
        case 'x':
        case 'X':
            if ((width && !zero) || width > 16 || precision >= 0)
                return -1;
            PutUnsigned(out, longArg ? va_arg(ap, unsigned long) : va_arg(ap, unsigned), width, 16, *f == 'X');
            break;
        case 's': {
            if (width || precision >= 0 || longArg)
                return -1;
            const char *text = va_arg(ap, const char *);
            if (!text)
                return -1;
            size_t n = strlen(text);
            if ((int64_t)n > out.end - out.o - 48)
                return -1;
            for (size_t k = 0; k < n; k++)
                Put(out, text[k]);
            break;
        }
        default:
            return -1;
        }
    }
    *out.o = 0;
    *stripped = out.strip;
    return (int)(out.o - buf);
}

// Formats into buf (room bytes) or, when the text is longer, into a new
// block that the caller frees; null when memory is short. *stripped tells
// whether the numbers' zeros are stripped already, and then *length is the
// text's length.
char *FormatV(char *buf, int32_t room, const char *format, va_list ap, bool *stripped, int32_t *length)
{
    va_list fast;
    va_copy(fast, ap);
    *stripped = false;
    *length = -1;
    int written = FastFormat(buf, room, format, fast, stripped);
    va_end(fast);
    if (written >= 0) {
        *length = written;
        return buf;
    }
    *stripped = false;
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
    // Most fragments are formatted straight into the buffer, in room made
    // for them beyond its end.
    if (Grow(to, kFormatRoom, kFormatRoom)) {
        char *at = *to->handle + to->used;
        va_list fast;
        va_copy(fast, ap);
        bool stripped = false;
        int written = FastFormat(at, kFormatRoom, format, fast, &stripped);
        va_end(fast);
        if (written >= 0) {
            if (!stripped) {
                TeloSVGStripZeros(at);
                written = (int)strlen(at);
            }
            to->used += written;
            if (tail)
                SVGHPtrAndHand(tail, to, (int32_t)strlen(tail));
            return;
        }
    }
    char local[kFormatRoom];
    bool stripped = false;
    int32_t length = -1;
    char *text = FormatV(local, sizeof local, format, ap, &stripped, &length);
    if (!text)
        return;
    if (!stripped) {
        TeloSVGStripZeros(text);
        length = (int32_t)strlen(text);
    }
    SVGHPtrAndHand(text, to, length);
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

// Before every character that is neither a digit nor a ".", the zeros
// that end the fraction of a number are deleted, and its "." when no digit
// of the fraction is left, so 12.50 becomes 12.5 and 3.00 becomes 3. A
// number at the very end keeps its digits; the XML prolog is left alone.
// One pass: each character is looked at a bounded number of times.
void TeloSVGStripZeros(char *text)
{
    if (!text || (text[0] == '<' && text[1] == '?'))
        return;
    // Nothing changes before the first ".".
    char *w = strchr(text, '.');
    if (!w)
        return;
    auto digit = [](char c) { return (unsigned char)(c - '0') < 10; };
    for (const char *r = w; *r; r++) {
        char c = *r;
        if (!digit(c) && c != '.') {
            while (w > text && (w[-1] == '.' || w[-1] == '0')) {
                if (w[-1] == '0') {
                    const char *j = w - 1;
                    while (j > text && digit(j[-1]))
                        j--;
                    if (j == text || j[-1] != '.')
                        break;
                }
                w--;
            }
        }
        *w++ = c;
    }
    *w = 0;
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

void TeloSVGWriteNumbers(const char *lead, const float *values, int32_t count, const char *tail)
{
    if (!lead || !tail || (count > 0 && !values))
        return;
    SVGH *to = &gDoc.page;
    const size_t leadLength = strlen(lead), tailLength = strlen(tail);
    if (count <= 12 && leadLength > 0 && leadLength + tailLength < 200 && !(lead[0] == '<' && lead[1] == '?') &&
        Grow(to, kFormatRoom, kFormatRoom)) {
        char *at = *to->handle + to->used;
        Output out = {at, at, at + kFormatRoom - 1, true, nullptr, nullptr};
        for (size_t k = 0; k < leadLength; k++)
            Put(out, lead[k]);
        for (int32_t i = 0; i < count; i++) {
            if (i)
                Put(out, ' ');
            if (!PutFixed(out, values[i], 2)) {
                char number[64];
                snprintf(number, sizeof number, "%.2f", values[i]);
                for (const char *c = number; *c; c++)
                    Put(out, *c);
            }
        }
        for (size_t k = 0; k < tailLength; k++)
            Put(out, tail[k]);
        to->used += (int32_t)(out.o - at);
        return;
    }
    // Long or unusual fragments: formatted whole, then stripped.
    std::string text = lead;
    char number[64];
    for (int32_t i = 0; i < count; i++) {
        snprintf(number, sizeof number, i ? " %.2f" : "%.2f", values[i]);
        text += number;
    }
    text += tail;
    TeloSVGStripZeros(&text[0]);
    SVGHPtrAndHand(text.c_str(), to, (int32_t)strlen(text.c_str()));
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
