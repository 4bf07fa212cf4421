// Embedded SVG fonts and the glyph table. Fonts are SVG font texts held
// whole; each font gets, on its first glyph lookup, an index of where each
// character's glyph element lies, and the glyph table a hash of its
// records, so a character is looked up in a font's text once per document
// and every later use costs one probe. A failed face remembers the face it
// fell back to, so every lookup of it answers the same.
#include "TeloSVGFonts.h"

#include "TTFtoSVG.h"

#include "DFontFiles.h"
#include "Diagnostics.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "Paths.h"
#include "Resources.h"
#include "StandardFile.h"
#include "WinterSysFiles.h"
#include "WinterSysText.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const OSType kTagFontData = TELO_FOURCC('f', 'r', 'd', 't');
const OSType kTagFolderFile = TELO_FOURCC('s', 'v', 'g', 'd');
const OSType kTagConverted = TELO_FOURCC('h', 'a', 's', 'v');
const OSType kTagGlyphPath = TELO_FOURCC('s', 'v', 'd', 'r');
const OSType kTagRawPath = TELO_FOURCC('c', 'h', 'd', 'r');
const char kFailSafeFolder[] = "SVGFailSafe";
const int32_t kNoCode = 32767;

// The table owns each record's data and glyphAt. AppendFont may move it, so a record pointer is
// good only until the next append; glyph records and substitutes therefore hold indexes.
SVGFontRecord *gFonts;
int32_t gFontCount, gFontRoom;
bool gFolderRead;
char gFolder[kTeloMaxFolderPath + 64]; // the SVG-font folder, ending in '/'

// Records own their path text until TeloSVGWriteFontDefinitions has written it out. Glyphs of
// fonts and raw paths share this one table, a raw path being marked by font index -1.
SVGGlyphRecord *gGlyphs;
int32_t gGlyphCount, gGlyphRoom;
// Open addressing over the glyph records: 1 + record index, 0 empty.
int32_t *gSlots;
// Zero or a power of two (256, then doubled), because probing masks the hash with gSlotCount - 1
// instead of dividing.
uint32_t gSlotCount;

// ---------------------------------------------------------------- XML

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The next element named tag from offset from: its start, and the end of
// its attributes (the '>' or "/>"); -1 when there is none.
int32_t FindElement(const char *data, int32_t size, int32_t from, const char *tag, int32_t *end)
{
    size_t n = strlen(tag);
    for (int32_t i = from; i + 1 + (int32_t)n < size; i++) {
        if (data[i] != '<' || memcmp(data + i + 1, tag, n) != 0)
            continue;
        char after = data[i + 1 + n];
        // The character after the tag must end the name, so a search for "glyph" does not stop at
        // an element whose name merely begins that way. The loop bound keeps this character inside
        // the text.
        if (!IsSpace(after) && after != '/' && after != '>')
            continue;
        int32_t j = i + 1 + (int32_t)n;
        char quote = 0;
        // A '>' inside a quoted value does not end the element, hence the quote tracking. When no
        // '>' follows, the end is the size of the text.
        for (; j < size; j++) {
            if (quote) {
                if (data[j] == quote)
                    quote = 0;
            } else if (data[j] == '"' || data[j] == '\'') {
                quote = data[j];
            } else if (data[j] == '>') {
                break;
            }
        }
        *end = j;
        return i;
    }
    return -1;
}

// The value of attribute name (compared exactly) of the element from start
// to end; false when the element has none.
bool GetAttribute(const char *data, int32_t start, int32_t end, const char *name, const char **value, int32_t *length)
{
    // Steps over the element name, then reads name and value pairs in turn. The value returned
    // points into the font's text and is not terminated, so callers must go by the length.
    int32_t i = start + 1;
    while (i < end && !IsSpace(data[i]))
        i++;
    size_t n = strlen(name);
    while (i < end) {
        while (i < end && (IsSpace(data[i]) || data[i] == '/'))
            i++;
        int32_t nameStart = i;
        while (i < end && data[i] != '=' && !IsSpace(data[i]))
            i++;
        int32_t nameEnd = i;
        while (i < end && IsSpace(data[i]))
            i++;
        // A name with no '=' after it is passed over and scanning goes on from the next name; the
        // extra step guarantees progress when no name was read.
        if (i >= end || data[i] != '=') {
            if (nameEnd == nameStart)
                i++;
            continue;
        }
        i++;
        while (i < end && IsSpace(data[i]))
            i++;
        // A value without quotes ends the search with false, even if the wanted attribute would
        // come later.
        if (i >= end || (data[i] != '"' && data[i] != '\''))
            return false;
        char quote = data[i++];
        int32_t valueStart = i;
        while (i < end && data[i] != quote)
            i++;
        // Length and bytes must both agree, so asking for "d" does not answer with "id".
        if ((size_t)(nameEnd - nameStart) == n && memcmp(data + nameStart, name, n) == 0) {
            *value = data + valueStart;
            *length = i - valueStart;
            return true;
        }
        i++;
    }
    return false;
}

