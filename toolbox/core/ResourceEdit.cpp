// Changing resource files: marking, adding and removing resources in the
// current file's map, writing one resource's block, rewriting a whole file
// through a temporary file and a backup, creating an empty file, closing.
// A rewrite that fails at any step leaves the original file as it was.
#include "Resources.h"

#include "BitmapFonts.h"
#include "ByteOrder.h"
#include "Diagnostics.h"
#include "Memory.h"
#include "Paths.h"
#include "WinterSysFiles.h"

#include <cstring>
#include <unistd.h>

static const OSType kTagEntryAdded = TELO_FOURCC('A', 'r', 'M', '3');
static const OSType kTagNameAdded = TELO_FOURCC('a', 'r', 'e', '3');
static const OSType kTagNewMap = TELO_FOURCC('a', 'r', 'e', '4');
// The identification text at the start of every map this library writes.
static const char kMapIdentification[25] = "Brevano resource file v1";
// BuildMap copies the 24 characters without the NUL and puts the type list offset right behind
// them at byte 24, so the text must keep this exact length.
static_assert(sizeof kMapIdentification == 25, "24 characters and a NUL");


extern "C" void ChangedResource(Handle h)
{
    ResFileRec *f = nullptr;
    Handle e = TeloFindResEntry(h, &f);
    if (!e) {
        TeloSetResError(resNotFound);
        return;
    }
    // Set ahead of the empty-handle test, so even a refused call makes the next UpdateResFile
    // rewrite the file; an entry not marked earlier then has its block copied from the old file.
    f->changed = 1;
    // An empty handle (as a getter gives with loading off) holds no data to
    // write: marking it would replace the stored data by nothing.
    if (!*h || GetTailleHandle(h) == 0) {
        TeloSetResError(nilHandleErr);
        return;
    }
    ResEntry(e)->attributes |= kResAttrChanged;
    TeloSetResError(noErr);
}

// On success the file's entry holds h itself, not a copy, and CloseResFile disposes it. Everything
// that can fail comes before the linking, so a failure leaves the entry list as it was and h with
// the caller. An equal type and id already in the file is not looked for.
extern "C" void AddResource(Handle h, ResType type, int16_t id, const char *name)
{
    // Entries are looked up by their handle, so one handle must not stand in two entries.
    if (!h || TeloFindResEntry(h, nullptr)) {
        TeloSetResError(addResFailed);
        return;
    }
    ResFileRec *f = telo_localise_fichier(CurResFile());
    if (!f)
        return;
    Handle e = NewHandleMemClear(sizeof(ResEntryRec), kTagEntryAdded);
    if (!e) {
        TeloSetResError(addResFailed);
        return;
    }
    char *copy = nullptr;
    if (name && *name) {
        size_t n = strlen(name);
        // The map stores a name behind a one-byte length, hence the cut at 255 characters.
        if (n > 255)
            n = 255;
        copy = NewPtrMemClear((Size)n + 1, kTagNameAdded);
        if (!copy) {
            DisposeHandleMem(e);
            TeloSetResError(addResFailed);
            return;
        }
        // No NUL is copied: the string ends because the block was asked for cleared and one byte
        // longer than n. BuildMap later relies on strlen.
        memcpy(copy, name, n);
    }
    ResTypeRow *row = nullptr;
    for (int16_t i = 0; i < f->numTypes; i++)
        if (ResRows(f)[i].type == type)
            row = &ResRows(f)[i];
    // Checked before the table or the list changes, so undoing takes no more than freeing the name
    // copy and the new entry.
    if (row ? row->count >= 0x7FFF : f->numTypes >= 0x7FFF) {
        if (copy)
            DisposePtrMem(copy);
        DisposeHandleMem(e);
        TeloSetResError(addResFailed);
        return;
    }
    if (!row) {
        ResTypeRow add = {type, 0, nullptr};
        if (!TeloAppendPtrToHandle(&add, f->typeTable, sizeof add)) {
            if (copy)
                DisposePtrMem(copy);
            DisposeHandleMem(e);
            TeloSetResError(addResFailed);
            return;
        }
        f->numTypes++;
        // Taken after the append, because growing the table's handle can move its rows.
        row = &ResRows(f)[f->numTypes - 1];
    }
    ResEntryRec *r = ResEntry(e);
    r->type = type;
    r->id = id;
    r->data = h;
    r->name = copy;
    // A negative offset means no block in the file yet: WriteResource then appends one, and
    // CopyBlock refuses to copy from it.
    r->dataOffset = -1;
    r->newDataOffset = -1;
    r->fileRef = f->refNum;
    r->attributes = kResAttrChanged;
    // Linked just before the type's first entry so the type's entries stay
    // consecutive in the file's list.
    Handle before = row->first;
    // A type without entries yet goes to the head of the list. Otherwise, with A1 A2 B1 in the
    // list and B1 first of its type, a new B0 gives A1 A2 B0 B1. BuildMap needs this grouping,
    // since it walks count entries from the row's first one.
    if (!before || f->entries == before) {
        r->next = f->entries;
        f->entries = e;
    } else {
        Handle p = f->entries;
        while (p && ResEntry(p)->next != before)
            p = ResEntry(p)->next;
        r->next = before;
        if (p)
            ResEntry(p)->next = e;
        else
            f->entries = e;
    }
    row->first = e;
    row->count++;
    f->changed = 1;
    TeloSetResError(noErr);
}

