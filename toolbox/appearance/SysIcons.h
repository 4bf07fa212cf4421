// The system's standard icons (error, information, warning, question,
// shield, system, application, document, title) as offscreens sized for
// the screen, found through the sources the theme lists (SYSTEMICONS),
// and the sheet alert: a small modal alert of a message, an explanation
// and up to three buttons over a parent window. Main thread only.
#pragma once

#include "OffscreenPixels.h"
#include "StringObjects.h"
#include "Windows.h"

// Icon kinds; any other kind is looked up as the warning icon.
enum {
    kSysIconError = 0,
    kSysIconInfo = 1,
    kSysIconWarning = 2,
    kSysIconQuestion = 3,
    kSysIconShield = 4,
    kSysIconOS = 5,
    kSysIconApp = 6,
    kSysIconDoc = 7,
    kSysIconTitle = 8
};

// Alert types of the sheet alert; others behave as a note.
enum { kSheetAlertStop = 0, kSheetAlertNote = 1, kSheetAlertCaution = 2 };

extern "C" {

// The icon of a kind drawn into a new offscreen of r's size at the backing
// scale, or null when no source has it (the caller closes it).
Offscreen *TeloGetSystemIcon(const Rect *r, int16_t backingScale, int16_t kind);
// Where an image of imageRect's size lands inside dest: scaled to fit
// (kept at its size when it is smaller and enlarge is off), centred.
void TeloGetDestRectSysIcon(const Rect *dest, const Rect *imageRect, Boolean enlarge, Rect *out);
// folder + "SysIcn<name>.png" fitted into a new offscreen of r's size;
// null when the file is missing or no image.
Offscreen *TeloLoadSysIconFile(int16_t kind, const Rect *r, int16_t backingScale, Boolean enlarge,
                               const char *folder);

// The time after which every later sheet alert answers its first button
// by itself, in ticks; 0 for none.
void TeloSetSheetAlertTimeOut(uint32_t ticks);
// Runs a modal alert over parent (or over the main screen): the message,
// the explanation when it has more than one character, and up to three
// buttons (a title of one character or less is absent; the second is the
// cancel button). Return and Enter answer button 1 only when defaultItem
// is positive; Escape answers button 2. Returns the button chosen (1 to
// 3), 0 when the alert cannot be made.
int16_t TeloManageSheetAlert(WindowPtr parent, int16_t type, const char *message, const char *explanation,
                             const char *button1, const char *button2, const char *button3, int16_t defaultItem,
                             CFStringEncoding encoding);
// The message item's drawing procedure: its text with ^0 to ^3 replaced by
// the ParamText strings, wrapped in the alert font.
void TeloDrawSheetMessageItem(WindowPtr dialog, int16_t item);

} // extern "C"
