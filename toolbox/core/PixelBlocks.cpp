// Pixel blocks of glyphs and small images. The fetch state caches the row
// of the last pixel read so that reading along a row costs one shift; the
// dithering error row is bounded (columns past it are not dithered) and
// every block size is checked before it is written.
#include "PixelBlocks.h"

#include "BitmapFonts.h"
#include "ColorManager.h"
#include "Diagnostics.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "Rasteriser.h"
#include "Shapes.h"

#include <string.h>

// Turns font strikes and pixmaps into blocks of one byte per pixel, and paints such blocks into
// the current port. fabrique_mob fills a block through a fetch function, with shorter loops where
// source and size allow. For text, TeloSelectGlyph sets the strike offset and width that the glyph
// fetch reads, so it has to run first; TeloCalculeBitmapCar then obtains the scaled image and has
// TeloStyleMob add the styles. The pixmap fetch keeps its row, position and dithering errors in
// globals between calls, so dithered pixels have to be read left to right and top to bottom.
enum {
    kTagMob = TELO_FOURCC('a', 'g', 'r', '1'),
    kTagStyled = TELO_FOURCC('a', 'g', 'r', '6'),
    kTagGlyph = TELO_FOURCC('a', 'g', 'r', '7'),
    kRowUnknown = (int16_t)55537, // a row no fetch can follow
    kNearBlack = 512,
    kNearWhite = 65024,
    // Working values of the style synthesis.
    kEmpty = 0,
    kMark = 1,
    kShade = 2,
    kInk = 10
};

extern "C" {
// pix_adr, pix_rowbyte and pix_taille describe the pixmap that saisie_point_pixmap reads: first
// byte, bytes per row, bits per pixel. After a change of address or row size, pix_last_y must go
// back to kRowUnknown or pix_last_adrligne to null; otherwise a read on the same row number would
// still use the old row.
Ptr pix_adr = nullptr;
int32_t pix_rowbyte = 0;
int16_t pix_taille = 8;
int16_t pix_last_x = 0, pix_last_y = kRowUnknown;
Ptr pix_last_adrligne = nullptr;
// Indexed by the seven low bits of the face. An entry can be negative (condense alone gives -1),
// which TeloCalculeBitmapCar handles by adding modulo 256.
int16_t tabWidthSup[128];
}

// Extra advance of each style bit: bold, italic, underline, outline,
// shadow, condense, extend.
static const int16_t kStyleWidth[7] = {1, 0, 0, 1, 2, -1, 1};

// Fills tabWidthSup from its constructor, during static initialisation; until that has run the
// entries read as zero.
static struct WidthTable {
    WidthTable()
    {
        for (int face = 0; face < 128; face++) {
            int16_t sum = 0;
            // Face 25 has bits 0, 3 and 4 set (bold, outline, shadow), so its entry is 1 + 1 + 2 =
            // 4.
            for (int bit = 0; bit < 7; bit++)
                if (face & (1 << bit))
                    sum = (int16_t)(sum + kStyleWidth[bit]);
            tabWidthSup[face] = sum;
        }
    }
} sWidthTable;

// Red, green and blue error per column. While a row is read, the columns left of x already hold
// errors of this row and column x still holds that of the row above, so one row of storage serves
// both directions.
static int32_t sDitherError[kTeloDitherColumns][3];
// Bit position of the selected glyph's first column within a strike row; it changes together with
// sGlyphWidth.
static uint32_t sGlyphBitOffset = 0;
static int16_t sGlyphWidth = 0;
// Holds the image last returned by TeloCalculeBitmapCar. The next call may overwrite or dispose of
// it, so a caller must neither free the pointer nor keep it across calls.
static uint8_t *sGlyphBlock = nullptr;
static Size sGlyphBlockSize = 0;
// Fraction of a pixel, in 1/65536, left over from the extra width of earlier spaces.
static uint16_t sSpaceFraction = 0;

static inline uint16_t Clamp16u(int32_t v)
{
    return (uint16_t)(v < 0 ? 0 : v > 65535 ? 65535 : v);
}

