// Audio-effect marks: the staff's table, chain equality, geometry, drawing,
// selection, the 'FXPR' clipboard flavour, bar and time changes and the
// click tool. The flavour holds a count, the magic 'SFXS' and the write
// version, then per mark its visible-staff distance from the origin staff,
// the stored record with times relative to the origin time, and its
// selected byte.
#include "BreFXs.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDragObjets.h"
#include "BreEffetNatif.h"
#include "BreFiles.h"
#include "BreFieldCodecs.h"
#include "BrEEditeFx.h"
#include "BreLectureBornee.h"
#include "BreLongRect.h"
#include "BreMarquesEffets.h"
#include "BreMemoire.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "BreScrap.h"
#include "BreSelection.h"
#include "BreSouris.h"
#include "Memory.h"
#include "Portees.h"
#include "PresetsFx.h"
#include "SCONTENU.h"
#include "SDESPAGE.h"
#include "SDESSIN.h"
#include "SNUANCES.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "Scrap.h"

#include <cstring>
#include <utility>
#include <vector>

static const OSType kTagTable = TELO_FOURCC('T', 'F', 'x', '1');
static const OSType kTagScrapEcrit = TELO_FOURCC('T', 'F', 'x', '2');
static const OSType kTagScrapLu = TELO_FOURCC('T', 'F', 'x', '3');
static const OSType kTagCopieTable = TELO_FOURCC('d', 'f', 'x', '1');

enum {
    kUndoCreeFX = 75,
    kUndoModifieFX = 77,
    kLargeurNouvelleFX = 100,   // units at staff size 72
    kHauteurNouvelleFX = 32,
    kEcartFXPortee = 4,         // a mark's gap above the staff's top line
    kToleranceBords = 3
};

// ---------------------------------------------------------------------------
// The table

static Boolean Valide(PorteeHdl portee, int16_t i)
{
    // The stored count alone doesn't decide: record i must also fit in the handle. With a count of
    // 5 and room for 3 records, index 3 is refused because 4 records would overrun the block.
    return portee && (*portee)->marquesEffets && i >= 0 && i < (*portee)->nbMarquesEffets &&
           (Size)(i + 1) * (Size)sizeof(ObjetFX) <= GetHandleSize((*portee)->marquesEffets);
}

// Returns the smaller of the stored count and the number of whole records the handle holds, so
// each index below the result passes Valide and GetFXPortee gives a non-null pointer for it.
int16_t GetNbFXPortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->marquesEffets)
        return 0;
    const Size place = GetHandleSize((*portee)->marquesEffets) / (Size)sizeof(ObjetFX);
    return (int16_t)((*portee)->nbMarquesEffets < place ? (*portee)->nbMarquesEffets : place);
}

// The pointer leads into a relocatable block and holds only until the table is resized or moved.
// Callers here fetch it again after calls that may shift memory. An index out of range gives null.
ObjetFX *GetFXPortee(PorteeHdl portee, int16_t i)
{
    return Valide(portee, i) ? (ObjetFX *)*(*portee)->marquesEffets + i : nullptr;
}

// Appends one record, a copy of fx or a default one, and returns its index or -1. The count rises
// last, so a failure leaves it unchanged, yet *h may by then be a new empty handle that the caller
// must keep.
static int16_t AjouteListe(int16_t *nb, Handle *h, const ObjetFX *fx)
{
    // Counts and indexes are int16_t: at 0x7FFF one more record would overflow the count.
    if (!nb || !h || *nb < 0 || *nb >= 0x7FFF)
        return -1;
    if (!*h) {
        *h = NewHandleMem(0, kTagTable);
        if (!*h)
            return -1;
    }
    const Size taille = (Size)(*nb + 1) * (Size)sizeof(ObjetFX);
    // Room already present in the handle is reused. After a resize the size is read again, so the
    // write below happens only if the space is really there.
    if (GetHandleSize(*h) < taille && (!RetailleHandleVerifie(*h, taille) || GetHandleSize(*h) < taille))
        return -1;
    // Taken after the resize, since growing the handle may move its block.
    ObjetFX *cible = (ObjetFX *)**h + *nb;
    if (fx) {
        memcpy(cible, fx, sizeof *cible);
    } else {
        memset(cible, 0, sizeof *cible);
        InitMarqueEffet(cible);
    }
    // The link belongs to one record and must not be shared, so a copied mark starts without one,
    // as in CopieTableFX and PoseSelectionFX.
    cible->lienExecution = 0;
    return (*nb)++;
}

int16_t AjouteFXListe(int16_t *nb, Handle *h) { return AjouteListe(nb, h, nullptr); }

int16_t AjouteFXPortee(PorteeHdl portee)
{
    if (!portee)
        return -1;
    // Starting from the bounded count puts the new record right behind the last one that exists in
    // the handle.
    int16_t nb = GetNbFXPortee(portee);
    Handle h = (*portee)->marquesEffets;
    // Handle and count are both stored back whatever the result: on a failed growth the handle may
    // already have been created, and dropping it would leak it.
    const int16_t i = AjouteListe(&nb, &h, nullptr);
    (*portee)->marquesEffets = h;
    (*portee)->nbMarquesEffets = nb;
    return i;
}

int16_t AjouteCopieFXPortee(PorteeHdl portee, const ObjetFX *fx)
{
    if (!portee || !fx)
        return -1;
    const ObjetFX copie = *fx; // fx may lie in the handle that grows
    int16_t nb = GetNbFXPortee(portee);
    Handle h = (*portee)->marquesEffets;
    const int16_t i = AjouteListe(&nb, &h, &copie);
    (*portee)->marquesEffets = h;
    (*portee)->nbMarquesEffets = nb;
    return i;
}

