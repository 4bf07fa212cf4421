// The clipboard exchange with other X clients. Text crosses as UTF-8 for
// UTF8_STRING and as Latin-1 for STRING, as the conventions of X have it;
// the scrap keeps it as Mac Roman 'TEXT' and UTF-16 'utxt'. Only CLIPBOARD
// is read: the primary selection is the text last selected anywhere, not
// what the user copied. A property this
// process reads a selection into is emptied before each request, so a
// refused or unanswered request never yields the text of an earlier one.
#include "WinterSysClipboard.h"

#include "EncodedStrings.h"
#include "InputProvisional.h"
#include "Memory.h"
#include "Scrap.h"
#include "StoredRecords.h"
#include "TextConversion.h"
#include "TimeManager.h"
#include "WinterSysMDI.h"
#include "WinterSysX11.h"

#include <string.h>

namespace {

enum {
    kTagReadText = TELO_FOURCC('w', 's', 'l', '1'),
    kTagOfferedText = TELO_FOURCC('w', 's', 'l', '2'),
    kTagScrapCopy = TELO_FOURCC('a', 'f', 's', 'c'),
    kWaitTicks = 60,
    kCharsetUTF8 = 36, // UTF-8 with its line-end bits
    kCharsetUTF16 = 8,
    kCharsetMacRoman = 2,
    kCharsetUTF8Plain = 4
};
const ResType kText = TELO_FOURCC('T', 'E', 'X', 'T');
const ResType kUnicodeText = TELO_FOURCC('u', 't', 'x', 't');

Atom sClipboard, sUTF8, sTargets, sProperty;
Ptr sOffered;             // the text offered while this process owns CLIPBOARD
volatile uint8_t sArrived; // SelectionNotify seen
uint8_t sImporting;       // an import is waiting for its data

Display *TheDisplay(Window *window)
{
    WinterMDIView view;
    if (!WinterSysGetMDIView(&view) || !view.display)
        return nullptr;
    if (window)
        *window = (Window)view.window;
    return (Display *)view.display;
}

// Bytes waiting in the property, -1 when it cannot be read.
long PropertySize(Display *display, Window window)
{
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, sProperty, 0, 0, False, AnyPropertyType, &type, &format, &items, &after,
                           &data) != Success)
        return -1;
    if (data)
        XFree(data);
    return type == None ? -1 : (long)after;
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
Ptr UTF8ToLatin1(const char *text, size_t *length, ResType tag)
{
    size_t n = strlen(text);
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

long Request(Display *display, Window window, Atom selection, Atom target)
{
    if (target == None)
        return -1;
    XDeleteProperty(display, window, sProperty);
    sArrived = 0;
    XConvertSelection(display, selection, target, sProperty, window, CurrentTime);
    WaitClipDataReady(kWaitTicks);
    return PropertySize(display, window);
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
    XSetSelectionOwner(display, sClipboard, window, CurrentTime);
    XFlush(display);
}

Ptr WinterSysGetClipboard(void)
{
    Window window;
    Display *display = TheDisplay(&window);
    if (!display)
        return nullptr;
    WinterSysInitClipboard();
    Atom selection = sClipboard;
    if (XGetSelectionOwner(display, selection) == None)
        return nullptr;
    long size = Request(display, window, selection, sUTF8);
    if (size <= 0)
        size = Request(display, window, selection, XA_STRING);
    if (size <= 0)
        return nullptr;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, sProperty, 0, size, False, AnyPropertyType, &type, &format, &items, &after,
                           &data) != Success || !data)
        return nullptr;
    size_t bytes = items * (size_t)(format / 8);
    size_t length = strnlen((const char *)data, bytes);
    Ptr text = nullptr;
    if (type == XA_STRING) {
        text = Latin1ToUTF8(data, length, kTagReadText);
    } else if ((text = NewPtrMem((int32_t)length + 1, kTagReadText)) != nullptr) {
        memcpy(text, data, length);
        text[length] = 0;
    }
    XFree(data);
    return text;
}

void WinterSysDisposeStrClipboard(Ptr text)
{
    if (text)
        DisposePtrMem(text);
}

void WinterSysCallbackSelectionNotify(void) { sArrived = 1; }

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
    Display *display = TheDisplay(nullptr);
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
        if (request.target == sTargets && sTargets != None) {
            Atom list[2] = {XA_STRING, sUTF8};
            XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            (unsigned char *)list, sUTF8 != None ? 2 : 1);
            reply.xselection.property = property;
        } else if (request.target == sUTF8 && sUTF8 != None) {
            XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                            (unsigned char *)sOffered, (int)strlen(sOffered));
            reply.xselection.property = property;
        } else if (request.target == XA_STRING) {
            size_t length = 0;
            if (Ptr latin1 = UTF8ToLatin1(sOffered, &length, kTagOfferedText)) {
                XChangeProperty(display, request.requestor, property, XA_STRING, 8, PropModeReplace,
                                (unsigned char *)latin1, (int)length);
                DisposePtrMem(latin1);
                reply.xselection.property = property;
            }
        }
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

void SystemDependantCvtScrapToTelo(void)
{
    // The wait below runs the pump, whose focus changes would start another
    // import: the one under way already reads the current clipboard.
    if (sImporting)
        return;
    sImporting = 1;
    Ptr text = WinterSysGetClipboard();
    TeloPurgeScrap(kText);
    TeloPurgeScrap(kUnicodeText);
    if (text) {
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
        WinterSysDisposeStrClipboard(text);
    }
    sImporting = 0;
}

void SystemDependantCvtScrapFromTelo(void)
{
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
            utf8 = ChangeTextEncoding(*h, 0, (length + 2) / 2, kCharsetUTF16, kCharsetUTF8Plain, &produced);
        }
    } else {
        length = GetScrap(h, kText, &offset);
        if (length < 0) {
            DisposeHandleMem(h);
            return;
        }
        utf8 = length > 0 ? ChangeTextEncoding(*h, 0, length, kCharsetMacRoman, kCharsetUTF8Plain, &produced) : nullptr;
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
