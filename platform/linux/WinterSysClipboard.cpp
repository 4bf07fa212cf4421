// The clipboard exchange with other X clients. Text crosses as UTF-8 for
// UTF8_STRING and as Latin-1 for STRING, as the conventions of X have it;
// the scrap keeps it as Mac Roman 'TEXT' and UTF-16 'utxt'. Only CLIPBOARD
// is read: the primary selection is the text last selected anywhere, not
// what the user copied.
//
// Reading never holds up a focus-in: the import sends its request and
// returns, and the pump finishes it when the owner answers. Whoever reads
// the scrap before then waits for that answer (at most a second per
// request), taking only the clipboard's own events off the queue. Text
// larger than one request of the server crosses in INCR pieces, both
// ways. A property this process reads a selection into is emptied before
// each request, so a refused or unanswered request never yields the text
// of an earlier one.
#include "WinterSysClipboard.h"

#include "EncodedStrings.h"
#include "CursorMouse.h"
#include "Memory.h"
#include "Scrap.h"
#include "StoredRecords.h"
#include "TextConversion.h"
#include "TimeManager.h"
#include "WinterSysMDI.h"
#include "WinterSysX11.h"

#include <string.h>
#include <sys/select.h>

namespace {

enum {
    kTagReadText = TELO_FOURCC('w', 's', 'l', '1'),
    kTagOfferedText = TELO_FOURCC('w', 's', 'l', '2'),
    kTagPieces = TELO_FOURCC('w', 's', 'l', '3'),
    kTagSentText = TELO_FOURCC('w', 's', 'l', '4'),
    kTagScrapCopy = TELO_FOURCC('a', 'f', 's', 'c'),
    kWaitTicks = 60,          // per request, and between two INCR pieces
    kAbandonTicks = 5 * 60,   // a reader of our INCR pieces that went quiet
    kMaxSending = 4,          // INCR transfers served at once
    kCharsetUTF8 = 36,        // UTF-8 with LF line ends, as X clients write them
    kCharsetUTF16 = 8,        // the scrap's text, with CR line ends
    kCharsetMacRoman = 2
};
const ResType kText = TELO_FOURCC('T', 'E', 'X', 'T');
const ResType kUnicodeText = TELO_FOURCC('u', 't', 'x', 't');

Atom sClipboard, sUTF8, sTargets, sProperty, sIncr;
Ptr sOffered;             // the text offered while this process owns CLIPBOARD
int32_t sOfferedLength;
volatile uint8_t sArrived; // SelectionNotify seen
Window sWatched;          // the window whose property changes we asked for

// The request under way for CLIPBOARD's text.
struct Reading {
    uint8_t busy;
    uint8_t pieces;    // the owner sends INCR pieces
    uint8_t toScrap;   // the text goes to the scrap (a focus-in's import)
    uint8_t done;      // `text` holds the answer of a reader that waits
    Atom target;
    Atom type;         // of the pieces
    uint32_t since;    // ticks of the request or of the last piece
    int16_t scrapCount; // the scrap's count when the import began
    Handle received;   // the pieces so far
    Ptr text;
};
Reading sIn;

// One reader served in INCR pieces.
struct Sending {
    Window requestor;  // None for a free slot
    Atom property;
    Atom type;
    Ptr data;
    int32_t length, sent;
    uint32_t since;
};
Sending sOut[kMaxSending];

Display *TheDisplay(Window *window)
{
    WinterMDIView view;
    if (!WinterSysGetMDIView(&view) || !view.display)
        return nullptr;
    if (window)
        *window = (Window)view.window;
    return (Display *)view.display;
}

// Latin-1 bytes as UTF-8, in a block of the given tag; null when short of
// memory.
Ptr Latin1ToUTF8(const unsigned char *text, size_t length, ResType tag)
{
    Ptr out = NewPtrMem((int32_t)(2 * length + 1), tag);
    if (!out)
        return nullptr;
    size_t n = 0;
    for (size_t i = 0; i < length; i++) {
        if (text[i] < 0x80) {
            out[n++] = (char)text[i];
        } else {
            out[n++] = (char)(0xC0 | (text[i] >> 6));
            out[n++] = (char)(0x80 | (text[i] & 0x3F));
        }
    }
    out[n] = 0;
    return out;
}

// UTF-8 text as Latin-1: a character Latin-1 lacks becomes '?'. Stray
// bytes that start no character count as one character each.
Ptr UTF8ToLatin1(const char *text, size_t n, size_t *length, ResType tag)
{
    Ptr out = NewPtrMem((int32_t)(n + 1), tag);
    if (!out)
        return nullptr;
    const unsigned char *p = (const unsigned char *)text;
    size_t at = 0;
    for (size_t i = 0; i < n;) {
        unsigned char c = p[i];
        size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        size_t k = 1;
        while (k <= extra && i + k < n && (p[i + k] & 0xC0) == 0x80)
            k++;
        if (c < 0x80)
            out[at++] = (char)c;
        else if (extra == 1 && k == 2 && c <= 0xC3)
            out[at++] = (char)(((c & 0x1F) << 6) | (p[i + 1] & 0x3F));
        else
            out[at++] = '?';
        i += k;
    }
    out[at] = 0;
    *length = at;
    return out;
}

// Bytes of one request's payload the server takes: a larger text goes in
// INCR pieces of this size. The server's own limit, not that of big
// requests, which not every client reads.
int32_t PieceBytes(Display *display)
{
    long words = XMaxRequestSize(display);
    return words > 64 ? (int32_t)(words * 4 - 256) : 4096;
}

// The whole property, deleted once read; its data null when it is absent.
struct Property {
    Atom type;
    int format;
    unsigned long bytes;
    unsigned char *data;
};

Property TakeProperty(Display *display, Window window, Atom property)
{
    Property p = {None, 0, 0, nullptr};
    unsigned long items = 0, after = 0;
    if (XGetWindowProperty(display, window, property, 0, 0x1FFFFFFF, True, AnyPropertyType, &p.type, &p.format,
                           &items, &after, &p.data) != Success) {
        p.data = nullptr;
        p.type = None;
        return p;
    }
    p.bytes = p.format == 8 ? items : 0;
    return p;
}

void ReleaseProperty(Property &p)
{
    if (p.data)
        XFree(p.data);
    p.data = nullptr;
}

// Selection bytes as zero-terminated UTF-8 (tag 'wsl1'), cut at a NUL.
Ptr TextOf(const unsigned char *data, size_t bytes, Atom type)
{
    size_t length = data ? strnlen((const char *)data, bytes) : 0;
    if (type == XA_STRING)
        return Latin1ToUTF8(data, length, kTagReadText);
    Ptr text = NewPtrMem((int32_t)length + 1, kTagReadText);
    if (text) {
        if (length)
            memcpy(text, data, length);
        text[length] = 0;
    }
    return text;
}

// The scrap's text entries replaced by text (none for null).
void StoreInScrap(Ptr text)
{
    TeloPurgeScrap(kText);
    TeloPurgeScrap(kUnicodeText);
    if (!text)
        return;
    int32_t n = (int32_t)strlen(text), units = 0, bytes = 0;
    void *utf16 = ChangeTextEncoding(text, 0, n, kCharsetUTF8, kCharsetUTF16, &units);
    if (utf16) {
        PutScrap(2 * units, kUnicodeText, utf16);
        DisposeEncodedStr(utf16);
    }
    void *roman = ChangeTextEncoding(text, 0, n, kCharsetUTF8, kCharsetMacRoman, &bytes);
    if (roman) {
        PutScrap(bytes, kText, roman);
        DisposeEncodedStr(roman);
    }
}

void ForgetPieces()
{
    if (sIn.received)
        DisposeHandleMem(sIn.received);
    sIn.received = nullptr;
}

// The request ends with text (null for none). An import whose scrap was
// emptied or replaced meanwhile leaves the newer scrap alone.
void Finish(Ptr text)
{
    ForgetPieces();
    sIn.busy = 0;
    if (!sIn.toScrap) {
        sIn.text = text;
        sIn.done = 1;
        return;
    }
    if (InfoScrap()->count == sIn.scrapCount)
        StoreInScrap(text);
    if (text)
        DisposePtrMem(text);
}

void Abandon()
{
    ForgetPieces();
    sIn.busy = 0;
}

// Our own window reports its property changes, for INCR pieces.
void WatchOwnProperty(Display *display, Window window)
{
    if (sWatched == window)
        return;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a))
        return;
    XSelectInput(display, window, a.your_event_mask | PropertyChangeMask);
    sWatched = window;
}

