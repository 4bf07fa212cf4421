// The calls the application reaches toolbox records through. Most forward
// to one toolbox call after turning a dialog into its window, a window into
// its port or taking the current port; the others add geometry through a
// window's frame margins, the window mark, keyboard order of controls,
// sunken erasing and a pumped delay. Null records go straight to the
// target unless a default answer is given. Regions returned are new; the
// caller disposes them. Main thread only.
#pragma once

#include "Accessors.h"
#include "Controls.h"
#include "ControlData.h"
#include "Dialogs.h"
#include "ExtendedTE.h"
#include "Lists.h"
#include "Menus.h"
#include "Polygons.h"
#include "QuickDraw.h"
#include "StringObjects.h"
#include "Windows.h"

extern "C" {

// Size kinds of controls, kept as the control's 'size' data.
enum { kCarboniseSizeNormal = 0, kCarboniseSizeSmall = 1, kCarboniseSizeMini = 3 };

// Codes of GetWindowRegion.
enum { kCarboniseStructureRgn = 32, kCarboniseContentRgn = 33 };

// Text style of the current port, as CarboniseGetCurrentTextStylePort
// fills it.
struct __attribute__((packed)) CarboniseTextStyle {
    uint16_t font;
    uint16_t face;
    uint16_t size;
    RGBColor color;
    uint16_t attrib;
};
static_assert(sizeof(CarboniseTextStyle) == 14, "a text style is 14 bytes");

// The application's largest window area for a window (null: the main
// screen), global coordinates, registered by the application when it has
// one (null: none). Without one, a program of the toolbox alone, the
// area is the window's screen below the menu bar.
typedef void (*TeloRectMaxWindowProc)(WindowPtr window, Rect *out);
void TeloSetRectMaxWindowProc(TeloRectMaxWindowProc proc);

// Controls.
Handle CarboniseGetControlData(ControlHandle control);
void CarboniseSetControlData(ControlHandle control, Handle data);
WindowPtr CarboniseGetWindowFromControl(ControlHandle control);
DialogPtr CarboniseGetDialogFromControl(ControlHandle control);
void CarboniseGetRectControl(ControlHandle control, Rect *out);
void CarboniseSetRectControl(ControlHandle control, const Rect *bounds);
// False when item n is not a control.
Boolean CarboniseGetRectControlItem(DialogPtr dialog, int16_t item, Rect *out);
void CarboniseInvalRectControl(ControlHandle control);
int16_t CarboniseGetControlHilite(ControlHandle control);
void CarboniseSetControlHilite(ControlHandle control, int16_t state);
Boolean CarboniseIsControlVisible(ControlHandle control);
int64_t CarboniseGetControlReference(ControlHandle control);
void CarboniseSetControlReference(ControlHandle control, int64_t refCon);
void CarboniseSetControlAction(ControlHandle control, ControlActionProcPtr action);
ControlActionProcPtr CarboniseGetControlAction(ControlHandle control);
void CarboniseSetControlVisibility(ControlHandle control, Boolean visible);
ControlHandle CarboniseGetWindowControlList(WindowPtr window);
// The first control of the window, from which nextControl reaches every
// control of the window once and then ends; null without controls.
ControlHandle CarboniseGetWindowFirstControl(WindowPtr window);
ControlHandle CarboniseGetDialogControlList(DialogPtr dialog);
void CarboniseSetControlViewSize(ControlHandle control, int32_t size);
ControlHandle CarboniseGetDialogItemAsControl(DialogPtr dialog, int16_t item);
int16_t CarboniseTrackControl(ControlHandle control, Point start, ControlActionProcPtr action);
// The control under a local point and its part; 0 for a null dialog.
ControlHandle CarboniseFindControlDialog(DialogPtr dialog, Point where, int16_t *outPart);
void CarboniseAutoEmbedControlRange(DialogPtr dialog, int16_t first, int16_t last);
Boolean CarboniseSetControlSizeKind(ControlHandle control, int16_t kind);
int16_t SetControlItemSizeKind(DialogPtr dialog, int16_t item, int16_t kind);
void CarboniseChangeDialogControlSizeKind(DialogPtr dialog, int16_t ditlID, int16_t buttonKind, int16_t checkKind,
                                          int16_t radioKind);
ControlHandle CarboniseNewStaticText(WindowPtr window, const Rect *bounds, const char *text, int16_t font,
                                     int16_t size, int16_t face, int16_t just);
void CarboniseRetraceEmbededControls(ControlHandle control);
void CarboniseSetNewControl(DialogPtr dialog, int16_t item, ControlHandle control);
void CarboniseDeleteControlItem(DialogPtr dialog, int16_t item);
// Keyboard order: rows of 8 pixels from the bottom up, right to left in a
// row; from null the first, 0 after the last or for an unknown control.
ControlHandle CarboniseGetNextControl(DialogPtr dialog, ControlHandle current);
Boolean CarboniseIsControlActive(ControlHandle control);

// Dialogs.
WindowPtr CarboniseGetDialogWindow(DialogPtr dialog);
DialogPtr CarboniseGetDialogFromWindow(WindowPtr window);
DialogPtr CarboniseGetDialogFromPort(GrafPtr port);
GrafPtr CarboniseGetDialogPort(DialogPtr dialog);
BitMap *CarboniseGetDialogBitMapForCopyBits(DialogPtr dialog);
void CarboniseGetRectDialog(DialogPtr dialog, Rect *out);
void CarboniseInvalRectDialog(DialogPtr dialog, const Rect *rect);
RgnHandle CarboniseGetContRegionDialog(DialogPtr dialog);
RgnHandle CarboniseGetVisRegionDialog(DialogPtr dialog);
void CarboniseGetClipRectDialog(DialogPtr dialog, Rect *out);
ExtendedTEHandle CarboniseGetDialogTextEditHandle(DialogPtr dialog);
// The focus item minus 1.
int16_t CarboniseGetDialogKeyboardFocusItem(DialogPtr dialog);
void CarboniseMoveDialog(DialogPtr dialog, int16_t h, int16_t v, Boolean front);
void CarboniseDragDialog(DialogPtr dialog, Point start, const Rect *limits);
void CarboniseShowDialog(DialogPtr dialog);
Boolean CarboniseIsDialogVisible(DialogPtr dialog);
int32_t CarboniseGrowDialog(DialogPtr dialog, Point start, const Rect *limits);
void CarboniseSetDialogRefCon(DialogPtr dialog, intptr_t refCon);
intptr_t CarboniseGetDialogRefCon(DialogPtr dialog);
void CarboniseSelectDialog(DialogPtr dialog);
uint64_t CarboniseGetMagicDialog(DialogPtr dialog);
void CarboniseSetMagicDialog(DialogPtr dialog, uint64_t mark);
void CarboniseDisplayCloseDialog(DialogPtr dialog);
Boolean CarboniseIsDialogEvent(const EventRecord *event);
void CarboniseShowHideDialog(DialogPtr dialog, Boolean show);
void CarboniseSetDialogStructRect(DialogPtr dialog, const Rect *rect, Boolean update);
void CarboniseSetDialogRect(DialogPtr dialog, const Rect *rect, Boolean update);
void CarboniseSizeDialog(DialogPtr dialog, int16_t width, int16_t height, Boolean update);
void CarboniseSetDialogTitle(DialogPtr dialog, const char *utf8);
// buffer holds 256 bytes; empty when the title cannot be read.
void CarboniseGetDialogTitle(DialogPtr dialog, char *buffer);
void CarboniseSetDialogTextFont(DialogPtr dialog, int16_t font, int16_t size, int16_t face);
void CarboniseAdapteStaticText(DialogPtr dialog, int16_t ditlID, int16_t font, int16_t size);
// Items of 'DITL' id plus 1 (the resource stores count - 1); 0 when missing.
int16_t CarboniseGetNbItemDitl(int16_t ditlID);
void CarboniseGetDialogMargins(DialogPtr dialog, Rect *out);
void CarboniseGetContRectDialog(DialogPtr dialog, Rect *out);
void CarboniseGetStrucRectDialog(DialogPtr dialog, Rect *out);
void CarboniseGetGlobalContRectDialog(DialogPtr dialog, Rect *out);
void CarboniseCloseDialog(DialogPtr dialog);

// Ports.
void CarboniseSetPort(GrafPtr port);
void CarboniseSetPortWindow(WindowPtr window);
void CarboniseSetPortDialog(DialogPtr dialog);
// The port of the window a list draws in.
void CarboniseSetPortListe(ListHandle list);
void CarboniseGetRectPort(GrafPtr port, Rect *out);
BitMap *CarboniseGetPortBitMapForCopyBits(GrafPtr port);
RgnHandle CarboniseGetPortClipRegion(GrafPtr port);
void CarboniseGetPortClipRect(GrafPtr port, Rect *out);
void CarboniseSetPortClipRegion(GrafPtr port, RgnHandle rgn);
RgnHandle CarboniseGetPortVisibleRegion(GrafPtr port);
void CarboniseSetPortVisibleRegion(GrafPtr port, RgnHandle rgn);
GrafPtr CarboniseCreatePort(void);
void CarboniseDisposePort(GrafPtr port);
GrafPtr CarboniseGetCurrentPort(void);
RgnHandle CarboniseGetCurrentPortClipRegion(void);
void CarboniseSetCurrentPortClipRegion(RgnHandle rgn);
BitMap *CarboniseGetQDScreenBits(BitMap *out);
void CarboniseGetQDRectScreenBits(Rect *out);
BitMap *CarboniseGetScreenBitsPortCourant(void);
Boolean CarboniseIsPicturePort(GrafPtr port);
Boolean CarboniseIsPicturePortCourant(void);
void CarboniseGetRectPortCourant(Rect *out);
float CarboniseGetTextSizePortCourant(void);
float CarboniseGetTextSizePort(GrafPtr port);
uint16_t CarboniseGetTextFontPort(GrafPtr port);
uint16_t CarboniseGetTextFontPortCourant(void);
uint16_t CarboniseGetTextAttribPortCourant(void);
uint8_t CarboniseGetTextFacePortCourant(void);
uint8_t CarboniseGetTextFacePort(GrafPtr port);
uint16_t CarboniseGetTextModePortCourant(void);
uint32_t CarboniseGetTextSpExtraPortCourant(void);
void CarboniseGetPenLocPortCourant(Point *out);
void CarboniseGetPenSizePortCourant(Point *out);
int16_t CarboniseGetPenMode(void);
void CarboniseGetRgbForeColor(RGBColor *out);
void CarboniseGetRgbBackColor(RGBColor *out);
void CarboniseGetCurrentTextStylePort(CarboniseTextStyle *out);
uint32_t CarboniseGetRandSeed(void);
void CarboniseSetRandSeed(uint32_t seed);
void CarboniseGetRegionBounds(RgnHandle rgn, Rect *out);
// A picture's frame; all zero for a null or too short picture.
void CarboniseGetPicFrame(Handle pic, Rect *out);
Boolean CarboniseIsSystemeOffscreen(void);

// Patterns and cursor.
void CarboniseSetPatWhite(void);
void CarboniseSetPatLtGray(void);
void CarboniseSetPatGray(void);
void CarboniseSetPatDkGray(void);
void CarboniseSetPatBlack(void);
void CarboniseBackPatWhite(void);
void CarboniseBackPatLtGray(void);
void CarboniseBackPatGray(void);
void CarboniseBackPatDkGray(void);
void CarboniseBackPatBlack(void);
Pattern *CarboniseGetPatBlack(Pattern *out);
Pattern *CarboniseGetPatDarkGray(Pattern *out);
void CarboniseSetCursorArrow(void);
void CarboniseSetStdThemeBackground(void);

// Menus.
void CarboniseSetMenuWidth(MenuHandle menu, uint16_t width);
uint16_t CarboniseGetMenuWidth(MenuHandle menu);
void CarboniseSetMenuHeight(MenuHandle menu, uint16_t height);
uint16_t CarboniseGetMenuHeight(MenuHandle menu);
int16_t CarboniseGetMenuID(MenuHandle menu);
void CarboniseSetMenuItemTextUTF(MenuHandle menu, int16_t item, const char *utf8);
// buffer holds 256 bytes; empty on failure.
void CarboniseGetMenuItemTextUTF(MenuHandle menu, int16_t item, char *buffer);
int16_t CarboniseGetMenuBarHeight(void);
// Items from 31 on are always enabled.
Boolean CarboniseIsItemEnable(MenuHandle menu, int16_t item);
void CarboniseAdjustPopUpMenu(MenuHandle menu);

// Windows.
WindowPtr CarboniseGetWindowList(void);
GrafPtr CarboniseGetWindowPort(WindowPtr window);
WindowPtr CarboniseGetWindowFromPort(GrafPtr port);
BitMap *CarboniseGetWindowBitMapForCopyBits(WindowPtr window);
void CarboniseGetRectWindow(WindowPtr window, Rect *out);
WindowPtr CarboniseGetNextWindow(WindowPtr window);
Boolean CarboniseIsWindowVisible(WindowPtr window);
Boolean CarboniseIsWindowHilited(WindowPtr window);
int16_t CarboniseGetWindowKind(WindowPtr window);
void CarboniseSetWindowKind(WindowPtr window, int16_t kind);
void CarboniseHiliteWindow(WindowPtr window, Boolean state);
void CarboniseGetWindowTitle(WindowPtr window, char *buffer);
void CarboniseSelectWindow(WindowPtr window);
void CarboniseMoveWindow(WindowPtr window, int16_t h, int16_t v, Boolean front);
WindowPtr CarboniseGetCurrentWindow(void);
void CarboniseInvalRegion(RgnHandle rgn);
void CarboniseInvalRect(const Rect *rect);
void CarboniseValidRegion(RgnHandle rgn);
void CarboniseValidWindowRect(WindowPtr window, const Rect *rect);
RgnHandle CarboniseGetWindowStructRegion(WindowPtr window);
RgnHandle CarboniseGetWindowContRegion(WindowPtr window);
RgnHandle CarboniseGetWindowVisibleRegion(WindowPtr window);
RgnHandle CarboniseGetWindowClipRegion(WindowPtr window);
void CarboniseGetWindowStructRect(WindowPtr window, Rect *out);
void CarboniseGetWindowContRect(WindowPtr window, Rect *out);
void CarboniseGetContRectWindow(WindowPtr window, Rect *out);
void CarboniseGetWindowVisibleRect(WindowPtr window, Rect *out);
void CarboniseGetWindowClipRect(WindowPtr window, Rect *out);
void CarboniseSetWindowRefCon(WindowPtr window, intptr_t refCon);
intptr_t CarboniseGetWindowRefCon(WindowPtr window);
void CarboniseSetWindowModified(WindowPtr window, Boolean modified);
void CarboniseSetWindowClass(WindowPtr window, uint32_t windowClass);
uint32_t CarboniseGetWindowClass(WindowPtr window);
void CarboniseDisplayCloseWindow(WindowPtr window);
// Frame margins as a Rect: top, left, bottom, right widths of the frame.
void CarboniseGetWindowMargins(WindowPtr window, Rect *out);
int16_t CarboniseGetWindowTitleHeight(WindowPtr window);
void CarboniseSizeWindow(WindowPtr window, int16_t width, int16_t height, Boolean update);
// The four-character mark of the record a window stands for; 0 when the
// window's reference value cannot be such a record or no mark was set.
uint64_t CarboniseGetMagicWindow(WindowPtr window);
void CarboniseSetMagicWindow(WindowPtr window, uint64_t mark);
// The window in front of window; from null or an unknown window the last
// one, so repeated calls walk the list from back to front.
WindowPtr CarboniseGetPrevWindow(WindowPtr window);
WindowPtr CarboniseCreateNewWindow(const Rect *bounds, Boolean visible, int16_t procID, uint32_t windowClass);
void CarboniseChangeAllWindowClasses(uint32_t fromClass, uint32_t toClass);
void CarboniseHideAllWindowClasses(uint32_t windowClass, Boolean hide);
void GetRectDevice(WindowPtr window, Rect *out);
void CarboniseSetWindowStructRect(WindowPtr window, const Rect *rect, Boolean update);
void CarboniseSetWindowRect(WindowPtr window, const Rect *rect, Boolean update);
OSStatus CarboniseGetWindowAttributes(WindowPtr window, uint32_t *out);
OSStatus CarboniseChangeWindowAttributes(WindowPtr window, uint32_t setThese, uint32_t clearThese);
OSStatus CarboniseTrackWindowProxyDrag(WindowPtr window, Point start);
OSStatus CarboniseGetPathProxy(WindowPtr window, char *path);
void CarboniseSetWindowProxy(WindowPtr window, const char *path);
void CarboniseSetWindowProxyAlias(WindowPtr window, Handle alias);

// Styled text, drawn in the record's own port under a neutral state.
void CarboniseExtendedTEUpdate(const Rect *updateRect, ExtendedTEHandle te);
void CarboniseExtendedTEKey(uint16_t character, ExtendedTEHandle te);
void CarboniseExtendedTEClick(Point pt, Boolean extend, ExtendedTEHandle te);
void CarboniseExtendedTESetSelect(int32_t start, int32_t end, ExtendedTEHandle te);
void CarboniseExtendedTEStylPaste(ExtendedTEHandle te);
void CarboniseExtendedTEScroll(int32_t dh, int32_t dv, ExtendedTEHandle te);
void CarboniseExtendedTESetStyle(int16_t mode, const ExtendedTextStyle *style, Boolean redraw, ExtendedTEHandle te);
void CarboniseExtendedTECut(ExtendedTEHandle te);

// Procedure pointers are plain function pointers here.
ControlActionProcPtr CarboniseNewControlActionProc(ControlActionProcPtr proc);
ModalFilterProcPtr CarboniseNewModalFilterProc(ModalFilterProcPtr proc);
ControlUserItemProcPtr CarboniseNewUserItemProc(ControlUserItemProcPtr proc);
void CarboniseDisposeControlActionProc(ControlActionProcPtr proc);
void CarboniseDisposeModalFilterProc(ModalFilterProcPtr proc);
void CarboniseDisposeUserItemProc(ControlUserItemProcPtr proc);
ListDefProc CarboniseNewListDefProc(ListDefProc proc);
void CarboniseDisposeListDefProc(ListDefProc proc);

// Lists.
GrafPtr CarboniseGetPortListe(ListHandle list);
// The themed list box frame around rect, in the active or inactive look.
void CarboniseDrawThemeListBoxFrame(const Rect *rect, Boolean active);
void CarboniseSetListUserHandle(ListHandle list, Handle handle);
Handle CarboniseGetListUserHandle(ListHandle list);
// The dialog whose window a list draws in; 0 for a null list.
DialogPtr GetListDialog(ListHandle list);

// Erasing, the port's colours kept.
void CarboniseEraseRect(const Rect *rect);
void CarboniseEraseRgn(RgnHandle rgn);
void CarboniseEraseColorRect(const Rect *rect, const RGBColor *color);
void CarboniseEraseColorRgn(RgnHandle rgn, const RGBColor *color);
void CarboniseErasePoly(PolyHandle poly, const RGBColor *color);
void CarboniseEraseColorNumberRect(const Rect *rect, uint32_t colorNumber);
// Sunken shapes: the whole at two thirds of the colour, then moved in by 1
// at top and left at seven eighths, then inset by 1 in the full colour.
void CarboniseEraseColorRoundRect(const Rect *rect, const RGBColor *color, int16_t ovalWidth, int16_t ovalHeight);
void CarboniseEraseRoundRect(const Rect *rect, int16_t ovalWidth, int16_t ovalHeight);
void CarboniseEraseOval(const Rect *rect);
void CarboniseEraseRectMetalBackground(const Rect *rect);
void CarboniseTextColorBox(const void *text, int32_t length, const Rect *rect, int16_t just, const RGBColor *color,
                           int16_t inset, int32_t flags);

// Theme text.
void CarboniseDrawThemeTextBox(const char *text, const Rect *rect, uint16_t fontKind, uint32_t state, int16_t just,
                               Boolean wrap, Boolean erase, Boolean japanese);
void CarboniseDrawThemeTextBoxUTF(const char *utf8, const Rect *rect, uint16_t fontKind, uint32_t state,
                                  int16_t just, Boolean wrap, Boolean erase);
int16_t CarboniseThemeTextBoxWidth(const char *text, uint16_t fontKind, CFStringEncoding encoding);
int16_t CarboniseThemeTextBoxHeight(const char *utf8, int16_t width, uint16_t fontKind, Boolean wrap);

// Pumping while the update state is set.
void CarboniseSetUpdateState(uint8_t flag);
void CarboniseValideUpdate(void);
void CarboniseDelay(int32_t ticks);

// Others.
Boolean CarboniseGetIDFontFromName(const char *name, int16_t *fontID);
void CarboniseSetFontAntialias(Boolean on);
int16_t CarboniseInitQuickdDraw(void);
Boolean CarboniseCanAllFontsDisplayJapanese(void);
Boolean CarboniseIsMacOsXOrPC(void);

} // extern "C"
