// Services the staff kinds rely on before their own modules exist: the
// second optional display block, and the standard staff's header, element,
// bar-start, menu and click slots, which draw and do nothing until the
// staff drawing lands. The tablature record search and the dock refresh
// are reached through here too. Main thread only.
#pragma once

#include "BreTablature.h"
#include "TablatureProvisoire.h"
#include "TypesPortees.h"

// Refreshes every dock icon when the dock is shown.
void ActualiseIconeDockPortee(void);
// Rebuilds the staff's second optional display block from its shown flag;
// here only the height is raised to the minimum.
void AppliqueAffichageOptionnel(PorteeHdl portee);

void DessineDebutPorteeStandard(PorteeHdl portee, const Rect *segment, const Rect *maj, uint32_t t,
                                uint8_t chiffrage);
void DessineDebutPorteeSansCle(PorteeHdl portee, const Rect *segment, const Rect *maj, uint32_t t,
                               uint8_t chiffrage);
// The element slot, written with the staff content drawing (SCLEGRAF).
int32_t DessineObjetStandard(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, uint32_t t,
                             int32_t i, int32_t n, int16_t mesure, int16_t attributs, uint8_t drapeau1,
                             uint8_t drapeau2);
int32_t DessineBarreMesureStandard(PorteeHdl portee, int16_t mesure, int16_t x, int16_t haut, uint8_t barre,
                                   uint8_t passe);
void AjouteItemsMenuStandard(PorteeHdl portee, Handle menu);
int32_t CliquePorteeStandard(PorteeHdl portee, const LongRect *point, int32_t i, uint8_t commande,
                             EltPortee *element, uint8_t *resultat, uint16_t *marque, uint32_t drapeau);
Boolean ExecuteItemMenuStandard(PorteeHdl portee, int16_t item);
