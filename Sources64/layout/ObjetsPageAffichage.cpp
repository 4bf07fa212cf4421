// Page objects in page view: their page items in the layout, their drawing,
// hit testing and the editing a click starts. An object's item keeps the
// object's index, split over the two bar fields that only system items use.
// The display mode and frame switch are kept per document in a small table
// of this module. Main thread only.
#include "ObjetsPageAffichage.h"
#include "BreSignauxDocument.h"
#include "BrePaletteEdite.h"

#include "Annulation.h"
#include "BreLongRect.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BrePaletteEdite.h"
#include "BreDocument.h"
#include "BreSouris.h"
#include "BreObjetsPage.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "QuickDraw.h"
#include "SIMAGES.h"
#include "CourbesLissees.h"
#include "Events.h"
#include "Folders.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "QuickDrawRecords.h"
#include "SVUEPAGE.h"
#include "Offscreen.h"
#include "ImageDonnees.h"
#include "SourcesObjetsPage.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SENTETES.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "VuesDocument.h"

#include <math.h>
#include <string.h>
#include <strings.h>

namespace {

// Inches per centimetre (1 / 2.54) by value, whatever the name suggests. Used with a factor of 100
// it links tenths of a millimetre to inches.
const double kMmParPouce = 0.39370078740157477;
// Compared with a strict less-than: a point 5 units inside an edge grabs that edge, one 6 units
// inside does not.
const int16_t kMargeBord = 6;
const int16_t kCoinArrondi = 24;
const int32_t kMasqueObjets = 0x8000;
const int16_t kActionObjetPage = 148;
const int16_t kCouleurSelection = 205;

// One entry per document, keyed by the document's address; a null doc marks a free slot. The entry
// has to be forgotten when its document goes, or a later document at the same address would take
// over its settings.
struct ReglageDocument {
    SDoc *doc;
    uint32_t mode;
    uint8_t cadres;   // 0: frames and handles drawn while editing pages
    uint8_t edition;  // the pages are being edited
    uint8_t substituts; // pictures drawn as crossed frames
};
ReglageDocument sReglages[32];

// Finds the entry of doc, noting the first free slot on the way so that one pass serves both
// lookup and creation. With cree false, an unknown document gives null and callers fall back to
// defaults. The setters test doc beforehand, because a null doc would match a free slot.
ReglageDocument *Reglage(SDoc *doc, Boolean cree)
{
    ReglageDocument *libre = nullptr;
    for (ReglageDocument &r : sReglages) {
        if (r.doc == doc)
            return &r;
        if (!r.doc && !libre)
            libre = &r;
    }
    if (!cree)
        return nullptr;
    if (!libre)
        libre = &sReglages[0]; // table full: the oldest slot is reused
    // Every field is written, since a released slot keeps its former owner's values:
    // OublieAffichageObjetsPage clears the key alone.
    libre->doc = doc;
    libre->mode = kAffichageObjetsTous;
    libre->cadres = 0;
    libre->edition = 0;
    libre->substituts = 0;
    return libre;
}

// The result points into the block of the objetsPage handle, so it holds only while that array
// stays put. Keep the index across calls that may resize or move the array and fetch again, as the
// callers below do after PrepareUndo. A null score or an index out of range gives null.
ObjetPage *Objet(PartitionHdl partition, int32_t i)
{
    if (!partition || i < 0 || i >= GetNbObjetsPage(partition))
        return nullptr;
    return (ObjetPage *)*(*partition)->objetsPage + i;
}


// The text stays owned by the object's data handle; null stands for another genre, no handle or an
// emptied one.
const char *TexteObjet(const ObjetPage *o)
{
    return o->genre == kObjetPageTexte && o->donnees && *o->donnees ? (const char *)*o->donnees : nullptr;
}

// The pages an object goes on among n pages, m the count before the
// objects added any: calls f(page) for each.
template <class F> void PourChaquePage(const ObjetPage *o, int16_t m, int16_t n, F f)
{
    const int32_t p = o->numeroPage;
    switch (o->modePages) {
    case 0:
    case 1:
    case 7: {
        // Mode 0 counts from the first page, mode 1 back from the last of the m original pages,
        // mode 7 on from their end. With m = 10 and p = 0 these give pages 0, 9 and 10. A result
        // below zero becomes page 0; one past the last page is left for f to refuse.
        const int32_t k = o->modePages == 0 ? p : o->modePages == 1 ? m - 1 - p : m + p;
        f((int16_t)(k < 0 ? 0 : k));
        break;
    }
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        for (int16_t k = 0; k < n; k++) {
            // Page indexes start at 0, so mode 3 (odd k) takes the second, fourth and sixth sheets
            // and mode 4 the first, third and fifth. Modes 5 and 6 both include page p itself.
            const Boolean oui = o->modePages == 2 || (o->modePages == 3 && (k & 1)) ||
                                (o->modePages == 4 && !(k & 1)) || (o->modePages == 5 && k >= p) ||
                                (o->modePages == 6 && k <= p);
            if (oui)
                f(k);
        }
        break;
    default:
        break;
    }
}

} // namespace

