// The Region Manager and its segment-list engine. Every list written here
// is bounded by the size of the buffer it goes to: a result too complex for
// the scratch lists, the work area or the 16-bit rgnSize leaves the
// destination empty and sets QDError to rgnTooBigErr. Regions read here are
// first checked against their handle size, so a malformed region (from a
// picture or resource) is refused rather than read past its end.
#include "Regions.h"

#include "Diagnostics.h"
#include "Memory.h"
#include "Offscreen.h"
#include "PictPlayer.h"
#include "PixelEnginePrivate.h"
#include "Polygons.h"
#include "QuickDraw.h"
#include "Rasteriser.h"
#include "Shapes.h"
#include "Video.h"

#include <math.h>
#include <string.h>

#include <vector>

extern "C" {
// Shared scratch for the whole engine. In ComputeRegion, 1 and 2 hold the operands' current
// scanlines, 3 the combined scanline and 4 the last scanline written out, while AnyBand borrows 3
// for its own walk. Complete merges through seglist_tmp, so nothing kept there survives a call to
// it.
int16_t *seglist1 = nullptr;
int16_t *seglist2 = nullptr;
int16_t *seglist3 = nullptr;
int16_t *seglist4 = nullptr;
int16_t *seglist_tmp = nullptr;
}

// Holds the first failure since the last reset. The calls that copy, combine or build regions
// clear it on entry; RectRgn, for one, can set it but does not clear it.
static OSErr sRgnError = noErr;
// A lone terminator reads as an empty segment list and equally as a row list without rows, so it
// can stand for an empty operand.
static const int16_t kEmptyList[1] = {kTeloSegEnd};

enum {
    kTagRegion = TELO_FOURCC('A', 'r', 'm', '2'),
    kTagWork = TELO_FOURCC('A', 'r', 'p', '1'),
    kTagScanline = TELO_FOURCC('A', 'r', 'o', '1'),
    // Despite the names, these two count 16-bit entries after the header, not rows.
    kRowsPerWork = (kTeloRgnWorkBytes - kTeloRgnRectSize) / 2,
    kRowsPerRegion = (kTeloRgnMaxSize - kTeloRgnRectSize) / 2
};

// Keeps the first failure of the current call for QDError; a region too
// complex for the format is the caller's to handle, not the user's, so
// nothing is shown.
static void RegionFailed(OSErr err, const char *what)
{
    (void)what;
    // Only the first error is kept, so a failure met while cleaning up does not hide the cause.
    if (sRgnError == noErr)
        sRgnError = err;
}

// ---------------------------------------------------------------------------
// Bounded segment-list writer.

struct SegOut {
    int16_t *p;
    // Entries written so far, which is also the index where Close puts the terminator.
    int32_t n;
    int32_t cap; // entries, terminator included
    // Once set it stays set. The list is then cut short and is no valid result.
    bool overflow;
};

static SegOut MakeOut(int16_t *p, int32_t cap)
{
    // The buffer is not terminated until Close, so it must not be walked before that.
    SegOut o = {p, 0, cap, false};
    return o;
}

static void Put(SegOut &o, int32_t v)
{
    // One entry stays reserved for the terminator: with a cap of 4, three positions are stored and
    // the fourth only sets overflow.
    if (o.n < o.cap - 1)
        o.p[o.n++] = (int16_t)v;
    else
        o.overflow = true;
}

static bool Close(SegOut &o)
{
    // The terminator is written even after an overflow, so the shortened list can still be walked
    // without running past the buffer.
    o.p[o.n] = kTeloSegEnd;
    if (o.overflow)
        RegionFailed(rgnTooBigErr, "segment list");
    return !o.overflow;
}

// Writes [s, e); an end of 0x7FFF leaves the segment open to the right edge.
static void PutSeg(SegOut &o, int32_t s, int32_t e)
{
    // Dropping empty and reversed segments here lets SegSub and SegAnd pass their computed bounds
    // without testing them first.
    if (s >= e)
        return;
    Put(o, s);
    // An open end is not stored, because the terminator that Close adds already expresses it: [5,
    // 0x7FFF) becomes the single entry 5.
    if (e != kTeloSegEnd)
        Put(o, e);
}

// Reads the next [s, e) pair; a lone last position is open to the right.
static bool NextSeg(const int16_t *&p, int32_t &s, int32_t &e)
{
    if (*p == kTeloSegEnd)
        return false;
    s = *p++;
    // The pointer stays on the terminator here, so the next call reports the end of the list.
    if (*p == kTeloSegEnd) {
        e = kTeloSegEnd;
        return true;
    }
    e = *p++;
    return true;
}

static const int16_t *SegXor(const int16_t *a, const int16_t *b, SegOut &o)
{
    // Merges two ascending lists, and a position found in both cancels: {10, 20} with {20, 30}
    // gives {10, 30}. The terminator is the largest 16-bit value, so a list that has run out loses
    // every comparison and the other drains.
    while (*a != kTeloSegEnd || *b != kTeloSegEnd) {
        if (*a == *b) {
            a++;
            b++;
        } else if (*a < *b) {
            Put(o, *a++);
        } else {
            Put(o, *b++);
        }
    }
    Close(o);
    // Both pointers stand on their terminators here, so this is the entry after list a. When a is
    // a row inside a region, that is the next row's scanline, which Complete depends on.
    return a + 1;
}

static void SegAdd(const int16_t *a, const int16_t *b, SegOut &o)
{
    // Takes segments from both lists in order of their start and holds one pending segment [cs,
    // ce), written only when the next one starts beyond it. Touching segments therefore join: [10,
    // 20) and [20, 30) come out as [10, 30).
    int32_t as = 0, ae = 0, bs = 0, be = 0, cs = 0, ce = 0;
    bool ha = NextSeg(a, as, ae), hb = NextSeg(b, bs, be), have = false;
    while (ha || hb) {
        int32_t s, e;
        if (ha && (!hb || as <= bs)) {
            s = as;
            e = ae;
            ha = NextSeg(a, as, ae);
        } else {
            s = bs;
            e = be;
            hb = NextSeg(b, bs, be);
        }
        if (!have) {
            cs = s;
            ce = e;
            have = true;
        } else if (s <= ce) {
            // The incoming segment may lie wholly inside the pending one: after [0, 50), [10, 20)
            // must leave the end at 50.
            if (e > ce)
                ce = e;
        } else {
            PutSeg(o, cs, ce);
            cs = s;
            ce = e;
        }
    }
    // The loop writes a segment only when a later one replaces it, so the last is still pending
    // here.
    if (have)
        PutSeg(o, cs, ce);
    Close(o);
}

static void SegSub(const int16_t *a, const int16_t *b, SegOut &o)
{
    // For each segment of a, cur is the left edge of what b has not yet removed. With a = [0, 10),
    // [20, 30) and b = [5, 25), the result is [0, 5), [25, 30).
    int32_t as = 0, ae = 0, bs = 0, be = 0;
    bool ha = NextSeg(a, as, ae), hb = NextSeg(b, bs, be);
    while (ha) {
        int32_t cur = as;
        // Segments of b ending at or before cur can be dropped for good, since later segments of a
        // start further right.
        while (hb && be <= cur)
            hb = NextSeg(b, bs, be);
        while (hb && bs < ae) {
            if (bs > cur)
                PutSeg(o, cur, bs);
            if (be > cur)
                cur = be;
            // This b segment reaches past the end of a's segment and may cut the next one too, so
            // it is kept. In the example above, [5, 25) trims both segments of a.
            if (be > ae)
                break;
            hb = NextSeg(b, bs, be);
        }
        // When b covered the rest, cur is at or beyond ae and PutSeg writes nothing.
        PutSeg(o, cur, ae);
        ha = NextSeg(a, as, ae);
    }
    Close(o);
}

static void SegAnd(const int16_t *a, const int16_t *b, SegOut &o)
{
    int32_t as = 0, ae = 0, bs = 0, be = 0;
    bool ha = NextSeg(a, as, ae), hb = NextSeg(b, bs, be);
    while (ha && hb) {
        // The overlap of the two current segments; PutSeg drops it when they are disjoint.
        // Whichever ends first is then advanced, as the other may still meet its successor: [0,
        // 10), [20, 30) with [5, 25) gives [5, 10), [20, 25).
        PutSeg(o, as > bs ? as : bs, ae < be ? ae : be);
        if (ae < be) {
            ha = NextSeg(a, as, ae);
        } else if (be < ae) {
            hb = NextSeg(b, bs, be);
        } else {
            ha = NextSeg(a, as, ae);
            hb = NextSeg(b, bs, be);
        }
    }
    Close(o);
}

static void SegCopy(int16_t *dst, const int16_t *src)
{
    int32_t n = 0;
    while (src[n] != kTeloSegEnd)
        n++;
    // The terminator is copied as well. There is no bound here, so the source must come from a
    // writer limited to the destination's capacity.
    memmove(dst, src, (size_t)(n + 1) * sizeof(int16_t));
}

// Merges every row with v <= y into state (through seglist_tmp); returns
// the first row not merged, or null when the state overflowed.
static const int16_t *Complete(int16_t *state, int32_t y, const int16_t *rows)
{
    // This value marks the end of the rows rather than a scanline, so nothing is merged.
    if (y == kTeloSegEnd)
        return rows;
    while (*rows != kTeloSegEnd && *rows <= y) {
        SegOut o = MakeOut(seglist_tmp, kTeloSeglistCapacity);
        // rows + 1 steps over the scanline number to the row's positions, and the returned pointer
        // is the scanline number of the following row.
        rows = SegXor(rows + 1, state, o);
        // The merge cannot be written straight into state, because state is one of its inputs.
        SegCopy(state, seglist_tmp);
        // The state is terminated but incomplete now, so the walk cannot go on from it.
        if (o.overflow)
            return nullptr;
    }
    return rows;
}

