// What the play transport palette calls of modules not built yet: the
// rotary knobs of the dialog kit, the document's output volume and the
// post-processing dialog, the mixer, the recording state, the named-mark
// menu and the metronome restart. Weak, provisional.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

// Rotary knobs: drawn with a value in a range (greyed when not enabled);
// tracked while the button is down, each new value handed to the callback;
// the last value is returned.
typedef void (*ChangeBoutonRotatif)(SDoc *doc, int16_t valeur);
int16_t SuitBoutonRotatif(const Rect *rect, int16_t minimum, int16_t maximum, SDoc *doc, int16_t valeur,
                          ChangeBoutonRotatif change);
// The post-processing dialog.
void DialoguePostTraitement(SDoc *doc);
// Recording: a digital recording runs.
Boolean IsEnregistrementNumeriqueEnCours(void);
// The named-mark pop-up menu that plays from the chosen mark.
void JoueDepuisMarqueNommee(SDoc *doc);
// The MIDI output flushed, the metronome restarted with the score's
// settings.
void VideSortieMidi(void);
void RelanceMetronome(PartitionHdl partition);
