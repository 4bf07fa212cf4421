// Stand-ins for the services the preference dialogs (tablature settings,
// staff kind, ready-made file choosers, rhythm patterns, the curve item)
// call before their subsystems provide them. The neck service: the neck
// editor (declined). Each is weak.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct TablaturePortee;
struct Portee;
typedef Portee **PorteeHdl;

Boolean ExecuteDialogueManche(TablaturePortee *tablature);

