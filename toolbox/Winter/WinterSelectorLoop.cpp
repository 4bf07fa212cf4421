// The file selector's dialog core and modal loop. One run: settings in,
// window built, folder listed, ModalDialog until an item ends the loop and
// the choice passes its checks, settings out, everything the run made
// freed. The loop's click memory lives for one run only.
#include "WinterSelectorLoop.h"

#include "ColorCursors.h"
#include "Controls.h"
#include "CrashSafe.h"
#include "CursorMouse.h"
#include "DialogPlacement.h"
#include "EventWait.h"
#include "EventTargets.h"
#include "Events.h"
#include "ExtendedTE.h"
#include "ExtendedTESelect.h"
#include "Memory.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Resources.h"
#include "Scrap.h"
#include "SysIcons.h"
#include "StringObjects.h"
#include "TimeManager.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorFileOps.h"
#include "WinterSelectorIdle.h"
#include "WinterSelectorList.h"
#include "WinterSelectorMouse.h"
#include "WinterSelectorPrefs.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorSearch.h"
#include "WinterSelectorRecents.h"
#include "WinterSelectorSidebar.h"
#include "WinterSelectorSidebarDraw.h"
#include "WinterSelectorSort.h"
#include "WinterSelectorViews.h"
#include "WinterSelectorWindow.h"
#include "WinterSelectorOptions.h"
#include "WinterViewer.h"
#include "WinterSysClipboard.h"
#include "WinterIcons.h"
#include "WinterPopup.h"
#include "WinterUTFEdit.h"
#include "WinterSysEvents.h"
#include "WinterSysFiles.h"
#include "WinterSysKeyboard.h"
#include "WinterSysSound.h"
#include "WinterSysStartup.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <initializer_list>
#include <unistd.h>

namespace {

// SelectorModalFilter takes the key code from bits 8 to 15 of the event's message and the
// character from the low 8 bits. These values are codes and the kChar ones below are characters,
// so one must not be compared with the other.
enum : uint8_t {
    kKeyReturn = 36,
    kKeyEnter = 76,
    kKeyLeft = 123,
    kKeyRight = 124,
    kKeyDown = 125,
    kKeyUp = 126,
    kKeyPageUp = 116,
    kKeyPageDown = 121,
    kKeyF5 = 96
};
enum : uint8_t { kCharEscape = 27, kCharBackspace = 8, kCharTab = 9 };
// kClickSlop is inclusive: two clicks 7 apart in h or v still match, 8 apart do not. kPastePathMax
// leaves out the closing zero, so the buffer in PastePath is one byte larger.
enum { kClickSlop = 7, kNameFieldBytes = 781, kPastePathMax = 1022 };

// Where the last mouse-down of the dialog happened (global).
Point gLastMouseDown = {0, 0};
// Its modifiers: a secondary-button press carries optionKey.
uint16_t gLastMouseDownModifiers = 0;

// The wheel event's parameters, as the mouse code sends them.
const uint32_t kEventClassMouse = TELO_FOURCC('m', 'o', 'u', 's');
const uint32_t kEventMouseWheelMoved = 10;
const uint32_t kParamMouseLocation = TELO_FOURCC('m', 'l', 'o', 'c');
const uint32_t kParamWheelDelta = TELO_FOURCC('m', 'w', 'd', 'l');
const uint32_t kTypeQDPoint = TELO_FOURCC('q', 'd', 'p', 't');
const uint32_t kTypeLong = TELO_FOURCC('l', 'o', 'n', 'g');

// The selector's help page, opened by the help button when no hook
// procedure answers it.
const char *const kSelectorHelpPage = "https://www.brevano.org/help/file-selector";

// The index is the sound number given to SelectorPlaySound. That function accepts 1 to 5 and turns
// every other number into entry 0, so a name added here also needs its range test widened.
const char *const kSoundNames[] = {"trash", "out", "forbidden", "insert", "copy", "move"};

DialogRecord *Rec(DialogPtr dialog) { return (DialogRecord *)dialog; }

// The active one of the name and search fields, 0 for none.
int16_t ActiveField(DialogPtr dialog)
{
    // Zero and negative answers both mean that no field is active. They are folded into 0 so that
    // callers can compare the result with an item number or with 0.
    int16_t item = TeloGetActiveUTFEditText(dialog);
    return item > 0 ? item : 0;
}

bool EditFieldActive(DialogPtr dialog) { return ActiveField(dialog) != 0; }

bool FocusIs(DialogPtr dialog, int16_t kind)
{
    // The first test is needed because 0 has two meanings here: an item the window does not have,
    // and no active field. Without it a missing search field would seem to hold the keyboard
    // whenever the list does.
    return gSelectorItems[kind] && ActiveField(dialog) == gSelectorItems[kind];
}

// The keyboard goes to the file list: no field keeps the caret.
void FocusList(DialogPtr dialog)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort((GrafPtr)dialog);
    // The field is read before the deactivation, since afterwards there is no active field to ask
    // for. It is redrawn at the end so that its caret disappears.
    int16_t old = ActiveField(dialog);
    TeloActivateUTFEditText(dialog, 0);
    Rec(dialog)->focusItem = 0;
    TeloUpdateDialogAdornment(dialog);
    _SetPort(saved);
    if (old > 0)
        SelectorDrawItemNow(dialog, old);
    if (InSelData)
        InSelData->focusItem = gSelectorItems[kSelFileList];
}

// Takes an item kind, not an item number, and does nothing when the window has no such item.
// Without selectAll both ends of the selection are the same, which puts the caret behind the last
// character.
void FocusField(DialogPtr dialog, int16_t kind, Boolean selectAll)
{
    int16_t item = gSelectorItems[kind];
    if (!item)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort((GrafPtr)dialog);
    TeloActivateUTFEditText(dialog, item);
    ExtendedTEHandle te = TeloGetUTFEditTextRecord(dialog, item);
    // The selection ends are 16-bit, so a longer text is cut off at 32767. A plain cast would turn
    // a length of 40000 into -25536.
    int16_t end = te ? (int16_t)((*te)->length > 32767 ? 32767 : (*te)->length) : 0;
    TeloSelUTFEditText(dialog, item, selectAll ? 0 : end, end);
    _SetPort(saved);
    SelectorDrawItemNow(dialog, item);
    if (InSelData)
        InSelData->focusItem = item;
}

// The name or search field under a global point, 0 for none.
int16_t FieldAt(DialogPtr dialog, Point global)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort((GrafPtr)dialog);
    Point p = global;
    GlobalToLocal(&p);
    _SetPort(saved);
    for (int16_t kind : {kSelNameField, kSelSearchField}) {
        // A window without this item has 0 here, which is no valid item to ask a rectangle for.
        if (!gSelectorItems[kind])
            continue;
        Rect r;
        TeloGetDialogItemRect(dialog, gSelectorItems[kind], &r);
        if (_PtInRect(p, &r))
            return gSelectorItems[kind];
    }
    return 0;
}

// The value counts rows: entries in list view, rows of cells in icon view. Only the lower end is
// held here, so a caller may pass a negative value but gets no upper limit from this function.
void ScrollListTo(int32_t value)
{
    if (value < 0)
        value = 0;
    SelectorSetListScroll(value);
    SelectorUpdateScrollBars(SelectorDialog());
    if (InSelData)
        InSelData->visibleWorkPending = 1;
}

