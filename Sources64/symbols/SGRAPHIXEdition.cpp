// Editing graphic objects. The clipboard flavour holds a count, a magic
// word and the write version, then per object its visible-staff distance
// from the reference staff, its stored record with times made relative to
// the reference time, and its selected byte.
#include "SGRAPHIXEdition.h"
#include "ColorManager.h"
#include "BreGeometriePortee.h"
#include "BreDragObjets.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreMemoire.h"
#include "BreScrap.h"
#include "Memory.h"
#include "Portees.h"
#include "Scrap.h"
#include "Shapes.h"
#include "SGRAPHIX.h"
#include "SGRAPHIXDessin.h"
#include "FichiersImages.h"
#include "BreStyleObjetGraphique.h"
#include "SPOSITIO.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SSELECT.h"
#include "SRESOLUT.h"
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "BreLongRect.h"
#include "BreSouris.h"

#include <cstring>

// Turns clicks, menu choices and clipboard data into changes on the graphic objects of a staff,
// each addressed by its staff handle and index. TesteClicGraphique finds the object and handle
// under the mouse, and ClicGraphique then drags it, edits it or creates a new one. Rectangles
// reach an object through StockeRect, which turns them into its stored anchor. Two states are
// shared: sModele, the template that new objects start from and that edits refresh, and sScrap,
// the clipboard reader, which must be opened before LitGraphiqueScrap is called. Where undo is
// prepared here, it comes before the first change.
static const OSType kTagModele = TELO_FOURCC('T', '1', '4', '6');
static const OSType kTagScrapEcrit = TELO_FOURCC('T', '1', '4', '2');
static const OSType kTagScrapLu = TELO_FOURCC('T', '1', '4', '3');

// The minimum is applied to edited objects only and the two maxima to new ones only, so an edit
// may grow an object past 200 x 100.
enum { kTailleMinEdite = 8, kLargeurMaxNouveau = 200, kHauteurMaxNouveau = 100 };
// The staff's drawn-layer byte that shows its graphic objects.
enum { kCoucheGraphiques = 4 };

// A null partition or an index outside 0..nbPortees - 1 gives null, so callers can pass an
// unchecked index and test the result.
static PorteeHdl PorteeIndex(PartitionHdl partition, int16_t i)
{
    if (!partition || i < 0 || i >= (*partition)->nbPortees)
        return nullptr;
    return (*partition)->portees[i];
}

static PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

// ---------------------------------------------------------------------------
// Selection

void SetEtatSelectGraphiqueSansControle(PorteeHdl portee, int16_t i, uint8_t etat)
{
    ObjetGraphique *o = GetGraphique(portee, i);
    if (o)
        o->selectionne = etat;
}

// Same effect as the variant above, but a bad index is reported through Collapse instead of being
// ignored.
void SetEtatSelectGraphique(PorteeHdl portee, int16_t i, uint8_t etat)
{
    ObjetGraphique *o = GetGraphique(portee, i);
    if (!o) {
        Collapse("SetEtatSelectGraphique: hors borne");
        return;
    }
    o->selectionne = etat;
}

// A negative top or an empty span means there is no time selection. The partition is dereferenced
// untested, so callers must pass a real one.
static Boolean SelectionTempsActive(PartitionHdl partition)
{
    const LongRect &s = (*partition)->selection;
    return s.top >= 0 && s.right > s.left;
}

// Finds the staff by comparing handles along the partition's table; -1 when it has no partition or
// is not listed there.
static int16_t IndexPortee(PorteeHdl portee)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition)
        return -1;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        if ((*partition)->portees[k] == portee)
            return k;
    return -1;
}

// Whether the object overlaps the active time selection on its staff.
static Boolean DansSelectionTemps(PartitionHdl partition, int16_t indexPortee, PorteeHdl portee,
                                  const ObjetGraphique *o)
{
    const LongRect &s = (*partition)->selection;
    // The bottom of the selection is inclusive here: a staff whose index equals it still counts.
    if (indexPortee < s.top || indexPortee > s.bottom)
        return false;
    int32_t debut, fin;
    GetTempsGraphique(portee, o, &debut, &fin);
    // Both ends are inclusive. With a selection of 100..200, objects at 200..300 and 50..100
    // count, while 201..300 and 50..99 do not.
    return (debut >= s.left && debut <= s.right) || (debut < s.left && fin >= s.left);
}

// Combines the object's own flag with the time selection, unlike GraphiqueCompteSelectionne, where
// one replaces the other. A missing object gives 0 and the state 0xFFFF.
Boolean GetEtatSelectGraphique(PorteeHdl portee, int16_t i, uint8_t *selectionne, uint16_t *etat)
{
    const ObjetGraphique *o = GetGraphique(portee, i);
    if (!o) {
        *selectionne = 0;
        *etat = 0xFFFF;
        return false;
    }
    *etat = (uint16_t)o->etatCache;
    *selectionne = 0;
    PartitionHdl partition = PartitionDe(portee);
    // An object whose etatCache is 1 is reported as not selected even when its flag is set. The
    // time selection is consulted only for an unflagged object, and only when wider than one unit:
    // 100..102 serves, 100..101 does not.
    if (o->selectionne)
        *selectionne = o->etatCache != 1;
    else if (partition && SelectionTempsActive(partition) && (*partition)->selection.right > (*partition)->selection.left + 1 &&
             DansSelectionTemps(partition, IndexPortee(portee), portee, o))
        *selectionne = o->etatCache != 1;
    return true;
}

// An active time selection overrides the objects' own flags: a flagged object outside it does not
// count, and an unflagged one inside it does. Delete, recolour and copy all go through this test,
// so they agree on what is selected.
Boolean GraphiqueCompteSelectionne(PartitionHdl partition, int16_t indexPortee, int16_t i)
{
    PorteeHdl portee = PorteeIndex(partition, indexPortee);
    const ObjetGraphique *o = GetGraphique(portee, i);
    if (!o)
        return false;
    if (SelectionTempsActive(partition))
        return DansSelectionTemps(partition, indexPortee, portee, o);
    return o->selectionne != 0;
}

