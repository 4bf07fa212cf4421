// The built-in control definitions. A definition is chosen by proc id when
// the control is made; every message runs in the owner's port between a
// save and a restore of the theme drawing state. Scroll bars and sliders
// whose minimum equals their maximum are drawn and hit-tested as inactive
// for the length of the call, their hilite put back afterwards.
#include "ControlDefs.h"

#include <cstring>
#include <vector>

#include "SkinBrushes.h"
#include "SkinMenus.h"
#include "SkinWindow.h"
#include "ColorManager.h"
#include "ControlData.h"
#include "Alerts.h"
#include "Dialogs.h"
#include "Controls.h"
#include "CopyBits.h"
#include "CursorMouse.h"
#include "Accessors.h"
#include "Diagnostics.h"
#include "DialogPlacement.h"
#include "DrawPicture.h"
#include "ExtendedTE.h"
#include "ExtendedTEDraw.h"
#include "Icons.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "Resources.h"
#include "Shapes.h"
#include "SkinTiles.h"
#include "StringObjects.h"
#include "TextState.h"
#include "TimeManager.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "Appearance.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "WindowTracking.h"
#include "Windows.h"

namespace {

// These three mark the handle copies DataCopy makes for pictures, colour icons and plain icons.
// The tags from kThemeIconTag on are keys into the current theme's collection and have to match
// the tags its items are stored under.
const OSType kPictureCopyTag = TELO_FOURCC('A', 'c', 't', '1');
const OSType kColorIconCopyTag = TELO_FOURCC('A', 'c', 't', '2');
const OSType kIconCopyTag = TELO_FOURCC('A', 'c', 't', '3');
const CollectionTag kThemeIconTag = TELO_FOURCC('t', 'i', 'c', 'o');
const CollectionTag kThemeMaskTag = TELO_FOURCC('t', 'i', 'c', 'l');
const CollectionTag kThemeTextEffectTag = TELO_FOURCC('t', 't', 'x', 'e');
const CollectionTag kKnobArrowShapeTag = TELO_FOURCC('t', 'k', 'a', 's');
const CollectionTag kKnobArrowColourTag = TELO_FOURCC('t', 'k', 'a', 'c');
const CollectionTag kKnobShadowTag = TELO_FOURCC('t', 'k', 'n', 's');

// Theme font codes a control's font field may hold instead of a font.
const int16_t kFontSystem = -1;
const int16_t kFontSmallSystem = -2;
const int16_t kFontSmallEmphasized = -3;
const int16_t kFontMini = -5;

const int16_t kBoldFace = 1;
const int16_t kTabHeight = 18;
const int16_t kTabPadding = 12;
// Theme text effects of captions: the active and the inactive one.
const int32_t kCaptionEffectActive = 32513;
const int32_t kCaptionEffectInactive = 32512;
const int16_t kEffectTextBoxForm = 1005;
const int16_t kBoxBottomUnbounded = 32000;
const int32_t kKnobPiece = 12033;
// Theme elements of a progress bar: the empty track, then its filled part
// (left end, middle, right end each).
const int16_t kTrackElements[3] = {41, 42, 43};
// The numbers are element numbers, not item ids: Pieces turns each into an id by multiplying by
// 256 and adding the piece number. Element 44 with piece 1 is looked up as 44 * 256 + 1 = 11265.
const int16_t kFillElements[3] = {44, 45, 46};
const int16_t kProgressFillColour = 409;
const int16_t kBlackConst = 33;
const int16_t kWhiteConst = 30;
// How far a dragged thumb may leave its limit rectangle, along the axis
// and across it.
const int16_t kSlopAlong = 120;
const int16_t kSlopAcross = 32;
const int16_t kLiveTrackPart = 24;

// Null both for a null handle and for a handle whose block is gone, so one test of the result
// covers the two cases.
ControlRecord *Rec(ControlHandle c) { return c ? *c : nullptr; }

// Unpacks a point from a message parameter: the vertical coordinate in the low word, the
// horizontal one in the high word. The casts to int16_t bring back the sign, so 0xFFFB in the low
// word becomes v = -5.
Point ParamPoint(intptr_t parameter)
{
    Point p;
    p.v = (int16_t)(parameter & 0xFFFF);
    p.h = (int16_t)((uint32_t)parameter >> 16);
    return p;
}

// Inverse of ParamPoint. Each coordinate goes through uint16_t first, since the sign extension of
// a negative v would otherwise fill the high word and wipe out h. For v = -5 and h = 3 the result
// is 0x0003FFFB.
intptr_t PointParam(Point p) { return (intptr_t)((uint32_t)(uint16_t)p.v | (uint32_t)(uint16_t)p.h << 16); }

// The owner's port and a saved drawing state for the length of a message.
struct DefinitionScope {
    GrafPtr saved = nullptr;
    ThemeDrawingState state = nullptr;
    explicit DefinitionScope(ControlHandle c)
    {
        // The port is saved before the owner's port is set, and the drawing state is taken after
        // it, so the state belongs to the owner's port. A control without an owner is drawn in
        // whatever port is current.
        GetPort(&saved);
        if (Rec(c) && (*c)->contrlOwner)
            _SetPort((GrafPtr) & (*c)->contrlOwner->port);
        GetThemeDrawingState(&state);
    }
    ~DefinitionScope()
    {
        // Undone in reverse order: the drawing state goes back while the owner's port is still
        // current, and the caller's port follows. The true argument also disposes of the saved
        // state, so it can be used just once.
        if (state)
            SetThemeDrawingState(state, true);
        _SetPort(saved);
    }
};

// Reads the control's size tag. A missing tag, or data of another length, gives 0, which the
// callers treat as the normal size.
int16_t ControlSize(ControlHandle c)
{
    int16_t size = 0;
    Size got = 0;
    if (GetControlData(c, 0, kControlSizeTag, sizeof size, &size, &got) != noErr || got != sizeof size)
        return 0;
    return size;
}

bool IsPushButton(uint16_t procID)
{
    return procID == kControlPushButtonProc || procID == kControlPushButtonThemeProc;
}

// Sizes 0, 1 and 3 stand for normal, small and mini. Size 2 is left out, so a push button of that
// size gets neither the push button font in TextStyle nor part code 10 in ButtonDef.
bool NormalSmallOrMini(int16_t size) { return size == 0 || size == 1 || size == 3; }

RGBColor Inverted(RGBColor c)
{
    return RGBColor{(uint16_t)(0xFFFF - c.red), (uint16_t)(0xFFFF - c.green), (uint16_t)(0xFFFF - c.blue)};
}

// The control's text colour, inverted per component in dark mode.
void ControlTextColour(ControlRecord *r)
{
    // Works on a copy, so the colour stored in the record stays as the application set it and
    // drawing twice does not invert it twice. A stored black (0, 0, 0) is drawn as white (0xFFFF
    // in each component) in dark mode.
    RGBColor c = r->textColor;
    if (TeloIsDarkMode())
        c = Inverted(c);
    RGBForeColor(&c);
}

void WindowBackground(ControlRecord *r) { TeloPrepareWindowBackground(r->contrlOwner); }

// The erase a theme drawing calls back: the theme has normalised the port
// by then (a white background), so the owner's background is set again.
void EraseToOwnerBackground(const Rect *bounds)
{
    TeloPrepareWindowBackground(GetWindowFromPort(qd.thePort));
    EraseRect(bounds);
}

// Sets the port's font, size, face, mode and colour for the control's text.
void TextStyle(ControlHandle c)
{
    ControlRecord *r = Rec(c);
    // The font field holds either a real font number or one of the four negative theme codes. A
    // real number uses the record's own size and face; a theme code ignores both and takes them
    // from the theme font.
    int16_t code = r->txFont;
    if (code != kFontSystem && code != kFontSmallSystem && code != kFontSmallEmphasized && code != kFontMini) {
        TextFont(code);
        // Without a theme font the control's size may be 0: the default.
        TextSize(r->txSize ? r->txSize : 12);
        TextFace(r->txFace);
    } else {
        uint16_t kind = IsPushButton(r->procID) && NormalSmallOrMini(ControlSize(c)) ? kThemePushButtonFont
                                                                                        : kThemeApplicationFont;
        Str255 name;
        int16_t size = 0;
        uint8_t style = 0;
        // An empty name after the call means the theme gave no font. GetFNum is then skipped and
        // the number stays 0, just as a size left at 0 becomes 12.
        name[0] = 0;
        GetThemeFont(kind, 0, name, &size, &style);
        int16_t number = 0;
        if (name[0])
            GetFNum(name, &number);
        if (size == 0)
            size = 12;
        int16_t face = style;
        if (code == kFontSmallEmphasized) {
            face |= kBoldFace;
            // The cast drops the fraction. A theme size of 12 becomes 10 for the two small codes
            // (10.9) and 9 for the mini code (9.8); kFontSystem keeps the full 12.
            size = (int16_t)(size * 0.9090909090909092);
        } else if (code == kFontSmallSystem) {
            size = (int16_t)(size * 0.9090909090909092);
        } else if (code == kFontMini) {
            size = (int16_t)(size * 0.8181818181818182);
        }
        TextFont(number);
        TextSize(size);
        TextFace(face);
    }
    TextMode(r->txMode);
    // Sets the stored colour without the dark mode inversion. Callers that need the inverted one
    // call ControlTextColour or TeloSetEditTextColors after this, since a call made before would
    // be overwritten here.
    RGBForeColor(&r->textColor);
}

// Copies tagged data into a new handle; null when absent or short of memory.
Handle DataCopy(ControlHandle c, ResType tag, OSType handleTag)
{
    // Asks for the length first so the handle can be made to fit. Empty data counts as absent. The
    // handle returned belongs to the caller, who disposes of it; the control's own data is not
    // touched by drawing from the copy.
    Size size = 0;
    if (GetControlDataSize(c, 0, tag, &size) != noErr || size <= 0)
        return nullptr;
    Handle h = NewHandleMem(size, handleTag);
    if (!h)
        return nullptr;
    GetControlData(c, 0, tag, size, *h, nullptr);
    return h;
}

// Hit test shared by the simple controls. An invisible control is not hit, even when the point
// lies in its rectangle.
bool Inside(ControlRecord *r, Point p) { return r->contrlVis && _PtInRect(p, &r->contrlRect); }

// ---- buttons, check boxes, radio buttons ----

int32_t ButtonDef(ControlHandle c, int16_t message, intptr_t parameter)
{
    ControlRecord *r = Rec(c);
    switch (message) {
    case drawCntl: {
        if (!r->contrlVis)
            return 0;
        // The background and text style are set before the theme call because DrawThemeButton
        // calls back twice into control code: EraseToOwnerBackground for the erase and
        // TeloDrawButtonCaption, with the control as user data, for the title.
        WindowBackground(r);
        TextStyle(c);
        ThemeButtonDrawInfo info;
        uint16_t kind = TeloGetButtonDrawInfoFromControl(&info, c);
        Rect bounds = r->contrlRect;
        DrawThemeButton(&bounds, kind, &info, nullptr, EraseToOwnerBackground, TeloDrawButtonCaption, c);
        return 0;
    }
    case testCntl: {
        if (r->contrlHilite == kControlInactiveQuiet || r->contrlHilite == kControlInactive)
            return 0;
        ThemeButtonDrawInfo info;
        uint16_t kind = TeloGetButtonDrawInfoFromControl(&info, c);
        // The click is tested against the area the theme paints, which may differ from the
        // control's rectangle. The rectangle is copied in first so there is something to test
        // against if the theme call leaves it unset.
        Rect painted = r->contrlRect;
        GetThemeButtonBackgroundBounds(&r->contrlRect, kind, &info, &painted);
        if (!_PtInRect(ParamPoint(parameter), &painted))
            return 0;
        // The part codes are the Control Manager's: 10 for a button, 11 for a check box or radio
        // button.
        return IsPushButton(r->procID) && NormalSmallOrMini(ControlSize(c)) ? 10 : 11;
    }
    default:
        return 0;
    }
}

// ---- edit text ----

int32_t EditTextDef(ControlHandle c, int16_t message, intptr_t parameter)
{
    ControlRecord *r = Rec(c);
    if (message == testCntl)
        return Inside(r, ParamPoint(parameter)) ? 1 : 0;
    if (message != drawCntl || !r->contrlVis)
        return 0;
    TextStyle(c);
    // Has to follow TextStyle, which sets the stored colour as it is. This call sets the field's
    // background and the text colour for the current mode, and the erase below uses that
    // background.
    TeloSetEditTextColors(c);
    Rect bounds = r->contrlRect;
    DrawThemeEditTextFrame(&bounds, kThemeStateActive);
    EraseRect(&bounds);
    WindowRecord *dialog = r->contrlOwner;
    ExtendedTEHandle te = GetDialogTextEditHandle(dialog);
    int16_t item = TeloGetItemNumFromControl(dialog, c);
    // The dialog has one text edit record, which serves the item with the keyboard focus. If that
    // is this control, the record draws the text itself; otherwise the text is drawn from the
    // control's own handle below. An item number of 0 or less means the control is not an item of
    // the dialog.
    if (te && item > 0 && GetDialogKeyboardFocusItem(dialog) == item) {
        ExtendedTEUpdate(&bounds, te);
        return 0;
    }
    Handle text = TeloGetEditHText(c);
    if (!text)
        return 0;
    ForeColor(kBlackConst);
    int32_t length = GetHandleSize(text);
    if (length > 0) {
        // Locked because the drawing call gets a plain pointer into the block, which must not move
        // while the text is laid out. An empty handle is skipped and leaves just the erased frame.
        HLock(text);
        // The field keeps its text in UTF-8 (SetText converts on the way
        // in), so it is drawn as such when it does not have the focus too.
        TeloTextBoxEx(*text, length, nullptr, &bounds, true, false, 0, kExtendedTEModeUTF8);
        HUnlock(text);
    }
    return 0;
}

// ---- static text ----

// Draws one text-effect pass of a caption (call form 1005).
void EffectTextBox(CFStringRef string, Boolean wrap, const Rect *box, int16_t just)
{
    // The parameters must stay in the order of the values StaticTextDef passes to
    // TeloDrawEffectText after the procedure: string, wrap flag, box, justification. The procedure
    // travels as a void pointer, so the compiler does not check that they agree.
    TeloCFStringTextBox(true, string, wrap, box, just, nullptr, nullptr, nullptr);
}

int32_t StaticTextDef(ControlHandle c, int16_t message, intptr_t)
{
    // Reads the caption as a CFString, replaces the dialog parameter text in its UTF-8 form, and
    // turns the result back into a CFString for drawing. Other messages return 0, so a click test
    // finds no part here.
    ControlRecord *r = Rec(c);
    if (message != drawCntl || !r->contrlVis)
        return 0;
    CFStringRef raw = nullptr;
    if (GetControlData(c, 0, kControlStringTag, sizeof raw, &raw, nullptr) != noErr || !raw)
        return 0;
    // A UTF-16 unit takes at most three bytes in UTF-8.
    std::vector<char> utf8((size_t)CFStringGetLength(raw) * 3 + 1, 0);
    // The buffer holds the worst case with one byte for the terminator: a caption of 10 units gets
    // 31 bytes. It has to be filled before the release below, which gives up the reference
    // obtained from GetControlData.
    CFStringGetCString(raw, utf8.data(), (int32_t)utf8.size(), kCFStringEncodingUTF8);
    CFRelease(raw);
    char substituted[kParamTextOutputMax + 1];
    TeloSubstitueParamText(utf8.data(), substituted);
    CFStringRef string = CFStringCreateWithCString(nullptr, substituted, kCFStringEncodingUTF8);
    if (!string)
        return 0;
    Rect bounds = r->contrlRect;
    WindowBackground(r);
    EraseRect(&bounds);
    TextStyle(c);
    uint8_t effect[52];
    // Passed in as the room in the buffer. If the theme has no effect under this id, the caption
    // is drawn plainly in the control's own text colour.
    int32_t effectSize = sizeof effect;
    Collection theme = TeloCurrentTheme();
    int32_t id = r->contrlHilite == kControlInactive ? kCaptionEffectInactive : kCaptionEffectActive;
    if (theme && GetCollectionItem(theme, kThemeTextEffectTag, id, &effectSize, effect) == noErr) {
        // The effect passes draw in a copy of the bounds with the bottom moved far down, so the
        // control's height does not limit the text there. The plain drawing in the other branch
        // keeps the real bounds.
        Rect box = bounds;
        box.bottom = kBoxBottomUnbounded;
        TeloDrawEffectText((const ThemeTextEffect *)effect, kEffectTextBoxForm, (void *)EffectTextBox, string,
                           (Boolean) true, &box, r->just);
    } else {
        ControlTextColour(r);
        TeloCFStringTextBox(true, string, true, &bounds, r->just, nullptr, nullptr, nullptr);
    }
    CFRelease(string);
    return 0;
}

// ---- icons and pictures ----

int32_t IconDef(ControlHandle c, int16_t message, intptr_t parameter)
{
    ControlRecord *r = Rec(c);
    if (message == testCntl)
        return Inside(r, ParamPoint(parameter)) ? 1 : 0;
    if (message != drawCntl || !r->contrlVis)
        return 0;
    Rect bounds = r->contrlRect;
    WindowBackground(r);
    EraseRect(&bounds);
    // A colour icon takes precedence over a plain one. When colour icon data exists but is shorter
    // than a CIcon header, nothing is plotted and the plain icon is not tried; the area is left
    // erased.
    if (Handle copy = DataCopy(c, kControlColorIconTag, kColorIconCopyTag)) {
        if (GetHandleSize(copy) >= (Size)sizeof(CIcon))
            PlotCIcon(&bounds, (CIconHandle)copy);
        DisposeHandleMem(copy);
    } else if (Handle plain = DataCopy(c, kControlIconTag, kIconCopyTag)) {
        // A plain icon is a bitmap without colours of its own, so it takes the port's. Black on
        // white is set here because WindowBackground has just changed the background.
        ForeColor(kBlackConst);
        BackColor(kWhiteConst);
        PlotIcon(&bounds, plain);
        DisposeHandleMem(plain);
    }
    return 0;
}

int32_t PictureDef(ControlHandle c, int16_t message, intptr_t parameter)
{
    ControlRecord *r = Rec(c);
    if (message == testCntl)
        return Inside(r, ParamPoint(parameter)) ? 1 : 0;
    if (message != drawCntl || !r->contrlVis)
        return 0;
    // Fetched before anything is erased, so a control without a picture leaves what is on the
    // screen untouched. IconDef, in contrast, erases first.
    Handle copy = DataCopy(c, kControlPictureTag, kPictureCopyTag);
    if (!copy)
        return 0;
    Rect bounds = r->contrlRect;
    WindowBackground(r);
    EraseRect(&bounds);
    // Set after the erase, which needs the window's background. The picture then draws with black
    // on white instead of colours left in the port.
    ForeColor(kBlackConst);
    BackColor(kWhiteConst);
    DrawPicture(copy, &bounds);
    DisposeHandleMem(copy);
    return 0;
}

// ---- user items and panes ----

int32_t UserItemDef(ControlHandle c, int16_t message, intptr_t parameter)
{
    ControlRecord *r = Rec(c);
    if (message == testCntl)
        return Inside(r, ParamPoint(parameter)) ? 10 : 0;
    if (message != drawCntl || !r->contrlVis || !r->userItemProc)
        return 0;
    // The procedure is told which item to draw by number, so a control that is not in its owner's
    // item list draws nothing. The background and text style are ready when it is called.
    int16_t item = TeloGetItemNumFromControl(r->contrlOwner, c);
    if (item <= 0)
        return 0;
    WindowBackground(r);
    TextStyle(c);
    r->userItemProc(r->contrlOwner, item);
    return 0;
}

int32_t UserPaneDef(ControlHandle c, int16_t message, intptr_t parameter)
{
    ControlRecord *r = Rec(c);
    if (message == testCntl) {
        if (!Inside(r, ParamPoint(parameter)))
            return 0;
        ControlUserPaneHitTestProcPtr hit = nullptr;
        Size size = 0;
        // The stored data is used as a procedure only if its length is exactly that of a pointer
        // and the pointer is not null. Without a hit test procedure a click inside the pane
        // answers part 7; with one, its answer is passed on unchanged.
        if (GetControlData(c, 0, kControlHitTestProcTag, sizeof hit, &hit, &size) == noErr && size == sizeof hit &&
            hit)
            return hit(c, ParamPoint(parameter));
        return 7;
    }
    if (message != drawCntl || !r->contrlVis)
        return 0;
    ControlUserPaneDrawProcPtr draw = nullptr;
    Size size = 0;
    if (GetControlData(c, 0, kControlDrawProcTag, sizeof draw, &draw, &size) != noErr || size != sizeof draw || !draw)
        return 0;
    TextStyle(c);
    // The low word of the message parameter is the part to draw, handed on as it came. Pane
    // drawing starts with the control's text style set, but without the background being prepared
    // or erased.
    draw(c, (int16_t)(parameter & 0xFFFF));
    return 0;
}

// ---- tabs ----

struct Tab {
    // The tab's index in the control's data, counted from 1. It is kept apart from the position in
    // the vector because tabs below contrlMin are left out: with a minimum of 2 the first entry
    // has number 2.
    int16_t number;
    Rect r;
    ControlTabInfoRec info;
};

struct TabLabel {
    // Points into the vector built by LayoutTabs, so a label may be used only while that vector is
    // alive and unchanged.
    const Tab *tab;
    bool hasFont;
    ControlFontStyleRec font;
};

bool TabFont(ControlHandle c, ControlFontStyleRec *font)
{
    Size size = 0;
    // True only for a complete style record. On false the record may be unset, so callers look at
    // it only after a true result.
    return GetControlData(c, 0, kControlFontStyleTag, sizeof *font, font, &size) == noErr &&
           size == (Size)sizeof *font;
}

// Applies just the fields whose flag is set. The others keep what UseThemeFont has set, so this
// has to be called after it.
void ApplyTabFont(const ControlFontStyleRec *font)
{
    if (font->flags & kControlUseFontMask)
        TextFont(font->font);
    if (font->flags & kControlUseSizeMask)
        TextSize(font->size);
    if (font->flags & kControlUseFaceMask)
        TextFace(font->style);
}

// The tabs between the control's limits, laid out left to right in the
// strip at the top of the bounds (mirrored for right-to-left layout).
std::vector<Tab> LayoutTabs(ControlHandle c)
{
    ControlRecord *r = Rec(c);
    std::vector<Tab> tabs;
    ThemeDrawingState state = nullptr;
    // Measuring needs the tab font in the port. The state is saved here and put back before
    // returning, so callers can lay out tabs without losing their own font and colours.
    GetThemeDrawingState(&state);
    UseThemeFont(kThemeTabTitleFont, 0);
    ControlFontStyleRec font;
    if (TabFont(c, &font))
        ApplyTabFont(&font);
    Rect strip = r->contrlRect;
    strip.bottom = (int16_t)(strip.top + kTabHeight);
    int32_t x = r->contrlRect.left;
    // Indexes run from 1 until the control has no data for the next one. Tabs outside the minimum
    // and maximum are passed over without taking any room in the strip.
    for (int16_t i = 1;; i++) {
        Tab t;
        memset(&t, 0, sizeof t);
        Size size = 0;
        if (GetControlData(c, i, kControlTabInfoTag, sizeof t.info, &t.info, &size) != noErr)
            break;
        if (i < r->contrlMin || i > r->contrlMax)
            continue;
        // Ends the name within its array, so the width measurement below and the later drawing
        // stop there even if the stored name fills it.
        t.info.name[sizeof t.info.name - 1] = 0;
        int32_t width = (int32_t)TeloUTFStringWidth(t.info.name) + kTabPadding;
        t.number = i;
        // For a control whose left is 10 and labels 40 and 30 wide, the tabs span 10 to 62 and 62
        // to 104. The running x stays in left-to-right terms; mirroring is applied to each
        // finished rectangle within the strip.
        t.r = Rect{strip.top, (int16_t)x, strip.bottom, (int16_t)(x + width)};
        TeloMirrorRectInPort(&t.r, &strip);
        x += width;
        tabs.push_back(t);
    }
    if (state)
        SetThemeDrawingState(state, true);
    return tabs;
}

void DrawTabLabel(const Rect *bounds, uint16_t, uint16_t, int16_t, Boolean, void *userData)
{
    const TabLabel *label = (const TabLabel *)userData;
    if (!label || !bounds)
        return;
    // Sets the same fonts in the same order as LayoutTabs. If the two differed, the label would no
    // longer fit the width measured for its tab.
    UseThemeFont(kThemeTabTitleFont, 0);
    int16_t just = 1;
    if (label->hasFont) {
        ApplyTabFont(&label->font);
        if (label->font.flags & kControlUseJustMask)
            just = label->font.just;
    }
    const char *name = label->tab->info.name;
    TeloFontInfo fi = {0, 0, 0, 0};
    GetFontInfo(&fi);
    float width = TeloUTFStringWidth(name);
    // Centres the line's height in the tab and goes down by the ascent to the baseline; the 0.5
    // rounds to the nearest pixel. With top 0, height 18, ascent 9 and descent 3 this is 3 + 9 +
    // 0.5, cut to 12.
    int16_t base =
        (int16_t)(bounds->top + ((bounds->bottom - bounds->top) - (fi.ascent + fi.descent)) / 2 + fi.ascent + 0.5f);
    int16_t left;
    if (just == 0)
        left = bounds->left;
    else if (just == -1)
        left = (int16_t)(bounds->right - width);
    else
        left = (int16_t)(bounds->left + ((bounds->right - bounds->left) - width) / 2);
    _MoveTo(left, base);
    TeloUTFDrawString(name);
}

int32_t TabsDef(ControlHandle c, int16_t message, intptr_t parameter)
{
    ControlRecord *r = Rec(c);
    if (message == testCntl) {
        Point p = ParamPoint(parameter);
        // Lays the tabs out afresh by the same routine as the drawing, so the clickable areas
        // match the visible tabs. The pane below the strip answers 0.
        for (const Tab &t : LayoutTabs(c))
            if (_PtInRect(p, &t.r))
                return t.number;
        return 0;
    }
    if (message != drawCntl || !r->contrlVis)
        return 0;
    Rect pane = r->contrlRect;
    pane.top = (int16_t)(pane.top + kTabHeight);
    DrawThemeTabPane(&pane, r->contrlHilite != 0 ? kThemeStateActive : kThemeStateInactive);
    // Set before the inner block saves the state, so the text colour survives the block's restore
    // and the one in LayoutTabs, and is still in the port when the labels are drawn.
    ControlTextColour(r);
    Rect strip = r->contrlRect;
    strip.bottom = (int16_t)(strip.top + kTabHeight);
    {
        // The window background is needed just to erase the strip. The inner save and restore
        // keeps it from staying in the port while the tabs are drawn.
        ThemeDrawingState state = nullptr;
        GetThemeDrawingState(&state);
        WindowBackground(r);
        EraseRect(&strip);
        if (state)
            SetThemeDrawingState(state, true);
    }
    std::vector<Tab> tabs = LayoutTabs(c);
    for (const Tab &t : tabs) {
        TabLabel label;
        label.tab = &t;
        label.hasFont = TabFont(c, &label.font);
        // The tab whose number equals the control's value is drawn as the front one. DrawTabLabel
        // runs inside this call, so a label on the stack is enough.
        DrawThemeTab(&t.r, t.number == r->contrlValue ? 3 : 0, 0, DrawTabLabel, &label);
    }
    return 0;
}

// ---- progress bar ----

// The three pieces of theme item tag for elements[0..2] and one piece
// number; all three or none.
struct Pieces {
    Ptr p[3] = {nullptr, nullptr, nullptr};
    bool complete = false;
    // Copies each piece in two steps: a null destination asks for the size, then the data goes
    // into a block of that size. Any failure returns with complete still false, and the destructor
    // frees the blocks made so far. It owns the blocks, so use it as a local and do not copy it:
    // two copies would free the same memory.
    Pieces(CollectionTag tag, const int16_t elements[3], int16_t piece)
    {
        Collection theme = TeloCurrentTheme();
        if (!theme)
            return;
        for (int i = 0; i < 3; i++) {
            // Element number times 256 plus the piece number: the left end of the track, element
            // 41, has piece 1 at 10497.
            int32_t id = elements[i] * 256 + piece, size = 0;
            if (GetCollectionItem(theme, tag, id, &size, nullptr) != noErr)
                return;
            // An empty item still gets one byte, so a null pointer here means lack of memory and
            // nothing else.
            p[i] = NewPtrMem(size > 0 ? size : 1, tag);
            if (!p[i])
                return;
            int32_t n = size;
            GetCollectionItem(theme, tag, id, &n, p[i]);
        }
        complete = true;
    }
    ~Pieces()
    {
        for (Ptr q : p)
            if (q)
                DisposePtrMem(q);
    }
    const AppearanceCicn *Cicn(int i) const { return (const AppearanceCicn *)p[i]; }
    const AppearanceMask *Mask(int i) const { return (const AppearanceMask *)p[i]; }
};

// Draws a three-piece bar across r; false when the theme lacks its images.
bool ThreePieceBar(const int16_t elements[3], const Rect *r)
{
    // Drawn in layers: the mask of piece 0, the images, then the mask of piece 1 on top. The masks
    // are optional, and only the images decide the result, since callers use false to draw a plain
    // bar instead.
    Pieces under(kThemeMaskTag, elements, 0);
    if (under.complete)
        TeloFillHorizAppearanceMask(under.Mask(0), under.Mask(1), under.Mask(2), r, nullptr, true, 0);
    Pieces images(kThemeIconTag, elements, 1);
    if (images.complete)
        TeloFillHorizAppearanceCicn(images.Cicn(0), images.Cicn(1), images.Cicn(2), r, nullptr, true, false);
    Pieces over(kThemeMaskTag, elements, 1);
    if (over.complete)
        TeloFillHorizAppearanceMask(over.Mask(0), over.Mask(1), over.Mask(2), r, nullptr, true, 255);
    return images.complete;
}

// Drawn whole, also for the indicator-only redraw that follows a value
// change: a bar that ignored it would never show its progress.
int32_t ProgressDef(ControlHandle c, int16_t message, intptr_t parameter)
{
    ControlRecord *r = Rec(c);
    if (message != drawCntl || (parameter != 0 && parameter != kControlIndicatorPart) || !r->contrlVis)
        return 0;
    WindowBackground(r);
    Rect bounds = r->contrlRect;
    if (!ThreePieceBar(kTrackElements, &bounds)) {
        EraseRect(&bounds);
        ForeColor(kBlackConst);
        _FrameRect(&bounds);
    }
    // Guards the division: with equal limits there is no range to show and just the track is
    // drawn.
    if (r->contrlMax > r->contrlMin) {
        double width = bounds.right - bounds.left;
        // Worked out in doubles so that large 32-bit limits cannot overflow in the subtraction or
        // the product. With limits 0 and 100, a value of 25 and a bar 200 wide, the fill is 50
        // wide.
        double filled = ((double)r->contrlValue - r->contrlMin) * width / ((double)r->contrlMax - r->contrlMin);
        Rect fill = bounds;
        fill.right = (int16_t)(bounds.left + (int32_t)filled);
        if (!ThreePieceBar(kFillElements, &fill)) {
            // The plain fill is inset by one pixel so it does not erase the frame drawn around the
            // plain track.
            InsetRect(&fill, 1, 1);
            BackColor(kProgressFillColour);
            EraseRect(&fill);
        }
    }
    return 0;
}

// ---- scroll bars and sliders ----

bool IsScrollBarKind(uint16_t procID)
{
    return procID == kControlScrollBarProc || procID == kControlScrollBarThemeProc ||
           procID == kControlScrollBarLiveProc;
}

// Treats a track with nothing to move as inactive while it lives.
struct NothingToMove {
    ControlHandle c;
    uint8_t hilite;
    explicit NothingToMove(ControlHandle control) : c(control), hilite((*control)->contrlHilite)
    {
        // The control's hilite is changed in place because the draw and hit-test code reads it
        // from the record. A control already marked inactive in either way keeps its own value.
        if ((*c)->contrlMin == (*c)->contrlMax && hilite < kControlInactiveQuiet)
            (*c)->contrlHilite = kControlInactive;
    }
    ~NothingToMove()
    {
        // Puts back the value seen at construction. The block is checked first because the handle
        // may have been emptied while the message ran.
        if (*c)
            (*c)->contrlHilite = hilite;
    }
};

bool Horizontal(const ControlRecord *r)
{
    // The longer side decides. A square control counts as vertical, because the comparison is
    // strict.
    return r->contrlRect.right - r->contrlRect.left > r->contrlRect.bottom - r->contrlRect.top;
}

// Declared ahead because DragThumb, which TrackDef calls for dragCntl, sends it a posCntl message
// in turn.
int32_t TrackDef(ControlHandle c, int16_t message, intptr_t parameter);

void DrawTrack(ControlHandle c, intptr_t parameter)
{
    ControlRecord *r = Rec(c);
    if (!r->contrlVis)
        return;
    ThemeTrackDrawInfo info;
    TeloGetTrackDrawInfoFromControl(&info, c);
    if (IsScrollBarKind(r->procID)) {
        // The arrows are redrawn for the whole control or when one of them is the part concerned.
        // They are placed by the full control rectangle, while the track below uses info.bounds,
        // which leaves the arrows out for a scroll bar.
        if (parameter == 0 || parameter == kControlUpButtonPart || parameter == kControlDownButtonPart) {
            Rect track;
            DrawThemeScrollBarArrows(&r->contrlRect, info.enableState, info.trackInfo.scrollbar.pressState,
                                     Horizontal(r), &track);
        }
    }
    if (parameter < kControlInactive)
        DrawThemeTrack(&info, nullptr, EraseRect, 0);
}

int16_t HitTrack(ControlHandle c, Point p)
{
    ControlRecord *r = Rec(c);
    ThemeTrackDrawInfo info;
    TeloGetTrackDrawInfoFromControl(&info, c);
    int16_t part = 0;
    // An inactive track, or one with nothing to scroll, answers no part.
    if (info.enableState != kThemeTrackActive)
        return 0;
    if (IsScrollBarKind(r->procID)) {
        Rect track;
        // The arrows are asked first, as they lie outside the track's bounds. When they are not
        // hit, part is cleared again before the track test so nothing written by this call can
        // leak into the answer.
        if (HitTestThemeScrollBarArrows(&r->contrlRect, info.enableState, info.trackInfo.scrollbar.pressState,
                                        Horizontal(r), p, &track, &part))
            return part;
    }
    part = 0;
    HitTestThemeTrack(&info, p, &part);
    return part;
}

Rect RgnBounds(RgnHandle rgn)
{
    Rect b = {0, 0, 0, 0};
    GetRegionBounds(rgn, &b);
    return b;
}

// Turns the room the thumb may move in into room for the mouse, which is what DragGrayRgn limits.
// The mouse position is read here in local coordinates, so the owner's port must be current;
// DefinitionScope sees to that.
void ThumbConstraints(ControlHandle c, IndicatorDragConstraint *out)
{
    ThemeTrackDrawInfo info;
    TeloGetTrackDrawInfoFromControl(&info, c);
    RgnHandle thumbRgn = NewRgn();
    Rect thumb = info.bounds;
    if (thumbRgn) {
        GetThemeTrackThumbRgn(&info, thumbRgn);
        thumb = RgnBounds(thumbRgn);
        DisposeRgn(thumbRgn);
    }
    Rect track = info.bounds;
    GetThemeTrackDragRect(&info, &track);
    Point mouse;
    GetMouse(&mouse);
    Rect limit = track;
    if (info.attributes & kThemeTrackHorizontal) {
        // Keeps the grip: the mouse stays as far from the thumb's edges as it was when pressed.
        // With a track from 100 to 300, a thumb from 150 to 170 and the mouse at 155, the mouse
        // may go from 105 to 285, where the thumb touches either end.
        limit.left = (int16_t)(track.left + (mouse.h - thumb.left));
        limit.right = (int16_t)(track.right - (thumb.right - mouse.h));
        out->axis = kDragHorizontalAxis;
        out->slopRect = limit;
        // A negative inset makes the rectangle larger: the slop reaches 120 beyond the limits
        // along the track and 32 across it. In the vertical branch the two amounts change places.
        InsetRect(&out->slopRect, (int16_t)-kSlopAlong, (int16_t)-kSlopAcross);
    } else {
        limit.top = (int16_t)(track.top + (mouse.v - thumb.top));
        limit.bottom = (int16_t)(track.bottom - (thumb.bottom - mouse.v));
        out->axis = kDragVerticalAxis;
        out->slopRect = limit;
        InsetRect(&out->slopRect, (int16_t)-kSlopAcross, (int16_t)-kSlopAlong);
    }
    out->limitRect = limit;
}

// The live scroll bar follows the mouse itself, calling its action
// procedure on every poll.
void LiveDrag(ControlHandle c, Point start)
{
    ControlRecord *r = Rec(c);
    ThemeTrackDrawInfo info;
    TeloGetTrackDrawInfoFromControl(&info, c);
    RgnHandle thumbRgn = NewRgn();
    Rect thumb = info.bounds;
    if (thumbRgn) {
        GetThemeTrackThumbRgn(&info, thumbRgn);
        thumb = RgnBounds(thumbRgn);
        DisposeRgn(thumbRgn);
    }
    bool horizontal = (info.attributes & kThemeTrackHorizontal) != 0;
    int32_t trackLength = horizontal ? info.bounds.right - info.bounds.left : info.bounds.bottom - info.bounds.top;
    int32_t thumbLength = horizontal ? thumb.right - thumb.left : thumb.bottom - thumb.top;
    // The distance the thumb can move, which stands for the whole range of values. It is 0 when no
    // thumb region could be made, as the thumb then counts as long as the track, and the value
    // stays where it was.
    int32_t travel = trackLength - thumbLength;
    int32_t startValue = r->contrlValue;
    // An upright track with this variant bit runs the other way, so moving the mouse up raises the
    // value. It corresponds to the reversed direction set in TeloGetTrackDrawInfoFromControl for
    // scroll bars.
    bool backwards = !horizontal && (r->variant & 4);
    // The auto-track value is a marker and not a procedure, so it must not be called.
    ControlActionProcPtr action = r->contrlAction == kControlAutoTrackAction ? nullptr : r->contrlAction;
    while (StillDown()) {
        if (action)
            action(c, kLiveTrackPart);
        Point now;
        GetMouse(&now);
        int64_t moved = horizontal ? now.h - start.h : now.v - start.v;
        if (backwards)
            moved = -moved;
        // The limits are read through the handle on every pass, since the action procedure may
        // change them or cause the record to move.
        int64_t range = (int64_t)(*c)->contrlMax - (*c)->contrlMin;
        int64_t v = startValue;
        // Reckoned from the value and mouse position at the start, so rounding does not add up and
        // returning the mouse brings back the first value. With 180 pixels of travel and a range
        // of 100, moving 45 pixels adds 25. The product is formed in 64 bits so a wide range
        // cannot overflow it.
        if (travel > 0)
            v += moved * range / travel;
        if (v < (*c)->contrlMin)
            v = (*c)->contrlMin;
        if (v > (*c)->contrlMax)
            v = (*c)->contrlMax;
        SetControl32BitValue(c, (int32_t)v);
        // Draws the control at once, because no update event is handled while this loop holds the
        // mouse. The Delay after it waits one tick between polls.
        UpdtControl((*c)->contrlOwner, (*c)->contrlOwner->port.visRgn);
        Delay(1, nullptr);
    }
}

// Returns 0 when the mouse is not on the thumb, and -1 once the drag has been dealt with here,
// including a drag released outside the slop or one that had no memory for its region.
int32_t DragThumb(ControlHandle c)
{
    Point mouse;
    GetMouse(&mouse);
    if (HitTrack(c, mouse) != kControlIndicatorPart)
        return 0;
    IndicatorDragConstraint constraint;
    ThumbConstraints(c, &constraint);
    if ((*c)->procID == kControlScrollBarLiveProc) {
        LiveDrag(c, mouse);
        return -1;
    }
    ThemeTrackDrawInfo info;
    TeloGetTrackDrawInfoFromControl(&info, c);
    RgnHandle thumbRgn = NewRgn();
    if (!thumbRgn)
        return -1;
    GetThemeTrackThumbRgn(&info, thumbRgn);
    int32_t offset =
        DragGrayRgn(thumbRgn, mouse, &constraint.limitRect, &constraint.slopRect, constraint.axis, nullptr);
    DisposeRgn(thumbRgn);
    if (offset == kDragGrayRgnOutside)
        return -1;
    // DragGrayRgn packs its result with the vertical distance in the high word, the reverse of
    // PointParam, so the offset has to be taken apart and packed anew. A move of 5 to the right
    // arrives as 0x00000005 and goes on as 0x00050000. A component of 0x8000 counts as no
    // movement.
    int16_t dv = (int16_t)((uint32_t)offset >> 16), dh = (int16_t)(offset & 0xFFFF);
    Point by;
    by.h = dh == (int16_t)0x8000 ? 0 : dh;
    by.v = dv == (int16_t)0x8000 ? 0 : dv;
    TrackDef(c, posCntl, PointParam(by));
    return -1;
}

int32_t TrackDef(ControlHandle c, int16_t message, intptr_t parameter)
{
    ControlRecord *r = Rec(c);
    // Created before the switch so that all messages, and the draw info they build from the
    // record, see the same hilite. The posCntl sent by DragThumb makes a second, nested one, which
    // ends first.
    NothingToMove inactive(c);
    switch (message) {
    case drawCntl:
        DrawTrack(c, parameter);
        return 0;
    case testCntl:
        return HitTrack(c, ParamPoint(parameter));
    case calcCRgns:
        // The parameter is the region to fill, and the region of a scroll bar or slider is simply
        // its rectangle.
        if (parameter)
            RectRgn((RgnHandle)parameter, &r->contrlRect);
        return 0;
    case initCntl:
    case dispCntl:
    case autoTrack:
        return 0;
    case posCntl: {
        ThemeTrackDrawInfo info;
        TeloGetTrackDrawInfoFromControl(&info, c);
        // value starts as the current one, so it stays unchanged if the theme writes no new value.
        // The offset becomes a thumb position and the position a value, and the control is then
        // redrawn if visible.
        int32_t position = 0, value = r->contrlValue;
        GetThemeTrackThumbPositionFromOffset(&info, ParamPoint(parameter), &position);
        GetThemeTrackLiveValue(&info, position, &value);
        (*c)->contrlValue = value;
        if ((*c)->contrlVis)
            DrawTrack(c, drawCntl);
        return 0;
    }
    case thumbCntl:
        if (parameter)
            ThumbConstraints(c, (IndicatorDragConstraint *)parameter);
        return 0;
    case dragCntl:
        return DragThumb(c);
    default:
        TeloErreur(IsScrollBarKind(r->procID) ? "Vect Scroll Bar Code inconnu" : "Vect Slider Code inconnu");
        return 0;
    }
}

// ---- the definitions as the Control Manager calls them ----

template <int32_t (*Body)(ControlHandle, int16_t, intptr_t)>
int32_t Definition(int16_t, ControlHandle control, int16_t message, intptr_t parameter)
{
    // Checked before the scope is made, so a null or emptied handle changes neither port nor
    // drawing state. The bodies rely on this check and use the record without testing it again.
    // Each Body gives a separate function with the signature the Control Manager expects.
    if (!Rec(control))
        return 0;
    DefinitionScope scope(control);
    return Body(control, message, parameter);
}

} // namespace