// Reading does not claim a slot: a document without an entry answers with the default, all objects
// shown.
uint32_t GetModeAffichageObjetsPage(SDoc *doc)
{
    ReglageDocument *r = Reglage(doc, false);
    return r ? r->mode : (uint32_t)kAffichageObjetsTous;
}

void SetModeAffichageObjetsPage(SDoc *doc, uint32_t mode)
{
    if (doc && mode <= kAffichageObjetsAucun)
        Reglage(doc, true)->mode = mode;
}

void BasculeCadresObjetsPage(SDoc *doc)
{
    if (doc) {
        ReglageDocument *r = Reglage(doc, true);
        // The flag works in reverse: a new entry holds 0, which draws the frames, so the first
        // toggle hides them.
        r->cadres = !r->cadres;
    }
}

uint8_t GetCadresObjetsPage(SDoc *doc)
{
    ReglageDocument *r = Reglage(doc, false);
    return r ? r->cadres : 0;
}

// Both values are replaced at each call; the frame switch is left alone, so hidden frames stay
// hidden from one editing session to the next.
void SetEditionObjetsPage(SDoc *doc, uint8_t edition, uint8_t substituts)
{
    if (doc) {
        ReglageDocument *r = Reglage(doc, true);
        r->edition = edition;
        r->substituts = substituts;
    }
}

void OublieAffichageObjetsPage(SDoc *doc)
{
    if (ReglageDocument *r = Reglage(doc, false))
        r->doc = nullptr;
}

Boolean ObjetPageSurUnePage(const ObjetPage *objet) { return objet && objet->modePages <= 1; }

// For mode 7, nbPages must be the count before the objects added pages, like m in PourChaquePage:
// with 10 pages and numeroPage 1 the result is 11. Modes 2 to 6 give numeroPage itself, which is
// only a bound, or unused, for them.
int16_t GetPageObjetPage(PartitionHdl partition, int16_t nbPages, int32_t i)
{
    const ObjetPage *o = Objet(partition, i);
    if (!o)
        return 0;
    int32_t k = o->numeroPage;
    if (o->modePages == 1)
        k = nbPages - 1 - o->numeroPage;
    else if (o->modePages == 7)
        k = nbPages + o->numeroPage;
    return (int16_t)(k < 0 ? 0 : k);
}

int32_t GetIndexObjetItem(const ElementPageMep *item)
{
    // The low half goes through uint16_t so that it is not sign-extended over the high half. Index
    // 40000 is stored as -25536 in premiereMesure and comes back as 40000; index 70000 is stored
    // as 4464 and 1.
    return (int32_t)((uint32_t)(uint16_t)item->finMesure << 16 | (uint16_t)item->premiereMesure);
}

void SetIndexObjetItem(ElementPageMep *item, int32_t i)
{
    item->premiereMesure = (int16_t)(i & 0xFFFF);
    item->finMesure = (int16_t)((uint32_t)i >> 16);
}

// During a layout run lengths are in units of the run's resolution at the
// page block's scale, as for margins; elsewhere in the score's own units.
static int32_t Coord(PartitionHdl partition, const ReglagesPartition *reglages, int32_t c)
{
    if (!reglages)
        return ConvertitCoordObjetPage(partition, c);
    // A scale under 0.1, zero included, counts as 1, which keeps the division below from blowing
    // up.
    const double echelle = reglages->echelle < 0.1f ? 1.0 : reglages->echelle;
    // Tenths of a millimetre to layout units, cut towards zero: 1000 at resolution 72 gives 283 at
    // scale 1 and 566 at scale 0.5.
    return (int32_t)(c * 0.39370078740157477 * GetResolution() / (echelle * 100.0));
}

// Adds one item for object i to one page. It returns the page count whether or not an item was
// added, so the result does not tell if the object was placed. The object is skipped when its page
// does not exist or the document's display mode leaves out its layer.
int16_t PlaceObjetPageSurPage(SDoc *doc, ReglagesPartition *reglages, LongRect *contenu, const Rect *papier, int32_t i,
                              int16_t page, Boolean ajoute)
{
    (void)contenu;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    const int16_t n = GetNbPages(partition);
    const ObjetPage *o = Objet(partition, i);
    const uint32_t mode = GetModeAffichageObjetsPage(doc);
    if (!o || !papier || page < 0 || page >= n || mode == kAffichageObjetsAucun ||
        (mode == kAffichageObjetsCouche1 && o->couche == 0) || (mode == kAffichageObjetsCouche0 && o->couche == 1))
        return n;
    const int32_t l = Coord(partition, reglages, o->rect.left);
    const int32_t r = Coord(partition, reglages, o->rect.right);
    const int32_t t = Coord(partition, reglages, o->rect.top);
    const int32_t b = Coord(partition, reglages, o->rect.bottom);
    ElementPageMep item;
    memset(&item, 0, sizeof item);
    item.genre = kElementObjetPage;
    // Bit 2 of ancrage measures from the right edge of the paper, so the two sides change places:
    // with the paper's right at 600, stored 10..110 becomes 490..590. Bit 1 does the same from the
    // bottom edge.
    if (o->ancrage & 2) {
        item.rectLayout.left = Borne16(papier->right - r);
        item.rectLayout.right = Borne16(papier->right - l);
    } else {
        item.rectLayout.left = Borne16(papier->left + l);
        item.rectLayout.right = Borne16(papier->left + r);
    }
    if (o->ancrage & 1) {
        item.rectLayout.top = Borne16(papier->bottom - b);
        item.rectLayout.bottom = Borne16(papier->bottom - t);
    } else {
        item.rectLayout.top = Borne16(papier->top + t);
        item.rectLayout.bottom = Borne16(papier->top + b);
    }
    item.rectEcran = item.rectLayout;
    item.rectEcran2 = item.rectLayout;
    // Genres from 2 up get no rotation in their item, so hit testing takes their rectangle as it
    // stands.
    item.rotation = o->genre < 2 ? o->rotation : 0;
    // The item refers to its object by index alone, so it is valid only as long as the order of
    // the object array does not change.
    SetIndexObjetItem(&item, i);
    AjouteElementPage(partition, page, &item, 0, !ajoute);
    return n;
}