static bool EnsureScratch(void)
{
    // Once all five lists exist this is a plain test, so every entry point can afford to call it.
    if (seglist1 && seglist2 && seglist3 && seglist4 && seglist_tmp)
        return true;
    int16_t **lists[5] = {&seglist1, &seglist2, &seglist3, &seglist4, &seglist_tmp};
    for (int i = 0; i < 5; i++) {
        // After a partial failure the lists already made are kept, and a later call tries again
        // only for those still missing.
        if (*lists[i])
            continue;
        *lists[i] = (int16_t *)NewPtrMem(kTeloSeglistBytes, TELO_FOURCC('a', 'r', 'g', '1' + i));
        if (!*lists[i]) {
            RegionFailed(memFullErr, "segment lists");
            return false;
        }
        (*lists[i])[0] = kTeloSegEnd;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Region bytes.

static int16_t *RowsOf(RgnHandle rgn)
{
    // The pointer leads into the handle's block, so it has to be taken again after anything that
    // may resize or move the handle.
    return (int16_t *)((char *)*rgn + kTeloRgnRectSize);
}

// True when the handle holds at least the 10-byte header; a shorter one
// (from a picture or resource) is refused with paramErr before any field
// of it is read.
static bool HeaderReadable(RgnHandle rgn)
{
    // A null handle answers false without recording an error; callers treat it as an empty region
    // or do nothing.
    if (!rgn || !*rgn)
        return false;
    if (GetTailleHandle((Handle)rgn) >= kTeloRgnRectSize)
        return true;
    RegionFailed(paramErr, "region");
    return false;
}

// The region's size when its header and rows are readable within its
// handle, else 0.
static int32_t CheckedSize(RgnHandle rgn)
{
    if (!HeaderReadable(rgn))
        return 0;
    Size handleSize = GetTailleHandle((Handle)rgn);
    int32_t size = (*rgn)->rgnSize;
    if (handleSize < kTeloRgnRectSize || size < kTeloRgnRectSize || size > handleSize || size > kTeloRgnMaxSize)
        return 0;
    // The rectangle form has no rows to walk.
    if (size == kTeloRgnRectSize)
        return size;
    const int16_t *p = RowsOf(rgn);
    int32_t n = (size - kTeloRgnRectSize) / 2, i = 0;
    // Each pass reads one row: its scanline number, then its positions up to the terminator.
    // Success means the walks elsewhere, which stop only on terminators, will end within the
    // handle.
    while (i < n) {
        if (p[i++] == kTeloSegEnd)
            return size; // the row list's terminator
        while (i < n && p[i] != kTeloSegEnd)
            i++;
        // The row ran to the end of the data without a terminator.
        if (i == n)
            return 0;
        i++;
    }
    // The rows ended without the second terminator that closes the whole list.
    return 0;
}

static bool IsRect(RgnHandle rgn)
{
    // In this form the box is the entire region, and an empty region is one with an empty box. The
    // caller must already know that the header is readable.
    return (*rgn)->rgnSize == kTeloRgnRectSize;
}

static bool Resize(RgnHandle rgn, int32_t size)
{
    RetailleHandle((Handle)rgn, size);
    // Success is judged by the size the handle really has afterwards; a handle left larger than
    // asked is good enough.
    if (GetTailleHandle((Handle)rgn) < size) {
        RegionFailed(memFullErr, "region");
        return false;
    }
    return true;
}

static void SetRectRegion(RgnHandle rgn, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    if (!rgn)
        return;
    if (GetTailleHandle((Handle)rgn) != kTeloRgnRectSize)
        RetailleHandle((Handle)rgn, kTeloRgnRectSize);
    // A handle that stayed too large still serves, because rgnSize says how much of it counts. One
    // too small for the header is left alone.
    if (!*rgn || GetTailleHandle((Handle)rgn) < kTeloRgnRectSize)
        return;
    (*rgn)->rgnSize = kTeloRgnRectSize;
    _SetRect(&(*rgn)->rgnBBox, left, top, right, bottom);
}

static void MakeEmpty(RgnHandle rgn)
{
    SetRectRegion(rgn, 0, 0, 0, 0);
}

static void CopyRegion(RgnHandle src, RgnHandle dst)
{
    // Copying a region onto itself must stop here, or a failed check or resize would empty the
    // source.
    if (!src || !dst || src == dst)
        return;
    int32_t size = CheckedSize(src);
    if (!size) {
        RegionFailed(paramErr, "region");
        MakeEmpty(dst);
        return;
    }
    if (!Resize(dst, size)) {
        MakeEmpty(dst);
        return;
    }
    // Both handles are dereferenced only after the resize, which may have moved a block.
    memcpy(*dst, *src, (size_t)size);
}

// One operand of the engine: its rows, with a rectangle expanded into the
// two rows that switch it on and off.
struct Operand {
    // Points into the region's handle, at kEmptyList or at this operand's own rect array. An
    // Operand must therefore not be copied, and the region's handle must stay put while the rows
    // are in use.
    const int16_t *rows;
    // Two rows of four entries each and the closing terminator.
    int16_t rect[9];
};

static void LoadOperand(RgnHandle rgn, Operand &o)
{
    // An operand that is null, unreadable or an empty rectangle keeps this list and so counts as
    // empty.
    o.rows = kEmptyList;
    if (!HeaderReadable(rgn))
        return;
    if (!IsRect(rgn)) {
        o.rows = RowsOf(rgn);
        return;
    }
    Rect r = (*rgn)->rgnBBox;
    if (EmptyRect(&r))
        return;
    // 32767 is the terminator, so a rectangle's right and bottom stop at 32766 to remain ordinary
    // positions.
    int16_t top = r.top < -32767 ? -32767 : r.top;
    int16_t left = r.left < -32767 ? -32767 : r.left;
    int16_t right = r.right > 32766 ? 32766 : r.right;
    int16_t bottom = r.bottom > 32766 ? 32766 : r.bottom;
    // The second row repeats the positions of the first and so switches them off. A rectangle with
    // top 10, left 20, right 50 and bottom 30 becomes {10, 20, 50, end, 30, 20, 50, end, end}.
    int16_t rows[9] = {top, left, right, kTeloSegEnd, bottom, left, right, kTeloSegEnd, kTeloSegEnd};
    memcpy(o.rect, rows, sizeof rows);
    o.rows = o.rect;
}

static void ApplyOperation(int op, SegOut &o)
{
    switch (op) {
    case kTeloRgnSect:
        SegAnd(seglist1, seglist2, o);
        break;
    case kTeloRgnDiff:
        SegSub(seglist1, seglist2, o);
        break;
    case kTeloRgnXor:
        SegXor(seglist1, seglist2, o);
        break;
    // Any operation code not listed above is taken as a union.
    default:
        SegAdd(seglist1, seglist2, o);
        break;
    }
}

// Box of a row-form region whose rows are known to be well formed; a
// 28-byte two-row rectangle and a 12-byte empty list collapse to 10 bytes.
static void ComputeBox(RgnHandle rgn)
{
    int32_t size = (*rgn)->rgnSize;
    if (size <= kTeloRgnRectSize)
        return;
    const int16_t *p = RowsOf(rgn);
    // Header and one terminator: there are no rows at all.
    if (size == 12) {
        MakeEmpty(rgn);
        return;
    }
    // Nine entries after the header, forming two rows with the same two positions, are exactly
    // what LoadOperand makes from a rectangle. Folding them back to the short form lets later
    // calls take their rectangle shortcuts.
    if (size == 28 && p[3] == kTeloSegEnd && p[7] == kTeloSegEnd && p[5] == p[1] && p[6] == p[2] && p[1] < p[2] &&
        p[0] < p[4]) {
        int16_t left = p[1], right = p[2], top = p[0], bottom = p[4];
        SetRectRegion(rgn, left, top, right, bottom);
        return;
    }
    // In general form the left side is the smallest first position of any row and the right side
    // the largest position. Rows are in ascending order, so the first one gives the top.
    int32_t top = p[0], lastV = p[0], left = kTeloSegEnd, right = -32768;
    while (*p != kTeloSegEnd) {
        lastV = *p++;
        if (*p != kTeloSegEnd && *p < left)
            left = *p;
        while (*p != kTeloSegEnd) {
            if (*p > right)
                right = *p;
            p++;
        }
        p++;
    }
    // No row held a position, so both still have their starting values.
    if (right < left)
        left = right = 0;
    Rect box = {(int16_t)top, (int16_t)left, (int16_t)(lastV + 1), (int16_t)right};
    (*rgn)->rgnBBox = box;
}

// Sweeps down the scanlines where either operand changes, combines the two current segment lists
// and writes only the difference from the previous combined line. The union of columns 0 to 10 and
// 10 to 20, both on rows 0 to 10, gives {0, 0, 20, end} and {10, 0, 20, end}; with the closing
// terminator that is 28 bytes, which ComputeBox folds into a rectangle.
static void ComputeRegion(RgnHandle a, RgnHandle b, RgnHandle dst, int32_t top, int32_t bottom, int op)
{
    if (!dst)
        return;
    if (!EnsureScratch()) {
        MakeEmpty(dst);
        return;
    }
    // A null operand is accepted as empty; only a region that is present but unreadable is
    // refused.
    if ((a && !CheckedSize(a)) || (b && !CheckedSize(b))) {
        RegionFailed(paramErr, "region");
        MakeEmpty(dst);
        return;
    }
    if (bottom == 32767)
        bottom = 32766;
    // The result grows in a block of its own and reaches dst last, so dst may be the same handle
    // as a or b.
    RgnHandle work = (RgnHandle)NewHandleMem(kTeloRgnWorkBytes, kTagWork);
    if (!work) {
        RegionFailed(memFullErr, "region");
        MakeEmpty(dst);
        return;
    }
    Operand oa, ob;
    LoadOperand(a, oa);
    LoadOperand(b, ob);
    const int16_t *pa = oa.rows, *pb = ob.rows;
    int16_t *out = RowsOf(work);
    int32_t n = 0;
    // Rows must fit the work area and the signed 16-bit size, with room for
    // the closing terminator.
    const int32_t cap = (kRowsPerRegion < kRowsPerWork ? kRowsPerRegion : kRowsPerWork) - 1;
    bool failed = false;

    // seglist4 starts empty because nothing is set above the first row.
    seglist1[0] = seglist2[0] = seglist4[0] = kTeloSegEnd;
    // No row can start on the terminator value; such a call writes no rows and ends as an empty
    // region.
    if (top != 32767) {
        // Rows at or above top are folded in together, so the sweep starts with each operand's
        // true state on that scanline.
        pa = Complete(seglist1, top, pa);
        pb = pa ? Complete(seglist2, top, pb) : nullptr;
        failed = !pa || !pb;
        int32_t y = top;
        // The bottom scanline is included because the row that switches the shape off lies on it.
        while (!failed && y <= bottom) {
            SegOut s3 = MakeOut(seglist3, kTeloSeglistCapacity);
            ApplyOperation(op, s3);
            SegOut changes = MakeOut(seglist_tmp, kTeloSeglistCapacity);
            // A row stores toggles, not spans, so what goes out is the exclusive-or with the last
            // scanline written.
            SegXor(seglist3, seglist4, changes);
            if (s3.overflow || changes.overflow) {
                failed = true;
                break;
            }
            // When an operand changes without altering the result, no row is written; this keeps
            // equal bands merged.
            if (changes.n > 0) {
                // The extra two entries are the scanline number and the row's terminator.
                if (n + changes.n + 2 > cap) {
                    RegionFailed(rgnTooBigErr, "region");
                    failed = true;
                    break;
                }
                out[n++] = (int16_t)y;
                memcpy(out + n, seglist_tmp, (size_t)changes.n * sizeof(int16_t));
                n += changes.n;
                out[n++] = kTeloSegEnd;
                // Later rows are measured against this scanline. It is updated only when a row is
                // written, which is also the only time it differs.
                SegCopy(seglist4, seglist3);
            }
            int32_t ya = *pa, yb = *pb;
            if (ya == kTeloSegEnd && yb == kTeloSegEnd)
                break;
            // Jumps to the nearest row of either operand. Between rows neither list changes, so
            // the lines skipped need no work.
            y = ya < yb ? ya : yb;
            pa = Complete(seglist1, y, pa);
            pb = pa ? Complete(seglist2, y, pb) : nullptr;
            failed = !pa || !pb;
        }
    }
    if (failed) {
        MakeEmpty(dst);
    } else {
        // The space for this entry was held back when cap was computed.
        out[n++] = kTeloSegEnd;
        (*work)->rgnSize = (uint16_t)(kTeloRgnRectSize + 2 * n);
        _SetRect(&(*work)->rgnBBox, 0, 0, 0, 0);
        ComputeBox(work);
        // The first write to dst, made once both operands have been read in full.
        if (Resize(dst, (*work)->rgnSize))
            memcpy(*dst, *work, (*work)->rgnSize);
        else
            MakeEmpty(dst);
    }
    DisposeHandleMem((Handle)work);
}

static const Rect *BoxOf(RgnHandle rgn)
{
    static const Rect kEmpty = {0, 0, 0, 0};
    // The box is pointed to inside the handle, so it is good only until that handle moves. A null
    // or unreadable region yields an empty box.
    return HeaderReadable(rgn) ? &(*rgn)->rgnBBox : &kEmpty;
}

// Walks the scanlines of a checked row-form region from `top` (inclusive) to
// `bottom` (exclusive), calling test on the segment list in force on each
// band; stops at the first band for which test answers `stopOn`.
template <typename Test>
static bool AnyBand(RgnHandle rgn, int32_t top, int32_t bottom, bool stopOn, Test test)
{
    // False also when the scratch lists are missing or the state overflows; such a walk finds no
    // band to stop at.
    if (!EnsureScratch())
        return false;
    // The walk occupies seglist3, so test must not call anything that runs the combining engine.
    int16_t *state = seglist3;
    state[0] = kTeloSegEnd;
    const int16_t *rows = Complete(state, top, RowsOf(rgn));
    int32_t y = top;
    while (rows && y < bottom) {
        if (test(state) == stopOn)
            return true;
        // The list in force after the last row has just been tested. For a closed region it is
        // empty, which is how a rectangle reaching below the rows is found not to be contained.
        if (*rows == kTeloSegEnd)
            return false;
        y = *rows;
        rows = Complete(state, y, rows);
    }
    return false;
}

extern "C" {

OSErr QDError(void)
{
    // Reading the error does not clear it.
    return sRgnError;
}

Boolean telo_init_seglist(void)
{
    return EnsureScratch();
}

RgnHandle NewRgn(void)
{
    // Making the scratch lists here means a region obtained from this call can be combined without
    // a first allocation in the engine.
    if (!EnsureScratch())
        return nullptr;
    // The new region is an empty rectangle, owned by the caller until DisposeRgn.
    RgnHandle rgn = (RgnHandle)NewHandleMem(kTeloRgnRectSize, kTagRegion);
    if (!rgn)
        return nullptr;
    (*rgn)->rgnSize = kTeloRgnRectSize;
    _SetRect(&(*rgn)->rgnBBox, 0, 0, 0, 0);
    return rgn;
}

void DisposeRgn(RgnHandle rgn)
{
    // Null is accepted, so callers that could allocate only some of their regions can dispose of
    // all of them alike.
    if (rgn)
        DisposeHandleMem((Handle)rgn);
}

void _CopyRgn(RgnHandle src, RgnHandle dst)
{
    sRgnError = noErr;
    CopyRegion(src, dst);
}

void SetEmptyRgn(RgnHandle rgn)
{
    MakeEmpty(rgn);
}

void RectRgn(RgnHandle rgn, const Rect *r)
{
    if (!r) {
        // A missing rectangle leaves the region as it was and only records the error.
        RegionFailed(paramErr, "RectRgn");
        return;
    }
    SetRectRegion(rgn, r->left, r->top, r->right, r->bottom);
}

void _SetRectRgn(RgnHandle rgn, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    SetRectRegion(rgn, left, top, right, bottom);
}

void _OffsetRgn(RgnHandle rgn, int16_t dh, int16_t dv)
{
    if ((dh == 0 && dv == 0) || !HeaderReadable(rgn))
        return;
    // For the rectangle form this is the whole job.
    _OffsetRect(&(*rgn)->rgnBBox, dh, dv);
    if (IsRect(rgn) || !CheckedSize(rgn))
        return;
    int16_t *p = RowsOf(rgn);
    // Scanline numbers move by dv and positions by dh. The loops stop on terminators before
    // touching them, so the structure of the list is kept.
    while (*p != kTeloSegEnd) {
        *p = (int16_t)(*p + dv);
        for (p++; *p != kTeloSegEnd; p++)
            *p = (int16_t)(*p + dh);
        p++;
    }
}

void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst)
{
    sRgnError = noErr;
    if (!dst)
        return;
    if (!HeaderReadable(a) || !HeaderReadable(b)) {
        MakeEmpty(dst);
        return;
    }
    Rect box;
    // Disjoint boxes settle the answer without the engine.
    if (!SectRect(BoxOf(a), BoxOf(b), &box)) {
        MakeEmpty(dst);
        return;
    }
    if (IsRect(a) && IsRect(b)) {
        SetRectRegion(dst, box.left, box.top, box.right, box.bottom);
        return;
    }
    // Nothing outside the common box can be in the result, so only its scanlines are swept.
    ComputeRegion(a, b, dst, box.top, box.bottom, kTeloRgnSect);
}

void _UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst)
{
    sRgnError = noErr;
    if (!dst)
        return;
    // With a empty the union is simply b. A null b then leaves dst untouched, and CopyRegion does
    // nothing when b already is dst.
    if (EmptyRect(BoxOf(a))) {
        if (b)
            CopyRegion(b, dst);
        return;
    }
    if (EmptyRect(BoxOf(b))) {
        CopyRegion(a, dst);
        return;
    }
    const Rect *ba = BoxOf(a), *bb = BoxOf(b);
    // The boxes are read before the call starts, so moving a handle inside it cannot disturb these
    // bounds.
    ComputeRegion(a, b, dst, ba->top < bb->top ? ba->top : bb->top, ba->bottom > bb->bottom ? ba->bottom : bb->bottom,
                  kTeloRgnUnion);
}

void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst)
{
    sRgnError = noErr;
    const Rect *ba = BoxOf(a), *bb = BoxOf(b);
    // The sweep spans both boxes. A null operand has an empty box and no rows, so subtracting null
    // yields a itself.
    ComputeRegion(a, b, dst, ba->top < bb->top ? ba->top : bb->top, ba->bottom > bb->bottom ? ba->bottom : bb->bottom,
                  kTeloRgnDiff);
}

