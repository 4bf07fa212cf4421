// The Window Manager's records and their order. Every window is an off-screen
// port that the platform composites into its one X11 window, so the platform
// calls here are bookkeeping. WindowList runs in ascending class order; the
// selection rules below keep exactly one highlighted window among the
// documents and modal windows while floating palettes follow the front
// document. Each highlight change leaves one activate or deactivate report
// for the Event Manager. Main thread only.
#include "Windows.h"
#include "StringObjects.h"

#include <string.h>

#include "ColorManager.h"
#include "DirtyRects.h"
#include "Events.h"
#include "Controls.h"
#include "Accessors.h"
#include "ColorCursors.h"
#include "CursorMouse.h"
#include "EventTargets.h"
#include "QuickDraw.h"
#include "Memory.h"
#include "Resources.h"
#include "Shapes.h"
#include "SingleByteText.h"
#include "Appearance.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "Drawers.h"
#include "OffscreenOpacity.h"
#include "PluginInstances.h"
#include "EncodedStrings.h"
#include "FontSettings.h"
#include "ShiftJIS.h"
#include "PhysicalWindows.h"
#include "WinterSysCompositor.h"
#include "WinterSysDefaults.h"
#include "WinterSysStubs.h"

extern "C" {
// Redoes the main window's scroll bars; supplied by the X11 layer.
void SystemDependantManageMainScrollBars(void) __attribute__((weak));
// Both of these hooks are weak, so an address may be null when nothing supplies the function. That
// is why each call site tests the name first; an untested call would jump to address zero.
void SystemDependantDisposeWindowShape(WindowRecord *window) __attribute__((weak));
}

enum {
    // The two widths work as a pair: a width of 8191 is kept as it is, and anything wider is set
    // to 8192. A request 9000 wide therefore ends up 8192 wide.
    kMaxWindowWidth = 8191,
    kCutWindowWidth = 8192,
    kDefaultBackGrey = 0xC000,
    kWhiteLimit = 65000,
    kNoWindowIcon = -9999,
    kNoCloseBoxIcon = -9997,
    kFloatingFirstProcID = 1057,
    kFloatingLastProcID = 1087,
    kTextFontApplication = 1,
    kMaxTitleBytes = 255,
    kShapeCorner = 50, // rounded window corners, points
    kWctbColourOffset = 10
};

static const OSType kTagWindowRecord = TELO_FOURCC('a', 'a', 's', '1');
static const ResType kWindResType = TELO_FOURCC('W', 'I', 'N', 'D');
static const ResType kWctbResType = TELO_FOURCC('w', 'c', 't', 'b');
// A marker value that must never be dereferenced. TeloNewWindow compares against it before
// touching behind->nextWindow; SendBehind has no such test, so the marker must not be handed to
// it.
static WindowPtr const kInFrontOfLayer = (WindowPtr)(intptr_t)-1;

extern "C" {

// Head of the chain through nextWindow, frontmost window first. The class order matters beyond
// drawing: HiliteWindow, BringToFront and SendBehind stop their walks at the first window of a
// high enough class.
WindowPeek WindowList = nullptr;
WindowPeek WindowPaneList = nullptr;
GrafPtr WMgrPort = nullptr;

} // extern "C"

static GrafPort sWMgrPort;
static RgnHandle sSavedVisRgn; // the window's visible region during an update

// A record without a definition procedure answers 0 to every message, so callers need no test of
// their own.
static int32_t CallDef(WindowPtr w, int16_t message, intptr_t parameter)
{
    return w->windowDefProc ? w->windowDefProc((int16_t)w->procID, w, message, parameter) : 0;
}

static void RedrawFrame(WindowPtr w) { CallDef(w, kWindowDrawMsg, 0); }

static bool IsFloating(WindowPtr w) { return w->windowClass == kFloatingWindowClass; }

// The screen area under the window must be recomposited.
static void MarkBackgroundDirty(WindowPtr w)
{
    if (!w->strucRgn)
        return;
    // Region boxes exclude their right and bottom edges, while the rectangle passed on names its
    // last pixel, hence the two subtractions. A box from 10 to 110 goes out as 10 to 109. Empty
    // boxes are dropped, since they would come out inverted.
    const Rect &b = (*w->strucRgn)->rgnBBox;
    if (b.right > b.left && b.bottom > b.top)
        TeloAddDirtyRectPort(&TeloFrameGrafPort, b.left, b.top, b.right - 1, b.bottom - 1);
}

// Shows or hides a window's platform side with the compositor drawing it
// from the animation's rectangles meanwhile.
static void DeferredShowHide(WindowPtr w, bool show)
{
    SystemDependantStartWindowDeferredShow(w);
    TeloShowHide(w, show);
    SystemDependantEndWindowDeferredShow(w);
}

// Call this after the visible flag has changed or, on closing, while strucRgn still exists: the
// dirty area is read from that region.
static void AfterVisibilityChange(WindowPtr w)
{
    TeloAdjustDrawers(w);
    if (SystemDependantManageMainScrollBars)
        SystemDependantManageMainScrollBars();
    MarkBackgroundDirty(w);
}

// Links w after prev, or at the head when prev is null. w must already be out of the list, because
// its nextWindow is overwritten; inserting a linked window would cut the chain or make it loop.
static void Insert(WindowPtr w, WindowPtr prev)
{
    if (prev) {
        w->nextWindow = prev->nextWindow;
        prev->nextWindow = w;
    } else {
        w->nextWindow = WindowList;
        WindowList = w;
    }
}

