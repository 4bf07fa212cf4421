// The selected range of a score as its record keeps it (see the header).
#include "BreSelectionPartition.h"

#include "BREPOBJ.h"

#include <utility>

void GetSelectionPartition(PartitionHdl partition, LongRect *selection)
{
    if (!selection)
        return;
    *selection = LongRect{0, 0, 0, 0};
    if (!partition)
        return;
    LongRect s = (*partition)->selection;
    if (s.top >= 0 && s.bottom >= 0) {
        if (s.top > s.bottom)
            std::swap(s.top, s.bottom);
    } else if (s.top < 0) {
        s.top = 0;
        if (s.bottom < 0)
            s.bottom = 0;
    } else {
        // First set, last unset: the range runs from staff 0 to the first.
        s.bottom = 0;
        if (s.top > 0)
            std::swap(s.top, s.bottom);
    }
    if (s.left > s.right)
        std::swap(s.left, s.right);
    if (s.bottom >= (*partition)->nbPortees)
        s.bottom = (*partition)->nbPortees - 1;
    *selection = s;
}
