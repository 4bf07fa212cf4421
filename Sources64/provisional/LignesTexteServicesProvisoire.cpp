// Least forms of the date formatters and the inline notation field that
// the text lines and staff texts call. Each is weak; the real routine
// replaces it at link time.
#include "LignesTexteServicesProvisoire.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "TempsElements.h"
#include "TimeManager.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void ConvertitAnciensTextes(PartitionHdl) {}
