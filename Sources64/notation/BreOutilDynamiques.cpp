// The dynamics click tool, the drag's move callback, rotation and
// selection by kind.
#include "BreOutilDynamiques.h"
#include "BreAide.h"

#include "Annulation.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAccesPortee.h"
#include "BreClavierEtat.h"
#include "BreDialogueDynamique.h"
#include "BreDocument.h"
#include "BreMenusPopup.h"
#include "BreDragObjets.h"
#include "BreNuances.h"
#include "BrePaletteDynamiques.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "BreSouris.h"
#include "BreTablature.h"
#include "BreTempo.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "BrePaletteTimeSlider.h"
#include "Memory.h"
#include "PorteeTempo.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SDESPAGE.h"
#include "SDESSIN.h"
#include "SNUANCES.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Draws, measures, hit-tests, creates, edits, drags, rotates and selects the dynamics of a staff.
// Each is a DynamiquePortee record reached through its staff and its index in that staff's table.
// Drawing and measuring build their rectangles with the same two helpers, so that both agree on
// where a mark stands. A click goes through the hit test first, then creates, drags or edits;
// editors and menus work on a copy, which is written back after PrepareUndo. The last mark created
// or edited by a click is kept in static state as the template for the next one.
static const OSType kTagModele = TELO_FOURCC('T', '1', '7', '5');

// kSeizieme is a length in the score's time units: the least one given to a mark whose end had to
// be pushed on. The kUndo values go with the undo step, the kMenu values to the popup.
enum {
    kCoucheNuances = 5,          // the staff's drawn-layer byte of its dynamics
    kUndoCreeDynamique = 216,
    kUndoModifieDynamique = 217,
    kSeizieme = 10080,
    kTypePorteeReduite = 11,
    kUndoMenuDynamique = 77,
    kMenuDynamique = 1115,
    kMenuOctave = 1117
};

// The window rectangle of a dynamics object from its anchor, at least two
// pixels wide.
static void RectDynamiqueFenetre(SDoc *doc, PorteeHdl portee, int32_t x0, const DynamiquePortee *d, Rect *r)
{
    const AncreObjet ancre = {d->debut, d->fin, d->haut, d->bas};
    *r = Rect{0, 0, 0, 0};
    CalculeRectAncreFenetre(doc, portee, x0, &ancre, d->decalageGauche, d->decalageDroite, false, r);
    // QuickDraw counts a rectangle without width as empty, and SectRect would then drop the mark
    // from the update. A mark whose ends fall on one x is therefore widened to the right.
    if (r->right <= r->left)
        r->right = (int16_t)(r->left + 2);
}

// On a page a tempo mark over the staff stands clear over the chord names
// of its system, half a space apart, where it would run into them.
static void DegageTempoAccords(PorteeHdl portee, int32_t x0, int32_t t0, int32_t t1, const DynamiquePortee &d,
                               Rect *r)
{
    // Other kinds keep the place their anchor gives them, and a reversed time span has no chord
    // line to look up.
    if (d.genre != kGenreTempo || t1 < t0)
        return;
    const float sp = (*portee)->interligneFenetre;
    const int32_t milieu = (*portee)->bornes.top + (*portee)->ligneBaseFenetre - (int32_t)lroundf(2 * sp);
    // Compares the mark's centre with the staff's middle line, both doubled to avoid a division.
    // With the base line at 100 and spaces of 8 the middle is 84: a mark from 80 to 90 sums to
    // 170, at least 168, so it counts as below and is left alone.
    if (r->top + r->bottom >= 2 * milieu)
        return;
    int32_t haut = 0, bas = 0;
    if (!ZoneLigneAccordsPage(portee, x0, (uint32_t)std::max<int32_t>(0, t0), (uint32_t)t1, &haut, &bas))
        return;
    const int32_t limite = haut - (int32_t)lroundf(sp / 2);
    // The mark moves only upward, and only if it really overlaps the chord zone or the gap above
    // it. With the zone's top at 50 and spaces of 8 the limit is 46, so a bottom at 60 is shifted
    // by -14. The floor of -20000 keeps the shift within 16 bits.
    if (r->bottom > limite && r->top < bas)
        _OffsetRect(r, 0, (int16_t)std::max<int32_t>(-20000, limite - r->bottom));
}