// Moves the selection one step and scrolls when the target lies on or beyond the edge of the
// visible rows. With 4 columns and entries 8 to 19 visible, the rows are 2 to 4. Down from entry
// 18 gives 22 if the list is that long; that is row 5, so the list scrolls by 5 - 4 = 1 row.
void ArrowKey(DialogPtr dialog, uint8_t code)
{
    SelectorRequest *q = InSelData;
    int32_t n = SelectorEntryCount();
    if (n <= 0)
        return;
    int32_t first = 0, last = 0;
    SelectorVisibleRange(dialog, &first, &last);
    int32_t current = SelectorFirstSelected();
    // With nothing selected the step starts from the first visible entry, so Down selects the one
    // after it. The list is first aligned to that entry's row, and the visible range is read again
    // because the scroll may have moved it; the row comparisons below need the new one.
    if (current < 0) {
        current = first;
        ScrollListTo(q->viewMode == kSelectorIconView && q->iconColumns > 0 ? first / q->iconColumns : first);
        SelectorVisibleRange(dialog, &first, &last);
    }
    bool icons = q->viewMode == kSelectorIconView;
    int32_t target = SelectorArrowTarget(current, code, n, icons, q->iconColumns);
    // List view counts as one column, so the same row arithmetic serves both views. The test for
    // more than 0 also protects the divisions below before any columns have been computed.
    int32_t columns = icons && q->iconColumns > 0 ? q->iconColumns : 1;
    int32_t row = target / columns, firstRow = first / columns, lastRow = last / columns;
    if (row <= firstRow && target != current)
        ScrollListTo(row);
    else if (row >= lastRow && target != current)
        ScrollListTo(SelectorListScroll() + (row - lastRow));
    SelectorSelectOnly(dialog, target);
    // In save mode, passing over a folder leaves the name field as it is, so that walking through
    // the list does not replace the file name being saved with a folder's name.
    if (!q->saveMode || !SelectorEntryIsFolder(target))
        SelectorFillNameField(dialog);
    SelectorRedrawList();
}

void PageKey(DialogPtr dialog, uint8_t code)
{
    SelectorRequest *q = InSelData;
    int32_t first = 0, last = 0;
    SelectorVisibleRange(dialog, &first, &last);
    // A page is the number of entries now visible. With 10 to 19 visible, Page Up aims at 10 - 10
    // = 0 and Page Down at 20, which is row 4 in an icon view of 5 columns. The selection does not
    // move, unlike with the arrow keys.
    int32_t target = code == kKeyPageUp ? first - (last - first + 1) : last + 1;
    int32_t columns = q->viewMode == kSelectorIconView && q->iconColumns > 0 ? q->iconColumns : 1;
    ScrollListTo(target < 0 ? 0 : target / columns);
    SelectorRedrawList();
}

void CopyPathToClipboard(void)
{
    SelectorRequest *q = InSelData;
    char path[2 * kSelectorPathBytes];
    snprintf(path, sizeof path, "%s", q->folderPath);
    // A search result lies anywhere below the folder: its own path is copied.
    int32_t first = SelectorFirstSelected();
    if (first >= 0 && SelectorEntryAt(first)) {
        char entry[kSelectorEntryPathBytes];
        snprintf(path, sizeof path, "%s", SelectorEntryPathAt(first, entry, 0));
    }
    // The scrap is emptied first because PutScrap adds to what is already there. The length is
    // that of the string alone, so no closing zero goes into the text.
    ZeroScrap();
    PutScrap((int32_t)strlen(path), TELO_FOURCC('T', 'E', 'X', 'T'), path);
    // Other programs read it at once, not only once this one loses the focus.
    SystemDependantCvtScrapFromTelo();
    SelectorPlaySound(kSelectorSoundCopy);
}

// Takes the scrap's text as a path, shows its folder and selects the entry with its last name.
// Text that is empty, too long or in a folder that cannot be reached gives the forbidden sound and
// leaves the request unchanged.
void PastePath(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    Handle h = NewHandle(0);
    int32_t offset = 0;
    int32_t length = h ? GetScrap(h, TELO_FOURCC('T', 'E', 'X', 'T'), &offset) : 0;
    // A negative length is GetScrap's error answer, so testing for less than 1 covers both a
    // failure and an empty text. The upper limit keeps the text and its closing zero inside the
    // local buffer.
    if (!h || length < 1 || length > kPastePathMax) {
        if (h)
            DisposeHandle(h);
        SelectorPlaySound(kSelectorSoundForbidden);
        return;
    }
    char text[kPastePathMax + 1];
    // Scrap text carries no closing zero, so it is copied to a local buffer and ended there. After
    // that the handle is no longer needed and can go before the string work starts.
    memcpy(text, *h, (size_t)length);
    text[length] = 0;
    DisposeHandle(h);
    char folder[kSelectorPathBytes];
    char *slash = strrchr(text, '/');
    const char *name = slash ? slash + 1 : text;
    // "/home/ada/Song.pdf" gives the folder "/home/ada/" and the name "Song.pdf"; "Song.pdf" alone
    // is looked for in the folder shown. The folder keeps its final slash, because other code
    // joins folderPath and fileName without adding one.
    if (slash)
        snprintf(folder, sizeof folder, "%.*s", (int)(slash - text + 1), text);
    else
        snprintf(folder, sizeof folder, "%s", q->folderPath);
    if (SystemDependantaccess(folder, 0) != 0 || strlen(folder) >= sizeof q->folderPath) {
        SelectorPlaySound(kSelectorSoundForbidden);
        return;
    }
    SelectorPlaySound(kSelectorSoundMove);
    snprintf(q->folderPath, sizeof q->folderPath, "%s", folder);
    // The reload must come before the search by name, since the indexes found must belong to the
    // new folder's list. When the name is not there the folder stays shown, with the name, cut to
    // 63 bytes, left in typeSelectText.
    SelectorReloadFolder(dialog);
    snprintf(q->typeSelectText, sizeof q->typeSelectText, "%.63s", name);
    int32_t found = FindEntryByName(entryList, name);
    if (found >= 0)
        SelectorSelectOnly(dialog, found);
    SelectorInvalidate(dialog, kSelectorShowAll);
}

