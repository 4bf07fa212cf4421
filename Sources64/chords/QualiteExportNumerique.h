// The digital export quality dialog (1154): the quality, whether user
// instruments are encoded and whether the export is written as Ogg Vorbis.
// Main thread only.
#pragma once

#include "TeloTypes.h"

enum { kDialogueQualiteExport = 1154, kListeQualitesExportNumerique = 6208 };

// True when confirmed: the three preferences are stored and the preference
// file written; cancelled, nothing changes.
Boolean DialogueQualiteExportNumerique(void);