void DessineDynamiquesPortee(PorteeHdl portee, const Rect *miseAJour, int32_t x0, int32_t t0, int32_t t1)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition)
        return;
    SDoc *doc = DocumentPane((*partition)->document);
    const Boolean montreCaches = OptionAffichageDocument(partition);
    for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++) {
        // A copy: drawing may move the table.
        const DynamiquePortee d = *GetDynamiquePortee(portee, i);
        if (!DynamiqueDansIntervalle(&d, t0, t1) || (!d.visible && !montreCaches))
            continue;
        Rect r;
        RectDynamiqueFenetre(doc, portee, x0, &d, &r);
        DegageTempoAccords(portee, x0, t0, t1, d, &r);
        Rect inter;
        // Without an update rectangle nothing is skipped. The test comes after the tempo shift,
        // since the shifted place is the one drawn.
        if (miseAJour && !SectRect(&r, miseAJour, &inter))
            continue;
        // DessineNuanceEtendue gets the first try, with the time span of the segment; a false
        // result leaves the mark to the plain drawing.
        if (!DessineNuanceEtendue(portee, &d, &r, x0, t0, t1))
            DessineNuance(portee, &d, &r);
    }
}

// Hands each mark of the staff between t0 and t1 that shows (only tempo
// marks when asked) to `f`, with its rectangle in the window as drawn;
// whether there was one.
template <class F>
static Boolean PourChaqueRectDynamique(PorteeHdl portee, int32_t x0, int32_t t0, int32_t t1, Boolean tempoSeulement,
                                       F f)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition)
        return false;
    SDoc *doc = DocumentPane((*partition)->document);
    const Boolean montreCaches = OptionAffichageDocument(partition);
    Boolean trouve = false;
    for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++) {
        const DynamiquePortee d = *GetDynamiquePortee(portee, i);
        if (!DynamiqueDansIntervalle(&d, t0, t1) || (!d.visible && !montreCaches) ||
            (tempoSeulement && d.genre != kGenreTempo))
            continue;
        Rect r;
        RectDynamiqueFenetre(doc, portee, x0, &d, &r);
        DegageTempoAccords(portee, x0, t0, t1, d, &r);
        // `trouve` still has its value from before this mark, so `f` gets false for the first
        // rectangle and true for the later ones. The callbacks use this to start their result
        // instead of merging into an unset one.
        f(r, trouve);
        trouve = true;
    }
    return trouve;
}

Boolean EtendueDynamiquesPortee(PorteeHdl portee, int32_t x0, int32_t t0, int32_t t1, Rect *etendue)
{
    // The callback takes its rectangle by value because it enlarges it: the negative inset adds
    // the mark's own height above and below, so 100 to 120 becomes 80 to 140. A null `etendue`
    // gives false without walking the table.
    return etendue && PourChaqueRectDynamique(portee, x0, t0, t1, false, [&](Rect r, Boolean suite) {
               // Text and glyphs may reach a little past the anchor.
               InsetRect(&r, 0, (int16_t)-(r.bottom - r.top));
               // The first rectangle replaces whatever the caller had in `etendue`; merging with
               // it would stretch the result to an unrelated place.
               if (!suite)
                   *etendue = r;
               else
                   _UnionRect(etendue, &r, etendue);
           });
}

Boolean HautDynamiquesPortee(PorteeHdl portee, int32_t x0, int32_t t0, int32_t t1, Boolean tempoSeulement,
                             int32_t *haut)
{
    // Window y grows downward, so the highest top is the smallest value. Unlike the extent above,
    // no margin is added, and `*haut` stays untouched when no mark qualifies.
    return haut && PourChaqueRectDynamique(portee, x0, t0, t1, tempoSeulement, [&](const Rect &r, Boolean suite) {
               *haut = suite ? std::min<int32_t>(*haut, r.top) : r.top;
           });
}

// Allocated at first need and then kept, holding the bytes of one DynamiquePortee.
static Handle sModele;
static int32_t sModeNiveaux = 2, sModeAutres = 1;

