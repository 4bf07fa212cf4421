// Tempo values and the tempo staff kind. A tempo lives in three forms: the
// score's base tempo (integer + fraction / 65535), a tempo-staff segment
// (tempo float + fine float / 32000) and a tempo mark (integer part,
// hundredths and a beat unit in ticks). The tempo staff (kind 4) draws its
// segments as bars against a scale from 0 to at least 240. Main thread and
// the player's clock step (reads only).
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct DynamiquePortee;
struct EltPortee;
struct ProcsTypePortee;
struct LongRect;
struct SDoc;

enum { kPorteeTempo = 4 };

// The base tempo (integer part plus fraction / 65535, in double); 120 for a
// score without one, whose every duration would otherwise be infinite.
float GetTempoPartition(PartitionHdl partition);
// A tempo mark's value (integer part + hundredths / 100), and that value in
// quarter notes per minute through its beat length.
float GetTempoCentiemes(const DynamiquePortee *marque);
float GetTempoMarque(const DynamiquePortee *marque);
float GetTempoNoireMarque(const DynamiquePortee *marque);
// Stores tempo + 0.005 kept between 1 and 5000 as integer part and hundredths.
void SetTempoCentiemes(DynamiquePortee *marque, float tempo);
// The tempo an element of a tempo staff sets: its tempo plus its fine tempo
// / 32000. The two floats share the storage of the played length and the
// start offset of ordinary elements.
float GetTempoElement(const EltPortee *element);
void SetTempoElement(EltPortee *element, float tempo);
float GetTempoElementPortee(const EltPortee *element);
void SetTempoElementPortee(EltPortee *element, float tempo, float fin);
// Old-format tempo staves kept a code 1..127 in the pitch byte.
float TempoDepuisCodeAncien(const EltPortee *element);
// Appends a tempo mark (kind 22) lasting a quarter note at t to a staff, the
// score's first staff when null; its index, or the table's negative result.
int16_t AjouteMarqueTempo(PartitionHdl partition, PorteeHdl portee, uint32_t t, float tempo);

// The tempo staff kind.
void InstalleTypePorteeTempo(PorteeHdl portee);
// The kind's operation table alone.
void GetProcsTypePorteeTempo(ProcsTypePortee *procs);
// The top of the scale: 240, or the highest tempo of a sounding segment.
float GetMaximumTempoPortee(PorteeHdl portee);
void InitMetriquesTempo(PorteeHdl portee);
void DessineLignesTempo(PorteeHdl portee, const Rect *segment, int16_t x, const Rect *maj, uint32_t t,
                        uint8_t debutSysteme);
int32_t GetYNoteTempo(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage);
int32_t GetYNoteMiseEnPageTempo(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element,
                                uint8_t *affichage);
int32_t SetHauteurDepuisPointTempo(PorteeHdl portee, int64_t point, uint8_t code, EltPortee *element,
                                   uint8_t affiche);
int32_t DessineObjetTempo(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, uint32_t t, int32_t i,
                          int32_t n, int16_t mesure, int16_t attributs, uint8_t mode, uint8_t drapeau2);
int32_t DessineBarreMesureTempo(PorteeHdl portee, int16_t mesure, int16_t x, int16_t haut, uint8_t barre,
                                uint8_t passe);
void AjouteItemsMenuTempo(PorteeHdl portee, Handle menu);
Boolean ExecuteItemMenuTempo(PorteeHdl portee, int16_t item);
int32_t GetRectObjetTempo(PorteeHdl portee, int32_t i, LongRect *rect);

// Shows or hides the score's tempo staff, creating it when shown.
void AfficheLigneTempo(SDoc *doc, Boolean montre);
// Run once after a score is read: old rest markers become rests, and the
// stretches that tempo marks govern fall silent on the tempo staff.
void ConvertitPorteeTempoLue(PartitionHdl partition);
