// Weak stand-in for the file chooser: it answers what a caller scripted,
// once, and cancels otherwise.
#include "ChoixFichierListeProvisoire.h"

#include <cstdio>
#include <string>
#include <unistd.h>

#define PROVISOIRE __attribute__((weak))

namespace {
std::string sReponse;
Boolean sRepondre = false;
} // namespace

PROVISOIRE void SetReponseChoixFichierListe(const char *nom)
{
    // A separate flag tells a null name, which cancels, from an empty one, which is still an
    // answer.
    sRepondre = nom != nullptr;
    sReponse = nom ? nom : "";
}

PROVISOIRE Boolean ChoisitFichierListe(const char *, const char *dossier1, const char *dossier2, int32_t,
                                       const char *, char *chemin, size_t taille)
{
    if (!sRepondre || !chemin || taille == 0)
        return false;
    // The answer is spent before the search, so a name found in neither folder uses it up too and
    // the next call cancels.
    sRepondre = false;
    for (const char *dossier : {dossier1, dossier2}) {
        if (!dossier)
            continue;
        // The name is appended as it stands, so each folder must end with "/".
        const std::string essai = std::string(dossier) + sReponse;
        // The strict comparison leaves room for the terminator; a path too long in the first
        // folder still lets the second be tried.
        if (access(essai.c_str(), R_OK) == 0 && essai.size() < taille) {
            snprintf(chemin, taille, "%s", essai.c_str());
            return true;
        }
    }
    return false;
}
