// Least forms of the alerts, panes and document protection. Provisional.
#include "BreDocumentProvisoire.h"

#include "Alerts.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int16_t AlerteStandard(int16_t idAlerte) { return Alert(idAlerte, nullptr); }

// Without the alert nothing may be lost: cancel.
PROVISOIRE int16_t AlerteAttentionFenetre(WindowPtr, const char *) { return 2; }

PROVISOIRE Boolean AlerteQuestion(WindowPtr, Boolean, const char *) { return false; }

PROVISOIRE void RafraichitPane(SDoc *) {}

PROVISOIRE Boolean DocumentVerrouille(SDoc *, int16_t) { return false; }
