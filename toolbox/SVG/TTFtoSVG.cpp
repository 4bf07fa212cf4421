// TrueType to SVG fonts. The glyph outlines come from the shared outline
// drawing with procedures that write SVG path data; a composite's
// components are drawn through the component transform. The document is
// gathered whole, so a broken glyph found on the way writes nothing. The
// font's names are escaped for XML wherever they land in an attribute.
// Cache files carry a digest of the font's full path and the process
// number in their names, so two fonts of one file name never share a
// cache and two running programs never delete each other's.
#include "TTFtoSVG.h"

#include "TTFOutline.h"

#include "Memory.h"
#include "Paths.h"
#include "PendingText.h"
#include "StandardFile.h"

#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

const char kCacheSuffix[] = "_1.1.svg";
const char kCredit[] = "TrueType outlines converted to an SVG font by the Brevano toolbox\n";
const int32_t kMaxCacheFiles = 256;

// Starts on; EnableTTFConsistencyCheck turns it off, and TTFtoSVG then opens fonts without calling
// ConsistentOffsetTable first.
bool gCheck = true;
bool gCleanupRegistered;
// Each entry is a strdup copy owned by this list and freed in TTFtoSVGCleanup.
char *gCacheFiles[kMaxCacheFiles]; // the cache files written in this run
int32_t gCacheCount;

// The buffer being written: the document, the glyph list or one glyph's
// path data.
PendingText gDocument, gGlyphs, gPath;
// Every Put goes to this buffer, so code that redirects output must set it back afterwards. While
// it is null, text is dropped silently.
PendingText *gCurrent;
// Sticky: Put only sets it, and the conversion runs on. TTFtoSVG clears it before a conversion and
// turns it into a failure at the end.
bool gWriteFailed;

// The component transform, the first-move flag and the last point.
float gXX = 1, gYX = 0, gXY = 0, gYY = 1, gDX = 0, gDY = 0;
// True until the glyph's first contour starts, so that svg_moveto knows whether there is an
// earlier contour to close.
bool gFirstMove;
// Kept in the glyph's own units, before the component transform is applied.
double gLastX, gLastY;

// Global rather than local so that ttf_svgout can free it when a read error jumps out of the
// middle of TTFtoSVGGlyphs.
uint16_t *gMap;
uint8_t gUsed[65536 / 8];

void Put(const char *text, size_t n)
{
    if (gCurrent && !AppendPendingText(gCurrent, text, n))
        gWriteFailed = true;
}

void PutText(const char *text) { Put(text, strlen(text)); }

void TTFSVGPrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
void TTFSVGPrintf(const char *format, ...)
{
    char text[1024];
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    // vsnprintf returns the length it wanted, which may exceed the buffer. Longer text is cut to
    // the 1023 bytes that were stored, so strings of unknown length go through PutText or
    // PutAttribute instead.
    if (n > 0)
        Put(text, (size_t)n < sizeof text ? (size_t)n : sizeof text - 1);
}

// A name inside an attribute value: the characters XML gives a meaning
// escaped, control characters left out.
void PutAttribute(const char *text)
{
    // Bytes are read as unsigned so that those from 0x80 up, as in UTF-8 sequences, pass the 0x20
    // test below instead of counting as negative. A null name writes nothing.
    for (const unsigned char *p = (const unsigned char *)(text ? text : ""); *p; p++) {
        switch (*p) {
        case '&': PutText("&amp;"); break;
        case '<': PutText("&lt;"); break;
        case '>': PutText("&gt;"); break;
        case '"': PutText("&quot;"); break;
        default:
            if (*p >= 0x20)
                Put((const char *)p, 1);
        }
    }
}

// The font context carries output procedures of its own; these stand in for them, since the SVG
// text travels through gCurrent.
void ps_noop_putc(ttf_font *, int) {}
void ps_noop_puts(ttf_font *, const char *) {}
void ps_noop_printf(ttf_font *, const char *, ...) {}

void PutPoint(const char *op, double x, double y)
{
    // The transform is applied here only, as each point is written. With gXX = gYY = 0.5, no skew
    // and gDX = 100, the point (200, 40) becomes (200, 20). "%.f" then rounds to whole font units.
    float tx = (float)(gXX * x + gYX * y + gDX), ty = (float)(gXY * x + gYY * y + gDY);
    TTFSVGPrintf("%s%.f %.f", op, (double)tx, (double)ty);
}

