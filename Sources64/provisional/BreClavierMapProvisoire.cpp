// Weak stand-in for the help index writer: it keeps what it is given in
// memory.
#include "BreClavierMapProvisoire.h"

#include "BreCommandesProvisoire.h"

#include <stdarg.h>
#include <stdio.h>
#include <string>

namespace {
std::string sIndexAide;
}

__attribute__((weak)) void EcritIndexAide(int16_t, const char *format, ...)
{
    char texte[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(texte, sizeof texte, format, args);
    va_end(args);
    sIndexAide += texte;
}

__attribute__((weak)) const char *GetTexteIndexAideProvisoire(void) { return sIndexAide.c_str(); }
__attribute__((weak)) void VideTexteIndexAideProvisoire(void) { sIndexAide.clear(); }
