// Loading a picture file into a picture record (see FichiersImages.h).
#include "FichiersImages.h"

#include "BreFiles.h"
#include "Memory.h"
#include "SGRAPHIX.h"
#include "SIMAGES.h"

#include <cmath>

namespace {

struct Extension {
    const char *extension;
    int32_t genre;
};

// The bitmap, vector and float picture files, read whole; any other file
// is a picture file.
const Extension kExtensions[] = {{"bmp", 2}, {"png", 3}, {"jpg", 4}, {"gif", 5},
                                 {"tif", 6}, {"svg", 8}, {"fpct", 7}};

enum { kGenrePictureFichier = 1 };

} // namespace

Boolean ChargeFichierImage(const char *chemin, ObjetGraphique *objet)
{
    if (!chemin || !objet)
        return false;
    int32_t genre = kGenrePictureFichier;
    Handle donnees = nullptr;
    bool trouve = false;
    for (const Extension &e : kExtensions)
        if (HasExtension(chemin, e.extension)) {
            trouve = true;
            genre = e.genre;
            donnees = ChargeFichierHandle(chemin);
            break;
        }
    if (!trouve)
        donnees = LitFichierPicture(chemin);
    if (!donnees)
        return false;
    LibereOffscreenGraphique(objet);
    LibereDonneesGraphique(objet);
    objet->donnees = donnees;
    objet->genre = genre;
    return true;
}

Boolean DialogueImageEchelles(ObjetGraphique *objet, int32_t *echelleX, int32_t *echelleY)
{
    float x = echelleX ? (float)*echelleX : 100.0f, y = echelleY ? (float)*echelleY : 100.0f;
    const Boolean ok = DialogueImage(objet, &x, &y);
    // A size of no percent or less keeps the one before.
    if (ok && echelleX && x >= 1.0f)
        *echelleX = (int32_t)lroundf(x);
    if (ok && echelleY && y >= 1.0f)
        *echelleY = (int32_t)lroundf(y);
    return ok;
}
