// Weak stand-in for the split of a joined note, which belongs to the staff
// objects; the linker prefers the real one once it exists. It splits
// plainly: no slur or tie objects are touched.
#include "BreEditSelectionProvisoire.h"

#include "AttributsElement.h"
#include "Portees.h"
#include "TempsElements.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

static inline EltPortee *Elts(PorteeHdl p) { return (EltPortee *)*(*p)->elements; }

PROVISOIRE int32_t DeplieExtensionElement(PorteeHdl portee, int32_t i, int16_t zero)
{
    (void)zero;
    if (!portee || i < 0 || i >= (*portee)->nbElements)
        return 0;
    EltPortee e = Elts(portee)[i];
    const uint32_t x = e.dureeSecondaire;
    if (x == 0 || x >= e.duree || (e.hauteur < 0 && e.hauteur != kHauteurSilence))
        return 0;
    EltPortee suite = e;
    suite.duree = e.duree - x;
    suite.dureeSecondaire = 0;
    suite.attributs = kPasDAttribut;
    suite.marqueTravail = 1;
    suite.debut = kPasDeDebut;
    if (!InsereElementVide(portee, i + 1))
        return 0;
    Elts(portee)[i + 1] = suite;
    Elts(portee)[i].duree = x;
    Elts(portee)[i].dureeSecondaire = 0;
    InvalideTempsElements(portee, i);
    return 1;
}
