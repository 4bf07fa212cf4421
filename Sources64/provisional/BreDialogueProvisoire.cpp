// Weak stand-ins for the modules the dialog kit calls and that are not
// built yet: menu masks over the real menus, palette visibility as a flag,
// item calls over the Dialog Manager, and quiet forms of the help, playback
// and event-loop handlers. The real routines replace them at link time.
// Provisional.
#include "BreItems.h"
#include "BreDialogueProvisoire.h"

#include "Accessors.h"
#include "BreDossiers.h"
#include "Folders.h"
#include "Paths.h"
#include "CompatAccessors.h"
#include "QuickDrawRecords.h"
#include "BreDialogue.h"
#include "DialogPlacement.h"
#include "EventWait.h"
#include "Memory.h"
#include "MenuItems.h"
#include "Menus.h"
#include "Resources.h"
#include "Windows.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#define PROVISOIRE __attribute__((weak))

static const int16_t kPremierMenuApp = 1000;
static const int16_t kMenuEdition = 1002;
static const int16_t kMenuFichier = 1001;
static const int16_t kMenuLecture = 1004;
static const int16_t kMenuSansRestriction = 1011;

// Menus ---------------------------------------------------------------------

// Resources -----------------------------------------------------------------