int32_t GetModeDefautDynamique(int32_t genre)
{
    return GetCategorieDynamique(genre) == kCategorieDynamiqueNiveau ? sModeNiveaux : sModeAutres;
}

void MemoriseModeleDynamique(const DynamiquePortee *d)
{
    // FinCommune passes the table lookup straight in, so a null record has to be accepted here.
    if (!d)
        return;
    if (!sModele)
        sModele = NewHandleMemClear((Size)sizeof(DynamiquePortee), kTagModele);
    // If the template could not be allocated, the default modes below are still remembered.
    if (sModele)
        memcpy(*sModele, d, sizeof *d);
    if (GetCategorieDynamique(d->genre) == kCategorieDynamiqueNiveau)
        sModeNiveaux = d->mode;
    else
        sModeAutres = d->mode;
}

static PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

// The staff's drawn-layer byte of its dynamics.
enum { kCoucheDynamiques = 5 };

// Turns a staff index into its handle, with null for a missing score or an index out of range. The
// entry points rely on this: a null document ends up as a null staff here.
static PorteeHdl PorteeIndex(PartitionHdl partition, int16_t i)
{
    if (!partition || i < 0 || i >= (*partition)->nbPortees)
        return nullptr;
    return (*partition)->portees[i];
}

// The staff's vertical origin in the layout.
static int32_t OriginePortee(PorteeHdl portee) { return (*portee)->rectLayout.top + (*portee)->ligneBaseLayout; }

int16_t TrouveDynamiqueAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point, uint32_t *bords)
{
    // Cleared before any exit, so a miss reports no edges instead of the caller's old value.
    if (bords)
        *bords = 0;
    // Only what the staff draws can be hit: not a staff whose dynamics
    // layer is off, nor a hidden dynamic while hidden objects are not shown.
    if (!portee || !(*portee)->visible || !(*portee)->couchesDessinees[kCoucheDynamiques])
        return -1;
    PartitionHdl partition = PartitionDe(portee);
    const Boolean montreCaches = partition && OptionAffichageDocument(partition);
    for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++) {
        if (!GetDynamiquePortee(portee, i)->visible && !montreCaches)
            continue;
        LongRect r;
        GetRectDynamique(portee, i, &r);
        // The record is fetched after GetRectDynamique, so the pointer need not outlive that call.
        const DynamiquePortee *d = GetDynamiquePortee(portee, i);
        const int16_t angle = d->angle;
        // Where marks overlap, the one with the lowest index wins, although later ones are drawn
        // over it.
        if (!PtDansLongRectAngle(point, &r, angle))
            continue;
        if (doc)
            SetCadreFocusObjet(doc, &r, nullptr, nullptr, 0, angle);
        if (bords) {
            *bords = TesteBordsRect(point, &r, angle, 3);
            // The mask tells the drag which edges were grabbed, so these kinds can be taken by
            // their left and right ends but not stretched in height. A hit on the top right
            // corner, 9, is reduced to 1; a tempo mark keeps its full mask.
            if (d->genre >= 18 && d->genre <= 24 && d->genre != kGenreTempo)
                *bords &= ~(uint32_t)(kBordHaut | kBordBas);
        }
        return i;
    }
    return -1;
}

int16_t DeplaceDynamique(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect)
{
    const DynamiquePortee *d = GetDynamiquePortee(source, i);
    if (!d || !rect)
        return -1;
    PorteeHdl portee = source;
    if (cible && cible != source) {
        // `d` points into the source's table, which the removal changes, so the record is copied
        // out first. The index then becomes the one in the target staff.
        const DynamiquePortee copie = *d;
        SupprimeDynamiquePortee(source, i, 1);
        i = AjouteNuancePortee(cible, &copie);
        if (i < 0)
            return i;
        portee = cible;
    }
    SetRectDynamique(portee, nullptr, i, rect, 0);
    PartitionHdl partition = PartitionDe(portee);
    if (!partition)
        return i;
    LongRect r;
    GetRectDynamique(portee, i, &r);
    const int32_t t = PositionXVersTemps(partition, r.left + EchelleTaillePortee(partition, 8));
    DynamiquePortee *n = GetDynamiquePortee(portee, i);
    // The end is corrected only when it lies before the time found a little right of the mark's
    // left edge. With start 20000, end 19000 and t 21000, the end first becomes 21000; that is
    // less than kSeizieme after the start, so it ends at 30080. A mark whose end is not before t
    // keeps its length, however short.
    if (t > n->fin) {
        n->fin = t;
        if (t <= n->debut + kSeizieme - 1)
            n->fin = n->debut + kSeizieme;
    }
    return i;
}

