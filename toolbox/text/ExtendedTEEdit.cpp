// Keys, clicks and the scrap commands of the styled-text engine. Every edit
// hides the caret and sets the next blink to 0, so the next idle shows the
// caret at once; the highlight is erased before a key and drawn again after
// it. The text handle grows before the runs move, so an insertion that
// cannot get memory leaves the record as it was.
#include "ExtendedTEEdit.h"

#include "Accessors.h"
#include "CursorMouse.h"
#include "EncodedStrings.h"
#include "EventWait.h"
#include "Events.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTEDrawPrivate.h"
#include "ExtendedTELayout.h"
#include "ExtendedTEScrap.h"
#include "ExtendedTE.h"
#include "MenuSelect.h"
#include "CompatAccessors.h"
#include "ExtendedTESegments.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "FontSettings.h"
#include "MenuItems.h"
#include "Memory.h"
#include "Menus.h"
#include "MouseKeys.h"
#include "Scrap.h"
#include "ShiftJIS.h"
#include "SingleByteText.h"
#include "TimeManager.h"
#include "UnicodeInput.h"
#include "Windows.h"
#include "WinterSysEvents.h"
#include "WinterSysStubs.h"

#include <string.h>

using namespace extendedte;

extern "C" {
uint8_t ExtendedTEOverwriteMode = 0;
}

