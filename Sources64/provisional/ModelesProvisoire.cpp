// Scripted small dialogs of the model chooser. Provisional.
#include "ModelesProvisoire.h"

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

PROVISOIRE Boolean GetNomBaseSonProche(int32_t, char *, size_t) { return false; }
