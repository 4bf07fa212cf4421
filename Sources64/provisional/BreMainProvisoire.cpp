// Weak stand-ins for what the start-up needs of modules not yet written;
// see the header.
#include "BreMainProvisoire.h"

#include "BaseSon.h"
#include "BreAlertes.h"
#include "BreFiles.h"
#include "BreMain.h"
#include "ConfigAvanceeMidi.h"
#include "ConfigMateriel.h"
#include "ConfigNumerique.h"
#include "Alerts.h"
#include "Dialogs.h"
#include "EventWait.h"
#include "Events.h"
#include "Memory.h"
#include "Menus.h"
#include "ReglagesProvisoire.h"
#include "Resources.h"
#include "StringResources.h"
#include "TimeManager.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <unistd.h>

#define PROVISOIRE __attribute__((weak))

