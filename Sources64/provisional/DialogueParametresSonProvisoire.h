// What the parameter dialog needs of the mark effects, in their final
// form; weak stand-ins in DialogueParametresSonProvisoire.cpp. Forgetting
// stored settings is BreMarquesElement's.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;

// Applies a mark's playing parameters to the staff before a trial.
void AppliqueParametresMarque(PorteeHdl portee, int16_t genreMarque, EltPortee *element);
// Reloads a mark's playing parameters from the stored settings or the
// defaults of its kind.
void RechargeParametresMarque(int16_t genreMarque, EltPortee *element);
