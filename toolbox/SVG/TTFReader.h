// A small TrueType reader for the font converters: the table directory,
// whole tables loaded on demand, the header, the naming table and a
// character-to-glyph map. Every error leaves through the context's one
// error exit to the entry point that armed it, with a numbered code; every
// read is bounded by its table, so a damaged font is an error, never a read
// outside the file's bytes. Main thread only: the naming calls share static
// buffers and the converters keep library-wide state.
#pragma once

#include "TeloTypes.h"

#include <setjmp.h>
#include <stdio.h>

enum {
    kTTFErrMemory = 2,
    kTTFErrNullFree = 3,
    kTTFErrOpen = 4,
    kTTFErrNoTable = 5,
    kTTFErrSeek = 6,
    kTTFErrShort = 7, // a read past the data, or a font too damaged to follow
    kTTFErrLongTable = 8,
    kTTFErrNames = 9,
    kTTFErrLocaFormat = 10,
    kTTFErrGlyphFormat = 11,
    kTTFErrOddGlyph = 13,
    kTTFErrGlyfEnd = 14,
    kTTFErrGlyfLength = 15,
    kTTFErrRepeat = 16
};

enum { kTTFMagic = 1442, kTTFNoGlyph = 0xFFFF, kTTFMaxCompositeDepth = 8 };

struct ttf_font;
typedef void (*TTFPutcProc)(ttf_font *font, int c);
typedef void (*TTFPutsProc)(ttf_font *font, const char *text);
typedef void (*TTFPrintfProc)(ttf_font *font, const char *format, ...);

struct ttf_font {
    jmp_buf exit; // every error returns to the armed entry point
    void *block;
    uint32_t magic;
    int32_t error;
    char *path;
    FILE *file;
    uint16_t tableCount;
    char *psName, *fullName, *family, *subfamily, *notice, *trademark, *version; // UTF-8 or null
    int32_t bbox[4]; // xMin yMin xMax yMax through topost
    uint32_t sfntVersion, fontRevision;
    uint8_t *directory; // offset table and directory entries, as in the file
    uint8_t *post, *loca, *glyf, *hmtx, *name, *cmap;
    int16_t ascender, descender, lineGap;
    uint16_t numberOfHMetrics;
    int32_t unitsPerEm, halfEm;
    int32_t glyphCount;
    int16_t underlinePosition, underlineThickness;
    int16_t locaFormat;
    TTFPutcProc put;
    TTFPutsProc puts;
    TTFPrintfProc printf;
    uint16_t *building; // a glyph map being read, freed with the context on error
};

extern "C" {

uint32_t ttf_new(ttf_font **out, const char *path);
uint32_t ttf_delete(ttf_font *font);
int32_t ttf_errno(ttf_font *font);
const char *ttf_get_psname(ttf_font *font);
// Takes the error exit with code; never returns.
void ttf_error(ttf_font *font, int32_t code) __attribute__((noreturn));
// The whole table, a block of ttf_alloc; code 5 when the font lacks it.
uint8_t *ttf_LoadTable(ttf_font *font, const char *tag);
// True when the directory has the table.
Boolean ttf_HasTable(ttf_font *font, const char *tag);
void ttf_Read_head(ttf_font *font);
void ttf_Read_name(ttf_font *font, int outline);
char *ttf_loadname(ttf_font *font, int platform, int nameId);

// Blocks with their size in front; errors through the context when given.
void *ttf_alloc(ttf_font *font, uint32_t count, uint32_t size);
void *ttf_realloc(ttf_font *font, void *block, uint32_t count, uint32_t size);
void ttf_free(ttf_font *font, void *block);
uint32_t ttf_size(const void *block);
char *gu_strndup(const char *text, uint32_t n);

uint16_t getUSHORT(const uint8_t *p);
uint32_t getULONG(const uint8_t *p);
uint32_t getFixed(const uint8_t *p);
// Bounded reads of a loaded table: code 7 past its end.
uint16_t ttf_U16(ttf_font *font, const uint8_t *table, uint32_t offset);
uint32_t ttf_U32(ttf_font *font, const uint8_t *table, uint32_t offset);
uint8_t ttf_U8(ttf_font *font, const uint8_t *table, uint32_t offset);

// One component of a composite glyph in glyf: its flags, its glyph and its
// two arguments (offsets when flag 2 is set). Reads from *at, past the
// arguments; its transform, if any, starts there. Code 7 when the header
// passes end.
struct ttf_component {
    uint16_t flags;
    uint32_t glyph;
    int32_t a1, a2;
};
void ttf_read_component(ttf_font *font, uint32_t *at, uint32_t end, ttf_component *component);

uint16_t *GetGlyphMap(ttf_font *font);
void FreeGlyphMap(uint16_t *map);
uint32_t Code2Glyph(uint32_t code, const uint16_t *map);
uint32_t GlyphToCode(uint32_t glyph, const uint16_t *map);
const char *Code2Name(uint32_t code);
const char *Glyph2Name(uint32_t glyph);
const char *ttf_charindex2name(ttf_font *font, uint32_t index);

} // extern "C"
