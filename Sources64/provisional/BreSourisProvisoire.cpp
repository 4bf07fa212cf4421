// Weak stand-ins for the mouse waits, key state and formatters; see the
// header. Provisional.
#include "BreSourisProvisoire.h"

#include "BreAlertes.h"
#include "MenuItems.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void InitNomsNotes(void) {}

