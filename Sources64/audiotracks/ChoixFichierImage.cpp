// The open dialog for a picture file (see FichiersImages.h); a file of its
// own, so that a test can answer in its place.
#include "FichiersImages.h"

#include "BreAlertes.h"
#include "BreDialoguesFichiers.h"

Boolean ChoisitFichierImage(ObjetGraphique *objet)
{
    if (!objet)
        return false;
    char chemin[1024] = "";
    if (!DialogueOuvrirFichier(chemin, sizeof chemin, "bmp,pct,fpct,png,jpg,gif,tif", nullptr, kTypeDocumentAucun))
        return false;
    if (!ChargeFichierImage(chemin, objet)) {
        Avertissement(nullptr, false, "%s", "Can't read this file format.");
        return false;
    }
    return true;
}
