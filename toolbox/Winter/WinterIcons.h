// Named icons of the system dialogs: sets of offscreens found by name, the
// default set read from the image files of the "Picts" folder among the
// toolbox's system files, and their drawing (plain, faded when disabled,
// or over a soft black shadow). An entry's name may hold several names
// separated by '~'. Main thread only.
#pragma once

#include "TeloTypes.h"
#include "OffscreenPixels.h"

extern "C" {

#pragma pack(push, 1)
struct WinterIconEntry {
    char name[256];   // names separated by '~', zero-terminated
    Offscreen *image; // owned by the set
    Rect bounds;      // (0, 0, height, width)
};
static_assert(sizeof(WinterIconEntry) == 256 + sizeof(Offscreen *) + 8, "name, image and bounds");
#pragma pack(pop)

// A Handle ('AWs2') of WinterIconEntry in the order they were added.
typedef Handle WinterIconSet;

WinterIconSet WinterNewIconSet(void);
// The set owns the offscreen from now on.
void WinterAddOffscreenToIconSet(WinterIconSet set, const char *name, Offscreen *image);
// Skips a file that does not open or is no image.
void WinterAddPngFileToIconSet(WinterIconSet set, const char *name, const char *path);
// Every image file of the folder (its path ends in '/') and its subfolders,
// each named after its file without the last extension.
void WinterAddFolderToIconSet(WinterIconSet set, const char *folder);
// Only the given set, or the default set when it is null (never built here).
Offscreen *WinterGetOffscreenFromIconSet(WinterIconSet set, const char *name, Rect *bounds);
void WinterDisposeIconSet(WinterIconSet set);
// True when one of the '~'-separated names of entryName is name (case and
// accents aside).
Boolean WinterIconNameMatches(const char *entryName, const char *name);

// The default set, built from the Picts folder on first use.
void WinterLoadDefaultIconSet(void);
void WinterInitSysDlg(void);
WinterIconSet WinterDefaultIconSet(void);

// These look in the given set first, then in the default set.
void WinterGetIconSize(WinterIconSet set, const char *name, uint16_t *width, uint16_t *height);
// An empty destination takes the icon's own size at its top-left. 1 when
// drawn, 0 when there is no such icon.
int16_t WinterDrawWinterIcon(WinterIconSet set, const char *name, const Rect *destination, Boolean enabled);
int16_t WinterDrawWinterIconShadow(GrafPtr port, WinterIconSet set, const char *name, const Rect *destination,
                                   Boolean enabled, int16_t dx, int16_t dy, uint16_t opacity, int16_t radius);

// Makes the folder current (null: the File Manager's default folder); 0 on
// success. Folder scans and the file selector go through these.
int16_t WinterSetPath(const char *path);
// The current folder's path into buffer (at least 781 bytes).
void WinterGetPath(char *buffer);

} // extern "C"
