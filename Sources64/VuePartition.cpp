// Single-view stand-in of the page layout and score view.
#include "VuePartition.h"
#include "BREPOBJ.h"
#include "Memory.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "ArithmetiqueMesures.h"

#include <cmath>
#include <cstring>

// Converts lengths between unscaled units and the current resolution, and answers the score
// model's questions about zoom, bar widths, hit tests and positions for a single view with a
// single page. The resolution is the one state held here, shared by both scaling functions and by
// the fallback of LargeurMesure. Everything else is read from the document or the score passed in,
// through its laid-out bar table.
static int16_t gResolution = 72;

int16_t GetResolution(void) { return gResolution; }
// Zero becomes 1 because EchelleResolutionInverse divides by this value.
void SetResolution(int16_t resolution) { gResolution = resolution ? resolution : 1; }

// Rounded; at least 1 in magnitude for a non-zero length.
int32_t EchelleResolution(int32_t v)
{
    if (gResolution == 72 || v == 0)
        return v;
    // At resolution 20, a length of 1 gives 0.28 and rounds to 0; the next line turns it back into
    // 1, or -1 for -1, so a thin line never vanishes.
    int32_t r = (int32_t)lround((double)v * gResolution / 72.0);
    return r ? r : (v > 0 ? 1 : -1);
}

int32_t EchelleResolutionInverse(int32_t v)
{
    if (gResolution == 72 || v == 0)
        return v;
    int32_t r = (int32_t)lround((double)v * 72.0 / gResolution);
    // The round trip is not exact: at resolution 36, 5 scales to 3 and comes back as 6.
    return r ? r : (v > 0 ? 1 : -1);
}

void AppliqueZoomPartition(PartitionHdl partition, float zoom)
{
    if (!partition)
        return;
    // A difference up to 0.0001 counts as the same zoom and triggers no new layout.
    if (std::fabs((*partition)->zoom - zoom) > 0.0001f) {
        (*partition)->zoom = zoom;
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    }
}

void SetPorteeVisibleDansVue(PorteeHdl portee, Boolean visible)
{
    if (portee)
        (*portee)->cacheeEnModePage = visible ? 0 : 1;
}

int32_t LargeurMesure(PartitionHdl partition, int16_t i)
{
    // Both the bar count and the real size of the handle are checked, so a table shorter than
    // nbTablesMesures is not read past its end.
    if (partition && (*partition)->tablesMesures[0] && i >= 0 && i < (*partition)->nbTablesMesures &&
        (Size)(i + 1) * (Size)sizeof(EltMesure) <= GetTailleHandle((*partition)->tablesMesures[0])) {
        const EltMesure &m = ((EltMesure *)*(*partition)->tablesMesures[0])[i];
        return (int16_t)(m.debutNotes - m.largeurEntete);
    }
    return EchelleResolution(16);
}

void RedimensionneTabEltMesure(PartitionHdl partition, Handle table, float zoom)
{
    (void)partition;
    if (!table)
        return;
    int32_t n = GetTailleHandle(table) / (Size)sizeof(EltMesure);
    EltMesure *m = (EltMesure *)*table;
    // Fields of a packed record are scaled one by one, never through
    // pointers: they are only 2-byte aligned.
    auto echelle = [zoom](int32_t v) { return (int32_t)lroundf((float)v * zoom); };
    for (int32_t i = 0; i < n; i++) {
        EltMesure &e = m[i];
        e.x = echelle(e.x);
        e.largeurRenvois = echelle(e.largeurRenvois);
        e.largeurEntete = echelle(e.largeurEntete);
        e.largeurTonalite = echelle(e.largeurTonalite);
        e.largeurAnnonce = echelle(e.largeurAnnonce);
        e.debutNotes = echelle(e.debutNotes);
        e.espaceFinEchelle = echelle(e.espaceFinEchelle);
        e.largeurTotale = echelle(e.largeurTotale);
        // Taken from the rounded values, so the parts still add up to the total. At zoom 0.5, a
        // total of 101, start of 21 and end space of 5 become 51, 11 and 3, leaving 37; scaling
        // the old 75 directly would give 38 and a sum of 52.
        int32_t notes = e.largeurTotale - e.debutNotes - e.espaceFinEchelle;
        e.largeurNotes = notes > 0 ? notes : 0;
    }
}

// One view: every window shows its score at zoom 1.
float GetZoomFenetre(SDoc *doc)
{
    (void)doc;
    return 1.0f;
}

int16_t HitTestVue(SDoc *doc, int32_t h, int32_t v)
{
    (void)h;
    return doc ? GetPorteeAuPointV(doc->partitionCourante, v) : -1;
}

Boolean GetSystemePage(SDoc *doc, int16_t page, SystemePage *systeme)
{
    if (!doc || !doc->partitionCourante || page != 0 || !systeme)
        return false;
    systeme->page = 0;
    systeme->premiereMesure = 0;
    systeme->decalageGauche = doc->margeGauche + (*doc->partitionCourante)->largeurEnteteGauche;
    return true;
}

int32_t TempsVersPositionX(PartitionHdl partition, uint32_t t)
{
    return GetPositionTemps(partition, t);
}

int32_t ConvertitPositionEnTemps(SDoc *doc, int32_t h)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return kTempsInvalide;
    // The window x of layout position 0 is subtracted, which makes x relative to the start of the
    // score.
    int32_t x = h - PositionVersXFenetre(doc, 0);
    if (x < 0)
        return kTempsInvalide;
    uint32_t t = GetTempsPosition(partition, x);
    // A time above 0x7FFFFFFF does not fit the signed result and would come out negative.
    return t > 0x7FFFFFFF ? kTempsInvalide : (int32_t)t;
}
