// Services that bar insertion and signature changes call in other
// subsystems: object families re-anchored or shifted with the bars and the
// score-level marks.
#pragma once

#include "BreEnTete.h"

#include "BreDocument.h"
#include "TablesMesures.h"

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;

// Anchors of the object families; mode 1 inside the insertion bracket, 0
// around spacing changes.

// Per-staff shifts for n bars inserted at a bar, lasting `ticks`.

// Score-level services.

