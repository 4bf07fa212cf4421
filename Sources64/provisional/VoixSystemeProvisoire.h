// What the system voice chooser needs of the singer's voice search, in its
// final form; a weak stand-in in VoixSystemeProvisoire.cpp until the
// singing layer's search is built. Provisional.
#pragma once

#include "TeloTypes.h"

// The 1-based speech voice that fits a staff's system-voice settings (the
// search mode, the voice name, the language and the gender code, -1 any);
// 0 when none does.
int16_t ChercheVoixSysteme(int16_t mode, const char *nom, const char *langue, int16_t genre);