void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst)
{
    sRgnError = noErr;
    const Rect *ba = BoxOf(a), *bb = BoxOf(b);
    ComputeRegion(a, b, dst, ba->top < bb->top ? ba->top : bb->top, ba->bottom > bb->bottom ? ba->bottom : bb->bottom,
                  kTeloRgnXor);
}

Boolean EmptyRgn(RgnHandle rgn)
{
    // Only the box is consulted, so code that edits rows must keep the box in step.
    return EmptyRect(BoxOf(rgn));
}

Boolean PtInRgn(Point pt, RgnHandle rgn)
{
    if (!HeaderReadable(rgn) || !_PtInRect(pt, BoxOf(rgn)))
        return false;
    if (IsRect(rgn))
        return true;
    if (!CheckedSize(rgn))
        return false;
    // The scanline is the exclusive-or of all rows above it, so the point
    // is inside when an odd number of positions at or left of it toggle.
    const int16_t *p = RowsOf(rgn);
    // With rows {10, 0, 40, end} and {20, 10, 30, end}, the point h 15, v 25 passes positions 0
    // and 10 and lies in the hole. The point h 35, v 25 passes 0, 10 and 30 and is inside. No
    // scratch list is needed.
    bool inside = false;
    while (*p != kTeloSegEnd && *p <= pt.v) {
        for (p++; *p != kTeloSegEnd; p++)
            if (*p <= pt.h)
                inside = !inside;
        p++;
    }
    return inside;
}

