// Debug console: nothing is written on this platform. Defined weak so that a
// fuller platform module may take its place.
#include "WinterSysConsole.h"

extern "C" {

__attribute__((weak)) void SystemDependantLogConsole(const char *format, ...)
{
    (void)format;
}

} // extern "C"
