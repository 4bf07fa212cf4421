// The score view as the score model sees it: one view at resolution 72 and
// zoom 1. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

void AppliqueZoomPartition(PartitionHdl partition, float zoom);
void SetPorteeVisibleDansVue(PorteeHdl portee, Boolean visible);

// The header room of a bar: first-note offset minus header width inside the
// notated table, 16 scaled units outside it.
int32_t LargeurMesure(PartitionHdl partition, int16_t i);
// Rescales a display-mode bar table by a zoom.
void RedimensionneTabEltMesure(PartitionHdl partition, Handle table, float zoom);
float GetZoomFenetre(SDoc *doc);

// The view-level hit test: the staff at a window point, -1 when none.
int16_t HitTestVue(SDoc *doc, int32_t h, int32_t v);

// x of a time in layout units through the laid-out bars, extrapolated past
// the last bar.
int32_t TempsVersPositionX(PartitionHdl partition, uint32_t t);

enum { kTempsInvalide = -9999 };
// The time at a window x of the normal view; kTempsInvalide left of the
// score area.
int32_t ConvertitPositionEnTemps(SDoc *doc, int32_t h);

// A system of a page: the provisional layout puts one system on each page,
// and the single page holds every bar.
struct SystemePage {
    int16_t page;
    int16_t premiereMesure;
    int32_t decalageGauche;     // left offset of the system on its page
};
// False when the page does not exist.
Boolean GetSystemePage(SDoc *doc, int16_t page, SystemePage *systeme);

// Resolution: layout units per inch (72 unscaled).
int16_t GetResolution(void);
void SetResolution(int16_t resolution);
int32_t EchelleResolution(int32_t v);
int32_t EchelleResolutionInverse(int32_t v);
