// The file selector's preview pane and its picture makers: the picture of
// the focused entry (image files decoded, other entries as their icons),
// with information lines in the icon view and page buttons for
// multi-page documents; the same drawing with zoom and panning serves the
// full-screen viewer. Also the packed pictures of the list and the
// sidebar: desktop icons, image thumbnails, pictures drawn by the
// caller's hook, and the caller's information texts behind the crash
// guard. Main thread; the running request is InSelData.
#pragma once

#include "Dialogs.h"
#include "OffscreenPixels.h"
#include "TeloTypes.h"

struct SelectorFileEntry;

extern "C" {

enum {
    kSelectorHookPreviewDraw = 3, // text: path; rect: picture; argument: &previewPage
    kSelectorHookThumbnail = 4,   // text: path; rect: the thumbnail's square in the current port
    kSelectorHookInfoText = 5,    // text: resolved path; argument: &entry->infoText
    kSelectorInfoLineHeight = 13,
    kSelectorInfoBlockHeight = 78,
    kSelectorAliasInfoBlockHeight = 91,
    kSelectorPreviewIconSide = 128
};

// Draws entry index (-1 none) into pane of the current port. mode 1 adds
// the information lines; limitSize applies previewMaxKB; the picture's
// rectangle is written to imageRect (optional). The dialog passes its
// view mode, focusIndex, true, zoom 1 and no panning.
void DrawPreview(int16_t mode, int32_t index, const Rect *pane, Boolean limitSize, Rect *imageRect, float zoom,
                 float panX, float panY);
// The page buttons' rectangles of a picture rectangle.
void PreviewPageButtons(const Rect *image, Rect *minus, Rect *plus);
// True when a click at point (local) on the page buttons changed
// previewPage; the caller redraws.
Boolean PreviewPageClick(Point point, const Rect *image);
// jpg, jpeg, png, bmp, tiff, tif, pdf or svg, case aside.
Boolean IsImageFile(const char *path);

// Packed pictures (OffscreenPack), or null.
Handle IconForPath(const char *path, int16_t size);
Handle DriveIcon(const char *path);
Handle ImageThumbnail(const char *path, int16_t size);
Handle HookThumbnail(const char *path, int16_t size);
// True when the entry has an information text, asking the caller's hook
// (message 5) behind the crash-safe mark.
Boolean HookInfoText(SelectorFileEntry *entry);
// Copies a whole offscreen into a rectangle of the current port, then
// closes it.
void DrawAndCloseOffscreen(Offscreen *offscreen, const Rect *r);

} // extern "C"
