#include "EntreePasAPas.h"

#include "BreClavierMap.h"

namespace {

const LiaisonClavier *Table(void)
{
    return TableClavier && *TableClavier ? reinterpret_cast<const LiaisonClavier *>(*TableClavier) : nullptr;
}

} // namespace

int16_t ChercheRaccourciClavier(int16_t cle, uint16_t modifiers, Boolean repli)
{
    const LiaisonClavier *l = Table();
    if (!l)
        return -1;
    for (int16_t i = 0; i < NbTouchesClavier; i++)
        if (l[i].cle == cle && (uint16_t)l[i].modifiers == modifiers)
            return i;
    if (repli)
        for (int16_t i = 0; i < NbTouchesClavier; i++)
            if (l[i].cle == cle && l[i].modifiers == 0)
                return i;
    return -1;
}

int16_t ChercheRaccourciMidi(int16_t note)
{
    const LiaisonClavier *l = Table();
    if (!l || note <= 0)
        return -1;
    for (int16_t i = 0; i < NbTouchesClavier; i++)
        if (l[i].noteMidi == note)
            return i;
    return -1;
}