namespace {

const ResType kFlavourText = TELO_FOURCC('T', 'E', 'X', 'T');
const ResType kFlavourUnicode = TELO_FOURCC('u', 't', 'x', 't');
const ResType kFlavourStyles = TELO_FOURCC('s', 't', 'y', 'l');
const OSType kTagPaste = TELO_FOURCC('a', 'a', 'a', '1');

enum : uint16_t {
    kKeyHome = 1,
    kKeyEnd = 4,
    kKeyInsert = 5,
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyPageUp = 11,
    kKeyPageDown = 12,
    kKeyReturn = 13,
    kKeyFunction = 16,
    kKeyEscape = 27,
    kKeyLeft = 28,
    kKeyRight = 29,
    kKeyUp = 30,
    kKeyDown = 31,
    kKeyForwardDelete = 127
};

const int16_t kShiftKeyCode = 56;
const int16_t kCommandKeyCode = 55;
const int16_t kSecondaryButton = 2;
const int16_t kLanguageJapanese = 5;
const int16_t kChangeDelete = 1;
const int16_t kChangeInsert = 2;

// The contextual menu of a field.
const int16_t kContextMenuID = -2867;
const char kContextTitle[] = "Contextual Edit";
const char *const kContextItems[] = {"Cut", "Copy", "Paste", "Clear", "Select All"};
enum { kItemCut = 1, kItemCopy, kItemPaste, kItemClear, kItemSelectAll };
const int16_t kAtEnd = 9999;

int32_t NextChar(ExtendedTEHandle te, int32_t at)
{
    const int32_t length = (*te)->length;
    if (at >= length)
        return length;
    return IsUTF8(te) ? UTFNextChar(TextOf(te), at, length) : at + 1;
}

int32_t PrevChar(ExtendedTEHandle te, int32_t at)
{
    if (at <= 0)
        return 0;
    if (!IsUTF8(te))
        return at - 1;
    const char *text = TextOf(te);
    int32_t p = at - 1;
    while (p > 0 && ((uint8_t)text[p] & 0xC0) == 0x80 && at - p < 4)
        p--;
    return p;
}

bool IsWord(ExtendedTEHandle te, int32_t at) { return at >= 0 && at < (*te)->length && ExtendedIsWordChar(te, at); }

// The longest prefix of `length` bytes that keeps the text within its
// maximum length and ends on a whole character.
int32_t FitLength(ExtendedTEHandle te, const char *bytes, int32_t length)
{
    const int32_t max = (*te)->maxLength;
    if (max <= 0 || length <= 0)
        return length < 0 ? 0 : length;
    int32_t room = max - (*te)->length;
    if (room <= 0)
        return 0;
    if (length <= room)
        return length;
    length = room;
    if (IsUTF8(te))
        while (length > 0 && ((uint8_t)bytes[length] & 0xC0) == 0x80)
            length--;
    return length;
}

void Tell(ExtendedTEHandle te, int16_t kind, int32_t a, int32_t b)
{
    if ((*te)->changeProc)
        (*te)->changeProc(te, kind, a, b);
}

Handle NullScrap(ExtendedTEHandle te)
{
    ExtendedStylHandle sh = (*te)->hStyle;
    Handle ns = sh ? (*sh)->nullStyle : nullptr;
    return ns ? ((ExtendedNullStRec *)*ns)->nullScrap : nullptr;
}

// Steps 1 to 7 of an insertion; false when nothing was inserted.
bool InsertBytes(const char *bytes, int32_t length, Handle scrap, ExtendedTEHandle te)
{
    ExtendedAdjustStartEnd(te);
    length = FitLength(te, bytes, length);
    if (length <= 0 || !bytes)
        return false;
    const int32_t oldLength = (*te)->length, start = (*te)->selStart, end = (*te)->selEnd;
    Handle text = (*te)->hText;
    RetailleHandle(text, oldLength + length);
    if (MemError() != noErr || GetTailleHandle(text) != oldLength + length) {
        RetailleHandle(text, oldLength);
        return false;
    }
    Tell(te, kChangeInsert, 0, 0);
    const float oldHeight = ExtendedTEGetHeight(0, (*te)->nLines, te);
    if ((*te)->hStyle)
        ExtendedRunAdjust(start, length, (*te)->hStyle);
    text = (*te)->hText;
    memmove(*text + start + length, *text + start, (size_t)(oldLength - start));
    memmove(*text + start, bytes, (size_t)length);
    ExtendedTERec *r = *te;
    r->length += length;
    r->selStart += length;
    r->selEnd += length;
    r->selAnchor += length;
    r->selActive += length;
    if ((*te)->hStyle) {
        Handle styles = scrap ? scrap : NullScrap(te);
        ExtendedSetStylScrap(start, end + length, styles, false, te);
    }
    if (!(*te)->drawSuspended) {
        int32_t from, to;
        ExtendedTERecalText(start, -1, length, te, &from, &to);
        ExtendedTEDoText(te, from, to, oldHeight);
    }
    ExtendedFixeStyleNull(te);
    return true;
}

// Bytes and their length, from a scrap flavour; null when absent or empty.
Handle ReadFlavour(ResType type)
{
    Handle h = NewHandleMem(0, kTagPaste);
    if (!h)
        return nullptr;
    int32_t offset = 0;
    int32_t length = GetScrap(h, type, &offset);
    if (length <= 0 || GetTailleHandle(h) < length) {
        DisposeHandleMem(h);
        return nullptr;
    }
    RetailleHandle(h, length);
    return h;
}

// The text of the 'utxt' flavour as UTF-8 (an encoded buffer), or null.
char *UnicodeFlavourAsUTF(int32_t *length)
{
    *length = 0;
    Handle h = ReadFlavour(kFlavourUnicode);
    if (!h)
        return nullptr;
    int32_t units = (int32_t)(GetTailleHandle(h) / 2);
    char *utf = units > 0 ? UnicodeTextToUTF((const UniChar *)*h, 0, units, length) : nullptr;
    DisposeHandleMem(h);
    return utf;
}

void ShowAsActivate(ExtendedTEHandle te)
{
    if (!(*te)->active || (*te)->drawSuspended)
        return;
    if ((*te)->selStart == (*te)->selEnd) {
        ExtendedTESetCaretPoint(te);
        ExtendedAfficheCurseur(te, true);
    }
}

void CommonEnding(ExtendedTEHandle te, int32_t lineBefore)
{
    ExtendedTESelView(te);
    ShowAsActivate(te);
    ExtendedRetraceAireSelectTexte(te);
    ExtendedAfficheCurseur(te, false);
    (*te)->nextBlink = 0;
    if ((*te)->lineColorOn && ExtendedNumLigne((*te)->selStart, te) != lineBefore && (*te)->port &&
        GetWindowFromPort((*te)->port)) {
        PortScope port(te);
        Rect view = ViewRect(te);
        InvalRect(&view);
    }
}

void MoveActive(ExtendedTEHandle te, int32_t to, bool shift)
{
    ExtendedTERec *r = *te;
    const int32_t length = r->length;
    to = to < 0 ? 0 : to > length ? length : to;
    if (shift) {
        r->selActive = to;
        r->selStart = r->selAnchor < to ? r->selAnchor : to;
        r->selEnd = r->selAnchor < to ? to : r->selAnchor;
    } else {
        r->selStart = r->selEnd = r->selAnchor = r->selActive = to;
    }
    ExtendedTESetCaretPoint(te);
}

void InsertCharacter(uint16_t c, ExtendedTEHandle te)
{
    if ((*te)->maxLength != 0 && (*te)->length >= (*te)->maxLength)
        return;
    if (ExtendedTEIsForbidden(te, c))
        return;
    ExtendedAdjustStartEnd(te);
    ExtendedTERec *r = *te;
    if (ExtendedTEOverwriteMode && r->selStart == r->selEnd && r->selStart < r->length &&
        TextOf(te)[r->selStart] != kKeyReturn)
        ExtendedTESetStartEnd(te, r->selStart, NextChar(te, r->selStart));
    ExtendedTEDelete(te);
    char bytes[4];
    int32_t n;
    if (IsUTF8(te)) {
        n = UnicodeCharToUTF(c, bytes);
    } else {
        bytes[0] = (char)(uint8_t)c;
        n = 1;
    }
    ExtendedTEStylInsert(bytes, n, nullptr, te);
}

// The laid-out lines a block indent covers.
bool IndentLines(ExtendedTEHandle te, int32_t *first, int32_t *last)
{
    const int32_t start = (*te)->selStart, end = (*te)->selEnd;
    if (start == end || (*te)->nLines < 2)
        return false;
    *first = ExtendedGetNumLigneTexte(te, start);
    int32_t lastOffset = end;
    if (end > 0 && TextOf(te)[end - 1] == kKeyReturn)
        lastOffset = end - 1;
    *last = ExtendedNumLigne(lastOffset, te);
    if (*last >= (*te)->nLines)
        *last = (*te)->nLines - 1;
    return *last > *first;
}

void BlockIndent(ExtendedTEHandle te, int32_t first, int32_t last, bool shift)
{
    const float oldHeight = ExtendedTEGetHeight(0, (*te)->nLines, te);
    const uint8_t suspended = (*te)->drawSuspended;
    (*te)->drawSuspended = 1;
    Tell(te, kChangeInsert, last - first + 1, (*te)->selEnd);
    const ExtendedChangeProc change = (*te)->changeProc;
    (*te)->changeProc = nullptr;
    for (int32_t line = last; line >= first; line--) {
        const int32_t at = (*te)->lineStarts[line];
        if (!shift) {
            ExtendedTESetStartEnd(te, at, at);
            const char tab = '\t';
            ExtendedTEStylInsert(&tab, 1, nullptr, te);
        } else if (at < (*te)->length && TextOf(te)[at] == '\t') {
            ExtendedTESetStartEnd(te, at, at + 1);
            ExtendedTEDelete(te);
        }
    }
    (*te)->changeProc = change;
    (*te)->drawSuspended = suspended;
    ExtendedTECalText(te);
    const int32_t n = (*te)->nLines;
    const int32_t from = first < n ? (*te)->lineStarts[first] : (*te)->length;
    const int32_t to = last + 1 <= n ? (*te)->lineStarts[last + 1] : (*te)->length;
    ExtendedTESetStartEnd(te, from, to);
    ExtendedTEDoText(te, 0, (*te)->length, oldHeight);
}

void ContextualMenu(Point pt, ExtendedTEHandle te)
{
    MenuHandle menu = _GetMenu(kContextMenuID);
    if (!menu) {
        menu = NewMenu(kContextMenuID, kContextTitle);
        for (const char *item : kContextItems)
            if (menu)
                InsMenuItem(menu, item, kAtEnd);
    }
    if (!menu)
        return;
    _InsertMenu(menu, -1);
    Point global = pt;
    {
        PortScope port(te);
        if (qd.thePort)
            LocalToGlobal(&global);
    }
    const int32_t chosen = PopUpMenuSelect(menu, global.v, global.h, 1);
    _DeleteMenu(kContextMenuID);
    DisposeMenu(menu);
    switch (chosen & 0xFFFF) {
    case kItemCut:
        ExtendedTECut(te);
        break;
    case kItemCopy:
        ExtendedTECopy(te);
        break;
    case kItemPaste:
        ExtendedTEPaste(te);
        break;
    case kItemClear:
        ExtendedTEDelete(te);
        break;
    case kItemSelectAll:
        ExtendedFixeSelect(0, (*te)->length, te);
        ExtendedTESelView(te);
        break;
    default:
        break;
    }
}

// Serves a pending update event while the mouse is tracked.
void ServeUpdate(ExtendedTEHandle te)
{
    EventRecord event;
    if (!GetNextEvent(updateMask, &event, 0))
        return;
    WindowPtr window = (WindowPtr)(uintptr_t)event.message;
    if (!window)
        return;
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&window->port);
    if (GetWindowFromPort((*te)->port) == window) {
        BeginUpdate(window);
        Rect view = ViewRect(te);
        ExtendedTEUpdate(&view, te);
        EndUpdate(window);
    } else {
        InvalRect(&window->port.portRect); // not ours: left for its owner
    }
    _SetPort(saved);
}