// Fits DeplaceDynamique to the callback form the drag takes, dropping the index it returns and the
// extra byte.
static void DeplaceDynamiqueDrag(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect, uint8_t)
{
    DeplaceDynamique(source, cible, i, rect);
}

// Shows the staff's dynamics layer when it was hidden.
static void MontreCouche(SDoc *doc, PorteeHdl portee)
{
    // Leaving early spares the window update when the layer already shows.
    if ((*portee)->couchesDessinees[kCoucheNuances])
        return;
    (*portee)->couchesDessinees[kCoucheNuances] = 1;
    if (doc)
        MetAJourFenetreDocument(doc, 1);
}

// The time slider, the palettes and, unless this document is playing, the
// level curves follow a change.
static void Rafraichit(SDoc *doc, PartitionHdl partition)
{
    MetAJourTimeSlider(partition);
    RedessineToutesPalettes();
    if (GetDocumentJoue() != doc)
        RecalculeCourbesNuances(partition);
}

// Closes a creation or an edit. It reads the record back from the table, so the caller must have
// stored it at `i` before calling.
static void FinCommune(SDoc *doc, PorteeHdl portee, int16_t i)
{
    MemoriseModeleDynamique(GetDynamiquePortee(portee, i));
    PartitionHdl partition = PartitionDe(portee);
    if (doc) {
        InvalideMiseEnPageFenetre(doc);
        MarqueDocumentModifie(doc, 0);
        MarqueModifieEtRedessine(doc);
    }
    Rafraichit(doc, partition);
}

// Staff-size factor of the minimum length: the staff's size over 72, less
// on reduced staves.
static float FacteurTaille(PorteeHdl portee)
{
    // A staff of size 72 gives 1, one of size 36 gives 0.5, and a reduced staff of size 72 gives
    // 0.3.
    float f = (float)(*portee)->taillePortee / 72.0f;
    if ((*portee)->type == kTypePorteeReduite)
        f *= 0.3f;
    return f;
}

