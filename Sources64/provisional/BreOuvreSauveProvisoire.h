// Services of other subsystems that opening and saving call, in the form
// they take until those subsystems are built: the importers and exporters
// of other formats answer "not available" (0); the file dialogs run the
// toolbox's file selector and the password dialog cancels. The zip package (BreZip) and the light resource
// set (Light) are declared here as the dispatchers call them. Main thread
// only.
#pragma once

#include "BreDialoguesFichiers.h"
#include "TeloTypes.h"

#include <cstddef>

struct SDoc;

// 0 failed, 1 imported, another value ends the open with that result.
int32_t ImporteFichierAudio(SDoc *doc, const char *chemin, Boolean brt, Boolean interactif);

// Exporters: 1 when the destination (the current file, or the named file)
// was written.

// The customised resource set (light mode): 1 while it is on.
