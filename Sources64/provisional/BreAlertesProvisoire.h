// What the alerts need of other modules: the cursor table, the help tip,
// the palette layering and the quit-request flag.
#pragma once

#include "BrePalettes.h"

#include "SysIcons.h"
#include "StringObjects.h"
#include "Windows.h"


void SetCurseur(int16_t n);
void AutoriseQuitter(Boolean autorise);
// Handles the update and activate events already pending.
void TraiteEvenementsDialogue(void);
