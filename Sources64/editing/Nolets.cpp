// Tuplet groups and their editing tools. A group's shared settings (the
// bracket and number styles, the heads bit, the hook, the number offset and
// the flip byte) are kept equal on all its elements by spreading them from
// the element edited; the end offsets belong to each element.
#include "Nolets.h"
#include "BreSignauxDocument.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreMenusPopup.h"
#include "Durees.h"
#include "BreRapports.h"
#include "BreClavierEtat.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreChaines.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreSouris.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "CursorMouse.h"
#include "Dialogs.h"
#include "MenuItems.h"
#include "Menus.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "PositionsElements.h"
#include "SCONTENU.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "TimeManager.h"
#include "TempsElements.h"

#include <cstdlib>
#include <cstring>

namespace {

// Converts durations by tuplet ratio, places and hit-tests tuplet brackets, and edits them by
// dialog, pop-up menu or dragging. A group has no object of its own: start and end bytes in the
// elements' blocks delimit it, and the search functions walk the staff to find them. The dialog
// and menu commands first align the element on the group's start, edit a local copy, then store it
// and spread the shared settings. Dragging instead writes into the staff at each mouse move, from
// values noted at the press. Geometry takes the shared settings from the start element, so an edit
// that is not spread would not show.
enum {
    kItemOKNolet = 1,
    kItemAnnuleNolet = 2,
    kItemN = 3,
    kItemM = 4,
    kItemCrochetAucun = 5,
    kItemCrochet1 = 6,
    kItemCrochet2 = 7,
    kItemDyChiffre = 8,
    kItemChiffre1 = 9,
    kItemChiffre12 = 10,
    kItemSansChiffre = 11,
    kItemSuitTetes = 12,
    kItemDx = 13,
    kItemDy = 14,
    kItemCrochet = 15,
    kItemOption4 = 16,
    kItemTitreRapport = 19,
    kItemTexteValeur = 22
};

const int16_t kCurseurGlisse = 24;

// Null for an index outside the staff or a staff without elements. The result points into a
// handle's block, so fetch it again rather than keep it across calls that can move memory.
EltPortee *Elt(PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

// The block lies inside the element's own bytes, so writing through the result changes the staff
// directly.
Nolet *BlocNolet(PorteeHdl portee, int32_t i)
{
    EltPortee *e = Elt(portee, i);
    return e ? (Nolet *)(void *)e->nolet : nullptr;
}

// Both bounds are inclusive: Borne(70, 0, 64) gives 64.
int32_t Borne(int32_t v, int32_t bas, int32_t haut) { return v < bas ? bas : v > haut ? haut : v; }

// The two number bits are read together: the first alone is this style, both together are the
// style with an editable text value, and without the first no number is shown.
Boolean StyleChiffreSeul(const Nolet *n)
{
    return (n->drapeaux & (kNoletStyleChiffre1 | kNoletStyleChiffre2)) == kNoletStyleChiffre1;
}

Boolean ValeurTexteEditee(uint8_t drapeaux)
{
    return (drapeaux & (kNoletStyleChiffre1 | kNoletStyleChiffre2)) == (kNoletStyleChiffre1 | kNoletStyleChiffre2);
}

void Termine(SDoc *doc)
{
    SignaleDocumentModifie(doc, 1);
    SignaleContenuAMettreAJour(doc, 1);
}

} // namespace

// The ratio packs two numbers in a byte, n in the low four bits and m in the high four. For 0x23,
// n is 3 and m is 2, which gives two thirds of kTicksNoire. A zero n gives 0, which
// PositionExtremiteNolet takes as no limit to compare with.
uint32_t DureeLimiteNolet(uint8_t rapport)
{
    const uint32_t n = rapport & 15, m = rapport >> 4;
    return n ? m * kTicksNoire / n : 0;
}

// Undoes the ratio: with 0x23, 80 ticks become 80 * 3 / 2 = 120. A ratio of 0x11, or one with a
// zero half, leaves the duration as it is, which also avoids dividing by zero.
uint32_t DureeSansNolet(uint32_t duree, uint8_t rapport)
{
    const uint32_t haut = rapport >> 4, bas = rapport & 0xF;
    return rapport == 0x11 || !haut || !bas ? duree : duree * bas / haut;
}

// The inverse of DureeSansNolet: with 0x23, 120 ticks become 80. Division truncates, so a round
// trip can lose a tick: 100 becomes 66, and 66 becomes 99 again.
uint32_t DureeAvecNolet(uint32_t duree, uint8_t rapport)
{
    const uint32_t haut = rapport >> 4, bas = rapport & 0xF;
    return rapport == 0x11 || !haut || !bas ? duree : duree * haut / bas;
}

// Walks back from i, which may itself be the start. Gives -1 when i is out of range or no start
// byte is set at or before it; an end byte met on the way does not stop the walk.
int32_t ChercheDebutNolet(PorteeHdl portee, int32_t i)
{
    for (int32_t k = i; k >= 0; k--) {
        const Nolet *n = BlocNolet(portee, k);
        if (!n)
            return -1;
        if (n->dessin[kOctetNoletDebut])
            return k;
    }
    return -1;
}

// Walks forward from i, which may itself be the end; -1 when the staff runs out first or i is
// negative.
int32_t ChercheFinNolet(PorteeHdl portee, int32_t i)
{
    for (int32_t k = i; k >= 0 && k < (*portee)->nbElements; k++)
        if (BlocNolet(portee, k)->dessin[kOctetNoletFin])
            return k;
    return -1;
}

// The end offsets, the text value and the flag bits outside kNoletReglagesPartages stay the
// target's own.
void CopieReglagesNolet(const Nolet *source, Nolet *cible)
{
    cible->drapeaux = (uint8_t)((cible->drapeaux & ~kNoletReglagesPartages) | (source->drapeaux & kNoletReglagesPartages));
    cible->dessin[kOctetNoletCrochet] = source->dessin[kOctetNoletCrochet];
    cible->dessin[kOctetNoletDyChiffre] = source->dessin[kOctetNoletDyChiffre];
    cible->dessin[kOctetNoletRetourne] = source->dessin[kOctetNoletRetourne];
}

// Start to element, the opposite direction of PropageReglagesNolet. Called before an edit so that
// the element shows, and later spreads, the settings the group is drawn with. Gives 0, with
// nothing changed, when no start is found.
int32_t AligneReglagesNoletSurDebut(PorteeHdl portee, int32_t i)
{
    const int32_t debut = ChercheDebutNolet(portee, i);
    if (debut < 0 || !BlocNolet(portee, i))
        return 0;
    const Nolet source = *BlocNolet(portee, debut);
    CopieReglagesNolet(&source, BlocNolet(portee, i));
    return 1;
}

// Element to group: the settings of i go to every element from the start through the end byte.
// True only when that end is reached; without one the copy runs to the last element of the staff
// and the result is false.
Boolean PropageReglagesNolet(PorteeHdl portee, int32_t i)
{
    const int32_t debut = ChercheDebutNolet(portee, i);
    if (debut < 0 || !BlocNolet(portee, i))
        return false;
    const Nolet source = *BlocNolet(portee, i);
    for (int32_t k = debut; k < (*portee)->nbElements; k++) {
        Nolet *n = BlocNolet(portee, k);
        CopieReglagesNolet(&source, n);
        if (n->dessin[kOctetNoletFin])
            return true;
    }
    return false;
}

// The number gets a grab box of its own only once it stands at least 8 units from its default
// place, up or down, or while the modifier is held. The second bracket style never has one.
Boolean NoletMontreBoiteChiffre(const Nolet *nolet, Boolean modificateur)
{
    if (nolet->drapeaux & kNoletStyleCrochet2)
        return false;
    return abs((int8_t)nolet->dessin[kOctetNoletDyChiffre]) >= 8 || modificateur;
}

// Gives the layout point of the bracket at element e of the group starting at s. Side, flip and
// heads bit come from s, while the offsets and stem length come from e. With stems up and no flip,
// the point lies 10 scaled units plus the stem length above the head; flipped, it lies 9 scaled
// units below it.
void PositionExtremiteNolet(SDoc *doc, PorteeHdl portee, int32_t s, int32_t e, float *x, float *y)
{
    (void)doc;
    PartitionHdl partition = (*portee)->partition;
    const EltPortee *fin = Elt(portee, e), *debut = Elt(portee, s);
    if (!fin || !debut) {
        *x = *y = 0;
        // Either index out of range gives the origin, so callers check their indices first.
        return;
    }
    const Nolet nd = *(const Nolet *)(const void *)debut->nolet;
    const Nolet ne = *(const Nolet *)(const void *)fin->nolet;
    float px = (float)GetPositionElement(portee, e);
    const float y0 = (float)AppelleCallbackTempsElement(portee, e);
    const int32_t coteHampes = (debut->drapeaux & kDrapeauHampeBas) ? 1 : 0; // 1: stems down
    const float tete = (*portee)->largeurTete;
    const Boolean unSeul = nd.dessin[kOctetNoletDebut] && nd.dessin[kOctetNoletFin];

    // Short notes with the heads bit clear follow their stems.
    Boolean suitHampes = !(nd.drapeaux & kNoletSuitTetes);
    const int32_t finGroupe = ChercheFinNolet(portee, s);
    // One element that is not short enough, or whose two low flag bits are clear, makes the whole
    // group follow the heads. The end element is not tested, so a group of a single element
    // depends on the heads bit alone.
    for (int32_t k = s; suitHampes && k < finGroupe; k++) {
        const EltPortee *m = Elt(portee, k);
        const uint32_t limite = DureeLimiteNolet(m->nolet[0]);
        suitHampes = (m->drapeaux & 0x03) && limite && m->duree < limite;
    }
    int32_t cote;
    if (suitHampes) {
        // Side 0 is above and 1 below. An upward stem stands at the right of its head, hence the
        // added head width; a single element flipped below its head takes it back.
        if (coteHampes == 0) {
            px += tete;
            cote = nd.dessin[kOctetNoletRetourne] ? 1 : 0;
            if (cote == 1 && unSeul)
                px -= tete;
        } else {
            cote = nd.dessin[kOctetNoletRetourne] ? 0 : 1;
        }
    } else {
        // Along the heads, only the end element moves to the right side of its head, so that the
        // bracket covers the whole of it.
        if (ne.dessin[kOctetNoletFin])
            px += tete;
        cote = coteHampes ^ (nd.dessin[kOctetNoletRetourne] ? 1 : 0);
        if (cote != coteHampes && unSeul && coteHampes == 0)
            px -= tete;
    }
    const int32_t coteElement = (fin->drapeaux & kDrapeauHampeBas) ? 1 : 0;
    float distance;
    // An element's own stem can point the other way from the group's first one. Only a stem on the
    // bracket's side has to be cleared by its length; otherwise a fixed distance from the head is
    // enough.
    if (coteElement != cote)
        distance = (float)EchelleTaillePortee(partition, 9);
    else
        distance = (float)EchelleTaillePortee(partition, 10) +
                   (float)(suitHampes ? GetLongueurHampePoutre(portee, e) : GetLongueurHampe(portee, fin, e));
    *x = px + (float)EchelleTaillePortee(partition, (int8_t)ne.dessin[kOctetNoletDx]);
    *y = y0 + (cote == 0 ? -distance : distance) + (float)EchelleTaillePortee(partition, (int8_t)ne.dessin[kOctetNoletDy]);
}

// Only the element horizontally nearest the point is tried, so a click elsewhere along a long
// bracket answers for the element under it. The part returned is 1 for the bracket, 2 for the hook
// and 3 for the number, the same values ChangementNolet takes as its kind.
int32_t ChercheNoletAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point, int16_t mesure, int16_t *partie,
                            int16_t *aide)
{
    (void)mesure;
    *partie = 0;
    *aide = 0;
    if (!portee || !(*portee)->visible || !(*portee)->nbElements)
        return -1;
    PartitionHdl partition = (*portee)->partition;
    // The element whose position is nearest the point.
    int32_t i = -1, meilleur = 0;
    for (int32_t k = 0; k < (*portee)->nbElements; k++) {
        const int32_t d = abs(GetPositionElement(portee, k) - point.h);
        // The strict comparison keeps the first of two elements at equal distance.
        if (i < 0 || d < meilleur) {
            i = k;
            meilleur = d;
        }
    }
    const Nolet *n = BlocNolet(portee, i);
    // A low half below 2, as in 0x11, is no tuplet.
    if (!n || (n->rapport & 15) < 2)
        return -1;
    const Boolean modificateur = IsOptionKeyDown();
    const int32_t quatre = EchelleTaillePortee(partition, 4), deux = EchelleTaillePortee(partition, 2);
    if (n->dessin[kOctetNoletDebut] || n->dessin[kOctetNoletFin]) {
        int32_t s = n->dessin[kOctetNoletDebut] ? i : ChercheDebutNolet(portee, i);
        // An end element without a start before it is placed as though it were its own start.
        if (s < 0)
            s = i;
        float x, y;
        PositionExtremiteNolet(doc, portee, s, i, &x, &y);
        const Nolet *ns = BlocNolet(portee, s);
        const int32_t crochet = ns->dessin[kOctetNoletCrochet];
        // True when the bracket is below the notes. The flip byte is compared as it stands with 0
        // or 1, so it must hold one of those two values.
        const Boolean versBas = ((Elt(portee, s)->drapeaux & kDrapeauHampeBas) ? 1 : 0) != ns->dessin[kOctetNoletRetourne];
        // The hook extends from y away from the notes. With y at 100 and a hook of 6, the band is
        // 94 to 102 above the notes and 98 to 107 below them.
        const float haut = versBas ? y - 2 : y - crochet, bas = versBas ? y + crochet + 1 : y + 2;
        if (point.h >= x - deux && point.h <= x + deux && point.v >= haut && point.v <= bas) {
            *partie = 1;
            *aide = 281;
            if (StyleChiffreSeul(ns)) {
                *aide = 282;
                // The modifier turns a grab of the end into a grab of the hook, but only in the
                // style with the single number.
                if (modificateur)
                    *partie = 2;
            }
            return i;
        }
        return -1;
    }
    const int32_t s = ChercheDebutNolet(portee, i), f = ChercheFinNolet(portee, i);
    if (s < 0 || f < 0)
        return -1;
    float xs, ys, xe, ye, xf, yf;
    // The same start index is passed for all three points, so that they share one side and differ
    // only by their own element and offsets.
    PositionExtremiteNolet(doc, portee, s, s, &xs, &ys);
    PositionExtremiteNolet(doc, portee, s, i, &xe, &ye);
    PositionExtremiteNolet(doc, portee, s, f, &xf, &yf);
    const Nolet *ns = BlocNolet(portee, s);
    if (NoletMontreBoiteChiffre(ns, modificateur)) {
        const Boolean versBas = ((Elt(portee, s)->drapeaux & kDrapeauHampeBas) ? 1 : 0) != ns->dessin[kOctetNoletRetourne];
        float cy = (ys + yf) / 2;
        // The number sits beyond the bracket line, on the side away from the notes: a hook of 6
        // gives a distance of 11 unflipped and 6 flipped, before scaling to the resolution. Its
        // own offset is added afterwards, signed and in staff units.
        const float decale = (float)EchelleResolution((ns->dessin[kOctetNoletRetourne] ? 0 : 5) + ns->dessin[kOctetNoletCrochet]);
        cy += versBas ? decale : -decale;
        cy += (float)EchelleTaillePortee(partition, (int8_t)ns->dessin[kOctetNoletDyChiffre]);
        const float cx = (xs + xf) / 2;
        if (point.h >= cx - quatre && point.h <= cx + quatre && point.v >= cy - quatre && point.v <= cy + quatre) {
            *partie = 3;
            *aide = 283;
            return i;
        }
    }
    *aide = 284;
    // Height of the slanted bracket under the mouse, by interpolation between its ends. With ends
    // at (0, 100) and (200, 120), a point at 50 gives 105. Ends at the same x would divide by
    // zero, so the start's height is used.
    const float hauteur = xf != xs ? ys + (yf - ys) * ((float)point.h - xs) / (xf - xs) : ys;
    if (point.h >= xe - quatre && point.h <= xe + quatre && point.v >= hauteur - quatre && point.v <= hauteur + quatre) {
        *partie = 1;
        return i;
    }
    return -1;
}

