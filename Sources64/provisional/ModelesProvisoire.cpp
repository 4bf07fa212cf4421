// Scripted small dialogs of the model chooser. Provisional.
#include "ModelesProvisoire.h"

#include "BreCommandesProvisoire.h"
#include "BreDemandes.h"
#include "BreDialogueCle.h"
#include "BreRessources.h"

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

// Without a script the key and time signature buttons open the score's own
// clef, key and time dialog on the pending record.
PROVISOIRE Boolean DialogueSignatureModele(PartitionHdl partition, SignatureMesure *signature)
{
    if (sScriptPose)
        return sScript.signature && signature ? sScript.signature(signature) : false;
    return signature && DialogueArmureSignature(0, partition, nullptr, nullptr, signature, GetChaineApp(393), nullptr);
}

PROVISOIRE Boolean DialogueArmureModele(PartitionHdl partition, Tonalite *tonalite, const char *titre)
{
    if (sScriptPose)
        return sScript.tonalite && tonalite ? sScript.tonalite(tonalite) : false;
    return tonalite && DialogueArmureSignature(0, partition, tonalite, nullptr, nullptr, titre, nullptr);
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

PROVISOIRE Boolean GetNomBaseSonProche(int32_t, char *, size_t) { return false; }
