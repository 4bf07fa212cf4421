// Time questions the viewer answers on its own copies of the score's bar
// table, playing order and tempo maps (kept in the viewer state by the
// document loader), so that nothing touches the score while it plays: step
// to bar, bar and step durations, played time to step or bar, steps to
// ticks or milliseconds, milliseconds and ticks, displayed bar numbers.
// Ticks count 161280 a whole note. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

enum { kDureeMesureSansTable = 161280 };

int16_t PlugInGetMesureEtape(EtatPlugIn *etat, int32_t etape);
int32_t PlugInGetDureeMesure(EtatPlugIn *etat, int32_t mesure);
// Step reached after `ticks` of played time; *reste (when given) the time
// left into it.
int32_t PlugInGetEtapeAuTemps(EtatPlugIn *etat, int32_t ticks, int32_t *reste);
int32_t PlugInGetMesureAuTemps(EtatPlugIn *etat, int32_t ticks, int32_t *reste);
int32_t PlugInGetTempsEtape(EtatPlugIn *etat, int32_t n);
int32_t PlugInGetMsEtape(EtatPlugIn *etat, int32_t n);
int32_t PlugInMsEnTicks(EtatPlugIn *etat, int32_t ms, Boolean joue);
int32_t PlugInTicksEnMs(EtatPlugIn *etat, int32_t ticks, Boolean joue);
int32_t PlugInGetNumeroMesure(EtatPlugIn *etat, int32_t mesure);
int32_t PlugInGetNbMesuresNumerotees(EtatPlugIn *etat);
int32_t PlugInGetFinSuiteMesures(EtatPlugIn *etat, int32_t mesure);
