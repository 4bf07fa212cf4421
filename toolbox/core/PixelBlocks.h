// Pixel blocks ("mobs"): one byte per pixel, rows without gaps, a colour
// index per byte with 10 meaning no ink. Built from glyphs of the current
// bitmap font or from pixel maps (scaled, smoothed, dithered), styled for
// bold, italic, underline, outline and shadow, and drawn through the clipped
// span fill. The fetch state and the blocks are process-wide, main thread.
#pragma once

#include "QuickDrawRecords.h"

enum {
    kTeloMobInk = 0,    // a glyph's ink as built
    kTeloMobNoInk = 10, // no ink, transparent when drawn
    kTeloDitherColumns = 2000,
    kTeloStyleBold = 1,
    kTeloStyleItalic = 2,
    kTeloStyleUnderline = 4,
    kTeloStyleOutline = 8,
    kTeloStyleShadow = 16,
    kTeloStyleCondense = 32,
    kTeloStyleExtend = 64
};

typedef int16_t (*TeloPixelFetch)(int16_t x, int16_t y);

extern "C" {

// Source of saisie_point_pixmap.
extern Ptr pix_adr;
extern int32_t pix_rowbyte;
extern int16_t pix_taille;
extern int16_t pix_last_x, pix_last_y;
extern Ptr pix_last_adrligne;
extern int16_t tabWidthSup[128];

int16_t saisie_point_car(int16_t x, int16_t y);
int16_t saisie_point_pixmap(int16_t x, int16_t y);
int16_t TeloBitmap2Mob(const uint8_t *src, int32_t rowBytes, int32_t bitX, int16_t width, int16_t height,
                       uint8_t *dst, int16_t depth, uint8_t inkValue, uint8_t paperValue);
uint8_t *fabrique_mob(const Rect *srcRect, int16_t width, int16_t height, TeloPixelFetch fetch, uint8_t *block,
                      Boolean smooth);
void transfere_mob(const uint8_t *mob, int16_t width, int16_t height, int16_t transparentValue, int16_t h,
                   int16_t v);
uint8_t *TeloCalculeBitmapCar(int16_t ch, int16_t font, int16_t size, int16_t face, int16_t *width,
                              int16_t *height, int16_t *left, int16_t *top, int16_t *advance);

// Makes glyph ch of the current bitmap font the one saisie_point_car reads;
// false for a character the font draws as its missing glyph.
Boolean TeloSelectGlyph(int16_t ch);
// Resets the spreading of spExtra over the spaces of a text run.
void TeloResetSpaceAccumulator(void);

// Style synthesis on a glyph mob (0 ink, 10 no ink) of glyphW x glyphH whose
// baseline is below row ascent - 1. Returns a new block ('agr6') and its
// size and the columns and rows added left and above, or null.
uint8_t *TeloStyleMob(const uint8_t *glyph, int16_t glyphW, int16_t glyphH, int16_t ascent, int16_t descent,
                      int16_t advance, int16_t face, uint8_t fgIndex, uint8_t bkIndex, int16_t *outW,
                      int16_t *outH, int16_t *addLeft, int16_t *addTop);

} // extern "C"
