// Converters between the sample positions of an audio track, clock time
// (milliseconds, and duration units of 10 microseconds: 100000 a second)
// and musical time on the played and notated timelines. Every conversion
// truncates toward zero; millisecond-sample products are formed in single
// precision so that sample positions match those stored by older releases.
// A rate of 0 (a staff without a track) converts to 0. Main thread, except
// LitEchantillonsMesureJouee, which holds the audio-data section.
#pragma once

#include "BreDocumentModele.h"

struct LongRect;

enum { kUnitesDureeParSeconde = 100000 };

// Rates are integer sample rates (the integer part of a track's 16.16 rate).
int32_t EchantillonsEnDuree(uint32_t frequence, int32_t echantillons);
int32_t EchantillonsEnDureePiste(PorteeHdl portee, int32_t echantillons);
int32_t DureeEnEchantillons(PorteeHdl portee, int32_t duree);
int32_t DureeEnEchantillonsFrequence(uint32_t frequence, int32_t duree);
int32_t GetDureePiste(PorteeHdl portee);
int32_t EchantillonsEnMs(uint32_t frequence, int32_t echantillons);
int32_t MsEnEchantillons(uint32_t frequence, int32_t ms);

uint32_t DureeEnTicksJoues(PartitionHdl partition, int32_t duree);
uint32_t DureeEnTicksNotes(PartitionHdl partition, int32_t duree);
int32_t TicksJouesEnDuree(PartitionHdl partition, uint32_t ticks);
int32_t GetDebutMesureJoueeEnMs(PartitionHdl partition, int32_t mesureJouee);
int32_t GetDebutMesureJoueeEnDuree(PartitionHdl partition, int32_t mesureJouee);
int16_t GetBornesMesureJoueeEnDuree(PartitionHdl partition, int32_t mesureJouee, int32_t *debut, int32_t *fin);
int32_t TickToEchantillon(PartitionHdl partition, uint32_t frequence, uint32_t ticks);
int32_t GetDebutMesureJoueeEnEchantillons(PartitionHdl partition, uint32_t frequence, int32_t mesureJouee);
void GetBornesMesureJoueeEnEchantillons(PartitionHdl partition, uint32_t frequence, int32_t mesureJouee,
                                        int32_t *debut, int32_t *fin);
uint32_t EchantillonsEnTicksJoues(PartitionHdl partition, uint32_t frequence, int32_t echantillons);
uint32_t EchantillonToTick(PartitionHdl partition, uint32_t frequence, int32_t echantillons);

// The notated bar that a played bar plays and how many times the playing
// order played that bar before (0 the first time). Past the end of the
// order the bars follow the last one played; without an order a played bar
// is its notated bar.
void GetMesureNoteeDeMesureJouee(DocumentModele *doc, int32_t mesureJouee, int32_t *mesure, int32_t *passage);
void GetMesureEtPassageEchantillon(DocumentModele *doc, uint32_t frequence, int32_t echantillons, int32_t *mesure,
                                   int32_t *passage, int32_t *mesureJouee);

// The sample of the staff's track under a point of its bar cells (layout
// units), or -1.
int32_t GetEchantillonAuPoint(DocumentModele *doc, PorteeHdl portee, LongPoint point);
int32_t GetDureeAuPoint(DocumentModele *doc, PorteeHdl portee, LongPoint point);
// Horizontal position of a sample of the staff's track in its bar row
// (filled in `rect`), or 0 when the bar cannot be placed: from the start of
// the sample's system in page view (the score's, or the window's when
// modePage), else from the view's horizontal scroll, defilement.
int32_t GetPositionXEchantillonPiste(DocumentModele *doc, PorteeHdl portee, int32_t echantillons, Boolean modePage,
                                     int32_t defilement, LongRect *rect, int32_t *mesureJouee);
int16_t GetDecalageXEchantillonPiste(DocumentModele *doc, PorteeHdl portee, int32_t echantillons, LongRect *rect,
                                     int32_t *mesureJouee);

// A new block ('gdpm') of the 32-bit frames of the track that the played
// bar covers, their count in *nb; null (and *nb untouched) for an empty
// bar, a bar whose block cannot be had, or a failed read.
int32_t *LitEchantillonsMesureJouee(PartitionHdl partition, PorteeHdl portee, int32_t mesureJouee, int32_t *nb);
