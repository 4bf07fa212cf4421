// The small dialogs the model chooser calls, until the application dialogs
// that own them land: the value-settings dialog on a tempo mark and the
// time-signature dialog, and the sound base nearest to an instrument's
// sound. Each dialog answers what a script chose (tests); without a script
// it cancels. Provisional.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

struct DynamiquePortee;
struct SignatureMesure;
struct Partition;
typedef Partition **PartitionHdl;

struct ScriptDialoguesModele {
    Boolean (*tempo)(DynamiquePortee *marque);
    Boolean (*signature)(SignatureMesure *signature);
};
// Null forgets the script.
void SetScriptDialoguesModele(const ScriptDialoguesModele *script);

Boolean DialogueTempoModele(PartitionHdl partition, DynamiquePortee *marque);
Boolean DialogueSignatureModele(PartitionHdl partition, SignatureMesure *signature);
// The name of the installed sound base nearest to a sound; false when no
// base is known.
Boolean GetNomBaseSonProche(int32_t numeroSon, char *nom, size_t taille);
