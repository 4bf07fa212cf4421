// A host program that embeds the toolbox as a browser would: it owns the
// host windows (here plain frames it can move and resize), answers the
// platform's frame queries for them, and drives the exported instance
// calls. Each result is printed as one "name values" line for the test.
#include "PluginInstances.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Windows.h"

#include <initializer_list>
#include <stdio.h>

namespace {

struct HostWindow {
    Rect frame; // global: top, left, bottom, right
};

int gAttaches = 0;
int gTailles = 0;
int32_t gDernierId = 0;

void TailleChangee(int32_t id)
{
    gTailles++;
    gDernierId = id;
}

int CompteInstances()
{
    int n = 0;
    for (int32_t id : {7, 8, 9})
        if (TeloGetPluginInstance(id))
            n++;
    return n;
}

} // namespace

// Font configuration keeps its caches for the life of the process.
extern "C" const char *__lsan_default_suppressions(void) { return "leak:libfontconfig.so\n"; }

// The host's side of the platform layer: these replace the desktop
// platform's answers in this process, as a plug-in platform would.
extern "C" void SystemDependantGetWindowFrame(void *window, Rect *rect)
{
    // The toolbox also asks for its own main frame (no window): the screen.
    *rect = window ? static_cast<HostWindow *>(window)->frame : Rect{0, 0, 768, 1024};
}

extern "C" void SystemDependantSetPluginWindow(void *) { gAttaches++; }

int main()
{
    TeloSetPlugin(true);
    printf("plugin %d\n", TeloIsPlugin() ? 1 : 0);
    printf("init %d\n", (int)TeloInitPluginSystem());

    HostWindow a = {{10, 20, 210, 420}}, b = {{0, 0, 100, 100}};
    TeloPluginSetInstanceWindow(7, &a);
    TeloPluginSetInstanceWindow(7, &a);
    printf("instances %d attaches %d\n", CompteInstances(), gAttaches);
    WindowRecord *w = TeloPluginGetInstanceWindow(7);
    printf("window %d id %d hwnd %d\n", w != nullptr, (int)TeloPluginGetIDFromWindow(w),
           (int)TeloPluginGetIDFromHWND(&a));

    Rect r;
    TeloPluginGetRect(99, &r);
    printf("rect-unknown %d %d %d %d\n", r.top, r.left, r.bottom, r.right);
    TeloPluginGetRect(7, &r);
    printf("rect %d %d %d %d\n", r.top, r.left, r.bottom, r.right);

    TeloPluginSetResizeCallback(TailleChangee);
    TeloPluginCheckResize(7, true);
    int16_t h = 0, v = 0;
    TeloPluginGetXYWindow(7, &h, &v);
    printf("resized %d %d at %d %d callbacks %d id %d\n", w->port.portRect.right, w->port.portRect.bottom, h, v,
           gTailles, (int)gDernierId);

    // Same size elsewhere: only the position follows.
    a.frame = Rect{30, 50, 230, 450};
    TeloPluginCheckResize(7, false);
    TeloPluginGetXYWindow(7, &h, &v);
    printf("moved %d %d at %d %d callbacks %d\n", w->port.portRect.right, w->port.portRect.bottom, h, v, gTailles);
    a.frame = Rect{30, 50, 130, 350};
    TeloPluginCheckResize(7, false);
    printf("shrunk %d %d callbacks %d\n", w->port.portRect.right, w->port.portRect.bottom, gTailles);

    printf("mouse %d %d\n", (int)TeloPluginGetIDFromMousePos(60, 40), (int)TeloPluginGetIDFromMousePos(10, 10));

    TeloPluginSetInstanceData(7, 0x1122334455667788ull);
    TeloPluginSetInstanceData(99, 5);
    printf("data %llx %llx\n", (unsigned long long)TeloPluginGetInstanceData(7),
           (unsigned long long)TeloPluginGetInstanceData(99));

    _SetPort(&w->port);
    printf("banner %d %d %d\n", TeloPluginBannerSize(30000, 30000), TeloPluginBannerSize(100, 100),
           TeloPluginBannerSize(30000, 40));

    TeloPluginSetInstanceWindow(8, &b);
    TeloPluginDestroyInstanceWindow(7);
    printf("after-destroy %d %d\n", TeloGetPluginInstance(7) != nullptr, CompteInstances());
    TeloStartPluginCriticalSection();
    TeloEndPluginCriticalSection();
    const int32_t fin = TeloExitPluginSystem();
    printf("exit %d %d\n", (int)fin, CompteInstances());
    return 0;
}
