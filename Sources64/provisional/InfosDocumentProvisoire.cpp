// The mail composer, until the mail module lands: the request is logged.
#include "InfosDocument.h"

#include <cstdio>

#define FAIBLE __attribute__((weak))

FAIBLE int32_t EnvoieMail(Boolean composeur, const char *adresse, const char *, const char *, const char *)
{
    if (!adresse || !adresse[0])
        return 0;
    fprintf(stderr, "EnvoieMail %d %s\n", composeur ? 1 : 0, adresse);
    return 0;
}
