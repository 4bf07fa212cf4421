// Dynamics records of a staff: the table, its changes with the bars and
// the time of the score, and dynamics derived from note velocities.
#include "BREDYNAMICS.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreNuances.h"
#include "BreTablature.h"
#include "BreTempo.h"
#include "GroupesPortees.h"
#include "BrePaletteTimeSlider.h"
#include "Memory.h"
#include "Portees.h"
#include "SNUANCES.h"
#include "SRESOLUT.h"
#include "TempsElements.h"

#include <cstdlib>
#include <cstring>

// Stores a staff's dynamics as an array of records in one handle, with the count kept in the
// staff, and edits them as bars and time change. Additions go through AjouteNuancePortee and
// single removals through SupprimeDynamiquePortee, which keep handle and count in step. The last
// part works backwards from the notes: CalculeDynamiquesVelocites feeds each chord to Pas, which
// gathers steps of similar slope into a segment. Ferme turns a long enough segment into an object
// and divides the note velocities by its levels, so that the loudness moves from the notes to the
// object.
static const OSType kTagNuances = TELO_FOURCC('T', '1', '7', '2');

// kNoire is both the length given to a mark of constant level and the time unit in which velocity
// slopes are measured.
enum {
    kTailleDefaut = 100,
    kNoire = 40320,
    kHautAvecParoles = -46,
    kHautSansParoles = 5
};

// Makes no check of its own: the handle must exist. The pointer is stale once the table is
// resized, so callers index the table afresh.
static DynamiquePortee *Table(PorteeHdl portee) { return (DynamiquePortee *)*(*portee)->nuances; }

int16_t GetNbDynamiquesPortee(PorteeHdl portee)
{
    // A missing table or a negative count reads as 0, so loops over the records simply do not run.
    return portee && (*portee)->nuances && (*portee)->nbNuances > 0 ? (*portee)->nbNuances : 0;
}

DynamiquePortee *GetDynamiquePortee(PorteeHdl portee, int16_t i)
{
    return i >= 0 && i < GetNbDynamiquesPortee(portee) ? &Table(portee)[i] : nullptr;
}

int16_t GetCategorieDynamique(int32_t genre)
{
    if (genre == 0)
        return kCategorieDynamiqueAucune;
    if (genre == 1 || genre == 2)
        return kCategorieDynamiqueSoufflet;
    if (genre >= 18 && genre <= 21)
        return kCategorieDynamiqueOctave;
    if (genre == 22)
        return kCategorieDynamiqueTempo;
    if (genre == 23 || genre == 24)
        return kCategorieDynamiqueNiveau;
    // All other genres land here, for example 3 to 17.
    return kCategorieDynamiqueMarque;
}

// The record is read after the table has been resized, so `nuance` must not point into this same
// table. The limit of 32767 keeps the 16-bit count from overflowing.
int16_t AjouteNuancePortee(PorteeHdl portee, const DynamiquePortee *nuance)
{
    if (!portee || !nuance || (*portee)->nbNuances >= 32767)
        return -1;
    if (!(*portee)->nuances) {
        Handle h = NewHandleMem(0, kTagNuances);
        if (!h)
            return -1;
        (*portee)->nuances = h;
        (*portee)->nbNuances = 0;
    }
    const int16_t n = (*portee)->nbNuances < 0 ? 0 : (*portee)->nbNuances;
    // Cuts or extends the handle to exactly n records, so that the append lands at index n even if
    // the size and the count disagreed. The count rises only after the append succeeds.
    RetailleHandle((*portee)->nuances, (Size)n * (Size)sizeof(DynamiquePortee));
    if (!TeloAppendPtrToHandle(nuance, (*portee)->nuances, sizeof *nuance))
        return -1;
    (*portee)->nbNuances = (int16_t)(n + 1);
    return n;
}

// The new record has no genre and an empty time range. Give it a start and a later end, since
// SupprimeTempsDynamiques deletes records whose end is not after their start.
int16_t AjouteDynamiquePortee(PorteeHdl portee)
{
    DynamiquePortee d;
    memset(&d, 0, sizeof d);
    d.taille = kTailleDefaut;
    return AjouteNuancePortee(portee, &d);
}

void EffaceDynamiquesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    DisposeHandleMem((*portee)->nuances);
    (*portee)->nuances = nullptr;
    (*portee)->nbNuances = 0;
}

