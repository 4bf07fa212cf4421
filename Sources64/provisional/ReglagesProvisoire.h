// Stand-in for the progress dialog the sound base needs, as a counter. The
// folder, language and resource services it also calls are their modules'.
// Main thread only.
#pragma once

#include "BreDossiers.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "TeloTypes.h"

// The progress dialog, counted: caption (application string), range, the
// value last shown, and how many times it was opened and closed.
void SetTexteEtProgression(int16_t legende, int32_t etendue, void *proprietaire);
int16_t ProgressionAnnulee(int32_t valeur, void *proprietaire);
void FermeProgression(void *proprietaire);
struct EtatProgression {
    int16_t legende;
    int32_t etendue;
    int32_t valeur;
    int32_t nbOuvertures;
    int32_t nbFermetures;
};
EtatProgression GetEtatProgression(void);
