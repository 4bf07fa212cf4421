// Weak stand-ins for services owned by modules not written yet; see the
// header. Each does the least its callers need. Main thread only.
#include "TablatureProvisoire.h"

#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "SGSTRYTHTablature.h"
#include "Portees.h"


#define PROVISOIRE __attribute__((weak))

