/*
 * Resets a voice record to its defaults, either directly or once a preset path proves to be a
 * regular file that opens; if that check fails, the record is left untouched.
 */
#include "PresetsVoixProvisoire.h"

#include "ParamVoix.h"

#include <cstdio>
#include <sys/stat.h>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void RazParamVoix(ParamVoix *voix)
{
    if (!voix)
        return;
    LibereFragmentsParamVoix(voix);
    InitParamVoix(voix);
}

PROVISOIRE Boolean ChargePresetVoix(const char *chemin, ParamVoix *voix)
{
    struct stat e;
    if (!chemin || !voix || stat(chemin, &e) != 0 || !S_ISREG(e.st_mode))
        return false;
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return false;
    fclose(f);
    RazParamVoix(voix);
    return true;
}
