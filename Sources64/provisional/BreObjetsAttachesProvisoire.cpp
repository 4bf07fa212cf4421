// Least forms of the chord-diagram services of the attached-object list.
// Weak, provisional.
#include "BreObjetsAttachesProvisoire.h"

#include "BreDiagramme.h"
#include "Memory.h"
#include "Portees.h"

#include <cstdio>
#include <cstring>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean EditeDiagrammeListe(SDoc *, PorteeHdl, int16_t) { return false; }
