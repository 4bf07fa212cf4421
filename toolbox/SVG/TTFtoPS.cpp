// TrueType to PostScript. TTFtoPs gathers a font whole before it appends
// it, so a broken glyph found on the way appends nothing. Names taken from
// the font are escaped wherever they land inside a string or a comment,
// and the font's PostScript name keeps only the characters a PostScript
// name can hold, so no font can end the document's strings or lines.
// Composite glyphs are followed at most eight deep.
#include "TTFtoPS.h"

#include "TTFOutline.h"

#include "Memory.h"
#include "PendingText.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const OSType kTagText = TELO_FOURCC('t', 't', 'p', '1');
const char kOutlineSuffix[] = "-OUTLINE";
const size_t kOutlineSuffixLength = sizeof kOutlineSuffix - 1;
const int32_t kHexColumns = 70;
// Together with kTableStringLimit this keeps each sfnts string, with the closing byte HexClose
// adds, within PostScript's limit of 65535 bytes.
const uint32_t kGlyfStringLimit = 65529; // a glyph that would reach this opens a new string
const uint32_t kTableStringLimit = 65528;
const uint32_t kMaxTable = 65535;

Handle gOut;        // the output reference; null drops everything
bool gWriteFailed; // a piece could not be appended

// Per conversion: the glyph map, the glyphs used as components and those
// whose procedure is written, and the composite depth of each glyph.
uint16_t *gMap;
uint8_t gUsed[kTTFCoverageBytes], gWritten[kTTFCoverageBytes];
int8_t gDepth[65536]; // -1 unknown, -2 being measured

// A subset's characters (null: every character the font maps). A subset
// names its glyphs by their characters ("uni" and four hexadecimal digits,
// the names readers turn back into text) and encodes the first 255 of them,
// in ascending order, as codes 1 to 255.
const uint8_t *gWanted;

// Pieces are gathered in one growing buffer and appended at the end: a
// converted font is millions of small pieces.
PendingText gPending;

void Discard() { DiscardPendingText(&gPending); }

// A failure is only recorded in gWriteFailed, which stays set until the next TTFtoPs clears it.
// The caller has to look at it after the writing.
void Flush()
{
    if (!FlushPendingText(&gPending, gOut))
        gWriteFailed = true;
}

void Append(const void *bytes, size_t n)
{
    // With no output the text is dropped without counting as a failure, which is how a run for
    // coverage alone works.
    if (gOut && !AppendPendingText(&gPending, bytes, n))
        gWriteFailed = true;
}

void ps_putc(ttf_font *, int c)
{
    char b = (char)c;
    Append(&b, 1);
}

void ps_puts(ttf_font *, const char *text) { Append(text, strlen(text)); }

void ps_printf(ttf_font *, const char *format, ...)
{
    if (!gOut)
        return;
    char text[512];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, and text too long for the buffer is formatted a second
    // time, so it needs its own copy of the list.
    va_copy(again, args);
    int n = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // n is the length the whole text needs, without its terminator. At 512 it no longer fits, so
    // the comparison is strict, and the longer text goes through a heap block of n + 1 bytes.
    if (n > 0 && (size_t)n < sizeof text) {
        Append(text, (size_t)n);
    } else if (n > 0) {
        Ptr big = NewPtrMem((Size)n + 1, kTagText);
        if (big) {
            vsnprintf(big, (size_t)n + 1, format, again);
            Append(big, (size_t)n);
            DisposePtrMem(big);
        } else {
            gWriteFailed = true;
        }
    }
    va_end(again);
}

