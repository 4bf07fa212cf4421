// Stand-ins for what the event loop calls of the menu bar, the commands, the
// document windows, the palettes and dock, the dialogs, the start-up and the
// neighbouring services, until their own modules exist. Every one is weak, so
// the real routine replaces it at link time. Provisional. Main thread only.
#pragma once

#include "BreDossiers.h"
#include "BreRessources.h"
#include "BrePalettes.h"
#include "BreDockSaisie.h"

#include "BreFenetre.h"

#include "BreEnTete.h"

#include "Dialogs.h"
#include "Events.h"
#include "Windows.h"

#include <cstddef>

struct SDoc;
struct DescripteurPalette;

// Menu bar and menu handler.
typedef void (*ProcGestionnaireMenu)(int32_t choix);

// Key handlers.

// High-level events and the start-up marker.

// Document records and windows.

// Dialog contexts and the modal loops' idle procedure.
struct ContexteDialogue;

// Cursors and mouse tracking.

// Palettes and dock.
#include "TablatureProvisoire.h"

// Jukebox, tutorials, documentation search and the sibling browser.


// Online services and the recognition-program link.

// Preferences, configuration files and folders.

// Undo history, interface images, playback and printing.

// Screen area less the dock, and toolbox calls of the appearance and
// compatibility layers.
extern "C" {
}
