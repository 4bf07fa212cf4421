/*
 * Searches a handle's bytes for the opening keyword and, once it is found, resets the record to
 * its defaults.
 */
#include "ParamVoixBlocsProvisoire.h"

#include "Memory.h"
#include "ParamVoix.h"

#include <string.h>

int16_t LitParamVoix(Handle bloc, ParamVoix *voix)
{
    if (!bloc || !*bloc || !voix)
        return 0;
    static const char kDebut[] = "DebutParamVoix";
    const Size n = GetTailleHandle(bloc);
    const size_t l = sizeof kDebut - 1;
    const char *p = (const char *)*bloc;
    // The bound keeps all 14 compared bytes inside the block; a shorter block is never compared.
    for (Size i = 0; i + (Size)l <= n; i++)
        if (memcmp(p + i, kDebut, l) == 0) {
            InitParamVoix(voix);
            return 1;
        }
    return 0;
}
