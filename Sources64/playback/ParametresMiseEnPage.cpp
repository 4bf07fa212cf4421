// What a layout run at another resolution changes in a score, saved
// before the run and written back after it: the drawing resolution, the
// score's staff size, zoom factor and layout resolution, and each staff's
// geometry (a record tagged 'prma', the staves' records in a handle tagged
// 'prmb').
#include "ParametresMiseEnPage.h"

#include "BREPOBJ.h"
#include "Memory.h"
#include "Portees.h"
#include "SRESOLUT.h"
#include "TablaturePortee.h"

#include <cstring>

// The staff fields a geometry recomputation, a placement or a run at
// another scale write: the block the metrics and the linked-group copies
// share, the screen and layout forms of the vertical measures, the derived
// spacings and widths, and the window and layout rectangles.
#define CHAMPS_GEOMETRIE(X)                                                                                  \
    X(bornes) X(decalageHaut) X(metrique2) X(metriquesF) X(origineVerticale) X(ligneBase) X(espacementLignes) \
    X(hauteur) X(metrique3) X(hauteurFenetre) X(ligneBaseFenetre) X(espacementFenetre) X(hauteurLayout)       \
    X(ligneBaseLayout) X(espacementLayout) X(positionParolesFenetre) X(positionParolesLayout)                 \
    X(interligneNonEchelle) X(interligneLayout) X(interligneFenetre) X(largeurReferenceMusique)               \
    X(largeurTete) X(largeurTeteFenetre) X(huitiemeFenetre) X(quinziemeFenetre) X(espaceExtra)                \
    X(espaceExtra2) X(LargeurEntete) X(decalageBasFenetre) X(rectLayout) X(rectPortee) X(bordsBarres)       \
    X(drapeauxGeometrie)

// The tablature record's fields derived from the resolution and the line
// spacing.
#define CHAMPS_TABLATURE(X)                                                                                  \
    X(espacement) X(espacementResolution) X(hauteurResolution) X(distanceResolution) X(espacementEchelle)     \
    X(hauteurEchelle) X(distanceEchelle)

#define DECLARE_PORTEE(f) decltype(Portee::f) f;
#define DECLARE_TABLATURE(f) decltype(TablaturePortee::f) f##Tab;

struct GeometriePorteeSauvee {
    PorteeHdl portee; // compared only: a staff gone from the score is never touched
    int16_t index;
    uint8_t avecTablature;
    CHAMPS_GEOMETRIE(DECLARE_PORTEE)
    CHAMPS_TABLATURE(DECLARE_TABLATURE)
};

struct GeometrieSauvee {
    int16_t resolution; // the drawing resolution
    int16_t resolutionMiseEnPage;
    int16_t taillePortee;
    float facteurZoom;
    int16_t nbPortees;
    Handle portees; // GeometriePorteeSauvee records, 'prmb'
};

static const OSType kTagGeometrie = TELO_FOURCC('p', 'r', 'm', 'a');
static const OSType kTagGeometriePortees = TELO_FOURCC('p', 'r', 'm', 'b');

// The staff's own tablature record when it is a whole one.
static TablaturePortee *TablaturePropre(PorteeHdl portee)
{
    Handle t = (*portee)->tablature;
    if (!t || !*t || GetTailleHandle(t) < (Size)sizeof(TablaturePortee))
        return nullptr;
    return (TablaturePortee *)*t;
}