void Ask(Display *display, Window window, Atom target)
{
    XDeleteProperty(display, window, sProperty);
    sArrived = 0;
    XConvertSelection(display, sClipboard, target, sProperty, window, CurrentTime);
    XFlush(display);
    sIn.busy = 1;
    sIn.pieces = 0;
    sIn.target = target;
    sIn.since = TickCount();
}

// A request that gave nothing: STRING after UTF8_STRING, else no text.
void AskNext(Display *display, Window window)
{
    ForgetPieces();
    if (sIn.target == sUTF8 && sUTF8 != None)
        Ask(display, window, XA_STRING);
    else
        Finish(nullptr);
}

// Sends the request for CLIPBOARD's text; this process's own offer is
// taken at once.
void Begin(uint8_t toScrap)
{
    Window window;
    Display *display = TheDisplay(&window);
    sIn.toScrap = toScrap;
    sIn.done = 0;
    sIn.text = nullptr;
    sIn.scrapCount = InfoScrap()->count;
    if (!display) {
        Finish(nullptr);
        return;
    }
    WinterSysInitClipboard();
    Window owner = XGetSelectionOwner(display, sClipboard);
    if (owner == None) {
        Finish(nullptr);
        return;
    }
    if (owner == window && sOffered) {
        Finish(TextOf((const unsigned char *)sOffered, (size_t)sOfferedLength, sUTF8));
        return;
    }
    WatchOwnProperty(display, window);
    Ask(display, window, sUTF8 != None ? sUTF8 : XA_STRING);
}

