// The dialog the model chooser calls whose owner is not built: the
// graphic-setup dialog of a document. It answers what a script chose
// (tests); without a script it cancels. Provisional.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

struct DynamiquePortee;
struct Partition;
typedef Partition **PartitionHdl;

struct SDoc;

struct ScriptDialoguesModele {
    Boolean (*graphiques)(SDoc *doc);   // edits the document's score's graphic setup
};
// Null forgets the script.
void SetScriptDialoguesModele(const ScriptDialoguesModele *script);

// The graphic-setup dialog of a document, on its score's graphic setup.
Boolean DialogueReglagesGraphiques(SDoc *doc);