extern "C" {

ControlDefProc TeloGetBuiltInControlDefProc(int16_t procID)
{
    // Compared unsigned, in the same form as the record's procID is passed to IsPushButton and
    // IsScrollBarKind. An id not listed gets the user item definition, so the result is not null.
    // A new scroll bar id must be added to IsScrollBarKind as well, or it will be treated as a
    // slider.
    switch ((uint16_t)procID) {
    case kControlPushButtonProc:
    case kControlCheckBoxProc:
    case kControlRadioButtonProc:
    case kControlPushButtonThemeProc:
    case kControlCheckBoxThemeProc:
    case kControlRadioButtonThemeProc:
        return Definition<ButtonDef>;
    case kControlEditTextProc:
    case kControlEditTextPasswordProc:
        return Definition<EditTextDef>;
    case kControlStaticTextProc:
        return Definition<StaticTextDef>;
    case kControlIconProc:
    case kControlColorIconProc:
        return Definition<IconDef>;
    case kControlPictureProc:
        return Definition<PictureDef>;
    case kControlUserPaneProc:
        return Definition<UserPaneDef>;
    case kControlTabsProc:
        return Definition<TabsDef>;
    case kControlProgressBarProc:
        return Definition<ProgressDef>;
    case kControlScrollBarProc:
    case kControlScrollBarThemeProc:
    case kControlScrollBarLiveProc:
    case kControlSliderProc:
        return Definition<TrackDef>;
    default:
        return Definition<UserItemDef>;
    }
}

// Fills info and returns the matching theme button kind. With a null argument or an emptied handle
// it returns the bevel button kind and leaves info unset.
uint16_t TeloGetButtonDrawInfoFromControl(ThemeButtonDrawInfo *info, ControlHandle control)
{
    ControlRecord *r = Rec(control);
    if (!info || !r)
        return kThemeBevelButton;
    if (r->contrlHilite == kControlInactive)
        info->state = kThemeStateInactive;
    else if (r->contrlHilite == 0)
        info->state = kThemeStateActive;
    else
        info->state = kThemeStatePressed;
    // Check boxes and radio buttons pass on just the lowest bit of the value, so 3 shows as on and
    // 2 as off. Push buttons pass the value whole.
    info->value = IsPushButton(r->procID) ? (uint16_t)r->contrlValue : (uint16_t)(r->contrlValue & 1);
    info->adornment = r->adornment;
    int16_t size = ControlSize(control);
    // Maps the control size to a column of the tables below: 0 to normal, 1 to small, 3 to mini.
    int column = size == 0 ? 0 : size == 1 ? 1 : size == 3 ? 2 : 3;
    static const uint16_t kPush[4] = {kThemePushButton, kThemePushButtonSmall, kThemePushButtonMini, kThemeCheckBox};
    static const uint16_t kCheck[4] = {kThemeCheckBox, kThemeSmallCheckBox, kThemeMiniCheckBox, kThemeCheckBox};
    static const uint16_t kRadio[4] = {kThemeRadioButton, kThemeSmallRadioButton, kThemeMiniRadioButton,
                                       kThemeCheckBox};
    switch (r->procID) {
    case kControlPushButtonProc:
    case kControlPushButtonThemeProc:
        return kPush[column];
    case kControlCheckBoxProc:
    case kControlCheckBoxThemeProc:
        return kCheck[column];
    case kControlRadioButtonProc:
    case kControlRadioButtonThemeProc:
        return kRadio[column];
    default:
        return kThemeBevelButton;
    }
}

// The one place where a scroll bar or slider record becomes theme track data; drawing, hit-testing
// and dragging start from it, so they agree on geometry and state. A null argument returns with
// info untouched.
void TeloGetTrackDrawInfoFromControl(ThemeTrackDrawInfo *info, ControlHandle control)
{
    ControlRecord *r = Rec(control);
    if (!info || !r)
        return;
    memset(info, 0, sizeof *info);
    bool scrollBar = IsScrollBarKind(r->procID);
    int16_t size = ControlSize(control);
    if (size == 0 || size == 2)
        info->kind = scrollBar ? kThemeScrollBar : kThemeSlider;
    else if (size == 1 || size == 3)
        info->kind = scrollBar ? kThemeSmallScrollBar : kThemeSmallSlider;
    else
        info->kind = 1000;
    info->bounds = r->contrlRect;
    info->min = r->contrlMin;
    info->max = r->contrlMax;
    info->value = r->contrlValue;
    // Taken from the control's rectangle, before info.bounds is reduced to the track alone at the
    // end.
    bool horizontal = Horizontal(r);
    bool variant = (r->variant & 4) != 0;
    uint16_t direction;
    if (!scrollBar)
        direction = horizontal ? (variant ? 3 : 1) : (variant ? 0 : 2);
    else
        direction = horizontal ? (variant ? 3 : 1) : (variant ? 2 : 0);
    info->attributes = (uint16_t)(direction | kThemeTrackShowThumb);
    info->enableState = r->contrlHilite == kControlInactive       ? kThemeTrackDisabled
                        : r->contrlHilite == kControlInactiveQuiet ? kThemeTrackNothingToScroll
                                                                   : kThemeTrackActive;
    // The hilite holds the part being pressed. Sliders have no arrows, so the two arrow parts give
    // them no press state.
    uint8_t press = 0;
    switch (r->contrlHilite) {
    case kControlUpButtonPart:
        press = scrollBar ? kThemeLeftOutsideArrowPressed : 0;
        break;
    case kControlDownButtonPart:
        press = scrollBar ? kThemeRightOutsideArrowPressed : 0;
        break;
    case kControlPageUpPart:
        press = kThemeLeftTrackPressed;
        break;
    case kControlPageDownPart:
        press = kThemeRightTrackPressed;
        break;
    case kControlIndicatorPart:
        press = kThemeThumbPressed;
        break;
    default:
        break;
    }
    // The adornment bits count only when the hilite gave no press state, and the first one set
    // wins.
    if (!press) {
        if (r->adornment & 0x100)
            press = 0x88;
        else if (r->adornment & 0x200)
            press = 0x81;
        else if (r->adornment & 0x400)
            press = 0xC0;
    }
    if (scrollBar) {
        int32_t view = 0;
        Size got = 0;
        // A missing or odd-sized view size becomes 0 and the scroll bar is still drawn.
        if (GetControlData(control, 0, kControlViewSizeTag, sizeof view, &view, &got) != noErr || got != sizeof view)
            view = 0;
        info->trackInfo.scrollbar.viewsize = view;
        info->trackInfo.scrollbar.pressState = press;
        // Replaces the bounds set above with the track between the arrows. It needs the enable and
        // press states, so it comes after both are known.
        GetThemeScrollBarTrackRect(&r->contrlRect, info->enableState, press, horizontal, &info->bounds);
    } else {
        info->trackInfo.slider.pressState = press;
    }
}

void TeloSetEditTextColors(ControlHandle control)
{
    // The brush comes first so that the owner's background colour, when there is an owner,
    // replaces it. A null control gets just the brush and a black or white foreground by mode.
    SetThemeBackground(kThemeBrushWhite, 24, true);
    ControlRecord *r = Rec(control);
    if (!r) {
        ForeColor(TeloIsDarkMode() ? kWhiteConst : kBlackConst);
        return;
    }
    if (r->contrlOwner)
        BackColor(r->contrlOwner->backColorConst);
    ControlTextColour(r);
}

void telo_EraseAndInvalRect(const Rect *rect)
{
    if (!rect || !qd.thePort)
        return;
    // The window background is set only for the erase and taken back afterwards, so the caller's
    // port colours survive. The rectangle is in the current port's coordinates.
    ThemeDrawingState state = nullptr;
    GetThemeDrawingState(&state);
    TeloPrepareWindowBackground(GetWindowFromPort(qd.thePort));
    EraseRect(rect);
    InvalRect(rect);
    if (state)
        SetThemeDrawingState(state, true);
}

static bool ThemeBytes(CollectionTag tag, int32_t id, void *out, int32_t size)
{
    Collection theme = TeloCurrentTheme();
    // Goes in as the room available and is compared afterwards as the item's length. A shorter
    // item is refused, while a longer one passes with its first bytes copied, which is how
    // TeloGetAireKnob reads just the head of an image.
    int32_t n = size;
    if (!theme || GetCollectionItem(theme, tag, id, &n, out) != noErr || n < size)
        return false;
    return true;
}

Boolean TeloGetAireKnob(Rect *r)
{
    // A theme image piece begins with its width and height.
    int16_t size[2] = {0, 0};
    // On failure the caller's rectangle is left as it was. A piece 20 wide and 10 high gives top
    // 0, left 0, bottom 10, right 20: the stored order is width then height, while a Rect takes
    // the bottom first.
    if (!r || !ThemeBytes(kThemeIconTag, kKnobPiece, size, sizeof size))
        return false;
    *r = Rect{0, 0, size[1], size[0]};
    return true;
}

Boolean TeloDrawKnob(const Rect *r)
{
    Collection theme = TeloCurrentTheme();
    int32_t size = 0;
    if (!r || !theme || GetCollectionItem(theme, kThemeIconTag, kKnobPiece, &size, nullptr) != noErr)
        return false;
    // One byte at least, so that null means lack of memory. The block is freed below once the
    // image is plotted.
    Ptr piece = NewPtrMem(size > 0 ? size : 1, kThemeIconTag);
    if (!piece)
        return false;
    int32_t n = size;
    GetCollectionItem(theme, kThemeIconTag, kKnobPiece, &n, piece);
    // The rectangle is painted black before the image goes over it. The port's foreground colour
    // stays black afterwards.
    ForeColor(kBlackConst);
    PaintRect(r);
    TeloPlotAppearanceCicn((const AppearanceCicn *)piece, r, false);
    DisposePtrMem(piece);
    return true;
}

Boolean TeloGetKnobArrowShape(int16_t shape[5])
{
    // The size is spelled out because an array parameter is a pointer here and sizeof shape would
    // give the pointer's size. The caller must provide room for five values.
    return shape && ThemeBytes(kKnobArrowShapeTag, 0, shape, 5 * sizeof(int16_t));
}

Boolean TeloGetKnobArrowColor(RGBColor *colour)
{
    return colour && ThemeBytes(kKnobArrowColourTag, 0, colour, sizeof *colour);
}

Boolean TeloGetKnobShadow(int16_t shadow[2])
{
    return shadow && ThemeBytes(kKnobShadowTag, 0, shadow, 2 * sizeof(int16_t));
}

} // extern "C"
