// Weak stand-ins of the page layout and drawing toolkit services that page
// objects call: pictures rendered by the toolbox's image converter (no
// colouring or rotation yet) and the file checks by modification time.
#include "ObjetsPageProvisoire.h"

#include "BREPOBJ.h"
#include "ConvertImage.h"
#include "ObjetsPage.h"
#include "SRESOLUT.h"

#include <sys/stat.h>

#define PROVISOIRE __attribute__((weak))

// Bitmap, PNG, JPEG, GIF and TIFF data (formats 2 to 6) become an image; the
// vector formats (1, 7 and 8) are drawn from their data, not from an image.
PROVISOIRE GrafPort *CreeImageDepuisDonnees(uint32_t format, Handle donnees, int16_t, int16_t)
{
    if (format < 2 || format > 6 || !donnees || !*donnees)
        return nullptr;
    return TeloConvertImageToOffscreen(donnees);
}

PROVISOIRE uint32_t VerifieFichierObjetPage(ObjetPage *objet)
{
    if (!objet || objet->genre != kObjetPageImage)
        return 0;
    struct stat st;
    if (stat(objet->chemin, &st) != 0)
        return 3;
    return (uint32_t)st.st_mtime > objet->dateFichier ? 2 : 1;
}

PROVISOIRE Boolean ChoisitImageObjetPage(SDoc *, int32_t) { return false; }
