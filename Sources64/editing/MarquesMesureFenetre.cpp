// Bar marks under the mouse (see MarquesMesureFenetre.h).
#include "MarquesMesureFenetre.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreClavierEtat.h"
#include "BreDocument.h"
#include "DessinMarquesNotes.h"
#include "EffetsMarques.h"
#include "MarquesMesure.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "PreviewMarques.h"
#include "SDESSIN.h"
#include "SMARQUES.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"

#include <cmath>
#include <cstdlib>

namespace {

// Finds the bar mark under a point, applies a menu choice to a mark, and opens the mark dialog for
// the bar at an x position. A staff keeps its bar records in mesuresPortee, indexed by k, and each
// record's marks are indexed by j. The hit test returns the record's bar number, not k, whereas
// the menu function expects k, so the two must not be interchanged.
PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

int32_t E(PorteeHdl portee, int32_t v) { return EchelleTaillePortee(PartitionDe(portee), v); }

// Dereferences the handle afresh at each call; the pointer must not be kept across a call that
// could resize or move the block.
MesurePortee *Records(PorteeHdl portee) { return (MesurePortee *)*(*portee)->mesuresPortee; }

// Projects the point on the segment and clamps the result to its ends. From (0,0) to (10,0), the
// point (13,4) gives t = 1.3, clamped to 1, hence a distance of 5. A zero-length segment keeps t =
// 0 and measures to its single point.
float DistanceSegment(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float l2 = dx * dx + dy * dy;
    float t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

} // namespace

// The first mark hit in record order, then mark order, wins. Outputs are optional and written only
// on a hit; on -1 they keep the caller's values.
int16_t ChercheMarqueMesureAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point, int16_t *jOut, LongRect *rect,
                                   uint8_t *option, int16_t *partie)
{
    if (!portee || !(*portee)->visible || !(*portee)->mesuresPortee)
        return -1;
    for (int16_t k = 0; k < (*portee)->nbMesuresPortee; k++) {
        AttributsElement *a = GetAttributsMarquesMesure(portee, k);
        if (!a)
            continue;
        const int16_t mesure = Records(portee)[k].mesure;
        for (int16_t j = 0; j < GetNbMarques(a->marques); j++) {
            MarqueElement m = ((MarqueElement *)*a->marques)[j];
            if (CacheMarque(&m) && !AfficheMarquesCachees(PartitionDe(portee)))
                continue;
            int32_t x, y;
            PositionMarqueMesure(portee, mesure, &m, &x, &y);
            LongRect r;
            GetRectMarque(portee, &m, x, y, &r, a);
            if (!LongPtInRect(point, &r))
                continue;
            if (jOut)
                *jOut = j;
            if (rect)
                *rect = r;
            if (option)
                *option = EstMarqueTexte(m.genre) ? (uint8_t)IsOptionKeyDownUnicode() : 0;
            if (doc)
                SetCadreFocusObjet(doc, &r, nullptr, nullptr, 0, 0);
            int16_t p = 0;
            if (m.genre == kMarqueArpege) {
                // Distances to the bottom edge are inclusive: a point exactly E(16) above it still
                // gives part 2.
                p = r.bottom - point.v <= E(portee, 16) ? 2 : 0;
            } else if (m.genre == kMarqueGraphique) {
                p = (r.bottom - point.v <= E(portee, 4) && r.right - point.h <= E(portee, 4)) ? 3 : 0;
            } else if (m.genre == kMarqueLigne) {
                int32_t x0, y0, x1, y1, x2, y2;
                GetPointsArcMarque(PartitionDe(portee), x, y, &m, &x0, &y0, &x1, &y1, &x2, &y2);
                const int32_t cinq = EchelleResolutionInverse(5);
                auto pres = [&](int32_t px, int32_t py) {
                    return std::abs(point.h - px) <= cinq && std::abs(point.v - py) <= cinq;
                };
                const float seuil = (float)(E(portee, 2) + 2);
                const float px = (float)point.h, py = (float)point.v;
                // The three points are tried before the segments: a click on one of them also lies
                // near a segment, and would otherwise be reported as 2.
                if (pres(x0, y0))
                    p = 4;
                else if (pres(x1, y1))
                    p = 5;
                else if (pres(x2, y2))
                    p = 6;
                else if (DistanceSegment(px, py, (float)x0, (float)y0, (float)x1, (float)y1) <= seuil ||
                         DistanceSegment(px, py, (float)x1, (float)y1, (float)x2, (float)y2) <= seuil)
                    p = 2;
            } else {
                p = r.right - point.h <= E(portee, 16) ? 1 : 0;
            }
            if (partie)
                *partie = p;
            return mesure;
        }
    }
    return -1;
}

void ChoixMenuMarqueMesure(SDoc *doc, PorteeHdl portee, int16_t k, int16_t j, int16_t choix)
{
    MarqueElement *m = portee ? GetMarqueMesure(portee, k, j) : nullptr;
    if (!m)
        return;
    switch (choix) {
    case 1:
    case 2: {
        // The dialog gets a local copy, so its argument does not point into the staff's record
        // block.
        const MesurePortee record = Records(portee)[k];
        DialoguePreviewPartitionMesure(doc, GetIndexPortee(PartitionDe(portee), portee), k, 0, 3, j, 0, &record);
        break;
    }
    case 3:
    case 4:
    case 5:
    case 6: {
        static const int16_t kAngles[] = {0, 90, 180, -90};
        // Choices 3 to 6 index the table from 0, so choice 5 sets 180 and choice 6 sets -90.
        AngleMarque(m) = kAngles[choix - 3];
        break;
    }
    case 8:
        m->coteHampe = !m->coteHampe;
        break;
    case 9:
        m->creation = !m->creation;
        break;
    case 10:
        m->active = !m->active;
        break;
    default:
        break;
    }
}

int16_t EditeMarquesMesurePortee(SDoc *doc, PorteeHdl portee, int32_t x)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition)
        return 1;
    int16_t mesure = PositionXVersMesure(partition, x);
    if (mesure < 0)
        mesure = 0;
    // A bar without a record gets one first, because the dialog is addressed by record index. If k
    // is still negative after that, no dialog opens.
    int16_t k = ChercheMesurePortee(portee, mesure);
    if (k < 0)
        k = EcritMesurePortee(portee, mesure, nullptr, nullptr, 0, 0, kPasDAttributs);
    if (k < 0)
        return 1;
    // Read only after the possible write above, which may have changed the record block.
    const MesurePortee record = Records(portee)[k];
    DialoguePreviewPartitionMesure(doc, GetIndexPortee(partition, portee), k, 0, 3, 0, 0, &record);
    return 1;
}
