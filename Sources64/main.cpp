// Process entry point. Starts the toolbox services that exist so far and
// returns; the application's event loop takes over here once it is built.
#include "TeloTypes.h"
#include "TimeManager.h"
#include "WinterSysStartup.h"

#include <cstdio>

int main(int argc, char **argv)
{
    (void)argc;
    // The toolbox finds its system files ("Wtelo/") beside the executable.
    if (argv[0])
        SystemDependantSetAppFileName(argv[0]);
    // The 1 kHz Time Manager runs from here on; its stop is registered to
    // run at exit.
    TeloStartTimer1000();
    return 0;
}
