// Weak stand-in of the folder dialog, and the set answer of the file
// selector: the set answer or a cancel.
#include "BreFilesProvisoire.h"

#include "WinterSelector.h"

#include <stdio.h>
#include <string.h>

#define PROVISOIRE __attribute__((weak))

static char sDossier[1024];
static Boolean sDossierDonne;
static char sFichier[1024];
static Boolean sFichierDonne;

// The selector's run replaced by the set answer.
static Boolean ReponseSelecteur(SelectorRequest *requete, SelectorFileFilterProc)
{
    requete->result = 0;
    const char *barre = strrchr(sFichier, '/');
    if (!sFichierDonne || !barre || (size_t)(barre - sFichier + 1) >= sizeof requete->folderPath)
        return 0;
    snprintf(requete->folderPath, sizeof requete->folderPath, "%.*s", (int)(barre - sFichier + 1), sFichier);
    snprintf(requete->fileName, sizeof requete->fileName, "%s", barre + 1);
    requete->result = 1;
    return 1;
}

void SetReponseChoixDossier(const char *chemin)
{
    sDossierDonne = chemin != nullptr;
    snprintf(sDossier, sizeof sDossier, "%s", chemin ? chemin : "");
}

void SetReponseOuvrirFichier(const char *chemin)
{
    sFichierDonne = chemin != nullptr;
    snprintf(sFichier, sizeof sFichier, "%s", chemin ? chemin : "");
    SelectorSetCore(chemin ? ReponseSelecteur : nullptr);
}

PROVISOIRE Boolean DialogueChoixDossier(char *chemin, size_t taille)
{
    if (!sDossierDonne || !chemin || strlen(sDossier) >= taille)
        return false;
    strcpy(chemin, sDossier);
    return true;
}


