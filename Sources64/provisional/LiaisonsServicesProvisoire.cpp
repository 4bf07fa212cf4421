// Stand-ins for the note geometry, staff-object and drawing services of
// the link code. Weak, provisional.
#include "LiaisonsServicesProvisoire.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "SCLEGRAF.h"
#include "SCONTENU.h"

#define PROVISOIRE __attribute__((weak))

namespace {
EltPortee *Elt(PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}
} // namespace

PROVISOIRE int32_t NettoieAccordsPlaceholders(PorteeHdl portee, int32_t premier, int32_t fin)
{
    if (!portee)
        return fin;
    if (fin > (*portee)->nbElements)
        fin = (*portee)->nbElements;
    // A placeholder of the chord starting at premier that does not give the
    // chord's step keeps no time: it goes.
    int32_t k = premier;
    while (k >= 0 && k < fin - 1) {
        const EltPortee *e = Elt(portee, k);
        if (!e || !(e->drapeaux & kDrapeauAccord))
            break;
        if (e->hauteur == kHauteurSilence && e->attributs == kPasDAttribut) {
            SupprimeElement(portee, k);
            fin--;
        } else {
            k++;
        }
    }
    return fin;
}

PROVISOIRE void RedessineElementFenetre(SDoc *doc, PorteeHdl, int32_t, int16_t, int16_t)
{
    if (doc)
        MetAJourFenetreDocument(doc, 1);
}
