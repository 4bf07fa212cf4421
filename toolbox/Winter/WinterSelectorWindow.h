// The file selector's window: where it opens, the items it holds, where each
// one lies for the window's size and panels, how the user items draw, which
// buttons are enabled, the sliding panels and the hover tips of the items.
// The item numbers live in gSelectorItems from the window's creation to its
// disposal (0: the item does not exist in this run). Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SelectorRequest;

extern "C" {

// The selector's items, in creation order.
enum SelectorItemKind {
    kSelSidebar,
    kSelSidebarOptions,
    kSelSidebarSplitter,
    kSelSidebarScroll,
    kSelPathBar,
    kSelOptions,
    kSelBack,
    kSelForward,
    kSelUp,
    kSelNewFolder,
    kSelDetail,
    kSelSearchButton,
    kSelColorSearch,
    kSelSearchField,
    kSelFileList,
    kSelHelp,
    kSelListScroll,
    kSelListHScroll,
    kSelInfoLine,
    kSelPreview,
    kSelPreviewSplitter,
    kSelFilterPopup,
    kSelNameField,
    kSelNameLabel,
    kSelCancel,
    kSelValidate,
    kSelItemKinds
};

// The name and search fields hold at most this many bytes of UTF-8.
enum { kSelectorFieldBytes = 1024 };

// Dialog item number of each kind; 0 when the item does not exist.
extern int16_t gSelectorItems[kSelItemKinds];

// The rectangle of every item kind for a content rectangle of width x
// height (left, top at 0), worked out from the request; a kind that keeps
// its last rectangle (the preview pane while hidden) is marked in keep.
struct SelectorLayout {
    Rect item[kSelItemKinds];
    uint8_t keep[kSelItemKinds];
};
void SelectorComputeLayout(const SelectorRequest *request, int16_t width, int16_t height, int16_t nameLabelWidth,
                           SelectorLayout *out);

// Where a window opens for a saved rectangle (empty = default placement),
// pulled onto the screen whose bounds are given.
void SelectorInitialWindowRect(const SelectorRequest *request, const Rect *screen, Rect *out);

DialogPtr SelectorCreateWindow(SelectorRequest *request);
void SelectorLayoutItems(DialogPtr dialog, const Rect *content);
void SelectorPlaceItem(DialogPtr dialog, int16_t item, const Rect *r);
void SelectorDrawItem(WindowRecord *dialog, int16_t item);
void SelectorDrawItemNow(DialogPtr dialog, int16_t item);
void SelectorRedraw(void);
void SelectorUpdateButtons(DialogPtr dialog);
void SelectorStartPanelSlide(int16_t panel, Boolean opening);
void SelectorAnimatePanels(void);
void SelectorToggleSidebar(void);
void SelectorTogglePreview(void);
Boolean SelectorTipForPoint(DialogPtr dialog, Point point, char *text);
void SelectorSetItemText(DialogPtr dialog, int16_t item, const char *utf8);
void SelectorEnableItem(DialogPtr dialog, int16_t item, Boolean enabled);
DialogPtr SelectorDialog(void);
// The kind of a dialog item number, kSelItemKinds for none.
int16_t SelectorItemKindOf(int16_t item);
// Disposes the window made by SelectorCreateWindow and forgets its items.
void SelectorDisposeWindow(DialogPtr dialog);
// Redraw of the file list item alone, and of the info line.
void SelectorRedrawList(void);
void SelectorRedrawInfoLine(void);
// The control of an item (scroll bars, buttons, fields), null for none.
ControlHandle SelectorItemControl(DialogPtr dialog, int16_t kind);
// The mouse in the dialog's local coordinates (the current port is kept).
Point SelectorMouse(DialogPtr dialog);
// The name field's UTF-8 text, at most size - 1 bytes, cut between characters.
void SelectorReadNameField(DialogPtr dialog, char *out, int32_t size);

} // extern "C"
