// Stand-ins for the video tutorial window's progress display.
#include "FenetreTutorielsProvisoire.h"

#include <string.h>

// A start call fills one static record, position updates change it, and the end clears just its
// running flag, so the last values stay readable.
#define PROVISOIRE __attribute__((weak))

static EtatProgressionTutoriel sEtat;

PROVISOIRE void DebutProgressionTutoriel(const char *titre, int64_t total)
{
    // Zeroing first leaves the title terminated when strncpy stops at 63 characters.
    memset(&sEtat, 0, sizeof sEtat);
    if (titre)
        strncpy(sEtat.titre, titre, sizeof sEtat.titre - 1);
    sEtat.total = total;
    sEtat.enCours = true;
}

PROVISOIRE void ProgressionTutoriel(int64_t position) { sEtat.position = position; }

PROVISOIRE void FinProgressionTutoriel(void) { sEtat.enCours = false; }

PROVISOIRE const EtatProgressionTutoriel *GetEtatProgressionTutoriel(void) { return &sEtat; }
