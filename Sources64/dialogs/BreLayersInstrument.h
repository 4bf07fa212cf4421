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

// The layer diagram of a sampled instrument (dialog 1167): the start and
// end points (x and y, 0..127) of each sound layer its zones use, drawn as
// coloured segments on a grid, their handles dragged with the mouse.
enum {
    kDialogueLayersInstrument = 1167,
    kItemDiagrammeLayers = 3,
    kNbLayersDiagramme = 4,
};

// True on OK, with the dragged points stored; false on Cancel, nothing
// written.
Boolean DialogueLayersInstrument(Instrument *instrument);
// The user-item procedure of the diagram; the drag redraws through it.
void DessineDiagrammeLayers(DialogPtr dialogue, int16_t item);
// While the diagram is open: the layers shown, handle k's place in the
// dialog (0 the first start, 1 the first end, 2 the second start ...;
// false past the layers shown), and the handle a click at `p` takes (-1
// none).
int16_t GetNbLayersDiagramme(void);
Boolean GetPoigneeLayer(int16_t k, Point *p);
int16_t PoigneeLayerAuPoint(Point p);