// Null means w is at the head. For a window that is not in the list the walk runs off the end and
// yields the last window, so call it only once w is linked.
static WindowPtr Predecessor(WindowPtr w)
{
    WindowPtr prev = nullptr;
    for (WindowPtr p = WindowList; p && p != w; p = p->nextWindow)
        prev = p;
    return prev;
}

// InvalRect works on the current port and takes no window, so w's port is made current for the
// call and the caller's port is put back.
static void InvalPortRect(WindowPtr w)
{
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    InvalRect(&w->port.portRect);
    _SetPort(saved);
}

// Sets the highlight by class, then raises the window. Selecting a palette lights all palettes and
// dims nothing; selecting an alert or modal window dims every other lit window, palettes included;
// selecting a document dims the other windows from the document class up and lights the palettes.
// Any other class lights only itself. HiliteWindow ignores a window already in the wanted state,
// so no extra report arises from repeated selection.
static void Select(WindowPtr w)
{
    if (!w)
        return;
    SystemDependantUnDockWindow(w);
    uint32_t c = w->windowClass;
    if (c == kFloatingWindowClass) {
        for (WindowPtr p = WindowList; p; p = p->nextWindow)
            if (IsFloating(p) && !p->hilited)
                HiliteWindow(p, true);
    } else if (c >= kAlertWindowClass && c <= kMovableModalWindowClass) {
        if (!w->hilited)
            HiliteWindow(w, true);
        for (WindowPtr p = WindowList; p; p = p->nextWindow)
            if (p != w && p->hilited)
                HiliteWindow(p, false);
    } else if (c == kDocumentWindowClass) {
        for (WindowPtr p = WindowList; p; p = p->nextWindow) {
            if (p->windowClass >= kDocumentWindowClass) {
                if (p == w && !p->hilited)
                    HiliteWindow(p, true);
                else if (p != w && p->hilited)
                    HiliteWindow(p, false);
            } else if (IsFloating(p) && !p->hilited) {
                HiliteWindow(p, true);
            }
        }
    } else if (!w->hilited) {
        HiliteWindow(w, true);
    }
    BringToFront(w);
}

// Covers code points up to U+FFFF, which take at most three bytes; this is enough for Mac Roman
// text.
static size_t Utf8Length(int32_t u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : 3; }

// A UTF-8 text cut at a character boundary within 255 bytes.
static void CopyTitle(const char *utf, int32_t length, char *out)
{
    size_t n = length > 0 ? (size_t)length : 0;
    if (n > kMaxTitleBytes) {
        n = kMaxTitleBytes;
        // Bytes of the form 10xxxxxx continue a character, so the cut moves back until it falls on
        // a lead byte. If a three-byte character fills bytes 254 to 256, byte 255 is a
        // continuation, n drops to 254 and the whole character is left out. out must hold 256
        // bytes.
        while (n > 0 && ((uint8_t)utf[n] & 0xC0) == 0x80)
            n--;
    }
    memcpy(out, utf, n);
    out[n] = 0;
}

static bool JapaneseInterface(void) { return TeloGetLangue() == kTeloLanguageJapanese; }

// A null text gives an empty title. If the Shift-JIS conversion returns nothing, the text falls
// through to the Mac Roman loop, so out is filled and terminated on every path.
static void ConvertTitle(const char *text, char *out)
{
    // Interface texts are Shift-JIS under the Japanese interface, else Mac
    // Roman; the title is kept in UTF-8, cut at a character boundary when it
    // does not fit.
    if (text && JapaneseInterface()) {
        int32_t length = 0;
        char *utf = ShiftJisTextToUTF(text, 0, (int32_t)strlen(text), &length);
        if (utf) {
            CopyTitle(utf, length, out);
            DisposeEncodedStr(utf);
            return;
        }
    }
    size_t n = 0;
    for (const uint8_t *p = (const uint8_t *)text; text && *p; p++) {
        int32_t u = MacRomanCharToUnicode(*p);
        char enc[3];
        size_t len = Utf8Length(u);
        if (len == 1) {
            enc[0] = (char)u;
        } else if (len == 2) {
            // Mac Roman 0x8E is U+00E9: the upper bits give 0xC3 and the lower six give 0xA9.
            enc[0] = (char)(0xC0 | (u >> 6));
            enc[1] = (char)(0x80 | (u & 0x3F));
        } else {
            // Mac Roman 0xA0 is the dagger, U+2020, and comes out as E2 80 A0.
            enc[0] = (char)(0xE0 | (u >> 12));
            enc[1] = (char)(0x80 | ((u >> 6) & 0x3F));
            enc[2] = (char)(0x80 | (u & 0x3F));
        }
        // The test comes before the copy and counts the whole sequence, so a character is stored
        // complete or not at all and one byte stays free for the terminator.
        if (n + len > kMaxTitleBytes)
            break;
        memcpy(out + n, enc, len);
        n += len;
    }
    out[n] = 0;
}

