// The click dispatcher of score windows: a mouse-down in a pane is
// hit-tested into a part kind (ClicPartition.h) and handed to that kind's
// tool inside a fixed frame: the document's port and resolution, the
// follow-playback display off, palette redraws suspended and the strict-bar
// preference off on kind-11 staves, all restored afterwards, then the menus
// refreshed and the palettes redrawn. Tools open their own undo units.
// Main thread only.
#pragma once

#include "ClicPartition.h"

struct SDoc;

// Runs the tool of what lies under a window point of a pane of the
// document. Nothing but the frame for a null document or an unknown kind.
void ClicObjetPartition(SDoc *doc, Point point);

