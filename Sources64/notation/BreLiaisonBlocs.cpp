// The arc and beam blocks as a whole, the style new links take, and the
// questions asked of one arc (a tie? where does its chain of ties start?)
// or of a beam (a tremolo?).
#include "BreLiaison.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "Portees.h"
#include "SRESOLUT.h"
#include "TempsElements.h"

#include <stdlib.h>

namespace {

// Reads and writes the arc and beam blocks of an element's attachment record, gives new links
// their look from one style shared by all staves, and answers tie and tremolo questions from those
// blocks. A link's look sits in the record of its start element, so a question about an end first
// finds the start through the link number. The walk along a chain of ties builds on the single-tie
// test, and the tremolo questions go through the members of a whole chord. Number tests on start
// entries are signed, so zero and negated numbers both count as no link.
enum : uint8_t { kDrapeauHampeBas = 4 };

EltPortee *Element(PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

struct StyleDefaut {
    LiaisonCoulee arc;
    Ligature ligature;
    // Raised by the first AppliqueStyleLiaisonDefaut. While it is false, GetStyleLiaisonDefaut
    // refills the standard values on each call and SetStyleLiaisonDefaut does nothing.
    bool initialise;
};
StyleDefaut gStyle = {};

void ValeursStandard(PorteeHdl portee)
{
    (void)portee; // every staff takes the fresh record's beam sizes
    gStyle.arc = LiaisonCoulee{};
    gStyle.arc.dxDebut = (int8_t)EchelleResolutionInverse(6);
    gStyle.arc.dyDebut = -8;
    // Thousandths: 500 puts the control point half-way between the ends, and a height of 1000
    // moves it one staff-line interval away from their mean height.
    gStyle.arc.positionSommet = 500;
    gStyle.arc.hauteurSommet = 1000;
    gStyle.arc.epaisseur = 10;
    gStyle.arc.dyFin = 8;
    gStyle.ligature = Ligature{};
    // A percentage, unlike the arc's thousandths: 50 is the middle of the link.
    gStyle.ligature.position = 50;
    gStyle.ligature.barresDebut = 1;
    gStyle.ligature.barresFin = 1;
    gStyle.ligature.epaisseur = 12;
    gStyle.ligature.ecart = 6;
}

// The start of the arc that ends at element c on the same staff, -1 none.
int32_t DebutArcFinissantA(PorteeHdl portee, int32_t c)
{
    const uint32_t e = GetNumeroLienFin(portee, c, nullptr, kLienArc);
    return e ? ChercheDebutLien(portee, e, portee, kLienArc) : -1;
}

} // namespace

int32_t GetLiaisonCoulee(PorteeHdl portee, int32_t i, LiaisonCoulee *bloc)
{
    const AttributsElement *a = GetAttributsElementIndex(portee, i);
    // A copied staff holds negated numbers until the next rebuild; the signed test keeps such
    // links out meanwhile.
    if (!a || (int32_t)a->coulee.debut.numero < 1)
        return 0;
    // A null bloc is accepted and turns the call into a plain test for a link.
    if (bloc)
        *bloc = a->coulee;
    return 1;
}

int32_t GetLigature(PorteeHdl portee, int32_t i, Ligature *bloc)
{
    const AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a || (int32_t)a->ligature.debut.numero < 1)
        return 0;
    if (bloc)
        *bloc = a->ligature;
    return 1;
}

void SetLiaisonCoulee(PorteeHdl portee, int32_t i, const LiaisonCoulee *bloc)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a) {
        ErreurFichier("BreLiaison", 264);
        return;
    }
    // The link ends are part of the block, so start from one read with GetLiaisonCoulee; a fresh
    // block would wipe the element's link numbers. bloc must not be null.
    a->coulee = *bloc;
}

void SetLigature(PorteeHdl portee, int32_t i, const Ligature *bloc)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a) {
        ErreurFichier("BreLiaison", 264);
        return;
    }
    a->ligature = *bloc;
}

void InitStyleLiaisonDefaut(PorteeHdl portee) { ValeursStandard(portee); }

void GetStyleLiaisonDefaut(LiaisonCoulee *bloc)
{
    if (!gStyle.initialise)
        ValeursStandard(nullptr);
    if (bloc)
        *bloc = gStyle.arc;
}