// Undoes AddResource in memory: the entry and its name are freed, but h is not, so it stays with
// the caller. The file on disk changes at the next UpdateResFile.
extern "C" void RemoveResource(Handle h)
{
    TeloSetResError(resNotFound);
    ResFileRec *f = nullptr;
    Handle e = TeloFindResEntry(h, &f);
    if (!e)
        return;
    Handle next = ResEntry(e)->next;
    if (f->entries == e) {
        f->entries = next;
    } else {
        Handle p = f->entries;
        while (p && ResEntry(p)->next != e)
            p = ResEntry(p)->next;
        if (p)
            ResEntry(p)->next = next;
    }
    for (int16_t i = 0; i < f->numTypes; i++) {
        ResTypeRow *row = &ResRows(f)[i];
        if (row->type != ResEntry(e)->type)
            continue;
        row->count--;
        // Correct because a type's entries are consecutive: if some remain, next is one of them,
        // and if none remain the row is deleted just below.
        if (row->first == e)
            row->first = next;
        if (row->count == 0) {
            // Closes the gap in the table: with 5 types and i = 2, the last 2 rows move down one
            // place. Rows must not stay at count 0, as the map stores counts minus one.
            memmove(row, row + 1, (f->numTypes - i - 1) * sizeof(ResTypeRow));
            f->numTypes--;
            RetailleHandle(f->typeTable, f->numTypes * (Size)sizeof(ResTypeRow));
        }
        break;
    }
    if (ResEntry(e)->name)
        DisposePtrMem(ResEntry(e)->name);
    DisposeHandleMem(e);
    f->changed = 1;
    TeloSetResError(noErr);
}

// A null or empty handle still gives a valid block, a zero length word alone. The length handed
// back leaves out the 4 bytes of that word, which UpdateResFile adds itself.
static bool WriteBlock(FILE *out, Handle data, uint32_t *lengthOut)
{
    Size n = data ? GetTailleHandle(data) : 0;
    *lengthOut = (uint32_t)n;
    uint8_t word[4];
    PutBE32(word, (uint32_t)n);
    return fwrite(word, 1, 4, out) == 4 && (n == 0 || fwrite(*data, 1, (size_t)n, out) == (size_t)n);
}