// Works in two stages: first the pages that objects need are added, then items are placed using
// the final page count. Placing earlier would leave the objects shown on all or on alternate pages
// off the pages added later.
void PlaceObjetsPages(SDoc *doc, ReglagesPartition *reglages, LongRect *contenu, const Rect *papier)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    const int32_t nb = GetNbObjetsPage(partition);
    if (nb == 0 || !contenu)
        return;
    // The count before any page is added. Modes 1 and 7 are reckoned from it, so the added pages
    // do not shift an object tied to the end of the score.
    const int16_t m = GetNbPages(partition);
    // Mode 7 goes first, adding pages straight after the score's own; mode 0 then adds only what
    // is still lacking for its absolute page numbers.
    for (int pas = 0; pas < 2; pas++) {
        const uint32_t modeVoulu = pas == 0 ? 7 : 0;
        for (int32_t i = 0; i < nb; i++) {
            const ObjetPage *o = Objet(partition, i);
            if (o->modePages != modeVoulu || !ObjetPageDansVueCourante(doc, o))
                continue;
            // An index, hence the <= in the loop: with m = 10 and numeroPage 1 the wanted index is
            // 11, and pages are added until there are 12.
            const int32_t voulu = modeVoulu == 7 ? m + o->numeroPage : o->numeroPage;
            while (GetNbPages(partition) <= voulu) {
                // Each call gets a fresh copy, so a change made to the rectangle while adding one
                // page does not carry over to the next.
                LongRect c = *contenu;
                // Without this exit a failed addition would loop forever. The object is then
                // simply not placed, as PlaceObjetPageSurPage refuses a page that does not exist.
                if (AjoutePageVide(partition, reglages, &c) < 0)
                    break;
            }
        }
    }
    const int16_t n = GetNbPages(partition);
    // Layer 1 is placed in rising index order, so where two of its objects overlap, the one with
    // the higher index is drawn later.
    for (int32_t i = 0; i < nb; i++) {
        const ObjetPage *o = Objet(partition, i);
        if (o->couche == 1 && ObjetPageDansVueCourante(doc, o))
            PourChaquePage(o, m, n,
                           [&](int16_t k) { PlaceObjetPageSurPage(doc, reglages, contenu, papier, i, k, true); });
    }
    // Layer 0 runs from the last index down with ajoute false. When each item goes in ahead of
    // those already there, this leaves the objects in rising index order.
    for (int32_t i = nb - 1; i >= 0; i--) {
        const ObjetPage *o = Objet(partition, i);
        if (o->couche == 0 && ObjetPageDansVueCourante(doc, o))
            PourChaquePage(o, m, n,
                           [&](int16_t k) { PlaceObjetPageSurPage(doc, reglages, contenu, papier, i, k, false); });
    }
}

// The picture is built once and kept in the object. It depends on the format, data, colour and
// rotation, so code that changes one of these must call LibereImageObjetPage for the next drawing
// to build it again. If none could be built, the next drawing tries again.
void PrepareImageObjetPage(ObjetPage *objet)
{
    // A page of another score is kept as a picture like a picture file's.
    if (objet && (objet->genre == kObjetPageImage || objet->genre == 2) && !objet->image && objet->donnees)
        objet->image = CreeImageDepuisDonnees(objet->formatImage, objet->donnees, objet->couleur, objet->rotation);
}

// Clearing the field lets this be called twice, and it is also what makes PrepareImageObjetPage
// build a new picture.
void LibereImageObjetPage(ObjetPage *objet)
{
    if (objet && objet->image) {
        TeloClosePortOffscreen(objet->image);
        objet->image = nullptr;
    }
}

static void CadreDiagonales(const Rect *r)
{
    _FrameRect(r);
    _MoveTo(r->left, r->top);
    _LineTo(r->right, r->bottom);
    _MoveTo(r->left, r->bottom);
    _LineTo(r->right, r->top);
}