// Command keys; true when the key was the selector's (itemHit then 0).
bool CommandKey(DialogPtr dialog, EventRecord *event)
{
    SelectorRequest *q = InSelData;
    uint8_t ch = (uint8_t)event->message;
    // Letters are brought to upper case so that one case label serves both: 'c' is 99 and becomes
    // 67, 'C'. Digits, signs and control characters pass through unchanged.
    char letter = (char)(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
    switch (letter) {
    case kCharBackspace:
        SelectorTrashSelection(dialog);
        return true;
    case 28:
        SelectorSelectOnly(dialog, 0);
        SelectorRedrawList();
        return true;
    case 29:
        SelectorSelectOnly(dialog, SelectorEntryCount() - 1);
        SelectorRedrawList();
        return true;
    case 30:
        SelectorGoTo(dialog, 0, "..", true, true);
        SelectorInvalidate(dialog, kSelectorShowAll);
        return true;
    case '+':
    case '=':
        SelectorChangeItemSize(dialog, 1);
        return true;
    case '-':
        SelectorChangeItemSize(dialog, -1);
        return true;
    case '0':
        SelectorResetToDefaults(dialog);
        return true;
    case 'A':
        // Command-A belongs to a field that has the caret. Returning false makes
        // SelectorModalFilter offer the event to the active field; with the list active and only
        // single selection allowed, the key is simply not consumed.
        if (q->multipleSelection && !EditFieldActive(dialog)) {
            SelectorSelectAll(dialog);
            return true;
        }
        return false;
    // Swallowed without a sound, unlike the unknown keys in the default case.
    case 'B':
        return true;
    case 'C':
        if (EditFieldActive(dialog))
            return false;
        CopyPathToClipboard();
        return true;
    case 'D':
        SelectorSetSortKey(kSelectorColumnDate);
        return true;
    case 'F':
        SelectorSetSortKey(kSelectorColumnPath);
        return true;
    case 'H':
        SelectorSetSortKey(kSelectorColumnInfo);
        return true;
    case 'I':
        SelectorToggleInvertedSort();
        return true;
    case 'K':
        SelectorSetSortKey(kSelectorColumnKind);
        return true;
    case 'M':
        SelectorToggleViewMode();
        return true;
    case 'N':
        SelectorNewFolder(dialog);
        return true;
    case 'P':
        OpenViewer(dialog);
        return true;
    case 'S':
        SelectorSetSortKey(kSelectorColumnSize);
        return true;
    case 'T':
        SelectorSetSortKey(kSelectorColumnName);
        return true;
    case 'V':
        if (EditFieldActive(dialog))
            return false;
        PastePath(dialog);
        return true;
    // Left to the active field. When the list has the keyboard no one takes it, and it does not
    // reach the forbidden sound either.
    case 'X':
        return false;
    // Every other command key is consumed here, even while a field has the caret. A shortcut that
    // a field must receive therefore needs its own case that returns false.
    default:
        SelectorPlaySound(kSelectorSoundForbidden);
        return true;
    }
}

// Dragging, sizing, closing and zooming the window.
bool WindowMouse(DialogPtr dialog, EventRecord *event, int16_t *itemHit)
{
    // Returns false for a click in another window or in the content, which then goes on to the
    // fields and to ModalDialog. An itemHit of 0 with a true answer tells the main loop that the
    // click is dealt with and no item was chosen.
    SelectorRequest *q = InSelData;
    WindowPtr w = nullptr;
    int16_t part = _FindWindow(event->where, &w);
    if (w != dialog)
        return false;
    Rect screen;
    Rect probe;
    TeloGetWindowGlobalContent(dialog, &probe);
    GetMaxDeviceBounds(&probe, &screen);
    switch (part) {
    case inDrag:
        DragWindow(dialog, event->where, &screen);
        *itemHit = 0;
        return true;
    case inGrow: {
        // The smallest width grows by the preview's width when there is a hook procedure: a
        // preview of 150 gives 350. In the limits the first pair holds the smallest height and
        // width, the second pair the largest, here the size of the screen.
        int16_t minWidth = (int16_t)(200 + (q->hookProc ? q->previewWidth : 0));
        Rect limits = {200, minWidth, (int16_t)(screen.bottom - screen.top), (int16_t)(screen.right - screen.left)};
        int32_t size = GrowWindow(dialog, event->where, &limits);
        // Zero means that the size did not change. Otherwise the low 16 bits hold the new width
        // and the high 16 bits the new height.
        if (size) {
            SizeWindow(dialog, (int16_t)(size & 0xFFFF), (int16_t)(size >> 16), true);
            SelectorRedraw();
        }
        *itemHit = 0;
        return true;
    }
    case inGoAway:
        *itemHit = TrackGoAway(dialog, event->where) ? gSelectorItems[kSelCancel] : 0;
        return true;
    case inZoomIn:
    case inZoomOut:
        if (TrackBox(dialog, event->where, part)) {
            ZoomWindow(dialog, part, true);
            SelectorRedraw();
        }
        *itemHit = 0;
        return true;
    default:
        return false;
    }
}

// Runs at the end of each handled SelectorModalFilter call, with real events as well as idle ones,
// so work added here must be short. The search advances by one limited step for the same reason.
void IdleWork(DialogPtr dialog, EventRecord *event)
{
    SelectorRequest *q = InSelData;
    SelectorIdleWork(false);
    SearchStep(dialog, 20);
    Point mouse;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // GetMouse answers in the coordinates of the current port, so the dialog must be that port
    // before the header is tested with the point.
    _SetPort((GrafPtr)dialog);
    GetMouse(&mouse);
    int16_t zone = SelectorHeaderHit(dialog, mouse, nullptr, nullptr);
    SelectorSetCursor(zone == 1 ? 8 : zone == 2 ? 22 : zone == 3 ? 9 : 0);
    _SetPort(saved);
    if (q->hookProc) {
        Point global;
        TeloGetMouseGlobal(&global);
        q->hookProc(kSelectorHookEvent, nullptr, nullptr, nullptr, &global, q->hookData);
    }
    SelectorAnimatePanels();
    CheckDrivesChanged();
    // appActive follows the suspend and resume events seen by SelectorModalFilter, so no tip
    // appears while the program is in the background.
    if (q->appActive)
        HoverHelpIdle(event);
}

// Splits a full path into folderPath (ending with "/") and fileName; false,
// leaving both alone, when either part would not fit.
bool SplitIntoRequest(SelectorRequest *q, const char *path)
{
    const char *slash = strrchr(path, '/');
    const char *name = slash ? slash + 1 : path;
    // The folder part includes the slash: for "/home/ada/Song.pdf" it is 10 bytes, "/home/ada/".
    // The tests use >= because each field also needs room for its closing zero. A path without a
    // slash changes fileName only.
    const size_t folder = (size_t)(name - path);
    if (folder >= sizeof q->folderPath || strlen(name) >= sizeof q->fileName)
        return false;
    if (slash) {
        memcpy(q->folderPath, path, folder);
        q->folderPath[folder] = 0;
    }
    memcpy(q->fileName, name, strlen(name) + 1);
    return true;
}

bool FolderAcceptable(SelectorRequest *q)
{
    // An empty folderPath stands for the root. The person is told about a folder that cannot be
    // reached, so callers need only refuse the choice.
    if (SystemDependantaccess(q->folderPath[0] ? q->folderPath : "/", 0) == 0)
        return true;
    SelectorMessage(6, "This folder can't be opened, sorry.");
    return false;
}

int32_t FilterCount(const SelectorRequest *q)
{
    // The list is a plain run of equal records with no stored count: a handle of 712 bytes holds
    // 712 / 356 = 2 filters. No list counts as 0, which makes every index out of range for
    // FilterExtension.
    return q->filterList ? (int32_t)(GetTailleHandle(q->filterList) / (Size)sizeof(SelectorFilterRecord)) : 0;
}

// The extension (with its dot) that filter `index` gives a saved name:
// its first pattern when that is "*." and a plain extension; "" else.
std::string FilterExtension(const SelectorRequest *q, int32_t index)
{
    if (index < 0 || index >= FilterCount(q))
        return "";
    const SelectorFilterRecord *f = (const SelectorFilterRecord *)*q->filterList + index;
    // strnlen stops at the end of the field, so patterns that fill all 256 bytes with no closing
    // zero are still read correctly.
    const std::string patterns(f->patterns, strnlen(f->patterns, sizeof f->patterns));
    size_t start = patterns.find_first_not_of(' ');
    if (start == std::string::npos)
        return "";
    // For " *.pdf;*.txt" this takes "*.pdf". When there is no semicolon, find gives npos; the
    // length is then far larger than the text, and substr stops at its end.
    const std::string first = patterns.substr(start, patterns.find(';', start) - start);
    // Three characters are the least that hold an extension, as in "*.c". A further wildcard,
    // slash or space refuses the pattern, so "*.*" gives no extension and leaves names alone.
    if (first.size() < 3 || first[0] != '*' || first[1] != '.' ||
        first.find_first_of("*?[]/ ", 1) != std::string::npos)
        return "";
    return first.substr(1);
}

// A name whose extension is one a filter of the list gives, with the
// extension of filter `index` instead; any other name is left alone (a
// name of the person's own kind, "Song.final", keeps its dot). True when
// the name changed.
bool NameFollowsFilter(const SelectorRequest *q, int32_t index, char *name, size_t size)
{
    const std::string wanted = FilterExtension(q, index);
    const char *dot = strrchr(name, '.');
    // A dot in first place, as in ".profile", starts a hidden name and not an extension. The
    // comparison ignores case, so "Song.PDF" stays as typed under a "*.pdf" filter.
    if (wanted.empty() || !dot || dot == name || strcasecmp(dot, wanted.c_str()) == 0)
        return false;
    bool known = false;
    // With the filters "*.pdf" and "*.txt" and the second in force, "Song.pdf" has a known
    // extension and becomes "Song.txt". "Song.final" matches neither and is kept.
    for (int32_t i = 0, n = FilterCount(q); i < n && !known; i++) {
        const std::string e = FilterExtension(q, i);
        known = !e.empty() && strcasecmp(dot, e.c_str()) == 0;
    }
    const size_t base = (size_t)(dot - name);
    // The >= leaves room for the closing zero: "Song" and ".txt" make 8 characters and need a
    // buffer of at least 9. A name that would not fit is left as it is, not cut.
    if (!known || base + wanted.size() >= size)
        return false;
    memcpy(name + base, wanted.c_str(), wanted.size() + 1);
    return true;
}

// The name field shows `name`, its whole text selected, so that typing
// replaces it as it replaces the proposed name.
void ShowNameSelected(DialogPtr dialog, const char *name)
{
    SelectorRequest *q = InSelData;
    const int16_t item = gSelectorItems[kSelNameField];
    if (!q || !item)
        return;
    // A caller that has already changed fileName passes it as the name, and then only the display
    // needs to follow.
    if (name != q->fileName) {
        // The name may be a part of the field itself.
        const size_t n = strnlen(name, sizeof q->fileName - 1);
        memmove(q->fileName, name, n);
        q->fileName[n] = 0;
    }
    TeloSetUTFEditText(dialog, item, q->fileName);
    TeloSelUTFEditText(dialog, item, 0, 32767);
    SelectorDrawItemNow(dialog, item);
}

// A name typed with "/" in it, "/home/ada/Song.pdf", "~/Song.pdf" or
// "parts/Song.pdf" (from the folder shown): its folder becomes the folder
// shown and the name alone stays in the field. True when there is a name
// to save under; a folder that is not there is said so, and a path ending
// in "/" only goes there, so that the person names the file.
bool TypedPathChosen(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    // A copy, because ShowNameSelected writes into fileName further down while parts of the typed
    // text are still in use.
    const std::string typed = q->fileName;
    std::string full;
    const char *home = getenv("HOME");
    // With HOME set to "/home/ada", "~/Song.pdf" becomes "/home/ada/Song.pdf"; substr(1) drops the
    // tilde and keeps the slash. With no HOME the tilde is treated as an ordinary folder name
    // below the folder shown.
    if (typed[0] == '/')
        full = typed;
    else if (typed.compare(0, 2, "~/") == 0 && home && *home)
        full = std::string(home) + typed.substr(1);
    else
        full = std::string(q->folderPath[0] ? q->folderPath : "/") + typed;
    // Guarantees a slash at the start, so that the search for the last one below succeeds whatever
    // HOME or folderPath held.
    if (!full.empty() && full[0] != '/')
        full = "/" + full;
    size_t slash = full.rfind('/');
    std::string folder = full.substr(0, slash + 1), name = full.substr(slash + 1);
    // These two name a folder even without a slash behind them. "/home/ada/.." becomes the folder
    // "/home/ada/../" with an empty name, so the dialog goes there and waits for a file name.
    if (name == "." || name == "..") {
        folder = full + "/";
        name.clear();
    }
    // The length and existence tests come before SelectorGoTo, so a path refused by them leaves
    // both the folder shown and the typed text as they were, ready to be corrected.
    if (folder.size() >= sizeof q->folderPath || name.size() >= sizeof q->fileName) {
        SelectorPlaySound(kSelectorSoundForbidden);
        return false;
    }
    if (SystemDependantaccess(folder.c_str(), 0) != 0) {
        SelectorMessage(143, "The folder \"%s\" does not exist: nothing can be saved there.", folder.c_str());
        return false;
    }
    if (!SelectorGoTo(dialog, 0, folder.c_str(), false, true))
        return false;
    SetSidebarSelection(dialog, -1);
    // The name field is left out of this redraw because ShowNameSelected sets it right after, with
    // the name freed of its folder.
    SelectorInvalidate(dialog, kSelectorShowAll & ~kSelectorShowNameField);
    ShowNameSelected(dialog, name.c_str());
    return !name.empty();
}

enum Check { kRefused, kAccepted };

// Sub-steps 8 to 12 of a validation; kRefused starts the next pass.
Check CheckChoice(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    // When opening files, a selected folder is entered instead of returned, and the first one
    // found wins even when files are selected too. The refusal keeps the dialog open to show that
    // folder's contents.
    if (!q->folderMode && !q->saveMode) {
        int32_t n = SelectorEntryCount();
        for (int32_t i = 0; i < n; i++) {
            SelectorFileEntry *e = SelectorEntryAt(i);
            if (e && e->selected && SelectorEntryIsFolder(i)) {
                char path[1024];
                // The path is copied out before SelectorGoTo, because entry pointers and indexes
                // hold only until the list changes.
                SelectorEntryPathAt(i, path, true);
                SelectorFillNameField(dialog);
                q->typeSelectText[0] = 0; // typing starts afresh in the new folder
                SelectorGoTo(dialog, 0, path, false, true);
                SelectorInvalidate(dialog, kSelectorShowAll);
                return kRefused;
            }
        }
        // Several files chosen at once: the entry point reads them from the
        // selection, whatever the name field holds.
        if (q->multipleSelection)
            for (int32_t i = 0; i < n; i++) {
                SelectorFileEntry *e = SelectorEntryAt(i);
                if (e && e->selected)
                    return kAccepted;
            }
    }
    // Cleared first so that the tests below judge this pass alone. A name left by an earlier
    // refused pass could otherwise be accepted.
    q->fileName[0] = 0;
    if (gSelectorItems[kSelNameField]) {
        SelectorReadNameField(dialog, q->fileName, kNameFieldBytes);
    } else if (q->focusIndex >= 0 && q->focusIndex < SelectorEntryCount()) {
        char path[1024];
        SelectorEntryPathAt(q->focusIndex, path, true);
        size_t n = strlen(path);
        // In folder mode a path ending in a slash is wholly the folder, so it is stored in one
        // piece, and n + 1 takes the closing zero along. The root "/" goes through
        // SplitIntoRequest instead, which gives the folder "/" and an empty name.
        if (q->folderMode && n > 1 && path[n - 1] == '/') {
            if (n >= sizeof q->folderPath)
                return kRefused;
            memcpy(q->folderPath, path, n + 1);
        } else if (!SplitIntoRequest(q, path)) {
            return kRefused;
        }
    } else {
        if (q->folderMode)
            return FolderAcceptable(q) ? kAccepted : kRefused;
        return kRefused;
    }
    if (!q->fileName[0]) {
        if (q->folderMode)
            return FolderAcceptable(q) ? kAccepted : kRefused;
        return kRefused;
    }
    // In folder mode the answer is folderPath, so with a name present it is still the folder that
    // is tested.
    if (q->folderMode)
        return FolderAcceptable(q) ? kAccepted : kRefused;
    // The order matters: the typed path settles the folder, the filter then settles the extension,
    // and only after both does the replace question test the file. Asking earlier could test and
    // name a different file from the one accepted.
    if (q->saveMode) {
        // A path typed as the name saves in its folder.
        if (strchr(q->fileName, '/') && !TypedPathChosen(dialog))
            return kRefused;
        // A typed extension of another filter becomes the one in force:
        // the question, when it comes, names the file that is written.
        if (NameFollowsFilter(q, q->filterIndex, q->fileName, sizeof q->fileName))
            ShowNameSelected(dialog, q->fileName);
        return SelectorConfirmReplace(dialog, q->folderPath, q->fileName) ? kAccepted : kRefused;
    }
    char path[2 * kSelectorPathBytes];
    // folderPath ends with a slash, so the two parts are joined as they are.
    snprintf(path, sizeof path, "%s%s", q->folderPath, q->fileName);
    if (SystemDependantaccess(path, 0) == 0)
        return kAccepted;
    SelectorMessage(8, "This file doesn't exist. Please select a valid file.");
    return kRefused;
}

void SimpleBoxOnWindow(int16_t width, int16_t height, Rect *out)
{
    SelectorRequest *q = InSelData;
    // Without a request, a fixed rectangle stands in, given as top, left, bottom, right. With a
    // request, its stored window rectangle is used until the window itself can be asked.
    Rect w = q ? q->windowRect : Rect{100, 100, 500, 800};
    if (SelectorDialog())
        TeloGetWindowGlobalContent(SelectorDialog(), &w);
    // Centres the box on the window. A window from 100 to 800 has its centre at 450, so a box 400
    // wide runs from 250 to 650. The right edge is taken from the left edge plus the width, which
    // keeps odd widths exact.
    int16_t ch = (int16_t)((w.left + w.right) / 2), cv = (int16_t)((w.top + w.bottom) / 2);
    _SetRect(out, (int16_t)(ch - width / 2), (int16_t)(cv - height / 2), (int16_t)(ch - width / 2 + width),
             (int16_t)(cv - height / 2 + height));
}

// The selector's text itself serves as the format. Any text given for number n must therefore have
// the same conversions, in the same order, as the default format in the call, or the arguments are
// misread. Longer results are cut to fit.
void FormatV(char *out, size_t size, int16_t n, const char *defaultFormat, va_list args)
{
    char format[1024];
    snprintf(format, sizeof format, "%s", SelectorString(n, defaultFormat ? defaultFormat : ""));
    vsnprintf(out, size, format, args);
}

// The filter pop-up: the filters' display names, the current one marked
// and under the mouse; a choice becomes the filter in force. In save mode
// the name's extension follows the filter chosen, so that the name shown
// is the file that will be written.
void FilterPopupClick(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    int32_t count = FilterCount(q);
    // With fewer than two filters there is nothing to choose and no menu opens, but the redraw and
    // the reload below still take place.
    if (count >= 2) {
        WinterInitPopupMenu();
        for (int32_t i = 0; i < count; i++) {
            const SelectorFilterRecord *f = (const SelectorFilterRecord *)*q->filterList + i;
            WinterAddItemPopupMenu(f->name, i == q->filterIndex);
        }
        GrafPtr saved = nullptr;
        GetPort(&saved);
        _SetPort((GrafPtr)dialog);
        // Menu items count from 1 and filterIndex from 0, hence the + 1 here and the - 1 below. An
        // answer outside 1 to count keeps the filter in force.
        int16_t chosen = WinterDoAndDisposePopupMenu((int16_t)(q->filterIndex + 1));
        _SetPort(saved);
        if (chosen >= 1 && chosen <= count) {
            q->filterIndex = (int16_t)(chosen - 1);
            if (q->saveMode && gSelectorItems[kSelNameField]) {
                char name[kNameFieldBytes];
                // The field is read afresh because the person may have typed since fileName was
                // last filled.
                SelectorReadNameField(dialog, name, sizeof name);
                if (NameFollowsFilter(q, q->filterIndex, name, sizeof name))
                    ShowNameSelected(dialog, name);
            }
        }
    }
    SelectorDrawItemNow(dialog, gSelectorItems[kSelFilterPopup]);
    SelectorReloadFolder(dialog);
    // Everything but the name field is redrawn. Including it would show fileName again and lose a
    // name that is typed but not yet read.
    SelectorInvalidate(dialog, kSelectorShowAll & ~kSelectorShowNameField);
}

// Brings running panel slides to their end at once. The splitters call it before they note the
// starting width, so that a drag begins from a settled width and no slide goes on changing it.
void StopPanelSlides(SelectorRequest *q)
{
    for (SelectorPanelSlide &slide : q->panelSlide) {
        if (!slide.active)
            continue;
        // The first slide belongs to the preview and the other to the sidebar; the address tells
        // which one is at hand, and the references then pick the fields to settle.
        int16_t &width = &slide == &q->panelSlide[0] ? q->previewWidth : q->sidebarWidth;
        uint8_t &shown = &slide == &q->panelSlide[0] ? q->showPreview : q->showSidebar;
        // A closing panel ends closed, an opening one at its full width.
        if (!slide.opening)
            shown = 0;
        width = slide.targetWidth;
        slide.active = 0;
    }
}

// Follows the mouse while its button is down; width(dx) gives the panel's
// width for a horizontal movement and applies it. A right-to-left
// interface moves the other way.
template <typename Apply> void FollowSplitter(DialogPtr dialog, Apply apply)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort((GrafPtr)dialog);
    // Movements count from where the button went down, even when the mouse
    // moved on before the click reached here.
    Point start = gLastMouseDown;
    GlobalToLocal(&start);
    int32_t last = 0;
    // The panel is changed and redrawn only when the distance differs from the last one, so a
    // mouse held still costs no redraws. The port is set again after each redraw because GetMouse
    // must keep answering in the dialog's coordinates.
    while (StillDown()) {
        Point now;
        GetMouse(&now);
        int32_t dx = now.h - start.h;
        if (TeloIsRightToLeft())
            dx = -dx;
        if (dx != last) {
            last = dx;
            apply(dx);
            SelectorRedraw();
            _SetPort((GrafPtr)dialog);
        }
    }
    _SetPort(saved);
}

