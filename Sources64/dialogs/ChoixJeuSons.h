// The sound-set chooser (dialog 1098): one row per sound set of the sound
// base (the drum kits: 125 sounds a set), with an optional Apply button that
// hands the current choice to a routine at once so the user can listen.
// Main thread.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;
struct EntreeKit;

enum {
    kDialogueJeuSons = 1098,
    kItemAppliquerJeuSons = 3,
    kItemListeJeuSons = 4,
    kJeuSonsAnnule = 65535,
    // The undo unit of a set change: every part of the score.
    kMasqueJeuSons = -262145,
    kUndoJeuSons = 162
};

// Called by Apply (and by OK) with the owner and the set chosen.
typedef void (*ProcAppliqueJeuSons)(PartitionHdl partition, int16_t jeu);

// The set chosen, kJeuSonsAnnule when cancelled (what Apply did stays).
// `actuel` below 0 selects nothing; without `applique` Apply is hidden.
uint16_t DialogueChoixJeuSons(PartitionHdl partition, int16_t actuel, ProcAppliqueJeuSons applique);
// The drum-kit chooser: the kit chosen, -1 when cancelled.
int16_t ChoisitKitBatterie(void *proprietaire, int16_t preselection, ProcAppliqueJeuSons rappel);

// Rebuilds the open chooser's list after the installed bases changed and
// selects the current set's row again; nothing when it is not open.
void FermeListeBases(void);

// The sound of `numeroSon` (a sound-base number) in sound set `jeu`.
int32_t NumeroSonDansJeu(int32_t numeroSon, int16_t jeu);
// Moves every digital instrument of the score to set `jeu`: each keeps its
// place in the set, and a sound the installed base lacks becomes its
// nearest available one. Playback follows at once.
void AppliqueJeuSonsInstruments(PartitionHdl partition, int16_t jeu);
// True when the score has a digital instrument besides its metronome's.
Boolean PeutChangerJeuSons(PartitionHdl partition);
// The document command: the chooser on the score's digital instruments,
// with Apply; Cancel undoes what Apply did.
void ChangeJeuSonsPartition(SDoc *doc);
// The order of the sound-set table: by first set number (qsort form on
// EntreeKit records): 1 when a's is greater, -1 when smaller, 0 when equal.
int CompareJeuxSons(const void *a, const void *b);
