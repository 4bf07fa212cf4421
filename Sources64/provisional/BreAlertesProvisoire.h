// What the alerts need of other modules: the cursor table, the help tip,
// the palette layering and the quit-request flag.
#pragma once

#include "BrePalettes.h"

#include "SysIcons.h"
#include "StringObjects.h"
#include "Windows.h"


// Handles the update and activate events already pending.
