// Pop-up menu, pop-up buttons, text boxes, user items and the key map.
#include "WinterPopup.h"

#include "Appearance.h"
#include "ColorManager.h"
#include "Accessors.h"
#include "Controls.h"
#include "DialogsPrivate.h"
#include "DialogPlacement.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "MouseKeys.h"
#include "PortText.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "Shapes.h"
#include "TextState.h"
#include "ThemeState.h"
#include "Windows.h"
#include "WinterIcons.h"
#include "WinterSelectorDraw.h"
#include "WinterUTFEdit.h"

#include <cstdio>
#include <cstring>

namespace {

// Provides the widgets that the system dialogs are put together from. One menu lives in a
// file-wide variable: it is started, filled item by item, popped up and disposed, and the calls
// between do nothing useful without the first. Text goes through a common path that clips to the
// box, shortens a scratch copy in the theme font and draws it. Dialogs are described as item lists
// built byte by byte, and WinterSimpleBox uses that to assemble and run a complete modal box.
const OSType kTagScratch = TELO_FOURCC('w', 's', 'd', '1');
const OSType kTagItemList = TELO_FOURCC('w', 'd', 'i', 't');
const char kEllipsis[] = "...";
const int16_t kPopupFont = -7680;
const float kPopupFontSize = 9;
const uint16_t kThemeSystemFont = 1;
const uint16_t kGreyLight = 0x9000, kGreyDark = 0x8000;

MenuHandle gPopupMenu;

// Clips the current port to its clip and r; the clip is given back by Unclip.
RgnHandle ClipTo(const Rect *r)
{
    RgnHandle saved = NewRgn();
    RgnHandle box = NewRgn();
    // If either region is missing, the clip is left alone and null is returned. Unclip ignores
    // null, so callers draw unclipped and need no test of their own.
    if (!saved || !box) {
        if (saved)
            DisposeRgn(saved);
        if (box)
            DisposeRgn(box);
        return nullptr;
    }
    GetClip(saved);
    RectRgn(box, r);
    SectRgn(saved, box, box);
    SetClip(box);
    DisposeRgn(box);
    return saved;
}

void Unclip(RgnHandle saved)
{
    if (!saved)
        return;
    SetClip(saved);
    DisposeRgn(saved);
}

void GreyForeground()
{
    uint16_t g = TeloIsDarkMode() ? kGreyDark : kGreyLight;
    RGBColor c = {g, g, g};
    RGBForeColor(&c);
}

// Draws text shortened to the box in the theme font, grey when inactive.
void DrawShortened(const char *text, const Rect *r, uint16_t fontKind, uint32_t state, int16_t just, Boolean wrap,
                   int16_t mode, Boolean centre)
{
    // sizeof kEllipsis is 4, the three dots and the terminator, so a 5-byte text gets 9 bytes and
    // fits even with dots added to all of it.
    size_t n = strlen(text) + sizeof kEllipsis;
    Handle scratch = NewHandleMem((Size)n, kTagScratch);
    if (!scratch)
        return;
    ThemeDrawingState drawing = nullptr;
    GetThemeDrawingState(&drawing);
    // Shortening measures in the port's current font, so the theme font has to be set during that
    // call; the saved state is put back before drawing.
    UseThemeFont(fontKind, 0);
    WinterShortenText(text, r->right - r->left, mode, *scratch, (size_t)n);
    if (drawing)
        SetThemeDrawingState(drawing, true);
    RGBColor fore;
    GetForeColor(&fore);
    if (state == 0)
        GreyForeground();
    DrawThemeTextBoxUTF8(*scratch, fontKind, state, wrap, r, TeloMirrorTextJust(just), centre ? 1 : 0);
    RGBForeColor(&fore);
    DisposeHandleMem(scratch);
}

// A big-endian word.
void Put16(Handle h, int32_t v)
{
    uint8_t b[2] = {(uint8_t)(v >> 8), (uint8_t)v};
    PtrAndHandMem(b, h, 2);
}

const uint32_t kBoxWindowClass = 20, kBoxFloatingClass = 103;
const int16_t kBoxFieldBytes = 1024;
const int16_t kSelectorCancelText = 2;

} // namespace