// Returns the dialog item to select when a number is refused, or 0 when both are good. The limits,
// 1 to 10 for n and 1 to 15 for m, also make sure each fits its four bits of the ratio byte.
int16_t VerifieRapportNolet(int32_t n, int32_t m)
{
    if (n < 1 || n > 10)
        return kItemN;
    if (m == 0 || m > 15 || m < 0)
        return kItemM;
    return 0;
}

// Rebuilds the editable bits from the buttons and keeps the other bits of the old byte. The
// no-number choice wins over item 10, so the second number bit is never set here without the
// first.
uint8_t DrapeauxDialogueNolet(uint8_t ancien, Boolean item6, Boolean item7, Boolean item10, Boolean item11,
                              Boolean item12, Boolean item16)
{
    uint8_t d = (uint8_t)(ancien & ~(kNoletReglagesPartages | kNoletOption4));
    if (item6)
        d |= kNoletStyleCrochet1;
    if (item7)
        d |= kNoletStyleCrochet2;
    if (!item11) {
        d |= kNoletStyleChiffre1;
        if (item10)
            d |= kNoletStyleChiffre2;
    }
    if (item16)
        d |= kNoletOption4;
    if (item12)
        d |= kNoletSuitTetes;
    return d;
}

// One field serves two bytes: the text value in the style that edits it, the hook in the others.
// The label changes with it so the user can tell which one is shown.
static void MontreValeurCrochet(DialogPtr d, const Nolet *n, uint8_t drapeaux)
{
    if (ValeurTexteEditee(drapeaux)) {
        SetNombreItem(d, kItemCrochet, n->dessin[kOctetNoletTexte]);
        SetTexteItem(d, kItemTexteValeur, GetChaineApp(kChaineValeurRapport));
    } else {
        SetNombreItem(d, kItemCrochet, n->dessin[kOctetNoletCrochet]);
        SetTexteItem(d, kItemTexteValeur, "");
    }
}

