// Xlib for the platform layer's own sources. Xlib's Cursor (an XID) is
// renamed XCursor and its Region XRegionPtr so that they do not meet the
// toolbox's records of those names.
#pragma once

#define Cursor XCursor
#define Region XRegionPtr
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef Cursor
#undef Region
