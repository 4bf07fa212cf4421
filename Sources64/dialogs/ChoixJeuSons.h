// The sound-set chooser (dialog 1098): one row per sound set of the sound
// base (the drum kits: 125 sounds a set), with an optional Apply button that
// hands the current choice to a routine at once so the user can listen.
// Main thread.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

enum {
    kDialogueJeuSons = 1098,
    kItemAppliquerJeuSons = 3,
    kItemListeJeuSons = 4,
    kJeuSonsAnnule = 65535
};

// Called by Apply (and by OK) with the owner and the set chosen.
typedef void (*ProcAppliqueJeuSons)(PartitionHdl partition, int16_t jeu);

// The set chosen, kJeuSonsAnnule when cancelled (what Apply did stays).
// `actuel` below 0 selects nothing; without `applique` Apply is hidden.
uint16_t DialogueChoixJeuSons(PartitionHdl partition, int16_t actuel, ProcAppliqueJeuSons applique);
// The drum-kit chooser: the kit chosen, -1 when cancelled.
int16_t ChoisitKitBatterie(void *proprietaire, int16_t preselection, ProcAppliqueJeuSons rappel);
