// Weak stand-ins for the print loop and the help index writer that the
// keyboard map's reference sheet and help entries go through, until those
// services exist: the print loop draws no page, the writer keeps the last
// entries in memory.
#pragma once

#include "QuickDraw.h"
#include "TeloTypes.h"

struct SDoc;

typedef int16_t (*ProcPageImpression)(int16_t page, GrafPtr port, const Rect *rectPage);
typedef void *(*ProcReglagesImpression)(void);

// The print loop: calls dessinePage for page 1, 2 ... while it answers the
// next page number; 0 or the error of the last page that failed.
int16_t DoPrint(SDoc *doc, void *donnees, ProcPageImpression dessinePage, ProcReglagesImpression reglages,
                void *apercu, void *toucheApercu, void *fin, Boolean dialogueTravail);
// Appends a formatted entry to the help index file number `fichier`.
void EcritIndexAide(int16_t fichier, const char *format, ...) __attribute__((format(printf, 2, 3)));
// What the stand-in writer received since the last call (tests).
const char *GetTexteIndexAideProvisoire(void);
void VideTexteIndexAideProvisoire(void);
