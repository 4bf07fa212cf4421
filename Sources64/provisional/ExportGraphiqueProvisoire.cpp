// Stand-ins for the graphics export's services (see the header).
// Provisional.
#include "ExportGraphiqueProvisoire.h"

#include "Paths.h"
#include "SDESPAGEProvisoire.h"
#include "StandardFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int16_t DialogueEnregistrerSousFiltre(char *nom, size_t taille, const char *filtres)
{
    if (!nom || taille == 0)
        return 0;
    // A proposed path starts the dialog in its folder.
    char propose[1024];
    const char *barre = strrchr(nom, '/');
    snprintf(propose, sizeof propose, "%s", barre ? barre + 1 : nom);
    if (barre && barre - nom + 1 < (ptrdiff_t)sizeof propose) {
        char depart[1024];
        snprintf(depart, sizeof depart, "%.*s", (int)(barre - nom + 1), nom);
        TeloSetDefaultPathPut(RegisterFolderPath(depart));
    }
    SFReply reponse;
    memset(&reponse, 0, sizeof reponse);
    const Point ou = {80, 80};
    const int16_t filtre = SFPutFile(ou, nullptr, propose, filtres, &reponse, 0, nullptr, nullptr);
    if (!reponse.good || !reponse.fName[0])
        return 0;
    char dossier[kTeloMaxFolderPath + 8] = "";
    GetNomCheminCourant(dossier);
    const size_t n = strlen(dossier);
    snprintf(nom, taille, "%s%s%s", dossier, n && dossier[n - 1] != '/' ? "/" : "", reponse.fName);
    return filtre > 0 ? filtre : 1;
}

PROVISOIRE Boolean VerifieDocumentImprimable(SDoc *doc) { return doc && !DocumentVerrouilleImpression(doc); }

PROVISOIRE void FixeDossierTypeFichier(OSType) {}

PROVISOIRE Boolean CreeDossierChemin(const char *chemin)
{
    if (!chemin || !*chemin)
        return false;
    std::string partiel;
    for (const char *c = chemin; *c; c++) {
        partiel += *c;
        if ((*c == '/' && partiel.size() > 1) || c[1] == 0) {
            if (mkdir(partiel.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}

PROVISOIRE void MiseEnPageNombrePages(SDoc *, ReglagesPartition *, const PageSetup *, int16_t) {}
