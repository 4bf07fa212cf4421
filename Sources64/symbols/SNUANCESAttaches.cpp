// Where a dynamics object attaches: the notes it is tied to, shown while it
// is placed or dragged, and the length of a text object. Window coordinates
// of the current port; main thread only.
#include "SNUANCES.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreGroupesLies.h"
#include "BreLongRect.h"
#include "BreNuances.h"
#include "BreTempo.h"
#include "ColorManager.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <cstring>

// Ties a dynamics object to staff elements and shows each tie as a dashed line ending in a dot.
// Window points are turned into times, ChercheElementNuance picks an element for each end, and
// DessineAttacheNuance draws the line to it. DessineAttachesNuance starts from an existing object
// and DessineNuanceSouris from the pointer; they meet in DessineAttachesPoints. Drawing works on
// the current port's clip and colour, and measuring a text changes the current resolution for a
// while.
enum { kCouleurAttache = 225, kDiametreAttache = 8, kMargeAttache = 4 };

static PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }
static SDoc *DocumentDe(PorteeHdl portee)
{
    PartitionHdl p = PartitionDe(portee);
    return p ? DocumentPane((*p)->document) : nullptr;
}

void CalculeFinTexteNuance(PartitionHdl partition, DynamiquePortee *d)
{
    if (!partition || !d)
        return;
    // The text is measured at the score's resolution, and the value kept here is put back on the
    // last line. A return added in between would have to restore it too.
    const int16_t resolution = SetResolutionPartition(partition);
    uint16_t largeur = 0, hauteur = 0;
    MesureTexteStyleDansPort(d->texte, (int32_t)strnlen(d->texte, sizeof d->texte), &d->style, &largeur, &hauteur,
                             true);
    // An empty text still gets a span that can be grabbed.
    const int32_t w = largeur < 2 ? 40 : largeur;
    d->bas = d->haut + EchelleTaillePorteeInverse(partition, hauteur);
    // The width is added to a position, not to a time, so the end time follows the score's
    // spacing. A negative start counts as 0 because the conversion takes an unsigned time.
    const int32_t x = TempsVersPositionX(partition, (uint32_t)(d->debut < 0 ? 0 : d->debut));
    d->fin = PositionXVersTemps(partition, x + EchelleTaillePorteeInverse(partition, w));
    SetResolution(resolution);
}

// The middle of an element: its start plus half its duration stretched by
// its spacing factor (percent, 100 when unset).
static int64_t MilieuElement(PorteeHdl portee, int32_t i, const EltPortee &e)
{
    // Start 1000, duration 480 and factor 50 give 1000 + 240 * 50 / 100 = 1120. The arithmetic is
    // 64-bit so that a large duration times the factor cannot overflow.
    const int32_t facteur = e.octet5 ? e.octet5 : 100;
    return (int64_t)GetTempsElement(portee, i) + (int64_t)e.duree / 2 * facteur / 100;
}

// Forward, a staff offers its first element at or after t; backward, its last element starting at
// or before t. Among the staves the earliest start wins forward and the latest backward, and on a
// tie the staff met first stays. With no match the outputs are null and -1.
void ChercheElementNuance(PorteeHdl premiere, int16_t nb, int32_t t, Boolean enAvant, Boolean exact,
                          Boolean silences, PorteeHdl *porteeTrouvee, int32_t *element)
{
    *porteeTrouvee = nullptr;
    *element = -1;
    int64_t meilleur = 0;
    PorteeHdl portee = premiere;
    for (int16_t k = 0; k < nb && portee; k++, portee = GetPorteeSuivante(portee)) {
        const int32_t n = (*portee)->nbElements;
        int32_t trouve = -1;
        int64_t temps = 0;
        for (int32_t i = 0; i < n; i++) {
            EltPortee e;
            GetElement(portee, i, &e);
            if (e.hauteur < 0 && !silences)
                continue;
            const int64_t debut = GetTempsElement(portee, i);
            if (enAvant) {
                // Without exact, an element that has begun still counts until t passes its middle:
                // start 90, duration 40 and factor 100 give 110, so t = 100 takes it. A backward
                // search ignores exact.
                const int64_t repere = exact ? debut : MilieuElement(portee, i, e);
                if (repere >= t) {
                    trouve = i;
                    temps = debut;
                    break;
                }
            } else if (debut <= t) {
                trouve = i;
                temps = debut;
            } else {
                // Stopping here relies on the elements being in ascending time.
                break;
            }
        }
        if (trouve < 0)
            continue;
        // Staves are compared by the start of their element, even where its middle was what passed
        // the test.
        if (*element < 0 || (enAvant ? temps < meilleur : temps > meilleur)) {
            *porteeTrouvee = portee;
            *element = trouve;
            meilleur = temps;
        }
    }
}

