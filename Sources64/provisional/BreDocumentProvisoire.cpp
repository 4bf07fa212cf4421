// Least forms of the alerts, panes and document protection. Provisional.
#include "BreDocumentProvisoire.h"

#include "Alerts.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean DocumentVerrouille(SDoc *, int16_t) { return false; }
