// What the page objects and the layout views call of the shell's display
// recomputation. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

