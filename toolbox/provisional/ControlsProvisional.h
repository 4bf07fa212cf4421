// Least forms of what the Control Manager asks of modules not written yet:
// the theme's button background, dark mode, the application's definition
// hook and the dialog item look-up. Each is weak, so the real module's
// definition replaces it. Main thread only.
#pragma once

#include "ThemeState.h"

#include "Appearance.h"
#include "ControlDefs.h"
#include "Controls.h"

extern "C" {

// The application's definition for a proc id the toolkit does not know;
// null for none. Absent in a program of the toolbox alone.

} // extern "C"
