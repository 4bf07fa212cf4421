// Weak stand-in for what step and held-note entry call in a module not
// built yet: the recording's note insertion.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

// Enters a note at a time with the note value of the note-values palette
// under a staff undo unit; the element index or a negative value.
int32_t InsereNoteEnregistrement(PorteeHdl portee, int16_t hauteur, int16_t velocite, int16_t orthographe,
                                 uint32_t temps, Boolean nouvelle, Boolean audition);
