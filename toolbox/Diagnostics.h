// Toolbox diagnostics: TeloErreur prints a message and shows it once in the
// platform error box; collected lines are shown together at exit.
#pragma once

#include "TeloTypes.h"

extern "C" {

void TeloErreur(const char *format, ...) __attribute__((format(printf, 1, 2)));
void TeloCollecteErreur(const char *line);

} // extern "C"
