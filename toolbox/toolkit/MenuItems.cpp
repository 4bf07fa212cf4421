// Menu items. Every text reaching an item is UTF-8 cut at a character
// boundary within 255 bytes; metacharacters are read only at the front of
// a text. A change of one attribute recomputes only that item's size and
// only when the value changed; texts, insertions and deletions resize the
// whole menu.
#include "MenuItems.h"

#include "Digests.h"
#include "FontRegistry.h"
#include "Icons.h"
#include "Memory.h"
#include "VectMenu.h"
#include "Offscreen.h"
#include "Resources.h"
#include "StringObjects.h"
#include "WinterSysConsole.h"

#include <cstring>
#include <string>

namespace {

const OSType kTagItem = TELO_FOURCC('a', 'm', 'm', '1');
const OSType kTagItemText = TELO_FOURCC('a', 'm', 'm', '2');
const OSType kTagSharedImage = TELO_FOURCC('s', 'h', 'o', 'f');
const ResType kTypeFont = TELO_FOURCC('F', 'O', 'N', 'T');
// The icon number kept in an item is an offset from this base, so icon 1 is looked up as resource
// 257.
const int16_t kIconResourceBase = 256;
const int16_t kDefaultIconSide = 32;
// InsertionPoint cuts any position past the last item down to the item count, so this large number
// simply means append.
const int16_t kAppendAfter = 9999;
// The marks of font items by the registry kind of their font.
const uint8_t kFontMarkKind1 = 14, kFontMarkKind2 = 15;

// Ends of one doubly linked list of image records, shared by all menus. Both are null when the
// list is empty, and both name the same record when it holds one.
SharedOffscreenRec *sFirstImage = nullptr;
SharedOffscreenRec *sLastImage = nullptr;

// Bytes of the UTF-8 character starting with c.
size_t CharLength(uint8_t c)
{
    // The lead byte alone decides: 0xE2 gives 3. ASCII and continuation bytes (0x80 to 0xBF) count
    // as 1, so the caller's step forward is at least one byte.
    if (c >= 0xF0)
        return 4;
    if (c >= 0xE0)
        return 3;
    if (c >= 0xC0)
        return 2;
    return 1;
}

// Sets one attribute byte and recomputes the item's size when it changed.
void SetAttribute(MenuHandle menu, int16_t n, uint8_t MenuItemRec::*field, uint8_t value)
{
    // The field arrives as a pointer to member, so marks, icons, styles, keys and modifiers share
    // this one path. A missing item is ignored.
    MenuItemRec *item = telo_localise_item_menu(menu, n);
    if (!item || item->*field == value)
        return;
    item->*field = value;
    TeloCalculeAireItem(menu, n);
}

// Stores text as the item's own copy; the old text stays when memory is short.
void StoreText(MenuHandle menu, int16_t n, const char *text)
{
    MenuItemRec *item = telo_localise_item_menu(menu, n);
    if (!item || (item->text && strcmp(item->text, text) == 0))
        return;
    size_t length = strlen(text);
    // The copy is made before the old text is freed, so a failed allocation changes nothing, and a
    // text pointing into the old one is still readable when it is copied.
    Ptr copy = NewPtrMem((Size)length + 1, kTagItemText);
    if (!copy)
        return;
    memcpy(copy, text, length + 1);
    if (item->text)
        DisposePtrMem(item->text);
    item->text = copy;
    TeloCalculeAireItem(menu, n);
}

// The text rule on UTF-8: metacharacters at the front set attributes, the
// rest becomes the item's text.
OSStatus SetTextUTF8(MenuHandle menu, int16_t n, const char *utf8)
{
    // Attributes are applied as they are met and s ends at the text proper. "/Q^1Quit" sets key
    // 'Q', then icon 1, and stores "Quit". Attributes the text does not mention keep their earlier
    // values, so a new text alone does not enable a disabled item.
    const char *s = utf8;
    for (;;) {
        char c = s[0];
        // '(' stands alone, while the other metacharacters take the character after them as their
        // value.
        if (c == '(') {
            DisableItem(menu, n);
            s++;
            continue;
        }
        if (c != '/' && c != '<' && c != '^' && c != '!')
            break;
        uint8_t value = (uint8_t)s[1];
        // A metacharacter at the very end has no value: it is dropped, s stops on the terminator
        // and the stored text is empty.
        if (value == 0) {
            s += 1;
            break;
        }
        // Skips the metacharacter and its whole value, so a three-byte character moves s by 4 and
        // none of its bytes reach the text. This relies on the text ending at a character
        // boundary.
        s += 1 + CharLength(value);
        if (c == '/') {
            SetItemCmd(menu, n, (char)value);
        } else if (c == '^') {
            // The digit becomes a number by its distance from '0': '1' gives 1, and the character
            // after '9', ':', gives 10.
            SetItemIcon(menu, n, (int16_t)(uint8_t)(value - '0'));
        } else if (c == '!') {
            SetItemMark(menu, n, (char)value);
        } else {
            // A letter's place in this string is its style bit: 'B' gives 1, 'I' 2, 'U' 4, 'O' 8
            // and 'S' 16. Any other letter is consumed without effect.
            static const char kLetters[] = "BIUOS";
            const char *at = strchr(kLetters, value);
            if (value && at)
                SetItemStyle(menu, n, (uint8_t)(1u << (at - kLetters)));
        }
    }
    // A backslash ends the loop above because it is no metacharacter. Only this one is removed, so
    // "\(x)" is stored as "(x)" and the item stays enabled.
    if (*s == '\\')
        s++;
    StoreText(menu, n, s);
    CalcMenuSize(menu);
    return 0;
}

// Links a new cleared item after item `after` (0: at the front).
MenuItemRec *LinkNewItem(MenuHandle menu, int16_t after, uint8_t enabled)
{
    // Cleared memory gives the item no text, image, mark or key, so StoreText and DelMenuItem can
    // test those pointers for null from the start.
    MenuItemRec *item = (MenuItemRec *)NewPtrMemClear(sizeof(MenuItemRec), kTagItem);
    if (!item)
        return nullptr;
    item->mnemonicPos = -1;
    item->enabled = enabled;
    // A position with no item would put the new one at the front, so callers first bring `after`
    // into range with InsertionPoint.
    MenuItemRec *previous = after > 0 ? telo_localise_item_menu(menu, after) : nullptr;
    if (previous) {
        item->next = previous->next;
        previous->next = item;
    } else {
        item->next = (*menu)->firstItem;
        (*menu)->firstItem = item;
    }
    return item;
}

// Where new items go and the enabled value they start with.
void InsertionPoint(MenuHandle menu, int16_t afterItem, int16_t *after, uint8_t *enabled)
{
    // An empty menu keeps the defaults: insert at the front, enabled.
    int16_t count = CountMItems(menu);
    *after = 0;
    *enabled = 1;
    if (count == 0)
        return;
    // Read as unsigned, -1 becomes 65535 and is cut to the count; in a menu of 3 items the new one
    // goes after item 3.
    uint16_t wanted = (uint16_t)afterItem;
    if (wanted > (uint16_t)count)
        wanted = (uint16_t)count;
    *after = (int16_t)wanted;
    // The new item takes over the enabled value of the item before it with bit 0 forced on, so it
    // starts enabled even behind a disabled one: 0 gives 1.
    if (wanted > 0)
        *enabled = (uint8_t)(telo_localise_item_menu(menu, *after)->enabled | 1);
}

OSStatus InsertUTF8(MenuHandle menu, const char *utf8, int16_t afterItem)
{
    if (!menu || !*menu)
        return 0;
    int16_t after;
    uint8_t enabled;
    InsertionPoint(menu, afterItem, &after, &enabled);
    // Only a text that is exactly "-" makes a disabled separator. In "-;Copy" both items start
    // enabled.
    bool separator = strcmp(utf8, "-") == 0;
    const char *piece = utf8;
    for (bool first = true;; first = false) {
        const char *end = strchr(piece, ';');
        size_t length = end ? (size_t)(end - piece) : strlen(piece);
        // An empty first piece still makes an item, but a later empty piece ends the insertion:
        // "Cut;" gives one item, and "Cut;;Copy" also stops after Cut.
        if (!first && length == 0)
            break;
        // When memory runs out, the items already linked stay in the menu.
        if (!LinkNewItem(menu, after, separator ? 0 : enabled))
            return -108;
        // After the step, `after` is the new item's own number and also the insertion point for
        // the next piece: "Cut;Copy" after item 2 makes items 3 and 4.
        after++;
        // SetTextUTF8 reads up to a terminator, so the piece needs a copy that ends at the ';'.
        std::string text(piece, length);
        SetTextUTF8(menu, after, text.c_str());
        if (!end)
            break;
        piece = end + 1;
    }
    return 0;
}

// One item holding text exactly as given, no metacharacters read.
MenuItemRec *InsertPlain(MenuHandle menu, const char *utf8, int16_t afterItem)
{
    int16_t after;
    uint8_t enabled;
    InsertionPoint(menu, afterItem, &after, &enabled);
    MenuItemRec *item = LinkNewItem(menu, after, enabled);
    if (!item)
        return nullptr;
    // Goes straight to StoreText rather than SetTextUTF8, which is what keeps metacharacters and
    // ';' in the text. The item linked after `after` has number after + 1.
    StoreText(menu, (int16_t)(after + 1), utf8);
    CalcMenuSize(menu);
    return telo_localise_item_menu(menu, (int16_t)(after + 1));
}

// The digest stands in for a pixel comparison: telo_share_item_image treats equal digests as equal
// images. Anything that changes how an image looks therefore has to be hashed here.
uint64_t ImageDigest(Offscreen *off)
{
    Rect bounds;
    uint32_t rowBytes = 0;
    uint16_t depth = 0;
    Ptr pixels = TeloGetInfoOffscreen(off, &bounds, &rowBytes, &depth);
    TeloHashState *state = TeloHashStart();
    // The geometry goes in with the pixels, so equal bytes laid out with another width or depth
    // give different input.
    TeloHashAddBlock(state, &bounds, sizeof bounds);
    TeloHashAddBlock(state, &rowBytes, sizeof rowBytes);
    TeloHashAddBlock(state, &depth, sizeof depth);
    // Every physical row, so images differing only at a high backing
    // scale do not share.
    int32_t rows = TeloGetPortPhysicalHeight(off);
    if (pixels && rows > 0)
        TeloHashAddBlock(state, pixels, (uint32_t)rows * rowBytes);
    // 8-bit pixels are indexes into a colour table, so the same bytes under two tables are two
    // different images.
    if (depth == 8) {
        // The selector names one of the fixed 8-bit tables.
        int16_t device = off->device;
        TeloHashAddBlock(state, &device, sizeof device);
    }
    uint32_t words[2] = {0, 0};
    TeloHashEnd(state, words, 2);
    // The first word is the low half: words 1 and 2 give 0x0000000200000001.
    return (uint64_t)words[0] | (uint64_t)words[1] << 32;
}

} // namespace