// The curve shapes: a quarter of an ellipse from one corner of r to the
// opposite one, bowing towards the top right (17), the bottom left (18), the
// top left (19) or the bottom right (20).
static void DessineQuartEllipse(const Rect *r, uint32_t genre)
{
    const int32_t l = r->left, t = r->top, rt = r->right, b = r->bottom;
    const int32_t w = rt - l, h = b - t;
    if (w <= 0 || h <= 0)
        return;
    // The full ellipse is twice as wide and high as r and shifted so that r covers one quarter of
    // it. FrameArc then draws that quarter, its angles running clockwise from the top.
    Rect ovale;
    int16_t depart = 0;
    switch (genre) {
    // With r from (100, 50) to (200, 90), the oval spans 0..200 by 50..130, centred on (100, 90).
    // The arc from 0 to 90 degrees runs from r's top left to its bottom right.
    case 17: ovale = Rect{Borne16(t), Borne16(l - w), Borne16(b + h), Borne16(rt)}; depart = 0; break;
    case 18: ovale = Rect{Borne16(t - h), Borne16(l), Borne16(b), Borne16(rt + w)}; depart = 180; break;
    case 19: ovale = Rect{Borne16(t), Borne16(l), Borne16(b + h), Borne16(rt + w)}; depart = 270; break;
    default: ovale = Rect{Borne16(t - h), Borne16(l - w), Borne16(b), Borne16(rt)}; depart = 90; break;
    }
    FrameArc(&ovale, depart, 90);
}

// Draws one item in its window rectangle, then the editing marks over it. Pen and colour are reset
// between the parts and at the end, so that no setting of one object shows in the next drawing.
void DessineObjetPage(SDoc *doc, int16_t page, void *donneesPort, const ElementPageMep *item)
{
    (void)donneesPort;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!item || item->genre != kElementObjetPage)
        return;
    ObjetPage *o = Objet(partition, GetIndexObjetItem(item));
    if (!o)
        return;
    const ReglageDocument *reglage = Reglage(doc, false);
    Rect r = item->rectEcran;
    // Shapes are at least 1 thick. Text reads epaisseur directly instead, where 0 means no frame.
    const int16_t w = (int16_t)(o->epaisseur > 1 ? o->epaisseur : 1);
    PenNormal();
    switch (o->genre) {
    case kObjetPageTexte: {
        const char *texte = TexteObjet(o);
        if (!texte)
            break;
        // Variables as in headers; a text too long for the header buffer
        // shows as written rather than cut.
        Handle remplace = nullptr;
        if (strchr(texte, '$') && strlen(texte) < kTailleCommandeEntete - 1) {
            const int16_t nb = GetNbPages(partition);
            remplace = SubstitueChampsEntete(doc, texte, 0, (int16_t)(page + 1), nb, page, nb, 0);
        }
        const char *montre = remplace ? (const char *)*remplace : texte;
        if (o->epaisseur != 0) {
            PenCouleurResolution(o->epaisseur, o->epaisseur, 0, o->couleur);
            _FrameRect(&r);
            PenNormal();
        }
        Rect zone = r;
        const Boolean utf8 = (o->style.face & 0x80) != 0;
        // Unrotated text of this kind may run below its box, since the bottom is moved out of
        // reach. The frame above uses r and keeps the true size; rotated text keeps the box as its
        // zone.
        if (utf8 && o->rotation == 0)
            zone.bottom = 32767;
        DessineTexteStyleRotation(montre, (int32_t)strlen(montre), &zone, o->rotation, &o->style, o->justification, 0,
                                  0);
        DisposeHandleMem(remplace);
        break;
    }
    case 1:
    case 2:
        if (o->formatImage != 0 && !(reglage && reglage->substituts))
            PrepareImageObjetPage(o);
        if (o->image && !(reglage && reglage->substituts)) {
            Rect source;
            TeloGetPortRectOffscreen(o->image, &source);
            Rect cible = r;
            // A page of a score fills its rectangle.
            if (o->ajuste != 1 && o->genre == 1) {
                // Unless ajuste is 1, a picture keeps its own size from the top left corner of its
                // rectangle, and can be smaller or larger than it. Otherwise CopyBits stretches it
                // to the rectangle.
                cible.right = (int16_t)(r.left + (source.right - source.left));
                cible.bottom = (int16_t)(r.top + (source.bottom - source.top));
            }
            GrafPtr port;
            GetPort(&port);
            CopyBits(GetPortBitMapForCopyBits(o->image), GetPortBitMapForCopyBits(port), &source, &cible, srcCopy,
                     nullptr);
        } else {
            PenCouleurResolution(1, 1, 0, o->couleur);
            CadreDiagonales(&r);
        }
        break;
    default:
        if (o->genre >= 3 && o->genre <= 12) {
            PenCouleurResolution(w, w, 0, o->couleur);
            // QuickDraw's pen hangs below and to the right of its position, so the lines below
            // stop one scaled pen width short of the right and bottom edges to stay inside the
            // rectangle.
            const int16_t pw = (int16_t)EchelleResolution(w);
            const int16_t coin = (int16_t)EchelleResolution(kCoinArrondi);
            switch (o->genre) {
            case 3: _FrameRect(&r); break;
            case 4: PaintRect(&r); break;
            case 5: FrameOval(&r); break;
            case 6: PaintOval(&r); break;
            case 7: FrameRoundRect(&r, coin, coin); break;
            case 8: PaintRoundRect(&r, coin, coin); break;
            case 9: _MoveTo(r.left, r.top); _LineTo((int16_t)(r.right - pw), r.top); break;
            case 10: _MoveTo(r.left, r.top); _LineTo(r.left, (int16_t)(r.bottom - pw)); break;
            case 11: _MoveTo(r.left, r.top); _LineTo((int16_t)(r.right - pw), (int16_t)(r.bottom - pw)); break;
            case 12: _MoveTo(r.left, (int16_t)(r.bottom - pw)); _LineTo((int16_t)(r.right - pw), r.top); break;
            }
        } else if (o->genre >= 13 && o->genre <= 16) {
            SetForeColor(o->couleur);
            const int32_t milieu = EchelleResolution(2 * w), bout = EchelleResolution(5);
            const int16_t mh = (int16_t)((r.left + r.right) / 2), mv = (int16_t)((r.top + r.bottom) / 2);
            // Through the middle of one edge and the two corners of the
            // opposite edge.
            switch (o->genre) {
            case 13:
                TraceCourbeLisseePoints(true, 0, 20, bout, milieu, r.left, r.bottom, mh, r.top, r.right, r.bottom,
                                        kFinPointsCourbe);
                break;
            case 14:
                TraceCourbeLisseePoints(true, 0, 20, bout, milieu, r.left, r.top, mh, r.bottom, r.right, r.top,
                                        kFinPointsCourbe);
                break;
            case 15:
                TraceCourbeLisseePoints(true, 0, 20, bout, milieu, r.right, r.top, r.left, mv, r.right, r.bottom,
                                        kFinPointsCourbe);
                break;
            case 16:
                TraceCourbeLisseePoints(true, 0, 20, bout, milieu, r.left, r.top, r.right, mv, r.left, r.bottom,
                                        kFinPointsCourbe);
                break;
            }
        } else if (o->genre >= 17 && o->genre <= 20) {
            PenCouleurResolution(w, w, 0, o->couleur);
            DessineQuartEllipse(&r, o->genre);
        }
        break;
    }
    PenNormal();
    // Frames need both the editing state and the switch at 0. A document without an entry shows
    // none.
    if (reglage && reglage->edition && !reglage->cadres) {
        SetRGBForeColor(0, 0, 0);
        _FrameRect(&r);
        EtatFichierObjetPage(doc, GetIndexObjetItem(item));
        // Fetched again after the call, because its file state is read next and the earlier
        // pointer is not relied on.
        o = Objet(partition, GetIndexObjetItem(item));
        if (o->etatFichier != 0) {
            // Rect fields go top, left, bottom, right: a 32 by 32 icon, 2 in from the corner.
            // State 1 shows image 327, state 2 image 328.
            Rect icone = {(int16_t)(r.top + 2), (int16_t)(r.left + 2), (int16_t)(r.top + 34), (int16_t)(r.left + 34)};
            DessineImageId(&icone, (int16_t)(326 + o->etatFichier), true);
        }
        if (o->selectionne) {
            // Drawn after the black frame on the same rectangle, so the selection colour is the
            // one that remains visible.
            SetForeColor(kCouleurSelection);
            _FrameRect(&r);
        }
    }
    SetRGBForeColor(0, 0, 0);
}

