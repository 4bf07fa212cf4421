// The Appearance Manager's interface: the entry points every widget is
// drawn through, the records both looks share (button and track draw
// information), the saved drawing state of a port and themed text boxes.
// Each drawing entry point hands its work to the vector look (TeloMac...)
// when the current theme is drawn by hand, else to the skinned look
// (Telo...). Main thread only.
#pragma once

#include "Collections.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "StringObjects.h"

struct WindowRecord;
struct TeloWindowClassEffect;

// Draw states; the theme pieces add 4 under the mouse and 5 default.
enum { kThemeStateInactive = 0, kThemeStateActive = 1, kThemeStatePressed = 2 };

// Button kinds as the controls produce them.
enum {
    kThemePushButton = 0,
    kThemeCheckBox = 1,
    kThemeRadioButton = 2,
    kThemeBevelButton = 3,
    kThemePopupButton = 5,
    kThemeSmallCheckBox = 13,
    kThemeSmallRadioButton = 14,
    kThemeMiniCheckBox = 19,
    kThemeMiniRadioButton = 20,
    kThemePushButtonSmall = 26,
    kThemePushButtonMini = 27
};

enum { kThemeButtonOff = 0, kThemeButtonOn = 1, kThemeButtonMixed = 2 };
enum { kThemeAdornmentDefault = 1, kThemeAdornmentFocus = 4, kThemeAdornmentUnderMouse = 0x40 };

// The state, value and adornment a theme button is drawn with.
struct ThemeButtonDrawInfo {
    uint32_t state;     // draw state
    uint16_t value;     // 0 off, 1 on, 2 mixed
    uint16_t adornment; // kThemeAdornment... bits
};

// Track kinds, attributes, enable states and press-state bits.
enum {
    kThemeScrollBar = 0,
    kThemeSmallScrollBar = 1,
    kThemeSlider = 2,
    kThemeSmallSlider = 6,
    kThemeProgressBar = 3
};
enum { kThemeTrackHorizontal = 1, kThemeTrackRightToLeft = 2, kThemeTrackShowThumb = 4 };
enum { kThemeTrackActive = 0, kThemeTrackDisabled = 1, kThemeTrackNothingToScroll = 2 };
enum {
    kThemeLeftOutsideArrowPressed = 0x01,
    kThemeLeftTrackPressed = 0x04,
    kThemeThumbPressed = 0x08,
    kThemeRightTrackPressed = 0x10,
    kThemeRightOutsideArrowPressed = 0x40,
    kThemeUnderMouse = 0x80
};

struct ScrollBarTrackInfo {
    int32_t viewsize;
    uint8_t pressState;
};
struct SliderTrackInfo {
    uint8_t thumbDir;
    uint8_t pressState;
};

struct ThemeTrackDrawInfo {
    int16_t kind;
    Rect bounds;
    int32_t min;
    int32_t max;
    int32_t value;
    uint32_t reserved;
    uint16_t attributes;
    uint8_t enableState;
    uint8_t filler1;
    union {
        ScrollBarTrackInfo scrollbar;
        SliderTrackInfo slider;
    } trackInfo;
};

// Theme font kinds.
enum {
    kThemeSmallSystemFont = 1,
    kThemeSmallEmphasizedSystemFont = 2,
    kThemeApplicationFont = 5,
    kThemeMenuTitleFont = 100,
    kThemeMenuItemFont = 101,
    kThemeWindowTitleFont = 104,
    kThemePushButtonFont = 105,
    kThemeUtilityWindowTitleFont = 106,
    kThemeTabTitleFont = 150
};

// Fixed brushes and the result codes of this interface.
enum { kThemeBrushDialogBackgroundActive = 1, kThemeBrushDocumentWindowBackground = 15 };
enum { kThemeBrushWhite = -2, kThemeBrushBlack = -1 };
enum {
    appearanceBadBrushIndexErr = -30560,
    appearanceBadTextColorIndexErr = -30563,
    appearanceThemeHasNoAccents = -30564
};

// The erase procedure of a button or track: EraseRect and its kin.
typedef void (*ThemeEraseProcPtr)(const Rect *bounds);
// Draws a button's label inside the content rectangle.
typedef void (*ThemeButtonDrawProcPtr)(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                       void *userData, int16_t depth, Boolean colorDevice);
// Draws a tab's label.
typedef void (*ThemeTabTitleDrawProcPtr)(const Rect *bounds, uint16_t style, uint16_t direction, int16_t depth,
                                         Boolean colorDevice, void *userData);

