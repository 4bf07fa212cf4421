// Least forms of what the file selector's window calls whose own modules are
// not written yet: the scroll bars, the path bar, options, search,
// preview and viewer as inert panels, and the icon title.
// Each goes when its real module lands.
#pragma once

#include "Dialogs.h"
#include "WinterSelector.h"
#include "WinterSelectorList.h"
#include "WinterPopup.h"

extern "C" {

// Inert panels and the viewer.
void SelectorDrawPreview(DialogPtr dialog, const Rect *r);
void OpenViewer(DialogPtr dialog);

// The text of an icon title ("ICON:name,text" gives "text").
void SelectorTitleText(const char *title, char *out, size_t size);

} // extern "C"