// Returns -1 for a bad index, 1 when a tempo object was removed and 0 for any other. With
// `maintenant` at 0 the tempos are not recalculated, which lets a caller remove several objects
// and do it once.
int32_t SupprimeDynamiquePortee(PorteeHdl portee, int16_t i, int16_t maintenant)
{
    const int16_t n = GetNbDynamiquesPortee(portee);
    if (i < 0 || i >= n) {
        ErreurFichier("BREDYNAMICS", 1);
        return -1;
    }
    // Read before the move below overwrites the record, since the genre still decides what
    // follows.
    const int32_t genre = Table(portee)[i].genre;
    if (genre >= 18 && genre <= 21)
        InvalideTablaturePortee(portee);
    // Closes the gap: with 5 records and i = 1, records 2 to 4 move down by one.
    memmove(&Table(portee)[i], &Table(portee)[i + 1], (size_t)(n - i - 1) * sizeof(DynamiquePortee));
    (*portee)->nbNuances = (int16_t)(n - 1);
    // The last removal frees the handle instead of leaving an empty one.
    if (n == 1)
        EffaceDynamiquesPortee(portee);
    else
        RetailleHandle((*portee)->nuances, (Size)(n - 1) * (Size)sizeof(DynamiquePortee));
    if (genre != kGenreTempo)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    if (maintenant && partition)
        RecalculeTempos(partition);
    MetAJourTimeSlider(partition);
    return 1;
}

void SetEtatSelectDynamique(PorteeHdl portee, int16_t i, uint8_t etat)
{
    if (DynamiquePortee *d = GetDynamiquePortee(portee, i))
        d->selectionne = etat;
}

Boolean DynamiqueDansIntervalle(const DynamiquePortee *d, int32_t t0, int32_t t1)
{
    // Both ends are inclusive, so [0, 10] meets [10, 20].
    return d && d->debut <= t1 && d->fin >= t0;
}

void EchelleVerticaleDynamiques(PorteeHdl portee, float facteur)
{
    for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++) {
        DynamiquePortee *d = &Table(portee)[i];
        // The cast drops the fraction: 5 scaled by 0.5 becomes 2, so scaling back by 2 gives 4.
        d->haut = (int32_t)((float)d->haut * facteur);
        d->bas = (int32_t)((float)d->bas * facteur);
    }
}

// The top of a new object made from levels, and its height from the
// mark's nominal rectangle.
static void PlaceVerticale(PorteeHdl portee, DynamiquePortee *d)
{
    d->haut = (*portee)->ligneParolesPresente ? kHautAvecParoles : kHautSansParoles;
    Rect r;
    GetRectSymboleNuance(portee, d, &r);
    // Only the rectangle's height matters, not its position. A mark 12 high on a staff with lyrics
    // runs from -46 to -34.
    d->bas = d->haut + (r.bottom - r.top);
}

int16_t CreeDynamiqueNiveaux(PartitionHdl partition, PorteeHdl portee, int32_t t0, int32_t t1, int16_t niveau0,
                             int16_t niveau1)
{
    (void)partition;
    if (!portee)
        return -1;
    DynamiquePortee d;
    // Two different levels make a hairpin from t0 to t1: 100 then 60 gives a decrescendo. Equal
    // levels make a mark that lasts kNoire, and t1 is not used.
    if (niveau0 != niveau1) {
        InitObjetNuance(&d, niveau0 > niveau1 ? kGenreDecrescendo : kGenreCrescendo);
        d.fin = t1;
    } else {
        InitObjetNuance(&d, GetTypeNuanceNiveau(niveau0));
        d.fin = t0 + kNoire;
    }
    d.debut = t0;
    d.niveau = niveau0;
    d.niveauFin = niveau1;
    // Comes after the genre is set, as the mark's rectangle is asked for this record.
    PlaceVerticale(portee, &d);
    return AjouteNuancePortee(portee, &d);
}

// ---------------------------------------------------------------------------
// Changes of bars and time

void DecaleDynamiquesInsertion(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t duree)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition || mesure < 0)
        return;
    const int32_t t = (int32_t)GetDebutMesure(partition, mesure);
    // A negative duration asks for it to be measured from the bars, which must then already be in
    // the score.
    if (duree < 0)
        duree = (int32_t)GetDebutMesure(partition, mesure + nombre) - t;
    for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++) {
        DynamiquePortee *d = &Table(portee)[i];
        // Start and end are tested separately, so an object across the insertion is stretched. For
        // 500 ticks inserted at 1000, [1000, 1100] becomes [1500, 1600] and [800, 1200] becomes
        // [800, 1700].
        if (d->debut >= t)
            d->debut += duree;
        if (d->fin >= t)
            d->fin += duree;
    }
}