// A snapshot of the current port's pen, text and colours, taken around
// drawing that must leave the port as it found it (tag 'AaP1'). The record
// owns its copies of the pen and background pixel patterns.
struct ThemeDrawingStateRec {
    PenState pen;
    uint16_t txMode;
    uint16_t txFont;
    uint8_t txFace;
    float txSize;
    Pattern bkPat;
    uint32_t fgColor, bkColor; // classic colour constants
    uint32_t fgColorIndex, bkColorIndex;
    Handle pnPixPat;
    Handle bkPixPat;
    Point pnLoc;
};
typedef ThemeDrawingStateRec *ThemeDrawingState;

// A window class's shadow in the current theme; all zero for none.
struct TeloWindowShadow {
    int16_t offsetH;
    int16_t offsetV;
    int16_t blurRadius;
    int16_t spread;
    int16_t strength; // thousandths
    RGBColor colour;
};

struct ThemeTextEffect;

extern "C" {

// Draws text through a theme text effect: proc runs once per entry of the
// effect, in the entry's colour, with its rectangle moved by the entry's
// offsets and the clip narrowed to it. The call form says where the
// rectangle lies among proc's arguments: 1000 a tab title (rect, style,
// direction, depth, colour device, user data), 1001 a button label (rect,
// kind, draw info, user data, depth, colour device), 1002 a window title
// (rect, state, window type, title data), 1003 a menu title and 1004 a
// menu item (rect, depth, colour device, user data), 1005 a text box
// (string, wrap, rect, justification).
void TeloDrawEffectText(const ThemeTextEffect *effect, int16_t callForm, void *proc, ...);

// The look choice: true when the theme's DRAWBYHAND value is set; the
// style generation the vector look follows is reloaded on the way.
Boolean TeloThemeDrawByHand(void);
int16_t TeloGetMacOSVers(void);

// Calls that choose the look; all return 0.
OSStatus DrawThemeButton(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *newInfo,
                         const ThemeButtonDrawInfo *previousInfo, ThemeEraseProcPtr erase,
                         ThemeButtonDrawProcPtr label, void *userData);
OSStatus GetThemeButtonContentBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                     Rect *content);
OSStatus GetThemeButtonBackgroundBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                        Rect *background);
OSStatus DrawThemeTrack(const ThemeTrackDrawInfo *info, RgnHandle ghost, ThemeEraseProcPtr erase,
                        uint32_t eraseData);
OSStatus DrawThemeScrollBarArrows(const Rect *bounds, uint8_t enableState, uint8_t pressState, Boolean horizontal,
                                  Rect *trackBounds);

// Draws a window's title text in the title bar's rectangle.
typedef void (*WindowTitleDrawingProcPtr)(const Rect *bounds, uint32_t state, uint16_t windowType,
                                          uintptr_t titleData);
// Window frames and their title-bar widgets (0 close box, 1 zoom box,
// 2 collapse box, 3 window icon, 4 the zoomed zoom box) around a content
// rectangle; metrics are the look's own and may be null.
OSStatus DrawThemeWindowFrame(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                              uint32_t attributes, WindowTitleDrawingProcPtr titleProc, uintptr_t titleData,
                              const char *title);
OSStatus DrawThemeTitleBarWidget(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                 uint32_t attributes, uint16_t widget);
// Grow boxes standing alone at origin (growDirection bits: 1 left, 2 right,
// 4 up, 8 down).
OSStatus DrawThemeStandaloneGrowBox(Point origin, uint16_t growDirection, Boolean small, uint32_t state);
OSStatus DrawThemeStandaloneNoGrowBox(Point origin, uint16_t growDirection, Boolean small);

// Calls handed to the skinned look.
OSStatus DrawThemePlacard(const Rect *r, uint32_t state);
OSStatus DrawThemePrimaryGroup(const Rect *r, uint32_t state);
OSStatus DrawThemeSecondaryGroup(const Rect *r, uint32_t state);
OSStatus DrawThemeSeparator(const Rect *r, uint32_t state);
OSStatus DrawThemeGenericWell(const Rect *r, uint32_t state, Boolean fillCentre);
OSStatus DrawThemeFocusRgn(RgnHandle region, Boolean hasFocus);
OSStatus DrawThemeWindowHeader(const Rect *r, uint32_t state);
OSStatus DrawThemeWindowListViewHeader(const Rect *r, uint32_t state);
OSStatus DrawThemeModelessDialogFrame(const Rect *r, uint32_t state);
OSStatus GetThemeTabRegion(const Rect *r, uint16_t style, uint16_t direction, RgnHandle region);
OSStatus DrawThemeTrackTickMarks(const ThemeTrackDrawInfo *info, uint32_t count);
OSStatus GetThemeTrackThumbPositionFromRegion(const ThemeTrackDrawInfo *info, RgnHandle thumb,
                                              int32_t *relativePosition);
OSStatus GetThemeStandaloneGrowBoxBounds(Point origin, uint16_t growDirection, Boolean small, Rect *bounds);
OSStatus DrawThemePopupArrow(const Rect *bounds, uint16_t orientation, uint16_t size, uint32_t state,
                             ThemeEraseProcPtr erase, uint32_t eraseData);
