// Stand-ins; see the header. Every one is weak so that the owner's real
// routine replaces it at link time. Contents whose records carry their own
// start and end times (dynamics, effect marks, layout adjustments) are
// really removed and shifted; the others wait for their owners.
#include "BreSupprMesuresProvisoire.h"
#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "Portees.h"
#include "PresetsFx.h"
#include "TableEvth.h"

#include <cstddef>
#include <cstring>

// Removes what a deleted range of bars leaves behind in the records of a score and its staves. For
// records that carry times, BornesMesures turns the first bar and the count into ticks [t1, t2),
// and DecaleTemps moves whatever lies after; event records carry bar numbers and are shifted by
// number. The ticks come from the score's current bars, so the timed routines must run while the
// deleted bars are still in it. The recording palette calls share one static record of the last
// values and of the number of calls.
#define FAIBLE __attribute__((weak))

FAIBLE void PreserveObjetsPartitionAvantChangement(PartitionHdl) {}
FAIBLE void RestaureObjetsPartitionApresChangement(PartitionHdl) {}
FAIBLE void CoupeMesureAuTemps(SDoc *, PorteeHdl, int32_t, int16_t *) {}

FAIBLE void GetPorteeTempsInsertion(PartitionHdl partition, PorteeHdl *portee, int32_t *t)
{
    PorteeHdl p = nullptr;
    int32_t temps = 0;
    if (partition && (*partition)->nbPortees > 0) {
        // The selection's top is used as a staff index and its left as a time. An index out of
        // range falls back to the first staff, and a negative one also leaves the time at 0.
        int32_t i = (*partition)->selection.top;
        if (i < 0 || i >= (*partition)->nbPortees)
            i = 0;
        p = (*partition)->portees[i];
        if ((*partition)->selection.top >= 0)
            temps = (*partition)->selection.left;
    }
    // Either output pointer may be null. A score without staves gives a null staff and time 0.
    if (portee)
        *portee = p;
    if (t)
        *t = temps < 0 ? 0 : temps;
}

FAIBLE void EffaceMarquesElements(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!portee || !(*portee)->elements)
            continue;
        EltPortee *e = (EltPortee *)*(*portee)->elements;
        for (int32_t k = 0; k < (*portee)->nbElements; k++)
            e[k].marqueTravail = 0;
    }
}

FAIBLE void RecalculeLiaisonsPartition(PartitionHdl) {}

// A time after deleted bars [t1, t2) moves back by their length; one inside
// them goes to their start.
static int32_t DecaleTemps(int32_t t, int32_t t1, int32_t t2)
{
    // With t1 = 1000 and t2 = 3000, 3500 becomes 1500, 3000 and 2000 both become 1000, and 500
    // stays.
    if (t >= t2)
        return t - (t2 - t1);
    return t > t1 ? t1 : t;
}

static Boolean BornesMesures(PartitionHdl partition, int16_t premiere, int16_t nombre, int32_t *t1, int32_t *t2)
{
    if (!partition || nombre < 1 || premiere < 0)
        return false;
    *t1 = (int32_t)GetDebutMesure(partition, premiere);
    *t2 = (int32_t)GetDebutMesure(partition, premiere + nombre);
    // A range without length also counts as failure, so callers leave their records alone. When
    // the arguments are refused above, t1 and t2 are not set at all.
    return *t2 > *t1;
}

FAIBLE void DecaleSpanPartition(PartitionHdl partition, int16_t premiere, int16_t nombre)
{
    int32_t t1, t2;
    if (!BornesMesures(partition, premiere, nombre, &t1, &t2))
        return;
    // Each edge moves on its own, so a selection wholly inside the deleted bars shrinks to an
    // empty one at t1. The staff range is kept.
    LongRect &s = (*partition)->selection;
    s.left = DecaleTemps(s.left, t1, t2);
    s.right = DecaleTemps(s.right, t1, t2);
}

// Removes, from an array of `n` records of `taille` bytes, those starting in
// [t1, t2) and shifts later ones; start and end are 32-bit fields at the
// given offsets. Returns the count left; the handle keeps its size.
static int32_t SupprimeEnregistrementsTemps(Handle h, int32_t n, size_t taille, size_t debut, size_t fin,
                                            int32_t t1, int32_t t2)
{
    if (!h || n <= 0)
        return n < 0 ? 0 : n;
    // The count is cut to the records the handle can hold, so the loop stays inside the block.
    const int32_t place = (int32_t)(GetTailleHandle(h) / (Size)taille);
    if (n > place)
        n = place;
    uint8_t *base = (uint8_t *)*h;
    int32_t garde = 0;
    for (int32_t i = 0; i < n; i++) {
        uint8_t *r = base + (size_t)i * taille;
        int32_t d, f;
        // Copied by bytes because a field at an arbitrary offset need not be aligned for a 32-bit
        // access.
        memcpy(&d, r + debut, 4);
        memcpy(&f, r + fin, 4);
        // The start alone decides. With bars [1000, 3000) deleted, a record from 1500 to 4000
        // goes, one from 500 to 2000 stays and ends at 1000, and one from 3200 to 3600 becomes
        // 1200 to 1600.
        if (d >= t1 && d < t2)
            continue;
        d = DecaleTemps(d, t1, t2);
        f = DecaleTemps(f, t1, t2);
        memcpy(r + debut, &d, 4);
        memcpy(r + fin, &f, 4);
        // Closes the gaps in place. garde never passes i, so no record is overwritten before it
        // has been read.
        if (garde != i)
            memmove(base + (size_t)garde * taille, r, taille);
        garde++;
    }
    return garde;
}

static PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

FAIBLE void SupprimeMesuresNuances(PorteeHdl portee, int16_t premiere, int16_t nombre)
{
    int32_t t1, t2;
    if (!BornesMesures(PartitionDe(portee), premiere, nombre, &t1, &t2))
        return;
    const int32_t n = SupprimeEnregistrementsTemps((*portee)->nuances, (*portee)->nbNuances, sizeof(DynamiquePortee),
                                                   offsetof(DynamiquePortee, debut), offsetof(DynamiquePortee, fin),
                                                   t1, t2);
    (*portee)->nbNuances = (int16_t)n;
    // The helper leaves stale records behind the kept ones; the handle is cut here to match the
    // new count.
    if ((*portee)->nuances)
        RetailleHandle((*portee)->nuances, (Size)n * (Size)sizeof(DynamiquePortee));
}

FAIBLE void SupprimeMesuresEffets(PorteeHdl portee, int16_t premiere, int16_t nombre)
{
    int32_t t1, t2;
    if (!BornesMesures(PartitionDe(portee), premiere, nombre, &t1, &t2))
        return;
    // These records hold their times as the left and right of a rectangle, so the offsets of the
    // edges are added to that of the rectangle.
    const size_t etendue = offsetof(ObjetFX, etendue);
    const int32_t n =
        SupprimeEnregistrementsTemps((*portee)->marquesEffets, (*portee)->nbMarquesEffets, sizeof(ObjetFX),
                                     etendue + offsetof(LongRect, left), etendue + offsetof(LongRect, right), t1, t2);
    (*portee)->nbMarquesEffets = (int16_t)n;
    if ((*portee)->marquesEffets)
        RetailleHandle((*portee)->marquesEffets, (Size)n * (Size)sizeof(ObjetFX));
}

FAIBLE void SupprimeMesuresTextes(PorteeHdl, int16_t, int16_t) {}
FAIBLE void SupprimeMesuresDiagrammes(PorteeHdl, int16_t, int16_t) {}
FAIBLE void SupprimeMesuresObjetsGraphiques(PorteeHdl, int16_t, int16_t) {}
FAIBLE void SupprimeMesuresPisteNumerique(PorteeHdl, int16_t, int16_t) {}
FAIBLE void SupprimeMesuresGrilles(PartitionHdl, int16_t, int16_t) {}
FAIBLE void SupprimeMesuresReperes(SDoc *, int16_t, int16_t) {}

FAIBLE void SupprimeMesuresEvenements(PartitionHdl partition, int16_t premiere, int16_t nombre)
{
    if (!partition || nombre < 1)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        Handle h = portee ? (*portee)->tableEvth : nullptr;
        if (!h)
            continue;
        // The number of events is taken from the size of the handle.
        const int32_t n = (int32_t)(GetTailleHandle(h) / (Size)sizeof(EltEvth));
        EltEvth *e = (EltEvth *)*h;
        int32_t garde = 0;
        for (int32_t k = 0; k < n; k++) {
            // Works on a copy, which is then written at or before its old place, so the order of
            // the events is kept.
            EltEvth r = e[k];
            if (r.mesure >= premiere && r.mesure < premiere + nombre)
                continue;
            // With first bar 4 and count 2, events of bars 4 and 5 are dropped, bar 6 becomes 4
            // and bar 3 stays.
            if (r.mesure >= premiere + nombre)
                r.mesure = (int16_t)(r.mesure - nombre);
            e[garde++] = r;
        }
        // Since the size serves as the count, leaving out this step would bring the old tail back
        // as events.
        RetailleHandle(h, (Size)garde * (Size)sizeof(EltEvth));
    }
}

FAIBLE void RedessineSelection(SDoc *, int16_t) {}
FAIBLE void MetAJourTimeSlider(void) {}

static EtatPaletteEnregistrement sPalette;

FAIBLE void BasculeIndicateurEnregistrement(uint8_t valeur)
{
    sPalette.indicateur = valeur;
    sPalette.nbBascules++;
}

FAIBLE void MetAJourVuMetreEnregistrement(int16_t crete)
{
    sPalette.niveau = crete;
    sPalette.nbNiveaux++;
}

// Returns the live record, not a copy: later palette calls change what the caller sees.
FAIBLE const EtatPaletteEnregistrement *GetEtatPaletteEnregistrement(void) { return &sPalette; }

FAIBLE void CarboniseExtendedTESetStyle(int16_t mode, const ExtendedTextStyle *style, Boolean redraw,
                                        ExtendedTEHandle champ)
{
    // Without a field or a style the call does nothing.
    if (champ && style)
        ExtendedTESetStyle(mode, style, redraw, champ);
}
