// A toolbox demo for the tests: opens the main window, makes the windows of
// tbdemo.rsr (a floating palette, a document in front of its layer, a
// hidden modal window), then logs every event it takes, each followed by
// the window list front to back, until a "q" key, Command-Q or
// TBDEMO_TIMEOUT_MS (default 10000). Lines:
//   frame 0xX (the main window's X id), ready
//   event what=W message=0xM modifiers=0xMOD clickCount=C
//   window class=K visible=V hilited=H title="T" content=L T R B
//   end
// The resource file is the first argument, else tbdemo.rsr beside the
// program.
#include "Events.h"
#include "Resources.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "DirtyRects.h"
#include "Shapes.h"
#include "WinterSysMDI.h"
#include "WinterSysStartup.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

static void LogWindows()
{
    for (WindowPtr w = WindowList; w; w = w->nextWindow) {
        Rect r;
        TeloGetWindowGlobalContent(w, &r);
        printf("window class=%u visible=%u hilited=%u title=\"%s\" content=%d %d %d %d\n", w->windowClass, w->visible,
               w->hilited, w->title, r.left, r.top, r.right, r.bottom);
    }
    fflush(stdout);
}

static void Redraw(WindowPtr w)
{
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    BeginUpdate(w);
    EraseRect(&w->port.portRect);
    EndUpdate(w);
    _SetPort(saved);
}

static std::string ResourcePath(int argc, char **argv)
{
    if (argc > 1)
        return argv[1];
    char exe[1024];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return "tbdemo.rsr";
    exe[n] = 0;
    std::string path = exe;
    return path.substr(0, path.rfind('/') + 1) + "tbdemo.rsr";
}

int main(int argc, char **argv)
{
    WinterSysInit();
    snprintf(teloSettings.applicationName, sizeof teloSettings.applicationName, "tbdemo");
    snprintf(teloSettings.windowTitleName, sizeof teloSettings.windowTitleName, "tbdemo");
    std::string rsrc = ResourcePath(argc, argv);
    SystemDependantInitWindowSystem(1);
    WinterMDIView view;
    printf("frame 0x%lx\n", WinterSysGetMDIView(&view) ? view.window : 0UL);
    InitWindows();
    if (OpenResFile(rsrc.c_str()) < 0) {
        fprintf(stderr, "tbdemo: cannot open %s\n", rsrc.c_str());
        return 2;
    }
    WindowPtr inFront = (WindowPtr)(intptr_t)-1;
    GetNewCWindow(129, nullptr, inFront);
    GetNewCWindow(128, nullptr, inFront);
    GetNewCWindow(130, nullptr, nullptr);
    printf("ready\n");
    LogWindows();

    const char *limit = getenv("TBDEMO_TIMEOUT_MS");
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit ? atol(limit) : 10000);
    while (std::chrono::steady_clock::now() < end) {
        EventRecord e;
        bool got = GetNextEvent(everyEvent, &e, 1);
        TeloUpdateDirtyWindows();
        if (!got) {
            usleep(2000);
            continue;
        }
        if (e.what == updateEvt) {
            Redraw((WindowPtr)(uintptr_t)e.message);
            continue; // redraws are not part of the log
        }
        printf("event what=%u message=0x%llx modifiers=0x%04x clickCount=%u\n", e.what,
               (unsigned long long)e.message, e.modifiers, e.clickCount);
        if (e.what == mouseDown) {
            WindowPtr w = nullptr;
            int16_t part = _FindWindow(e.where, &w);
            printf("part %d\n", part);
            if (w && part == inContent)
                SelectWindow(w);
        }
        LogWindows();
        // "q", or Command-Q, which the platform posts when the window
        // manager closes the main window.
        if (e.what == keyDown && ((e.message & 0xFF) == 'q' || (e.message & 0xFF) == 'Q'))
            break;
    }
    printf("end\n");
    fflush(stdout);
    return 0;
}
