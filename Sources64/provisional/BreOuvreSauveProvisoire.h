// Headers opening and saving reached through this file: the file dialogs
// and the audio import, whose stand-in (BreOuvreSauveProvisoire.cpp)
// answers until the import of audio documents is built. Main thread only.
#pragma once

#include "BreDialoguesFichiers.h"
#include "BreImportAudio.h"
#include "TeloTypes.h"

#include <cstddef>
