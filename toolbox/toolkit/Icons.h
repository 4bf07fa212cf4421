// Icons: one-bit 'ICON' images and colour icons, taken from an image file
// of the resource folder (Rsrc/Cicn/<id>.png) when there is one, else from
// 'cicn' resources into records that hold their pixel map, mask and
// one-bit image with the bytes behind them. Main thread only (the current
// port, folder and resources).
#pragma once

#include "StoredRecords.h"

typedef CIcon *CIconPtr;
typedef CIconPtr *CIconHandle;

extern "C" {

// The 'ICON' resource of that id (32 x 32 pixels, 4 bytes a row), or null.
Handle GetIcon(int16_t id);
// Draws a one-bit icon scaled into r of the current port, source-or.
void PlotIcon(const Rect *r, Handle icon);

// Whether a colour icon is drawn from an image rather than its planes.
Boolean TeloIsImageBackedCIcon(CIconHandle icon);
// A colour icon: image-backed (tag 'AwI2', the offscreen in iconData) from
// the override file when it holds an image, else made from 'cicn' id (tag
// 'AwI1'); null when neither can be read or memory is short. The resource
// stays loaded.
CIconHandle GetCIcon(int16_t id);
// Draws the icon into r through its mask, black on white, leaving the
// port's pen, text and colours as they were.
void PlotCIcon(const Rect *r, CIconHandle icon);
// The same in the given transfer mode and the port's own colours.
void TeloPlotCIconUsingMode(const Rect *r, CIconHandle icon, int16_t mode);
// Frees the icon's offscreen, or its colour table and sizes, and the
// record; null is ignored.
void DisposCIcon(CIconHandle icon);

} // extern "C"
