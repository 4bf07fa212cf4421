// Icons: one-bit 'ICON' images and colour icons read from 'cicn' resources
// into records that hold their pixel map, mask and one-bit image with the
// bytes behind them. Main thread only (the current port and resources).
#pragma once

#include "StoredRecords.h"

typedef CIcon *CIconPtr;
typedef CIconPtr *CIconHandle;

extern "C" {

// The 'ICON' resource of that id (32 x 32 pixels, 4 bytes a row), or null.
Handle GetIcon(int16_t id);
// Draws a one-bit icon scaled into r of the current port, source-or.
void PlotIcon(const Rect *r, Handle icon);

// A colour icon record (tag 'AwI1') made from 'cicn' id, or null when the
// resource is missing, damaged or memory is short. The resource stays
// loaded.
CIconHandle GetCIcon(int16_t id);
// Draws the icon into r through its mask, black on white, leaving the
// port's pen, text and colours as they were.
void PlotCIcon(const Rect *r, CIconHandle icon);
// The same in the given transfer mode and the port's own colours.
void TeloPlotCIconUsingMode(const Rect *r, CIconHandle icon, int16_t mode);
// Frees the icon's colour table, its sizes and the record; null is ignored.
void DisposCIcon(CIconHandle icon);

} // extern "C"