// Removes record i and keeps the order, so later indexes drop by one. The handle stays allocated
// even when the count reaches 0; disposing of it is left to the caller.
void SupprimeFXListe(int16_t i, int16_t *nb, Handle h)
{
    if (!nb || !h || i < 0 || i >= *nb || (Size)*nb * (Size)sizeof(ObjetFX) > GetHandleSize(h))
        return;
    // With 5 records and i = 1, the 5 - 1 - 1 = 3 records behind it move down one place. The
    // ranges overlap, hence memmove. For the last record there is nothing to move.
    ObjetFX *t = (ObjetFX *)*h;
    if (i < *nb - 1)
        memmove(t + i, t + i + 1, (size_t)(*nb - 1 - i) * sizeof(ObjetFX));
    (*nb)--;
    RetailleHandle(h, (Size)*nb * (Size)sizeof(ObjetFX));
}

void SupprimeFXPortee(PorteeHdl portee, int16_t i)
{
    if (!Valide(portee, i)) {
        ErreurFichier("BreFXs", 1);
        return;
    }
    int16_t nb = GetNbFXPortee(portee);
    SupprimeFXListe(i, &nb, (*portee)->marquesEffets);
    (*portee)->nbMarquesEffets = nb;
    // An emptied table gives up its handle too, so a staff without marks goes back to a null
    // marquesEffets.
    if (nb == 0)
        EffaceFXPortee(portee);
}

// Handle and count are cleared together; otherwise Valide and GetNbFXPortee would measure a
// disposed handle.
void EffaceFXPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    DisposeHandleMem((*portee)->marquesEffets);
    (*portee)->marquesEffets = nullptr;
    (*portee)->nbMarquesEffets = 0;
}

// The returned handle belongs to the caller. Null means either that the staff has no marks or that
// the allocation failed.
Handle CopieTableFX(PorteeHdl portee)
{
    const int16_t n = GetNbFXPortee(portee);
    if (n <= 0)
        return nullptr;
    Handle h = NewHandleMem((Size)n * (Size)sizeof(ObjetFX), kTagCopieTable);
    if (!h)
        return nullptr;
    // The source is dereferenced after the allocation, which may have moved the staff's blocks.
    memcpy(*h, *(*portee)->marquesEffets, (size_t)n * sizeof(ObjetFX));
    for (int16_t k = 0; k < n; k++)
        ((ObjetFX *)*h)[k].lienExecution = 0;
    return h;
}

Boolean FXActif(const ParamFx *p)
{
    return p && (p->activiteResonateur || p->activiteDistorsion || p->activiteFlanger || p->activiteEqualizer ||
                 p->activitePanning || p->activiteReverb);
}

// Compares what the chains use, not the whole records: settings of a mode that isn't chosen may
// differ and the chains still count as equal. Two null pointers are equal, one null is not.
Boolean CompareParamFx(const ParamFx *a, const ParamFx *b)
{
    if (!a || !b)
        return a == b;
    // Once the six modes agree, switching on the modes of a alone is enough for both chains.
    if (a->activiteResonateur != b->activiteResonateur || a->activiteDistorsion != b->activiteDistorsion ||
        a->activiteFlanger != b->activiteFlanger || a->activiteEqualizer != b->activiteEqualizer ||
        a->activitePanning != b->activitePanning || a->activiteReverb != b->activiteReverb)
        return false;
#define PAREIL(champ) (a->champ == b->champ)
    // With resonator mode 2 on both sides the four fixe fields decide, and a different lfoPeriode
    // is ignored. A mode without a case of its own compares no settings.
    switch (a->activiteResonateur) {
    case 2:
        if (!(PAREIL(fixeFrequence) && PAREIL(fixeFrequenceLisse) && PAREIL(fixeResonance) &&
              PAREIL(fixeResonanceLisse)))
            return false;
        break;
    case 3:
        if (!(PAREIL(lfoFrequence) && PAREIL(lfoFrequenceMin) && PAREIL(lfoFrequenceMax) && PAREIL(lfoResonance) &&
              PAREIL(lfoResonanceLisse) && PAREIL(lfoGain) && PAREIL(lfoPeriode) && PAREIL(lfoSens)))
            return false;
        break;
    case 4:
        if (!(PAREIL(wahFrequenceMin) && PAREIL(wahFrequenceMax) && PAREIL(wahVolumeMin) && PAREIL(wahVolumeMax) &&
              PAREIL(wahResonance) && PAREIL(wahResonanceLisse) && PAREIL(wahGain)))
            return false;
        break;
    default: break;
    }
    switch (a->activiteDistorsion) {
    case 2:
        if (!(PAREIL(distorsionPuissance) && PAREIL(distorsionGain) && PAREIL(distorsionTone)))
            return false;
        break;
    case 3:
        if (!(PAREIL(overdrivePuissance) && PAREIL(overdriveGain) && PAREIL(overdriveTone)))
            return false;
        break;
    default: break;
    }
    // The flanger has a single group of settings, so any non-zero value leads to the same
    // comparison.
    if (a->activiteFlanger &&
        !(PAREIL(flangerDelaiMin) && PAREIL(flangerDelaiMax) && PAREIL(flangerPeriode) && PAREIL(flangerPuissance)))
        return false;
    // gainLisse serves both modes and is therefore tested in each case.
    switch (a->activiteEqualizer) {
    case 2:
        if (!(PAREIL(grave) && PAREIL(aigu) && PAREIL(graveAiguLisse) && PAREIL(gainLisse) && PAREIL(equalizerGain) &&
              PAREIL(limiter)))
            return false;
        break;
    case 3:
        if (!(PAREIL(multiBandeGain) && PAREIL(gainLisse) &&
              memcmp(a->multiBandeNiveaux, b->multiBandeNiveaux, sizeof a->multiBandeNiveaux) == 0))
            return false;
        break;
    default: break;
    }
    switch (a->activitePanning) {
    case 2:
        if (!(PAREIL(stereo) && PAREIL(fading) && PAREIL(stereoLisse)))
            return false;
        break;
    case 3:
        if (!(PAREIL(lfoStereo) && PAREIL(lfoStereoMin) && PAREIL(lfoStereoMax) && PAREIL(lfoFadingMin) &&
              PAREIL(lfoFadingMax) && PAREIL(lfoPanningPeriode) && PAREIL(lfoPanningSens)))
            return false;
        break;
    default: break;
    }
    // Reached when all the groups above matched, so this last group gives the result directly.
    switch (a->activiteReverb) {
    case 2: return PAREIL(delaiTemps) && PAREIL(delaiPuissance) && PAREIL(delaiPingPong);
    case 3: return PAREIL(delaiMultTemps) && PAREIL(delaiMultPuissance) && PAREIL(delaiMultPingPong);
    case 4: return PAREIL(reverbTemps) && PAREIL(reverbPuissance) && PAREIL(reverbPingPong);
    default: return true;
    }
#undef PAREIL
}