// Writes one marked resource without rewriting the file. The map on disk is not touched: the new
// offset is kept in the entry, and the file's changed flag stays as it is, so a later
// UpdateResFile can copy the block from there and record it.
extern "C" void WriteResource(Handle h)
{
    ResFileRec *f = nullptr;
    Handle e = TeloFindResEntry(h, &f);
    if (!e || !(ResEntry(e)->attributes & kResAttrChanged)) {
        TeloSetResError(resNotFound);
        return;
    }
    TeloSetResError(noErr);
    char path[2100];
    TeloResFilePath(f, path, sizeof path);
    TeloCloseResStream(f);
    f->stream = Telofopen(path, "rb+");
    if (!f->stream) {
        // A file that can't be opened for writing gets its reading stream back before the error is
        // reported.
        f->stream = Telofopen(path, "rb");
        TeloSetResError(resFNotFound);
        return;
    }
    int32_t fileEnd = TeloGetTailleFichier(f->stream);
    int64_t mapEnd = (int64_t)f->mapOffset + f->mapLength;
    int32_t at = fileEnd;
    int32_t old = ResEntry(e)->dataOffset;
    Size length = GetTailleHandle(h);
    // Blocks lying before the end of the map are not overwritten, since the map on disk still
    // refers to them. A block already placed behind the map is reused if the new data are shorter
    // or if it ends the file. With 50 bytes stored in mid-file, 40 go in place and 60 go to the
    // end; as the last block it may grow to 60 in place.
    if (old >= 0 && old >= mapEnd) {
        uint8_t word[4];
        if (fseek(f->stream, old, SEEK_SET) == 0 && fread(word, 1, 4, f->stream) == 4) {
            uint32_t stored = BE32(word);
            if ((uint32_t)length < stored || (int64_t)old + 4 + stored == fileEnd)
                at = old;
        }
    }
    bool ok = (int64_t)at + 4 + length - f->dataOffset <= kResMaxDataArea + 4;
    uint32_t written = 0;
    ok = ok && fseek(f->stream, at, SEEK_SET) == 0 && WriteBlock(f->stream, h, &written);
    // The call stands left of the && so that the stream is closed even after a failed write, and
    // an error while flushing counts as a failure too.
    ok = fclose(f->stream) == 0 && ok;
    f->stream = nullptr;
    if (ok) {
        // Cleared on success alone: after a failure the entry stays marked, so UpdateResFile still
        // writes its data from memory.
        ResEntry(e)->attributes &= (uint8_t)~kResAttrChanged;
        ResEntry(e)->dataOffset = at;
    } else {
        TeloSetResError(resNotFound);
    }
    // A volatile file is left without a stream; UpdateResFile opens one when it finds none.
    if (!f->isVolatile)
        f->stream = Telofopen(path, "rb");
}

// Copies a block (length word and data) from the old file.
static bool CopyBlock(FILE *in, int32_t offset, FILE *out, int64_t fileSize, uint32_t *lengthOut)
{
    uint8_t word[4];
    if (offset < 0 || fseek(in, offset, SEEK_SET) != 0 || fread(word, 1, 4, in) != 4)
        return false;
    uint32_t n = BE32(word);
    *lengthOut = n;
    // The length word comes from the file, so the block's end is checked against the file size
    // first, in 64 bits because the sum can exceed 32.
    if ((int64_t)offset + 4 + n > fileSize || fwrite(word, 1, 4, out) != 4)
        return false;
    char buf[8192];
    while (n > 0) {
        // A block of 20000 bytes goes through in pieces of 8192, 8192 and 3616.
        size_t chunk = n < sizeof buf ? n : sizeof buf;
        if (fread(buf, 1, chunk, in) != chunk || fwrite(buf, 1, chunk, out) != chunk)
            return false;
        n -= (uint32_t)chunk;
    }
    return true;
}

