// Weak stand-in for the help index writer that the keyboard map's help
// entries go through, until it exists: it keeps the last entries in memory.
#pragma once

#include "QuickDraw.h"
#include "TeloTypes.h"

struct SDoc;

// The print loop is the one of the score printing (a scripted job until the
// print modules exist).
#include "SDESPAGEProvisoire.h"

// Appends a formatted entry to the help index file number `fichier`.
void EcritIndexAide(int16_t fichier, const char *format, ...) __attribute__((format(printf, 2, 3)));
// What the stand-in writer received since the last call (tests).
const char *GetTexteIndexAideProvisoire(void);
void VideTexteIndexAideProvisoire(void);
