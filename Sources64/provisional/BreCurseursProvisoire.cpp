// Least forms of the help palette the mouse tracking writes to.
// Provisional.
#include "BreCurseursProvisoire.h"

#define PROVISOIRE __attribute__((weak))
