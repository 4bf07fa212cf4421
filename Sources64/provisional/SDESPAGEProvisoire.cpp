// Stand-ins for staff fields and bar lookups (see the header). Provisional.
#include "SDESPAGEProvisoire.h"

#include "SMISEPAG.h"

#define PROVISOIRE __attribute__((weak))

// The print password ------------------------------------------------------------

static Boolean sVerrouImpression;

void SetVerrouImpressionProvisoire(Boolean verrouille) { sVerrouImpression = verrouille; }

PROVISOIRE Boolean DocumentVerrouilleImpression(SDoc *) { return sVerrouImpression; }