// A new object where nothing was hit.
static int32_t CreeDynamique(SDoc *doc, PorteeHdl portee, LongPoint position, Point point, Boolean droit)
{
    PartitionHdl partition = PartitionDe(portee);
    const int32_t genre = GetDynamiqueCourante();
    // Without a kind chosen in the palette there is nothing to create.
    if (!partition || genre <= 0)
        return 0;
    if (!sModele)
        sModele = NewHandleMemClear((Size)sizeof(DynamiquePortee), kTagModele);
    DynamiquePortee d;
    if (sModele) {
        memcpy(&d, *sModele, sizeof d);
        // A template of another kind is of no use and the record is set up anew. This also covers
        // a template just allocated: its cleared kind is 0, while `genre` is positive here.
        if (d.genre != genre)
            InitObjetNuance(&d, genre);
    } else {
        InitObjetNuance(&d, genre);
    }
    d.genre = genre;
    // The click falls on the middle of the new mark.
    int16_t demiLargeur = 0, demiHauteur = 0;
    GetDemiTailleNuance(portee, genre, &demiLargeur, &demiHauteur);
    Point coin = point;
    CentrePointNuance(portee, genre, &coin);
    LongPoint debut = position;
    PointFenetreVersPosition(doc, coin, &debut, GetEtatShift());
    // A negative h is taken as a point with no place in the score. The start is then worked out
    // from the layout position of the click, moved back by half the mark's size.
    const Boolean horsPartition = debut.h < 0;
    if (horsPartition) {
        debut.h = position.h - EchelleTaillePortee(partition, EchelleResolutionInverse(demiLargeur));
        debut.v = position.v - EchelleTaillePortee(partition, EchelleResolutionInverse(demiHauteur));
    }
    if (GetCategorieDynamique(genre) == kCategorieDynamiqueOctave)
        InvalideTablaturePortee(portee);
    SetEtatSelectionAffiche(doc, 0);
    d.selectionne = 1;

    Rect symbole;
    GetRectSymboleNuance(portee, &d, &symbole);
    const int32_t largeur = symbole.right - symbole.left, hauteur = symbole.bottom - symbole.top;
    LongPoint fin = debut;
    if (horsPartition) {
        fin.h = debut.h + 2 * EchelleTaillePortee(partition, EchelleResolutionInverse(demiLargeur));
    } else {
        Point droite = coin;
        droite.h = (int16_t)(droite.h + EchelleResolution(largeur));
        PointFenetreVersPosition(doc, droite, &fin, GetEtatShift());
    }
    // From here the two x positions become times. A start before the score is brought to 0, but an
    // end before it gives up, with no undo step prepared yet.
    d.debut = PositionXVersTemps(partition, debut.h);
    if (d.debut < 0)
        d.debut = 0;
    d.fin = PositionXVersTemps(partition, fin.h);
    if (d.fin < 0)
        return 0;
    // The offsets keep the distance between the wanted x and the x of the stored time, independent
    // of staff size. They are taken after the start was limited to 0, so the mark still begins
    // where it was placed.
    d.decalageGauche = (int16_t)EchelleTaillePorteeInverse(partition, debut.h - TempsVersPositionX(partition, (uint32_t)d.debut));
    d.decalageDroite = (int16_t)EchelleTaillePorteeInverse(partition, fin.h - TempsVersPositionX(partition, (uint32_t)d.fin));

    if (genre == kGenreTempo) {
        SetTempoCentiemes(&d, GetTempoMoment(partition, d.debut));
        // The editor opens with the tempo in force at that time. Cancelling leaves the table
        // unchanged but returns 1, since the click was dealt with.
        if (!EditeDynamique(doc, portee, &d, true)) {
            Rafraichit(doc, partition);
            return 1;
        }
    } else if (genre == kGenreCrescendo || genre == kGenreDecrescendo) {
        const int16_t niveau = GetNiveauNuanceAuTemps(portee, d.debut);
        if (niveau > 0) {
            d.niveau = niveau;
            // A hairpin starts from the level in force and ends a quarter higher or a fifth lower:
            // 80 leads to 100 or to 64, fractions being cut off. Without a positive level the
            // record's own values stay.
            d.niveauFin = (int16_t)(genre == kGenreCrescendo ? niveau * 1.25f : niveau * 0.8f);
        }
    }
    // Prepared after the exits for a cancelled or impossible mark and before the table changes, so
    // that the undo step holds the state without the new mark.
    PrepareUndo(doc, 512, kUndoCreeDynamique);
    InvalideChantPortee(portee);

    // The least length follows the staff's size: 10080 at size 72, 5040 at size 36.
    const int32_t minimum = d.debut + (int32_t)(FacteurTaille(portee) * kSeizieme);
    if (minimum > d.fin)
        d.fin = minimum;

    // Marks line up with the last one of their kind before them.
    d.haut = EchelleTaillePorteeInverse(partition, debut.v - OriginePortee(portee));
    // Shift or `droit` leaves the mark at the height of the click.
    if (!IsShiftKeyDown() && !droit) {
        const int16_t categorie = GetCategorieDynamique(genre);
        const DynamiquePortee *voisin = nullptr;
        for (int16_t k = 0; k < GetNbDynamiquesPortee(portee); k++) {
            const DynamiquePortee *e = GetDynamiquePortee(portee, k);
            // Keeps the latest start before the new mark; among equal starts the one later in the
            // table wins, as the table need not be in time order for this search.
            if (GetCategorieDynamique(e->genre) == categorie && e->debut < d.debut &&
                (!voisin || e->debut >= voisin->debut))
                voisin = e;
        }
        // Snaps only over less than the mark's own height. With a height of 20 and a neighbour at
        // 50, a mark at 62 moves to 50 and one at 75 stays.
        if (voisin && std::abs(voisin->haut - d.haut) < hauteur)
            d.haut = voisin->haut;
    }
    const int16_t i = AjouteDynamiquePortee(portee);
    if (i < 0)
        return 0;
    // Inside the staff's band, which its drawing is clipped to: not above
    // its top, not below its bottom.
    const int32_t dessus = (*portee)->ligneBase, dessous = (int32_t)(*portee)->hauteur - dessus - hauteur;
    // With a base line at 60, a staff height of 150 and a mark 20 high, the top may range from -60
    // to 70. The lower limit is applied last, so it prevails for a mark taller than the band.
    if (d.haut < -dessus)
        d.haut = -dessus;
    if (d.haut > dessous)
        d.haut = dessous;
    d.bas = d.haut + hauteur;
    d.mode = GetModeAccoladeDynamique(portee, GetModeDefautDynamique(genre), debut.v);
    *GetDynamiquePortee(portee, i) = d;
    FinCommune(doc, portee, i);
    return 1;
}

