// The XDND target. The type is chosen at XdndEnter by a fixed preference;
// each XdndPosition fetches the data to ask the handlers whether they would
// take it, and XdndDrop fetches it again to deliver it. The exchange
// property is emptied before each request so that an earlier drag's data
// is never taken for the current one.
#include "WinterSysDnD.h"

#include "PhysicalWindows.h"
#include "WindowTracking.h"
#include "TimeManager.h"
#include "WinterSysMDI.h"
#include "WinterSysStartup.h"
#include "WinterSysX11.h"

#include <string.h>
#include <time.h>

namespace {

// kPollMs is in milliseconds and kGiveUpTicks in TickCount units. kFirstRead counts the 32-bit
// units in which XGetWindowProperty measures length, so the first read asks for up to 4096 bytes.
enum { kOpenDocument = 0x15620001, kPollMs = 100, kGiveUpTicks = 119, kFirstRead = 1024 };

// Intern fills this struct as if it were an array starting at aware, so the fields must all stay
// of type Atom and in the order of its names list.
struct Atoms {
    Atom aware, typeList, selection, enter, position, status, leave, drop, finished;
    Atom copy, move, link, ask, privateAction, exchange;
} A;
bool sInterned;
// The type picked at XdndEnter, or None when nothing offered is known. WinterSysDnDDeliver
// requests this type for the position and drop messages that follow.
Atom sChosen;
// Kept from the last XdndPosition because the XdndDrop message carries no coordinates of its own.
Point sLastPosition; // root coordinates

struct TypeScore {
    const char *name;
    int score;
};
const TypeScore kScores[] = {{"STRING", 140},     {"text/uri-list", 100}, {"UTF8_STRING", 80},
                             {"TEXT", 60},        {"text/plain;charset=utf8", 20}, {"text/plain", 10}};

// Returns null while there is no view or no display, and then leaves *window unset, so callers
// must test the result before using the window.
Display *TheDisplay(Window *window)
{
    WinterMDIView view;
    if (!WinterSysGetMDIView(&view) || !view.display)
        return nullptr;
    if (window)
        *window = (Window)view.window;
    return (Display *)view.display;
}

void Intern(Display *display)
{
    if (sInterned)
        return;
    const char *names[] = {"XdndAware",         "XdndTypeList",     "XdndSelection",    "XdndEnter",
                           "XdndPosition",      "XdndStatus",       "XdndLeave",        "XdndDrop",
                           "XdndFinished",      "XdndActionCopy",   "XdndActionMove",   "XdndActionLink",
                           "XdndActionAsk",     "XdndActionPrivate", "XdndTeloExchange"};
    // names[i] goes to the i-th field: names[0] is aware and names[14] is exchange. A name added
    // on one side only shifts the later atoms or writes past the struct.
    Atom *slots = &A.aware;
    for (size_t i = 0; i < sizeof names / sizeof names[0]; i++)
        slots[i] = XInternAtom(display, names[i], False);
    sInterned = true;
}

// Returns 0 for None and for names missing from kScores. The enter handler relies on this to pass
// over empty slots and unknown types.
int ScoreOf(Display *display, Atom atom)
{
    char *name = atom ? XGetAtomName(display, atom) : nullptr;
    if (!name)
        return 0;
    int score = 0;
    for (const TypeScore &t : kScores)
        if (strcmp(t.name, name) == 0)
            score = t.score;
    XFree(name);
    return score;
}

// Reads a whole property, doubling the length asked while bytes remain.
unsigned char *ReadProperty(Display *display, Window window, Atom property, Atom *type, unsigned long *bytes)
{
    // Each round reads again from offset 0 with twice the length, so the block returned is the
    // property from its start and no pieces need joining. The caller releases it with XFree.
    long length = kFirstRead;
    for (;;) {
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, length, False, AnyPropertyType, type, &format, &items,
                               &after, &data) != Success)
            return nullptr;
        // A property that does not exist also ends here: Xlib reports success with type None and
        // no items, which gives 0 bytes. The length limit ends the doubling, and the data read so
        // far is then returned even if more remains.
        if (after == 0 || length > (1L << 24)) {
            // Xlib hands 32-bit items over as longs.
            *bytes = items * (format == 32 ? sizeof(long) : (unsigned long)(format / 8));
            return data;
        }
        if (data)
            XFree(data);
        length *= 2;
    }
}

