// Bitmap fonts and the glyph cache. A 'FONT' resource's header and tables
// are checked against its size before anything of it is used; one that
// does not fit counts as absent. The first use converts its location table
// to host order in place and marks that in the top bit of the
// first-character word. The cache is a table sorted by key, (font number
// and size) << 16 plus the character, each entry with the tick of its last
// use and its bitmap; the least recently used entries go first.
#include "BitmapFonts.h"

#include "ByteOrder.h"
#include "ColorManager.h"
#include "Events.h"
#include "Memory.h"
#include "PixelBlocks.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "TimeManager.h"

#include <string.h>

namespace {

const ResType kTypeFont = TELO_FOURCC('F', 'O', 'N', 'T');
const OSType kTagCacheTable = TELO_FOURCC('A', 'f', 'c', '2');
const OSType kTagCachedBitmap = TELO_FOURCC('A', 'f', 'c', '1');
// A FONT resource ID is font * 128 + size, here 0 * 128 + 12.
const int16_t kSystemFontID = 12; // font 0 at size 12
const int32_t kMaxBitmapSize = 127;
const int32_t kLargerSizePenalty = 100;
const uint8_t kConvertedBit = 0x80;
const int kOtherSlots = 3;

// Remembered strikes. Font 0 at size 12 has its own slot, so other fonts cannot push it out; the
// rest share gSlots in rotation through gNextSlot.
TeloBitmapFont gSlot12, gSlots[kOtherSlots];
int gNextSlot;

// The table owns each bitmap handle, whose size is the glyph's width times height in bytes.
struct CacheEntry {
    uint32_t key;
    uint32_t tick;
    Handle bitmap;
};
Handle gCache;
int32_t gCacheCount, gCacheBytes;
uint32_t gLastPurge;

void MarkEmpty(TeloBitmapFont *f)
{
    *f = {};
    f->font = kTeloNoCachedFont;
}

// Compares the size asked for, not the strike's own, so a size served by a neighbouring strike is
// still found the next time.
bool Holds(const TeloBitmapFont &f, uint16_t font, int16_t size)
{
    return f.font == font && f.requestedSize == size && f.strike && f.locTable && f.owTable;
}

// Whether the resource's header and tables fit its data.
bool FitsResource(Handle h)
{
    if (!h || !*h)
        return false;
    Size size = GetTailleHandle(h);
    if (size < kTeloFontHeaderBytes)
        return false;
    const uint8_t *p = (const uint8_t *)*h;
    bool converted = p[2] & kConvertedBit;
    int32_t first = BE16(p + 2) & 0x7FFF, last = (int16_t)BE16(p + 4);
    int32_t height = (int16_t)BE16(p + 14), ascent = (int16_t)BE16(p + 18), descent = (int16_t)BE16(p + 20);
    int32_t rowWords = (int16_t)BE16(p + 24);
    if (last < first || last > 255 || height < 0 || ascent < 0 || descent < 0 || ascent + descent > height ||
        rowWords <= 0)
        return false;
    // One entry per character, plus the missing glyph and a closing offset: 32 to 126 gives 126 -
    // 32 + 3 = 97. Two tables of 2-byte entries follow the bitmap, hence 4 * entries below, or 388
    // bytes here.
    int64_t entries = last - first + 3;
    int64_t bitmap = (int64_t)height * rowWords * 2;
    if (kTeloFontHeaderBytes + bitmap + 4 * entries > size)
        return false;
    // Every glyph's bit offset lies in a row, in increasing order.
    const uint8_t *loc = p + kTeloFontHeaderBytes + bitmap;
    int32_t previous = 0;
    for (int64_t i = 0; i < entries; i++) {
        // A table already converted is in host order and must not be swapped again. The bytes are
        // copied out, so the read does not depend on alignment.
        uint16_t v;
        if (converted)
            memcpy(&v, loc + 2 * i, 2);
        else
            v = BE16(loc + 2 * i);
        if (v < previous || v > rowWords * 16)
            return false;
        previous = v;
    }
    return true;
}

// Makes a checked resource current.
void UseResource(Handle h, uint16_t font, int16_t size)
{
    // h must have passed FitsResource, since the tables are walked here without bounds checks.
    int16_t id = 0;
    ResType type;
    GetResInfo(h, &id, &type, nullptr);
    HLock(h);
    uint8_t *p = (uint8_t *)*h;
    // Copies the header word by word over the fields starting at fontType, which relies on those
    // fields lying in resource order without gaps.
    int16_t *words = &fonteAct.fontType;
    for (int i = 0; i < kTeloFontHeaderBytes / 2; i++)
        words[i] = (int16_t)BE16(p + 2 * i);
    fonteAct.firstChar &= 0x7FFF;
    size_t bitmap = (size_t)fonteAct.fRectHeight * fonteAct.rowWords * 2;
    int32_t entries = fonteAct.lastChar - fonteAct.firstChar + 3;
    uint8_t *loc = p + kTeloFontHeaderBytes + bitmap;
    // Swapping twice would undo the conversion, so the bit is tested first and set once the whole
    // table is done. The mask on firstChar above keeps that bit out of the character number.
    if (!(p[2] & kConvertedBit)) {
        for (int32_t i = 0; i < entries; i++) {
            uint16_t v = BE16(loc + 2 * i);
            memcpy(loc + 2 * i, &v, 2);
        }
        p[2] |= kConvertedBit;
    }
    fonteAct.resID = (uint16_t)id;
    // The low seven bits of the ID are the strike's size: 396 is 3 * 128 + 12, so size 12.
    fonteAct.fontSize = (int16_t)(id & 127);
    fonteAct.font = font;
    fonteAct.requestedSize = size;
    fonteAct.strike = p + kTeloFontHeaderBytes;
    fonteAct.locTable = (const uint16_t *)loc;
    // This table follows the location table directly and stays in the resource's byte order; it is
    // not converted.
    fonteAct.owTable = loc + 2 * entries;
    if (font == 0 && size == kSystemFontID)
        gSlot12 = fonteAct;
    else {
        gSlots[gNextSlot] = fonteAct;
        gNextSlot = (gNextSlot + 1) % kOtherSlots;
    }
    HUnlock(h);
}

Handle LoadFont(int32_t id)
{
    // Also refuses an ID too large for the 16-bit resource number, which a high font number can
    // produce.
    if (id < 0 || id > INT16_MAX)
        return nullptr;
    uint8_t load = ResLoad;
    // Loading is forced on because FitsResource reads the data; the caller's setting is put back
    // straight after.
    SetResLoad(true);
    Handle h = GetResource(kTypeFont, (int16_t)id);
    SetResLoad(load);
    return FitsResource(h) ? h : nullptr;
}

// The closest size of the font: a smaller size wins over a larger one.
Handle ClosestFont(uint16_t font, int16_t size)
{
    // Walks the FONT resources and stops early on a distance of 0. The costlier check of the
    // tables is made just for a candidate that would win.
    Handle best = nullptr;
    int32_t bestDistance = INT32_MAX;
    for (int16_t i = 1, n = CountResources(kTypeFont); i <= n && bestDistance > 0; i++) {
        Handle h = GetIndResource(kTypeFont, i);
        int16_t id = 0;
        ResType type;
        if (!h)
            continue;
        GetResInfo(h, &id, &type, nullptr);
        if ((id >> 7) != font || (id & 127) == 0)
            continue;
        int32_t d = size - (id & 127);
        // For a request of 12, size 9 is at distance 3 and size 14 at 100 + 2 = 102, so 9 is
        // taken.
        int32_t distance = d >= 0 ? d : kLargerSizePenalty - d;
        if (distance < bestDistance && FitsResource(h)) {
            best = h;
            bestDistance = distance;
        }
    }
    return best;
}

// Reads the handle anew on each call; gCache must not be null.
CacheEntry *Entries() { return (CacheEntry *)*gCache; }

// Position of key, or where it would go.
int32_t Find(uint32_t key, bool *found)
{
    // A binary search for the first key not below the one wanted, so when the key is absent lo is
    // the place that keeps the table sorted.
    int32_t lo = 0, hi = gCacheCount;
    while (lo < hi) {
        int32_t mid = (lo + hi) / 2;
        if (Entries()[mid].key < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    *found = lo < gCacheCount && Entries()[lo].key == key;
    return lo;
}

void RemoveAt(int32_t i)
{
    CacheEntry *e = Entries();
    // The byte count is lowered before the disposal, while the handle can still tell its size.
    gCacheBytes -= (int32_t)GetTailleHandle(e[i].bitmap);
    DisposeHandleMem(e[i].bitmap);
    memmove(e + i, e + i + 1, (size_t)(gCacheCount - i - 1) * sizeof *e);
    gCacheCount--;
}

// Scans the whole table, as it is sorted by key and not by age. At least one entry must exist; on
// equal ticks the first one goes.
void EvictOldest()
{
    int32_t oldest = 0;
    for (int32_t i = 1; i < gCacheCount; i++)
        if (Entries()[i].tick < Entries()[oldest].tick)
            oldest = i;
    RemoveAt(oldest);
}

void Render(const Rect *src, int16_t width, int16_t height, uint8_t *block, int16_t ch)
{
    // The two inks and the glyph are set beforehand because fabrique_mob does not receive them as
    // arguments.
    conversion[0] = kTeloMobNoInk;
    conversion[1] = kTeloMobInk;
    TeloSelectGlyph(ch);
    fabrique_mob(src, width, height, saisie_point_car, block, true);
}

void Store(uint32_t key, const uint8_t *block, Size size)
{
    if (!gCache)
        TeloInitCache();
    int32_t capacity = gCache ? (int32_t)(GetTailleHandle(gCache) / sizeof(CacheEntry)) : 0;
    if (TeloNbCarCache < capacity)
        capacity = TeloNbCarCache; // the setting lowered since the table was made
    if (capacity <= 0)
        return;
    // Makes room by bytes first, then by count. With the limit at 400000, 399000 in use and a
    // bitmap of 2000, entries go until 398000 or less remain.
    while (gCacheCount && gCacheBytes + size > TeloTailleBufferCache)
        EvictOldest();
    if (gCacheCount >= capacity)
        EvictOldest();
    Handle bitmap = NewHandleMem(size, kTagCachedBitmap);
    if (!bitmap)
        return; // delivered, just not cached
    memcpy(*bitmap, block, (size_t)size);
    bool found;
    // Searched after the evictions, which may have shifted the positions.
    int32_t at = Find(key, &found);
    if (found) {
        RemoveAt(at); // a stale bitmap of another size
        at = Find(key, &found);
    }
    CacheEntry *e = Entries();
    // Opens a gap at the sorted position; the count check above left a free entry for it.
    memmove(e + at + 1, e + at, (size_t)(gCacheCount - at) * sizeof *e);
    e[at] = {key, TickCount(), bitmap};
    gCacheCount++;
    gCacheBytes += (int32_t)size;
    if (gCacheCount > TeloNbCarCacheMax)
        TeloNbCarCacheMax = (int16_t)gCacheCount;
    if (gCacheBytes > TeloTailleCacheMaxOccupee)
        TeloTailleCacheMaxOccupee = gCacheBytes;
}

} // namespace

extern "C" {

TeloBitmapFont fonteAct = {};
// Limits on the number of entries and on their bitmap bytes. Lowering the first takes effect in
// Store, while raising it needs TeloInitCache to make a larger table.
int16_t TeloNbCarCache = 1023;
int32_t TeloTailleBufferCache = 400000;
// In ticks: 3600 is one minute at sixty ticks a second.
int16_t TeloCacheLimiteAge = 3600;
// High-water marks of the entry and byte counts; TeloInitCache sets both back to zero.
int16_t TeloNbCarCacheMax = 0;
int32_t TeloTailleCacheMaxOccupee = 0;

void InitFonts(void)
{
    MarkEmpty(&fonteAct);
    MarkEmpty(&gSlot12);
    for (TeloBitmapFont &s : gSlots)
        MarkEmpty(&s);
    gNextSlot = 0;
    TeloInitCache();
}

// The remembered strikes point into the font resources, so they are forgotten along with them.
// Cached glyph bitmaps are separate copies and stay.
void PurgeFontes(void)
{
    telo_purge_type(kTypeFont);
    MarkEmpty(&fonteAct);
    MarkEmpty(&gSlot12);
    for (TeloBitmapFont &s : gSlots)
        MarkEmpty(&s);
}

// Makes the port's font current in fonteAct, trying the current strike, the remembered ones, the
// exact resource, the closest size of the font and last the system font. False means that none
// could be loaded.
Boolean telo_CheckFont(void)
{
    GrafPort *port = qd.thePort;
    if (!port) // a font installed by hand
        return fonteAct.strike && fonteAct.locTable && fonteAct.owTable && fonteAct.lastChar >= fonteAct.firstChar;
    // An empty font number with a strike still set is the signal of a change in resources;
    // MarkEmpty clears both, so this branch does not repeat on its own.
    if (fonteAct.font == kTeloNoCachedFont && fonteAct.strike) {
        // The Resource Manager opened or closed a file: a remembered strike
        // may be gone, and an ID may now name another font.
        MarkEmpty(&gSlot12);
        for (TeloBitmapFont &s : gSlots)
            MarkEmpty(&s);
        MarkEmpty(&fonteAct);
        TeloPurgeCache(UINT32_MAX);
    }
    int16_t size = (int16_t)port->txSize;
    if (size == 0)
        size = 12;
    uint16_t font = port->txFont;
    if (Holds(fonteAct, font, size))
        return true;
    if (Holds(gSlot12, font, size)) {
        fonteAct = gSlot12;
        return true;
    }
    for (const TeloBitmapFont &s : gSlots)
        if (Holds(s, font, size)) {
            fonteAct = s;
            return true;
        }
    Handle h = nullptr;
    // Above 127 the size would run into the font number of the ID: font 3 at 14 is 398, but at 128
    // it would be 512, which is font 4 at size 0. Such sizes go straight to the closest strike.
    if ((font == 0 && size == kSystemFontID) || (size > 0 && size <= kMaxBitmapSize))
        h = LoadFont((int32_t)font * 128 + size);
    if (!h)
        h = ClosestFont(font, size);
    if (!h)
        h = LoadFont(kSystemFontID);
    if (!h) {
        MarkEmpty(&fonteAct);
        return false;
    }
    // Records the font and size asked for even when a substitute was loaded, so the next request
    // finds it without another search.
    UseResource(h, font, size);
    return true;
}

// block must have room for width * height bytes. It is left untouched when no font can be loaded
// or a side is below 1.
void GetCarInCache(const Rect *src, int16_t width, int16_t height, uint8_t *block, int16_t ch)
{
    if (!telo_CheckFont() || !block || width < 1 || height < 1)
        return;
    Size size = (Size)width * height;
    // A larger size would spill into the font bits of the key, so these glyphs are drawn each time
    // and not kept.
    if (fonteAct.requestedSize > kMaxBitmapSize) {
        Render(src, width, height, block, ch);
        return;
    }
    // For strike 396 at size 12 and character 65: (384 + 12) << 16, plus 65, is 0x018C0041. The
    // requested size is used, so two sizes drawn from one strike do not share an entry.
    uint32_t key = ((uint32_t)((fonteAct.resID & 0xFF80) + fonteAct.requestedSize) << 16) + (uint8_t)ch;
    bool found = false;
    int32_t at = gCache ? Find(key, &found) : 0;
    // Width and height are not in the key. A bitmap of another byte count is therefore a miss, and
    // Store replaces it.
    if (found && GetTailleHandle(Entries()[at].bitmap) == size) {
        memcpy(block, *Entries()[at].bitmap, (size_t)size);
        Entries()[at].tick = TeloGetLastTickCountEvent();
    } else {
        Render(src, width, height, block, ch);
        // Keeps one glyph from pushing out much of the cache: with 400000 the limit is 25000
        // bytes, so 160 by 160, or 25600, is not stored.
        if (size <= TeloTailleBufferCache / 16)
            Store(key, block, size);
    }
    uint32_t now = TickCount();
    // The unsigned difference stays right when the tick counter wraps around.
    if (now - gLastPurge > (uint32_t)TeloCacheLimiteAge) {
        // Drops what has not been used since the previous purge, so an entry used in the last
        // interval survives this round.
        TeloPurgeCache(gLastPurge);
        gLastPurge = now;
    }
}

void TeloPurgeCache(uint32_t tick)
{
    // Runs backwards because RemoveAt closes the gap, which shifts just the entries already
    // visited.
    for (int32_t i = gCacheCount - 1; i >= 0; i--)
        if (Entries()[i].tick < tick)
            RemoveAt(i);
}

void TeloInitCache(void)
{
    if (gCache) {
        for (int32_t i = 0; i < gCacheCount; i++)
            DisposeHandleMem(Entries()[i].bitmap);
        DisposeHandleMem(gCache);
    }
    int32_t capacity = TeloNbCarCache > 0 ? TeloNbCarCache : 0;
    // At least one entry is allocated even when the setting is zero or negative; Store still keeps
    // nothing then. If the allocation fails, gCache is null with a count of 0, and Store tries
    // again later.
    gCache = NewHandleMemClear((Size)(capacity > 0 ? capacity : 1) * sizeof(CacheEntry), kTagCacheTable);
    gCacheCount = 0;
    gCacheBytes = 0;
    TeloNbCarCacheMax = 0;
    TeloTailleCacheMaxOccupee = 0;
    gLastPurge = TickCount();
}

int32_t TeloGetCacheCount(void) { return gCacheCount; }
int32_t TeloGetCacheBytes(void) { return gCacheBytes; }

// first and count are in bytes, one per character. Reading them as unsigned keeps codes 128 to 255
// positive, and the sum is 32 bits wide although each advance is 16.
int32_t TeloBitmapTextWidth(const void *text, int16_t first, int16_t count)
{
    GrafPort *port = qd.thePort;
    if (!port || !text)
        return 0;
    int32_t width = 0;
    for (int32_t i = 0; i < count; i++) {
        int16_t w, h, left, top, adv;
        TeloCalculeBitmapCar(((const uint8_t *)text)[first + i], (int16_t)port->txFont, (int16_t)port->txSize,
                             port->txFace, &w, &h, &left, &top, &adv);
        width += adv;
    }
    return width;
}

} // extern "C"
