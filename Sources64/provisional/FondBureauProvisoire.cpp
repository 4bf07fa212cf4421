// See FondBureauProvisoire.h. Provisional.
#include "FondBureauProvisoire.h"

#include "BrePreferences.h"
#include "FichiersImages.h"
#include "Preferences.h"
#include "SDESSIN.h"
#include "SGRAPHIX.h"

#include <cstring>

// Drawing the desktop converts its image on first use and keeps the result in a static port for
// later calls. Choosing another image drops that port, so the next drawing converts again; code
// that changes the record by another path must call OublieDessinFondBureau itself.
#define PROVISOIRE __attribute__((weak))

namespace {
GrafPtr sDessinBureau;
} // namespace

PROVISOIRE void OublieDessinFondBureau(void)
{
    if (sDessinBureau)
        LibereOffscreen(&sDessinBureau);
    sDessinBureau = nullptr;
}

PROVISOIRE void DessineFondBureau(const Rect *rect, int16_t idPicture)
{
    if (!rect)
        return;
    Handle image = GetImageFondBureau();
    if (GetTypeFondBureau() != 0 && image) {
        if (!sDessinBureau)
            sDessinBureau = ConvertitImageOffscreen(GetTypeFondBureau(), image, 0, 0);
        // After a failed conversion the port is null: this call falls through to the pattern or
        // colour, and the next one tries again.
        if (sDessinBureau) {
            DessineOffscreenRect(sDessinBureau, rect);
            return;
        }
    }
    DessineFondImage(false, nullptr, nullptr, idPicture, &Prefs.CouleurBureauRGB, rect->left, rect->top, rect);
}

PROVISOIRE Boolean ChoisitFondBureau(void)
{
    ObjetGraphique objet;
    memset(&objet, 0, sizeof objet);
    if (!ChoisitFichierImage(&objet) || !objet.donnees)
        return false;
    // The record takes the bytes.
    OublieDessinFondBureau();
    ChangeFondBureau((int16_t)objet.genre, objet.donnees);
    return true;
}
