// The PDF document writer (see the header). Pages are played once, each
// into the platform's PDF surface through the picture player's callbacks:
// the picture's own coordinates are the page's user space, mapped onto the
// sheet's points by the page's matrix, so every callback hands its
// coordinates on unchanged. Shapes the callbacks decline come back as
// Bezier paths from the player.
#include "TeloPDF.h"

#include "FPictPlay.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "PageLists.h"
#include "Offscreen.h"
#include "OffscreenPixels.h"
#include "PictureBits.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "TeloAntiAlaisDraw.h"
#include "WinterSysPDF.h"

#include <math.h>
#include <string.h>

namespace {

// Pages gather as PDFPageEntry records in one growing handle, and nothing is drawn until
// TeloClosePDF walks that list and plays each picture through WritePage. The player gets the
// WinterPDFDoc as its user pointer and hands it to the five callbacks, so they need no globals.
// Each callback turns one drawing command into a WinterSysPDF call. Where a callback answers
// Boolean, true means the command is dealt with and false hands it back to the player. Closing
// uses up the list on success and on failure, so the handle must not be touched afterwards.
const OSType kTagPages = TELO_FOURCC('A', 'p', 'd', '1');
const OSType kTagPicture = TELO_FOURCC('A', 'p', 'd', '2');
const OSType kTagPixels = TELO_FOURCC('A', 'p', 'd', '3');
const OSType kTagCorners = TELO_FOURCC('A', 'p', 'd', '4');
const OSType kTagPath = TELO_FOURCC('A', 'p', 'd', '5');
const int kPlayPortSize = 128; // the player's port: only the callbacks draw
const float kMaxLinePen = 4.0f; // thicker lines come back as shapes

// Both rectangles are already converted from resolution dots to points, so the resolution itself
// is not kept. AddPage appends the record byte for byte, so it must stay plain data without
// constructors or owning members.
struct PDFPageEntry {
    double page[4];   // top, left, bottom, right in points
    double bounds[4]; // top, left, bottom, right in points
    int16_t upright;
    Handle picture; // 'Apd2', owned by the entry
};

int32_t PageCount(Handle pages) { return PageListCount<PDFPageEntry>(pages); }
// Returns a copy, not a pointer into the list, so playing a page cannot leave it stale. The
// picture handle inside the copy still belongs to the list.
PDFPageEntry Entry(Handle pages, int32_t i) { return PageListEntry<PDFPageEntry>(pages, i); }
void FreePages(Handle pages) { PageListFree<PDFPageEntry>(pages); }

void RGB(const float *rgb, double *out)
{
    // Without a colour the result is black; components outside 0 to 1 are clamped, so 1.2 becomes
    // 1.
    for (int i = 0; i < 3; i++)
        out[i] = rgb ? (rgb[i] < 0 ? 0 : rgb[i] > 1 ? 1 : rgb[i]) : 0;
}

// The colour of a shape: the fore colour mixed with the back one by the
// pattern, as the EPS writer mixes it.
void MixedRGB(const float *fore, const float *back, const Pattern *pat, double *out)
{
    if (!pat || !fore) {
        RGB(fore, out);
        return;
    }
    // Clamping comes before the cast so that the value fits 16 bits; 0.5 gives 32767, and anything
    // from 1 up gives 65535.
    auto c16 = [](float c) { return (uint16_t)(c <= 0 ? 0 : c >= 1 ? 65535 : floorf(c * 65535.0f)); };
    RGBColor f = {c16(fore[0]), c16(fore[1]), c16(fore[2])};
    // White stands in for a missing back colour; LineProc relies on this, as it has no back colour
    // to pass.
    RGBColor b = {65535, 65535, 65535};
    if (back)
        b = {c16(back[0]), c16(back[1]), c16(back[2])};
    RGBColor mixed;
    TeloConvertPatternToRGB(pat, &f, &b, &mixed);
    out[0] = mixed.red / 65535.0;
    out[1] = mixed.green / 65535.0;
    out[2] = mixed.blue / 65535.0;
}

// Takes only square pens of at most kMaxLinePen, since a PDF stroke has one width: a 2 by 2 pen is
// written here, while a 1 by 3 or 5 by 5 pen is declined. A null pen counts as 1 by 1.
Boolean LineProc(void *user, const float *line, const float *rgb, const Pattern *pat, int16_t, const float *pen)
{
    WinterPDFDoc *doc = (WinterPDFDoc *)user;
    if (!doc || !line)
        return false;
    const float pw = pen ? pen[0] : 1.0f, ph = pen ? pen[1] : 1.0f;
    if (pw > kMaxLinePen || ph > kMaxLinePen || pw != ph)
        return false;
    double colour[3];
    MixedRGB(rgb, nullptr, pat, colour);
    // The pen hangs right of and below its point, as on the screen.
    const double half = pw / 2.0;
    // PDF centres a stroke on its path, so both ends move by half the pen. A 2-point pen along y =
    // 20 must cover 20 to 22, and is therefore written along y = 21.
    WinterSysPDFLine(doc, line[0] + half, line[1] + half, line[2] + half, line[3] + half, pw, colour);
    return true;
}

Boolean ClipProc(void *user, Handle rects, const FRect *centre, const Region *, float angle)
{
    WinterPDFDoc *doc = (WinterPDFDoc *)user;
    if (!rects || !doc)
        return true;
    const int32_t count = (int32_t)(GetTailleHandle(rects) / (Size)sizeof(FRect));
    if (count <= 0)
        return true;
    // The first rectangle bounds the region; its bands follow when there
    // are any.
    const int32_t first = count == 1 ? 0 : 1;
    // Eight doubles for each rectangle: four corners as x, y pairs.
    Ptr corners = NewPtrMem((Size)(count - first) * 8 * (Size)sizeof(double), kTagCorners);
    if (!corners)
        return true;
    double *c = (double *)corners;
    Handle turned = count > 1 && centre && angle != 0
                        ? TeloFRectsRotatedTo4FPoints(rects, (centre->left + centre->right) / 2,
                                                      (centre->top + centre->bottom) / 2, angle)
                        : nullptr;
    // The source index starts at first but c starts at the head of the buffer, so the output has
    // no gap: with four rectangles, numbers 1 to 3 fill slots 0 to 2.
    for (int32_t i = first; i < count; i++, c += 8) {
        if (turned) {
            // The turned list has four points for each source rectangle, the bounding one
            // included, so the index is 4 * i: band 1 begins at point 4.
            const FPoint *q = (const FPoint *)*turned + 4 * i;
            for (int k = 0; k < 4; k++) {
                c[2 * k] = q[k].x;
                c[2 * k + 1] = q[k].y;
            }
        } else {
            const FRect r = ((const FRect *)*rects)[i];
            // The corners go round the outline in order; swapping two neighbours would make the
            // quadrilateral cross itself.
            const double v[8] = {r.left, r.top, r.right, r.top, r.right, r.bottom, r.left, r.bottom};
            memcpy(c, v, sizeof v);
        }
    }
    if (turned)
        DisposeHandleMem(turned);
    WinterSysPDFClip(doc, (const double *)corners, count - first);
    DisposePtrMem(corners);
    return true;
}

// Declines everything but Bezier shapes. From there on it answers true even when the shape is
// empty or memory is short, so such a shape is dropped, not offered again.
Boolean PathProc(void *user, int32_t kind, int32_t verb, const void *path, const float *fore, const float *back,
                 const Pattern *pat, int16_t, const float *pen, const void *)
{
    WinterPDFDoc *doc = (WinterPDFDoc *)user;
    if (kind != kTeloShapeBezier || !path || !doc)
        return false;
    const FPictShape *shape = (const FPictShape *)path;
    if (!shape->points || shape->count < 1)
        return true;
    const int32_t n = shape->count;
    // Six doubles for each point: its position, then its incoming and outgoing control points.
    Ptr records = NewPtrMem((Size)n * 6 * (Size)sizeof(double), kTagPath);
    if (!records)
        return true;
    // The handle is dereferenced only after the allocation above, so a block that moved during it
    // cannot leave p stale.
    const BzPoint *p = (const BzPoint *)*shape->points;
    double *r = (double *)records;
    for (int32_t k = 0; k < n; k++, r += 6) {
        const double v[6] = {p[k].x, p[k].y, p[k].inX, p[k].inY, p[k].outX, p[k].outY};
        memcpy(r, v, sizeof v);
    }
    double colour[3];
    MixedRGB(fore, back, pat, colour);
    const bool stroke = verb == kFVerbFrame || verb == kFVerbClosedFrame;
    // The shape's own width wins, then the larger side of the pen, then 1: a 3 by 5 pen without a
    // shape width strokes at 5.
    const double width = shape->lineWidth > 0 ? shape->lineWidth : pen ? fmaxf(pen[0], pen[1]) : 1.0;
    // The numbers are PDF's own cap and join styles: 0 butt or miter, 1 round, 2 square or bevel.
    // An unknown value falls to 0.
    const int32_t cap = shape->cap == kBzCapRound ? 1 : shape->cap == kBzCapSquare ? 2 : 0;
    const int32_t join = shape->join == kBzJoinRound ? 1 : shape->join == kBzJoinBevel ? 2 : 0;
    const int32_t mode = stroke ? kWinterPDFStroke : verb == kFVerbPaint ? kWinterPDFEOFill : kWinterPDFFill;
    // An open frame ends at its last point.
    WinterSysPDFPath(doc, (const double *)records, n, verb != kFVerbFrame, mode, width, cap, join,
                     shape->miterLimit, colour);
    DisposePtrMem(records);
    return true;
}

// The size test is written as a negation so that negative and NaN sizes also get the default of
// 12.
void TextProc(void *user, const char *text, int32_t length, int16_t font, int16_t style, int16_t, const float *,
              const float *rgb, Boolean, float x, float y, float size, float, float angle, float)
{
    WinterPDFDoc *doc = (WinterPDFDoc *)user;
    if (!doc || !text || length <= 0)
        return;
    // Size 0 is the default size, as the players draw it.
    if (!(size > 0))
        size = 12;
    const char *family = TeloGetFontNameFromID((uint16_t)font);
    double colour[3];
    RGB(rgb, colour);
    WinterSysPDFText(doc, family ? family : "", style, text, length, x, y, size, colour, angle);
}

// Reads the source one pixel to one sample and leaves the scaling to the destination rectangle.
// Fractions are floored, so a source 10.7 wide gives 10 columns.
void ImageProc(void *user, GrafPort *image, const FRect *src, const FRect *dst, float, float)
{
    WinterPDFDoc *doc = (WinterPDFDoc *)user;
    if (!doc || !image || !src || !dst)
        return;
    const int32_t w = (int32_t)floorf(src->right - src->left), h = (int32_t)floorf(src->bottom - src->top);
    const int32_t x0 = (int32_t)floorf(src->left), y0 = (int32_t)floorf(src->top);
    if (w < 1 || h < 1 || w > 32767 || h > 32767)
        return;
    // The cast stands on the first factor so that the whole product is worked out in Size, not in
    // int32_t.
    Ptr pixels = NewPtrMem((Size)w * h * 4, kTagPixels);
    if (!pixels)
        return;
    uint8_t *out = (uint8_t *)pixels;
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++, out += 4) {
            const int32_t px = x0 + x, py = y0 + y;
            // OffscreenGetPixel takes 16-bit coordinates. With x0 = 32760 and w = 20 the last
            // columns pass 32767 and would wrap to negative positions when cast, so they are
            // written as zero bytes.
            if (px < INT16_MIN || px > INT16_MAX || py < INT16_MIN || py > INT16_MAX)
                out[0] = out[1] = out[2] = out[3] = 0;
            else
                OffscreenGetPixel(image, (int16_t)px, (int16_t)py, &out[0], &out[1], &out[2], &out[3]);
        }
    WinterSysPDFImage(doc, (const uint8_t *)pixels, w, h, dst->left, dst->top, dst->right - dst->left,
                      dst->bottom - dst->top);
    DisposePtrMem(pixels);
}

