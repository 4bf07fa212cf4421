// The small dialogs the model chooser calls, until the application dialogs
// that own them land: the value-settings dialog on a tempo mark, the
// time-signature dialog and the numeric prompt,
// and the graphic-setup dialog of a document. Each dialog answers
// what a script chose (tests); without a script the numeric prompt is the
// dialog kit's, the tempo is asked through it in quarter notes per minute,
// the key and the time signature open the clef, key and time dialog, and
// the graphic setup cancels. Provisional.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

struct DynamiquePortee;
struct Tonalite;
struct SignatureMesure;
struct Partition;
typedef Partition **PartitionHdl;

struct SDoc;

struct ScriptDialoguesModele {
    Boolean (*tempo)(DynamiquePortee *marque);
    Boolean (*signature)(SignatureMesure *signature);
    Boolean (*nombre)(const char *invite, int16_t *valeur);
    Boolean (*tonalite)(Tonalite *tonalite);
    Boolean (*graphiques)(SDoc *doc);   // edits the document's score's graphic setup
};
// Null forgets the script.
void SetScriptDialoguesModele(const ScriptDialoguesModele *script);

Boolean DialogueTempoModele(PartitionHdl partition, DynamiquePortee *marque);
Boolean DialogueSignatureModele(PartitionHdl partition, SignatureMesure *signature);
// The key dialog, titled by the caller.
Boolean DialogueArmureModele(PartitionHdl partition, Tonalite *tonalite, const char *titre);
Boolean DialogueNombreModele(const char *invite, int16_t *valeur);
// The graphic-setup dialog of a document, on its score's graphic setup.
Boolean DialogueReglagesGraphiques(SDoc *doc);
