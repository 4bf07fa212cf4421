// Alerts and error reporting, reduced to their trace: each report becomes a
// line of the debug log, which also goes to the standard error stream. The
// modal alerts take their place once the dialogs and the language kit do.
// Main thread only.
#include "BreAlerts.h"

#include "BreFiles.h"

#include <stdarg.h>
#include <stdio.h>

// Collapse and ErreurFichier are defined once, with the other reports, in
// BreAlertes.cpp.

void Avertissement(void *fenetre, Boolean utf8, const char *format, ...)
{
    (void)fenetre;
    (void)utf8;
    char texte[1024];
    va_list ap;
    va_start(ap, format);
    vsnprintf(texte, sizeof texte, format, ap);
    va_end(ap);
    DebugLog("Avertissement : %s", texte);
}

void ErreurGraveStr(int16_t n)
{
    DebugLog("ErreurGrave : application string %d", (int)n);
}

void InformationStrUneFois(int16_t n)
{
    DebugLog("Information : application string %d", (int)n);
}

Boolean EstModeSpecial(void)
{
    return false;
}
