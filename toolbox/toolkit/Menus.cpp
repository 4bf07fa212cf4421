// Menu records, the resources that build them and the menu list. Menu
// handles are dereferenced afresh after every allocation, since the memory
// layer may move them. The list's entries may be null (a menu of an 'MBAR'
// that failed to load); every walk skips them.
#include "Menus.h"

#include "Accessors.h"
#include "ByteOrder.h"
#include "CursorMouse.h"
#include "Diagnostics.h"
#include "EncodedStrings.h"
#include "EventTargets.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MenuTracking.h"
#include "MenusBar.h"
#include "VectMenu.h"
#include "Resources.h"
#include "StringObjects.h"
#include "WinterSysStubs.h"

#include <cstring>
#include <vector>

namespace {

const OSType kTagMenu = TELO_FOURCC('A', 'm', 'm', '2');
const OSType kTagMenuList = TELO_FOURCC('A', 'm', 'm', '1');
const OSType kTagNewBar = TELO_FOURCC('A', 'm', 'm', '3');
const OSType kTagBarCopy = TELO_FOURCC('A', 'm', 'm', '4');
const ResType kTypeMenu = TELO_FOURCC('M', 'E', 'N', 'U');
const ResType kTypeMenuBar = TELO_FOURCC('M', 'B', 'A', 'R');
const size_t kMenuEnableFlagsOffset = 10;
const size_t kMenuTitleOffset = 14;
// Items beyond this number have no bit of their own in the stored flags.
const int kMenuFlagItems = 31;
// A first title starting with this byte is moved to the right end of the bar.
const uint8_t kHelpTitleByte = 0x14;

MenuListHeader *List(Handle h) { return (MenuListHeader *)*h; }
int32_t EntryCount(Handle h) { return h && *h ? List(h)->barCount + List(h)->hierCount : 0; }
Size ListBytes(int32_t entries) { return (Size)(kMenuListHeaderSize + entries * (int32_t)sizeof(MenuListEntry)); }

// Cuts UTF-8 text to at most max bytes (the NUL included) without
// splitting a character.
void CutUTF8(char *s, size_t max)
{
    size_t n = strlen(s);
    if (n < max)
        return;
    n = max - 1;
    while (n > 0 && ((uint8_t)s[n] & 0xC0) == 0x80)
        n--;
    s[n] = 0;
}

// The same for the system encoding: Shift-JIS lead bytes start two-byte
// characters.
void CutSystem(char *s, size_t max)
{
    size_t n = strlen(s);
    if (n < max)
        return;
    bool twoByte = TeloGetSysCFEncoding() == kCFStringEncodingShiftJIS;
    size_t at = 0;
    while (at < max - 1) {
        uint8_t c = (uint8_t)s[at];
        size_t step = twoByte && ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
        if (at + step > max - 1)
            break;
        at += step;
    }
    s[at] = 0;
}

// The string in the given encoding into a buffer large enough for all of
// it; false when it cannot be converted.
bool StringToBytes(CFStringRef string, CFStringEncoding encoding, std::vector<char> &out)
{
    if (!string || !string->chars)
        return false;
    // Three bytes per UTF-16 unit is the most any encoding here needs.
    out.assign((size_t)string->count * 3 + 4, 0);
    return CFStringGetCString(string, out.data(), (int32_t)out.size(), encoding);
}

void SendSize(MenuHandle menu)
{
    if (menu && *menu && (*menu)->menuProc)
        (*menu)->menuProc(mSizeMsg, menu, nullptr, Point{0, 0}, nullptr);
}

// The list's entries, bar part first; null entries kept.
MenuListEntry *Entries(Handle h) { return List(h)->entries; }

} // namespace

