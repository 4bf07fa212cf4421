// Least forms of the palette, item-kit, cache, screen and page-view calls
// the panes use. Provisional.
#include "BrePanesProvisoire.h"
#include "BreDocument.h"
#include "BreEnTete.h"
#include "BreFenetre.h"
#include "BrePanes.h"
#include "Dialogs.h"
#include "GDevices.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "Windows.h"

#define PROVISOIRE __attribute__((weak))




