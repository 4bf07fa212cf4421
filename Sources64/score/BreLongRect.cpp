// 32-bit rectangles and points of the score coordinates; see the header.
#include "BreLongRect.h"

#include "SSELECT.h"
#include "Shapes.h"

// Clears the flag when it clamps but never sets it, so one flag started at true gathers the
// verdict over several fields. 40000 gives 32767 and false.
static int16_t Borne(int32_t v, Boolean *dansLimites)
{
    if (v < kLongVersCourtMin) {
        *dansLimites = false;
        return kLongVersCourtMin;
    }
    if (v > kLongVersCourtMax) {
        *dansLimites = false;
        return kLongVersCourtMax;
    }
    return (int16_t)v;
}

static Boolean DansLimites(int32_t v) { return v >= kLongVersCourtMin && v <= kLongVersCourtMax; }

void LongSetRect(LongRect *r, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    r->left = left;
    r->top = top;
    r->right = right;
    r->bottom = bottom;
}

// An inverted rectangle counts as empty too, and either axis is enough.
Boolean LongEmptyRect(const LongRect *r) { return r->left >= r->right || r->top >= r->bottom; }

Boolean LongSectRect(const LongRect *a, const LongRect *b, LongRect *dest)
{
    // Strict comparisons leave out a shared edge: with a spanning 0..10 and b 10..20 across,
    // a->right > b->left is 10 > 10, false.
    const Boolean coupe = !LongEmptyRect(a) && !LongEmptyRect(b) && a->bottom > b->top && a->right > b->left &&
                          a->left < b->right && a->top < b->bottom;
    if (!dest)
        return coupe;
    if (!coupe) {
        *dest = LongRect{0, 0, 0, 0};
        return false;
    }
    // Built aside and stored last, so dest may be a or b.
    LongRect r;
    r.left = a->left > b->left ? a->left : b->left;
    r.top = a->top > b->top ? a->top : b->top;
    r.right = a->right < b->right ? a->right : b->right;
    r.bottom = a->bottom < b->bottom ? a->bottom : b->bottom;
    *dest = r;
    return true;
}

void LongUnionRect(const LongRect *a, const LongRect *b, LongRect *dest)
{
    LongRect r;
    // When both are empty the result is b, unchanged.
    if (LongEmptyRect(a))
        r = *b;
    else if (LongEmptyRect(b))
        r = *a;
    else {
        r.left = a->left < b->left ? a->left : b->left;
        r.top = a->top < b->top ? a->top : b->top;
        r.right = a->right > b->right ? a->right : b->right;
        r.bottom = a->bottom > b->bottom ? a->bottom : b->bottom;
    }
    *dest = r;
}

void LongEtendSelection(LongRect *etendue, const LongRect *r)
{
    // Both axes must be without extent to be replaced: 5..5 across and 0..10 down is a real extent
    // and goes on growing.
    if (etendue->right <= etendue->left && etendue->bottom <= etendue->top) {
        *etendue = *r;
        return;
    }
    etendue->top = etendue->top < r->top ? etendue->top : r->top;
    etendue->left = etendue->left < r->left ? etendue->left : r->left;
    etendue->bottom = etendue->bottom > r->bottom ? etendue->bottom : r->bottom;
    etendue->right = etendue->right > r->right ? etendue->right : r->right;
}

Boolean LongEqualRect(const LongRect *a, const LongRect *b)
{
    return a->left == b->left && a->right == b->right && a->top == b->top && a->bottom == b->bottom;
}

int32_t LongOffsetRect(LongRect *r, int32_t dh, int32_t dv)
{
    r->left += dh;
    r->right += dh;
    r->top += dv;
    r->bottom += dv;
    // Zero only when both shifts are zero, since OR keeps any set bit, negative values included.
    return dh | dv;
}

void LongInsetRect(LongRect *r, int32_t dh, int32_t dv)
{
    // Negative amounts enlarge. An inset of more than half the width inverts the sides: 0..10 with
    // dh 6 becomes 6..4, which LongEmptyRect reports as empty.
    r->left += dh;
    r->right -= dh;
    r->top += dv;
    r->bottom -= dv;
}

void LongScaleRect(LongRect *r, float facteur)
{
    // The cast drops the fraction on either side of zero: 7 by 0.5 gives 3, and -7 gives -3.
    r->left = (int32_t)((float)r->left * facteur);
    r->right = (int32_t)((float)r->right * facteur);
    r->top = (int32_t)((float)r->top * facteur);
    r->bottom = (int32_t)((float)r->bottom * facteur);
}

Boolean LongRectToRect(const LongRect *source, Rect *dest)
{
    // Starts true because Borne can only clear it. A rectangle wholly beyond the range collapses:
    // 40000..50000 becomes 32767..32767.
    Boolean dansLimites = true;
    dest->left = Borne(source->left, &dansLimites);
    dest->right = Borne(source->right, &dansLimites);
    dest->top = Borne(source->top, &dansLimites);
    dest->bottom = Borne(source->bottom, &dansLimites);
    return dansLimites;
}

void RectToLongRect(const Rect *source, LongRect *dest)
{
    dest->left = source->left;
    dest->right = source->right;
    dest->top = source->top;
    dest->bottom = source->bottom;
}

void LongClipRect(const LongRect *r)
{
    Rect court;
    // The result is ignored: a clamped side sits at the limit of the toolbox range, and a
    // rectangle wholly outside gives an empty clip.
    LongRectToRect(r, &court);
    ClipRect(&court);
}

void LongFrameRect(const LongRect *r)
{
    // One field out of range drops the whole frame. Past this test the conversion changes no
    // value, so its result needs no look.
    if (!DansLimites(r->left) || !DansLimites(r->right) || !DansLimites(r->top) || !DansLimites(r->bottom))
        return;
    Rect court;
    LongRectToRect(r, &court);
    _FrameRect(&court);
}

RgnHandle LongSauveClipRect(const LongRect *r)
{
    Rect court;
    LongRectToRect(r, &court);
    return SauveClipRect(&court);
}

void LongPt2Rect(LongPoint a, LongPoint b, LongRect *dest)
{
    // Each axis is sorted by itself, so a and b may be any two opposite corners: (h 10, v 2) and
    // (h 3, v 8) give left 3, top 2, right 10, bottom 8.
    dest->left = a.h < b.h ? a.h : b.h;
    dest->right = a.h < b.h ? b.h : a.h;
    dest->top = a.v < b.v ? a.v : b.v;
    dest->bottom = a.v < b.v ? b.v : a.v;
}

void LongSetPt(LongPoint *p, int32_t h, int32_t v)
{
    p->h = h;
    p->v = v;
}

void LongOffsetPt(LongPoint *p, int32_t dh, int32_t dv)
{
    p->h += dh;
    p->v += dv;
}

Boolean LongEqualPt(LongPoint a, LongPoint b) { return a.h == b.h && a.v == b.v; }

Boolean LongPtInRect(LongPoint p, const LongRect *r)
{
    // A rectangle of no size still contains its own point, although LongEmptyRect calls it empty;
    // an inverted one contains nothing.
    return p.h >= r->left && p.h <= r->right && p.v >= r->top && p.v <= r->bottom;
}

Boolean LongPtInShortRect(LongPoint p, const Rect *r)
{
    // The short fields are widened, not the point narrowed, so h = 70000 stays outside instead of
    // wrapping to 4464.
    return p.h >= r->left && p.h <= r->right && p.v >= r->top && p.v <= r->bottom;
}
