// Saving and restoring what a layout run at another resolution changes in
// a score (the page layout and the score view run one around such a run).
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// A snapshot of the drawing resolution, the score's staff size, zoom
// factor and layout resolution, and each staff's geometry. Null when
// memory is short.
Handle SauveParametresMiseEnPage(PartitionHdl partition);
// Writes a snapshot back, drawing resolution included, and frees it. A
// null snapshot does nothing; a staff gone from the score is skipped.
void RestaureParametresMiseEnPage(PartitionHdl partition, Handle geometrie);
// The names the page layout knows them by.
Handle SauveGeometriePortees(PartitionHdl partition);
void RestaureGeometriePortees(PartitionHdl partition, Handle geometrie);
