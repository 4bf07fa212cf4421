// The pump reads the pointer state on every pass and posts a mouse event
// for each button that changed. X button events fill the gaps the polling
// leaves: a release posts its mouse-up at once, and a press and release
// that both fell between two passes still post a mouse-down at the press's
// place and a mouse-up at the release's. A change the polling sees first
// is posted where its X event, already queued, says it happened. Keys go through the keyboard model; focus
// changes exchange the clipboard.
#include "WinterSysEvents.h"

#include "BackingScale.h"
#include "DirtyRects.h"
#include "CursorMouse.h"
#include "Events.h"
#include "MenuTracking.h"
#include "QuickDraw.h"
#include "SoundManager.h"
#include "TimeManager.h"
#include "PhysicalWindows.h"
#include "WinterSysClipboard.h"
#include "WinterSysCrash.h"
#include "WinterSysDnD.h"
#include "WinterSysDrawArea.h"
#include "WinterSysKeyboard.h"
#include "WinterSysMDI.h"
#include "WinterSysMainScroll.h"
#include "WinterSysStartup.h"
#include "WinterSysTimer.h"
#include "WinterSysX11.h"

#include <stdio.h>
#include <string.h>
#include <sys/select.h>

namespace {

enum { kMouseDown = 1, kMouseUp = 2, kKeyDown = 3, kKeyUp = 4, kOSEvent = 15 };
enum : uint32_t { kResumeMessage = 0x01000001, kSuspendMessage = 0x01000000 };

uint8_t sActive;
uint16_t sButtons;
// The button (1 primary, 2 secondary) of the last press posted.
uint16_t sLastPressButton;
// Buttons whose X press arrived while the polled state had them up, and
// where (points).
uint16_t sPendingPresses;
Point sPendingWhere[2];
// Presses and releases already posted from the polled state whose X
// events have not come yet, per button, and when the last was posted. A
// window manager that holds the pointer (click to focus) replays the press
// to the window late, possibly after the polled state has shown the whole
// click: those events must not post the click a second time.
uint8_t sPolledDowns[2], sPolledUps[2];
uint64_t sPolledDownAt[2], sPolledUpAt[2];
// X events come at most this long after the polled state showed them.
const uint64_t kPolledEventWaitMs = 3000;
int32_t sWheel;
XComposeStatus sCompose;
Atom sProtocols, sDeleteWindow;
int32_t sXErrors;
int16_t sImeH, sImeV;
uint8_t sImeStyle[20];

int XErrorLogger(Display *display, XErrorEvent *error)
{
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    fprintf(stderr, "X error: %s (request %d, resource 0x%lx); going on\n", text, error->request_code,
            error->resourceid);
    sXErrors++;
    return 0;
}

bool View(WinterMDIView &view) { return WinterSysGetMDIView(&view) && view.display; }

int32_t ToPoints(int32_t pixels) { return pixels * 100 / TeloGetInterfaceScalePercent(); }

void DrainSound()
{
    OSErr result;
    while (TeloTraiteQueueSnd(&result)) {
    }
}

// The server's last answer on the pointer. It stands while no button is
// held, no event came in since (the window hears of every move, through
// one motion hint a query, and of the pointer's leaving and coming back),
// and it is younger than a second; otherwise the server is asked again. A
// held button is always asked for: drags poll without pumping.
struct PointerAnswer {
    bool known;
    Window window;
    int x, y;
    unsigned int mask;
    uint64_t at;
};
PointerAnswer sPointer;
const uint64_t kPointerAnswerMs = 1000;
const unsigned int kAnyButtonMask = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

void ForgetPointerAnswer() { sPointer.known = false; }

// Whether the server sent anything since the last look. The socket is read
// at most once a few milliseconds: one loop turn asks for the pointer many
// times, and a polling loop still hears of a move within that time.
const uint64_t kSocketLookMs = 4;
uint64_t sSocketLookAt;

bool NothingQueued(Display *display, uint64_t now)
{
    if (now - sSocketLookAt < kSocketLookMs)
        return XEventsQueued(display, QueuedAlready) == 0;
    sSocketLookAt = now;
    return XEventsQueued(display, QueuedAfterReading) == 0;
}

bool QueryPointer(const WinterMDIView &view, int *x, int *y, unsigned int *mask)
{
    Display *display = (Display *)view.display;
    const uint64_t now = SystemDependantGetTickCountMs();
    if (sPointer.known && sPointer.window == (Window)view.window && !(sPointer.mask & kAnyButtonMask) &&
        now - sPointer.at < kPointerAnswerMs && NothingQueued(display, now)) {
        *x = sPointer.x;
        *y = sPointer.y;
        *mask = sPointer.mask;
        return true;
    }
    Window root, child;
    int rootX, rootY;
    sPointer.known = false;
    if (!XQueryPointer(display, (Window)view.window, &root, &child, &rootX, &rootY, x, y, mask))
        return false;
    sPointer = PointerAnswer{true, (Window)view.window, *x, *y, *mask, now};
    return true;
}

// The pointer in main-window points and its buttons (bit 0 primary, bit 1
// secondary), after the main scroll bars took their clicks.
uint16_t ReadPointer(const WinterMDIView &view, Point *where, unsigned int *keys = nullptr)
{
    int x, y;
    unsigned int mask = 0;
    if (!QueryPointer(view, &x, &y, &mask))
        return 0;
    if (keys)
        *keys = mask;
    int32_t px = ToPoints(x), py = ToPoints(y);
    uint32_t buttons = mask;
    WinterSysManageClickInMainScroll(&px, &py, &buttons);
    if (where)
        *where = Point{(int16_t)py, (int16_t)px};
    return (uint16_t)(((buttons & Button1Mask) ? 1 : 0) | ((buttons & (Button2Mask | Button3Mask)) ? 2 : 0));
}

void ForgetPolledButtons()
{
    for (int i = 0; i < 2; i++)
        sPolledDowns[i] = sPolledUps[i] = 0;
}

// Takes one press (or release) the polled state already posted for the X
// event now come; false when there is none, or only one so old that its
// own event went elsewhere.
bool TakePolled(uint8_t *count, uint64_t at)
{
    if (*count && SystemDependantGetTickCountMs() - at > kPolledEventWaitMs)
        *count = 0;
    if (!*count)
        return false;
    (*count)--;
    return true;
}

// The toolbox bit of an X button: 1 primary, 2 secondary, 0 others.
uint16_t ButtonBit(unsigned int button)
{
    if (button == Button1)
        return 1;
    if (button == Button2 || button == Button3)
        return 2;
    return 0;
}

// The place (main-window points) of the first X press or release of this
// button still in the queue; false when none is. The pointer query just
// made was a round trip, so an event the server made before answering it
// is queued already: a quick hand may have moved the pointer on since, and
// the click belongs where the button went down or up, not where the
// pointer is now.
struct QueuedButton {
    Window window;
    int type;
    uint16_t bit;
    bool found;
    Point where;
};

Bool NoteQueuedButton(Display *, XEvent *event, XPointer arg)
{
    QueuedButton *q = (QueuedButton *)arg;
    if (!q->found && event->type == q->type && event->xbutton.window == q->window &&
        ButtonBit(event->xbutton.button) == q->bit) {
        q->found = true;
        q->where = Point{(int16_t)ToPoints(event->xbutton.y), (int16_t)ToPoints(event->xbutton.x)};
    }
    return False; // only looked at: the event is dispatched in its turn
}

bool QueuedButtonPlace(const WinterMDIView &view, int type, uint16_t bit, Point *where)
{
    QueuedButton q = {(Window)view.window, type, bit, false, {}};
    XEvent unused;
    XCheckIfEvent((Display *)view.display, &unused, NoteQueuedButton, (XPointer)&q);
    if (q.found)
        *where = q.where;
    return q.found;
}

void PostAt(Point where, uint16_t what);

void PostButtonChanges(const WinterMDIView &view, uint16_t now)
{
    for (int bit = 0; bit < 2; bit++) {
        uint16_t m = (uint16_t)(1 << bit);
        if ((now & m) == (sButtons & m))
            continue;
        const uint64_t t = SystemDependantGetTickCountMs();
        if (now & m) {
            // A pending press is the X press itself, already taken.
            if (!(sPendingPresses & m) && sPolledDowns[bit] < 255) {
                sPolledDowns[bit]++;
                sPolledDownAt[bit] = t;
            }
            sLastPressButton = m;
            Point where;
            if (QueuedButtonPlace(view, ButtonPress, m, &where))
                PostAt(where, kMouseDown);
            else
                PostEvent(kMouseDown, 0);
        } else {
            if (sPolledUps[bit] < 255) {
                sPolledUps[bit]++;
                sPolledUpAt[bit] = t;
            }
            Point where;
            if (QueuedButtonPlace(view, ButtonRelease, m, &where))
                PostAt(where, kMouseUp);
            else
                PostEvent(kMouseUp, 0);
        }
    }
    sButtons = now;
    sPendingPresses &= (uint16_t)~now;
}


bool InMainScrollBar(int32_t x, int32_t y)
{
    for (int16_t bar = 0; bar < 2; bar++) {
        Rect r;
        if (WinterSysIsMDIScrollShown(bar, &r) && x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    }
    return false;
}

void PostAt(Point where, uint16_t what)
{
    Point saved = TeloWindowsPosMouse;
    TeloSetMousePos(&where, false);
    PostEvent(what, 0);
    TeloSetMousePos(&saved, false);
}

void HandleButton(const XButtonEvent &event)
{
    uint16_t bit = ButtonBit(event.button);
    if (!bit || !sActive)
        return;
    int index = bit == 1 ? 0 : 1;
    if (event.type == ButtonPress) {
        if (TakePolled(&sPolledDowns[index], sPolledDownAt[index]))
            return;
        int32_t x = ToPoints(event.x), y = ToPoints(event.y);
        if (!(sButtons & bit) && !InMainScrollBar(x, y)) {
            sPendingPresses |= bit;
            sPendingWhere[index] = Point{(int16_t)y, (int16_t)x};
        }
        return;
    }
    if (TakePolled(&sPolledUps[index], sPolledUpAt[index])) {
        sPendingPresses &= (uint16_t)~bit;
        return;
    }
    // Up where it was released: the pointer may have moved since the last
    // poll, and after it.
    const Point released = {(int16_t)ToPoints(event.y), (int16_t)ToPoints(event.x)};
    if (sButtons & bit) {
        sButtons &= (uint16_t)~bit;
        PostAt(released, kMouseUp);
    } else if (sPendingPresses & bit) {
        // The whole click fell between two polls. The last poll saw the
        // pointer before the press, perhaps before the move that brought
        // it here: the pointer now stands where the button came up, and a
        // tracking loop the press starts (a list's drag selection) reads
        // it from there, not from its place before the click.
        sLastPressButton = bit;
        PostAt(sPendingWhere[index], kMouseDown);
        PostAt(released, kMouseUp);
        Point now = released;
        TeloSetMousePos(&now, false);
    }
    sPendingPresses &= (uint16_t)~bit;
}

// A press or release seen by polling is posted before the key events
// still queued behind it: Shift pressed just before a click would reach
// the program after the click. The modifier keys the server holds down at
// the poll are taken first, so the button event carries them.
void TakeModifierKeys(unsigned int keys)
{
    const uint16_t held = WinterSysGetModifiers();
    const uint16_t shifts = kWinterShiftKey | kWinterRightShiftKey;
    if ((keys & ShiftMask) && !(held & shifts))
        WinterSysSetModifiers(kWinterShiftKey);
    else if (!(keys & ShiftMask) && (held & shifts))
        WinterSysResetModifiers(shifts);
    const struct {
        unsigned int mask;
        uint16_t bit;
    } others[] = {{ControlMask, kWinterCmdKey}, {Mod1Mask, kWinterOptionKey}};
    for (const auto &o : others) {
        if ((keys & o.mask) && !(held & o.bit))
            WinterSysSetModifiers(o.bit);
        else if (!(keys & o.mask) && (held & o.bit))
            WinterSysResetModifiers(o.bit);
    }
}

void PollPointer(const WinterMDIView *view)
{
    if (!sActive || !view) {
        sPendingPresses = 0;
        ForgetPolledButtons();
        if (sButtons) {
            for (int bit = 0; bit < 2; bit++)
                if (sButtons & (1 << bit))
                    PostEvent(kMouseUp, 0);
            sButtons = 0;
        }
        return;
    }
    Point where = TeloWindowsPosMouse;
    unsigned int keys = 0;
    uint16_t buttons = ReadPointer(*view, &where, &keys);
    TeloSetMousePos(&where, false);
    if (buttons != sButtons)
        TakeModifierKeys(keys);
    PostButtonChanges(*view, buttons);
    if (sWheel) {
        TeloProcessWheelMouse((int16_t)sWheel);
        sWheel = 0;
    }
    TeloGereCursorWindows();
}

// Alt with a menu title's letter clicks that menu's title.
bool ClickMenuShortcut(uint8_t character)
{
    Rect title;
    if (!TeloRechercheRaccourciMenuBar((char)character, &title))
        return false;
    Point saved = TeloWindowsPosMouse;
    Point centre = {(int16_t)((title.top + title.bottom) / 2 + TeloMenuBarGrafPort.globalPosition.v),
                    (int16_t)((title.left + title.right) / 2 + TeloMenuBarGrafPort.globalPosition.h)};
    TeloSetMousePos(&centre, false);
    sLastPressButton = 1;
    PostEvent(kMouseDown, 0);
    PostEvent(kMouseUp, 0);
    TeloSetMousePos(&saved, false);
    return true;
}

void HandleKey(XKeyEvent *event)
{
    bool down = event->type == KeyPress;
    char text[256];
    KeySym keysym = 0;
    int n = XLookupString(event, text, 255, &keysym, &sCompose);
    text[n > 0 ? n : 0] = 0;
    WIUpdateKeyMap((int32_t)keysym, down);
    if (uint16_t modifier = WinterSysModifierOfKeysym((int32_t)keysym)) {
        if (down)
            WinterSysSetModifiers(modifier);
        else
            WinterSysResetModifiers(modifier);
        return;
    }
    uint8_t first = (uint8_t)text[0];
    int32_t character = first;
    uint16_t modifiers = WinterSysGetModifiers();
    if (((modifiers & kWinterCmdKey) && keysym >= 'A' && keysym <= 'Z') ||
        (keysym >= 'a' && keysym <= 'z' && first >= 1 && first <= 26))
        character = (int32_t)keysym;
    uint32_t message = WinterSysCvtKeyEvent((int32_t)event->keycode, (int32_t)keysym, character, down);
    if (!message)
        return;
    uint8_t c = (uint8_t)message;
    if (!down) {
        if (c)
            PostEvent(kKeyUp, message);
        return;
    }
    if (modifiers == kWinterOptionKey) {
        if (!c || ClickMenuShortcut(c))
            return;
        PostEvent(kKeyDown, message);
        return;
    }
    if (c)
        PostEvent(kKeyDown, message);
}

void GainFocus(Display *display)
{
    WIUpdateKeyMap(-1, 0);
    sActive = 1;
    SystemDependantSetFocus(nullptr);
    SystemDependantCvtScrapToTelo();
    PostEvent(kOSEvent, kResumeMessage);
    char keys[32];
    XQueryKeymap(display, keys);
    static const KeySym kModifierKeys[] = {XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Control_R,
                                           XK_Caps_Lock, XK_Alt_L, XK_Alt_R};
    for (KeySym k : kModifierKeys) {
        KeyCode code = XKeysymToKeycode(display, k);
        if (code && (keys[code >> 3] & (1 << (code & 7))))
            WinterSysSetModifiers(WinterSysModifierOfKeysym((int32_t)k));
    }
}

void LoseFocus()
{
    WIUpdateKeyMap(-1, 0);
    SystemDependantCvtScrapFromTelo();
    PostEvent(kOSEvent, kSuspendMessage);
    sActive = 0;
}

void Dispatch(Display *display, const WinterMDIView &view, XEvent &event)
{
    switch (event.type) {
    case KeyPress:
    case KeyRelease:
        HandleKey(&event.xkey);
        break;
    case ButtonPress:
        if (event.xbutton.button == Button4)
            sWheel--;
        else if (event.xbutton.button == Button5)
            sWheel++;
        else
            HandleButton(event.xbutton);
        break;
    case ButtonRelease:
        HandleButton(event.xbutton);
        break;
    case FocusIn:
        if (event.xfocus.detail != NotifyPointer)
            GainFocus(display);
        break;
    case FocusOut:
        if (event.xfocus.detail != NotifyPointer)
            LoseFocus();
        break;
    case Expose: {
        // One point more on each side: exposed pixels may cut points.
        int32_t x = ToPoints(event.xexpose.x), y = ToPoints(event.xexpose.y);
        WinterSysTransferMDIAreaToView(x, y, ToPoints(event.xexpose.width) + 2, ToPoints(event.xexpose.height) + 2);
        WinterSysDrawMainScrollBar(1);
        WinterSysDrawMainScrollBar(0);
        break;
    }
    case ConfigureNotify: {
        if (event.xconfigure.window != (Window)view.window)
            break;
        while (XCheckTypedWindowEvent(display, (Window)view.window, ConfigureNotify, &event)) {
        }
        // Points as the main window's content size counts them, so the
        // frame never reaches past the window.
        TeloResizeFrame((int16_t)ToPoints(event.xconfigure.width), (int16_t)ToPoints(event.xconfigure.height));
        break;
    }
    case SelectionRequest:
        WinterSysProcessSelectionRequest(&event);
        break;
    case SelectionNotify:
        WinterSysProcessSelectionNotify(&event);
        break;
    case PropertyNotify:
        WinterSysProcessPropertyNotify(&event);
        break;
    case ClientMessage:
        if (event.xclient.message_type == sProtocols && (Atom)event.xclient.data.l[0] == sDeleteWindow) {
            uint32_t now = TeloGetLastTickCountEvent();
            TeloPostPseudoEvent(kKeyDown, 'Q', kWinterCmdKey, now, &TeloWindowsPosMouse);
            TeloPostPseudoEvent(kKeyUp, 'Q', kWinterCmdKey, now, &TeloWindowsPosMouse);
        } else {
            WinterSysProcessDnDEvt(&event);
        }
        break;
    default:
        break;
    }
}

} // namespace

extern "C" {

uint8_t TeloIsProcessWindowMessages = 1;

void WinterSysInitMDICloseEvt(void)
{
    WinterMDIView view;
    if (!View(view))
        return;
    Display *display = (Display *)view.display;
    XSetErrorHandler(XErrorLogger);
    sProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    sDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, (Window)view.window, &sDeleteWindow, 1);
}

int32_t WinterSysDoEvent(void)
{
    WinterSysCheckEndingSignal();
    WinterMDIView view;
    bool haveView = View(view);
    PollPointer(haveView ? &view : nullptr);
    if (!TeloIsProcessWindowMessages) {
        DrainSound();
        return 0;
    }
    WinterSysCheckIPCQueue();
    TeloUpdateDirtyWindows();
    if (!haveView) {
        DrainSound();
        return 0;
    }
    Display *display = (Display *)view.display;
    int32_t took = 0;
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        took = 1;
        ForgetPointerAnswer();
        Dispatch(display, view, event);
    }
    DrainSound();
    return took;
}

