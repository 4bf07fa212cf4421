/*
 * Scans the score's staff groups once and returns a level computed from those touching the
 * requested range, capped to fit int16_t.
 */
#include "GroupesNiveauProvisoire.h"

#include "BREPOBJ.h"
#include "GroupesPortees.h"

int16_t GetNiveauLibreGroupe(PartitionHdl partition, const void *vue, int16_t premiere, int16_t derniere)
{
    (void)vue;
    int32_t niveau = 2;
    if (!partition)
        return (int16_t)niveau;
    const int16_t n = GetNbGroupes((*partition)->groupesPortees);
    for (int16_t i = 0; i < n; i++) {
        const GroupePortees *g = GetGroupePortees(partition, i);
        if (!g || g->derniere < premiere || g->premiere > derniere)
            continue;
        // A brace at level 2 gives 14, another symbol 8; the 32-bit sum lets the cap be applied
        // after the loop.
        const int32_t v = g->decalage + (g->symbole == kGroupeAccolade ? 12 : 6);
        if (v > niveau)
            niveau = v;
    }
    return (int16_t)(niveau > INT16_MAX ? INT16_MAX : niveau);
}
