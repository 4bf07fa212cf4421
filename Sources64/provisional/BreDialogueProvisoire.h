// What the dialog kit needs of the menus, palettes, help, playback, event
// loop and dialog item modules, in their final form. Weak definitions in
// BreDialogueProvisoire.cpp stand in until those modules are built.
#pragma once

#include "BreRessources.h"
#include "BrePalettes.h"
#include "BreListesClavier.h"

#include "Dialogs.h"
#include "Events.h"
#include "TeloTypes.h"

struct ContexteDialogue;
struct DescripteurPalette;

// Menus 1000 to 1012.

// Palettes and the help palette.

// Event loop and windows.

// Resources of the application's files.

// Dialog item kit: its widgets besides the edit fields, which the loop and
// the closing reach themselves.

