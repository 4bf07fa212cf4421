// Weak stand-ins for the services the menu commands and the key handlers
// call in subsystems that are not built yet.
#pragma once

#include "BreLangue.h"
#include "BrePalettes.h"

#include "BrePanes.h"

#include "TeloTypes.h"
#include "Windows.h"
#include "Menus.h"
#include "Events.h"

#include <cstddef>

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;


// Windows and documents.

// Alerts and strings.

// Palettes, dock and help.

// Jukebox and online services.


// Application dialogs and preferences.

// Score editing, selection and staff operations.

// View, playback, sound and printing.

// Services the commands need whose owners give them no name yet.
