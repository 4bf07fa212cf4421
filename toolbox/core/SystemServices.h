// What the application asks of the desktop that no manager of the toolbox
// offers in its own terms: the product's name, the default opener of files and addresses, the
// locale's decimal separator, the margins the dock reserves, pictures and
// offscreens written as image files, whether the platform draws curves
// itself, one pass of the platform's event pump and the modifier keys held.
// Each answers as the platform layer does. Main thread only.
#pragma once

#include "QuickDraw.h"
#include "TeloTypes.h"

#include <stdio.h>

extern "C" {

// The product's name as the settings give it ("Brevano"), for the names
// the application shows to other programs (its sequencer ports).
const char *TeloGetApplicationName(void);
// Opens a file, folder or address with the desktop's default application,
// handed the text as its one argument; true when the opener could start.
Boolean TeloOpenURL(const char *pathOrAddress);
// Starts the program file at the absolute `path` as it is: no shell, no
// search of PATH, no arguments; it runs on by itself. True when it started
// (false for a missing or non-executable file).
Boolean TeloLaunchProgram(const char *path);
// The decimal separator of the user's locale, whatever the process's
// numeric locale.
char TeloGetDecimalPoint(void);
// Margins the dock reserves on the main window; null clears them.
void TeloSetReservedMargins(const Rect *rect);
// An offscreen as a new handle of an image file of `type` ("png", "bmp",
// "tga", "jpg" or "gif"); null when it cannot be encoded.
Handle TeloOffscreenToImageHandle(const char *type, GrafPort *offscreen, int16_t dpi, int32_t quality);
// The picture drawn into pictureFrame on a white page the size of frame,
// written to the stream as an image of `type`; 1 when written.
int32_t TeloPictureToImageFile(const char *type, Handle picture, const Rect *frame, const Rect *pictureFrame,
                               int16_t dpi, FILE *file, int32_t quality);
// Installs the font file fileName of folder for this process; symbolFont
// lists it among the fonts offered. noErr when installed.
OSErr TeloInstallFontFile(const char *fileName, const char *folder, Boolean symbolFont);
// 1 when the platform draws Bezier shapes itself.
int32_t TeloCanDrawBezier(void);
// One pass of the platform's event pump (any: every pending event); 1
// when it took an event.
int32_t TeloDoPlatformEvent(int32_t any);
// The modifier keys held now, in the platform's bits.
uint16_t TeloGetModifierKeys(void);

} // extern "C"