int32_t ClicDynamique(SDoc *doc, int16_t indexPortee, LongPoint position, Point point, Boolean droit)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    PorteeHdl portee = PorteeIndex(partition, indexPortee);
    if (!portee)
        return 0;
    uint32_t bords = 0;
    // The hit test runs before the layer is shown. On a staff whose dynamics were hidden it finds
    // nothing, so the click creates a mark instead of grabbing one the user could not see.
    const int16_t i = TrouveDynamiqueAuPoint(doc, portee, position, &bords);
    MontreCouche(doc, portee);
    if (i < 0)
        return CreeDynamique(doc, portee, position, point, droit);
    if (ChoixClicContextuel(false) == 0) {
        SetEtatSelectDynamique(portee, i, 1);
        if (GetCategorieDynamique(GetDynamiquePortee(portee, i)->genre) == kCategorieDynamiqueOctave)
            InvalideTablaturePortee(portee);
        // The drag knows nothing of dynamics: it selects, measures, moves and redraws them through
        // these callbacks, and receives the undo number for the change.
        DragObjetAttache(doc, bords, portee, i, GetDynamiquePortee(portee, i)->angle, kUndoModifieDynamique,
                         SelectionneDynamique, GetRectDynamique, DeplaceDynamiqueDrag, RedessineTexteDynamique,
                         IsDynamiqueSelectionnee, NombreDynamiques);
        Rafraichit(doc, partition);
        return 1;
    }
    // The editor changes a copy, so cancelling leaves the record in the table as it was and needs
    // no undo.
    DynamiquePortee copie = *GetDynamiquePortee(portee, i);
    copie.selectionne = 1;
    if (!EditeDynamique(doc, portee, &copie, false)) {
        Rafraichit(doc, partition);
        return 1;
    }
    PrepareUndo(doc, 512, kUndoModifieDynamique);
    InvalideChantPortee(portee);
    *GetDynamiquePortee(portee, i) = copie;
    LongRect r;
    GetRectDynamique(portee, i, &r);
    const int32_t t = PositionXVersTemps(partition, r.left + EchelleTaillePortee(partition, 8));
    DynamiquePortee *n = GetDynamiquePortee(portee, i);
    // The same rule for the end as in DeplaceDynamique, because the editor may have changed the
    // times or offsets.
    if (t > n->fin) {
        n->fin = t;
        if (t <= n->debut + kSeizieme - 1)
            n->fin = n->debut + kSeizieme;
    }
    FinCommune(doc, portee, i);
    return 1;
}

