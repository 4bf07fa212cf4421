// Any image data into a new offscreen of the image's natural size: image
// files through the platform's decoders, SVG, float pictures and old
// QuickDraw pictures by drawing them. Every offscreen returned belongs to
// the caller (TeloClosePortOffscreen). Main thread only.
#pragma once

#include "OffscreenPixels.h"

extern "C" {

// The handle stays the caller's and is not changed; null when the data is
// neither a decodable image nor a picture with a frame.
Offscreen *TeloConvertImageToOffscreen(Handle data);
// The same for a whole file; null when it cannot be opened or read whole.
Offscreen *TeloConvertImageFileToOffscreen(const char *path);

} // extern "C"
