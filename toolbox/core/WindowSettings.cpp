// Window system settings, main window placement and run statistics. The
// statistics live in the preference file under the application's name:
// "NbExec" and "NbCrash" count runs and unclean ends, "Crash" is 1 while
// a run is in progress, "Duree" totals the seconds of use.
#include "WindowSettings.h"

#include "BackingScale.h"
#include "TimeManager.h"
#include "WinterSysDefaults.h"
#include "WinterSysMDI.h"
#include "WinterSysPrefs.h"
#include "WinterSysStartup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
// Fetches the platform's border width, double-click time and caret time on first request, and
// moves the main window's place and the run counters between memory and the preference file. A
// fetched metric stays in its static until a reset puts -1 back. The window rectangle is stored
// zoomed by the interface scale percent and unzoomed on reading, so callers deal in unscaled
// units. TeloStartRunStatistics has to run before the other statistics routines, because it sets
// the start tick and the earlier seconds from which SecondsOfUse builds its total.
const char kTeloPrefSectionChemin[] = "Chemin";
const char kTeloPrefKeyWtelo[] = "WTELO";
}

static const char kKeyAire[] = "Aire";
static const char kKeyDuree[] = "Duree";
static const char kKeyCrash[] = "Crash";
static const char kKeyNbExec[] = "NbExec";
static const char kKeyNbCrash[] = "NbCrash";
static const char kCrashRunning[] = "1 (Derniere execution incomplete)";
static const char kCrashClean[] = "0 (Derniere execution complete)";

// A negative value means "not fetched yet"; 0 is a valid cached answer and is not asked for again.
static int32_t gCaretTicks = -1;
static int32_t gDblTicks = -1;
static int16_t gBorderWidth = -1;
// Both are set by TeloStartRunStatistics and read by SecondsOfUse: the tick at which this run
// began, and the seconds carried over from earlier runs.
static uint32_t gStartTick;
static uint32_t gEarlierSeconds;

static const char *Section(void) { return teloSettings.applicationName; }

extern "C" int32_t TeloResetWindowsSystemSettings(void)
{
    gCaretTicks = gDblTicks = -1;
    gBorderWidth = -1;
    return -1;
}

// Leaves the border width cached, unlike the full reset above.
extern "C" void TeloResetTimingSettings(void) { gCaretTicks = gDblTicks = -1; }

extern "C" int16_t TeloWindowsGetBorderWidth(void)
{
    // The cached width is one less than the platform's and never below 0, so a platform width of 5
    // gives 4, and 1 or 0 gives 0.
    if (gBorderWidth < 0) {
        int16_t w = SystemDependantGetBorderWidth();
        gBorderWidth = w > 0 ? (int16_t)(w - 1) : 0;
    }
    return gBorderWidth;
}

// Milliseconds to ticks at 60 per second, truncated (250 ms is 15 ticks).
static int32_t MsToTicks(int32_t ms) { return ms * 6 / 100; }

extern "C" int32_t TeloWindowsGetDblTime(void)
{
    if (gDblTicks < 0)
        gDblTicks = MsToTicks(SystemDependantGetDoubleClickTime());
    return gDblTicks;
}

extern "C" int32_t TeloWindowsGetCaretTime(void)
{
    // A blink time of 530 ms gives 530 * 6 / 100 = 31 ticks.
    if (gCaretTicks < 0)
        gCaretTicks = MsToTicks(SystemDependantGetCaretBlinkTime());
    return gCaretTicks;
}

extern "C" void TeloWindowsGetCouleurInvert(RGBColor *colour) { *colour = teloSettings.inversionColour; }
extern "C" void TeloWindowsSetCouleurInvert(const RGBColor *colour) { teloSettings.inversionColour = *colour; }
extern "C" uint16_t TeloWindowsGetModePoliceSysteme(void) { return teloSettings.systemFontMode; }
extern "C" void TeloWindowsSetModePoliceSysteme(uint16_t mode) { teloSettings.systemFontMode = mode; }

extern "C" Boolean TeloWindowsGetPathTelo(char *buffer)
{
    // The caller's buffer must hold 256 bytes, the size passed on below. The result tells whether
    // a text was found, not whether the folder exists.
    SystemDependantInitPref();
    SystemDependantGetPrefString(kTeloPrefSectionChemin, kTeloPrefKeyWtelo, "", buffer, 256);
    return buffer[0] != 0;
}