// Works on a copy and writes it back only on OK, so Cancel leaves the caller's block untouched.
// With rapportEditable false the ratio fields are hidden, not checked, and the ratio is kept.
Boolean DialogueNolet(Nolet *nolet, Boolean rapportEditable)
{
    if (!nolet)
        return false;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueNolet, 2, true, false, true, &contexte);
    if (!d)
        return false;
    Nolet n = *nolet;
    SetNombreItem(d, kItemN, n.rapport & 15);
    SetNombreItem(d, kItemM, n.rapport >> 4);
    if (!rapportEditable) {
        HideDItem(d, kItemN);
        HideDItem(d, kItemM);
        HideDItem(d, kItemTitreRapport);
    }
    const uint8_t f = n.drapeaux;
    SetGroupeRadio(d, kItemCrochetAucun, kItemCrochet2,
                   (f & kNoletStyleCrochet1) ? kItemCrochet1 : (f & kNoletStyleCrochet2) ? kItemCrochet2 : kItemCrochetAucun);
    // Turns the two number bits into the radio button that stands for them.
    auto Chiffre = [](uint8_t g) -> int16_t {
        if (!(g & kNoletStyleChiffre1))
            return kItemSansChiffre;
        return (g & kNoletStyleChiffre2) ? kItemChiffre12 : kItemChiffre1;
    };
    int16_t chiffre = Chiffre(f);
    SetGroupeRadio(d, kItemChiffre1, kItemSansChiffre, chiffre);
    TeloSetValBouton(d, kItemSuitTetes, (f & kNoletSuitTetes) ? 1 : 0);
    TeloSetValBouton(d, kItemOption4, (f & kNoletOption4) ? 1 : 0);
    SetNombreItem(d, kItemDx, (int8_t)n.dessin[kOctetNoletDx]);
    SetNombreItem(d, kItemDy, (int8_t)n.dessin[kOctetNoletDy]);
    SetNombreItem(d, kItemDyChiffre, (int8_t)n.dessin[kOctetNoletDyChiffre]);
    MontreValeurCrochet(d, &n, f);

    int16_t item = 0;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kItemAnnuleNolet)
            break;
        if (item >= kItemCrochetAucun && item <= kItemCrochet2) {
            SetGroupeRadio(d, kItemCrochetAucun, kItemCrochet2, item);
        } else if (item >= kItemChiffre1 && item <= kItemSansChiffre) {
            // The field shows the hook or the ratio text value by style:
            // keep what was typed for the style being left.
            const uint8_t avant = chiffre == kItemSansChiffre ? 0
                                  : chiffre == kItemChiffre12 ? (uint8_t)(kNoletStyleChiffre1 | kNoletStyleChiffre2)
                                                              : (uint8_t)kNoletStyleChiffre1;
            const int16_t v = GetNombreItem(d, kItemCrochet);
            // The limit depends on the byte being saved: 80 typed as a text value is kept, but
            // typed as a hook it becomes 64.
            if (ValeurTexteEditee(avant))
                n.dessin[kOctetNoletTexte] = (uint8_t)Borne(v, 0, 100);
            else
                n.dessin[kOctetNoletCrochet] = (uint8_t)Borne(v, 0, 64);
            // Remembered here because the next click needs the style being left, and OK builds the
            // flags from it.
            chiffre = item;
            SetGroupeRadio(d, kItemChiffre1, kItemSansChiffre, item);
            const uint8_t apres = item == kItemSansChiffre ? 0
                                  : item == kItemChiffre12 ? (uint8_t)(kNoletStyleChiffre1 | kNoletStyleChiffre2)
                                                           : (uint8_t)kNoletStyleChiffre1;
            MontreValeurCrochet(d, &n, apres);
        } else if (item == kItemSuitTetes || item == kItemOption4) {
            TeloSetValBouton(d, item, !TeloGetValBouton(d, item));
        } else if (item == kItemOKNolet) {
            if (rapportEditable) {
                const int16_t refuse = VerifieRapportNolet(GetNombreItem(d, kItemN), GetNombreItem(d, kItemM));
                if (refuse) {
                    SelectTexteItem(d, refuse);
                    // A refused ratio keeps the dialog open with the wrong field selected; nothing
                    // has been stored yet.
                    continue;
                }
            }
            break;
        }
    }
    if (item == kItemOKNolet) {
        // Packs m above n: 2 and 3 give 0x23. VerifieRapportNolet has already accepted both, so
        // neither spills into the other.
        if (rapportEditable)
            n.rapport = (uint8_t)((GetNombreItem(d, kItemM) << 4) | GetNombreItem(d, kItemN));
        n.drapeaux = DrapeauxDialogueNolet(n.drapeaux, TeloGetValBouton(d, kItemCrochet1), TeloGetValBouton(d, kItemCrochet2),
                                           chiffre == kItemChiffre12, chiffre == kItemSansChiffre,
                                           TeloGetValBouton(d, kItemSuitTetes), TeloGetValBouton(d, kItemOption4));
        n.dessin[kOctetNoletDx] = (uint8_t)(int8_t)Borne(GetNombreItem(d, kItemDx), -64, 64);
        n.dessin[kOctetNoletDy] = (uint8_t)(int8_t)Borne(GetNombreItem(d, kItemDy), -100, 100);
        n.dessin[kOctetNoletDyChiffre] = (uint8_t)(int8_t)Borne(GetNombreItem(d, kItemDyChiffre), -64, 64);
        // The field is read by the final style. The byte it does not show keeps what was saved
        // when the style last changed, or its old value.
        if (ValeurTexteEditee(n.drapeaux))
            n.dessin[kOctetNoletTexte] = (uint8_t)Borne(GetNombreItem(d, kItemCrochet), 0, 100);
        else
            n.dessin[kOctetNoletCrochet] = (uint8_t)Borne(GetNombreItem(d, kItemCrochet), 0, 64);
        *nolet = n;
    }
    FermeDialogue(&contexte);
    return item == kItemOKNolet;
}