void SetStyleLiaisonDefaut(const LiaisonCoulee *bloc)
{
    if (gStyle.initialise && bloc)
        gStyle.arc = *bloc;
}

void MemoriseStyleLiaison(LiaisonCoulee *bloc)
{
    if (!bloc)
        return;
    // Copied before the two changes below, so the style keeps the values passed in while the
    // caller's block comes back altered; a dxDebut of 0 becomes 8.
    gStyle.arc = *bloc;
    bloc->formeFixee = 0;
    bloc->dxDebut = bloc->dxDebut < 0 ? -8 : 8;
}

void AppliqueStyleLiaisonDefaut(PorteeHdl portee, int32_t i, int16_t genre)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a) {
        ErreurFichier("BreLiaisonCoule", 257);
        return;
    }
    if (!gStyle.initialise) {
        gStyle.initialise = true;
        ValeursStandard(portee);
    }
    // The assignments below replace a whole block, link ends included. Without this copy the
    // element would take the style's numbers and lose its own links.
    const LienLiaison liens[4] = {a->coulee.debut, a->coulee.fin, a->ligature.debut, a->ligature.fin};
    if (genre == kLienLigature) {
        a->ligature = gStyle.ligature;
    } else {
        a->coulee = gStyle.arc;
        const bool bas = (Element(portee, i)->drapeaux & kDrapeauHampeBas) != 0;
        // Vertical values grow downwards, so a stem down puts the arc above the heads and a stem
        // up puts it below. The style's own signs are ignored: end offsets of -8 and 8 both become
        // -8 for a stem down, 8 for a stem up.
        const int sens = bas ? -1 : 1;
        a->coulee.dyDebut = (int8_t)(sens * abs(gStyle.arc.dyDebut));
        a->coulee.hauteurSommet = (int16_t)(sens * abs(gStyle.arc.hauteurSommet));
        a->coulee.dyFin = (int8_t)(sens * abs(gStyle.arc.dyFin));
    }
    a->coulee.debut = liens[0];
    a->coulee.fin = liens[1];
    a->ligature.debut = liens[2];
    a->ligature.fin = liens[3];
}

Boolean IsLiaisonTenuePossible(PorteeHdl portee, int32_t i, int32_t j)
{
    const EltPortee *a = Element(portee, i), *b = Element(portee, j);
    if (!a || !b || a->hauteur < 0 || a->hauteur != b->hauteur)
        return false;
    // The second note must start on the exact tick where the first ends: start 1000 with duration
    // 480 needs 1480. The sum is made in 64 bits so that it cannot wrap around.
    return (uint64_t)GetTempsElement(portee, i) + a->duree == (uint64_t)GetTempsElement(portee, j);
}

Boolean IsLiaisonTenue(PorteeHdl portee, int32_t i)
{
    const AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a || (int32_t)a->coulee.debut.numero < 1 || a->coulee.type != kTypeLiaisonTenue || a->coulee.styleTrait != 0)
        return false;
    // The end is sought on this same staff, so an arc to another staff is never a tie, whatever
    // its type.
    const int32_t j = ChercheFinLien(portee, a->coulee.debut.numero, portee, kLienArc);
    return j >= 0 && IsLiaisonTenuePossible(portee, i, j);
}

int32_t GetDebutChaineLiaisonsTenues(PorteeHdl portee, int32_t i)
{
    if (!Element(portee, i))
        return -1;
    int32_t c = i;
    // Each step goes to an earlier note; the count bounds a corrupt loop.
    for (int32_t pas = 0; pas <= (*portee)->nbElements; pas++) {
        const int32_t k = DebutArcFinissantA(portee, c);
        // A slur or any other arc that is not a tie ends the walk here, and so does an arc that
        // ends on its own start.
        if (k < 0 || k == c || !IsLiaisonTenue(portee, k))
            break;
        c = k;
    }
    // With ties A-B and B-C, asking from A, B or C gives A. A note that neither starts nor ends a
    // tie gives -1.
    return IsLiaisonTenue(portee, c) ? c : -1;
}

