// Stand-ins for the services tablature records, staff groups, staff
// accessors and staff maintenance call before their owners exist: the dock and the tablature
// palette, the note-input driver of pitch detection, the range recompute of staff drawing, plain text of names, name
// abbreviation, slur verification, the view test and the text-style dialog. Each is weak, so the real one
// replaces it at link time, and records what it was asked where tests need
// to follow the callers. Main thread only.
#pragma once

#include "BreLiaison.h"
#include "BreStyles.h"
#include "TablaturePortee.h"
#include "TeloTypes.h"
#include "BreDockEtat.h" // dock mode
#include "BreDockSaisie.h"

struct Partition;
typedef Partition **PartitionHdl;
// Texts and views.



