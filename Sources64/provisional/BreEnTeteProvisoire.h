// Least forms of the play marker, zoom tool and in-place
// number entry the navigation bar and the scroll bars call. Provisional.
#pragma once

#include "TeloTypes.h"
#include "QuickDraw.h"
#include "Controls.h"
#include "Dialogs.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

// Zoom tool: kinds 11 (in) to 14 at a window point.
// First bar of the first system of a page; the number of pages for a page
// without a system.