// UTF-8 back to the interface encoding, at most 255 bytes.
static void TitleToSystem(const char *utf, char *out)
{
    if (JapaneseInterface()) {
        int32_t length = 0;
        char *sjis = UTFTextToShiftJis(utf, 0, (int32_t)strlen(utf), &length);
        if (sjis) {
            size_t n = length > 0 ? (size_t)length : 0;
            if (n > kMaxTitleBytes)
                n = kMaxTitleBytes;
            memcpy(out, sjis, n);
            out[n] = 0;
            DisposeEncodedStr(sjis);
            return;
        }
    }
    size_t n = 0;
    const uint8_t *p = (const uint8_t *)utf;
    while (*p && n < kMaxTitleBytes) {
        int32_t u = *p++;
        // The tests of p[0] and p[1] keep the reader from stepping over the terminator when a
        // sequence is cut short. For E2 80 A0 the three parts join to 0x2020, which goes out as a
        // single Mac Roman byte.
        if (u >= 0xE0 && p[0] && p[1]) {
            u = ((u & 0x0F) << 12) | ((p[0] & 0x3F) << 6) | (p[1] & 0x3F);
            p += 2;
        } else if (u >= 0xC0 && p[0]) {
            u = ((u & 0x1F) << 6) | (p[0] & 0x3F);
            p += 1;
        }
        out[n++] = (char)UnicodeCharToMacRoman(u);
    }
    out[n] = 0;
}

