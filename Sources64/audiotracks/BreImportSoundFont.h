// The sound-font conversion command: every instrument of the SoundFont 2
// files the user picks becomes an instrument file. Main thread only.
#pragma once

#include "TeloTypes.h"

// Asks for one or more "sf2" files and converts each in turn; the current
// folder is the caller's again afterwards.
void ImporteSoundFonts(void);
