// The styled-text engine's record: a relocatable handle (tag 'aaa1') that
// grows and shrinks with its line table, so callers hold the handle and never
// a pointer across a call. Every text call goes through the record's callback
// table, which an owner may rewrite to redirect measuring and drawing.
// Main thread only.
#pragma once

#include "PortText.h"
#include "QuickDraw.h"
#include "Regions.h"

extern "C" {

struct ExtendedTERec;
typedef ExtendedTERec *ExtendedTEPtr;
typedef ExtendedTEPtr *ExtendedTEHandle;

enum {
    kExtendedTEModeUTF8 = 4,
    kExtendedTEModeRoman = 2,
    kExtendedTEMaxTabs = 63,
    kExtendedTEDefaultTabWidth = 16,
    kExtendedTENoWidth = 32000 // a line limit at or past this never cuts a word
};

// Justification.
enum { teJustLeft = 0, teJustCenter = 1, teJustRight = -1, teForceLeft = -2 };

// Style-change modes, combined as bits.
enum {
    doFont = 1,
    doFace = 2,
    doSize = 4,
    doColor = 8,
    addSize = 16,
    doToggle = 32,
    doLineSpacing = 64,
    doAll = 79
};

// The style of a character: font, face, whole-point size, colour and the
// line spacing (percent of the line height added below it).
struct ExtendedTextStyle {
    int16_t font;
    uint8_t face;
    int16_t size;
    RGBColor color;
    int16_t lineSpacing;
};

struct ExtendedTabStop {
    int16_t kind; // kept with the stop; does not change the layout
    float position;
};

// What ExtendedGetTextState saves and ExtendedSetTextState gives back.
struct ExtendedTextState {
    int16_t font;
    int16_t size;
    uint8_t face;
    int16_t mode;
    int16_t attrib;
    int16_t spExtra;
    Handle picSave;
    GrafPtr tempPort; // a port opened for the caller when none was current
};

typedef uint16_t (*ExtendedWordBreakProc)(ExtendedTEHandle te, int32_t offset);
typedef uint8_t (*ExtendedClikLoopProc)(LongPoint pt, ExtendedTEHandle te);
typedef int16_t (*ExtendedDrawTextProc)(ExtendedTEHandle te, int32_t line, const char *text, int32_t length);
typedef uint8_t (*ExtendedLineBreakProc)(ExtendedTEHandle te, int32_t lineStart, int32_t length);
typedef float (*ExtendedTextWidthProc)(ExtendedTEHandle te, int32_t line, const char *text, int32_t offset,
                                       int32_t length);
typedef void (*ExtendedChangeProc)(ExtendedTEHandle te, int16_t kind, int32_t a, int32_t b);
typedef void (*ExtendedLineCountProc)(ExtendedTEHandle te, int32_t firstLine, int32_t count);
typedef int32_t (*ExtendedWidthOffsetProc)(ExtendedTEHandle te, int32_t line, int32_t offset);
typedef void (*ExtendedAfterDrawProc)(ExtendedTEHandle te, int32_t first, int32_t last, float oldHeight,
                                      float newHeight);
typedef void (*ExtendedTextFontProc)(int16_t font);
typedef void (*ExtendedTextFaceProc)(uint8_t face);
typedef void (*ExtendedTextModeProc)(int16_t mode);
typedef void (*ExtendedTextSizeProc)(float size);
typedef void (*ExtendedTextAttribProc)(int16_t attrib);
typedef void (*ExtendedSpaceExtraProc)(int16_t extra);
typedef void (*ExtendedForeColorProc)(const RGBColor *color);
typedef void (*ExtendedFontInfoProc)(TeloFontInfo *info);
typedef void (*ExtendedMoveToProc)(float h, float v);
typedef void (*ExtendedAlphaProc)(float alpha);
typedef void (*ExtendedEraseRectProc)(uint64_t context, const Rect *rect, const RGBColor *color);
typedef void (*ExtendedEraseRgnProc)(uint64_t context, RgnHandle rgn, const RGBColor *color);

struct ExtendedStylRec;
typedef ExtendedStylRec **ExtendedStylHandle;

struct ExtendedTERec {
    LongRect destRect;
    Rect viewRect;
    uint32_t forbidden;
    int32_t maxLength; // bytes; 0: no limit
    int32_t lineHeight; // single-style; -1 in a styled record
    float fontAscent;   // single-style; -1 in a styled record
    LongPoint caretPoint;
    int32_t selStart, selEnd;
    int32_t selAnchor, selActive;
    RGBColor backColor;
    uint8_t lineColorOn;
    RGBColor lineColor;
    float backAlpha;
    uint8_t blendSelection;
    RGBColor blendColor;
    int16_t active;
    uint8_t rightToLeft;
    uint8_t drawSuspended;
    uint8_t noCharBreak;
    ExtendedWordBreakProc wordBreakProc;
    ExtendedWordBreakProc inEscapeProc;
    ExtendedClikLoopProc clikLoopProc;
    ExtendedDrawTextProc drawTextProc;
    ExtendedLineBreakProc lineBreakProc;
    ExtendedTextWidthProc textWidthProc;
    ExtendedChangeProc changeProc;
    ExtendedLineCountProc lineCountProc;
    ExtendedWidthOffsetProc widthOffsetProc;
    ExtendedAfterDrawProc afterDrawProc;
    ExtendedTextFontProc textFontProc;
    ExtendedTextFaceProc textFaceProc;
    ExtendedTextModeProc textModeProc;
    ExtendedTextSizeProc textSizeProc;
    ExtendedTextAttribProc textAttribProc;
    ExtendedSpaceExtraProc spaceExtraProc;
    ExtendedForeColorProc foreColorProc;
    ExtendedFontInfoProc fontInfoProc;
    ExtendedMoveToProc moveToProc;
    ExtendedAlphaProc alphaProc;
    ExtendedEraseRectProc eraseRectProc;
    ExtendedEraseRgnProc eraseRgnProc;
    uint64_t eraseContext;
    uint32_t lastClickTime;
    int16_t clickCount;
    uint32_t nextBlink;
    int16_t caretShown;
    int16_t caretWidth;
    int16_t just;
    float extraLeading;
    float tabWidth; // negative: every tab advances by its absolute value
    int16_t tabCount;
    ExtendedTabStop tabStops[kExtendedTEMaxTabs];
    int16_t rotation;
    int32_t mode; // kExtendedTEModeUTF8 or kExtendedTEModeRoman
    int32_t length;
    Handle hText; // not NUL-terminated
    uint8_t eraseBackground;
    uint8_t noWrap;
    uint8_t noClipToView;
    ExtendedTextStyle defaultStyle;
    int16_t txMode;
    ExtendedStylHandle hStyle;
    GrafPtr port;
    int32_t nLines;
    int16_t autoView;
    int16_t compositionCaret;
    int32_t lineStarts[1]; // nLines + 1 entries; lineStarts[nLines] == length
};

// Creation and destruction.
void ExtendedTEInit(void);
ExtendedTEHandle ExtendedTENew(const Rect *dest, const Rect *view);
ExtendedTEHandle ExtendedTEStylNew(const Rect *dest, const Rect *view);
void ExtendedTEDispose(ExtendedTEHandle te);
void ExtendedDisposeExtText(ExtendedTEHandle te);

// Text. ExtendedTESetText keeps the old text when the copy cannot be made
// (MemError tells).
void ExtendedTESetText(const void *text, int32_t length, ExtendedTEHandle te);
Handle ExtendedTEGetText(ExtendedTEHandle te);
int32_t ExtendedTEGetScrapLen(void);
int32_t ExtendedTEFromScrap(void);
int32_t ExtendedTEToScrap(void);
Handle ExtendedTEScrapHandle(void);
void ExtendedTESetScrapLen(int32_t length);

// Settings.
void ExtendedTESetMaxSize(ExtendedTEHandle te, int32_t bytes);
void ExtendedTESetForbidden(ExtendedTEHandle te, uint32_t mask);
void ExtendedTESetBackColor(ExtendedTEHandle te, const RGBColor *color);
void ExtendedTEGetBackColor(ExtendedTEHandle te, RGBColor *color);
void ExtendedTESetCurrentLineColor(ExtendedTEHandle te, const RGBColor *color);
void ExtendedTESetAlphaBackground(ExtendedTEHandle te, float alpha);
float ExtendedTEGetAlphaBackground(ExtendedTEHandle te);
void ExtendedActiveModeBlendSelection(ExtendedTEHandle te, const RGBColor *color);
void ExtendedSetWordBreak(ExtendedWordBreakProc proc, ExtendedTEHandle te);
void ExtendedSetInEscape(ExtendedWordBreakProc proc, ExtendedTEHandle te);
void ExtendedSetClikLoop(ExtendedClikLoopProc proc, ExtendedTEHandle te);
void ExtendedSetUnicodeMode(ExtendedTEHandle te, Boolean on);
Boolean ExtendedGetUnicodeMode(ExtendedTEHandle te);
void ExtendedTESetJust(int16_t just, ExtendedTEHandle te);
void ExtendedTESetRotation(ExtendedTEHandle te, int16_t angle);
void ExtendedTESetEraseBackground(Boolean on, ExtendedTEHandle te);
void ExtendedTESetWrap(Boolean on, ExtendedTEHandle te);
void ExtendedTESetNoClipToViewRect(Boolean on, ExtendedTEHandle te);
void ExtendedTEAutoView(int16_t on, ExtendedTEHandle te);
void ExtendedTESetTabWidth(ExtendedTEHandle te, float width);
void ExtendedTEClearTabs(ExtendedTEHandle te);
float ExtendedTEAddTab(int16_t kind, ExtendedTEHandle te, float distance);
void ExtendedDeactivateDraw(ExtendedTEHandle te);
void ExtendedActivateDraw(ExtendedTEHandle te);

// The port's text state around measuring.
void ExtendedGetTextState(ExtendedTextState *state);
void ExtendedSetTextState(ExtendedTextState *state, ExtendedTEHandle te);

Boolean TEIsKeyPressed(int16_t keyCode);
void GetFontMetrics(TeloFontInfo *info);
void ExtendedRectToLongRect(const Rect *rect, LongRect *out);
void ExtendedLongRectToRect(const LongRect *rect, Rect *out);
void ExtendedSetLongRect(LongRect *out, int32_t left, int32_t top, int32_t right, int32_t bottom);
void ExtendedTETrace(ExtendedTEHandle te);

// The default callbacks, for owners that wrap them.
uint16_t ExtendedDefaultWordBreak(ExtendedTEHandle te, int32_t offset);
float ExtendedDefaultTextWidth(ExtendedTEHandle te, int32_t line, const char *text, int32_t offset, int32_t length);

} // extern "C"
