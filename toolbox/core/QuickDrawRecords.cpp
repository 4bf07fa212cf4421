// Point and rectangle arithmetic and the bit helpers. Pure functions over
// caller records; right and bottom edges are exclusive throughout.
#include "QuickDrawRecords.h"

#include <string.h>

static int16_t ClampCoord(int32_t v)
{
    if (v < -kTeloWideOpen)
        return -kTeloWideOpen;
    if (v > kTeloWideOpen)
        return kTeloWideOpen;
    return (int16_t)v;
}

extern "C" {

void _SetRect(Rect *r, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    r->left = left;
    r->top = top;
    r->right = right;
    r->bottom = bottom;
}

void _OffsetRect(Rect *r, int16_t dh, int16_t dv)
{
    if (dh == 0 && dv == 0)
        return;
    // The wide-open clip and anything larger stays put, so that offsetting a
    // port's origin never shrinks an unlimited clip.
    if (r->left < -kTeloWideOpenLimit && r->right >= kTeloWideOpenLimit + 1 && r->top < -kTeloWideOpenLimit &&
        r->bottom > kTeloWideOpenLimit)
        return;
    r->left = ClampCoord(r->left + dh);
    r->right = ClampCoord(r->right + dh);
    r->top = ClampCoord(r->top + dv);
    r->bottom = ClampCoord(r->bottom + dv);
}

void InsetRect(Rect *r, int16_t dh, int16_t dv)
{
    r->left = (int16_t)(r->left + dh);
    r->right = (int16_t)(r->right - dh);
    r->top = (int16_t)(r->top + dv);
    r->bottom = (int16_t)(r->bottom - dv);
}

Boolean EmptyRect(const Rect *r)
{
    return r->right <= r->left || r->bottom <= r->top;
}

Boolean SectRect(const Rect *a, const Rect *b, Rect *dst)
{
    if (EmptyRect(a) || EmptyRect(b) || a->bottom <= b->top || a->right <= b->left || a->left >= b->right ||
        a->top >= b->bottom) {
        if (dst)
            _SetRect(dst, 0, 0, 0, 0);
        return false;
    }
    // dst may alias a or b: compute before storing.
    Rect r;
    r.top = a->top > b->top ? a->top : b->top;
    r.left = a->left > b->left ? a->left : b->left;
    r.bottom = a->bottom < b->bottom ? a->bottom : b->bottom;
    r.right = a->right < b->right ? a->right : b->right;
    if (dst)
        *dst = r;
    return true;
}

void _UnionRect(const Rect *a, const Rect *b, Rect *dst)
{
    if (EmptyRect(a)) {
        *dst = *b;
        return;
    }
    if (EmptyRect(b)) {
        *dst = *a;
        return;
    }
    Rect r;
    r.top = a->top < b->top ? a->top : b->top;
    r.left = a->left < b->left ? a->left : b->left;
    r.bottom = a->bottom > b->bottom ? a->bottom : b->bottom;
    r.right = a->right > b->right ? a->right : b->right;
    *dst = r;
}

Boolean _EqualRect(const Rect *a, const Rect *b)
{
    return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right;
}

Boolean EqualPt(Point a, Point b)
{
    return a.h == b.h && a.v == b.v;
}

Boolean _PtInRect(Point pt, const Rect *r)
{
    return pt.h >= r->left && pt.h < r->right && pt.v >= r->top && pt.v < r->bottom;
}

void Pt2Rect(Point a, Point b, Rect *dst)
{
    // Both points are pixels, so the far edges lie one past them.
    dst->left = a.h < b.h ? a.h : b.h;
    dst->top = a.v < b.v ? a.v : b.v;
    dst->right = (int16_t)((a.h > b.h ? a.h : b.h) + 1);
    dst->bottom = (int16_t)((a.v > b.v ? a.v : b.v) + 1);
}

Boolean telo_EqualPattern(const Pattern *a, const Pattern *b)
{
    return memcmp(a->pat, b->pat, sizeof a->pat) == 0;
}

int16_t LoWord(int32_t x)
{
    return (int16_t)(x & 0xFFFF);
}

int16_t HiWord(int32_t x)
{
    return (int16_t)(x >> 16);
}

// Bit n is mask 0x80 >> (n mod 8) of byte n div 8; the byte index is a
// signed 16-bit value, and any negative index touches nothing.
static bool BitLocate(int32_t n, int32_t *byteIndex, uint8_t *mask)
{
    if (n < 0)
        return false;
    int16_t index = (int16_t)(n >> 3);
    if (index < 0)
        return false;
    *byteIndex = index;
    *mask = (uint8_t)(0x80 >> (n & 7));
    return true;
}

Boolean BitTst(const void *bytes, int32_t n)
{
    int32_t i;
    uint8_t mask;
    if (!BitLocate(n, &i, &mask))
        return false;
    return (((const uint8_t *)bytes)[i] & mask) != 0;
}

void BitSet(void *bytes, int32_t n)
{
    int32_t i;
    uint8_t mask;
    if (BitLocate(n, &i, &mask))
        ((uint8_t *)bytes)[i] |= mask;
}

void BitClr(void *bytes, int32_t n)
{
    int32_t i;
    uint8_t mask;
    if (BitLocate(n, &i, &mask))
        ((uint8_t *)bytes)[i] &= (uint8_t)~mask;
}

} // extern "C"
