// Installing a resource file the user opens (a file of its own, so that a
// caller's test may stand in for it); see BreRessources.h.
#include "BreRessources.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreLangue.h"
#include "Paths.h"
#include "Resources.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

static Boolean CheminDans(int32_t dossier, const char *nom, char *chemin, size_t taille)
{
    const char *d = dossier ? TeloFindPathNameFromID(dossier) : nullptr;
    return d && (size_t)snprintf(chemin, taille, "%s%s%s", d, d[0] && d[strlen(d) - 1] != '/' ? "/" : "", nom) < taille;
}

// Closes the open resource file of that file name (case does not count).
static void FermeFichierRessourceNomme(const char *nom)
{
    for (ResFileRec *f = TeloPremierFichierRessource; f; f = f->next)
        if (strcasecmp(f->fileName, nom) == 0) {
            CloseResFile((int16_t)f->refNum);
            return;
        }
}

static Boolean ExtensionRessource(const char *nom)
{
    const char *point = strrchr(nom, '.');
    return point && (strcasecmp(point, ".rsr") == 0 || strcasecmp(point, ".rsrc") == 0);
}

Boolean PriseEnCompteFichierRessource(const char *nom, int16_t, int32_t dossier)
{
    if (!nom || !ExtensionRessource(nom))
        return 0;
    char source[2 * kTeloMaxFolderPath], dossierSource[2 * kTeloMaxFolderPath], nomFichier[2 * kTeloMaxFolderPath];
    if (dossier) {
        if (!CheminDans(dossier, nom, source, sizeof source))
            return 0;
    } else if ((size_t)snprintf(source, sizeof source, "%s", nom) >= sizeof source)
        return 0;
    SepareCheminEtNom(source, dossierSource, nomFichier);
    Boolean resultat = false;
    PushPath("BreInstallationRessources");
    char version[256], reglages[kTeloMaxFolderPath + 1], cible[2 * kTeloMaxFolderPath + 300];
    if (GetNomDossierRsrcVersion(version) && GetCheminDossier(kDosReglagesUtilisateur, reglages, sizeof reglages) &&
        FixeDossier(kDosReglagesUtilisateur) == noErr &&
        (size_t)snprintf(cible, sizeof cible, "%sRsrc/%s/", reglages, version) < kTeloMaxFolderPath &&
        CreeCheminComplet(cible) == noErr) {
        // Stored under the name the Resource Manager opens (three letters
        // of extension), so that the search finds it.
        char nomStocke[sizeof nomFichier];
        snprintf(nomStocke, sizeof nomStocke, "%s", nomFichier);
        TeloCutResFileExtension(nomStocke);
        FermeFichierRessourceNomme(nomStocke);
        char copie[sizeof cible + sizeof nomFichier];
        snprintf(copie, sizeof copie, "%s%s", cible, nomStocke);
        if (CopieFichier(source, copie)) {
            ChangeLangue(GetLangueInterface());
            Message(nullptr, true, "Prise en compte du fichier ressource %s ~ %s", dossierSource, nomFichier);
            resultat = true;
        }
    }
    PopPath("BreInstallationRessources");
    return resultat;
}