Boolean ExisteGraphiqueSelectionne(PartitionHdl partition)
{
    if (!partition || (*partition)->nbPortees < 1)
        return false;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++)
        for (int16_t i = 0; i < GetNbGraphiques(PorteeIndex(partition, p)); i++)
            if (GraphiqueCompteSelectionne(partition, p, i))
                return true;
    return false;
}

// Grows the caller's rectangle to cover the flagged objects, so it may already hold the extent of
// something else. Only the objects' own flags are read here, not the time selection.
void GetRectSelectionGraphiques(PartitionHdl partition, LongRect *rect)
{
    if (!partition || !rect)
        return;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        for (int16_t i = 0; i < GetNbGraphiques(portee); i++) {
            const ObjetGraphique *o = GetGraphique(portee, i);
            if (!o->selectionne)
                continue;
            int32_t debut, fin;
            GetTempsGraphique(portee, o, &debut, &fin);
            // Times run across and staff indices run down. Ending at p + 1 gives a single staff a
            // height of one, so the emptiness test below does not discard it.
            const LongRect r = {debut, fin, p, p + 1};
            // A rectangle without width or height holds nothing yet, so it is replaced; merging
            // with it would stretch the result to its meaningless corner.
            if (rect->right <= rect->left || rect->bottom <= rect->top) {
                *rect = r;
                continue;
            }
            if (r.left < rect->left)
                rect->left = r.left;
            if (r.top < rect->top)
                rect->top = r.top;
            if (r.right > rect->right)
                rect->right = r.right;
            if (r.bottom > rect->bottom)
                rect->bottom = r.bottom;
        }
    }
}

// Collects the object's window rectangles and invalidates them; nothing happens when the
// partition's document has no pane. The index must still designate the object, so a deletion has
// to call this first.
static void InvalideGraphiqueDocument(PorteeHdl portee, int16_t i)
{
    PartitionHdl partition = PartitionDe(portee);
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    if (!doc)
        return;
    Handle liste = NewListeHandles();
    if (!liste)
        return;
    RectsFenetreGraphique(doc, portee, i, true, liste);
    InvalideListeHandles(doc, liste);
    DisposeHandleMem(liste);
}

int32_t SupprimeGraphiquesSelection(PartitionHdl partition)
{
    if (!partition)
        return 1;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        // The header does not advance i: after a removal the next object is expected at the same
        // index, and stepping on would skip it. With objects 0 and 1 both selected, both are
        // removed at i = 0.
        for (int16_t i = 0; i < GetNbGraphiques(portee);) {
            if (!GraphiqueCompteSelectionne(partition, p, i)) {
                i++;
                continue;
            }
            // Must precede the removal, since afterwards i designates another object or none.
            InvalideGraphiqueDocument(portee, i);
            SupprimeGraphique(portee, i);
        }
    }
    return 1;
}

void SetCouleurGraphiquesSelection(PartitionHdl partition, int16_t couleur)
{
    if (!partition)
        return;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        for (int16_t i = 0; i < GetNbGraphiques(portee); i++)
            if (GraphiqueCompteSelectionne(partition, p, i)) {
                GetGraphique(portee, i)->couleur = couleur;
                InvalideGraphiqueDocument(portee, i);
            }
    }
}

// ---------------------------------------------------------------------------
// Rectangles

void GetRectGraphiqueAncre(PorteeHdl portee, int16_t i, LongRect *rect)
{
    const ObjetGraphique *p = GetGraphique(portee, i);
    if (!p || !rect)
        return;
    // Works on a copy, so no pointer into the staff's objects has to stay valid across the calls
    // below. When the object is missing, rect is left untouched.
    const ObjetGraphique o = *p;
    const AncreObjet ancre = AncreGraphique(&o);
    CalculeRectAncre(portee, &ancre, o.ancreX, o.decalageDebut, o.decalageFin, rect);
}

// Returns 1 even when the object is missing, in which case rect keeps its former content; the
// first argument is ignored.
int32_t GetRectGraphique(void *, PorteeHdl portee, int16_t i, LongRect *rect)
{
    GetRectGraphiqueAncre(portee, i, rect);
    return 1;
}

// Writes a rectangle back as anchor values. A resize derives a new anchor from the rectangle,
// while a move shifts the existing one. The work is done on a copy, and the object is looked up
// again for the final store instead of reusing the first pointer.
static void StockeRect(PorteeHdl portee, int16_t i, const LongRect *rect, Boolean redimensionne)
{
    ObjetGraphique *p = GetGraphique(portee, i);
    if (!p || !rect)
        return;
    ObjetGraphique o = *p;
    AncreObjet ancre = AncreGraphique(&o);
    // Seeded with the present offsets, so that one the anchor calculation leaves alone is stored
    // back unchanged.
    int16_t decalages[2] = {o.decalageDebut, o.decalageFin};
    if (redimensionne)
        CalculeAncreDeRect(portee, rect, o.ancreX, &ancre, &decalages[0], &decalages[1]);
    else
        DeplaceAncre(portee, rect, o.ancreX, &ancre, &decalages[0], &decalages[1]);
    o.debut = ancre.debut;
    o.fin = ancre.fin;
    o.haut = ancre.haut;
    o.bas = ancre.bas;
    o.decalageDebut = decalages[0];
    o.decalageFin = decalages[1];
    *GetGraphique(portee, i) = o;
}

void SetRectGraphique(PorteeHdl portee, int16_t i, const LongRect *rect) { StockeRect(portee, i, rect, true); }
void DeplaceRectGraphique(PorteeHdl portee, int16_t i, const LongRect *rect) { StockeRect(portee, i, rect, false); }

