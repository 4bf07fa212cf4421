// Menu items: inserting items from text with metacharacters at the front
// ('/' key, '<' style, '^' icon, '!' mark, '(' disabled, '\' quotes the
// next one) and ';' between items, texts in UTF-8, the system encoding or
// string objects, enable state, marks, icons, shared offscreen images,
// styles, keyboard equivalents and item rectangles. Item numbers count
// from 1; null menus and missing items are ignored as each call says.
// Main thread only; the list of shared images has no lock.
#pragma once

#include "Menus.h"
#include "OffscreenPixels.h"

extern "C" {

// One shared copy of an item image ('shof'); items showing images of
// identical content share one.
struct SharedOffscreenRec {
    Offscreen *offscreen;
    uint64_t digest;
    uint32_t refCount;
    SharedOffscreenRec *previous;
    SharedOffscreenRec *next;
};

// Inserting. afterItem counts as unsigned: -1 and anything past the last
// item append.
OSStatus telo_insert_items_menu(MenuHandle menu, const struct TeloCFString *string, int16_t afterItem);
void InsMenuItem(MenuHandle menu, const char *text, int16_t afterItem);
void InsMenuItemUTF(MenuHandle menu, const char *text, int16_t afterItem);
OSStatus InsertMenuItemTextWithCFString(MenuHandle menu, const struct TeloCFString *string, int16_t afterItem);
void _AppendMenu(MenuHandle menu, const char *text);
void AppendMenuItemUTF(MenuHandle menu, const char *text);
void AddResMenu(MenuHandle menu, ResType type);
// The names of the resources of that type in every open file after item
// afterItem (later names first); for 'FONT' the installed fonts follow.
void InsertResMenu(MenuHandle menu, ResType type, int16_t afterItem);

// Texts.
OSStatus SetMenuItemTextWithCFString(MenuHandle menu, int16_t item, const struct TeloCFString *string);
void SetItem(MenuHandle menu, int16_t item, const char *text);
void SetItemUTF(MenuHandle menu, int16_t item, const char *text);
// buffer holds kMenuTextBytes.
void GetItem(MenuHandle menu, int16_t item, char *buffer);
void GetItemUTF(MenuHandle menu, int16_t item, char *buffer);
OSStatus CopyMenuItemTextAsCFString(MenuHandle menu, int16_t item, const struct TeloCFString **out);

void DelMenuItem(MenuHandle menu, int16_t item);

// Enable state; item 0 is the whole menu.
void EnableItem(MenuHandle menu, int16_t item);
void DisableItem(MenuHandle menu, int16_t item);

// Marks, icons, images, styles, keys.
void CheckItem(MenuHandle menu, int16_t item, Boolean on);
void SetItemMark(MenuHandle menu, int16_t item, char mark);
void GetItemMark(MenuHandle menu, int16_t item, int16_t *out);
void SetItemIcon(MenuHandle menu, int16_t item, int16_t icon);
void GetItemIcon(MenuHandle menu, int16_t item, int16_t *out);
void TeloGetItemIconSize(int16_t icon, int16_t *width, int16_t *height);
void SetItemOffscreen(MenuHandle menu, int16_t item, Offscreen *offscreen);
Offscreen *GetItemOffscreen(MenuHandle menu, int16_t item);
void SetItemStyle(MenuHandle menu, int16_t item, uint8_t style);
void GetItemStyle(MenuHandle menu, int16_t item, uint8_t *out);
void SetItemCmd(MenuHandle menu, int16_t item, char key);
void GetItemCmd(MenuHandle menu, int16_t item, int16_t *out);
// 0 when it changed them; -50 for a missing item or unchanged modifiers.
OSStatus SetMenuItemModifiers(MenuHandle menu, int16_t item, uint8_t modifiers);
OSStatus GetMenuItemModifiers(MenuHandle menu, int16_t item, uint8_t *out);
void TeloSetMenuItemRect(MenuHandle menu, int16_t item, const Rect *rect);

// Shared item images: a new reference to the copy of an offscreen of that
// content (null for null); released when the last reference goes.
SharedOffscreenRec *telo_share_item_image(Offscreen *offscreen);
void telo_release_item_image(SharedOffscreenRec *record);

} // extern "C"