void SupprimeTempsDynamiques(PorteeHdl portee, int32_t t0, int32_t t1, Boolean garde)
{
    if (!portee || t1 <= t0)
        return;
    const int32_t duree = t1 - t0;
    for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++) {
        DynamiquePortee *d = &Table(portee)[i];
        // Objects after the removed time move back whole: with 100 to 200 removed, [250, 300]
        // becomes [150, 200].
        if (d->debut >= t1) {
            d->debut -= duree;
            d->fin -= duree;
        } else if (d->debut < t0) {
            if (d->fin >= t0)
                d->fin = t0;
        } else if (d->fin >= t1) {
            // The part left starts where the removed time ended, at the
            // level the object had reached there.
            d->niveau = (int16_t)(d->niveau + MulDivArrondi(d->niveauFin - d->niveau, t1 - d->debut, d->fin - d->debut));
            // The start changes only after the level has been worked out from it. With 100 to 200
            // removed, an object [150, 250] going from 40 to 80 keeps [100, 150] and starts at 60.
            // One that ends exactly at t1 comes out empty and is deleted below.
            d->debut = t0;
            d->fin -= duree;
        } else if (garde) {
            // The object lay wholly inside the removed time and is kept with its length at t0. The
            // end is computed first because it needs the old start.
            d->fin = t0 + (d->fin - d->debut);
            d->debut = t0;
        } else {
            // An empty range marks the object for the deletion loop below.
            d->debut = d->fin = 0;
        }
    }
    Boolean tempo = false;
    // Runs backwards so that a removal does not shift records still to be checked.
    for (int16_t i = (int16_t)(GetNbDynamiquesPortee(portee) - 1); i >= 0; i--) {
        const DynamiquePortee *d = &Table(portee)[i];
        // The call stands before the || so that it runs even when a tempo object has already been
        // found; the other way round, later empty objects would stay.
        if (d->fin <= d->debut)
            tempo = SupprimeDynamiquePortee(portee, i, 0) == 1 || tempo;
    }
    if (tempo && (*portee)->partition)
        RecalculeTempos((*portee)->partition);
}

void SupprimeMesuresDynamiques(PorteeHdl portee, int16_t premiere, int16_t nombre)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition || premiere < 0 || nombre < 1)
        return;
    // The bar starts are read from the score, so this has to run while the bars to remove are
    // still there.
    SupprimeTempsDynamiques(portee, (int32_t)GetDebutMesure(partition, premiere),
                            (int32_t)GetDebutMesure(partition, premiere + nombre), false);
}

// Stores for each object the element its start hangs on and the offset from it. Call it before a
// change that moves elements, and RepositionneDynamiques afterwards with the same parX.
void AncreDynamiques(PartitionHdl partition, int16_t parX)
{
    if (!partition)
        return;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = (*partition)->portees[p];
        for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++) {
            int32_t decalage = 0;
            const int32_t ancre =
                CalculeAncrageObjet(partition, portee, false, Table(portee)[i].debut, parX != 0, &decalage);
            // Fetched after the calculation, not before, so that the pointer is good even if the
            // call moved memory.
            DynamiquePortee *d = &Table(portee)[i];
            d->ancrageElement = (uint32_t)ancre;
            d->ancrageDecalage = decalage;
        }
    }
}

void RepositionneDynamiques(PartitionHdl partition, int16_t parX)
{
    if (!partition)
        return;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = (*partition)->portees[p];
        for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++) {
            const DynamiquePortee d = Table(portee)[i];
            // Only the start is anchored; the end follows at the old length, so an object keeps
            // its duration even where the spacing changed.
            const int32_t longueur = d.fin - d.debut;
            int32_t debut = d.debut;
            CalculePositionAncrage(partition, portee, false, parX != 0, (int32_t)d.ancrageElement, d.ancrageDecalage,
                                   &debut);
            DynamiquePortee *r = &Table(portee)[i];
            r->debut = debut;
            r->fin = debut + longueur;
        }
    }
}

// ---------------------------------------------------------------------------
// Dynamics from velocities