// Sets the state byte without invalidating anything; the redraw is the caller's task.
void SetEtatSelectFX(PorteeHdl portee, int16_t i, uint8_t etat)
{
    ObjetFX *fx = GetFXPortee(portee, i);
    if (!fx) {
        Collapse("SetEtatSelectFX: hors borne");
        return;
    }
    fx->selection = etat;
}

// The range mixes units: top and bottom are staff indexes, both included, while left and right are
// times. A range one tick wide or less is an insertion point and takes no mark.
Boolean FXDansPlage(const ObjetFX *fx, int16_t indexPortee, const LongRect *s)
{
    if (!fx || !s || indexPortee < s->top || indexPortee > s->bottom || s->right <= s->left + 1)
        return false;
    const int32_t debut = fx->etendue.left, fin = fx->etendue.right;
    // A mark is taken if the range holds its start or begins within its first quarter. For a mark
    // from 100 to 500, q is 200: ranges 40 to 120 and 150 to 180 take it, 250 to 400 and 40 to 90
    // don't.
    const int32_t q = debut + (fin - debut) / 4;
    return (s->left <= debut && debut <= s->right) || (s->left <= q && (s->right >= q || s->left >= debut));
}

// ---------------------------------------------------------------------------
// Geometry, hit test, drawing

static PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }
static SDoc *DocumentDePortee(PorteeHdl portee)
{
    PartitionHdl p = PartitionDe(portee);
    return p ? DocumentPane((*p)->document) : nullptr;
}

static PorteeHdl PorteeIndex(PartitionHdl partition, int16_t i)
{
    if (!partition || i < 0 || i >= (*partition)->nbPortees)
        return nullptr;
    return (*partition)->portees[i];
}

// Layout height of the staff's base line, the zero from which etendue.top and etendue.bottom are
// measured. Negative heights lie above it.
static int32_t OriginePortee(PorteeHdl portee) { return (*portee)->rectLayout.top + (*portee)->ligneBaseLayout; }

// A mark's top and bottom, in the staff's units above its base line (the
// bottom line): a mark that reaches the staff's lines, where its icon
// would hide the notes it is placed on, stands above the top line.
static void HauteursFX(PorteeHdl portee, const ObjetFX *fx, int32_t *haut, int32_t *bas)
{
    *haut = fx->etendue.top;
    *bas = fx->etendue.bottom;
    const int32_t lignes = (*portee)->NbInterlignes > 0 ? (*portee)->NbInterlignes : 0;
    const int32_t ligneHaut = -(int32_t)((float)lignes * (*portee)->interligneNonEchelle + 0.5f);
    // With 4 spaces of 18 units the top line is at -72 and the limit at -76. A mark from -40 to -8
    // is then shown from -108 to -76: moved by 68, with its height of 32 kept. The stored record
    // isn't changed.
    const int32_t limite = ligneHaut - kEcartFXPortee;
    if (*bas > limite) {
        *haut -= *bas - limite;
        *bas = limite;
    }
}

// Converts a mark from time and staff units to layout coordinates. The rectangle is zeroed first,
// so a bad index or a staff without a score gives an empty one.
void GetRectFX(PorteeHdl portee, int16_t i, LongRect *rect)
{
    if (!rect)
        return;
    *rect = LongRect{0, 0, 0, 0};
    const ObjetFX *fx = GetFXPortee(portee, i);
    PartitionHdl partition = PartitionDe(portee);
    if (!fx || !partition)
        return;
    const LongRect e = fx->etendue;
    // Both offsets are horizontal, despite the second name: decalageX shifts the left edge and
    // decalageY the right edge, in staff units.
    const int16_t dg = fx->decalageX, dd = fx->decalageY;
    LongRect r;
    // A negative time is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned time.
    r.left = TempsVersPositionX(partition, (uint32_t)(e.left < 0 ? 0 : e.left)) + EchelleTaillePortee(partition, dg);
    r.right = TempsVersPositionX(partition, (uint32_t)(e.right < 0 ? 0 : e.right)) + EchelleTaillePortee(partition, dd);
    int32_t haut, bas;
    HauteursFX(portee, fx, &haut, &bas);
    r.top = EchelleTaillePortee(partition, haut) + OriginePortee(portee);
    r.bottom = EchelleTaillePortee(partition, bas) + OriginePortee(portee);
    *rect = r;
}

