// The launch over the platform's start-up and crash trap.
#include "Launch.h"

#include "WinterSysCrash.h"

// Passes each launch call straight to the platform layer and keeps no state of its own. The two
// path sizes are tied together because the caller's buffer is handed on without its length.
static_assert((int)kTeloExePathSize == (int)kWinterSysExePathSize, "one path size");

extern "C" void TeloInitProcess(void) { WinterSysInit(); }

extern "C" void TeloManageProcess(int argc, char **argv, char *exePathOut)
{
    WinterSysManageProcess(argc, argv, exePathOut);
}

extern "C" int TeloGetLaunchStatus(void) { return WinterSysGetLaunchStatus(); }

extern "C" void TeloSetAppFileName(const char *path) { SystemDependantSetAppFileName(path); }

extern "C" int32_t TeloCrashSignal(void) { return WinterSysCrashSignal(); }

extern "C" void TeloInitCrashTrap(TeloCrashCallback callback, int32_t fatal)
{
    SystemDependantInitCrashTrap(callback, fatal);
}