extern "C" {

Handle MenuList = nullptr;

Boolean TeloMenuStringToUTF8(const TeloCFString *string, char *out)
{
    if (!out)
        return false;
    out[0] = 0;
    std::vector<char> bytes;
    if (!StringToBytes(string, kCFStringEncodingUTF8, bytes))
        return false;
    CutUTF8(bytes.data(), kMenuTextBytes);
    strcpy(out, bytes.data());
    return true;
}

Boolean TeloMenuTextToUTF8(const char *text, char *out)
{
    if (!out)
        return false;
    out[0] = 0;
    if (!text)
        return false;
    if (HasUTFMarker(text)) {
        size_t n = strnlen(text + 3, kMenuTextBytes);
        memcpy(out, text + 3, n < kMenuTextBytes ? n : kMenuTextBytes - 1);
        out[n < kMenuTextBytes ? n : kMenuTextBytes - 1] = 0;
        if (n >= kMenuTextBytes) {
            // Room for the cut: look at one byte past the limit.
            std::vector<char> whole(text + 3, text + 3 + kMenuTextBytes);
            whole.push_back(0);
            CutUTF8(whole.data(), kMenuTextBytes);
            strcpy(out, whole.data());
        }
        return true;
    }
    CFStringRef s = CFStringCreateWithCString(nullptr, text, TeloGetSysCFEncoding());
    if (!s)
        return false;
    Boolean ok = TeloMenuStringToUTF8(s, out);
    CFRelease(s);
    return ok;
}

Boolean TeloMenuUTF8ToSystem(const char *text, char *out)
{
    if (!out)
        return false;
    out[0] = 0;
    if (!text)
        return false;
    CFStringRef s = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    if (!s)
        return false;
    std::vector<char> bytes;
    bool ok = StringToBytes(s, TeloGetSysCFEncoding(), bytes);
    CFRelease(s);
    if (!ok)
        return false;
    CutSystem(bytes.data(), kMenuTextBytes);
    strcpy(out, bytes.data());
    return true;
}

void InitMenus(void)
{
    Handle list = NewHandleMemClear(kMenuListHeaderSize, kTagMenuList);
    if (list)
        MenuList = list;
}

void InitProcMenus(void) {}

MenuItemRec *telo_localise_item_menu(MenuHandle menu, int16_t n)
{
    if (!menu || !*menu || n <= 0)
        return nullptr;
    MenuItemRec *item = (*menu)->firstItem;
    for (int16_t i = 1; item && i < n; i++)
        item = item->next;
    return item;
}

MenuHandle NewMenu(int16_t menuID, const char *title)
{
    MenuHandle menu = (MenuHandle)NewHandleMemClear(sizeof(MenuRecord), kTagMenu);
    if (!menu)
        return nullptr;
    Collection target = NewCollection();
    if (!target) {
        DisposeHandleMem((Handle)menu);
        return nullptr;
    }
    MenuPtr m = *menu;
    m->menuID = menuID;
    m->enableFlags = 0xFFFFFFFFu;
    m->mnemonicPos = -1;
    m->menuProc = TeloVectMenuPane;
    m->eventTarget = target;
    SetMenuTitle(menu, title);
    return menu;
}

MenuHandle _GetMenu(int16_t resourceID)
{
    Handle res = GetResource(kTypeMenu, resourceID);
    if (!res || !*res)
        return nullptr;
    Size total = GetTailleHandle(res);
    if (total < (Size)kMenuTitleOffset + 1) {
        TeloErreur("MENU %d is too short", resourceID);
        ReleaseResource(res);
        return nullptr;
    }
    const uint8_t *p = (const uint8_t *)*res;
    uint32_t flags = BE32(p + kMenuEnableFlagsOffset);
    size_t titleLength = p[kMenuTitleOffset];
    if ((Size)(kMenuTitleOffset + 1 + titleLength) > total)
        titleLength = (size_t)(total - kMenuTitleOffset - 1);
    char title[kMenuTextBytes];
    memcpy(title, p + kMenuTitleOffset + 1, titleLength);
    title[titleLength] = 0;
    MenuHandle menu = NewMenu(resourceID, title);
    if (!menu) {
        ReleaseResource(res);
        return nullptr;
    }
    // The items: a length byte, the text, then icon, key, mark and style.
    Size at = (Size)(kMenuTitleOffset + 1 + titleLength);
    for (int16_t k = 1; at < total; k++) {
        p = (const uint8_t *)*res;
        size_t length = p[at];
        if (length == 0 || at + 1 + (Size)length + 4 > total)
            break;
        char text[kMenuTextBytes];
        memcpy(text, p + at + 1, length);
        text[length] = 0;
        const uint8_t *attributes = p + at + 1 + length;
        uint8_t icon = attributes[0], key = attributes[1], mark = attributes[2], style = attributes[3];
        at += 1 + (Size)length + 4;
        InsMenuItem(menu, text, CountMItems(menu));
        SetItemStyle(menu, k, style);
        SetItemIcon(menu, k, icon);
        SetItemMark(menu, k, (char)mark);
        SetItemCmd(menu, k, (char)key);
    }
    (*menu)->enableFlags = flags;
    for (int16_t n = 1; n <= kMenuFlagItems; n++)
        if (!(flags & (1u << n))) {
            MenuItemRec *item = telo_localise_item_menu(menu, n);
            if (item)
                item->enabled = 0;
        }
    ReleaseResource(res);
    TeloInitRaccMenu(menu, resourceID);
    SendSize(menu);
    return menu;
}

void DisposeMenu(MenuHandle menu)
{
    if (!menu)
        return;
    if (*menu) {
        while ((*menu)->firstItem)
            DelMenuItem(menu, 1);
        if ((*menu)->eventTarget) {
            DisposeCollection((*menu)->eventTarget);
            (*menu)->eventTarget = nullptr;
            TeloPurgeEventHandledQueue(menu);
        }
    }
    DisposeHandleMem((Handle)menu);
}

Handle GetNewMBar(int16_t mbarID)
{
    Handle res = GetResource(kTypeMenuBar, mbarID);
    if (!res || !*res)
        return nullptr;
    Size total = GetTailleHandle(res);
    int16_t n = total >= 2 ? (int16_t)BE16((const uint8_t *)*res) : 0;
    if (n < 0)
        n = 0;
    if ((Size)(2 + 2 * n) > total)
        n = (int16_t)((total - 2) / 2);
    std::vector<int16_t> ids((size_t)n);
    for (int16_t i = 0; i < n; i++)
        ids[(size_t)i] = (int16_t)BE16((const uint8_t *)*res + 2 + 2 * i);
    ReleaseResource(res);
    Handle list = NewHandleMemClear(ListBytes(n), kTagNewBar);
    if (!list)
        return nullptr;
    List(list)->barCount = n;
    if (n == 0)
        return list;
    MenuHandle first = _GetMenu(ids[0]);
    int16_t from = 0;
    if (first && (uint8_t)(*first)->title[0] == kHelpTitleByte) {
        (*first)->title[0] = '?';
        for (int16_t i = 1; i < n; i++)
            Entries(list)[i - 1].menu = _GetMenu(ids[(size_t)i]);
        Entries(list)[n - 1].menu = first;
        return list;
    }
    Entries(list)[from].menu = first;
    for (int16_t i = 1; i < n; i++)
        Entries(list)[i].menu = _GetMenu(ids[(size_t)i]);
    return list;
}

void SetMenuBar(Handle list)
{
    if (!list || !*list)
        return;
    if (!MenuList) {
        TeloErreur("InitMenus() est manquant dans les ints du programme");
        return;
    }
    TeloClearMemCodeErreur();
    for (int32_t i = EntryCount(MenuList) - 1; i >= 0; i--) {
        MenuHandle m = Entries(MenuList)[i].menu;
        if (m)
            DisposeMenu(m);
    }
    Size size = GetTailleHandle(list);
    RetailleHandle(MenuList, size);
    if (GetTailleHandle(MenuList) != size) {
        // The old menus are gone: the list must not name them any more.
        RetailleHandle(MenuList, kMenuListHeaderSize);
        if (*MenuList)
            memset(*MenuList, 0, kMenuListHeaderSize);
        return;
    }
    memcpy(*MenuList, *list, (size_t)size);
}

Handle GetMenuBar(void)
{
    if (!MenuList)
        return nullptr;
    Handle copy = NewHandleMem(GetTailleHandle(MenuList), kTagBarCopy);
    if (!copy)
        return nullptr;
    memcpy(*copy, *MenuList, (size_t)GetTailleHandle(MenuList));
    return copy;
}

void ClearMenuBar(void)
{
    if (!MenuList || !*MenuList)
        return;
    List(MenuList)->barCount = 0;
    List(MenuList)->hierCount = 0;
    RetailleHandle(MenuList, kMenuListHeaderSize);
}

void _InsertMenu(MenuHandle menu, int16_t beforeID)
{
    if (!menu || !*menu || !MenuList || !*MenuList)
        return;
    int32_t count = EntryCount(MenuList);
    for (int32_t i = 0; i < count; i++) {
        MenuHandle m = Entries(MenuList)[i].menu;
        if (m && *m && (*m)->menuID == (*menu)->menuID)
            return;
    }
    RetailleHandle(MenuList, ListBytes(count + 1));
    if (GetTailleHandle(MenuList) < ListBytes(count + 1))
        return;
    MenuListHeader *h = List(MenuList);
    int32_t at;
    if (beforeID == -1) {
        (*menu)->hierarchical = 1;
        at = count;
        h->hierCount++;
    } else {
        (*menu)->hierarchical = 0;
        at = h->barCount;
        if (beforeID != 0)
            for (int32_t i = 0; i < h->barCount; i++) {
                MenuHandle m = h->entries[i].menu;
                if (m && *m && (*m)->menuID == beforeID)
                    at = i;
            }
        memmove(&h->entries[at + 1], &h->entries[at], (size_t)(count - at) * sizeof(MenuListEntry));
        h->barCount++;
    }
    h->entries[at].menu = menu;
    h->entries[at].reserved = 0;
}

void _DeleteMenu(int16_t menuID)
{
    if (!MenuList || !*MenuList)
        return;
    int32_t count = EntryCount(MenuList);
    MenuListHeader *h = List(MenuList);
    for (int32_t i = 0; i < count; i++) {
        MenuHandle m = h->entries[i].menu;
        if (!m || !*m || (*m)->menuID != menuID)
            continue;
        memmove(&h->entries[i], &h->entries[i + 1], (size_t)(count - i - 1) * sizeof(MenuListEntry));
        if (i < h->barCount)
            h->barCount--;
        else
            h->hierCount--;
        RetailleHandle(MenuList, ListBytes(count - 1));
        return;
    }
}

MenuHandle GetMHandle(int16_t menuID)
{
    int32_t count = EntryCount(MenuList);
    for (int32_t i = 0; i < count; i++) {
        MenuHandle m = Entries(MenuList)[i].menu;
        if (m && *m && (*m)->menuID == menuID)
            return m;
    }
    return nullptr;
}

void _DrawMenuBar(void)
{
    TeloDrawMenuBar();
    SystemDependantUpdateMenus();
    (void)Button(); // lets the platform take its pending events once
}

void InvalMenuBar(void) { _DrawMenuBar(); }

void CalcMenuSize(MenuHandle menu) { SendSize(menu); }

int16_t CountMItems(MenuHandle menu)
{
    if (!menu || !*menu)
        return 0;
    int16_t n = 0;
    for (MenuItemRec *item = (*menu)->firstItem; item; item = item->next)
        n++;
    return n;
}

void TeloSetDrawAddMenu(MenuHandle menu, TeloMenuAddDrawProcPtr procedure)
{
    if (menu && *menu)
        (*menu)->addDrawProc = procedure;
}

} // extern "C"
