// Process entry point: the settings first, then the single-instance
// hand-over; a later launch ends here once its documents are queued for
// the running instance.
#include "BreMain.h"
#include "TimeManager.h"
#include "WinterSysStartup.h"

int main(int argc, char **argv)
{
    WinterSysInit();
    TeloInitSettings();
    char exePath[kWinterSysExePathSize];
    WinterSysManageProcess(argc, argv, exePath);
    if (!exePath[0])
        return 0;
    SystemDependantSetAppFileName(exePath);
    // The 1 kHz Time Manager runs from here on; its stop is registered to
    // run at exit.
    TeloStartTimer1000();
    _main(argc, argv);
    return 0;
}