// Maps a source value to a colour index by error diffusion: half the error of the pixel above and
// half that of the pixel to the left are added before the nearest index is looked up. follows
// tells whether the left neighbour was the previous read; if not, its error belongs to another row
// or pass and is left out. x must be below kTeloDitherColumns.
static int16_t Dither(uint8_t value, int16_t x, bool follows)
{
    RGBColor c = TeloRGBSource[value];
    bool nearBlack = c.red <= kNearBlack && c.green <= kNearBlack && c.blue <= kNearBlack;
    bool nearWhite = c.red >= kNearWhite && c.green >= kNearWhite && c.blue >= kNearWhite;
    int32_t *err = sDitherError[x];
    // Near-black and near-white take no error from their neighbours, so plain text and paper stay
    // free of speckles. They still store their own error below.
    if (!nearBlack && !nearWhite) {
        int32_t comp[3] = {c.red, c.green, c.blue};
        for (int k = 0; k < 3; k++) {
            comp[k] += err[k] >> 1;
            if (follows && x > 0)
                comp[k] += sDitherError[x - 1][k] >> 1;
        }
        c.red = Clamp16u(comp[0]);
        c.green = Clamp16u(comp[1]);
        c.blue = Clamp16u(comp[2]);
    }
    int32_t index = Color2Index(&c);
    RGBColor got;
    Index2Color(index, &got);
    // The error is taken from the clamped colour, which keeps it within 65535 either way and stops
    // it growing from pixel to pixel.
    err[0] = (int32_t)c.red - got.red;
    err[1] = (int32_t)c.green - got.green;
    err[2] = (int32_t)c.blue - got.blue;
    return (int16_t)index;
}

// True when the conversion table changes nothing, so that fabrique_mob may copy 8-bit pixels
// without looking them up.
static bool ConversionIsIdentity(void)
{
    for (int i = 0; i < 256; i++)
        if (conversion[i] != i)
            return false;
    return true;
}

// Glyph ink at (x, y) of the current glyph, false outside it.
static bool GlyphInk(int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x >= sGlyphWidth || y >= fonteAct.ascent + fonteAct.descent || !fonteAct.strike)
        return false;
    // Strike rows hold all glyphs side by side, most significant bit first. With an offset of 21
    // and x = 0 the pixel is in byte 2, and 21 & 7 = 5 gives a shift of 2.
    uint32_t bit = sGlyphBitOffset + (uint32_t)x;
    const uint8_t *row = fonteAct.strike + (size_t)y * fonteAct.rowWords * 2;
    return (row[bit >> 3] >> (7 - (bit & 7))) & 1;
}

// Corner-rounding enlargement of a glyph (ink 0, no ink 10).
static void SmoothGlyph(const Rect *src, int16_t width, int16_t height, uint8_t *dst)
{
    int32_t srcW = src->right - src->left, srcH = src->bottom - src->top;
    // Steps are 16.16 fixed point, rounded down, so the last destination pixel still maps inside
    // the source: 10 columns to 15 give a step of 43690, and column 14 lands on source column 9.
    int64_t stepX = (int64_t)srcW * 65536 / width, stepY = (int64_t)srcH * 65536 / height;
    for (int32_t j = 0; j < height; j++) {
        int64_t py = (int64_t)src->top * 65536 + j * stepY;
        int32_t sy = (int32_t)(py >> 16), fy = (int32_t)(py & 0xFFFF);
        // The neighbour is taken on the side of the source pixel that the sample lies nearer to,
        // and dy is the distance to that edge, from 0 to 32767. nx and dx work the same way
        // across.
        int32_t ny = fy < 32768 ? sy - 1 : sy + 1;
        int32_t dy = fy < 32768 ? fy : 65535 - fy;
        for (int32_t i = 0; i < width; i++) {
            int64_t px = (int64_t)src->left * 65536 + i * stepX;
            int32_t sx = (int32_t)(px >> 16), fx = (int32_t)(px & 0xFFFF);
            int32_t nx = fx < 32768 ? sx - 1 : sx + 1;
            int32_t dx = fx < 32768 ? fx : 65535 - fx;
            // Bit 1 is the pixel itself, 2 the vertical neighbour, 4 the horizontal one, 8 the
            // diagonal one.
            int mask = (GlyphInk(sx, sy) ? 1 : 0) | (GlyphInk(sx, ny) ? 2 : 0) | (GlyphInk(nx, sy) ? 4 : 0) |
                       (GlyphInk(nx, ny) ? 8 : 0);
            bool ink;
            // Ink with another inked pixel beside this corner stays whole. Ink alone at the corner
            // loses the triangle where dx + dy is below 32768, and an empty pixel between two
            // inked sides gains that same triangle, so staircases turn into slopes.
            if ((mask & 1) && mask != 1)
                ink = true;
            else if (mask == 1)
                ink = dx + dy >= 32768;
            else if (mask == 6 || mask == 14)
                ink = dx + dy < 32768;
            else
                ink = false;
            dst[(size_t)j * width + i] = ink ? kTeloMobInk : kTeloMobNoInk;
        }
    }
}

