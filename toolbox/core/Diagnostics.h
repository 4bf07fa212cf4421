// Toolbox diagnostics: TeloErreur prints a message and shows it once in the
// platform error box; collected lines are shown together at exit.
#pragma once

#include "TeloTypes.h"

#include <stdio.h>

extern "C" {

struct ControlRecord;

// Longest message TeloErreur shows, terminator included; longer ones are cut.
enum { kTeloErreurBufferSize = 8392 };

void TeloErreur(const char *format, ...) __attribute__((format(printf, 1, 2)));
void TeloCollecteErreur(const char *line);
// Exit routine of the collected lines: shows them through TeloErreur as one
// message and forgets them. Registered by the toolbox start-up.
void TeloShowCollectedErreurs(void);
// Writes one line per control of the list starting at firstControl whose
// container is parent, each followed by its embedded controls one level
// deeper (four spaces per level).
void DumpControlLevel(ControlRecord **firstControl, ControlRecord **parent, FILE *stream, int16_t level);

} // extern "C"
