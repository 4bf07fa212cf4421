// Weak stand-ins for the keyboard map (empty) and held-note entry (a
// release is recorded in the command journal).
#include "BreTouchesProvisoire.h"

#include "BreCommandesProvisoire.h"

__attribute__((weak)) Handle TableClavier = nullptr;
__attribute__((weak)) int16_t NbTouchesClavier = 0;