namespace {

// A run of steps whose velocity changes at a similar rate. The first-step fields give the future
// object's start, the last-step fields its end and the slope that the next step is compared with.
struct Segment {
    Boolean ouvert;
    int32_t debut;      // time of its first note
    int32_t vPremiere;  // velocity of its first note
    int32_t vDerniere;
    int32_t tDernier;   // time of its last step
    int32_t pente;      // of its last step
    int32_t compte;
    int32_t premier;    // element of its first note
    int32_t dernier;    // element of its last step
};

// State of one walk over a staff. `reference` is the level in percent in force so far, against
// which later segments are judged.
struct Marche {
    PartitionHdl partition;
    PorteeHdl portee;
    Segment s;
    int16_t reference;
};

EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

// Velocity of the notes of elements [a, b) divided by a level in percent:
// one level for all (niveauFixe > 0), or the object's level at each note.
void DiviseVelocites(PorteeHdl portee, int32_t a, int32_t b, int16_t niveauFixe, const DynamiquePortee *objet)
{
    // The range stops at the element count, so callers may pass an end at or past the last
    // element.
    for (int32_t i = a; i < b && i < (*portee)->nbElements; i++) {
        EltPortee *e = &Elements(portee)[i];
        if (e->hauteur <= 0)
            continue;
        int32_t v = e->velocite;
        if (!objet) {
            // Velocity 80 at level 125 becomes 64, while level 100 changes nothing. The divisor is
            // at least 1.
            v = MulDivArrondi(v, 100, niveauFixe > 1 ? niveauFixe : 1);
        } else {
            const int32_t t = (int32_t)GetTempsElement(portee, i);
            // Notes outside the object's time keep their velocity, even when their element is in
            // the range.
            if (t < objet->debut || t > objet->fin)
                continue;
            double niveau = objet->niveau;
            // The level is interpolated over time: halfway from 100 to 50 it is 75, and velocity
            // 60 becomes 80. An object without length keeps its first level, which avoids a
            // division by zero.
            if (objet->fin > objet->debut)
                niveau += (double)(objet->niveauFin - objet->niveau) * (double)(t - objet->debut) /
                          (double)(objet->fin - objet->debut);
            if (niveau <= 0)
                continue;
            v = (int32_t)((double)v * 100.0 / niveau);
        }
        // Limited to 0..127 before the narrowing to a byte: velocity 100 at level 50 gives 200,
        // stored as 127.
        Elements(portee)[i].velocite = (uint8_t)(v > 127 ? 127 : v < 0 ? 0 : v);
    }
}

void Ouvre(Segment *s, int32_t v, int32_t t, int32_t i)
{
    s->ouvert = true;
    s->debut = s->tDernier = t;
    s->vPremiere = s->vDerniere = v;
    s->compte = 1;
    s->pente = 0;
    s->premier = s->dernier = i;
}

// A closed segment of three steps or more: the object it stands for, when
// its levels stray from the reference.
void Ferme(Marche *m, int32_t courant)
{
    Segment &s = m->s;
    // Velocity 64 stands for 100 percent, so 80 gives 125 and 96 gives 150.
    const int16_t niveau0 = (int16_t)(s.vPremiere * 100 / 64);
    int16_t niveau1 = (int16_t)(s.vDerniere * 100 / 64);
    // A change of 24 points or less is treated as a steady level, which yields a mark instead of a
    // hairpin.
    if (std::abs(niveau1 - niveau0) <= 24)
        niveau1 = niveau0;
    // Both ends must be near the reference for the segment to be dropped. At reference 100,
    // velocity 80 (125) is still near, 81 (126) is not.
    if (std::abs(niveau0 - m->reference) <= 25 && std::abs(niveau1 - m->reference) <= 25)
        return;
    // The object ends halfway through its last element's duration, so that the last note falls
    // within it.
    const int32_t fin = s.tDernier + (int32_t)(Elements(m->portee)[s.dernier].duree / 2);
    const int16_t k = CreeDynamiqueNiveaux(m->partition, m->portee, s.debut, fin, niveau0, niveau1);
    if (k < 0)
        return;
    const DynamiquePortee objet = Table(m->portee)[k];
    DiviseVelocites(m->portee, s.premier, courant, 0, &objet);
    // Later segments are compared with the level this object ends on.
    m->reference = niveau1;
}

void Pas(Marche *m, int32_t v, int32_t t, int32_t i)
{
    Segment &s = m->s;
    if (!s.ouvert) {
        Ouvre(&s, v, t, i);
        return;
    }
    // Velocity change per kNoire: 10 more after 20160 ticks is a slope of 20. Equal times give 0
    // to avoid dividing by zero, and the product is 64-bit because it can exceed 32 bits.
    const int32_t pente =
        v == s.vDerniere || t == s.tDernier ? 0 : (int32_t)((int64_t)(v - s.vDerniere) * kNoire / (t - s.tDernier));
    // A step joins while the segment stays under 16 kNoire (645120 ticks) and its slope is within
    // 20 of the previous one.
    if (t - s.debut <= 645119 && std::abs(pente - s.pente) <= 20) {
        s.compte++;
        s.vDerniere = v;
        s.pente = pente;
        s.tDernier = t;
        s.dernier = i;
        return;
    }
    // Too short to become an object. The notes before its last step take the reference level, and
    // that last step starts a new segment with the current one, so a slope can begin there.
    if (s.compte < 3) {
        DiviseVelocites(m->portee, s.premier, s.dernier, m->reference, nullptr);
        // The old last step must be copied to the first-step fields before the new step overwrites
        // it below.
        s.vPremiere = s.vDerniere;
        s.debut = s.tDernier;
        s.premier = s.dernier;
        s.compte = 2;
        s.vDerniere = v;
        s.pente = pente;
        s.tDernier = t;
        s.dernier = i;
        return;
    }
    Ferme(m, i);
    Ouvre(&s, v, t, i);
}

} // namespace

