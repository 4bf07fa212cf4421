// Port pixels of the platform layer: the draw area that holds a port's
// backing store, its (re)allocation at a new size, the port's platform
// data, and conversions between offscreens and image files. Main thread
// only; TeloPortSize runs under the memory critical section of its callers.
#pragma once

#include "WinterSysDrawArea.h"

#include <stdio.h>

struct GrafPort;
struct PixMap;

extern "C" {

// Gives the port a new pixel buffer for a content of width x height points
// (margins added unless the port is in system-draw mode), every byte 0xFF,
// with the old pixels copied in at (copyX, copyY). Nothing for an unchanged
// size unless force. The frame port goes to the main window's draw area.
// A buffer whose pixel size would not fit 16 bits is refused: the port
// keeps its old pixels.
void TeloPortSize(GrafPort *port, int16_t width, int16_t height, int16_t copyX, int16_t copyY, Boolean force);
void SystemDependantInitPortData(GrafPort *port);
void SystemDependantFreePortData(GrafPort *port);
void SystemDependantCopyPortData(GrafPort *dst, const GrafPort *src);
// The port's pixel-map handle: its master pointer names the port's
// portBits and lives until the port's platform data are freed.
PixMap **TeloGetGWorldPixMap(GrafPort *port);
Ptr TeloGetPixBaseAddr(PixMap **pixMap);

// An offscreen as an image file of `type` ("png", "bmp", "tga", "jpg" or
// "gif") written to a stream or to a new handle ('wint'); 0 or null when it
// cannot be encoded. quality is a level: 2 gives JPEG quality 100.
int32_t SystemDependantCvtOffscreenToImage(const char *type, GrafPort *offscreen, int16_t dpi, FILE *file,
                                           int32_t quality);
Handle SystemDependantCvtOffscreenToHandle(const char *type, GrafPort *offscreen, int16_t dpi, int32_t quality);
// The picture drawn into pictureFrame on a white page the size of frame
// (both moved so that frame's top-left is the origin), written to the
// stream as an image of `type`, as above; 1 when written.
int32_t SystemDependantCvtPictToImage(const char *type, Handle picture, const Rect *frame, const Rect *pictureFrame,
                                      int16_t dpi, FILE *file, int32_t quality);
// A new 32-bit offscreen of image data; without transparency it has no
// opacity plane. Null when the data cannot be decoded.
GrafPort *SystemDependantConvertImageToOffscreen(Handle image);
// The whole main window as a PNG file; 1 when written.
int32_t SystemDependantMainScreenCapturetoPNGFile(const char *path);
// The colour picker; false (nothing chosen) until the system dialogs exist.
Boolean SystemDependantPickColor(Point where, const char *prompt, const RGBColor *in, int16_t option, RGBColor *out);

} // extern "C"