Boolean RectInRgn(const Rect *r, RgnHandle rgn)
{
    Rect sect;
    if (!r || !HeaderReadable(rgn) || !SectRect(r, BoxOf(rgn), &sect))
        return false;
    if (IsRect(rgn))
        return true;
    if (!CheckedSize(rgn))
        return false;
    // The rectangle is first cut to the box, then the walk stops at the first band with a segment
    // that overlaps its columns.
    return AnyBand(rgn, sect.top, sect.bottom, true,
                   [&](const int16_t *list) { return telo_intersect_seglist(sect.left, sect.right, list) != 0; });
}

Boolean EntireRectInRgn(const Rect *r, RgnHandle rgn)
{
    if (!r || !HeaderReadable(rgn))
        return false;
    const Rect *box = BoxOf(rgn);
    // An empty rectangle is answered with false, as is one reaching outside the box on any side.
    if (EmptyRect(r) || r->left < box->left || r->right > box->right || r->top < box->top || r->bottom > box->bottom)
        return false;
    if (IsRect(rgn))
        return true;
    if (!CheckedSize(rgn))
        return false;
    // Inside unless some band fails to contain the rectangle's extent.
    return !AnyBand(rgn, r->top, r->bottom, false,
                    [&](const int16_t *list) { return telo_contenu_dans_seglist(r->left, r->right, list) != 0; });
}

void telo_blitte_seglist(int16_t *dst, const int16_t *src)
{
    int32_t n = 0;
    // Unlike SegCopy, this stops at the list capacity; a longer source is cut and still
    // terminated.
    while (n < kTeloSeglistCapacity - 1 && src[n] != kTeloSegEnd) {
        dst[n] = src[n];
        n++;
    }
    dst[n] = kTeloSegEnd;
}

const int16_t *telo_xor_seglist(const int16_t *a, const int16_t *b, int16_t *out)
{
    // The output has to be a different list from a and b, because entries are written while both
    // are still being read. The same holds for the add, sub and and calls, and an overflow shows
    // only through QDError.
    SegOut o = MakeOut(out, kTeloSeglistCapacity);
    return SegXor(a, b, o);
}

const int16_t *telo_complete_seglist(int16_t *state, int16_t y, const int16_t *rows)
{
    // Returns rows unmoved in this case, so a loop that relies on progress must make sure of the
    // scratch lists beforehand.
    if (!EnsureScratch())
        return rows;
    const int16_t *next = Complete(state, y, rows);
    if (next)
        return next;
    // The state overflowed: skip the rows that were to be merged.
    while (*rows != kTeloSegEnd && *rows <= y) {
        // Stepping over the rows keeps the caller's walk moving downwards, though state then holds
        // only the part that fitted.
        for (rows++; *rows != kTeloSegEnd; rows++) {
        }
        rows++;
    }
    return rows;
}

int32_t telo_size_seglist(const int16_t *list)
{
    int32_t n = 0;
    while (list[n] != kTeloSegEnd)
        n++;
    // Bytes for whole segments and the terminator: four positions need 2 + 4 * 2 = 10. A lone last
    // position is not counted.
    return 2 + 4 * (n / 2);
}

void telo_add_seglist(const int16_t *a, const int16_t *b, int16_t *out)
{
    SegOut o = MakeOut(out, kTeloSeglistCapacity);
    SegAdd(a, b, o);
}

void telo_sub_seglist(const int16_t *a, const int16_t *b, int16_t *out)
{
    SegOut o = MakeOut(out, kTeloSeglistCapacity);
    SegSub(a, b, o);
}

void telo_and_seglist(const int16_t *a, const int16_t *b, int16_t *out)
{
    SegOut o = MakeOut(out, kTeloSeglistCapacity);
    SegAnd(a, b, o);
}

void telo_reduit_liste(int16_t *list)
{
    // Works in place, since the write index never passes the read index. Neighbours are joined
    // only when one ends exactly where the next starts: {10, 20, 20, 30} becomes {10, 30}.
    int32_t r = 0, w = 0;
    while (list[r] != kTeloSegEnd && list[r + 1] != kTeloSegEnd) {
        int16_t s = list[r], e = list[r + 1];
        r += 2;
        while (list[r] != kTeloSegEnd && list[r] == e && list[r + 1] != kTeloSegEnd) {
            e = list[r + 1];
            r += 2;
        }
        list[w++] = s;
        list[w++] = e;
    }
    // Carries over a lone last position, which is open to the right and has no partner to join.
    while (list[r] != kTeloSegEnd)
        list[w++] = list[r++];
    list[w] = kTeloSegEnd;
}

Boolean telo_intersect_seglist(int16_t left, int16_t right, const int16_t *list)
{
    int32_t s, e;
    // Both ranges are half-open, so touching is no overlap: [10, 20) does not meet a range
    // starting at 20.
    while (NextSeg(list, s, e))
        if (s < right && e > left)
            return true;
    return false;
}

Boolean telo_contenu_dans_seglist(int16_t left, int16_t right, const int16_t *list)
{
    int32_t s, e;
    // One segment must cover the whole range. That suffices for scanlines built by SegXor, where
    // touching segments have already cancelled into one.
    while (NextSeg(list, s, e))
        if (s <= left && e >= right)
            return true;
    return false;
}

void telo_calcule_BBox(RgnHandle rgn)
{
    if (!rgn || !*rgn || !CheckedSize(rgn))
        return;
    // This can do more than set the box: a region whose rows describe a plain rectangle is
    // shortened to the header alone.
    ComputeBox(rgn);
}

void telo_compute_region(RgnHandle a, RgnHandle b, RgnHandle dst, int16_t top, int16_t bottom, int16_t operation)
{
    sRgnError = noErr;
    ComputeRegion(a, b, dst, top, bottom, operation);
}

RgnHandle TeloCreateRgnFromOffscreen(GrafPort *offscreen)
{
    sRgnError = noErr;
    if (!offscreen)
        return nullptr;
    Rect bounds;
    uint32_t rowBytes = 0;
    uint16_t depth = 0;
    const uint8_t *pixels = (const uint8_t *)TeloGetInfoOffscreen(offscreen, &bounds, &rowBytes, &depth);
    // Depths of 24 and more are read as four bytes a pixel, 16 as two and 8 as one. Below 8 this
    // gives zero, which leads to an empty region further down.
    int32_t bpp = depth >= 24 ? 4 : depth / 8;
    int32_t scale = depth >= 24 ? TeloGetPortBackingScale(offscreen) : 1;
    Rect box = bounds;
    // The region is measured in backing pixels: bounds 100 wide at a scale of 2 give a box 200
    // wide.
    box.right = (int16_t)(box.left + (bounds.right - bounds.left) * scale);
    box.bottom = (int16_t)(box.top + (bounds.bottom - bounds.top) * scale);

    RgnHandle rgn = NewRgn();
    if (!rgn)
        return nullptr;
    // Never read past the pixels the port really has.
    int32_t width = box.right > 0 ? box.right : 0, height = box.bottom > 0 ? box.bottom : 0;
    if (bpp <= 0 || !pixels) {
        width = height = 0;
    } else {
        if (width > (int32_t)(rowBytes / bpp))
            width = rowBytes / bpp;
        if (height > offscreen->pixelHeight)
            height = offscreen->pixelHeight;
    }

    // Two lines of one flag per pixel share this block. It starts cleared, so the first scanline
    // is compared with an empty one above it.
    Ptr lines = NewPtrMemClear(2 * (width + 1), kTagScanline);
    Handle work = NewHandleMem(kTeloRgnMaxSize + 1, kTagWork);
    if (!lines || !work) {
        if (lines)
            DisposePtrMem(lines);
        if (work)
            DisposeHandleMem(work);
        RegionFailed(memFullErr, "region");
        return rgn;
    }
    uint8_t *above = (uint8_t *)lines, *cur = above + width + 1;
    int16_t *out = (int16_t *)(*work + kTeloRgnRectSize);
    const int32_t cap = kRowsPerRegion - 1;
    int32_t n = 0;
    bool failed = false;
    // One extra pass at y == height closes the runs of the last scanline, so
    // the region stays closed when it is combined with others.
    for (int32_t y = 0; y <= height && !failed; y++) {
        // A pixel counts as set when its first byte is not zero; its other bytes are not looked
        // at.
        for (int32_t x = 0; x < width; x++)
            cur[x] = y < height && pixels[(size_t)y * rowBytes + (size_t)x * bpp] != 0;
        int32_t rowStart = n;
        bool open = false;
        for (int32_t x = 0; x <= width; x++) {
            // The positions to record are where the difference from the line above starts and
            // stops. Below an empty line, flags 0 1 1 0 give positions 1 and 3. At x == width the
            // difference is forced off, which closes a run reaching the right edge.
            bool diff = x < width && cur[x] != above[x];
            if (diff == open)
                continue;
            // The scanline number is written only with the first position, so a line equal to the
            // one above leaves no row.
            if (n == rowStart) {
                if (n + 1 > cap) {
                    failed = true;
                    break;
                }
                out[n++] = (int16_t)y;
            }
            // Room for this position and for the row's terminator after it.
            if (n + 2 > cap) {
                failed = true;
                break;
            }
            out[n++] = (int16_t)x;
            open = diff;
        }
        if (!failed && n != rowStart)
            out[n++] = kTeloSegEnd;
        // The current flags become the line above, and the older buffer is overwritten on the next
        // pass.
        uint8_t *t = above;
        above = cur;
        cur = t;
    }
    DisposePtrMem(lines);
    // The caller still gets a valid, empty region here, and learns of the failure from QDError.
    if (failed) {
        RegionFailed(rgnTooBigErr, "TeloCreateRgnFromOffscreen");
        DisposeHandleMem(work);
        return rgn;
    }
    out[n++] = kTeloSegEnd;
    int32_t size = kTeloRgnRectSize + 2 * n;
    if (Resize(rgn, size)) {
        // The box stored with these rows is the scaled bounds, not a tight box around the set
        // pixels.
        memcpy((char *)*rgn + kTeloRgnRectSize, out, (size_t)(2 * n));
        (*rgn)->rgnSize = (uint16_t)size;
        (*rgn)->rgnBBox = box;
    }
    DisposeHandleMem(work);
    return rgn;
}

} // extern "C"

