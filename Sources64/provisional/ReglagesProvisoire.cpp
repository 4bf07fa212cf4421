// The progress dialog stand-in; see the header.
#include "ReglagesProvisoire.h"

#include "BreAlertes.h"
#include "Paths.h"
#include "WindowSettings.h"

#include <cstdio>
#include <cstring>

// One record serves all progress calls; opening again restarts the value but keeps both counters
// running.
static EtatProgression sProgression;

void SetTexteEtProgression(int16_t legende, int32_t etendue, void *)
{
    sProgression.legende = legende;
    sProgression.etendue = etendue;
    sProgression.valeur = 0;
    sProgression.nbOuvertures++;
}

int16_t ProgressionAnnulee(int32_t valeur, void *)
{
    sProgression.valeur = valeur;
    // Zero on every call, so the work never sees a cancellation.
    return 0;
}

void FermeProgression(void *) { sProgression.nbFermetures++; }

// Returns a copy, which later calls do not alter.
EtatProgression GetEtatProgression(void) { return sProgression; }
