// The Menu Manager's records and the menu bar: menus in relocatable
// handles with a singly linked list of items, built from arguments, 'MENU'
// and 'MBAR' resources, and the global menu list naming the bar's menus
// left to right followed by the hierarchical menus. Whoever creates a menu
// owns it; the list never frees a menu except in SetMenuBar. All text in
// menus is UTF-8. Main thread only; no locks.
#pragma once

#include "Collections.h"
#include "QuickDraw.h"

extern "C" {

struct MenuRecord;
typedef MenuRecord *MenuPtr;
typedef MenuPtr *MenuHandle;
typedef MenuHandle MenuRef;
struct SharedOffscreenRec;

// Menu definition messages.
enum {
    mDrawMsg = 0,
    mChooseMsg = 1,
    mSizeMsg = 2,
    mPopUpMsg = 3
};

typedef void (*MenuDefProcPtr)(int16_t message, MenuHandle menu, Rect *rect, Point hit, int16_t *item);
// Called after each item is drawn (item number and rectangle) and, with
// item -1 and the measured size, when an item is measured; the answer then
// widens the item.
typedef int16_t (*TeloMenuAddDrawProcPtr)(MenuHandle menu, int16_t item, const Rect *rect);

// Command key that makes an item open the submenu whose id is its mark.
enum { kMenuHierarchicalKey = 0x1B };
// The check mark.
enum { kMenuCheckMark = 0x12 };
// Modifier bits of a keyboard equivalent.
enum {
    kMenuShiftModifier = 1,
    kMenuOptionModifier = 2,
    kMenuControlModifier = 4,
    kMenuNoCommandModifier = 8
};

// One item ('amm1'), cleared when made.
struct MenuItemRec {
    char *text;              // UTF-8 in its own block ('amm2'); null until set; "-" a separator
    uint8_t icon;            // 0 none; else resource id icon + 256
    SharedOffscreenRec *image;
    uint8_t cmdKey;          // 0 none; kMenuHierarchicalKey: the mark is a submenu id
    uint8_t modifiers;       // kMenu...Modifier bits
    uint8_t mark;
    uint8_t style;           // 1 bold, 2 italic, 4 underline, 8 outline, 16 shadow
    int16_t submenuID;
    int16_t width;
    int16_t height;
    Rect itemRect;
    uint8_t enabled;
    int16_t mnemonicPos;     // -1 none
    uint8_t mnemonicLetter;
    uint8_t fontMark;        // 0, or 14/15 for installed fonts (32 pixels wider)
    MenuItemRec *next;
};

// Title bytes, the terminating NUL included.
enum { kMenuTextBytes = 256 };

// One menu ('Amm2'), cleared when made.
struct MenuRecord {
    int16_t menuID;          // negative ids belong to the system menu
    uint16_t menuWidth;      // set by the definition's size message
    uint16_t menuHeight;
    MenuDefProcPtr menuProc;
    TeloMenuAddDrawProcPtr addDrawProc;
    Collection eventTarget;
    int16_t font;
    int16_t size;
    uint32_t enableFlags;    // bit 0: the whole menu
    char title[kMenuTextBytes];
    MenuItemRec *firstItem;
    uint8_t hierarchical;    // 1 among the hierarchical menus, 0 in the bar
    Rect titleRect;          // relative to the bar's top-left corner
    int16_t mnemonicPos;     // -1 none
    uint8_t mnemonicLetter;
    void *paneWindow;        // while pulled down
};

// The menu list ('Amm1'; 'Amm3' from GetNewMBar, 'Amm4' from GetMenuBar):
// the two counts, then the bar menus left to right and the hierarchical
// menus. An entry may hold null; every walk skips it.
#pragma pack(push, 2)
struct MenuListEntry {
    MenuHandle menu;
    uint16_t reserved;       // zero when made; moves with the entry
};
struct MenuListHeader {
    int16_t barCount;
    int16_t hierCount;
    MenuListEntry entries[1];
};
#pragma pack(pop)
static_assert(sizeof(MenuListEntry) == 10, "a list entry is a handle and a word");
enum { kMenuListHeaderSize = 4 };

extern Handle MenuList;

void InitMenus(void);
void InitProcMenus(void);
MenuHandle NewMenu(int16_t menuID, const char *title);
MenuHandle _GetMenu(int16_t resourceID);
void DisposeMenu(MenuHandle menu);
Handle GetNewMBar(int16_t mbarID);
void SetMenuBar(Handle list);
Handle GetMenuBar(void);
void ClearMenuBar(void);
void _InsertMenu(MenuHandle menu, int16_t beforeID);
void _DeleteMenu(int16_t menuID);
MenuHandle GetMHandle(int16_t menuID);
void _DrawMenuBar(void);
void InvalMenuBar(void);
void CalcMenuSize(MenuHandle menu);
int16_t CountMItems(MenuHandle menu);
void TeloSetDrawAddMenu(MenuHandle menu, TeloMenuAddDrawProcPtr procedure);

// Item n (from 1) of a menu; null for 0, a null menu or past the last.
MenuItemRec *telo_localise_item_menu(MenuHandle menu, int16_t n);

// Text conversions into menu records: out receives UTF-8 cut at a
// character boundary within kMenuTextBytes (NUL included). The 8-bit form
// takes text after the UTF-8 byte-order mark as UTF-8, else as the system
// encoding. False, with out empty, when the text cannot be converted.
Boolean TeloMenuTextToUTF8(const char *text, char *out);
Boolean TeloMenuStringToUTF8(const struct TeloCFString *string, char *out);
// UTF-8 into the system encoding, cut at a character boundary within
// kMenuTextBytes; false, with out empty, when it cannot be converted.
Boolean TeloMenuUTF8ToSystem(const char *text, char *out);

} // extern "C"
