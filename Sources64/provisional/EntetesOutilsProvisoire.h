// Stand-ins for what the header tools need of modules not built yet: the
// line start of a bar and the document's courtesy switch. All weak, so the real
// routines replace them at link time. Provisional.
#pragma once

#include "EntetesOutils.h"

// True when a bar above 0 and below the bar count begins a line.
Boolean IsMesureDebutLigne(PartitionHdl partition, int16_t mesure);
// True when the document holds back courtesy headers at line ends.
Boolean IsAnnoncesRetenuesDocument(SDoc *doc);

// Applying a key from a bar up to an end bar, and passing a key change to
// the score-level objects (nothing yet).
void AppliqueTonaliteJusqua(PartitionHdl partition, PorteeHdl portee, const Tonalite *ancienne,
                            const Tonalite *nouvelle, int16_t mesure, int16_t fin, int16_t mode, uint32_t style,
                            uint32_t styleAnnonce, Boolean drapeau);
void AdapteTonaliteObjetsPartition(PartitionHdl partition, const Tonalite *ancienne, const Tonalite *nouvelle,
                                   int16_t mesure, int16_t fin, int16_t mode, Boolean drapeau);
