// A small rectangle of a window's pixels read straight from the X server:
// quick enough to follow something that changes every second, where a
// whole-window capture takes longer than that.
#pragma once

#include "XvfbDisplay.h"

// The rectangle (x, y, width, height) in the window's coordinates.
bool CaptureRectFenetre(unsigned long window, int x, int y, int largeur, int hauteur, ScreenImage &image);
