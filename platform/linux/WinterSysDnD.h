// Files and text dropped from other X clients onto the main window, as an
// XDND (version 3) target. Dropped items go to the drop handler of the
// toolbox window under the pointer and, when the settings ask for it, are
// posted as open-document requests. Main thread, inside the event pump.
#pragma once

#include "TeloTypes.h"

enum { kWinterDropItemMax = 4096 };

extern "C" {

// Declares the main window drop-aware (XdndAware = 3).
void WinterSysInitDnD(void);
// Handles one ClientMessage (an XEvent) that is not a window-manager
// protocol message.
void WinterSysProcessDnDEvt(void *event);
// Fetches the dragged data and hands out its items (testOnly: only ask
// the handlers); false when nothing was accepted or delivered.
Boolean WinterSysDnDDeliver(void *event, unsigned long time, Point position, Boolean testOnly);
// Splits dropped data into paths: items end at any byte below 32; "file://"
// items give their path, other URLs are skipped, "%" and two hex digits
// become one byte; items longer than kWinterDropItemMax bytes are dropped.
// Calls deliver(path, index, context) for each path; returns the count.
int32_t WinterSysSplitDropData(const char *data, int32_t length,
                               void (*deliver)(const char *path, int32_t index, void *context), void *context);
void SystemDependantDragAcceptFiles(void *window, Boolean accept);
void WinterSysDragAcceptFiles(void *window, Boolean accept);

} // extern "C"
