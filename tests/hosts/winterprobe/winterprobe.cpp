// A small host of the platform layer for the tests: starts like the
// application under the name it was called by (so parallel tests keep
// their own single-instance queues), prints "started", optionally shows
// the main window, then prints "open <path>" for each document it is asked
// to open until it has seen WINTERPROBE_EXPECT of them or
// WINTERPROBE_TIMEOUT_MS passed. WINTERPROBE_DELAY_MS holds the queue
// unread for a while first. With WINTERPROBE_INPUT it also prints
// "event <what> <message in hex> <modifiers>" for each toolbox event the
// pump posts.
//
// With WINTERPROBE_FIELD it opens a window holding one styled-text field
// instead and runs it until WINTERPROBE_TIMEOUT_MS: keys edit the field
// (Command-C, -X, -V and -A copy, cut, paste with styles and select all),
// clicks select; after each key or click it prints
//   field text="T" sel=S E caret=H V hilite=L T R B
// with the caret and the selection's bounds in global coordinates.
#include "HighLevelEvents.h"
#include "DirtyRects.h"
#include "Events.h"
#include "FontRegistry.h"
#include "ExtendedTE.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTESelect.h"
#include "TextState.h"
#include "UnicodeInput.h"
#include "WindowTracking.h"
#include "Windows.h"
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

static void PrintField(ExtendedTEHandle te)
{
    const ExtendedTERec *r = *te;
    Point caret = {(int16_t)r->caretPoint.v, (int16_t)r->caretPoint.h};
    LocalToGlobal(&caret);
    Rect hilite;
    ExtendedExtraitAireSelectTexte(te, &hilite);
    Point topLeft = {hilite.top, hilite.left}, bottomRight = {hilite.bottom, hilite.right};
    LocalToGlobal(&topLeft);
    LocalToGlobal(&bottomRight);
    hilite = {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    printf("field text=\"%.*s\" sel=%d %d caret=%d %d hilite=%d %d %d %d\n", (int)r->length, *r->hText,
           (int)r->selStart, (int)r->selEnd, caret.h, caret.v, hilite.left, hilite.top, hilite.right, hilite.bottom);
    fflush(stdout);
}

static int RunField()
{
    teloSettings.scalePercent = 100; // global coordinates are the window's pixels
    SystemDependantInitWindowSystem(1);
    WinterMDIView view;
    printf("frame 0x%lx\n", WinterSysGetMDIView(&view) ? view.window : 0UL);
    InitWindows();
    Rect bounds = {60, 40, 200, 440};
    WindowPtr window = NewCWindow(nullptr, &bounds, "Field", true, 0, (WindowPtr)(intptr_t)-1, false, 0);
    if (!window)
        return 2;
    SelectWindow(window);
    _SetPort(&window->port);
    TeloGetFontList();
    TextFont(TeloGetFontIDFromName("DejaVu Sans"));
    TextSize(24);
    Rect field = {10, 10, 130, 390};
    ExtendedTEHandle te = ExtendedTEStylNew(&field, &field);
    if (!te)
        return 2;
    ExtendedTEActivate(te);
    printf("ready\n");
    PrintField(te);
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(EnvNumber("WINTERPROBE_TIMEOUT_MS", 10000));
    while (std::chrono::steady_clock::now() < end) {
        EventRecord e;
        bool got = GetNextEvent(everyEvent, &e, 1);
        _SetPort(&window->port);
        if (!got) {
            ExtendedTEIdle(te);
            TeloUpdateDirtyWindows();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        if (e.what == updateEvt) {
            BeginUpdate(window);
            ExtendedTEUpdate(&window->port.portRect, te);
            EndUpdate(window);
        } else if (e.what == keyDown || e.what == autoKey) {
            const uint8_t c = (uint8_t)e.message;
            if (e.modifiers & cmdKey) {
                switch (c | 0x20) {
                case 'c': ExtendedTECopy(te); break;
                case 'x': ExtendedTECut(te); break;
                case 'v': ExtendedTEStylPaste(te, true); break;
                case 'a': ExtendedTESetSelect(0, (*te)->length, te); break;
                default: break;
                }
            } else {
                UniChar u = (UniChar)(e.message >> 16);
                ExtendedTEKey(u ? u : CvtCarKeyboardMacRomanToUnicode(c), te);
            }
            PrintField(te);
        } else if (e.what == mouseDown) {
            WindowPtr hit = nullptr;
            if (_FindWindow(e.where, &hit) == inContent && hit == window) {
                Point local = e.where;
                GlobalToLocal(&local);
                ExtendedTEClick(local, (e.modifiers & shiftKey) != 0, te);
                PrintField(te);
            }
        }
        TeloUpdateDirtyWindows();
    }
    ExtendedTEDispose(te);
    printf("end\n");
    fflush(stdout);
    return 0;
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
        return WinterSysGetLaunchStatus();
    SystemDependantSetAppFileName(exePath);
    printf("started\n");
    fflush(stdout);
    if (getenv("WINTERPROBE_FIELD"))
        return RunField();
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
        while (logInput && GetNextEvent(everyEvent & ~highLevelEventMask, &event, 0)) {
            printf("event %d %x %d\n", event.what, (unsigned)event.message, event.modifiers & ~128);
            fflush(stdout);
        }
        char path[1024];
        while (GetNextEvent(highLevelEventMask, &event, 0)) {
            TeloGetAppleEventPath((Handle)(uintptr_t)event.message, path, sizeof path);
            AEProcessAppleEvent(&event); // frees the event's data
            printf("open %s\n", path);
            fflush(stdout);
            seen++;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return seen >= expect ? 0 : 3;
}