void SidebarSplitterClick(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    if (!q->showSidebar)
        return;
    StopPanelSlides(q);
    int32_t startWidth = q->sidebarWidth;
    FollowSplitter(dialog, [&](int32_t dx) {
        // The width is always counted from the start of the drag, so the limits leave no error
        // behind. From 180, a movement of -150 gives 30, held at 70; moving back to -100 gives 80
        // at once.
        int32_t w = startWidth + dx;
        q->sidebarWidth = (int16_t)(w < 70 ? 70 : w > 400 ? 400 : w);
    });
}

void PreviewSplitterClick(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    if (!q->hookProc || !q->showPreview)
        return;
    StopPanelSlides(q);
    int32_t startWidth = q->previewWidth;
    FollowSplitter(dialog, [&](int32_t dx) {
        Rect preview, list;
        TeloGetDialogItemRect(dialog, gSelectorItems[kSelPreview], &preview);
        TeloGetDialogItemRect(dialog, gSelectorItems[kSelFileList], &list);
        // Keeps 200 pixels for the file list: with the list's left edge at 180 and the preview's
        // right edge at 900, the preview may be at most 520 wide. The limit is read at each
        // movement because the window's layout follows the drag.
        int32_t most = preview.right - 200 - list.left;
        // The preview lies on the far side of its splitter, so a movement to the right makes it
        // narrower; hence the minus, where the sidebar adds.
        int32_t w = startWidth - dx;
        if (w > most)
            w = most;
        // The lower limit comes after the upper one, so a window too narrow for the 200 pixels,
        // where the upper limit is negative, gives a width of 0.
        q->previewWidth = (int16_t)(w < 0 ? 0 : w);
        // The layout must take the new width before the rectangle is read again, since the hook
        // procedure is handed the preview's new place. The path stays empty when no entry has the
        // focus.
        SelectorRedraw();
        TeloGetDialogItemRect(dialog, gSelectorItems[kSelPreview], &preview);
        char path[1024];
        path[0] = 0;
        if (q->focusIndex >= 0 && q->focusIndex < SelectorEntryCount())
            SelectorEntryPathAt(q->focusIndex, path, true);
        q->hookProc(kSelectorHookFocusChanged, path, &preview, nullptr, nullptr, q->hookData);
        SelectorDrawItemNow(dialog, gSelectorItems[kSelPreview]);
    });
}

