// The score view for the score model: zoom, bar header room and the
// provisional single-page layout.
#include "VuePartition.h"
#include "BREPOBJ.h"
#include "Memory.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "ArithmetiqueMesures.h"

#include <cmath>
#include <cstring>

void AppliqueZoomPartition(PartitionHdl partition, float zoom) { SetFacteurZoomPartition(partition, zoom); }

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
        int32_t notes = e.largeurTotale - e.debutNotes - e.espaceFinEchelle;
        e.largeurNotes = notes > 0 ? notes : 0;
        // A time's offset in its bar is its duration's width at the staff
        // size times the bar's spacing factor: the factor takes the zoom,
        // so that the notes stay inside the bar the widths now give.
        e.facteurNotes *= zoom;
    }
}

int16_t HitTestVue(SDoc *doc, int32_t h, int32_t v)
{
    (void)h;
    return doc ? GetPorteeAuPointV(doc->partitionCourante, v) : -1;
}
