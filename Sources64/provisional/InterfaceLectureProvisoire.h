// The user-interface hooks of playback that belong to windows and palettes
// not built yet: the status display. Provisional. Main thread.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;


// The karaoke window is built; its callers reach it through here.
#include "BreFenetreKaraoke.h"
// The play counter of the bar band is built; its callers reach it
// through here.
#include "BreBandeauDocument.h"