static void ActualiseModele(const ObjetGraphique *o)
{
    ObjetGraphique *m = GetModeleGraphique();
    if (!m || !o)
        return;
    *m = *o;
    // The template must not share the object's data or cache: they belong to the object on the
    // staff, and would dangle here once it is deleted.
    m->donnees = nullptr;
    m->cache = nullptr;
}

// Returns the object's index on the staff where it ends up, or -1 when the source has no such
// object. If the target cannot take it, the object stays on the source staff with its old
// rectangle and i is returned.
int16_t DeplaceGraphiquePortee(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect, Boolean redimensionne)
{
    if (!GetGraphique(source, i))
        return -1;
    int16_t j = i;
    if (cible && cible != source) {
        ObjetGraphique copie;
        // The source is removed only once its copy is in the target, so a failed insertion loses
        // nothing. A successful insertion hands the copy's data to the target; after a failure the
        // copy still owns them and must release them.
        CopieGraphique(GetGraphique(source, i), &copie);
        j = AjouteGraphique(cible, &copie);
        if (j < 0) {
            LibereDonneesGraphique(&copie);
            return i;
        }
        SupprimeGraphique(source, i);
    } else {
        cible = source;
    }
    StockeRect(cible, j, rect, redimensionne);
    ActualiseModele(GetGraphique(cible, j));
    return j;
}

// ---------------------------------------------------------------------------
// New and edited objects

static ObjetGraphique **sModele;

// Allocated zeroed on first use, with ancreX set so that new objects start anchored by position.
// Null when memory is short, and the next call tries again.
ObjetGraphique *GetModeleGraphique(void)
{
    if (!sModele) {
        sModele = (ObjetGraphique **)NewHandleMemClear(sizeof(ObjetGraphique), kTagModele);
        if (!sModele)
            return nullptr;
        (*sModele)->ancreX = 1;
    }
    return *sModele;
}

// Scales are percentages. Width and height are capped separately, so the proportions can change:
// 300 x 50 at 100 percent gives 200 x 50.
void TailleNouveauGraphique(int32_t largeur, int32_t hauteur, int32_t echelleX, int32_t echelleY, int32_t *w,
                            int32_t *h)
{
    *w = (int32_t)(0.01 * largeur * echelleX);
    *h = (int32_t)(0.01 * hauteur * echelleY);
    if (*w > kLargeurMaxNouveau)
        *w = kLargeurMaxNouveau;
    if (*h > kHauteurMaxNouveau)
        *h = kHauteurMaxNouveau;
}

// The counterpart for existing objects has a floor and no cap, so an object cannot be edited down
// to something too small to grab: 100 wide at 4 percent gives 4, raised to 8.
void TailleGraphiqueEdite(int32_t largeur, int32_t hauteur, int32_t echelleX, int32_t echelleY, int32_t *w, int32_t *h)
{
    *w = (int32_t)(0.01 * largeur * echelleX);
    *h = (int32_t)(0.01 * hauteur * echelleY);
    if (*w < kTailleMinEdite)
        *w = kTailleMinEdite;
    if (*h < kTailleMinEdite)
        *h = kTailleMinEdite;
}

// Places a copy of the model with its left edge at x and its middle at y, and returns its index,
// or -1. The copy carries the model's data pointer: on success the staff holds those data and the
// caller must not free them, while on -1 they still belong to the caller.
int16_t CreeGraphiquePoint(PorteeHdl portee, const ObjetGraphique *modele, int32_t x, int32_t y, int32_t echelleX,
                           int32_t echelleY)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!portee || !modele)
        return -1;
    ObjetGraphique o = *modele;
    // Cleared before measuring, so that the caller's cached image is neither used nor touched
    // through this copy.
    o.cache = nullptr;
    Rect naturel;
    GetTailleGraphique(&o, &naturel);
    o.cache = nullptr; // a decoded copy belongs to the model's caller
    int32_t w, h;
    TailleNouveauGraphique(naturel.right - naturel.left, naturel.bottom - naturel.top, echelleX, echelleY, &w, &h);
    // Position anchors are stored in 32nds of an unscaled unit: xi = 10 and w = 50 give 320 and
    // 1920. A time anchor instead takes the times found at x and at a quarter of the scaled width
    // further right.
    if (o.ancreX) {
        const int32_t xi = EchelleTaillePorteeInverse(partition, x);
        o.debut = xi * 32;
        o.fin = (xi + w) * 32;
    } else {
        o.debut = PositionXVersTemps(partition, x);
        o.fin = PositionXVersTemps(partition, x + EchelleTaillePortee(partition, w) / 4);
    }
    const int32_t marge = (*portee)->decalageHaut;
    int32_t haut = EchelleTaillePorteeInverse(partition, y - (*portee)->origineVerticale - EchelleTaillePortee(partition, h) / 2);
    // Keeps the object within the staff's area, from -marge to hauteur - marge. With marge 20,
    // hauteur 100 and h 30, haut stays in -20..50. The lower bound is applied last and wins for an
    // object taller than the staff: h = 120 gives haut = -40.
    if (haut < -marge)
        haut = -marge;
    if (haut > (int32_t)(*portee)->hauteur - marge - h)
        haut = (int32_t)(*portee)->hauteur - marge - h;
    o.haut = haut;
    o.bas = haut + h;
    o.etatCache = 0;
    o.selectionne = 1;
    return AjouteGraphique(portee, &o);
}

