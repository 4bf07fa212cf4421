// The drum grid staff (kind 2): a band between two lines cut at every beat
// and every subdivision, on which each hit is a bar one grid step long.
// Notes carry no pitch (pitch byte 0); the grid resolution is the staff's
// steps per beat, which a bar may override. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct EltPortee;
struct ProcsTypePortee;
struct LongRect;
struct SDoc;

void InstalleTypePorteeBatterie(PorteeHdl portee);
// The kind's operation table alone.
void GetProcsTypePorteeBatterie(ProcsTypePortee *procs);

void InitMetriquesBatterie(PorteeHdl portee);
void DessineLignesBatterie(PorteeHdl portee, const Rect *segment, int16_t x, const Rect *maj, uint32_t t,
                           uint8_t debutSysteme);
int32_t GetYNoteBatterie(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage);
int32_t GetYNoteMiseEnPageBatterie(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element,
                                   uint8_t *affichage);
int32_t SetHauteurDepuisPointBatterie(PorteeHdl portee, int64_t point, uint8_t code, EltPortee *element,
                                      uint8_t affiche);
int32_t DessineObjetBatterie(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, uint32_t t,
                             int32_t i, int32_t n, int16_t mesure, int16_t attributs, uint8_t drapeau1,
                             uint8_t drapeau2);
int32_t DessineBarreMesureBatterie(PorteeHdl portee, int16_t mesure, int16_t x, int16_t haut, uint8_t barre,
                                   uint8_t passe);
void AjouteItemsMenuBatterie(PorteeHdl portee, Handle menu);
Boolean ExecuteItemMenuBatterie(PorteeHdl portee, int16_t item);
int32_t GetRectObjetBatterie(PorteeHdl portee, int32_t i, LongRect *rect);

// Grid of a bar: steps and step length in ticks.
int32_t GetNbPasMesureBatterie(PorteeHdl portee, int16_t mesure);
int32_t GetPasMesureBatterie(PorteeHdl portee, int16_t mesure);

// Editing entries the staff-object and editing code call for kind 2.
int32_t AjouteEvenementBatterie(PorteeHdl portee, const EltPortee *element, uint32_t t);
int32_t SupprimeEvenementBatterie(PorteeHdl portee, int32_t i);
Boolean DialogueDivisionsMesureBatterie(SDoc *doc, PorteeHdl portee, int32_t x);
// Selects the hit under a layout point, or enters one there with the note
// tool.
void ClicPorteeBatterie(PartitionHdl partition, PorteeHdl portee, LongPoint position, Boolean boutonDroit);
// Pastes the clipboard records of one source staff as hits from the
// score's insertion time (plus an offset) snapped to the grid; the start
// is lowered to the paste time and the end follows the last hit.
void ColleEvenementsBatterie(PartitionHdl partition, PorteeHdl portee, int16_t source, int32_t decalage,
                             uint32_t *debut, uint32_t *fin);

// Rounds pasted lengths onto a drum grid.
int32_t GetValeurGrilleCollage(int32_t a, int32_t b);
// The grid index (0..10) of a steps-per-beat value, and back.
int16_t IndexDivisionBatterie(int32_t division);
int16_t DivisionIndexBatterie(int16_t index);
