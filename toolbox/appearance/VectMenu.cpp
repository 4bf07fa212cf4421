// The menu definition. Items are measured in a temporary port with the
// theme's menu-item font (the standard font when the theme names none);
// the layout stacks them in columns that stay above the screen's bottom,
// 2 pixels apart, and every drawing goes through DrawThemeMenuBackground,
// DrawThemeMenuItem and DrawThemeMenuSeparator, so the look paints the
// backgrounds and picks the ink and this file draws the texts.
#include "VectMenu.h"

#include "Appearance.h"
#include "Compositing.h"
#include "DialogPlacement.h"
#include "EventWait.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "MenusBar.h"
#include "MenuTracking.h"
#include "Offscreen.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "UTFText.h"
#include "ThemeState.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "WinterSysMainScroll.h"
#include "WinterSysStubs.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Measures, lays out, draws and hit-tests menus, with the item records as the shared store.
// Measuring writes each item's width and height, the layout turns those into itemRect and the
// menu's size, and drawing and choosing then rely on itemRect, so the order is measure, lay out,
// draw. Drawing goes out through DrawThemeMenuItem and comes back into VectDrawMenuPaneItem with
// the item record as its data. Text widths depend on the font of the current port, qd.thePort, so
// the drawing has to run with the font used for measuring.
const int16_t kItemExtra = 22;
const int16_t kSmallIconExtra = 38;
const int16_t kSmallIconSide = 16;
const int16_t kFontMarkWidth = 32;
const int16_t kFontMarkHeight = 4;
const int16_t kMenuFrame = 4;
const int16_t kColumnGap = 2;
const int16_t kScreenBottomGap = 4;
const int16_t kPopUpBottomGap = 6;
const int16_t kPopUpEdgeGap = 2;
const int16_t kTextInset = 2;
const uint8_t kSmallIconKey1 = 29;
const uint8_t kSmallIconKey2 = 30;
const uint8_t kMacRomanEllipsis = 0xC9;
const int16_t kUnderlineFace = 4;
const int16_t kIconResourceBase = 256;
// Room for the longest label: "Ctrl+Alt+Shift+" is 15 bytes, and the key and the closing zero make
// 17.
const int16_t kShortcutTextBytes = 32;
const int16_t kNoItemSize = 0;

enum { kItemStateNormal = 0, kItemStateSelected = 1, kItemStateDisabled = 3 };
enum { kItemTypePlain = 0, kItemTypeHierarchical = 1 };

// Only a text of exactly "-" is a separator; "-x" is an ordinary item.
bool IsSeparator(const MenuItemRec *item) { return item->text && strcmp(item->text, "-") == 0; }
bool HasText(const MenuItemRec *item) { return item->text && item->text[0]; }
bool SmallIconKey(uint8_t key) { return key == kSmallIconKey1 || key == kSmallIconKey2; }

// A command key that has a label of its own.
bool LabelledKey(uint8_t key)
{
    // The excluded values are markers kept in the command key field, for a submenu or a 16 pixel
    // icon, so they must not be measured or drawn as shortcuts.
    return key != 0 && key != kMenuHierarchicalKey && !SmallIconKey(key);
}

void UseItemFont()
{
    // When the theme font is refused, family, size and face are all set, so nothing of the port's
    // earlier font shows through.
    if (UseThemeFont(kThemeMenuItemFont, 0) != noErr) {
        TextFont(TeloGetStdFont());
        TextSize(kTeloDefaultTextSize);
        TextFace(0);
    }
}

float Width(const char *text, int32_t from, int32_t to)
{
    return to > from ? UTFTextWidth(qd.thePort, text, from, to - from) : 0.0f;
}

