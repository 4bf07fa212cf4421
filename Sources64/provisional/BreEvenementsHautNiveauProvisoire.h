// Stand-ins for the jukebox, sound-bank import,
// printing, cursor, quit question and page-object services that the file
// handlers call before their own modules exist. Every one is weak.
// Provisional. Main thread only.
#pragma once

#include "BreDossiers.h"
#include "BreRessources.h"
#include "BreDocument.h"
#include "Windows.h"

// The quit question over every document: 1 to quit.
