// Stand-ins for staff and bar-table fields the page drawing reads before
// their modules carry them: the big-bar-numbers switch, the name justification and rotations of a
// staff, its first-in-system flag, and the page of a bar. Weak: the real
// routines replace them at link time. Provisional.
#pragma once

#include "BreDocument.h"

struct Portee;
typedef Portee **PorteeHdl;

// 0 the name ends at the reference x, -1 starts there, other centred (0).
int8_t GetJustificationNomPortee(PorteeHdl portee);
// Rotation of the long (court false) or short name, degrees (0).
int16_t GetRotationNomPortee(PorteeHdl portee, Boolean court);
void SetPremierDansSystemePortee(PorteeHdl portee, Boolean premier);
// The document's big-bar-numbers switch (off).
Boolean GetGrosNumerosMesuresDocument(SDoc *doc);
// Page index of the first system holding the bar, -1 none.
int16_t GetPageDeMesure(PartitionHdl partition, int16_t mesure);
