// The tablature settings of a staff: for a staff without a record the
// family is asked first (dialog 210: fretted, harmonica, accordion), then
// the family's own settings dialog; what a confirmed dialog changes in the
// score is the tablature model's (AppliqueReglagesTablature). Main thread
// only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

// True when the family's dialog was confirmed.
Boolean DialogueTablaturePortee(SDoc *doc, PorteeHdl portee);
