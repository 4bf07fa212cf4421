// PDF documents through cairo's PDF surface (see the header). Text goes
// through cairo's FreeType font faces: the face is the one the screen
// draws the family and style with, styles it lacks are synthesised, and
// every run is shown with its UTF-8 text so that cairo writes the Unicode
// map of the subset it embeds. Faces are opened once per document.
#include "WinterSysPDF.h"

#include "FontRegistry.h"
#include "Memory.h"
#include "PixelBlocks.h"
#include "WinterSysFonts.h"

#include <fontconfig/fontconfig.h>
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <math.h>
#include <string.h>

#include <new>
#include <string>
#include <vector>

namespace {

const int kMaxFaces = 64;

// FreeType for the documents' faces, kept for the process: cairo may hold
// a face in its caches after the document that opened it is finished.
FT_Library gLibrary;
const cairo_user_data_key_t kFaceKey = {0};

struct PDFFace {
    std::string file;
    int32_t index;
    int synth;
    FT_Face ft;
    cairo_font_face_t *face;
};

} // namespace

// A family and style the document has drawn text in, and what was found
// for it: the face's index in the document's list (-1: none), the style
// bits the face lacks.
struct PDFFamilyFace {
    std::string family;
    int16_t style;
    int32_t face;
    int16_t remaining;
};

struct WinterPDFDoc {
    FILE *out;
    bool writeFailed;
    cairo_surface_t *surface;
    cairo_t *cr;
    bool pageOpen;
    std::vector<PDFFace> faces;
    // Every run of text names its family: the face is looked up once a
    // document for each family and style (fontconfig's match for a family
    // without a face took longer than the run's drawing).
    std::vector<PDFFamilyFace> families;
    // Fills of one colour and rule that stand apart from one another are
    // gathered into one path and filled at once: cairo's cost of a page
    // grows with the square of its drawing operations. `apart` is the
    // space, in the page's units, that keeps two of them off any common
    // pixel at 72 dots per inch and more; 0 on a turned page.
    bool fillOpen;
    int32_t fillMode;
    double fillColour[3];
    std::vector<double> fillBoxes; // left, top, right, bottom of each shape
    double apart;
    // Runs of text in one face, size and colour are shown at once, their
    // glyphs placed on the page: a note's head, its flag and its dots are
    // each a run of their own. Shapes and text of one opaque colour may be
    // painted in either order with the same pixels, so a gathered fill and
    // gathered text are kept only while they share their colour.
    bool textOpen;
    int32_t textFace;
    double textMatrix[2]; // the face's width and height scale
    double textColour[3];
    cairo_scaled_font_t *textFont;
    std::vector<cairo_glyph_t> textGlyphs;
    std::vector<cairo_text_cluster_t> textClusters;
    std::string textUTF8;
};