void svg_moveto(double x, double y)
{
    // Closes the contour before this one. The last contour of a glyph has no following move, so
    // TTFtoSVGGlyphs writes its closing z.
    if (!gFirstMove)
        PutText(" z ");
    gFirstMove = false;
    PutPoint("M", x, y);
    gLastX = x;
    gLastY = y;
}

void svg_lineto(double x, double y)
{
    PutPoint("L", x, y);
    gLastX = x;
    gLastY = y;
}

void svg_curveto(double x1, double y1, double x2, double y2, double x3, double y3)
{
    PutPoint("C", x1, y1);
    PutPoint(" ", x2, y2);
    PutPoint(" ", x3, y3);
}

// Coordinates stay in font units, which fits the units-per-em value written in the font-face
// element.
int32_t svg_topost(ttf_font *, int32_t value) { return value; }

void ResetTransform()
{
    gXX = gYY = 1;
    gYX = gXY = 0;
    gDX = gDY = 0;
}

// Signed fixed point with 14 fraction bits: 0x4000 gives 1.0, 0x2000 gives 0.5 and 0xC000 gives
// -1.0.
float F2Dot14(ttf_font *f, uint32_t at) { return (float)(int16_t)ttf_U16(f, f->glyf, at) / 16384.0f; }

// Draws the parts of a composite glyph one after another. For each record it loads the offset and
// scale into the global transform, has the shared drawing emit the component through PutPoint,
// then puts the transform back. Flag 0x20 announces that another record follows.
void do_svg_composite(ttf_font *f, uint32_t at, uint32_t end, uint8_t *used, int32_t depth)
{
    uint16_t flags;
    do {
        ttf_component c;
        // Takes the address of the offset: the scale values read below are expected where this
        // call leaves it, and each branch then steps over what it read, so the next record starts
        // in the right place.
        ttf_read_component(f, &at, end, &c);
        flags = c.flags;
        const uint32_t component = c.glyph;
        const int32_t a1 = c.a1, a2 = c.a2;
        bool moved = false;
        double savedX = gLastX, savedY = gLastY;
        if (flags & 2) {
            if (a1 != 0 || a2 != 0) {
                gDX = (float)a1;
                gDY = (float)a2;
                moved = true;
            }
        } else {
            printf("do_svg_composite: unimplemented shift, arg1=%d, arg2=%d\n", a1, a2);
        }
        // At most one of the three scale forms applies: one factor for both axes (2 bytes), one
        // per axis (4 bytes) or a full 2x2 matrix (8 bytes).
        if (flags & 8) {
            gXX = gYY = F2Dot14(f, at);
            gYX = gXY = 0;
            at += 2;
        } else if (flags & 0x40) {
            gXX = F2Dot14(f, at);
            gYY = F2Dot14(f, at + 2);
            gYX = gXY = 0;
            at += 4;
        } else if (flags & 0x80) {
            gXX = F2Dot14(f, at);
            gXY = F2Dot14(f, at + 2);
            gYX = F2Dot14(f, at + 4);
            gYY = F2Dot14(f, at + 6);
            at += 8;
        }
        // One bit per glyph: component 10 sets bit 2 of byte 1. The bound keeps the index inside
        // the 8192 bytes of gUsed.
        if (component < 65536)
            used[component >> 3] |= (uint8_t)(1 << (component & 7));
        // Passes this function along as the composite handler, so a component that is itself a
        // composite comes back here one level deeper.
        ttf_PS_type3_charproc_depth(f, component, used, nullptr, do_svg_composite, depth + 1);
        if (moved) {
            PutPoint("M", savedX, savedY);
            gFirstMove = false;
            gDX = gDY = 0;
            gLastX = savedX;
            gLastY = savedY;
        }
        // The next record may carry no scale flag at all and would otherwise inherit this
        // component's matrix.
        gXX = gYY = 1;
        gYX = gXY = 0;
    } while (flags & 0x20);
}

// Gives names that can stand in an attribute without escaping: the characters special to XML get
// words, other printable ASCII stands for itself, and the rest become hexadecimal, so 0xE9 is
// "e9". The result may point to a static buffer that the next call overwrites.
const char *GlyphName(uint32_t c)
{
    static char name[16];
    switch (c) {
    case 34: return "quotedbl";
    case 38: return "ampersand";
    case 60: return "less";
    case 62: return "greater";
    case 32: return "space";
    default: break;
    }
    if (c >= 33 && c <= 127)
        snprintf(name, sizeof name, "%c", (char)c);
    else
        snprintf(name, sizeof name, "%x", c);
    return name;
}

