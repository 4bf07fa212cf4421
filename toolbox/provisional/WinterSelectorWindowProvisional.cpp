// Least forms of the file selector's scroll bars, inert panels and
// simple box, until their own
// modules are written. They keep the window usable by mouse and keyboard:
// select, open, validate, scroll; panels draw as empty frames.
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

void InertPanel(const Rect *r)
{
    if (!r || EmptyRect(r))
        return;
    SetSelectorBackColor();
    EraseRect(r);
    SetSelectorLineColor();
    _FrameRect(r);
}


int32_t VisibleRows(const Rect &list, const SelectorRequest *q)
{
    if (q->viewMode == kSelectorIconView)
        return q->iconCellSize > 0 ? (list.bottom - list.top) / q->iconCellSize : 1;
    return q->rowHeight > 0 ? (list.bottom - list.top - kSelectorHeaderHeight) / q->rowHeight : 1;
}

int32_t TotalRows(const SelectorRequest *q)
{
    int32_t n = SelectorEntryCount();
    if (q->viewMode == kSelectorIconView)
        return q->iconColumns > 0 ? (n + q->iconColumns - 1) / q->iconColumns : n;
    return n;
}

} // namespace

extern "C" {

void SelectorUpdateScrollBars(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    if (!dialog || !q)
        return;
    Rect list;
    TeloGetDialogItemRect(dialog, gSelectorItems[kSelFileList], &list);
    SelectorSetListRect(&list);
    if (q->viewMode == kSelectorIconView)
        SelectorComputeGrid(&list);
    ControlHandle bar = SelectorItemControl(dialog, kSelListScroll);
    if (bar) {
        int32_t max = TotalRows(q) - VisibleRows(list, q);
        if (max < 0)
            max = 0;
        int32_t value = SelectorListScroll();
        if (value > max) {
            value = max;
            SelectorSetListScroll(value);
        }
        SetControl32BitMinimum(bar, 0);
        SetControl32BitMaximum(bar, max);
        SetControl32BitValue(bar, value);
        SetControlViewSize(bar, VisibleRows(list, q));
    }
    ControlHandle hbar = SelectorItemControl(dialog, kSelListHScroll);
    if (hbar) {
        int32_t widths = SelectorColumnsWidth() + 12 * kSelectorColumnCount + q->rowHeight + 40;
        int32_t max = widths - (list.right - list.left);
        SetControl32BitMinimum(hbar, 0);
        SetControl32BitMaximum(hbar, max > 0 ? max : 0);
        SetControlViewSize(hbar, list.right - list.left);
    }
}

void SelectorScrollAction(ControlHandle control, int16_t part)
{
    SelectorRequest *q = InSelData;
    DialogPtr dialog = SelectorDialog();
    if (!q || !dialog || !control)
        return;
    bool vertical = control == SelectorItemControl(dialog, kSelListScroll);
    bool horizontal = control == SelectorItemControl(dialog, kSelListHScroll);
    if (control == SelectorItemControl(dialog, kSelSidebarScroll)) {
        // The sidebar scrolls in pixels: a row per arrow, its height per page.
        int32_t step = part == kControlUpButtonPart || part == kControlDownButtonPart ? 24 : 0;
        if (part == kControlPageUpPart || part == kControlPageDownPart) {
            Rect side;
            TeloGetDialogItemRect(dialog, gSelectorItems[kSelSidebar], &side);
            step = side.bottom - side.top - 24;
        }
        bool up = part == kControlUpButtonPart || part == kControlPageUpPart;
        if (step > 0)
            SetControl32BitValue(control, GetControl32BitValue(control) + (up ? -step : step));
        SelectorDrawItemNow(dialog, gSelectorItems[kSelSidebar]);
        return;
    }
    if (!vertical && !horizontal)
        return;
    Rect list;
    SelectorListRect(&list);
    int32_t value = GetControl32BitValue(control);
    int32_t page = vertical ? VisibleRows(list, q) : (list.right - list.left) / 2;
    int32_t line = vertical ? 1 : 16;
    switch (part) {
    case kControlUpButtonPart:
        value -= line;
        break;
    case kControlDownButtonPart:
        value += line;
        break;
    case kControlPageUpPart:
        value -= page > 1 ? page : 1;
        break;
    case kControlPageDownPart:
        value += page > 1 ? page : 1;
        break;
    default:
        break;
    }
    if (part != kControlIndicatorPart)
        SetControl32BitValue(control, value);
    value = GetControl32BitValue(control);
    if (vertical) {
        SelectorSetListScroll(value);
        q->visibleWorkPending = 1;
    }
    SelectorRedrawList();
}

void SelectorDrawPreview(DialogPtr, const Rect *r) { InertPanel(r); }

void OptionsMenu(DialogPtr) {}
void OpenViewer(DialogPtr) {}
void ResetEntryPictures(void)
{
    SelectorDropPreviews();
    SelectorDisposeTypeIcons();
}

void SelectorTitleText(const char *title, char *out, size_t size)
{
    if (!out || size == 0)
        return;
    out[0] = 0;
    if (!title)
        return;
    const char *text = title;
    if (strncmp(title, "ICON:", 5) == 0) {
        const char *comma = strchr(title + 5, ',');
        text = comma ? comma + 1 : "";
    }
    snprintf(out, size, "%s", text);
}

} // extern "C"
