// Stand-ins for the video tutorial window's progress display.
#include "FenetreTutorielsProvisoire.h"

#include <string.h>

static EtatProgressionTutoriel sEtat;

void DebutProgressionTutoriel(const char *titre, int64_t total)
{
    memset(&sEtat, 0, sizeof sEtat);
    if (titre)
        strncpy(sEtat.titre, titre, sizeof sEtat.titre - 1);
    sEtat.total = total;
    sEtat.enCours = true;
}

void ProgressionTutoriel(int64_t position) { sEtat.position = position; }

void FinProgressionTutoriel(void) { sEtat.enCours = false; }

const EtatProgressionTutoriel *GetEtatProgressionTutoriel(void) { return &sEtat; }