extern "C" {

// Palettes are the odd numbers from 1057 to 1087: 1057 gives a floating window, 1058 falls through
// to a document. So does every number without a case, such as 0 or 4.
uint32_t TeloWindowClassFromProcID(int16_t procID)
{
    switch (procID) {
    case 6:
        return kFullScreenWindowClass;
    case 20:
        return kDrawerWindowClass;
    case 7:
        return kAlertWindowClass;
    case 1:
    case 2:
    case 3:
        return kModalWindowClass;
    case 5:
        return kMovableModalWindowClass;
    default:
        if (procID >= kFloatingFirstProcID && procID <= kFloatingLastProcID && (procID & 1))
            return kFloatingWindowClass;
        return kDocumentWindowClass;
    }
}

// Builds the record, its port and its regions, then links and shows the window. The steps depend
// on each other: the definition procedure must be set before CallDef can reach it, the class
// before the window is placed in the list, and the list entry must exist before InvalRect can
// record an update. Returns null only when the record cannot be allocated.
WindowPtr TeloNewWindow(void *storage, const Rect *bounds, const char *title, Boolean visible, int16_t procID,
                        WindowPtr behind, Boolean goAwayFlag, intptr_t refCon, uint16_t windowKind)
{
    Rect r = *bounds;
    // An empty or inverted rectangle collapses to zero size at its top left corner, so later code
    // never sees a negative width or height.
    if (EmptyRect(&r)) {
        r.right = r.left;
        r.bottom = r.top;
    }
    if (r.right - r.left > kMaxWindowWidth)
        r.right = (int16_t)(r.left + kCutWindowWidth);
    WindowPtr w = (WindowPtr)storage;
    if (!w) {
        w = (WindowPtr)NewPtrMemClear(sizeof(WindowRecord), kTagWindowRecord);
        if (!w)
            return nullptr;
    }
    // Caller storage is wiped as well, so it must span a whole WindowRecord and must not hold a
    // window that is still open. ownsStorage is set after the wipe, and DisposeWindow relies on
    // it.
    memset(w, 0, sizeof *w);
    w->ownsStorage = storage ? 0 : 1;
    // The current port is borrowed from here on; both later returns put it back.
    GrafPtr saved;
    GetPort(&saved);
    OpenPort(&w->port);
    _SetPort(&w->port);
    w->isWindowPort = 1;
    w->port.txFont = kTextFontApplication;
    w->goAwayFlag = goAwayFlag;
    w->refCon = refCon;
    w->visible = 0;
    fixe_fenetre_abs(&r);
    w->strucRgn = NewRgn();
    w->contRgn = NewRgn();
    w->updateRgn = NewRgn();
    w->eventTarget = NewCollection();
    w->procID = (uint16_t)procID;
    ConvertTitle(title, w->title);
    w->backColorConst = SystemDependantIsDarkMode() ? kTeloBlackColor : kTeloWhiteColor;
    w->port.rgbBkColor = {kDefaultBackGrey, kDefaultBackGrey, kDefaultBackGrey};
    w->windowDefProc = TeloWindowProc;
    w->windowKind = windowKind;
    CallDef(w, kWindowNewMsg, procID);
    CallDef(w, kWindowCalcRgnsMsg, 0);
    SetWindowClass(w, TeloWindowClassFromProcID(procID));
    bool plugin = TeloIsPlugin();
    if (!plugin)
        TeloCreatePhysicalWindow(w, &r, nullptr, 0);
    fixe_fenetre_abs(&r);
    if (w->backBrush == kBackBrushOwnColour)
        RGBBackColor(&w->backColor);
    SetThemeBackground(w->backBrush, 32, true);
    EraseRect(&w->port.portRect);
    if (plugin) {
        // The host owns the placement and showing of a plug-in's window.
        w->visible = visible;
        _SetPort(saved);
        w->windowIcon = kNoWindowIcon;
        w->closeBoxIcon = kNoCloseBoxIcon;
        return w;
    }

    // The marker or an empty list puts the window at the front of its layer. A null behind reaches
    // SendBehind, which walks to the last window of the same class.
    if (behind == kInFrontOfLayer || !WindowList)
        BringToFront(w);
    else if (behind != w && (!behind || behind->nextWindow != w))
        SendBehind(w, behind);
    if (visible) {
        // Relies on w being both the current port and a member of WindowList, since ChangeUpdate
        // ignores any other port.
        InvalRect(&w->port.portRect);
        w->visible = visible;
        DeferredShowHide(w, true);
    }
    AfterVisibilityChange(w);
    if (w->visible)
        Select(w);
    _SetPort(saved);
    w->windowIcon = kNoWindowIcon;
    w->closeBoxIcon = kNoCloseBoxIcon;
    return w;
}

WindowPtr NewWindow(void *storage, const Rect *bounds, const char *title, Boolean visible, int16_t procID,
                    WindowPtr behind, Boolean goAwayFlag, intptr_t refCon)
{
    return TeloNewWindow(storage, bounds, title, visible, procID, behind, goAwayFlag, refCon, kUserWindowKind);
}

WindowPtr NewCWindow(void *storage, const Rect *bounds, const char *title, Boolean visible, int16_t procID,
                     WindowPtr behind, Boolean goAwayFlag, intptr_t refCon)
{
    // A colour window's port already says so through pixMapFlag; its row
    // bytes are a plain 32-bit count that no flag bit may touch.
    return NewWindow(storage, bounds, title, visible, procID, behind, goAwayFlag, refCon);
}

// Reads a big-endian 16-bit value byte by byte, so neither alignment nor the processor's byte
// order matters. Bytes FF F6 give -10, and colour components are cast back to unsigned by the
// callers.
static int16_t BE16(const uint8_t *p) { return (int16_t)((p[0] << 8) | p[1]); }

// Everything is copied out of the WIND resource before it is released, so the pointer into it is
// not used afterwards. Without a usable resource the result is null and no window is made.
WindowPtr GetNewWindow(int16_t windowID, void *storage, WindowPtr behind)
{
    Handle h = GetResource(kWindResType, windowID);
    if (!h || !*h)
        return nullptr;
    // bounds (8), procID (2), visible, filler, goAway, filler, refCon (4),
    // title length and bytes.
    const int32_t kFixed = 19;
    int32_t size = GetHandleSize(h);
    // 19 is 8 + 2 + 1 + 1 + 1 + 1 + 4 + 1, the bytes up to and including the title length. Below
    // that even p[18] would lie outside the resource.
    if (size < kFixed) {
        ReleaseResource(h);
        return nullptr;
    }
    const uint8_t *p = (const uint8_t *)*h;
    Rect bounds;
    bounds.top = BE16(p);
    bounds.left = BE16(p + 2);
    bounds.bottom = BE16(p + 4);
    bounds.right = BE16(p + 6);
    int16_t procID = BE16(p + 8);
    Boolean visible = p[10] != 0;
    Boolean goAway = p[12] != 0;
    int32_t refCon = (int32_t)(((uint32_t)p[14] << 24) | ((uint32_t)p[15] << 16) | ((uint32_t)p[16] << 8) | p[17]);
    char title[256];
    int32_t len = p[18];
    // A resource of 25 bytes that claims a title of 10 yields only the 6 bytes present. The length
    // comes from one byte, so at most 255 characters and the terminator fill title exactly.
    if (len > size - kFixed)
        len = size - kFixed; // a short resource keeps what it holds
    memcpy(title, p + kFixed, (size_t)len);
    title[len] = 0;
    ReleaseResource(h);

    WindowPtr w = TeloNewWindow(storage, &bounds, title, visible, procID, behind, goAway, refCon, kUserWindowKind);
    if (!w)
        return nullptr;
    Handle ctab = GetResource(kWctbResType, windowID);
    // The colour is three 16-bit values starting at offset 10, so 16 bytes are the least that can
    // be read.
    if (ctab && *ctab && GetHandleSize(ctab) >= kWctbColourOffset + 6) {
        const uint8_t *c = (const uint8_t *)*ctab + kWctbColourOffset;
        RGBColor rgb = {(uint16_t)BE16(c), (uint16_t)BE16(c + 2), (uint16_t)BE16(c + 4)};
        // Only a colour with all three components at 65000 or more becomes the default grey; one
        // component of 64999 is enough to keep the colour as stored.
        if (rgb.red >= kWhiteLimit && rgb.green >= kWhiteLimit && rgb.blue >= kWhiteLimit)
            rgb.red = rgb.green = rgb.blue = kDefaultBackGrey;
        w->port.rgbBkColor = rgb;
    }
    if (ctab)
        ReleaseResource(ctab);
    // The window was drawn before its colour table was read, so the frame is drawn once more with
    // the final back colour.
    RedrawFrame(w);
    return w;
}

WindowPtr GetNewCWindow(int16_t windowID, void *storage, WindowPtr behind)
{
    return GetNewWindow(windowID, storage, behind); // row bytes untouched, as in NewCWindow
}

// Takes the window apart but leaves the record's memory alone; DisposeWindow frees it. The order
// matters: the class, the highlight and later the bounds are read before what holds them goes
// away, and the window leaves the list before a successor is chosen.
void _CloseWindow(WindowPtr w)
{
    if (!w)
        return;
    // A pending report naming this window is withdrawn, as the Event Manager would otherwise be
    // handed a pointer to a closed window.
    if (CurActivate == w)
        CurActivate = nullptr;
    if (CurDeactivate == w)
        CurDeactivate = nullptr;
    MarkBackgroundDirty(w);
    TeloCloseWindowDrawers(w);
    uint32_t c = w->windowClass;
    bool wasHilited = w->hilited != 0;
    if (w->visible) {
        DeferredShowHide(w, false);
        w->visible = 0;
    }
    AfterVisibilityChange(w);
    KillControls(w);
    telo_delinke_fen(w);
    CallDef(w, kWindowDisposeMsg, 0);
    // Only a lit alert, modal or document window passes its highlight on; closing a palette or a
    // drawer selects nothing. As w is already unlinked, it cannot be picked as its own successor,
    // and the loops in Select cannot post a deactivate report for it.
    if (wasHilited && ((c >= kAlertWindowClass && c <= kMovableModalWindowClass) || c == kDocumentWindowClass)) {
        WindowPtr next = FrontNonFloatingWindow();
        if (next)
            Select(next);
    }
    if (w->shape && SystemDependantDisposeWindowShape)
        SystemDependantDisposeWindowShape(w);
    TeloPurgeEventHandledQueue(w);
    // Copied now because the region is disposed on the next line, while the area it covered is
    // needed at the very end, once the platform window is gone.
    Rect oldBounds = w->strucRgn ? (*w->strucRgn)->rgnBBox : Rect{0, 0, 0, 0};
    DisposeRgn(w->strucRgn);
    DisposeRgn(w->contRgn);
    DisposeRgn(w->updateRgn);
    w->strucRgn = w->contRgn = w->updateRgn = nullptr;
    if (w->eventTarget)
        DisposeCollection(w->eventTarget);
    if (w->auxCollection)
        DisposeCollection(w->auxCollection);
    w->eventTarget = w->auxCollection = nullptr;
    // Closing a window between BeginUpdate and EndUpdate leaves the saved region without an owner.
    // It is dropped here when w is the current port, so that a later EndUpdate does not put it
    // into another window.
    if (sSavedVisRgn && qd.thePort == &w->port) {
        DisposeRgn(sSavedVisRgn);
        sSavedVisRgn = nullptr;
    }
    ClosePort(&w->port);
    if (!TeloIsPlugin()) {
        TeloDeletePhysicalWindow(w);
        TeloGlobalTranslucentDirtyRect(&oldBounds);
    }
}

void DisposeWindow(WindowPtr w)
{
    if (!w)
        return;
    bool owned = w->ownsStorage != 0;
    _CloseWindow(w);
    // Caller storage stays the caller's.
    if (owned)
        DisposePtr((Ptr)w);
}

// The visible flag is set before the platform call here, while hiding clears it after the call.
// Only the front window or a palette is then selected; another window appears in its place without
// taking the highlight.
void _ShowWindow(WindowPtr w)
{
    if (!w || w->visible)
        return;
    InvalPortRect(w);
    w->visible = 1;
    DeferredShowHide(w, true);
    AfterVisibilityChange(w);
    if (FrontWindow() == w || IsFloating(w))
        Select(w);
}

void HideWindow(WindowPtr w)
{
    if (!w)
        return;
    TeloProcessUnderMouse(0, nullptr, nullptr, 0);
    if (!w->visible)
        return;
    // A front window hands over to the next one in the list before it disappears. The flag is read
    // again afterwards, so a window already hidden by then does not go through the platform hide
    // twice.
    if (FrontWindow() == w && w->nextWindow) {
        Select(w->nextWindow);
        if (!w->visible) {
            AfterVisibilityChange(w);
            return;
        }
    }
    DeferredShowHide(w, false);
    w->visible = 0;
    AfterVisibilityChange(w);
}

// Unlike _ShowWindow and HideWindow, this changes neither the highlight nor the list order. A call
// that asks for the present state does nothing.
void ShowHide(WindowPtr w, Boolean show)
{
    if (!w || (w->visible != 0) == (show != 0))
        return;
    if (show) {
        InvalPortRect(w);
        w->visible = 1;
        DeferredShowHide(w, true);
    } else {
        DeferredShowHide(w, false);
        w->visible = 0;
    }
    AfterVisibilityChange(w);
}

// Walking the list while calling ShowHide works because ShowHide does not relink windows itself.
void TeloSetFloatingWindowVisibility(Boolean show)
{
    for (WindowPtr p = WindowList; p; p = p->nextWindow)
        if (IsFloating(p))
            ShowHide(p, show);
}

// Changes the flag, redraws the frame and records the report. CurActivate and CurDeactivate hold
// one window each, so a second change of the same kind replaces the first if it has not been
// picked up.
void HiliteWindow(WindowPtr w, Boolean state)
{
    if (!w || (w->hilited != 0) == (state != 0))
        return;
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    w->hilited = state ? 1 : 0;
    RedrawFrame(w);
    if (state) {
        CurActivate = w;
        // Lighting a window beyond the modal classes brings the palettes along. Their flag is set
        // directly, not through another HiliteWindow call, which would overwrite CurActivate with
        // a palette.
        if (w->windowClass > kMovableModalWindowClass) {
            for (WindowPtr p = WindowList; p; p = p->nextWindow) {
                if (IsFloating(p) && (p->hilited != 0) != (state != 0)) {
                    p->hilited = 1;
                    _SetPort(&p->port);
                    RedrawFrame(p);
                }
                // Ends the search at the first document; this depends on palettes standing ahead
                // of documents in the list.
                if (p->windowClass >= kDocumentWindowClass)
                    break;
            }
        }
    } else {
        CurDeactivate = w;
    }
    _SetPort(saved);
}

void SelectWindow(WindowPtr w) { Select(w); }

// Modal and movable-modal windows form one layer for bringing to front.
static uint32_t FrontLayer(uint32_t c) { return c == kMovableModalWindowClass ? (uint32_t)kModalWindowClass : c; }

// Raises a window only to the front of its own layer: with palette P and documents D1 and D2,
// raising D2 gives P, D2, D1. A drawer stands for its parent, which is raised in its place.
void BringToFront(WindowPtr w)
{
    if (!w)
        return;
    if (w->windowClass == kDrawerWindowClass) {
        WindowPtr parent = GetDrawerParent(w);
        if (parent)
            w = parent;
    }
    // A window already at the head needs no relinking and no platform call, but its drawers are
    // still realigned.
    if (WindowList == w) {
        TeloAdjustDrawers(w);
        return;
    }
    if (!WindowList) {
        WindowList = w;
        w->nextWindow = nullptr;
    } else {
        telo_delinke_fen(w);
        uint32_t c = FrontLayer(w->windowClass);
        WindowPtr prev = nullptr, p = WindowList;
        while (p && FrontLayer(p->windowClass) < c) {
            prev = p;
            p = p->nextWindow;
        }
        Insert(w, prev);
    }
    TeloSendBehind(w, Predecessor(w));
    TeloAdjustDrawers(w);
}

// Places w directly after behind when both have the same class. A null behind, or one of a higher
// class, puts w last in its class. Nothing happens if w already follows behind.
void SendBehind(WindowPtr w, WindowPtr behind)
{
    if (!w || behind == w || (behind && behind->nextWindow == w))
        return;
    // The highlight is taken off before the move and given back below, to w or to the window that
    // replaces it. Palettes keep theirs, as they do not compete for it.
    bool wasHilited = w->hilited && !IsFloating(w);
    if (wasHilited)
        HiliteWindow(w, false);
    telo_delinke_fen(w);
    bool handedOver = false;
    if (!WindowList) {
        WindowList = w;
        w->nextWindow = nullptr;
    } else {
        uint32_t c = w->windowClass;
        WindowPtr prev = nullptr, p = WindowList;
        bool passed = false;
        while (p && p->windowClass < c) {
            if (p == behind)
                passed = true;
            prev = p;
            p = p->nextWindow;
        }
        // passed means behind stands in an earlier layer, so the nearest legal place is the front
        // of w's own class. With palette P and documents D1 and D2, sending D2 behind P gives P,
        // D2, D1.
        if (!p || p->windowClass != c || passed) {
            Insert(w, prev);
        } else {
            // Here w ends up behind a window of its class, so the first of them takes the
            // highlight. With A lit ahead of B and C, sending A behind B lights B and gives B, A,
            // C.
            if (wasHilited) {
                HiliteWindow(p, true);
                handedOver = true;
            }
            WindowPtr q = p;
            while (q != behind && q->nextWindow && q->nextWindow->windowClass == c)
                q = q->nextWindow;
            Insert(w, q);
        }
    }
    // No window of the class took over, so w gets its highlight back.
    if (wasHilited && !handedOver)
        HiliteWindow(w, true);
    TeloSendBehind(w, Predecessor(w));
    TeloAdjustDrawers(w);
}

// May return a palette, since palettes stand ahead of documents; use FrontNonFloatingWindow where
// the active window is meant.
WindowPtr FrontWindow(void)
{
    for (WindowPtr p = WindowList; p; p = p->nextWindow)
        if (p->visible)
            return p;
    return nullptr;
}

WindowPtr GetWindowList(void) { return WindowList; }

// Repeats the list order to the platform without changing the list. Each visible user or dialog
// window is placed behind the last one handled: for A, hidden B and C, the calls are A behind
// nothing and C behind A.
void TeloRebuildWindowList(void)
{
    WindowPtr previous = nullptr;
    for (WindowPtr p = WindowList; p; p = p->nextWindow) {
        if (!p->visible || (p->windowKind != kUserWindowKind && p->windowKind != kDialogWindowKind))
            continue;
        TeloSendBehind(p, previous);
        previous = p;
    }
    Select(FrontWindow());
}

void TeloSetWindowsActivateMode(Boolean flag)
{
    for (WindowPtr p = WindowList; p; p = p->nextWindow)
        if (p->windowClass == kDocumentWindowClass || p->windowClass == kDrawerWindowClass)
            SystemDependantSetHideOnDesactivate(p, flag);
}

// Differs from window creation, which cuts a long title: here the converted length is measured
// first and a text that is too long leaves the old title in place. 200 accented letters of two
// bytes each make 400 and are refused.
void SetWTitle(WindowPtr w, const char *title)
{
    if (!w || !title)
        return;
    // Only a text that converts whole into 255 bytes replaces the title.
    size_t whole = 0;
    if (JapaneseInterface()) {
        int32_t length = 0;
        char *utf = ShiftJisTextToUTF(title, 0, (int32_t)strlen(title), &length);
        whole = length > 0 ? (size_t)length : 0;
        if (utf)
            DisposeEncodedStr(utf);
    } else {
        for (const uint8_t *p = (const uint8_t *)title; *p; p++)
            whole += Utf8Length(MacRomanCharToUnicode(*p));
    }
    if (whole > kMaxTitleBytes)
        return;
    ConvertTitle(title, w->title);
    SystemDependantSetWindowTitle(w->platformWindow, w->title);
    RedrawFrame(w);
}

int32_t SetWindowTitleWithCFString(WindowPtr w, CFStringRef string)
{
    if (!w || !string)
        return 0;
    // The whole text in UTF-8 within 255 bytes, or the title stays. A
    // UTF-16 unit takes at most 3 bytes, so the buffer holds any of it.
    if (string->count <= 0 || string->count > 0x10000)
        return 0;
    const int32_t size = string->count * 3 + 1;
    char *utf = (char *)NewPtrMem(size, TELO_FOURCC('w', 't', 'i', 't'));
    if (!utf)
        return 0;
    CFStringGetCString(string, utf, size, kCFStringEncodingUTF8);
    const size_t length = strlen(utf);
    if (length <= kMaxTitleBytes)
        memcpy(w->title, utf, length + 1);
    // The buffer is freed before the length is judged, so the refusal below does not leak it.
    DisposePtrMem(utf);
    if (length > kMaxTitleBytes)
        return 0;
    SystemDependantSetWindowTitle(w->platformWindow, w->title);
    return CallDef(w, kWindowDrawMsg, 0);
}

// A null window yields an empty string, not an error. By the Core Foundation naming rule the
// caller owns the new string and must release it.
OSStatus CopyWindowTitleAsCFString(WindowPtr w, CFStringRef *string)
{
    if (!string)
        return -50;
    *string = CFStringCreateWithCString(nullptr, w ? w->title : "", kCFStringEncodingUTF8);
    return 0;
}

void GetWTitle(WindowPtr w, char *title)
{
    if (!title)
        return;
    title[0] = 0;
    if (w)
        TitleToSystem(w->title, title);
}

void SetWRefCon(WindowPtr w, intptr_t refCon)
{
    if (w)
        w->refCon = refCon;
}

intptr_t GetWRefCon(WindowPtr w) { return w ? w->refCon : 0; }

OSStatus SetWindowModified(WindowPtr w, Boolean modified)
{
    if (!w)
        return -1;
    if (modified)
        w->attributes |= kWindowAttrModified;
    else
        w->attributes &= ~(uint32_t)kWindowAttrModified;
    RedrawFrame(w);
    return 0;
}

// Changes only the attribute bit, with no redraw and no platform call, and returns the whole
// attribute word, not just that bit.
uint32_t TeloSetDockedMode(WindowPtr w, Boolean docked)
{
    if (!w)
        return 0;
    if (docked)
        w->attributes |= kWindowAttrCollapsed;
    else
        w->attributes &= ~(uint32_t)kWindowAttrCollapsed;
    return w->attributes;
}

// The collection remains the window's property: _CloseWindow disposes it, so callers must neither
// dispose it nor keep it beyond the window's life.
Collection GetWindowEventTarget(WindowPtr w) { return w ? w->eventTarget : nullptr; }

// May be called again: the port is opened only once, as WMgrPort marks it as done, but every call
// makes it the current port.
void InitWindows(void)
{
    // The port spans the screen; it has no pixels of its own.
    if (!WMgrPort) {
        OpenPort(&sWMgrPort);
        sWMgrPort.portRect = qd.screenBits.bounds;
        sWMgrPort.portBits.bounds = sWMgrPort.portRect;
        RectRgn(sWMgrPort.visRgn, &sWMgrPort.portRect);
        WMgrPort = &sWMgrPort;
    }
    _SetPort(WMgrPort);
}

// Copies the port record into the caller's storage. Region handles in the copy are the same ones
// the original uses, so the caller must not dispose them.
void GetWMgrPort(GrafPtr port)
{
    if (port)
        *port = sWMgrPort;
}

// Compares addresses and never reads through w, so it can also be asked about a pointer that may
// not be a window at all.
Boolean telo_existe_fen(WindowPtr w)
{
    for (WindowPtr p = WindowList; p; p = p->nextWindow)
        if (p == w)
            return true;
    return false;
}

// A window that is not in the list is left alone. Clearing nextWindow means a loop standing on w
// would end there, so callers that walk the list must fetch the next window before unlinking.
void telo_delinke_fen(WindowPtr w)
{
    WindowPtr prev = nullptr;
    for (WindowPtr p = WindowList; p; prev = p, p = p->nextWindow) {
        if (p != w)
            continue;
        if (prev)
            prev->nextWindow = p->nextWindow;
        else
            WindowList = p->nextWindow;
        p->nextWindow = nullptr;
        return;
    }
}

void TeloGetWindowHWND(WindowPtr) {}
Boolean TeloIsSystemManagePalettesHide(void) { return true; }
void ClipAbove(WindowPtr) {}
void SaveOld(WindowPtr) {}
void DrawNew(WindowPtr, Boolean) {}
void PaintOne(WindowPtr, RgnHandle) {}
void PaintBehind(WindowPtr, RgnHandle) {}
void CalcVis(WindowPtr) {}
void CalcVisBehind(WindowPtr, RgnHandle) {}

// Update regions. The current port must be a window of the list; a plain
// port has no update region and is left alone.

static WindowPtr CurrentWindow(void)
{
    // The cast relies on the port lying at the start of the window record. A plain port fails the
    // list search before any window field is read, which is why telo_existe_fen must come first.
    WindowPtr w = (WindowPtr)qd.thePort;
    return w && telo_existe_fen(w) && w->updateRgn ? w : nullptr;
}

// Adds the rectangle or region (port coordinates) to the update region,
// limited to the content and the visible region, or removes it.
static void ChangeUpdate(const Rect *r, RgnHandle rgn, bool add)
{
    WindowPtr w = CurrentWindow();
    if (!w || (!r && !rgn))
        return;
    RgnHandle t = NewRgn();
    if (r)
        RectRgn(t, r);
    else
        _CopyRgn(rgn, t);
    // Moves the area from port to global coordinates. With bounds.left at -100, a left edge of 10
    // becomes 110. The work is done on the copy t, so the caller's region is not altered.
    _OffsetRgn(t, (int16_t)-w->port.portBits.bounds.left, (int16_t)-w->port.portBits.bounds.top);
    if (add) {
        SectRgn(t, w->contRgn, t);
        SectRgn(t, w->port.visRgn, t);
        _UnionRgn(w->updateRgn, t, w->updateRgn);
    } else {
        // Removal needs no clipping, because subtracting an area that is not in the update region
        // changes nothing.
        DiffRgn(w->updateRgn, t, w->updateRgn);
    }
    DisposeRgn(t);
}

void InvalRect(const Rect *r)
{
    if (r)
        ChangeUpdate(r, nullptr, true);
}

void InvalRgn(RgnHandle rgn)
{
    if (rgn)
        ChangeUpdate(nullptr, rgn, true);
}

void ValidRect(const Rect *r)
{
    if (r)
        ChangeUpdate(r, nullptr, false);
}

void ValidRgn(RgnHandle rgn)
{
    if (rgn)
        ChangeUpdate(nullptr, rgn, false);
}

// Narrows the visible region to the part that needs drawing until EndUpdate restores it. One saved
// region serves all windows, so calls must come in pairs and must not nest: a second BeginUpdate
// would overwrite the first copy.
void BeginUpdate(WindowPtr w)
{
    if (!w || !w->updateRgn)
        return;
    if (!sSavedVisRgn)
        sSavedVisRgn = NewRgn();
    _CopyRgn(w->port.visRgn, sSavedVisRgn);
    int16_t dh = (int16_t)(w->port.portRect.left - w->port.portBits.bounds.left);
    int16_t dv = (int16_t)(w->port.portRect.top - w->port.portBits.bounds.top);
    // The visible region is shifted into the update region's coordinates for the intersection and
    // shifted back after it; intersecting without the shift would compare areas of different
    // origins.
    _OffsetRgn(w->port.visRgn, dh, dv);
    SectRgn(w->port.visRgn, w->updateRgn, w->port.visRgn);
    // Emptied only after the intersection has used it. Clearing it at the start of drawing stops
    // the same area from being reported again.
    SetEmptyRgn(w->updateRgn);
    _OffsetRgn(w->port.visRgn, (int16_t)-dh, (int16_t)-dv);
    calcule_portclip();
}

// w must be the window given to BeginUpdate, since the saved region does not record where it came
// from. Without a saved region the visible region stays as it is.
void EndUpdate(WindowPtr w)
{
    if (!w)
        return;
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    if (sSavedVisRgn) {
        _CopyRgn(sSavedVisRgn, w->port.visRgn);
        DisposeRgn(sSavedVisRgn);
        sSavedVisRgn = nullptr;
    }
    calcule_portclip();
    _SetPort(saved);
}

// Acts on the current port, so the caller makes w's port current first. Without a window it uses
// brush 1 at the current port's depth, or 32 if there is no port.
void TeloPrepareWindowBackground(WindowPtr w)
{
    if (!w) {
        SetThemeBackground(1, (int16_t)(qd.thePort ? qd.thePort->pixelDepth : 32), true);
        return;
    }
    if (w->backBrush == kBackBrushOwnColour)
        RGBBackColor(&w->backColor);
    SetThemeBackground(w->backBrush, 32, true);
}

// Takes the colour exactly as stored, without the change from white to grey that GetNewWindow
// makes, and does not redraw the window.
void SetWinColor(WindowPtr w, Handle colourTable)
{
    if (!w || !colourTable || !*colourTable || GetHandleSize(colourTable) < kWctbColourOffset + 6)
        return;
    const uint8_t *c = (const uint8_t *)*colourTable + kWctbColourOffset;
    w->port.rgbBkColor = {(uint16_t)BE16(c), (uint16_t)BE16(c + 2), (uint16_t)BE16(c + 4)};
}

void TeloSetWindowShape(WindowPtr w)
{
    // Rounded corners come only with a theme drawn by vector code: the
    // window's pixels keep their colour and take an opacity that is 0
    // outside a rounded rectangle.
    if (!w || !TeloThemeDrawByHand())
        return;
    if (w->windowClass != kModalWindowClass && w->windowClass != kMovableModalWindowClass &&
        w->windowClass != kDocumentWindowClass)
        return;
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    // The draw flag and back colour are changed only for building the mask and are put back
    // afterwards.
    uint8_t systemDraw = w->port.systemDrawFlag;
    w->port.systemDrawFlag = 1;
    uint32_t back = w->port.bkColor;
    // The mask is drawn as brightness: black over the whole port, then a white rounded rectangle
    // on top. Only the corners stay black and so get opacity 0.
    BackColor(kTeloBlackColor);
    EraseRect(&w->port.portRect);
    BackColor(kTeloWhiteColor);
    EraseRoundRect(&w->port.portRect, kShapeCorner, kShapeCorner);
    OffscreenCreateOpacityFromLuminance(&w->port);
    BackColor(back);
    w->port.systemDrawFlag = systemDraw;
    _SetPort(saved);
}

} // extern "C"
