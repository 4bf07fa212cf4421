// Debug console: nothing is written on this platform.
#include "WinterSysConsole.h"

extern "C" {

void SystemDependantLogConsole(const char *format, ...)
{
    (void)format;
}

} // extern "C"
