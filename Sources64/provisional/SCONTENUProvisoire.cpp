// Provisional window shell, preferences, staff drawing, dialog and drawing
// kit services for the pane content, coordinates and selection.
#include "SCONTENUProvisoire.h"
#include "Preferences.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "Portees.h"
#include "SDESSIN.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"


#define PROVISOIRE __attribute__((weak))

PROVISOIRE uint16_t GetCycleCouleursPartition(PartitionHdl) { return 0; }

#include "Accessors.h"

