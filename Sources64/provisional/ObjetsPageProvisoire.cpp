// Weak stand-ins of the page layout and drawing toolkit services that page
// objects call: the plain conversion, no picture rendering and the file
// checks by modification time.
#include "ObjetsPageProvisoire.h"

#include "BREPOBJ.h"
#include "ObjetsPage.h"
#include "SRESOLUT.h"

#include <sys/stat.h>

#define PROVISOIRE __attribute__((weak))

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
