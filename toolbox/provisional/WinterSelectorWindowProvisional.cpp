// Least forms of the file selector's preview pane and viewer, until their
// own modules are written: the pane draws as an empty frame.
#include "WinterSelectorWindowProvisional.h"

#include "Appearance.h"
#include "ColorManager.h"
#include "Controls.h"
#include "Events.h"
#include "ExtendedTE.h"
#include "ExtendedTESelect.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "TimeManager.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorIdle.h"
#include "WinterSelectorLoop.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorSort.h"
#include "WinterSelectorViews.h"
#include "WinterSelectorWindow.h"
#include "WinterSysFiles.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// Clears the rectangle to the selector's background and outlines it; a null or empty rectangle
// draws nothing.
void InertPanel(const Rect *r)
{
    if (!r || EmptyRect(r))
        return;
    // Each colour must be set just before the call that uses it: background for the erase, line
    // colour for the frame.
    SetSelectorBackColor();
    EraseRect(r);
    SetSelectorLineColor();
    _FrameRect(r);
}

} // namespace

extern "C" {

void SelectorDrawPreview(DialogPtr, const Rect *r) { InertPanel(r); }

void OpenViewer(DialogPtr) {}

void SelectorTitleText(const char *title, char *out, size_t size)
{
    if (!out || size == 0)
        return;
    // Ends the output at once, so a null title yields an empty string.
    out[0] = 0;
    if (!title)
        return;
    const char *text = title;
    // The text starts after the first comma past the prefix: "ICON:disk,Save, close" gives "Save,
    // close". Without a comma the text is empty; a title without the prefix is copied whole, cut
    // to size - 1 characters if needed.
    if (strncmp(title, "ICON:", 5) == 0) {
        const char *comma = strchr(title + 5, ',');
        text = comma ? comma + 1 : "";
    }
    snprintf(out, size, "%s", text);
}

} // extern "C"