// ---------------------------------------------------------------------------
// Recording regions by drawing, drawing regions with the five verbs, and
// scrolling. A recording plays its scratch picture back as straight edges in
// pixel-corner coordinates; each edge toggles every column it crosses once,
// on the row where it crosses it (the rasteriser's region mode), so a closed
// outline leaves exactly its even-odd interior.

extern "C" {
// The scratch picture of the recording in progress, or null when none is open.
Handle picRgn = nullptr;
// The last span handled by telo_rgn_rectangle and its scanline. A scanline of kTeloSegEnd means
// there is no span to continue.
int16_t telo_der_x1 = kTeloSegEnd;
int16_t telo_der_x2 = kTeloSegEnd;
int16_t telo_der_y = kTeloSegEnd;
// Bytes allocated for the region under construction; the next variable counts the bytes in use,
// header included.
int32_t telo_taille_rgn = 0;
int32_t telo_taille_utile_rgn = 0;
}

enum {
    kTagEdges = TELO_FOURCC('c', 'l', 'h', 'a'),
    kTagBands = TELO_FOURCC('a', 'r', 'g', '6'),
    kRecordStateBytes = sizeof(((GrafPort *)nullptr)->picRecordState),
    kRgnGrowStep = 256,
    kRgnRecordLimit = 32511, // bytes; beyond it the recording fails
    kRecordingClip = 32000,
    kDegreesPerCircle = 360
};

// The state OpenRgn set aside; one recording at a time.
static GrafPort *sRecordingPort = nullptr;
// The recording the port was already making, if any. OpenRgn detaches it and CloseRgn puts it
// back, so the outline never lands in the user's picture.
static Handle sSavedPicSave = nullptr;
static uint8_t sSavedRecordState[kRecordStateBytes];
static uint8_t sSavedLegacy = 0;
// Set when a toggle could not be stored. It ends the replay, and the partial region is thrown
// away.
static bool sRecordOverflow = false;

struct RgnEdge {
    int16_t h1, v1, h2, v2;
};

// ---------------------------------------------------------------- edges

static int16_t RoundCoord(double v)
{
    // Halves go upwards: 2.5 gives 3 and -2.5 gives -2. The clamp keeps the conversion to 16 bits
    // defined for extreme shapes.
    double r = floor(v + 0.5);
    return (int16_t)(r < -32767 ? -32767 : r > 32767 ? 32767 : r);
}

struct EdgeList {
    Handle edges; // grown by doubling; count entries in use
    int32_t count;
    bool failed; // an edge could not be kept: the outline is incomplete
    bool havePoint;
    // The first point is kept to close the outline, the last to start the next edge.
    int16_t firstH, firstV, lastH, lastV;
};

static void AddEdge(EdgeList *list, int16_t h1, int16_t v1, int16_t h2, int16_t v2)
{
    // An edge without length toggles nothing, so it takes no space.
    if (h1 == h2 && v1 == v2)
        return;
    Size need = (Size)((list->count + 1) * sizeof(RgnEdge));
    Size have = GetTailleHandle(list->edges);
    if (need > have) {
        // The handle starts with no bytes, so the first growth takes 64 edges and each later one
        // doubles.
        Size grown = have < (Size)(64 * sizeof(RgnEdge)) ? (Size)(64 * sizeof(RgnEdge)) : 2 * have;
        RetailleHandle(list->edges, grown);
        if (GetTailleHandle(list->edges) < grown) {
            list->failed = true;
            return;
        }
    }
    RgnEdge e = {h1, v1, h2, v2};
    // The handle is dereferenced after any growth, which may have moved it.
    memcpy(*list->edges + list->count * sizeof(RgnEdge), &e, sizeof e);
    list->count++;
}

// Polylines closed back to their first point.
static void StartOutline(EdgeList *list) { list->havePoint = false; }

static void OutlinePoint(EdgeList *list, double x, double y)
{
    int16_t h = RoundCoord(x), v = RoundCoord(y);
    if (!list->havePoint) {
        list->firstH = list->lastH = h;
        list->firstV = list->lastV = v;
        list->havePoint = true;
        return;
    }
    // Neighbouring points of a small curve often round to the same corner; they make one point
    // instead of many empty edges.
    if (h == list->lastH && v == list->lastV)
        return;
    AddEdge(list, list->lastH, list->lastV, h, v);
    list->lastH = h;
    list->lastV = v;
}

static void CloseOutline(EdgeList *list)
{
    // A closed outline crosses each column an even number of times. Without this edge a column
    // could stay switched on all the way down.
    if (list->havePoint)
        AddEdge(list, list->lastH, list->lastV, list->firstH, list->firstV);
    list->havePoint = false;
}

// Points of the ellipse inscribed in f at whole degrees from start through
// start + sweep (clockwise from twelve o'clock).
static void EllipsePoints(EdgeList *list, double cx, double cy, double rx, double ry, int32_t start,
                          int32_t sweep)
{
    int32_t step = sweep < 0 ? -1 : 1;
    // Runs through sweep itself, in either direction, so a sweep of 0 still gives one point and 90
    // gives 91.
    for (int32_t i = 0;; i += step) {
        double a = (start + i) * M_PI / 180.0;
        OutlinePoint(list, cx + rx * sin(a), cy - ry * cos(a));
        if (i == sweep)
            break;
    }
}

static void RectOutline(EdgeList *list, const FRect &f)
{
    StartOutline(list);
    OutlinePoint(list, f.left, f.top);
    OutlinePoint(list, f.right, f.top);
    OutlinePoint(list, f.right, f.bottom);
    OutlinePoint(list, f.left, f.bottom);
    CloseOutline(list);
}

static void OvalOutline(EdgeList *list, const FRect &f)
{
    StartOutline(list);
    double cx = (f.left + f.right) / 2.0, cy = (f.top + f.bottom) / 2.0;
    // Degrees 0 through 359; CloseOutline joins the last point to the first.
    EllipsePoints(list, cx, cy, (f.right - f.left) / 2.0, (f.bottom - f.top) / 2.0, 0, kDegreesPerCircle - 1);
    CloseOutline(list);
}

static void RoundRectOutline(EdgeList *list, const TeloPictShape &s)
{
    const FRect &f = s.frame;
    double w = f.right - f.left, h = f.bottom - f.top;
    // The corner ovals cannot exceed the frame: an oval width of 50 in a frame 20 wide gives a
    // radius of 10, and the two corners meet.
    double rx = (s.ovalWidth < w ? s.ovalWidth : w) / 2.0, ry = (s.ovalHeight < h ? s.ovalHeight : h) / 2.0;
    if (rx <= 0 || ry <= 0) {
        RectOutline(list, f);
        return;
    }
    // Four quarter arcs, clockwise from the top right; the straight sides
    // join them.
    StartOutline(list);
    EllipsePoints(list, f.right - rx, f.top + ry, rx, ry, 0, 90);
    EllipsePoints(list, f.right - rx, f.bottom - ry, rx, ry, 90, 90);
    EllipsePoints(list, f.left + rx, f.bottom - ry, rx, ry, 180, 90);
    EllipsePoints(list, f.left + rx, f.top + ry, rx, ry, 270, 90);
    CloseOutline(list);
}

