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
void SauveAncragesObjetsGraphiques(PartitionHdl partition, int16_t mode);
void RestaureAncragesObjetsGraphiques(PartitionHdl partition, int16_t mode);

// Per-staff shifts for n bars inserted at a bar, lasting `ticks`.
void DecaleObjetsGraphiques(PorteeHdl portee, int16_t mesure, int16_t n, int32_t ticks);

// Score-level services.
void DecaleMarquesNommees(SDoc *doc, int16_t mesure, int16_t n);
void EffaceMarquesElements(PartitionHdl partition);
void RedessineSelection(SDoc *doc, int16_t drapeau);

