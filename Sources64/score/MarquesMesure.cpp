// Marks placed on bars (see MarquesMesure.h). A bar mark keeps its offsets
// in bytes a and b of the mark (b upward, in tenths of the line spacing);
// the slot's trill-length and last arpeggio fields size some kinds.
#include "MarquesMesure.h"
#include "BreSignauxDocument.h"
#include "SPOLMUSI.h"
#include "ArithmetiqueMesures.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "DessinMarquesNotes.h"
#include "EntetesMesures.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SGRAPHIX.h"
#include "SMARQUES.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reaches the marks hung on a staff's bars through the staff's bar record, the attachment slot it
// names and the mark list in that slot, then places, draws, hit-tests, edits or removes them.
// Drawing works in window coordinates and hit-testing in layout coordinates, both starting from
// the bar's start plus the mark's two signed byte offsets. The lookups return pointers into
// relocatable storage, so they must be fetched again after a call that may move it. Record indexes
// and bar numbers are distinct here: lookups and the menu take a record index, while removal and
// hit results use the bar number.
enum { kGenreArpege = 98, kGenreGraphique = 106, kGenreLigne = 110 };
const float kEchelleMin = 1e-08f;
const float kEchelleMax = 2.0f;

PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

int32_t E(PorteeHdl portee, int32_t v) { return EchelleTaillePortee(PartitionDe(portee), v); }

// Requires an allocated record list. Callers test the handle first or bound their index by
// nbMesuresPortee, which is 0 when the list is forgotten.
MesurePortee *Records(PorteeHdl portee) { return (MesurePortee *)*(*portee)->mesuresPortee; }

} // namespace

AttributsElement *GetAttributsMarquesMesure(PorteeHdl portee, int16_t k)
{
    // k is a record index. The -1 of a failed ChercheMesurePortee is refused here, so callers can
    // pass its result straight in.
    if (k < 0 || k >= (*portee)->nbMesuresPortee)
        return nullptr;
    const uint16_t slot = Records(portee)[k].attributs;
    if (slot == kPasDAttributs || !(*portee)->attributs || slot >= (uint16_t)(*portee)->nbAttributs)
        return nullptr;
    // The address points into the staff's attachment store and goes stale as soon as that block
    // moves.
    return &((AttributsElement *)*(*portee)->attributs)[slot];
}

MarqueElement *GetMarqueMesure(PorteeHdl portee, int16_t k, int16_t j)
{
    AttributsElement *a = GetAttributsMarquesMesure(portee, k);
    if (!a || j < 0 || j >= GetNbMarques(a->marques))
        return nullptr;
    return &((MarqueElement *)*a->marques)[j];
}

