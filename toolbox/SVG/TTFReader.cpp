// The TrueType reader. Tables, names and maps are blocks of ttf_alloc (the
// size in front of the data), so every read of a table is checked against
// the table's own length. Errors unwind with longjmp to the entry point
// that armed the context's exit: the code between them keeps no objects
// with destructors, only blocks the context frees in ttf_delete.
#include "TTFReader.h"

#include "TTFOutline.h"

#include "EncodedStrings.h"
#include "Memory.h"
#include "Paths.h"
#include "SingleByteText.h"

#include <stdio.h>
#include <string.h>

namespace {

// The tags passed to the allocator differ, so a context and the blocks of ttf_alloc can be told
// apart in the heap.
const OSType kTagBlock = TELO_FOURCC('t', 't', 'f', 'b');
const OSType kTagContext = TELO_FOURCC('t', 't', 'f', 'c');
// A directory entry i starts at 12 + 16 * i from the start of the file, so entry 2 lies at byte
// 44.
const uint32_t kOffsetTable = 12, kDirectoryEntry = 16;

// Code2Name formats into this buffer, and each formatted name replaces the one before it.
char gNameBuffer[16];

// The size word sits 8 bytes in front of the data, so this holds for pointers that ttf_alloc
// returned and not for a pointer into the middle of a block.
uint32_t *Header(const void *block) { return (uint32_t *)((uint8_t *)block - 8); }

// Writes without a bound: the caller must have sized out for the longest encoding of every unit,
// as DecodeName does, and must add the terminator itself.
void AppendUTF8(char *out, uint32_t *at, uint32_t unit)
{
    char bytes[4];
    int32_t n = UnicodeCharToUTF((int32_t)unit, bytes);
    memcpy(out + *at, bytes, (size_t)n);
    *at += (uint32_t)n;
}

// A name record's bytes as UTF-8; null for platforms without a rule.
char *DecodeName(ttf_font *f, const uint8_t *bytes, uint32_t length, uint16_t platform, uint16_t encoding)
{
    // Unicode platform names and Windows names of encoding 1 are big-endian 16-bit units. Any
    // other accepted name is read one byte at a time.
    bool utf16 = platform == 0 || (platform == 3 && encoding == 1);
    if (platform != 0 && platform != 1 && platform != 3)
        return nullptr;
    // Three UTF-8 bytes at most for each byte or unit, and the terminator.
    char *out = (char *)ttf_alloc(f, length * 3 + 3, 1);
    uint32_t at = 0;
    if (utf16) {
        // The test on i + 1 drops an odd last byte: with a length of 5, units are read at 0 and 2
        // and byte 4 is ignored.
        for (uint32_t i = 0; i + 1 < length; i += 2) {
            uint16_t u = (uint16_t)(bytes[i] << 8 | bytes[i + 1]);
            if (u == 0)
                break;
            AppendUTF8(out, &at, u);
        }
    } else {
        // A zero byte ends the name early. ASCII passes unchanged, and bytes from 0x80 up go
        // through the Mac or Windows table of their platform.
        for (uint32_t i = 0; i < length && bytes[i]; i++) {
            uint32_t u = bytes[i] < 0x80 ? bytes[i]
                         : platform == 1 ? (uint32_t)MacRomanCharToUnicode(bytes[i])
                                         : (uint32_t)WindowsCharToUnicode(bytes[i]);
            AppendUTF8(out, &at, u);
        }
    }
    out[at] = 0;
    return out;
}

// A linear search in which the first entry with the tag wins. The result points into f->directory,
// so it is valid only while that block is. The tag must supply four bytes, which is why short
// names carry a space, as in "cvt ".
const uint8_t *DirectoryEntry(ttf_font *f, const char *tag)
{
    for (uint16_t i = 0; i < f->tableCount; i++) {
        const uint8_t *e = f->directory + kOffsetTable + kDirectoryEntry * i;
        if (memcmp(e, tag, 4) == 0)
            return e;
    }
    return nullptr;
}

// Pairs go straight into the map in table order, so a later pair for the
// same code wins.
void ReadFormat4(ttf_font *f, const uint8_t *cmap, uint32_t base, uint16_t *map)
{
    // The file stores twice the segment count. Four parallel arrays of 16-bit values follow, with
    // two bytes of padding after the end codes: for 3 segments the ends start at base + 14, the
    // starts at 22, the deltas at 28 and the range offsets at 34.
    uint32_t segCount = ttf_U16(f, cmap, base + 6) / 2;
    uint32_t ends = base + 14, starts = ends + 2 * segCount + 2;
    uint32_t deltas = starts + 2 * segCount, ranges = deltas + 2 * segCount;
    for (uint32_t s = 0; s < segCount; s++) {
        uint32_t end = ttf_U16(f, cmap, ends + 2 * s), start = ttf_U16(f, cmap, starts + 2 * s);
        uint16_t delta = ttf_U16(f, cmap, deltas + 2 * s);
        uint32_t rangeAt = ranges + 2 * s;
        uint16_t range = ttf_U16(f, cmap, rangeAt);
        // The segment starting at 0xFFFF is the format's end marker, and a start above its end
        // holds no codes.
        if (start > end || start == 0xFFFF)
            continue;
        // The counter has 32 bits, so a segment ending at 0xFFFF still terminates, and c stays
        // within the map's 65536 entries.
        for (uint32_t c = start; c <= end; c++) {
            uint32_t glyph;
            if (range == 0) {
                // The sum is taken modulo 65536, which lets a delta act as a negative number: code
                // 0x41 with delta 0xFFE3 gives 0x10024, masked to glyph 0x24.
                glyph = (c + delta) & 0xFFFF;
            } else {
                // The glyph array lies after the range offsets: the address is
                // checked against the subtable's table like every other read.
                uint16_t v = ttf_U16(f, cmap, rangeAt + range + 2 * (c - start));
                // A zero in the glyph array means no glyph and must stay zero, so the delta is not
                // added to it.
                glyph = v ? (uint32_t)((v + delta) & 0xFFFF) : 0;
            }
            // Glyph 0 is not stored, so the entry keeps what it held, normally the kTTFNoGlyph
            // that GetGlyphMap filled in.
            if (glyph)
                map[c] = (uint16_t)glyph;
        }
    }
}

void ReadFormat12(ttf_font *f, const uint8_t *cmap, uint32_t base, uint16_t *map)
{
    uint32_t groups = ttf_U32(f, cmap, base + 12);
    // Each group takes 12 bytes: a count the table cannot hold is damage.
    if (groups > ttf_size(cmap) / 12)
        ttf_error(f, kTTFErrShort);
    for (uint32_t g = 0; g < groups; g++) {
        // Groups follow a 16-byte header and hold a first code, a last code and the glyph of the
        // first code.
        uint32_t at = base + 16 + 12 * g;
        uint32_t first = ttf_U32(f, cmap, at), last = ttf_U32(f, cmap, at + 4), glyph = ttf_U32(f, cmap, at + 8);
        // Codes above 0xFFFF have no place in the map and end the loop. Glyphs run on with the
        // codes: a group from 0x20 to 0x7E starting at glyph 3 gives code 0x41 the glyph 3 + 0x21
        // = 36.
        for (uint32_t c = first; c <= last && c <= 0xFFFF; c++)
            map[c] = (uint16_t)(glyph + c - first);
    }
}

} // namespace