// Edits the block of a model element that belongs to no staff position here, so nothing is spread
// and no undo is prepared. The ratio cannot be changed.
Boolean DialogueOptionsElement(EltPortee *modele)
{
    if (!modele)
        return false;
    Nolet n;
    memcpy(&n, modele->nolet, sizeof n);
    if (!DialogueNolet(&n, false))
        return false;
    memcpy(modele->nolet, &n, sizeof n);
    return true;
}

// The undo is prepared before the first write, so that it covers the old state, and the element is
// fetched after it rather than held across the call. The whole block is stored, then its shared
// part goes to the rest of the group.
static void EnregistreNolet(SDoc *doc, PorteeHdl portee, int32_t i, const Nolet *bloc)
{
    PrepareUndo(doc, kPartiePortees, kActionNolet);
    Nolet *n = BlocNolet(portee, i);
    if (!n)
        return;
    *n = *bloc;
    PropageReglagesNolet(portee, i);
    Termine(doc);
}

// The alignment comes before the copy: otherwise the dialog could show stale settings of this
// element, and OK would spread them to the whole group.
void EditeNolet(SDoc *doc, PorteeHdl portee, int32_t i)
{
    if (!BlocNolet(portee, i))
        return;
    AligneReglagesNoletSurDebut(portee, i);
    Nolet copie = *BlocNolet(portee, i);
    if (DialogueNolet(&copie, true))
        EnregistreNolet(doc, portee, i, &copie);
}