// Appends one glyph element to gGlyphs for each mapped code and reports the lowest and highest
// code written. A glyph shared by several codes is drawn again for each.
void TTFtoSVGGlyphs(ttf_font *f, uint32_t *lowest, uint32_t *highest)
{
    *lowest = 65535;
    *highest = 0;
    gMap = GetGlyphMap(f);
    memset(gUsed, 0, sizeof gUsed);
    for (uint32_t c = 32; c <= 65534; c++) {
        // Surrogate codes are not characters, and XML does not allow references to them.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        // The font's own map: a symbol font's glyphs stay at their codes.
        uint32_t g = gMap[c];
        // Glyph 0 is the missing-glyph shape, so a code mapped to it counts as unmapped.
        if (g < 1 || g > 65534)
            continue;
        DiscardPendingText(&gPath);
        // The outline goes to a buffer of its own because the advance is known only after drawing,
        // yet it is written before the path data.
        gCurrent = &gPath;
        ResetTransform();
        gFirstMove = true;
        int32_t advance = 0;
        ttf_PS_type3_charproc(f, g, gUsed, &advance, do_svg_composite);
        gCurrent = &gGlyphs;
        TTFSVGPrintf("<glyph  glyph-name=\"%s\" unicode=\"&#%s;\" horiz-adv-x=\"%d\"", GlyphName(c), Code2Name(c),
                     (int)advance);
        // A glyph without contours, such as a space, keeps its advance but gets no d attribute.
        if (gPath.size > 0) {
            PutText("\nd=\"");
            Put(gPath.data, gPath.size);
            PutText(" z\"");
        }
        PutText(" />\n");
        if (c < *lowest)
            *lowest = c;
        if (c > *highest)
            *highest = c;
    }
    DiscardPendingText(&gPath);
    FreeGlyphMap(gMap);
    gMap = nullptr;
}

// 32-bit FNV-1a; the multiplication relies on unsigned wraparound.
uint32_t Hash(const char *text)
{
    uint32_t h = 2166136261u;
    for (const unsigned char *p = (const unsigned char *)text; *p; p++)
        h = (h ^ *p) * 16777619u;
    return h;
}

// The cache file of a font file: the temporary folder, the file's name
// without its extension, a digest of its full path and the process number.
bool CachePath(const char *fontPath, char *out, size_t room)
{
    char folder[kTeloMaxFolderPath + 64] = "";
    PushPath("TTFtoSVG");
    // PushPath and PopPath bracket the change to the temporary folder, and PopPath runs whether or
    // not the folder was found.
    bool found = TeloSetPathTmp() == noErr && GetNomCheminCourant(folder);
    PopPath("TTFtoSVG");
    if (!found)
        return false;
    char full[PATH_MAX];
    // Resolving the path lets different spellings of one file share a cache entry; if that fails,
    // the path is hashed as given.
    const char *key = realpath(fontPath, full) ? full : fontPath;
    const char *name = strrchr(fontPath, '/');
    name = name ? name + 1 : fontPath;
    char base[256];
    snprintf(base, sizeof base, "%s", name);
    char *dot = strrchr(base, '.');
    // A dot in first place is part of the name, not the start of an extension, so ".ttf" stays
    // whole.
    if (dot && dot > base)
        *dot = 0;
    size_t n = strlen(folder);
    const char *separator = n > 0 && folder[n - 1] == '/' ? "" : "/";
    int written = snprintf(out, room, "%s%s%s-%08X-%ld%s", folder, separator, base, Hash(key), (long)getpid(),
                           kCacheSuffix);
    // A name that did not fit counts as failure, and TTFtoSVG then works without a cache.
    return written > 0 && (size_t)written < room;
}

// Writes the document beside the cache file and renames it into place.
void WriteCache(const char *path, const char *bytes, size_t n)
{
    char temporary[PATH_MAX + 16];
    // The rename makes the finished file appear in one step, so the cache name never shows a
    // half-written document.
    if ((size_t)snprintf(temporary, sizeof temporary, "%s.part", path) >= sizeof temporary)
        return;
    FILE *file = fopen(temporary, "wb");
    if (!file)
        return;
    bool ok = fwrite(bytes, 1, n, file) == n;
    // fclose flushes the remaining buffered bytes, so a full disk may show only here. It is called
    // first in the expression so that the file is closed even after a short write.
    ok = fclose(file) == 0 && ok;
    if (!ok || rename(temporary, path) != 0) {
        remove(temporary);
        return;
    }
    if (gCacheCount < kMaxCacheFiles)
        gCacheFiles[gCacheCount++] = strdup(path);
}

