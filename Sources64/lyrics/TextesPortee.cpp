// A staff's list of text items and the callbacks the text tool hands to the
// attached-object drag: see TextesPortee.h.
#include "TextesPortee.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDragObjets.h"
#include "ColorManager.h"
#include "CourbesLissees.h"
#include "Memory.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "TempsElements.h"

#include <cstring>

namespace {

// Keeps a staff's text items as packed records in one handle, with a separate text handle for each
// item that has text. Access by index goes through Item, which checks it against NbItems, so a bad
// index ends in null, 0 or false instead of a stray record. Routines that replace or copy texts
// allocate first and change or return something only once the memory is there. The drag callbacks
// at the end read the same records and the score's selection, and draw the feedback with the
// port's state saved and put back.
const OSType kTagCopieListe = TELO_FOURCC('d', 'p', 't', '1');
const OSType kTagCopieTexte = TELO_FOURCC('d', 'p', 't', '2');
const OSType kTagTexte = TELO_FOURCC('T', '2', '5', '3');

enum {
    kCouleurRetour = 225,  // the drag feedback's colour number
    kEcartRetour = 16,     // the stroke ends this far above the staff
    kDiametrePoint = 8,
    kLargeurTrait = 2,
    kTensionRetour = 6
};

// The items the handle really holds, whatever the count says.
int16_t NbItems(PorteeHdl portee)
{
    if (!portee || !(*portee)->textes)
        return 0;
    const Size n = GetTailleHandle((*portee)->textes) / (Size)sizeof(TextePortee);
    // The smaller of the two counts wins: with nbTextes at 5 and a handle of 272 bytes, only 272 /
    // 68 = 4 items are reachable.
    return (*portee)->nbTextes < n ? (*portee)->nbTextes : (int16_t)n;
}

// The pointer leads into the list's own block, so fetch it again after any call that may allocate
// or resize.
TextePortee *Item(PorteeHdl portee, int16_t n)
{
    return n >= 0 && n < NbItems(portee) ? (TextePortee *)*(*portee)->textes + n : nullptr;
}

Handle CopieChaine(const char *texte, OSType tag)
{
    // A null text is copied as an empty string of one byte, so a null result means only that
    // memory ran out.
    const size_t n = (texte ? strlen(texte) : 0) + 1;
    Handle h = NewHandleMem((Size)n, tag);
    if (h)
        memcpy(*h, texte ? texte : "", n);
    return h;
}

// Whether [debut, fin] meets [a, b], the interval being taken whole only
// when it is not empty.
Boolean Rencontre(int32_t debut, int32_t fin, int32_t a, int32_t b)
{
    // Three ways to meet: the start falls inside, the end falls inside, or the item spans the
    // interval. The last needs a < b: for a = b = 10, an item [10, 15] meets it but [5, 15] does
    // not.
    return (debut >= a && debut <= b) || (fin >= a && fin <= b) || (debut <= a && fin >= b && a < b);
}

} // namespace

int16_t AjouteTextePortee(PorteeHdl portee, const char *texte)
{
    if (!portee)
        return -1;
    TextePortee neuf;
    memset(&neuf, 0, sizeof neuf);
    neuf.vue = (uint32_t)kVueTextePortee;
    return EcritTextePortee(portee, -1, &neuf, texte);
}

Handle SetTexteTextePortee(PorteeHdl portee, int16_t n, const char *texte)
{
    if (!Item(portee, n))
        return nullptr;
    // The copy is made before the old text is released, because `texte` may point into that very
    // text, and so that a failure leaves the item as it was.
    Handle copie = CopieChaine(texte, kTagTexte);
    if (!copie)
        return nullptr;
    // Looked up again because the allocation may have moved the list.
    TextePortee *t = Item(portee, n);
    DisposeHandleMem(t->texte);
    t->texte = copie;
    return copie;
}

Handle DupliqueTextesPortee(PorteeHdl portee)
{
    const int16_t n = NbItems(portee);
    if (n <= 0)
        return nullptr;
    Handle copie = NewHandleMem((Size)n * (Size)sizeof(TextePortee), kTagCopieListe);
    if (!copie)
        return nullptr;
    memcpy(*copie, *(*portee)->textes, (size_t)n * sizeof(TextePortee));
    TextePortee *t = (TextePortee *)*copie;
    // The raw copy still holds the source's text handles. They are cleared first so that no handle
    // has two owners, even if a later allocation fails.
    for (int16_t i = 0; i < n; i++)
        t[i].texte = nullptr;
    for (int16_t i = 0; i < n; i++) {
        const TextePortee *source = Item(portee, i);
        if (!source->texte)
            continue;
        Handle h = CopieChaine(*source->texte, kTagCopieTexte);
        if (!h) {
            // Only the entries before i can hold copies of their own, so these are released, then
            // the list itself.
            for (int16_t k = 0; k < i; k++)
                DisposeHandleMem(((TextePortee *)*copie)[k].texte);
            DisposeHandleMem(copie);
            return nullptr;
        }
        ((TextePortee *)*copie)[i].texte = h;
    }
    return copie;
}

int16_t GetNbTextesPortee(PorteeHdl portee) { return NbItems(portee); }