// An arc's outline is its wedge: centre, the arc, back to the centre.
static void ArcOutline(EdgeList *list, const TeloPictArc &s)
{
    // Angles are cut to whole degrees, because EllipsePoints steps by one degree.
    int32_t sweep = (int32_t)s.arcAngle;
    // A full turn has no wedge, so it is taken as the plain ellipse without its centre.
    if (sweep >= kDegreesPerCircle || sweep <= -kDegreesPerCircle) {
        OvalOutline(list, s.frame);
        return;
    }
    const FRect &f = s.frame;
    double cx = (f.left + f.right) / 2.0, cy = (f.top + f.bottom) / 2.0;
    StartOutline(list);
    OutlinePoint(list, cx, cy);
    EllipsePoints(list, cx, cy, (f.right - f.left) / 2.0, (f.bottom - f.top) / 2.0, (int32_t)s.startAngle, sweep);
    CloseOutline(list);
}

static void PolygonOutline(EdgeList *list, const uint8_t *data)
{
    int32_t n;
    // Copied out instead of read through a pointer, so the record in the picture may lie at any
    // alignment.
    memcpy(&n, data + offsetof(FPoly, count), sizeof n);
    StartOutline(list);
    for (int32_t i = 0; i < n; i++) {
        FPoint pt;
        memcpy(&pt, data + kFPolyHeader + sizeof pt * i, sizeof pt);
        OutlinePoint(list, pt.x, pt.y);
    }
    CloseOutline(list);
}

// A region's rows are already the spans its scanlines toggle.
static void RegionOutline(EdgeList *list, const uint8_t *data)
{
    Region header;
    memcpy(&header, data, sizeof header);
    if (header.rgnSize <= kTeloRgnRectSize) {
        Rect b = header.rgnBBox;
        if (!EmptyRect(&b))
            RectOutline(list, FRect{(float)b.left, (float)b.top, (float)b.right, (float)b.bottom});
        return;
    }
    int32_t n = (header.rgnSize - kTeloRgnRectSize) / 2, i = 0;
    auto at = [&](int32_t k) {
        int16_t v;
        memcpy(&v, data + kTeloRgnRectSize + 2 * k, 2);
        return v;
    };
    while (i < n && at(i) != kTeloSegEnd) {
        int16_t v = at(i++);
        while (i + 1 < n && at(i) != kTeloSegEnd && at(i + 1) != kTeloSegEnd) {
            // A horizontal edge at v toggles its columns on row v alone, so replaying each pair
            // reproduces the region's own toggles.
            AddEdge(list, at(i), v, at(i + 1), v);
            i += 2;
        }
        while (i < n && at(i) != kTeloSegEnd)
            i++;
        i++;
    }
}

static Boolean CollectLine(void *user, const float *line, const float *, const Pattern *, int16_t, const float *)
{
    // The four numbers are the two end points, each horizontal before vertical.
    AddEdge((EdgeList *)user, RoundCoord(line[0]), RoundCoord(line[1]), RoundCoord(line[2]), RoundCoord(line[3]));
    return true;
}

static Boolean CollectShape(void *user, int32_t kind, int32_t, const void *geometry, const float *, const float *,
                            const Pattern *, int16_t, const float *, const void *)
{
    EdgeList *list = (EdgeList *)user;
    const TeloPictShape *shape = (const TeloPictShape *)geometry;
    // The kind tells which record geometry points to. A kind not listed adds no edges.
    switch (kind) {
    case kTeloShapeRect:
        RectOutline(list, *(const FRect *)geometry);
        break;
    case kTeloShapeRoundRect:
        RoundRectOutline(list, *shape);
        break;
    case kTeloShapeOval:
        OvalOutline(list, *(const FRect *)geometry);
        break;
    case kTeloShapeArc:
        ArcOutline(list, *(const TeloPictArc *)geometry);
        break;
    case kTeloShapePolygon:
        PolygonOutline(list, (const uint8_t *)geometry);
        break;
    case kTeloShapeRegion:
        RegionOutline(list, (const uint8_t *)geometry);
        break;
    default:
        break;
    }
    return true;
}

// ---------------------------------------------------------------- rows

// Makes room for `more` bytes in the region under construction, growing
// its handle in steps; false once the recording limit is passed.
static bool RoomFor(RgnHandle rgn, int32_t more)
{
    // On success the handle may have moved, so callers fetch the rows again. With 256 bytes
    // allocated and 260 needed, it grows to 512.
    int32_t need = telo_taille_utile_rgn + more;
    if (need > kRgnRecordLimit) {
        sRecordOverflow = true;
        return false;
    }
    if (need <= telo_taille_rgn)
        return true;
    int32_t grown = telo_taille_rgn + kRgnGrowStep;
    while (grown < need)
        grown += kRgnGrowStep;
    RetailleHandle((Handle)rgn, grown);
    if (GetTailleHandle((Handle)rgn) < grown) {
        sRecordOverflow = true;
        return false;
    }
    telo_taille_rgn = grown;
    return true;
}

// Inserts or removes position x in the row whose positions start at index
// `first` of the row list.
static void TogglePosition(RgnHandle rgn, int32_t first, int16_t x)
{
    int16_t *rows = RowsOf(rgn);
    // Finds the slot that keeps the row ascending, which the merging code requires.
    int32_t i = first;
    while (rows[i] != kTeloSegEnd && rows[i] < x)
        i++;
    int32_t entries = (telo_taille_utile_rgn - kTeloRgnRectSize) / 2;
    // A second toggle at the same place undoes the first, so the position is taken out.
    if (rows[i] == x) {
        memmove(rows + i, rows + i + 1, (size_t)(entries - i - 1) * 2);
        telo_taille_utile_rgn -= 2;
    } else {
        if (!RoomFor(rgn, 2))
            return;
        rows = RowsOf(rgn);
        // Everything from the slot on moves up by one entry, the terminators included.
        memmove(rows + i + 1, rows + i, (size_t)(entries - i) * 2);
        rows[i] = x;
        telo_taille_utile_rgn += 2;
    }
    (*rgn)->rgnSize = (uint16_t)telo_taille_utile_rgn;
}

// Where the last row toggled starts in the row list, and its scanline:
// edges mostly arrive top to bottom, so the search for the next row starts
// there. Every change is made at or after this row, so it stays valid.
static int32_t sLastRowIndex = 0;
static int32_t sLastRowV = kTeloSegEnd;

// Exclusive-or of [x1, x2) into the row of scanline y, made when missing.
static void ToggleRow(RgnHandle rgn, int16_t y, int16_t x1, int16_t x2)
{
    if (x1 >= x2)
        return;
    int16_t *rows = RowsOf(rgn);
    // A scanline above the cached row has to be searched for from the beginning.
    int32_t i = sLastRowV != kTeloSegEnd && y >= sLastRowV ? sLastRowIndex : 0;
    while (rows[i] != kTeloSegEnd && rows[i] < y) {
        for (i++; rows[i] != kTeloSegEnd; i++) {
        }
        i++;
    }
    sLastRowIndex = i;
    sLastRowV = y;
    // Also true at the end of the list, where the new row is appended before the closing
    // terminator.
    if (rows[i] != y) {
        // Four entries: the scanline number, two positions and the row's terminator.
        if (!RoomFor(rgn, 8))
            return;
        rows = RowsOf(rgn);
        int32_t entries = (telo_taille_utile_rgn - kTeloRgnRectSize) / 2;
        memmove(rows + i + 4, rows + i, (size_t)(entries - i) * 2);
        int16_t row[4] = {y, x1, x2, kTeloSegEnd};
        memcpy(rows + i, row, sizeof row);
        telo_taille_utile_rgn += 8;
        (*rgn)->rgnSize = (uint16_t)telo_taille_utile_rgn;
        return;
    }
    // Toggling both ends is the exclusive-or of the span: row {5, 10, 20} with [15, 30) becomes
    // {5, 10, 15, 20, 30}, that is [10, 15) and [20, 30).
    TogglePosition(rgn, i + 1, x1);
    TogglePosition(rgn, i + 1, x2);
}

// Drops the rows whose toggles cancelled out.
static void DropEmptyRows(RgnHandle rgn)
{
    int16_t *rows = RowsOf(rgn);
    int32_t r = 0, w = 0;
    while (rows[r] != kTeloSegEnd) {
        int32_t start = r;
        for (r++; rows[r] != kTeloSegEnd; r++) {
        }
        r++;
        // A cancelled row has just its number and terminator left. Such rows must go before
        // ComputeBox runs, as it takes the top from the first row whether or not that row holds
        // positions.
        if (r - start > 2) {
            memmove(rows + w, rows + start, (size_t)(r - start) * 2);
            w += r - start;
        }
    }
    rows[w++] = kTeloSegEnd;
    telo_taille_utile_rgn = kTeloRgnRectSize + 2 * w;
    (*rgn)->rgnSize = (uint16_t)telo_taille_utile_rgn;
}

static void RgnRectangleSlot(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t, int16_t)
{
    // Adapts the region routine to the signature of the video slot; the last two arguments have no
    // use here.
    telo_rgn_rectangle(left, top, right, bottom);
}