// Selects one object and deselects the others; an index that matches none, such as -1, deselects
// them all. Redrawing is left to the caller.
void SelectionneObjetPage(PartitionHdl partition, int32_t i)
{
    const int32_t n = GetNbObjetsPage(partition);
    for (int32_t k = 0; k < n; k++)
        Objet(partition, k)->selectionne = k == i;
}

// An object shown on several pages has several items; the first in page order is returned. Both
// outputs are optional and stay untouched when nothing is found.
Boolean ChercheItemObjetPage(PartitionHdl partition, int32_t i, int16_t *page, int16_t *item)
{
    const int16_t n = GetNbPages(partition);
    for (int16_t p = 0; p < n; p++) {
        PageMiseEnPage *pg = GetPageMiseEnPage(partition, p);
        for (int16_t k = 0; k < GetNbElementsPage(pg); k++) {
            const ElementPageMep *e = GetElementPage(pg, k);
            if (e->genre == kElementObjetPage && GetIndexObjetItem(e) == i) {
                if (page)
                    *page = p;
                if (item)
                    *item = k;
                return true;
            }
        }
    }
    return false;
}

// The result adds up edge bits: 1 right, 2 bottom, 4 left, 8 top. The bottom right corner is 3,
// the top left 12, and 0 means inside. The point is not checked to lie in r; one outside also gets
// edge bits.
int16_t PartieObjetPage(const Rect *r, int16_t rotation, Point point)
{
    if (rotation != 0) {
        // Turns the point back about the centre so that it can be compared with the unrotated
        // rectangle. For a 100 by 40 box at the origin turned by 90, the point (50, 65) becomes
        // (95, 20), which is on the right edge.
        const double a = -rotation * M_PI / 180.0;
        const double ch = (r->left + r->right) / 2.0, cv = (r->top + r->bottom) / 2.0;
        const double dh = point.h - ch, dv = point.v - cv;
        point.h = (int16_t)lround(ch + dh * cos(a) - dv * sin(a));
        point.v = (int16_t)lround(cv + dh * sin(a) + dv * cos(a));
    }
    int16_t partie = 0;
    // Right is tested before left, and bottom before top, so on a very narrow object the right and
    // bottom edges win.
    if (r->right - point.h < kMargeBord)
        partie = 1;
    else if (point.h - r->left < kMargeBord)
        partie = 4;
    if (r->bottom - point.v < kMargeBord)
        partie = (int16_t)(partie + 2);
    else if (point.v - r->top < kMargeBord)
        partie = (int16_t)(partie + 8);
    return partie;
}