namespace {

cairo_status_t WriteOut(void *closure, const unsigned char *data, unsigned int length)
{
    WinterPDFDoc *doc = (WinterPDFDoc *)closure;
    if (doc->writeFailed)
        return CAIRO_STATUS_WRITE_ERROR;
    if (length > 0 && fwrite(data, 1, length, doc->out) != length) {
        doc->writeFailed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

void FreeFTFace(void *face) { FT_Done_Face((FT_Face)face); }

// The cairo face for a font file, opened on first use.
PDFFace *FaceFor(WinterPDFDoc *doc, const char *file, int32_t index, int synth)
{
    for (PDFFace &f : doc->faces)
        if (f.index == index && f.synth == synth && f.file == file)
            return &f;
    if ((int)doc->faces.size() >= kMaxFaces)
        return nullptr;
    if (!gLibrary && FT_Init_FreeType(&gLibrary) != 0) {
        gLibrary = nullptr;
        return nullptr;
    }
    FT_Face ft = nullptr;
    if (FT_New_Face(gLibrary, file, index, &ft) != 0)
        return nullptr;
    cairo_font_face_t *face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    if (cairo_font_face_set_user_data(face, &kFaceKey, ft, FreeFTFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        FT_Done_Face(ft);
        return nullptr;
    }
    if (synth)
        cairo_ft_font_face_set_synthesize(face, (unsigned)synth);
    doc->faces.push_back({file, index, synth, ft, face});
    return &doc->faces.back();
}

// fontconfig's sans-serif face, for text whose family has no face.
PDFFace *FallbackFace(WinterPDFDoc *doc)
{
    FcPattern *pattern = FcNameParse((const FcChar8 *)"sans-serif");
    if (!pattern)
        return nullptr;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    PDFFace *face = nullptr;
    FcChar8 *file = nullptr;
    int index = 0;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        face = FaceFor(doc, (const char *)file, index, 0);
    }
    if (match)
        FcPatternDestroy(match);
    return face;
}

// The face the screen uses for the family and style, and the style bits
// it does not provide; a family without one is drawn in sans-serif.
PDFFace *FaceForFamily(WinterPDFDoc *doc, const char *family, int16_t style, int16_t *remaining)
{
    *remaining = 0;
    TeloSetFontSearchStrict(1);
    TeloFontRec *rec = TeloGetFontStructFromName(family);
    TeloSetFontSearchStrict(0);
    if (!rec)
        rec = TeloGetFontStructFromName(family);
    WinterFontPattern *desc = rec ? WinterSysGetBestFontVariation(rec, 0, style, remaining) : nullptr;
    if (!desc || !desc->file[0]) {
        *remaining = style & (kTeloStyleBold | kTeloStyleItalic);
        return FallbackFace(doc);
    }
    int synth = 0;
    if (*remaining & kTeloStyleBold)
        synth |= CAIRO_FT_SYNTHESIZE_BOLD;
    if (*remaining & kTeloStyleItalic)
        synth |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
    char file[sizeof desc->file];
    memcpy(file, desc->file, sizeof file);
    file[sizeof file - 1] = 0;
    return FaceFor(doc, file, desc->index, synth);
}

// FaceForFamily, remembered for the document.
PDFFace *FaceForFamilyOnce(WinterPDFDoc *doc, const char *family, int16_t style, int16_t *remaining)
{
    for (const PDFFamilyFace &f : doc->families)
        if (f.style == style && f.family == family) {
            *remaining = f.remaining;
            return f.face >= 0 ? &doc->faces[(size_t)f.face] : nullptr;
        }
    PDFFace *face = FaceForFamily(doc, family, style, remaining);
    const int32_t index = face ? (int32_t)(face - doc->faces.data()) : -1;
    doc->families.push_back({family, style, index, *remaining});
    return face;
}

// The next code point of UTF-8 text and its length in bytes; a byte that
// starts no valid sequence stands for itself.
uint32_t NextCode(const uint8_t *p, int32_t left, int32_t *bytes)
{
    uint32_t c = p[0];
    int32_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || n > left) {
        *bytes = 1;
        return c;
    }
    if (n > 1) {
        c &= 0x3F >> (n - 1);
        for (int32_t i = 1; i < n; i++) {
            if ((p[i] & 0xC0) != 0x80) {
                *bytes = 1;
                return p[0];
            }
            c = c << 6 | (p[i] & 0x3F);
        }
    }
    *bytes = n;
    return c;
}

// The segment from point a to point b (x, y, in x, in y, out x, out y):
// a curve whose handles lie on its ends is the straight line between them,
// and goes out as one, which a reader takes in a quarter of the numbers.
void Segment(cairo_t *cr, const double *a, const double *b)
{
    if (a[4] == a[0] && a[5] == a[1] && b[2] == b[0] && b[3] == b[1])
        cairo_line_to(cr, b[0], b[1]);
    else
        cairo_curve_to(cr, a[4], a[5], b[2], b[3], b[0], b[1]);
}

void SetColour(cairo_t *cr, const double *rgb)
{
    if (rgb)
        cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
    else
        cairo_set_source_rgb(cr, 0, 0, 0);
}

const size_t kMaxGatheredFills = 128;
const size_t kMaxGatheredGlyphs = 4096;

bool SameColour(const double *a, const double *rgb)
{
    const double black[3] = {0, 0, 0};
    const double *c = rgb ? rgb : black;
    return a[0] == c[0] && a[1] == c[1] && a[2] == c[2];
}

// Shows the gathered text.
void FlushText(WinterPDFDoc *doc)
{
    if (!doc->textOpen)
        return;
    cairo_t *cr = doc->cr;
    cairo_set_scaled_font(cr, doc->textFont);
    SetColour(cr, doc->textColour);
    cairo_show_text_glyphs(cr, doc->textUTF8.data(), (int)doc->textUTF8.size(), doc->textGlyphs.data(),
                           (int)doc->textGlyphs.size(), doc->textClusters.data(), (int)doc->textClusters.size(),
                           (cairo_text_cluster_flags_t)0);
    cairo_scaled_font_destroy(doc->textFont);
    doc->textFont = nullptr;
    doc->textOpen = false;
    doc->textGlyphs.clear();
    doc->textClusters.clear();
    doc->textUTF8.clear();
}

// Fills the gathered shapes; every other drawing comes after it.
void FlushFill(WinterPDFDoc *doc)
{
    if (!doc->fillOpen)
        return;
    cairo_t *cr = doc->cr;
    SetColour(cr, doc->fillColour);
    cairo_set_fill_rule(cr, doc->fillMode == kWinterPDFEOFill ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    doc->fillOpen = false;
    doc->fillBoxes.clear();
}

// Whether a shape of the box joins the gathered fill: same rule and
// colour, and clear of every gathered shape by the space.
bool JoinsFill(const WinterPDFDoc *doc, int32_t mode, const double *rgb, const double *box)
{
    if (!doc->fillOpen || doc->fillMode != mode || doc->apart <= 0 || doc->fillBoxes.size() >= 4 * kMaxGatheredFills)
        return false;
    if (!SameColour(doc->fillColour, rgb))
        return false;
    const double g = doc->apart;
    for (size_t i = 0; i < doc->fillBoxes.size(); i += 4) {
        const double *b = &doc->fillBoxes[i];
        if (!(box[2] + g < b[0] || b[2] + g < box[0] || box[3] + g < b[1] || b[3] + g < box[1]))
            return false;
    }
    return true;
}

// Draws what is gathered; what comes next is drawn over it.
void FlushAll(WinterPDFDoc *doc)
{
    FlushFill(doc);
    FlushText(doc);
}

// Gathered text stays gathered under an opaque shape of its colour;
// anything else draws it first.
void FlushTextUnless(WinterPDFDoc *doc, const double *rgb)
{
    if (doc->textOpen && !SameColour(doc->textColour, rgb))
        FlushText(doc);
}

} // namespace

extern "C" {

WinterPDFDoc *WinterSysPDFCreate(FILE *out)
{
    if (!out)
        return nullptr;
    WinterPDFDoc *doc = new (std::nothrow) WinterPDFDoc();
    if (!doc)
        return nullptr;
    doc->out = out;
    // The first page sets its own size; this one is never drawn.
    doc->surface = cairo_pdf_surface_create_for_stream(WriteOut, doc, 612, 792);
    if (cairo_surface_status(doc->surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(doc->surface);
        delete doc;
        return nullptr;
    }
    doc->cr = cairo_create(doc->surface);
    return doc;
}

void WinterSysPDFSetInfo(WinterPDFDoc *doc, const char *title, const char *author, const char *subject,
                         const char *creator)
{
    if (!doc)
        return;
    const struct {
        cairo_pdf_metadata_t key;
        const char *text;
    } fields[] = {{CAIRO_PDF_METADATA_TITLE, title},
                  {CAIRO_PDF_METADATA_AUTHOR, author},
                  {CAIRO_PDF_METADATA_SUBJECT, subject},
                  {CAIRO_PDF_METADATA_CREATOR, creator}};
    for (const auto &f : fields)
        if (f.text && f.text[0])
            cairo_pdf_surface_set_metadata(doc->surface, f.key, f.text);
}

void WinterSysPDFBeginPage(WinterPDFDoc *doc, double width, double height, const double *m)
{
    if (!doc)
        return;
    if (doc->pageOpen)
        WinterSysPDFEndPage(doc);
    cairo_pdf_surface_set_size(doc->surface, width > 1 ? width : 1, height > 1 ? height : 1);
    cairo_identity_matrix(doc->cr);
    cairo_reset_clip(doc->cr);
    doc->apart = 1.0;
    if (m) {
        cairo_matrix_t matrix;
        cairo_matrix_init(&matrix, m[0], m[1], m[2], m[3], m[4], m[5]);
        cairo_set_matrix(doc->cr, &matrix);
        const double scale = fmin(fabs(m[0]), fabs(m[3]));
        doc->apart = m[1] == 0 && m[2] == 0 && scale > 0 ? 1.0 / scale : 0;
    }
    doc->pageOpen = true;
}

void WinterSysPDFEndPage(WinterPDFDoc *doc)
{
    if (!doc || !doc->pageOpen)
        return;
    FlushAll(doc);
    cairo_show_page(doc->cr);
    doc->pageOpen = false;
}

void WinterSysPDFPath(WinterPDFDoc *doc, const double *p, int32_t n, Boolean closed, int32_t mode, double width,
                      int32_t cap, int32_t join, double miter, const double *rgb)
{
    if (!doc || !p || n < 1)
        return;
    cairo_t *cr = doc->cr;
    // The box of the shape's points and handles holds the shape.
    double box[4] = {p[0], p[1], p[0], p[1]};
    for (int32_t k = 0; k < n; k++)
        for (int32_t j = 0; j < 6; j += 2) {
            box[0] = fmin(box[0], p[6 * k + j]);
            box[1] = fmin(box[1], p[6 * k + j + 1]);
            box[2] = fmax(box[2], p[6 * k + j]);
            box[3] = fmax(box[3], p[6 * k + j + 1]);
        }
    const bool fill = mode != kWinterPDFStroke;
    const bool joins = fill && JoinsFill(doc, mode, rgb, box);
    if (!joins) {
        FlushFill(doc);
        if (fill)
            FlushTextUnless(doc, rgb);
        else
            FlushText(doc);
        cairo_new_path(cr);
    }
    cairo_move_to(cr, p[0], p[1]);
    for (int32_t k = 1; k < n; k++)
        Segment(cr, p + 6 * (k - 1), p + 6 * k);
    if (closed && joins) {
        // A fill closes each outline with a straight edge itself: the
        // outlines after a gathered fill's first are written without their
        // straight closing edge and closing operator, after which cairo
        // would end the fill's path with a move back to the start (two
        // numbers a fill) for nothing. The first keeps both, which a lone
        // rectangle needs to be written as one.
        const double *a = p + 6 * (n - 1);
        if (!(a[4] == a[0] && a[5] == a[1] && p[2] == p[0] && p[3] == p[1]))
            Segment(cr, a, p);
    } else if (closed) {
        Segment(cr, p + 6 * (n - 1), p);
        cairo_close_path(cr);
    }
    if (fill) {
        if (!joins) {
            doc->fillOpen = true;
            doc->fillMode = mode;
            for (int i = 0; i < 3; i++)
                doc->fillColour[i] = rgb ? rgb[i] : 0;
        }
        doc->fillBoxes.insert(doc->fillBoxes.end(), box, box + 4);
        return;
    }
    SetColour(cr, rgb);
    if (mode == kWinterPDFStroke) {
        cairo_set_line_width(cr, width > 0 ? width : 1);
        cairo_set_line_cap(cr, cap == 1 ? CAIRO_LINE_CAP_ROUND : cap == 2 ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, join == 1 ? CAIRO_LINE_JOIN_ROUND : join == 2 ? CAIRO_LINE_JOIN_BEVEL
                                                                              : CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr, miter >= 1 ? miter : 10);
        cairo_stroke(cr);
    } else {
        cairo_set_fill_rule(cr, mode == kWinterPDFEOFill ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
}

void WinterSysPDFLine(WinterPDFDoc *doc, double x1, double y1, double x2, double y2, double width, const double *rgb)
{
    if (!doc)
        return;
    FlushAll(doc);
    cairo_t *cr = doc->cr;
    cairo_new_path(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    SetColour(cr, rgb);
    cairo_set_line_width(cr, width > 0 ? width : 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_stroke(cr);
}

void WinterSysPDFClip(WinterPDFDoc *doc, const double *c, int32_t count)
{
    if (!doc)
        return;
    FlushAll(doc);
    cairo_t *cr = doc->cr;
    cairo_reset_clip(cr);
    if (!c || count <= 0)
        return;
    cairo_new_path(cr);
    for (int32_t i = 0; i < count; i++, c += 8) {
        cairo_move_to(cr, c[0], c[1]);
        for (int k = 1; k < 4; k++)
            cairo_line_to(cr, c[2 * k], c[2 * k + 1]);
        cairo_close_path(cr);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
}

void WinterSysPDFText(WinterPDFDoc *doc, const char *family, int16_t style, const char *utf8, int32_t length,
                      double x, double y, double size, const double *rgb, double angle)
{
    if (!doc || !utf8 || length <= 0 || !(size > 0))
        return;
    int16_t remaining = 0;
    PDFFace *face = FaceForFamilyOnce(doc, family ? family : "", style, &remaining);
    if (!face)
        return;
    const int32_t faceIndex = (int32_t)(face - doc->faces.data());
    const double wide = (style & kTeloStyleCondense) ? 0.85 : (style & kTeloStyleExtend) ? 1.15 : 1.0;
    // Upright text without outline or underline is gathered.
    const bool gathers = angle == 0 && !(style & (kTeloStyleOutline | kTeloStyleUnderline));
    const bool joins = gathers && doc->textOpen && doc->textFace == faceIndex && doc->textMatrix[0] == size * wide &&
                       doc->textMatrix[1] == size && SameColour(doc->textColour, rgb) &&
                       doc->textGlyphs.size() < kMaxGatheredGlyphs;
    if (!joins) {
        FlushText(doc);
        if (!gathers || (doc->fillOpen && !SameColour(doc->fillColour, rgb)))
            FlushFill(doc);
    }
    cairo_t *cr = doc->cr;
    cairo_scaled_font_t *scaled = joins ? doc->textFont : nullptr;
    if (!scaled) {
        if (!gathers) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            if (angle != 0)
                cairo_rotate(cr, -angle * M_PI / 180.0);
        }
        cairo_set_font_face(cr, face->face);
        cairo_matrix_t fm;
        cairo_matrix_init_scale(&fm, size * wide, size);
        cairo_set_font_matrix(cr, &fm);
        cairo_font_options_t *options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
        scaled = cairo_get_scaled_font(cr);
    }

    // One glyph a character, as the screen draws it: characters a symbol
    // font maps only in its private area are found there. Gathered glyphs
    // stand where they stand on the page; the others from the run's start.
    std::vector<cairo_glyph_t> own;
    std::vector<cairo_text_cluster_t> ownClusters;
    std::vector<cairo_glyph_t> &glyphs = gathers ? doc->textGlyphs : own;
    std::vector<cairo_text_cluster_t> &clusters = gathers ? doc->textClusters : ownClusters;
    const double x0 = gathers ? x : 0, y0 = gathers ? y : 0;
    const uint8_t *p = (const uint8_t *)utf8;
    double pen = 0;
    for (int32_t at = 0; at < length;) {
        int32_t bytes = 1;
        uint32_t c = NextCode(p + at, length - at, &bytes);
        FT_UInt g = FT_Get_Char_Index(face->ft, c);
        if (g == 0 && c <= 0xFF)
            g = FT_Get_Char_Index(face->ft, 0xF000 + c);
        cairo_glyph_t glyph = {g, pen, 0};
        cairo_text_extents_t e;
        cairo_scaled_font_glyph_extents(scaled, &glyph, 1, &e);
        glyph.x = x0 + pen;
        glyph.y = y0;
        pen += e.x_advance;
        glyphs.push_back(glyph);
        clusters.push_back({bytes, 1});
        at += bytes;
    }
    if (gathers) {
        doc->textUTF8.append(utf8, (size_t)length);
        if (!joins) {
            doc->textOpen = true;
            doc->textFace = faceIndex;
            doc->textMatrix[0] = size * wide;
            doc->textMatrix[1] = size;
            for (int i = 0; i < 3; i++)
                doc->textColour[i] = rgb ? rgb[i] : 0;
            doc->textFont = cairo_scaled_font_reference(scaled);
        }
        return;
    }
    SetColour(cr, rgb);
    if (style & kTeloStyleOutline) {
        cairo_new_path(cr);
        cairo_glyph_path(cr, glyphs.data(), (int)glyphs.size());
        cairo_set_line_width(cr, size * 0.03);
        cairo_stroke(cr);
    } else {
        cairo_show_text_glyphs(cr, utf8, length, glyphs.data(), (int)glyphs.size(), clusters.data(),
                               (int)clusters.size(), (cairo_text_cluster_flags_t)0);
    }
    if (style & kTeloStyleUnderline) {
        cairo_new_path(cr);
        cairo_set_line_width(cr, size * 0.05);
        cairo_move_to(cr, 0, size * 0.12);
        cairo_line_to(cr, pen, size * 0.12);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void WinterSysPDFImage(WinterPDFDoc *doc, const uint8_t *rgba, int32_t width, int32_t height, double x, double y,
                       double w, double h)
{
    if (!doc || !rgba || width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return;
    FlushAll(doc);
    cairo_surface_t *image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return;
    }
    cairo_surface_flush(image);
    uint8_t *data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int32_t row = 0; row < height; row++) {
        uint32_t *out = (uint32_t *)(data + (size_t)row * stride);
        const uint8_t *in = rgba + (size_t)row * width * 4;
        for (int32_t col = 0; col < width; col++, in += 4) {
            const uint32_t a = in[3];
            auto pre = [a](uint32_t v) { return (v * a + 127) / 255; };
            out[col] = a << 24 | pre(in[0]) << 16 | pre(in[1]) << 8 | pre(in[2]);
        }
    }
    cairo_surface_mark_dirty(image);
    cairo_t *cr = doc->cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / width, h / height);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

int32_t WinterSysPDFFinish(WinterPDFDoc *doc)
{
    if (!doc)
        return 0;
    if (doc->pageOpen)
        WinterSysPDFEndPage(doc);
    FlushAll(doc);
    cairo_destroy(doc->cr);
    cairo_surface_finish(doc->surface);
    const bool ok = cairo_surface_status(doc->surface) == CAIRO_STATUS_SUCCESS && !doc->writeFailed;
    cairo_surface_destroy(doc->surface);
    for (PDFFace &f : doc->faces)
        cairo_font_face_destroy(f.face);
    delete doc;
    return ok ? 1 : 0;
}

} // extern "C"