void CalculeDynamiquesVelocites(PartitionHdl partition, PorteeHdl portee)
{
    if (!portee || !(*portee)->elements || (*portee)->nbElements <= 0)
        return;
    Marche m;
    memset(&m, 0, sizeof m);
    m.partition = partition;
    m.portee = portee;
    // Until a first object is made, the notes are judged against 100 percent, that is velocity 64.
    m.reference = 100;
    const int32_t n = (*portee)->nbElements;
    for (int32_t i = 0; i < n;) {
        // A chord is one step at the loudest of its notes: every note but
        // its last carries the chord flag.
        int32_t fin = i;
        while (fin + 1 < n && (Elements(portee)[fin].drapeaux & kDrapeauAccord))
            fin++;
        fin++;
        // Stays at -1 when no element of the group has a positive pitch, and the group is then no
        // step at all; a note of velocity 0 still counts.
        int32_t v = -1;
        for (int32_t k = i; k < fin; k++)
            if (Elements(portee)[k].hauteur > 0 && Elements(portee)[k].velocite > v)
                v = Elements(portee)[k].velocite;
        if (v >= 0)
            Pas(&m, v, (int32_t)GetTempsElement(portee, i), i);
        i = fin;
    }
    if (!m.s.ouvert)
        return;
    // A closing step far below any velocity, whose steep fall breaks the run so that a long
    // segment goes through Ferme. The segment reopened then starts at n and has no notes; after a
    // short one it starts at the old last step, whose notes are divided below.
    Pas(&m, -1000, (int32_t)GetTempsElement(portee, n), n);
    // What the last step left open holds no object: its notes only take the
    // reference level.
    if (m.s.ouvert && m.s.premier < n)
        DiviseVelocites(portee, m.s.premier, n, m.reference, nullptr);
}

// Switches to the brace mode when y lies on the side facing the other staff of a two-instrument
// brace; otherwise the given mode comes back unchanged.
int32_t GetModeAccoladeDynamique(PorteeHdl portee, int32_t mode, int32_t y)
{
    enum { kModeAccolade = 2 };
    if (!portee || !DansAccoladePortee(portee) || GetNbInstrumentsAccolade(portee) != 2)
        return mode;
    const Portee *p = *portee;
    // The middle is half the staff's height above its base line, with y growing downwards: a base
    // at 150 and 4 spaces of 8 give 134. A y exactly on the middle counts as below.
    const float milieu = (float)(p->rectLayout.top + p->ligneBaseLayout) - 0.5f * p->interligneLayout * p->NbInterlignes;
    const Boolean dessous = (float)y >= milieu;
    // The brace's first staff has its partner underneath, the last one above, so the test is
    // reversed between them. A staff in between takes the brace mode on both sides.
    if (DebutAccoladePortee(portee))
        return dessous ? kModeAccolade : mode;
    if (FinAccoladePortee(portee))
        return dessous ? mode : kModeAccolade;
    return kModeAccolade;
}