int32_t SystemDependantDoEvent(int32_t) { return WinterSysDoEvent(); }

static int sWakeFds[kWinterSysWakeSlots] = {-1, -1, -1, -1};
static int32_t sWoken;

void WinterSysSetWakeFd(int32_t slot, int32_t fd)
{
    if (slot >= 0 && slot < kWinterSysWakeSlots)
        sWakeFds[slot] = fd >= 0 && fd < FD_SETSIZE ? fd : -1;
}

int32_t WinterSysGetWakeFd(int32_t slot)
{
    return slot >= 0 && slot < kWinterSysWakeSlots ? sWakeFds[slot] : -1;
}

int32_t WinterSysTakeWake(void)
{
    const int32_t woken = sWoken;
    sWoken = 0;
    return woken;
}

void WinterSysWaitAndDoEvent(int32_t ticks)
{
    if (!TeloIsProcessWindowMessages)
        return;
    WinterSysCheckIPCQueue();
    WinterMDIView view;
    if (!View(view) || XPending((Display *)view.display)) {
        WinterSysDoEvent();
        return;
    }
    int64_t micros = (int64_t)ticks * 1000000 / 60;
    if (micros < 0)
        micros = 0;
    int fd = ConnectionNumber((Display *)view.display);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    // A signal asking the program to end wakes the wait too.
    const int ending = WinterSysEndingSignalFd();
    if (ending >= 0 && ending < FD_SETSIZE)
        FD_SET(ending, &readable);
    int top = ending > fd && ending < FD_SETSIZE ? ending : fd;
    for (int wake : sWakeFds)
        if (wake >= 0) {
            FD_SET(wake, &readable);
            if (wake > top)
                top = wake;
        }
    struct timeval timeout = {(time_t)(micros / 1000000), (suseconds_t)(micros % 1000000)};
    if (select(top + 1, &readable, nullptr, nullptr, &timeout) != 0) {
        for (int wake : sWakeFds)
            if (wake >= 0 && FD_ISSET(wake, &readable))
                sWoken = 1;
        WinterSysDoEvent();
    }
}