namespace {

// The range is symmetric, so -128 is not produced: 200 gives 127 and -300 gives -127.
int8_t Borne127(int32_t v) { return (int8_t)(v < -127 ? -127 : (v > 127 ? 127 : v)); }

float DistanceSegment(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float l2 = dx * dx + dy * dy;
    // t is the point's projection along the segment, clamped below to 0..1 so that beyond an end
    // the distance is measured to that end. For (13,4) and the segment (0,0)-(10,0), t is 1.3,
    // becomes 1, and the result is 5. A segment of zero length takes t = 0 and measures to its
    // single point.
    float t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

} // namespace

Boolean APoigneeTailleMarqueMesure(uint16_t genre)
{
    return genre == kGenreArpege || genre == kGenreGraphique || genre == kGenreLigne || EstMarqueEtendue(genre);
}

void PositionMarqueMesure(PorteeHdl portee, int16_t mesure, const MarqueElement *m, int32_t *x, int32_t *y)
{
    int16_t espacements[kNbEspacementsEntete];
    GetEspacementsEntete(espacements);
    // The stored bytes are unsigned but carry signed offsets: 251 reads as -5. b counts upward
    // while layout y grows downward, hence the subtraction: b = 20 with a line spacing of 8 raises
    // the anchor by 16.
    const int8_t a = (int8_t)m->octetA, b = (int8_t)m->octetB;
    *x = DebutMesureX(PartitionDe(portee), mesure) + E(portee, a + espacements[kEspaceAvantCle]);
    *y = (*portee)->rectLayout.top + (*portee)->ligneBaseLayout -
         (int32_t)((float)b * (*portee)->interligneLayout * 0.1f);
}

void DeplaceMarqueMesure(MarqueElement *m, int32_t a0, int32_t b0, int32_t dx, int32_t dy)
{
    // dx and dy are totals since the drag began, not increments, so clamping loses nothing on the
    // way back. With b0 = 120, dy = -20 stops at 127, and returning to dy = -5 gives 125.
    m->octetA = (uint8_t)Borne127(a0 + dx);
    m->octetB = (uint8_t)Borne127(b0 - dy);
}

float EchelleMarqueGlissee(int32_t dy, int32_t hauteurObjet)
{
    // An object without height has no ratio and takes the maximum. Otherwise a drag of 30 on a
    // height of 20 gives 1.5, and 50 gives 2.5, cut to 2.
    float e = hauteurObjet > 0 ? (float)dy / (float)hauteurObjet : kEchelleMax;
    // A zero or upward drag lands here, which keeps the scale above zero.
    if (!(e >= kEchelleMin))
        e = kEchelleMin;
    if (e > kEchelleMax)
        e = kEchelleMax;
    return e;
}

void DessineMarquesMesures(PorteeHdl portee, const Rect *clip, int32_t x, uint32_t debut, uint32_t fin,
                           int32_t largeurEntete)
{
    PartitionHdl partition = PartitionDe(portee);
    // Both handles are dereferenced in the loop, so a staff lacking either has nothing to draw.
    if (!partition || !(*portee)->mesuresPortee || !(*portee)->attributs)
        return;
    int16_t espacements[kNbEspacementsEntete];
    GetEspacementsEntete(espacements);
    const Boolean cachees = AfficheMarquesCachees(partition);
    // The window x of a layout x: the segment starts at layout x, drawn
    // from the staff's left edge past the header column.
    const int32_t origine = (*portee)->bornes.left + largeurEntete - x;
    const float s = (float)(*portee)->taillePortee;
    for (int16_t k = 0; k < (*portee)->nbMesuresPortee; k++) {
        const int16_t mesure = Records(portee)[k].mesure;
        // A record may name a bar outside the score; it must be skipped before its start time is
        // looked up.
        if (mesure < 0 || mesure >= (*partition)->nbMesures)
            continue;
        const uint32_t t = (uint32_t)GetDebutMesure(partition, mesure);
        if (t < debut || t > fin)
            continue;
        const AttributsElement *a = GetAttributsMarquesMesure(portee, k);
        const int16_t n = a ? GetNbMarques(a->marques) : 0;
        for (int16_t j = 0; j < n; j++) {
            // Drawing a mark may move the attachment store: read it anew.
            a = GetAttributsMarquesMesure(portee, k);
            if (!a || !a->marques || j >= GetNbMarques(a->marques))
                break;
            // A local copy, since the list may move while the mark is being drawn.
            MarqueElement m = ((const MarqueElement *)*a->marques)[j];
            if (m.genre == 0)
                break;
            if (CacheMarque(&m) && !cachees)
                continue;
            const int8_t da = (int8_t)m.octetA, db = (int8_t)m.octetB;
            // With the staff's left edge at 40, a header of 60 and a segment starting at layout x
            // 500, origine is -400: a bar at layout 520 is drawn from 120, before the mark's own
            // offset is added.
            const float xm = (float)(GetPositionMesure(partition, mesure) + origine +
                                     EchelleResolution(da + espacements[kEspaceAvantCle]));
            const float ym = (float)((*portee)->bornes.top + (*portee)->ligneBaseFenetre) -
                             (float)db * (*portee)->interligneFenetre * 0.1f;
            // The anchor alone is tested, and a mark can reach far from it, hence the margin of
            // 2000 on both sides.
            if (clip && (xm < clip->left - 2000 || xm > clip->right + 2000))
                continue;
            SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
            AttributsElement copie = *a;
            DessineMarque(portee, -1, nullptr, &m, &copie, xm, ym, xm, ym, s);
        }
    }
}

// Answers the bar number of the first mark hit, in record then list order, or -1. The out
// parameters are optional and are written only on a hit.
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
            // Part codes: 0 the body, 1 the right end, 2 an arpeggio's bottom or a line's
            // segments, 3 a graphic's bottom right corner, 4 to 6 the three points of a line.
            int16_t p = 0;
            if (m.genre == kGenreArpege) {
                p = r.bottom - point.v <= E(portee, 16) ? 2 : 0;
            } else if (m.genre == kGenreGraphique) {
                p = (r.bottom - point.v <= E(portee, 4) && r.right - point.h <= E(portee, 4)) ? 3 : 0;
            } else if (m.genre == kGenreLigne) {
                int32_t x0, y0, x1, y1, x2, y2;
                GetPointsArcMarque(PartitionDe(portee), x, y, &m, &x0, &y0, &x1, &y1, &x2, &y2);
                const int32_t cinq = EchelleResolutionInverse(5);
                auto pres = [&](int32_t px, int32_t py) {
                    return std::abs(point.h - px) <= cinq && std::abs(point.v - py) <= cinq;
                };
                const float seuil = (float)(E(portee, 2) + 2);
                const float px = (float)point.h, py = (float)point.v;
                // The points are tested before the segments because they lie on them; the other
                // order would answer 2 for a click on a point.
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
        // The record is copied so that the editor receives a stable address even if the list
        // moves.
        const MesurePortee record = Records(portee)[k];
        SignaleMarquesMesureAEditer(doc, GetIndexPortee(PartitionDe(portee), portee), k, 3, j, &record);
        break;
    }
    case 3:
    case 4:
    case 5:
    case 6: {
        static const int16_t kAngles[] = {0, 90, 180, -90};
        // Choices 3 to 6 index the table from 0, so choice 5 gives 180.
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
    int16_t k = ChercheMesurePortee(portee, mesure);
    // The editor needs a record to attach marks to. The new one takes the key and clef in force
    // and no slot, so the music reads as before.
    if (k < 0)
        k = EcritMesurePortee(portee, mesure, nullptr, nullptr, 0, 0, kPasDAttributs);
    if (k < 0)
        return 1;
    const MesurePortee record = Records(portee)[k];
    SignaleMarquesMesureAEditer(doc, GetIndexPortee(partition, portee), k, 3, 0, &record);
    return 1;
}

Boolean RetireMarqueMesurePortee(PorteeHdl portee, int16_t mesure, int16_t j)
{
    if (!portee)
        return false;
    // The exact search matters: the record in force could belong to an earlier bar, whose marks
    // must stay.
    const int16_t k = ChercheMesurePortee(portee, mesure);
    AttributsElement *a = GetAttributsMarquesMesure(portee, k);
    if (!a)
        return false;
    if (!SupprimeMarqueListe(portee, a->marques, j))
        return false;
    // Removing the mark may have moved the store, so the attachment is fetched again.
    a = GetAttributsMarquesMesure(portee, k);
    if (a && GetNbMarques(a->marques) == 0) {
        LibereAttributsElement(portee, (int16_t)Records(portee)[k].attributs);
        // Without this the record would name a released slot. It also lets SimplifieMesuresPortee
        // drop the record if nothing else sets it apart.
        Records(portee)[k].attributs = kPasDAttributs;
    }
    return true;
}