// Checks the search fields of the font header against the table count. For 12 tables the largest
// power of two is 8, so the selector must be 3, the range 128 and the shift 192 - 128 = 64. A
// range of 16 times the selector is accepted too, if the shift still makes up the sum.
bool ConsistentOffsetTable(const char *path)
{
    FILE *file = fopen(path, "rb");
    if (!file)
        return false;
    uint8_t b[12];
    bool read = fread(b, 1, sizeof b, file) == sizeof b;
    fclose(file);
    if (!read)
        return false;
    uint32_t tables = getUSHORT(b + 4), range = getUSHORT(b + 6), selector = getUSHORT(b + 8),
             shift = getUSHORT(b + 10);
    if (tables < 2 || tables > 256)
        return false;
    uint32_t p = 1, e = 0;
    while (p * 2 <= tables) {
        p *= 2;
        e++;
    }
    return selector == e && (range == 16 * p || range == 16 * e) && shift + range == 16 * tables;
}

bool SetHandle(Handle h, const void *bytes, size_t n)
{
    RetailleHandle(h, (Size)n);
    // The resize is judged by the size that results. Only then is *h read, as resizing may move
    // the block.
    if (GetTailleHandle(h) != (Size)n)
        return false;
    if (n)
        memcpy(*h, bytes, n);
    return true;
}

} // namespace

