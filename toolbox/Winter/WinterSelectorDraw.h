// The file selector's own look: its grey palette (light and dark), the
// vector icons and buttons drawn when no named icon exists, size texts,
// its string list and the hover help. Everything draws into the current
// port. Main thread only; the string buffer is shared and valid until the
// next fetch.
#pragma once

#include "QuickDraw.h"
#include "Regions.h"
#include "TeloTypes.h"

struct EventRecord;
struct WindowRecord;

extern "C" {

// The selector's string list, and the texts it reads from it.
enum { kSelectorStringsID = -1000 };

// Palette: each setter sets the foreground (or the background), each twin
// answers the 16-bit grey in the low half of its result.
uint32_t SelectorBackGray(void);
uint32_t SelectorPanelGray(void);
uint32_t SelectorSelectionGray(void);
uint32_t SelectorStripeGray(void);
uint32_t SelectorLineGray(void);
uint32_t SelectorShadeGray(void);
uint32_t SelectorLightGray(void);
uint32_t SelectorTextGray(void);
uint32_t SelectorWhiteGray(void);
uint32_t SelectorMidGray(void);
uint32_t SelectorHeaderGray(void);
uint32_t SelectorFrameGray(Boolean enabled);
uint32_t SelectorIconGray(void);
uint32_t SelectorIconAltGray(void);

void SetSelectorBackColor(void);
void SetSelectorPanelColor(void);
void SetSelectorBlue(void);
void SetSelectorSelectionColor(void);
void SetSelectorStripeColor(void);
void SetSelectorLineColor(void);
void SetSelectorShadeColor(void);
void SetSelectorLightColor(void);
void SetSelectorTextColor(void);
void SetSelectorWhite(void);
void SetSelectorMidColor(void);
void SetSelectorHeaderColor(void);
void SetSelectorFrameColor(Boolean enabled);
void SetSelectorIconColor(void);
void SetSelectorIconAltColor(void);

void DrawColorLabelDot(uint32_t label, const Rect *r);

// String n of the list as UTF-8, else the fallback ("" without one);
// the text stays valid for the next three fetches.
const char *SelectorString(int16_t n, const char *fallback);
const char *SelectorStringOrNull(int16_t n);
const char *SelectorStringMacRoman(int16_t n);
const char *SelectorStringMacRomanOr(int16_t n, const char *fallback);

// Appends SelectorString(n, fallback) to the shared pop-up menu, checked
// as asked; the second form also gives the item a command key (when key >
// 0) and disables it when not enabled. Both answer the item's number.
int16_t AddSelectorMenuItem(int16_t n, const char *fallback, Boolean marked);
int16_t AddSelectorMenuItemEx(int16_t n, const char *fallback, Boolean marked, char key, Boolean enabled);

// The text of a size in bytes; out holds at least kSelectorSizeTextBytes.
enum { kSelectorSizeTextBytes = 64 };
void SizeText(int64_t size, char *out);

// Vector icons and buttons.
void DrawDisclosureTriangle(int16_t x, int16_t y, int16_t size, Boolean open);
void DrawTriangleRight(int16_t x, int16_t y, int16_t size);
void DrawTriangleUpDown(int16_t x, int16_t y, int16_t size, Boolean down);
void DrawMenuButton(const Rect *r);
void DrawHelpButton(const Rect *r);
void DrawBackButton(const Rect *r, Boolean enabled);
void DrawForwardButton(const Rect *r, Boolean enabled);
void DrawUpButton(const Rect *r, Boolean enabled);
void DrawNewFolderButton(const Rect *r, Boolean enabled);
void DrawDetailButton(const Rect *r, Boolean enabled);
void DrawClockButton(const Rect *r, Boolean enabled);
void DrawEjectMark(int16_t x, int16_t y, int16_t size);
void DrawAppGlyph(int16_t x, int16_t y, int16_t size);
void DrawAliasArrow(const Rect *r);
void DrawStackedArcs(const Rect *r);
void DrawDriveIcon(const Rect *r, Boolean removable, Boolean enabled);
void DrawFolderIcon(const Rect *r, Boolean enabled);
void DrawDocumentIcon(const Rect *r, Boolean enabled);
// The program's own icon in the square at (x, y); false when there is none.
Boolean DrawAppIcon(int16_t x, int16_t y, int16_t size);
// A small picture of side size for a menu item: "More" gives a framed box
// with three dots, any other name an empty picture. The caller kills it.
Handle MoreIcon(const char *name, int16_t size);
// The splitter's grip: three short lines across the middle.
void DrawSplitterGrip(const Rect *r);

// Inverts a rectangle (or a dialog item's) times times over milliseconds,
// then invalidates it.
void FlashRect(const Rect *r, int16_t times, int32_t milliseconds);
void FlashItem(WindowRecord *dialog, int16_t item, int16_t times, int32_t milliseconds);

// Text drawn in a box, cut with "..." at its end when it does not fit;
// fontKind 0 system, 1 small; just 0 left, 1 centre, -1 right.
void SelectorDrawTextInBox(const char *text, const Rect *box, uint16_t fontKind, int16_t just, Boolean dimmed);

// Hover help: the tip of the point at rest for a second.
void HoverHelpIdle(const EventRecord *event);
void CloseHoverHelp(EventRecord *event);
void ResetHoverTimer(void);
// The tip's window while one shows, else null.
WindowRecord *HoverHelpWindow(void);
// The tip's answer to its update event: drawn again, its update region
// emptied (else the event would come back on every pass of the loop).
void UpdateHoverHelp(void);

} // extern "C"

// The port's clip set to a rectangle for a scope, then put back.
struct SelectorClipScope {
    RgnHandle saved;
    explicit SelectorClipScope(const Rect *r)
    {
        saved = NewRgn();
        if (saved)
            GetClip(saved);
        ClipRect(r);
    }
    ~SelectorClipScope()
    {
        if (saved) {
            SetClip(saved);
            DisposeRgn(saved);
        }
    }
    SelectorClipScope(const SelectorClipScope &) = delete;
    SelectorClipScope &operator=(const SelectorClipScope &) = delete;
};
