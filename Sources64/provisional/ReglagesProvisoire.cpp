// Configuration stand-ins for the sound base; see the header.
#include "ReglagesProvisoire.h"

#include "BreAlertes.h"
#include "Paths.h"
#include "WindowSettings.h"

#include <cstdio>
#include <cstring>

static char sDossierInstallation[kTeloMaxFolderPath + 1];
static int16_t sLangue = 1;
static EtatProgression sProgression;

void FixeDossierInstallation(const char *chemin)
{
    snprintf(sDossierInstallation, sizeof sDossierInstallation, "%s", chemin ? chemin : "");
    size_t n = strlen(sDossierInstallation);
    if (n > 0 && n < sizeof sDossierInstallation - 1 && sDossierInstallation[n - 1] != '/')
        strcat(sDossierInstallation, "/");
}

const char *GetDossierInstallation(void)
{
    if (!sDossierInstallation[0]) {
        // The executable's folder, where Wtelo/ and Fonts/ lie too.
        char chemin[1100] = "";
        if (TeloGetApplicationExePath(chemin) && chemin[0] && strlen(chemin) < kTeloMaxFolderPath)
            FixeDossierInstallation(chemin);
    }
    return sDossierInstallation;
}

OSErr FixeDossierREDedor(void)
{
    char chemin[kTeloMaxFolderPath + 16];
    const char *racine = GetDossierInstallation();
    if (!racine[0] || (size_t)snprintf(chemin, sizeof chemin, "%sREDedor/", racine) >= sizeof chemin)
        return kTeloBadFolderErr;
    if (!DossierExiste(chemin))
        return kTeloBadFolderErr;
    return FixeChemin(0, chemin);
}

int16_t GetLangueInterface(void) { return sLangue; }
void SetLangueInterface(int16_t langue) { sLangue = langue; }

int32_t ValeurVersion(const char *texte)
{
    int a = 0, b = 0, c = 0;
    char suffixe[64] = "";
    if (!texte)
        return 0;
    sscanf(texte, "%d.%d.%d%63s", &a, &b, &c, suffixe);
    int32_t lettre = 0;
    if (suffixe[0] >= 'a' && suffixe[0] <= 'z' && !(suffixe[1] >= 'a' && suffixe[1] <= 'z'))
        lettre = suffixe[0] - 'a' + 1;
    int n = 0;
    if (suffixe[0])
        sscanf(suffixe, "%*c%d", &n);
    int32_t v = ((((a * 30 + b) * 30 + c) * 30 + lettre) * 30);
    return n != 0 ? v + n - 29 : v;
}

static Boolean CheminDossier(int32_t dossier, const char *nom, char *chemin, size_t taille)
{
    char d[kTeloMaxFolderPath + 1];
    return TeloGetNomChemin(dossier, d) &&
           (size_t)snprintf(chemin, taille, "%s%s%s", d, d[0] && d[strlen(d) - 1] != '/' ? "/" : "", nom) < taille;
}

int16_t CopieFichierRessource(int16_t, int32_t dossierSource, const char *nom, int16_t, int32_t dossierDest)
{
    char source[2 * kTeloMaxFolderPath], dest[2 * kTeloMaxFolderPath], temp[2 * kTeloMaxFolderPath + 8];
    char nomCopie[512];
    snprintf(nomCopie, sizeof nomCopie, "%s", nom ? nom : "");
    int16_t resultat = 1;
    FILE *in = nullptr;
    if (CheminDossier(dossierSource, nomCopie, source, sizeof source))
        in = fopen(source, "rb");
    if (!in) {
        const char *point = strrchr(nomCopie, '.');
        if (point && strcasecmp(point, ".rsr") == 0 && strlen(nomCopie) + 4 < sizeof nomCopie) {
            strcat(nomCopie, ".rsf");
            if (CheminDossier(dossierSource, nomCopie, source, sizeof source))
                in = fopen(source, "rb");
        }
    }
    if (in) {
        FILE *out = nullptr;
        if (CheminDossier(dossierDest, nomCopie, dest, sizeof dest)) {
            snprintf(temp, sizeof temp, "%s.tmpcopy", dest);
            out = fopen(temp, "wb");
        }
        if (!out) {
            Collapse("Copy file : can't open '%s' for writing", nomCopie);
            resultat = 0;
        } else {
            char tampon[65536];
            size_t n;
            while (resultat && (n = fread(tampon, 1, sizeof tampon, in)) > 0)
                if (fwrite(tampon, 1, n, out) != n)
                    resultat = 0;
            if (ferror(in))
                resultat = 0;
            if (fclose(out) != 0)
                resultat = 0;
            if (resultat && rename(temp, dest) != 0)
                resultat = 0;
            if (!resultat) {
                remove(temp);
                Collapse("Write error on : %s ", nomCopie);
            }
        }
        fclose(in);
    }
    printf("CopieFichierRessource : [%s]=%d\n", nomCopie, (int)resultat);
    return resultat;
}

void SetTexteEtProgression(int16_t legende, int32_t etendue, void *)
{
    sProgression.legende = legende;
    sProgression.etendue = etendue;
    sProgression.valeur = 0;
    sProgression.nbOuvertures++;
}

int16_t ProgressionAnnulee(int32_t valeur, void *)
{
    sProgression.valeur = valeur;
    return 0;
}

void FermeProgression(void *) { sProgression.nbFermetures++; }

EtatProgression GetEtatProgression(void) { return sProgression; }