extern "C" {

void EnableTTFConsistencyCheck(Boolean on) { gCheck = on != 0; }

uint32_t ttf_svgout(ttf_font *font)
{
    if (!font || font->magic != kTTFMagic)
        return (uint32_t)-1;
    // Read errors further down jump back here with a nonzero code. What was held at that moment is
    // released through the globals; the document buffer is left to TTFtoSVG.
    int code = setjmp(font->exit);
    if (code) {
        font->error = code;
        FreeGlyphMap(gMap);
        gMap = nullptr;
        DiscardPendingText(&gGlyphs);
        DiscardPendingText(&gPath);
        return (uint32_t)-1;
    }
    font->put = ps_noop_putc;
    font->puts = ps_noop_puts;
    font->printf = ps_noop_printf;
    ttf_Read_head(font);
    ttf_Read_name(font, 0);
    if (!font->post)
        font->post = ttf_LoadTable(font, "post");
    if (ttf_HasTable(font, "maxp")) {
        uint8_t *maxp = ttf_LoadTable(font, "maxp");
        font->glyphCount = ttf_size(maxp) >= 6 ? getUSHORT(maxp + 4) : 0;
        ttf_free(nullptr, maxp);
    } else {
        // Without a maxp table, the count comes from a version 2.0 post table, which stores it at
        // offset 32; other versions give 0.
        font->glyphCount = ttf_U32(font, font->post, 0) == 0x00020000 ? ttf_U16(font, font->post, 32) : 0;
    }
    int16_t thickness = (int16_t)ttf_U16(font, font->post, 10);
    // Moves the position down by half the stroke: a table value of -100 with thickness 50 gives
    // -125.
    int16_t position = (int16_t)((int16_t)ttf_U16(font, font->post, 8) - thickness / 2);
    if (!font->cmap)
        font->cmap = ttf_LoadTable(font, "cmap");
    uint8_t *hhea = ttf_LoadTable(font, "hhea");
    uint32_t size = ttf_size(hhea);
    // The last field read occupies bytes 34 and 35, hence 36 bytes.
    if (size >= 36) {
        font->ascender = (int16_t)getUSHORT(hhea + 4);
        font->descender = (int16_t)getUSHORT(hhea + 6);
        font->lineGap = (int16_t)getUSHORT(hhea + 8);
        font->numberOfHMetrics = getUSHORT(hhea + 34);
    }
    // Freed before the error below, because that jump leaves the function's normal path and the
    // local pointer would be lost.
    ttf_free(nullptr, hhea);
    if (size < 36)
        ttf_error(font, kTTFErrShort);
    if (!font->loca)
        font->loca = ttf_LoadTable(font, "loca");
    if (!font->glyf)
        font->glyf = ttf_LoadTable(font, "glyf");
    if (!font->hmtx)
        font->hmtx = ttf_LoadTable(font, "hmtx");

    // The glyphs are gathered before the header is written: unicode-range needs their lowest and
    // highest code, and a broken glyph then jumps out while the document is still empty.
    PendingText *document = gCurrent;
    DiscardPendingText(&gGlyphs);
    gCurrent = &gGlyphs;
    uint32_t lowest, highest;
    TTFtoSVGGlyphs(font, &lowest, &highest);
    gCurrent = document;

    PutText("<?xml version=\"1.0\" standalone=\"no\"?>\n");
    PutText("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
            "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\" >\n");
    PutText("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "version=\"1.1\">\n");
    PutText("<metadata>\n");
    PutText(kCredit);
    PutText("V1.0 August 2016\n");
    PutText("</metadata>\n");
    PutText("<defs>\n");
    PutText("<font id=\"");
    PutAttribute(font->psName ? font->psName : "font");
    PutText("\" horiz-adv-x=\"1024\" >\n");
    PutText("   <font-face \n");
    PutText("    font-family=\"");
    PutAttribute(font->family);
    PutText("\"\n");
    PutText("    font-stretch=\"normal\"\n");
    TTFSVGPrintf("    units-per-em=\"%d\"\n", (int)font->unitsPerEm);
    TTFSVGPrintf("    ascent=\"%d\"\n", (int)font->ascender);
    TTFSVGPrintf("    descent=\"%d\"\n", (int)font->descender);
    TTFSVGPrintf("   bbox=\"%d %d %d %d\"\n", (int)font->bbox[0], (int)font->bbox[1], (int)font->bbox[2],
                 (int)font->bbox[3]);
    TTFSVGPrintf("  underline-thickness=\"%d\"\n", (int)thickness);
    TTFSVGPrintf("   underline-position=\"%d\"\n", (int)position);
    TTFSVGPrintf("   unicode-range=\"U+%04lX-%04lX\"\n", (unsigned long)lowest, (unsigned long)highest);
    PutText(" />\n");
    Put(gGlyphs.data, gGlyphs.size);
    DiscardPendingText(&gGlyphs);
    PutText("</font>\n");
    PutText("</defs>\n");
    PutText("</svg>\n");
    return 0;
}

uint32_t TTFtoSVG(const char *path, Handle h)
{
    if (!path || !h)
        return kTTFtoSVGOpenFailed;
    if (!gCleanupRegistered) {
        gCleanupRegistered = true;
        // Registered once per run, at the first conversion, so the cache files are removed on
        // normal exit.
        atexit(TTFtoSVGCleanup);
    }
    char cache[PATH_MAX + 64];
    bool cached = CachePath(path, cache, sizeof cache);
    if (cached) {
        // A hit returns here, before the consistency check and without opening the font.
        Handle bytes = TeloReadFileDansHandle(cache);
        if (bytes) {
            bool ok = SetHandle(h, *bytes, (size_t)GetTailleHandle(bytes));
            DisposeHandleMem(bytes);
            if (ok)
                return 0;
        }
    }
    if (gCheck && !ConsistentOffsetTable(path))
        return kTTFtoSVGOpenFailed;
    // These are global hooks of the shared outline drawing, so they are set for every conversion,
    // whatever was installed before.
    TTFVectMoveto = svg_moveto;
    TTFVectLineto = svg_lineto;
    TTFVectCurveto = svg_curveto;
    topost = svg_topost;
    ttf_font *font = nullptr;
    if (ttf_new(&font, path) != 0)
        return kTTFtoSVGOpenFailed;
    DiscardPendingText(&gDocument);
    gCurrent = &gDocument;
    gWriteFailed = false;
    uint32_t result = ttf_svgout(font);
    gCurrent = nullptr;
    // The font is closed before the result is looked at, so success and failure both release it.
    uint32_t closed = ttf_delete(font);
    if (result == 0 && gWriteFailed)
        result = (uint32_t)-1;
    if (result == 0 && gDocument.size > 0) {
        if (!SetHandle(h, gDocument.data, gDocument.size))
            result = (uint32_t)-1;
        else if (cached)
            WriteCache(cache, gDocument.data, gDocument.size);
    }
    // A failed conversion leaves h empty rather than with old or partial contents.
    if (result != 0)
        RetailleHandle(h, 0);
    DiscardPendingText(&gDocument);
    // A failed close outranks the conversion's own result, so h may hold a complete document even
    // though this error is returned.
    if (closed != 0)
        return kTTFtoSVGDeleteFailed;
    return result;
}

// Entries and count are reset, so a second call, such as the one at exit after an explicit one,
// finds nothing to do, and later conversions can fill the list again.
void TTFtoSVGCleanup(void)
{
    for (int32_t i = 0; i < gCacheCount; i++) {
        remove(gCacheFiles[i]);
        free(gCacheFiles[i]);
        gCacheFiles[i] = nullptr;
    }
    gCacheCount = 0;
}

} // extern "C"
