// The small dialogs the model chooser and the model marks call, until the
// application dialogs that own them land: the value-settings dialog on a
// tempo mark, the time-signature dialog, the names and order of the marks
// dialog, and the sound base nearest to an instrument's sound. Each dialog
// answers what a script chose (tests); without a script the value dialogs
// cancel and the names dialog confirms what it was given. Provisional.
#pragma once

#include "ListeFichiersProvisoire.h"
#include "TeloTypes.h"

#include <cstddef>

struct DynamiquePortee;
struct SignatureMesure;
struct Partition;
typedef Partition **PartitionHdl;

struct ScriptDialoguesModele {
    Boolean (*tempo)(DynamiquePortee *marque);
    Boolean (*signature)(SignatureMesure *signature);
    Boolean (*noms)(char noms[][kTailleNomAffiche], int32_t *ordre);
};
// Null forgets the script.
void SetScriptDialoguesModele(const ScriptDialoguesModele *script);

Boolean DialogueTempoModele(PartitionHdl partition, DynamiquePortee *marque);
Boolean DialogueSignatureModele(PartitionHdl partition, SignatureMesure *signature);
// Names 0 to 8 (Mac Roman) and the order number of a model.
Boolean DialogueNomsModele(char noms[][kTailleNomAffiche], int32_t *ordre);
// The name of the installed sound base nearest to a sound; false when no
// base is known.
Boolean GetNomBaseSonProche(int32_t numeroSon, char *nom, size_t taille);