extern "C" {

// The jump lands in the setjmp that last filled font->exit, and that function must still be
// running. ttf_new, ttf_get_psname and ttf_psout arm it; helpers that can fail have to be called
// beneath such a function.
void ttf_error(ttf_font *font, int32_t code) { longjmp(font->exit, code); }

// These three read big-endian bytes without a bound, so the caller must already know that the
// bytes are there. The ttf_U functions add the check.
uint16_t getUSHORT(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }
uint32_t getULONG(const uint8_t *p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }
// The first 16-bit word, the integer part, goes into the low half and the fraction into the high
// half: the bytes 00 01 00 00 give 1, not 0x10000. The PostScript header splits versions in this
// same order.
uint32_t getFixed(const uint8_t *p) { return (uint32_t)getUSHORT(p) | (uint32_t)getUSHORT(p + 2) << 16; }

uint8_t ttf_U8(ttf_font *font, const uint8_t *table, uint32_t offset)
{
    // The sum is made in 64 bits, so an offset near the top of 32 bits cannot wrap round and pass
    // the test. A null table takes the same error.
    if (!table || (uint64_t)offset + 1 > ttf_size(table))
        ttf_error(font, kTTFErrShort);
    return table[offset];
}

uint16_t ttf_U16(ttf_font *font, const uint8_t *table, uint32_t offset)
{
    if (!table || (uint64_t)offset + 2 > ttf_size(table))
        ttf_error(font, kTTFErrShort);
    return getUSHORT(table + offset);
}

// Works on a local position and stores it in *at at the end, so a read that fails leaves the
// caller's position unchanged.
void ttf_read_component(ttf_font *f, uint32_t *at, uint32_t end, ttf_component *c)
{
    uint32_t p = *at;
    if (p + 4 > end)
        ttf_error(f, kTTFErrShort);
    c->flags = ttf_U16(f, f->glyf, p);
    c->glyph = ttf_U16(f, f->glyf, p + 2);
    p += 4;
    // Bit 0 selects 16-bit arguments over 8-bit ones. Both are sign-extended: a byte 0xFE and a
    // word 0xFFFE each give -2.
    if (c->flags & 1) {
        c->a1 = (int16_t)ttf_U16(f, f->glyf, p);
        c->a2 = (int16_t)ttf_U16(f, f->glyf, p + 2);
        p += 4;
    } else {
        c->a1 = (int8_t)ttf_U8(f, f->glyf, p);
        c->a2 = (int8_t)ttf_U8(f, f->glyf, p + 1);
        p += 2;
    }
    *at = p;
}

uint32_t ttf_U32(ttf_font *font, const uint8_t *table, uint32_t offset)
{
    if (!table || (uint64_t)offset + 4 > ttf_size(table))
        ttf_error(font, kTTFErrShort);
    return getULONG(table + offset);
}

void *ttf_alloc(ttf_font *font, uint32_t count, uint32_t size)
{
    // The product is formed in 64 bits before the limit is tested. The limit leaves room for the 8
    // bytes of header within a signed 32-bit size.
    uint64_t bytes = (uint64_t)count * size;
    // The block must come back zeroed: gu_strndup, ttf_loadname and the outline suffix in
    // ttf_Read_name copy text without writing a terminator.
    Ptr p = bytes < 0x7FFFFFF0u ? NewPtrMemClear((Size)bytes + 8, kTagBlock) : nullptr;
    // With a context a failure leaves through its error exit, so such callers need no test. With a
    // null context they get null and must check it.
    if (!p) {
        if (font)
            ttf_error(font, kTTFErrMemory);
        return nullptr;
    }
    ((uint32_t *)p)[0] = (uint32_t)bytes;
    // The data start 8 bytes into the real block, so it has to be released through ttf_free, not
    // by disposing of this pointer directly.
    return p + 8;
}

uint32_t ttf_size(const void *block) { return block ? Header(block)[0] : 0; }

// Allocates a new block, copies the smaller of the two sizes and then frees the old one. If the
// allocation fails the old block is untouched and still owned by whoever holds it: in ttf_new,
// f->directory still points to it and the error path frees it. A null block makes this a plain
// allocation.
void *ttf_realloc(ttf_font *font, void *block, uint32_t count, uint32_t size)
{
    void *fresh = ttf_alloc(font, count, size);
    if (!fresh)
        return nullptr;
    if (block) {
        uint32_t keep = ttf_size(block) < ttf_size(fresh) ? ttf_size(block) : ttf_size(fresh);
        memcpy(fresh, block, keep);
        DisposePtrMem((Ptr)Header(block));
    }
    return fresh;
}

// With a context, freeing null is an error that jumps out. Clean-up code therefore passes a null
// context, with which a null block is ignored.
void ttf_free(ttf_font *font, void *block)
{
    if (!block) {
        if (font)
            ttf_error(font, kTTFErrNullFree);
        return;
    }
    DisposePtrMem((Ptr)Header(block));
}

// Copies at most n bytes. There is no context to take an error, so the result may be null and the
// caller must test for it.
char *gu_strndup(const char *text, uint32_t n)
{
    size_t len = strnlen(text, n);
    char *out = (char *)ttf_alloc(nullptr, (uint32_t)len + 1, 1);
    if (out)
        memcpy(out, text, len);
    return out;
}

uint32_t ttf_new(ttf_font **out, const char *path)
{
    *out = nullptr;
    ttf_font *f = (ttf_font *)NewPtrMemClear(sizeof(ttf_font), kTagContext);
    if (!f)
        return kTTFErrMemory;
    // The context is cleared when allocated, so the error path below can tell from null fields how
    // far the opening came.
    f->block = f;
    // An error in the rest of the function returns here with its code. f is set before this line
    // and not changed after it, so its value survives the jump; *out is still null then.
    int code = setjmp(f->exit);
    if (code) {
        if (f->file)
            fclose(f->file);
        if (f->directory)
            ttf_free(nullptr, f->directory);
        if (f->path)
            ttf_free(nullptr, f->path);
        DisposePtrMem((Ptr)f);
        return (uint32_t)code;
    }
    f->path = gu_strndup(path ? path : "", 4096);
    if (!f->path)
        ttf_error(f, kTTFErrMemory);
    // A null path opens nothing and ends as kTTFErrOpen.
    f->file = path ? Telofopen(path, "rb") : nullptr;
    if (!f->file)
        ttf_error(f, kTTFErrOpen);
    // The first 12 bytes tell the number of tables; then the block grows to hold the entries as
    // well. A font of 10 tables needs 12 + 160 = 172 bytes.
    f->directory = (uint8_t *)ttf_alloc(f, kOffsetTable, 1);
    if (fread(f->directory, 1, kOffsetTable, f->file) != kOffsetTable)
        ttf_error(f, kTTFErrShort);
    f->sfntVersion = getFixed(f->directory);
    f->tableCount = getUSHORT(f->directory + 4);
    f->directory = (uint8_t *)ttf_realloc(f, f->directory, kOffsetTable + kDirectoryEntry * f->tableCount, 1);
    uint32_t entries = kDirectoryEntry * f->tableCount;
    if (fread(f->directory + kOffsetTable, 1, entries, f->file) != entries)
        ttf_error(f, kTTFErrShort);
    // The magic is set last, so a context that was not fully opened does not pass the test other
    // entry points make.
    f->magic = kTTFMagic;
    *out = f;
    return 0;
}

uint32_t ttf_delete(ttf_font *font)
{
    if (!font || font->magic != kTTFMagic)
        return (uint32_t)-1;
    if (font->file)
        fclose(font->file);
    // Takes in each block the context may own, including a glyph map whose reading was cut short
    // by an error. A new owned field has to be added to this list.
    void *blocks[] = {font->directory, font->post,     font->loca,     font->glyf,   font->hmtx,
                      font->name,      font->cmap,     font->psName,   font->fullName, font->family,
                      font->subfamily, font->notice,   font->trademark, font->version, font->path, font->building};
    for (void *b : blocks)
        if (b)
            ttf_free(nullptr, b);
    font->magic = 0;
    DisposePtrMem((Ptr)font);
    return 0;
}

// Gives 1 for a null pointer or a wrong magic, otherwise the code that an entry point last stored
// in the context.
int32_t ttf_errno(ttf_font *font) { return font && font->magic == kTTFMagic ? font->error : 1; }

Boolean ttf_HasTable(ttf_font *font, const char *tag) { return DirectoryEntry(font, tag) != nullptr; }

// The caller owns the returned block, either by storing it in a field that ttf_delete frees or by
// freeing it.
uint8_t *ttf_LoadTable(ttf_font *font, const char *tag)
{
    const uint8_t *e = DirectoryEntry(font, tag);
    if (!e)
        ttf_error(font, kTTFErrNoTable);
    uint32_t offset = getULONG(e + 8), length = getULONG(e + 12);
    // A length beyond the file is a damaged directory, not an allocation.
    if (fseek(font->file, 0, SEEK_END) != 0)
        ttf_error(font, kTTFErrSeek);
    long end = ftell(font->file);
    if (end < 0 || (uint64_t)offset + length > (uint64_t)end)
        ttf_error(font, kTTFErrShort);
    uint8_t *table = (uint8_t *)ttf_alloc(font, length, 1);
    if (fseek(font->file, (long)offset, SEEK_SET) != 0) {
        // The block is held only by this local until it is returned, so it must be freed before
        // the error exit, which would lose it.
        ttf_free(nullptr, table);
        ttf_error(font, kTTFErrSeek);
    }
    if (fread(table, 1, length, font->file) != length) {
        ttf_free(nullptr, table);
        ttf_error(font, kTTFErrShort);
    }
    return table;
}

void ttf_Read_head(ttf_font *font)
{
    uint8_t *head = ttf_LoadTable(font, "head");
    // The last field read below is the 16-bit glyph format at offset 52, so 54 bytes are required.
    if (ttf_size(head) < 54) {
        ttf_free(nullptr, head);
        ttf_error(font, kTTFErrShort);
    }
    font->fontRevision = getFixed(head + 4);
    font->unitsPerEm = getUSHORT(head + 18);
    font->halfEm = font->unitsPerEm / 2;
    // The values needed are copied out so that the table can be freed before any of the checks
    // below leaves through the error exit.
    int16_t box[4] = {(int16_t)getUSHORT(head + 36), (int16_t)getUSHORT(head + 38), (int16_t)getUSHORT(head + 40),
                      (int16_t)getUSHORT(head + 42)};
    int16_t locaFormat = (int16_t)getUSHORT(head + 50), glyphFormat = (int16_t)getUSHORT(head + 52);
    ttf_free(nullptr, head);
    // Every coordinate is divided by the units per em.
    if (font->unitsPerEm == 0)
        ttf_error(font, kTTFErrShort);
    // topost may use unitsPerEm, so the box is converted after that field is set and known not to
    // be zero. Without a conversion procedure the box stays in font units.
    for (int i = 0; i < 4; i++)
        font->bbox[i] = topost ? topost(font, box[i]) : box[i];
    if (locaFormat > 1)
        ttf_error(font, kTTFErrLocaFormat);
    if (glyphFormat != 0)
        ttf_error(font, kTTFErrGlyphFormat);
    font->locaFormat = locaFormat;
}

// Returns the bytes of the first record with this platform and name number, undecoded, in a new
// block the caller owns, or null when there is none. Encoding and language are not compared.
char *ttf_loadname(ttf_font *font, int platform, int nameId)
{
    if (!font->name)
        font->name = ttf_LoadTable(font, "name");
    const uint8_t *t = font->name;
    uint32_t count = ttf_U16(font, t, 2), storage = ttf_U16(font, t, 4);
    for (uint32_t i = 0; i < count; i++) {
        // Records of 12 bytes follow a 6-byte header: platform at 0, encoding at 2, name number at
        // 6, length at 8, and at 10 an offset counted from the string storage.
        uint32_t r = 6 + 12 * i;
        if (ttf_U16(font, t, r) != platform || ttf_U16(font, t, r + 6) != nameId)
            continue;
        uint32_t length = ttf_U16(font, t, r + 8), offset = storage + ttf_U16(font, t, r + 10);
        if ((uint64_t)offset + length > ttf_size(t))
            ttf_error(font, kTTFErrShort);
        char *out = (char *)ttf_alloc(font, length + 1, 1);
        memcpy(out, t + offset, length);
        return out;
    }
    return nullptr;
}

void ttf_Read_name(ttf_font *font, int outline)
{
    // Names are read afresh for each conversion of the context.
    char **fields[] = {&font->psName, &font->fullName, &font->family, &font->subfamily,
                       &font->notice, &font->trademark, &font->version};
    for (char **field : fields) {
        if (*field)
            ttf_free(nullptr, *field);
        *field = nullptr;
    }
    if (!font->name)
        font->name = ttf_LoadTable(font, "name");
    const uint8_t *t = font->name;
    uint32_t count = ttf_U16(font, t, 2), storage = ttf_U16(font, t, 4);
    for (uint32_t i = 0; i < count; i++) {
        uint32_t r = 6 + 12 * i;
        uint16_t platform = ttf_U16(font, t, r), encoding = ttf_U16(font, t, r + 2);
        uint16_t id = ttf_U16(font, t, r + 6);
        uint32_t length = ttf_U16(font, t, r + 8), offset = storage + ttf_U16(font, t, r + 10);
        char **field = id == 0 ? &font->notice
                       : id == 1 ? &font->family
                       : id == 2 ? &font->subfamily
                       : id == 4 ? &font->fullName
                       : id == 5 ? &font->version
                       : id == 6 ? &font->psName
                       : id == 7 ? &font->trademark
                                 : nullptr;
        // The first usable record fills a field, and later ones are skipped unless they are of
        // platform 0, which replaces it. With records of platforms 1, 3 and 0 in that order, the
        // first is taken, the second skipped and the third replaces the first.
        if (!field || (*field && platform != 0))
            continue;
        // The record's bytes must lie inside the naming table.
        if ((uint64_t)offset + length > ttf_size(t))
            ttf_error(font, kTTFErrShort);
        char *text = DecodeName(font, t + offset, length, platform, encoding);
        if (!text)
            continue;
        if (*field)
            ttf_free(nullptr, *field);
        *field = text;
    }
    // These four names are required. The subfamily, notice and trademark may remain null, so their
    // users must allow for that.
    if (!font->psName || !font->fullName || !font->family || !font->version)
        ttf_error(font, kTTFErrNames);
    if (outline) {
        size_t n = strlen(font->psName);
        // Nine more bytes: eight for the suffix and one for the terminator, which the cleared
        // block already holds.
        char *named = (char *)ttf_alloc(font, (uint32_t)n + 9, 1);
        memcpy(named, font->psName, n);
        memcpy(named + n, "-Outline", 8);
        ttf_free(nullptr, font->psName);
        font->psName = named;
    }
}

const char *ttf_get_psname(ttf_font *font)
{
    if (!font || font->magic != kTTFMagic)
        return nullptr;
    // After a conversion this is the name ttf_Read_name left, with any later changes. The text
    // belongs to the context and must be copied before ttf_delete.
    if (font->psName)
        return font->psName;
    // The exit armed by an earlier entry point is dead once that function has returned, so it is
    // armed again before the table is read.
    int code = setjmp(font->exit);
    if (code) {
        font->error = code;
        return nullptr;
    }
    font->psName = ttf_loadname(font, 1, 6);
    return font->psName;
}

uint16_t *GetGlyphMap(ttf_font *font)
{
    uint16_t *map = (uint16_t *)ttf_alloc(font, 65536, sizeof(uint16_t));
    // Bytes of 0xFF make every 16-bit entry 0xFFFF, which is kTTFNoGlyph.
    memset(map, 0xFF, 65536 * sizeof(uint16_t));
    const uint8_t *cmap = font->cmap;
    if (!cmap)
        return map;
    // Until it is built the map is the context's: an error frees it there.
    font->building = map;
    uint32_t tables = ttf_U16(font, cmap, 2);
    for (uint32_t i = 0; i < tables; i++) {
        // Encoding records are 8 bytes each from offset 4, with the subtable's offset in their
        // last four bytes.
        uint32_t at = ttf_U32(font, cmap, 4 + 8 * i + 4);
        uint16_t f = ttf_U16(font, cmap, at);
        // The first subtable of format 4 or 12, in the table's order, supplies the whole map.
        // Platform and encoding are not considered, and if neither format occurs the map stays
        // empty.
        if (f == 4) {
            ReadFormat4(font, cmap, at, map);
            break;
        }
        if (f == 12) {
            ReadFormat12(font, cmap, at, map);
            break;
        }
    }
    font->building = nullptr;
    return map;
}

void FreeGlyphMap(uint16_t *map)
{
    if (map)
        ttf_free(nullptr, map);
}

uint32_t Code2Glyph(uint32_t code, const uint16_t *map)
{
    if (code > 0xFFFF || !map)
        return 0;
    uint32_t g = map[code];
    // Symbol fonts place their characters at 0xF000 to 0xF0FF, so a missing single-byte code is
    // tried there: 0x41 falls back to 0xF041.
    if (g == kTTFNoGlyph && code <= 0xFF)
        g = map[0xF000 + code];
    return g == kTTFNoGlyph ? 0 : g;
}

// Returns the lowest code whose entry is this glyph, or 0 when there is none, so 0 is no proof of
// a match. The fallback of Code2Glyph does not apply: a symbol font answers with 0xF041, not 0x41.
uint32_t GlyphToCode(uint32_t glyph, const uint16_t *map)
{
    for (uint32_t c = 0; map && c <= 0xFFFF; c++)
        if (map[c] == glyph)
            return c;
    return 0;
}

// Code 0x41 becomes "x41". The text holds until the next call that formats a name.
const char *Code2Name(uint32_t code)
{
    if (code == 0)
        return ".notdef";
    snprintf(gNameBuffer, sizeof gNameBuffer, "x%X", code);
    return gNameBuffer;
}

const char *Glyph2Name(uint32_t glyph)
{
    // A separate buffer, so a name from here and one from Code2Name can be used in the same call.
    static char buffer[16];
    snprintf(buffer, sizeof buffer, "g%X", glyph);
    return buffer;
}

const char *ttf_charindex2name(ttf_font *, uint32_t index)
{
    static char buffer[16];
    if (index == 0)
        return ".notdef";
    if (index <= 2)
        return index == 1 ? "x1" : "x2";
    // The shift of 29 turns index 3 into "x20", the code of the space.
    snprintf(buffer, sizeof buffer, "x%X", index + 29);
    return buffer;
}

} // extern "C"