// Builds the map of the file's current entries; null when memory is short
// or, with *tooLarge set, when an offset does not fit its 16 bits: the name
// list offset (which bounds every reference list offset) or a name's offset.
static Handle BuildMap(ResFileRec *f, int32_t resources, bool *tooLarge)
{
    int32_t types = f->numTypes;
    // The name list follows the header, the type count word, the type rows and the references.
    // With no types this is 28 + 2 = 30, the value EmptyResFile writes.
    uint32_t nameList = kResMapHeaderSize + 2 + types * kResTypeEntrySize + resources * kResRefEntrySize;
    *tooLarge = nameList > kResMaxMapOffset;
    if (*tooLarge)
        return nullptr;
    Handle map = NewHandleMemClear((Size)nameList, kTagNewMap);
    if (!map)
        return nullptr;
    memcpy(*map, kMapIdentification, 24);
    PutBE16((uint8_t *)*map + 24, kResMapHeaderSize);
    PutBE16((uint8_t *)*map + 26, nameList);
    // Counts are stored minus one, so a file without types gets 0xFFFF here, as in EmptyResFile.
    PutBE16((uint8_t *)*map + 28, (uint32_t)(types - 1));
    // Two positions for the same references: refList counts from the start of the type list, as
    // the map records it, and refAt from the start of the map, for the copying.
    uint32_t refList = 2 + types * kResTypeEntrySize;
    uint32_t refAt = kResMapHeaderSize + refList;
    uint32_t namesLength = 0;
    for (int32_t t = 0; t < types; t++) {
        ResTypeRow row = ResRows(f)[t];
        // Computed again for each type and used before any name is appended, because an append can
        // move the map and leave older pointers into it stale.
        uint8_t *te = (uint8_t *)*map + kResMapHeaderSize + 2 + t * kResTypeEntrySize;
        PutBE32(te, row.type);
        PutBE16(te + 4, row.count - 1u);
        PutBE16(te + 6, refList);
        refList += row.count * kResRefEntrySize;
        Handle e = row.first;
        for (uint16_t i = 0; i < row.count && e; i++, e = ResEntry(e)->next) {
            uint8_t ref[kResRefEntrySize] = {0};
            PutBE16(ref, (uint16_t)ResEntry(e)->id);
            const char *name = ResEntry(e)->name;
            size_t n = name ? strlen(name) : 0;
            // A driver's name is kept in memory without its leading '.',
            // which goes back in front of it when stored.
            bool driver = name && ResEntry(e)->type == TELO_FOURCC('D', 'R', 'V', 'R');
            if (name && (n + driver > 255 || namesLength >= kResMaxMapOffset)) {
                *tooLarge = true;
                DisposeHandleMem(map);
                return nullptr;
            }
            // Name offsets count from the start of the name list; 0xFFFF stands for no name.
            PutBE16(ref + 2, name ? namesLength : 0xFFFF);
            // The changed mark describes the state in memory and is left out of the file.
            ref[4] = ResEntry(e)->attributes & (uint8_t)~kResAttrChanged;
            // Stored relative to the data area: a block at byte 256 of the file is recorded as 0.
            // UpdateResFile must have set newDataOffset for each entry before this runs.
            PutBE24(ref + 5, (uint32_t)(ResEntry(e)->newDataOffset - kResHeaderSize));
            memcpy((uint8_t *)*map + refAt, ref, sizeof ref);
            refAt += kResRefEntrySize;
            if (name) {
                uint8_t len = (uint8_t)(n + driver);
                // The map was allocated to end exactly where the name list starts, so appending
                // builds that list in place.
                if (!TeloAppendPtrToHandle(&len, map, 1) || (driver && !TeloAppendPtrToHandle(".", map, 1)) ||
                    !TeloAppendPtrToHandle(name, map, (Size)n)) {
                    DisposeHandleMem(map);
                    return nullptr;
                }
                // The length byte counts too: "abc" takes 4 bytes, or 5 for a driver with its dot,
                // and the next name's offset grows by that much.
                namesLength += 1 + len;
            }
        }
    }
    return map;
}

