// Importers, exporters, dialogs and modes of other subsystems in the form
// they take until those subsystems are built; the open and save dialogs run
// the toolbox's file selector. Main thread only.
#include "BreOuvreSauveProvisoire.h"
#include "BreDocument.h"
#include "Paths.h"
#include "StandardFile.h"

#include <cstdio>
#include <cstring>

int32_t ChargeFichierMidi(SDoc *, int16_t) { return 0; }
int32_t ImporteCMF(SDoc *) { return 0; }
int32_t ChargeFichierABC(SDoc *, int16_t) { return 0; }
int32_t ImporteTablature(SDoc *) { return 0; }
int32_t ImporteTexteMSF(SDoc *) { return 0; }
int32_t ImporteStyle(SDoc *) { return 0; }
int32_t ImporteMOD(SDoc *) { return 0; }
int32_t ImporteS3M(SDoc *) { return 0; }
int32_t ChargeMusicXML(SDoc *, const char *) { return 0; }
int32_t ImporteFichierAudio(SDoc *, const char *, Boolean, Boolean) { return 0; }

__attribute__((weak)) int32_t SauveFichierMidi(SDoc *, int16_t) { return 0; }
int32_t ExporteCMF(SDoc *) { return 0; }
int32_t SauveFichierABC(SDoc *) { return 0; }
int32_t ExporteTablature(SDoc *, const char *) { return 0; }
int32_t ExporteFichierAudio(SDoc *, const char *, int16_t, int32_t) { return 0; }

// The toolbox's file selector with its default folders and titles; on a
// good reply the chosen folder is current and the caller gets its full path.
static Boolean CheminChoisi(const SFReply &reponse, char *nom, size_t taille)
{
    char dossier[1024];
    if (!reponse.good || !reponse.fName[0] || !GetNomCheminCourant(dossier))
        return false;
    const size_t n = strlen(dossier);
    const int k = snprintf(nom, taille, "%s%s%s", dossier, n && dossier[n - 1] == '/' ? "" : "/", reponse.fName);
    return k > 0 && (size_t)k < taille;
}

Boolean DialogueOuvrirDocument(char *nom, size_t taille)
{
    if (!nom || taille == 0)
        return false;
    nom[0] = 0;
    SFReply reponse;
    memset(&reponse, 0, sizeof reponse);
    const Point ou = {100, 100};
    SFGetFile(ou, "", &reponse, false, nullptr, nullptr, nullptr);
    return CheminChoisi(reponse, nom, taille);
}

Boolean DialogueOuvrirFichierType(char *nom, size_t taille, const char *)
{
    return DialogueOuvrirDocument(nom, taille);
}

Boolean DialogueEnregistrerSous(char *nom, size_t taille, OSType)
{
    if (!nom || taille == 0)
        return false;
    char propose[1024];
    const char *barre = strrchr(nom, '/');
    snprintf(propose, sizeof propose, "%s", barre ? barre + 1 : nom);
    // The save starts in the folder of the proposed path, else in the
    // current folder.
    char depart[1024];
    if (barre && (size_t)(barre - nom + 1) < sizeof depart) {
        snprintf(depart, sizeof depart, "%.*s", (int)(barre - nom + 1), nom);
        TeloSetDefaultPathPut(RegisterFolderPath(depart));
    } else if (GetNomCheminCourant(depart)) {
        TeloSetDefaultPathPut(RegisterFolderPath(depart));
    }
    SFReply reponse;
    memset(&reponse, 0, sizeof reponse);
    const Point ou = {100, 100};
    SFPutFile(ou, "", propose, "", &reponse, false, nullptr, nullptr);
    return CheminChoisi(reponse, nom, taille);
}

int32_t TestSauvegardeProtegee(SDoc *doc, Boolean)
{
    // The password dialog cancels: a protected document stays locked.
    return doc && doc->natif.protege && !doc->deverrouille;
}