void PreviewClick(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    if (!q->hookProc || !q->showPreview)
        return;
    Rect preview;
    TeloGetDialogItemRect(dialog, gSelectorItems[kSelPreview], &preview);
    Point mouse = SelectorMouse(dialog);
    q->hookProc(kSelectorHookPreviewClick, nullptr, &preview, nullptr, &mouse, q->hookData);
}

} // namespace

extern "C" {

void SelectorNewFolderByName(DialogPtr dialog)
{
    char name[kNameFieldBytes + 1];
    name[0] = 0;
    Rect box;
    SimpleBoxOnWindow(400, 100, &box);
    char prompt[512];
    snprintf(prompt, sizeof prompt, "%s", SelectorString(18, "Please enter a name for the new folder"));
    if (WinterSimpleBox(&box, prompt, name, kNameFieldBytes, 3, true)) {
        PushPath("new folder");
        // CreateFolderNamed gets only a name, so the folder shown is made the current one first,
        // and nothing is created if that fails. The result is kept in a variable so that PopPath
        // runs after success and failure alike.
        bool made = WinterSetPath(InSelData->folderPath) == 0 && CreateFolderNamed(name);
        PopPath("new folder");
        if (!made) {
            Rect small;
            SimpleBoxOnWindow(200, 80, &small);
            char text[512];
            snprintf(text, sizeof text, "%s", SelectorString(19, "Sorry, impossible to create a folder with this name"));
            WinterSimpleBox(&small, text, nullptr, 0, 0, false);
        } else {
            // The new folder has an index only once the folder has been listed again, so the
            // reload comes before the search and the selection.
            SelectorReloadFolder(dialog);
            int32_t found = FindEntryByName(entryList, name);
            if (found >= 0)
                SelectorSelectOnly(dialog, found);
            SelectorInvalidate(dialog, kSelectorShowAll);
        }
    }
}

// Works from its arguments alone, with no state of its own. A remembered tick of 0 means that
// there is no earlier click to pair with, as at the start of a run.
Boolean SelectorIsDoubleClick(const SelectorClickState *last, int16_t item, Point where, uint32_t tick,
                              uint32_t doubleTime)
{
    if (!last || last->tick == 0 || item != last->item)
        return false;
    if (abs(where.h - last->where.h) > kClickSlop || abs(where.v - last->where.v) > kClickSlop)
        return false;
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32. Comparing the two ticks directly would fail there.
    return tick - last->tick < doubleTime;
}

void SelectorRememberClick(SelectorClickState *last, int16_t item, Point where, uint32_t tick, Boolean wasDouble)
{
    last->item = item;
    last->where = where;
    // A double click uses up its pair. Without the 0, a quick third click would count as a second
    // double click with the one before it.
    last->tick = wasDouble ? 0 : tick;
}

// Gives the entry an arrow key leads to, without touching the selection or the window. List view
// reacts to up and down only; another key gives back the current entry, still held within the
// list.
int32_t SelectorArrowTarget(int32_t current, int16_t keyCode, int32_t n, Boolean iconView, int32_t columns)
{
    int32_t target = current;
    if (!iconView) {
        if (keyCode == kKeyDown)
            target = current + 1;
        else if (keyCode == kKeyUp)
            target = current - 1;
    } else {
        switch (keyCode) {
        case kKeyLeft:
            target = current - 1;
            break;
        case kKeyRight:
            target = current + 1;
            break;
        case kKeyDown:
            // The move down needs an entry right below. With 10 entries in 4 columns, 5 leads to
            // 9, while 6 would lead to 10 and stays. Left and right step through the entries in
            // order and so cross from one row to the next.
            if (columns > 0 && current + columns < n)
                target = current + columns;
            break;
        case kKeyUp:
            if (columns > 0 && current >= columns)
                target = current - columns;
            break;
        default:
            break;
        }
    }
    // The upper limit comes first, so that an empty list gives -1 here and 0 after the second
    // test. A caller with no entries must still not use that 0 as an entry, which is why ArrowKey
    // leaves early.
    if (target > n - 1)
        target = n - 1;
    if (target < 0)
        target = 0;
    return target;
}

int32_t SelectorPlaySound(int16_t sound)
{
    const char *name = sound >= 1 && sound <= 5 ? kSoundNames[sound] : kSoundNames[0];
    // The second resource search folder is the program's own; before the
    // resource search ran (a tool without resources) it is found directly.
    char folder[1024];
    folder[0] = 0;
    // The resource folder is preferred. Failing that, the folder of the running program is used,
    // and the link in /proc is read only when the system call for its path gives nothing.
    if (!TeloGetNomChemin(TeloPathRessource[1], folder) || !folder[0]) {
        char exe[1024];
        exe[0] = 0;
        if (!SystemDependantGetApplicationExePath(exe)) {
            ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
            // readlink adds no closing zero, which is why one byte was held back above. A failure
            // returns -1 and gives an empty string, so no slash is found and the function ends
            // with 0, playing nothing.
            exe[n > 0 ? n : 0] = 0;
        }
        char *slash = strrchr(exe, '/');
        if (!slash)
            return 0;
        slash[1] = 0;
        snprintf(folder, sizeof folder, "%s", exe);
    }
    size_t n = strlen(folder);
    char path[1200];
    // A slash is put in only when the folder does not already end with one, as the one cut from
    // the program's path does.
    snprintf(path, sizeof path, "%s%sSounds/%s.wav", folder, n && folder[n - 1] == '/' ? "" : "/", name);
    PushPath("selector sound");
    int32_t answer = SystemDependantPlaySoundFile(path, 0);
    PopPath("selector sound");
    return answer;
}

void SelectorMessage(int16_t n, const char *defaultFormat, ...)
{
    char text[1024];
    va_list args;
    va_start(args, defaultFormat);
    FormatV(text, sizeof text, n, defaultFormat, args);
    va_end(args);
    // Without the selector's window (a scripted run) the text is a
    // diagnostic line.
    if (!SelectorDialog()) {
        fprintf(stderr, "%s\n", text);
        return;
    }
    Rect box;
    SimpleBoxOnWindow(400, 100, &box);
    WinterSimpleBox(&box, text, nullptr, 0, 0, false);
}

Boolean SelectorConfirm(int16_t n, const char *defaultFormat, ...)
{
    char text[1024];
    va_list args;
    va_start(args, defaultFormat);
    FormatV(text, sizeof text, n, defaultFormat, args);
    va_end(args);
    // A scripted run has nobody to ask: it goes on.
    if (!SelectorDialog())
        return true;
    Rect box;
    SimpleBoxOnWindow(400, 200, &box);
    return WinterSimpleBox(&box, text, nullptr, 0, 0, true);
}

// True means that the save may go on: at once when nothing exists at the path, otherwise only if
// the person chooses the first button, Replace. The folder must end with a slash, since the name
// is joined to it directly.
Boolean SelectorConfirmReplace(DialogPtr dialog, const char *folder, const char *name)
{
    char path[2 * kSelectorPathBytes];
    snprintf(path, sizeof path, "%s%s", folder, name);
    if (SystemDependantaccess(path, 0) != 0)
        return true;
    char message[1024], explanation[1200], cancel[256], replace[256];
    snprintf(cancel, sizeof cancel, "%s", SelectorString(2, "Cancel"));
    snprintf(replace, sizeof replace, "%s", SelectorString(119, "Replace"));
    {
        char format[512];
        snprintf(format, sizeof format, "%s", SelectorString(117, "\"%s\" already exists. Do you want to replace it?"));
        snprintf(message, sizeof message, format, name);
    }
    {
        char format[512];
        snprintf(format, sizeof format, "%s",
                 SelectorString(118, "A file or a folder with the same name already exists at location \"%s\". "
                                     "Replacing it will overwrite its current contents."));
        snprintf(explanation, sizeof explanation, format, folder);
    }
    // The alert's second button is its cancel button, the one Escape
    // chooses: that must be "Cancel", never "Replace". Neither is the
    // default, so that Return alone overwrites nothing.
    return TeloManageSheetAlert(dialog, 2, message, explanation, replace, cancel, nullptr, 0,
                                kCFStringEncodingUTF8) == 1;
}

// The point is in the dialog's coordinates. The delta is subtracted from the bar's value, so a
// positive one moves towards the start. Calls for another window or without a running request do
// nothing.
void SelectorWheelAt(DialogPtr dialog, Point where, int32_t delta)
{
    SelectorRequest *q = InSelData;
    if (!dialog || dialog != SelectorDialog() || !q || delta == 0)
        return;
    CloseHoverHelp(nullptr);
    auto over = [&](int16_t kind) {
        Rect r;
        if (!gSelectorItems[kind])
            return false;
        TeloGetDialogItemRect(dialog, gSelectorItems[kind], &r);
        return _PtInRect(where, &r) != 0;
    };
    if (over(kSelSidebar) || over(kSelSidebarScroll)) {
        ControlHandle bar = SelectorItemControl(dialog, kSelSidebarScroll);
        if (bar && q->showSidebar) {
            // The sidebar scrolls in pixels: a wheel step moves it a row.
            SetControl32BitValue(bar, GetControl32BitValue(bar) - delta * kSidebarListPitch);
            SelectorDrawItemNow(dialog, gSelectorItems[kSelSidebar]);
        }
        // The wheel over the sidebar ends here even when nothing could scroll, so it does not move
        // the file list instead.
        return;
    }
    if (over(kSelListHScroll)) {
        ControlHandle bar = SelectorItemControl(dialog, kSelListHScroll);
        if (bar)
            SetControl32BitValue(bar, GetControl32BitValue(bar) - delta);
    } else {
        ControlHandle bar = SelectorItemControl(dialog, kSelListScroll);
        if (bar) {
            SetControl32BitValue(bar, GetControl32BitValue(bar) - delta);
            // The value is read back from the bar, which holds it within its own limits. Storing
            // the computed value would let the list scroll past its end.
            SelectorSetListScroll(GetControl32BitValue(bar));
            q->visibleWorkPending = 1;
        }
    }
    SelectorRedrawList();
}

// Needs both the distance and the place, and leaves the event alone if either is missing. It
// answers not handled even after scrolling, so the event goes on to other handlers. The dialog
// comes in through userData, which is why the handler must be removed before the window is
// disposed.
OSStatus SelectorWheel(TeloEventRec *, Collection parameters, void *userData)
{
    DialogPtr dialog = (DialogPtr)userData;
    int32_t delta = 0;
    Point global = {0, 0};
    if (GetEventParameter(parameters, kParamWheelDelta, kTypeLong, nullptr, sizeof delta, nullptr, &delta) != noErr ||
        GetEventParameter(parameters, kParamMouseLocation, kTypeQDPoint, nullptr, sizeof global, nullptr, &global) !=
            noErr)
        return eventNotHandledErr;
    if (delta != 0 && dialog) {
        Point local = global;
        TeloWindowGlobalToLocal(dialog, &local);
        GrafPtr saved = nullptr;
        GetPort(&saved);
        _SetPort((GrafPtr)dialog);
        SelectorWheelAt(dialog, local, delta);
        _SetPort(saved);
    }
    return eventNotHandledErr;
}

// Sees each event before ModalDialog does. True means the event is used up; itemHit then holds the
// item to report, or 0 when the work was done here and the main loop has only to wait again. Idle
// work follows in either case.
Boolean SelectorModalFilter(DialogPtr dialog, EventRecord *event, int16_t *itemHit)
{
    SelectorRequest *q = InSelData;
    if (!q || !dialog || !event)
        return false;
    Boolean consumed = false;
    SystemDependantCvtInsKey();
    // The tip answers its own update; its events then go to the dialog,
    // whatever has the keyboard, before the idle work below may close the
    // tip.
    if ((event->what == updateEvt || event->what == activateEvt) && HoverHelpWindow() &&
        (WindowPtr)event->message == HoverHelpWindow()) {
        if (event->what == updateEvt)
            UpdateHoverHelp();
        event->message = (intptr_t)dialog;
    }
    if (event->what == keyDown || event->what == autoKey) {
        CloseHoverHelp(event);
        uint8_t ch = (uint8_t)event->message;
        uint8_t code = (uint8_t)(event->message >> 8);
        // This test must stay ahead of the general one for Return, which validates the dialog. In
        // the search field the same key starts the search instead.
        if ((code == kKeyReturn || code == kKeyEnter) && FocusIs(dialog, kSelSearchField)) {
            SearchButtonClicked(dialog);
            *itemHit = 0;
            consumed = true;
        } else if (code == kKeyReturn || code == kKeyEnter) {
            *itemHit = gSelectorItems[kSelValidate];
            consumed = true;
        } else if (ch == kCharEscape) {
            *itemHit = gSelectorItems[kSelCancel];
            consumed = true;
        } else if (event->modifiers & cmdKey) {
            if (CommandKey(dialog, event)) {
                *itemHit = 0;
                consumed = true;
            } else if (EditFieldActive(dialog)) {
                // Reached when CommandKey declines the key, as it does for copy and paste in a
                // field, so the field does its own editing.
                consumed = TeloDoUTFEditTextEvent(dialog, event, itemHit);
            }
        } else if (code == kKeyDown || code == kKeyUp ||
                   ((code == kKeyLeft || code == kKeyRight) && !EditFieldActive(dialog))) {
            // From the search field the arrows go on into the results,
            // which then take the keyboard (Command-C copies their path).
            if (FocusIs(dialog, kSelSearchField))
                FocusList(dialog);
            ArrowKey(dialog, code);
            *itemHit = 0;
            consumed = true;
        } else if (code == kKeyPageUp || code == kKeyPageDown) {
            PageKey(dialog, code);
            *itemHit = 0;
            consumed = true;
        } else if (code == kKeyF5) {
            SelectorReloadFolder(dialog);
            SelectorInvalidate(dialog, kSelectorShowAll);
            *itemHit = 0;
            consumed = true;
        } else if (EditFieldActive(dialog)) {
            consumed = TeloDoUTFEditTextEvent(dialog, event, itemHit);
        } else if ((ch >= 32 && ch <= 122) || ch == kCharTab) {
            // Typing selects in the list only when no field has the caret; the field's own test
            // stands before this one.
            TypeSelect(dialog, (char)ch);
            *itemHit = 0;
            consumed = true;
        }
    } else if (event->what == osEvt) {
        uint32_t message = (uint32_t)event->message;
        // The high byte 1 marks a suspend or resume event and the lowest bit tells which:
        // 0x01000001 is resume, 0x01000000 suspend. On resume the list is checked, since files may
        // have changed while another program was in front.
        if ((message >> 24) == 1 && (message & 0xFFFF00) == 0) {
            q->appActive = (uint8_t)(message & 1);
            if (q->appActive)
                SelectorCheckListChanged(dialog);
        }
    } else if (event->what == mouseDown) {
        // Noted before anything handles the click. The main loop and the splitters later work from
        // this point, not from where the mouse has moved to since.
        gLastMouseDown = event->where;
        gLastMouseDownModifiers = event->modifiers;
        if (WinterSysGetLastPressButton() == 2)
            gLastMouseDownModifiers |= optionKey;
        CloseHoverHelp(event);
        consumed = WindowMouse(dialog, event, itemHit);
        // The fields are tried only when the window's frame has not taken the click, so a drag or
        // a resize does not move the caret.
        int16_t field = consumed ? 0 : FieldAt(dialog, event->where);
        if (field) {
            // The clicked field takes the keyboard and places its caret.
            GrafPtr saved = nullptr;
            GetPort(&saved);
            _SetPort((GrafPtr)dialog);
            TeloActivateUTFEditText(dialog, field);
            _SetPort(saved);
            *itemHit = field;
            consumed = TeloDoUTFEditTextEvent(dialog, event, itemHit);
        }
    } else if (EditFieldActive(dialog)) {
        // The caret blinks, updates and activations reach the fields.
        int16_t field = 0;
        // A local item number is used so that itemHit stays untouched when the fields do not take
        // the event, and ModalDialog can still set it.
        consumed = TeloDoUTFEditTextEvent(dialog, event, &field);
        if (consumed)
            *itemHit = field;
    }
    IdleWork(dialog, event);
    return consumed;
}

// Also true for a main-button click with the Option key held, since both are recorded by the same
// bit.
Boolean SelectorClickWasSecondary(void) { return (gLastMouseDownModifiers & optionKey) != 0; }

uint16_t SelectorClickModifiers(void) { return gLastMouseDownModifiers; }

Point SelectorClickPoint(DialogPtr dialog)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    if (dialog)
        _SetPort((GrafPtr)dialog);
    // The point was stored in global coordinates, so it is converted with the dialog as the
    // current port. Without a dialog the port in use decides.
    Point p = gLastMouseDown;
    GlobalToLocal(&p);
    _SetPort(saved);
    return p;
}

