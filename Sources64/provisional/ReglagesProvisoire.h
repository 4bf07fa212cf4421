// Stand-ins for the configuration services the sound base needs until the
// folder table, the language kit and the progress dialog exist: the
// installation's sound-base folder (beside the executable, as Wtelo/ is),
// the interface language number, the version-text rule, the copy of a
// resource file between two folders, and the progress dialog as a counter.
// Main thread only.
#pragma once

#include "TeloTypes.h"

// Makes the installation's "REDedor/" folder current; an error when it
// cannot be entered (the current folder is then unchanged).
OSErr FixeDossierREDedor(void);
// The folder that holds the installation's "REDedor/" (with a trailing
// "/"); the executable's folder unless a test or tool chose another.
void FixeDossierInstallation(const char *chemin);
const char *GetDossierInstallation(void);

// The interface language number (0 French, 1 English ... 8 Arabic); 1
// until the language kit sets it.
int16_t GetLangueInterface(void);
void SetLangueInterface(int16_t langue);

// Orders version texts "%d.%d.%d" with an optional letter and build number.
int32_t ValeurVersion(const char *texte);

// Copies the resource file `nom` from one folder to another (folder
// reference numbers); 1 on success or when there is nothing to copy, 0 on
// error. The copy is written to a temporary name and renamed when whole.
int16_t CopieFichierRessource(int16_t volSource, int32_t dossierSource, const char *nom, int16_t volDest,
                              int32_t dossierDest);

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
