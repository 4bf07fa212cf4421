// Stand-ins; see the header. Weak, so that the owner's routine replaces
// them at link time.
#include "SGRAPHIXProvisoire.h"
#include "BREPOBJ.h"
#include "SGRAPHIXEdition.h"

__attribute__((weak)) void GetPositionCollageObjet(PartitionHdl partition, int16_t *portee, uint32_t *t)
{
    *portee = 0;
    *t = 0;
    if (!partition)
        return;
    const LongRect &s = (*partition)->selection;
    if (s.top >= 0 && s.right > s.left) {
        *portee = (int16_t)s.top;
        *t = (uint32_t)(s.left > 0 ? s.left : 0);
        return;
    }
    LongRect r = {0, 0, 0, 0};
    GetRectSelectionGraphiques(partition, &r);
    if (r.right > r.left || r.bottom > r.top) {
        *portee = (int16_t)r.top;
        *t = (uint32_t)(r.left > 0 ? r.left : 0);
    }
}

__attribute__((weak)) uint32_t TesteBordsRect(LongPoint point, const LongRect *rect, int16_t, int16_t tolerance)
{
    uint32_t bords = 0;
    if (point.h >= rect->right - tolerance)
        bords |= 1;
    else if (point.h <= rect->left + tolerance)
        bords |= 4;
    if (point.v >= rect->bottom - tolerance)
        bords |= 2;
    else if (point.v <= rect->top + tolerance)
        bords |= 8;
    return bords;
}