Boolean IsLiaisonTypeeAttributs(PorteeHdl portee, int32_t slot)
{
    if (!portee || !(*portee)->attributs || slot < 0 || slot >= (*portee)->nbAttributs)
        return false;
    const AttributsElement *a = &((const AttributsElement *)*(*portee)->attributs)[slot];
    // The free flag is read first: the contents of a freed record do not count as a link.
    return !a->libre && (int32_t)a->coulee.debut.numero >= 1 && a->coulee.type != 0;
}

Boolean IsLiaisonTypee(PorteeHdl portee, int32_t i)
{
    const EltPortee *e = Element(portee, i);
    return e && e->attributs != kPasDAttribut && IsLiaisonTypeeAttributs(portee, e->attributs);
}

namespace {

// The first and the last member of the chord holding element i.
void BornesAccord(PorteeHdl portee, int32_t i, int32_t *premier, int32_t *dernier)
{
    // The chord flag joins an element to the next one, so the last member does not carry it. With
    // the flag on elements 4 and 5 but not on 6, any of the three gives 4 to 6; a lone note gives
    // itself twice. Element i must exist.
    int32_t p = i;
    while (p > 0 && (Element(portee, p - 1)->drapeaux & kDrapeauAccord))
        p--;
    int32_t d = p;
    while (d + 1 < (*portee)->nbElements && (Element(portee, d)->drapeaux & kDrapeauAccord))
        d++;
    *premier = p;
    *dernier = d;
}

} // namespace

Boolean AccordDebuteTremolo(PorteeHdl portee, int32_t i)
{
    if (!Element(portee, i))
        return false;
    int32_t p, d;
    BornesAccord(portee, i, &p, &d);
    // The beam may hang on any member of the chord, not just on the element asked about.
    for (int32_t k = p; k <= d; k++) {
        const AttributsElement *a = GetAttributsElementIndex(portee, k);
        if (a && (int32_t)a->ligature.debut.numero >= 1 && a->ligature.tremolo)
            return true;
    }
    return false;
}

Boolean AccordTermineTremolo(PorteeHdl portee, int32_t i)
{
    if (!Element(portee, i))
        return false;
    int32_t p, d;
    BornesAccord(portee, i, &p, &d);
    for (int32_t k = p; k <= d; k++) {
        PorteeHdl autre = nullptr;
        // The end entry holds just a number and a staff; the tremolo mark is in the block at the
        // start, which is looked up next.
        const uint32_t n = GetNumeroLienFin(portee, k, &autre, kLienLigature);
        if ((int32_t)n < 1 || !autre)
            continue;
        // The first record of that staff starting beam n, whatever staff
        // it names.
        const int32_t debut = ChercheDebutLien(autre, n, nullptr, kLienLigature);
        const AttributsElement *a = debut >= 0 ? GetAttributsElementIndex(autre, debut) : nullptr;
        if (a && a->ligature.tremolo)
            return true;
    }
    return false;
}

Boolean DebuteAlternance(PorteeHdl portee, int32_t i, int32_t *unite, int16_t *partenaire, int32_t *idLien)
{
    if (!Element(portee, i))
        return false;
    int32_t p, d;
    BornesAccord(portee, i, &p, &d);
    for (int32_t k = p; k <= d; k++) {
        const AttributsElement *a = GetAttributsElementIndex(portee, k);
        if (!a || (int32_t)a->ligature.debut.numero < 1 || !a->ligature.tremolo)
            continue;
        const Ligature &l = a->ligature;
        // The two ends may carry different counts; the larger one decides, kept between 1 and 7.
        int32_t barres = l.barresDebut > l.barresFin ? l.barresDebut : l.barresFin;
        if (barres < 1)
            barres = 1;
        if (barres > 7)
            barres = 7;
        // Halved once per beam: 1 gives 20160, 3 gives 5040, and 7 gives 315, still without a
        // remainder.
        if (unite)
            *unite = 40320 >> barres;
        if (partenaire)
            *partenaire = (int16_t)l.debut.portee;
        if (idLien)
            *idLien = (int32_t)l.debut.numero;
        // The first member with a tremolo settles the answer. When none has one, the outputs are
        // left untouched.
        return true;
    }
    return false;
}

Boolean TermineAlternance(PorteeHdl portee, int32_t i) { return AccordTermineTremolo(portee, i); }
