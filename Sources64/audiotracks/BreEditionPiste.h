// The digital-track edit dialog: the new audio of an import, a recording or
// a selection is edited, heard and written back into its track.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

int32_t DialogueEditionPiste(SDoc *doc, const char *titre, PorteeHdl destination, int16_t *gauche, int16_t *droite,
                             int32_t premier, int32_t position, int16_t modeCanaux, Boolean import);
