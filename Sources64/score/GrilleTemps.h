// The time grid of drum staves (kind 2) and staves of kind 11: cells per
// beat in force at a bar, cell length, snapping, the finest grid a staff's
// notes need, checks of a proposed grid, and the rebuild of a staff's
// element list by re-inserting every element at its time. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct SignatureMesure;

enum { kCompteurTempsMax = 32 };

int16_t GetDivisionTempsPortee(PorteeHdl portee, int16_t mesure);
int32_t GetPasGrillePortee(PorteeHdl portee, int16_t mesure);
int32_t GetPasGrilleAuTemps(PorteeHdl portee, uint32_t t);
uint32_t ArrondiTempsGrille(PorteeHdl portee, uint32_t t);
// The start of the drum event (element) on which tick t falls; past the
// last element, the staff's end; t itself on an empty staff.
uint32_t GetTempsEvenementBatterie(PorteeHdl portee, uint32_t t);
int16_t CalculeCompteurTempsPortee(PorteeHdl portee, int16_t n);
Boolean VerifieGrilleElements(PorteeHdl portee, int16_t n);
Boolean AjusteDivisionGrille(PorteeHdl portee, int16_t *division, int16_t mesure);
void ReconstruitListeElements(PorteeHdl portee, Boolean reinitialise);
void ReconstruitListesGroupe(PorteeHdl portee);
int32_t VerifieCompteursTempsPortees(PartitionHdl partition, int16_t mesure, const SignatureMesure *signature,
                                     Boolean message);

// The staff's beat counter and default grid division.
int16_t GetCompteurTempsPortee(PorteeHdl portee);
void SetCompteurTempsPortee(PorteeHdl portee, int16_t n);
int16_t GetDivisionDefautPortee(PorteeHdl portee);
void SetDivisionDefautPortee(PorteeHdl portee, int16_t n);
