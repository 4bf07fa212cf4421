// Reading SVG pictures. Recognition decides on the first bytes, so that
// pictures can be tested on every draw; the size comes from the root
// element's attributes; the drawing is the platform renderer's, turned
// from premultiplied into straight colours. Hostile documents are bounded
// by the pixel limits of image files and refused with a reason. Main
// thread only.
#include "TeloSVGRead.h"

#include "BackingScale.h"
#include "CopyBits.h"
#include "Memory.h"
#include "Offscreen.h"
#include "OffscreenPixels.h"
#include "OffscreenTransform.h"
#include "Paths.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"
#include "Winter/GraphicFiles/GraphicFiles.h"
#include "WinterSysSVG.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

namespace {

// The code decides from the leading bytes whether data is SVG, reads a size out of the root tag
// and has the system renderer draw it into an offscreen. The drawing calls all end in
// TeloSVGRasterize, which tests the data, measures it, works out the surface, renders and then
// converts the pixels. The file versions load a handle, pass its bytes on and dispose of it
// afterwards. Text scanning works on a byte pointer with an explicit length, so documents need no
// terminating zero. The one shared state is the error text, which each rasterizing call clears
// first.
const Size kMinBytes = 11, kSearchBytes = 21;
const OSType kTagRender = TELO_FOURCC('a', 'S', 'V', 'p');
const OSType kTagRealloc = TELO_FOURCC('a', 'S', 'V', 'G');

// Emptied when TeloSVGRasterize starts and filled by SetError. TeloGetLastSVGError hands out this
// very buffer, so a caller who wants to keep the text past the next rendering must copy it.
char gLastError[320];

void SetError(const char *reason)
{
    snprintf(gLastError, sizeof gLastError, "%s", reason);
    fprintf(stderr, "SVG picture refused: %s\n", reason);
}

bool StartsWith(const uint8_t *p, Size n, Size at, const char *text)
{
    size_t k = strlen(text);
    // The length test has to come before memcmp, which would otherwise read past the end when text
    // is longer than what is left.
    return at >= 0 && (Size)(at + k) <= n && memcmp(p + at, text, k) == 0;
}

// Where text occurs from `at` on, or -1.
Size Find(const uint8_t *p, Size n, Size at, const char *text)
{
    size_t k = strlen(text);
    for (Size i = at; i + (Size)k <= n; i++)
        if (memcmp(p + i, text, k) == 0)
            return i;
    return -1;
}

// The signatures of the other picture forms a handle may hold: a float
// picture, or a QuickDraw picture's version opcodes after its size and
// frame (PICT 1, PICT 2, or this library's host-order form).
bool IsOtherPicture(const uint8_t *p, Size n)
{
    if (n >= 4 && memcmp(p, "FPCT", 4) == 0)
        return true;
    // The tests below read up to p[13], so shorter data cannot be judged and counts as no picture.
    if (n < 14)
        return false;
    // Offset 10 is where the opcodes begin: two bytes of size and eight of frame come first.
    return (p[10] == 0x11 && p[11] == 0x01) || (p[10] == 0x00 && p[11] == 0x11 && p[12] == 0x02 && p[13] == 0xFF) ||
           (p[12] == 0xCA && p[13] == 0xFE);
}

// The offset of the first element: past a byte order mark, blanks,
// processing instructions (the XML prolog), comments and a document type;
// -1 when the text ends first.
Size FirstElement(const uint8_t *p, Size n)
{
    Size i = StartsWith(p, n, 0, "\xEF\xBB\xBF") ? 3 : 0;
    while (i < n) {
        if (isspace(p[i])) {
            i++;
        } else if (StartsWith(p, n, i, "<?")) {
            Size end = Find(p, n, i + 2, "?>");
            if (end < 0)
                return -1;
            i = end + 2;
        } else if (StartsWith(p, n, i, "<!--")) {
            Size end = Find(p, n, i + 4, "-->");
            if (end < 0)
                return -1;
            i = end + 3;
        } else if (StartsWith(p, n, i, "<!DOCTYPE")) {
            // Up to the ">" outside an internal subset in brackets.
            int depth = 0;
            // Declarations inside the brackets have their own ">". In `<!DOCTYPE svg [<!ENTITY a
            // "b">]>` the first ">" is met at depth 1 and passed over, and the last one, at depth
            // 0, ends the type.
            for (i += 9; i < n && (depth > 0 || p[i] != '>'); i++)
                depth += p[i] == '[' ? 1 : p[i] == ']' ? -1 : 0;
            if (i >= n)
                return -1;
            i++;
        } else {
            return i;
        }
    }
    return -1;
}

// The root svg element's start, or -1.
Size RootElement(const uint8_t *p, Size n)
{
    Size first = FirstElement(p, n);
    if (first >= 0 && StartsWith(p, n, first, "<svg"))
        return first;
    // Reached when the first element is not an svg element or the prolog could not be followed. It
    // takes the first "<svg" with at least 21 bytes from there to the end; for shorter data the
    // limit is negative and the loop does not run.
    for (Size i = 0; i + 4 <= n && i <= n - kSearchBytes; i++)
        if (memcmp(p + i, "<svg", 4) == 0)
            return i;
    return -1;
}

// The decimal digits at p (a sign allowed), stopping at the first other
// character; a point and its fraction are passed over.
int32_t ReadWhole(const uint8_t *p, Size n, Size *i)
{
    // Moves *i past what was read, so that a caller can go on to the next number of a list.
    // "12.75" gives 12, and no digits at all give 0.
    bool negative = false;
    if (*i < n && (p[*i] == '-' || p[*i] == '+'))
        negative = p[(*i)++] == '-';
    int64_t v = 0;
    while (*i < n && isdigit(p[*i])) {
        // Stops adding digits once the value reaches the 32-bit limit. The last multiplication
        // starts below that limit and so fits in 64 bits, however many digits follow; the result
        // is cut to INT32_MAX below.
        if (v < INT32_MAX)
            v = v * 10 + (p[*i] - '0');
        (*i)++;
    }
    if (*i < n && p[*i] == '.')
        for ((*i)++; *i < n && isdigit(p[*i]); (*i)++) {
        }
    if (v > INT32_MAX)
        v = INT32_MAX;
    return (int32_t)(negative ? -v : v);
}

bool IsNameChar(uint8_t c) { return isalnum(c) || c == '-' || c == '_' || c == ':' || c == '.'; }

// The value of the named attribute of the tag between start and end: the
// offset just inside its quote, or -1.
Size AttributeValue(const uint8_t *p, Size start, Size end, const char *name)
{
    size_t k = strlen(name);
    for (Size i = start + 1; i + (Size)k < end; i++) {
        // The characters on both sides must not belong to a name, or "width" would be found within
        // "stroke-width". The loop keeps i + k below end, so the look at the following character
        // stays inside the tag.
        if (IsNameChar(p[i - 1]) || memcmp(p + i, name, k) != 0 || IsNameChar(p[i + k]))
            continue;
        Size j = i + (Size)k;
        while (j < end && isspace(p[j]))
            j++;
        if (j >= end || p[j] != '=')
            continue;
        // Goes to the opening quote of either kind. The offset returned is the first character of
        // the value, and the caller reads from there up to its own limit.
        for (j++; j < end && p[j] != '"' && p[j] != '\''; j++) {
        }
        return j < end ? j + 1 : -1;
    }
    return -1;
}

// Copies the premultiplied pixels into the offscreen as straight colours.
void Unpremultiply(const uint8_t *argb, int32_t width, int32_t height, Offscreen *off)
{
    uint8_t *pixels = nullptr, *opacity = nullptr;
    uint32_t rowBytes = 0, opacityRowBytes = 0;
    uint16_t step = 0, opacityStep = 0;
    OffscreenGetInfo(off, nullptr, &pixels, &rowBytes, &step, &opacity, &opacityRowBytes, &opacityStep, nullptr);
    if (!pixels)
        return;
    for (int32_t y = 0; y < height; y++) {
        const uint32_t *s = (const uint32_t *)(argb + (size_t)y * width * 4);
        for (int32_t x = 0; x < width; x++) {
            uint32_t v = s[x];
            uint32_t a = v >> 24, r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
            // Dividing by alpha undoes the premultiplying: red 64 at alpha 128 becomes 64 * 255 /
            // 128 = 127. Alpha 255 needs no change, and alpha 0 must be left out because it would
            // divide by zero.
            if (a != 0 && a != 255) {
                r = r * 255 / a;
                g = g * 255 / a;
                b = b * 255 / a;
            }
            uint8_t *d = pixels + (size_t)y * rowBytes + (size_t)x * step;
            // The offscreen takes blue, green, red in this order. The limit matters when a channel
            // exceeds its alpha, since the division then gives more than 255.
            d[0] = (uint8_t)(b > 255 ? 255 : b);
            d[1] = (uint8_t)(g > 255 ? 255 : g);
            d[2] = (uint8_t)(r > 255 ? 255 : r);
            if (opacity)
                opacity[(size_t)y * opacityRowBytes + (size_t)x * opacityStep] = (uint8_t)a;
        }
    }
}

Handle ReadSVGFile(const char *path)
{
    // The name is tested before the file is opened, so other files cost no reading. The caller
    // disposes of the handle.
    if (!TeloIsSVGFileName(path))
        return nullptr;
    return TeloReadFileDansHandle(path);
}

} // namespace

