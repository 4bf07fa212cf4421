// Instruments and staves brought in from another document: the chooser of
// a score's instruments, the copy of chosen instruments (optionally with a
// staff each) and the import of chosen staves with the instruments they
// use. Name clashes with the target's instruments are settled through one
// alert whose answer can hold for the rest of the command. Main thread.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueChoixInstruments = 1150,
    kAlerteConflitInstrument = 200,
    // Clash answers kept through a command; below kConflitRemplaceTous the
    // user is asked at each clash.
    kConflitRemplace = 1,
    kConflitGarde = 2,
    kConflitRemplaceTous = 3,
    kConflitGardeTous = 4
};

// The chosen slot indices ('tidx', ended by -1), or null when cancelled or
// when memory ran short.
Handle DialogueChoixInstruments(PartitionHdl partition, Boolean multiple);
void DessineListeInstruments(DialogPtr dialogue, int16_t item);
// The target slot holding the source slot after the copy, -1 when the
// user cancelled at a clash.
int16_t ImporteInstrument(PartitionHdl source, PartitionHdl cible, int16_t i, int16_t *etat);
// Step of the copy command over a chosen list: each entry becomes the new
// slot, -2 for a replaced one, or stays for a kept one. True when anything
// was created or replaced; *annule tells a cancel at a clash.
Boolean CopieInstrumentsChoisis(PartitionHdl source, PartitionHdl cible, Handle liste, int16_t *etat,
                                Boolean *annule);
Boolean CopieInstrumentsDocument(PartitionHdl cible, Boolean annulable, Boolean creePortees);
PorteeHdl ImportePortee(PartitionHdl source, PorteeHdl portee, PartitionHdl cible, int16_t *etat);
Boolean ImportePorteesDocument(SDoc *doc);