static const ElementPageMep *ItemAuPoint(PartitionHdl partition, Point point)
{
    const int16_t n = GetNbPages(partition);
    for (int16_t p = 0; p < n; p++) {
        PageMiseEnPage *pg = GetPageMiseEnPage(partition, p);
        // The last drawn lies on top: search from the end.
        for (int16_t k = (int16_t)(GetNbElementsPage(pg) - 1); k >= 0; k--) {
            const ElementPageMep *e = GetElementPage(pg, k);
            if (e->genre == kElementObjetPage && _PtInRect(point, &e->rectEcran))
                return e;
        }
    }
    return nullptr;
}

int32_t ChercheObjetPageAuPoint(SDoc *doc, Point point, int16_t *partie)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    const ElementPageMep *e = ItemAuPoint(partition, point);
    if (!e)
        return -1;
    // A hit also passes the found rectangle and rotation to SetCadreFocus, so this is more than a
    // query.
    SetCadreFocus(doc, &e->rectEcran, e->rotation);
    if (partie)
        *partie = PartieObjetPage(&e->rectEcran, e->rotation, point);
    return GetIndexObjetItem(e);
}

// Moves the edges named by the bits and leaves the opposite ones in place. A moving edge stops
// kCoteMinObjetPage away from its opposite, so dragging across the object does not turn the
// rectangle inside out.
void RedimensionneRectObjet(Rect *r, int16_t partie, int16_t dh, int16_t dv)
{
    if (partie & 1)
        r->right = Borne16(r->right + dh > r->left + kCoteMinObjetPage ? r->right + dh : r->left + kCoteMinObjetPage);
    if (partie & 4)
        r->left = Borne16(r->left + dh < r->right - kCoteMinObjetPage ? r->left + dh : r->right - kCoteMinObjetPage);
    if (partie & 2)
        r->bottom =
            Borne16(r->bottom + dv > r->top + kCoteMinObjetPage ? r->bottom + dv : r->top + kCoteMinObjetPage);
    if (partie & 8)
        r->top = Borne16(r->top + dv < r->bottom - kCoteMinObjetPage ? r->top + dv : r->bottom - kCoteMinObjetPage);
}

Boolean AdresseWebObjetPage(const char *texte, char *adresse, size_t taille)
{
    if (!texte || !adresse || taille == 0)
        return false;
    // Emptied first, so that the failures below leave the caller an empty string.
    adresse[0] = 0;
    const char *p = strstr(texte, "$W");
    if (!p)
        return false;
    p += 2;
    while (*p == ' ' || *p == '\t')
        p++;
    size_t n = 0;
    // The address ends at the first space or control character. The unsigned cast keeps bytes of
    // 128 and above in it, which a signed char would make negative and so end it.
    while (p[n] && (unsigned char)p[n] > ' ')
        n++;
    // An address that leaves no room for the closing zero is refused, as a shortened one would
    // lead elsewhere.
    if (n == 0 || n >= taille)
        return false;
    // Only addresses a browser opens as pages or mail: document text never
    // names a local file or another handler.
    static const char *const kSchemas[] = {"http://", "https://", "mailto:"};
    Boolean permis = false;
    for (const char *s : kSchemas)
        permis = permis || strncasecmp(p, s, strlen(s)) == 0;
    if (!permis)
        return false;
    memcpy(adresse, p, n);
    adresse[n] = 0;
    return true;
}

// The result tells ClicObjetPage that the click has been used up and must not start a drag.
Boolean OuvreAdresseObjetPage(const ObjetPage *objet)
{
    char adresse[1024];
    if (!objet || !AdresseWebObjetPage(TexteObjet(objet), adresse, sizeof adresse))
        return false;
    // Handed over as one argument of the opener, never through a shell.
    TeloOpenDocumentFromExtension(adresse, "");
    return true;
}

static void FinModification(SDoc *doc)
{
    SignaleDocumentModifie(doc, 0);
    SignaleVuesEtContenuAMettreAJour(doc);
    SignaleContenuAMettreAJour(doc, 1);
}