void Answered(Display *display, Window window, const XSelectionEvent &event)
{
    if (!sIn.busy || sIn.pieces || event.requestor != window || event.selection != sClipboard ||
        event.target != sIn.target)
        return;
    if (event.property == None) {
        AskNext(display, window);
        return;
    }
    Property p = TakeProperty(display, window, event.property);
    if (p.type != None && p.type == sIncr) {
        // Deleting the INCR property (done by the read) asks for the first piece.
        ReleaseProperty(p);
        sIn.received = NewHandleMem(0, kTagPieces);
        if (!sIn.received) {
            Finish(nullptr);
            return;
        }
        sIn.pieces = 1;
        sIn.type = None;
        sIn.since = TickCount();
        return;
    }
    if (p.type == None || p.bytes == 0) {
        ReleaseProperty(p);
        AskNext(display, window);
        return;
    }
    Ptr text = TextOf(p.data, p.bytes, p.type);
    ReleaseProperty(p);
    Finish(text);
}

// One INCR piece arrived; the empty one ends the text.
void PieceArrived(Display *display, Window window)
{
    Property p = TakeProperty(display, window, sProperty);
    if (p.type == None) {
        ReleaseProperty(p);
        return;
    }
    sIn.since = TickCount();
    if (sIn.type == None)
        sIn.type = p.type;
    if (p.bytes == 0) {
        ReleaseProperty(p);
        Ptr text = nullptr;
        int32_t n = GetTailleHandle(sIn.received);
        if (n > 0)
            text = TextOf((const unsigned char *)*sIn.received, (size_t)n, sIn.type);
        else
            text = TextOf(nullptr, 0, sIn.type);
        Finish(text);
        return;
    }
    bool kept = TeloAppendPtrToHandle(p.data, sIn.received, (Size)p.bytes);
    ReleaseProperty(p);
    if (!kept)
        Finish(nullptr);
}

// The reading under way past its time: the next target, else nothing.
void CheckTime(Display *display, Window window)
{
    if (sIn.busy && (int32_t)(TickCount() - sIn.since) >= kWaitTicks) {
        if (sIn.pieces)
            Finish(nullptr);
        else
            AskNext(display, window);
    }
}

void EndSending(Display *display, Sending &s)
{
    Window requestor = s.requestor;
    if (s.data)
        DisposePtrMem(s.data);
    s = Sending{};
    bool other = false;
    for (const Sending &t : sOut)
        other = other || t.requestor == requestor;
    if (requestor != None && !other)
        XSelectInput(display, requestor, NoEventMask);
}

// Readers that stopped taking pieces free their slots.
void DropQuietReaders(Display *display)
{
    for (Sending &s : sOut)
        if (s.requestor != None && (int32_t)(TickCount() - s.since) >= kAbandonTicks)
            EndSending(display, s);
}

