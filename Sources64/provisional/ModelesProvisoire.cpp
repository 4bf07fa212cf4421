// Scripted small dialogs of the model chooser. Provisional.
#include "ModelesProvisoire.h"

#include "BreCommandesProvisoire.h"

#define PROVISOIRE __attribute__((weak))

namespace {
ScriptDialoguesModele sScript;
bool sScriptPose = false;
} // namespace

PROVISOIRE void SetScriptDialoguesModele(const ScriptDialoguesModele *script)
{
    sScriptPose = script != nullptr;
    if (script)
        sScript = *script;
}

PROVISOIRE Boolean DialogueTempoModele(PartitionHdl, DynamiquePortee *marque)
{
    return sScriptPose && sScript.tempo && marque ? sScript.tempo(marque) : false;
}

PROVISOIRE Boolean DialogueSignatureModele(PartitionHdl, SignatureMesure *signature)
{
    return sScriptPose && sScript.signature && signature ? sScript.signature(signature) : false;
}

PROVISOIRE Boolean DialogueArmureModele(PartitionHdl, Tonalite *tonalite, const char *)
{
    return sScriptPose && sScript.tonalite && tonalite ? sScript.tonalite(tonalite) : false;
}

PROVISOIRE Boolean DialogueLeveeModele(PartitionHdl, int32_t *duree)
{
    return sScriptPose && sScript.levee && duree ? sScript.levee(duree) : false;
}

PROVISOIRE Boolean DialogueNombreModele(const char *invite, int16_t *valeur)
{
    if (sScriptPose && sScript.nombre)
        return sScript.nombre(invite, valeur);
    return EditeShortDialogue(invite, valeur);
}

PROVISOIRE Boolean DialogueReglagesGraphiques(SDoc *doc)
{
    return sScriptPose && sScript.graphiques && doc ? sScript.graphiques(doc) : false;
}

PROVISOIRE Boolean DialogueModelesPortees(SDoc *doc, int16_t, int16_t)
{
    return sScriptPose && sScript.portees && doc ? sScript.portees(doc) : false;
}

PROVISOIRE Boolean GetNomBaseSonProche(int32_t, char *, size_t) { return false; }
