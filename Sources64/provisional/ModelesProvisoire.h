// The two dialogs the model chooser calls whose owners are not built: the
// value-settings dialog on a tempo mark and the graphic-setup dialog of a
// document. Each answers what a script chose (tests); without a script
// the tempo is asked through the numeric prompt in quarter notes per
// minute and the graphic setup cancels. Provisional.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

struct DynamiquePortee;
struct Partition;
typedef Partition **PartitionHdl;

struct SDoc;

struct ScriptDialoguesModele {
    Boolean (*tempo)(DynamiquePortee *marque);
    Boolean (*graphiques)(SDoc *doc);   // edits the document's score's graphic setup
};
// Null forgets the script.
void SetScriptDialoguesModele(const ScriptDialoguesModele *script);

Boolean DialogueTempoModele(PartitionHdl partition, DynamiquePortee *marque);
// The graphic-setup dialog of a document, on its score's graphic setup.
Boolean DialogueReglagesGraphiques(SDoc *doc);
