// The syllables of a staff's text lines across a change of bars (a new
// time signature, bars inserted or removed). Before the change every
// syllable is tied to the element it is sung on and its distance from that
// element's start; after it the syllables are poured back into the bars
// where their elements now lie. Elements are known by the ids that
// NumeroteElementsPartition gives them, which must not change in between
// except by the change itself. Main thread only.
#pragma once

#include "BreStyles.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// One recorded syllable (kept in memory only).
struct AncreTexteLigne {
    PorteeHdl portee;
    char *texte;          // the syllable with its styles (a TextData the record owns)
    int16_t mesure;       // bar of the item it came from
    int16_t couplet;      // verse of that item, 0..255
    int16_t index;        // syllable index in the item
    int16_t rangPortee;   // the staff's index in the score (the list's first key)
    uint32_t tempsSlot;   // the slot's time in the bar
    uint32_t temps;       // bar start + slot time
    uint32_t identifiant; // element sung on, 0xFFFFFFFF when the staff has none
    int32_t decalage;     // time less that element's start
    uint32_t nouveauTemps; // after the change; 0xFFFFFFFF until computed
    StyleTexte style;     // the item's style
};

// Every syllable of text line n (1 or 2) of every staff, sorted by staff,
// verse, time and syllable index: a new handle ('hstx') the restore frees.
Handle PreserveTextesLignePartition(PartitionHdl partition, int16_t ligne);
// The recorded syllables poured back into line n of their staves, then the
// list freed (texts and handle). A staff with no record keeps its items.
void RestaureTextesLignePartition(PartitionHdl partition, int16_t ligne, Handle liste);
// One staff's part of the list; the list is left as it is.
void RestaureLigneTextePortee(PorteeHdl portee, int16_t ligne, Handle liste);
// Frees a list without using it.
void LibereAncresTextesLigne(Handle liste);
// A text-line operation over bars `premiere` to `derniere` of a staff, as
// the legacy per-bar text-line masks of older files ask for it. Operation 2
// shows verse row `ligne` there: the staff shows its lyrics line, whose
// verses run over every bar. Other operations do nothing.
enum { kOperationAfficheLigneTexte = 2 };
void OperationLigneTexteMesures(PorteeHdl portee, int16_t operation, int16_t premiere, int16_t derniere,
                                int16_t ligne);
// The start time of the staff's element with that id, -1 when none.
int32_t GetTempsElementParId(PorteeHdl portee, uint32_t identifiant);
