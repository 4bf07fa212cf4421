// Least form of the picture-file import. Weak, provisional.
#include "ImporteImageFichierProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean ImporteImageFichier(const char *, Handle *image, int16_t *genre)
{
    if (image)
        *image = nullptr;
    if (genre)
        *genre = 0;
    return false;
}
