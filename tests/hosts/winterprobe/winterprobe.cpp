// A small host of the platform layer for the tests: starts like the
// application under the name it was called by (so parallel tests keep
// their own single-instance queues), prints "started", optionally shows
// the main window, then prints "open <path>" for each document it is asked
// to open until it has seen WINTERPROBE_EXPECT of them or
// WINTERPROBE_TIMEOUT_MS passed. WINTERPROBE_DELAY_MS holds the queue
// unread for a while first. With WINTERPROBE_INPUT it also prints
// "event <what> <message in hex> <modifiers>" for each toolbox event the
// pump posts.
#include "AppleEvents.h"
#include "InputProvisional.h"
#include "WinterSysEvents.h"
#include "WinterSysMDI.h"
#include "WinterSysStartup.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

static long EnvNumber(const char *name, long fallback)
{
    const char *v = getenv(name);
    return v && *v ? strtol(v, nullptr, 10) : fallback;
}

int main(int argc, char **argv)
{
    WinterSysInit();
    const char *slash = strrchr(argv[0], '/');
    snprintf(teloSettings.applicationName, sizeof teloSettings.applicationName, "%s", slash ? slash + 1 : argv[0]);
    teloSettings.singleInstance = 1;
    char exePath[1096];
    WinterSysManageProcess(argc, argv, exePath);
    if (!exePath[0])
        return 0;
    SystemDependantSetAppFileName(exePath);
    printf("started\n");
    fflush(stdout);
    if (getenv("WINTERPROBE_WINDOW")) {
        SystemDependantInitWindowSystem(1);
        Rect content, frame;
        WinterSysGetMDIInfo(&content, &frame);
        WinterMDIView view;
        printf("window 0x%lx content %d %d frame %d %d %d %d\n", WinterSysGetMDIView(&view) ? view.window : 0UL,
               content.right, content.bottom, frame.left, frame.top, frame.right, frame.bottom);
        fflush(stdout);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(EnvNumber("WINTERPROBE_DELAY_MS", 0)));
    long expect = EnvNumber("WINTERPROBE_EXPECT", 1);
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(EnvNumber("WINTERPROBE_TIMEOUT_MS", 10000));
    long seen = 0;
    bool logInput = getenv("WINTERPROBE_INPUT") != nullptr;
    while (seen < expect && std::chrono::steady_clock::now() < end) {
        SystemDependantDoEvent(0);
        EventRecord event;
        while (logInput && GetNextEvent(everyEvent, &event, 0)) {
            printf("event %d %x %d\n", event.what, (unsigned)event.message, event.modifiers & ~128);
            fflush(stdout);
        }
        char path[1024];
        uint32_t kind = 0;
        while (TeloTakePostedAppleEvent(path, sizeof path, &kind)) {
            printf("open %s\n", path);
            fflush(stdout);
            seen++;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return seen >= expect ? 0 : 3;
}
