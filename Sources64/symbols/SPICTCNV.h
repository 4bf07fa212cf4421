// Old pictures of scores: direct pixel images in the 24-bit layout the
// picture player no longer accepts are rewritten into 32-bit pixels; every
// other byte is kept. Main thread only.
#pragma once

#include "QuickDraw.h"

#include <cstdio>

// True when at least one image was rewritten and the handle's content
// replaced. A picture with an unknown version, or whose lengths or rows run
// past its end, is left exactly as it was (reported once).
Boolean ConvertPictureFromOldFormat(Handle picture);

// A new 32-bit offscreen the size of bornes, white, with the picture drawn
// into destination (both taken relative to bornes' top-left); the caller
// closes it. Null when the size is empty or memory is short.
GrafPtr CvtPictToOffscreen(Handle picture, const Rect *bornes, const Rect *destination);
// The picture rendered into rect, as PNG bytes written to the open file;
// true when every byte was written. The texts are optional PNG fields.
Boolean EcritPicturePng(Handle picture, const Rect *rect, FILE *fichier, const char *commentaire, const char *titre,
                        const char *auteur, const char *description);