// The first data item names our window as the sender, as XDND expects. Items 2 and 3 stay zero
// from the initialiser. With NoEventMask the event goes to the client that created the source
// window.
void SendToSource(Display *display, Window source, Atom type, long l1, long l4)
{
    // Without a view of ours there is no window to answer from.
    Window window = None;
    if (!TheDisplay(&window))
        return;
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.display = display;
    e.xclient.window = source;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)window;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[4] = l4;
    XSendEvent(display, source, False, NoEventMask, &e);
    XFlush(display);
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Valid only for characters that IsHex accepts. Setting bit 0x20 folds capitals to small letters,
// so 'F' becomes 'f' and gives 15.
int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

struct DeliveryState {
    WindowRecord *window;
    Point local;
    Boolean testOnly;
    Boolean accepted;
};

// Runs once per item from WinterSysSplitDropData, with a DeliveryState as its context.
void DeliverOne(const char *path, int32_t index, void *context)
{
    DeliveryState &s = *(DeliveryState *)context;
    // In a test the handler answers 0 when it would take the item. One such answer accepts the
    // whole drag, and later refusals do not clear it.
    if (s.testOnly) {
        if (s.window && s.window->dropHandler && s.window->dropHandler(s.window, s.local, index, path, 1, path) == 0)
            s.accepted = true;
        return;
    }
    bool open = teloSettings.dropOpens != 0;
    if (s.window && s.window->dropHandler)
        open = open && s.window->dropHandler(s.window, s.local, index, path, 0, path) != 0;
    if (open)
        WinterSysPostDocument(path, kOpenDocument);
}

} // namespace

