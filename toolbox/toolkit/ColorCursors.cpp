// The current cursor and its copies. Every setter frees what the current
// cursor owns before filling it again; a colour cursor's copies live in a
// fresh record each time, so the cursor setter never sees an old address
// with new contents. 'crsr' offsets are checked against the resource
// before a byte is read.
#include "ColorCursors.h"

#include "ByteOrder.h"
#include "ColorManager.h"
#include "CursorMouse.h"
#include "Digests.h"
#include "Events.h"
#include "PluginInstances.h"
#include "Memory.h"
#include "ConvertImage.h"
#include "MouseKeys.h"
#include "OffscreenResample.h"
#include "PhysicalWindows.h"
#include "Resources.h"
#include "StandardFile.h"
#include "StoredRecords.h"
#include "Appearance.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "EventWait.h"
#include "Paths.h"
#include "WinterSysEvents.h"
#include "WinterSysFiles.h"

#include <cstdio>
#include <cstring>

namespace {

// The kTag values label the memory blocks allocated below, while the two kType values are resource
// types used for lookups.
const OSType kTagColourCursor = TELO_FOURCC('A', 'c', 'U', '1');
const OSType kTagCursorPixMap = TELO_FOURCC('A', 'c', 'U', '2');
const OSType kTagCursorTable = TELO_FOURCC('A', 'c', 'r', '1');
const OSType kTagCursorPixels = TELO_FOURCC('a', 'c', 'u', '1');
const OSType kTagDuplicate = TELO_FOURCC('A', 'c', 'r', '2');
const OSType kTagCursorCopy = TELO_FOURCC('A', 'c', 'U', '3');
const ResType kTypeColourCursor = TELO_FOURCC('c', 'r', 's', 'r');
const ResType kTypeDeskAccessory = TELO_FOURCC('D', 'R', 'V', 'R');

// 'crsr' layout.
const size_t kPixMapOffsetAt = 2;
// Like the pixel map offset, this is a big-endian 32-bit count from the start of the resource, so
// it has to be checked against the resource size before use.
const size_t kDataOffsetAt = 6;
// The image, the mask and the hot spot follow one another: 20 plus 32 bytes reaches the mask at
// 52, another 32 reaches the hot spot at 84, and its two 16-bit values end the header at 88.
const size_t kOneBitAt = 20;
const size_t kMaskAt = 52;
const size_t kHotSpotAt = 84;
const size_t kCrsrHeader = 88;
// A table starts with 4 bytes of seed, 2 of flags and 2 of size; an entry is a value and three
// colour parts, 2 bytes each.
const size_t kTableHeader = 8;
const size_t kTableEntry = 8;

// Image cursors are drawn at this many points on their larger side.
const int32_t kCursorPoints = 16;
// Files this small hold no image.
const int64_t kSmallestImage = 10;

const int16_t kSecondaryButton = 2;

const uint16_t kKindStandard = 0;
const uint16_t kKindOneBit = 1;
const uint16_t kKindColour = 2;
const uint16_t kKindImage = 3;
// No setter asks for this kind, so the first request can never match the memo and be dropped.
const uint16_t kKindNone = 0xFFFF;

// What the current cursor owns.
struct Current {
    uint16_t kind;
    CCrsrPtr colour;   // kind 2: copy of the record, its pixel map, table and pixels
    // A duplicate made by TeloSetOffscreenCursor, not the caller's port; FreeCurrent closes it.
    Offscreen *image;  // kind 3
};
Current sCurrent = {kKindNone, nullptr, nullptr};
uint16_t sMemoKind = kKindNone;
// Its meaning depends on sMemoKind: a cursor number, a record's address, a crsrKey or a hash of
// pixels. Memoised therefore compares both, since number 5 and a crsrKey of 5 are different
// cursors.
uint64_t sMemoKey = 0;
float sCursorScale = 1.25f;

// Works from the inside out, because the table is reached through the map and the map through the
// record. The map's baseAddr is not freed separately: it is the same block as crsrData. Missing
// parts are skipped, so CopyColour can pass a half-built copy.
void FreeColourCopy(CCrsrPtr c)
{
    if (!c)
        return;
    if (c->crsrMap) {
        if (*c->crsrMap && (*c->crsrMap)->pmTable)
            DisposeHandleMem((*c->crsrMap)->pmTable);
        DisposeHandleMem((Handle)c->crsrMap);
    }
    if (c->crsrData)
        DisposePtrMem(c->crsrData);
    DisposePtrMem((Ptr)c);
}

// The memo is left alone, so a setter that calls this must go on to HandOver. Otherwise a repeat
// of the previous request would be dropped although its copies are gone.
void FreeCurrent()
{
    FreeColourCopy(sCurrent.colour);
    if (sCurrent.image)
        TeloClosePortOffscreen(sCurrent.image);
    sCurrent = {kKindNone, nullptr, nullptr};
}

bool Memoised(uint16_t kind, uint64_t key) { return sMemoKind == kind && sMemoKey == key; }

// The only place that changes the memo. The TeloCursor itself is a local of the setter, but the
// colour copy or image it points to belongs to sCurrent and lives until the next FreeCurrent.
void HandOver(const TeloCursor &c, uint16_t kind, uint64_t key)
{
    telo_setCursor(&c);
    sMemoKind = kind;
    sMemoKey = key;
}

bool Plugin() { return TeloIsPlugin(); }

// A copy of a colour cursor's pixel map with its table and pixels.
CCrsrPtr CopyColour(CCrsrHandle source)
{
    CCrsrPtr c = (CCrsrPtr)NewPtrMemClear(sizeof(CCrsr), kTagCursorCopy);
    if (!c)
        return nullptr;
    *c = **source;
    // The structure copy above brought along the source's own map and pixel addresses. They are
    // cleared before anything can fail, or FreeColourCopy would free blocks that belong to the
    // caller's cursor.
    c->crsrMap = nullptr;
    c->crsrData = nullptr;
    PixMapHandle map = (*source)->crsrMap;
    if (map && *map) {
        c->crsrMap = (PixMapHandle)DupliqueHandle((Handle)map);
        // The duplicated map still names the source's colour table, so that field is either given
        // a duplicate or set to null. Left as it was, the same table would be freed twice.
        if (c->crsrMap && (*map)->pmTable)
            (*c->crsrMap)->pmTable = DupliqueHandle((*map)->pmTable);
        else if (c->crsrMap)
            (*c->crsrMap)->pmTable = nullptr;
    }
    if ((*source)->crsrData && (*source)->crsrDataSize) {
        c->crsrData = NewPtrMem((Size)(*source)->crsrDataSize, kTagCursorPixels);
        if (c->crsrData)
            memcpy(c->crsrData, (*source)->crsrData, (*source)->crsrDataSize);
    }
    // The map must draw from the copied pixels, as the source's may be freed at any time.
    if (c->crsrMap && *c->crsrMap)
        (*c->crsrMap)->baseAddr = c->crsrData;
    // Only a complete copy is accepted: map, pixels, and a table if the source had one. A source
    // with no map or a crsrDataSize of 0 ends here too.
    if (!c->crsrMap || !c->crsrData || (map && *map && (*map)->pmTable && !(*c->crsrMap)->pmTable)) {
        FreeColourCopy(c);
        return nullptr;
    }
    return c;
}

// The hot spot a file name carries as "(h,v)"; (0, 0) without "(".
Point HotSpotFromName(const char *name)
{
    Point hot = {0, 0};
    const char *open = strchr(name, '(');
    short h = 0, v = 0;
    // Both numbers must be read: "Hand(3,5).png" gives h 3 and v 5, while "Hand(3).png" keeps (0,
    // 0). Only the first "(" in the name is tried.
    if (open && sscanf(open + 1, "%hd,%hd", &h, &v) == 2) {
        hot.h = h;
        hot.v = v;
    }
    return hot;
}

} // namespace

