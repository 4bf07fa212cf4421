// Offscreen worlds, pixel patterns and colour tables. A loaded pattern is
// its caller's; a port's pen and background patterns are private deep
// copies freed with the port. Painting tiles the pattern on a grid of its
// own size counted from the port origin, converting an indexed pattern to
// 32 bits once per call. Main thread only.
#include "OffscreenWorlds.h"

#include "CopyBits.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Rasteriser.h"
#include "Resources.h"
#include "Shapes.h"
#include "StoredRecords.h"

#include <string.h>

namespace {

// Tags passed to the handle allocator, one per part of a pattern, with separate sets for loaded
// patterns and for copies.
const OSType kTagLoadedPat = TELO_FOURCC('A', 'o', 'F', '1');
const OSType kTagLoadedMap = TELO_FOURCC('A', 'o', 'F', '2');
const OSType kTagLoadedTable = TELO_FOURCC('A', 'o', 's', '1');
const OSType kTagLoadedData = TELO_FOURCC('A', 'o', 's', '2');
const OSType kTagCopiedPat = TELO_FOURCC('d', 'p', 'p', '1');
const OSType kTagCopiedMap = TELO_FOURCC('d', 'p', 'p', '2');
const OSType kTagCopiedTable = TELO_FOURCC('d', 'p', 'p', '3');
const OSType kTagCopiedData = TELO_FOURCC('d', 'p', 'p', '4');
const OSType kTagColorTable = TELO_FOURCC('A', 'o', 'F', '3');
const ResType kPixPatType = TELO_FOURCC('p', 'p', 'a', 't');

// The stored 'ppat': type, offsets of the pixel map and of the data, then
// 18 bytes not read.
const uint32_t kStoredHeader = 28;
// Seed (4 bytes), flags (2) and count (2), followed by entries of a value and three colour
// components, 2 bytes each.
const uint32_t kTableHeader = 8;
const uint32_t kTableEntry = 8;
const int16_t kTileLimit = 32767;
// Maps of less depth, 16-bit ones included, are converted before being tiled.
const uint16_t kDirectDepth = 24;

// Reads byte by byte, so neither the alignment of p nor the machine's byte order matters.
uint16_t BE16(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }
uint32_t BE32(const uint8_t *p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }

bool ValidDepth(uint16_t d)
{
    return d == 1 || d == 2 || d == 4 || d == 8 || d == 16 || d == 32;
}

// Frees from the inside out, since each handle is only reachable through the one holding it. Each
// level is tested first, so a partly built copy can be passed too.
void FreePixPat(PixPatHandle pat)
{
    if (!pat)
        return;
    if (*pat) {
        PixMapHandle map = (*pat)->patMap;
        if (map && *map)
            DisposeHandleMem((*map)->pmTable);
        DisposeHandleMem((Handle)map);
        DisposeHandleMem((*pat)->patData);
    }
    DisposeHandleMem((Handle)pat);
}

// Returns null both for an absent part and for a failed copy; only the flag tells them apart. It
// is set and never cleared, so one flag can collect several calls.
Handle CopyOrNull(Handle h, OSType tag, bool *failed)
{
    if (!h)
        return nullptr;
    Handle copy = HandToHandMem(h, tag);
    if (!copy)
        *failed = true;
    return copy;
}

// The pattern's pixel map over its data, for the blitter.
struct LockedPattern {
    PixPatHandle pat;
    PixMap *map;
    LockedPattern(PixPatHandle p) : pat(p), map(*(*p)->patMap)
    {
        HLock((*pat)->patData);
        map->baseAddr = *(*pat)->patData;
    }
    ~LockedPattern()
    {
        map->baseAddr = nullptr;
        HUnlock((*pat)->patData);
    }
};

// The grid line at or before the edge: left of a negative edge too, so a
// rectangle reaching left of the origin is covered from its first pixel.
int16_t GridStart(int16_t edge, int16_t size)
{
    int32_t rest = edge % size;
    if (rest < 0)
        rest += size;
    return (int16_t)(edge - rest);
}

} // namespace

