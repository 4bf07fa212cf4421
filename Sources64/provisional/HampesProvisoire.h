// Stand-ins for what the stem and stem-direction code calls of modules not
// written yet: the selection of a score,
// tablature rhythm settings. Each is weak
// so that the real routine replaces it at link time.
#pragma once

#include "TeloTypes.h"
#include "TetesNotesProvisoire.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct TablaturePortee;

// Editing: the staff's selected element range [premier, fin), and the
// per-element direction pass over the selected staves.
PorteeHdl GetSelectionPortee(PartitionHdl partition, int16_t n, int32_t *premier, int32_t *fin);
void ActualiseSensHampesParElement(PartitionHdl partition);
Boolean IsSelectionDiscontinue(PartitionHdl partition);
Boolean IsPorteeSelectionnee(PorteeHdl portee);
// Preference: stem directions chosen per element after an edit.
Boolean GetPrefSensHampesParElement(void);
// Tablature rhythm settings: display flags (bits 0 and 5: long values
// marked), centred stems, stem shift in points.
uint8_t GetOptionsRythmeTablature(const TablaturePortee *tab);
uint8_t GetHampeCentreeTablature(const TablaturePortee *tab);
int8_t GetDecalageHampesTablature(const TablaturePortee *tab);
// The record's arc offset flag: set, a tie or slur drawn on the tablature
// lines leaves its ends three quarters of a line from the numbers.
uint8_t GetDecalageLiaisonsTablature(const TablaturePortee *tab);