// Starts an INCR transfer of data (taken over) to the request's property;
// false when no slot is free.
bool StartSending(Display *display, const XSelectionRequestEvent &request, Atom property, Atom type, Ptr data,
                  int32_t length)
{
    DropQuietReaders(display);
    Sending *slot = nullptr;
    for (Sending &s : sOut)
        if (s.requestor == request.requestor && s.property == property)
            EndSending(display, s);
    for (Sending &s : sOut)
        if (s.requestor == None) {
            slot = &s;
            break;
        }
    if (!slot)
        return false;
    // The reader's deletions of the property ask for each piece.
    XSelectInput(display, request.requestor, PropertyChangeMask);
    long size = length;
    XChangeProperty(display, request.requestor, property, sIncr, 32, PropModeReplace, (unsigned char *)&size, 1);
    *slot = Sending{request.requestor, property, type, data, length, 0, TickCount()};
    return true;
}

void SendNextPiece(Display *display, const XPropertyEvent &event)
{
    for (Sending &s : sOut) {
        if (s.requestor == None || s.requestor != event.window || s.property != event.atom)
            continue;
        int32_t n = s.length - s.sent;
        int32_t most = PieceBytes(display);
        if (n > most)
            n = most;
        XChangeProperty(display, s.requestor, s.property, s.type, 8, PropModeAppend,
                        (unsigned char *)s.data + s.sent, n);
        s.sent += n;
        s.since = TickCount();
        if (n == 0)
            EndSending(display, s);
        XFlush(display);
        return;
    }
}

// The clipboard's own events, taken off the queue by a waiting reader.
Bool IsClipboardEvent(Display *, XEvent *event, XPointer)
{
    return event->type == SelectionNotify || event->type == SelectionRequest || event->type == PropertyNotify;
}

} // namespace