Handle SauveParametresMiseEnPage(PartitionHdl partition)
{
    Handle h = NewHandleMemClear(sizeof(GeometrieSauvee), kTagGeometrie);
    if (!h)
        return nullptr;
    GeometrieSauvee g = {};
    g.resolution = GetResolution();
    if (partition) {
        const Partition *p = *partition;
        g.resolutionMiseEnPage = p->resolutionMiseEnPage;
        g.taillePortee = p->taillePortee;
        g.facteurZoom = p->facteurZoom;
        g.nbPortees = p->portees && p->nbPortees > 0 ? p->nbPortees : 0;
    }
    if (g.nbPortees > 0) {
        g.portees = NewHandleMemClear((Size)g.nbPortees * (Size)sizeof(GeometriePorteeSauvee), kTagGeometriePortees);
        if (!g.portees) {
            DisposeHandleMem(h);
            return nullptr;
        }
        for (int16_t i = 0; i < g.nbPortees; i++) {
            GeometriePorteeSauvee *s = (GeometriePorteeSauvee *)*g.portees + i;
            PorteeHdl portee = (*partition)->portees[i];
            s->portee = portee;
            s->index = i;
            if (!portee)
                continue;
            const Portee *p = *portee;
#define VERS_SAUVEE(f) memcpy(&s->f, &p->f, sizeof s->f);
            CHAMPS_GEOMETRIE(VERS_SAUVEE)
#undef VERS_SAUVEE
            if (const TablaturePortee *t = TablaturePropre(portee)) {
                s->avecTablature = 1;
#define VERS_SAUVEE(f) memcpy(&s->f##Tab, &t->f, sizeof s->f##Tab);
                CHAMPS_TABLATURE(VERS_SAUVEE)
#undef VERS_SAUVEE
            }
        }
    }
    memcpy(*h, &g, sizeof g);
    return h;
}

static PorteeHdl PorteeEncorePresente(PartitionHdl partition, const GeometriePorteeSauvee *s)
{
    if (!s->portee || !(*partition)->portees)
        return nullptr;
    const int16_t n = (*partition)->nbPortees;
    if (s->index >= 0 && s->index < n && (*partition)->portees[s->index] == s->portee)
        return s->portee;
    for (int16_t i = 0; i < n; i++)
        if ((*partition)->portees[i] == s->portee)
            return s->portee;
    return nullptr;
}

void RestaureParametresMiseEnPage(PartitionHdl partition, Handle geometrie)
{
    if (!geometrie)
        return;
    GeometrieSauvee g = {};
    if (*geometrie && GetTailleHandle(geometrie) >= (Size)sizeof g)
        memcpy(&g, *geometrie, sizeof g);
    else
        g.resolution = GetResolution();
    if (partition) {
        // Written straight back: going through the zoom setter would mark
        // the layout stale and start the run again.
        Partition *p = *partition;
        p->resolutionMiseEnPage = g.resolutionMiseEnPage;
        p->taillePortee = g.taillePortee;
        p->facteurZoom = g.facteurZoom;
        const int32_t n = g.portees ? (int32_t)(GetTailleHandle(g.portees) / (Size)sizeof(GeometriePorteeSauvee)) : 0;
        for (int32_t i = 0; i < n && i < g.nbPortees; i++) {
            const GeometriePorteeSauvee *s = (const GeometriePorteeSauvee *)*g.portees + i;
            PorteeHdl portee = PorteeEncorePresente(partition, s);
            if (!portee)
                continue;
            Portee *d = *portee;
#define DEPUIS_SAUVEE(f) memcpy(&d->f, &s->f, sizeof s->f);
            CHAMPS_GEOMETRIE(DEPUIS_SAUVEE)
#undef DEPUIS_SAUVEE
            TablaturePortee *t = s->avecTablature ? TablaturePropre(portee) : nullptr;
            if (t) {
#define DEPUIS_SAUVEE(f) memcpy(&t->f, &s->f##Tab, sizeof s->f##Tab);
                CHAMPS_TABLATURE(DEPUIS_SAUVEE)
#undef DEPUIS_SAUVEE
            }
        }
    }
    SetResolution(g.resolution);
    DisposeHandleMem(g.portees);
    DisposeHandleMem(geometrie);
}

Handle SauveGeometriePortees(PartitionHdl partition) { return SauveParametresMiseEnPage(partition); }
void RestaureGeometriePortees(PartitionHdl partition, Handle geometrie)
{
    RestaureParametresMiseEnPage(partition, geometrie);
}
