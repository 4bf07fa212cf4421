// Stand-ins for the services the preference dialogs (tablature settings,
// staff kind, ready-made file choosers, rhythm patterns, the curve item)
// call before their subsystems provide them. The neck services: the neck
// editor (declined) and the chord diagrams' neck note (nothing). Each is
// weak.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct TablaturePortee;
struct Portee;
typedef Portee **PorteeHdl;

Boolean ExecuteDialogueManche(TablaturePortee *tablature);
void NoteMancheUtilisee(Handle diagrammes, int32_t manche);