extern "C" {

void WinterInitPopupMenu(void)
{
    // Only one menu with this ID may be in the menu list, so one left over from an earlier use is
    // removed first.
    if (gPopupMenu)
        WinterDisposePopupMenu();
    gPopupMenu = NewMenu(kWinterPopupMenuID, "");
    if (gPopupMenu)
        _InsertMenu(gPopupMenu, -1);
}

MenuHandle WinterGetPopupMenu(void) { return gPopupMenu; }

int16_t WinterAddItemPopupMenu(const char *text, Boolean checked)
{
    if (!gPopupMenu)
        return 0;
    // AppendMenu treats some characters of its text as item settings. Adding a blank and then
    // setting the text keeps a caption with such characters literal.
    _AppendMenu(gPopupMenu, " ");
    int16_t n = CountMItems(gPopupMenu);
    SetItemUTF(gPopupMenu, n, text ? text : "");
    if (checked)
        CheckItem(gPopupMenu, n, true);
    return n;
}

void WinterDisableLastItemPopupMenu(void)
{
    if (gPopupMenu)
        DisableItem(gPopupMenu, CountMItems(gPopupMenu));
}

void WinterSetLastItemCmdPopupMenu(char key)
{
    if (gPopupMenu)
        SetItemCmd(gPopupMenu, CountMItems(gPopupMenu), key);
}

int16_t WinterDoPopupMenu(int16_t itemUnderMouse)
{
    if (!gPopupMenu)
        return 0;
    // The anchor is the mouse; the menu keeps itself on the screen.
    Point where;
    GetMouse(&where);
    if (qd.thePort)
        LocalToGlobal(&where);
    int16_t topLimit = qd.screenBits.bounds.top;
    if (where.v < topLimit)
        where.v = topLimit;
    int32_t chosen = PopUpMenuSelect(gPopupMenu, where.v, where.h, itemUnderMouse);
    // PopUpMenuSelect puts the menu ID in the high word and the item in the low word, so a
    // positive result is masked down to the item: ID 31313 with item 3 gives 3. Zero and negative
    // results pass through as "none".
    return (int16_t)(chosen > 0 ? (chosen & 0xFFFF) : chosen);
}

int16_t WinterDoAndDisposePopupMenu(int16_t itemUnderMouse)
{
    int16_t chosen = WinterDoPopupMenu(itemUnderMouse);
    // The menu's texts are gone after this; a caller that needs WinterGetItemPopupMenu must use
    // WinterDoPopupMenu and dispose the menu itself.
    WinterDisposePopupMenu();
    return chosen;
}

int16_t WinterGetItemPopupMenu(int16_t item, char *buffer)
{
    if (!buffer)
        return 0;
    buffer[0] = 0;
    if (!gPopupMenu || item < 1 || item > CountMItems(gPopupMenu))
        return 0;
    GetItem(gPopupMenu, item, buffer);
    return 1;
}

void WinterDisposePopupMenu(void)
{
    if (!gPopupMenu)
        return;
    // The menu leaves the menu list before its memory goes, so the list does not keep a dead
    // handle. Clearing the variable makes a second call harmless.
    _DeleteMenu(kWinterPopupMenuID);
    DisposeMenu(gPopupMenu);
    gPopupMenu = nullptr;
}

void WinterDisplayPopupButton(GrafPtr, const Rect *r, const char *caption, Boolean adorned)
{
    if (!r)
        return;
    RGBColor black = {0, 0, 0};
    RGBForeColor(&black);
    ThemeButtonDrawInfo info = {kThemeStateActive, 1, (uint16_t)(adorned ? 128 : 0)};
    DrawThemeButton(r, kThemePopupButton, &info, nullptr, nullptr, WinterDrawPopUpButtonContentUTF,
                    (void *)(caption ? caption : ""));
}

void WinterDrawPopUpButtonContentUTF(const Rect *r, uint16_t, const ThemeButtonDrawInfo *info, void *caption,
                                     int16_t, Boolean)
{
    if (!r || !caption)
        return;
    RgnHandle saved = ClipTo(r);
    // Mode 0 drops characters from the start, so a long caption such as a path keeps its last part
    // visible.
    DrawShortened((const char *)caption, r, kThemeSystemFont, info ? info->state : (uint32_t)kThemeStateActive, 0, false, 0,
                  true);
    Unclip(saved);
}

void WinterShortenText(const char *text, int32_t width, int16_t mode, char *out, size_t size)
{
    if (!out || size == 0)
        return;
    snprintf(out, size, "%s", text ? text : "");
    int32_t n = (int32_t)strlen(out);
    // A width of 0 means no limit, not no room.
    if (mode < 0 || width == 0 || TeloUTFTextWidth(out, 0, n) <= width)
        return;
    int32_t e = (int32_t)TeloUTFTextWidth(kEllipsis, 0, 3);
    if (mode > 0) {
        // Whole characters are dropped from the end until the rest and the dots fit. With 6-pixel
        // characters, 18-pixel dots and a width of 42, "abcdefgh" stops at n = 4 and becomes
        // "abcd...".
        while (n > 0 && TeloUTFTextWidth(out, 0, n) + e > width)
            n = UTFPrevChar(out, n, n);
        if (n < 0)
            n = 0;
        out[n] = 0;
        if ((size_t)n + sizeof kEllipsis <= size)
            strcat(out, kEllipsis);
        return;
    }
    int32_t from = 0;
    while (from < n && TeloUTFTextWidth(out, from, n - from) + e > width) {
        int32_t next = UTFNextChar(out, from, n);
        // If the step does not advance, jumping to the end keeps the loop from running forever.
        from = next > from ? next : n;
    }
    // Removing one or two bytes and adding three makes the text longer, so the room is checked;
    // without it the unshortened copy stays in out.
    if ((size_t)(n - from) + sizeof kEllipsis > size)
        return;
    // The two ranges overlap, hence memmove; the extra byte carries the terminator along.
    memmove(out + 3, out + from, (size_t)(n - from) + 1);
    memcpy(out, kEllipsis, 3);
}

void WinterDrawTextInBox(const char *text, const Rect *r, uint16_t fontKind, uint32_t state, int16_t just,
                         Boolean wrap, Boolean erase, int16_t mode, Boolean centre)
{
    if (!text || !r)
        return;
    RgnHandle saved = ClipTo(r);
    if (erase)
        EraseRect(r);
    DrawShortened(text, r, fontKind, state, just, wrap, mode, centre);
    Unclip(saved);
}

Handle WinterNewItemList(int16_t count)
{
    Handle h = NewHandleMem(0, kTagItemList);
    // The list begins with the number of items less one, so 3 items store 2. Nothing checks it
    // later: the caller must add exactly count items.
    if (h)
        Put16(h, count - 1);
    return h;
}

void WinterAddItemToList(Handle list, int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t type,
                         const char *text)
{
    if (!list)
        return;
    uint8_t zero[4] = {0, 0, 0, 0};
    PtrAndHandMem(zero, list, 4);
    // The resource order is top, left, bottom, right, unlike the order of the parameters.
    Put16(list, top);
    Put16(list, left);
    Put16(list, bottom);
    Put16(list, right);
    size_t n = text ? strlen(text) : 0;
    if (n > 255)
        n = 255;
    uint8_t head[2] = {type, (uint8_t)n};
    PtrAndHandMem(head, list, 2);
    if (n > 0)
        PtrAndHandMem(text, list, (Size)n);
    // Each item must start at an even offset. A 1-byte text such as "%" takes 4 + 8 + 2 + 1 bytes
    // and one of padding, 16 in all.
    if (n & 1)
        PtrAndHandMem(zero, list, 1);
}

int16_t WinterCreateUserItem(DialogPtr dialog, int16_t count, ControlUserItemProcPtr proc, const Rect *r)
{
    if (!dialog || !r)
        return 0;
    int16_t item = (int16_t)(count + 1);
    ControlHandle c = NewControl(GetDialogWindow(dialog), r, "", true, 0, 0, 0, kControlUserItemProc, item);
    if (!c)
        return 0;
    // count is the item to insert after. For the returned number to be right it must be the
    // dialog's present item count, as CountDITL gives it.
    if (InsertDialogItem(dialog, count, userItem, (Handle)c, r) != noErr) {
        DisposeControl(c);
        return 0;
    }
    (*c)->userItemProc = proc;
    (*c)->customDef = 1;
    return item;
}

int16_t KPressed(const KeyMap keys, int16_t key)
{
    if (!keys || key < 0 || key >= 128)
        return 0;
    // The map is kept in byte order, so the exclusive-or with 24 swaps the byte position within a
    // 32-bit word. Key 36 is in word 1; 36 ^ 24 = 60, and 60 % 32 selects bit 28.
    return (keys[key / 32] >> ((key ^ 24) % 32)) & 1 ? 1 : 0;
}

int16_t IsKPressed(int16_t key)
{
    KeyMap keys;
    GetKeys(keys);
    return KPressed(keys, key);
}

void WinterWaitMouseMoved(Point *where)
{
    if (!where)
        return;
    Point start = *where;
    // Ends on release or on the first pixel of movement, with the last position left in where. The
    // starting point must be in local coordinates, as GetMouse reports them.
    do
        GetMouse(where);
    while (StillDown() && where->h == start.h && where->v == start.v);
}

Boolean WinterSimpleBox(const Rect *bounds, const char *message, char *buffer, int32_t size, uint32_t forbidden,
                        Boolean withCancel)
{
    if (!bounds)
        return false;
    WinterInitSysDlg();
    GrafPtr saved = nullptr;
    GetPort(&saved);
    int16_t w = (int16_t)(bounds->right - bounds->left), h = (int16_t)(bounds->bottom - bounds->top);
    int16_t count = 0, field = 0, text = 0;
    // This count has to agree with the items added below. Numbers are given in the order OK,
    // Cancel, field, message, so with everything present they are 1, 2, 3 and 4; field and text
    // stay 0 when absent.
    Handle items = WinterNewItemList((int16_t)((withCancel ? 2 : 1) + (buffer ? 1 : 0) + (message ? 1 : 0)));
    if (!items)
        return false;
    int16_t okLeft = (int16_t)(withCancel ? w - 180 : w - 90);
    WinterAddItemToList(items, okLeft, (int16_t)(h - 30), (int16_t)(okLeft + 80), (int16_t)(h - 10), ctrlItem | btnCtrl,
                        "");
    count++;
    if (withCancel) {
        WinterAddItemToList(items, (int16_t)(w - 90), (int16_t)(h - 30), (int16_t)(w - 10), (int16_t)(h - 10),
                            ctrlItem | btnCtrl, "");
        count++;
    }
    if (buffer) {
        WinterAddItemToList(items, 10, (int16_t)(h - 60), (int16_t)(w - 10), (int16_t)(h - 38), userItem, "");
        field = ++count;
    }
    if (message) {
        WinterAddItemToList(items, 10, 10, (int16_t)(w - 10), (int16_t)((buffer ? h - 60 : h - 30) - 10),
                            statText | itemDisable, "");
        text = ++count;
    }
    DialogPtr dialog = NewCDialog(nullptr, bounds, "", false, 1, (WindowPtr)(intptr_t)-1, false, 0, items);
    if (!dialog) {
        _SetPort(saved);
        return false;
    }
    ControlHandle c = nullptr;
    // The selector's third text is its own "Select": the box says OK.
    if (GetDialogItemAsControl(dialog, 1, &c) == noErr && c)
        SetControlTitleUTF(c, "OK");
    if (withCancel && GetDialogItemAsControl(dialog, 2, &c) == noErr && c)
        SetControlTitleUTF(c, SelectorString(kSelectorCancelText, "Cancel"));
    SetDialogDefaultItem(dialog, 1);
    if (withCancel)
        SetDialogCancelItem(dialog, 2);
    // The message is set on the control and not in the item list, where it would be cut at 255
    // bytes.
    if (text && GetDialogItemAsControl(dialog, text, &c) == noErr && c)
        SetITextUTF((Handle)c, message);
    if (field)
        TeloCreateUFTEditText(dialog, field, buffer, forbidden, 1, kBoxFieldBytes);
    _ShowWindow(GetDialogWindow(dialog));
    SetWindowClass(GetDialogWindow(dialog), kBoxWindowClass);
    SetWindowClass(GetDialogWindow(dialog), kBoxFloatingClass);
    BringToFront(GetDialogWindow(dialog));
    SelectWindow(GetDialogWindow(dialog));
    _SetPort(GetDialogPort(dialog));
    DrawDialog(dialog);
    dialogs::Dlg(dialog)->idleFilter = 1;
    int16_t item = 0;
    for (;;) {
        // Refreshed before each event round, so OK follows the typing: 255 makes the control
        // inactive, 0 active.
        if (field && GetDialogItemAsControl(dialog, 1, &c) == noErr && c)
            HiliteControl(c, TeloGetUTFEditText(dialog, field, nullptr, 0) ? 0 : 255);
        ModalDialog(TeloDoUTFEditTextEvent, &item);
        // Return reaches a disabled OK too; an empty field does not confirm.
        if (item == 1 && field && !TeloGetUTFEditText(dialog, field, nullptr, 0))
            continue;
        if (item == 1 || (withCancel && item == 2))
            break;
    }
    // The text must be read before the edit list and the dialog are disposed. On Cancel the buffer
    // keeps what the caller had in it.
    if (item == 1 && field && buffer && size > 0)
        TeloGetUTFEditText(dialog, field, buffer, (int16_t)(size > 32767 ? 32767 : size));
    TeloDisposeUFTEditList(dialog);
    DisposeDialog(dialog);
    _SetPort(saved);
    return item == 1;
}

} // extern "C"