// What a choice of the context menu does to the copy of an object; false
// when nothing changed.
Boolean AppliqueMenuDynamique(DynamiquePortee *d, int16_t choix)
{
    const int16_t categorie = GetCategorieDynamique(d->genre);
    if (categorie == kCategorieDynamiqueMarque || categorie == kCategorieDynamiqueSoufflet) {
        switch (choix) {
        case 3: d->joue = !d->joue; return true;
        case 4: d->relatif = !d->relatif; return true;
        case 5:
        case 6:
        case 7: {
            const int32_t mode = 8 - choix;
            // Items 5, 6 and 7 stand for modes 3, 2 and 1. Choosing item 5 while the mode is 3
            // gives 8 - 5 = 3, the current mode, and so sets it back to 0.
            d->mode = d->mode == mode ? 0 : mode;
            return true;
        }
        default: return false;
        }
    }
    if (categorie == kCategorieDynamiqueOctave || categorie == kCategorieDynamiqueNiveau) {
        switch (choix) {
        case 3: d->joue = !d->joue; return true;
        case 4: d->visible = !d->visible; return true;
        default: return false;
        }
    }
    return false;
}

void MenuContextuelDynamique(SDoc *doc, int16_t indexPortee, LongPoint position)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    PorteeHdl portee = PorteeIndex(partition, indexPortee);
    // A missing staff gives -1 here, so the code below can use `portee` without testing it.
    const int16_t i = TrouveDynamiqueAuPoint(doc, portee, position, nullptr);
    if (i < 0)
        return;
    DynamiquePortee copie = *GetDynamiquePortee(portee, i);
    const int16_t categorie = GetCategorieDynamique(copie.genre);
    Boolean change = false;
    if (categorie == kCategorieDynamiqueMarque || categorie == kCategorieDynamiqueSoufflet) {
        uint32_t coches = 0;
        // Item n is ticked by bit n - 1, so item 3 is bit 2. The mode's tick must match the 8 -
        // choix of AppliqueMenuDynamique: mode 3 ticks item 5, which is bit 4.
        coches |= copie.joue ? 1u << 2 : 0;
        coches |= copie.relatif ? 1u << 3 : 0;
        coches |= copie.mode == 3 ? 1u << 4 : copie.mode == 2 ? 1u << 5 : copie.mode == 1 ? 1u << 6 : 0;
        const int16_t choix = PopupMenuRessourceCoches(kMenuDynamique, coches);
        if (choix == 1)
            change = EditeDynamique(doc, portee, &copie, false);
        else if (choix == 9)
            OuvrePageAide("dynamics.htm");
        else
            change = AppliqueMenuDynamique(&copie, choix);
    } else if (categorie == kCategorieDynamiqueOctave || categorie == kCategorieDynamiqueNiveau) {
        const uint32_t coches = (copie.joue ? 1u << 2 : 0) | (copie.visible ? 1u << 3 : 0);
        const int16_t choix = PopupMenuRessourceCoches(kMenuOctave, coches);
        change = choix == 1 ? EditeDynamique(doc, portee, &copie, false) : AppliqueMenuDynamique(&copie, choix);
    } else if (categorie == kCategorieDynamiqueTempo) {
        change = EditeDynamique(doc, portee, &copie, false);
    }
    // A dismissed menu, a cancelled editor or the help item leaves neither an undo step nor a
    // modified document.
    if (!change)
        return;
    // This path does not go through FinCommune: a choice made here does not itself become the
    // template or the default mode of new marks.
    PrepareUndo(doc, 512, kUndoMenuDynamique);
    *GetDynamiquePortee(portee, i) = copie;
    MarqueModifieEtRedessine(doc);
    MarqueDocumentModifie(doc, 0);
    Rafraichit(doc, partition);
}

namespace {
// What the rotation callback needs to find its mark. It holds the index instead of a pointer, so
// the record is looked up afresh at each call.
struct Rotation {
    PorteeHdl portee;
    int16_t i;
};
} // namespace

static void TourneAngle(void *donnees, float angle)
{
    const Rotation *r = (const Rotation *)donnees;
    int32_t a = (int32_t)angle % 360;
    // The remainder keeps the sign of the angle, so -30 is brought to 330; 370 becomes 10. The
    // stored angle thus stays between 0 and 359.
    if (a < 0)
        a += 360;
    if (DynamiquePortee *d = GetDynamiquePortee(r->portee, r->i))
        d->angle = (int16_t)a;
}

