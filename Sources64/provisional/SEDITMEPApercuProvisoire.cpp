// Stand-in for the page-objects dialog (see the
// header). Provisional.
#include "SEDITMEPApercuProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean DialogueObjetsPage(SDoc *, int32_t) { return false; }