// Inverse of GetRectFX. The rectangle is in layout coordinates and its heights are taken relative
// to this staff, so the mark must already be in the table of the staff it is placed on.
void SetRectFX(PorteeHdl portee, int16_t i, const LongRect *rect)
{
    ObjetFX *fx = GetFXPortee(portee, i);
    PartitionHdl partition = PartitionDe(portee);
    if (!fx || !rect || !partition)
        return;
    LongRect e;
    e.left = PositionXVersTemps(partition, rect->left);
    if (e.left < 0)
        e.left = 0;
    e.right = PositionXVersTemps(partition, rect->right);
    e.top = EchelleTaillePorteeInverse(partition, rect->top - OriginePortee(portee));
    e.bottom = EchelleTaillePorteeInverse(partition, rect->bottom - OriginePortee(portee));
    // An edge rarely falls exactly on a time's position, so the remainder is kept as an offset. If
    // the edge is at 103 and its time is drawn at 100, the 3 left over are scaled back to staff
    // units and stored.
    const int16_t dg =
        (int16_t)EchelleTaillePorteeInverse(partition, rect->left - TempsVersPositionX(partition, (uint32_t)e.left));
    const int16_t dd = (int16_t)EchelleTaillePorteeInverse(
        partition, rect->right - TempsVersPositionX(partition, (uint32_t)(e.right < 0 ? 0 : e.right)));
    // A length below kLongueurMinFX, or a reversed one, is replaced by that minimum, counted from
    // the left end. The heights get the same treatment next, counted from the top.
    if (e.right <= e.left + kLongueurMinFX - 1)
        e.right = e.left + kLongueurMinFX;
    if (e.bottom <= e.top + kHauteurMinFX - 1)
        e.bottom = e.top + kHauteurMinFX;
    // Fetched again because the conversions above may have moved the table's block.
    fx = GetFXPortee(portee, i);
    fx->etendue = e;
    fx->decalageX = dg;
    fx->decalageY = dd;
}

static Boolean CoucheMontree(PorteeHdl portee)
{
    return portee && (*portee)->visible && (*portee)->couchesDessinees[kCoucheMarquesEffets];
}

// Returns the first mark in table order that contains the point, edges included, so where marks
// overlap the lowest index wins. No hit gives -1 with *bords at 0.
int16_t TrouveFXAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point, uint32_t *bords)
{
    if (bords)
        *bords = 0;
    if (!CoucheMontree(portee))
        return -1;
    PartitionHdl partition = PartitionDe(portee);
    const Boolean montreCaches = partition && OptionAffichageDocument(partition);
    for (int16_t i = 0; i < GetNbFXPortee(portee); i++) {
        // A mark with affiche off can be hit only while the document shows its hidden objects.
        if (!GetFXPortee(portee, i)->affiche && !montreCaches)
            continue;
        LongRect r;
        GetRectFX(portee, i, &r);
        if (point.h < r.left || point.h > r.right || point.v < r.top || point.v > r.bottom)
            continue;
        // A hit has a side effect: with a document given, the mark's rectangle becomes its focus
        // frame. Pass a null doc for a plain test.
        if (doc)
            SetCadreFocusObjet(doc, &r, nullptr, nullptr, 0, 0);
        if (bords)
            *bords = TesteBordsRect(point, &r, 0, kToleranceBords);
        return i;
    }
    return -1;
}

void DessineFXPortee(PorteeHdl portee, const Rect *clip, int32_t x, uint32_t debut, uint32_t fin)
{
    const int16_t n = GetNbFXPortee(portee);
    for (int16_t i = 0; i < n; i++) {
        const ObjetFX *fx = GetFXPortee(portee, i);
        // A mark whose end lies before its start is treated as having no length, so it is still
        // drawn when its start is in the window. Marks that just touch debut or fin are kept.
        const int32_t d = fx->etendue.left, f = fx->etendue.right > d ? fx->etendue.right : d;
        if (f < (int32_t)debut || d > (int32_t)fin)
            continue;
        int32_t haut, bas;
        HauteursFX(portee, fx, &haut, &bas);
        // The anchor takes the adjusted heights from HauteursFX rather than the stored ones, so
        // the drawing agrees with the rectangle GetRectFX gives for clicks.
        const AncreObjet ancre = {d, fx->etendue.right, haut, bas};
        Rect r = {0, 0, 0, 0};
        CalculeRectAncreFenetre(DocumentDePortee(portee), portee, x, &ancre, fx->decalageX, fx->decalageY, false, &r);
        Rect inter;
        if (clip && !SectRect(&r, clip, &inter))
            continue;
        DessineMarqueEffet(portee, GetFXPortee(portee, i), &r);
    }
}

void DessineSelectionFX(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        if (!(*portee)->visible)
            continue;
        for (int16_t i = 0; i < GetNbFXPortee(portee); i++) {
            if (!GetFXPortee(portee, i)->selection)
                continue;
            LongRect r;
            GetRectFX(portee, i, &r);
            // A mark without width would give an empty frame, so it gets 2 units. InvalideFX
            // widens in the same way, which lets the redraw cover the frame.
            if (r.right <= r.left)
                r.right = r.left + 2;
            // One layout rectangle may give several window rectangles, hence a list. It is made
            // and freed for each mark; if it can't be allocated the remaining frames are skipped.
            Handle liste = NewListeHandles();
            if (!liste)
                return;
            if (RectPartitionVersRectsFenetre(doc, &r, liste))
                for (int32_t k = 0; k < GetNbListeHandles(liste); k++)
                    DessineCadreSelectionDiscontinue(doc, GetElementListeHandles(liste, k), 0);
            DisposeHandleMem(liste);
        }
    }
}

