// Stand-in for what the rules editor needs of the lyrics subsystem: the
// rule-name labels drawn over caught notes.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// Rebuilds the rule-name labels of the staff. Here the labels are drawn
// from the rules when the staff is drawn, so only the call is recorded.
void RecalculeNomsLois(PorteeHdl portee);
// The calls recorded since the last reset, and the staff of the last one.
int32_t GetNbRecalculsNomsLois(PorteeHdl *derniere);
void RemetRecalculsNomsLois(void);
