// The Control Manager: control records in handles of tag 'Act5', linked in
// creation order into their owner window's control list, drawn, hit-tested
// and tracked through a definition procedure. Every call that draws does so
// in the owner window's port and gives the caller's port back. Main thread
// only; the search mode of FindControl and the pending wheel steps are
// process-wide.
#pragma once

#include "Collections.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "StringObjects.h"

extern "C" {

struct WindowRecord;
struct ControlRecord;
typedef ControlRecord *ControlPtr;
typedef ControlPtr *ControlHandle;
typedef ControlHandle ControlRef;

// (variation, control, message, parameter): the variation is always 0 (the
// definition reads the record's variant); callers read the low 16 bits of
// the answer unless a message says otherwise.
typedef int32_t (*ControlDefProc)(int16_t variation, ControlHandle control, int16_t message, intptr_t parameter);
// Called while a control is tracked, with the part under the mouse.
typedef void (*ControlActionProcPtr)(ControlHandle control, int16_t part);
// A dialog user item's drawing procedure: (window, item number).
typedef void (*ControlUserItemProcPtr)(WindowRecord *window, int16_t item);

// The action procedure meaning "send the definition its auto-track message".
#define kControlAutoTrackAction ((ControlActionProcPtr)(intptr_t)-1)

enum {
    drawCntl = 0,
    testCntl = 1,
    calcCRgns = 2,
    initCntl = 3,
    dispCntl = 4,
    posCntl = 5,
    thumbCntl = 6,
    dragCntl = 7,
    autoTrack = 8
};

enum {
    kControlUpButtonPart = 20,
    kControlDownButtonPart = 21,
    kControlPageUpPart = 22,
    kControlPageDownPart = 23,
    kControlIndicatorPart = 129
};

// Hilite states: 0 active, 1..253 the part being pressed.
enum { kControlInactiveQuiet = 254, kControlInactive = 255 };

enum {
    kControlPushButtonProc = 0,
    kControlCheckBoxProc = 1,
    kControlRadioButtonProc = 2,
    kControlScrollBarProc = 16,
    kControlSliderProc = 48,
    kControlProgressBarProc = 80,
    kControlRelevanceBarProc = 81,
    kControlTabsProc = 129,
    kControlUserPaneProc = 256,
    kControlEditTextProc = 272,
    kControlEditTextPasswordProc = 274,
    kControlStaticTextProc = 288,
    kControlPictureProc = 304,
    kControlIconProc = 320,
    kControlColorIconProc = 321,
    kControlPushButtonThemeProc = 368,
    kControlCheckBoxThemeProc = 369,
    kControlRadioButtonThemeProc = 370,
    kControlScrollBarThemeProc = 384,
    kControlScrollBarLiveProc = 386,
    kControlUserItemProc = 1000
};

// Feature bits ('cfea'): bit 2 hover highlighting, bit 5 a user pane that
// tracks itself through its 'trak' procedure.
enum { kControlFeatureUnderMouse = 0x04, kControlFeatureTracks = 0x20 };

// Adornment bits kept by the Dialog Manager.
enum { kControlAdornDefault = 0x0001, kControlAdornFocus = 0x0004 };
// flags: the control takes no part in hover highlighting.
enum { kControlFlagNoHover = 0x40 };

// Longest stored title in bytes, and the size of the buffer the title
// getters in another encoding fill (callers pass 256 bytes).
enum { kControlTitleMaxBytes = 768, kControlTitleBufferSize = 256 };

struct ControlRecord {
    ControlHandle nextControl;      // null ends the owner's list
    ControlHandle contrlContainer;  // null: embedded in the root control
    WindowRecord *contrlOwner;      // the owning window or dialog record
    Rect contrlRect;                // owner's local coordinates
    uint8_t contrlVis;              // 255 shown, 0 hidden
    uint8_t contrlHilite;           // 0 active, 1..253 part pressed, 254/255 inactive
    int32_t contrlValue;
    int32_t contrlMin;
    int32_t contrlMax;
    ControlDefProc contrlDefProc;
    int64_t contrlRfCon;
    Ptr contrlTitle;                // NUL-terminated, interface encoding or EF BB BF + UTF-8
    uint16_t procID;                // every slider is stored as 48
    Handle contrlData;              // the caller's own handle, freed when replaced
    OSType controlIDSignature;
    uint32_t controlID;
    uint16_t variant;               // a slider's variation bits, else 0
    uint8_t customDef;              // 1: the application's or the user-item definition
    uint16_t adornment;             // kControlAdorn... bits
    uint8_t flags;                  // kControlFlag... bits
    ControlUserItemProcPtr userItemProc;
    int16_t txFont;                 // a font number, or a negative theme-font code
    int16_t txSize;
    int16_t txFace;
    int16_t txMode;
    int16_t just;                   // 0 left, 1 centre, -1 right
    RGBColor textColor;
    ControlActionProcPtr contrlAction; // null none, kControlAutoTrackAction the definition's
    Collection collection;          // tagged control data
};

// The text style a caller gives SetControlFontStyle, also stored whole as
// a tab control's 'font' data.
enum {
    kControlUseFontMask = 0x0001,
    kControlUseSizeMask = 0x0002,
    kControlUseFaceMask = 0x0004,
    kControlUseJustMask = 0x0008
};
struct ControlFontStyleRec {
    int16_t flags;
    int16_t font;
    int16_t size;
    int16_t style;
    int16_t mode;
    int16_t just;
    RGBColor foreColor;
    RGBColor backColor;
};
static_assert(sizeof(ControlFontStyleRec) == 24, "a font style is 24 bytes");

// Creation and disposal.
ControlHandle NewControl(WindowRecord *window, const Rect *bounds, const char *title, int16_t visible, int16_t value,
                         int16_t minimum, int16_t maximum, int16_t procID, int64_t refCon);
ControlHandle GetNewControl(int16_t resourceID, WindowRecord *window);
void DisposeControl(ControlHandle control);
void KillControls(WindowRecord *window);

// Values.
void SetControl32BitValue(ControlHandle control, int32_t value);
int32_t GetControl32BitValue(ControlHandle control);
void SetCtlValue(ControlHandle control, int16_t value);
int16_t GetCtlValue(ControlHandle control);
void SetControl32BitMinimum(ControlHandle control, int32_t minimum);
int32_t GetControl32BitMinimum(ControlHandle control);
void SetCtlMin(ControlHandle control, int16_t minimum);
int16_t GetCtlMin(ControlHandle control);
void SetControl32BitMaximum(ControlHandle control, int32_t maximum);
int32_t GetControl32BitMaximum(ControlHandle control);
void SetCtlMax(ControlHandle control, int16_t maximum);
int16_t GetCtlMax(ControlHandle control);
void SetControlViewSize(ControlHandle control, int32_t size);
int32_t GetControlViewSize(ControlHandle control);
void SetCRefCon(ControlHandle control, int64_t refCon);
int64_t GetCRefCon(ControlHandle control);
// The caller's own handle; setting another frees the one held before.
Handle GetControlDataHandle(ControlHandle control);
void SetControlDataHandle(ControlHandle control, Handle data);
void SetControlAction(ControlHandle control, ControlActionProcPtr action);
void SetCtlAction(ControlHandle control, ControlActionProcPtr action);
ControlActionProcPtr GetControlAction(ControlHandle control);
ControlActionProcPtr GetCtlAction(ControlHandle control);

// Titles.
void SetCTitle(ControlHandle control, const char *text);
OSStatus SetControlTitleWithCFString(ControlHandle control, CFStringRef string);
void SetControlTitleUTF(ControlHandle control, const char *utf8);
// Copies the stored title whole: the buffer must hold it (titles set from
// string objects stay within kControlTitleMaxBytes).
void GetCTitle(ControlHandle control, char *buffer);
// The title in encoding 2 (MacRoman), 4 (UTF-8) or 5 (Shift-JIS), written
// into a buffer of kControlTitleBufferSize bytes, cut at a character
// boundary when it does not fit.
void TeloGetControlTitle(ControlHandle control, char *buffer, int16_t encoding);
OSStatus CopyControlTitleAsCFString(ControlHandle control, CFStringRef *out);

// Visibility and drawing.
void ShowControl(ControlHandle control);
void HideControl(ControlHandle control);
void SetControlVisibility(ControlHandle control, Boolean doDraw, Boolean visible);
Boolean IsControlVisible(ControlHandle control);
void Draw1Control(ControlHandle control);
void DrawControls(WindowRecord *window);
void UpdtControl(WindowRecord *window, RgnHandle region);

// Highlighting, finding, tracking.
void HiliteControl(ControlHandle control, int16_t state);
int16_t GetControlHilite(ControlHandle control);
int16_t TestControl(ControlHandle control, Point point);
int16_t FindControl(Point point, WindowRecord *window, ControlHandle *outControl);
ControlHandle FindControlUnderMouse(Point point, WindowRecord *window, int16_t *outPart);
int16_t TrackControl(ControlHandle control, Point start, ControlActionProcPtr action);
int16_t HandleControlClick(ControlHandle control, Point point, int16_t modifiers, ControlActionProcPtr action);
void TeloForceWheelTrack(int16_t count);
void TeloSetFindControlByKind(uint8_t flag);

// Geometry and style.
void MoveControl(ControlHandle control, int16_t h, int16_t v);
void SizeControl(ControlHandle control, int16_t width, int16_t height);
void SetControlBounds(ControlHandle control, const Rect *bounds);
Rect *GetControlBounds(ControlHandle control, Rect *out);
OSErr SetControlFontStyle(ControlHandle control, const ControlFontStyleRec *style);
void TeloSetControlTextColor(ControlHandle control);
void TeloSetControlUnderMouse(ControlHandle control, Boolean on);
Boolean TeloGetControlUnderMouse(ControlHandle control);
void TeloSetSliderVariant(ControlHandle control, uint16_t bits);
WindowRecord *GetControlOwner(ControlHandle control);
void IdleControls(WindowRecord *window);
void DragControl(ControlHandle control, Point start, const Rect *limit, const Rect *slop, int16_t axis);

// Sends a message to the control's definition procedure; 0 when it has none.
int32_t TeloSendControlMessage(ControlHandle control, int16_t message, intptr_t parameter);

// The application's control definitions: the Control Manager asks it for
// the definition of a proc id it does not know itself (null for none).
// Controls.cpp refers to it weakly: a program of the toolbox alone has none.
ControlDefProc TeloGetCtrlDefProc(int16_t procID);

} // extern "C"
