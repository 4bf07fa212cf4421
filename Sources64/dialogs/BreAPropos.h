// The About box: the program's picture with its version, the version and
// system texts, the running and use times, and the build date on request.
#pragma once

#include "Dialogs.h"

#include <cstddef>

// Runs the About box; the item that closed it (1), or 0 when it could not
// open or the light resources show their own About alert instead.
int16_t DialogueAPropos(void);
// The About box of the Brevano menu.
void DialogueInformations(void);
// User-item procedure of the picture item: picture 1000 on white with the
// version text over it; nothing without the picture.
void DessineItemImageAPropos(DialogPtr dialogue, int16_t item);
// The build code from a build date ("Sep 22 2023") and time ("10:04:05"):
// ((12 × (year − 2006) + month + 1) × 32 + day) × 24 + hour in upper-case
// hexadecimal; the month is 12 when its name is unknown.
void CalculeCodeCompilation(const char *date, const char *heure, char *texte, size_t taille);
// The same for this program's own build.
void GetCodeCompilation(char *texte, size_t taille);
