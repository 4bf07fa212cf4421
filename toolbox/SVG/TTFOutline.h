// TrueType glyph outlines as drawing calls: the converter sets the four
// procedure references (move, line, curve and the scaling of font units)
// and the close text, then asks for each glyph. Contours are drawn outer
// first, each followed by its holes; large glyphs are cut into chunks of
// PostScript. Library-wide state: main thread only.
#pragma once

#include "TTFReader.h"

typedef void (*TTFVectMovetoProc)(double x, double y);
typedef void (*TTFVectLinetoProc)(double x, double y);
typedef void (*TTFVectCurvetoProc)(double x1, double y1, double x2, double y2, double x3, double y3);
typedef int32_t (*TTFToPostProc)(ttf_font *font, int32_t value);
// A composite glyph's components: the glyph's data from its first
// component record to the glyph's end (offsets into the glyf table), the
// used-glyph bitmap and how deep in composites the glyph lies.
typedef void (*TTFCompositeProc)(ttf_font *font, uint32_t start, uint32_t end, uint8_t *used, int32_t depth);

extern "C" {

extern TTFVectMovetoProc TTFVectMoveto;
extern TTFVectLinetoProc TTFVectLineto;
extern TTFVectCurvetoProc TTFVectCurveto;
extern TTFToPostProc topost;

// Draws glyph g: metrics, contours and the close text, or the components
// through the composite procedure. The advance in font units goes to
// advance when given. loca, glyf and hmtx must be loaded.
void ttf_PS_type3_charproc(ttf_font *font, uint32_t glyph, uint8_t *used, int32_t *advance,
                           TTFCompositeProc composite);
// The same at a composite depth; deeper than kTTFMaxCompositeDepth is error 7.
void ttf_PS_type3_charproc_depth(ttf_font *font, uint32_t glyph, uint8_t *used, int32_t *advance,
                                 TTFCompositeProc composite, int32_t depth);
void ps_set_close_path_str(const char *text);
// Where glyph g's data lie in glyf: offset and length, bounded by loca and
// glyf (error 7 otherwise).
void ttf_GlyphRange(ttf_font *font, uint32_t glyph, uint32_t *offset, uint32_t *length);

} // extern "C"