// Measures one item with the port's current font; the item's style is put
// on for the text and taken off again.
void Measure(MenuHandle menu, MenuItemRec *item)
{
    // An item without text gets a zero size: it takes no room in its column, and the pane drawing
    // skips it.
    if (!HasText(item)) {
        item->width = item->height = kNoItemSize;
        return;
    }
    const int16_t face = qd.thePort->txFace;
    // The underline bit is dropped from the item's style here and again when drawing, because
    // underlining is kept for the keyboard letter.
    TextFace((int16_t)(item->style & ~kUnderlineFace));
    TeloFontInfo info = {0, 0, 0, 0};
    GetFontInfo(&info);
    const float textWidth = Width(item->text, 0, (int32_t)strlen(item->text));
    int32_t width = lroundf(textWidth) + kItemExtra;
    // Adding 0.5 before the cast rounds to the nearest pixel: 11.4 + 3.2 gives 15, not 14.
    int32_t height = (int32_t)(info.ascent + info.descent + 0.5f);
    // An image wins over an icon, in the same order as the drawing. A text 50 pixels wide with a
    // 20 pixel image gives 50 + 22 + 20 = 92.
    if (item->image && item->image->offscreen) {
        const Rect &r = item->image->offscreen->portRect;
        width += r.right - r.left;
        if (r.bottom - r.top > height)
            height = r.bottom - r.top;
    } else if (item->icon) {
        if (SmallIconKey(item->cmdKey)) {
            // The small icon's allowance replaces kItemExtra instead of adding to it: a 50 pixel
            // text gives 88, not 110.
            width = lroundf(textWidth) + kSmallIconExtra;
            if (height < kSmallIconSide)
                height = kSmallIconSide;
        } else {
            int16_t w = 0, h = 0;
            TeloGetItemIconSize(item->icon, &w, &h);
            width += w;
            if (h > height)
                height = h;
        }
    }
    // The label is measured after the small-icon case, which overwrites width, and while the
    // item's face is still on, as it is when the label is drawn.
    if (LabelledKey(item->cmdKey)) {
        char label[kShortcutTextBytes];
        TeloShortcutText(item, label);
        width += lroundf(Width(label, 0, (int32_t)strlen(label)));
    }
    if (item->fontMark) {
        width += kFontMarkWidth;
        height += kFontMarkHeight;
    }
    TextFace(face);
    // Item number -1 marks a measuring call: the procedure gets the size so far as a rectangle at
    // the origin and returns extra width. DrawItem calls it again with the real number to draw.
    if ((*menu)->addDrawProc) {
        Rect r = {0, 0, (int16_t)height, (int16_t)width};
        width += (*menu)->addDrawProc(menu, -1, &r);
    }
    // The sums are kept in 32 bits and cut to 32767 here, so a very long text cannot wrap to a
    // negative size.
    item->width = (int16_t)(width > 32767 ? 32767 : width);
    item->height = (int16_t)(height > 32767 ? 32767 : height);
}

uint16_t ItemState(MenuHandle menu, const MenuItemRec *item, uint16_t wanted)
{
    // Bit 0 of enableFlags enables the whole menu; when it is clear, every item is drawn disabled,
    // even one asked for as selected.
    if (IsSeparator(item) || !((*menu)->enableFlags & 1) || !item->enabled)
        return kItemStateDisabled;
    return wanted;
}

uint16_t ItemType(const MenuItemRec *item)
{
    if (IsSeparator(item))
        return kItemTypePlain;
    // The || binds tighter than the ?:, so either the hierarchical key or a submenu ID makes the
    // item hierarchical.
    return item->cmdKey == kMenuHierarchicalKey || item->submenuID ? kItemTypeHierarchical : kItemTypePlain;
}

Rect PortRect()
{
    return qd.thePort ? qd.thePort->portRect : Rect{0, 0, 0, 0};
}

void DrawItem(MenuHandle menu, int16_t n, MenuItemRec *item, uint16_t wanted)
{
    const Rect port = PortRect();
    // The look paints the item's background, then calls VectDrawMenuPaneItem for the contents. The
    // record travels as userData, so it must stay alive during the call.
    DrawThemeMenuItem(&port, &item->itemRect, 0, 0, ItemState(menu, item, wanted), ItemType(item),
                      VectDrawMenuPaneItem, (uintptr_t)item);
    if ((*menu)->addDrawProc)
        (*menu)->addDrawProc(menu, n, &item->itemRect);
}