// Items 3-5 and 7-9 are exclusive choices, so their two bits are cleared before one is set; 11 and
// 12 are toggles. Other items, including 0 for no choice, change nothing and return false.
Boolean AppliqueChoixMenuNolet(Nolet *n, int16_t item)
{
    switch (item) {
    case 3: case 4: case 5:
        n->drapeaux = (uint8_t)(n->drapeaux & ~(kNoletStyleCrochet1 | kNoletStyleCrochet2));
        if (item == 4)
            n->drapeaux |= kNoletStyleCrochet1;
        else if (item == 5)
            n->drapeaux |= kNoletStyleCrochet2;
        return true;
    case 7: case 8: case 9:
        n->drapeaux = (uint8_t)(n->drapeaux & ~(kNoletStyleChiffre1 | kNoletStyleChiffre2));
        if (item == 7)
            n->drapeaux |= kNoletStyleChiffre1;
        else if (item == 8)
            n->drapeaux |= kNoletStyleChiffre1 | kNoletStyleChiffre2;
        return true;
    case 11:
        n->drapeaux ^= kNoletSuitTetes;
        return true;
    case 12:
        n->drapeaux ^= kNoletOption4;
        return true;
    default:
        return false;
    }
}

// Splits the height difference d, end minus start, between the two ends. For d = 7 the start moves
// by 3 and the end by 3 - 7 = -4. Writing the second half as d / 2 - d keeps the total exact for
// odd and negative values.
void NiveleNolet(Nolet *debut, Nolet *fin, int32_t d)
{
    debut->dessin[kOctetNoletDy] = (uint8_t)(int8_t)((int8_t)debut->dessin[kOctetNoletDy] + d / 2);
    fin->dessin[kOctetNoletDy] = (uint8_t)(int8_t)((int8_t)fin->dessin[kOctetNoletDy] + d / 2 - d);
}