// Invalidates the window area of mark i of a staff.
static void InvalideFX(PorteeHdl portee, int16_t i)
{
    // The area is computed from the record in the table, so this must run while the mark still
    // exists and once for each position that needs a redraw.
    SDoc *doc = DocumentDePortee(portee);
    if (!doc || !GetFXPortee(portee, i))
        return;
    InvalideMiseEnPageFenetre(doc);
    LongRect r;
    GetRectFX(portee, i, &r);
    if (r.right <= r.left)
        r.right = r.left + 2;
    Handle liste = NewListeHandles();
    if (!liste)
        return;
    if (RectPartitionVersRectsFenetre(doc, &r, liste))
        InvalideListeHandles(doc, liste);
    DisposeHandleMem(liste);
}

// ---------------------------------------------------------------------------
// Selection and the clipboard

static Boolean SelectionPlage(PartitionHdl partition, LongRect *s)
{
    // A negative top or an empty width means that there is no range. Callers then go by each
    // mark's own selection byte.
    GetSelectionPartition(partition, s);
    return s->top >= 0 && s->right > s->left;
}

static Boolean Choisi(PartitionHdl partition, int16_t p, int16_t i, Boolean plage, const LongRect &s)
{
    const ObjetFX *fx = GetFXPortee(PorteeIndex(partition, p), i);
    if (!fx)
        return false;
    // A range takes precedence: while there is one, the mark's selection byte isn't consulted.
    if (plage)
        return FXDansPlage(fx, p, &s);
    return fx->selection != 0;
}

void SelectionneFX(SDoc *doc, Boolean selectionne, Boolean restreint)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    LongRect zone = {0, 0, 0, 0};
    Boolean limite = false;
    // The limit applies only if the selection rectangle is more than 1 wide. Otherwise a
    // restricted call still reaches all the marks on the staves shown.
    if (restreint && CalculeRectSelection(doc, &zone) && zone.right - zone.left > 1)
        limite = true;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        if (!PorteeVisibleDansVue(partition, portee) || !CoucheMontree(portee))
            continue;
        for (int16_t i = 0; i < GetNbFXPortee(portee); i++) {
            if (limite) {
                LongRect r;
                GetRectFX(portee, i, &r);
                // Partial overlap or a shared edge is enough to be reached by the restricted call.
                if (r.right < zone.left || r.left > zone.right || r.bottom < zone.top || r.top > zone.bottom)
                    continue;
            }
            ObjetFX *fx = GetFXPortee(portee, i);
            const uint8_t etat = selectionne ? 1 : 0;
            // Marks already in the wanted state are left alone, which avoids needless redraws.
            if (fx->selection != etat) {
                fx->selection = etat;
                InvalideFX(portee, i);
            }
        }
    }
}

void GetRectSelectionFX(PartitionHdl partition, LongRect *rect)
{
    if (!partition || !rect)
        return;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        for (int16_t i = 0; i < GetNbFXPortee(portee); i++) {
            const ObjetFX *fx = GetFXPortee(portee, i);
            if (!fx->selection)
                continue;
            // Expressed as times and staff indexes, not layout coordinates: a mark on staff 2
            // gives top 2 and bottom 3. The caller's rectangle isn't reset here, so it must come
            // in initialised.
            const LongRect r = {fx->etendue.left, fx->etendue.right, p, (int32_t)(p + 1)};
            LongEtendSelection(rect, &r);
        }
    }
}

// The copy of effect marks to their flavour.
static Boolean PointInsertion(PartitionHdl partition)
{
    LongRect s;
    // SelectionPlage already requires right > left, so this holds for a width of exactly 1.
    return SelectionPlage(partition, &s) && s.right - s.left <= 1;
}

// The callback gets no range, so it is read again for each mark. An insertion point counts as a
// range here and FXDansPlage refuses it, so nothing is chosen then.
static Boolean ChoisiCopie(PartitionHdl partition, int16_t p, int16_t i)
{
    LongRect s;
    const Boolean plage = SelectionPlage(partition, &s);
    return Choisi(partition, p, i, plage, s);
}

static void EcritFXCopie(PartitionHdl, PorteeHdl portee, int16_t i, int32_t tOrigine)
{
    // The times are shifted in a local copy, which leaves the staff untouched. With an origin of
    // 480, a mark from 960 to 1440 is written as 480 to 960; AttacheFX adds the insertion time
    // back when pasting.
    ObjetFX fx = *GetFXPortee(portee, i);
    fx.etendue.left -= tOrigine;
    fx.etendue.right -= tOrigine;
    WriteObjetFX(&fx);
    WriteCar(fx.selection);
}

static const GenreObjetCopie kCopieFX = {kMagicScrapFX,  kTagScrapEcrit, kTypeScrapFX, PointInsertion,
                                         GetNbFXPortee, ChoisiCopie,    EcritFXCopie};

Boolean IsFXSelectionne(PartitionHdl partition) { return ObjetChoisiPartition(partition, &kCopieFX); }

int32_t CopieFX(PartitionHdl partition)
{
    CopieObjetsAttaches(partition, &kCopieFX);
    return 1;
}

// One reading state shared by the functions below, so one read can be in progress at a time:
// DebutLectureScrapFX, then LitScrapFX for each mark, then FinLectureScrapFX.
static LectureScrapComptee sLecture;

