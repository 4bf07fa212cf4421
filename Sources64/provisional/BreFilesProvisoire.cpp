// Weak stand-ins of the folder and open-file dialogs: the set answer or a
// cancel.
#include "BreFilesProvisoire.h"

#include <stdio.h>
#include <string.h>

#define PROVISOIRE __attribute__((weak))

static char sDossier[1024];
static Boolean sDossierDonne;
static char sFichier[1024];
static Boolean sFichierDonne;

void SetReponseChoixDossier(const char *chemin)
{
    sDossierDonne = chemin != nullptr;
    snprintf(sDossier, sizeof sDossier, "%s", chemin ? chemin : "");
}

void SetReponseOuvrirFichier(const char *chemin)
{
    sFichierDonne = chemin != nullptr;
    snprintf(sFichier, sizeof sFichier, "%s", chemin ? chemin : "");
}

PROVISOIRE Boolean DialogueChoixDossier(char *chemin, size_t taille)
{
    if (!sDossierDonne || !chemin || strlen(sDossier) >= taille)
        return false;
    strcpy(chemin, sDossier);
    return true;
}

PROVISOIRE Boolean DialogueOuvrirFichier(char *chemin, size_t taille, OSType, int16_t, int16_t)
{
    if (!sFichierDonne || !chemin || strlen(sFichier) >= taille)
        return false;
    strcpy(chemin, sFichier);
    return true;
}
