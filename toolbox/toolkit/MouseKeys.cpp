// Mouse, keyboard and small resource calls. The keyboard state here is fed
// by telo_traite_scan on platforms that deliver raw scan codes; the X11
// layer posts its key events itself and answers GetKeys from its own key
// map. Standard cursors are records made once and never freed, marked so
// that the cursor setter hands them to the platform by number. Main thread.
#include "MouseKeys.h"

#include <string.h>
#include <strings.h>

#include "Events.h"
#include "EventWait.h"
#include "Accessors.h"
#include "ColorCursors.h"
#include "CursorMouse.h"
#include "EventTargets.h"
#include "QuickDraw.h"
#include "WinterSysEvents.h"
#include "PluginInstances.h"
#include "Memory.h"
#include "Resources.h"
#include "TimeManager.h"
#include "UnicodeInput.h"

// Platform answers supplied by the X11 input layer; without it no key is
// down and every cursor is its own closest match.
extern "C" {
void SystemDependantGetKeyMap(uint8_t *out16) __attribute__((weak));
int16_t SystemDependantGetClosestCursor(int16_t id) __attribute__((weak));
}

enum {
    kFirstModifierKey = 55,
    kLastModifierKey = 60,
    kNoKey = 255,
    kKeyCodeMask = 0x7F,
    kKeyReleaseBit = 0x80,
    kDoubleClickSlop = 9,
    kStandardCursorIdOffset = 16 // 16-bit word index of the id after the image
};

static const ResType kPatType = TELO_FOURCC('P', 'A', 'T', ' ');
static const ResType kPatListType = TELO_FOURCC('P', 'A', 'T', '#');
static const ResType kPictType = TELO_FOURCC('P', 'I', 'C', 'T');
static const ResType kCursType = TELO_FOURCC('C', 'U', 'R', 'S');
static const OSType kTagStandardCursor = TELO_FOURCC('A', 'c', 'u', '1');

extern "C" {

uint8_t telo_KeyMap[16];
uint16_t ModifierKey;
uint16_t AsciiKey;
uint16_t ScanKey = kNoKey;
uint16_t AutoKeyFlag;
TeloHookScanProc HookScan;

} // extern "C"

static Handle sStandardCursors[kStandardCursorCount];

static bool KeyDown(int k) { return (telo_KeyMap[k >> 3] >> (k & 7)) & 1; }

static Handle StandardCursor(int16_t id)
{
    if (!sStandardCursors[id]) {
        Handle h = NewHandleMemClear(sizeof(Cursor), kTagStandardCursor);
        if (!h)
            return nullptr;
        uint8_t *c = (uint8_t *)*h;
        uint32_t marker = (uint32_t)kStandardCursorMarker;
        memcpy(c, &marker, sizeof marker);
        uint16_t id16 = (uint16_t)id;
        memcpy(c + 2 * kStandardCursorIdOffset, &id16, sizeof id16);
        sStandardCursors[id] = h;
    }
    return sStandardCursors[id];
}

// A layout holds its version, 256 table indexes, a table count, that many
// tables of 128 characters and its dead keys; a shorter one translates
// nothing.
static bool LayoutIsWhole(Handle layout)
{
    return layout && *layout && TeloKCHRIsWhole(*layout, GetHandleSize(layout));
}

static int32_t Translate(uint16_t keycode)
{
    if (!LayoutIsWhole(telo_Kchr))
        return 0;
    return KeyTrans(*telo_Kchr, keycode, &telo_KeyState.deadKeyState);
}