void SelectRange(ExtendedTEHandle te, int32_t a, int32_t b)
{
    ExtendedFixeSelect(a, b, te);
    ExtendedTESelView(te);
    ExtendedFixeStyleNull(te);
}

int32_t WordStart(ExtendedTEHandle te, int32_t at)
{
    while (at > 0 && IsWord(te, at - 1))
        at--;
    return at;
}

int32_t WordEnd(ExtendedTEHandle te, int32_t at)
{
    while (at < (*te)->length && IsWord(te, at))
        at++;
    return at;
}

int32_t LocalOffset(Point pt, ExtendedTEHandle te)
{
    LongPoint p = {pt.h, pt.v};
    return ExtendedTEGetOffset(p, te);
}

} // namespace

extern "C" {

Boolean ExtendedTEIsForbidden(ExtendedTEHandle te, uint16_t c)
{
    const uint32_t f = (*te)->forbidden;
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if ((f & kExtendedForbidLineEnds) && (c == 13 || c == 10))
        return true;
    if ((f & kExtendedForbidControls) && c < 32 && c != 13 && c != 10)
        return true;
    if ((f & kExtendedForbidHigh) && c > 127)
        return true;
    if ((f & kExtendedForbidHighAndLetters) && (c > 127 || letter))
        return true;
    if ((f & kExtendedForbidSigns) && (c == '+' || c == '-'))
        return true;
    if ((f & kExtendedForbidSymbols) && c >= 33 && c <= 127 && !letter && !digit && c != '+' && c != ',' &&
        c != '-' && c != '.')
        return true;
    if ((f & kExtendedForbidDigits) && digit)
        return true;
    if ((f & kExtendedForbidSeparators) && (c == ',' || c == '.'))
        return true;
    return false;
}

void ExtendedTEStylInsert(const void *bytes, int32_t length, Handle scrap, ExtendedTEHandle te)
{
    if (!te)
        return;
    InsertBytes((const char *)bytes, length, scrap, te);
    ExtendedTESetCaretPoint(te);
}

void ExtendedTEInsert(const void *bytes, int32_t length, ExtendedTEHandle te)
{
    ExtendedTEStylInsert(bytes, length, nullptr, te);
}

void ExtendedTEInsertNoGraph(const void *bytes, int32_t length, Handle scrap, ExtendedTEHandle te)
{
    if (te)
        InsertBytes((const char *)bytes, length, scrap, te);
}

void ExtendedTEFastAddData(const void *bytes, int32_t length, ExtendedTEHandle te)
{
    if (!te || !bytes)
        return;
    const int32_t oldLength = (*te)->length;
    const int32_t saved = (*te)->length;
    length = FitLength(te, (const char *)bytes, length);
    if (length <= 0)
        return;
    Handle text = (*te)->hText;
    RetailleHandle(text, oldLength + length);
    if (MemError() != noErr || GetTailleHandle(text) != oldLength + length) {
        RetailleHandle(text, saved);
        return;
    }
    if ((*te)->hStyle)
        ExtendedRunOffset(oldLength, length, (*te)->hStyle);
    memmove(*(*te)->hText + oldLength, bytes, (size_t)length);
    ExtendedTERec *r = *te;
    r->length = oldLength + length;
    r->selStart = r->selEnd = r->selAnchor = r->selActive = r->length;
}

void ExtendedTEDelete(ExtendedTEHandle te)
{
    if (!te)
        return;
    ExtendedAdjustStartEnd(te);
    const int32_t start = (*te)->selStart, end = (*te)->selEnd, length = (*te)->length;
    if (start == end)
        return;
    ExtendedTextStyle style = {};
    const bool styled = (*te)->hStyle != nullptr;
    if (styled)
        ExtendedTEGetStyle(start, &style, nullptr, nullptr, te);
    Tell(te, kChangeDelete, 0, 0);
    const float oldHeight = ExtendedTEGetHeight(0, (*te)->nLines, te);
    const int32_t n = end - start;
    if (styled)
        ExtendedRunAdjust(start, -n, (*te)->hStyle);
    Handle text = (*te)->hText;
    memmove(*text + start, *text + end, (size_t)(length - end));
    RetailleHandle(text, length - n);
    TeloClearMemCodeErreur(); // a block that could not shrink is only larger
    ExtendedTERec *r = *te;
    r->length = length - n;
    r->selStart = r->selEnd = r->selAnchor = r->selActive = start;
    if (!(*te)->drawSuspended) {
        int32_t from, to;
        ExtendedTERecalText(start, start, -n, te, &from, &to);
        ExtendedTEDoText(te, from, to, oldHeight);
        ExtendedTESelView(te);
    }
    if (styled)
        ExtendedTESetStyle(doAll, &style, false, te); // typing goes on in the deleted text's style
}

void ExtendedTECopy(ExtendedTEHandle te)
{
    if (!te)
        return;
    ExtendedAdjustStartEnd(te);
    if ((*te)->selStart != (*te)->selEnd)
        ExtendedPutSelectionOnScrap(te);
}

void ExtendedTECut(ExtendedTEHandle te)
{
    ExtendedTECopy(te);
    ExtendedTEDelete(te);
}

void ExtendedTEPaste(ExtendedTEHandle te)
{
    if (!te)
        return;
    ExtendedTEDelete(te);
    bool done = false;
    if (IsUTF8(te)) {
        int32_t length = 0;
        char *utf = UnicodeFlavourAsUTF(&length);
        if (utf) {
            ExtendedTEInsert(utf, length, te);
            DisposeEncodedStr(utf);
            done = true;
        }
    }
    if (!done) {
        Handle text = ReadFlavour(kFlavourText);
        if (text) {
            const int32_t length = (int32_t)GetTailleHandle(text);
            if (IsUTF8(te)) {
                int32_t n = 0;
                char *utf = MacRomanTextToUTF(*text, 0, length, &n);
                if (utf) {
                    ExtendedTEInsert(utf, n, te);
                    DisposeEncodedStr(utf);
                }
            } else {
                ExtendedTEInsert(*text, length, te);
            }
            DisposeHandleMem(text);
        }
    }
    if ((*te)->autoView && (*te)->length > 0)
        ExtendedTESelView(te);
}

void ExtendedTEStylPaste(ExtendedTEHandle te, Boolean withStyles)
{
    if (!te)
        return;
    Handle styles = withStyles && (*te)->hStyle ? ReadFlavour(kFlavourStyles) : nullptr;
    int32_t length = 0;
    char *utf = IsUTF8(te) ? UnicodeFlavourAsUTF(&length) : nullptr;
    if (utf) {
        ExtendedTEDelete(te);
        if (styles)
            ExtendedScrapStartsToBytes(styles, utf, length);
        ExtendedTEStylInsert(utf, length, styles, te);
        DisposeEncodedStr(utf);
    } else if (Handle text = ReadFlavour(kFlavourText)) {
        const int32_t n = (int32_t)GetTailleHandle(text);
        char *converted = IsUTF8(te) ? MacRomanTextToUTF(*text, 0, n, &length) : nullptr;
        ExtendedTEDelete(te);
        if (converted) {
            ExtendedTEStylInsert(converted, length, styles, te);
            DisposeEncodedStr(converted);
        } else if (!IsUTF8(te)) {
            ExtendedTEStylInsert(*text, n, styles, te);
        }
        DisposeHandleMem(text);
    }
    if (styles)
        DisposeHandleMem(styles);
    ExtendedTESelView(te);
}

void ExtendedTEKey(uint16_t c, ExtendedTEHandle te)
{
    if (!te)
        return;
    ObscureCursor();
    (*te)->compositionCaret = 0;
    if ((*te)->selStart != (*te)->selEnd)
        ExtendedEffaceAireSelectTexte(te);
    else
        ExtendedAfficheCurseur(te, false);
    const bool shift = TEIsKeyPressed(kShiftKeyCode);
    const bool command = TEIsKeyPressed(kCommandKeyCode);
    const int32_t lineBefore = ExtendedNumLigne((*te)->selStart, te);
    if ((*te)->rightToLeft && (c == kKeyLeft || c == kKeyRight))
        c = c == kKeyLeft ? kKeyRight : kKeyLeft;
    const int32_t active = (*te)->selActive, length = (*te)->length;
    const bool selection = (*te)->selStart != (*te)->selEnd;
    bool navigation = true;
    int32_t to = active;
    switch (c) {
    case kKeyForwardDelete:
        navigation = false;
        ExtendedAdjustStartEnd(te);
        if ((*te)->selStart == (*te)->selEnd && (*te)->selStart < length)
            ExtendedTESetStartEnd(te, (*te)->selStart, NextChar(te, (*te)->selStart));
        ExtendedTEDelete(te);
        break;
    case kKeyBackspace:
        navigation = false;
        ExtendedAdjustStartEnd(te);
        if ((*te)->selStart == (*te)->selEnd && (*te)->selStart > 0)
            ExtendedTESetStartEnd(te, PrevChar(te, (*te)->selStart), (*te)->selStart);
        ExtendedTEDelete(te);
        break;
    case kKeyInsert:
        navigation = false;
        ExtendedTEOverwriteMode = !ExtendedTEOverwriteMode;
        break;
    case kKeyHome:
        to = command ? 0 : ExtendedGetPosDebutLigne(te, ExtendedNumLigne(active, te));
        break;
    case kKeyEnd:
        if (command) {
            to = length;
        } else {
            const int32_t next = ExtendedGetNumLigneTexte(te, active) + 1;
            to = next < (*te)->nLines && (*te)->lineStarts[next] < length ? (*te)->lineStarts[next] - 1 : length;
        }
        break;
    case kKeyLeft:
        if (command) {
            while (to > 0 && !IsWord(te, to - 1))
                to--;
            to = WordStart(te, to);
        } else {
            to = selection && !shift ? (*te)->selStart : PrevChar(te, active);
        }
        break;
    case kKeyRight:
        if (command) {
            while (to < length && !IsWord(te, to))
                to++;
            to = WordEnd(te, to);
        } else {
            to = selection && !shift ? (*te)->selEnd : NextChar(te, active);
        }
        break;
    case kKeyUp:
    case kKeyDown: {
        LongPoint p;
        ExtendedTEGetPoint(active, te, &p);
        const int32_t line = ExtendedNumLigne(active, te);
        if (c == kKeyUp && line == 0) {
            to = 0;
        } else if (c == kKeyDown && line >= (*te)->nLines - 1) {
            to = length;
        } else {
            LongPoint q = p;
            q.v = c == kKeyUp ? p.v - (ExtendedLineHeightAt(te, p.v) + 1) : p.v + 2;
            to = ExtendedTEGetOffset(q, te);
        }
        break;
    }
    case kKeyPageUp:
    case kKeyPageDown: {
        const LongRect d = (*te)->destRect;
        const Rect v = ViewRect(te);
        const int32_t height = v.bottom - v.top;
        if (c == kKeyPageUp) {
            const int32_t hidden = v.top - d.top;
            if (hidden > 0)
                ExtendedTEScroll(0, height < hidden ? height : hidden, te);
        } else {
            const int32_t bottom = d.top + (int32_t)ExtendedTEGetHeight(0, (*te)->nLines, te);
            const int32_t hidden = bottom - v.bottom;
            if (hidden > 0)
                ExtendedTEScroll(0, -(height < hidden ? height : hidden), te);
        }
        ShowAsActivate(te);
        if ((*te)->selStart != (*te)->selEnd)
            ExtendedRetraceAireSelectTexte(te);
        return;
    }
    case kKeyFunction:
    case kKeyEscape:
        navigation = false;
        break;
    case kKeyTab: {
        navigation = false;
        ExtendedAdjustStartEnd(te);
        int32_t first, last;
        if (IndentLines(te, &first, &last)) {
            BlockIndent(te, first, last, shift);
            return;
        }
        InsertCharacter(c, te);
        break;
    }
    default:
        navigation = false;
        InsertCharacter(c, te);
        break;
    }
    if (navigation) {
        MoveActive(te, to, shift);
        ExtendedFixeStyleNull(te);
    }
    CommonEnding(te, lineBefore);
}

void ExtendedTEDialogKey(int32_t key, ExtendedTEHandle te, void *dialog)
{
    if (!te)
        return;
    const uint8_t low = (uint8_t)key;
    if (!IsUTF8(te)) {
        if (low)
            CarboniseExtendedTEKey(low, te);
        return;
    }
    if (IsUnicodeInput(dialog)) {
        for (UniChar u; (u = GetUnicodeCar(dialog)) != 0;)
            CarboniseExtendedTEKey(u, te);
        return;
    }
    const UniChar u = TeloGetLangue() == kLanguageJapanese ? CvtCarKeyboardShiftJisToUnicode(low)
                                                           : CvtCarKeyboardMacRomanToUnicode(low);
    if (u)
        CarboniseExtendedTEKey(u, te);
}

void ExtendedTEClick(Point pt, Boolean extend, ExtendedTEHandle te)
{
    if (!te)
        return;
    if ((*te)->rightToLeft)
        pt.h = (int16_t)ExtendedMirrorH(pt.h, te);
    (*te)->compositionCaret = 0;
    SystemDependantDoEvent(0);
    if (SystemDependantGetMouseButton() & kSecondaryButton) {
        ContextualMenu(pt, te);
        return;
    }
    int32_t offset;
    if (!extend) {
        offset = LocalOffset(pt, te);
        if (offset < 0)
            return;
        ExtendedFixeSelect(offset, offset, te);
    } else {
        offset = (*te)->selEnd;
        if (offset < 0)
            return;
    }
    const uint32_t now = TickCount();
    if ((*te)->lastClickTime && now - (*te)->lastClickTime < (uint32_t)GetDblTime()) {
        if ((*te)->caretShown)
            ExtendedAfficheCurseur(te, false);
        (*te)->clickCount++;
        if ((*te)->clickCount == 1) {
            SelectRange(te, WordStart(te, offset), WordEnd(te, offset));
            return;
        }
        if ((*te)->clickCount == 2) {
            const int32_t n = (*te)->nLines;
            const int32_t at = (*te)->selStart;
            int32_t line = at >= (*te)->length ? n - 1 : ExtendedGetNumLigneTexte(te, at);
            if (line < 0)
                line = 0;
            const int32_t a = n > 0 ? (*te)->lineStarts[line] : 0;
            const int32_t b = n > 0 ? (*te)->lineStarts[line + 1] : 0;
            SelectRange(te, a, b);
            return;
        }
        ExtendedInvertText((*te)->selStart, (*te)->selEnd, !(*te)->active, te);
    }
    (*te)->lastClickTime = now;
    (*te)->clickCount = 0;
    const int32_t anchor = (*te)->selAnchor;
    {
        PortScope port(te);
        while (StillDown()) {
            Point mouse;
            GetMouse(&mouse);
            if ((*te)->rightToLeft)
                mouse.h = (int16_t)ExtendedMirrorH(mouse.h, te);
            const int32_t at = LocalOffset(mouse, te);
            ExtendedFixeSelect(anchor, at, te);
            ServeUpdate(te);
            if ((*te)->autoView && (*te)->clikLoopProc) {
                LongPoint p;
                ExtendedTEGetPoint(at, te, &p);
                if (!(*te)->clikLoopProc(p, te))
                    break;
            }
            Delay(1, nullptr);
        }
    }
    ExtendedFixeStyleNull(te);
}

void ExtendedTESelectWord(Point pt, ExtendedTEHandle te)
{
    if (!te)
        return;
    const int32_t at = LocalOffset(pt, te);
    SelectRange(te, WordStart(te, at), WordEnd(te, at));
    ServeUpdate(te);
}

} // extern "C"
