// Dirty-rectangle bookkeeping of the ports. The list holds five slots and
// merges by the area a merge would send needlessly, so each port costs at
// most five platform transfers per update pass.
#include "DirtyRects.h"

static int64_t Area(const Rect *r)
{
    return (int64_t)(r->right - r->left) * (int64_t)(r->bottom - r->top);
}

static void Union(const Rect *a, const Rect *b, Rect *dst)
{
    Rect u;
    u.left = a->left < b->left ? a->left : b->left;
    u.top = a->top < b->top ? a->top : b->top;
    u.right = a->right > b->right ? a->right : b->right;
    u.bottom = a->bottom > b->bottom ? a->bottom : b->bottom;
    *dst = u;
}

static bool IsFree(const Rect *r)
{
    return r->left == 0 && r->top == 0 && r->right == 0 && r->bottom == 0;
}

static bool Meets(const Rect *a, const Rect *b)
{
    return a->left < b->right && b->left < a->right && a->top < b->bottom && b->top < a->bottom;
}

extern "C" {

int32_t GetExtraZoneBetweenRect(const Rect *a, const Rect *b)
{
    Rect u;
    Union(a, b, &u);
    int64_t extra = Area(&u) - Area(a) - Area(b);
    if (extra > INT32_MAX)
        return INT32_MAX;
    if (extra < INT32_MIN)
        return INT32_MIN;
    return (int32_t)extra;
}

void TeloAddDirtyRectToList(Rect *slots, const Rect *limits, const Rect *r)
{
    Rect c;
    if (!SectRect(r, limits, &c))
        return; // nothing of it can reach the screen
    int best = 0;
    int32_t bestCost = INT32_MAX;
    for (int i = 0; i < kTeloDirtySlots; i++) {
        Rect *s = &slots[i];
        if (IsFree(s)) {
            *s = c;
            return;
        }
        if (Meets(s, &c)) {
            Union(s, &c, s);
            return;
        }
        int32_t cost = GetExtraZoneBetweenRect(s, &c);
        if (cost <= kTeloDirtyMergeSlack) {
            Union(s, &c, s);
            return;
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    Union(&slots[best], &c, &slots[best]);
}

} // extern "C"
