// The grey thumbnails of the sharing service: 16 grey levels, each pixel
// coded as the change from the one before, runs of unchanged pixels coded
// by powers of two. A picture is its height and width (little-endian,
// signed 16-bit) and the bit stream, most significant bit first. The score
// summary encodes its thumbnail with it; the online browser decodes the
// service's and draws it. Main thread only.
#pragma once

#include "TeloTypes.h"

struct GrafPort;

enum { kTagApercuGris = TELO_FOURCC('b', 'm', '1', '6') };

// A 32-bit offscreen of the picture, or null when a size is not positive.
// A stream that ends early leaves the rest white.
GrafPort *DecodeApercuGris(Handle donnees);
GrafPort *DecodeApercuGrisOctets(const uint8_t *octets, size_t n);
// The whole source scaled to hauteur x largeur, as a new handle (tag
// 'bm16') holding the header and the stream; null when a size is not
// positive or memory ran out.
Handle EncodeApercuGris(GrafPort *source, int16_t hauteur, int16_t largeur);
// The grey levels of a picture coded as the stream (no header).
void CodeNiveauxGris(const uint8_t *niveaux, size_t n, Handle sortie);
