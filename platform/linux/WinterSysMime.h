// Desktop look-ups for the file selector: a file type's name from the
// freedesktop shared MIME database, its icon from the hicolor theme, image
// files as previews, and the application's own icon. Data folders are
// searched in the order "~/.local/share/", "/usr/local/share/",
// "/usr/share/". Main thread only.
#pragma once

#include "QuickDraw.h"

enum {
    kWinterMimeTypeSize = 256,  // a type name, terminator included
    kWinterKindNameSize = 256   // a type's readable name
};

extern "C" {

// 1 when globsFile holds ":*.<extension>" (exact case) followed by a byte
// below 33 or the end; mimeOut (kWinterMimeTypeSize) receives the type
// before that ":" (lines "type:*.ext" or "weight:type:*.ext").
int32_t WinterSysFindMimeType(const char *globsFile, const char *extension, char *mimeOut);
// The readable name of an extension's type (nameOut: kWinterKindNameSize):
// the type's comment in French, English, British English or plain, else
// the type itself. 0 when no type is known.
int32_t WinterSysGetFileKindName(const char *extension, char *nameOut);
// The shared MIME database's description of an extension's type in the
// desktop's language (LC_ALL, LC_MESSAGES, LANG), else its untranslated
// (English) one, at most size - 1 bytes; false when nothing describes it.
Boolean WinterReadMimeComment(const char *extension, char *buffer, int32_t size);
// Draws the icon of path's type into destRect of the current port; 1 when
// an icon was drawn.
int32_t WinterSysDrawFileTypeIcon(const char *path, const Rect *destRect);
// png, jpg, jpeg, bmp or svg, in any case.
Boolean WinterSysIsImageFile(const char *path);
// A new offscreen of the picture fitted into (fit) or stretched to rect;
// null when it cannot be read.
GrafPort *WinterSysLoadImagePreview(const char *path, const Rect *rect, Boolean fit);
// Draws the picture into rect of the current port; 1 when drawn, with the
// rectangle used in drawnRectOut (optional).
int32_t WinterSysDrawImageFile(const char *path, int32_t unused1, const Rect *rect, int32_t unused2, Boolean fit,
                               Rect *drawnRectOut);
// Kinds 6 and 8: the application's icon (/usr/share/pixmaps/<name>.png)
// fitted into a transparent offscreen; 1 when drawn.
int32_t SystemDependantGetSystemIcon(int32_t kind, int32_t unused, GrafPort *offscreen);

} // extern "C"
