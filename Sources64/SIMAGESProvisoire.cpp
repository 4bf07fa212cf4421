// Weak stand-in for the user's icon-set folder; see SIMAGESProvisoire.h.
// Provisional.
#include "SIMAGESProvisoire.h"

#include "BreFiles.h"

#include <cstdio>

// Beside the user's settings until the folder table places it in the
// documents area.
__attribute__((weak)) void GetDossierIconesUtilisateur(char *chemin, size_t taille)
{
    const char *reglages = GetDossierReglages();
    snprintf(chemin, taille, "%s%s", reglages ? reglages : "", reglages ? "Icons/" : "");
}