// True when a region of the frame was hit; its code in *code.
Boolean GetThemeWindowRegionHit(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                uint32_t attributes, Point pt, uint16_t *code);
OSStatus DrawThemeScrollBarDelimiters(uint16_t flavour, const Rect *content, uint32_t state, uint32_t attributes);
OSStatus GetThemeButtonRegion(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info, RgnHandle region);
OSStatus ApplyThemeBackground(uint16_t kind, const Rect *bounds, uint32_t state, int16_t depth, Boolean colorDevice);
OSStatus SetThemeTextColorForWindow(WindowRecord *window, Boolean active, int16_t depth, Boolean colorDevice);
OSStatus SetThemeCursor(uint32_t cursor);
OSStatus SetAnimatedThemeCursor(uint32_t cursor, uint32_t animationStep);
OSStatus PlayThemeSound(OSType kind);
OSStatus BeginThemeDragSound(OSType kind);
OSStatus EndThemeDragSound(void);
OSStatus DrawThemeTickMark(const Rect *bounds, uint32_t state);
OSStatus DrawThemeChasingArrows(const Rect *bounds, uint32_t index, uint32_t state, ThemeEraseProcPtr erase,
                                uint32_t eraseData);
// Lists the installed themes: proc gets each name and data until it
// answers false.
typedef Boolean (*ThemeIteratorProcPtr)(const char *name, void *data);
OSStatus IterateThemes(ThemeIteratorProcPtr proc, void *data);
OSStatus DrawThemeEditTextFrame(const Rect *r, uint32_t state);
OSStatus DrawThemeFocusRect(const Rect *r, Boolean hasFocus);
OSStatus DrawThemeTabPane(const Rect *r, uint32_t state);
OSStatus DrawThemeTab(const Rect *r, uint16_t style, uint16_t direction, ThemeTabTitleDrawProcPtr label,
                      void *userData);
// True when a part was hit; the part is 0 otherwise.
Boolean HitTestThemeTrack(const ThemeTrackDrawInfo *info, Point pt, int16_t *part);
OSStatus GetThemeTrackBounds(const ThemeTrackDrawInfo *info, Rect *bounds);
OSStatus GetThemeTrackThumbRgn(const ThemeTrackDrawInfo *info, RgnHandle rgn);
OSStatus GetThemeTrackDragRect(const ThemeTrackDrawInfo *info, Rect *dragRect);
// The thumb's position once moved by offset, as a 16.16 pixel count from
// the track's start; GetThemeTrackLiveValue turns it back into a value.
OSStatus GetThemeTrackThumbPositionFromOffset(const ThemeTrackDrawInfo *info, Point offset,
                                              int32_t *relativePosition);
OSStatus GetThemeTrackLiveValue(const ThemeTrackDrawInfo *info, int32_t relativePosition, int32_t *value);
OSStatus GetThemeScrollBarTrackRect(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                    Boolean horizontal, Rect *trackBounds);
// True when an arrow was hit (part 20 or 21); trackBounds is always set.
Boolean HitTestThemeScrollBarArrows(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                    Boolean horizontal, Point pt, Rect *trackBounds, int16_t *part);
OSStatus UseThemeFont(uint16_t fontKind, int16_t script);
OSStatus SetThemePen(int16_t brush, int16_t depth, Boolean colorDevice);
OSStatus GetThemeTextColor(int16_t colour, int16_t depth, Boolean colorDevice, RGBColor *out);

// Calls answered here.
OSStatus RegisterAppearanceClient(void);
OSStatus UnRegisterAppearanceClient(void);
Boolean IsAppearanceClient(void);
Boolean IsThemeInColor(int16_t depth, Boolean colorDevice);
OSStatus GetThemeAccentColors(Handle *colours);
Boolean IsValidAppearanceFileType(OSType type);
OSStatus GetThemeScrollBarArrowStyle(uint16_t *style);
OSStatus GetTheme(Collection into);
OSStatus SetThemeTextColor(int16_t colour, int16_t depth, Boolean colorDevice);
// Hands the window's background brush to the skinned look when the theme
// has an image for it; -30560 otherwise.
OSStatus SetThemeWindowBackground(WindowRecord *window, int16_t brush, Boolean update);
// A window type's frame region (region codes 0 title bar, 1 title text,
// 2 close box, 3 zoom box, 5 drag area, 6 grow box, 7 collapse box, 8 icon,
// 32 structure, 33 content) around the content rectangle, through the look.
OSStatus GetThemeWindowRegion(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                              uint32_t attributes, uint16_t code, RgnHandle region);
OSStatus DrawThemeListBoxFrame(const Rect *r, uint32_t state);
// The port's background from a theme brush; -30560 when the look refuses
// the brush.
OSStatus SetThemeBackground(int16_t brush, int16_t depth, Boolean colorDevice);
// The theme's font of a kind (name as a Pascal string); non-zero when the
// theme has none.
OSErr GetThemeFont(uint16_t kind, int16_t script, Str255 name, int16_t *size, uint8_t *style);
OSStatus GetThemeBrushAsColor(int16_t brush, int16_t depth, Boolean colorDevice, RGBColor *out);
OSStatus NormalizeThemeDrawingState(void);
Boolean TeloGetAllowUnderMouse(void);
void TeloSetAllowUnderMouse(Boolean on);
int16_t TeloGetNbFlashesMenu(void);

