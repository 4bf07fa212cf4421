// Windows bitmap files: reading (1, 4, 8, 24 and 32 bits, RLE8 and RLE4)
// straight into the current port through a 32-bit offscreen, and writing
// 8-bit RLE8 files. Values in the files are little-endian. Every size and
// run read from a file is checked against the bytes it holds. One file is
// read at a time, on the interface thread (the read cursor is global).
#pragma once

#include "QuickDraw.h"

#include <cstdio>

#pragma pack(push, 1)
struct EnteteInfoBMP {
    uint32_t taille;      // header size; bytes beyond 40 are skipped
    int32_t largeur;
    int32_t hauteur;      // positive: rows stored bottom-up; negative: top-down
    uint16_t plans;
    uint16_t bits;        // 1, 4, 8, 24 or 32
    uint32_t compression; // 1 RLE8, 2 RLE4, anything else uncompressed
    uint32_t tailleImage;
    int32_t pixelsParMetreH;
    int32_t pixelsParMetreV;
    uint32_t couleursUtilisees; // 0: 2^bits for 8 bits or fewer
    uint32_t couleursImportantes;
};
#pragma pack(pop)
static_assert(sizeof(EnteteInfoBMP) == 40, "the information header is 40 bytes");

// The information header with the colour table as red, green, blue
// triples; entries past nbCouleurs are black.
struct EnteteCouleursBMP {
    EnteteInfoBMP entete;
    int32_t nbCouleurs;
    uint8_t couleurs[256][3];
};

// Room for the longest reader message with its number.
enum { kTailleMessageBMP = 64 };

// The file's bytes drawn into the destination of the current port, white
// pixels left out, black ones in the classic colour constant couleur (0:
// black). False with a message otherwise.
Boolean DessineBMP(Handle fichier, const Rect *destination, int32_t couleur, char *message, Boolean dither);
// The drawing step on uncompressed rows: taille bytes of pixel data, which
// must hold every row at the stride.
Boolean DessineBitsBMP(const EnteteCouleursBMP *entete, const uint8_t *pixels, int64_t taille,
                       const Rect *destination, int32_t couleur, char *message, Boolean dither);
// Reads the information header at the read cursor.
Boolean LitEnteteInfoBMP(EnteteInfoBMP *entete);
// (0, 0, |height|, width); the horizontal resolution when asked and at
// least 11 pixels per metre.
Boolean GetTailleBMP(Handle fichier, Rect *rect, int16_t *pixelsParMetre);
// The file drawn (dithered) into a new 32-bit offscreen of its size.
GrafPtr CreeOffscreenBMP(Handle fichier, int32_t couleur);

// Writers: true only when every byte reached the file. A failed write
// leaves the file cut back to where the bitmap began.
Boolean EcritEnteteInfoBMP(FILE *fichier, const EnteteInfoBMP *entete);
// An 8-bit offscreen as RLE8, bottom row first, with the current colour
// table; dpi gives the resolution fields.
Boolean EcritBMP8RLE(GrafPtr offscreen, int16_t largeur, int16_t hauteur, int16_t dpi, FILE *fichier);
// The picture drawn into the destination of a white page of the frame's
// size, reduced to the standard colours and written as RLE8.
Boolean EcritPictureBMP(Handle picture, const Rect *cadre, const Rect *destination, int16_t dpi, FILE *fichier,
                        int32_t ignore);
