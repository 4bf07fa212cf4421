// Weak stand-ins for the print loop and the help index writer: the print
// loop only counts its calls, the writer keeps what it is given in memory.
#include "BreClavierMapProvisoire.h"

#include "BreCommandesProvisoire.h"

#include <stdarg.h>
#include <stdio.h>
#include <string>

namespace {
std::string sIndexAide;
}

__attribute__((weak)) int16_t DoPrint(SDoc *, void *, ProcPageImpression dessinePage, ProcReglagesImpression, void *,
                                      void *, void *, Boolean dialogueTravail)
{
    NoteAppelCommande("DoPrint", dessinePage != nullptr, dialogueTravail, 0, 0);
    return 0;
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
