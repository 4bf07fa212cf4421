// The digital-track edit dialog: the new audio of an import, a recording or
// a selection is edited, heard and written back into its track.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

int32_t DialogueEditionPiste(SDoc *doc, const char *titre, PorteeHdl destination, int16_t *gauche, int16_t *droite,
                             int32_t premier, int32_t position, int16_t modeCanaux, Boolean import);
// Item 8 of the digital-track menu: a copy of the selected range (the whole
// first track when the selection is empty; with the next staff when it is
// a digital track of the same format and also selected) goes through the
// dialog and back into its place.
void EditeSelectionPisteNumerique(SDoc *doc);