int32_t TourneDynamique(SDoc *doc, int16_t indexPortee, LongPoint position)
{
    PorteeHdl portee = PorteeIndex(doc ? doc->partitionCourante : nullptr, indexPortee);
    const int16_t i = TrouveDynamiqueAuPoint(doc, portee, position, nullptr);
    if (i < 0)
        return 1;
    LongRect r;
    GetRectDynamique(portee, i, &r);
    // A mark without width still needs a rectangle to turn.
    if (r.right < r.left + 2)
        r.right = r.left + 2;
    Rect fenetre;
    if (!RectPartitionVersFenetre(doc, &r, &fenetre))
        return 1;
    Rotation rotation = {portee, i};
    int16_t angle = GetDynamiquePortee(portee, i)->angle;
    TraqueRotation(doc, &fenetre, &angle, TourneAngle, &rotation, 360);
    // Stores the angle left by the tracking, brought into range in the same way as during the
    // drag.
    TourneAngle(&rotation, angle);
    MarqueModifieEtRedessine(doc);
    return 1;
}

static Boolean ChoisiParMasque(int32_t genre, uint16_t masque)
{
    // 255 takes kinds that no single bit covers. Otherwise the bits add up: 5 chooses kinds 0 to
    // 10 and the tempo marks, and 0 chooses nothing.
    if (masque == 255)
        return true;
    return ((masque & 1) && genre >= 0 && genre <= 10) || ((masque & 2) && genre >= 18 && genre <= 21) ||
           ((masque & 4) && genre == kGenreTempo) || ((masque & 8) && (genre == 23 || genre == 24));
}

void SelectionneDynamiques(SDoc *doc, uint16_t masque, Boolean selectionne, Boolean restreint)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    LongRect zone = {0, 0, 0, 0};
    Boolean limite = false;
    // The limit holds only if there is a selection rectangle wider than 1; without one,
    // `restreint` has no effect and the whole score is searched.
    if (restreint && CalculeRectSelection(doc, &zone) && zone.right - zone.left > 1)
        limite = true;
    // Selecting replaces the earlier selection, while clearing touches just the marks chosen by
    // the mask.
    if (selectionne)
        SetEtatSelectionAffiche(doc, 0);
    Boolean change = false;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        if (!PorteeVisibleDansVue(partition, portee) || !(*portee)->visible ||
            !(*portee)->couchesDessinees[kCoucheNuances])
            continue;
        for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++) {
            DynamiquePortee *d = GetDynamiquePortee(portee, i);
            if (!ChoisiParMasque(d->genre, masque))
                continue;
            if (limite) {
                LongRect r;
                GetRectDynamique(portee, i, &r);
                // Rectangles that merely share an edge count as meeting.
                if (r.right < zone.left || r.left > zone.right || r.bottom < zone.top || r.top > zone.bottom)
                    continue;
                // Fetched again because the pointer was taken before GetRectDynamique.
                d = GetDynamiquePortee(portee, i);
            }
            // The window is redrawn only if at least one selected byte really changed.
            if (d->selectionne != (uint8_t)(selectionne ? 1 : 0)) {
                d->selectionne = selectionne ? 1 : 0;
                change = true;
            }
        }
    }
    if (change) {
        InvalideMiseEnPageFenetre(doc);
        RedessineFenetre(doc, 15);
    }
}

void DessineSelectionDynamiques(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        if (!(*portee)->visible || !(*portee)->couchesDessinees[kCoucheNuances])
            continue;
        for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++) {
            const DynamiquePortee *d = GetDynamiquePortee(portee, i);
            if (!d->selectionne)
                continue;
            const int16_t angle = d->angle;
            // The list serves one mark and is freed below, even when no rectangles were put in it.
            // If it cannot be allocated, the remaining frames are left out as well.
            Handle liste = NewListeHandles();
            if (!liste)
                return;
            if (GetRectsFenetreDynamique(doc, portee, i, 0, liste))
                for (int32_t k = 0; k < GetNbListeHandles(liste); k++)
                    DessineCadreSelectionDiscontinue(doc, GetElementListeHandles(liste, k), angle);
            DisposeHandleMem(liste);
        }
    }
}
