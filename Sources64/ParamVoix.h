// Singing settings of a staff in the native score file. This build keeps no
// voice settings of its own (no singing synthesis): a staff is written as
// having none, and a file whose sung staff carries a voice record cannot be
// followed and is refused. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// Reads the singer block of a staff (its first byte: 2 no voice settings,
// else the singing flag). Marks the data as ended when a voice record
// follows.
void LitParamVoixPortee(PorteeHdl portee);
// Writes the block of a staff without voice settings.
void EcritParamVoixPortee(PorteeHdl portee);
// Prepares the singing state of a staff of a document.
void PrepareChantPortee(PorteeHdl portee);
// The number of the singer named by the settings; 0, the default singer,
// while no singer resources are loaded.
int16_t ChargeChanteurPortee(int16_t mode, const char *nom1, const char *nom2, int16_t valeur);
