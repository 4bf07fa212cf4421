// The platform's last-resort message boxes: a self-contained X11 window
// with its own event loop that works even when no toolbox window exists
// (the toolbox's error box, the crash report's questions). Without any X
// display the text goes to standard error and a question answers "no". A
// procedure installed with WinterSysSetErrorBoxProc replaces the error box
// (used by tests and by hosts without a display).
#pragma once

#include "TeloTypes.h"

enum {
    kWinterBoxMaxLineWidth = 550, // wider lines are broken
    kWinterBoxMinTextWidth = 300,
    kWinterBoxMaxLines = 64
};

// A box's text broken into lines, and its size in pixels.
struct WinterBoxLayout {
    int32_t lineCount;
    int32_t lineStart[kWinterBoxMaxLines];
    int32_t lineLength[kWinterBoxMaxLines];
    int32_t lineHeight, ascent;
    int32_t width, height;
    char text[4096]; // control bytes turned into blanks and line ends
};

extern "C" {

typedef void (*WinterSysErrorBoxProc)(const char *text);
// Width in pixels of len bytes of text in the box's font (context).
typedef int32_t (*WinterBoxMeasure)(const char *text, int32_t len, void *context);

void SystemDependantErrorBox(const char *text);
// Null restores the default box.
void WinterSysSetErrorBoxProc(WinterSysErrorBoxProc proc);
// The box titled "TELO ERROR" with one button "OK".
void WinterSysErrorBox(const char *text);
// The box titled "Confirm" with "Oui"/"Non" (language 0) or "Yes"/"No";
// true when the first was chosen.
Boolean WinterSysDisplayConfirm(const char *text);
// 0 for the first button, 1 for the second, a key or the window's close.
int32_t WinterSysMessageBox(const char *title, const char *text, Boolean confirm);
// The crash report's box: on a connection of its own (the crashed thread
// may hold the main one's lock); 1 without a display. confirm 0 shows the
// error box, 1 the question.
int32_t WinterSysCrashMessageBox(const char *text, Boolean confirm);
// Breaks text and sizes the box; a null measure counts 10 pixels a byte
// with a line height of 12 and an ascent of 10 (the box without a font).
void WinterSysLayoutMessageBox(const char *text, WinterBoxMeasure measure, void *context, int32_t lineHeight,
                               int32_t ascent, WinterBoxLayout *out);

} // extern "C"
