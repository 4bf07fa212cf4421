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
#include "QuickDraw.h"

#include <string.h>

extern "C" {
// Scratch lists shared by the whole engine: in ComputeRegion, seglist1 and seglist2 hold the
// current scanline of each operand, seglist3 the combined scanline and seglist4 the last one
// written out. AnyBand uses seglist3 as its state and Complete overwrites seglist_tmp, so no two
// region walks may run at once.
int16_t *seglist1 = nullptr;
int16_t *seglist2 = nullptr;
int16_t *seglist3 = nullptr;
int16_t *seglist4 = nullptr;
int16_t *seglist_tmp = nullptr;
}

// Cleared at the start of operations such as SectRgn and _CopyRgn but not by tests such as
// PtInRgn, so an older error can still stand after a test.
static OSErr sRgnError = noErr;
static const int16_t kEmptyList[1] = {kTeloSegEnd};

// The kRows values count 16-bit entries, not scanlines: the space after the 10-byte header divided
// by two.
enum {
    kTagRegion = TELO_FOURCC('A', 'r', 'm', '2'),
    kTagWork = TELO_FOURCC('A', 'r', 'p', '1'),
    kTagScanline = TELO_FOURCC('A', 'r', 'o', '1'),
    kRowsPerWork = (kTeloRgnWorkBytes - kTeloRgnRectSize) / 2,
    kRowsPerRegion = (kTeloRgnMaxSize - kTeloRgnRectSize) / 2
};

// Keeps the first failure of the current call for QDError; a region too
// complex for the format is the caller's to handle, not the user's, so
// nothing is shown.
static void RegionFailed(OSErr err, const char *what)
{
    (void)what;
    if (sRgnError == noErr)
        sRgnError = err;
}

// ---------------------------------------------------------------------------
// Bounded segment-list writer.

struct SegOut {
    int16_t *p;
    int32_t n;
    int32_t cap; // entries, terminator included
    bool overflow;
};

static SegOut MakeOut(int16_t *p, int32_t cap)
{
    SegOut o = {p, 0, cap, false};
    return o;
}

static void Put(SegOut &o, int32_t v)
{
    // n stops at cap - 1, so Close has a slot for the terminator even after an overflow. Later
    // positions are dropped and the flag remembers it.
    if (o.n < o.cap - 1)
        o.p[o.n++] = (int16_t)v;
    else
        o.overflow = true;
}

static bool Close(SegOut &o)
{
    o.p[o.n] = kTeloSegEnd;
    if (o.overflow)
        RegionFailed(rgnTooBigErr, "segment list");
    return !o.overflow;
}

// Writes [s, e); an end of 0x7FFF leaves the segment open to the right edge.
static void PutSeg(SegOut &o, int32_t s, int32_t e)
{
    if (s >= e)
        return;
    Put(o, s);
    if (e != kTeloSegEnd)
        Put(o, e);
}

// Reads the next [s, e) pair; a lone last position is open to the right.
static bool NextSeg(const int16_t *&p, int32_t &s, int32_t &e)
{
    if (*p == kTeloSegEnd)
        return false;
    s = *p++;
    if (*p == kTeloSegEnd) {
        e = kTeloSegEnd;
        return true;
    }
    e = *p++;
    return true;
}

// Merges two ascending lists; a position in both cancels out: {10, 20} with {20, 30} gives {10,
// 30}. The terminator is the largest 16-bit value, so the longer list drains by itself. The result
// points just past a's terminator, which is where the next row starts when a is a region row.
static const int16_t *SegXor(const int16_t *a, const int16_t *b, SegOut &o)
{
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
    return a + 1;
}

// Takes whichever segment starts first and grows the pending [cs, ce) while the next one overlaps
// or touches it, so [10, 20) and [20, 30) come out as [10, 30) with no double position.
static void SegAdd(const int16_t *a, const int16_t *b, SegOut &o)
{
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
            if (e > ce)
                ce = e;
        } else {
            PutSeg(o, cs, ce);
            cs = s;
            ce = e;
        }
    }
    if (have)
        PutSeg(o, cs, ce);
    Close(o);
}

