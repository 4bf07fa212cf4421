// Scripted small dialogs of the model chooser. Provisional.
#include "ModelesProvisoire.h"

#include "BreCommandesProvisoire.h"
#include "BreDemandes.h"
#include "BreRessources.h"
#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "PorteeTempo.h"

#define PROVISOIRE __attribute__((weak))

namespace {
enum { kTempoMinModele = 10, kTempoMaxModele = 400 };
ScriptDialoguesModele sScript;
bool sScriptPose = false;
} // namespace

PROVISOIRE void SetScriptDialoguesModele(const ScriptDialoguesModele *script)
{
    sScriptPose = script != nullptr;
    if (script)
        sScript = *script;
}

// Without a script the tempo is asked as a number of quarter notes per
// minute, the beat unit becoming the quarter note.
PROVISOIRE Boolean DialogueTempoModele(PartitionHdl, DynamiquePortee *marque)
{
    if (!marque)
        return false;
    if (sScriptPose)
        return sScript.tempo ? sScript.tempo(marque) : false;
    const int32_t unite = marque->uniteTemps > 0 ? marque->uniteTemps : kTicksNoire;
    int32_t noires = (int32_t)(GetTempoCentiemes(marque) * (float)unite / (float)kTicksNoire + 0.5f);
    if (noires < kTempoMinModele || noires > kTempoMaxModele)
        noires = 120;
    int16_t valeur = (int16_t)noires;
    if (!EditeShortDialogue("Tempo (quarter notes per minute):", &valeur))
        return false;
    if (valeur < kTempoMinModele)
        valeur = kTempoMinModele;
    if (valeur > kTempoMaxModele)
        valeur = kTempoMaxModele;
    marque->uniteTemps = kTicksNoire;
    SetTempoCentiemes(marque, (float)valeur);
    return true;
}

PROVISOIRE Boolean DialogueReglagesGraphiques(SDoc *doc)
{
    return sScriptPose && sScript.graphiques && doc ? sScript.graphiques(doc) : false;
}
