// Screen update calls of the platform layer. Without a main window they do
// nothing but report to the installed hooks.
#include "WinterSysDirty.h"

#include "QuickDraw.h"

static WinterDirtyHooks sHooks;

extern "C" {

void SystemDependantStartDirtyProcess(void)
{
    if (sHooks.start)
        sHooks.start();
}

Boolean SystemDependantInvalidateRect(void *physicalWindow, GrafPort *port, const Rect *r)
{
    return sHooks.invalidate ? sHooks.invalidate(physicalWindow, port, r) : false;
}

void SystemDependantDirtyProcessWindow(void *physicalWindow)
{
    if (sHooks.flushWindow)
        sHooks.flushWindow(physicalWindow);
}

void SystemDependantEndDirtyProcess(void)
{
    if (sHooks.end)
        sHooks.end();
}

void TeloProcessTranslucentDirtyRect(WindowRecord *window)
{
    if (sHooks.translucent)
        sHooks.translucent(window);
}

void WinterSysSetDirtyHooks(const WinterDirtyHooks *hooks)
{
    sHooks = hooks ? *hooks : WinterDirtyHooks{};
}

} // extern "C"
