// Reads the resource map of a .dfont file and the 'sfnt' resources it lists.
// The map's own lengths and offsets are untrusted input: a reference that
// points outside the map or the file is skipped, so a damaged file yields
// fewer fonts rather than reads past the end.
#include "DFontFiles.h"

#include "Memory.h"
#include "Paths.h"
#include "WinterSysConsole.h"

#include <stdio.h>
#include <string.h>

namespace {

// Loads one font from a resource file in up to two passes. FindFontInDFont sets the wanted style
// and clears the result, then ProcessDFontRes walks the resource map and hands every 'sfnt'
// reference to TakeFont, which keeps or frees what it read. Style and result travel through the
// two globals below, so one search must finish before another starts. If no font has the wanted
// style, a second pass accepts any.
const OSType kTagMap = TELO_FOURCC('a', 'd', 'f', '1');
const OSType kTagFont = TELO_FOURCC('A', 'd', 'f', '1');
const OSType kTypeSfnt = TELO_FOURCC('s', 'f', 'n', 't');
const OSType kTableHead = TELO_FOURCC('h', 'e', 'a', 'd');
const int64_t kMapHeader = 28; // through the name-list offset
const int64_t kReferenceSize = 12;
const int64_t kMacStyleOffset = 44;

uint16_t gWantedStyle = kDFontAnyStyle;
Handle gResult;

uint16_t Be16(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }
uint32_t Be24(const uint8_t *p) { return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2]; }
// Big-endian; each byte is widened before its shift, since a top byte of 0x80 or more shifted by
// 24 would overflow a signed int.
uint32_t Be32(const uint8_t *p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }

// The style in the font's 'head' table; false when the font has none
// readable.
bool FontStyle(const uint8_t *font, int64_t length, uint16_t *style)
{
    if (length < 12)
        return false;
    int64_t tables = Be16(font + 4);
    for (int64_t i = 0; i < tables; i++) {
        // Table records of 16 bytes follow a 12-byte header, so the third one (i = 2) starts at
        // 44.
        int64_t at = 12 + 16 * i;
        if (at + 16 > length)
            return false;
        if (Be32(font + at) != kTableHead)
            continue;
        int64_t offset = Be32(font + at + 8);
        if (offset + kMacStyleOffset + 2 > length)
            return false;
        *style = Be16(font + offset + kMacStyleOffset);
        return true;
    }
    return false;
}

// `at` is the file position of the resource's four-byte length; the font data follows it directly.
void TakeFont(FILE *f, int64_t fileSize, int64_t at)
{
    uint8_t lengthBytes[4];
    if (at < 0 || at + 4 > fileSize || fseeko(f, (off_t)at, SEEK_SET) != 0 || fread(lengthBytes, 1, 4, f) != 4) {
        SystemDependantLogConsole("Error : ProcessDFontRes read error on file\n");
        return;
    }
    int64_t length = Be32(lengthBytes);
    // Tested before the allocation, so a false length cannot request more memory than the file has
    // bytes.
    if (at + 4 + length > fileSize || length > 0x7FFFFFFF) {
        SystemDependantLogConsole("Error : ProcessDFontRes read error on file\n");
        return;
    }
    Handle h = NewHandleMem((Size)length, kTagFont);
    if (!h) {
        SystemDependantLogConsole("Error : ProcessDFontRes no more mem\n");
        return;
    }
    // Continues from where the length read left the stream; no second seek is needed.
    if (fread(*h, 1, (size_t)length, f) != (size_t)length) {
        SystemDependantLogConsole("Error : ProcessDFontRes read error on file\n");
        DisposeHandleMem(h);
        return;
    }
    uint16_t style = 0;
    bool known = FontStyle((const uint8_t *)*h, length, &style);
    // A font without a readable style can match only in the any-style pass.
    if (gWantedStyle == kDFontAnyStyle || (known && style == gWantedStyle)) {
        // A later match replaces an earlier one, which is freed here so that a single handle
        // survives the pass.
        if (gResult)
            DisposeHandleMem(gResult);
        gResult = h;
    } else {
        DisposeHandleMem(h);
    }
}

} // namespace

extern "C" {

void ProcessDFontRes(const char *path)
{
    FILE *f = path ? Telofopen(path, "rb") : nullptr;
    if (!f)
        return;
    uint8_t header[16];
    // Stays -1 when the seek fails, and the size test below then rejects the file.
    int64_t fileSize = -1;
    if (fseeko(f, 0, SEEK_END) == 0)
        fileSize = (int64_t)ftello(f);
    if (fileSize < 16 || fseeko(f, 0, SEEK_SET) != 0 || fread(header, 1, 16, f) != 16) {
        fclose(f);
        return;
    }
    // Held in 64 bits so that the sums of offset and length below cannot wrap.
    int64_t dataAt = Be32(header), mapAt = Be32(header + 4), mapLength = Be32(header + 12);
    // The map's stated length is allocated only when the file holds it.
    if (mapLength < kMapHeader || mapAt + mapLength > fileSize || dataAt > fileSize) {
        fclose(f);
        return;
    }
    uint8_t *map = (uint8_t *)NewPtrMem((Size)mapLength, kTagMap);
    if (!map) {
        SystemDependantLogConsole("Error : ProcessDFontRes no more mem\n");
        fclose(f);
        return;
    }
    if (fseeko(f, (off_t)mapAt, SEEK_SET) != 0 || fread(map, 1, (size_t)mapLength, f) != (size_t)mapLength) {
        DisposePtrMem((Ptr)map);
        fclose(f);
        return;
    }
    int64_t typeList = Be16(map + 24);
    if (typeList + 2 <= mapLength) {
        // Counts are stored less one: a stored 0 means one type, and likewise one reference below.
        int64_t types = (int64_t)Be16(map + typeList) + 1;
        for (int64_t t = 0; t < types; t++) {
            int64_t entry = typeList + 2 + 8 * t;
            if (entry + 8 > mapLength)
                break;
            OSType type = Be32(map + entry);
            int64_t count = (int64_t)Be16(map + entry + 4) + 1;
            // Relative to the type list, not to this entry: a list at 28 with a stored offset of
            // 10 puts the references at 38.
            int64_t refs = typeList + Be16(map + entry + 6);
            if (type != kTypeSfnt)
                continue;
            for (int64_t k = 0; k < count; k++) {
                int64_t ref = refs + kReferenceSize * k;
                if (ref + kReferenceSize > mapLength)
                    break;
                // The three-byte offset counts from the data area: 0x000100 with dataAt 256 gives
                // file position 512.
                TakeFont(f, fileSize, dataAt + Be24(map + ref + 5));
            }
        }
    }
    DisposePtrMem((Ptr)map);
    fclose(f);
}

Handle FindFontInDFont(const char *path, uint16_t style)
{
    gWantedStyle = style;
    gResult = nullptr;
    ProcessDFontRes(path);
    if (!gResult) {
        gWantedStyle = kDFontAnyStyle;
        ProcessDFontRes(path);
    }
    // Ownership passes to the caller; clearing the global keeps a later pass from freeing the
    // caller's handle.
    Handle h = gResult;
    gResult = nullptr;
    return h;
}

} // extern "C"