// An answer of 0 keeps the dialog open. For any other, the main loop goes by *itemHit and not by
// the sign: the validate item leads on to CheckChoice, while another item ends the run with
// nothing chosen. Click handlers that are given itemHit may change it.
int16_t SelectorItemHit(DialogPtr dialog, int16_t *itemHit, Point where, Boolean doubleClick)
{
    SelectorRequest *q = InSelData;
    int16_t item = *itemHit;
    int16_t kind = SelectorItemKindOf(item);
    q->focusItem = item;
    q->searchText[0] = 0;
    switch (kind) {
    case kSelPathBar:
        // While search results are shown the path bar does not react to clicks.
        if (!q->searchResults)
            return PathBarClick(dialog, where);
        return 0;
    case kSelFilterPopup:
        FilterPopupClick(dialog);
        return 0;
    case kSelUp:
        SelectorGoTo(dialog, 0, "..", true, true);
        SetSidebarSelection(dialog, -1);
        SelectorInvalidate(dialog, kSelectorShowAll);
        return 0;
    case kSelNewFolder:
        SelectorNewFolderByName(dialog);
        SetSidebarSelection(dialog, -1);
        return 0;
    case kSelDetail:
        OpenViewer(dialog);
        return 0;
    case kSelBack:
        HistoryBack(dialog);
        return 0;
    case kSelForward:
        HistoryForward(dialog);
        return 0;
    case kSelSearchButton:
        SearchButtonClicked(dialog);
        SetSidebarSelection(dialog, -1);
        return 0;
    case kSelListScroll:
        q->visibleWorkPending = 1;
        SelectorRedrawList();
        return 0;
    case kSelListHScroll:
        SelectorRedrawList();
        return 0;
    case kSelSidebar:
        if (q->showSidebar)
            return SidebarClick(dialog, where, itemHit, true) ? 1 : 0;
        return 0;
    case kSelSidebarScroll:
        if (q->showSidebar)
            SelectorDrawItemNow(dialog, gSelectorItems[kSelSidebar]);
        return 0;
    case kSelSidebarSplitter:
        SidebarSplitterClick(dialog);
        return 0;
    case kSelPreviewSplitter:
        PreviewSplitterClick(dialog);
        return 0;
    case kSelPreview:
        PreviewClick(dialog);
        return 0;
    case kSelFileList:
        // The list takes the keyboard before the click is worked out, so that the arrow keys and
        // Command-C afterwards act on the list and not on a field.
        FocusList(dialog);
        if (q->viewMode == kSelectorListView)
            return SelectorClickListView(dialog, itemHit, doubleClick);
        return SelectorClickIconView(dialog, itemHit, doubleClick);
    case kSelValidate:
        return 1;
    case kSelCancel:
        return -1;
    case kSelNameField:
    case kSelSearchField:
        q->focusItem = item;
        return 0;
    case kSelOptions:
        OptionsMenu(dialog);
        return 0;
    case kSelSidebarOptions:
        SidebarOptionsMenu(dialog);
        return 0;
    case kSelHelp:
        if (!q->hookProc || !q->hookProc(kSelectorHookHelp, nullptr, nullptr, nullptr, nullptr, q->hookData))
            RazedaVozUdarIriridi(kSelectorHelpPage);
        return 0;
    default:
        return 0;
    }
}