extern "C" {

Boolean TeloIsSVGData(const void *bytes, Size size)
{
    const uint8_t *p = (const uint8_t *)bytes;
    if (!p || size < kMinBytes || IsOtherPicture(p, size))
        return false;
    // These two beginnings are enough by themselves. An XML prolog is accepted without looking for
    // an svg element, so other XML passes here and is only turned down when its size is sought.
    if (StartsWith(p, size, 0, "<?xml") || StartsWith(p, size, 0, "<svg"))
        return true;
    if (size < kSearchBytes)
        return false;
    Size first = FirstElement(p, size);
    // An svg element at offset 0 was already accepted above, so only later positions count here,
    // with at least 21 bytes from the element to the end.
    return first >= 1 && first <= size - kSearchBytes && StartsWith(p, size, first, "<svg");
}

int32_t TeloGetSVGSize(const void *bytes, Size size, int32_t *width, int32_t *height)
{
    int32_t w = 0, h = 0;
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    const uint8_t *p = (const uint8_t *)bytes;
    Size root = p ? RootElement(p, size) : -1;
    if (root < 0)
        return 0;
    // The tag is taken to end at the first ">", or at the end of the data. Attributes are looked
    // for only up to there, so those of inner elements are not mistaken for the root's.
    Size end = root + 4;
    while (end < size && p[end] != '>')
        end++;
    Size at;
    if ((at = AttributeValue(p, root, end, "width")) >= 0)
        w = ReadWhole(p, end, &at);
    if ((at = AttributeValue(p, root, end, "height")) >= 0)
        h = ReadWhole(p, end, &at);
    // The view box holds left, top, width and height, parted by blanks or commas. With "0 0 600
    // 400" and only width="300" given, the result is 300 x 400, because the box fills in only what
    // is still 0.
    if ((at = AttributeValue(p, root, end, "viewBox")) >= 0) {
        int32_t box[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; k++) {
            while (at < end && (p[at] <= ' ' || p[at] == ','))
                at++;
            box[k] = (int16_t)ReadWhole(p, end, &at);
        }
        if (w == 0)
            w = box[2];
        if (h == 0)
            h = box[3];
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
    return 1;
}

GrafPort *TeloSVGRasterize(const void *bytes, Size size, int16_t width, int16_t height, int16_t scale, int16_t angle,
                           Boolean keepRatio, int16_t *hOffset, int16_t *vOffset)
{
    gLastError[0] = 0;
    if (hOffset)
        *hOffset = 0;
    if (vOffset)
        *vOffset = 0;
    int32_t docW = 0, docH = 0;
    // Data that is not SVG returns null with the error text left empty; the refusals further down
    // set a reason.
    if (!TeloIsSVGData(bytes, size))
        return nullptr;
    if (size > INT32_MAX) {
        SetError("document too large");
        return nullptr;
    }
    if (!TeloGetSVGSize(bytes, size, &docW, &docH) || docW <= 0 || docH <= 0) {
        SetError("no width and height in the svg element");
        return nullptr;
    }
    if (scale < 1)
        scale = 1;
    int64_t w = width > 0 ? width : docW, h = height > 0 ? height : docH;
    // Tested before the sides are narrowed to 16 bits for the rectangle below. A side taken from
    // the document can be far larger than a Rect can hold.
    if (w > kGrMaxImageSide || h > kGrMaxImageSide) {
        SetError("drawing larger than 32767 pixels");
        return nullptr;
    }
    // A 200 x 100 document drawn into 300 x 300 gives factors 1.5 and 3; keepRatio takes 1.5 for
    // both, so that the whole drawing fits.
    double sx = (double)w / docW, sy = (double)h / docH;
    if (keepRatio)
        sx = sy = sx < sy ? sx : sy;
    int64_t gw = w, gh = h;
    if (angle != 0) {
        Rect r = {0, 0, (int16_t)h, (int16_t)w}, turned;
        OffscreenGetRotatedBoundRect(&r, &turned, angle);
        gw = turned.right - turned.left;
        gh = turned.bottom - turned.top;
        // The growth is made even so that it divides equally over both sides. If a width of 100
        // turns into 141, it becomes 142 and the offset is 21 on each side.
        if ((gw - w) & 1)
            gw++;
        if ((gh - h) & 1)
            gh++;
    }
    int64_t surfW = gw * scale, surfH = gh * scale;
    // Both sides are bounded before they are multiplied, and all of it before memory is asked for,
    // so a small document cannot demand a huge block.
    if (surfW < 1 || surfH < 1 || surfW > kGrMaxImageSide || surfH > kGrMaxImageSide ||
        surfW * surfH > kGrMaxImagePixels) {
        SetError("drawing larger than the image limits");
        return nullptr;
    }
    Ptr argb = NewPtrMem((Size)(surfW * surfH * 4), kTagRender);
    if (!argb) {
        SetError("out of memory");
        return nullptr;
    }
    char reason[300];
    if (!WinterSysRenderSVG(bytes, (int32_t)size, docW, docH, sx * scale, sy * scale, angle, (uint8_t *)argb,
                            (int32_t)surfW, (int32_t)surfH, reason, sizeof reason)) {
        SetError(reason);
        DisposePtrMem(argb);
        return nullptr;
    }
    Rect bounds = {0, 0, (int16_t)surfH, (int16_t)surfW};
    Offscreen *off = OffscreenCreate(&bounds);
    if (!off) {
        SetError("out of memory");
        DisposePtrMem(argb);
        return nullptr;
    }
    OffscreenSetOpacity(off, 0);
    Unpremultiply((const uint8_t *)argb, (int32_t)surfW, (int32_t)surfH, off);
    DisposePtrMem(argb);
    // Divided by the scale, the offsets are in the caller's units. They can be negative: 200 x 100
    // turned by 90 degrees is 100 wide, which gives a horizontal offset of -50.
    if (hOffset)
        *hOffset = (int16_t)((surfW / scale - w) / 2);
    if (vOffset)
        *vOffset = (int16_t)((surfH / scale - h) / 2);
    return off;
}

GrafPort *TeloConvertSVGToOffscreen(const void *bytes, Size size, int16_t width, int16_t height, Boolean keepRatio)
{
    return TeloSVGRasterize(bytes, size, width, height, 1, 0, keepRatio, nullptr, nullptr);
}

Boolean TeloDrawSVGPicture(const void *bytes, Size size, const Rect *r, int32_t flags, float angle)
{
    GrafPort *port = qd.thePort;
    // Empty rectangles must stop here, because a width or height of 0 would make TeloSVGRasterize
    // take the document's own size.
    if (!port || !r || r->right - r->left < 1 || r->bottom - r->top < 1)
        return false;
    int16_t scale = (int16_t)TeloGetDefaultBackingScale();
    int16_t hOffset = 0, vOffset = 0;
    Offscreen *off = TeloSVGRasterize(bytes, size, (int16_t)(r->right - r->left), (int16_t)(r->bottom - r->top),
                                      scale, (int16_t)angle, flags != 0, &hOffset, &vOffset);
    if (!off)
        return false;
    Rect dst = *r;
    // Insetting by the negative offsets widens the target by what the turning added, so the
    // drawing keeps its size and its centre in r.
    InsetRect(&dst, (int16_t)-hOffset, (int16_t)-vOffset);
    TeloPenAndColorState saved;
    TeloGetPenAndColorState(&saved);
    // CopyBits tints its result with the port's colours, so black on white is set for the copy and
    // the caller's state is put back afterwards.
    FPenNormal(true);
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    Rect src;
    OffscreenGetInfo(off, &src, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    CopyBits(&off->portBits, &port->portBits, &src, &dst, srcCopy, nullptr);
    TeloClosePortOffscreen(off);
    TeloSetPenAndColorState(&saved);
    return true;
}

GrafPort *TeloLoadSVGFileToOffscreen(const char *path, int16_t width, int16_t height, Boolean keepRatio)
{
    Handle data = ReadSVGFile(path);
    if (!data)
        return nullptr;
    // The offscreen holds finished pixels and no longer needs the text, so the handle can go
    // whether or not the rendering worked.
    GrafPort *off = TeloConvertSVGToOffscreen(*data, GetTailleHandle(data), width, height, keepRatio);
    DisposeHandleMem(data);
    return off;
}

int32_t TeloDrawSVGFile(const char *path, const Rect *r, Boolean keepRatio, float angle)
{
    Handle data = ReadSVGFile(path);
    if (!data)
        return 0;
    Boolean drawn = TeloDrawSVGPicture(*data, GetTailleHandle(data), r, keepRatio, angle);
    DisposeHandleMem(data);
    return drawn ? 1 : 0;
}

Boolean TeloIsSVGFileName(const char *path)
{
    size_t n = path ? strlen(path) : 0;
    // A name of just ".svg" does not count; upper and lower case do not matter.
    return n > 4 && strcasecmp(path + n - 4, ".svg") == 0;
}

Handle TeloSVGReallocHandle(Handle h, Size size)
{
    if (size < 1)
        size = 1;
    if (!h)
        return NewHandleMem(size, kTagRealloc);
    RetailleHandle(h, size);
    // The size shows whether the resizing worked. On null the old handle has not been disposed of
    // and still belongs to the caller, who must not overwrite the only reference to it.
    return GetTailleHandle(h) == size ? h : nullptr;
}

const char *TeloGetLastSVGError(void) { return gLastError; }

} // extern "C"