// Attribute values lie in the middle of the text, so the digits are copied out and terminated for
// strtol, at most 31 characters. Parsing stops at the first character that is no digit of the
// base: "0020-FFFD" in base 16 gives 0x20, which the unicode-range reading relies on.
long ParseLong(const char *value, int32_t length, int base)
{
    char text[32];
    int32_t n = length < (int32_t)sizeof text - 1 ? length : (int32_t)sizeof text - 1;
    memcpy(text, value, (size_t)n);
    text[n] = 0;
    return strtol(text, nullptr, base);
}

// A glyph's code from "&#x" and hexadecimal digits; others never match.
uint32_t GlyphCode(const char *value, int32_t length)
{
    // "&#x41;" gives 4, then 4 * 16 + 1 = 65. Reading stops at the first ';'. A character written
    // literally, such as "A", gives kNoCode.
    if (length < 4 || memcmp(value, "&#x", 3) != 0)
        return kNoCode;
    uint32_t code = 0;
    int32_t i = 3;
    for (; i < length && value[i] != ';'; i++) {
        char c = value[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        // The range is tested before the multiplication, so the value cannot overflow 32 bits
        // however many digits follow.
        if (d < 0 || code > 0x10FFFF)
            return kNoCode;
        code = code * 16 + (uint32_t)d;
    }
    return i > 3 ? code : kNoCode;
}

// ---------------------------------------------------------------- tables

SVGFontRecord *AppendFont(const SVGFontRecord *record)
{
    // Room goes 16, 32, 64 and so on. If realloc fails the old table stays as it was and the
    // caller still owns the data in its record; on success the table takes that data over.
    if (gFontCount == gFontRoom) {
        int32_t room = gFontRoom ? gFontRoom * 2 : 16;
        SVGFontRecord *grown = (SVGFontRecord *)realloc(gFonts, (size_t)room * sizeof *gFonts);
        if (!grown)
            return nullptr;
        gFonts = grown;
        gFontRoom = room;
    }
    gFonts[gFontCount] = *record;
    return &gFonts[gFontCount++];
}

// Clears the pointers as well, so the record can be filled again. The glyph index goes together
// with the text because it holds offsets into it.
void FreeFontData(SVGFontRecord *f)
{
    DisposePtrMem(f->data);
    f->data = nullptr;
    free(f->glyphAt);
    f->glyphAt = nullptr;
}

uint32_t Mix(uint64_t key)
{
    // Slots are picked from the low bits, while the font index sits in the high half of the key.
    // Code 0x41 in fonts 0 and 1 has the same low 32 bits; the multiplication and last shift bring
    // the difference down to them.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return (uint32_t)key;
}

// Font 2 and code 0x41 give 0x200000041.
uint64_t GlyphKey(int32_t fontIndex, uint32_t code) { return (uint64_t)(uint32_t)fontIndex << 32 | code; }

uint64_t PathKey(const char *path)
{
    // Hashes the bytes by xor and multiply, then folds 64 bits to 32. The high half is all ones,
    // which is font index -1 as unsigned, so the key differs from that of any glyph with a real
    // font index. A null path hashes like an empty one.
    uint64_t h = 1469598103934665603ull;
    for (const unsigned char *p = (const unsigned char *)(path ? path : ""); *p; p++)
        h = (h ^ *p) * 1099511628211ull;
    return 0xFFFFFFFF00000000ull | (uint32_t)(h ^ (h >> 32));
}

uint64_t RecordKey(const SVGGlyphRecord &g)
{
    // Must yield the same key that FindGlyph or FindRawPath builds for the record, or the record
    // could not be found again.
    return g.fontIndex >= 0 ? GlyphKey(g.fontIndex, g.code) : PathKey(g.path);
}

void Rehash(uint32_t count)
{
    // Builds the slots anew from the records, since a record's slot depends on the table size. If
    // the allocation fails the slot count becomes 0, which both find functions take as nothing
    // indexed.
    free(gSlots);
    gSlots = (int32_t *)calloc(count, sizeof *gSlots);
    gSlotCount = gSlots ? count : 0;
    for (int32_t i = 0; i < gGlyphCount && gSlots; i++) {
        uint32_t s = Mix(RecordKey(gGlyphs[i])) & (gSlotCount - 1);
        while (gSlots[s])
            s = (s + 1) & (gSlotCount - 1);
        gSlots[s] = i + 1;
    }
}

SVGGlyphRecord *AppendGlyph(const SVGGlyphRecord *record)
{
    if (gGlyphCount == gGlyphRoom) {
        int32_t room = gGlyphRoom ? gGlyphRoom * 2 : 64;
        SVGGlyphRecord *grown = (SVGGlyphRecord *)realloc(gGlyphs, (size_t)room * sizeof *gGlyphs);
        if (!grown)
            return nullptr;
        gGlyphs = grown;
        gGlyphRoom = room;
    }
    gGlyphs[gGlyphCount++] = *record;
    // The slots stay at most half full, so a probe soon meets the empty slot that ends it. With
    // 256 slots the 129th record makes 258 > 256 and the table doubles. Rehash already covers the
    // new record, which was counted just above; only the other branch has to insert it.
    if ((uint32_t)gGlyphCount * 2 > gSlotCount) {
        Rehash(gSlotCount ? gSlotCount * 2 : 256);
    } else {
        uint32_t s = Mix(RecordKey(*record)) & (gSlotCount - 1);
        while (gSlots[s])
            s = (s + 1) & (gSlotCount - 1);
        // The count was raised before, so it equals 1 + the index of the new record.
        gSlots[s] = gGlyphCount;
    }
    return &gGlyphs[gGlyphCount - 1];
}

SVGGlyphRecord *FindGlyph(int32_t fontIndex, uint32_t code)
{
    if (!gSlotCount)
        return nullptr;
    uint64_t key = GlyphKey(fontIndex, code);
    // Colliding records sit in the following slots, so the probe goes on until an empty one. This
    // holds because records are not removed singly; the whole table is dropped at once.
    for (uint32_t s = Mix(key) & (gSlotCount - 1); gSlots[s]; s = (s + 1) & (gSlotCount - 1)) {
        SVGGlyphRecord &g = gGlyphs[gSlots[s] - 1];
        if (g.fontIndex == fontIndex && g.code == code)
            return &g;
    }
    return nullptr;
}

SVGGlyphRecord *FindRawPath(const char *path)
{
    if (!gSlotCount)
        return nullptr;
    uint64_t key = PathKey(path);
    for (uint32_t s = Mix(key) & (gSlotCount - 1); gSlots[s]; s = (s + 1) & (gSlotCount - 1)) {
        SVGGlyphRecord &g = gGlyphs[gSlots[s] - 1];
        if (g.fontIndex != -1)
            continue;
        // An empty or null path is stored as a null path and matches only such a record. Others
        // are compared by their text, as different paths can share a hash.
        bool empty = !path || !path[0];
        if (empty ? !g.path : g.path && strcmp(g.path, path) == 0)
            return &g;
    }
    return nullptr;
}

// A name into a record field of room bytes, cut when longer (the file
// field only names the font in the document's comments).
void CopyField(char *field, size_t room, const char *text)
{
    size_t n = strnlen(text ? text : "", room - 1);
    memcpy(field, text ? text : "", n);
    field[n] = 0;
}

// Copies length bytes and adds a terminator, so the copy can later be measured with strlen. The
// caller owns the result, which is null when memory runs out.
Ptr CopyText(const char *text, int32_t length, OSType tag)
{
    Ptr p = NewPtrMem(length + 1, tag);
    if (p) {
        memcpy(p, text, (size_t)length);
        p[length] = 0;
    }
    return p;
}

// ---------------------------------------------------------------- fonts

// The whole file into a handle; null when it cannot be read whole.
Handle ReadWhole(const char *path)
{
    // The file size is taken first and compared with the handle, so a file read only in part is
    // refused. The caller disposes of the handle.
    int32_t size = TeloGetFileSize(path);
    if (size <= 0)
        return nullptr;
    Handle h = TeloReadFileDansHandle(path);
    if (h && GetTailleHandle(h) != size) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

void ReadFolder()
{
    // Takes every readable file matching the pattern in gFolder into the table, marked kept and as
    // plain face, since r.face stays 0.
    char pattern[sizeof gFolder + 8];
    snprintf(pattern, sizeof pattern, "%s*.svg", gFolder);
    TeloFindFileRec find;
    memset(&find, 0, sizeof find);
    find.recordSize = sizeof find;
    if (!SystemDependantFindFirstFile(pattern, 23, &find))
        return;
    do {
        if (find.foundAttributes & 8)
            continue;
        char path[sizeof gFolder + sizeof find.name];
        snprintf(path, sizeof path, "%s%s", gFolder, find.name);
        Handle text = ReadWhole(path);
        if (!text)
            continue;
        SVGFontRecord r;
        memset(&r, 0, sizeof r);
        r.kept = 1;
        r.substitute = -1;
        CopyField(r.file, sizeof r.file, path);
        TeloSVGParseFontFace(&r, text);
        // The record holds its own copy of the text, so the handle can go at once.
        DisposeHandleMem(text);
        // The name Lookup will compare is the file name up to its first dot: "Demo.svg" becomes
        // "Demo".
        snprintf(r.name, sizeof r.name, "%s", find.name);
        char *dot = strchr(r.name, '.');
        if (dot)
            *dot = 0;
        // Folder fonts keep their glyph ids apart by their place in the folder.
        r.fontId = (uint32_t)(kSVGFolderFontId + gFontCount) << 16;
        r.loaded = 1;
        if (!AppendFont(&r))
            FreeFontData(&r);
    } while (SystemDependantFindNextFile(&find));
    SystemDependantFindClose(&find);
}

bool Converted(SVGFontRecord *r, const char *ttf, int16_t face)
{
    // Succeeds only when the conversion yields text and the record holds a copy of it. Loaded and
    // face may already be set when copying fails, which is why Lookup resets loaded afterwards.
    Handle svg = NewHandleMem(0, kTagConverted);
    if (!svg)
        return false;
    bool ok = TTFtoSVG(ttf, svg) == 0 && GetTailleHandle(svg) > 0;
    if (ok) {
        r->loaded = 1;
        r->face = face;
        TeloSVGParseFontFace(r, svg);
        ok = r->data != nullptr;
    }
    DisposeHandleMem(svg);
    return ok;
}

// A .dfont's face written out as a TrueType file in the temporary folder
// and converted; false when the collection has no such face.
bool ConvertedFromDFont(SVGFontRecord *r, const char *file, const char *name, int16_t face, bool *tried)
{
    *tried = false;
    // Finding no such face leaves tried false, and Lookup then hands the file itself to the
    // converter. Once a face is found tried is true, and a failure is final for this file.
    Handle sfnt = FindFontInDFont(file, (uint16_t)face);
    if (!sfnt)
        return false;
    *tried = true;
    char folder[kTeloMaxFolderPath + 64] = "";
    // Setting the temporary folder changes the current folder; the push and pop around it give the
    // caller's folder back.
    PushPath("NumSVGFont");
    bool found = TeloSetPathTmp() == noErr && GetNomCheminCourant(folder);
    PopPath("NumSVGFont");
    char ttf[sizeof folder + 600];
    size_t n = strlen(folder);
    bool ok = false;
    // A path that does not fit the buffer is refused rather than used cut short. Folder "/tmp",
    // name "Demo" and face 1 give "/tmp/Demo-1.ttf".
    if (found && (size_t)snprintf(ttf, sizeof ttf, "%s%s%s-%d.ttf", folder, n && folder[n - 1] == '/' ? "" : "/",
                                  name, face) < sizeof ttf) {
        FILE *out = fopen(ttf, "wb");
        if (out) {
            Size size = GetTailleHandle(sfnt);
            bool written = fwrite(*sfnt, 1, (size_t)size, out) == (size_t)size;
            // Buffered bytes may fail to reach the disk only at closing, so fclose counts too. It
            // stands first in the condition so that the file is closed even after a short write.
            written = fclose(out) == 0 && written;
            if (written) {
                // The check is off just for this conversion and is switched on again whatever the
                // result.
                EnableTTFConsistencyCheck(0);
                ok = Converted(r, ttf, face);
                EnableTTFConsistencyCheck(1);
            }
            SupprimeFichier(ttf);
        }
    }
    DisposeHandleMem(sfnt);
    return ok;
}

bool FailSafe(SVGFontRecord *r, const char *name, int16_t face)
{
    // Looks for "Demo-1.svg" for a bold face. Only the plain face has a second try, "Demo-0.svg"
    // and then "Demo.svg", so a styled request does not take an unmarked file for its own.
    char path[sizeof gFolder + 1200];
    snprintf(path, sizeof path, "%s%s%c%s-%d.svg", gFolder, kFailSafeFolder, '/', name, face);
    Handle text = ReadWhole(path);
    if (!text && face == 0) {
        snprintf(path, sizeof path, "%s%s%c%s.svg", gFolder, kFailSafeFolder, '/', name);
        text = ReadWhole(path);
    }
    if (!text)
        return false;
    CopyField(r->file, sizeof r->file, path);
    r->loaded = 1;
    r->face = face;
    TeloSVGParseFontFace(r, text);
    DisposeHandleMem(text);
    return r->data != nullptr;
}

// The font file of a face, when it is the face's own: a file that a face
// with fewer style bits also answers is that face's, found by the closest
// match of the font system.
bool OwnFontFile(const char *name, int16_t face, char *path)
{
    if (!SystemDependantGetFontFileName(name, 12, face, path))
        return false;
    // Tries the proper subsets of the style bits: 0, 1 and 2 for face 3, only 0 for faces 1 and 2,
    // and none for face 0, whose file is thus always its own. Refusing a shared file keeps a plain
    // outline from being entered as bold. The path buffer must be as large as the caller's 4096
    // bytes.
    for (int16_t fewer = 0; fewer < 4; fewer++) {
        if (fewer == face || (fewer & ~face) != 0)
            continue;
        char other[4096];
        if (SystemDependantGetFontFileName(name, 12, fewer, other) && strcmp(other, path) == 0)
            return false;
    }
    return true;
}

int32_t Lookup(const char *name, int16_t face)
{
    // Answers from the table when it can. Otherwise it tries the installed font, then the
    // fail-safe file, then a face with fewer style bits, and records the outcome so that the work
    // is not repeated within the document.
    for (int32_t i = 0; i < gFontCount; i++) {
        if (strcmp(gFonts[i].name, name) != 0)
            continue;
        if (gFonts[i].failed)
            return gFonts[i].substitute;
        if (gFonts[i].face == face)
            return i;
    }
    SVGFontRecord r;
    memset(&r, 0, sizeof r);
    r.failed = 1;
    r.substitute = -1;
    Str255 pascal;
    // A Pascal string has one length byte, so the name is cut at 255 characters.
    size_t n = strnlen(name, 255);
    pascal[0] = (uint8_t)n;
    memcpy(pascal + 1, name, n);
    int16_t number = 0;
    GetFNum(pascal, &number);
    // The cast to unsigned keeps a negative font number from reaching into the face half. Number
    // 21 in bold gives 21 + 65536, or 0x10015.
    r.fontId = (uint16_t)number + (uint32_t)face * 65536u;
    snprintf(r.name, sizeof r.name, "%s", name);
    char path[4096];
    bool ok = false;
    if (OwnFontFile(name, face, path)) {
        size_t len = strlen(path);
        bool tried = false;
        if (len > 6 && strcmp(path + len - 6, ".dfont") == 0)
            ok = ConvertedFromDFont(&r, path, name, face, &tried);
        if (!tried)
            ok = Converted(&r, path, face);
        if (ok)
            CopyField(r.file, sizeof r.file, path);
    } else if (face == 0) {
        printf("NumSVGFont error : can't locate file for '%s'\n", name);
    }
    if (!ok) {
        // Clears what a failed conversion left in the record before the fail-safe file is read
        // into it.
        FreeFontData(&r);
        r.failed = 1;
        r.loaded = 0;
        ok = FailSafe(&r, name, face);
    }
    if (ok) {
        r.failed = 0;
        SVGFontRecord *added = AppendFont(&r);
        if (!added) {
            FreeFontData(&r);
            return -1;
        }
        return gFontCount - 1;
    }
    FreeFontData(&r);
    r.loaded = 0;
    // Bold is given up first, then italic: 3 falls back to 2, 2 to 0, and 1 to 0. Each step may
    // itself fall further, and a failed plain face ends the chain with -1.
    if (face & 1)
        r.substitute = Lookup(name, (int16_t)(face & ~1));
    else if (face == 2)
        r.substitute = Lookup(name, 0);
    // Appended after the recursion, so the record fallen back to comes earlier in the table and a
    // later scan for that face meets it first.
    AppendFont(&r);
    return r.substitute;
}

// Where each character's first glyph element lies in the font's text.
bool IndexGlyphs(SVGFontRecord *f)
{
    if (f->glyphAt)
        return true;
    // One entry for each 16-bit code, zeroed, so that 0 means no glyph; this is why offsets are
    // stored plus 1. It is built once per font and spares a scan of the whole text for each new
    // character.
    f->glyphAt = (int32_t *)calloc(65536, sizeof(int32_t));
    if (!f->glyphAt)
        return false;
    int32_t end = 0;
    for (int32_t at = FindElement(f->data, f->dataSize, 0, "glyph", &end); at >= 0;
         at = FindElement(f->data, f->dataSize, end, "glyph", &end)) {
        const char *value;
        int32_t length;
        // Elements without a unicode attribute cannot be asked for by character and are passed
        // over; the search goes on from the end of the current element.
        if (!GetAttribute(f->data, at, end, "unicode", &value, &length))
            continue;
        uint32_t code = GlyphCode(value, length);
        // Codes beyond 16 bits are left out, as callers ask with a uint16_t. The first element of
        // a code wins.
        if (code < 65536 && !f->glyphAt[code])
            f->glyphAt[code] = at + 1;
    }
    return true;
}

void WriteIdChars(char *out, size_t room, const char *text)
{
    // Comments cannot hold "--" or control characters.
    size_t o = 0;
    for (const unsigned char *p = (const unsigned char *)(text ? text : ""); *p && o + 1 < room; p++) {
        if (*p < 0x20)
            continue;
        // Compares with the last character written, not read, so "a--b" becomes "a-_b" and "---"
        // becomes "-_-".
        char c = *p == '-' && o > 0 && out[o - 1] == '-' ? '_' : (char)*p;
        out[o++] = c;
    }
    out[o] = 0;
}

} // namespace

extern "C" {

void TeloSVGFontIdString(uint32_t fontId, char *out)
{
    const char *prefix = TeloSVGDocument()->idPrefix;
    // The high half is written in decimal and the low half in hexadecimal: 0x10015 gives "1-15"
    // after the prefix, and plain font 0x15 gives just "15". Definitions and uses both build their
    // ids here, so they agree.
    uint32_t high = fontId >> 16, low = fontId & 0xFFFF;
    if (high)
        snprintf(out, 32, "%s%u-%X", prefix, (unsigned)high, (unsigned)low);
    else
        snprintf(out, 32, "%s%X", prefix, (unsigned)low);
}

void TeloSVGInitPathFonts(void)
{
    // Raw paths are numbered anew in each document, while the folder is read only once. The flag
    // is set before reading, so an empty or unreadable folder is not tried again until
    // TeloSVGDisposeFonts.
    TeloSVGDocument()->rawPathCounter = 0;
    if (gFolderRead)
        return;
    gFolderRead = true;
    if (!GetNomCheminCourant(gFolder))
        gFolder[0] = 0;
    size_t n = strlen(gFolder);
    // File names are appended directly to gFolder, hence the closing slash. An empty folder stays
    // empty and does not turn into the root.
    if (n && gFolder[n - 1] != '/' && n + 1 < sizeof gFolder) {
        gFolder[n] = '/';
        gFolder[n + 1] = 0;
    }
    ReadFolder();
}

void TeloSVGDisposeFonts(void)
{
    // Frees kept fonts too. Glyph records are left alone although they refer to fonts by index, so
    // this belongs between documents, after TeloSVGWriteFontDefinitions has emptied the glyph
    // table.
    for (int32_t i = 0; i < gFontCount; i++)
        FreeFontData(&gFonts[i]);
    free(gFonts);
    gFonts = nullptr;
    gFontCount = gFontRoom = 0;
    gFolderRead = false;
    gFolder[0] = 0;
}

void TeloSVGParseFontFace(SVGFontRecord *r, Handle text)
{
    if (!r || !text)
        return;
    int32_t size = (int32_t)GetTailleHandle(text);
    // Text and index of an earlier parse go first, so a record can be parsed again. If the copy
    // then fails, data stays null, which is how callers recognise the failure.
    FreeFontData(r);
    r->data = CopyText(*text, size, kTagFontData);
    if (!r->data)
        return;
    r->dataSize = size;
    r->failed = 0;
    int32_t end = 0;
    int32_t at = FindElement(r->data, size, 0, "font-face", &end);
    if (at < 0) {
        // A text without a font-face element still counts as loaded; with 1 unit per em the scale
        // equals the size asked for.
        r->unitsPerEm = 1;
        return;
    }
    const char *v;
    int32_t n;
    // A missing attribute leaves 0, which GetSVGCharFrom tests before dividing.
    r->unitsPerEm = GetAttribute(r->data, at, end, "units-per-em", &v, &n) ? (int16_t)ParseLong(v, n, 10) : 0;
    // Accepts the second "U+" or its absence: "U+0020-FFFD" and "U+0020-U+FFFD" both give 0x20 and
    // 0xFFFD. Without a hyphen rangeEnd is left as it was.
    if (GetAttribute(r->data, at, end, "unicode-range", &v, &n) && n > 3) {
        const char *start = v, *stop = v + n;
        if (n > 2 && (start[0] == 'U' || start[0] == 'u') && start[1] == '+')
            start += 2;
        r->rangeStart = (uint32_t)ParseLong(start, (int32_t)(stop - start), 16);
        const char *hyphen = (const char *)memchr(start, '-', (size_t)(stop - start));
        if (hyphen) {
            hyphen++;
            if (stop - hyphen > 2 && (hyphen[0] == 'U' || hyphen[0] == 'u') && hyphen[1] == '+')
                hyphen += 2;
            r->rangeEnd = (uint32_t)ParseLong(hyphen, (int32_t)(stop - hyphen), 16);
        }
    }
    // The values 100 and, below, -200 are for an attribute that is present but empty; an absent
    // one leaves the field unchanged.
    if (GetAttribute(r->data, at, end, "underline-thickness", &v, &n))
        r->underlineThickness = n ? (int16_t)ParseLong(v, n, 10) : 100;
    if (GetAttribute(r->data, at, end, "underline-position", &v, &n))
        r->underlinePosition = n ? (int16_t)ParseLong(v, n, 10) : -200;
}

int32_t NumSVGFont(const char *name, int16_t face)
{
    if (!name)
        return -1;
    // Only the bold and italic bits count, so face 5 is looked up as 1.
    return Lookup(name, (int16_t)(face & 3));
}

// Sets the results to "nothing found", then answers from the glyph table, or else from the font's
// text, adding a glyph record. Failing both, it asks one other family; substitute is false in that
// inner call, so the search cannot go round in circles.
static float GetSVGCharFrom(const char *name, uint16_t code, int16_t face, uint32_t *fontId, float *advance,
                            uint8_t *hasPath, float size, bool substitute)
{
    *fontId = (uint32_t)-1;
    *advance = 0;
    *hasPath = 0;
    int32_t index = NumSVGFont(name, face);
    if (index < 0)
        return 0;
    // Taken only after NumSVGFont, which may append fonts and so move the table.
    SVGFontRecord *f = &gFonts[index];
    float scale = f->unitsPerEm ? size / f->unitsPerEm : 0;
    SVGGlyphRecord *g = FindGlyph(index, code);
    if (!g) {
        if (!f->data) {
            TeloErreur("GetSVGChar on font %s : empty data", f->name);
        } else if (IndexGlyphs(f)) {
            uint32_t look = code;
            // Fonts whose range starts at 0xF000 or above hold their characters there: with a
            // range from 0xF020, code 0x41 is sought as 0xF041. The record below keeps the code
            // asked for, so the next request finds it.
            if (f->rangeStart > code && f->rangeStart > 0xEFFF)
                look = code | 0xF000;
            int32_t at = f->glyphAt[look & 0xFFFF] - 1;
            if (at >= 0) {
                int32_t end = 0;
                // Starts on the element itself, so it returns at once and serves only to get the
                // end of the attributes.
                FindElement(f->data, f->dataSize, at, "glyph", &end);
                SVGGlyphRecord r;
                memset(&r, 0, sizeof r);
                r.fontIndex = index;
                r.fontId = f->fontId;
                r.code = code;
                strcpy(r.lineJoin, "round");
                strcpy(r.lineCap, "round");
                const char *v;
                int32_t n;
                if (GetAttribute(f->data, at, end, "horiz-adv-x", &v, &n) && n > 0)
                    r.advance = (int32_t)ParseLong(v, n, 10);
                // A glyph without outline, such as a space, gets a record with a null path: its
                // advance is still answered, but hasPath is 0.
                if (GetAttribute(f->data, at, end, "d", &v, &n) && n > 0)
                    r.path = CopyText(v, n, kTagGlyphPath);
                g = AppendGlyph(&r);
                // The table did not take the record, so the path copy has no other owner.
                if (!g)
                    DisposePtrMem(r.path);
            }
        }
    }
    if (!g) {
        // Another installed family may have the character.
        char other[256];
        if (substitute && TeloFindFontForChar(code, face, other, sizeof other) && strcmp(other, name) != 0)
            return GetSVGCharFrom(other, code, face, fontId, advance, hasPath, size, false);
        return 0;
    }
    f = &gFonts[index];
    // At size 12 with 1000 units per em the scale is 0.012, and an advance of 500 units becomes 6
    // pixels.
    scale = f->unitsPerEm ? size / f->unitsPerEm : 0;
    *fontId = g->fontId;
    *advance = (float)g->advance * scale;
    *hasPath = g->path != nullptr;
    return scale;
}

float GetSVGChar(const char *name, uint16_t code, int16_t face, uint32_t *fontId, float *advance, uint8_t *hasPath,
                 float size)
{
    uint32_t id;
    float a;
    uint8_t p;
    // Results the caller does not want go to locals, so GetSVGCharFrom can write all three without
    // tests.
    return GetSVGCharFrom(name, code, face, fontId ? fontId : &id, advance ? advance : &a, hasPath ? hasPath : &p,
                          size, true);
}

void TeloSVGDrawRawPath(const char *path, const char *lineCap, const char *lineJoin, int16_t fillMode, float h,
                        float v, float divisor)
{
    SVGDocument &d = *TeloSVGDocument();
    SVGGlyphRecord *g = FindRawPath(path);
    // An empty path was recorded by an earlier call; there is nothing to place.
    if (g && !g->path)
        return;
    if (!g) {
        SVGGlyphRecord r;
        memset(&r, 0, sizeof r);
        r.fontIndex = -1;
        r.fontId = kSVGRawPathFontId;
        // The counter makes the id unique among the document's raw paths, which all share one font
        // id.
        r.code = (uint32_t)d.rawPathCounter++;
        snprintf(r.lineCap, sizeof r.lineCap, "%s", lineCap ? lineCap : "round");
        snprintf(r.lineJoin, sizeof r.lineJoin, "%s", lineJoin ? lineJoin : "round");
        if (path && path[0])
            r.path = CopyText(path, (int32_t)strlen(path), kTagRawPath);
        g = AppendGlyph(&r);
        if (!g) {
            DisposePtrMem(r.path);
            return;
        }
        if (!g->path)
            return;
    }
    char id[32];
    TeloSVGFontIdString(g->fontId, id);
    // The reference must spell the id just as TeloSVGWriteFontDefinitions does: font id string,
    // hyphen, code in hexadecimal. The position stands in the outer group so that the scale does
    // not touch it. Divisor 4 gives scale 0.2500, and 0 is taken as 1.
    TeloSVGWrite("<g transform=\"translate(%.02f %.02f)\"><use xlink:href=\"#%s-%lX\" transform=\"scale(%.4f)\"", h,
                 v, id, (unsigned long)g->code, divisor != 0 ? 1.0 / divisor : 1.0);
    if (fillMode != 0)
        TeloSVGWrite(" stroke=\"none\" fill=\"#%06lX\" opacity=\"%.3f\" fill-rule=\"%s\"", (unsigned long)d.foreColour,
                     d.opacity, fillMode == 1 ? "nonzero" : "evenodd");
    else
        TeloSVGWrite(" stroke=\"#%06lX\" stroke-width=\"%.2f\" fill='none' opacity=\"%.3f\"",
                     (unsigned long)d.foreColour, d.strokeWidth, d.opacity);
    TeloSVGWriteRaw("/></g>\r\n");
}

void TeloSVGWriteFontDefinitions(void)
{
    // The order matters: the paths are written while their records exist, the glyph table is then
    // freed, and only after that are the fonts moved together, since glyph records refer to them
    // by index.
    SVGH *defs = &TeloSVGDocument()->definitions;
    for (int32_t i = 0; i < gFontCount; i++) {
        const SVGFontRecord &f = gFonts[i];
        // The font file is named by its own name only: a document carries
        // nothing of the folders of the machine that wrote it.
        char id[32], name[sizeof f.name], file[sizeof f.file];
        TeloSVGFontIdString(f.fontId, id);
        WriteIdChars(name, sizeof name, f.name);
        const char *slash = strrchr(f.file, '/');
        WriteIdChars(file, sizeof file, slash ? slash + 1 : f.file);
        char line[2048];
        int n = snprintf(line, sizeof line,
                         "<!-- Font %d ID %s : %s Face %d File %s Flags %d-%d-%d Charcode %x - %x Data size %d -->\r",
                         (int)i, id, name, (int)f.face, file, f.kept, f.failed, f.loaded, (unsigned)f.rangeStart,
                         (unsigned)f.rangeEnd, (int)f.dataSize);
        // snprintf returns the length the whole line would have had, so it is limited to what the
        // buffer holds.
        if (n > 0)
            SVGHPtrAndHand(line, defs, n < (int)sizeof line ? n : (int)sizeof line - 1);
    }
    for (int32_t i = 0; i < gGlyphCount; i++) {
        SVGGlyphRecord &g = gGlyphs[i];
        if (!g.path)
            continue;
        char id[32], head[96], tail[128];
        TeloSVGFontIdString(g.fontId, id);
        int h = snprintf(head, sizeof head, "<path id=\"%s-%X\" d=\"", id, (unsigned)g.code);
        int t = snprintf(tail, sizeof tail, "\"  stroke-linecap=\"%s\" stroke-linejoin=\"%s\"/>\r", g.lineCap,
                         g.lineJoin);
        // Written in three parts because path data can have any length, while head and tail fit
        // fixed buffers.
        SVGHPtrAndHand(head, defs, h);
        SVGHPtrAndHand(g.path, defs, (int32_t)strlen(g.path));
        SVGHPtrAndHand(tail, defs, t);
        DisposePtrMem(g.path);
        g.path = nullptr;
    }
    free(gGlyphs);
    gGlyphs = nullptr;
    gGlyphCount = gGlyphRoom = 0;
    free(gSlots);
    gSlots = nullptr;
    gSlotCount = 0;
    // Kept fonts close up in place: with records 0 and 2 kept, 2 moves to 1. The move hands over
    // the data pointers, so the old slot is not freed. Failed records go too, so those faces are
    // tried afresh in the next document.
    int32_t kept = 0;
    for (int32_t i = 0; i < gFontCount; i++) {
        if (gFonts[i].kept)
            gFonts[kept++] = gFonts[i];
        else
            FreeFontData(&gFonts[i]);
    }
    gFontCount = kept;
}

// The pointer is good only until the font table next grows or is cut down.
SVGFontRecord *TeloSVGGetFont(int32_t index) { return index >= 0 && index < gFontCount ? &gFonts[index] : nullptr; }

// Failed faces have records of their own and are counted as well.
int32_t TeloSVGCountFonts(void) { return gFontCount; }

int32_t TeloSVGCountGlyphs(void) { return gGlyphCount; }

} // extern "C"
