// The layer and filter settings of a sampled instrument (dialog 1157): the
// velocity at which the hard layer takes over, the cross-fade either side
// of it, and the two filters of each layer that the render cache makes the
// soft and hard variants with. Each layer can be heard alone. Main thread.
#pragma once

#include "Dialogs.h"

struct Instrument;

enum {
    kDialogueCouchesInstrument = 1157,
    kListeCouchesInstrument = 1157, // 'STR#': the two audition buttons' labels
};

// True on OK, with the dialog's values in the instrument; false on Cancel,
// the instrument as it was.
Boolean DialogueCouchesInstrument(Instrument *instrument);
// Every value of the dialog into an instrument record.
void AppliqueDialogueCouches(DialogPtr dialogue, Instrument *instrument);
// An auditioned copy made to sound one layer alone, whatever its split:
// the soft layer for every velocity, or the hard one.
void ForceCoucheAudition(Instrument *instrument, Boolean coucheDouce);
