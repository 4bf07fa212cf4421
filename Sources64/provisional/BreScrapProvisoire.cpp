// Weak stand-ins: see BreScrapProvisoire.h. The linker prefers the real
// routines once their modules exist.
#include "BreScrapProvisoire.h"
#include "BreScrap.h"
#include "Portees.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void CopieSelectionObjets(PartitionHdl) {}

PROVISOIRE void EcritObjetsElement(PorteeHdl, uint16_t) {}
PROVISOIRE Boolean LitObjetsElement(PorteeHdl, AttributsElement *) { return true; }


