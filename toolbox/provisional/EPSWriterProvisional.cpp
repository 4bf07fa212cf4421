// The EPS document writer. Each page's picture is played through the
// picture player's callbacks, which write PostScript path operators and
// text; y runs upwards from the picture frame's bottom (y' = H - y). One
// document is written at a time, on the main thread.
#include "EPSWriterProvisional.h"

#include "FPictPlay.h"
#include "Memory.h"
#include "Offscreen.h"
#include "PictureBits.h"
#include "Pictures.h"
#include "QuickDraw.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

namespace {

// Pages collect as packed EPSPageEntry records, each with its own copy of the picture, until
// TeloCloseEPS writes them all into one growing handle that it returns to the caller. The
// callbacks get no user pointer: they print through EPSPrintf into gOutput and flip y with
// gFrameBottom. TeloCloseEPS must therefore set gOutput before anything is printed, and WritePage
// must set gFrameBottom before it plays a picture. These two globals are why documents cannot be
// written side by side.
const OSType kTagPages = TELO_FOURCC('A', 'e', 'p', '3');
const OSType kTagPicture = TELO_FOURCC('A', 'e', 'p', '4');
const OSType kTagOutput = TELO_FOURCC('A', 'e', 'p', '5');
const int kFirstPassPortSize = 128;

#pragma pack(push, 1)
// Rectangles are held in whole points. The number of pages is the handle's size divided by the
// size of this record, so nothing else may be appended to the list.
struct EPSPageEntry {
    int16_t pageTop, pageLeft, pageBottom, pageRight;
    int16_t boundsTop, boundsLeft, boundsBottom, boundsRight;
    int16_t resolution;
    int16_t upright;
    Handle picture;
};
#pragma pack(pop)

// Where the text goes while a document is written; null drops it.
Handle gOutput;
// Bottom edge of the frame being played, in picture units; Y measures upwards from it.
float gFrameBottom;

void EPSPrintf(const char *format, ...)
{
    if (!gOutput)
        return;
    char text[520];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // vsnprintf returns the length it wanted, not what it stored. A text of 600 characters is cut
    // to the 519 that fit before the terminator; a negative result, an error, appends nothing.
    if (n > 0)
        PtrAndHandMem(text, gOutput, n < (int)sizeof text ? n : (int)sizeof text - 1);
}

// PostScript's y grows upwards: with a frame bottom of 792, y = 100 becomes 692 and the bottom
// edge itself becomes 0.
float Y(float y) { return gFrameBottom - y; }

void SetColour(const float *rgb)
{
    // A null colour writes nothing, so the colour set before stays in force.
    if (rgb)
        EPSPrintf("%.4f %.4f %.4f setrgbcolor\n", rgb[0], rgb[1], rgb[2]);
}

Boolean OnLine(void *, const float *line, const float *rgb, const Pattern *, int16_t, const float *pen)
{
    SetColour(rgb);
    EPSPrintf("%.3f setlinewidth newpath %.3f %.3f moveto %.3f %.3f lineto stroke\n", pen ? pen[0] : 1.0f,
              line[0], Y(line[1]), line[2], Y(line[3]));
    return true;
}

Boolean OnClip(void *, Handle, const FRect *, const Region *, float) { return true; }

// Ends the path just written: verbs 0 and 5 stroke it, all others fill it. Both operators use up
// the current path, so each shape needs its own newpath first.
void Paint(int32_t verb, float width)
{
    if (verb == 0 || verb == 5)
        EPSPrintf("%.3f setlinewidth stroke\n", width);
    else
        EPSPrintf("fill\n");
}

Boolean OnShape(void *, int32_t kind, int32_t verb, const void *geometry, const float *fg, const float *,
                const Pattern *, int16_t, const float *pen, const void *)
{
    float width = pen ? pen[0] : 1.0f;
    if (kind == kTeloShapeRect) {
        const FRect *r = (const FRect *)geometry;
        SetColour(fg);
        EPSPrintf("newpath %.3f %.3f moveto %.3f %.3f lineto %.3f %.3f lineto %.3f %.3f lineto closepath\n",
                  r->left, Y(r->top), r->right, Y(r->top), r->right, Y(r->bottom), r->left, Y(r->bottom));
        Paint(verb, width);
        return true;
    }
    if (kind != kTeloShapeBezier)
        return true; // legacy shapes are not written
    const FPictShape *s = (const FPictShape *)geometry;
    // Must come before p[0] is read, since an empty shape has no first point.
    if (!s->points || s->count < 1)
        return true;
    const BzPoint *p = (const BzPoint *)*s->points;
    SetColour(fg);
    EPSPrintf("newpath %.3f %.3f moveto\n", p[0].x, Y(p[0].y));
    // Each segment leaves by the previous point's outgoing control and arrives by this point's
    // incoming one, so four points give three curves.
    for (int32_t i = 1; i < s->count; i++)
        EPSPrintf("%.3f %.3f %.3f %.3f %.3f %.3f curveto\n", p[i - 1].outX, Y(p[i - 1].outY), p[i].inX,
                  Y(p[i].inY), p[i].x, Y(p[i].y));
    // Only verb 0 stays open. The others get one more curve from the last point to the first,
    // using their control points; closepath alone would join them with a straight line.
    if (verb != 0) {
        const BzPoint &last = p[s->count - 1];
        EPSPrintf("%.3f %.3f %.3f %.3f %.3f %.3f curveto closepath\n", last.outX, Y(last.outY), p[0].inX,
                  Y(p[0].inY), p[0].x, Y(p[0].y));
    }
    // A width stored in the shape overrides the pen's.
    Paint(verb, s->lineWidth > 0 ? s->lineWidth : width);
    return true;
}

// The moveto precedes the rotate because the current point stays put when the axes turn: the text
// starts at its place and runs along the turned axis. The grestore then undoes the rotation for
// whatever follows.
void OnText(void *, const char *text, int32_t length, int16_t, int16_t, int16_t, const float *, const float *rgb,
            Boolean, float x, float y, float size, float, float angle, float)
{
    SetColour(rgb);
    EPSPrintf("/Helvetica findfont %.3f scalefont setfont %.3f %.3f moveto gsave %.3f rotate (", size > 0 ? size : 12.0f,
              x, Y(y), angle);
    // Parentheses and backslashes are escaped, other bytes outside
    // printable ASCII written in octal, so no text can end the string.
    for (int32_t i = 0; i < length; i++) {
        // Unsigned, so that bytes from 128 up compare as above 126 instead of negative: 233 is
        // written as \351. The octal form is always three digits, so a digit following in the text
        // cannot be read as part of it.
        unsigned char c = (unsigned char)text[i];
        if (c == '(' || c == ')' || c == '\\')
            EPSPrintf("\\%c", c);
        else if (c < 32 || c > 126)
            EPSPrintf("\\%03o", c);
        else
            EPSPrintf("%c", c);
    }
    EPSPrintf(") show grestore\n");
}

void OnBits(void *, GrafPort *, const FRect *, const FRect *, float, float) {}

// The gsave and grestore pair keeps one page's translation and scale from carrying over to the
// next.
void WritePage(const EPSPageEntry &e, const Rect &frame)
{
    EPSPrintf("gsave\n");
    if (e.upright) {
        EPSPrintf("%d %d translate\n", -e.pageLeft, -e.pageTop);
    } else {
        // The rotation comes first, so the translation runs along the turned axes. For a page from
        // 0 to 612 the shift is -612, which puts x = 0 at height 612 and x = 612 at height 0, not
        // below the sheet.
        EPSPrintf("-90 rotate\n");
        EPSPrintf("%d %d translate\n", e.pageLeft - e.pageRight, -e.pageTop);
    }
    float fw = (float)(frame.right - frame.left), fh = (float)(frame.bottom - frame.top);
    // Picture units to points: bounds 540 wide over a frame 720 wide give 0.75. An empty frame
    // uses 1 and avoids a division by zero.
    float sx = fw > 0 ? (float)(e.boundsRight - e.boundsLeft) / fw : 1.0f;
    float sy = fh > 0 ? (float)(e.boundsBottom - e.boundsTop) / fh : 1.0f;
    EPSPrintf("%f %f scale\n", sx, sy);
    gFrameBottom = (float)frame.bottom;
    // Playing into the frame's own rectangle leaves all scaling to the scale operator above.
    FRect dst = {(float)frame.left, (float)frame.top, (float)frame.right, (float)frame.bottom};
    TeloBrowsePicture(e.picture, &dst, nullptr, nullptr, nullptr, OnLine, OnClip, OnShape, OnText, OnBits, 0);
    EPSPrintf("grestore\nshowpage\n");
}

// Points straight into the list's block, so it holds only until the list is resized or freed.
EPSPageEntry *Entries(Handle pages) { return (EPSPageEntry *)*pages; }

void FreePages(Handle pages)
{
    int32_t n = (int32_t)(GetTailleHandle(pages) / (Size)sizeof(EPSPageEntry));
    // The pictures go first, because their handles are stored in the block that is disposed of
    // last.
    for (int32_t i = 0; i < n; i++)
        if (Entries(pages)[i].picture)
            DisposeHandleMem(Entries(pages)[i].picture);
    DisposeHandleMem(pages);
}

} // namespace

