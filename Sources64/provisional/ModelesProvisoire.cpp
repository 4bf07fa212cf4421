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
ScriptDialoguesModele sScript;
bool sScriptPose = false;
} // namespace

PROVISOIRE void SetScriptDialoguesModele(const ScriptDialoguesModele *script)
{
    // This flag alone tells whether a script is in force: a null script clears it, and the old
    // copy left in sScript is no longer consulted.
    sScriptPose = script != nullptr;
    if (script)
        sScript = *script;
}

PROVISOIRE Boolean DialogueReglagesGraphiques(SDoc *doc)
{
    // A missing script, an empty callback or a null document all answer false, as a cancel does.
    return sScriptPose && sScript.graphiques && doc ? sScript.graphiques(doc) : false;
}
