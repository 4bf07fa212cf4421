// What the sound base and its neighbours include for the folder, language,
// resource and progress services, which are now their modules'.
#pragma once

#include "BreDossiers.h"
#include "BreProgression.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "TeloTypes.h"