// The bottom a pane may reach on the main screen.
int16_t ScreenBottomLimit(int16_t gap)
{
    Rect margins = {0, 0, 0, 0};
    SystemDependantGetMDIMargins(&margins);
    // For a screen bottom of 1080, a gap of 4 and a bottom margin of 40, the limit is 1036.
    return (int16_t)(TeloGetMainScreenBound()->bottom - gap - margins.bottom);
}

// Gives the items [from, to) of a column their rectangles.
void PlaceColumn(MenuItemRec *from, MenuItemRec *to, int16_t left, int16_t width)
{
    int16_t y = 0;
    // The end is exclusive, and a null end runs to the last item. Each column starts at 0 in pane
    // coordinates: heights 16, 16 and 6 give tops 0, 16 and 32.
    for (MenuItemRec *it = from; it != to; it = it->next) {
        it->itemRect = Rect{y, left, (int16_t)(y + it->height), (int16_t)(left + width)};
        y = (int16_t)(y + it->height);
    }
}

// Draws text[from, to) at the pen.
void Run(const char *text, int32_t from, int32_t to)
{
    if (to > from)
        UTFDrawText(qd.thePort, text, from, to - from, 0);
}

// The item's text at the pen: the keyboard letter underlined, a trailing
// Mac Roman ellipsis byte as three dots outside Japanese.
void DrawItemText(const MenuItemRec *item)
{
    const char *text = item->text;
    int32_t length = (int32_t)strlen(text);
    bool dots = false;
    if (length > 0 && (uint8_t)text[length - 1] == kMacRomanEllipsis && !TeloIsCurrentLanguageJaponais()) {
        // The length is shortened before the keyboard letter is looked up, so the ellipsis byte
        // itself can never be underlined.
        length--;
        dots = true;
    }
    const int32_t pos = item->mnemonicPos;
    const int16_t face = qd.thePort->txFace;
    // Masking with 0xDF clears the lower-case bit, so "s" (0x73) matches a stored "S" (0x53);
    // mnemonicLetter has to be upper case. A stale position whose letter no longer matches falls
    // back to plain text.
    if (pos >= 0 && pos < length && item->mnemonicLetter &&
        ((uint8_t)text[pos] & 0xDF) == item->mnemonicLetter) {
        // The three runs follow each other on the pen, so nothing may move it between them, and
        // the face is put back before the last run.
        Run(text, 0, pos);
        TextFace((int16_t)(face | kUnderlineFace));
        Run(text, pos, pos + 1);
        TextFace(face);
        Run(text, pos + 1, length);
    } else {
        Run(text, 0, length);
    }
    if (dots)
        Run("...", 0, 3);
}

// A check mark in the square of side s whose top-left is (h, v).
void DrawCheck(int16_t h, int16_t v, int16_t s)
{
    PenState pen;
    GetPenState(&pen);
    PenSize(2, 2);
    // With s = 10 at the origin the stroke goes from (0, 5) down to (3, 7) and up to (8, 0), which
    // leaves room for the 2 pixel pen.
    _MoveTo(h, (int16_t)(v + s / 2));
    _LineTo((int16_t)(h + s / 3), (int16_t)(v + s - 3));
    _LineTo((int16_t)(h + s - 2), v);
    SetPenState(&pen);
}

} // namespace