void FinLectureScrapFX(void) { FermeLectureScrapComptee(&sLecture); }

int32_t DebutLectureScrapFX(void)
{
    return OuvreLectureScrapComptee(&sLecture, kTypeScrapFX, kMagicScrapFX, kTagScrapLu);
}

static Boolean LitFXEntree(void *objet) { return ReadObjetFX((ObjetFX *)objet); }

static void PoseSelectionFX(void *objet, uint8_t selectionne)
{
    ObjetFX *fx = (ObjetFX *)objet;
    fx->selection = selectionne;
    fx->lienExecution = 0;
}

Boolean LitScrapFX(int16_t *porteeRelative, ObjetFX *fx)
{
    return LitEntreeScrapComptee(&sLecture, porteeRelative, fx, sizeof *fx, LitFXEntree, PoseSelectionFX);
}

// Opens and closes the shared reader to get the count, so calling it in the middle of a read would
// end that read.
int32_t CompteScrapFX(void)
{
    const int32_t n = DebutLectureScrapFX();
    FinLectureScrapFX();
    return n;
}

// The paste of effect marks: moved by the insertion time, each redrawn.
static Boolean LitFXColle(int16_t *porteeRelative, void *objet) { return LitScrapFX(porteeRelative, (ObjetFX *)objet); }

static int16_t AttacheFX(PartitionHdl, PorteeHdl portee, void *objet, uint32_t t)
{
    ObjetFX *fx = (ObjetFX *)objet;
    // The record read from the clipboard is changed in place before it is appended: 480 to 960
    // pasted at 1920 becomes 2400 to 2880.
    fx->etendue.left += (int32_t)t;
    fx->etendue.right += (int32_t)t;
    return AjouteCopieFXPortee(portee, fx);
}

static void RedessineFX(PartitionHdl, PorteeHdl portee, int16_t i) { InvalideFX(portee, i); }

static_assert(sizeof(ObjetFX) <= kTailleMaxObjetColle, "an effect mark fits the paste's record");
static const GenreObjetColle kCollageFX = {sizeof(ObjetFX), DebutLectureScrapFX, LitFXColle, FinLectureScrapFX,
                                           AttacheFX, RedessineFX, nullptr, nullptr, true};

int32_t CollerFX(PartitionHdl partition) { return ColleObjetsAttaches(partition, &kCollageFX); }

int32_t EffaceFXSelectionnes(PartitionHdl partition)
{
    if (!partition)
        return 1;
    LongRect s;
    // The range is read once, before any mark goes, so the same choice holds for the whole pass.
    const Boolean plage = SelectionPlage(partition, &s);
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        // The index has no step in the loop header: after a removal the next mark slides into
        // place i and must be tested too.
        for (int16_t i = 0; i < GetNbFXPortee(portee);) {
            if (!Choisi(partition, p, i, plage, s)) {
                i++;
                continue;
            }
            // Must come before the removal, as afterwards index i denotes another mark or none.
            InvalideFX(portee, i);
            SupprimeFXPortee(portee, i);
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Changes of bars and time

void DecaleFXInsertion(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t duree)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition || mesure < 0)
        return;
    const int32_t t = (int32_t)GetDebutMesure(partition, mesure);
    // A negative duree asks for the length to be read from the bar table, as that of the nombre
    // bars starting at mesure.
    if (duree < 0)
        duree = (int32_t)GetDebutMesure(partition, mesure + nombre) - t;
    for (int16_t i = 0; i < GetNbFXPortee(portee); i++) {
        ObjetFX *fx = GetFXPortee(portee, i);
        // Each end moves on its own. With t = 1000 and duree = 400, a mark from 1000 to 1200 moves
        // to 1400 to 1600, while one from 800 to 1200 stretches to 800 to 1600.
        if (fx->etendue.left >= t)
            fx->etendue.left += duree;
        if (fx->etendue.right >= t)
            fx->etendue.right += duree;
    }
}

// Maps a time across the removal of t0 to t1. With 100 and 300: 350 becomes 150, 200 and 300
// become 100, and 50 stays.
static int32_t RamenePoint(int32_t v, int32_t t0, int32_t t1)
{
    if (v >= t1)
        return v - (t1 - t0);
    if (v > t0)
        return t0;
    return v;
}

// With garde, marks keep their length and none is removed; without it, both ends are folded and
// marks left empty go. Cutting 100 to 300 turns a mark from 150 to 400 into 100 to 350 with garde
// and 100 to 200 without.
void SupprimeTempsFXListe(int16_t *nb, Handle h, int32_t t0, int32_t t1, Boolean garde)
{
    if (!nb || !h || t1 <= t0 || *nb <= 0)
        return;
    int16_t n = *nb;
    // A count larger than the handle can hold is cut down, and the corrected value is stored back.
    if ((Size)n * (Size)sizeof(ObjetFX) > GetHandleSize(h))
        n = (int16_t)(GetHandleSize(h) / (Size)sizeof(ObjetFX));
    const int32_t d = t1 - t0;
    for (int16_t i = 0; i < n; i++) {
        LongRect e = ((ObjetFX *)*h)[i].etendue; // the record is only 2-byte aligned
        if (garde) {
            if (e.left >= t1) {
                e.left -= d;
                e.right -= d;
            } else if (e.left >= t0) {
                // The right end is set first because the length still needs the old left end. A
                // mark that starts before t0 isn't touched in this mode, even if it ends inside
                // the cut.
                e.right = t0 + (e.right - e.left);
                e.left = t0;
            }
        } else {
            e.left = RamenePoint(e.left, t0, t1);
            e.right = RamenePoint(e.right, t0, t1);
        }
        ((ObjetFX *)*h)[i].etendue = e;
    }
    *nb = n;
    if (garde)
        return;
    // Going backwards, a removal shifts only records already tested. The handle is dereferenced on
    // each pass because SupprimeFXListe resizes it.
    for (int16_t i = (int16_t)(*nb - 1); i >= 0; i--) {
        const LongRect e = ((ObjetFX *)*h)[i].etendue;
        if (e.right <= e.left)
            SupprimeFXListe(i, nb, h);
    }
}