void DessineAttacheNuance(SDoc *doc, PorteeHdl portee, int16_t x, int16_t y, int16_t y2, int32_t element,
                          Rect *accumulateur)
{
    (void)y2;
    if (!portee || element < 0 || !(*portee)->procs.GetRectObjet)
        return;
    LongRect cible;
    if (!(*portee)->procs.GetRectObjet(portee, element, &cible))
        return;
    // The line aims half a head width in from the left edge of the element and halfway down it.
    LongPoint position = {cible.left + (int32_t)((*portee)->largeurTete / 2), (cible.top + cible.bottom) / 2};
    Point p;
    PositionPorteeVersPointFenetre(doc, portee, position, &p, nullptr);
    RgnHandle clip = nullptr;
    if (doc) {
        Rect contenu;
        GetRectContenuFenetreRect(doc, 1, &contenu);
        clip = SauveClipRect(&contenu);
    }
    SetForeColor(kCouleurAttache);
    DessineLigneTiretee(x, y, p.h, p.v, 6, 0.5f, 2);
    Rect rond = {(int16_t)(p.v - kDiametreAttache / 2), (int16_t)(p.h - kDiametreAttache / 2),
                 (int16_t)(p.v + kDiametreAttache / 2), (int16_t)(p.h + kDiametreAttache / 2)};
    PaintOval(&rond);
    SetForeColor(0);
    if (clip)
        RestaureClip(clip);
    if (accumulateur) {
        // The line can run in any direction, so its corners are sorted first. The margin of 4
        // equals the dot's radius, 8 / 2, which keeps the dot inside the accumulated area.
        Rect r = {(int16_t)(y < p.v ? y : p.v), (int16_t)(x < p.h ? x : p.h), (int16_t)(y > p.v ? y : p.v),
                  (int16_t)(x > p.h ? x : p.h)};
        InsetRect(&r, -kMargeAttache, -kMargeAttache);
        if (EmptyRect(accumulateur))
            *accumulateur = r;
        else
            _UnionRect(accumulateur, &r, accumulateur);
    }
}

static Boolean AUneEtendue(const DynamiquePortee *d)
{
    // A tempo has two ends only when it is progressive; otherwise it is tied at its start like a
    // plain symbol.
    const int32_t g = d->genre;
    return g == kGenreCrescendo || g == kGenreDecrescendo || (g >= kGenreOctave8va && g <= kGenreOctave15mb) ||
           (g == kGenreTempo && d->progressif);
}

// The staves an object of that attachment mode looks at for its notes.
static void PorteesRecherche(PorteeHdl portee, int32_t mode, PorteeHdl *premiere, int16_t *nb)
{
    *premiere = portee;
    *nb = 1;
    PartitionHdl partition = PartitionDe(portee);
    if (!partition)
        return;
    // Modes 1 and 2 search the staves of the object's group and mode 3 the whole score. Any other
    // mode, or a group head outside the score, leaves just the object's own staff.
    if (mode == 1 || mode == 2) {
        const int16_t tete = GetPremierePorteeGroupe(partition, GetIndexPortee(partition, portee));
        if (tete >= 0 && tete < (*partition)->nbPortees) {
            *premiere = (*partition)->portees[tete];
            const int16_t n = GetNbPorteesGroupe(*premiere);
            *nb = n > 0 ? n : 1;
        }
    } else if (mode == 3 && (*partition)->nbPortees > 0) {
        *premiere = (*partition)->portees[0];
        *nb = (*partition)->nbPortees;
    }
}

