// The chord chooser's side of note entry: its pending flag, the chord it
// would build on a pitch, and its hand-over of a new note. Chord symbols,
// the dictionary and the chooser dialog are not built yet, so nothing is
// ever pending and no chord is found; the hand-overs are recorded. All
// weak, provisional. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;
struct LongPoint;

// Whether the chooser holds a chord to place at the next right click.
Boolean GetAccordChoisiEnAttente(void);
void SetAccordChoisiEnAttente(Boolean enAttente);
// The chord of the given type built on a pitch; -1 when none.
int32_t ChercheAccordChoisi(int16_t hauteur, int32_t type);

// Gives the chooser the note just entered.
void AccordChoisiSurNote(SDoc *doc, int16_t portee, int32_t element, Boolean enAttente);
// Adds the chosen chord's other notes to the element; false on failure.
Boolean CompleteAccordChoisi(int32_t accord, int32_t type, SDoc *doc, int16_t portee, int32_t element,
                             Boolean enAttente);
// Places the chosen chord another way; false on failure.
Boolean PlaceAccordChoisi(SDoc *doc, int16_t portee, int32_t element, Boolean enAttente);

// Whether the staff's group refuses a new note at the position; no group
// refuses one yet.
Boolean TestePositionGroupe(PorteeHdl portee, LongPoint position);

// The hand-overs recorded since the last reset: how many, and the last
// element handed.
int32_t GetNbAccordsChoisisSurNote(void);
int32_t GetDernierElementAccordChoisi(void);
void RemetAZeroAccordsChoisis(void);