void SystemDependantWaitAndDoEvent(int32_t ticks) { WinterSysWaitAndDoEvent(ticks); }

int16_t WinterSysGetLastPressButton(void) { return (int16_t)sLastPressButton; }

int16_t WinterSysGetMouseButton(void)
{
    WinterMDIView view;
    if (!sActive || !View(view))
        return 0;
    return (int16_t)ReadPointer(view, nullptr);
}

Point WinterSysGetMousePos(Point *out)
{
    if (out)
        *out = TeloWindowsPosMouse;
    return TeloWindowsPosMouse;
}

void WinterSysSetApplActive(Boolean active) { sActive = active ? 1 : 0; }
Boolean WinterSysIsApplActive(void) { return sActive; }
uint32_t WinterSysGetAutoKey(void) { return 0xFFFFFFFFu; }
uint32_t SystemDependantGetAutoKey(int32_t) { return WinterSysGetAutoKey(); }
void *WinterSysInternalGetFrameProc(void) { return nullptr; }

void SystemDependantIMESetPosition(int16_t h, int16_t v, const void *style)
{
    sImeH = h;
    sImeV = v;
    if (style)
        memcpy(sImeStyle, style, sizeof sImeStyle);
    else
        memset(sImeStyle, 0, sizeof sImeStyle);
}

void SystemDependantIMEGetPosition(int16_t *hOut, int16_t *vOut, void *styleOut)
{
    if (hOut)
        *hOut = sImeH;
    if (vOut)
        *vOut = sImeV;
    if (styleOut)
        memcpy(styleOut, sImeStyle, sizeof sImeStyle);
}

int32_t WinterSysGetXErrorCount(void) { return sXErrors; }

} // extern "C"