extern "C" void UpdateResFile(int16_t refNum)
{
    ResFileRec *f = telo_localise_fichier(refNum);
    if (!f) {
        TeloSetResError(resFNotFound);
        return;
    }
    TeloSetResError(noErr);
    if (!f->changed)
        return;
    // Cleared early; each failure exit below sets it again so that a later call retries.
    f->changed = 0;
    char path[2100], tmp[2200], backup[2200];
    TeloResFilePath(f, path, sizeof path);
    snprintf(backup, sizeof backup, "%s.bak", path);
    if (!f->stream)
        f->stream = Telofopen(path, "rb");
    // A fresh name beside the file, created exclusively: an existing file
    // or link of that name is never written through.
    FILE *out = WinterSysBeginReplaceFile(path, tmp, sizeof tmp);
    if (!out || !f->stream) {
        if (out) {
            fclose(out);
            SupprimeFichier(tmp);
        }
        TeloErreur("UpdateResFile : can't open temp file for writing!");
        f->changed = 1;
        TeloSetResError(resNotFound);
        return;
    }
    int64_t oldSize = TeloGetTailleFichier(f->stream);
    static const uint8_t zeros[kResHeaderSize] = {0};
    // Holds the header's place, as the lengths it records are known once the blocks and the map
    // are written.
    bool ok = fwrite(zeros, 1, sizeof zeros, out) == sizeof zeros;
    int64_t running = kResHeaderSize;
    int32_t resources = 0;
    for (Handle e = f->entries; e && ok; e = ResEntry(e)->next) {
        ResEntryRec *r = ResEntry(e);
        // Kept apart from dataOffset until the new file is in place, since CopyBlock still reads
        // at the old offsets and a failed rewrite must leave them valid.
        r->newDataOffset = (int32_t)running;
        uint32_t length = 0;
        // A changed resource whose data are not in memory keeps its block.
        if ((r->attributes & kResAttrChanged) && r->data)
            ok = WriteBlock(out, r->data, &length);
        else
            ok = CopyBlock(f->stream, r->dataOffset, out, oldSize, &length);
        if (!ok)
            break;
        // A first block of 10 bytes at 256 puts the next one at 256 + 4 + 10 = 270.
        running += 4 + (int64_t)length;
        if (ftell(out) != running) {
            // The temporary file no longer matches the offsets the map
            // would record: writing it out would corrupt the file.
            TeloErreur("UpdateResFile : Unsync !");
            ok = false;
        }
        resources++;
    }
    uint32_t dataLength = (uint32_t)(running - kResHeaderSize);
    ok = ok && dataLength <= kResMaxDataArea;
    bool tooLarge = false;
    Handle map = ok ? BuildMap(f, resources, &tooLarge) : nullptr;
    if (tooLarge)
        TeloErreur("UpdateResFile : too many resources or names in '%s' for its map", path);
    ok = ok && map;
    uint32_t mapLength = map ? (uint32_t)GetTailleHandle(map) : 0;
    if (ok)
        ok = fwrite(*map, 1, mapLength, out) == mapLength;
    if (ok) {
        uint8_t header[20];
        PutBE32(header, kResHeaderSize);
        PutBE32(header + 4, kResHeaderSize + dataLength);
        PutBE32(header + 8, dataLength);
        PutBE32(header + 12, mapLength);
        memcpy(header + 16, kResLibraryTag, 4);
        ok = fseek(out, 0, SEEK_SET) == 0 && fwrite(header, 1, sizeof header, out) == sizeof header;
    }
    if (map)
        DisposeHandleMem(map);
    // The data are forced to disk before the renames, so the new file doesn't take over the name
    // while its contents are still pending. A failed flush skips the sync, but the file is closed
    // in either case.
    ok = fflush(out) == 0 && fsync(fileno(out)) == 0 && ok;
    ok = fclose(out) == 0 && ok;
    if (!ok) {
        SupprimeFichier(tmp);
        f->changed = 1;
        TeloSetResError(resNotFound);
        return;
    }
    TeloCloseResStream(f);
    SupprimeFichier(backup);
    if (RenommeFichier(path, backup) != 0) {
        printf("****Error : Update ress file can't rename file '%s' to '%s'\n", path, backup);
        SupprimeFichier(tmp);
        f->changed = 1;
        TeloSetResError(resNotFound);
        return;
    }
    if (RenommeFichier(tmp, path) != 0) {
        // The original already bears the backup name at this point, so it is moved back.
        RenommeFichier(backup, path);
        SupprimeFichier(tmp);
        f->changed = 1;
        TeloSetResError(resNotFound);
        return;
    }
    SupprimeFichier(backup);
    // The file on disk is now the new one, so the entries and the record's offsets switch to its
    // layout together.
    for (Handle e = f->entries; e; e = ResEntry(e)->next) {
        ResEntry(e)->attributes &= (uint8_t)~kResAttrChanged;
        ResEntry(e)->dataOffset = ResEntry(e)->newDataOffset;
    }
    f->dataOffset = kResHeaderSize;
    f->mapOffset = kResHeaderSize + dataLength;
    f->dataLength = dataLength;
    f->mapLength = mapLength;
    f->typeListOffset = kResMapHeaderSize;
    // Must stay the same sum as nameList in BuildMap.
    f->nameListOffset = (uint16_t)(kResMapHeaderSize + 2 + f->numTypes * kResTypeEntrySize + resources * kResRefEntrySize);
}

