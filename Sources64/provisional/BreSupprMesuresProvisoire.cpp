// Stand-ins; see the header. Every one is weak so that the owner's real
// routine replaces it at link time. Contents whose records carry their own
// start and end times (texts, chord diagrams, graphic objects, dynamics,
// effect marks, layout adjustments) are really removed and shifted; records
// placed by position rather than time stay where they are; the others wait
// for their owners.
#include "BreSupprMesuresProvisoire.h"
#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreDiagramme.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "Portees.h"
#include "PresetsFx.h"
#include "SGRAPHIX.h"
#include "TableEvth.h"
#include "TextesPortee.h"

#include <cstddef>
#include <cstring>

#define FAIBLE __attribute__((weak))



// A time after deleted bars [t1, t2) moves back by their length; one inside
// them goes to their start.
static int32_t DecaleTemps(int32_t t, int32_t t1, int32_t t2)
{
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
    return *t2 > *t1;
}

// Where the fields of a kind of record lie: its start and end times, a
// byte that says it is placed by position instead (none: -1) and a handle
// it owns (none: -1).
struct ChampsTemps {
    size_t taille, debut, fin;
    ptrdiff_t positionne, donnees;
};

// Removes, from an array of `n` records, those starting in [t1, t2) and
// shifts later ones. Returns the count left; the handle keeps its size.
static int32_t SupprimeEnregistrementsTemps(Handle h, int32_t n, const ChampsTemps &c, int32_t t1, int32_t t2)
{
    if (!h || n <= 0)
        return n < 0 ? 0 : n;
    const int32_t place = (int32_t)(GetTailleHandle(h) / (Size)c.taille);
    if (n > place)
        n = place;
    int32_t garde = 0;
    for (int32_t i = 0; i < n; i++) {
        uint8_t *base = (uint8_t *)*h;
        uint8_t *r = base + (size_t)i * c.taille;
        const Boolean positionne = c.positionne >= 0 && r[c.positionne] != 0;
        int32_t d, f;
        memcpy(&d, r + c.debut, 4);
        memcpy(&f, r + c.fin, 4);
        if (!positionne && d >= t1 && d < t2) {
            if (c.donnees >= 0) {
                Handle possede;
                memcpy(&possede, r + c.donnees, sizeof possede);
                DisposeHandleMem(possede);
            }
            continue;
        }
        if (!positionne) {
            d = DecaleTemps(d, t1, t2);
            f = DecaleTemps(f, t1, t2);
            memcpy(r + c.debut, &d, 4);
            memcpy(r + c.fin, &f, 4);
        }
        if (garde != i)
            memmove(base + (size_t)garde * c.taille, r, c.taille);
        garde++;
    }
    return garde;
}

// Applies the removal to one list of a staff and trims its handle.
static void SupprimeListeTemps(PorteeHdl portee, Handle Portee::*liste, int16_t Portee::*nombre,
                               const ChampsTemps &c, int16_t premiere, int16_t nb);

static PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

static void SupprimeListeTemps(PorteeHdl portee, Handle Portee::*liste, int16_t Portee::*nombre,
                               const ChampsTemps &c, int16_t premiere, int16_t nb)
{
    int32_t t1, t2;
    if (!BornesMesures(PartitionDe(portee), premiere, nb, &t1, &t2))
        return;
    Handle h = (*portee)->*liste;
    const int32_t n = SupprimeEnregistrementsTemps(h, (*portee)->*nombre, c, t1, t2);
    (*portee)->*nombre = (int16_t)n;
    if (h)
        RetailleHandle(h, (Size)n * (Size)c.taille);
}

FAIBLE void SupprimeMesuresDiagrammes(PorteeHdl portee, int16_t premiere, int16_t nombre)
{
    const ChampsTemps c = {sizeof(DiagrammeAccord), offsetof(DiagrammeAccord, debut), offsetof(DiagrammeAccord, fin),
                           (ptrdiff_t)offsetof(DiagrammeAccord, absolu), -1};
    SupprimeListeTemps(portee, &Portee::diagrammes, &Portee::nbDiagrammes, c, premiere, nombre);
}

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
        const int32_t n = (int32_t)(GetTailleHandle(h) / (Size)sizeof(EltEvth));
        EltEvth *e = (EltEvth *)*h;
        int32_t garde = 0;
        for (int32_t k = 0; k < n; k++) {
            EltEvth r = e[k];
            if (r.mesure >= premiere && r.mesure < premiere + nombre)
                continue;
            if (r.mesure >= premiere + nombre)
                r.mesure = (int16_t)(r.mesure - nombre);
            e[garde++] = r;
        }
        RetailleHandle(h, (Size)garde * (Size)sizeof(EltEvth));
    }
}




