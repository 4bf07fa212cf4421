// The system report that follows the body of a support mail: the machine,
// the program, its sound and MIDI set-up and its main preferences, as plain
// text between "!!INFO_BEGIN" and "!!INFO_END". It only reads the state of
// other modules. Main thread only.
#pragma once

#include "TeloTypes.h"

// Appends the report to h (no terminator); programText follows the version
// on the program line.
void EcritRapportSysteme(Handle h, const char *texteProgramme);
// The words of the set bits of a copy-and-paste mask, each after a space.
void AjouteMotsModeCopier(Handle h, uint32_t masque);