extern "C" {

void GetMouse(Point *pt)
{
    if (!pt)
        return;
    pt->h = pt->v = 0;
    (vect_mouse ? vect_mouse : lit_mouse)(pt);
    GlobalToLocal(pt);
}

Boolean StillDown(void)
{
    // Inside a plug-in host the host's own loop must not be re-entered
    // from a tracking loop.
    if (TeloIsPlugin())
        TeloIsProcessWindowMessages = 0;
    if (!Button())
        return false;
    EventRecord e;
    return !EventAvail(mUpMask, &e);
}

Boolean TeloWaitDoubleClick(void)
{
    uint32_t deadline = TickCount() + (uint32_t)GetDblTime();
    Point first;
    GetMouse(&first);
    int state = Button() ? 0 : 1;
    for (;;) {
        if (state > 2 || (int32_t)(TickCount() - deadline) >= 0) {
            FlushEvents(mDownMask | mUpMask, 0);
            return state > 2;
        }
        bool down = Button();
        if (state == 0 && down)
            state = 1;
        else if (state == 1 && !down)
            state = 2;
        else if (state == 2 && down)
            state = 3;
        Point now;
        GetMouse(&now);
        int dh = now.h - first.h, dv = now.v - first.v;
        if ((dh < 0 ? -dh : dh) + (dv < 0 ? -dv : dv) >= kDoubleClickSlop)
            return false;
    }
}

void GetKeys(KeyMap keys)
{
    if (!keys)
        return;
    memset(keys, 0, sizeof(KeyMap));
    if (SystemDependantGetKeyMap)
        SystemDependantGetKeyMap((uint8_t *)keys);
}

int32_t KeyTrans(const void *layout, uint16_t keycode, uint32_t *state)
{
    if (!layout)
        return 0;
    return TeloTranslateKeyKCHR(layout, keycode, state);
}

void telo_traite_scan(int16_t scan)
{
    if (HookScan)
        HookScan(scan);
    uint16_t c = (uint16_t)(scan & kKeyCodeMask);
    bool release = (scan & kKeyReleaseBit) != 0;
    if (release)
        telo_KeyMap[c >> 3] &= (uint8_t)~(1u << (c & 7));
    else
        telo_KeyMap[c >> 3] |= (uint8_t)(1u << (c & 7));
    ModifierKey = 0;
    for (int k = kFirstModifierKey; k <= kLastModifierKey; k++)
        if (KeyDown(k))
            ModifierKey |= (uint16_t)(1u << (k - kFirstModifierKey));

    if (release) {
        PostEvent(keyUp, (uint64_t)((ScanKey << 8) | AsciiKey));
        ScanKey = kNoKey;
        telo_KeyState.lastKey = kNoKey;
        AutoKeyFlag = 0;
        return;
    }
    if (c == telo_KeyState.lastKey) {
        uint32_t now = TickCount();
        if (now != telo_KeyState.lastRepeatTick) {
            AutoKeyFlag = AsciiKey != 0;
            telo_KeyState.lastRepeatTick = now;
        } else {
            AutoKeyFlag = 0;
        }
        return;
    }
    ScanKey = c;
    AutoKeyFlag = 0;
    AsciiKey = 0;
    if (telo_Kchr) {
        int32_t t = Translate((uint16_t)((ModifierKey << 8) | c));
        uint16_t ch = (uint16_t)(t & 0xFF), ch2 = (uint16_t)((t >> 16) & 0xFF);
        if (ch) {
            AsciiKey = ch;
            PostEvent(keyDown, (uint64_t)((c << 8) | ch));
            if (ch2) {
                AsciiKey = ch2;
                PostEvent(keyUp, (uint64_t)((c << 8) | ch));
                PostEvent(keyDown, (uint64_t)((c << 8) | ch2));
            }
        }
    }
    telo_KeyState.lastKey = (uint8_t)c;
}

Handle GetPattern(int16_t id) { return GetResource(kPatType, id); }

void GetIndPattern(Pattern *pattern, int16_t listID, int16_t index)
{
    if (!pattern)
        return;
    Handle h = GetResource(kPatListType, listID);
    if (!h || !*h || index < 1)
        return;
    Size size = GetHandleSize(h);
    if (size < 2)
        return;
    const uint8_t *p = (const uint8_t *)*h;
    int32_t count = (p[0] << 8) | p[1];
    if (index > count || 2 + (Size)index * (Size)sizeof(Pattern) > size)
        return;
    memcpy(pattern, p + 2 + (index - 1) * sizeof(Pattern), sizeof(Pattern));
}

Handle GetPicture(int16_t id) { return GetResource(kPictType, id); }

Handle _GetCursor(int16_t id)
{
    if (id < 0 || id >= kStandardCursorCount)
        return GetResource(kCursType, id);
    int16_t k = SystemDependantGetClosestCursor ? SystemDependantGetClosestCursor(id) : id;
    if (k == id)
        return StandardCursor(id);
    Handle h = GetResource(kCursType, k);
    if (!h && k >= 0 && k < kStandardCursorCount)
        h = StandardCursor(k);
    return h;
}

int32_t Random(void)
{
    // Park and Miller's minimal standard generator: seed * 16807 mod
    // (2^31 - 1), in 16-bit halves so no product overflows 32 bits.
    const uint32_t a = 16807, m = 0x7FFFFFFF;
    uint32_t seed = qd.randSeed;
    uint32_t lo = a * (seed & 0xFFFF);
    uint32_t hi = a * (seed >> 16);
    lo += (hi & 0x7FFF) << 16;
    if (lo > m)
        lo = (lo & m) + 1;
    lo += hi >> 15;
    if (lo > m)
        lo = (lo & m) + 1;
    qd.randSeed = lo;
    return (int32_t)lo;
}

char *TeloAddSlashToPath(char *path)
{
    if (!path)
        return path;
    size_t n = strlen(path);
    if (n == 0)
        strcpy(path, "/");
    else if (n > 1 && path[n - 1] != '/')
        strcpy(path + n, "/");
    return path;
}

Boolean TeloIsFileExtension(const char *name, const char *ext)
{
    if (!name || !ext)
        return false;
    size_t n = strlen(name), e = strlen(ext);
    if (n <= e || name[n - e - 1] != '.')
        return false;
    return strcasecmp(name + n - e, ext) == 0;
}

} // extern "C"
