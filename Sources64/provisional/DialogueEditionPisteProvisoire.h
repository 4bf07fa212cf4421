// Stand-in for the digital-track edit dialog until it is built: it takes
// the whole of the new audio as OK in replace mode would, without showing
// anything. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

int32_t DialogueEditionPiste(SDoc *doc, const char *titre, PorteeHdl destination, int16_t *gauche, int16_t *droite,
                             int32_t premier, int32_t position, int16_t modeCanaux, Boolean import);
