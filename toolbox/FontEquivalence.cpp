// Font equivalence without a table yet: installed names resolve to their
// IDs, any other name to font 1.
#include "FontEquivalence.h"

#include "FontRegistry.h"

enum { kTeloFontFallbackID = 1 };

extern "C" {

int32_t GetClosestIDFontFromName(const char *name, int16_t *fontID, char *chosen)
{
    uint16_t id = 0;
    if (name && name[0]) {
        // Exact names only: a near match is the equivalence table's job.
        TeloSetFontSearchStrict(1);
        id = TeloGetFontIDFromName(name);
        TeloSetFontSearchStrict(0);
    }
    if (chosen)
        chosen[0] = 0;
    if (id != 0) {
        if (fontID)
            *fontID = (int16_t)id;
        return 0;
    }
    if (fontID)
        *fontID = kTeloFontFallbackID;
    return 2;
}

} // extern "C"