// Replays the edges into rgn through a temporary port whose rectangle
// routine is the region's.
static void BuildRegion(const EdgeList &list, RgnHandle rgn)
{
    sRecordOverflow = false;
    if (!Resize(rgn, kRgnGrowStep)) {
        MakeEmpty(rgn);
        return;
    }
    telo_taille_rgn = kRgnGrowStep;
    // The header and the terminator of an empty row list.
    telo_taille_utile_rgn = kTeloRgnRectSize + 2;
    sLastRowIndex = 0;
    sLastRowV = kTeloSegEnd;
    (*rgn)->rgnSize = (uint16_t)telo_taille_utile_rgn;
    _SetRect(&(*rgn)->rgnBBox, 0, 0, 0, 0);
    RowsOf(rgn)[0] = kTeloSegEnd;

    GrafPort *temp = CreateNewPort(); // made current
    if (!temp) {
        RegionFailed(memFullErr, "CloseRgn");
        MakeEmpty(rgn);
        return;
    }
    temp->legacyQD = 1;
    // With the bounds at zero, local and buffer coordinates agree, so the spans that arrive are
    // already in the region's coordinates.
    _SetRect(&temp->portBits.bounds, 0, 0, 0, 0);
    _SetRectRgn(temp->clipRgn, -kRecordingClip, -kRecordingClip, kRecordingClip, kRecordingClip);
    TeloEnableComputeClip(false);
    SetTeloRgnClip(-kRecordingClip, -kRecordingClip, kRecordingClip, kRecordingClip);
    // TeloBeginPortPen turns this into the pen's buildingRgn flag, which makes TeloRasterLineAbs
    // toggle columns instead of drawing a line.
    temp->rgnUnderConstruction = rgn;
    TeloVideoProc slot = video[1];
    // The rasteriser's clipped spans leave through this slot, so for the length of the replay they
    // go to telo_rgn_rectangle instead of the screen.
    video[1] = (TeloVideoProc)RgnRectangleSlot;
    PolyHandle poly = polyAct; // an open polygon must not take these lines
    polyAct = nullptr;

    const RgnEdge *edges = (const RgnEdge *)*list.edges;
    int32_t n = list.count;
    for (int32_t i = 0; i < n && !sRecordOverflow; i++) {
        RgnEdge e = edges[i];
        // Without the reset, an edge starting just below a span with the same columns would be
        // taken for its continuation and not toggle.
        telo_der_y = kTeloSegEnd; // every edge toggles on its own
        _MoveTo(e.h1, e.v1);
        _LineTo(e.h2, e.v2);
        // Adding toggles resizes a handle, so the edge block may have moved since the last pass.
        edges = (const RgnEdge *)*list.edges;
    }

    polyAct = poly;
    video[1] = slot;
    // The region belongs to the caller, so it is detached before the port is disposed of.
    temp->rgnUnderConstruction = nullptr;
    TeloEnableComputeClip(true);
    DisposePort(temp);

    if (sRecordOverflow) {
        // An incomplete set of toggles is not the outline's interior.
        RegionFailed(rgnTooBigErr, "CloseRgn");
        MakeEmpty(rgn);
        return;
    }
    DropEmptyRows(rgn);
    // Gives back the unused part of the last growth step.
    RetailleHandle((Handle)rgn, telo_taille_utile_rgn);
    (*rgn)->rgnSize = (uint16_t)telo_taille_utile_rgn;
    ComputeBox(rgn);
}

// ---------------------------------------------------------------- bands

// Calls draw (top, bottom, segment list) for every band of rows of a
// checked region in which the segment list is not empty.
template <typename Draw> static void ForEachBand(RgnHandle rgn, Draw draw)
{
    if (IsRect(rgn)) {
        const Rect &b = (*rgn)->rgnBBox;
        // A rectangle needs no walk: it is one band with one segment.
        int16_t segments[3] = {b.left, b.right, kTeloSegEnd};
        if (!EmptyRect(&b))
            draw(b.top, b.bottom, segments);
        return;
    }
    // One list serves every call, so draw must not start another band walk. It is separate from
    // the engine's lists, which drawing may use. The list handed to draw is overwritten for the
    // next band, so a caller that needs it later must copy it.
    static int16_t *state = nullptr;
    if (!state)
        state = (int16_t *)NewPtrMem(kTeloSeglistBytes, kTagBands);
    // Without the scratch lists, telo_complete_seglist would return the same row again and the
    // loop below would not end.
    if (!state || !EnsureScratch())
        return;
    // A copy: drawing may move the region's handle no more than it moves
    // the caller's, but a walker must not read rows being drawn over.
    int32_t size = (*rgn)->rgnSize;
    std::vector<int16_t> rows((size_t)(size - kTeloRgnRectSize) / 2);
    memcpy(rows.data(), RowsOf(rgn), (size_t)(size - kTeloRgnRectSize));
    state[0] = kTeloSegEnd;
    const int16_t *p = rows.data();
    while (*p != kTeloSegEnd) {
        int16_t y = *p;
        p = telo_complete_seglist(state, y, p);
        // The last row only switches segments off, and no band follows it.
        if (*p == kTeloSegEnd)
            break;
        // Gaps between separate parts of the region are skipped.
        if (state[0] != kTeloSegEnd)
            draw(y, *p, state);
    }
}

static void PaintSpansOf(void *rgn)
{
    TeloPaintRgnSpans((RgnHandle)rgn);
}

static void RecordRegion(int16_t action, RgnHandle rgn)
{
    // The bytes recorded are the region itself, header and rows, as many as rgnSize says.
    if (TeloIsRecordingLegacy())
        RecordPictAction(action, *rgn, (*rgn)->rgnSize);
}

enum {
    // The distance from a verb's general code to its region code, taken from the invert pair and
    // applied to the other verbs.
    kPicFrameRgn = kTeloPicInvertRgn - kTeloPicInvert
};

static void RegionVerb(RgnHandle rgn, int16_t verb, int16_t action)
{
    GrafPort *port = qd.thePort;
    if (!port || !CheckedSize(rgn))
        return;
    // With the pen hidden nothing is drawn, but the call is still recorded below.
    if (port->pnVis >= 0)
        TeloDrawWithVerbPen(verb, PaintSpansOf, rgn);
    RecordRegion((int16_t)(kPicFrameRgn + action), rgn);
}

static void MoveSegments(const int16_t *segs, int32_t y0, int32_t y1, const Rect &src, int16_t dh, int16_t dv)
{
    TeloVideoMoveLineProc move = (TeloVideoMoveLineProc)video[3];
    if (!move)
        return;
    // Counts entries, not segments, and leaves out a lone last position.
    int32_t count = 0;
    while (segs[count] != kTeloSegEnd && segs[count + 1] != kTeloSegEnd)
        count += 2;
    // Rows move one at a time; segments towards the move's direction go
    // first so that none overwrites another's pixels before they are read.
    bool upward = dv > 0;
    for (int32_t k = 0; k < y1 - y0; k++) {
        // A downward move starts at the bottom row; any other starts at the top.
        int32_t y = upward ? y1 - 1 - k : y0 + k;
        if (y < src.top || y >= src.bottom)
            continue;
        for (int32_t j = 0; j < count; j += 2) {
            // Moving right, the last segment goes first: with two segments and dh above 0, i takes
            // 2 and then 0.
            int32_t i = dh > 0 ? count - 2 - j : j;
            int32_t s = segs[i] > src.left ? segs[i] : src.left, e = segs[i + 1] < src.right ? segs[i + 1] : src.right;
            if (s < e)
                move((int16_t)s, (int16_t)y, (int16_t)e, (int16_t)(s + dh), (int16_t)(y + dv));
        }
    }
}

extern "C" {

void OpenRgn(void)
{
    GrafPort *port = qd.thePort;
    // A second call during a recording is ignored, since there is only one set of saved state.
    if (!port || sRecordingPort)
        return;
    sSavedPicSave = port->picSave;
    memcpy(sSavedRecordState, port->picRecordState, kRecordStateBytes);
    sSavedLegacy = port->legacyQD;
    port->picSave = nullptr;
    // The scratch picture starts from clean recording state, not from that of the picture set
    // aside.
    memset(port->picRecordState, 0, kRecordStateBytes);
    port->legacyQD = 1;
    Rect frame = {0, 0, 1, 1};
    picRgn = OpenPicture(&frame);
    // No scratch picture: the port is put back as it was, and CloseRgn will find no recording.
    if (!picRgn) {
        port->picSave = sSavedPicSave;
        memcpy(port->picRecordState, sSavedRecordState, kRecordStateBytes);
        port->legacyQD = sSavedLegacy;
        sSavedPicSave = nullptr;
        return;
    }
    // The first line records where it starts, wherever the pen stood.
    port->picRecordState[kTeloPicStatePenMoved] = 1;
    // As in the classic call, what is recorded is not drawn.
    HidePen();
    // Set last, as this is what marks the recording as open.
    sRecordingPort = port;
    telo_der_x1 = telo_der_x2 = telo_der_y = kTeloSegEnd;
}

void CloseRgn(RgnHandle rgn)
{
    GrafPort *port = sRecordingPort;
    if (!port)
        return;
    GrafPort *saved = qd.thePort;
    // Another port may have become current since OpenRgn, so the recording one is selected for the
    // calls below.
    _SetPort(port);
    // Closes the picture only if it is still the one this port is recording.
    if (port->picSave == picRgn)
        ClosePicture();
    Handle scratch = picRgn;
    picRgn = nullptr;
    ShowPen();
    port->picSave = sSavedPicSave;
    memcpy(port->picRecordState, sSavedRecordState, kRecordStateBytes);
    port->legacyQD = sSavedLegacy;
    sSavedPicSave = nullptr;
    sRecordingPort = nullptr;

    sRgnError = noErr;
    // Without a region to fill, the recording is still ended and its picture discarded.
    if (rgn && *rgn) {
        EdgeList list = {NewHandleMem(0, kTagEdges), 0, false, false, 0, 0, 0, 0};
        if (list.edges) {
            TeloBrowsePicture(scratch, nullptr, &list, nullptr, nullptr, CollectLine, nullptr, CollectShape, nullptr,
                              nullptr, 0.0f);
            // With an edge missing the outline would not be closed, so no region is built from it.
            if (list.failed) {
                RegionFailed(memFullErr, "CloseRgn");
                MakeEmpty(rgn);
            } else {
                BuildRegion(list, rgn);
            }
            DisposeHandleMem(list.edges);
        } else {
            RegionFailed(memFullErr, "CloseRgn");
            MakeEmpty(rgn);
        }
    }
    KillPicture(scratch);
    // BuildRegion made a temporary port current and disposed of it, so the caller's port must be
    // selected again at the end.
    _SetPort(saved);
}

void telo_rgn_rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    GrafPort *port = qd.thePort;
    RgnHandle rgn = port ? port->rgnUnderConstruction : nullptr;
    if (!rgn || !*rgn || right + 1 < left || top > bottom)
        return;
    // The span arrives with its right column included; rows hold half-open segments.
    int16_t x1 = left, x2 = (int16_t)(right + 1);
    for (int32_t y = top; y <= bottom; y++) {
        if (sRecordOverflow)
            return;
        // A tall span toggles on its first scanline only.
        bool continues = x1 == telo_der_x1 && x2 == telo_der_x2 && telo_der_y != kTeloSegEnd && y == telo_der_y + 1;
        if (!continues)
            ToggleRow(rgn, (int16_t)y, x1, x2);
        // Remembered even for a continued line, so the next one down still matches. Columns 10 to
        // 19 on rows 5 to 8 toggle [10, 20) on row 5 only.
        telo_der_x1 = x1;
        telo_der_x2 = x2;
        telo_der_y = (int16_t)y;
    }
}