static uint8_t StyleAt(const uint8_t *b, int32_t w, int32_t h, int32_t x, int32_t y)
{
    return (x < 0 || y < 0 || x >= w || y >= h) ? (uint8_t)kEmpty : b[(size_t)y * w + x];
}

static void MarkEmptyNeighbours(uint8_t *b, int32_t w, int32_t h, int32_t x, int32_t y, uint8_t value)
{
    for (int32_t yy = y - 1; yy <= y + 1; yy++)
        for (int32_t xx = x - 1; xx <= x + 1; xx++)
            if ((xx != x || yy != y) && xx >= 0 && yy >= 0 && xx < w && yy < h && b[(size_t)yy * w + xx] == kEmpty)
                b[(size_t)yy * w + xx] = value;
}

// The library-owned glyph block grows to need bytes and is kept; a failed
// growth leaves the old block.
static bool EnsureGlyphBlock(Size need)
{
    // The old contents are not copied, since callers fill the block afresh. The new block is
    // obtained before the old one is freed, which keeps the pointer and its size valid on failure.
    if (need > sGlyphBlockSize) {
        uint8_t *grown = (uint8_t *)NewPtrMem(need, kTagGlyph);
        if (!grown)
            return false;
        DisposePtrMem((Ptr)sGlyphBlock);
        sGlyphBlock = grown;
        sGlyphBlockSize = need;
    }
    return true;
}