void WritePage(WinterPDFDoc *doc, const PDFPageEntry &e)
{
    Rect frame;
    TeloGetPicFrame(e.picture, &frame);
    const double pw = e.page[3] - e.page[1], ph = e.page[2] - e.page[0];
    const double fw = frame.right - frame.left, fh = frame.bottom - frame.top;
    // Scale from picture units to points: a frame 768 wide on bounds 576 wide gives 0.75. An empty
    // frame side uses 1 to avoid dividing by zero.
    const double sx = fw != 0 ? (e.bounds[3] - e.bounds[1]) / fw : 1.0;
    const double sy = fh != 0 ? (e.bounds[2] - e.bounds[0]) / fh : 1.0;
    // The picture's frame lands on the bounding rectangle of the sheet.
    const double matrix[6] = {sx, 0, 0, sy, e.bounds[1] - e.page[1] - frame.left * sx,
                              e.bounds[0] - e.page[0] - frame.top * sy};
    WinterSysPDFBeginPage(doc, pw, ph, matrix);
    // The destination equals the frame, so the player adds no scaling of its own; otherwise the
    // matrix would scale a second time.
    FRect dst = {(float)frame.left, (float)frame.top, (float)frame.right, (float)frame.bottom};
    TeloBrowsePicture(e.picture, &dst, doc, nullptr, nullptr, LineProc, ClipProc, PathProc, TextProc, ImageProc,
                      0.0f);
    WinterSysPDFEndPage(doc);
}

} // namespace