void TeloPaintRgnSpans(RgnHandle rgn)
{
    TeloRasterPen pen;
    if (!CheckedSize(rgn) || !TeloBeginPortPen(&pen))
        return;
    // A bar is widened by the pen's width less one, so only a 1 by 1 pen covers exactly the
    // region's pixels. The pen is a local copy and is not written back, so the port's pen stays
    // where it was.
    pen.pw = pen.ph = 1;
    ForEachBand(rgn, [&](int32_t y0, int32_t y1, const int16_t *segs) {
        for (const int16_t *p = segs; p[0] != kTeloSegEnd && p[1] != kTeloSegEnd; p += 2)
            TeloRasterBar(&pen, p[0], (int16_t)y0, p[1], (int16_t)y1);
    });
}

void _FrameRgn(RgnHandle rgn)
{
    GrafPort *port = qd.thePort;
    if (!port || !CheckedSize(rgn))
        return;
    TeloRecalculeRgnClip();
    if (port->pnVis >= 0) {
        Handle pic = port->picSave;
        // The drawing below must not record itself, as the region is recorded once as a whole at
        // the end.
        port->picSave = nullptr;
        Point loc = port->pnLoc;
        if (IsRect(rgn)) {
            const Rect &b = (*rgn)->rgnBBox;
            telo_Rectangle(b.left, b.top, b.right, b.bottom);
        } else {
            // The region's own pixels that have a neighbour outside it, in
            // any of eight directions at the pen's width and height: the outline
            // then stays inside the region, around holes as around its
            // outer edge.
            int16_t pw = port->pnSize.h > 0 ? port->pnSize.h : 1, ph = port->pnSize.v > 0 ? port->pnSize.v : 1;
            // This region shrinks to the pixels that stay inside under all eight shifts. With a 1
            // by 1 pen, a solid part 10 by 10 shrinks to 8 by 8, and subtracting it leaves a ring
            // one pixel wide.
            RgnHandle inner = NewRgn(), moved = NewRgn();
            if (inner && moved) {
                _CopyRgn(rgn, inner);
                const int16_t shifts[8][2] = {{pw, 0}, {(int16_t)-pw, 0}, {0, ph}, {0, (int16_t)-ph},
                                              {pw, ph}, {(int16_t)-pw, ph}, {pw, (int16_t)-ph},
                                              {(int16_t)-pw, (int16_t)-ph}};
                for (const int16_t *d : shifts) {
                    _CopyRgn(rgn, moved);
                    _OffsetRgn(moved, d[0], d[1]);
                    // Using an operand as the destination works because the engine reads both
                    // before writing the result.
                    SectRgn(inner, moved, inner);
                }
                DiffRgn(rgn, inner, inner);
                TeloPaintRgnSpans(inner);
            }
            DisposeRgn(inner);
            DisposeRgn(moved);
        }
        // Drawing a rectangle moves the pen, while framing a region should leave it in place.
        port->pnLoc = loc;
        port->fPnLocH = loc.h;
        port->fPnLocV = loc.v;
        port->picSave = pic;
    }
    RecordRegion(kPicFrameRgn + kTeloPicFrame, rgn);
}

void _PaintRgn(RgnHandle rgn) { RegionVerb(rgn, kTeloVerbPaint, kTeloPicPaint); }
void EraseRgn(RgnHandle rgn) { RegionVerb(rgn, kTeloVerbErase, kTeloPicErase); }
void _InvertRgn(RgnHandle rgn) { RegionVerb(rgn, kTeloVerbInvert, kTeloPicInvert); }

void _FillRgn(RgnHandle rgn, const Pattern *pat)
{
    GrafPort *port = qd.thePort;
    if (!port || !pat || !CheckedSize(rgn))
        return;
    // The pattern stays in the port as its fill pattern, and it is recorded ahead of the region
    // that is filled with it.
    port->fillPat = *pat;
    if (TeloIsRecordingLegacy())
        RecordPictAction(kTeloPicFillPat, pat, sizeof *pat);
    RegionVerb(rgn, kTeloVerbFill, kTeloPicFill);
}

void telo_CopyScreen(const Rect *srcRect, Point dstPt, RgnHandle clipRgn)
{
    if (!srcRect || !CheckedSize(clipRgn))
        return;
    int16_t dh = (int16_t)(dstPt.h - srcRect->left), dv = (int16_t)(dstPt.v - srcRect->top);
    if (dh == 0 && dv == 0)
        return;
    // The source pixels whose destination is visible too.
    RgnHandle visible = NewRgn();
    if (!visible)
        return;
    // Shifting the clip back by the move and intersecting it with itself leaves the sources that
    // land inside. With a clip from 0 to 100 and dh of 10, columns 0 to 90 remain.
    _CopyRgn(clipRgn, visible);
    _OffsetRgn(visible, (int16_t)-dh, (int16_t)-dv);
    SectRgn(visible, clipRgn, visible);
    Rect src;
    if (SectRect(srcRect, &(*visible)->rgnBBox, &src)) {
        // Bands are collected first: a move downwards walks them from the
        // bottom up, so no source row is overwritten before it is read.
        struct Band {
            // Owns a copy of its segments, because ForEachBand reuses its list for the next band.
            int32_t y0, y1;
            std::vector<int16_t> segs;
        };
        std::vector<Band> bands;
        ForEachBand(visible, [&](int32_t y0, int32_t y1, const int16_t *segs) {
            if (y1 <= src.top || y0 >= src.bottom)
                return;
            int32_t n = 0;
            while (segs[n] != kTeloSegEnd)
                n++;
            // The copy includes the terminator, which MoveSegments needs in order to stop.
            bands.push_back(Band{y0, y1, std::vector<int16_t>(segs, segs + n + 1)});
        });
        for (size_t k = 0; k < bands.size(); k++) {
            const Band &b = bands[dv > 0 ? bands.size() - 1 - k : k];
            MoveSegments(b.segs.data(), b.y0, b.y1, src, dh, dv);
        }
    }
    DisposeRgn(visible);
}

void ScrollRect(const Rect *r, int16_t dh, int16_t dv, RgnHandle updateRgn)
{
    GrafPort *port = qd.thePort;
    // Nothing moves, so nothing is uncovered and the update region is emptied.
    if (dh == 0 && dv == 0) {
        if (updateRgn)
            SetEmptyRgn(updateRgn);
        return;
    }
    if (!port || !r)
        return;
    TeloRecalculeRgnClip();
    if (!TeloRgnClip || !*TeloRgnClip)
        return;
    int16_t ox = port->portBits.bounds.left, oy = port->portBits.bounds.top;
    // TeloRgnClip is in buffer coordinates, so the rectangle is shifted into them for the work
    // below.
    Rect b = *r;
    _OffsetRect(&b, (int16_t)-ox, (int16_t)-oy);
    // The place the pixels come from. For rows 0 to 100 and dv of 10 it is -10 to 90; its overlap
    // with the rectangle, 0 to 90, moves to 10 to 100.
    Rect from = b, src;
    _OffsetRect(&from, (int16_t)-dh, (int16_t)-dv);
    if (SectRect(&b, &from, &src)) {
        Point to = {(int16_t)(src.top + dv), (int16_t)(src.left + dh)};
        telo_CopyScreen(&src, to, TeloRgnClip);
    }
    // What the move uncovered: the visible part of r that no visible
    // pixel moved into.
    RgnHandle shown = NewRgn(), moved = NewRgn();
    if (shown && moved) {
        RectRgn(shown, &b);
        SectRgn(shown, TeloRgnClip, shown);
        _CopyRgn(shown, moved);
        // The visible area shifted by the move is what received visible pixels; in the example
        // this leaves rows 0 to 10 uncovered.
        _OffsetRgn(moved, dh, dv);
        DiffRgn(shown, moved, shown);
        // Back to local coordinates, which EraseRgn draws in and the update region is returned in.
        _OffsetRgn(shown, ox, oy);
        EraseRgn(shown);
        if (updateRgn)
            _CopyRgn(shown, updateRgn);
    }
    DisposeRgn(shown);
    DisposeRgn(moved);
}

} // extern "C"
