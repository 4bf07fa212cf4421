// The Control Manager: creation, disposal, values, titles, visibility,
// highlighting, finding and tracking of the controls of a window. A window
// owns its control list (creation order) and a root control that is never
// in the list; top-level controls have a null container. Drawing always
// happens in the owner's port; the caller's port is given back.
#include "Controls.h"

#include "Appearance.h"
#include "ControlData.h"
#include "ControlDefs.h"
#include "SkinControls.h"
#include "Diagnostics.h"
#include "DialogPlacement.h"
#include "EncodedStrings.h"
#include "EventWait.h"
#include "Icons.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "CursorMouse.h"
#include "QuickDrawRecords.h"
#include "StringObjects.h"
#include "Resources.h"
#include "Shapes.h"
#include "ColorManager.h"
#include "TextConversion.h"
#include "TimeManager.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "SkinFrames.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "WindowTracking.h"
#include "Windows.h"

#include <initializer_list>
#include <string.h>

// The application answers for its own control definitions; a program of the
// toolbox alone has none, so the reference stays weak.
#pragma weak TeloGetCtrlDefProc

namespace {

// Memory tags, passed along with each block: one for control records, one for root records, then
// one for titles made at creation and one for titles set later.
const OSType kControlRecordTag = TELO_FOURCC('A', 'c', 't', '5');
const OSType kRootControlTag = TELO_FOURCC('A', 'c', 't', '4');
const OSType kNewTitleTag = TELO_FOURCC('a', 'c', 't', '2');
const OSType kSetTitleTag = TELO_FOURCC('a', 'c', 't', '3');
const ResType kControlResource = TELO_FOURCC('C', 'N', 'T', 'L');
const OSType kResourceIDSignature = TELO_FOURCC('C', 'n', 't', 'l');

// The theme font kind of every control but push buttons.
const uint16_t kThemeSystemFont = kThemeApplicationFont;
// The theme's box margins of this kind surround an edit frame.
const uint32_t kEditFrameMarginKind = 1000;
// Sliders keep their variation bits in proc ids 48..63.
const int16_t kSliderVariants = 16;
// Hidden dialog items are shifted right past this left edge.
const int16_t kShownLeftLimit = 16000;
// Ticks between auto-repeated actions once the first repeat has come.
const uint32_t kRepeatTicks = 4;
// Kinds of a FindControl pass in its by-kind mode.
enum Pass { kAnyKind, kOrdinaryKinds, kUserItems, kUserPanes };

// Stored by NewControl and ShowControl, but SetControlVisibility without drawing stores the
// caller's own byte. Test contrlVis against zero, not against this value.
const uint8_t kVisible = 255;
// Marks that no part has been noted yet in TrackParts. Zero would not do, because TestControl
// answers 0 for a point outside the control.
const uint8_t kUnsetPart = 0xFF;

// The CNTL resource: bounds, value, visible byte and a filler, maximum,
// minimum, proc id, reference value, then a length-prefixed title.
const int32_t kControlResourceFixed = 22;

// Nonzero lets FindControl prefer ordinary controls to user items, and those to user panes,
// whatever their place in the list. Zero takes the first hit in list order.
uint8_t gFindByKind = 1;
// Wheel steps waiting to be used. TeloForceWheelTrack sets the count and ApplyWheelSteps clears it
// when TrackParts first runs an action, so it counts for one press.
int16_t gWheelSteps = 0;

// A null handle and an emptied one both give null, so one test covers both. The pointer is good
// only while the block stays where it is; code that has called out in between goes through the
// handle again.
ControlRecord *Rec(ControlHandle c) { return c ? *c : nullptr; }

// Makes the owner window the current port for the life of the object.
struct OwnerPort {
    GrafPtr saved = nullptr;
    // Without a record or an owner the port is left alone, and the destructor just sets the same
    // port again. Only the port is kept here; pen, text and colours need a ThemeDrawingState.
    explicit OwnerPort(ControlHandle c)
    {
        GetPort(&saved);
        if (ControlRecord *r = Rec(c))
            if (r->contrlOwner)
                _SetPort((GrafPtr)&r->contrlOwner->port);
    }
    explicit OwnerPort(WindowRecord *w)
    {
        GetPort(&saved);
        if (w)
            _SetPort((GrafPtr)&w->port);
    }
    ~OwnerPort() { _SetPort(saved); }
};

// Packs v in the low word and h in the high word: v 10 and h 20 give 20 * 65536 + 10 = 1310730.
// The casts to uint16_t keep a negative v from spreading its sign bits over h.
uint32_t PointParameter(Point p) { return (uint32_t)(uint16_t)p.v | (uint32_t)(uint16_t)p.h << 16; }

// Sends the message without looking at contrlVis, so the test for a visible control belongs to the
// caller; RedrawIfVisible makes it.
void Draw(ControlHandle c, int16_t part)
{
    OwnerPort port(c);
    TeloSendControlMessage(c, drawCntl, part);
}

bool IsEditText(uint16_t procID) { return procID == kControlEditTextProc || procID == kControlEditTextPasswordProc; }

// The area a control paints: an edit text's frame, or what the theme
// paints around an active default push button of the control's bounds.
Rect PaintedArea(ControlRecord *r)
{
    Rect area = r->contrlRect;
    if (IsEditText(r->procID)) {
        Rect m = {0, 0, 0, 0};
        TeloGetBoxMargins(kEditFrameMarginKind, 0, &m);
        // The margins push each edge outwards: with margins of 3, a top of 20 and a bottom of 40
        // become 17 and 43.
        area.top = (int16_t)(area.top - m.top);
        area.left = (int16_t)(area.left - m.left);
        area.bottom = (int16_t)(area.bottom + m.bottom);
        area.right = (int16_t)(area.right + m.right);
    } else {
        // Kinds other than edit texts are all measured as an active default push button, so that
        // erasing also reaches paint outside contrlRect, such as the ring around a default button.
        ThemeButtonDrawInfo info = {kThemeStateActive, 0, kThemeAdornmentDefault};
        TeloGetThemeButtonBackgroundBounds(&r->contrlRect, kThemePushButton, &info, &area);
    }
    return area;
}

// Erases a rectangle of the owner to the window background and marks it
// for update, leaving the port's pen, text and colours as they were.
void EraseToBackground(WindowRecord *w, const Rect *area)
{
    if (!w)
        return;
    // The port is switched before the drawing state is read, so the state saved is the owner's. It
    // is put back at the end of the function, before the destructor returns the caller's port.
    OwnerPort port(w);
    ThemeDrawingState state = nullptr;
    GetThemeDrawingState(&state);
    // EraseRect fills with the port's current background, so the window's background has to be set
    // first.
    TeloPrepareWindowBackground(w);
    EraseRect(area);
    InvalRect(area);
    if (state)
        SetThemeDrawingState(state, true);
}

// Works from the bounds the record holds now, so it must run before a move, a resize or the
// clearing of contrlVis. The handle must hold a record; there is no test here.
void EraseArea(ControlHandle c)
{
    ControlRecord *r = Rec(c);
    Rect area = PaintedArea(r);
    EraseToBackground(r->contrlOwner, &area);
}

// Takes the control's area back out of the update region just before it is drawn directly. After a
// short move the old and new places overlap, and the erase of the old one has invalidated part of
// the new one.
void ValidateArea(ControlHandle c)
{
    ControlRecord *r = Rec(c);
    if (!r->contrlOwner)
        return;
    Rect area = PaintedArea(r);
    OwnerPort port(c);
    ValidRect(&area);
}

// One list holds the controls of every depth; nesting is recorded only in contrlContainer. That is
// why looking for embedded controls means walking the whole list and comparing containers.
ControlHandle FirstControl(WindowRecord *w) { return w ? (ControlHandle)w->controlList : nullptr; }

// Changes the rectangle only: nothing is erased, drawn or mirrored, and the size stays the same.
void OffsetControl(ControlHandle c, int16_t dh, int16_t dv)
{
    ControlRecord *r = Rec(c);
    r->contrlRect.left = (int16_t)(r->contrlRect.left + dh);
    r->contrlRect.right = (int16_t)(r->contrlRect.right + dh);
    r->contrlRect.top = (int16_t)(r->contrlRect.top + dv);
    r->contrlRect.bottom = (int16_t)(r->contrlRect.bottom + dv);
}

// Offsets and redraws the controls directly embedded in c; deeper levels
// keep their place.
void OffsetChildren(ControlHandle c, int16_t dh, int16_t dv)
{
    for (ControlHandle x = FirstControl(Rec(c)->contrlOwner); x && *x; x = (*x)->nextControl) {
        if ((*x)->contrlContainer != c)
            continue;
        OffsetControl(x, dh, dv);
        if ((*x)->contrlVis)
            Draw(x, drawCntl);
    }
}

// The pointer is cleared as well, so if the following CopyTitle fails the record holds a null
// title rather than a freed one.
void FreeTitle(ControlRecord *r)
{
    if (r->contrlTitle)
        DisposePtrMem(r->contrlTitle);
    r->contrlTitle = nullptr;
}

// The block takes prefix, text and a closing NUL: a 3-byte marker and 6 bytes of text need 10.
// Null means no memory; the callers store it as it is, and the title getters treat a null title as
// empty.
Ptr CopyTitle(const char *text, size_t length, OSType tag, const char *prefix, size_t prefixLength)
{
    Ptr p = NewPtrMem((Size)(prefixLength + length + 1), tag);
    if (!p)
        return nullptr;
    if (prefixLength)
        memcpy(p, prefix, prefixLength);
    if (length)
        memcpy(p + prefixLength, text, length);
    p[prefixLength + length] = 0;
    return p;
}

void RedrawIfVisible(ControlHandle c, int16_t part)
{
    if (Rec(c)->contrlVis)
        Draw(c, part);
}

// The definition a proc id gets, with its 'cfea' features and whether the
// push buttons' theme font applies.
struct Definition {
    // Null when no definition was found; NewControl then sends no messages and draws nothing.
    ControlDefProc proc;
    uint32_t features;
    // Asks NewControl for the push button font and for a just value of 1 in place of 0.
    bool pushButton;
    // Set for proc ids outside the built-in list, whether the application supplied the definition
    // or the user-item one stands in. A registered definition leaves it false.
    bool custom;
};

Definition ChooseDefinition(uint16_t procID)
{
    Definition d = {nullptr, 0, false, false};
    ControlDefinition definition = {0, nullptr};
    // Registered definitions come first, so registering a built-in proc id replaces the toolkit's
    // own. Such a control gets no features and no push button font, because the switch below is
    // never reached.
    if (TeloGetRegisteredControlDefinition((int16_t)procID, &definition) == noErr) {
        d.proc = definition.defProc;
        return d;
    }
    switch (procID) {
    case kControlPushButtonProc:
    case kControlPushButtonThemeProc:
        d.pushButton = true;
        d.features = kControlFeatureUnderMouse;
        break;
    case kControlCheckBoxProc:
    case kControlRadioButtonProc:
    case kControlCheckBoxThemeProc:
    case kControlRadioButtonThemeProc:
    case kControlScrollBarProc:
    case kControlScrollBarThemeProc:
    case kControlScrollBarLiveProc:
    case kControlSliderProc:
        d.features = kControlFeatureUnderMouse;
        break;
    // These kinds have a built-in definition but start with no feature bits.
    case kControlProgressBarProc:
    case kControlTabsProc:
    case kControlUserPaneProc:
    case kControlEditTextProc:
    case kControlEditTextPasswordProc:
    case kControlStaticTextProc:
    case kControlPictureProc:
    case kControlIconProc:
    case kControlColorIconProc:
        break;
    default:
        // A weak function that nothing defines has a null address, so the address is tested before
        // the call. An unknown proc id, or an application that answers null, ends up with the
        // user-item definition.
        d.proc = TeloGetCtrlDefProc ? TeloGetCtrlDefProc((int16_t)procID) : nullptr;
        if (!d.proc)
            d.proc = TeloGetBuiltInControlDefProc(kControlUserItemProc);
        d.custom = true;
        return d;
    }
    d.proc = TeloGetBuiltInControlDefProc((int16_t)procID);
    return d;
}

void ApplyThemeFont(ControlRecord *r, uint16_t kind)
{
    // The name is a Pascal string, so name[0] is its length; an empty name keeps font number 0. If
    // the theme has no answer the record keeps its font, and a push button then stays with the
    // system font applied just before.
    Str255 name;
    int16_t size = 0;
    uint8_t style = 0;
    name[0] = 0;
    if (GetThemeFont(kind, 0, name, &size, &style) != noErr)
        return;
    int16_t number = 0;
    if (name[0])
        GetFNum(name, &number);
    r->txFont = number;
    r->txSize = size;
    r->txFace = style;
}

// Resource data is big-endian whatever the processor: bytes 01 2C give 300 and FF FE give -2.
int16_t ReadI16(const uint8_t *p) { return (int16_t)(p[0] << 8 | p[1]); }

// The three by-kind passes split the proc ids without overlap, so a control can be hit in exactly
// one of them. A new pass has to keep that split, or some controls would be missed or found too
// early.
bool KindAllowed(uint16_t procID, Pass pass)
{
    switch (pass) {
    case kOrdinaryKinds:
        return procID != kControlUserItemProc && procID != kControlUserPaneProc;
    case kUserItems:
        return procID == kControlUserItemProc;
    case kUserPanes:
        return procID == kControlUserPaneProc;
    default:
        return true;
    }
}

ControlHandle SearchByKind(WindowRecord *w, ControlHandle container, Point pt);

// One pass over the controls embedded in container (null: the top level):
// each control's own embedded controls are searched before the control.
ControlHandle SearchPass(WindowRecord *w, ControlHandle container, Pass pass, Point pt)
{
    // The list is in creation order and the first hit wins, so of two overlapping controls on the
    // same level and in the same pass, the older one is found.
    for (ControlHandle x = FirstControl(w); x && *x; x = (*x)->nextControl) {
        if ((*x)->contrlContainer != container)
            continue;
        // In by-kind mode each level starts again with all its passes. A button inside a user pane
        // is thus found during the ordinary pass of the level above, although the pane itself must
        // wait for the last pass.
        ControlHandle inner = pass == kAnyKind ? SearchPass(w, x, kAnyKind, pt) : SearchByKind(w, x, pt);
        if (inner)
            return inner;
        if (KindAllowed((*x)->procID, pass) && (*x)->contrlVis && TestControl(x, pt) != 0)
            return x;
    }
    return nullptr;
}

ControlHandle SearchByKind(WindowRecord *w, ControlHandle container, Point pt)
{
    // Each pass covers the whole level before the next begins. If a user item was created before a
    // button and both lie under the point, the button is found, since user items are not tried
    // until the second pass.
    for (Pass pass : {kOrdinaryKinds, kUserItems, kUserPanes})
        if (ControlHandle hit = SearchPass(w, container, pass, pt))
            return hit;
    return nullptr;
}

// Containers are drawn before what they hold, so embedded controls land on top. A hidden control,
// or one outside the region, is skipped with everything inside it; a null region skips nothing for
// its place.
void DrawEmbedded(ControlHandle container, RgnHandle region)
{
    for (ControlHandle x = FirstControl(Rec(container)->contrlOwner); x && *x; x = (*x)->nextControl) {
        if ((*x)->contrlContainer != container || !(*x)->contrlVis)
            continue;
        if (region && !RectInRgn(&(*x)->contrlRect, region))
            continue;
        Draw(x, drawCntl);
        DrawEmbedded(x, region);
    }
}

// Frees the tagged data the control owns outside its collection, then
// the collection.
void DisposeData(ControlRecord *r)
{
    Collection data = r->collection;
    if (!data)
        return;
    // Items are looked up by position, from 1, to learn their ids. Nothing is removed inside the
    // loop, since a removal would shift the positions still to come.
    int32_t icons = CountTaggedCollectionItems(data, kControlColorIconTag);
    for (int32_t i = 1; i <= icons; i++) {
        int32_t id = 0, size = 0;
        // Only an item exactly as large as a handle is taken for an icon the control owns; data of
        // another size under the same tag is left for the collection to free.
        if (GetTaggedCollectionItemInfo(data, kControlColorIconTag, i, &id, nullptr, &size, nullptr) != noErr ||
            size != (int32_t)sizeof(CIconHandle))
            continue;
        CIconHandle icon = nullptr;
        GetCollectionItem(data, kControlColorIconTag, id, &size, &icon);
        if (icon)
            DisposCIcon(icon);
    }
    Handle text = nullptr;
    int32_t size = sizeof text;
    if (GetCollectionItem(data, kControlEditHandleTag, 0, &size, &text) == noErr) {
        if (size == (int32_t)sizeof text && text)
            DisposeHandleMem(text);
        // The text handle has just been freed, so its item goes too and the collection keeps no
        // dead handle.
        RemoveCollectionItem(data, kControlEditHandleTag, 0);
    }
    DisposeCollection(data);
    r->collection = nullptr;
}

// Redraws only when a highlight was set, so calling it twice, as TrackControl does for a user
// item, draws once at most.
void ClearHilite(ControlHandle c)
{
    if (Rec(c)->contrlHilite != 0) {
        Rec(c)->contrlHilite = 0;
        Draw(c, drawCntl);
    }
}

// A user pane that tracks itself: its procedure sees the press and each
// new mouse position until the button is released.
void TrackUserPane(ControlHandle c, Point start, ControlActionProcPtr action, ControlUserPaneTrackingProcPtr track)
{
    // The pane's procedure may change pen, text or colours while it tracks, so the state is saved
    // around the whole track.
    ThemeDrawingState state = nullptr;
    GetThemeDrawingState(&state);
    track(c, start, action);
    // The press has been reported already, so the procedure is not called again until the pointer
    // leaves that point. The release gets no call of its own; the loop simply ends.
    Point last = start;
    while (StillDown()) {
        Delay(1, nullptr);
        Point now;
        GetMouse(&now);
        if (now.h != last.h || now.v != last.v) {
            track(c, now, action);
            last = now;
        }
    }
    if (state)
        SetThemeDrawingState(state, true);
}

// Both conditions must hold: the tracking feature bit, and a stored item of exactly a procedure's
// size. Otherwise the answer is null and TrackControl follows the pane with TrackParts like an
// ordinary control.
ControlUserPaneTrackingProcPtr PaneTracker(ControlHandle c)
{
    uint32_t features = 0;
    GetControlFeatures(c, &features);
    if (!(features & kControlFeatureTracks))
        return nullptr;
    ControlUserPaneTrackingProcPtr track = nullptr;
    Size size = 0;
    if (GetControlData(c, 0, kControlTrackProcTag, sizeof track, &track, &size) != noErr || size != sizeof track)
        return nullptr;
    return track;
}

// Adds the pending wheel steps beyond the first click to the value, in the
// direction of the arrow or page part.
void ApplyWheelSteps(ControlHandle c, int16_t part)
{
    // The click itself moves the control by its action, so only the others are added: 3 steps on a
    // down arrow add 2 here. The count is cleared before any return, so repeats of the action in
    // the same press add nothing more.
    int32_t n = gWheelSteps;
    gWheelSteps = 0;
    if (n < 2)
        return;
    int64_t delta;
    if (part == kControlUpButtonPart || part == kControlPageUpPart)
        delta = 1 - n;
    else if (part == kControlDownButtonPart || part == kControlPageDownPart)
        delta = n - 1;
    else
        return;
    // The sum is made in 64 bits because a value near the 32-bit limit could overflow.
    // SetControl32BitValue then brings the result within the control's own range.
    int64_t v = (int64_t)Rec(c)->contrlValue + delta;
    if (v > INT32_MAX)
        v = INT32_MAX;
    if (v < INT32_MIN)
        v = INT32_MIN;
    SetControl32BitValue(c, (int32_t)v);
}

// Follows the mouse over the control's parts until the button is released,
// highlighting the part pressed and repeating the action: at once, after
// the double-click time, then every few ticks.
int16_t TrackParts(ControlHandle c, Point start, ControlActionProcPtr action)
{
    uint8_t lastPart = kUnsetPart;
    bool inside = false, first = true;
    uint32_t nextTime = 0;
    Point pt = start;
    int16_t p = 0;
    int passes = 0;
    for (;;) {
        p = Rec(c)->contrlVis ? TestControl(c, pt) : 0;
        // Sliding onto a different part suspends the track: the highlight stays as it is and the
        // action is not called until the pointer is back on the pressed part or off the control.
        bool otherPart = lastPart != kUnsetPart && p != lastPart && p != 0;
        if (!otherPart) {
            // Set on the first pass only, so from then on it holds the part that was pressed.
            if (lastPart == kUnsetPart)
                lastPart = (uint8_t)p;
            // Acts only when the pointer enters or leaves, so a steady press is not redrawn on
            // each pass. Leaving stores 0 as the highlight, coming back stores the part again.
            if ((p != 0) != inside) {
                inside = !inside;
                if (p != Rec(c)->contrlHilite) {
                    Rec(c)->contrlHilite = (uint8_t)p;
                    Draw(c, p == kControlInactive ? 0 : p);
                }
            }
            uint32_t now = TickCount();
            if (first || now >= nextTime) {
                // With a press at tick 100 and a double-click time of 30, the action runs at 100,
                // 130, 134, 138 and so on. It goes on running with part 0 while the pointer is
                // outside the control, so an action must accept that part.
                nextTime = now + (first ? (uint32_t)GetDblTime() : kRepeatTicks);
                if (!action) {
                    // Clicks in an edit text go to its dialog's text record,
                    // which the Dialog Manager owns.
                    first = false;
                } else {
                    ApplyWheelSteps(c, p);
                    // This action is a marker, not a function that can be called, so the
                    // definition gets a message in its place.
                    if (action == kControlAutoTrackAction)
                        TeloSendControlMessage(c, autoTrack, p);
                    else
                        action(c, p);
                    first = false;
                }
            }
        }
        // The position is read before the button, so on the last pass pt is the place used to
        // judge the release.
        GetMouse(&pt);
        bool down = Button();
        Delay(1, nullptr);
        passes++;
        if (!down)
            break;
    }
    if (passes < 2)
        return p; // up before the first read: a click where it went down
    // What counts is the part under the pointer where the button came up:
    // the last pass saw the pointer before it moved there. A release outside
    // the control, or over another of its parts, answers 0.
    const int16_t released = Rec(c)->contrlVis ? TestControl(c, pt) : 0;
    return released == lastPart ? released : 0;
}

// Disposes the control and everything embedded in it; false when the
// control is not in its owner's list (it is then left allocated).
bool DisposeOne(ControlHandle control)
{
    ControlRecord *r = Rec(control);
    if (!r)
        return true;
    WindowRecord *w = r->contrlOwner;
    // Embedded controls go first; each disposal changes the list, so the
    // scan starts again from its head.
    for (bool again = true; again;) {
        again = false;
        // Stops at the first embedded control found, because the disposal may free the very record
        // the walk stands on. If that disposal fails, again becomes false; without this the same
        // control would be found for ever.
        for (ControlHandle x = FirstControl(w); x && *x; x = (*x)->nextControl) {
            if ((*x)->contrlContainer == control) {
                again = DisposeOne(x);
                break;
            }
        }
    }
    TeloProcessUnderMouse(0, nullptr, nullptr, 0);
    // The area is erased while the record still has its owner and bounds.
    if ((*control)->contrlVis) {
        EraseArea(control);
        (*control)->contrlVis = 0;
    }
    // Walks the address of each link instead of each control, so removing the head of the list and
    // removing a later control are the same assignment.
    ControlHandle *link = w ? (ControlHandle *)&w->controlList : nullptr;
    while (link && *link && **link && *link != control)
        link = &(**link)->nextControl;
    if (!link || *link != control) {
        TeloErreur("DISPOSECONTROL: Controle non trouve associe a la fenetre ");
        return false;
    }
    *link = (*control)->nextControl;
    // The control is out of the list by now, so no search can reach it. The definition gets its
    // last message with the record and title still there but the collection already gone, so it
    // cannot read tagged data at that point.
    DisposeData(*control);
    TeloSendControlMessage(control, dispCntl, 0);
    FreeTitle(*control);
    DisposeHandleMem((Handle)control);
    return true;
}

} // namespace