// One step of a handle drag. Rectangle, offsets and curve are computed from the values saved in d,
// not from the previous step, so rounding does not build up. The object's offsets, hook and curve
// are written directly, but the rectangle is only returned for the caller to store.
void PasDragPoignee(PartitionHdl partition, DragPoignee *d, ObjetGraphique *o, LongPoint p, Point q, LongRect *rect)
{
    LongRect r = d->r0;
    switch (d->poignee) {
    case 0:
        r.left += p.h - d->p0.h;
        o->decalagesY[0] = (int16_t)(d->decalagesY[0] + EchelleTaillePorteeInverse(partition, p.v - d->p0.v));
        break;
    case 1:
        r.right += p.h - d->p0.h;
        o->decalagesY[1] = (int16_t)(d->decalagesY[1] + EchelleTaillePorteeInverse(partition, p.v - d->p0.v));
        break;
    // The hook length is the straight distance from the click to the mouse in window points: a
    // move of 3 across and 4 down gives 5. Zero is raised to 1, so the hook never gets a zero
    // length from a drag.
    case 2: {
        const double dh = q.h - d->clic.h, dv = q.v - d->clic.v;
        int32_t l = (int32_t)__builtin_sqrt(dh * dh + dv * dv);
        o->longueurCrochet = (int16_t)(l == 0 ? 1 : l);
        break;
    }
    case 4:
        // Subtracting click minus mouse adds the movement: dragging right or down increases the
        // stored curve offset.
        o->courbe[0] = (int16_t)(d->courbe[0] - EchelleResolutionInverse(d->clic.h - q.h));
        o->courbe[1] = (int16_t)(d->courbe[1] - EchelleResolutionInverse(d->clic.v - q.v));
        break;
    default:
        break;
    }
    // The dragged end has crossed the other one. Ends and vertical offsets are swapped, the drag
    // continues with the opposite handle, and its starting values are reset to this step;
    // otherwise the next step would add the same movement again. From 100..200, moving the start
    // by 120 gives 220..200, stored as 200..220 with handle 1 now held.
    if (r.right < r.left) {
        const int32_t t = r.left;
        r.left = r.right;
        r.right = t;
        const int16_t y = o->decalagesY[0];
        o->decalagesY[0] = o->decalagesY[1];
        o->decalagesY[1] = y;
        d->decalagesY[0] = o->decalagesY[0];
        d->decalagesY[1] = o->decalagesY[1];
        if (d->poignee == 0)
            d->poignee = 1;
        else if (d->poignee == 1)
            d->poignee = 0;
        d->p0 = p;
        d->r0 = r;
    }
    // No handle changes top or bottom, so this only straightens a starting rectangle that was
    // already upside down.
    if (r.bottom < r.top) {
        const int32_t t = r.top;
        r.top = r.bottom;
        r.bottom = t;
    }
    *rect = r;
}

// ---------------------------------------------------------------------------
// Clipboard

static void DecaleTempsObjet(PartitionHdl partition, ObjetGraphique *o, int32_t delta, Boolean versTemps)
{
    // x-anchored objects travel as times and come back as positions.
    if (o->ancreX && versTemps) {
        // Brings the stored 32nds to a scaled position, then to the time found there.
        o->debut = PositionXVersTemps(partition, EchelleTaillePortee(partition, o->debut) / 32);
        o->fin = PositionXVersTemps(partition, EchelleTaillePortee(partition, o->fin) / 32);
    }
    // The shift is always made in times: after the conversion when copying and before the
    // conversion back when pasting. A time-anchored object at 960 copied with reference 480
    // travels as 480, and pasted at 1920 lands at 2400.
    o->debut += delta;
    o->fin += delta;
    if (o->ancreX && !versTemps) {
        o->debut = EchelleTaillePorteeInverse(partition, TempsVersPositionX(partition, (uint32_t)o->debut)) * 32;
        o->fin = EchelleTaillePorteeInverse(partition, TempsVersPositionX(partition, (uint32_t)o->fin)) * 32;
    }
}

int32_t CopieGraphiquesSelection(PartitionHdl partition)
{
    if (!partition)
        return 1;
    int16_t reference = 0;
    int32_t tReference = 0;
    // The reference staff and time are what the records are made relative to, so they must be
    // known before the first one is written.
    GetPositionCollageObjet(partition, &reference, &tReference);
    Handle h = OuvreEcritureScrapComptee(kMagicScrapGraphiques, kTagScrapEcrit);
    if (!h)
        return 1;
    // The number of records is known only after the loop, so it is handed over when the writing is
    // closed.
    int32_t n = 0;
    const Boolean tempsActif = SelectionTempsActive(partition);
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        for (int16_t i = 0; i < GetNbGraphiques(portee); i++) {
            if (!GraphiqueCompteSelectionne(partition, p, i))
                continue;
            // A time selection one unit wide counts as active for GraphiqueCompteSelectionne, but
            // nothing is copied from it.
            if (tempsActif && (*partition)->selection.right <= (*partition)->selection.left + 1)
                continue;
            // A plain copy whose times can be altered freely. Its data still belong to the object
            // on the staff, so they are not released here.
            ObjetGraphique o = *GetGraphique(portee, i);
            DecaleTempsObjet(partition, &o, -tReference, true);
            // Staff distance, record and selected byte must keep this order, which
            // LitGraphiqueScrap reads back. A staff above the reference is written with distance
            // 0.
            WriteShort(p < reference ? 0 : CompteePorteesVisibles(partition, reference, p));
            EcritObjetGraphique(&o);
            WriteCar(o.selectionne);
            n++;
        }
    }
    // Beside the flavours the copy command put there already.
    FermeEcritureScrapComptee(h, (uint32_t)n, kTypeScrapGraphiques);
    return 1;
}

// There is a single reader, so one reading goes on at a time. LitGraphiqueScrap closes it itself
// when the announced records run out or the data end early.
static LectureScrapComptee sScrap;

void FermeScrapGraphiques(void) { FermeLectureScrapComptee(&sScrap); }

int32_t GetNbGraphiquesScrap(void) { return sScrap.annonces; }

int32_t OuvreScrapGraphiques(void)
{
    return OuvreLectureScrapComptee(&sScrap, kTypeScrapGraphiques, kMagicScrapGraphiques, kTagScrapLu);
}

