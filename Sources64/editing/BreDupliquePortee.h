// Commands on whole staves: duplicating a staff (alone or with its linked
// group, each copy with a fresh instrument), duplicating or splitting a
// staff through the staff split, forcing stem directions by a split pitch
// or resetting them to automatic, and recomputing stems over the
// selection. Main thread only.
#pragma once

#include "BreDocument.h"
#include "TeloTypes.h"

#include <cstddef>

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

// Returns the last copy, null when nothing was copied.
PorteeHdl DupliquePorteeGroupe(SDoc *doc, PorteeHdl portee, int16_t groupe, int16_t undo, int16_t label);
PorteeHdl DupliquePorteeGroupeSansUndo(PartitionHdl partition, PorteeHdl portee, int16_t groupe,
                                       void (*proc)(PartitionHdl partition, PorteeHdl copie));
// A new instrument slot copied from instrument i and renamed "<base>-<n>"
// with the first n from 2 that no other instrument has; -1 on failure.
int16_t CopieInstrumentNomme(PartitionHdl partition, int16_t i);
void DupliquePorteeSimple(SDoc *doc, PorteeHdl portee);
void SeparePorteeHauteur(SDoc *doc, PorteeHdl portee);
void SensHampesParHauteur(SDoc *doc, PorteeHdl portee, int16_t hauteur);
void SensHampesParHauteurDialogue(SDoc *doc, PorteeHdl portee);
void EffaceSensHampesPartition(SDoc *doc);
void EffaceSensHampesPortee(PorteeHdl portee);
void EffaceSensHampesStandard(SDoc *doc);
void RecalculeHampesSelection(PartitionHdl partition);

// The split pitch remembered while the program runs (60 at start-up).
int16_t GetHauteurSeparation(void);
void SetHauteurSeparation(int16_t hauteur);

// The base name of a copied instrument: trailing bytes that are digits 0
// to 8, punctuation below "9" or parts of a non-ASCII character removed.
void BaseNomCopie(const char *nom, char *base, size_t taille);
// base + suffix into a field of `taille` bytes: the base is shortened at a
// UTF-8 character boundary so that the whole suffix fits.
void NomAvecSuffixe(char *champ, size_t taille, const char *base, const char *suffixe);