extern "C" {

// Answers 0 when there is no record or no definition, which callers read as no part hit or not
// handled. The variation argument is always 0, as slider variants live in the record. The port is
// not switched here, so drawing and testing set it beforehand.
int32_t TeloSendControlMessage(ControlHandle control, int16_t message, intptr_t parameter)
{
    ControlRecord *r = Rec(control);
    if (!r || !r->contrlDefProc)
        return 0;
    return r->contrlDefProc(0, control, message, parameter);
}

ControlHandle NewControl(WindowRecord *window, const Rect *bounds, const char *title, int16_t visible, int16_t value,
                         int16_t minimum, int16_t maximum, int16_t procID, int64_t refCon)
{
    if (!window || !bounds)
        return nullptr;
    if (!window->rootControl) {
        // Without a root the control is still made; GetRootControl then
        // answers that the window has none.
        ControlHandle root = (ControlHandle)NewHandleMemClear(sizeof(ControlRecord), kRootControlTag);
        if (root) {
            (*root)->contrlOwner = window;
            window->rootControl = root;
        }
    }
    ControlHandle c = (ControlHandle)NewHandleMemClear(sizeof(ControlRecord), kControlRecordTag);
    if (!c)
        return nullptr;
    // Appending at the end keeps the list in creation order, on which finding and drawing depend.
    // The control is linked before its definition gets initCntl.
    ControlHandle *link = (ControlHandle *)&window->controlList;
    while (*link && **link)
        link = &(**link)->nextControl;
    *link = c;
    ControlRecord *r = *c;
    r->nextControl = nullptr;
    r->contrlOwner = window;
    // The owner must be set first, because the bounds are mirrored within that window.
    SetControlBounds(c, bounds);
    const char *text = title ? title : "";
    r->contrlTitle = CopyTitle(text, strlen(text), kNewTitleTag, nullptr, 0);
    r->contrlVis = visible ? kVisible : 0;
    r->contrlMin = minimum;
    r->contrlMax = maximum;
    // Raised to the minimum first and then cut to the maximum: 15 in a range of 0 to 10 becomes
    // 10. If the minimum is above the maximum, the maximum wins.
    int16_t v = value < minimum ? minimum : value;
    r->contrlValue = v > maximum ? maximum : v;
    uint16_t kind = (uint16_t)procID;
    // Proc id 51 becomes kind 48 with variant 3, so later code compares a single slider proc id.
    int32_t variant = procID - kControlSliderProc;
    if (variant >= 0 && variant < kSliderVariants) {
        kind = kControlSliderProc;
        r->variant = (uint16_t)variant;
    }
    r->procID = kind;
    r->contrlRfCon = refCon;
    r->txMode = 1;
    r->just = 0;
    r->textColor = RGBColor{0, 0, 0};
    ApplyThemeFont(r, kThemeSystemFont);

    Definition d = ChooseDefinition(kind);
    if (d.pushButton) {
        ApplyThemeFont(r, kThemePushButtonFont);
        r->just = 1;
    }
    r->customDef = d.custom ? 1 : 0;
    r->contrlDefProc = d.proc;
    // The collection has to exist before the features are stored and before the definition
    // initialises, since both may use tagged data.
    r->collection = NewCollection();
    SetControlFeatures(c, d.features);
    if ((*c)->contrlDefProc) {
        // The definition sets itself up before the first drawing. In a window that is not visible
        // nothing is drawn now; that is left to a later update.
        TeloSendControlMessage(c, initCntl, 0);
        if ((*c)->contrlVis && window->visible)
            Draw(c, drawCntl);
    }
    return c;
}

ControlHandle GetNewControl(int16_t resourceID, WindowRecord *window)
{
    Handle h = GetResource(kControlResource, resourceID);
    if (!h || !*h)
        return nullptr;
    int32_t size = GetTailleHandle(h);
    const uint8_t *p = (const uint8_t *)*h;
    // The first test makes sure the length byte at offset 22 exists before the second reads it. A
    // title of 5 bytes needs a resource of at least 28.
    if (size < kControlResourceFixed + 1 || size < kControlResourceFixed + 1 + p[kControlResourceFixed]) {
        TeloErreur("GetNewControl: CNTL %d trop court", resourceID);
        ReleaseResource(h);
        return nullptr;
    }
    Rect bounds = {ReadI16(p), ReadI16(p + 2), ReadI16(p + 4), ReadI16(p + 6)};
    int16_t value = ReadI16(p + 8);
    uint8_t visible = p[10];
    // The maximum comes before the minimum in the resource, the opposite of NewControl's
    // arguments.
    int16_t maximum = ReadI16(p + 12);
    int16_t minimum = ReadI16(p + 14);
    int16_t procID = ReadI16(p + 16);
    // Built from unsigned bytes so that a high first byte does not shift into a sign bit; the
    // signed result is then widened to 64 bits.
    int32_t refCon = (int32_t)((uint32_t)p[18] << 24 | (uint32_t)p[19] << 16 | (uint32_t)p[20] << 8 | p[21]);
    char title[256];
    uint8_t length = p[kControlResourceFixed];
    // A length byte is 255 at most, so text and NUL fit the 256 bytes. The copy is made before the
    // release, after which p must not be used.
    memcpy(title, p + kControlResourceFixed + 1, length);
    title[length] = 0;
    ReleaseResource(h);
    ControlHandle c = NewControl(window, &bounds, title, visible, value, minimum, maximum, procID, refCon);
    if (c) {
        ControlID id = {kResourceIDSignature, (uint32_t)(int32_t)resourceID};
        SetControlID(c, &id);
    }
    return c;
}

void DisposeControl(ControlHandle control) { DisposeOne(control); }

void KillControls(WindowRecord *window)
{
    if (!window)
        return;
    // The root is freed directly: it is not in the control list, so DisposeOne would not find it
    // there.
    if (window->rootControl)
        DisposeHandleMem((Handle)window->rootControl);
    window->rootControl = nullptr;
    // Each successful disposal unlinks the head, so the loop ends with an empty list.
    while (ControlHandle first = FirstControl(window))
        if (!*first || !DisposeOne(first)) {
            // A record that is gone or not the window's: forget the list
            // rather than loop on it.
            window->controlList = nullptr;
            break;
        }
}

void SetControl32BitValue(ControlHandle control, int32_t value)
{
    ControlRecord *r = Rec(control);
    if (!r) {
        TeloErreur("SetControl32BitValue erreur");
        return;
    }
    if (value == r->contrlValue)
        return;
    // Cut to the maximum first and then raised to the minimum: with a range of 0 to 100, asking
    // for 120 stores 100. If the limits are crossed the minimum wins here, whereas NewControl lets
    // the maximum win.
    int32_t v = value > r->contrlMax ? r->contrlMax : value;
    r->contrlValue = v < r->contrlMin ? r->contrlMin : v;
    RedrawIfVisible(control, kControlIndicatorPart);
}

int32_t GetControl32BitValue(ControlHandle control) { return Rec(control) ? (*control)->contrlValue : 0; }

void SetCtlValue(ControlHandle control, int16_t value) { SetControl32BitValue(control, value); }

// Keeps the low 16 bits only, so a value of 40000 reads as -25536; controls with a larger range
// need the 32-bit calls.
int16_t GetCtlValue(ControlHandle control) { return (int16_t)GetControl32BitValue(control); }

void SetControl32BitMinimum(ControlHandle control, int32_t minimum)
{
    ControlRecord *r = Rec(control);
    if (!r) {
        TeloErreur("SetControl32BitMinimum erreur");
        return;
    }
    // Pulls the value up with it: a minimum of 10 turns a value of 4 into 10. The maximum is left
    // alone. The indicator is redrawn even if the value stays, because its place depends on the
    // range.
    r->contrlMin = minimum;
    if (r->contrlValue < minimum)
        r->contrlValue = minimum;
    RedrawIfVisible(control, kControlIndicatorPart);
}

int32_t GetControl32BitMinimum(ControlHandle control) { return Rec(control) ? (*control)->contrlMin : 0; }

void SetCtlMin(ControlHandle control, int16_t minimum) { SetControl32BitMinimum(control, minimum); }

int16_t GetCtlMin(ControlHandle control) { return (int16_t)GetControl32BitMinimum(control); }

void SetControl32BitMaximum(ControlHandle control, int32_t maximum)
{
    ControlRecord *r = Rec(control);
    if (!r) {
        TeloErreur("SetControl32BitMaximum erreur");
        return;
    }
    r->contrlMax = maximum;
    if (r->contrlValue > maximum)
        r->contrlValue = maximum;
    RedrawIfVisible(control, kControlIndicatorPart);
}

int32_t GetControl32BitMaximum(ControlHandle control) { return Rec(control) ? (*control)->contrlMax : 0; }

void SetCtlMax(ControlHandle control, int16_t maximum) { SetControl32BitMaximum(control, maximum); }

int16_t GetCtlMax(ControlHandle control) { return (int16_t)GetControl32BitMaximum(control); }

void SetControlViewSize(ControlHandle control, int32_t size)
{
    SetControlData(control, 0, kControlViewSizeTag, sizeof size, &size);
}

// A control without a stored view size answers 0, just as one whose size was set to 0.
int32_t GetControlViewSize(ControlHandle control)
{
    int32_t size = 0;
    if (GetControlData(control, 0, kControlViewSizeTag, sizeof size, &size, nullptr) != noErr)
        return 0;
    return size;
}

void SetCRefCon(ControlHandle control, int64_t refCon)
{
    if (Rec(control))
        (*control)->contrlRfCon = refCon;
}

int64_t GetCRefCon(ControlHandle control) { return Rec(control) ? (*control)->contrlRfCon : 0; }

Handle GetControlDataHandle(ControlHandle control) { return Rec(control) ? (*control)->contrlData : nullptr; }

void SetControlDataHandle(ControlHandle control, Handle data)
{
    if (!Rec(control))
        return;
    // The control owns the handle it holds, so replacing it frees the old one, and a caller must
    // not keep using that. Setting the same handle again frees nothing.
    Handle old = (*control)->contrlData;
    if (old && old != data)
        DisposeHandle(old);
    (*control)->contrlData = data;
}

// TrackControl uses this stored action only when it is called with kControlAutoTrackAction; a null
// action passed there means no action at all.
void SetControlAction(ControlHandle control, ControlActionProcPtr action)
{
    if (Rec(control))
        (*control)->contrlAction = action;
}

void SetCtlAction(ControlHandle control, ControlActionProcPtr action) { SetControlAction(control, action); }

ControlActionProcPtr GetControlAction(ControlHandle control)
{
    return Rec(control) ? (*control)->contrlAction : nullptr;
}

ControlActionProcPtr GetCtlAction(ControlHandle control) { return GetControlAction(control); }

void SetCTitle(ControlHandle control, const char *text)
{
    // If the bytes cannot be made into a string, s is null and the title becomes empty.
    CFStringRef s = CFStringCreateWithCString(nullptr, text ? text : "", TeloGetSysCFEncoding());
    SetControlTitleWithCFString(control, s);
    if (s)
        CFRelease(s);
}

OSStatus SetControlTitleWithCFString(ControlHandle control, CFStringRef string)
{
    ControlRecord *r = Rec(control);
    if (!r)
        return paramErr;
    char text[kControlTitleMaxBytes + 1];
    // Starts out empty, so a null string clears the title.
    text[0] = 0;
    if (string)
        CFStringGetCString(string, text, sizeof text, TeloGetSysCFEncoding());
    FreeTitle(r);
    r->contrlTitle = CopyTitle(text, strlen(text), kSetTitleTag, nullptr, 0);
    RedrawIfVisible(control, drawCntl);
    return noErr;
}

void SetControlTitleUTF(ControlHandle control, const char *utf8)
{
    ControlRecord *r = Rec(control);
    if (!r)
        return;
    // The UTF-8 byte order mark, stored in front of the text so that a reader can tell this title
    // from one in the system encoding. The array also has a NUL, so the length of 3 is given
    // outright.
    static const char kMarker[] = "\xEF\xBB\xBF";
    const char *text = utf8 ? utf8 : "";
    FreeTitle(r);
    r->contrlTitle = CopyTitle(text, strlen(text), kSetTitleTag, kMarker, 3);
    RedrawIfVisible(control, drawCntl);
}

// Copies the stored bytes as they are, marker included. The buffer has to hold the whole title and
// its NUL.
void GetCTitle(ControlHandle control, char *buffer)
{
    if (!buffer)
        return;
    buffer[0] = 0;
    if (Rec(control) && (*control)->contrlTitle)
        strcpy(buffer, (*control)->contrlTitle);
}

void TeloGetControlTitle(ControlHandle control, char *buffer, int16_t encoding)
{
    if (!buffer)
        return;
    buffer[0] = 0;
    if (!Rec(control) || !(*control)->contrlTitle)
        return;
    const char *title = (*control)->contrlTitle;
    int32_t length = (int32_t)strlen(title);
    int32_t from = TeloInterfaceCharset();
    // Converting may make the text longer (up to three bytes a character
    // in UTF-8): convert aside, then keep what fits the caller's buffer.
    char *converted = nullptr;
    const char *text = title;
    if (length > 0 && from != encoding) {
        int32_t n = 0;
        converted = (char *)ChangeTextEncoding(title, 0, length, from, encoding, &n);
        // A failed conversion gives an empty title instead of text in the wrong encoding.
        text = converted ? converted : "";
        length = converted ? n : 0;
    }
    // One byte is set aside for the NUL. The cut is made with the target encoding because the text
    // is already converted by now.
    int32_t keep = TeloFitAtCharacter(text, length, kControlTitleBufferSize - 1, encoding);
    memcpy(buffer, text, (size_t)keep);
    buffer[keep] = 0;
    if (converted)
        DisposeEncodedStr(converted);
}

// The caller owns the string and releases it. When out is given, it holds null after any error.
OSStatus CopyControlTitleAsCFString(ControlHandle control, CFStringRef *out)
{
    if (!out)
        return paramErr;
    *out = nullptr;
    if (!Rec(control))
        return paramErr;
    const char *title = (*control)->contrlTitle ? (*control)->contrlTitle : "";
    if (HasUTFMarker(title))
        title += 3;
    *out = CarboniseCreateCFStringFromUTF(title);
    return *out ? (OSStatus)noErr : (OSStatus)memFullErr;
}

void ShowControl(ControlHandle control)
{
    ControlRecord *r = Rec(control);
    if (!r || r->contrlVis)
        return;
    r->contrlVis = kVisible;
    Draw(control, drawCntl);
}

void HideControl(ControlHandle control)
{
    ControlRecord *r = Rec(control);
    if (!r || !r->contrlVis)
        return;
    // Erasing also invalidates the area, so the next update can draw what lay beneath. Embedded
    // controls keep their own visible byte, but drawing passes them over while their container is
    // hidden.
    EraseArea(control);
    (*control)->contrlVis = 0;
}

void SetControlVisibility(ControlHandle control, Boolean doDraw, Boolean visible)
{
    if (!Rec(control))
        return;
    if (!doDraw)
        (*control)->contrlVis = visible;
    else if (visible)
        ShowControl(control);
    else
        HideControl(control);
}

Boolean IsControlVisible(ControlHandle control)
{
    ControlRecord *r = Rec(control);
    // A control whose left edge is at 15999 counts as visible, one at 16000 does not, even with
    // contrlVis set.
    return r && r->contrlVis && r->contrlRect.left < kShownLeftLimit;
}

// Draws the control with everything embedded in it, at any depth, while Draw sends its message to
// one control only. A hidden control ends the descent.
void Draw1Control(ControlHandle control)
{
    ControlRecord *r = Rec(control);
    if (!r || !r->contrlVis)
        return;
    Draw(control, drawCntl);
    for (ControlHandle x = FirstControl((*control)->contrlOwner); x && *x; x = (*x)->nextControl)
        if ((*x)->contrlContainer == control)
            Draw1Control(x);
}

void DrawControls(WindowRecord *window)
{
    if (window)
        UpdtControl(window, window->port.visRgn);
}

void UpdtControl(WindowRecord *window, RgnHandle region)
{
    if (!window)
        return;
    // Held for the whole function, since DrawGrowIcon needs the window's port too; each Draw
    // switches and gives back this same port.
    OwnerPort port(window);
    for (ControlHandle x = FirstControl(window); x && *x; x = (*x)->nextControl) {
        // Embedded controls are passed over here because DrawEmbedded draws them right after their
        // container.
        if ((*x)->contrlContainer || !(*x)->contrlVis)
            continue;
        if (region && !RectInRgn(&(*x)->contrlRect, region))
            continue;
        Draw(x, drawCntl);
        DrawEmbedded(x, region);
    }
    // Comes last, so the grow box is painted over any control that reaches into the corner.
    if (window->attributes & kWindowAttrGrowBox)
        DrawGrowIcon(window);
}

void HiliteControl(ControlHandle control, int16_t state)
{
    ControlRecord *r = Rec(control);
    if (!r || (uint8_t)state == r->contrlHilite)
        return;
    // The state is cut to a byte before it is compared and stored. A hidden control only remembers
    // it, and an inactive one is redrawn whole instead of by part.
    r->contrlHilite = (uint8_t)state;
    if (r->contrlVis)
        Draw(control, (uint8_t)state == kControlInactive ? 0 : (uint8_t)state);
}

int16_t GetControlHilite(ControlHandle control) { return Rec(control) ? (*control)->contrlHilite : 0; }

int16_t TestControl(ControlHandle control, Point point)
{
    ControlRecord *r = Rec(control);
    if (!r || !r->contrlVis)
        return 0;
    // The definition tests the point in the owner's port, so the point must be in that window's
    // local coordinates.
    OwnerPort port(control);
    return (int16_t)TeloSendControlMessage(control, testCntl, PointParameter(point));
}

int16_t FindControl(Point point, WindowRecord *window, ControlHandle *outControl)
{
    if (outControl)
        *outControl = nullptr;
    if (!window)
        return 0;
    ControlHandle hit =
        gFindByKind ? SearchByKind(window, nullptr, point) : SearchPass(window, nullptr, kAnyKind, point);
    if (!hit)
        return 0;
    // The search gives back only the control, so the part is asked for again. When the answer is
    // 0, outControl stays null.
    int16_t part = TestControl(hit, point);
    if (part && outControl)
        *outControl = hit;
    return part;
}

ControlHandle FindControlUnderMouse(Point point, WindowRecord *window, int16_t *outPart)
{
    ControlHandle c = nullptr;
    int16_t part = FindControl(point, window, &c);
    if (outPart)
        *outPart = part;
    return c;
}

int16_t TrackControl(ControlHandle control, Point start, ControlActionProcPtr action)
{
    ControlRecord *r = Rec(control);
    // Highlight values from this one up mean an inactive control, which does not react to a press.
    if (!r || r->contrlHilite >= kControlInactiveQuiet)
        return 0;
    OwnerPort port(control);
    int16_t part = r->contrlVis ? TestControl(control, start) : 0;
    int16_t result = part;
    bool tracked = false;
    if (part == kControlIndicatorPart) {
        // With a real action the caller moves the thumb itself: the action is called at once and
        // then after each tick while the button is down. The result stays the indicator part,
        // wherever the pointer ends up.
        if (action && action != kControlAutoTrackAction) {
            action(control, kControlIndicatorPart);
            for (;;) {
                Delay(1, nullptr);
                if (!StillDown())
                    break;
                action(control, kControlIndicatorPart);
            }
            tracked = true;
        } else if (TeloSendControlMessage(control, dragCntl, 1) != 0) {
            TeloSendControlMessage(control, posCntl, 0);
            tracked = true;
        } else if (action == kControlAutoTrackAction) {
            action = (*control)->contrlAction;
        }
    } else if (action == kControlAutoTrackAction) {
        action = (*control)->contrlAction;
    }
    if (!tracked) {
        uint16_t kind = (*control)->procID;
        if (kind == kControlUserPaneProc && PaneTracker(control)) {
            TrackUserPane(control, start, action, PaneTracker(control));
        } else if (kind == kControlUserItemProc) {
            // A user item is not followed: the part hit by the press is returned without waiting
            // for the release.
            ClearHilite(control);
        } else {
            result = TrackParts(control, start, action);
        }
    }
    ClearHilite(control);
    return result;
}

// The third argument is accepted but has no effect.
int16_t HandleControlClick(ControlHandle control, Point point, int16_t, ControlActionProcPtr action)
{
    return TrackControl(control, point, action);
}

void TeloForceWheelTrack(int16_t count) { gWheelSteps = count; }

void TeloSetFindControlByKind(uint8_t flag) { gFindByKind = flag; }

void MoveControl(ControlHandle control, int16_t h, int16_t v)
{
    ControlRecord *r = Rec(control);
    if (!r)
        return;
    Rect old = r->contrlRect;
    // Keeps the size and changes the corner: top 10, left 20, bottom 30, right 120 moved to h 50,
    // v 40 gives 40, 50, 60, 150. The offsets are taken after mirroring, so embedded controls
    // follow the real shift on screen.
    Rect moved = {v, h, (int16_t)(v + old.bottom - old.top), (int16_t)(h + old.right - old.left)};
    TeloMirrorRectInWindow(&moved, r->contrlOwner);
    int16_t dh = (int16_t)(moved.left - old.left), dv = (int16_t)(moved.top - old.top);
    if ((*control)->contrlVis)
        EraseArea(control);
    OffsetControl(control, dh, dv);
    if ((*control)->contrlVis) {
        ValidateArea(control);
        Draw(control, drawCntl);
    }
    // The embedded controls come after the container has been redrawn, otherwise it would paint
    // over them.
    OffsetChildren(control, dh, dv);
}

void SizeControl(ControlHandle control, int16_t width, int16_t height)
{
    ControlRecord *r = Rec(control);
    if (!r)
        return;
    // Works with differences: going from 100 to 120 wide gives dw 20. If both are 0 the function
    // leaves without erasing, so no flicker.
    int16_t dw = (int16_t)(width - (r->contrlRect.right - r->contrlRect.left));
    int16_t dh = (int16_t)(height - (r->contrlRect.bottom - r->contrlRect.top));
    if (dw == 0 && dh == 0)
        return;
    if (r->contrlVis)
        EraseArea(control);
    r = *control;
    r->contrlRect.bottom = (int16_t)(r->contrlRect.bottom + dh);
    if (TeloIsRightToLeft()) {
        // From right to left the right edge is the fixed one: left 200 and right 300 widened to
        // 120 gives a left of 180.
        r->contrlRect.left = (int16_t)(r->contrlRect.left - dw);
        OffsetChildren(control, dw, 0);
    } else {
        r->contrlRect.right = (int16_t)(r->contrlRect.right + dw);
    }
    if ((*control)->contrlVis) {
        ValidateArea(control);
        Draw(control, drawCntl);
    }
}

void SetControlBounds(ControlHandle control, const Rect *bounds)
{
    ControlRecord *r = Rec(control);
    if (!r || !bounds)
        return;
    // Takes bounds before mirroring and stores them after it, while GetControlBounds gives back
    // the stored rectangle. Nothing is erased or drawn; MoveControl and SizeControl do that.
    Rect b = *bounds;
    TeloMirrorRectInWindow(&b, r->contrlOwner);
    (*control)->contrlRect = b;
}

Rect *GetControlBounds(ControlHandle control, Rect *out)
{
    if (out && Rec(control))
        *out = (*control)->contrlRect;
    return out;
}

OSErr SetControlFontStyle(ControlHandle control, const ControlFontStyleRec *style)
{
    ControlRecord *r = Rec(control);
    if (!r || !style)
        return paramErr;
    // One pixel more on each side is erased and invalidated, and the function does not draw: the
    // new style shows at the next update.
    Rect around = r->contrlRect;
    around.top--;
    around.left--;
    around.bottom++;
    around.right++;
    EraseToBackground(r->contrlOwner, &around);
    r = *control;
    // Only fields whose flag is set are taken over; the others keep their value in the record.
    if (style->flags & kControlUseFontMask)
        r->txFont = style->font;
    if (style->flags & kControlUseSizeMask)
        r->txSize = style->size;
    if (style->flags & kControlUseFaceMask)
        r->txFace = style->style;
    if (style->flags & kControlUseJustMask)
        r->just = style->just;
    return noErr;
}

void TeloSetControlTextColor(ControlHandle control)
{
    if (!Rec(control))
        return;
    RGBColor c = (*control)->textColor;
    // Dark mode inverts each component: black 0x0000 becomes white 0xFFFF and 0x3333 becomes
    // 0xCCCC. The colour stored in the record does not change, and the current port is left with
    // the new one.
    if (TeloIsDarkMode()) {
        c.red = (uint16_t)~c.red;
        c.green = (uint16_t)~c.green;
        c.blue = (uint16_t)~c.blue;
    }
    RGBForeColor(&c);
}

void TeloSetControlUnderMouse(ControlHandle control, Boolean on)
{
    if (!Rec(control))
        return;
    // The flag says no, so a record cleared at creation starts with the effect on.
    if (on)
        (*control)->flags &= (uint8_t)~kControlFlagNoHover;
    else
        (*control)->flags |= kControlFlagNoHover;
}

Boolean TeloGetControlUnderMouse(ControlHandle control)
{
    return Rec(control) && !((*control)->flags & kControlFlagNoHover);
}

void TeloSetSliderVariant(ControlHandle control, uint16_t bits)
{
    // Replaces all the variant bits that NewControl took from the proc id, and does not redraw.
    if (Rec(control))
        (*control)->variant = bits;
}

WindowRecord *GetControlOwner(ControlHandle control) { return Rec(control) ? (*control)->contrlOwner : nullptr; }

void IdleControls(WindowRecord *) {}

void DragControl(ControlHandle, Point, const Rect *, const Rect *, int16_t) {}

} // extern "C"