// Reads the next record and returns false at the end or on truncated data. On success the caller
// owns the object's data.
Boolean LitGraphiqueScrap(int16_t *porteeRelative, ObjetGraphique *objet)
{
    if (!sScrap.ouvert || sScrap.lus >= sScrap.annonces) {
        FermeScrapGraphiques();
        return false;
    }
    sScrap.lus++;
    // Cleared first, so that a failed read leaves no stale pointers in the caller's object.
    memset(objet, 0, sizeof *objet);
    *porteeRelative = (int16_t)LitI16();
    ObjetGraphique o;
    memset(&o, 0, sizeof o);
    LitObjetGraphique(&o);
    const uint8_t selectionne = (uint8_t)LitU8();
    // Checked once after the last field. A record cut short may already have loaded data, which
    // are released before the reading is abandoned.
    if (DonneesEpuisees()) {
        LibereDonneesGraphique(&o);
        FermeScrapGraphiques();
        return false;
    }
    o.selectionne = selectionne;
    *objet = o;
    return true;
}

// The paste of graphic objects: moved by the insertion time, each redrawn;
// one that finds no staff or no room gives its data back.
static Boolean LitGraphiqueColle(int16_t *porteeRelative, void *objet)
{
    return LitGraphiqueScrap(porteeRelative, (ObjetGraphique *)objet);
}

// Shifts the object in place by the insertion time, then inserts it. Converting back to positions
// here uses the layout of the partition that receives it.
static int16_t AttacheGraphique(PartitionHdl partition, PorteeHdl portee, void *objet, uint32_t t)
{
    ObjetGraphique *o = (ObjetGraphique *)objet;
    DecaleTempsObjet(partition, o, (int32_t)t, false);
    return AjouteGraphique(portee, o);
}

static void RedessineGraphique(PartitionHdl partition, PorteeHdl portee, int16_t i)
{
    if (SDoc *doc = DocumentPane((*partition)->document)) {
        InvalideMiseEnPageFenetre(doc);
        InvalideGraphiqueDocument(portee, i);
    }
}

static void LibereGraphiqueColle(void *objet) { LibereDonneesGraphique((ObjetGraphique *)objet); }

static_assert(sizeof(ObjetGraphique) <= kTailleMaxObjetColle, "a graphic object fits the paste's record");
// Positional initialisers: their order must follow the fields of GenreObjetColle.
static const GenreObjetColle kCollageGraphiques = {sizeof(ObjetGraphique), OuvreScrapGraphiques,
                                                   LitGraphiqueColle, FermeScrapGraphiques, AttacheGraphique,
                                                   RedessineGraphique, LibereGraphiqueColle, nullptr, false};

int32_t ColleGraphiques(PartitionHdl partition) { return ColleObjetsAttaches(partition, &kCollageGraphiques); }

// ---------------------------------------------------------------------------
// Hit test and select all

void CadreRectGraphique(const Rect *rect, void *)
{
    if (rect)
        _FrameRect(rect);
}

// Returns the first object, in index order, with a window rectangle under the point, or -1. It is
// more than a test: with a document it also sets the focus frame to what was hit. poignee stays
// 0xFFFF and partie 0 when no handle or edge applies.
int16_t TesteClicGraphique(SDoc *doc, PorteeHdl portee, Point point, LongPoint position, uint16_t *poignee,
                           uint32_t *partie)
{
    *poignee = 0xFFFF;
    *partie = 0;
    // A hidden staff or a hidden graphic layer cannot be hit.
    if (!portee || !(*portee)->visible || !(*portee)->couchesDessinees[kCoucheGraphiques])
        return -1;
    for (int16_t i = 0; i < GetNbGraphiques(portee); i++) {
        Handle liste = NewListeHandles();
        if (!liste)
            return -1;
        RectsFenetreGraphique(doc, portee, i, true, liste);
        Boolean touche = false;
        for (int32_t k = 0; k < GetNbListeHandles(liste) && !touche; k++)
            touche = _PtInRect(point, GetElementListeHandles(liste, k));
        if (!touche) {
            DisposeHandleMem(liste);
            continue;
        }
        const ObjetGraphique o = *GetGraphique(portee, i);
        if (EstLigneGraphique(&o)) {
            // The handles are laid on the rectangles already collected. Missing ones are empty and
            // skipped, and where several overlap the lowest index wins.
            Handle poignees = CalculePoigneesGraphique(doc, portee, i, liste);
            for (int32_t k = 0; k < GetNbListeHandles(poignees); k++) {
                const Rect *p = GetElementListeHandles(poignees, k);
                if (*poignee == 0xFFFF && p->right > p->left && _PtInRect(point, p))
                    *poignee = (uint16_t)k;
            }
            // Appends the handles to the object's rectangles, so that the focus frame shows both.
            HandAndHandMem(poignees, liste);
            DisposeHandleMem(poignees);
            if (doc)
                SetCadreFocusListe(doc, liste, CadreRectGraphique, &o, sizeof o);
        } else {
            LongRect r;
            GetRectGraphiqueAncre(portee, i, &r);
            // The window rectangles have already settled the hit; this second test, in document
            // positions, only decides the frame and partie. Bit 128 of partie marks a
            // position-anchored object, and DragGraphiques keeps only the low four bits.
            if (position.h >= r.left && position.h <= r.right && position.v >= r.top && position.v <= r.bottom) {
                if (doc)
                    SetCadreFocusObjet(doc, &r, nullptr, nullptr, 0, 0);
                *partie = TesteBordsRect(position, &r, 0, 3) | (o.ancreX ? 128u : 0u);
            }
        }
        DisposeHandleMem(liste);
        return i;
    }
    return -1;
}