// The empty file: header (data at 256, map at 256, no data, map length 30,
// the tag) and a map of 24 zero bytes, the list offsets 28 and 30, no types
// (0xFFFF) and two zero bytes; 288 bytes, the map length two short.
static void EmptyResFile(uint8_t *out)
{
    memset(out, 0, kResEmptyFileSize);
    PutBE32(out, kResHeaderSize);
    PutBE32(out + 4, kResHeaderSize);
    PutBE32(out + 12, 30);
    memcpy(out + 16, kResLibraryTag, 4);
    PutBE16(out + kResHeaderSize + 24, kResMapHeaderSize);
    PutBE16(out + kResHeaderSize + 26, 30);
    PutBE16(out + kResHeaderSize + 28, 0xFFFF);
}

extern "C" void CreateResFile(const char *name)
{
    if (!name || !*name) {
        TeloSetResError(ioErr);
        return;
    }
    // Opening with "w" would empty an existing file, so both the open files and those the search
    // can find are ruled out first.
    bool open = TeloFindOpenResFile(name) != -1;
    FILE *found = open ? nullptr : telo_ouvre_ressource(name, "rb", -1, nullptr, nullptr);
    if (open || found) {
        if (found)
            fclose(found);
        TeloSetResError(dupFNErr);
        return;
    }
    // Created under the name every later open searches for, so that a
    // name with a long extension opens what was just created.
    char cut[1024];
    if (strlen(name) >= sizeof cut) {
        TeloSetResError(ioErr);
        return;
    }
    strcpy(cut, name);
    TeloCutResFileExtension(cut);
    FILE *out = Telofopen(cut, "w");
    if (!out) {
        TeloSetResError(ioErr);
        return;
    }
    uint8_t bytes[kResEmptyFileSize];
    EmptyResFile(bytes);
    bool ok = fwrite(bytes, 1, sizeof bytes, out) == sizeof bytes;
    ok = fclose(out) == 0 && ok;
    if (!ok) {
        // A partly written file is removed, as it would have no complete map.
        SupprimeFichier(cut);
        TeloSetResError(ioErr);
        return;
    }
    TeloSetResError(noErr);
}

// Rewrites the file if it changed, then frees all it holds in memory. A failed rewrite doesn't
// stop the closing, so the unsaved changes are then lost.
extern "C" void CloseResFile(int16_t refNum)
{
    TeloSetResError(noErr);
    UpdateResFile(refNum);
    OSErr updateErr = ResError();
    ResFileRec *f = telo_localise_fichier(refNum);
    if (!f)
        return;
    // A failed rewrite stays visible: the file on disk is the old one.
    TeloSetResError(updateErr == resNotFound ? resNotFound : noErr);
    // The cached strike may live in this file's data.
    fonteAct.font = kTeloNoCachedFont;
    // The data handles are disposed with their entries, so callers must not use a resource of this
    // file after closing it.
    for (Handle e = f->entries; e;) {
        Handle next = ResEntry(e)->next;
        if (ResEntry(e)->data)
            DisposeHandleMem(ResEntry(e)->data);
        if (ResEntry(e)->name)
            DisposePtrMem(ResEntry(e)->name);
        DisposeHandleMem(e);
        e = next;
    }
    if (TeloPremierFichierRessource == f) {
        TeloPremierFichierRessource = f->next;
    } else {
        for (ResFileRec *p = TeloPremierFichierRessource; p; p = p->next)
            if (p->next == f) {
                p->next = f->next;
                break;
            }
    }
    TeloCloseResStream(f);
    if (f->typeTable)
        DisposeHandleMem(f->typeTable);
    bool wasCurrent = CurResFile() == refNum;
    DisposePtrMem((Ptr)f);
    // If the closed file was the current one, the head of the remaining list takes its place, or 0
    // when none is left.
    if (wasCurrent)
        TeloSetCurResFileRef(TeloPremierFichierRessource ? TeloPremierFichierRessource->refNum : 0);
}