extern "C" {

void WinterSysInitDnD(void)
{
    Window window;
    Display *display = TheDisplay(&window);
    if (!display)
        return;
    Intern(display);
    // Held in an Atom, which is a long, because Xlib reads format 32 data as longs whatever their
    // size in memory.
    Atom version = 3;
    XChangeProperty(display, window, A.aware, XA_ATOM, 32, PropModeReplace, (unsigned char *)&version, 1);
}

int32_t WinterSysSplitDropData(const char *data, int32_t length,
                               void (*deliver)(const char *path, int32_t index, void *context), void *context)
{
    // One static buffer serves all items, so deliver must copy a path it wants to keep, and must
    // not call this function again while it still reads the path.
    static char path[kWinterDropItemMax + 1];
    int32_t count = 0, i = 0;
    while (i < length) {
        // The casts to uint8_t make bytes from 128 up, as in UTF-8 names, count as text; as signed
        // chars they would be below 32 and end the item. A run of control bytes such as CR LF is
        // skipped as a whole.
        while (i < length && (uint8_t)data[i] < 32)
            i++;
        int32_t start = i;
        while (i < length && (uint8_t)data[i] >= 32)
            i++;
        int32_t n = i - start;
        if (n == 0 || n > kWinterDropItemMax)
            continue;
        const char *item = data + start;
        if (n >= 7 && memcmp(item, "file://", 7) == 0) {
            item += 7;
            n -= 7;
        } else if (memmem(item, (size_t)n, "://", 3)) {
            continue;
        }
        int32_t out = 0;
        for (int32_t k = 0; k < n; k++) {
            // A "%" without two hex digits after it inside the item is kept as it is, so "50%"
            // stays "50%". With them, "%4a" gives 4 * 16 + 10 = 74, the letter J.
            if (item[k] == '%' && k + 2 < n && IsHex(item[k + 1]) && IsHex(item[k + 2])) {
                path[out++] = (char)(HexValue(item[k + 1]) * 16 + HexValue(item[k + 2]));
                k += 2;
            } else {
                path[out++] = item[k];
            }
        }
        path[out] = 0;
        if (out == 0)
            continue;
        if (deliver)
            deliver(path, count, context);
        // Counts delivered paths only, so skipped items leave no gap in the indexes given to
        // deliver.
        count++;
    }
    return count;
}

Boolean WinterSysDnDDeliver(void *event, unsigned long time, Point position, Boolean testOnly)
{
    Window window;
    Display *display = TheDisplay(&window);
    if (!display || !event || sChosen == None)
        return false;
    Intern(display);
    // Turns root coordinates into coordinates of the main window. Point holds v before h, hence y
    // first.
    if (teloSettings.dropPosition) {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(display, DefaultRootWindow(display), window, position.h, position.v, &x, &y, &child);
        position = Point{(int16_t)y, (int16_t)x};
    }
    XDeleteProperty(display, window, A.exchange);
    // The time comes from the source's message, which ties the request to this drag.
    XConvertSelection(display, A.selection, sChosen, A.exchange, window, (Time)time);
    XFlush(display);
    unsigned char *data = nullptr;
    unsigned long bytes = 0;
    // The property itself is polled instead of waiting for a SelectionNotify event, so the event
    // pump stands still until data arrives or the time is up. The unsigned difference stays right
    // when the tick count wraps.
    uint32_t start = TickCount();
    for (;;) {
        Atom type = None;
        data = ReadProperty(display, window, A.exchange, &type, &bytes);
        if (data && type != None && bytes > 0)
            break;
        if (data)
            XFree(data);
        data = nullptr;
        if (TickCount() - start >= kGiveUpTicks)
            return false;
        struct timespec pause = {0, kPollMs * 1000000L};
        nanosleep(&pause, nullptr);
    }
    DeliveryState state = {};
    state.testOnly = testOnly;
    state.window = TeloGetWindowFromPt(position);
    state.local = position;
    if (state.window)
        TeloWindowGlobalToLocal(state.window, &state.local);
    // With dropOpens set the drag is accepted without asking a handler. This comes after the
    // fetch, so a source that supplies no data is still refused.
    if (testOnly && teloSettings.dropOpens) {
        XFree(data);
        return true;
    }
    WinterSysSplitDropData((const char *)data, (int32_t)bytes, DeliverOne, &state);
    XFree(data);
    return testOnly ? state.accepted : true;
}

void WinterSysProcessDnDEvt(void *event)
{
    Display *display = TheDisplay(nullptr);
    if (!display || !event)
        return;
    Intern(display);
    XClientMessageEvent &m = ((XEvent *)event)->xclient;
    Window source = (Window)m.data.l[0];
    if (m.message_type == A.enter) {
        sChosen = None;
        Atom offered[3] = {(Atom)m.data.l[2], (Atom)m.data.l[3], (Atom)m.data.l[4]};
        Atom *types = offered;
        unsigned long count = 3;
        unsigned char *list = nullptr;
        // Bit 0 says that the source offers more than the three types in the message; the full
        // list is then a property on its window. An unreadable list counts as empty.
        if (m.data.l[1] & 1) {
            Atom type = None;
            unsigned long bytes = 0;
            list = ReadProperty(display, source, A.typeList, &type, &bytes);
            types = (Atom *)list;
            count = list ? bytes / sizeof(long) : 0;
        }
        int best = 0;
        for (unsigned long i = 0; i < count; i++) {
            int score = ScoreOf(display, types[i]);
            // The strict comparison keeps the first of equal scores. Offered UTF8_STRING (80) and
            // text/uri-list (100), the second is chosen; if no type scores, sChosen stays None.
            if (score > best) {
                best = score;
                sChosen = types[i];
            }
        }
        if (list)
            XFree(list);
    } else if (m.message_type == A.position) {
        if (sChosen == None)
            return;
        // The message packs x in the high and y in the low 16 bits: 0x012C00C8 is x 300, y 200,
        // stored as v = 200, h = 300.
        Point where = {(int16_t)(m.data.l[2] & 0xFFFF), (int16_t)((m.data.l[2] >> 16) & 0xFFFF)};
        Boolean accept = WinterSysDnDDeliver(event, (unsigned long)m.data.l[3], where, true);
        SendToSource(display, source, A.status, accept ? 1 : 0, (long)A.copy);
        sLastPosition = where;
    } else if (m.message_type == A.drop) {
        WinterSysDnDDeliver(event, (unsigned long)m.data.l[2], sLastPosition, false);
        SendToSource(display, source, A.finished, 0, 0);
    }
}

void SystemDependantDragAcceptFiles(void *window, Boolean accept)
{
    if (window && window == TeloGetFrameWnd())
        WinterSysDragAcceptFiles(window, accept);
}

// Does nothing: the main window is declared drop-aware by WinterSysInitDnD.
void WinterSysDragAcceptFiles(void *, Boolean) {}

} // extern "C"
