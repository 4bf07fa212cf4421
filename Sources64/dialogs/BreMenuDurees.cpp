// The duration selector: a table of up to 32 durations and the scroll bar
// that chooses among them.
#include "BreMenuDurees.h"

#include "BreAscenseurs.h"

namespace {

// Four and two whole notes, the dotted whole; then from the whole note to
// the 256th each value, its triplet and the dotted next shorter value.
const int32_t kDureesParDefaut[] = {645120, 322560, 241920, 161280, 107520, 120960, 80640, 53760, 60480, 40320,
                                    26880,  30240,  20160,  13440,  15120,  10080,  6720,  7560,  5040,  3360,
                                    3780,   2520,   1680,   1890,   1260,   840,    945,   630,   420,   0,
                                    -1};

int32_t sDurees[kMaxMenuDurees];
int16_t sNbDurees = 0;
ControlHandle sControle = nullptr;

} // namespace

void InstalleMenuDurees(DialogPtr dialogue, int16_t item, const int32_t *durees)
{
    if (!durees)
        durees = kDureesParDefaut;
    sNbDurees = 0;
    while (sNbDurees < kMaxMenuDurees && durees[sNbDurees] >= 0) {
        sDurees[sNbDurees] = durees[sNbDurees];
        sNbDurees++;
    }
    sControle = dialogue ? CreeControleStandard(dialogue, item, 0, 0, sNbDurees - 1) : nullptr;
}

int32_t GetMenuDurees(void)
{
    if (sNbDurees <= 0)
        return 0;
    int32_t i = sControle ? GetControl32BitValue(sControle) : 0;
    if (i < 0)
        i = 0;
    if (i >= sNbDurees)
        i = sNbDurees - 1;
    return sDurees[i];
}

void SetMenuDurees(int32_t duree)
{
    int32_t trouve = -1;
    for (int16_t i = 0; i < sNbDurees; i++)
        if (sDurees[i] == duree)
            trouve = i;
    if (trouve >= 0 && sControle)
        SetControl32BitValue(sControle, trouve);
}

ControlHandle GetControleMenuDurees(void) { return sControle; }