extern "C" {

Handle TeloOpenPDF(void) { return NewHandleMem(0, kTagPages); }

int32_t TeloCountPagesPDF(Handle pages) { return pages ? PageCount(pages) : 0; }

namespace {

// Shared body of both add calls. With copy false the picture passes to the list only when 1 is
// returned.
int32_t AddPage(Handle pages, Handle picture, const Rect *page, const Rect *bounds, int16_t resolution,
                int16_t upright, bool copy)
{
    if (!pages || !picture || !page || !bounds || resolution <= 0)
        return 0;
    // A double factor keeps fractions of a point: at 300 dots per inch, 101 dots become 24.24.
    const double k = 72.0 / resolution;
    PDFPageEntry e;
    const int16_t p[4] = {page->top, page->left, page->bottom, page->right};
    const int16_t b[4] = {bounds->top, bounds->left, bounds->bottom, bounds->right};
    for (int i = 0; i < 4; i++) {
        e.page[i] = p[i] * k;
        e.bounds[i] = b[i] * k;
    }
    e.upright = upright;
    e.picture = copy ? HandToHandMem(picture, kTagPicture) : picture;
    if (!e.picture)
        return 0;
    // When the append fails, only a copy made here is disposed of; a picture offered for taking is
    // still the caller's.
    if (PtrAndHandMem(&e, pages, (Size)sizeof e) != noErr) {
        if (copy)
            DisposeHandleMem(e.picture);
        return 0;
    }
    return 1;
}

} // namespace

int32_t TeloAddPagePDF(Handle pages, Handle picture, const Rect *page, const Rect *bounds, int16_t resolution,
                       int16_t upright)
{
    return AddPage(pages, picture, page, bounds, resolution, upright, true);
}

int32_t TeloAddPagePDFTaking(Handle pages, Handle picture, const Rect *page, const Rect *bounds, int16_t resolution,
                             int16_t upright)
{
    return AddPage(pages, picture, page, bounds, resolution, upright, false);
}

Boolean TeloClosePDF(Handle pages, FILE *out, const TeloPDFInfo *info)
{
    if (!pages)
        return false;
    const int32_t count = PageCount(pages);
    // An empty list or a null stream never reaches the create call, so no document is begun for
    // them.
    WinterPDFDoc *doc = count > 0 && out ? WinterSysPDFCreate(out) : nullptr;
    if (!doc) {
        FreePages(pages);
        return false;
    }
    if (info)
        WinterSysPDFSetInfo(doc, info->title, info->author, info->subject, info->creator);
    // The player draws into a port of its own; the callbacks take every
    // command, so a small one does.
    GrafPtr saved = qd.thePort;
    GrafPort *port = TeloCreatePortOffscreenScaled(kPlayPortSize, kPlayPortSize, 32, 1);
    for (int32_t i = 0; i < count; i++) {
        // Without an offscreen port the pages are still written, played with the caller's port
        // current.
        if (port)
            _SetPort(port);
        WritePage(doc, Entry(pages, i));
        _SetPort(saved);
    }
    // The loop has already put the caller's port back, so the port being closed is not the current
    // one.
    if (port)
        TeloClosePortOffscreen(port);
    _SetPort(saved);
    FreePages(pages);
    // The pictures are already freed here; the answer rests on the finishing step alone.
    return WinterSysPDFFinish(doc) != 0;
}

} // extern "C"