void MenuNolet(SDoc *doc, PorteeHdl portee, int32_t i)
{
    if (!BlocNolet(portee, i))
        return;
    AligneReglagesNoletSurDebut(portee, i);
    Nolet bloc = *BlocNolet(portee, i);
    int16_t choix;
    MenuHandle menu = _GetMenu(kMenuNolet);
    if (menu) {
        const uint8_t f = bloc.drapeaux;
        // Each group ticks one item; with both bracket bits set the first style wins, as in the
        // dialog.
        CheckItem(menu, (f & kNoletStyleCrochet1) ? 4 : (f & kNoletStyleCrochet2) ? 5 : 3, true);
        CheckItem(menu, !(f & kNoletStyleChiffre1) ? 9 : (f & kNoletStyleChiffre2) ? 8 : 7, true);
        CheckItem(menu, 11, (f & kNoletSuitTetes) != 0);
        CheckItem(menu, 12, (f & kNoletOption4) != 0);
        // A pop-up is tracked among the hierarchical menus.
        _InsertMenu(menu, -1);
        // The low word of the result is the item number.
        choix = (int16_t)(PopupMenuSouris(menu, 0) & 0xFFFF);
        // The menu leaves the menu list before it is disposed of, so the list never refers to a
        // freed menu.
        _DeleteMenu(kMenuNolet);
        DisposeMenu(menu);
    } else {
        choix = PopupMenuRessource(kMenuNolet, 0);
    }
    // The dialog edits the local block and then falls through to the common store at the end, like
    // the simple items.
    if (choix == 1) {
        if (!DialogueNolet(&bloc, false))
            return;
    } else if (choix == 14) {
        // Levelling moves both ends, so it needs a complete group and writes to the staff itself
        // instead of going through EnregistreNolet.
        const int32_t s = ChercheDebutNolet(portee, i), f = ChercheFinNolet(portee, i);
        if (s < 0 || f < 0)
            return;
        PartitionHdl partition = (*portee)->partition;
        const int16_t resolution = GetResolution();
        const float interligne = (*portee)->interligneLayout;
        // Both values are changed only while the two ends are measured, and are put back just
        // after. A return added between here and the restore would leave the staff with the wrong
        // spacing.
        SetResolution(800);
        (*portee)->interligneLayout = (float)((double)(*portee)->interligneNonEchelle * 0.9259259259259258);
        float xs, ys, xf, yf;
        PositionExtremiteNolet(doc, portee, s, s, &xs, &ys);
        PositionExtremiteNolet(doc, portee, s, f, &xf, &yf);
        SetResolution(resolution);
        (*portee)->interligneLayout = interligne;
        // The vertical offsets are stored in staff units, so the layout difference is converted
        // before it is shared out.
        const int32_t d = EchelleTaillePorteeInverse(partition, (int32_t)(yf - ys));
        PrepareUndo(doc, kPartiePortees, kActionNolet);
        NiveleNolet(BlocNolet(portee, s), BlocNolet(portee, f), d);
        bloc.dessin[kOctetNoletDy] = BlocNolet(portee, i)->dessin[kOctetNoletDy];
        PropageReglagesNolet(portee, i);
        Termine(doc);
        return;
    } else if (!AppliqueChoixMenuNolet(&bloc, choix)) {
        return;
    }
    EnregistreNolet(doc, portee, i, &bloc);
}

