// A program that installs the crash trap and then crashes on request, so
// that tests can watch the trap save, report and end a real process.
// Usage: crashprobe fatal|report wait|null|overflow|fpe marker [language]
//        [faultinsave]
// The save callback writes the report it receives to `marker`; the file
// `marker`.ready appears once the trap is installed.
#include "WinterSysCrash.h"
#include "WinterSysStartup.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static const char *gMarker = "";
static int gLanguage = 1;
static bool gFaultInSave;

extern "C" int16_t TeloGetLangue(void) { return (int16_t)gLanguage; }

// A real fault, not the sanitizer's report of it.
__attribute__((noinline, no_sanitize("undefined"))) static void StoreThroughNull(void)
{
    int *volatile nowhere = nullptr;
    *nowhere = 1;
}

static void Save(const char *report)
{
    int fd = open(gMarker, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return;
    ssize_t w = write(fd, report, strlen(report));
    (void)w;
    close(fd);
    if (gFaultInSave)
        StoreThroughNull();
}

__attribute__((noinline)) static int Recurse(int depth)
{
    volatile char frame[512];
    frame[0] = (char)depth;
    if (depth == 1 << 30) // never reached: the stack ends long before
        return 0;
    return Recurse(depth + 1) + frame[0];
}

// A real division fault, not the sanitizer's report of it.
__attribute__((noinline, no_sanitize("undefined"))) static int Divide(volatile int a, volatile int b)
{
    return a / b;
}

int main(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    gMarker = argv[3];
    if (argc > 4)
        gLanguage = atoi(argv[4]);
    gFaultInSave = argc > 5 && strcmp(argv[5], "faultinsave") == 0;
    snprintf(teloSettings.versionText, sizeof teloSettings.versionText, "%s", "probe 1.0");
    const char *host = getenv("CRASHPROBE_HOST");
    if (host)
        WinterSysSetCrashReportHost(host);
    SystemDependantInitCrashTrap(Save, strcmp(argv[1], "fatal") == 0);
    // Tells the test that the trap is in place.
    char ready[4096];
    snprintf(ready, sizeof ready, "%s.ready", gMarker);
    int fd = open(ready, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0)
        close(fd);
    const char *action = argv[2];
    if (strcmp(action, "null") == 0) {
        void (*volatile call)(void) = nullptr;
        call();
    } else if (strcmp(action, "overflow") == 0) {
        return Recurse(0);
    } else if (strcmp(action, "fpe") == 0) {
        volatile int q = Divide(1, 0);
        (void)q;
    }
    for (;;)
        pause();
}
