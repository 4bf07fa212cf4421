// Stand-in for what the preview editing reads of the page-objects dialog
// before it exists. Weak: the real routines replace them at link
// time. Provisional.
#pragma once

#include "BreDocument.h"

// The page-objects dialog on object `index` (-1 none); true when it
// changed something (declines).
Boolean DialogueObjetsPage(SDoc *doc, int32_t index);
