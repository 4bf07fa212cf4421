// Stand-in for the preferences dialog, whose owner is not built yet: the
// page opens nothing.
#include "InsertionMidiProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void ChoisitTheme(const char *) {}
