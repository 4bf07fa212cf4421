// A picture's data as an image; see the header.
#include "ImageDonnees.h"

#include "ConvertImage.h"
#include "Memory.h"
#include "SDESSIN.h"

Boolean IsFormatVectoriel(uint32_t format)
{
    return format == kFormatImagePICT || format == kFormatImagePictureFlottante || format == kFormatImageSVG;
}

GrafPort *CreeImageDepuisDonnees(uint32_t format, Handle donnees, int16_t, int16_t rotation)
{
    if (format == 0 || !donnees || !*donnees || GetHandleSize(donnees) <= 0)
        return nullptr;
    GrafPtr image = TeloConvertImageToOffscreen(donnees);
    if (!image)
        return nullptr;
    // Quarter turns clockwise: 1 a quarter, 2 a half, 3 three quarters.
    int32_t angle = ((int32_t)rotation % 360 + 360) % 360;
    const int16_t quarts = (int16_t)(((angle + 45) / 90) % 4);
    if (quarts == 0)
        return image;
    // TourneOffscreen90: 1 counter-clockwise, 2 a half turn, 3 clockwise.
    const int16_t mode = quarts == 1 ? 3 : quarts == 2 ? 2 : 1;
    GrafPtr tournee = TourneOffscreen90(image, mode);
    if (!tournee)
        return image;
    LibereOffscreen(&image);
    return tournee;
}
