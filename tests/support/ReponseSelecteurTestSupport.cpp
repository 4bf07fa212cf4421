// The set answer of the file selector, or a cancel.
#include "ReponseSelecteurTestSupport.h"

#include "WinterSelector.h"

#include <stdio.h>
#include <string.h>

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

void SetReponseOuvrirFichier(const char *chemin)
{
    sFichierDonne = chemin != nullptr;
    snprintf(sFichier, sizeof sFichier, "%s", chemin ? chemin : "");
    SelectorSetCore(chemin ? ReponseSelecteur : nullptr);
}
