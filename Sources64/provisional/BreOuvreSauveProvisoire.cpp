// Importers, exporters, dialogs and modes of other subsystems in the form
// they take until those subsystems are built; the open and save dialogs run
// the toolbox's file selector. Main thread only.
#include "BreOuvreSauveProvisoire.h"
#include "BreDocument.h"
#include "BreAlertes.h"
#include "BreFiles.h"
#include "Paths.h"
#include "StandardFile.h"

#include <cstdio>
#include <cstring>
#include <string>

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

// The file dialogs run the toolbox's file selector and answer the chosen
// file's full path (the chosen folder is then
// current); a path that does not fit the caller's buffer counts as
// cancelled.
static Boolean CheminChoisi(const SFReply &reponse, char *nom, size_t taille)
{
    char dossier[kTeloMaxFolderPath + 1] = "";
    if (nom && taille > 0)
        nom[0] = 0;
    if (!nom || !reponse.good || !GetNomCheminCourant(dossier))
        return false;
    size_t n = strlen(dossier);
    const char *separateur = n && dossier[n - 1] == '/' ? "" : "/";
    if ((size_t)snprintf(nom, taille, "%s%s%s", dossier, separateur, reponse.fName) >= taille) {
        nom[0] = 0;
        return false;
    }
    return true;
}

static Point PositionDialogue(void)
{
    Point p = {0, 0};
    return p;
}

// The open dialogs start where the selector was last left (the home folder
// at first), not in the program's own folder, which start-up makes current.
Boolean DialogueOuvrirDocument(char *nom, size_t taille)
{
    SFReply reponse;
    SFGetFile(PositionDialogue(), "", &reponse, 0, nullptr, nullptr, nullptr);
    return CheminChoisi(reponse, nom, taille);
}

// extensions: "mid,kar" offers the one filter "mid,kar" of *.mid;*.kar.
Boolean DialogueOuvrirFichierType(char *nom, size_t taille, const char *extensions)
{
    if (!extensions || !*extensions)
        return DialogueOuvrirDocument(nom, taille);
    std::string description = std::string("|") + extensions + "|";
    const char *e = extensions;
    while (*e) {
        const char *fin = strchr(e, ',');
        size_t n = fin ? (size_t)(fin - e) : strlen(e);
        if (description.back() != '|')
            description += ";";
        description += "*." + std::string(e, n);
        if (!fin)
            break;
        e = fin + 1;
    }
    description += "|";
    SFReply reponse;
    SFGetFile(PositionDialogue(), description.c_str(), &reponse, 0, nullptr, nullptr, nullptr);
    return CheminChoisi(reponse, nom, taille);
}

// nom: the proposed name in, the chosen file's full path out.
Boolean DialogueEnregistrerSous(char *nom, size_t taille, OSType)
{
    if (!nom || taille == 0)
        return false;
    char propose[1024];
    const char *barre = strrchr(nom, '/');
    snprintf(propose, sizeof propose, "%s", barre ? barre + 1 : nom);
    // The save starts in the folder of the proposed path; a document that
    // has none yet starts where the selector was last left (the home folder
    // at first), never in the program's own folder.
    char depart[1024];
    if (barre && (size_t)(barre - nom + 1) < sizeof depart) {
        snprintf(depart, sizeof depart, "%.*s", (int)(barre - nom + 1), nom);
        TeloSetDefaultPathPut(RegisterFolderPath(depart));
    }
    const char *invite = GetChaineApp(48);
    SFReply reponse;
    memset(&reponse, 0, sizeof reponse);
    SFPutFile(PositionDialogue(), invite && *invite ? invite : nullptr, propose, nullptr, &reponse, 0, nullptr,
              nullptr);
    return CheminChoisi(reponse, nom, taille);
}

int32_t TestSauvegardeProtegee(SDoc *doc, Boolean)
{
    // The password dialog cancels: a protected document stays locked.
    return doc && doc->natif.protege && !doc->deverrouille;
}
