// Whether the system being drawn shows jump marks on every staff. Provisional.
#include "AffichageRenvoisProvisoire.h"

#define PROVISOIRE __attribute__((weak))

namespace {
Boolean sToutesPortees = true;
} // namespace

PROVISOIRE void SetSystemeRenvoisToutesPortees(Boolean toutes) { sToutesPortees = toutes; }

PROVISOIRE Boolean GetSystemeRenvoisToutesPortees() { return sToutesPortees; }