void SelectionneGraphiques(SDoc *doc, Boolean selectionne, Boolean dansSelection)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    const LongRect &s = (*partition)->selection;
    // The restriction applies only with a time selection wider than one unit; without one, the
    // request covers the objects of every visible staff showing its graphic layer.
    const Boolean dans = dansSelection && s.top >= 0 && s.right > s.left + 1;
    if (selectionne)
        SetEtatSelectionAffiche(doc, 0);
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        if (!(*portee)->visible || !(*portee)->couchesDessinees[kCoucheGraphiques])
            continue;
        for (int16_t i = 0; i < GetNbGraphiques(portee); i++) {
            if (dans && !DansSelectionTemps(partition, p, portee, GetGraphique(portee, i)))
                continue;
            ObjetGraphique *o = GetGraphique(portee, i);
            // Flags are compared as yes or no, since any non-zero byte means selected, and only
            // objects that really change are redrawn.
            if ((o->selectionne != 0) == (selectionne != 0))
                continue;
            o->selectionne = selectionne ? 1 : 0;
            InvalideGraphique(doc, portee, i);
        }
    }
}

// ---------------------------------------------------------------------------
// Clicks, handle drags and rotation

enum {
    kActionCreeGraphique = 213,
    kActionModifieGraphique = 214,
    kActionSupprimeGraphique = 215,
    kActionPoigneeGraphique = 73,
    kListeCouchesGraphiques = 1154,
    kChoixProprietes = 1,
    kCouleurIndicateurAttache = 225
};

void DessineIndicateurAttache(PorteeHdl portee, const LongRect *rect)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    if (!rect || !doc)
        return;
    // From the object's top-left straight to the top of the staff it is
    // attached to, dashed, ending in a dot on the staff.
    Point debut, fin;
    PositionPorteeVersPointFenetre(doc, portee, LongPoint{rect->left, rect->top}, &debut, nullptr);
    // Same horizontal position as the start, so only the height differs: the line drops or rises
    // to the staff's origin.
    PositionPorteeVersPointFenetre(doc, portee, LongPoint{rect->left, (*portee)->origineVerticale}, &fin, nullptr);
    RGBColor avant, couleur;
    // The port's colour is saved here and put back at the end, so later drawing is not tinted.
    GetForeColor(&avant);
    CvtIndexEnRGB(kCouleurIndicateurAttache, &couleur);
    RGBForeColor(&couleur);
    DessineLigneTiretee((float)debut.h, (float)debut.v, (float)fin.h, (float)fin.v, 6.0f, 0.5f, 2.0f);
    // An 8 x 8 box centred on the end point: for h = 100 and v = 50 it runs from 96 to 104 across
    // and 46 to 54 down.
    const Rect point = {(int16_t)(fin.v - 4), (int16_t)(fin.h - 4), (int16_t)(fin.v + 4), (int16_t)(fin.h + 4)};
    PaintOval(&point);
    RGBForeColor(&avant);
}

void DessineAttacheGraphique(const LongRect *rect, PorteeHdl portee)
{
    if (rect)
        DessineIndicateurAttache(portee, rect);
}

// The drag loop's callback shapes. Whether the drag resizes is known only
// to the click that starts it: it is kept here for the loop's duration.
static Boolean sDragRedimensionne;

static void DragSetRectGraphique(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect, uint8_t)
{
    DeplaceGraphiquePortee(source, cible, i, rect, sDragRedimensionne);
}

static void DragAttacheGraphique(const LongRect *rect, const ContexteDragObjet *contexte)
{
    DessineAttacheGraphique(rect, contexte ? contexte->portee : nullptr);
}

static int32_t DragEtatGraphique(PorteeHdl portee, int16_t i, uint8_t *selectionne, uint16_t *etat)
{
    return GetEtatSelectGraphique(portee, i, selectionne, etat) ? 1 : 0;
}

static void DragGraphiques(SDoc *doc, PorteeHdl portee, int16_t i, uint32_t partie)
{
    // The low four bits name the grabbed edges and zero means a plain move: a partie of 128 moves
    // the object, 130 resizes it. The flag must be set before the loop starts, because
    // DragSetRectGraphique reads it.
    sDragRedimensionne = (partie & 0x0F) != 0;
    DragObjetAttache(doc, partie & 0x0F, portee, i, GetGraphique(portee, i)->rotation, kActionModifieGraphique,
                     SetEtatSelectGraphiqueSansControle, GetRectGraphiqueAncre, DragSetRectGraphique,
                     DragAttacheGraphique, DragEtatGraphique, GetNbGraphiques);
    sDragRedimensionne = false;
}

// A click on the staff's graphic layer shows it when it was hidden.
static void MontreCoucheGraphique(SDoc *doc, PorteeHdl portee)
{
    if ((*portee)->couchesDessinees[kCoucheGraphiques])
        return;
    (*portee)->couchesDessinees[kCoucheGraphiques] = 1;
    if (doc)
        MetAJourFenetreDocument(doc, 1);
}

// The scales in percent at which the object shows its natural size now.
static void EchellesGraphique(PartitionHdl partition, const ObjetGraphique *o, const Rect *naturel, int32_t *ex,
                              int32_t *ey)
{
    // A natural dimension of zero leaves its scale at 100 and avoids dividing by it.
    const int32_t nw = naturel->right - naturel->left, nh = naturel->bottom - naturel->top;
    *ex = 100;
    *ey = 100;
    if (nw > 0) {
        // 3.125 is 100 / 32, turning 32nds into a percentage: a length of 1600 over a natural
        // width of 50 gives 100.
        if (o->ancreX)
            *ex = (int32_t)((o->fin - o->debut) * 3.125 / nw);
        else {
            const int32_t w = EchelleResolution(nw);
            // For a time anchor the width is the distance between the positions of its two times,
            // with negative times taken as 0.
            if (w > 0)
                *ex = (GetPositionTemps(partition, (uint32_t)(o->fin < 0 ? 0 : o->fin)) -
                       GetPositionTemps(partition, (uint32_t)(o->debut < 0 ? 0 : o->debut))) *
                      100 / w;
        }
    }
    if (nh > 0)
        *ey = (o->bas - o->haut) * 100 / nh;
}

