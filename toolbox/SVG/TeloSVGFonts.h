// Embedded SVG fonts: the run's font table (fonts of the SVG-font folder,
// kept for the run; installed TrueType fonts converted on first use and
// fail-safe SVG font files, both kept for one document) and the document's
// glyph table of the outlines used so far and of raw paths. Outlines are
// defined once in the document's definitions and placed with use elements.
// Main thread only; the tables are the writer's globals.
#pragma once

#include "TeloSVG.h"

struct SVGFontRecord {
    uint8_t kept;   // read from the SVG-font folder: survives the document
    uint8_t failed; // set while loading; left set for a font not found
    uint32_t fontId; // font number in the low half, face in the high half
    char name[512];
    char file[781];
    uint8_t loaded;
    int16_t face; // the face actually loaded: 0 plain, 1 bold, 2 italic, 3 both
    int16_t unitsPerEm;
    uint32_t rangeStart, rangeEnd;
    int16_t underlineThickness;
    int16_t underlinePosition;
    int32_t dataSize;
    Ptr data;         // the whole SVG font text (tag 'frdt')
    int32_t *glyphAt; // per code, 1 + the offset of its glyph element; built on first use
    int32_t substitute; // for a failed face, the font index its lookup fell back to
};

struct SVGGlyphRecord {
    int32_t fontIndex; // -1 for a raw path
    uint32_t fontId;
    uint32_t code;     // the character asked for, or the raw path's number
    char lineJoin[20];
    char lineCap[20];
    int32_t advance;   // font units
    Ptr path;          // path data, or null for a glyph without outline
};

enum { kSVGRawPathFontId = 0x1000 << 16, kSVGFolderFontId = 0x2000 };

extern "C" {

// Resets the raw-path counter; the first call of the run reads the fonts
// of the current folder, which becomes the SVG-font folder.
void TeloSVGInitPathFonts(void);
// The font table index of a font name and face (taken modulo 4), or -1.
int32_t NumSVGFont(const char *name, int16_t face);
// The glyph of character code in that font: the scale (size / units per
// em), its font id, advance (pixels) and whether it has an outline; 0 when
// no font has the character.
float GetSVGChar(const char *name, uint16_t code, int16_t face, uint32_t *fontId, float *advance, uint8_t *hasPath,
                 float size);
// A use of path data defined once per document: fill mode 0 strokes, 1
// fills non-zero, others fill even-odd; placed at (h, v), scaled by
// 1 / divisor.
void TeloSVGDrawRawPath(const char *path, const char *lineCap, const char *lineJoin, int16_t fillMode, float h,
                        float v, float divisor);
// Takes a copy of SVG font text into the record and reads its font-face.
void TeloSVGParseFontFace(SVGFontRecord *record, Handle text);
// The font comments and path definitions at the end of the definitions;
// frees the glyph table and drops the fonts that are not kept.
void TeloSVGWriteFontDefinitions(void);
// The font id string of a font id word (at least 32 bytes).
void TeloSVGFontIdString(uint32_t fontId, char *out);
// The font record of an index, or null.
SVGFontRecord *TeloSVGGetFont(int32_t index);
int32_t TeloSVGCountFonts(void);
int32_t TeloSVGCountGlyphs(void);
// Forgets the SVG-font folder and every font, so that the next
// TeloSVGInitPathFonts reads its folder again.
void TeloSVGDisposeFonts(void);

} // extern "C"
