// Joining a note with a following note of the same pitch that starts within
// it. A staff's elements are a flat list in which chords are runs of
// elements (bit 0: the next one sounds together), the last member giving
// the time step; a join must keep every later start time, which it does
// with placeholders (pitch -1) that sound nothing and only keep time.
// Main thread only.
#include "BreLiaison.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "TempsElements.h"

#include <algorithm>
#include <cstring>

namespace {

const int8_t kPlaceholder = -1;

EltPortee *Elt(PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

bool Continue(PorteeHdl portee, int32_t i)
{
    const EltPortee *e = Elt(portee, i);
    return e && (e->drapeaux & kDrapeauAccord);
}

bool DansAccord(PorteeHdl portee, int32_t i) { return Continue(portee, i) || (i > 0 && Continue(portee, i - 1)); }

// The member of i's chord that gives its step: the first from i on whose
// bit 0 is clear.
int32_t DernierMembre(PorteeHdl portee, int32_t i)
{
    int32_t k = i;
    while (k < (*portee)->nbElements - 1 && Continue(portee, k))
        k++;
    return k;
}

// The bytes a joined note takes from its partner: the display bytes after
// the note value byte and the 16-bit field after them.
void CopieAffichage(EltPortee *vers, const EltPortee *de)
{
    vers->decalageAccord = de->decalageAccord;
    memcpy(vers->octets3, de->octets3, sizeof vers->octets3);
    memcpy(vers->octets4, de->octets4, sizeof vers->octets4);
}

bool InserePlaceholder(PorteeHdl portee, int32_t at, const EltPortee &modele)
{
    if (!InsereElementVide(portee, at))
        return false;
    EltPortee *p = Elt(portee, at);
    if (!p)
        return false;
    *p = modele;
    p->hauteur = kPlaceholder;
    p->attributs = kPasDAttribut;
    p->debut = kPasDeDebut;
    return true;
}

// Steps shared by the single join and the range join: find the partner and
// give i its new length. `strict`: only a note of the same pitch can be the
// partner and no status is kept.
bool Joint(PorteeHdl portee, int32_t i, int32_t *nb, int16_t *etat, bool strict)
{
    EltPortee *ei = Elt(portee, i);
    if (!ei || ei->hauteur < 0 || *nb > (*portee)->nbElements)
        return false;
    const uint32_t d = ei->duree;
    uint32_t s = d;
    int32_t c = i + 1;
    if (Continue(portee, i)) {
        const int32_t dernier = DernierMembre(portee, i);
        s = Elt(portee, dernier)->duree;
        c = dernier + 1;
    }
    auto arret = [&](int32_t k) {
        const EltPortee *e = Elt(portee, k);
        if (!strict && etat && e && e->hauteur == kHauteurBlanc && *etat == 0)
            *etat = 1;
    };
    if (c >= *nb)
        return false;
    if (s > d || Elt(portee, c)->hauteur < 0) {
        arret(c);
        return false;
    }
    const int8_t hauteur = ei->hauteur;
    const bool iAccord = DansAccord(portee, i), iContinue = Continue(portee, i);
    uint64_t o = s;
    int32_t partenaire = -1;
    for (;;) {
        const EltPortee *ec = Elt(portee, c);
        if (ec->hauteur == hauteur) {
            partenaire = c;
            break;
        }
        if (!strict) {
            if (etat)
                *etat = 2;
            if (ec->hauteur == kPlaceholder && !iAccord && !DansAccord(portee, c)) {
                partenaire = c;
                break;
            }
        }
        if (!Continue(portee, c))
            o += ec->duree;
        c++;
        if (c >= *nb)
            return false;
        if (o > d || Elt(portee, c)->hauteur < 0) {
            arret(c);
            return false;
        }
    }
    const EltPortee partner = *Elt(portee, partenaire);
    const bool pAccord = DansAccord(portee, partenaire), pContinue = Continue(portee, partenaire);
    const uint64_t e = o + partner.duree;
    const uint32_t D = (uint32_t)std::min<uint64_t>(std::max<uint64_t>(d, e), 0x7FFFFFFF);
    ei = Elt(portee, i);
    ei->drapeaux = (uint8_t)((ei->drapeaux & ~kDrapeauLie) | (partner.drapeaux & kDrapeauLie));
    CopieAffichage(ei, &partner);
    const EltPortee avant = *ei;
    // The partner goes, or keeps its chord's step as a placeholder.
    if (pContinue || !pAccord) {
        SupprimeElement(portee, partenaire);
        (*nb)--;
    } else {
        EltPortee *ep = Elt(portee, partenaire);
        const uint16_t slot = ep->attributs;
        ep->hauteur = kPlaceholder;
        ep->attributs = kPasDAttribut;
        if (slot != kPasDAttribut)
            LibereAttributsElement(portee, (int16_t)slot);
    }
    ei = Elt(portee, i);
    if (D > ei->duree)
        ei->dureeSecondaire = ei->duree;
    if (!iAccord && !pAccord) {
        ei->duree = D;
    } else if ((!iAccord && pAccord) || (iAccord && !iContinue && pAccord)) {
        EltPortee modele = avant;
        modele.duree = d;
        ei->drapeaux |= kDrapeauAccord;
        ei->duree = D;
        if (InserePlaceholder(portee, i + 1, modele))
            (*nb)++;
    } else {
        uint32_t L;
        if (iContinue)
            L = Elt(portee, DernierMembre(portee, i))->duree;
        else
            L = std::min<uint32_t>(i > 0 ? Elt(portee, i - 1)->duree : 0, D);
        Elt(portee, i)->duree = D;
        if (!(pAccord || e <= L || L == 0)) {
            EltPortee modele;
            InitElement(&modele, kPlaceholder, (uint32_t)std::min<uint64_t>(e - L, 0x7FFFFFFF));
            if (InserePlaceholder(portee, DernierMembre(portee, i) + 1, modele))
                (*nb)++;
        }
    }
    InvalideTempsElements(portee, i);
    return true;
}

// Orders the chord starting at `debut` by decreasing duration, then pitch;
// bit 0 stays with the positions.
void OrdonneAccord(PorteeHdl portee, int32_t debut, int32_t nb)
{
    if (debut < 0 || debut >= nb || !Continue(portee, debut))
        return;
    for (bool echange = true; echange;) {
        echange = false;
        for (int32_t k = debut; k + 1 < nb && Continue(portee, k); k++) {
            EltPortee *a = Elt(portee, k), *b = Elt(portee, k + 1);
            if (a->duree < b->duree || (a->duree == b->duree && a->hauteur < b->hauteur)) {
                const uint8_t bitB = b->drapeaux & kDrapeauAccord;
                std::swap(*a, *b);
                a->drapeaux |= kDrapeauAccord;
                b->drapeaux = (uint8_t)((b->drapeaux & ~kDrapeauAccord) | bitB);
                echange = true;
            }
        }
    }
    InvalideTempsElements(portee, debut);
}

} // namespace

int32_t FusionneNoteSuivante(PorteeHdl portee, Handle elements, int32_t i, int32_t debut, int32_t *nb,
                             int16_t *etat)
{
    (void)elements; // the staff's own list
    if (!portee || !nb || i < 0 || i >= (*portee)->nbElements)
        return 0;
    *nb = std::min(*nb, (*portee)->nbElements);
    if (!Joint(portee, i, nb, etat, false))
        return 0;
    OrdonneAccord(portee, debut, *nb);
    *nb = NettoieAccordsPlaceholders(portee, debut, *nb);
    if (etat)
        *etat = 0;
    return 1;
}

void FusionneNotesPlage(PorteeHdl portee, int32_t a, int32_t b)
{
    if (!portee || a < 0 || b < a)
        return;
    while (a > 0 && Continue(portee, a - 1))
        a--;
    int32_t fin = std::min(b + 1, (*portee)->nbElements);
    // Every join removes a note of the range or turns one into a
    // placeholder, so the passes end; the bound only guards bad lists.
    int32_t garde = 4 * (fin - a) + 16;
    for (int32_t k = a; k < fin && garde-- > 0;) {
        const int32_t dernier = std::min(DernierMembre(portee, k), fin - 1);
        bool joint = false;
        for (int32_t m = dernier; m >= k && !joint; m--) {
            if (Joint(portee, m, &fin, nullptr, true)) {
                OrdonneAccord(portee, k, fin);
                fin = NettoieAccordsPlaceholders(portee, k, fin);
                joint = true;
            }
        }
        if (!joint)
            k = dernier + 1;
    }
    PartitionHdl partition = (*portee)->partition;
    if (partition) {
        MarqueMiseAJourPartition(partition, 4);
        ExecuteMiseAJourPartition(partition, 4);
        RecalculeLiaisonsPartition(partition);
    }
}