static Boolean DialogueGraphique(PartitionHdl partition, PorteeHdl portee, ObjetGraphique *o, int32_t *ex,
                                 int32_t *ey)
{
    // Lines go to the style dialog, which leaves the scales as they came in.
    if (EstLigneGraphique(o))
        return DialogueStyleObjetGraphique(partition, portee, o);
    return DialogueImageEchelles(o, ex, ey);
}

static void ApresEdition(SDoc *doc, PorteeHdl portee, int16_t i)
{
    ActualiseModele(GetGraphique(portee, i));
    if (doc) {
        InvalideMiseEnPageFenetre(doc);
        InvalideGraphique(doc, portee, i);
        MarqueDocumentModifie(doc, 1);
    }
}

// Properties (choice 1) or layer (choice 2 and more) of an existing object.
static void EditeGraphique(SDoc *doc, PorteeHdl portee, int16_t i, int16_t choix)
{
    PartitionHdl partition = PartitionDe(portee);
    ObjetGraphique copie;
    // The edit works on a full copy, so cancelling the dialog only has to release it and the
    // staff's object is untouched.
    CopieGraphique(GetGraphique(portee, i), &copie);
    const uint8_t ancreX = copie.ancreX;
    Rect naturel;
    GetTailleGraphique(&copie, &naturel);
    LibereOffscreenGraphique(&copie);
    int32_t ex, ey;
    // Taken before the dialog, so that it opens on the present scales and a mere layer change
    // roughly keeps the size.
    EchellesGraphique(partition, &copie, &naturel, &ex, &ey);
    if (choix == kChoixProprietes) {
        if (!DialogueGraphique(partition, portee, &copie, &ex, &ey)) {
            LibereDonneesGraphique(&copie);
            return;
        }
    } else {
        // Menu choices 2, 3, 4 and 5 give layers -1, 0, 1 and 2; ClicGraphique adds the same 3 to
        // preselect the current one.
        copie.couche = choix - 3;
    }
    // After the dialog, so cancelling prepares no undo, and before the object is first altered.
    PrepareUndoPortee(portee, kActionModifieGraphique);
    LongRect r;
    GetRectGraphiqueAncre(portee, i, &r);
    // When the anchoring changes, the old area is invalidated while the object still has its old
    // anchor; afterwards it could no longer be computed.
    if (copie.ancreX != ancreX && doc)
        InvalideGraphique(doc, portee, i);
    // Measured again because the dialog may have changed the image. The top-left corner stays put
    // and only right and bottom are recomputed.
    GetTailleGraphique(&copie, &naturel);
    LibereOffscreenGraphique(&copie);
    int32_t w, h;
    TailleGraphiqueEdite(naturel.right - naturel.left, naturel.bottom - naturel.top, ex, ey, &w, &h);
    r.right = r.left + EchelleTaillePortee(partition, w);
    r.bottom = r.top + EchelleTaillePortee(partition, h);
    ObjetGraphique *o = GetGraphique(portee, i);
    // The old data are released before being overwritten. The assignment below passes the copy's
    // data to the staff, so the copy must not be released afterwards.
    LibereDonneesGraphique(o);
    LibereOffscreenGraphique(o);
    copie.selectionne = 1;
    *o = copie;
    // Only after the copy is in place, because the conversion to an anchor reads the object's new
    // ancreX.
    SetRectGraphique(portee, i, &r);
    NormaliseLigneGraphiqueSiLigne(GetGraphique(portee, i));
    ApresEdition(doc, portee, i);
}

// A new object where nothing was hit: from the template, through the
// properties dialog unless a layer was chosen from the menu.
static void CreeGraphiqueClic(SDoc *doc, PorteeHdl portee, LongPoint position, Boolean ligne, int16_t choix)
{
    PartitionHdl partition = PartitionDe(portee);
    ObjetGraphique copie = *GetModeleGraphique();
    // The new object starts without data or cache of its own; the other settings of the last
    // edited object, such as its layer, carry over from the template.
    copie.donnees = nullptr;
    copie.cache = nullptr;
    copie.etatCache = 0;
    copie.selectionne = 1;
    copie.idImage = 0;
    if (ligne) {
        copie.idImage = kIdImageLigne;
        // The template may hold offsets from an earlier line; clearing them starts the new line
        // level.
        copie.decalagesY[0] = 0;
        copie.decalagesY[1] = 0;
        copie.haut = 0;
        copie.bas = 8;
    }
    int32_t ex = 100, ey = 100;
    // No menu choice, or the properties entry, opens the dialog and keeps the template's layer. A
    // cancelled dialog leaves the staff unchanged and prepares no undo.
    if (choix <= kChoixProprietes) {
        if (!DialogueGraphique(partition, portee, &copie, &ex, &ey)) {
            LibereDonneesGraphique(&copie);
            return;
        }
    } else {
        copie.couche = choix - 3;
    }
    PrepareUndoPortee(portee, kActionCreeGraphique);
    const int16_t j = CreeGraphiquePoint(portee, &copie, position.h, position.v, ex, ey);
    // The insertion failed, so the data still belong to the copy; after a success the staff holds
    // them.
    if (j < 0) {
        LibereDonneesGraphique(&copie);
        return;
    }
    ApresEdition(doc, portee, j);
}