extern "C" {

void TeloSetStandardCursor(int16_t number)
{
    // The 16-bit unsigned cast stops sign extension, so -1 becomes the key 65535, both here and in
    // the HandOver call below.
    if (Memoised(kKindStandard, (uint64_t)(uint16_t)number))
        return;
    FreeCurrent();
    sCurrent.kind = kKindStandard;
    TeloCursor c;
    memset(&c, 0, sizeof c);
    c.kind = kTeloCursorStandard;
    c.number = (uint16_t)number;
    HandOver(c, kKindStandard, (uint64_t)(uint16_t)number);
}

void _SetCursor(const Cursor *cursor)
{
    if (!cursor || Plugin())
        return;
    uint32_t marker;
    memcpy(&marker, cursor, sizeof marker);
    // A record can stand for a system cursor: its first four bytes, normally image bits, then hold
    // the marker, and mask[0] holds the cursor number.
    if (marker == (uint32_t)kStandardCursorMarker) {
        TeloSetStandardCursor((int16_t)cursor->mask[0]);
        return;
    }
    // Equality goes by the record's address, not by its bits.
    uint64_t key = (uint64_t)(uintptr_t)cursor;
    if (Memoised(kKindOneBit, key))
        return;
    FreeCurrent();
    sCurrent.kind = kKindOneBit;
    TeloCursor c;
    memset(&c, 0, sizeof c);
    c.kind = kKindOneBit;
    c.hotSpot = cursor->hotSpot;
    memcpy(c.data, cursor->data, sizeof c.data);
    memcpy(c.mask, cursor->mask, sizeof c.mask);
    HandOver(c, kKindOneBit, key);
}

void InitCursor(void)
{
    if (Plugin())
        return;
    _SetCursor(&qd.arrow);
}

CCrsrHandle GetCCursor(int16_t id)
{
    Handle res = GetResource(kTypeColourCursor, id);
    if (!res || !*res)
        return nullptr;
    Size total = GetTailleHandle(res);
    const uint8_t *p = (const uint8_t *)*res;
    CCrsrHandle result = nullptr;
    // The body runs once. A break at a failed check leaves result null and still reaches the
    // single ReleaseResource at the end.
    do {
        if (total < (Size)kCrsrHeader)
            break;
        uint32_t mapAt = BE32(p + kPixMapOffsetAt), dataAt = BE32(p + kDataOffsetAt);
        // The sum is made in 64 bits; in 32 bits a huge mapAt could wrap round to a small number
        // and pass.
        if ((uint64_t)mapAt + kTeloStoredPixMapSize > (uint64_t)total)
            break;
        PixMap map;
        Convert32bStructToNative(p + mapAt, kTeloStoredPixMap, 1, &map);
        // In the resource, pmTable is an offset from the start rather than an address. It stays
        // one until the new table handle replaces it below.
        uint64_t tableAt = (uint64_t)(uintptr_t)map.pmTable;
        // The pixels run from dataAt up to the table, so this order check bounds their end and
        // keeps the later subtraction from going negative.
        if (tableAt + kTableHeader > (uint64_t)total || dataAt > tableAt)
            break;
        // The resource stores the count less one: 15 means 16 entries, and 0xFFFF becomes 65536,
        // which the limit of 256 refuses.
        uint32_t entries = (uint32_t)BE16(p + tableAt + 6) + 1;
        if (entries > 256 || tableAt + kTableHeader + (uint64_t)entries * kTableEntry > (uint64_t)total)
            break;
        // For example, pixels at 138 and a table at 394 give 256 bytes.
        uint32_t pixelBytes = (uint32_t)(tableAt - dataAt);
        CCrsrHandle cc = (CCrsrHandle)NewHandleMemClear(sizeof(CCrsr), kTagColourCursor);
        PixMapHandle pm = (PixMapHandle)NewHandleMemClear(sizeof(PixMap), kTagCursorPixMap);
        CTabHandle table = (CTabHandle)NewHandleMemClear(
            (Size)(offsetof(ColorTable, ctTable) + entries * sizeof(ColorSpec)), kTagCursorTable);
        // At least one byte is requested, so that an empty pixel range is not mistaken for a
        // failed allocation.
        Ptr pixels = NewPtrMem(pixelBytes ? pixelBytes : 1, kTagCursorPixels);
        if (!cc || !pm || !table || !pixels) {
            if (cc)
                DisposeHandleMem((Handle)cc);
            if (pm)
                DisposeHandleMem((Handle)pm);
            if (table)
                DisposeHandleMem((Handle)table);
            if (pixels)
                DisposePtrMem(pixels);
            break;
        }
        // The address is read again because the allocations above may have moved the resource's
        // block.
        p = (const uint8_t *)*res;
        (*table)->ctSeed = BE32(p + tableAt);
        (*table)->ctFlags = BE16(p + tableAt + 4);
        (*table)->ctSize = (uint16_t)entries;
        for (uint32_t i = 0; i < entries; i++) {
            const uint8_t *e = p + tableAt + kTableHeader + i * kTableEntry;
            (*table)->ctTable[i].value = BE16(e);
            (*table)->ctTable[i].rgb = {BE16(e + 2), BE16(e + 4), BE16(e + 6)};
        }
        memcpy(pixels, p + dataAt, pixelBytes);
        map.pmTable = (Handle)table;
        map.baseAddr = pixels;
        **pm = map;
        CCrsrPtr c = *cc;
        c->crsrType = BE16(p);
        c->crsrMap = pm;
        c->crsrData = pixels;
        c->crsrDataSize = pixelBytes;
        memcpy(c->crsr1Data, p + kOneBitAt, sizeof c->crsr1Data);
        memcpy(c->crsrMask, p + kMaskAt, sizeof c->crsrMask);
        c->crsrHotSpot.v = (int16_t)BE16(p + kHotSpotAt);
        c->crsrHotSpot.h = (int16_t)BE16(p + kHotSpotAt + 2);
        // The id fills the high half and the home file the low half: id 128 from file 3 gives
        // 0x00800003. It must be built before the resource is released. SetCCursor compares this
        // key, so two records loaded from one resource count as the same cursor.
        c->crsrKey = ((uint32_t)(uint16_t)id << 16) + (uint16_t)HomeResFile(res);
        result = cc;
    } while (false);
    ReleaseResource(res);
    return result;
}

// Disposing of a cursor that is being shown is allowed, since SetCCursor shows its own copy.
void DisposeCCursor(CCrsrHandle cursor)
{
    if (!cursor)
        return;
    if (*cursor) {
        if ((*cursor)->crsrData)
            DisposePtrMem((*cursor)->crsrData);
        PixMapHandle pm = (*cursor)->crsrMap;
        if (pm) {
            if (*pm && (*pm)->pmTable)
                DisposeHandleMem((*pm)->pmTable);
            DisposeHandleMem((Handle)pm);
        }
    }
    DisposeHandleMem((Handle)cursor);
}

void SetCCursor(CCrsrHandle cursor)
{
    if (!cursor || !*cursor || Plugin())
        return;
    uint64_t key = (*cursor)->crsrKey;
    if (Memoised(kKindColour, key))
        return;
    // The copy is made before FreeCurrent, so a failure leaves the cursor now shown intact.
    CCrsrPtr copy = CopyColour(cursor);
    if (!copy)
        return;
    FreeCurrent();
    sCurrent.kind = kKindColour;
    sCurrent.colour = copy;
    TeloCursor c;
    memset(&c, 0, sizeof c);
    c.kind = kTeloCursorColour;
    c.hotSpot = copy->crsrHotSpot;
    c.colourCursor = copy;
    HandOver(c, kKindColour, key);
}

void TeloSetOffscreenCursor(Offscreen *port, const Point *hotSpot)
{
    if (!port || Plugin())
        return;
    // Duplicating first keeps the old cursor if this fails, and lets the caller close its port as
    // soon as the call returns.
    Offscreen *image = OffscreenDuplicate(port);
    if (!image)
        return;
    uint32_t rowBytes = TeloGetRowBytesPort(port);
    Ptr pixels = TeloGetBufferOffscreen(port);
    TeloHashState *state = TeloHashStart();
    if (pixels)
        TeloHashAddBlock(state, pixels, rowBytes * (uint32_t)TeloGetPortPhysicalHeight(port));
    uint32_t words[2] = {0, 0};
    TeloHashEnd(state, words, 2);
    FreeCurrent();
    sCurrent.kind = kKindImage;
    sCurrent.image = image;
    TeloCursor c;
    memset(&c, 0, sizeof c);
    c.kind = kTeloCursorImage;
    c.image = image;
    if (hotSpot)
        c.hotSpot = *hotSpot;
    // The first word is the low half of the key and the second the high half. Image requests are
    // not compared with the memo, but recording this kind lets the next request of another kind
    // through.
    HandOver(c, kKindImage, (uint64_t)words[0] | (uint64_t)words[1] << 32);
}

Boolean TeloLoadOffscreenCursor(const char *path, Offscreen **port, Point *hotSpot)
{
    if (!path || !port)
        return false;
    char folder[1024], name[1024], base[1024], extension[1024];
    SepareCheminEtNom(path, folder, name);
    SplitFileName(name, base, extension);
    if (folder[0] && !DossierExiste(folder))
        return false;
    char pattern[1100];
    snprintf(pattern, sizeof pattern, "%s%s*.*", folder,
             folder[0] && folder[strlen(folder) - 1] != '/' ? "/" : "");
    TeloFindFileRec rec;
    rec.recordSize = kTeloFindFileRecordSize;
    Boolean found = false;
    for (bool more = TeloFindFirstFile(pattern, &rec); more && !found; more = TeloFindNextFile(&rec)) {
        if (rec.foundAttributes & kTeloAttrFolder)
            continue;
        // "Hand.png" finds "Hand(3,5).png", but also "Handle.png", since only the start of the
        // name and the presence of the extension are tested. The first match that loads wins.
        if (strncmp(rec.name, base, strlen(base)) != 0 || !strstr(rec.name, extension))
            continue;
        char file[1600];
        snprintf(file, sizeof file, "%s%s%s", folder, folder[0] && folder[strlen(folder) - 1] != '/' ? "/" : "",
                 rec.name);
        Handle data = TeloReadFileDansHandle(file);
        if (!data)
            continue;
        if (GetTailleHandle(data) <= kSmallestImage) {
            DisposeHandleMem(data);
            continue;
        }
        Offscreen *first = TeloConvertImageToOffscreen(data);
        DisposeHandleMem(data);
        if (!first)
            continue;
        int32_t width = first->portRect.right - first->portRect.left;
        int32_t height = first->portRect.bottom - first->portRect.top;
        // The larger side sets the divisor: 64 gives 4, 40 gives 2, and 10 gives 0, which is
        // raised to 1.
        int32_t larger = width > height ? width : height;
        // Images under the cursor's size keep their scale rather than
        // dividing by zero.
        int32_t divisor = larger / kCursorPoints;
        if (divisor < 1)
            divisor = 1;
        Offscreen *scaled = OffscreenDuplicateAtScale(first, (int16_t)divisor);
        TeloClosePortOffscreen(first);
        if (!scaled)
            continue;
        *port = scaled;
        // The numbers come from the name of the file found, not from path, and are not divided by
        // the divisor.
        if (hotSpot)
            *hotSpot = HotSpotFromName(rec.name);
        found = true;
    }
    TeloFindClose(&rec);
    return found;
}

Boolean TeloSetGraphicFileCursor(const char *path)
{
    Offscreen *port = nullptr;
    Point hot = {0, 0};
    if (!TeloLoadOffscreenCursor(path, &port, &hot))
        return false;
    TeloSetOffscreenCursor(port, &hot);
    // The cursor keeps its own duplicate, so the loaded port is closed here.
    TeloClosePortOffscreen(port);
    return true;
}

void TeloSetCursorScale(float scale) { sCursorScale = scale; }
double TeloGetCursorScale(void) { return sCursorScale; }

Handle DupliqueHandle(Handle h)
{
    if (!h)
        return nullptr;
    return HandToHandMem(h, kTagDuplicate);
}

int16_t OpenDeskAcc(const char *name)
{
    int16_t saved = CurResFile();
    // The search starts from the application's first resource file; the caller's current file is
    // put back before returning, whether or not the name was found.
    UseResFile(telo_id_premier_fichier_ressource());
    int16_t id = -1;
    Handle h = name ? GetNamedResource(kTypeDeskAccessory, name) : nullptr;
    if (h) {
        ResType type;
        char found[256];
        GetResInfo(h, &id, &type, found);
    }
    UseResFile(saved);
    return id;
}

void CloseDeskAcc(int16_t) {}
void SystemTask(void) {}
void SystemMenu(int32_t) {}
Boolean SystemEvent(EventRecord *) { return false; }
Boolean SystemEdit(int16_t) { return false; }

int16_t SystemClick(const EventRecord *event, WindowRecord *window)
{
    int16_t saved = CurResFile();
    UseResFile(telo_id_premier_fichier_ressource());
    int32_t hit = 0;
    if (window && window->windowDefProc && event) {
        Point pt = event->where;
        // v goes in the high 16 bits and h in the low: v 2, h 5 gives 0x00020005. The unsigned
        // casts keep a negative h from spreading into v's half.
        intptr_t packed = (intptr_t)(int32_t)(((uint32_t)(uint16_t)pt.v << 16) | (uint16_t)pt.h);
        hit = window->windowDefProc((int16_t)window->procID, window, kWindowHitMsg, packed);
    }
    if (hit == wInDrag) {
        DragWindow(window, event->where, TeloGetScreensBound());
    } else if (hit == wInGoAway) {
        TrackGoAway(window, event->where);
    } else if (hit == wInContent) {
        // Dialog clicks reach the Dialog Manager through its own event path.
        if (window != FrontWindow())
            SelectWindow(window);
    } else if (WinterSysGetMouseButton() & kSecondaryButton) {
        TeloWindowsClickInDesk();
    }
    UseResFile(saved);
    // The result is the same whatever was hit.
    return -1;
}

} // extern "C"