// Carries out one menu choice on object i; zero or less means nothing was chosen. Apart from item
// 1, which opens the dialogue straight away, the changes follow PrepareUndo so that the earlier
// state is recorded first.
void ActionContextuelleObjetPage(SDoc *doc, int32_t i, int16_t item)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    ObjetPage *o = Objet(partition, i);
    if (!o || item <= 0)
        return;
    if (item == 1) {
        DialogueObjetsPage(doc, i, false);
        FinModification(doc);
        return;
    }
    PrepareUndo(doc, kMasqueObjets, kActionObjetPage);
    o = Objet(partition, i);
    PageSetup setup;
    GetPageSetupDocument(doc, &setup);
    // An unset resolution counts as 72, which also avoids a division by zero in dixiemes.
    const int16_t resolution = setup.resolutionH > 0 ? setup.resolutionH : 72;
    Rect papierDoc;
    GetRectPapierDocument(doc, &papierDoc);
    // Paper units to tenths of a millimetre, the unit of stored rectangles: a width of 595 at
    // resolution 72 gives 2099.
    auto dixiemes = [&](int32_t v) { return (int32_t)(v * 100 / (resolution * kMmParPouce)); };
    const int16_t largeur = (int16_t)(o->rect.right - o->rect.left), hauteur = (int16_t)(o->rect.bottom - o->rect.top);
    switch (item) {
    case 3:
    case 4:
    case 5:
    case 6: {
        static const int16_t kRotations[] = {0, 90, 180, -90};
        // Items 3 to 6 pick 0, 90, 180 and -90. The kept picture was built for the old rotation,
        // so it is released below.
        o->rotation = kRotations[item - 3];
        LibereImageObjetPage(o);
        break;
    }
    case 8:
    case 10:
        // Left and right alignment store the same 0..width; the anchor bit alone decides which
        // edge of the paper it is measured from.
        o->rect.left = 0;
        o->rect.right = largeur;
        o->ancrage = item == 10 ? (o->ancrage | 2u) : (o->ancrage & ~2u);
        break;
    case 9: {
        const int32_t papier = dixiemes(papierDoc.right - papierDoc.left);
        // On paper 2099 wide, an object 500 wide goes to 799..1299. The anchor bit is cleared, as
        // the position counts from the left edge.
        o->rect.left = Borne16((papier - largeur) / 2);
        o->rect.right = Borne16(o->rect.left + largeur);
        o->ancrage &= ~2u;
        break;
    }
    case 11:
    case 13:
        o->rect.top = 0;
        o->rect.bottom = hauteur;
        o->ancrage = item == 13 ? (o->ancrage | 1u) : (o->ancrage & ~1u);
        break;
    case 12: {
        const int32_t papier = dixiemes(papierDoc.bottom - papierDoc.top);
        o->rect.top = Borne16((papier - hauteur) / 2);
        o->rect.bottom = Borne16(o->rect.top + hauteur);
        o->ancrage &= ~1u;
        break;
    }
    case 15:
        if (o->genre >= 2)
            DialogueObjetsPage(doc, i, false);
        else if (!ChoisitImageObjetPage(doc, i))
            AnnuleDerniereAction(doc);
        break;
    case 17: {
        const int32_t copie = DupliqueObjetPage(partition, i);
        if (copie >= 0)
            SelectionneObjetPage(partition, copie);
        break;
    }
    case 18:
        // The pointer o no longer stands for this object from here on, and nothing after the
        // switch reads it.
        SupprimeObjetPage(partition, i);
        break;
    default:
        break;
    }
    FinModification(doc);
}

