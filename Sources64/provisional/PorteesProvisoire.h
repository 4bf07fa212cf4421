// Services the staff kinds rely on before their own modules exist: the
// second optional display block and the dock refresh. The tablature record
// search and the standard element slot are reached through here too.
// Main thread only.
#pragma once

#include "ArmuresPortee.h"
#include "BreTablature.h"
#include "EditionPorteeStandard.h"
#include "TablatureProvisoire.h"
#include "TypesPortees.h"

// Refreshes every dock icon when the dock is shown.
void ActualiseIconeDockPortee(void);
// Rebuilds the staff's second optional display block from its shown flag
// (LignesTexte).
void AppliqueAffichageOptionnel(PorteeHdl portee);

// The element slot, written with the staff content drawing (SCLEGRAF).
int32_t DessineObjetStandard(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, uint32_t t,
                             int32_t i, int32_t n, int16_t mesure, int16_t attributs, uint8_t drapeau1,
                             uint8_t drapeau2);