static void DessineAttachesPoints(PorteeHdl portee, const DynamiquePortee *d, Point debut, Point fin, Rect *acc)
{
    SDoc *doc = DocumentDe(portee);
    PartitionHdl partition = PartitionDe(portee);
    LongPoint pd = {0, 0}, pf = {0, 0};
    if (doc) {
        PointFenetreVersPosition(doc, debut, &pd, false);
        PointFenetreVersPosition(doc, fin, &pf, false);
    } else {
        // With no document to convert through, the horizontal coordinates are taken as positions
        // already.
        pd.h = debut.h;
        pf.h = fin.h;
    }
    const int32_t td = PositionXVersTemps(partition, pd.h), tf = PositionXVersTemps(partition, pf.h);
    PorteeHdl premiere;
    int16_t nb;
    PorteesRecherche(portee, d->mode, &premiere, &nb);
    const Boolean silences = d->genre == kGenreTempo;
    PorteeHdl pe = nullptr;
    int32_t e = -1;
    if (AUneEtendue(d)) {
        PorteeHdl pe2 = nullptr;
        int32_t e2 = -1;
        ChercheElementNuance(premiere, nb, td, true, true, silences, &pe, &e);
        ChercheElementNuance(premiere, nb, tf, false, true, silences, &pe2, &e2);
        // A span with no element inside finds its ends crossed: with elements at 0 and 960 and a
        // span from 100 to 900, the start finds 960 and the end finds 0, so nothing is drawn.
        if (e < 0 || e2 < 0 || GetTempsElement(pe, e) > GetTempsElement(pe2, e2))
            return;
        DessineAttacheNuance(doc, pe, debut.h, debut.v, debut.v, e, acc);
        DessineAttacheNuance(doc, pe2, fin.h, fin.v, fin.v, e2, acc);
        return;
    }
    // Kinds 23 and 24 may stay tied to an element that has already begun, up to its middle.
    const Boolean exact = d->genre != 23 && d->genre != 24;
    ChercheElementNuance(premiere, nb, td, true, exact, silences, &pe, &e);
    if (e >= 0)
        DessineAttacheNuance(doc, pe, debut.h, debut.v, debut.v, e, acc);
}

// The end points come from the window rectangle if given, else from the staff positions, else from
// the object's own times and heights. The right edge is exclusive, hence the 1 taken off the end
// in each case.
void DessineAttachesNuance(PorteeHdl portee, const LongRect *positions, const Rect *fenetre,
                           const DynamiquePortee *d)
{
    if (!portee || !d)
        return;
    SDoc *doc = DocumentDe(portee);
    PartitionHdl partition = PartitionDe(portee);
    Point debut = {0, 0}, fin = {0, 0};
    if (fenetre) {
        debut = {fenetre->top, fenetre->left};
        fin = {fenetre->top, (int16_t)(fenetre->right - 1)};
    } else {
        LongPoint a, b;
        if (positions) {
            a = {positions->left, positions->top};
            b = {positions->right - 1, positions->top};
        } else {
            const int32_t milieu = (*portee)->origineVerticale + EchelleTaillePortee(partition, (d->haut + d->bas) / 2);
            a = {TempsVersPositionX(partition, (uint32_t)(d->debut < 0 ? 0 : d->debut)), milieu};
            b = {TempsVersPositionX(partition, (uint32_t)(d->fin < 0 ? 0 : d->fin)) - 1, milieu};
        }
        if (doc) {
            PositionPorteeVersPointFenetre(doc, portee, a, &debut, nullptr);
            PositionPorteeVersPointFenetre(doc, portee, b, &fin, nullptr);
        } else {
            debut = {(int16_t)a.v, (int16_t)a.h};
            fin = {(int16_t)b.v, (int16_t)b.h};
        }
    }
    DessineAttachesPoints(portee, d, debut, fin, nullptr);
}

void DessineNuanceSouris(PorteeHdl portee, int32_t genre, Point point, int32_t xSouris, Rect *accumulateur)
{
    if (!portee || !accumulateur)
        return;
    PartitionHdl partition = PartitionDe(portee);
    int16_t dx, dy;
    GetDemiTailleNuance(portee, genre, &dx, &dy);
    Rect r = {(int16_t)(point.v - dy), (int16_t)(point.h - dx), (int16_t)(point.v + dy), (int16_t)(point.h + dx)};
    // A temporary object stands in for the one being placed; the zero fill leaves its text empty
    // and its times at 0.
    DynamiquePortee d;
    memset(&d, 0, sizeof d);
    d.genre = genre;
    d.reserve1 = 1;
    d.taille = 100;
    d.style.taille = (int16_t)(*portee)->taillePortee;
    if (genre == kGenreTempo) {
        // Only the metronome mark of the tempo in force shows.
        d.uniteTemps = 40320;
        d.affichageTempo = 1;
        d.niveau = (int16_t)GetTempoMoment(partition, PositionXVersTemps(partition, xSouris));
    }
    DessineNuance(portee, &d, &r);
    *accumulateur = r;
    // The accumulator must hold the symbol before the ties are drawn, since they are merged into
    // it. Its left edge, moved out by 4, is also where the first tie starts.
    accumulateur->left = (int16_t)(accumulateur->left - kMargeAttache);
    d.mode = 0;
    const Point debut = {accumulateur->top, accumulateur->left};
    const Point fin = {accumulateur->top, (int16_t)(accumulateur->right - 1)};
    DessineAttachesPoints(portee, &d, debut, fin, accumulateur);
}
