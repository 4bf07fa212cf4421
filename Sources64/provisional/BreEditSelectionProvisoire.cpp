// Weak stand-ins for the link builder and the split of a joined note,
// which belong to the notation objects and the staff objects; the linker
// prefers the real ones once they exist. These join and split plainly:
// no slur or tie objects are touched.
#include "BreEditSelectionProvisoire.h"

#include "AttributsElement.h"
#include "BreLiaison.h"
#include "Portees.h"
#include "TempsElements.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

static inline EltPortee *Elts(PorteeHdl p) { return (EltPortee *)*(*p)->elements; }

PROVISOIRE int32_t LieElementsGroupe(PorteeHdl portee, Handle elements, int32_t k, int32_t *debutGroupe, int32_t *fin,
                                     int16_t *report)
{
    (void)elements;
    (void)debutGroupe;
    if (!portee || k < 0 || k >= (*portee)->nbElements)
        return 0;
    // The group holding k ends at its time-advancing member.
    int32_t dernier = k;
    while (dernier < (*portee)->nbElements - 1 && (Elts(portee)[dernier].drapeaux & kDrapeauAccord))
        dernier++;
    const int32_t j = dernier + 1;
    if (j >= *fin || j >= (*portee)->nbElements)
        return 0;
    const EltPortee suivant = Elts(portee)[j];
    const EltPortee e = Elts(portee)[k];
    if (suivant.hauteur == kHauteurBlanc) {
        if (report && *report == 0)
            *report = 1;
        return 0;
    }
    if (suivant.hauteur != e.hauteur || e.hauteur < 0 || (suivant.drapeaux & kDrapeauAccord)) {
        if (report && suivant.hauteur >= 0)
            *report = 2;
        return 0;
    }
    const uint32_t debut = GetTempsElement(portee, k);
    const uint32_t finSuivant = GetTempsElement(portee, j) + suivant.duree;
    EltPortee *cible = &Elts(portee)[k];
    if (cible->dureeSecondaire == 0)
        cible->dureeSecondaire = cible->duree;
    if (finSuivant - debut > cible->duree)
        cible->duree = finSuivant - debut;
    cible->drapeaux = (uint8_t)((cible->drapeaux & ~kDrapeauLie) | (suivant.drapeaux & kDrapeauLie));
    SupprimeElement(portee, j);
    (*fin)--;
    InvalideTempsElements(portee, k);
    return 1;
}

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

PROVISOIRE void SetSensLiaison(PorteeHdl portee, int32_t i, int16_t flag)
{
    AttributsElement *a = portee ? GetAttributsElementIndex(portee, i) : nullptr;
    if (!a)
        return;
    const int8_t cote = flag ? -8 : 8;
    a->coulee.dyDebut = cote;
    a->coulee.dyFin = cote;
    const int16_t hauteur = a->coulee.hauteurSommet;
    const int16_t taille = (int16_t)(hauteur < 0 ? -hauteur : hauteur);
    a->coulee.hauteurSommet = flag ? (int16_t)-taille : taille;
}