extern "C" {

// Makes ch the glyph that GlyphInk reads. A character outside the font, or marked missing in
// owTable, selects the missing-character glyph stored after lastChar and returns false; that glyph
// can still be drawn. False also comes back when no font could be set up, and then the previous
// selection stays.
Boolean TeloSelectGlyph(int16_t ch)
{
    if (!telo_CheckFont())
        return false;
    int32_t c = (uint8_t)ch;
    bool missing = c < fonteAct.firstChar || c > fonteAct.lastChar + 1;
    if (!missing && c <= fonteAct.lastChar && fonteAct.owTable[(c - fonteAct.firstChar) * 2] == kTeloMissingOffset)
        missing = true;
    if (missing)
        c = fonteAct.lastChar + 1;
    int32_t idx = c - fonteAct.firstChar;
    sGlyphBitOffset = fonteAct.locTable[idx];
    // A glyph's width is the distance to the next entry, so locTable needs one more entry after
    // the missing-character glyph.
    int32_t w = (int32_t)fonteAct.locTable[idx + 1] - fonteAct.locTable[idx];
    sGlyphWidth = (int16_t)(w < 0 ? 0 : w);
    return !missing;
}

void TeloResetSpaceAccumulator(void)
{
    sSpaceFraction = 0;
}

int16_t saisie_point_car(int16_t x, int16_t y)
{
    return GlyphInk(x, y) ? kTeloMobInk : kTeloMobNoInk;
}

// Returns the colour index of one pixel of the current pixmap, dithered if dithering is on and the
// depth is not 1. Null pixels, negative coordinates and unknown depths give conversion[0]. The
// right and bottom limits are not known here, so the caller must keep x and y inside the pixmap.
int16_t saisie_point_pixmap(int16_t x, int16_t y)
{
    if (!pix_adr || x < 0 || y < 0)
        return conversion[0];
    bool dithering = TeloGetDithering() && pix_taille != 1;
    if (y != pix_last_y || !pix_last_adrligne) {
        // Stored errors are of use only to the row directly below them; a jump to another row
        // starts again from zero.
        if (dithering && y != pix_last_y + 1)
            memset(sDitherError, 0, sizeof sDitherError);
        pix_last_adrligne = pix_adr + (size_t)y * pix_rowbyte;
    }
    // Must be worked out before the last position is overwritten.
    bool follows = y == pix_last_y && x == pix_last_x + 1;
    pix_last_y = y;
    pix_last_x = x;
    const uint8_t *row = (const uint8_t *)pix_last_adrligne;
    uint8_t value;
    switch (pix_taille) {
    case 8:
        value = row[x];
        break;
    case 1:
        return (row[x >> 3] & (0x80 >> (x & 7))) ? conversion[1] : conversion[0];
    case 2:
    case 4: {
        int32_t d = pix_taille, bit = x * d;
        // At depth 4, x = 3 gives bit 12: byte 1, shift 8 - 4 - 4 = 0, mask 15, which is the low
        // half of that byte.
        value = (uint8_t)((row[bit >> 3] >> (8 - (bit & 7) - d)) & ((1 << d) - 1));
        break;
    }
    default:
        return conversion[0];
    }
    if (!dithering || x >= kTeloDitherColumns)
        return conversion[value];
    return Dither(value, x, follows);
}

// Expands 1-bit rows to one byte per pixel, starting bitX bits into the row. Returns 0 with dst
// untouched for another depth or a null pointer, which tells fabrique_mob to go on to its general
// loops.
int16_t TeloBitmap2Mob(const uint8_t *src, int32_t rowBytes, int32_t bitX, int16_t width, int16_t height,
                       uint8_t *dst, int16_t depth, uint8_t inkValue, uint8_t paperValue)
{
    if (depth != 1 || !src || !dst)
        return 0;
    for (int32_t y = 0; y < height; y++) {
        const uint8_t *row = src + (size_t)y * rowBytes;
        for (int32_t x = 0; x < width; x++) {
            int32_t bit = bitX + x;
            dst[(size_t)y * width + x] = ((row[bit >> 3] >> (7 - (bit & 7))) & 1) ? inkValue : paperValue;
        }
    }
    return depth;
}

// Scales srcRect to a width by height block through fetch. A null block is allocated here and
// returned as a new Ptr; null comes back if that fails. With an empty size or no fetch the block
// argument is returned unchanged, and an empty source gives a block without ink.
uint8_t *fabrique_mob(const Rect *srcRect, int16_t width, int16_t height, TeloPixelFetch fetch, uint8_t *block,
                      Boolean smooth)
{
    if (width < 1 || height < 1 || !fetch)
        return block;
    int32_t size = (int32_t)width * height;
    if (!block) {
        block = (uint8_t *)NewPtrMem(size, kTagMob);
        if (!block) {
            TeloErreur("Pas de place pour FABRIQUE_MOB Taille : %d (%dx%d)", (int)size, width, height);
            return nullptr;
        }
    }
    int32_t srcW = srcRect->right - srcRect->left, srcH = srcRect->bottom - srcRect->top;
    if (srcW < 1 || srcH < 1) {
        memset(block, kTeloMobNoInk, (size_t)size);
        return block;
    }
    bool same = srcW == width && srcH == height;
    int64_t stepX = (int64_t)srcW * 65536 / width, stepY = (int64_t)srcH * 65536 / height;

    // Undithered 8-bit pixels with an identity conversion are read straight from memory, without a
    // call per pixel. Negative origins are excluded because only the fetch checks for them.
    if (fetch == saisie_point_pixmap && !TeloGetDithering() && pix_taille == 8 && pix_adr && ConversionIsIdentity() &&
        srcRect->left >= 0 && srcRect->top >= 0) {
        for (int32_t j = 0; j < height; j++) {
            int32_t sy = srcRect->top + (same ? j : (int32_t)((j * stepY) >> 16));
            const uint8_t *row = (const uint8_t *)pix_adr + (size_t)sy * pix_rowbyte + srcRect->left;
            uint8_t *out = block + (size_t)j * width;
            if (same)
                memcpy(out, row, (size_t)width);
            else
                for (int32_t i = 0; i < width; i++)
                    out[i] = row[(i * stepX) >> 16];
        }
        return block;
    }
    if (same) {
        // The whole source must lie inside the glyph, because the direct expansion has no edge
        // test and would pick up the ink of neighbouring glyphs in the strike.
        if (fetch == saisie_point_car && fonteAct.strike && srcRect->left >= 0 && srcRect->top >= 0 &&
            srcRect->right <= sGlyphWidth && srcRect->bottom <= fonteAct.ascent + fonteAct.descent) {
            int32_t rowBytes = fonteAct.rowWords * 2;
            TeloBitmap2Mob(fonteAct.strike + (size_t)srcRect->top * rowBytes, rowBytes,
                           (int32_t)sGlyphBitOffset + srcRect->left, width, height, block, 1, kTeloMobInk,
                           kTeloMobNoInk);
            return block;
        }
        if (fetch == saisie_point_pixmap && conversion[0] == 0 && pix_adr && srcRect->left >= 0 && srcRect->top >= 0 &&
            qd.thePort &&
            TeloBitmap2Mob((const uint8_t *)pix_adr + (size_t)srcRect->top * pix_rowbyte, pix_rowbyte,
                           srcRect->left, width, height, block, pix_taille, (uint8_t)qd.thePort->fgColorIndex,
                           (uint8_t)qd.thePort->bkColorIndex))
            return block;
        // Row by row and left to right, the order that the dithering in saisie_point_pixmap relies
        // on.
        for (int32_t j = 0; j < height; j++)
            for (int32_t i = 0; i < width; i++)
                block[(size_t)j * width + i] = (uint8_t)fetch((int16_t)(srcRect->left + i), (int16_t)(srcRect->top + j));
        return block;
    }
    if (smooth && fetch == saisie_point_car) {
        SmoothGlyph(srcRect, width, height, block);
        return block;
    }
    if (smooth && pix_taille == 1 && width <= srcW && height <= srcH) {
        // A reduction: every source pixel lands somewhere and ink wins.
        memset(block, kTeloMobNoInk, (size_t)size);
        int64_t toX = (int64_t)width * 65536 / srcW, toY = (int64_t)height * 65536 / srcH;
        for (int32_t sy = 0; sy < srcH; sy++) {
            int32_t j = (int32_t)((sy * toY) >> 16);
            for (int32_t sx = 0; sx < srcW; sx++) {
                int32_t i = (int32_t)((sx * toX) >> 16);
                uint8_t v = (uint8_t)fetch((int16_t)(srcRect->left + sx), (int16_t)(srcRect->top + sy));
                uint8_t *d = &block[(size_t)j * width + i];
                // A destination pixel takes the first value that lands on it; after that only
                // conversion[1] may replace conversion[0]. When 10 columns shrink to 4, source
                // columns 0 to 2 share column 0, and one inked pixel among them is enough to ink
                // it.
                if (*d == kTeloMobNoInk || (*d == conversion[0] && v == conversion[1]))
                    *d = v;
            }
        }
        return block;
    }
    for (int32_t j = 0; j < height; j++)
        for (int32_t i = 0; i < width; i++)
            block[(size_t)j * width + i] = (uint8_t)fetch((int16_t)(srcRect->left + ((i * stepX) >> 16)),
                                                          (int16_t)(srcRect->top + ((j * stepY) >> 16)));
    return block;
}

// Builds a styled copy of a glyph in a new Ptr that the caller owns, or returns null when memory
// is short or the size does not fit 16 bits; the out values are written only on success. The order
// matters: slant, bold and underline make the body, then outline and shadow grow around it.
// addLeft and addTop tell how far the glyph moved inside the larger block.
uint8_t *TeloStyleMob(const uint8_t *glyph, int16_t glyphW, int16_t glyphH, int16_t ascent, int16_t descent,
                      int16_t advance, int16_t face, uint8_t fgIndex, uint8_t bkIndex, int16_t *outW,
                      int16_t *outH, int16_t *addLeft, int16_t *addTop)
{
    bool bold = face & kTeloStyleBold, italic = face & kTeloStyleItalic, under = face & kTeloStyleUnderline;
    bool outline = face & kTeloStyleOutline, shadow = face & kTeloStyleShadow;
    // Margins are the sum of what the styles need. Outline with shadow takes 2 left, 3 right, 3
    // above and 3 below, so an 8 by 12 glyph becomes 13 by 18.
    int32_t right = (bold ? 1 : 0) + (italic ? ascent / 2 + 1 : 0) + (outline ? 1 : 0) +
                    (under ? advance - glyphW : 0) + (shadow ? 2 : 0);
    int32_t left = (italic ? descent / 2 + 1 : 0) + (outline ? 1 : 0) + (under ? 1 : 0) + (shadow ? 1 : 0);
    int32_t top = (outline ? 1 : 0) + (shadow ? (outline ? 2 : 1) : 0);
    int32_t bottom = (outline ? 1 : 0) + (under ? (outline ? 2 : 1) : 0) + (shadow ? 2 : 0);
    // An underlined glyph whose image is wider than its advance makes this sum smaller, possibly
    // negative; the block must not become narrower than the glyph and its left margin.
    right = right < 0 ? 0 : right;
    int32_t w = glyphW + left + right, h = glyphH + top + bottom;
    if (w < 1 || h < 1 || w > 32767 || h > 32767)
        return nullptr;
    uint8_t *b = (uint8_t *)NewPtrMemClear(w * h, kTagStyled);
    if (!b)
        return nullptr;
    for (int32_t r = 0; r < glyphH; r++) {
        // Slants by one pixel for two rows around the baseline row ascent - 1. With an ascent of
        // 12 the top row moves 5 to the right; rows below the baseline move left, into the margin
        // kept for descent.
        int32_t shift = italic ? (ascent - 1 - r) / 2 : 0;
        for (int32_t c = 0; c < glyphW; c++) {
            int32_t x = left + c + shift;
            if (x >= 0 && x < w && glyph[(size_t)r * glyphW + c] == kTeloMobInk)
                b[(size_t)(top + r) * w + x] = kInk;
        }
    }
    if (bold) {
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = w - 1; x > 0; x--)
                if (b[(size_t)y * w + x] == kEmpty && b[(size_t)y * w + x - 1] == kInk)
                    b[(size_t)y * w + x] = kInk;
    }
    if (under) {
        int32_t uy = top + ascent + 1;
        // Keeps a row free beneath the underline, for the test below it and for an outline.
        if (uy > h - 2)
            uy = h - 2;
        if (uy >= 0) {
            for (int32_t x = 0; x < w; x++) {
                // The line breaks around descenders: a pixel is set only if no ink touches it on
                // the line or in the three pixels above and below. New pixels are kMark rather
                // than kInk so that they do not count as a descender for the next one; the second
                // loop turns them into ink.
                bool clear = StyleAt(b, w, h, x, uy) == kEmpty && StyleAt(b, w, h, x - 1, uy) != kInk &&
                             StyleAt(b, w, h, x + 1, uy) != kInk;
                for (int32_t dx = -1; dx <= 1 && clear; dx++)
                    clear = StyleAt(b, w, h, x + dx, uy - 1) == kEmpty && StyleAt(b, w, h, x + dx, uy + 1) == kEmpty;
                if (clear)
                    b[(size_t)uy * w + x] = kMark;
            }
            for (int32_t x = 0; x < w; x++)
                if (b[(size_t)uy * w + x] != kEmpty)
                    b[(size_t)uy * w + x] = kInk;
        }
    }
    if (outline || shadow) {
        uint8_t *snap = (uint8_t *)NewPtrMem(w * h, kTagStyled);
        if (!snap) {
            DisposePtrMem((Ptr)b);
            return nullptr;
        }
        if (outline) {
            memcpy(snap, b, (size_t)w * h);
            // Ink is looked up in the copy while the marks go into b, giving a border one pixel
            // wide on all eight sides.
            for (int32_t y = 0; y < h; y++)
                for (int32_t x = 0; x < w; x++)
                    if (snap[(size_t)y * w + x] == kInk)
                        MarkEmptyNeighbours(b, w, h, x, y, kMark);
        }
        if (shadow) {
            memcpy(snap, b, (size_t)w * h);
            for (int32_t y = 0; y < h; y++)
                for (int32_t x = 0; x < w; x++) {
                    uint8_t v = snap[(size_t)y * w + x];
                    // Shade starts from ink and outline only, never from other shade, so it cannot
                    // spread over the block.
                    if (v != kInk && v != kMark)
                        continue;
                    MarkEmptyNeighbours(b, w, h, x, y, kShade);
                    // The second ring, centred one pixel down and right, makes the shadow reach
                    // two pixels that way but only one up and left. Outside the block StyleAt
                    // gives kEmpty and the ring is skipped.
                    if (StyleAt(b, w, h, x + 1, y + 1) != kEmpty)
                        MarkEmptyNeighbours(b, w, h, x + 1, y + 1, kShade);
                }
        }
        DisposePtrMem((Ptr)snap);
    }
    for (int32_t i = 0; i < w * h; i++) {
        uint8_t v = b[i];
        // With outline or shadow the body takes the background colour and its surroundings the
        // foreground, which makes the letter hollow; otherwise the body is plain foreground.
        if (outline || shadow)
            b[i] = v == kInk ? bkIndex : v == kEmpty ? (uint8_t)kTeloMobNoInk : fgIndex;
        else
            b[i] = v == kInk ? fgIndex : (uint8_t)kTeloMobNoInk;
    }
    *outW = (int16_t)w;
    *outH = (int16_t)h;
    *addLeft = (int16_t)left;
    *addTop = (int16_t)top;
    return b;
}

