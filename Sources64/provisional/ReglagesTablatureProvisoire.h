// Stand-ins for the neck services the tablature settings dialogs call
// before the fretted-instrument subsystem provides them: the neck editor
// (declined), applying a neck to a staff (its routines re-installed and its
// tablature rebuilt), the chord diagrams' neck note (nothing) and the
// cleaning of a group's records (nothing is freed). Each is weak.
#pragma once

#include "TeloTypes.h"

struct TablaturePortee;
struct Portee;
typedef Portee **PorteeHdl;

Boolean ExecuteDialogueManche(TablaturePortee *tablature);
void AppliqueManche(PorteeHdl portee);
void NoteMancheUtilisee(Handle diagrammes, int32_t manche);
void NettoieTablaturesGroupe(PorteeHdl portee);