extern "C" Boolean TeloWindowsGetRectMainWindow(Rect *rect, uint8_t *state)
{
    // Cleared before the early returns, so a caller that gets 0 back still has a defined state;
    // *rect is left untouched in that case.
    if (state)
        *state = 0;
    SystemDependantInitPref();
    char value[256];
    if (SystemDependantGetPrefString(Section(), kKeyAire, "", value, sizeof value) == 0)
        return 0;
    short l = 0, t = 0, r = 0, b = 0, s = 0;
    // Four numbers are enough: a value without the fifth keeps state 0.
    if (sscanf(value, "%hd %hd %hd %hd %hd", &l, &t, &r, &b, &s) < 4)
        return 0;
    // The text holds left, top, right, bottom, while Rect is initialised as top, left, bottom,
    // right, hence the crossed order.
    Rect a = {t, l, b, r};
    TeloUnzoomRect(&a, TeloGetInterfaceScalePercent());
    Rect screen;
    SystemDependantGetScreenRect(&screen);
    // The window is slid back with its size kept, right and bottom first, so that the left and top
    // corrections win when it is too large. On a screen 0 to 1000 wide, 100..1300 becomes
    // -200..1000, then 0..1200, and the final trim cuts it to 0..1000.
    if (a.right > screen.right) {
        int16_t d = (int16_t)(a.right - screen.right);
        a.left -= d;
        a.right -= d;
    }
    if (a.bottom > screen.bottom) {
        int16_t d = (int16_t)(a.bottom - screen.bottom);
        a.top -= d;
        a.bottom -= d;
    }
    if (a.left < screen.left) {
        int16_t d = (int16_t)(screen.left - a.left);
        a.left += d;
        a.right += d;
    }
    if (a.top < screen.top) {
        int16_t d = (int16_t)(screen.top - a.top);
        a.top += d;
        a.bottom += d;
    }
    if (a.right > screen.right)
        a.right = screen.right;
    if (a.bottom > screen.bottom)
        a.bottom = screen.bottom;
    *rect = a;
    if (state)
        *state = (uint8_t)s;
    return 1;
}

extern "C" int32_t TeloWindowsSetRectMainWindow(const Rect *rect, uint8_t state)
{
    // Zooming works in place, so it is done on a copy of the caller's rectangle.
    Rect a = *rect;
    TeloZoomRect(&a, TeloGetInterfaceScalePercent());
    char value[64];
    snprintf(value, sizeof value, "%hd %hd %hd %hd %hd", a.left, a.top, a.right, a.bottom, (short)state);
    SystemDependantInitPref();
    SystemDependantSetPrefString(Section(), kKeyAire, value);
    return 0;
}

static void SetPrefNumber(const char *key, int32_t n, const char *suffix)
{
    char value[96];
    snprintf(value, sizeof value, "%d (%s)", (int)n, suffix);
    SystemDependantSetPrefString(Section(), key, value);
}

extern "C" void TeloStartRunStatistics(void)
{
    SystemDependantInitPref();
    gStartTick = TickCount();
    char value[256];
    // strtoul stops at the space after the number, so the readable text in parentheses does no
    // harm. With no stored value the total starts from 0.
    if (SystemDependantGetPrefString(Section(), kKeyDuree, "", value, sizeof value) > 0)
        gEarlierSeconds = (uint32_t)strtoul(value, nullptr, 10);
    // The flag left by the previous run must be read before the last line of this function
    // overwrites it.
    if (SystemDependantGetPrefInt(Section(), kKeyCrash, 0) != 0)
        SetPrefNumber(kKeyNbCrash, SystemDependantGetPrefInt(Section(), kKeyNbCrash, 0) + 1, "arrets illegaux de l'application");
    SetPrefNumber(kKeyNbExec, SystemDependantGetPrefInt(Section(), kKeyNbExec, 0) + 1, "executions de l'application");
    SystemDependantSetPrefString(Section(), kKeyCrash, kCrashRunning);
}

// Whole seconds at 60 ticks each: 150 ticks count as 2.
static uint32_t SecondsOfUse(void) { return gEarlierSeconds + (TickCount() - gStartTick) / 60; }

extern "C" void TeloSaveRunStatistics(void)
{
    SystemDependantInitPref();
    // The total is rebuilt from the start tick each time, so saving twice does not count the same
    // seconds twice. 3725 seconds are written as 3725 followed by 1h 2mn 5sec.
    uint32_t total = SecondsOfUse();
    char value[96];
    snprintf(value, sizeof value, "%d (%dh %dmn %dsec d'utilisation)", (int)total, (int)(total / 3600), (int)(total % 3600 / 60), (int)(total % 60));
    SystemDependantSetPrefString(Section(), kKeyDuree, value);
    SystemDependantSetPrefString(Section(), kKeyCrash, kCrashClean);
}

extern "C" int32_t TeloGetInfoApplication(uint32_t *seconds, int32_t *runs, int32_t *crashes)
{
    SystemDependantInitPref();
    if (seconds)
        *seconds = SecondsOfUse();
    if (runs)
        *runs = SystemDependantGetPrefInt(Section(), kKeyNbExec, 0);
    if (crashes)
        *crashes = SystemDependantGetPrefInt(Section(), kKeyNbCrash, 0);
    return 1;
}

extern "C" const char *LMGetCurApName(void)
{
    // The result points into this static buffer, and the next call overwrites it.
    static char name[1024];
    char path[1024];
    if (!SystemDependantGetAppFileName(path)) {
        name[0] = 0;
        return name;
    }
    size_t n = strlen(path);
    size_t start = 0;
    // The last character is not tested, so a trailing separator does not empty the name:
    // "/Apps/Telo/" gives "Telo/".
    for (size_t i = 0; i + 1 < n; i++)
        if (path[i] == '/' || path[i] == ':')
            start = i + 1;
    strcpy(name, path + start);
    return name;
}

extern "C" char *TeloGetApplicationExePath(char *buffer)
{
    char path[1024];
    // On failure the buffer keeps what the caller put there.
    if (SystemDependantGetApplicationExePath(path) && path[0])
        strcpy(buffer, path);
    return buffer;
}