void SupprimeTempsFX(PorteeHdl portee, int32_t t0, int32_t t1, Boolean garde)
{
    if (!portee || !(*portee)->marquesEffets)
        return;
    int16_t nb = GetNbFXPortee(portee);
    SupprimeTempsFXListe(&nb, (*portee)->marquesEffets, t0, t1, garde);
    (*portee)->nbMarquesEffets = nb;
    // The list version leaves an empty handle behind, so it is disposed of here.
    if (nb == 0)
        EffaceFXPortee(portee);
}

void SupprimeMesuresFX(PorteeHdl portee, int16_t premiere, int16_t nombre)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition || premiere < 0 || nombre < 1)
        return;
    // Both limits come from the bar table, so this must be called while the table still holds the
    // bars being removed.
    SupprimeTempsFX(portee, (int32_t)GetDebutMesure(partition, premiere),
                    (int32_t)GetDebutMesure(partition, premiere + nombre), false);
}

// Returns the start time of the first removed bar even when there is no list to change; 0 stands
// for a missing score or a negative bar.
int32_t SupprimeMesuresFXListe(PartitionHdl partition, int16_t *nb, Handle h, int16_t premiere, int16_t nombre)
{
    if (!partition || premiere < 0)
        return 0;
    const int32_t t0 = (int32_t)GetDebutMesure(partition, premiere);
    if (!nb || !h || nombre < 1 || *nb <= 0)
        return t0;
    const int32_t t1 = (int32_t)GetDebutMesure(partition, premiere + nombre);
    int16_t n = *nb;
    if ((Size)n * (Size)sizeof(ObjetFX) > GetHandleSize(h))
        n = (int16_t)(GetHandleSize(h) / (Size)sizeof(ObjetFX));
    // A band's mark is one tick long: one inside the bars lands on their
    // start rather than going, so the band keeps every mark it was given.
    for (int16_t i = 0; i < n; i++) {
        LongRect e = ((ObjetFX *)*h)[i].etendue;
        e.left = RamenePoint(e.left, t0, t1);
        e.right = RamenePoint(e.right, t0, t1);
        ((ObjetFX *)*h)[i].etendue = e;
    }
    return t0;
}

// The anchors taken before a change of the bar table, per staff in table
// order; the record keeps no room for them.
static std::vector<std::vector<std::pair<int32_t, int32_t>>> sAncres;

// First half of a pair: call it before the bar table changes and RepositionneFX afterwards, with
// the same parX. There is one store, so a second call discards the anchors of the first.
void AncreFX(PartitionHdl partition, int16_t parX)
{
    sAncres.clear();
    if (!partition)
        return;
    sAncres.resize((size_t)(*partition)->nbPortees);
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = (*partition)->portees[p];
        for (int16_t i = 0; i < GetNbFXPortee(portee); i++) {
            int32_t decalage = 0;
            const int32_t ancre = CalculeAncrageObjet(partition, portee, false, GetFXPortee(portee, i)->etendue.left,
                                                      parX != 0, &decalage);
            // Anchors are matched to marks by position alone, so marks must not be removed or
            // reordered before RepositionneFX.
            sAncres[(size_t)p].push_back(std::make_pair(ancre, decalage));
        }
    }
}

void RepositionneFX(PartitionHdl partition, int16_t parX)
{
    // If the number of staves has changed, the anchors no longer match the staves; they are
    // dropped and no mark moves.
    if (!partition || sAncres.size() != (size_t)(*partition)->nbPortees) {
        sAncres.clear();
        return;
    }
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = (*partition)->portees[p];
        const std::vector<std::pair<int32_t, int32_t>> &ancres = sAncres[(size_t)p];
        // Stops at the shorter of the two lists, so marks appended since AncreFX keep their times.
        for (int16_t i = 0; i < GetNbFXPortee(portee) && (size_t)i < ancres.size(); i++) {
            const LongRect e = GetFXPortee(portee, i)->etendue;
            int32_t debut = e.left;
            CalculePositionAncrage(partition, portee, false, parX != 0, ancres[(size_t)i].first,
                                   ancres[(size_t)i].second, &debut);
            // Only the start follows the anchor and the length is kept: a mark from 960 to 1440
            // whose start becomes 1200 ends at 1680.
            ObjetFX *fx = GetFXPortee(portee, i);
            fx->etendue.left = debut;
            fx->etendue.right = debut + (e.right - e.left);
        }
    }
    // The anchors serve once; a second call without a new AncreFX finds none to apply.
    sAncres.clear();
}

// ---------------------------------------------------------------------------
// The click tool

int16_t DeplaceFX(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect)
{
    if (!Valide(source, i)) {
        ErreurFichier("BreFXs", 1);
        return -1;
    }
    // Without a rectangle nothing happens, not even a change of staff. Otherwise the result is the
    // mark's index in the staff where it ends up, or -1.
    if (!rect)
        return i;
    if (!cible || cible == source) {
        SetRectFX(source, i, rect);
        return i;
    }
    // The copy is added to the target before the source loses its record, so a failed allocation
    // leaves the mark where it was. The removal shifts indexes in the source, not j.
    const ObjetFX copie = *GetFXPortee(source, i);
    const int16_t j = AjouteCopieFXPortee(cible, &copie);
    if (j < 0)
        return j;
    SupprimeFXPortee(source, i);
    SetRectFX(cible, j, rect);
    return j;
}

