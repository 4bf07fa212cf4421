// Alerts and error reporting, reduced to their trace: each report becomes a
// line of the debug log, which also goes to the standard error stream. The
// modal alerts take their place once the dialogs and the language kit do.
// Main thread only.
#include "BreAlerts.h"

#include "BreFiles.h"

#include <stdarg.h>
#include <stdio.h>

// Collapse formats into a buffer of this size; longer messages are cut.
enum { kTailleTexteCollapse = 512 };

static char sTexteCollapse[kTailleTexteCollapse];

void Collapse(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    vsnprintf(sTexteCollapse, sizeof sTexteCollapse, format, ap);
    va_end(ap);
    DebugLog("Collapse : '%s'", sTexteCollapse);
}

void ErreurFichier(const char *nom, int32_t code)
{
    char texte[1024];
    snprintf(texte, sizeof texte, "Fichier '%s' : erreur %d", nom ? nom : "", (int)(int16_t)code);
    DebugLog("BigBadError '%s'", texte);
}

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
