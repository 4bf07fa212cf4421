// The user's choice of the temporary folder: the folder chooser for the
// preference, the change of folder that moves the temporary files, and the
// folder's speed test shown in the information window. Main thread only.
#pragma once

#include "TeloTypes.h"

// The folder chooser on nomDossierTemp (starting at the temporary folder
// when it is empty); true when a folder was chosen into it.
Boolean ChoisitDossierTemporaire(void);
// Asks for a new temporary folder and moves every temporary file there;
// false when nothing moved (cancelled, same folder, unusable, or a copy failed).
Boolean TempChangeDossier(void);
// Writes 500 MiB through a temporary file and reports the folder's speed.
void TempTestVitesse(void);
