// Least forms of the picture makers the file selector's idle work and
// views call whose own module (the preview pane and its pictures) is not
// written yet: image thumbnails, the caller's thumbnails and information
// texts, and the drawing of a picture into a rectangle. Each definition is
// weak: the real module's definition replaces it.
#pragma once

#include "OffscreenPixels.h"
#include "TeloTypes.h"

struct SelectorFileEntry;

extern "C" {

// A packed picture (OffscreenPack) of an image file fitted into a square of
// size points at the backing scale; null for other files.
Handle ImageThumbnail(const char *path, int16_t size);
// A packed picture the caller's hook drew (message 4); null without a hook.
Handle HookThumbnail(const char *path, int16_t size);
// The desktop icon of the path's type as a packed picture: none yet.
Handle IconForPath(const char *path, int16_t size);
// True when the entry has an information text, asking the caller's hook
// (message 5) behind the crash-safe mark.
Boolean HookInfoText(SelectorFileEntry *entry);
// Copies a whole offscreen into a rectangle of the current port, then
// closes it.
void DrawAndCloseOffscreen(Offscreen *offscreen, const Rect *r);

} // extern "C"