// Integers written by hand: the drawing calls are most of a font's text.
char *PutInt(char *p, int32_t v)
{
    char digits[12];
    int n = 0;
    // The sign is removed in unsigned arithmetic because the lowest value has no positive
    // counterpart: -2147483648 becomes 2147483648 without overflow.
    uint32_t u = v < 0 ? 0u - (uint32_t)v : (uint32_t)v;
    // The test comes after the first digit so that zero is written as "0".
    do {
        digits[n++] = (char)('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0)
        *p++ = '-';
    while (n)
        *p++ = digits[--n];
    return p;
}

void PutInts(const int32_t *values, int count, const char *op)
{
    if (!gOut)
        return;
    // Six values take at most 12 bytes each with sign and space, 72 in all, and the operator three
    // more. More values or longer operators have to be weighed against this size.
    char text[128];
    char *p = text;
    for (int i = 0; i < count; i++) {
        p = PutInt(p, values[i]);
        *p++ = ' ';
    }
    size_t n = strlen(op);
    memcpy(p, op, n);
    p += n;
    Append(text, (size_t)(p - text));
}

// Drops the fraction and keeps the low 16 bits as a signed number: 40000.7 becomes 40000 and then
// -25536.
int32_t Trunc16(double v) { return (int16_t)(int32_t)v; }

void ps_moveto(double x, double y)
{
    int32_t v[2] = {Trunc16(x), Trunc16(y)};
    PutInts(v, 2, "_m\n");
}
void ps_lineto(double x, double y)
{
    int32_t v[2] = {Trunc16(x), Trunc16(y)};
    PutInts(v, 2, "_l\n");
}
void ps_curveto(double x1, double y1, double x2, double y2, double x3, double y3)
{
    int32_t v[6] = {(int32_t)x1, (int32_t)y1, (int32_t)x2, (int32_t)y2, (int32_t)x3, (int32_t)y3};
    PutInts(v, 6, "_c\n");
}
// Scales font units to 1000 per em, with half an em added before the division: at 2048 units, 1230
// gives (1230000 + 1024) / 2048 = 601. ttf_Read_head has to run first, since it sets unitsPerEm
// and refuses zero.
int32_t ps_topost(ttf_font *font, int32_t v) { return (v * 1000 + font->unitsPerEm / 2) / font->unitsPerEm; }

// Bits are numbered from the lowest in each byte: character 65 is bit 1 of byte 8. Coverage,
// wanted and used maps share this layout.
bool Bit(const uint8_t *bits, uint32_t i) { return (bits[i >> 3] >> (i & 7)) & 1; }
void SetBit(uint8_t *bits, uint32_t i) { bits[i >> 3] |= (uint8_t)(1 << (i & 7)); }

// A name text inside a string or comment: parentheses and backslashes
// escaped, other bytes outside printable ASCII in octal.
void PutEscaped(ttf_font *f, const char *text)
{
    // A null text writes nothing, which Header relies on for names the font does not have.
    for (const uint8_t *p = (const uint8_t *)(text ? text : ""); *p; p++) {
        if (*p == '(' || *p == ')' || *p == '\\')
            f->printf(f, "\\%c", *p);
        else if (*p < 32 || *p > 126)
            f->printf(f, "\\%o", *p);
        else
            f->put(f, *p);
    }
}

// A PostScript name keeps printable characters that are not delimiters.
void SanitiseName(char *name)
{
    // Works in place and byte by byte, so the length stays the same: "My Font/2" becomes
    // "My_Font_2", and a two-byte UTF-8 character becomes two underscores.
    for (uint8_t *p = (uint8_t *)name; p && *p; p++)
        if (*p <= 32 || *p > 126 || strchr("()<>[]{}/%", *p))
            *p = '_';
}

// How deep in composites glyph g lies (0 for a simple glyph); error 7 past
// the limit, which also ends a glyph that contains itself.
int32_t CompositeDepth(ttf_font *f, uint32_t g)
{
    if (g > 0xFFFF)
        ttf_error(f, kTTFErrShort);
    if (gDepth[g] >= 0)
        return gDepth[g];
    // Meeting a glyph that is still being measured means that it contains itself, directly or
    // through others. Without the marker the recursion would not end.
    if (gDepth[g] == -2)
        ttf_error(f, kTTFErrShort);
    // If an error leaves before the depth is stored, the marker remains; CharStrings resets the
    // whole array before the next font is measured.
    gDepth[g] = -2;
    uint32_t offset, length;
    ttf_GlyphRange(f, g, &offset, &length);
    int32_t depth = 0;
    // A glyph starts with a 10-byte header whose first word is the contour count, and a negative
    // count marks a composite. Shorter data counts as a simple glyph.
    if (length >= 10 && (int16_t)ttf_U16(f, f->glyf, offset) < 0) {
        uint32_t at = offset + 10;
        uint16_t flags;
        do {
            flags = ttf_U16(f, f->glyf, at);
            uint32_t component = ttf_U16(f, f->glyf, at + 2);
            // Steps over one record: flags and glyph, the arguments as words or bytes, and a
            // transform of 2, 4 or 8 bytes if present. Flags 0x29 give 4 + 4 + 2 = 10 bytes, and
            // their bit 0x20 says that another record follows.
            at += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
            int32_t d = CompositeDepth(f, component) + 1;
            if (d > depth)
                depth = d;
        } while (flags & 0x20);
    }
    if (depth > kTTFMaxCompositeDepth)
        ttf_error(f, kTTFErrShort);
    gDepth[g] = (int8_t)depth;
    return depth;
}

// Handed to ttf_PS_type3_charproc as its composite procedure. It draws no contours: it writes
// calls to the components' own procedures and marks them in used, from which CharStrings later
// writes those procedures.
void do_ps_composite(ttf_font *f, uint32_t at, uint32_t end, uint8_t *used, int32_t)
{
    uint16_t flags;
    do {
        ttf_component c;
        ttf_read_component(f, &at, end, &c);
        flags = c.flags;
        const uint32_t component = c.glyph;
        const int32_t a1 = c.a1, a2 = c.a2;
        // The position stands at the component's transform, which must be passed to reach the next
        // record.
        at += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
        // Called for its errors, not its result: a component nested too deep or containing itself
        // stops the conversion here.
        CompositeDepth(f, component);
        bool moved = false;
        if (flags & 2) {
            if (a1 != 0 || a2 != 0) {
                // The offset is in font units and goes through topost like the coordinates. A zero
                // offset needs neither the translate nor the gsave and its matching grestore.
                f->printf(f, "gsave %d %d translate\n", topost(f, a1), topost(f, a2));
                moved = true;
            }
        } else {
            f->printf(f, "%% unimplemented shift, arg1=%d, arg2=%d\n", a1, a2);
        }
        // A glyph's procedure expects a boolean on the stack. BuildGlyph passes true for the
        // character being shown, and a component receives false.
        f->printf(f, "false CharStrings /%s get exec\n", Glyph2Name(component));
        SetBit(used, component);
        if (moved)
            f->puts(f, "grestore ");
    } while (flags & 0x20);
}

void FreeMap()
{
    // The pointer is cleared afterwards, so the error path of ttf_psout and the start of
    // CharStrings can call this whether or not a map exists.
    FreeGlyphMap(gMap);
    gMap = nullptr;
}

void CharStrings(ttf_font *f, int32_t type, uint8_t *coverage, int32_t writeGlyphs)
{
    // Per-font state is reset here. Depths and marks left from another font would describe the
    // wrong glyphs, and gDepth would also keep the markers of a conversion that failed.
    FreeMap();
    gMap = GetGlyphMap(f);
    memset(coverage, 0, kTTFCoverageBytes);
    memset(gUsed, 0, sizeof gUsed);
    memset(gWritten, 0, sizeof gWritten);
    memset(gDepth, -1, sizeof gDepth);
    int32_t count = 0;
    for (uint32_t c = 0; c <= 0xFFFF; c++) {
        // Uses the same fallback to 0xF000 as Code2Glyph, so the coverage agrees with the glyphs
        // chosen below. A character that maps to glyph 0 does not count as covered.
        uint32_t g = gMap[c];
        if (g == kTTFNoGlyph && c <= 0xFF)
            g = gMap[0xF000 + c];
        if (g != 0 && g != kTTFNoGlyph) {
            SetBit(coverage, c);
            count++;
        }
    }
    if (gWanted) {
        count = 0;
        for (uint32_t b = 0; b < kTTFCoverageBytes; b++) {
            coverage[b] &= gWanted[b];
            // Each step clears the lowest set bit, so the loop runs once per character: 1010
            // becomes 1000 and then 0, which counts two.
            for (uint8_t v = coverage[b]; v; v &= (uint8_t)(v - 1))
                count++;
        }
        // Code 0 is never a character: .notdef is the glyph a code without
        // one draws.
        coverage[0] &= (uint8_t)~1u;
    }
    // Callers that want only the coverage have their answer by now, and no glyph data has been
    // touched.
    if (!writeGlyphs) {
        FreeMap();
        return;
    }
    char name[16];
    // The result lies in a shared buffer and is overwritten by the next call, so it is used at
    // once. For a subset, 0x41 gives "uni0041", otherwise "x41".
    auto nameOf = [&](uint32_t c) -> const char * {
        if (!gWanted)
            return Code2Name(c);
        snprintf(name, sizeof name, "uni%04X", c);
        return name;
    };
    if (gWanted && type == 3) {
        f->puts(f, "0 1 255{Encoding exch/.notdef put}for\n");
        int32_t code = 1;
        // Codes are given out in ascending order of character: a subset of A and C gets code 1 for
        // uni0041 and 2 for uni0043. Characters after the 255th have no code but still get their
        // procedure below.
        for (uint32_t c = 1; c <= 0xFFFF && code <= 255; c++)
            if (Bit(coverage, c))
                f->printf(f, "Encoding %d/%s put\n", (int)code++, nameOf(c));
    }
    // A capacity, not an exact count: characters take one entry each, and the component procedures
    // written afterwards go into the same dictionary.
    f->printf(f, "/CharStrings %d dict dup begin\n", 3 * count + (gWanted ? 1 : 0));
    // Glyph 0 is written under this name because the subset's encoding and BuildGlyph both fall
    // back to it.
    if (gWanted && type == 3) {
        f->puts(f, "/.notdef{");
        ttf_PS_type3_charproc(f, 0, gUsed, nullptr, do_ps_composite);
        f->puts(f, "}_d\n");
    }
    for (uint32_t c = 0; c <= 0xFFFF; c++) {
        if (!Bit(coverage, c))
            continue;
        uint32_t g = Code2Glyph(c, gMap);
        // Type 42 looks glyphs up by index in the sfnts data, so a name maps to a number and no
        // procedure is written.
        if (type == 42) {
            f->printf(f, "/%s %d def\n", nameOf(c), g);
            continue;
        }
        f->printf(f, "/%s{", nameOf(c));
        ttf_PS_type3_charproc(f, g, gUsed, nullptr, do_ps_composite);
        f->puts(f, "}_d\n");
    }
    // Components of components may have a lower index than the glyph that
    // uses them: passes go on until one writes nothing.
    for (bool wrote = type == 3; wrote;) {
        wrote = false;
        for (uint32_t g = 0; g <= 0xFFFF; g++) {
            if (!Bit(gUsed, g) || Bit(gWritten, g))
                continue;
            SetBit(gWritten, g);
            wrote = true;
            f->printf(f, "/%s{", Glyph2Name(g));
            ttf_PS_type3_charproc(f, g, gUsed, nullptr, do_ps_composite);
            f->puts(f, "}_d\n");
        }
    }
    f->puts(f, "end readonly def\n");
    FreeMap();
}

// Type 42 hexadecimal strings.
struct HexState {
    // Set while a "<" has been written without its ">".
    bool open;
    int32_t column;
    // Data bytes in the current string, which Sfnts compares with the string limits.
    uint32_t bytes;
};
HexState gHex;

void HexByte(ttf_font *f, uint8_t b)
{
    // A string is opened by the first byte that needs it, so HexClose can be called between any
    // two pieces of data and the next byte starts a new string.
    if (!gHex.open) {
        f->put(f, '<');
        gHex.open = true;
        gHex.column++;
        gHex.bytes = 0;
    }
    f->printf(f, "%02X", b);
    gHex.column += 2;
    gHex.bytes++;
    // PostScript ignores white space within a hexadecimal string, so a line may break between any
    // two bytes. A line that starts at column 0 holds 36 bytes: 35 reach 70, which is not yet
    // over.
    if (gHex.column > kHexColumns) {
        f->put(f, '\n');
        gHex.column = 0;
    }
}

void HexClose(ttf_font *f)
{
    if (!gHex.open)
        return;
    // Each sfnts string ends with a padding byte that the interpreter ignores. It is not part of
    // the font's data, so no offset or length counts it.
    f->puts(f, "00>");
    gHex.column += 3;
    gHex.open = false;
    gHex.bytes = 0;
}

void Hex32(ttf_font *f, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        HexByte(f, (uint8_t)(v >> s));
}

void Sfnts(ttf_font *f)
{
    // The tags are in ascending order, as an sfnt directory requires. Tables the font lacks are
    // left out, and the three arrays below keep only the n that were found.
    static const char *const kTables[] = {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"};
    const uint8_t *present[9];
    uint32_t n = 0, lengths[9], offsets[9];
    uint32_t next = 0;
    for (const char *tag : kTables) {
        for (uint16_t i = 0; i < f->tableCount; i++) {
            const uint8_t *e = f->directory + 12 + 16 * i;
            if (memcmp(e, tag, 4) != 0)
                continue;
            present[n] = e;
            lengths[n] = getULONG(e + 12);
            offsets[n] = next;
            // Tables start at multiples of four: a length of 10 takes up 12 bytes. The padding at
            // the end of the loop that writes the tables has to match this, or later offsets would
            // be wrong.
            next += (lengths[n] + 3) & ~3u;
            n++;
            break;
        }
    }
    f->puts(f, "/sfnts[<");
    // The text just written is 8 columns long and has already opened the string, so the state is
    // set to agree with it.
    gHex = {true, 8, 0};
    for (int i = 0; i < 4; i++)
        HexByte(f, f->directory[i]);
    uint32_t power = 1, log = 0;
    while (power * 2 <= n) {
        power *= 2;
        log++;
    }
    // The table count and its search fields: for 9 tables the largest power of two is 8, giving a
    // range of 128, a log of 3 and a remainder of 144 - 128 = 16.
    uint32_t header[4] = {n, 16 * power, log, 16 * n - 16 * power};
    for (uint32_t v : header) {
        HexByte(f, (uint8_t)(v >> 8));
        HexByte(f, (uint8_t)v);
    }
    for (uint32_t i = 0; i < n; i++) {
        for (int k = 0; k < 4; k++)
            HexByte(f, present[i][k]);
        Hex32(f, getULONG(present[i] + 4));
        // Offsets so far count from the end of the directory. Its size is added here, so with 9
        // tables the first one starts at 12 + 144 = 156.
        Hex32(f, offsets[i] + 12 + 16 * n);
        Hex32(f, lengths[i]);
    }
    for (uint32_t i = 0; i < n; i++) {
        char tag[5] = {(char)present[i][0], (char)present[i][1], (char)present[i][2], (char)present[i][3], 0};
        uint32_t written = 0;
        if (strcmp(tag, "glyf") == 0) {
            for (int32_t g = 0; g < f->glyphCount; g++) {
                uint32_t offset, length;
                ttf_GlyphRange(f, (uint32_t)g, &offset, &length);
                // Strings are broken between glyphs and not within one, so room is made before a
                // glyph that would reach the limit.
                if (gHex.bytes + length >= kGlyfStringLimit)
                    HexClose(f);
                if (length & 1)
                    ttf_error(f, kTTFErrOddGlyph);
                if ((uint64_t)offset + length > ttf_size(f->glyf))
                    ttf_error(f, kTTFErrGlyfEnd);
                for (uint32_t b = 0; b < length; b++)
                    HexByte(f, f->glyf[offset + b]);
                written += length;
            }
            // The directory with this table's length is already written, so glyphs totalling more
            // cannot be accommodated. A smaller total is filled up with zeros below.
            if (written > lengths[i])
                ttf_error(f, kTTFErrGlyfLength);
        } else {
            // These tables are written whole into one string, so one that exceeds the limit for a
            // string is an error.
            if (lengths[i] > kMaxTable)
                ttf_error(f, kTTFErrLongTable);
            if (gHex.bytes + lengths[i] > kTableStringLimit)
                HexClose(f);
            uint8_t *table = ttf_LoadTable(f, tag);
            // The copy is freed before any error can leave.
            uint32_t size = ttf_size(table);
            for (uint32_t b = 0; b < size; b++)
                HexByte(f, table[b]);
            ttf_free(nullptr, table);
            written = size;
        }
        for (; written < lengths[i]; written++)
            HexByte(f, 0);
        for (; written % 4; written++)
            HexByte(f, 0);
    }
    HexClose(f);
    f->puts(f, "]def\n");
}

void Header(ttf_font *f, int32_t type)
{
    const uint8_t *post = f->post;
    if (type == 42) {
        // getFixed leaves the integer part in the low half, so a version of 00 01 00 00 is printed
        // as 1.0.
        f->printf(f, "%%!PS-TrueTypeFont-%d.%d-%d.%d\n", (int)(f->sfntVersion & 0xFFFF), (int)(f->sfntVersion >> 16),
                  (int)(f->fontRevision & 0xFFFF), (int)(f->fontRevision >> 16));
    } else {
        f->puts(f, "%!PS-Adobe-3.0 Resource-Font\n");
    }
    f->puts(f, "%%Title: ");
    PutEscaped(f, f->fullName);
    f->puts(f, "\n");
    if (f->notice) {
        f->puts(f, "%%Copyright: ");
        PutEscaped(f, f->notice);
        f->puts(f, "\n");
    }
    if (type == 42) {
        // The post table's memory fields for Type 42 use. The comment is written only when both
        // are non-zero.
        uint32_t low = ttf_U32(f, post, 16), high = ttf_U32(f, post, 20);
        if (low >= 1 && high >= 1)
            f->printf(f, "%%%%VMUsage: %d %d\n", (int)low, (int)high);
    }
    f->puts(f, type == 42 ? "15 dict begin\n" : "25 dict begin\n");
    f->printf(f, "/FontName /%s def\n", f->psName);
    f->puts(f, "/PaintType 0 def\n");
    // Type 3 procedures draw in thousandths of an em, the scale of ps_topost, while Type 42
    // outlines are already scaled to one unit per em.
    f->puts(f, type == 42 ? "/FontMatrix[1 0 0 1 0 0]def\n" : "/FontMatrix[.001 0 0 .001 0 0]def\n");
    f->printf(f, "/FontBBox[%d %d %d %d]def\n", f->bbox[0], f->bbox[1], f->bbox[2], f->bbox[3]);
    f->printf(f, "/FontType %d def\n", type);
    // A subset starts with an empty array, which CharStrings fills; it must therefore be written
    // before CharStrings runs.
    f->puts(f, gWanted && type == 3 ? "/Encoding 256 array def\n" : "/Encoding ISOLatin1Encoding def\n");
    f->puts(f, "/FontInfo 10 dict dup begin\n");
    const char *const named[][2] = {{"/FamilyName (", f->family}, {"/FullName (", f->fullName}};
    for (const auto &line : named) {
        f->puts(f, line[0]);
        PutEscaped(f, line[1]);
        f->puts(f, ") def\n");
    }
    if (f->notice || f->trademark) {
        f->puts(f, "/Notice (");
        PutEscaped(f, f->notice);
        if (f->notice && f->trademark)
            f->put(f, ' ');
        PutEscaped(f, f->trademark);
        f->puts(f, ") def\n");
    }
    f->puts(f, "/Weight (");
    PutEscaped(f, f->subfamily);
    f->puts(f, ") def\n/Version (");
    PutEscaped(f, f->version);
    f->puts(f, ") def\n");
    f->printf(f, "/ItalicAngle %d.%d def\n", (int)(int16_t)ttf_U16(f, post, 4), (int)ttf_U16(f, post, 6));
    f->printf(f, "/isFixedPitch %s def\n", ttf_U32(f, post, 12) ? "true" : "false");
    f->printf(f, "/UnderlinePosition %d def\n", (int)(int16_t)ttf_U16(f, post, 8));
    f->printf(f, "/UnderlineThickness %d def\n", (int)(int16_t)ttf_U16(f, post, 10));
    f->puts(f, "end readonly def\n\n");
}

void Trailer(ttf_font *f, int32_t type)
{
    f->puts(f, "\n");
    if (type == 3) {
        // Names without a procedure are replaced by .notdef. The roll puts true beneath the
        // dictionary and the name, so after get and exec the procedure finds it on top of the
        // stack.
        f->puts(f, "/BuildGlyph\n {exch begin\n CharStrings exch\n 2 copy known not{pop /.notdef}if\n true 3 1 "
                   "roll get exec\n end}_d\n\n");
        // Turns the character code into a name through Encoding and leaves the drawing to
        // BuildGlyph.
        f->puts(f, "/BuildChar {\n 1 index /Encoding get exch get\n 1 index /BuildGlyph get exec\n}_d\n\n");
    }
    // Registers the dictionary that Header opened under its own FontName and closes it, so this
    // has to be the last piece.
    f->puts(f, "FontName currentdict end definefont pop\n");
}

} // namespace

extern "C" {

uint32_t ttf_psout(ttf_font *font, TTFPutcProc put, TTFPutsProc puts, TTFPrintfProc printf, int32_t type,
                   int32_t outline, uint8_t *coverage, int32_t writeGlyphs)
{
    if (!font || font->magic != kTTFMagic)
        return (uint32_t)-1;
    // Errors from all the steps below arrive here. The glyph map is freed, while tables already
    // loaded stay with the context until ttf_delete.
    int code = setjmp(font->exit);
    if (code) {
        font->error = code;
        FreeMap();
        return (uint32_t)-1;
    }
    font->put = put;
    font->puts = puts;
    font->printf = printf;
    ttf_Read_head(font);
    ttf_Read_name(font, outline);
    // Header writes this name unescaped after /FontName, so it must be cleaned before then.
    SanitiseName(font->psName);
    // Tables stored in the context are loaded once and serve later calls as well.
    if (!font->post)
        font->post = ttf_LoadTable(font, "post");
    if (!font->cmap)
        font->cmap = ttf_LoadTable(font, "cmap");
    // The glyph count is maxp's: the post table gives one only in format 2.
    if (ttf_HasTable(font, "maxp")) {
        uint8_t *maxp = ttf_LoadTable(font, "maxp");
        font->glyphCount = ttf_size(maxp) >= 6 ? getUSHORT(maxp + 4) : 0;
        ttf_free(nullptr, maxp);
    } else {
        font->glyphCount = ttf_U32(font, font->post, 0) == 0x00020000 ? ttf_U16(font, font->post, 32) : 0;
    }
    // The coverage alone needs no outlines: fonts without TrueType outlines
    // still give their character map.
    if (type == 42 || (type == 3 && writeGlyphs)) {
        if (!font->loca)
            font->loca = ttf_LoadTable(font, "loca");
        if (!font->glyf)
            font->glyf = ttf_LoadTable(font, "glyf");
    }
    Header(font, type);
    if (type == 42) {
        Sfnts(font);
    } else {
        uint8_t *hhea = ttf_LoadTable(font, "hhea");
        // The size is kept because the block is freed before the check: the error exit would lose
        // the local pointer. The metrics count at offset 34 makes 36 bytes the least that will do.
        uint32_t size = ttf_size(hhea);
        font->numberOfHMetrics = size >= 36 ? getUSHORT(hhea + 34) : 0;
        ttf_free(nullptr, hhea);
        if (size < 36)
            ttf_error(font, kTTFErrShort);
        if (!font->hmtx)
            font->hmtx = ttf_LoadTable(font, "hmtx");
    }
    CharStrings(font, type, coverage, writeGlyphs);
    Trailer(font, type);
    return 0;
}

int32_t TTFtoPsSubset(char *path, Handle output, char *psName, const uint8_t *wanted, uint8_t *written)
{
    if (!wanted || !written)
        return kTTFtoPsOpenFailed;
    // The subset is in force for this one call. Errors in the conversion land inside ttf_new or
    // ttf_psout, so TTFtoPs returns normally and the pointer is cleared in every case.
    gWanted = wanted;
    int32_t result = TTFtoPs(path, output, psName, written);
    gWanted = nullptr;
    return result;
}

int32_t TTFtoPs(char *path, Handle output, char *psName, uint8_t *coverage)
{
    if (!path || !coverage)
        return kTTFtoPsOpenFailed;
    // These procedures are library-wide, so they are set on each conversion, before the header's
    // box or any outline needs them.
    TTFVectMoveto = ps_moveto;
    TTFVectLineto = ps_lineto;
    TTFVectCurveto = ps_curveto;
    topost = ps_topost;
    int32_t outline = 0;
    size_t n = strlen(path);
    // The suffix is cut off in the caller's own buffer, which must be writable: "a.ttf-OUTLINE" is
    // opened as "a.ttf" and stays shortened. A path that is nothing but the suffix is left alone.
    if (n > kOutlineSuffixLength && strcmp(path + n - kOutlineSuffixLength, kOutlineSuffix) == 0) {
        ps_set_close_path_str("_cls");
        path[n - kOutlineSuffixLength] = 0;
        outline = 1;
    } else {
        ps_set_close_path_str("_clf");
    }
    ttf_font *font = nullptr;
    if (ttf_new(&font, path) != 0)
        return kTTFtoPsOpenFailed;
    gOut = nullptr;
    gWriteFailed = false;
    int32_t result = 0;
    // Without an output the run yields only the coverage and the name; the header text it produces
    // is dropped by Append.
    if (!output) {
        if (ttf_psout(font, ps_putc, ps_puts, ps_printf, 3, outline, coverage, 0) != 0)
            result = kTTFtoPsConversionFailed;
    } else {
        // The font is gathered whole before any of it reaches the handle: a
        // broken glyph found on the way leaves the handle as it was.
        gOut = output;
        // The buffer outlives a conversion, so anything left in it is dropped before this font's
        // text is gathered.
        Discard();
        uint32_t converted = ttf_psout(font, ps_putc, ps_puts, ps_printf, 3, outline, coverage, 1);
        // A failed append does not stop the conversion, so a success from ttf_psout has to be
        // confirmed by gWriteFailed.
        if (converted != 0 || gWriteFailed) {
            Discard();
            result = kTTFtoPsConversionFailed;
        } else {
            // Flushing may fail after part of the text has been appended. The size noted here lets
            // the handle be cut back to its former contents.
            Size before = GetTailleHandle(output);
            Flush();
            if (gWriteFailed) {
                RetailleHandle(output, before);
                result = kTTFtoPsConversionFailed;
            }
        }
        gOut = nullptr;
    }
    // psName must have room for 256 bytes; longer names are cut to 255. The name belongs to the
    // context, so it is copied before the context is deleted.
    if (result == 0 && psName) {
        const char *name = ttf_get_psname(font);
        snprintf(psName, 256, "%s", name ? name : "");
    }
    if (ttf_delete(font) != 0)
        return kTTFtoPsDeleteFailed;
    return result;
}

} // extern "C"
