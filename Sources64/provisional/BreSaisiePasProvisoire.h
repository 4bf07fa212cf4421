// Weak stand-ins for what step and held-note entry call in modules not
// built yet: the recording's note insertion, the refused-insertion flash,
// the held-note audition and drawing.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

// Enters a note at a time with the note value of the note-values palette
// under a staff undo unit; the element index or a negative value.
int32_t InsereNoteEnregistrement(PorteeHdl portee, int16_t hauteur, int16_t velocite, int16_t orthographe,
                                 uint32_t temps, Boolean nouvelle, Boolean audition);
// Flashes the refused-insertion image over the staff.
void SignaleRefusInsertion(SDoc *doc, PorteeHdl portee);
// Plays the held notes together on the staff's instrument.
// Draws a held note growing from its start; `dessin` gets where it drew.
