// Declarations of the alerts and panes that the
// document windows and file drops call before their own modules exist.
// Every one is weak, so the real routine replaces it at link time.
// Provisional. Main thread only.
#pragma once

#include "BrePanes.h"

#include "BreDocument.h"
#include "Windows.h"

// An 'ALRT' alert; the item hit.
// The save-changes caution alert over a window: 1 save, 3 don't save,
// anything else cancels.
// A yes/no question; true for yes.
