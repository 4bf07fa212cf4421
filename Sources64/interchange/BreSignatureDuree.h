// The time signature that spells a bar length, and the measure map the
// MusicXML import leaves with a score (items 'bnum' of the score's first
// collection, id = record index, one per measure of the file).
#pragma once

#include "BREPOBJ.h"
#include "TablesMesures.h"

#include <stdint.h>

// The signature of `duree` ticks: the preferred denominator (0 none) when
// the length is a whole number of its beats, else the first of 2 .. 64
// whose beat divides it, else 128ths rounded up; numerators above 128 are
// halved with their denominator. Displayed numbers equal the real ones.
void CalculeSignatureDuree(int32_t duree, int16_t denominateur, SignatureMesure *signature);

// The ordinal (from 1) of the MusicXML measure that made bar `mesure`
// (from 1); the bar number itself without a measure map.
int32_t GetNumeroMesureMusicXML(PartitionHdl partition, int32_t mesure);
// The imported bar at a time and the fraction of it elapsed.
void GetMesureMusicXMLAuTemps(PartitionHdl partition, int32_t temps, uint16_t *mesure, float *fraction);