// Paints a block with its top left corner at (h, v) in port coordinates, leaving out pixels equal
// to transparentValue. Equal neighbours in a row are drawn as one rectangle, so the cost follows
// the number of runs. The loop overwrites the port's foreground colour, hence the state saved
// before it and set again after it.
void transfere_mob(const uint8_t *mob, int16_t width, int16_t height, int16_t transparentValue, int16_t h, int16_t v)
{
    GrafPort *port = qd.thePort;
    if (!port || !mob || width < 1 || height < 1)
        return;
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    configure_penstate(kTeloVerbSolid);
    int32_t dh = h - port->portBits.bounds.left, dv = v - port->portBits.bounds.top;
    for (int32_t y = 0; y < height; y++) {
        const uint8_t *row = mob + (size_t)y * width;
        int32_t x = 0;
        while (x < width) {
            int32_t end = x + 1;
            while (end < width && row[end] == row[x])
                end++;
            if (row[x] != (uint8_t)transparentValue) {
                port->fgColorIndex = row[x];
                Index2Color(row[x], &port->rgbFgColor);
                // Both ends are inclusive. The sums are kept in 32 bits and cut to the 16-bit
                // range before the cast, so a block far off the port does not wrap round into
                // view.
                int32_t x1 = dh + x, x2 = dh + end - 1, yy = dv + y;
                if (x2 >= -32768 && x1 <= 32767 && yy >= -32768 && yy <= 32767)
                    RemplitRectClip((int16_t)(x1 < -32768 ? -32768 : x1), (int16_t)yy,
                                    (int16_t)(x2 > 32767 ? 32767 : x2), (int16_t)yy);
            }
            x = end;
        }
    }
    TeloSetPenAndColorState(&state);
}