extern "C" {

// Only the size of bounds is used; the colour table, device and flags are ignored. A port that
// cannot be made is reported as paramErr, and *world is then left as it was.
OSErr NewGWorld(GWorldPtr *world, int16_t depth, const Rect *bounds, CTabHandle, GDHandle, GWorldFlags)
{
    if (!world || !bounds)
        return paramErr;
    GrafPort *port = TeloCreatePortOffscreen((int16_t)(bounds->right - bounds->left),
                                             (int16_t)(bounds->bottom - bounds->top), (uint16_t)depth);
    if (!port)
        return paramErr;
    *world = port;
    return noErr;
}

// Makes a fresh world rather than resizing: the old pixels are not carried over. The returned
// flags are simply those passed in, so a caller learns of failure from a null *world.
GWorldFlags UpdateGWorld(GWorldPtr *world, int16_t depth, const Rect *bounds, CTabHandle table, GDHandle device,
                         GWorldFlags flags)
{
    if (!world)
        return flags;
    // Must be noted before the old port is closed; the new one is then made current in its place.
    bool wasCurrent = *world && *world == qd.thePort;
    TeloClosePortOffscreen(*world);
    // The old world is gone either way: a world that cannot be made leaves none.
    *world = nullptr;
    if (NewGWorld(world, depth, bounds, table, device, flags) == noErr && wasCurrent)
        _SetPort(*world);
    return flags;
}

void DisposeGWorld(GWorldPtr world)
{
    TeloClosePortOffscreen(world);
}

void SetGWorld(GWorldPtr world, GDHandle)
{
    _SetPort(world);
}

void GetGWorld(GWorldPtr *world, GDHandle *device)
{
    if (world)
        *world = qd.thePort;
    if (device)
        *device = GetMainDevice();
}

// There is nothing to lock here; true lets callers that test the result go on to draw.
Boolean LockPixels(PixMapHandle)
{
    return true;
}

void UnlockPixels(PixMapHandle)
{
}

// Builds a pattern independent of the resource, which is released once its contents are copied.
// The caller frees it with DisposePixPat; a missing, malformed or uncopyable pattern gives null.
PixPatHandle GetPixPat(int16_t id)
{
    Handle res = GetResource(kPixPatType, id);
    if (!res || !*res)
        return nullptr;
    PixPatHandle pat = nullptr;
    // Every offset comes from the file: each part must lie inside it, the
    // data before the colour table, and the rows the map describes inside
    // the data.
    uint32_t size = (uint32_t)GetTailleHandle(res);
    const uint8_t *p = (const uint8_t *)*res;
    // The offsets are read only when the whole header is present; otherwise they become 0, which
    // the checks below refuse.
    uint32_t mapAt = size >= kStoredHeader ? BE32(p + 2) : 0, dataAt = size >= kStoredHeader ? BE32(p + 6) : 0;
    PixMap map;
    memset(&map, 0, sizeof map);
    // Written with subtraction after mapAt <= size is known: the difference cannot wrap, whereas
    // adding to an offset from the file could.
    bool ok = size >= kStoredHeader && mapAt >= kStoredHeader && mapAt <= size &&
              size - mapAt >= (uint32_t)kTeloStoredPixMapSize;
    if (ok) {
        Convert32bStructToNative(p + mapAt, kTeloStoredPixMap, true, &map);
        map.baseAddr = nullptr;
        map.backingScale = 1;
    }
    // In the stored map this field holds the offset of the colour table; it becomes a real handle
    // only once the table has been built.
    uint32_t tableAt = (uint32_t)(uintptr_t)map.pmTable;
    uint32_t entries = 0;
    ok = ok && tableAt <= size && size - tableAt >= kTableHeader;
    if (ok) {
        // The stored count is one less than the number of entries: 255 means 256 entries, which
        // need 8 + 8 x 256 = 2056 bytes.
        entries = (uint32_t)BE16(p + tableAt + 6) + 1;
        ok = size - tableAt >= kTableHeader + kTableEntry * entries;
    }
    int32_t width = map.bounds.right - map.bounds.left, height = map.bounds.bottom - map.bounds.top;
    // The order matters: dataAt <= tableAt is established before the subtraction at the end. The
    // products are 64-bit so that large stored values cannot overflow into passing. At depth 1, a
    // width of 9 needs at least 2 bytes per row.
    ok = ok && dataAt >= kStoredHeader && dataAt <= tableAt && map.pixMapFlag && ValidDepth(map.pixelSize) &&
         width > 0 && height > 0 && (int64_t)map.rowBytes * 8 >= (int64_t)width * map.pixelSize &&
         (uint64_t)map.rowBytes * (uint64_t)height <= tableAt - dataAt;
    if (ok)
        pat = (PixPatHandle)NewHandleMemClear(sizeof(PixPat), kTagLoadedPat);
    if (pat) {
        PixMapHandle mapH = (PixMapHandle)NewHandleMemClear(sizeof(PixMap), kTagLoadedMap);
        CTabHandle table = (CTabHandle)NewHandleMem((Size)(kTableHeader + kTableEntry * entries), kTagLoadedTable);
        Handle data = NewHandleMem((Size)(tableAt - dataAt), kTagLoadedData);
        if (mapH && table && data) {
            p = (const uint8_t *)*res; // memory was taken: the data may have moved
            const uint8_t *t = p + tableAt;
            (*table)->ctSeed = BE32(t);
            (*table)->ctFlags = BE16(t + 4);
            (*table)->ctSize = (uint16_t)entries; // entries counted as the colour code counts them
            for (uint32_t i = 0; i < entries; i++) {
                const uint8_t *e = t + kTableHeader + kTableEntry * i;
                (*table)->ctTable[i].value = BE16(e);
                (*table)->ctTable[i].rgb = {BE16(e + 2), BE16(e + 4), BE16(e + 6)};
            }
            memcpy(*data, p + dataAt, tableAt - dataAt);
            map.pmTable = (Handle)table;
            **mapH = map;
            (*pat)->patType = BE16(p);
            (*pat)->patMap = mapH;
            (*pat)->patData = data;
        } else {
            // The parts are not yet attached to pat, so freeing pat alone would lose those that
            // were made.
            DisposeHandleMem((Handle)mapH);
            DisposeHandleMem((Handle)table);
            DisposeHandleMem(data);
            DisposeHandleMem((Handle)pat);
            pat = nullptr;
        }
    }
    ReleaseResource(res);
    return pat;
}

// A deep copy: the map, its colour table and the data each get their own handle. A failure in any
// part frees the whole copy and returns null.
PixPatHandle TeloDuplicatePixPat(PixPatHandle pattern)
{
    if (!pattern || !*pattern)
        return nullptr;
    PixPatHandle copy = (PixPatHandle)HandToHandMem((Handle)pattern, kTagCopiedPat);
    if (!copy)
        return nullptr;
    // The copied record still refers to the original's map and data. Both fields are replaced, if
    // need be by null, before the failure test; otherwise FreePixPat would free parts belonging to
    // the original.
    bool failed = false;
    (*copy)->patMap = (PixMapHandle)CopyOrNull((Handle)(*pattern)->patMap, kTagCopiedMap, &failed);
    (*copy)->patData = CopyOrNull((*pattern)->patData, kTagCopiedData, &failed);
    if ((*copy)->patMap && *(*copy)->patMap)
        (*(*copy)->patMap)->pmTable = CopyOrNull((*(*pattern)->patMap)->pmTable, kTagCopiedTable, &failed);
    if (failed) {
        FreePixPat(copy);
        return nullptr;
    }
    return copy;
}

void DisposePixPat(Handle pattern)
{
    FreePixPat((PixPatHandle)pattern);
}

// The port receives its own copy, so the caller keeps and still frees the pattern it passed. Null
// removes the pen pattern, and a failed copy leaves none.
void PenPixPat(PixPatHandle pattern)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    DisposePixPat(port->pnPixPat);
    port->pnPixPat = (Handle)TeloDuplicatePixPat(pattern);
    patChanged = 1;
}

