// Process entry point: the settings first, then the single-instance
// hand-over; a later launch ends here once its documents are queued for
// the running instance.
#include "Demarrage.h"
#include "TimeManager.h"
#include "WinterSysStartup.h"

int main(int argc, char **argv)
{
    WinterSysInit();
    TeloInitSettings();
    // Larger than the platform's path buffer, as the platform expects.
    char exePath[1096];
    WinterSysManageProcess(argc, argv, exePath);
    if (!exePath[0])
        return 0;
    SystemDependantSetAppFileName(exePath);
    // The 1 kHz Time Manager runs from here on; its stop is registered to
    // run at exit.
    TeloStartTimer1000();
    return _main(argc, argv);
}