Boolean WinterFileSelectorDialog(SelectorRequest *q, SelectorFileFilterProc fileFilter)
{
    // Leaves before TeloCrashSafeStart, so that every start has its matching end below.
    if (!q)
        return false;
    TeloCrashSafeStart();
    // Set before anything else, because the helpers called from here on read the request through
    // it and not from an argument.
    InSelData = q;
    ResetRecentFolders();
    ResetFavorites();
    DisposeHistory();
    ReadSelectorPrefs(q);
    AddRecentFolder(q->folderPath);
    q->fileFilterProc = fileFilter;
    WinterInitSysDlg();
    q->result = 0;
    GrafPtr savedPort = nullptr;
    // The caller's port is kept here and put back after all cleaning up, since building and
    // drawing the window change it.
    GetPort(&savedPort);

    // The places are ready, none highlighted, before the window first shows.
    q->sidebarSelection = -1;
    RebuildSidebar();
    DialogPtr dialog = SelectorCreateWindow(q);
    if (dialog) {
        const EventTypeSpec wheel = {kEventClassMouse, kEventMouseWheelMoved};
        // The dialog is passed as the handler's userData. The same event list is used again after
        // the loop to take the handler off.
        InstallEventHandler(GetWindowEventTarget(dialog), SelectorWheel, 1, &wheel, dialog, nullptr);
        SetSidebarSelection(dialog, -1);
        SelectorInvalidate(dialog, kSelectorShowNameField);
        HiliteMenu(0);
        telo_PreserveEtatMenu(dialog);
        _DrawMenuBar();
        if (q->saveMode && gSelectorItems[kSelNameField])
            FocusField(dialog, kSelNameField, true);
        else
            FocusList(dialog);
        SelectorLoadFolder(dialog);
        SelectorInvalidate(dialog, kSelectorShowAll & ~kSelectorShowNameField);
        // The listing may have set the name field: its whole text stays
        // selected, so that typing replaces the proposed name.
        if (q->saveMode && gSelectorItems[kSelNameField])
            FocusField(dialog, kSelNameField, true);
        q->appActive = 1;

        SelectorClickState last = {0, {0, 0}, 0};
        for (;;) {
            SelectorUpdateButtons(dialog);
            int16_t itemHit = 0;
            ModalDialog(q->dialog == dialog ? SelectorModalFilter : nullptr, &itemHit);
            // Items count from 1. Zero means that the filter did all the work itself, so the loop
            // only brings the buttons up to date and waits again.
            if (itemHit <= 0)
                continue;
            Rect r;
            TeloGetDialogItemRect(dialog, itemHit, &r);
            // The place of the mouse-down is made relative to the item: a click at h 250, v 140 in
            // an item at left 200, top 100 becomes 50, 40. Item handlers and the double-click test
            // both get it in this form.
            Point where = SelectorClickPoint(dialog);
            where.h = (int16_t)(where.h - r.left);
            where.v = (int16_t)(where.v - r.top);
            uint32_t now = TickCount();
            Boolean dbl = SelectorIsDoubleClick(&last, itemHit, where, now, (uint32_t)GetDblTime());
            // Kept because SelectorItemHit may change itemHit, for instance into the validate
            // item. The click memory must hold the item that was really clicked.
            int16_t clicked = itemHit;
            int16_t answer = SelectorItemHit(dialog, &itemHit, where, dbl);
            if (answer == 0) {
                SelectorRememberClick(&last, clicked, where, now, dbl);
                continue;
            }
            if (itemHit != gSelectorItems[kSelValidate]) {
                q->result = 0;
                break;
            }
            // A refused choice falls through to the next pass with the window still open. The name
            // or folder may have been changed by then, so the next attempt starts from the new
            // state.
            if (CheckChoice(dialog) == kAccepted) {
                q->result = 1;
                AddRecentFolder(q->folderPath);
                break;
            }
        }
        // The window's place is read while the window still exists and before the settings are
        // written, so that they carry it. A cancelled run comes through here too and saves its
        // settings as well.
        TeloGetWindowGlobalContent(dialog, &q->windowRect);
        WriteSelectorPrefs(q);
        RemoveEventTypesFromHandler(GetWindowEventTarget(dialog), 1, &wheel);
        // The window goes after its wheel handler and before the hook procedure is told. On that
        // last call the hook must not rely on the dialog any more.
        SelectorDisposeWindow(dialog);
        if (q->hookProc)
            q->hookProc(kSelectorHookDisposed, nullptr, nullptr, nullptr, nullptr, q->hookData);
    }
    // What the run built besides the window; the entry list stays for the
    // entry point, which reads the selection from it.
    DisposeDriveCache();
    // These run even when the window could not be made, since the sidebar was built before it. The
    // result is then still the 0 set at the start.
    DisposeRecentFolders();
    DisposeFavorites();
    ResetEntryPictures();
    DisposeHistory();
    DisposeOpenFolders();
    DisposeSidebar();
    _SetPort(savedPort);
    TeloCrashSafeEnd();
    return q->result;
}

} // extern "C"
