// Bar positions: where a time falls on the x axis of the notated bar table
// and back, which bar holds an x, and the parts of a bar's width. Lengths
// are at the score's staff size. Past the last bar the score goes on with
// virtual bars. Every routine first runs the score's pending updates (bar
// start times and layout for the time conversions, layout for the rest);
// a score without a bar table gives 0. Main thread only.
#pragma once

#include "BreDocument.h"

int32_t TempsVersPositionX(PartitionHdl partition, uint32_t t);
// Signed: an x in the left half of bar 0's header gives -2.
int32_t PositionXVersTemps(PartitionHdl partition, int32_t x);
int16_t PositionXVersMesure(PartitionHdl partition, int32_t x);
int32_t DebutMesureX(PartitionHdl partition, int16_t i);
int32_t DebutContenuMesureX(PartitionHdl partition, int16_t i);
// Header width less change width (16 scaled units outside the table).
int16_t LargeurEnteteMesure(PartitionHdl partition, int16_t i);
int16_t GetLargeurEnteteMesure(PartitionHdl partition, int16_t i);
int16_t GetDecalageContenuMesure(PartitionHdl partition, int16_t i);
int16_t GetLargeurChangementsMesure(PartitionHdl partition, int16_t i);
int16_t LargeurNotesMesure(PartitionHdl partition, int16_t i);
// The end space of a bar (GetEspaceFinMesure names the stored setting).
int16_t GetEspaceFinMesurePosition(PartitionHdl partition, int16_t i);
int16_t GetLargeurTotaleMesure(PartitionHdl partition, int16_t i);
int16_t GetLargeurRegleeMesure(PartitionHdl partition, int16_t i);
// Normal view: the bar at a window x, and the times at the pane's edges.
int16_t MesureAuPointFenetre(SDoc *doc, int32_t h);
void GetTempsVisiblesFenetre(SDoc *doc, uint32_t *premier, uint32_t *dernier);