// cur is the left edge of what is still uncovered in a's segment. With a = [10, 50) and b = [20,
// 30), [10, 20) is written, cur moves to 30, and [30, 50) follows.
static void SegSub(const int16_t *a, const int16_t *b, SegOut &o)
{
    int32_t as = 0, ae = 0, bs = 0, be = 0;
    bool ha = NextSeg(a, as, ae), hb = NextSeg(b, bs, be);
    while (ha) {
        int32_t cur = as;
        while (hb && be <= cur)
            hb = NextSeg(b, bs, be);
        while (hb && bs < ae) {
            if (bs > cur)
                PutSeg(o, cur, bs);
            if (be > cur)
                cur = be;
            // This b segment may reach into a's next one, so it is kept. cur is past ae now, and
            // the PutSeg below writes nothing.
            if (be > ae)
                break;
            hb = NextSeg(b, bs, be);
        }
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
        // PutSeg drops an empty overlap, so disjoint pairs need no test. Then the segment that
        // ends first is done with; the other may still meet the next one.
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
    memmove(dst, src, (size_t)(n + 1) * sizeof(int16_t));
}

// Merges every row with v <= y into state (through seglist_tmp); returns
// the first row not merged, or null when the state overflowed.
static const int16_t *Complete(int16_t *state, int32_t y, const int16_t *rows)
{
    if (y == kTeloSegEnd)
        return rows;
    while (*rows != kTeloSegEnd && *rows <= y) {
        // SegXor reads state while it writes, so the merge goes to seglist_tmp and is copied back.
        // rows + 1 skips the row's v.
        SegOut o = MakeOut(seglist_tmp, kTeloSeglistCapacity);
        rows = SegXor(rows + 1, state, o);
        SegCopy(state, seglist_tmp);
        if (o.overflow)
            return nullptr;
    }
    return rows;
}

static bool EnsureScratch(void)
{
    if (seglist1 && seglist2 && seglist3 && seglist4 && seglist_tmp)
        return true;
    int16_t **lists[5] = {&seglist1, &seglist2, &seglist3, &seglist4, &seglist_tmp};
    for (int i = 0; i < 5; i++) {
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
    // Points into the handle's block, so it must be fetched again after the handle is resized.
    return (int16_t *)((char *)*rgn + kTeloRgnRectSize);
}

// True when the handle holds at least the 10-byte header; a shorter one
// (from a picture or resource) is refused with paramErr before any field
// of it is read.
static bool HeaderReadable(RgnHandle rgn)
{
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
    if (size == kTeloRgnRectSize)
        return size;
    const int16_t *p = RowsOf(rgn);
    // Walks the entries as v, positions, terminator; a terminator where a v should stand ends the
    // list. A 28-byte rectangle has 9 entries, and the walk ends on the last. The order of the
    // positions is not checked.
    int32_t n = (size - kTeloRgnRectSize) / 2, i = 0;
    while (i < n) {
        if (p[i++] == kTeloSegEnd)
            return size; // the row list's terminator
        while (i < n && p[i] != kTeloSegEnd)
            i++;
        if (i == n)
            return 0;
        i++;
    }
    return 0;
}

static bool IsRect(RgnHandle rgn)
{
    return (*rgn)->rgnSize == kTeloRgnRectSize;
}

static bool Resize(RgnHandle rgn, int32_t size)
{
    RetailleHandle((Handle)rgn, size);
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
    if (!src || !dst || src == dst)
        return;
    // Only rgnSize bytes are copied, so spare bytes in src's handle do not travel. A refused
    // source empties dst, while a null src leaves it alone.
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
    memcpy(*dst, *src, (size_t)size);
}

// One operand of the engine: its rows, with a rectangle expanded into the
// two rows that switch it on and off.
struct Operand {
    const int16_t *rows;
    // rows can point at rect inside the same object, so a copied Operand would still refer to the
    // original.
    int16_t rect[9];
};

static void LoadOperand(RgnHandle rgn, Operand &o)
{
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
    int16_t top = r.top < -32767 ? -32767 : r.top;
    int16_t left = r.left < -32767 ? -32767 : r.left;
    // 32767 is the terminator and cannot stand as a position, so the far edges stop at 32766.
    int16_t right = r.right > 32766 ? 32766 : r.right;
    int16_t bottom = r.bottom > 32766 ? 32766 : r.bottom;
    // A rectangle with left 10, top 20, right 30, bottom 40 becomes row 20: 10 30 and row 40: 10
    // 30; the second row cancels the first.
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
    if (size == 12) {
        MakeEmpty(rgn);
        return;
    }
    // Tests for two rows with the same positions, the form LoadOperand gives a rectangle, and
    // stores the box alone. IsRect looks at the size, so this is what gives the result the short
    // paths later.
    if (size == 28 && p[3] == kTeloSegEnd && p[7] == kTeloSegEnd && p[5] == p[1] && p[6] == p[2] && p[1] < p[2] &&
        p[0] < p[4]) {
        int16_t left = p[1], right = p[2], top = p[0], bottom = p[4];
        SetRectRegion(rgn, left, top, right, bottom);
        return;
    }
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
    if (right < left)
        left = right = 0;
    Rect box = {(int16_t)top, (int16_t)left, (int16_t)(lastV + 1), (int16_t)right};
    (*rgn)->rgnBBox = box;
}

// Sweeps both operands down from top: at each v where either changes, their scanlines are brought
// up to date and combined, and the difference from the last scanline written becomes a row. The
// union of columns 10 to 30 on rows 0 to 10 and columns 20 to 40 on rows 5 to 15, ends excluded,
// yields 0: 10 30, 5: 30 40, 10: 10 20 and 15: 20 40. A null operand counts as empty.
static void ComputeRegion(RgnHandle a, RgnHandle b, RgnHandle dst, int32_t top, int32_t bottom, int op)
{
    if (!dst)
        return;
    if (!EnsureScratch()) {
        MakeEmpty(dst);
        return;
    }
    if ((a && !CheckedSize(a)) || (b && !CheckedSize(b))) {
        RegionFailed(paramErr, "region");
        MakeEmpty(dst);
        return;
    }
    if (bottom == 32767)
        bottom = 32766;
    // The result is built apart from dst, so dst may be a or b. The allocation comes before the
    // operands' row pointers are taken, so it cannot leave them stale.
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

    seglist1[0] = seglist2[0] = seglist4[0] = kTeloSegEnd;
    if (top != 32767) {
        // Rows above top are merged here, so a sweep that starts in the middle of an operand still
        // has the right scanline.
        pa = Complete(seglist1, top, pa);
        pb = pa ? Complete(seglist2, top, pb) : nullptr;
        failed = !pa || !pb;
        int32_t y = top;
        // bottom is included: the row that switches the last band off has v equal to the bottom
        // edge.
        while (!failed && y <= bottom) {
            SegOut s3 = MakeOut(seglist3, kTeloSeglistCapacity);
            ApplyOperation(op, s3);
            SegOut changes = MakeOut(seglist_tmp, kTeloSeglistCapacity);
            SegXor(seglist3, seglist4, changes);
            if (s3.overflow || changes.overflow) {
                failed = true;
                break;
            }
            // Scanlines that look the same as the last one written add no row. The 2 is for v and
            // the row's terminator.
            if (changes.n > 0) {
                if (n + changes.n + 2 > cap) {
                    RegionFailed(rgnTooBigErr, "region");
                    failed = true;
                    break;
                }
                out[n++] = (int16_t)y;
                // The changes must be copied out before the next Complete, which reuses
                // seglist_tmp.
                memcpy(out + n, seglist_tmp, (size_t)changes.n * sizeof(int16_t));
                n += changes.n;
                out[n++] = kTeloSegEnd;
                SegCopy(seglist4, seglist3);
            }
            int32_t ya = *pa, yb = *pb;
            if (ya == kTeloSegEnd && yb == kTeloSegEnd)
                break;
            // An exhausted operand shows the terminator, which is larger than any v, so the other
            // one sets the next row.
            y = ya < yb ? ya : yb;
            pa = Complete(seglist1, y, pa);
            pb = pa ? Complete(seglist2, y, pb) : nullptr;
            failed = !pa || !pb;
        }
    }
    if (failed) {
        MakeEmpty(dst);
    } else {
        out[n++] = kTeloSegEnd;
        (*work)->rgnSize = (uint16_t)(kTeloRgnRectSize + 2 * n);
        _SetRect(&(*work)->rgnBBox, 0, 0, 0, 0);
        ComputeBox(work);
        // ComputeBox may have cut work to 10 bytes, so rgnSize is read afresh after it.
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
    // The result points into the handle and is good only until that handle is resized or disposed;
    // unreadable regions get an empty box.
    return HeaderReadable(rgn) ? &(*rgn)->rgnBBox : &kEmpty;
}

// Walks the scanlines of a checked row-form region from `top` (inclusive) to
// `bottom` (exclusive), calling test on the segment list in force on each
// band; stops at the first band for which test answers `stopOn`.
template <typename Test>
static bool AnyBand(RgnHandle rgn, int32_t top, int32_t bottom, bool stopOn, Test test)
{
    if (!EnsureScratch())
        return false;
    int16_t *state = seglist3;
    state[0] = kTeloSegEnd;
    const int16_t *rows = Complete(state, top, RowsOf(rgn));
    int32_t y = top;
    while (rows && y < bottom) {
        // One test covers all scanlines from y to the next row, since the list does not change
        // between rows.
        if (test(state) == stopOn)
            return true;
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
    return sRgnError;
}

Boolean telo_init_seglist(void)
{
    return EnsureScratch();
}

RgnHandle NewRgn(void)
{
    if (!EnsureScratch())
        return nullptr;
    RgnHandle rgn = (RgnHandle)NewHandleMem(kTeloRgnRectSize, kTagRegion);
    if (!rgn)
        return nullptr;
    (*rgn)->rgnSize = kTeloRgnRectSize;
    _SetRect(&(*rgn)->rgnBBox, 0, 0, 0, 0);
    return rgn;
}

void DisposeRgn(RgnHandle rgn)
{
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
    _OffsetRect(&(*rgn)->rgnBBox, dh, dv);
    if (IsRect(rgn) || !CheckedSize(rgn))
        return;
    int16_t *p = RowsOf(rgn);
    // The first entry of a row moves by dv, the rest by dh; the terminators are stepped over,
    // since changing one would merge rows.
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
    if (!SectRect(BoxOf(a), BoxOf(b), &box)) {
        MakeEmpty(dst);
        return;
    }
    if (IsRect(a) && IsRect(b)) {
        SetRectRegion(dst, box.left, box.top, box.right, box.bottom);
        return;
    }
    // Outside the shared box the result is empty, so the sweep covers just that range of rows.
    ComputeRegion(a, b, dst, box.top, box.bottom, kTeloRgnSect);
}

void _UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst)
{
    sRgnError = noErr;
    if (!dst)
        return;
    // An empty operand makes the union a plain copy. If b is null too, dst is left as it was.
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
    ComputeRegion(a, b, dst, ba->top < bb->top ? ba->top : bb->top, ba->bottom > bb->bottom ? ba->bottom : bb->bottom,
                  kTeloRgnUnion);
}

void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst)
{
    sRgnError = noErr;
    // An empty operand may have a zero box, which can bring row 0 into the range; scanlines
    // without change write nothing, so the result is the same.
    const Rect *ba = BoxOf(a), *bb = BoxOf(b);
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
    bool inside = false;
    // With rows 0: 10 30, 5: 30 40, 10: 10 20 and 15: 20 40, the point h 35, v 7 meets 10, 30 and
    // 30 again: three toggles, so it lies inside.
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
    // Overlapping the box proves nothing for a region with holes or steps, so each band of the
    // shared part is looked at until one overlaps.
    return AnyBand(rgn, sect.top, sect.bottom, true,
                   [&](const int16_t *list) { return telo_intersect_seglist(sect.left, sect.right, list) != 0; });
}

Boolean EntireRectInRgn(const Rect *r, RgnHandle rgn)
{
    if (!r || !HeaderReadable(rgn))
        return false;
    const Rect *box = BoxOf(rgn);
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
    while (n < kTeloSeglistCapacity - 1 && src[n] != kTeloSegEnd) {
        dst[n] = src[n];
        n++;
    }
    dst[n] = kTeloSegEnd;
}

// out must not be a or b, since positions could be overwritten before they are read.
const int16_t *telo_xor_seglist(const int16_t *a, const int16_t *b, int16_t *out)
{
    SegOut o = MakeOut(out, kTeloSeglistCapacity);
    return SegXor(a, b, o);
}

const int16_t *telo_complete_seglist(int16_t *state, int16_t y, const int16_t *rows)
{
    if (!EnsureScratch())
        return rows;
    const int16_t *next = Complete(state, y, rows);
    if (next)
        return next;
    // The state overflowed: skip the rows that were to be merged.
    while (*rows != kTeloSegEnd && *rows <= y) {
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
    // Size in bytes: two per position, counted in pairs, plus the terminator, so {10, 20, 30, 40}
    // gives 10.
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

// Works in place, since w never passes r. {10, 20, 20, 30, 40, 50} becomes {10, 30, 40, 50}; only
// segments that touch exactly are joined, and a lone open position at the end is kept.
void telo_reduit_liste(int16_t *list)
{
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
    while (list[r] != kTeloSegEnd)
        list[w++] = list[r++];
    list[w] = kTeloSegEnd;
}

// Ends are exclusive, so a range that only touches a segment does not meet it: 20 to 30 against
// [10, 20) is false.
Boolean telo_intersect_seglist(int16_t left, int16_t right, const int16_t *list)
{
    int32_t s, e;
    while (NextSeg(list, s, e))
        if (s < right && e > left)
            return true;
    return false;
}

// One segment must hold the whole range: 15 to 25 is not found in {10, 20, 20, 30} until
// telo_reduit_liste has joined it.
Boolean telo_contenu_dans_seglist(int16_t left, int16_t right, const int16_t *list)
{
    int32_t s, e;
    while (NextSeg(list, s, e))
        if (s <= left && e >= right)
            return true;
    return false;
}

void telo_calcule_BBox(RgnHandle rgn)
{
    // ComputeBox walks the rows without bounds, so they must pass CheckedSize first. The handle
    // can shrink to 10 bytes here.
    if (!rgn || !*rgn || !CheckedSize(rgn))
        return;
    ComputeBox(rgn);
}

void telo_compute_region(RgnHandle a, RgnHandle b, RgnHandle dst, int16_t top, int16_t bottom, int16_t operation)
{
    sRgnError = noErr;
    ComputeRegion(a, b, dst, top, bottom, operation);
}

// Returns null without an offscreen or when NewRgn fails; on later failures the caller gets an
// empty region and QDError tells why. The caller owns the handle.
RgnHandle TeloCreateRgnFromOffscreen(GrafPort *offscreen)
{
    sRgnError = noErr;
    if (!offscreen)
        return nullptr;
    Rect bounds;
    uint32_t rowBytes = 0;
    uint16_t depth = 0;
    const uint8_t *pixels = (const uint8_t *)TeloGetInfoOffscreen(offscreen, &bounds, &rowBytes, &depth);
    int32_t bpp = depth >= 24 ? 4 : depth / 8;
    int32_t scale = depth >= 24 ? TeloGetPortBackingScale(offscreen) : 1;
    Rect box = bounds;
    box.right = (int16_t)(box.left + (bounds.right - bounds.left) * scale);
    box.bottom = (int16_t)(box.top + (bounds.bottom - bounds.top) * scale);

    RgnHandle rgn = NewRgn();
    if (!rgn)
        return nullptr;
    // Never read past the pixels the port really has.
    int32_t width = box.right > 0 ? box.right : 0, height = box.bottom > 0 ? box.bottom : 0;
    if (bpp <= 0 || !pixels) {
        // No readable pixels, such as a depth under 8 bits: the loop then finds nothing.
        width = height = 0;
    } else {
        if (width > (int32_t)(rowBytes / bpp))
            width = rowBytes / bpp;
        if (height > offscreen->pixelHeight)
            height = offscreen->pixelHeight;
    }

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
    // Two rows of width + 1 flags; above begins cleared, so the first scanline's runs count as
    // changes.
    uint8_t *above = (uint8_t *)lines, *cur = above + width + 1;
    int16_t *out = (int16_t *)(*work + kTeloRgnRectSize);
    const int32_t cap = kRowsPerRegion - 1;
    int32_t n = 0;
    bool failed = false;
    // One extra pass at y == height closes the runs of the last scanline, so
    // the region stays closed when it is combined with others.
    for (int32_t y = 0; y <= height && !failed; y++) {
        // A pixel is set when its first byte is non-zero.
        for (int32_t x = 0; x < width; x++)
            cur[x] = y < height && pixels[(size_t)y * rowBytes + (size_t)x * bpp] != 0;
        int32_t rowStart = n;
        bool open = false;
        for (int32_t x = 0; x <= width; x++) {
            // At x == width diff is forced to false, which closes a run reaching the right edge.
            // Pixels 2 to 4 set on row 3 alone give row 3: 2 5 and row 4: 2 5.
            bool diff = x < width && cur[x] != above[x];
            if (diff == open)
                continue;
            if (n == rowStart) {
                if (n + 1 > cap) {
                    failed = true;
                    break;
                }
                out[n++] = (int16_t)y;
            }
            // Leaves room for this position and the row's terminator; cap itself keeps one entry
            // back for the final terminator.
            if (n + 2 > cap) {
                failed = true;
                break;
            }
            out[n++] = (int16_t)x;
            open = diff;
        }
        if (!failed && n != rowStart)
            out[n++] = kTeloSegEnd;
        uint8_t *t = above;
        above = cur;
        cur = t;
    }
    DisposePtrMem(lines);
    if (failed) {
        RegionFailed(rgnTooBigErr, "TeloCreateRgnFromOffscreen");
        DisposeHandleMem(work);
        return rgn;
    }
    out[n++] = kTeloSegEnd;
    int32_t size = kTeloRgnRectSize + 2 * n;
    // The box stored is the scaled bounds, not one fitted to the rows.
    if (Resize(rgn, size)) {
        memcpy((char *)*rgn + kTeloRgnRectSize, out, (size_t)(2 * n));
        (*rgn)->rgnSize = (uint16_t)size;
        (*rgn)->rgnBBox = box;
    }
    DisposeHandleMem(work);
    return rgn;
}

} // extern "C"