// A right click goes to the menu. A left click deletes in edit mode 2, else opens the text's
// address, else drags the object until the button is released.
void ClicObjetPage(SDoc *doc, Point point, const ElementPageMep *item, void *donneesClic)
{
    (void)donneesClic;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!item || item->genre != kElementObjetPage)
        return;
    const int32_t i = GetIndexObjetItem(item);
    ObjetPage *o = Objet(partition, i);
    if (!o)
        return;
    if (BoutonDroit()) {
        const int16_t choix = o->genre < 2 ? ChoixClicContextuelTexte(kMenuObjetPage) : ChoixClicContextuel(true);
        ActionContextuelleObjetPage(doc, i, choix);
        return;
    }
    PrepareUndo(doc, kMasqueObjets, kActionObjetPage);
    o = Objet(partition, i);
    if (GetModeEditionCourant() == 2) {
        SupprimeObjetPage(partition, i);
        SignaleVuesEtContenuAMettreAJour(doc);
        SignaleMiseEnPagePerimee(doc);
        SignaleContenuARedessiner(doc, 1);
        SignaleDocumentModifie(doc, 0);
        return;
    }
    const int16_t partie = PartieObjetPage(&item->rectEcran, item->rotation, point);
    const Boolean verrouille = o->drapeauB != 0;
    // The address is tried first, so a locked object still opens it; the lock only prevents moving
    // and resizing.
    if (OuvreAdresseObjetPage(o) || verrouille) {
        SignaleDocumentModifie(doc, 0);
        return;
    }
    // Follow the mouse: a move inside, a resize on an edge or corner.
    const double echelle = ConvertitCoordObjetPage(partition, 1000) / 1000.0;
    const Rect depart = o->rect;
    Point precedent = point;
    while (BoutonEncoreEnfonce()) {
        Point souris;
        GetMouse(&souris);
        if (souris.h == precedent.h && souris.v == precedent.v)
            continue;
        precedent = souris;
        const int16_t dh = (int16_t)((souris.h - point.h) / (echelle > 0 ? echelle : 1));
        const int16_t dv = (int16_t)((souris.v - point.v) / (echelle > 0 ? echelle : 1));
        // Fetched on each pass, as the refresh signalled at the end of the last one may have
        // changed the array; the drag stops if the object has gone.
        o = Objet(partition, i);
        if (!o)
            break;
        // Each pass starts from the rectangle at the click and the total travel, so rounding does
        // not add up and an edge held at the minimum size follows the mouse again on the way back.
        Rect r = depart;
        // Stored coordinates of an anchored side run from the opposite
        // edge: travel and edges are mirrored there.
        const int16_t sh = (o->ancrage & 2) ? (int16_t)-dh : dh, sv = (o->ancrage & 1) ? (int16_t)-dv : dv;
        if (partie == 0) {
            _OffsetRect(&r, sh, sv);
        } else {
            int16_t p = partie;
            if (o->ancrage & 2)
                p = (int16_t)((p & ~5) | ((p & 1) << 2) | ((p & 4) >> 2));
            if (o->ancrage & 1)
                p = (int16_t)((p & ~10) | ((p & 2) << 2) | ((p & 8) >> 2));
            RedimensionneRectObjet(&r, p, sh, sv);
        }
        o->rect = r;
        SignaleVuesEtContenuAMettreAJour(doc);
    }
    SignaleDocumentModifie(doc, 0);
}

// ---------------------------------------------------------------------------
// Creation at a click

enum {
    kMasqueAnnulationObjets = 0x8000,
    kActionCreeObjetPage = 219,
    kCoteObjetClic = 200, // tenths of a millimetre
    kModeObjetSouris = 3
};
static const double kPouceEnDixiemesMm = 0.39370078740157477; // inch per centimetre

// Same conversion as dixiemes above, with echelle as units per inch: position 100 at 72 gives 352.
static int16_t DixiemesDeMm(int32_t position, double echelle)
{
    const double v = (double)position * 100.0 / (echelle * kPouceEnDixiemesMm);
    // The ceiling is 32567, leaving room for the caller to add kCoteObjetClic without overflowing
    // 16 bits.
    if (v >= INT16_MAX - kCoteObjetClic)
        return INT16_MAX - kCoteObjetClic;
    if (v <= INT16_MIN)
        return INT16_MIN;
    return (int16_t)v;
}

// Adds a square object at the click and opens its dialogue. The result is the genre the object
// ends up with, which the dialogue may have changed, or the genre passed in when nothing was
// created.
uint32_t CreeObjetPageAuClic(SDoc *doc, uint32_t genre, LongPoint point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return genre;
    const float echelle = GetEchelleAffichage(partition);
    auto borne = [](int32_t v) { return (int16_t)(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v); };
    // Point holds v before h. Clamping beats a plain cast here, since a far coordinate would wrap
    // round to a place inside the window.
    const Point clic = {borne(point.v), borne(point.h)};
    ResultatObjetPage objet;
    if (!ObjetSousSouris(doc, clic, &objet, kModeObjetSouris) || objet.page >= (uint16_t)GetNbPages(partition))
        return genre;
    Point surPage;
    PointFenetreVersPointPage(doc, (int16_t)objet.page, clic, &surPage);
    // Comes after the tests, so a click off the pages leaves no undo step; if the object cannot be
    // added, the step is dropped again.
    PrepareUndo(doc, kMasqueAnnulationObjets, kActionCreeObjetPage);
    const int32_t i = AjouteObjetPage(doc, genre);
    if (i < 0) {
        OublieDerniereUnit(doc);
        return genre;
    }
    // Scales of 1 and below count as 1, so DixiemesDeMm has no zero divisor.
    const double s = echelle > 1.0f ? (double)echelle : 1.0;
    ObjetPage *o = Objet(partition, i);
    o->rect.left = DixiemesDeMm(surPage.h, s);
    o->rect.right = (int16_t)(o->rect.left + kCoteObjetClic);
    o->rect.top = DixiemesDeMm(surPage.v, s);
    o->rect.bottom = (int16_t)(o->rect.top + kCoteObjetClic);
    o->numeroPage = objet.page;
    o->vue = GetNbVues(doc) > 0 ? GetVueNouvelObjetPage(doc) : 0;
    uint32_t resultat = genre;
    if (DialogueObjetsPage(doc, i, true)) {
        // The index is checked again because the object list may have become shorter while the
        // dialogue was open.
        if (i < GetNbObjetsPage(partition))
            resultat = Objet(partition, i)->genre;
    } else {
        AnnuleDerniereAction(doc);
        SupprimeObjetPage(partition, i);
    }
    SignaleVuesEtContenuAMettreAJour(doc);
    SignaleDocumentModifie(doc, 0);
    return resultat;
}