// Also serves as the callback of AppliqueSurSelection, which is why the change arrives as an
// integer holding a pointer. Values are set, not added, so applying the same change twice is
// harmless. The limited values are written back into the change itself, so callers pass a copy. An
// unknown kind leaves the element and its group alone.
void AppliqueDeplacementNolet(PorteeHdl portee, int32_t i, intptr_t parametre, uint8_t *marque, int16_t *compte)
{
    ChangementNolet *c = (ChangementNolet *)parametre;
    if (marque)
        *marque = 0;
    if (compte)
        *compte = 0;
    Nolet *n = BlocNolet(portee, i);
    if (!n || !c)
        return;
    switch (c->genre) {
    case 1:
        c->dx = (int16_t)Borne(c->dx, -64, 64);
        c->dy = (int16_t)Borne(c->dy, -100, 100);
        n->dessin[kOctetNoletDx] = (uint8_t)(int8_t)c->dx;
        n->dessin[kOctetNoletDy] = (uint8_t)(int8_t)c->dy;
        break;
    case 2:
        c->valeur = (int16_t)Borne(c->valeur, 0, 64);
        n->dessin[kOctetNoletCrochet] = (uint8_t)c->valeur;
        break;
    case 3:
        c->valeur = (int16_t)Borne(c->valeur, -64, 64);
        n->dessin[kOctetNoletDyChiffre] = (uint8_t)(int8_t)c->valeur;
        break;
    default:
        return;
    }
    PropageReglagesNolet(portee, i);
}

void GlisseNolet(SDoc *doc, PorteeHdl portee, int32_t i, LongPoint point, int16_t partie)
{
    Nolet *n = BlocNolet(portee, i);
    if (!n)
        return;
    SetCurseur(kCurseurGlisse);
    // Prepared once, before the loop, so that the state saved is the one before the drag and not
    // an intermediate one.
    PrepareUndo(doc, kPartiePortees, kActionNolet);
    PartitionHdl partition = (*portee)->partition;
    // Values noted at the press; a grab on the bracket between the ends
    // moves both ends.
    const int32_t s = ChercheDebutNolet(portee, i), f = ChercheFinNolet(portee, i);
    const Boolean deuxBouts = partie == 1 && !n->dessin[kOctetNoletDebut] && !n->dessin[kOctetNoletFin] && s >= 0 && f >= 0;
    struct Note {
        int32_t index;
        ChangementNolet depart;
    } notes[2];
    int nb = 0;
    // Notes an end's values as they are before any movement. The hook is read unsigned, the
    // number's offset signed.
    auto Depart = [&](int32_t k) {
        const Nolet *b = BlocNolet(portee, k);
        ChangementNolet c = {partie, (int8_t)b->dessin[kOctetNoletDx], (int8_t)b->dessin[kOctetNoletDy], 0};
        c.valeur = partie == 2 ? b->dessin[kOctetNoletCrochet] : (int8_t)b->dessin[kOctetNoletDyChiffre];
        notes[nb++] = {k, c};
    };
    if (deuxBouts) {
        Depart(s);
        Depart(f);
    } else {
        Depart(i);
    }
    const Boolean versBas = ((Elt(portee, s >= 0 ? s : i)->drapeaux & kDrapeauHampeBas) ? 1 : 0) !=
                            BlocNolet(portee, s >= 0 ? s : i)->dessin[kOctetNoletRetourne];
    LongPoint position = point;
    while (Button()) {
        AttendMouvementPositionPortee(portee, &position);
        // Measured from the press, not from the previous move, and added to the noted values
        // below. Rounding therefore does not build up, and returning the mouse to its starting
        // place restores the values.
        const int32_t dx = EchelleTaillePorteeInverse(partition, position.h - point.h);
        int32_t dy = EchelleTaillePorteeInverse(partition, position.v - point.v);
        if (partie != 1 && !versBas)
            dy = -dy;
        // The element nearest the mouse must still be the grabbed one.
        int32_t proche = -1, ecart = 0;
        for (int32_t k = 0; k < (*portee)->nbElements; k++) {
            const int32_t d = abs(GetPositionElement(portee, k) - position.h);
            if (proche < 0 || d < ecart) {
                proche = k;
                ecart = d;
            }
        }
        // Away from the grabbed element the last values applied stay in place; the loop goes on
        // until the button is released.
        if (proche != i)
            continue;
        const Boolean selectionne = (Elt(portee, i)->drapeaux & kDrapeauSelection) != 0;
        for (int k = 0; k < nb; k++) {
            // A fresh copy each time, since applying the change limits its values in place and the
            // noted ones must remain intact.
            ChangementNolet c = notes[k].depart;
            c.dx = (int16_t)(c.dx + dx);
            c.dy = (int16_t)(c.dy + dy);
            c.valeur = (int16_t)(c.valeur + dy);
            if (selectionne) {
                AppliqueSurSelection(partition, AppliqueDeplacementNolet, nullptr, (intptr_t)&c, 0, nullptr);
                // One call already covers the whole selection; going on to a second note would
                // overwrite it with the other end's values.
                break;
            }
            AppliqueDeplacementNolet(portee, notes[k].index, (intptr_t)&c, nullptr, nullptr);
        }
        SignaleContenuAMettreAJour(doc, 0);
    }
    Termine(doc);
}