// Themed text boxes; the draw state leaves the text's colour alone.
OSStatus DrawThemeTextBox(CFStringRef string, uint16_t fontKind, uint32_t state, Boolean wrap, const Rect *box,
                          int16_t just);
OSStatus DrawThemeTextBoxUTF8(const char *text, uint16_t fontKind, uint32_t state, Boolean wrap, const Rect *box,
                              int16_t just, int16_t mode);
// size: in the wrap width (when wrapping), out the width (without) and the
// height needed; baseline is optional.
OSStatus GetThemeTextDimensions(CFStringRef string, uint16_t fontKind, uint32_t state, Boolean wrap, Point *size,
                                int16_t *baseline);
// Makes the shared 1 x 1 measuring port current; returns the previous one.
GrafPtr TeloSetPortTemporaire(void);
void TeloRgnGlobalToLocal(RgnHandle rgn);
void TeloRgnLocalToGlobal(RgnHandle rgn);

// Saves the current port's state into a new record; -50 without a port or
// memory (the output is then null).
OSStatus GetThemeDrawingState(ThemeDrawingState *state);
// Restores a saved state into the current port; with dispose the record is
// freed, otherwise it stays usable for another restore.
OSStatus SetThemeDrawingState(ThemeDrawingState state, Boolean dispose);
OSStatus DisposeThemeDrawingState(ThemeDrawingState state);

// Draws colour icon id into r of the current port: as it is when enabled,
// blended at a quarter over the port when not; without a colour icon, the
// one-bit 'ICON' of the same id.
void TeloPlotColoredIcon(const Rect *r, int16_t id, Boolean enabled);

// The menu-bar height of the current look; non-zero when it cannot tell.
OSStatus GetThemeMenuBarHeight(int16_t *height);

// Menu panes and items. Item states: 0 active, 1 selected, 3 disabled,
// 4 under the mouse; item types: 0 plain, 1 opens a submenu. The item
// procedure draws the item's content in the colour and the menu-item font
// the look has set; userData is handed to it unchanged.
typedef void (*MenuItemDrawingProcPtr)(const Rect *item, int16_t depth, Boolean colorDevice, uintptr_t userData);
OSStatus DrawThemeMenuBackground(const Rect *bounds, uint16_t menuType);
OSStatus GetThemeMenuBackgroundRegion(const Rect *bounds, uint16_t menuType, RgnHandle region);
OSStatus DrawThemeMenuItem(const Rect *menuRect, const Rect *itemRect, int16_t virtualTop, int16_t virtualBottom,
                           uint16_t state, uint16_t itemType, MenuItemDrawingProcPtr proc, uintptr_t userData);
OSStatus DrawThemeMenuSeparator(const Rect *bounds);
OSStatus GetThemeMenuSeparatorHeight(int16_t *height);
OSStatus GetThemeMenuItemExtra(uint16_t itemType, int16_t *height, int16_t *width);

// What a window class (1 the menu bar, 10 to 13 menu panes, 101 to 106
// alerts, modals, floating and document windows) takes from the current
// theme: its shadow (all zero when the theme gives none) and its opening
// and closing effects with translucency and blur (built-in defaults when
// the theme gives none). The setters store the class's item in the theme.
OSStatus TeloGetDefaultWindowClassShadow(int16_t windowClass, TeloWindowShadow *shadow);
OSStatus TeloSetDefaultWindowClassShadow(int16_t windowClass, const TeloWindowShadow *shadow);
OSStatus TeloGetDefaultWindowClassEffect(int16_t windowClass, TeloWindowClassEffect *effect);
// The effect a theme that says nothing about the class gets.
OSStatus TeloGetBuiltInWindowClassEffect(int16_t windowClass, TeloWindowClassEffect *effect);
OSStatus TeloSetDefaultWindowClassEffect(int16_t windowClass, const TeloWindowClassEffect *effect);
// A window's translucency in thousandths (0 opaque; always 0 for ports of
// fewer than 24 bits) and the blur radius of what lies behind it, both
// over the whole port.
void TeloSetWindowTranslucentRatio(WindowRecord *window, uint16_t ratio);
void TeloSetWindowBlurRadius(WindowRecord *window, uint16_t radius);

} // extern "C"