extern "C" {

void WinterSysInitClipboard(void)
{
    Display *display = TheDisplay(nullptr);
    if (!display)
        return;
    if (!sClipboard)
        sClipboard = XInternAtom(display, "CLIPBOARD", False);
    if (!sUTF8)
        sUTF8 = XInternAtom(display, "UTF8_STRING", True);
    if (!sTargets)
        sTargets = XInternAtom(display, "TARGETS", True);
    if (!sProperty)
        sProperty = XInternAtom(display, "TeloClipboard", False);
    if (!sIncr)
        sIncr = XInternAtom(display, "INCR", False);
}

void WinterSysSetClipboard(const char *utf8Text)
{
    Window window;
    Display *display = TheDisplay(&window);
    if (!display)
        return;
    WinterSysInitClipboard();
    size_t n = utf8Text ? strlen(utf8Text) : 0;
    Ptr copy = NewPtrMem((int32_t)n + 1, kTagOfferedText);
    if (!copy)
        return;
    if (n)
        memcpy(copy, utf8Text, n);
    copy[n] = 0;
    if (sOffered)
        DisposePtrMem(sOffered);
    sOffered = copy;
    sOfferedLength = (int32_t)n;
    XSetSelectionOwner(display, sClipboard, window, CurrentTime);
    XFlush(display);
}

Ptr WinterSysGetClipboard(void)
{
    WinterSysFinishClipboardImport();
    Begin(0);
    WinterSysFinishClipboardImport();
    Ptr text = sIn.done ? sIn.text : nullptr;
    sIn.done = 0;
    sIn.text = nullptr;
    return text;
}

void WinterSysFinishClipboardImport(void)
{
    Window window;
    Display *display = TheDisplay(&window);
    if (!sIn.busy)
        return;
    if (!display || (sIn.toScrap && InfoScrap()->count != sIn.scrapCount)) {
        Abandon();
        return;
    }
    int fd = ConnectionNumber(display);
    while (sIn.busy) {
        XEvent event;
        if (XCheckIfEvent(display, &event, IsClipboardEvent, nullptr)) {
            if (event.type == SelectionNotify)
                WinterSysProcessSelectionNotify(&event);
            else if (event.type == SelectionRequest)
                WinterSysProcessSelectionRequest(&event);
            else
                WinterSysProcessPropertyNotify(&event);
            continue;
        }
        CheckTime(display, window);
        if (!sIn.busy)
            break;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        struct timeval pause = {0, 10000};
        select(fd + 1, &readable, nullptr, nullptr, &pause);
    }
}

void WinterSysDisposeStrClipboard(Ptr text)
{
    if (text)
        DisposePtrMem(text);
}

void WinterSysCallbackSelectionNotify(void) { sArrived = 1; }

void WinterSysProcessSelectionNotify(void *event)
{
    WinterSysCallbackSelectionNotify();
    Window window;
    Display *display = TheDisplay(&window);
    if (display && event)
        Answered(display, window, ((XEvent *)event)->xselection);
}

void WinterSysProcessPropertyNotify(void *event)
{
    Window window;
    Display *display = TheDisplay(&window);
    if (!display || !event)
        return;
    const XPropertyEvent &change = ((XEvent *)event)->xproperty;
    if (change.state == PropertyDelete)
        SendNextPiece(display, change);
    else if (sIn.busy && sIn.pieces && change.window == window && change.atom == sProperty)
        PieceArrived(display, window);
}

void WaitClipDataReady(int32_t ticks)
{
    Display *display = TheDisplay(nullptr);
    if (display)
        XFlush(display);
    uint32_t start = TickCount();
    while (!sArrived && (int32_t)(TickCount() - start) < ticks) {
        Button();
        if (!sArrived)
            Delay(1, nullptr);
    }
}

void WinterSysProcessSelectionRequest(void *event)
{
    Window window;
    Display *display = TheDisplay(&window);
    if (!display || !event)
        return;
    WinterSysInitClipboard();
    const XSelectionRequestEvent &request = ((XEvent *)event)->xselectionrequest;
    // Clients of old conventions name no property: the target stands for it.
    Atom property = request.property != None ? request.property : request.target;
    XEvent reply = {};
    reply.xselection.type = SelectionNotify;
    reply.xselection.serial = request.serial;
    reply.xselection.send_event = True;
    reply.xselection.display = display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    if (request.selection == sClipboard && sOffered) {
        Ptr bytes = nullptr; // what goes out, as a block of its own for a transfer in pieces
        size_t length = 0;
        if (request.target == sTargets && sTargets != None) {
            Atom list[2] = {XA_STRING, sUTF8};
            XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            (unsigned char *)list, sUTF8 != None ? 2 : 1);
            reply.xselection.property = property;
        } else if (request.target == sUTF8 && sUTF8 != None) {
            length = (size_t)sOfferedLength;
            if ((bytes = NewPtrMem((int32_t)length + 1, kTagSentText)) != nullptr)
                memcpy(bytes, sOffered, length + 1);
        } else if (request.target == XA_STRING) {
            bytes = UTF8ToLatin1(sOffered, (size_t)sOfferedLength, &length, kTagSentText);
        }
        if (bytes) {
            if ((int32_t)length <= PieceBytes(display) || request.requestor == window) {
                XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                                (unsigned char *)bytes, (int)length);
                DisposePtrMem(bytes);
                reply.xselection.property = property;
            } else if (StartSending(display, request, property, request.target, bytes, (int32_t)length)) {
                reply.xselection.property = property;
            } else {
                DisposePtrMem(bytes);
            }
        }
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

void SystemDependantCvtScrapToTelo(void)
{
    // A request still under way already reads the current clipboard.
    if (sIn.busy && (int32_t)(TickCount() - sIn.since) < kWaitTicks)
        return;
    Abandon();
    Begin(1);
}

// The scrap's CR line ends go out as LF.
void SystemDependantCvtScrapFromTelo(void)
{
    // An import still under way: the scrap holds the text from before it,
    // which must not take the clipboard from its owner. A scrap the user
    // filled meanwhile goes out.
    if (sIn.busy && sIn.toScrap) {
        bool unchanged = InfoScrap()->count == sIn.scrapCount;
        Abandon();
        if (unchanged)
            return;
    }
    Handle h = NewHandleMem(0, kTagScrapCopy);
    if (!h)
        return;
    int32_t offset = 0;
    int32_t length = GetScrap(h, kUnicodeText, &offset);
    void *utf8 = nullptr;
    int32_t produced = 0;
    if (length > 0) {
        RetailleHandle(h, length + 2);
        if (GetTailleHandle(h) == length + 2) {
            (*h)[length] = (*h)[length + 1] = 0;
            utf8 = ChangeTextEncoding(*h, 0, (length + 2) / 2, kCharsetUTF16, kCharsetUTF8, &produced);
        }
    } else {
        length = GetScrap(h, kText, &offset);
        if (length < 0) {
            DisposeHandleMem(h);
            return;
        }
        utf8 = length > 0 ? ChangeTextEncoding(*h, 0, length, kCharsetMacRoman, kCharsetUTF8, &produced) : nullptr;
    }
    char *text = (char *)NewPtrMemClear(produced + 1, kTagOfferedText);
    if (text) {
        if (utf8)
            memcpy(text, utf8, (size_t)produced);
        WinterSysSetClipboard(text);
        DisposePtrMem(text);
    }
    if (utf8)
        DisposeEncodedStr(utf8);
    DisposeHandleMem(h);
}

void SystemDependantEmptySystemScrap(void) {}

} // extern "C"
