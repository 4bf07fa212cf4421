// Provisional page-layout, view and text services for the staff placement.
#include "PlacementPorteeProvisoire.h"

#include "BreDocument.h"
#include "DrawText.h"
#include "ExtendedTE.h"
#include "Regions.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TextState.h"

