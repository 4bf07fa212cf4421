// Weak stand-ins for the keyboard-map lookups of note step entry: linear
// searches of the live map.
#include "EntreePasAPasProvisoire.h"

#include "BreClavierMap.h"

// Both lookups scan the map in index order, so the first of several matching entries wins. Without
// a map the loops end at once and the answer is -1, as for a failed search.
#define PROVISOIRE __attribute__((weak))

namespace {
const LiaisonClavier *Table(void)
{
    return TableClavier ? reinterpret_cast<const LiaisonClavier *>(*TableClavier) : nullptr;
}
} // namespace

PROVISOIRE int16_t ChercheRaccourciTouche(int16_t cle, uint16_t modifiers, Boolean repli)
{
    const LiaisonClavier *l = Table();
    for (int16_t i = 0; l && i < NbTouchesClavier; i++)
        if (l[i].cle == cle && (uint16_t)l[i].modifiers == modifiers)
            return i;
    // A second pass, so that an exact match late in the map still beats a bare key found earlier.
    if (repli)
        for (int16_t i = 0; l && i < NbTouchesClavier; i++)
            if (l[i].cle == cle && l[i].modifiers == 0)
                return i;
    return -1;
}

PROVISOIRE int16_t ChercheRaccourciMidi(int16_t note)
{
    const LiaisonClavier *l = Table();
    // Refusing 0 keeps entries whose noteMidi is 0 from matching.
    if (note <= 0)
        return -1;
    for (int16_t i = 0; l && i < NbTouchesClavier; i++)
        if (l[i].noteMidi == note)
            return i;
    return -1;
}