// Returns false only when the template or the staff is missing. A cancelled dialog still counts as
// a handled click.
Boolean ClicGraphique(SDoc *doc, int16_t indexPortee, LongPoint position, Point point, Boolean ligne)
{
    if (!GetModeleGraphique())
        return false;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    PorteeHdl portee = PorteeIndex(partition, indexPortee);
    uint16_t poignee = 0xFFFF;
    uint32_t partie = 0;
    // Done before the layer is shown: on a hidden layer nothing is hit, so such a click takes the
    // creation path even over an existing object.
    const int16_t i = portee ? TesteClicGraphique(doc, portee, point, position, &poignee, &partie) : -1;
    if (!portee)
        return false;
    MontreCoucheGraphique(doc, portee);
    const int32_t couche = i >= 0 ? GetGraphique(portee, i)->couche : GetModeleGraphique()->couche;
    const int16_t choix = ChoixClicContextuelMenu(kListeCouchesGraphiques, (int16_t)(couche + 3));
    // Without a menu choice, a click on an object selects it and starts a drag.
    if (i >= 0 && choix <= 0) {
        SetEtatSelectGraphiqueSansControle(portee, i, 1);
        DragGraphiques(doc, portee, i, partie);
    } else if (i >= 0) {
        EditeGraphique(doc, portee, i, choix);
    } else {
        CreeGraphiqueClic(doc, portee, position, ligne, choix);
    }
    // Comes after the last use of the indices, since sorting can change which object an index
    // designates.
    TrieGraphiques(portee);
    RedessineToutesPalettes();
    return true;
}

void FinDragPoignee(SDoc *doc, PorteeHdl portee, int16_t i, const LongRect *r0)
{
    ObjetGraphique *o = GetGraphique(portee, i);
    if (!o)
        return;
    // The line is normalised first, because the rectangle tested below is read from the result. If
    // the staff's visible area cannot be had, the dragged rectangle is kept; going back to r0
    // restores the rectangle alone, not the offsets, hook or curve.
    NormaliseLigneGraphiqueSiLigne(o);
    LongRect r, zone, inter;
    GetRectGraphiqueAncre(portee, i, &r);
    // An object must keep a foot on its staff, or it could no longer be
    // reached there.
    if (GetLongRectPorteeVisible(doc, IndexPortee(portee), &zone) && !LongSectRect(&r, &zone, &inter))
        SetRectGraphique(portee, i, r0);
}

int32_t TraquePoigneeGraphique(SDoc *doc, PorteeHdl portee, Point point, LongPoint position, uint16_t poignee)
{
    uint16_t p = 0xFFFF;
    uint32_t partie = 0;
    // Only the object's index is used from this test; the handle to drag is the one the caller
    // passes.
    const int16_t i = TesteClicGraphique(doc, portee, point, position, &p, &partie);
    if (i < 0)
        return 1;
    PartitionHdl partition = PartitionDe(portee);
    PrepareUndoPortee(portee, kActionPoigneeGraphique);
    DragPoignee d = {};
    const ObjetGraphique *o = GetGraphique(portee, i);
    // Starting values for PasDragPoignee, saved before the loop because each step overwrites them
    // in the object.
    d.decalagesY[0] = o->decalagesY[0];
    d.decalagesY[1] = o->decalagesY[1];
    d.courbe[0] = o->courbe[0];
    d.courbe[1] = o->courbe[1];
    d.poignee = poignee;
    d.clic = point;
    GetRectGraphiqueAncre(portee, i, &d.r0);
    PointFenetreVersPosition(doc, point, &d.p0, false);
    Point q = point;
    while (BoutonEncoreEnfonce()) {
        AttendMouvementSouris(&q);
        LongPoint pos;
        PointFenetreVersPosition(doc, q, &pos, false);
        // Positions left of zero are skipped, so the object keeps the shape of the last valid
        // step.
        if (pos.h < 0)
            continue;
        LongRect r;
        // The object is looked up again at each step rather than held by pointer while windows are
        // redrawn.
        PasDragPoignee(partition, &d, GetGraphique(portee, i), pos, q, &r);
        SetRectGraphique(portee, i, &r);
        if (doc) {
            InvalideMiseEnPageFenetre(doc);
            RedessineFenetre(doc, 0);
        }
    }
    // d.r0 is the rectangle at the start of the drag or, if the ends crossed, at the last
    // crossing.
    FinDragPoignee(doc, portee, i, &d.r0);
    return 1;
}

namespace {
// Holds the staff and index rather than a pointer, so each callback looks the object up again.
struct RotationGraphique {
    PorteeHdl portee;
    int16_t i;
};
} // namespace

static void TourneGraphiqueAngle(void *donnees, float angle)
{
    const RotationGraphique *r = (const RotationGraphique *)donnees;
    // Brings any angle into 0..359. The cast drops the fraction and the remainder keeps its sign:
    // -30.5 becomes -30, then 330, and 725 becomes 5.
    int32_t a = (int32_t)angle % 360;
    if (a < 0)
        a += 360;
    SetRotationGraphique(GetGraphique(r->portee, r->i), (int16_t)a);
}

int32_t TourneGraphique(SDoc *doc, int16_t indexPortee, LongPoint position, Point point)
{
    PorteeHdl portee = PorteeIndex(doc ? doc->partitionCourante : nullptr, indexPortee);
    uint16_t poignee = 0xFFFF;
    uint32_t partie = 0;
    const int16_t i = portee ? TesteClicGraphique(doc, portee, point, position, &poignee, &partie) : -1;
    if (i < 0)
        return 1;
    ObjetGraphique *o = GetGraphique(portee, i);
    // A negative stored rotation is made positive before tracking starts: -90 becomes 270.
    if (o->rotation < 0)
        o->rotation = (int16_t)(o->rotation + 360);
    Handle liste = NewListeHandles();
    if (!liste)
        return 1;
    RectsFenetreGraphique(doc, portee, i, false, liste);
    if (GetNbListeHandles(liste) > 0) {
        // Copied out of the list, so the rotation tracks the object's first rectangle by value.
        const Rect r = *(const Rect *)GetElementListeHandles(liste, 0);
        int16_t angle = GetGraphique(portee, i)->rotation;
        RotationGraphique contexte = {portee, i};
        // The new rotation reaches the object through the callback; the local angle is only the
        // starting value and is not stored afterwards.
        TraqueRotation(doc, &r, &angle, TourneGraphiqueAngle, &contexte, 360);
    }
    DisposeHandleMem(liste);
    return 1;
}
