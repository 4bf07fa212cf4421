// Weak stand-ins of the menu bar's neighbours: no document, no special
// window, no palette, nothing selected; the item map of the reduced layout
// reads 'Lmen' for real. Main thread only.
#include "BreMenusProvisoire.h"
#include "BreDialoguesFichiers.h"
#include "BreImportAudio.h"
#include "ReglagesProvisoire.h"
#include "Memory.h"
#include "Resources.h"

#define PROVISOIRE __attribute__((weak))