extern "C" {

Handle TeloOpenEPS(void) { return NewHandleMem(0, kTagPages); }

int32_t TeloAddPageEPS(Handle pages, Handle picture, const Rect *page, const Rect *bounds, int16_t resolution,
                       int16_t upright)
{
    // A resolution of 0 would divide by zero in the conversion below.
    if (!pages || !picture || !page || !bounds || resolution == 0)
        return 0;
    EPSPageEntry e;
    // Widened to 32 bits before multiplying, as 3300 * 72 = 237600 does not fit 16; at 300 dots
    // per inch that gives 792. Division drops the fraction, so 101 dots become 24.
    auto points = [resolution](int16_t v) { return (int16_t)((int32_t)v * 72 / resolution); };
    e.pageTop = points(page->top);
    e.pageLeft = points(page->left);
    e.pageBottom = points(page->bottom);
    e.pageRight = points(page->right);
    e.boundsTop = points(bounds->top);
    e.boundsLeft = points(bounds->left);
    e.boundsBottom = points(bounds->bottom);
    e.boundsRight = points(bounds->right);
    e.resolution = resolution;
    e.upright = upright;
    e.picture = HandToHandMem(picture, kTagPicture);
    if (!e.picture)
        return 0;
    // Until the append succeeds the copy belongs to nobody else, so it is freed here on failure.
    if (PtrAndHandMem(&e, pages, (Size)sizeof e) != noErr) {
        DisposeHandleMem(e.picture);
        return 0;
    }
    return 1;
}

// The caller owns the returned handle. An empty list or a failed allocation gives null, but the
// list is freed all the same.
Handle TeloCloseEPS(Handle pages, const char *prologPath)
{
    if (!pages)
        return nullptr;
    int32_t count = (int32_t)(GetTailleHandle(pages) / (Size)sizeof(EPSPageEntry));
    Handle out = count > 0 ? NewHandleMem(0, kTagOutput) : nullptr;
    if (!out) {
        FreePages(pages);
        return nullptr;
    }
    GrafPtr saved = qd.thePort;
    GrafPort *port = TeloCreatePortOffscreenScaled(kFirstPassPortSize, kFirstPassPortSize, 32, 1);
    // From here on EPSPrintf has a target; before this it would silently drop the header.
    gOutput = out;
    const EPSPageEntry &first = Entries(pages)[0];
    time_t now = time(nullptr);
    struct tm t;
    localtime_r(&now, &t);
    char date[64];
    strftime(date, sizeof date, "%d/%m/%Y", &t);
    // Each percent sign is doubled for the formatter, so four of them give the two that begin a
    // document comment.
    EPSPrintf("%%!PS-Adobe-3.0\n%%%%Creator: (Zelvor TELO EPS File)\n");
    EPSPrintf("%%%%CreationDate: (%s %2d:%02d:%02d)\n", date, t.tm_hour, t.tm_min, t.tm_sec);
    EPSPrintf("%%%%Pages: %d\n", count);
    EPSPrintf("%%%%BoundingBox:%d %d %d %d\n", first.boundsLeft - first.pageLeft, first.boundsTop - first.pageTop,
              first.boundsRight - first.pageLeft, first.boundsBottom - first.pageTop);
    EPSPrintf("%%%%EndComments\n%%%%BeginSetup\n");
    // The prolog's bytes go straight into the handle, because EPSPrintf would cut them to its
    // buffer and take percent signs as formats. With no path, or a file that cannot be opened, the
    // setup section stays empty.
    if (FILE *f = prologPath ? fopen(prologPath, "rb") : nullptr) {
        char buffer[1024];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            PtrAndHandMem(buffer, out, (Size)n);
        fclose(f);
    }
    EPSPrintf("%%%%EndSetup\n");
    for (int32_t i = 0; i < count; i++) {
        if (port)
            _SetPort(port);
        EPSPrintf("\n%%%%Page: %d %d\n%%%%BeginPageSetup\n%%%%EndPageSetup\n", i + 1, i + 1);
        // Copied out of the list, so the record stays valid while its picture is played and the
        // output grows.
        EPSPageEntry e = Entries(pages)[i];
        Rect frame;
        TeloGetPicFrame(e.picture, &frame);
        WritePage(e, frame);
        _SetPort(saved);
    }
    EPSPrintf("%%%%Trailer\n%%%%EOF\n");
    // Cleared before returning, so that later printing cannot reach a handle that now belongs to
    // the caller.
    gOutput = nullptr;
    if (port)
        TeloClosePortOffscreen(port);
    _SetPort(saved);
    FreePages(pages);
    return out;
}

} // extern "C"
