// Names and switches of this product, and its start. The event loop does
// not exist yet: _main only returns once the toolbox has started.
#include "Demarrage.h"

#include "BaseSon.h"
#include "BreVerrous.h"
#include "ConfigNumerique.h"
#include "WinterSysStartup.h"
#include "ConfigAvanceeMidi.h"
#include "ConfigMateriel.h"

#include <cstdio>

static const char kApplicationName[] = "Tivane Companion";
static const char kLowerCaseName[] = "tivane-companion";

extern "C" void TeloInitSettings(void)
{
    snprintf(teloSettings.applicationName, sizeof teloSettings.applicationName, "%s", kApplicationName);
    snprintf(teloSettings.windowTitleName, sizeof teloSettings.windowTitleName, "%s - 64 bit", kApplicationName);
    snprintf(teloSettings.lowerCaseName, sizeof teloSettings.lowerCaseName, "%s", kLowerCaseName);
    teloSettings.singleInstance = 1;
    teloSettings.alerts = 1;
    teloSettings.windowShadow = 1;
    teloSettings.dropPosition = 1;
    teloSettings.dropOpens = 1;
    teloSettings.windowOptions = 1;
}

extern "C" int _main(int, char **)
{
    // Both playback locks exist before the timer thread can use them.
    CreeSectionsLecture();
    ChargeConfigMateriel(true);
    ChargeConfigNumerique();
    ChargeConfigAvanceeMidi();
    // The user's sound-base folder, then the base: installed from the
    // installation when newer, opened and scanned.
    InitCheminDigitUser();
    FermeBaseSon();
    return 0;
}
