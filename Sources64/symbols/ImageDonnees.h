// A picture's stored data turned into the image a page draws: any image
// file the toolbox decodes (BMP, PNG, JPEG, GIF and the rarer ones) and
// pictures drawn at their own frame (PICT, float pictures, SVG), turned by
// quarter turns. Main thread only.
#pragma once

#include "TeloTypes.h"

struct GrafPort;

// The image formats of stored pictures.
enum {
    kFormatImagePICT = 1,
    kFormatImageBMP = 2,
    kFormatImagePNG = 3,
    kFormatImageJPEG = 4,
    kFormatImageGIF = 5,
    kFormatImageTIFF = 6,
    kFormatImagePictureFlottante = 7,
    kFormatImageSVG = 8
};

// True for the formats drawn as vectors (PICT, float pictures, SVG).
Boolean IsFormatVectoriel(uint32_t format);
// A new offscreen holding the data's image, turned by `rotation` degrees
// (clockwise; taken to the nearest quarter turn), or null when the data
// holds no image or the format is 0. The colour is not applied: raster
// images keep their own. The offscreen belongs to the caller
// (TeloClosePortOffscreen); the data is not changed.
GrafPort *CreeImageDepuisDonnees(uint32_t format, Handle donnees, int16_t couleur, int16_t rotation);
