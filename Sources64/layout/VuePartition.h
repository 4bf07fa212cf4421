// The score view as the score model sees it: the zoom and bar positions of
// the view modules, and the provisional single-page layout. Main thread only.
#pragma once

#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "PositionsElements.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// Sets the score's zoom factor (see SetFacteurZoomPartition).
void AppliqueZoomPartition(PartitionHdl partition, float zoom);
// Hides a staff outside the normal view, or shows it (with the printing
// and page drawing, SDESPAGE.h).
void SetPorteeVisibleDansVue(PorteeHdl portee, Boolean visible);

// Rescales a display-mode bar table by a zoom.
void RedimensionneTabEltMesure(PartitionHdl partition, Handle table, float zoom);

// The view-level hit test: the staff at a window point, -1 when none.
int16_t HitTestVue(SDoc *doc, int32_t h, int32_t v);