extern "C" {

void TeloShortcutText(const MenuItemRec *item, char *out)
{
    if (!out)
        return;
    // The label is emptied before the checks, so a missing item, no key or an invalid shortcut all
    // yield an empty string, which measures as zero width.
    out[0] = 0;
    if (!item || !item->cmdKey || !SystemDependantIsShortcutValid(item->cmdKey))
        return;
    // The Ctrl prefix is the default and its modifier bit removes it, whereas the Alt and Shift
    // bits add theirs.
    snprintf(out, kShortcutTextBytes, "%s%s%s%c", (item->modifiers & kMenuNoCommandModifier) ? "" : "Ctrl+",
             (item->modifiers & kMenuOptionModifier) ? "Alt+" : "",
             (item->modifiers & kMenuShiftModifier) ? "Shift+" : "", (char)item->cmdKey);
}

float TeloGetMenuFontSize(void)
{
    // The font is set in a temporary port, so the caller's port keeps its own; the saved port must
    // be put back before returning.
    GrafPtr saved = TeloSetPortTemporaire();
    UseItemFont();
    float size = 0;
    if (qd.thePort)
        size = qd.thePort->txSize > 0 ? qd.thePort->txSize : (float)kTeloDefaultTextSize;
    _SetPort(saved);
    return size;
}

void TeloCalcMenuItemSize(MenuHandle menu, int16_t n)
{
    // Only the item's width and height change here; its rectangle and the menu's size stay as they
    // were until the next layout.
    MenuItemRec *item = telo_localise_item_menu(menu, n);
    if (!item)
        return;
    GrafPtr saved = TeloSetPortTemporaire();
    UseItemFont();
    Measure(menu, item);
    _SetPort(saved);
}

void TeloCalculeAireItem(MenuHandle menu, int16_t n)
{
    if (telo_localise_item_menu(menu, n))
        TeloCalcMenuItemSize(menu, n);
}

void TeloCalcMenuItemSizeInPort(MenuHandle menu, int16_t n)
{
    MenuItemRec *item = telo_localise_item_menu(menu, n);
    // No port is set up here: the caller must have made a port current and chosen its font first.
    if (item && qd.thePort)
        Measure(menu, item);
}

void TeloCalculeLargeurToutItemMenu(MenuHandle menu)
{
    if (!menu || !*menu)
        return;
    GrafPtr saved = TeloSetPortTemporaire();
    UseItemFont();
    int16_t n = 1;
    for (MenuItemRec *item = (*menu)->firstItem; item; item = item->next, n++)
        Measure(menu, item);
    _SetPort(saved);
    // The layout comes last, because it stacks the heights and widths the loop has just stored.
    CalcMenuSize(menu);
}

void TeloCalcMenuSizeWithFont(MenuHandle menu, int16_t font, int16_t style, int16_t size)
{
    if (!menu || !*menu)
        return;
    GrafPtr saved = TeloSetPortTemporaire();
    TextFont(font);
    TextFace(style);
    TextSize(size);
    int16_t n = 1;
    for (MenuItemRec *item = (*menu)->firstItem; item; item = item->next, n++)
        Measure(menu, item);
    _SetPort(saved);
    CalcMenuSize(menu);
}

void TeloRecalcAllMenuItems(void)
{
    if (!MenuList || !*MenuList)
        return;
    const MenuListHeader *list = (const MenuListHeader *)*MenuList;
    const int32_t count = list->barCount + list->hierCount;
    for (int32_t i = 0; i < count; i++) {
        // The list pointer is read again from its handle on each pass, so a block moved while a
        // menu was being measured is not read through an old pointer.
        list = (const MenuListHeader *)*MenuList;
        MenuHandle m = list->entries[i].menu;
        if (m && *m)
            TeloCalculeLargeurToutItemMenu(m);
    }
}

// Walks the items once, collecting a column until the next item would pass the limit, then either
// pretends the pane starts higher or closes the column. The items must have been measured before.
void TeloCalcMenuSize(MenuHandle menu, int16_t top)
{
    if (!menu || !*menu)
        return;
    MenuPtr m = *menu;
    // An empty menu still gets the 4 pixel frame as its height, with no width.
    if (!m->firstItem) {
        m->menuWidth = 0;
        m->menuHeight = kMenuFrame;
        return;
    }
    const int32_t bar = TeloGetThemeMenuBarHeight();
    // Without a screen to fit (no display yet) the menu stays one column.
    const Rect *screen = TeloGetMainScreenBound();
    const int32_t limit = screen->bottom > screen->top ? ScreenBottomLimit(kScreenBottomGap) : INT32_MAX;
    int32_t y = top;
    int32_t columnLeft = 0, columnHeight = 0, columnWidth = 0, tallest = 0;
    MenuItemRec *columnStart = m->firstItem;
    for (MenuItemRec *item = m->firstItem; item; item = item->next) {
        const int32_t h = item->height;
        // The columnHeight test lets a column take at least one item, so an item taller than the
        // screen cannot cause endless empty columns.
        if (columnHeight > 0 && y + columnHeight + h + bar >= limit) {
            // While there is room above, the assumed top rises by one item instead of breaking the
            // column. With a bar of 20, a limit of 100 and items of 16, a top of 60 goes to 44 and
            // then 28; 28 is not above 36, so the next overflow starts a new column. Only the
            // local y changes, and the item rectangles still count from 0.
            if (y > bar + h) {
                y -= h;
            } else {
                PlaceColumn(columnStart, item, (int16_t)columnLeft, (int16_t)columnWidth);
                if (columnHeight > tallest)
                    tallest = columnHeight;
                columnLeft += columnWidth + kColumnGap;
                columnStart = item;
                columnHeight = columnWidth = 0;
            }
        }
        columnHeight += h;
        if (item->width > columnWidth)
            columnWidth = item->width;
    }
    // The last column is still open when the loop ends, so it is placed here and its height
    // compared too.
    PlaceColumn(columnStart, nullptr, (int16_t)columnLeft, (int16_t)columnWidth);
    if (columnHeight > tallest)
        tallest = columnHeight;
    int32_t width = columnLeft + columnWidth;
    const int16_t screensRight = TeloGetScreensBound()->right;
    // A right edge of zero means no known screen, and the width is then left alone.
    if (screensRight > 0 && width > screensRight)
        width = screensRight;
    m->menuWidth = (uint16_t)width;
    m->menuHeight = (uint16_t)(tallest + kMenuFrame);
}

void VectDrawMenuPaneItem(const Rect *r, int16_t, Boolean, uintptr_t userData)
{
    const MenuItemRec *item = (const MenuItemRec *)userData;
    if (!r || !item || !qd.thePort)
        return;
    if (IsSeparator(item)) {
        DrawThemeMenuSeparator(r);
        return;
    }
    if (!HasText(item))
        return;
    // The face is saved after the separator and empty-text returns, so those leave the port
    // untouched; every path from here reaches the restore at the end.
    const int16_t face = qd.thePort->txFace;
    TextFace((int16_t)(item->style & ~kUnderlineFace));
    TeloFontInfo info = {0, 0, 0, 0};
    GetFontInfo(&info);
    const int16_t height = (int16_t)(r->bottom - r->top);
    // Centres the text line in the item: top 0, height 18, ascent 11 and descent 3 give 11 + (18 -
    // 14) / 2 = 13.
    const int16_t baseline =
        (int16_t)lroundf(r->top + info.ascent + (height - info.ascent - info.descent) / 2);
    const bool rtl = TeloIsRightToLeft() != 0;
    int16_t x = (int16_t)(r->left + kTextInset);
    if (item->image && item->image->offscreen) {
        const Rect src = item->image->offscreen->portRect;
        const int16_t w = (int16_t)(src.right - src.left), h = (int16_t)(src.bottom - src.top);
        const int16_t left = rtl ? (int16_t)(r->right - kTextInset - w) : x;
        Rect dst = {(int16_t)(r->top + (height - h) / 2), left, 0, (int16_t)(left + w)};
        // The destination has the image's own width and height, so the copy is not scaled.
        dst.bottom = (int16_t)(dst.top + h);
        OffscreenCopyBits(item->image->offscreen, &src, &dst, 0);
        if (!rtl)
            x = (int16_t)(x + w);
    } else if (item->icon) {
        int16_t w = kSmallIconSide, h = kSmallIconSide;
        // Small-icon keys keep the fixed 16 by 16 size, matching what Measure allowed for them.
        if (!SmallIconKey(item->cmdKey))
            TeloGetItemIconSize(item->icon, &w, &h);
        const int16_t left = rtl ? (int16_t)(r->right - kTextInset - w) : x;
        Rect dst = {(int16_t)(r->top + (height - h) / 2), left, 0, (int16_t)(left + w)};
        dst.bottom = (int16_t)(dst.top + h);
        // Item icon numbers are stored less 256, so icon 5 is resource 261.
        TeloPlotColoredIcon(&dst, (int16_t)(item->icon + kIconResourceBase), item->enabled != 0);
        if (!rtl)
            x = (int16_t)(x + w);
    }
    if (rtl) {
        const float w = Width(item->text, 0, (int32_t)strlen(item->text));
        _MoveTo((int16_t)(r->right - kTextInset - lroundf(w)), baseline);
        Run(item->text, 0, (int32_t)strlen(item->text));
    } else {
        _MoveTo(x, baseline);
        DrawItemText(item);
    }
    int16_t labelLeft = 0, labelWidth = 0;
    // The label stands at the end opposite the text: with a right edge of 200 and a label 40 wide
    // it starts at 158. Its position and width are kept for the check mark below.
    if (LabelledKey(item->cmdKey)) {
        char label[kShortcutTextBytes];
        TeloShortcutText(item, label);
        const int32_t n = (int32_t)strlen(label);
        labelWidth = (int16_t)lroundf(Width(label, 0, n));
        labelLeft = rtl ? (int16_t)(r->left + kTextInset) : (int16_t)(r->right - kTextInset - labelWidth);
        _MoveTo(labelLeft, baseline);
        Run(label, 0, n);
    }
    if (item->mark == kMenuCheckMark && item->cmdKey != kMenuHierarchicalKey) {
        // The mark sits in the item's free end, away from the text; an item
        // with a shortcut has it just before the shortcut.
        const int16_t side = (int16_t)(info.ascent > 6 ? info.ascent - 2 : 6);
        // Without a shortcut the mark uses the space kItemExtra added in measuring: a right edge
        // of 200 puts it at 182. With a label at 158 and a side of 10 it goes to 142.
        int16_t left = rtl ? (int16_t)(r->left + kTextInset) : (int16_t)(r->right - kItemExtra + 4);
        if (LabelledKey(item->cmdKey))
            left = rtl ? (int16_t)(labelLeft + labelWidth + 6) : (int16_t)(labelLeft - side - 6);
        DrawCheck(left, (int16_t)(baseline - side), side);
    }
    TextFace(face);
}

void TeloDrawMenuItemState(MenuHandle menu, int16_t n, int16_t state)
{
    MenuItemRec *item = telo_localise_item_menu(menu, n);
    if (item && qd.thePort)
        DrawItem(menu, n, item, (uint16_t)state);
}

// One entry for four messages. Drawing and choosing use the rectangles left by the last layout,
// while the size and pop-up messages make a new layout themselves.
void TeloVectMenuPane(int16_t message, MenuHandle menu, Rect *rect, Point hit, int16_t *whichItem)
{
    if (!menu || !*menu)
        return;
    switch (message) {
    case mDrawMsg: {
        if (!qd.thePort)
            return;
        const Rect port = PortRect();
        // The background goes first because it would cover the items. Items without text are
        // skipped but still counted, so n stays the real item number.
        DrawThemeMenuBackground(&port, 0);
        int16_t separator = 2;
        GetThemeMenuSeparatorHeight(&separator);
        int16_t n = 1;
        for (MenuItemRec *item = (*menu)->firstItem; item; item = item->next, n++) {
            if (HasText(item))
                DrawItem(menu, n, item, kItemStateNormal);
            MenuItemRec *next = item->next;
            // A next item further right and above this one's bottom starts a new column. If it
            // starts at 102 and the separator is 2 wide, the strip runs from 100 to 102 over the
            // full pane height.
            if (next && next->itemRect.left > item->itemRect.left && next->itemRect.top < item->itemRect.bottom) {
                const Rect strip = {port.top, (int16_t)(next->itemRect.left - separator), port.bottom,
                                    next->itemRect.left};
                DrawThemeMenuSeparator(&strip);
            }
        }
        return;
    }
    case mChooseMsg: {
        // The tracking passes the point in the pane's own coordinates.
        MenuDisable = 0;
        int16_t chosen = 0, n = 1;
        for (MenuItemRec *item = (*menu)->firstItem; item; item = item->next, n++) {
            if (!_PtInRect(hit, &item->itemRect))
                continue;
            // Recorded even for a disabled item, with the menu ID in the high word: menu 129, item
            // 3 gives 0x00810003. The uint16_t casts keep a negative number from spreading its
            // sign into the other half.
            MenuDisable = ((uint32_t)(uint16_t)(*menu)->menuID << 16) | (uint16_t)n;
            if (HasText(item) && !IsSeparator(item) && item->enabled && ((*menu)->enableFlags & 1)) {
                chosen = n;
                break;
            }
        }
        // Nothing is redrawn while the choice stays the same, so tracking can call this repeatedly
        // without flicker.
        if (!whichItem || chosen == *whichItem)
            return;
        // The old item goes back to normal before the new one is highlighted; moving onto a
        // disabled item or off the items only does the first step.
        if (*whichItem > 0)
            TeloDrawMenuItemState(menu, *whichItem, kItemStateNormal);
        *whichItem = chosen;
        if (chosen > 0)
            TeloDrawMenuItemState(menu, chosen, kItemStateSelected);
        return;
    }
    case mSizeMsg:
        TeloCalcMenuSize(menu, hit.v);
        return;
    case mPopUpMsg: {
        // The layout has to come before the placing, which needs the current item's rectangle and
        // the menu's new size.
        TeloCalcMenuSize(menu, hit.v);
        if (!rect)
            return;
        Rect screen;
        TeloGetCurScreenBound(hit.h, hit.v, &screen);
        const int16_t w = (int16_t)(*menu)->menuWidth, h = (int16_t)(*menu)->menuHeight;
        MenuItemRec *current = whichItem ? telo_localise_item_menu(menu, *whichItem) : nullptr;
        // With no current item the pane's top left corner goes exactly on the point, without the
        // screen corrections below.
        if (!current) {
            *rect = Rect{hit.v, hit.h, (int16_t)(hit.v + h), (int16_t)(hit.h + w)};
            return;
        }
        const Rect &ir = current->itemRect;
        Rect r;
        // An item from 32 to 48 has its centre at 40, so a point at 300 puts the pane's top at
        // 260.
        r.top = (int16_t)(hit.v - (ir.top + ir.bottom) / 2);
        r.left = (int16_t)(hit.h - (ir.left + ir.right) / 2);
        r.bottom = (int16_t)(r.top + h);
        r.right = (int16_t)(r.left + w);
        const int16_t bottomLimit = ScreenBottomLimit(kScreenBottomGap);
        // The test and the move use different gaps: on a 1080 screen without margins, a pane
        // reaching below 1076 is moved up to end at 1074.
        if (r.bottom > bottomLimit)
            _OffsetRect(&r, 0, (int16_t)(ScreenBottomLimit(kPopUpBottomGap) - r.bottom));
        if (r.right + 1 >= screen.right)
            _OffsetRect(&r, (int16_t)(screen.right - kPopUpEdgeGap - r.right), 0);
        const int16_t bar = TeloGetThemeMenuBarHeight();
        // Checked after the bottom, so a pane too tall for the screen keeps its top visible: under
        // a bar of 20, a top of 21 or less becomes 22.
        if (r.top - 1 <= bar)
            _OffsetRect(&r, 0, (int16_t)(bar + kPopUpEdgeGap - r.top));
        if (r.left - 1 <= screen.left)
            _OffsetRect(&r, (int16_t)(kPopUpEdgeGap - r.left), 0);
        *rect = r;
        return;
    }
    default:
        return;
    }
}

void TeloSupprimeUnicodeSpecialChars(uint16_t *text, int32_t length)
{
    // Works in place and keeps the length, so a tab or line break turns into one space. A null
    // text or a length of zero or less does nothing.
    for (int32_t i = 0; text && i < length; i++)
        if (text[i] < 32)
            text[i] = ' ';
}

} // extern "C"
