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

#include <vector>

#define PROVISOIRE __attribute__((weak))

static std::vector<InvalidationDocument> sInvalidations;

PROVISOIRE int32_t GetNbInvalidationsDocument(void) { return (int32_t)sInvalidations.size(); }
PROVISOIRE InvalidationDocument GetInvalidationDocument(int32_t i)
{
    return i >= 0 && i < (int32_t)sInvalidations.size() ? sInvalidations[(size_t)i] : InvalidationDocument{};
}
PROVISOIRE void RemetAZeroInvalidationsDocument(void) { sInvalidations.clear(); }

PROVISOIRE uint16_t GetCycleCouleursPartition(PartitionHdl) { return 0; }

#include "Accessors.h"