// A square of 3 pixels around a staff position, inverted (twice restores).
static void InversePoignee(SDoc *doc, PorteeHdl portee, float x, float y)
{
    Point p;
    if (!PositionPorteeVersPointFenetre(doc, portee, LongPoint{(int32_t)x, (int32_t)y}, &p, nullptr))
        return;
    // Right and bottom are exclusive, so -1 and +2 give 3 pixels: a point at 10 covers 9 to 11.
    const Rect r = {(int16_t)(p.v - 1), (int16_t)(p.h - 1), (int16_t)(p.v + 2), (int16_t)(p.h + 2)};
    _InvertRect(&r);
}

// Inverts the handles of the first visible staff that has a bracket under the point, and reports
// whether it drew. Nothing is remembered between calls: erasing means calling again with the same
// point.
Boolean MontrePoigneesNolet(SDoc *doc, LongPoint point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        if (!(*portee)->visible || !(*portee)->nbElements)
            continue;
        int16_t partie = 0, aide = 0;
        int32_t i = ChercheNoletAuPoint(doc, portee, point, 0, &partie, &aide);
        if (i < 0)
            continue;
        const int32_t debut = ChercheDebutNolet(portee, i), fin = ChercheFinNolet(portee, i);
        if (debut < 0 || fin < 0)
            continue;
        float x, y;
        PositionExtremiteNolet(doc, portee, debut, debut, &x, &y);
        InversePoignee(doc, portee, x, y);
        float xf, yf;
        PositionExtremiteNolet(doc, portee, debut, fin, &xf, &yf);
        InversePoignee(doc, portee, xf, yf);
        const Nolet *n = BlocNolet(portee, debut);
        if (NoletMontreBoiteChiffre(n, IsOptionKeyDown()))
            InversePoignee(doc, portee, (x + xf) / 2,
                           (y + yf) / 2 + (float)EchelleTaillePortee(partition, (int8_t)n->dessin[kOctetNoletDyChiffre]));
        return true;
    }
    return false;
}

// Blocks while the mouse rests, then removes the handles before returning. Drawing is clipped to
// the document's content area, and the previous clip is put back at the end.
void SuitSourisNolet(SDoc *doc, LongPoint point)
{
    if (!doc)
        return;
    RgnHandle avant = NewRgn();
    if (avant)
        GetClip(avant);
    const Rect contenu = {(int16_t)doc->rectContenu.top, (int16_t)doc->rectContenu.left,
                          (int16_t)doc->rectContenu.bottom, (int16_t)doc->rectContenu.right};
    ClipRect(&contenu);
    if (MontrePoigneesNolet(doc, point)) {
        Point depart, souris;
        GetMouse(&depart);
        // Handles stay while the mouse rests on the point with the button up.
        for (;;) {
            uint32_t fin = 0;
            // Waits one tick per turn, so that the loop does not poll the mouse continuously.
            Delay(1, &fin);
            GetMouse(&souris);
            if (Button() || souris.h != depart.h || souris.v != depart.v)
                break;
        }
        // The original point is passed, not the new mouse position, so that the same handles are
        // inverted back.
        MontrePoigneesNolet(doc, point);
    }
    if (avant) {
        SetClip(avant);
        DisposeRgn(avant);
    }
}
