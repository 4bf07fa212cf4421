// Linked staff groups: runs of consecutive staves joined by each staff's
// link byte, each member with a role (1 inactive, 2 active). A group has no
// record of its own; every query walks the staff list. A trailing staff of
// kind 4 belongs to its group only when asked from itself. Also the chord
// range helpers and the copy of a staff's vertical geometry. Main thread
// only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

enum { kRoleHorsGroupe = 0, kRoleInactif = 1, kRoleActif = 2 };

int16_t GetPremierePorteeGroupe(PartitionHdl partition, int16_t i);
PorteeHdl GetTetePorteeGroupe(PorteeHdl portee);
PorteeHdl GetPorteeSuivanteGroupe(PorteeHdl portee);
// A linked group shares one vertical band: its staves before the last hold
// the band mark (1: the next staff is drawn in this staff's band), its
// staves after the first the follower mark.
int32_t GetMarqueBandePortee(PorteeHdl portee);
uint8_t GetSuiteBandePortee(PorteeHdl portee);
int16_t GetNbPorteesGroupe(PorteeHdl portee);
int16_t GetDerniereIndexGroupe(PartitionHdl partition, int16_t i);
PorteeHdl GetFinPorteeGroupe(PorteeHdl portee);
int16_t GetIndexPorteeActiveGroupe(PartitionHdl partition, int16_t i);
PorteeHdl GetPorteeActiveGroupe(PartitionHdl partition, PorteeHdl portee);
PorteeHdl GetPorteeActiveSuivanteGroupe(PorteeHdl portee);
int16_t GetDerniereIndexActiveGroupe(PartitionHdl partition, int16_t i);
PorteeHdl GetNiemePorteeGroupe(PorteeHdl portee, int16_t n);
// Index of the first staff of unit n (0-based): an ungrouped staff, a
// group, or a group's trailing kind-4 staff each make one unit.
int16_t GetIndexUnitePortees(PartitionHdl partition, int16_t n);
// Links staff i to the following staves while their roles are non-zero;
// the last index reached.
int16_t RelieGroupeDepuis(PartitionHdl partition, int16_t i);
void PropageAffichageGroupe(PartitionHdl partition, PorteeHdl portee);
void ActivePorteeGroupe(PorteeHdl portee);
void ActiveIndexPorteeGroupe(PartitionHdl partition, int16_t i);
void ActiveNiemePorteeGroupe(PorteeHdl portee, int16_t n);
void ActiveToutGroupe(PorteeHdl portee);

// Chord ranges. Recomputes, chord by chord, the groups of the elements
// whose recompute mark is set.
void RecalculeGroupesElements(PorteeHdl portee, uint8_t drapeau);
// The element ranges RecalculeGroupesElements beams again, one per marked
// element: their count (the first max are stored).
struct PlageElements {
    int32_t debut, fin;
};
int32_t PlagesGroupesMarques(PorteeHdl portee, PlageElements *plages, int32_t max);
// Widens [*premier, *fin) to whole chords (the end only within its bar).
void EtendPlageAuxAccords(PorteeHdl portee, int32_t *premier, int32_t *fin);
// Gives the destination the vertical geometry of the source (and its
// tablature spacing when both have a record); the base line copied.
uint16_t CopieGeometriePortee(PorteeHdl source, PorteeHdl destination);
