// What the system voice chooser needs of the singer's voice search, in its
// final form; a weak stand-in in VoixSystemeProvisoire.cpp until the
// singing layer's search is built. Provisional.
#pragma once

#include "TeloTypes.h"

enum { kRechercheVoixNom = 3 }; // the search mode that looks for the voice's name first

// The 1-based speech voice that fits a staff's system-voice settings (the
// search mode, the voice name, the language and the gender code, -1 any):
// in mode 3 the voice of that name, language and gender; then the first of
// that language and gender; then the first of that language; else 1.
int16_t ChercheVoixSysteme(int16_t mode, const char *nom, const char *langue, int16_t genre);
