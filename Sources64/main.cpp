// Process entry point: the options that end a launch at once, the settings,
// then the single-instance hand-over; a later launch ends here once its
// documents are queued for the running instance, and a launch without a
// display ends with status 1 having claimed nothing.
#include "BreMain.h"
#include "Launch.h"
#include "TimeManager.h"

#include <cstdio>

int main(int argc, char **argv)
{
    const int statut = TraiteOptionsProgramme(argc, argv, stdout, stderr);
    if (statut >= 0)
        return statut;
    TeloInitProcess();
    TeloInitSettings();
    char exePath[kTeloExePathSize];
    TeloManageProcess(argc, argv, exePath);
    if (!exePath[0])
        return TeloGetLaunchStatus();
    TeloSetAppFileName(exePath);
    // The 1 kHz Time Manager runs from here on; its stop is registered to
    // run at exit.
    TeloStartTimer1000();
    _main(argc, argv);
    return 0;
}
