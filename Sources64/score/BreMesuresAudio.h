// What bar edits do to the audio tracks and to the score's stored time
// span: the samples of inserted or removed bars, the audio selection and
// the span follow the bars. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// The bar from which audio is tied to the score: the smallest bar of a
// mark with the thick-thin bar line (kind 5) and a jump kind; -1 none.
int16_t GetMesureAncrageAudio(PartitionHdl partition);
// The audio position of a bar's played start (its first entry in the play
// order when the score has one).
int32_t GetPositionAudioMesure(PartitionHdl partition, int16_t mesure);

// `nombre` bars lasting `ticks` are inserted at bar `mesure`: silence as
// long goes into the track at the bar's first sample, unless the bar lies
// at or before the anchoring bar.
void InsereMesuresPisteNumerique(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t ticks);
// Bars premiere .. premiere + nombre - 1 are removed: their samples leave
// the track; a removal that starts at or before the anchoring bar keeps
// the bars up to it.
void SupprimeMesuresPisteNumerique(PorteeHdl portee, int16_t premiere, int16_t nombre);
// The audio selection after bars are inserted (`duree` audio units, -1
// from the bars) or removed at a bar; a selection with both ends at 0 is
// left alone.
void DecaleSelectionAudioInsertion(PartitionHdl partition, int16_t mesure, int16_t nombre, int32_t duree);
void DecaleSelectionAudioSuppression(PartitionHdl partition, int16_t premiere, int16_t nombre);
// The score's stored time span and audio selection over deleted bars.
void DecaleSpanPartition(PartitionHdl partition, int16_t premiere, int16_t nombre);
// The score's stored time span after `nombre` bars lasting `ticks` are
// inserted at a bar: each end past the bar's start moves by that much.
void DecaleIntervalleTemps(PartitionHdl partition, int16_t mesure, int16_t nombre, int32_t ticks);
