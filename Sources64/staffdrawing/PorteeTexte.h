// The lyrics-only staff (kind 3): no notes, only the staff's lyrics line
// with its frame and guides, bar lines and bar numbers. Its voice is
// prepared like a singing staff's. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;
struct ProcsTypePortee;

void InstalleTypePorteeTexte(PorteeHdl portee);
// The kind's operation table alone.
void GetProcsTypePorteeTexte(ProcsTypePortee *procs);
void InitMetriquesTexte(PorteeHdl portee);
int32_t DessineBarreMesureTexte(PorteeHdl portee, int16_t mesure, int16_t x, int16_t haut, uint8_t barre,
                                uint8_t passe);
void AjouteItemsMenuTexte(PorteeHdl portee, Handle menu);
Boolean ExecuteItemMenuTexte(PorteeHdl portee, int16_t item);