// Returns the image of a character in the given font, size and face, with its placement and
// advance. The result is the shared glyph block, or null if there is nothing to draw; the advance
// can still be set then, as for a plain space. The port's font fields are replaced during the call
// because telo_CheckFont takes no arguments, and are restored at the end.
uint8_t *TeloCalculeBitmapCar(int16_t ch, int16_t font, int16_t size, int16_t face, int16_t *width,
                              int16_t *height, int16_t *left, int16_t *top, int16_t *advance)
{
    *width = *height = *left = *top = *advance = 0;
    GrafPort *port = qd.thePort;
    if (!port)
        return nullptr;
    uint16_t savedFont = port->txFont;
    float savedSize = port->txSize;
    uint8_t savedFace = port->txFace;
    port->txFont = (uint16_t)font;
    port->txSize = size;
    port->txFace = (uint8_t)face;
    uint8_t *result = nullptr;
    if (telo_CheckFont()) {
        TeloSelectGlyph(ch);
        int32_t c = (uint8_t)ch;
        bool missing = c < fonteAct.firstChar || c > fonteAct.lastChar ||
                       fonteAct.owTable[(c - fonteAct.firstChar) * 2] == kTeloMissingOffset;
        // The same fallback as in TeloSelectGlyph, so that offset and width come from the glyph
        // whose image is drawn.
        int32_t idx = (missing ? fonteAct.lastChar + 1 : c) - fonteAct.firstChar;
        const uint8_t *ow = fonteAct.owTable + idx * 2;
        int32_t imgW = sGlyphWidth;
        int32_t adv = ow[1];
        int32_t leftOff = -(ow[0] + fonteAct.kernMax);
        int32_t topOff = -fonteAct.ascent;
        int32_t imgH = fonteAct.ascent + fonteAct.descent;
        int32_t fs = fonteAct.fontSize, rs = fonteAct.requestedSize;
        int32_t ascent = fonteAct.ascent, descent = fonteAct.descent;
        // The strike has another size than requested, so the metrics are scaled with rounding.
        // From 12 to 18, an advance of 7 becomes (126 + 6) / 12 = 11, and an ascent of 9 with a
        // descent of 3 gives an image 19 rows high.
        if (fs > 0 && rs > 0 && rs != fs) {
            leftOff = (leftOff * rs + (leftOff < 0 ? -fs / 2 : fs / 2)) / fs;
            topOff = (topOff * rs - fs / 2) / fs - 2;
            adv = (adv * rs + fs / 2) / fs;
            ascent = (ascent * rs + fs / 2) / fs;
            descent = (descent * rs + fs / 2) / fs;
            imgW = imgW > 0 ? imgW * rs / fs + 1 : 0;
            imgH = imgH * rs / fs + 1;
        }
        if (c == ' ') {
            uint32_t extra = port->spExtra;
            // spExtra is 16.16 fixed point. With an extra of 0x8000 the first space adds nothing
            // and the second carries one pixel, so a line of spaces keeps its exact total.
            // TeloResetSpaceAccumulator starts the count afresh.
            uint32_t sum = (uint32_t)sSpaceFraction + (extra & 0xFFFF);
            adv += (int32_t)(extra >> 16) + (int32_t)(sum >> 16);
            sSpaceFraction = (uint16_t)sum;
        } else {
            // The masks do signed addition in a byte: condense is -1, stored as 255, and 7 + 255 =
            // 262 gives 6.
            adv = (adv + (tabWidthSup[face & 127] & 0xFF)) & 0xFF;
        }
        int32_t blockW = 0, blockH = imgH;
        if (imgW >= 1 && imgH >= 1) {
            Size need = (Size)imgW * imgH;
            if (EnsureGlyphBlock(need)) {
                Rect src = {0, 0, (int16_t)(fonteAct.ascent + fonteAct.descent), sGlyphWidth};
                GetCarInCache(&src, (int16_t)imgW, (int16_t)imgH, sGlyphBlock, ch);
                result = sGlyphBlock;
                blockW = imgW;
            }
        } else if (adv > 0 && (face & kTeloStyleUnderline) && imgH >= 1) {
            Size need = (Size)adv * imgH;
            if (EnsureGlyphBlock(need)) {
                memset(sGlyphBlock, kTeloMobNoInk, (size_t)need);
                result = sGlyphBlock;
                blockW = adv;
            }
        }
        int32_t blockLeft = -leftOff, blockTop = -topOff;
        // Condense and extend are not tested, as they change only the advance. If the styling
        // fails, the plain image is returned.
        if (result && (face & (kTeloStyleBold | kTeloStyleItalic | kTeloStyleUnderline | kTeloStyleOutline |
                               kTeloStyleShadow))) {
            int16_t sw, sh, addL, addT;
            uint8_t *styled = TeloStyleMob(result, (int16_t)blockW, (int16_t)blockH, (int16_t)ascent,
                                           (int16_t)descent, (int16_t)adv, face, (uint8_t)port->fgColorIndex,
                                           (uint8_t)port->bkColorIndex, &sw, &sh, &addL, &addT);
            if (styled) {
                // The styled block replaces the glyph block and stays with it.
                DisposePtrMem((Ptr)sGlyphBlock);
                sGlyphBlock = styled;
                // The exact size is recorded, as EnsureGlyphBlock relies on it to decide whether a
                // later glyph fits.
                sGlyphBlockSize = (Size)sw * sh;
                result = styled;
                blockW = sw;
                blockH = sh;
                // The glyph moved right and down inside the styled block, so the block starts
                // further left and higher to keep it in place.
                blockLeft -= addL;
                blockTop += addT;
            }
        }
        if (result) {
            *width = (int16_t)blockW;
            *height = (int16_t)blockH;
            *left = (int16_t)blockLeft;
            *top = (int16_t)blockTop;
        }
        *advance = (int16_t)adv;
    }
    port->txFont = savedFont;
    port->txSize = savedSize;
    port->txFace = savedFace;
    return result;
}

} // extern "C"
