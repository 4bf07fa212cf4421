// Least forms of the symbol drawing of short notation strings. Weak,
// provisional.
#include "BreNotationTexteProvisoire.h"

#include "BREPOBJ.h"

#include <cstring>

// Both drawing calls only write what they were given into one static trace, which the getter
// exposes. Element fields are overwritten by the next call, while the accidental count grows until
// the trace is cleared.
#define PROVISOIRE __attribute__((weak))

static TraceNotationTexte sTrace;

PROVISOIRE const TraceNotationTexte *GetTraceNotationTexte(void) { return &sTrace; }
PROVISOIRE void VideTraceNotationTexte(void) { memset(&sTrace, 0, sizeof sTrace); }

PROVISOIRE int32_t DessineElementsTexte(const EltPortee *elements, const ReglageNoteTexte *, int32_t n,
                                        int16_t espaceW, int16_t espaceG, Boolean joint, float)
{
    sTrace.nbElements = n;
    // Only 16 entries fit: with n = 20, nbElements reads 20 but entries 16 to 19 are not kept.
    for (int32_t i = 0; i < n && i < 16; i++) {
        sTrace.durees[i] = elements[i].duree;
        sTrace.hauteurs[i] = elements[i].hauteur;
        sTrace.orthographes[i] = elements[i].orthographe;
    }
    sTrace.espaceW = espaceW;
    sTrace.espaceG = espaceG;
    sTrace.joint = joint;
    return n * espaceW;
}

PROVISOIRE void DessineAlterationTexte(int16_t alteration, float, uint32_t)
{
    sTrace.nbAlterations++;
    sTrace.alteration = alteration;
}
