// Updates: the per-version Updates folder of the settings folder, where
// newer copies of the installation's data files are downloaded (never over
// the installation), the lookup that opens a data file from the right
// place, and the version check against the maker's server with the offer
// of the download page. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstdio>

// The update-check marker in the settings folder: "%u\n", the time of the
// last automatic check in seconds since 1904.
#define kFichierMarqueurMiseAJour "TivaneUpdateCheck.txt"
enum {
    kIntervalleVerification = 259200, // three days, in seconds
    kResultatVersionNouvelle = 1,
    kResultatVersionAJour = 0,
    kResultatVersionSansReponse = -1,
    kEtatVersionNormal = 0,
    kEtatVersionSansCle = 1,
    kEtatVersionVide = 2,
    kTailleVersion = 256
};

// 0 when the Updates folder exists (made if needed) and is recorded, else
// the folder error. The current folder is kept.
int16_t CreatePathUpdates(void);
// The recorded Updates folder's path with its "/" (empty: none).
const char *GetCheminUpdates(void);
// Forgets the recorded folder (the next need looks again).
void OublieDossierUpdates(void);
// Asks the server about each file of the current folder's tree: 1 when it
// offered at least one, else 0.
int16_t MetAJourFichiersDonnees(void);
Boolean FixeDossierUpdates(void);
// 0 when the file is in none of the places; 1 with the current folder set
// to where it is to be opened.
int16_t ChoisitDossierFichierDonnees(int16_t dossier, const char *nom, Boolean reglagesDabord);
// The data file opened "rb" from the chosen place, or null; the current
// folder is restored.
FILE *OuvreFichierDonnees(int16_t dossier, const char *nom);

// Version texts "%d.%d.%d%s": below 0, 0 or above 0 as a is older than,
// the same as or newer than b. The numbers are compared in order, then the
// letter (a..z) with the beta number after "b".
int CompareVersionsLogiciel(const char *a, const char *b);
// The running check with its dialogs; automatic: at most once in three days.
void VerifieMiseAJour(int16_t automatique);
int16_t DemandeVersion(Boolean automatique, const char *produit, const char *cle, const char *versionCourante,
                       int16_t langue, char *derniere, int16_t *etat);
int16_t DemandeDerniereVersion(Boolean automatique, char *courante, char *derniere, int16_t *etat);
// The clock of the marker (seconds since 1904); null: the system's.
void SetHorlogeMiseAJour(uint32_t (*horloge)(void));