void BackPixPat(PixPatHandle pattern)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    DisposePixPat(port->bkPixPat);
    port->bkPixPat = (Handle)TeloDuplicatePixPat(pattern);
}

void TeloPaintRectPixPat(const Rect *r, PixPatHandle pattern)
{
    GrafPort *port = qd.thePort;
    if (!port || !r || !pattern || !*pattern)
        return;
    // Painting sets baseAddr in the map, so it works on a copy and the caller's pattern stays
    // unchanged.
    PixPatHandle pat = TeloDuplicatePixPat(pattern);
    if (!pat)
        return;
    PixMap *map = (*pat)->patMap ? *(*pat)->patMap : nullptr;
    int16_t w = map ? (int16_t)(map->bounds.right - map->bounds.left) : 0;
    int16_t h = map ? (int16_t)(map->bounds.bottom - map->bounds.top) : 0;
    // A tile of no height would never advance; a rectangle near the end of
    // the coordinate space would wrap the grid.
    if ((*pat)->patType != kTeloPixPatFullColour || !(*pat)->patData || w <= 0 || h <= 0 ||
        r->right >= kTileLimit - w || r->bottom >= kTileLimit - h || EmptyRect(r)) {
        FreePixPat(pat);
        return;
    }
    // Painting is drawing, never recording.
    Handle picSave = port->picSave;
    port->picSave = nullptr;
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    configure_penstate(kTeloVerbSolid);
    ForeColor(kTeloBlackColor); // copying keeps the pattern's own colours
    BackColor(kTeloWhiteColor);
    // If either region cannot be made nothing is painted, but the pen state, colours and recording
    // handle are still put back.
    RgnHandle savedClip = NewRgn(), area = NewRgn();
    if (savedClip && area) {
        GetClip(savedClip);
        RectRgn(area, r);
        // Limits drawing to the part of r inside the existing clip, so whole tiles can be copied
        // and their overhang is cut off.
        SectRgn(area, savedClip, area);
        SetClip(area);
        Rect clipBox = (*area)->rgnBBox;
        {
            // Scoped so that the data is unlocked again before the pattern is freed at the end.
            LockedPattern locked(pat);
            int16_t x0 = GridStart(r->left, w), y0 = GridStart(r->top, h);
            GrafPort temp;
            // Converting pays only when more than one tile is needed. An 8 x 8 pattern over a
            // rectangle from 0 to 8 is copied directly; from 0 to 20 it is converted once and then
            // copied for each tile.
            bool converted = map->pixelSize < kDirectDepth && (w < r->right - x0 || h < r->bottom - y0);
            const BitMap *src = (const BitMap *)map;
            Rect srcRect = map->bounds;
            if (converted) {
                memset(&temp, 0, sizeof temp);
                TeloOpenPortOffscreenScaled(&temp, w, h, 32, 1);
                CopyBits(src, &temp.portBits, &map->bounds, &temp.portRect, srcCopy, nullptr);
                // The tiles go to the caller's port, so it is made current again whatever the
                // conversion left.
                _SetPort(port);
                src = &temp.portBits;
                srcRect = temp.portRect;
            }
            // The 16-bit sum cannot wrap because right was required to be below 32767 - w: with w
            // = 8, right is at most 32758 and x + w at most 32765. Rows follow the same rule.
            for (int16_t x = x0; x < r->right; x = (int16_t)(x + w)) {
                for (int16_t y = y0; y < r->bottom; y = (int16_t)(y + h)) {
                    Rect tile = {y, x, (int16_t)(y + h), (int16_t)(x + w)};
                    Rect common;
                    // A quick rejection by bounding box; the exact shape of the clip is left to
                    // the port's clip region.
                    if (SectRect(&tile, &clipBox, &common))
                        CopyBits(src, &port->portBits, &srcRect, &tile, srcCopy, nullptr);
                }
            }
            // src points into temp, so it can be closed only after the last tile.
            if (converted)
                TeloClosePortOffscreenNonAlloue(&temp);
            _SetPort(port);
        }
        SetClip(savedClip);
    }
    TeloSetPenAndColorState(&state);
    DisposeRgn(savedClip);
    DisposeRgn(area);
    // Put back last, so that restoring the clip and the pen state is not recorded either.
    port->picSave = picSave;
    FreePixPat(pat);
}

// The id is ignored: the result is a new table filled with zeros, which the caller frees with
// DisposeCTable.
CTabHandle GetCTable(int16_t)
{
    return (CTabHandle)NewHandleMemClear(sizeof(ColorTable), kTagColorTable);
}

void DisposeCTable(CTabHandle table)
{
    DisposeHandleMem((Handle)table);
}

} // extern "C"