extern "C" {

OSStatus telo_insert_items_menu(MenuHandle menu, const TeloCFString *string, int16_t afterItem)
{
    char utf8[kMenuTextBytes];
    TeloMenuStringToUTF8(string, utf8);
    return InsertUTF8(menu, utf8, afterItem);
}

// A text that cannot be converted inserts nothing.
void InsMenuItem(MenuHandle menu, const char *text, int16_t afterItem)
{
    char utf8[kMenuTextBytes];
    if (!menu || !TeloMenuTextToUTF8(text, utf8))
        return;
    InsertUTF8(menu, utf8, afterItem);
}

void InsMenuItemUTF(MenuHandle menu, const char *text, int16_t afterItem)
{
    if (!menu || !text)
        return;
    // The string object is created for this call only and released below; CFRelease must not be
    // given null.
    CFStringRef s = CarboniseCreateCFStringFromUTF(text);
    telo_insert_items_menu(menu, s, afterItem);
    if (s)
        CFRelease(s);
}

OSStatus InsertMenuItemTextWithCFString(MenuHandle menu, const TeloCFString *string, int16_t afterItem)
{
    return telo_insert_items_menu(menu, string, afterItem);
}

void _AppendMenu(MenuHandle menu, const char *text) { InsMenuItem(menu, text, CountMItems(menu)); }

void AppendMenuItemUTF(MenuHandle menu, const char *text) { InsMenuItemUTF(menu, text, CountMItems(menu)); }

void AddResMenu(MenuHandle menu, ResType type) { InsertResMenu(menu, type, CountMItems(menu)); }

void InsertResMenu(MenuHandle menu, ResType type, int16_t afterItem)
{
    if (!menu || !*menu)
        return;
    for (ResFileRec *f = TeloPremierFichierRessource; f; f = f->next) {
        ResTypeRow *rows = ResRows(f);
        for (int16_t t = 0; rows && t < f->numTypes; t++) {
            if (rows[t].type != type)
                continue;
            Handle h = rows[t].first;
            for (uint16_t i = 0; h && *h && i < rows[t].count; i++) {
                const char *name = ResEntry(h)->name;
                Handle next = ResEntry(h)->next;
                // Resource names go through the metacharacter rules, so a name holding ';' can
                // make several items. Unnamed resources and names starting with '.' are left out.
                // afterItem stays fixed, which is why later names end up above earlier ones.
                if (name && name[0] && name[0] != '.')
                    InsMenuItem(menu, name, afterItem);
                h = next;
            }
            rows = ResRows(f);
        }
    }
    if (type != kTypeFont)
        return;
    // Font names are shown as they are: a name may start with a
    // metacharacter or hold ';'.
    uint16_t fonts = TeloGetNbFonts();
    for (uint16_t i = 0; i < fonts; i++) {
        TeloFontRec *font = TeloGetFontStructFromIndex(i);
        // Fonts with an empty name or one starting with '~' are not listed.
        if (!font || font->name[0] == '~' || !font->name[0])
            continue;
        // TeloStrippeNomFonte edits the name in place, so it works on a local copy and the
        // registry keeps the full name.
        char name[sizeof font->name];
        memcpy(name, font->name, sizeof name);
        name[sizeof name - 1] = 0;
        TeloStrippeNomFonte(name);
        const uint16_t kind = font->decorative;
        // Fonts go to the end of the menu in registry order, whatever afterItem was.
        MenuItemRec *item = InsertPlain(menu, name, kAppendAfter);
        if (!item)
            continue;
        // The registry's kinds 1 and 2 carry a mark, which widens the item.
        item->fontMark = kind == 1 ? kFontMarkKind1 : kind == 2 ? kFontMarkKind2 : 0;
        // InsertPlain measured the item before it had a mark, so item and menu are measured again.
        // The item was appended last, so the item count is its number.
        if (item->fontMark) {
            TeloCalculeAireItem(menu, CountMItems(menu));
            CalcMenuSize(menu);
        }
    }
}

OSStatus SetMenuItemTextWithCFString(MenuHandle menu, int16_t item, const TeloCFString *string)
{
    // Only a null menu is reported as an error; a missing item still gives 0.
    if (!menu)
        return -109;
    char utf8[kMenuTextBytes];
    TeloMenuStringToUTF8(string, utf8);
    return SetTextUTF8(menu, item, utf8);
}

void SetItem(MenuHandle menu, int16_t item, const char *text)
{
    char utf8[kMenuTextBytes];
    if (!menu || !TeloMenuTextToUTF8(text, utf8))
        return;
    SetTextUTF8(menu, item, utf8);
}

void SetItemUTF(MenuHandle menu, int16_t item, const char *text)
{
    if (!menu || !text)
        return;
    CFStringRef s = CarboniseCreateCFStringFromUTF(text);
    SetMenuItemTextWithCFString(menu, item, s);
    if (s)
        CFRelease(s);
}

void GetItem(MenuHandle menu, int16_t item, char *buffer)
{
    if (!buffer)
        return;
    // Cleared first, so a missing item or one without text leaves an empty string rather than old
    // contents.
    buffer[0] = 0;
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    if (it && it->text)
        TeloMenuUTF8ToSystem(it->text, buffer);
}

void GetItemUTF(MenuHandle menu, int16_t item, char *buffer)
{
    if (!buffer)
        return;
    buffer[0] = 0;
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    if (it && it->text) {
        // Stored texts already fit; the copy is bounded all the same.
        strncpy(buffer, it->text, kMenuTextBytes - 1);
        // strncpy writes no terminator when the source fills the whole count, so the last byte is
        // set by hand.
        buffer[kMenuTextBytes - 1] = 0;
    }
}

OSStatus CopyMenuItemTextAsCFString(MenuHandle menu, int16_t item, const TeloCFString **out)
{
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    // The string is new and the caller has to release it. The result is 0 even when the item is
    // missing.
    if (out)
        *out = CarboniseCreateCFStringFromUTF(it && it->text ? it->text : "");
    return 0;
}

void DelMenuItem(MenuHandle menu, int16_t item)
{
    if (!menu || !*menu)
        return;
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    if (it) {
        // The item is unlinked before anything is freed. Later items move down by one number, so
        // deleting items 3 and 4 means deleting item 3 twice.
        if (item == 1)
            (*menu)->firstItem = it->next;
        else
            telo_localise_item_menu(menu, (int16_t)(item - 1))->next = it->next;
        if (it->text)
            DisposePtrMem(it->text);
        // Gives back only this item's reference; the image itself lives on while other items show
        // it.
        telo_release_item_image(it->image);
        DisposePtrMem((Ptr)it);
    }
    CalcMenuSize(menu);
}

void EnableItem(MenuHandle menu, int16_t item)
{
    if (!menu || !*menu || item < 0)
        return;
    // Only bit 0 of the menu's flags changes; the items keep their own states.
    if (item == 0) {
        (*menu)->enableFlags |= 1;
        return;
    }
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    // Only 0 turns into 1 here and only 1 into 0 in DisableItem; any other value is left as it is.
    if (it && it->enabled == 0)
        it->enabled = 1;
}

void DisableItem(MenuHandle menu, int16_t item)
{
    if (!menu || !*menu || item < 0)
        return;
    if (item == 0) {
        (*menu)->enableFlags &= ~1u;
        return;
    }
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    if (it && it->enabled == 1)
        it->enabled = 0;
}

void CheckItem(MenuHandle menu, int16_t item, Boolean on)
{
    // The check is an ordinary mark: checking replaces a mark set with SetItemMark, and unchecking
    // clears whichever mark is there.
    SetAttribute(menu, item, &MenuItemRec::mark, on ? kMenuCheckMark : 0);
}

void SetItemMark(MenuHandle menu, int16_t item, char mark)
{
    // On an item whose key is kMenuHierarchicalKey and whose submenuID is 0, the key search in
    // MenuSelect.cpp reads the mark as the submenu's menu id, so changing it there changes the
    // submenu searched.
    SetAttribute(menu, item, &MenuItemRec::mark, (uint8_t)mark);
}

void GetItemMark(MenuHandle menu, int16_t item, int16_t *out)
{
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    // For a missing item *out is left untouched, as in GetItemStyle and GetItemCmd, so callers
    // should set it beforehand. GetItemIcon and GetMenuItemModifiers write 0 instead.
    if (it && out)
        *out = it->mark;
}

void SetItemIcon(MenuHandle menu, int16_t item, int16_t icon)
{
    // The icon number is kept in one byte, so it has to lie within 0 to 255; 300 would be stored
    // as 44.
    SetAttribute(menu, item, &MenuItemRec::icon, (uint8_t)icon);
}

void GetItemIcon(MenuHandle menu, int16_t item, int16_t *out)
{
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    if (out)
        *out = it ? it->icon : 0;
}

void TeloGetItemIconSize(int16_t icon, int16_t *width, int16_t *height)
{
    // These defaults stand unless a colour icon is found; a plain icon does not change them.
    int16_t w = kDefaultIconSide, h = kDefaultIconSide;
    int16_t id = (int16_t)(icon + kIconResourceBase);
    CIconHandle colour = GetCIcon(id);
    if (colour) {
        // b refers into the icon record, so both sides are computed before the icon is disposed
        // of.
        const Rect &b = (*colour)->iconPMap.bounds;
        w = (int16_t)(b.right - b.left);
        h = (int16_t)(b.bottom - b.top);
        DisposCIcon(colour);
        Handle res = GetResource(TELO_FOURCC('c', 'i', 'c', 'n'), id);
        if (res)
            ReleaseResource(res);
    } else {
        Handle plain = GetIcon(id);
        if (plain) {
            // A resource handle belongs to its resource file until detached; only then may it be
            // freed as ordinary memory.
            DetachResource(plain);
            DisposeHandleMem(plain);
        }
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
}

void SetItemOffscreen(MenuHandle menu, int16_t item, Offscreen *offscreen)
{
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    if (!it) {
        SystemDependantLogConsole("SetItemOffscreen item %d not found", item);
        return;
    }
    // Share the new image before letting go of the old one: they may be one.
    SharedOffscreenRec *image = telo_share_item_image(offscreen);
    telo_release_item_image(it->image);
    // A null offscreen, or a copy that could not be made, leaves the item without an image.
    it->image = image;
    TeloCalculeAireItem(menu, item);
}

Offscreen *GetItemOffscreen(MenuHandle menu, int16_t item)
{
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    // The offscreen still belongs to the shared record: the caller must not close it, and drawing
    // into it would change every item showing it.
    return it && it->image ? it->image->offscreen : nullptr;
}

void SetItemStyle(MenuHandle menu, int16_t item, uint8_t style)
{
    SetAttribute(menu, item, &MenuItemRec::style, style);
}

void GetItemStyle(MenuHandle menu, int16_t item, uint8_t *out)
{
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    if (it && out)
        *out = it->style;
}

void SetItemCmd(MenuHandle menu, int16_t item, char key)
{
    SetAttribute(menu, item, &MenuItemRec::cmdKey, (uint8_t)key);
}

void GetItemCmd(MenuHandle menu, int16_t item, int16_t *out)
{
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    if (it && out)
        *out = it->cmdKey;
}

OSStatus SetMenuItemModifiers(MenuHandle menu, int16_t item, uint8_t modifiers)
{
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    if (!it || it->modifiers == modifiers)
        return -50;
    SetAttribute(menu, item, &MenuItemRec::modifiers, modifiers);
    return 0;
}

OSStatus GetMenuItemModifiers(MenuHandle menu, int16_t item, uint8_t *out)
{
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    if (out)
        *out = it ? it->modifiers : 0;
    return it ? 0 : -50;
}

void TeloSetMenuItemRect(MenuHandle menu, int16_t item, const Rect *rect)
{
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    // Only stores the rectangle; no size is recomputed.
    if (it && rect)
        it->itemRect = *rect;
}

SharedOffscreenRec *telo_share_item_image(Offscreen *offscreen)
{
    if (!offscreen)
        return nullptr;
    uint64_t digest = ImageDigest(offscreen);
    for (SharedOffscreenRec *r = sFirstImage; r; r = r->next)
        if (r->digest == digest) {
            // Each successful call adds one reference, to be matched by one
            // telo_release_item_image.
            r->refCount++;
            return r;
        }
    SharedOffscreenRec *r = (SharedOffscreenRec *)NewPtrMemClear(sizeof(SharedOffscreenRec), kTagSharedImage);
    if (!r)
        return nullptr;
    // The record keeps its own duplicate, so the caller still owns the offscreen it passed in and
    // may change or close it.
    r->offscreen = OffscreenDuplicate(offscreen);
    if (!r->offscreen) {
        DisposePtrMem((Ptr)r);
        return nullptr;
    }
    r->digest = digest;
    r->refCount = 1;
    // New records go to the front. Their previous link is already null from the cleared
    // allocation.
    r->next = sFirstImage;
    if (sFirstImage)
        sFirstImage->previous = r;
    sFirstImage = r;
    if (!sLastImage)
        sLastImage = r;
    return r;
}

void telo_release_item_image(SharedOffscreenRec *record)
{
    // The count drops before the test: 2 becomes 1 and the record stays, 1 becomes 0 and it is
    // freed.
    if (!record || --record->refCount > 0)
        return;
    // A record without a neighbour on one side is that end of the list, so the matching end
    // pointer moves instead. This has to be done before the record is freed, or later searches
    // would walk into released memory.
    if (record->previous)
        record->previous->next = record->next;
    else
        sFirstImage = record->next;
    if (record->next)
        record->next->previous = record->previous;
    else
        sLastImage = record->previous;
    TeloClosePortOffscreen(record->offscreen);
    DisposePtrMem((Ptr)record);
}

} // extern "C"