TextePortee *SetSelectTextePortee(PorteeHdl portee, int16_t n, uint8_t selectionne)
{
    TextePortee *t = Item(portee, n);
    if (t)
        t->selectionne = selectionne;
    return t;
}

Boolean TexteDansIntervalle(PorteeHdl portee, int16_t n, int32_t t0, int32_t t1)
{
    const TextePortee *t = Item(portee, n);
    return t && Rencontre(t->debut, t->fin, t0, t1);
}

// Compares field by field instead of subtracting, which could overflow on distant values. Two
// items with the same start, top and bottom compare equal whatever their texts.
int CompareTextesPortee(const TextePortee *a, const TextePortee *b)
{
    if (a->debut != b->debut)
        return a->debut < b->debut ? -1 : 1;
    if (a->haut != b->haut)
        return a->haut < b->haut ? -1 : 1;
    if (a->bas != b->bas)
        return a->bas < b->bas ? -1 : 1;
    return 0;
}

// The rectangle is zeroed before the calculation, so the caller has defined values even for a
// staff without a score.
void GetRectTextePortee(PorteeHdl portee, int16_t n, LongRect *rect)
{
    if (!rect)
        return;
    *rect = LongRect{0, 0, 0, 0};
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    CalculeRectTextePortee(partition ? DocumentPane((*partition)->document) : nullptr, portee, n, rect);
}

int32_t GetEtatTextePortee(PorteeHdl portee, int16_t n, uint8_t *selectionne, uint16_t *etat)
{
    const TextePortee *t = Item(portee, n);
    if (!t)
        return 0;
    if (etat)
        *etat = (uint16_t)t->etat;
    Boolean pris = t->selectionne != 0;
    PartitionHdl partition = (*portee)->partition;
    if (!pris && t->ligne == kLigneTexteLibre && partition) {
        // A free text also moves with the range selection of its staff.
        const LongRect s = (*partition)->selection;
        const int16_t k = (*portee)->index;
        // The selection's top and bottom are staff indexes, its left and right are times. The time
        // range is drawn in at both ends so that texts merely touching its edge stay out: 0 to
        // 40320 tests [2, 40317].
        if (s.top >= 0 && k >= s.top && k <= s.bottom && s.right - s.left > 1)
            pris = Rencontre(t->debut, t->fin, s.left + 2, s.right - 3);
    }
    if (selectionne)
        *selectionne = pris ? 1 : 0;
    return 1;
}

void DessineRetourTexte(const LongRect *rect, const ContexteDragObjet *contexte)
{
    PorteeHdl source = contexte ? contexte->portee : nullptr;
    PartitionHdl partition = source ? (*source)->partition : nullptr;
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    if (!rect || !doc)
        return;
    const LongPoint depart = {rect->left, rect->top};
    // The staff is first sought by height in the score, then among the visible staves; the index
    // is checked before it is used.
    int16_t k = GetPorteeAuPointV(partition, depart.v);
    if (k < 0)
        k = GetPorteeAuPointVisible(doc, depart.v);
    if (k < 0 || k >= (*partition)->nbPortees)
        return;
    PorteeHdl cible = (*partition)->portees[k];
    const LongPoint arrivee = {depart.h, (*cible)->rectLayout.top + (*cible)->ligneBaseLayout -
                                             EchelleTaillePortee(partition, kEcartRetour)};
    Point a, b;
    // Both points must map to the window before any drawing state is changed, so this return has
    // nothing to restore.
    if (!PositionVersPointFenetre(doc, depart, &a, nullptr) || !PositionVersPointFenetre(doc, arrivee, &b, nullptr))
        return;
    // From here to the last line there must be no early return: the clip, pen and colour saved
    // here are put back at the end.
    RgnHandle avant = ClipZoneContenu(doc);
    PenState pen;
    GetPenState(&pen);
    RGBColor avantCouleur, couleur;
    GetForeColor(&avantCouleur);
    CvtIndexEnRGB(kCouleurRetour, &couleur);
    RGBForeColor(&couleur);
    PenSize(kLargeurTrait, kLargeurTrait);
    // The stroke bows out to the side halfway down.
    PointCourbeLissee points[3];
    memset(points, 0, sizeof points);
    points[0].x = a.h;
    points[0].y = a.v;
    // The sideways bow is a quarter of the vertical distance. From (100, 40) to (100, 120) the
    // middle point is (120, 80); when the staff lies above the text, the bow goes left.
    points[1].x = (float)(a.h + b.h) / 2 + (float)(b.v - a.v) / 4;
    points[1].y = (float)(a.v + b.v) / 2;
    points[2].x = b.h;
    points[2].y = b.v;
    for (PointCourbeLissee &p : points)
        p.epaisseur = 8.0f * kLargeurTrait;
    TesteCourbeLissee(points, 3, kTensionRetour, nullptr);
    // A Rect is given as top, left, bottom, right, here a square of 8 centred on the stroke's end.
    const Rect point = {(int16_t)(b.v - kDiametrePoint / 2), (int16_t)(b.h - kDiametrePoint / 2),
                        (int16_t)(b.v + kDiametrePoint / 2), (int16_t)(b.h + kDiametrePoint / 2)};
    PaintOval(&point);
    SetPenState(&pen);
    RGBForeColor(&avantCouleur);
    RestaureClip(avant);
}
