// Least form of the picture-file import the small icon editor calls: no
// file is read, so the editor's image stays as it is. Provisional.
#pragma once

#include "TeloTypes.h"

// Asks for a picture file of the given kinds and reads it; *image receives
// the picture, *genre its kind (2: raw image data). False when nothing was
// read.
Boolean ImporteImageFichier(const char *genres, Handle *image, int16_t *genre);
