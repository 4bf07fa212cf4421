// An audio track's samples in a score window: where a sample sits from the
// pane's scroll or its page system, and the pane's forms of the sample and
// bar converters of score/TempsEchantillons.h. Main thread only.
#pragma once

#include "TempsEchantillons.h"

struct SDoc;

void GetMesureNoteeDeMesureJouee(SDoc *doc, int32_t mesureJouee, int32_t *mesure, int32_t *passage);
void GetMesureEtPassageEchantillon(SDoc *doc, uint32_t frequence, int32_t echantillons, int32_t *mesure,
                                   int32_t *passage, int32_t *mesureJouee);
int32_t GetEchantillonAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point);
int32_t GetDureeAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point);
int16_t GetDecalageXEchantillonPiste(SDoc *doc, PorteeHdl portee, int32_t echantillons, LongRect *rect,
                                     int32_t *mesureJouee);
// Horizontal position of a sample of the staff's track in its bar row of
// the pane (filled in `rect`), or 0 when the bar cannot be placed.
int32_t GetPositionXEchantillonPiste(SDoc *doc, PorteeHdl portee, int32_t echantillons, LongRect *rect,
                                     int32_t *mesureJouee);
int32_t GetPositionXDureePiste(SDoc *doc, PorteeHdl portee, int32_t duree, LongRect *rect, int32_t *mesureJouee);