static void SelectionneFXDrag(PorteeHdl portee, int16_t i, uint8_t etat)
{
    // Unlike SetEtatSelectFX, an index out of range is ignored silently.
    if (ObjetFX *fx = GetFXPortee(portee, i))
        fx->selection = etat;
}

static void DeplaceFXDrag(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect, uint8_t)
{
    DeplaceFX(source, cible, i, rect);
}

static void RetourFXDrag(const LongRect *, const ContexteDragObjet *) {}

static int32_t EtatFXDrag(PorteeHdl portee, int16_t i, uint8_t *selectionne, uint16_t *etat)
{
    const ObjetFX *fx = GetFXPortee(portee, i);
    if (!fx)
        return 0;
    // A mark counts as selected through its own byte or, failing that, through the score's range.
    // Both output pointers may be null, and 0 is returned for an index out of range.
    uint8_t choisi = fx->selection;
    PartitionHdl partition = PartitionDe(portee);
    if (!choisi && partition) {
        LongRect s;
        GetSelectionPartition(partition, &s);
        choisi = FXDansPlage(fx, (*portee)->index, &s) ? 1 : 0;
    }
    if (selectionne)
        *selectionne = choisi;
    if (etat)
        *etat = 0;
    return 1;
}

static void RelanceJeu(PartitionHdl partition)
{
    SuspendLecture(partition);
    ReprendLecture(partition);
}

// Three outcomes: a click on empty space creates a mark and opens its editor, a plain click on a
// mark drags it, and a contextual choice edits it.
int32_t ClicFX(SDoc *doc, int16_t indexPortee, LongPoint position)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    PorteeHdl portee = PorteeIndex(partition, indexPortee);
    uint32_t bords = 0;
    int16_t i = portee ? TrouveFXAuPoint(doc, portee, position, &bords) : -1;
    Boolean annule = false;
    if (i < 0) {
        if (!portee)
            return 0;
        // The undo state is prepared before the table is touched, so that it holds the staff
        // without the new mark.
        PrepareUndo(doc, 512, kUndoCreeFX);
        i = AjouteFXPortee(portee);
        if (i < 0)
            return 0;
        // Heights here are in staff units from the base line, so the staff's area runs from
        // -dessus to total - dessus. With 100 and 200, haut is kept between -100 and 68, which
        // leaves room for the 32 units of the new mark.
        const int32_t dessus = EchelleTaillePorteeInverse(partition, (*portee)->ligneBaseLayout);
        const int32_t total =
            EchelleTaillePorteeInverse(partition, (*portee)->rectLayout.bottom - (*portee)->rectLayout.top);
        int32_t haut = EchelleTaillePorteeInverse(partition, position.v - OriginePortee(portee));
        if (haut < -dessus)
            haut = -dessus;
        if (haut >= total - dessus - (kHauteurNouvelleFX - 1))
            haut = total - dessus - kHauteurNouvelleFX;
        ObjetFX *fx = GetFXPortee(portee, i);
        fx->etendue.left = PositionXVersTemps(partition, position.h);
        if (fx->etendue.left < 0)
            fx->etendue.left = 0;
        fx->etendue.right =
            PositionXVersTemps(partition, position.h + EchelleTaillePortee(partition, kLargeurNouvelleFX));
        // If both edges convert to the same time, the mark gets the minimum length.
        if (fx->etendue.right <= fx->etendue.left)
            fx->etendue.right = fx->etendue.left + kLongueurMinFX;
        fx->etendue.top = haut;
        fx->etendue.bottom = haut + kHauteurNouvelleFX;
        fx->selection = 1;
        // The editor works on a copy, and the result goes back through a fresh GetFXPortee. If it
        // is cancelled, the record just added is removed, and annule keeps InvalideFX from using
        // its old index.
        ObjetFX copie = *fx;
        if (EditeObjetFX(partition, portee, &copie, nullptr, nullptr)) {
            *GetFXPortee(portee, i) = copie;
        } else {
            SupprimeFXPortee(portee, i);
            annule = true;
        }
    } else if (ChoixClicContextuel(false) == 0) {
        SetEtatSelectFX(portee, i, 1);
        // The drag receives the undo code and the callbacks for marks, and this branch returns
        // without going through the common ending below.
        DragObjetAttache(doc, bords, portee, i, 0, kUndoModifieFX, SelectionneFXDrag, GetRectFX, DeplaceFXDrag,
                         RetourFXDrag, EtatFXDrag, GetNbFXPortee);
        RelanceJeu(partition);
        RedessineToutesPalettes();
        return 1;
    } else {
        PrepareUndo(doc, 512, kUndoModifieFX);
        SetEtatSelectFX(portee, i, 1);
        // Copied after the selection byte is set, so accepting the edit doesn't deselect the mark.
        // On cancel the record keeps its settings.
        ObjetFX copie = *GetFXPortee(portee, i);
        if (EditeObjetFX(partition, portee, &copie, nullptr, nullptr))
            *GetFXPortee(portee, i) = copie;
        else
            annule = true;
    }
    if (!annule)
        InvalideFX(portee, i);
    MarqueDocumentModifie(doc, 0);
    RedessineFenetre(doc, 15);
    RelanceJeu(partition);
    RedessineToutesPalettes();
    return 1;
}
