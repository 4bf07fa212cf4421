// Parameter curves: the type table, values at a time, point and range
// edits, the stored block, the clipboard flavour and the playback values.
// Point lists are sorted by strictly increasing time, which every edit and
// the reader keep; the value lookup relies on it to search by halves.
#include "CourbesParam.h"
#include "BreSignauxDocument.h"
#include "BreMemoire.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreVerrous.h"
#include "BreAccords.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "BrePlayKit.h"
#include "Memory.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SINSTRUM.h"
#include "Scrap.h"

#include <math.h>
#include <string.h>

// Packs the first character into the top byte, so codes compare as integers in character order.
// "Volu" gives 0x566F6C75. EstCodeCourbeMidi depends on that order for its range test.
#define C4(s) (((uint32_t)(s)[0] << 24) | ((uint32_t)(s)[1] << 16) | ((uint32_t)(s)[2] << 8) | (uint32_t)(s)[3])
#define TYPE(code, mn, mx, pas, coul, liste, idx) {C4(code), mn, mx, pas, 0, coul, liste, 0, idx, {0}}

// The last row has code 0. It stops the walk in GetTypeCourbe and doubles as the type of unknown
// codes, with the range 0 to 16383, colour 254 and no name list, so new types go before it and
// kNbTypesCourbes must follow.
const TypeParamCourbe kTypesCourbes[kNbTypesCourbes + 1] = {
    TYPE("Volu", 0, 200, 0, 35, 1140, 1),      TYPE("Ster", -200, 200, 0, 225, 1140, 2),
    TYPE("Freq", -2400, 2400, 0, 235, 1140, 3), TYPE("Flap", 0, 100, 0, 225, 1140, 4),
    TYPE("Revp", 0, 100, 0, 35, 1140, 5),      TYPE("Resr", 0, 100, 0, 225, 1140, 6),
    TYPE("Resf", 50, 4000, 0, 229, 1140, 7),   TYPE("Ovep", 0, 100, 0, 225, 1140, 8),
    TYPE("Ovet", 0, 100, 0, 229, 1140, 9),     TYPE("Equa", 0, 100, 0, 225, 1140, 10),
    TYPE("Equg", 0, 100, 0, 229, 1140, 11),    TYPE("Mid1", 0, 16383, 0, 235, 1141, 1),
    TYPE("Mid2", 0, 16383, 0, 239, 1141, 2),   TYPE("Mid3", 0, 16383, 0, 235, 1141, 3),
    TYPE("Mid4", 0, 16383, 0, 239, 1141, 4),   TYPE("Mid5", 0, 16383, 0, 235, 1141, 5),
    TYPE("VI01", 0, 1000, 0, 235, 1142, 1),    TYPE("VI02", 0, 1000, 0, 235, 1142, 2),
    TYPE("VI03", 0, 1000, 0, 235, 1142, 3),    TYPE("VI05", 0, 1000, 0, 235, 1142, 4),
    TYPE("VI04", 0, 1000, 0, 235, 1142, 5),    TYPE("VI06", 0, 1000, 0, 235, 1142, 6),
    TYPE("VI07", 0, 1000, 0, 235, 1142, 7),    TYPE("VI08", 0, 1000, 0, 235, 1142, 8),
    TYPE("VI09", 0, 1000, 0, 235, 1142, 9),    TYPE("VI0A", 0, 1000, 0, 235, 1142, 10),
    TYPE("VI0B", 0, 1000, 0, 235, 1142, 11),   TYPE("VI0C", 0, 1000, 0, 235, 1142, 12),
    TYPE("VI0D", 0, 1000, 0, 235, 1142, 13),   TYPE("VI0E", 0, 1000, 0, 235, 1142, 14),
    TYPE("VI0F", 0, 1000, 0, 235, 1142, 15),   TYPE("VI10", 0, 1000, 0, 235, 1142, 16),
    TYPE("VI11", 0, 1000, 0, 235, 1142, 17),   TYPE("VI12", 0, 2, 1, 235, 1142, 18),
    TYPE("VI13", 0, 100, 0, 235, 1142, 19),    TYPE("VI14", 0, 2, 1, 235, 1142, 20),
    TYPE("VI15", 0, 100, 0, 235, 1142, 21),    TYPE("VI16", 0, 2, 1, 235, 1142, 22),
    TYPE("VI17", 0, 1, 1, 235, 1142, 23),      {0, 0, 16383, 0, 0, 254, 0, 0, 0, {0}},
};
#undef TYPE

static const uint32_t kCodeVolu = C4("Volu");
static const uint32_t kCodeSter = C4("Ster");
static const uint32_t kCodeFreq = C4("Freq");

static const OSType kTagListe = TELO_FOURCC('c', 'o', 'u', 'r');
static const OSType kTagPointsLus = TELO_FOURCC('r', 'p', 'd', 'o');
static const OSType kTagPointsCrees = TELO_FOURCC('d', 'c', 'o', 'r');
static const OSType kTagCopieListe = TELO_FOURCC('d', 'c', 'v', '1');
static const OSType kTagCopiePoints = TELO_FOURCC('d', 'c', 'v', '2');
static const OSType kTagPressePapiers = TELO_FOURCC('T', 'c', 'p', 'a');
static const OSType kTagCollage = TELO_FOURCC('T', '1', '6', '9');
static const ResType kTypeCurv = TELO_FOURCC('C', 'u', 'r', 'v');

enum {
    // Bytes one point takes in the stored block: 4 for the time, 2 for the value, 1 for the break
    // flag. LitCourbesParam checks a point count against it, so it must change together with the
    // writes in EcritCourbesParam.
    kTaillePointFichier = 7,
    // Padding written after the points of each curve and skipped by the reader; both sides have to
    // use the same size or the next code is read from the wrong place.
    kReserveCourbe = 16,
    kBitToutePartition = 0x01,
    kBitMarches = 0x80,
    kActionSupprimeCourbes = 163
};

// ---------------------------------------------------------------- records

static int16_t NbCourbes(Handle liste)
{
    // The count is not stored anywhere: it is the handle size divided by the record size, so
    // resizing the list is what adds or removes a curve. A null list counts as 0.
    return liste ? (int16_t)(GetTailleHandle(liste) / (Size)sizeof(CourbeParam)) : 0;
}
// Points into the handle's block, which may move when it grows. A pointer taken before an append
// must be fetched again after it.
static CourbeParam *Courbe(Handle liste, int16_t i) { return (CourbeParam *)*liste + i; }
static PointCourbe *Points(const CourbeParam *c) { return c->points ? (PointCourbe *)*c->points : nullptr; }
static Boolean IndexValide(PorteeHdl portee, int16_t i)
{
    return portee && i >= 0 && i < NbCourbes((*portee)->courbes);
}

// Does no checking: the staff must have a list and i must lie within it. Entry points that take an
// index from outside go through IndexValide first.
CourbeParam *GetCourbeParam(PorteeHdl portee, int16_t i) { return Courbe((*portee)->courbes, i); }

// Never returns null. An unknown code ends on the closing row of the table, so callers can read
// the result without a test.
const TypeParamCourbe *GetTypeCourbe(uint32_t code)
{
    const TypeParamCourbe *t = kTypesCourbes;
    while (t->code != 0 && t->code != code)
        t++;
    return t;
}

// The five codes differ only in their last character, so everything between the two ends is one of
// them.
Boolean EstCodeCourbeMidi(uint32_t code) { return code >= C4("Mid1") && code <= C4("Mid5"); }

// The upper bound is applied last and wins if the bounds are crossed. Both bounds must fit in 16
// bits for the cast to keep the value.
static int16_t Borne(int32_t v, int32_t mn, int32_t mx)
{
    if (v < mn)
        v = mn;
    if (v > mx)
        v = mx;
    return (int16_t)v;
}

int16_t BorneValeurCourbe(const CourbeParam *c, int32_t valeur) { return Borne(valeur, c->minimum, c->maximum); }

// -------------------------------------------------------- lookup, creation

int16_t GetIndexCourbeParam(PorteeHdl portee, uint32_t code)
{
    if (!portee)
        return -1;
    Handle l = (*portee)->courbes;
    // Should two curves carry the same code, the first in the list is the one found.
    for (int16_t i = 0; i < NbCourbes(l); i++)
        if (Courbe(l, i)->code == code)
            return i;
    return -1;
}

// Finds the curve or creates it. A new one takes range, steps and colour from the type table and
// starts switched on but without points, so CourbeActive stays false until a point is inserted.
// Returns -1 without a staff or when memory runs out; an empty list may then remain, which the
// loops see as 0 curves.
int16_t ChercheCourbeParam(PorteeHdl portee, uint32_t code)
{
    int16_t i = GetIndexCourbeParam(portee, code);
    if (i >= 0 || !portee)
        return i;
    if (!(*portee)->courbes) {
        Handle l = NewHandleMem(0, kTagListe);
        if (!l)
            return -1;
        (*portee)->courbes = l;
    }
    const TypeParamCourbe *t = GetTypeCourbe(code);
    CourbeParam c;
    memset(&c, 0, sizeof c);
    c.code = code;
    c.minimum = t->minimum;
    c.maximum = t->maximum;
    c.marches = t->marches;
    c.couleur = t->couleur;
    // Zero is a legitimate value for a curve, so the cleared record must be marked as not forced
    // explicitly; ValeurCourbe would otherwise return 0 at every time.
    c.valeurForcee = kValeurCourbeAucune;
    if (!TeloAppendPtrToHandle(&c, (*portee)->courbes, sizeof c))
        return -1;
    return (int16_t)(NbCourbes((*portee)->courbes) - 1);
}

int16_t GetNombreCourbesParam(PorteeHdl portee) { return portee ? NbCourbes((*portee)->courbes) : 0; }
// Tests for a list, not for curves in it. SupprimeCourbeParam sets the pointer to null with the
// last curve to keep the two in agreement.
Boolean PorteeACourbes(PorteeHdl portee) { return portee && (*portee)->courbes != nullptr; }

Boolean CourbeAPoints(PorteeHdl portee, uint32_t code)
{
    const int16_t i = GetIndexCourbeParam(portee, code);
    return i >= 0 && GetCourbeParam(portee, i)->nbPoints > 0;
}

// Stricter than CourbeAPoints: the curve must also be switched on.
Boolean CourbeActive(PorteeHdl portee, uint32_t code)
{
    const int16_t i = GetIndexCourbeParam(portee, code);
    return i >= 0 && GetCourbeParam(portee, i)->nbPoints > 0 && !GetCourbeParam(portee, i)->eteinte;
}

uint32_t GetCodeTypeCourbe(int16_t rang)
{
    return rang >= 0 && rang <= kNbTypesCourbes ? kTypesCourbes[rang].code : 0;
}

void GetNomTypeCourbe(uint32_t code, char *nom, int32_t taille)
{
    if (!nom || taille <= 0)
        return;
    const TypeParamCourbe *t = GetTypeCourbe(code);
    // The closing row of the type table has no name list, so an unknown code gives an empty name.
    const char *texte = t->listeNom ? GetIndChaineUTF(t->listeNom, t->indexNom) : "";
    snprintf(nom, (size_t)taille, "%s", texte);
}

// ------------------------------------------------------------------ points

int32_t InserePointCourbe(PorteeHdl portee, int16_t i, uint32_t temps, int16_t valeur, uint8_t coupure)
{
    // Returns the index of the point, or -1 on a bad index or lack of memory. The list stays
    // sorted because the place is looked up by time, and a second point at the same time is never
    // created.
    if (!IndexValide(portee, i))
        return -1;
    CourbeParam *c = GetCourbeParam(portee, i);
    valeur = Borne(valeur, c->minimum, c->maximum);
    if (!c->points) {
        Handle h = NewHandleMem(0, kTagPointsCrees);
        if (!h)
            return -1;
        // The allocation may have moved the list, so the record pointer is taken again before it
        // is written.
        c = GetCourbeParam(portee, i);
        c->points = h;
        c->nbPoints = 0;
    }
    // The search gives -1 for a curve without points, in which case the new point goes to place 0.
    // After the last point it gives the count, which makes the insertion an append.
    int32_t k = GetIndexPointAuTemps((*portee)->courbes, i, temps);
    if (k < 0)
        k = 0;
    c = GetCourbeParam(portee, i);
    // A point already at this time takes the new value only; its own break flag is kept and
    // `coupure` is ignored.
    if (k < c->nbPoints && Points(c)[k].temps == temps) {
        Points(c)[k].valeur = valeur;
        return k;
    }
    const PointCourbe p = {temps, valeur, coupure, 0};
    Handle h = c->points;
    const int32_t n = c->nbPoints;
    // Growing by an append comes first, so a failure leaves points and count as they were. The
    // copy placed at the end is then overwritten: with 3 points and k = 1, points 1 and 2 move to
    // 2 and 3, and the new one goes to 1.
    if (!TeloAppendPtrToHandle(&p, h, sizeof p))
        return -1;
    // The block may have moved while growing, so the address is read again from the handle.
    PointCourbe *t = (PointCourbe *)*h;
    memmove(t + k + 1, t + k, (size_t)(n - k) * sizeof p);
    t[k] = p;
    GetCourbeParam(portee, i)->nbPoints = n + 1;
    return k;
}

void SupprimePointCourbe(PorteeHdl portee, int16_t i, int32_t point)
{
    if (!IndexValide(portee, i))
        return;
    CourbeParam *c = GetCourbeParam(portee, i);
    if (point < 0 || point >= c->nbPoints || !c->points)
        return;
    PointCourbe *t = Points(c);
    // Closes the gap before the handle shrinks, since shrinking cuts off the tail. Removing the
    // last point leaves an empty handle and a count of 0, and the curve itself stays in the list.
    memmove(t + point, t + point + 1, (size_t)(c->nbPoints - point - 1) * sizeof *t);
    c->nbPoints--;
    RetailleHandle(c->points, (Size)c->nbPoints * (Size)sizeof *t);
}

// The first point at or after t among n sorted points.
static int32_t PremierPointApres(const PointCourbe *t, int32_t n, uint32_t temps)
{
    // Points before `bas` are earlier than t, and points from `haut` on are at t or later. With
    // times 0, 480 and 960, looking for 480 gives 1, 500 gives 2 and 2000 gives 3, the count.
    int32_t bas = 0, haut = n;
    while (bas < haut) {
        const int32_t m = bas + (haut - bas) / 2;
        if (t[m].temps < temps)
            bas = m + 1;
        else
            haut = m;
    }
    return bas;
}

// The result -1 means there is no such curve or it has no points; a result equal to the point
// count means they are all earlier. Callers have to tell the two apart before using it as an
// index.
int32_t GetIndexPointAuTemps(Handle courbes, int16_t i, uint32_t temps)
{
    if (i < 0 || i >= NbCourbes(courbes))
        return -1;
    const CourbeParam *c = Courbe(courbes, i);
    if (c->nbPoints <= 0 || !c->points)
        return -1;
    return PremierPointApres(Points(c), c->nbPoints, temps);
}

// Computes the value at a time, or returns false where the curve says nothing. GetValeurCourbe and
// the playback loop both go through it.
static Boolean ValeurCourbe(const CourbeParam *c, uint32_t temps, int16_t *valeur)
{
    // A forced value comes before everything else, even for a curve that is switched off or has no
    // points.
    if (c->valeurForcee != kValeurCourbeAucune) {
        *valeur = c->valeurForcee;
        return true;
    }
    if (c->eteinte || c->nbPoints <= 0 || !c->points)
        return false;
    const PointCourbe *t = Points(c);
    const int32_t i = PremierPointApres(t, c->nbPoints, temps);
    // No point lies strictly before this time, so there is nothing to start from. This includes
    // the exact time of the first point.
    if (i == 0)
        return false;
    const PointCourbe &a = t[i - 1];
    // A stepped curve holds the value of the previous point, without limit after the last one.
    // Break flags play no part here.
    if (c->marches) {
        *valeur = a.valeur;
        return true;
    }
    // A sloped curve has no value after its last point, nor between a point marked as a break and
    // the next one.
    if (a.coupure || i == c->nbPoints)
        return false;
    const PointCourbe &b = t[i];
    // Straight line between the two neighbours, truncated toward zero. From 100 at tick 0 to 200
    // at tick 480, tick 120 gives 125. The division relies on strictly increasing times, which
    // keep the two apart.
    const float v = (float)a.valeur + (float)(temps - a.temps) / (float)(b.temps - a.temps) *
                                          (float)(b.valeur - a.valeur);
    *valeur = (int16_t)(int32_t)v;
    return true;
}

// `valeur` may be null when only the existence of a value matters, and it is left untouched when
// the result is false.
Boolean GetValeurCourbe(PorteeHdl portee, int16_t i, uint32_t temps, int16_t *valeur)
{
    int16_t v = 0;
    if (!IndexValide(portee, i) || !ValeurCourbe(GetCourbeParam(portee, i), temps, &v))
        return false;
    if (valeur)
        *valeur = v;
    return true;
}

// ------------------------------------------------------------ whole curves

void SupprimeCourbeParam(PorteeHdl portee, int16_t i)
{
    if (!IndexValide(portee, i))
        return;
    Handle l = (*portee)->courbes;
    // The points are reached only through the record, so they are released before the record is
    // overwritten or the list freed.
    DisposeHandleMem(Courbe(l, i)->points);
    const int16_t n = NbCourbes(l);
    if (n == 1) {
        // The last curve takes the list with it, so that PorteeACourbes becomes false.
        DisposeHandleMem(l);
        (*portee)->courbes = nullptr;
        return;
    }
    memmove(Courbe(l, i), Courbe(l, i + 1), (size_t)(n - i - 1) * sizeof(CourbeParam));
    RetailleHandle(l, (Size)(n - 1) * (Size)sizeof(CourbeParam));
}

void DisposeListeCourbes(Handle courbes)
{
    // Takes a bare list as well as a staff's own, so copies and half-read lists are released the
    // same way. The points go first, since the list holds the only references to them.
    for (int16_t i = 0; i < NbCourbes(courbes); i++)
        DisposeHandleMem(Courbe(courbes, i)->points);
    DisposeHandleMem(courbes);
}

void DisposeCourbesParam(PorteeHdl portee)
{
    if (!portee)
        return;
    DisposeListeCourbes((*portee)->courbes);
    (*portee)->courbes = nullptr;
}

Handle DupliqueListeCourbes(Handle courbes, OSType tagListe, OSType tagPoints)
{
    if (!courbes)
        return nullptr;
    // The copied records still hold the point handles of the source. Until the loop below has
    // replaced each of them, the copy must not be disposed.
    Handle copie = HandToHandMem(courbes, tagListe);
    if (!copie)
        return nullptr;
    Boolean ok = true;
    for (int16_t i = 0; i < NbCourbes(copie); i++) {
        Handle p = Courbe(copie, i)->points;
        // After a first failure the loop goes on and stores null in the remaining records.
        // Stopping early would leave source handles in the copy, and disposing it would free the
        // points of the original.
        Handle c = (p && ok) ? HandToHandMem(p, tagPoints) : nullptr;
        ok = ok && (c || !p);
        Courbe(copie, i)->points = c;
    }
    if (!ok) {
        DisposeListeCourbes(copie);
        return nullptr;
    }
    return copie;
}

Handle DupliqueCourbesParam(PorteeHdl portee)
{
    return portee ? DupliqueListeCourbes((*portee)->courbes, kTagCopieListe, kTagCopiePoints) : nullptr;
}

// Compares type, range, flags and points in list order, so the same curves in another order count
// as different. Colour, name, forced value and last MIDI value play no part. A null list equals
// only another null list.
Boolean CompareCourbesParam(Handle a, Handle b)
{
    if (!a || !b)
        return !a && !b;
    const int16_t n = NbCourbes(a);
    if (n != NbCourbes(b))
        return false;
    for (int16_t i = 0; i < n; i++) {
        const CourbeParam *x = Courbe(a, i), *y = Courbe(b, i);
        if (x->code != y->code || x->minimum != y->minimum || x->maximum != y->maximum ||
            x->marches != y->marches || x->toutePartition != y->toutePartition || x->eteinte != y->eteinte ||
            x->nbPoints != y->nbPoints)
            return false;
        for (int32_t k = 0; k < x->nbPoints; k++) {
            const PointCourbe &p = Points(x)[k], &q = Points(y)[k];
            if (p.temps != q.temps || p.valeur != q.valeur || p.coupure != q.coupure)
                return false;
        }
    }
    return true;
}

void ActiveCourbesParam(PorteeHdl portee, Boolean actives)
{
    for (int16_t i = 0; i < GetNombreCourbesParam(portee); i++)
        GetCourbeParam(portee, i)->eteinte = actives ? 0 : 1;
}

void SupprimeCourbesPortees(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    // The undo state is prepared while the curves still exist; after the loop there would be
    // nothing left to record.
    PrepareUndo(doc, kPartiePortees, kActionSupprimeCourbes);
    // Playback is suspended around the loop because EvalueCourbesPartition walks these same lists.
    SuspendLecture(partition);
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        DisposeCourbesParam((*partition)->portees[s]);
    ReprendLecture(partition);
    SignaleDocumentModifie(doc, 1);
    SignaleContenuAMettreAJour(doc, 1);
}

// -------------------------------------------------------- ranges and bars

void EffaceIntervalleCourbe(PorteeHdl portee, uint32_t code, uint32_t debut, uint32_t fin, Boolean coupureDebut)
{
    const int16_t i = GetIndexCourbeParam(portee, code);
    if (i < 0)
        return;
    Handle l = (*portee)->courbes;
    // The range includes `debut` and excludes `fin`: the points removed are those from `premier`
    // up to, but not including, `dernier`. With none between them the curve is left as it is.
    const int32_t premier = GetIndexPointAuTemps(l, i, debut);
    if (premier < 0 || premier >= GetCourbeParam(portee, i)->nbPoints)
        return;
    const int32_t dernier = GetIndexPointAuTemps(l, i, fin);
    if (premier >= dernier)
        return;
    int16_t vDebut = 0, vFin = 0;
    // Both edge values are read before any point goes, because removing points changes the slopes
    // they come from. With 0 at tick 0, 100 at 480 and 0 at 960, clearing 240 to 720 reads 50 at
    // each edge and puts points there, so the curve outside the range keeps its shape.
    const Boolean aDebut = debut >= 1 && Points(GetCourbeParam(portee, i))[0].temps <= debut &&
                           GetValeurCourbe(portee, i, debut, &vDebut);
    const Boolean aFin = GetValeurCourbe(portee, i, fin, &vFin);
    // Goes from the last point down, so the indexes still to be removed stay valid.
    for (int32_t k = dernier - 1; k >= premier; k--)
        SupprimePointCourbe(portee, i, k);
    // Marking the left edge as a break leaves the cleared range without a value on a sloped curve;
    // otherwise a line joins the two edges.
    if (aDebut)
        InserePointCourbe(portee, i, debut, vDebut, coupureDebut ? 1 : 0);
    if (aFin)
        InserePointCourbe(portee, i, fin, vFin, 0);
}

void SupprimeIntervalleCourbes(PorteeHdl portee, uint32_t debut, uint32_t fin)
{
    if (fin <= debut)
        return;
    const uint32_t duree = fin - debut;
    for (int16_t i = 0; i < GetNombreCourbesParam(portee); i++) {
        int16_t vFin = 0, vDebut = 0;
        // Read before the points move, as it is the value the curve must have at the join once the
        // range is gone.
        const Boolean aFin = GetValeurCourbe(portee, i, fin, &vFin);
        CourbeParam *c = GetCourbeParam(portee, i);
        PointCourbe *t = Points(c);
        int32_t n = 0;
        // Filters in place: n never gets ahead of k, so no point is overwritten before it is read.
        // Cutting 480 to 960 drops the points in between and moves one at 1000 to 520. Since all
        // later points move by the same amount, the order holds.
        for (int32_t k = 0; k < c->nbPoints; k++) {
            PointCourbe p = t[k];
            if (p.temps >= debut && p.temps < fin)
                continue;
            if (p.temps >= fin)
                p.temps -= duree;
            t[n++] = p;
        }
        if (n != c->nbPoints) {
            c->nbPoints = n;
            RetailleHandle(c->points, (Size)n * (Size)sizeof(PointCourbe));
        }
        // Closing the gap can change the slope across the join. With 0 at tick 0 and 192 at 1920,
        // cutting 480 to 960 leaves about 64 at 480 where the old curve had 96 at the end of the
        // cut, so a point of 96 is put there and the rest goes on as before.
        if (aFin && GetValeurCourbe(portee, i, debut, &vDebut) && vDebut != vFin)
            InserePointCourbe(portee, i, debut, vFin, 0);
    }
}

void SupprimeMesuresCourbes(PorteeHdl portee, int16_t mesure, int16_t nb)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition || nb <= 0)
        return;
    // Bar positions are turned into ticks here, so this has to run while the partition still holds
    // the bars being removed.
    SupprimeIntervalleCourbes(portee, GetDebutMesure(partition, mesure), GetDebutMesure(partition, mesure + nb));
}

void DecaleCourbesMesures(PorteeHdl portee, int16_t mesure, int16_t nb, int32_t delta)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition)
        return;
    const uint32_t debut = GetDebutMesure(partition, mesure);
    // A negative `delta` is not a distance but a request to use the length of the `nb` bars
    // starting at `mesure`.
    if (delta < 0)
        delta = (int32_t)(GetDebutMesure(partition, mesure + nb) - debut);
    for (int16_t i = 0; i < GetNombreCourbesParam(portee); i++) {
        // Each point from the bar start on moves by the same amount and earlier ones stay, which
        // keeps the times in order and opens a gap at the bar.
        CourbeParam *c = GetCourbeParam(portee, i);
        for (int32_t k = 0; k < c->nbPoints; k++)
            if (Points(c)[k].temps >= debut)
                Points(c)[k].temps += (uint32_t)delta;
    }
}

static void SimplifieCourbe(CourbeParam *c, float pourcentage)
{
    // The tolerance is a percentage of the curve's range, never below 1. For a range of 0 to 200,
    // 2 percent gives 4. The "Freq" curve uses 1 whatever the percentage.
    float tolerance = (float)(c->maximum - c->minimum) * pourcentage * 0.01f;
    if (tolerance < 1.0f || c->code == kCodeFreq)
        tolerance = 1.0f;
    PointCourbe *t = Points(c);
    int32_t n = c->nbPoints;
    // From each kept point the line is stretched to ever later points while the ones it skips stay
    // within tolerance; the skipped ones are then removed. Evenly spaced values 0, 10, 20, 50 with
    // tolerance 1 become 0, 20, 50: 10 lies on the line to 20, but not on the line to 50. The
    // first and last points always remain.
    for (int32_t a = 0; a + 2 < n; a++) {
        int32_t garde = a + 1;
        for (int32_t e = a + 2; e < n; e++) {
            Boolean dedans = true;
            const float dt = (float)(t[e].temps - t[a].temps);
            for (int32_t k = a + 1; k < e && dedans; k++) {
                const float ligne = (float)(t[k].temps - t[a].temps) * (float)(t[e].valeur - t[a].valeur) / dt +
                                    (float)t[a].valeur;
                dedans = fabsf(ligne - (float)t[k].valeur) < tolerance;
            }
            if (!dedans)
                break;
            garde = e;
        }
        const int32_t retires = garde - a - 1;
        if (retires > 0) {
            memmove(t + a + 1, t + garde, (size_t)(n - garde) * sizeof *t);
            n -= retires;
        }
    }
    if (n != c->nbPoints) {
        c->nbPoints = n;
        RetailleHandle(c->points, (Size)n * (Size)sizeof *t);
    }
}

void SimplifieCourbesPartition(PartitionHdl partition, float pourcentage)
{
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        for (int16_t i = 0; i < GetNombreCourbesParam(portee); i++)
            SimplifieCourbe(GetCourbeParam(portee, i), pourcentage);
    }
}

// ---------------------------------------------------------- stored block

static int32_t gDefautsCourbesLus;
// The count adds up over successive calls of LitCourbesParam until RazDefautsCourbesLus resets it.
int32_t GetNbDefautsCourbesLus(void) { return gDefautsCourbesLus; }
void RazDefautsCourbesLus(void) { gDefautsCourbesLus = 0; }

static void SignaleDefautCourbe(uint32_t code, const char *quoi)
{
    gDefautsCourbesLus++;
    DebugLog("Curve %08X: %s", (unsigned)code, quoi);
}

void EcritCourbesParam(Handle courbes)
{
    for (int16_t i = 0; i < NbCourbes(courbes); i++) {
        CourbeParam c;
        // Works on a copy of the record, and the points are reached again through the handles on
        // each turn, so no pointer into the list is held across the writes.
        memcpy(&c, Courbe(courbes, i), sizeof c);
        // A code of 0 would read back as the end of the block, and the reader drops curves without
        // points, so neither is written.
        if (c.code == 0 || c.nbPoints <= 0 || !c.points)
            continue;
        WriteLong((int32_t)c.code);
        WriteShort(c.minimum);
        WriteShort(c.maximum);
        WriteShort(c.couleur);
        WriteCar((uint8_t)((c.toutePartition ? kBitToutePartition : 0) | (c.marches ? kBitMarches : 0)));
        WriteCar(c.eteinte);
        // The name may fill its field without a closing zero, so the copy is one byte longer and
        // is ended here.
        char nom[sizeof c.nom + 1];
        memcpy(nom, c.nom, sizeof c.nom);
        nom[sizeof c.nom] = 0;
        WriteString(nom);
        WriteLong(c.nbPoints);
        for (int32_t k = 0; k < c.nbPoints; k++) {
            const PointCourbe p = Points(Courbe(courbes, i))[k];
            WriteLong((int32_t)p.temps);
            WriteShort(p.valeur);
            WriteCar(p.coupure);
        }
        WriteZeros(kReserveCourbe);
    }
    // The closing zero is written even for a null list, because the reader starts by fetching a
    // code.
    WriteLong(0);
}

// Reads the points of one entry into a new handle, dropping those whose
// time does not follow the previous one; null when there are none or the
// data end.
static Handle LitPointsCourbe(CourbeParam *c, int32_t n)
{
    Handle h = NewHandleMem(0, kTagPointsLus);
    if (!h) {
        // Lack of memory is reported as exhausted data, the one condition LitCourbesParam tests to
        // give up the whole read.
        SignaleDonneesEpuisees();
        return nullptr;
    }
    int32_t gardes = 0, ecartes = 0;
    for (int32_t k = 0; k < n && !DonneesEpuisees(); k++) {
        PointCourbe p;
        p.temps = LitU32();
        p.valeur = (int16_t)LitI16();
        p.coupure = (uint8_t)LitU8();
        p.reserve = 0;
        // Compares with the last point kept, not the last one read. Times 0, 480, 240, 480, 960
        // leave 0, 480, 960.
        if (gardes > 0 && p.temps <= ((PointCourbe *)*h)[gardes - 1].temps) {
            ecartes++;
            continue;
        }
        if (!AjouteEnregistrementHandle(h, gardes, &p, sizeof p)) {
            SignaleDonneesEpuisees();
            break;
        }
        gardes++;
    }
    // When the data end early the partial points are released here, so the caller has nothing to
    // free. With no points stored, an empty handle and a count of 0 come back instead.
    if (DonneesEpuisees()) {
        DisposeHandleMem(h);
        return nullptr;
    }
    TermineEnregistrementsHandle(h, gardes, sizeof(PointCourbe));
    // Counts as one defect for the curve, however many points were dropped.
    if (ecartes)
        SignaleDefautCourbe(c->code, "points out of time order dropped");
    c->nbPoints = gardes;
    return h;
}

// Reads what EcritCourbesParam wrote, field by field in the same order. The result is all or
// nothing: if the data end, the curves already read are released and null is returned. Null is
// also the result of a block with no curve worth keeping.
Handle LitCourbesParam(void)
{
    Handle liste = nullptr;
    uint32_t code = LitU32();
    while (code != 0 && !DonneesEpuisees()) {
        CourbeParam c;
        memset(&c, 0, sizeof c);
        c.code = code;
        c.valeurForcee = kValeurCourbeAucune;
        c.minimum = (int16_t)LitI16();
        c.maximum = (int16_t)LitI16();
        c.couleur = (int16_t)LitI16();
        const int32_t drapeaux = LitU8();
        c.toutePartition = (drapeaux & kBitToutePartition) ? 1 : 0;
        c.marches = (drapeaux & kBitMarches) ? 1 : 0;
        c.eteinte = (uint8_t)LitU8();
        if (!ReadString(c.nom, sizeof c.nom))
            SignaleDonneesEpuisees();
        const int32_t n = LitI32();
        // The count is checked against the data available, at 7 bytes a point, before anything is
        // read for it, so an absurd count cannot start a long loop.
        if (n < 0 || !NombreTientDansFichier(n, kTaillePointFichier))
            SignaleDonneesEpuisees();
        if (DonneesEpuisees())
            break;
        c.points = LitPointsCourbe(&c, n);
        if (DonneesEpuisees())
            break;
        SauteOctets(kReserveCourbe);
        // The entry has been read to its end before it is dropped, so the next code is still found
        // in the right place. A range with equal bounds would make Echelle divide by zero.
        if (c.minimum >= c.maximum || c.nbPoints == 0) {
            // No range to draw or scale against, or nothing left to keep.
            SignaleDefautCourbe(code, c.minimum >= c.maximum ? "empty range, curve dropped" : "no point, curve dropped");
            DisposeHandleMem(c.points);
        } else {
            if (!liste)
                liste = NewHandleMem(0, kTagListe);
            if (!liste || !TeloAppendPtrToHandle(&c, liste, sizeof c)) {
                // The list does not own these points yet, so disposing it below would not release
                // them.
                DisposeHandleMem(c.points);
                SignaleDonneesEpuisees();
                break;
            }
        }
        code = LitU32();
    }
    if (DonneesEpuisees()) {
        DisposeListeCourbes(liste);
        return nullptr;
    }
    return liste;
}

// --------------------------------------------------------------- clipboard

static Boolean CodeAffiche(PorteeHdl portee) { return portee && (*portee)->codeCourbeAffichee != 0; }

// Puts a value on a scale from 0 to 1 within its curve's range, so it can be pasted into a curve
// with another range: 100 in 0 to 200 becomes 0.5, which is 0 in -200 to 200. The range must not
// be empty.
static float Echelle(const CourbeParam *c, int16_t v)
{
    return (float)(v - c->minimum) / (float)(c->maximum - c->minimum);
}

// One record takes 10 bytes, 2 for the rank, 4 for the offset and 4 for the value;
// ColleCourbesSelection counts on that size.
static void EcritPointPressePapiers(int16_t rang, uint32_t decalage, float valeur, int32_t *nb)
{
    WriteShort(rang);
    WriteLong((int32_t)decalage);
    WriteFloat(valeur);
    (*nb)++;
}

void CopieCourbesSelection(PartitionHdl partition)
{
    if (!partition)
        return;
    const LongRect sel = (*partition)->selection;
    const uint32_t debut = (uint32_t)sel.left, fin = (uint32_t)sel.right;
    Handle h = NewHandleMem(0, kTagPressePapiers);
    if (!h || !OpenHandleFileWrite(h)) {
        DisposeHandleMem(h);
        return;
    }
    // Holds the place of the record count, which is known only at the end and is then patched in.
    WriteLong(0);
    WriteLong(kMagicCourbesPressePapiers);
    WriteShort(kVersionFormatCourante);
    int32_t nb = 0;
    int16_t rang = 0;
    for (int32_t s = sel.top; s <= sel.bottom && s < (*partition)->nbPortees; s++) {
        if (s < 0)
            continue;
        PorteeHdl portee = (*partition)->portees[s];
        if (!IsPorteeAffichee(partition, (int16_t)s) || !CodeAffiche(portee))
            continue;
        // The rank is used up before the tests on content, so a staff whose curve has nothing in
        // the selection still counts and the staves after it keep their distance.
        const int16_t r = rang++;
        const int16_t i = GetIndexCourbeParam(portee, (*portee)->codeCourbeAffichee);
        if (i < 0 || GetCourbeParam(portee, i)->nbPoints <= 0)
            continue;
        const int32_t premier = GetIndexPointAuTemps((*portee)->courbes, i, debut);
        const int32_t dernier = GetIndexPointAuTemps((*portee)->courbes, i, fin);
        if (premier >= GetCourbeParam(portee, i)->nbPoints || premier >= dernier)
            continue;
        int16_t v;
        // The value at the left edge is written even when no point stands there, so the copied
        // piece starts at the right height. If a point does stand there, its own record follows
        // with the same offset and replaces this one when pasted.
        if (GetValeurCourbe(portee, i, debut, &v))
            EcritPointPressePapiers(r, 0, Echelle(GetCourbeParam(portee, i), v), &nb);
        for (int32_t k = premier; k < dernier; k++) {
            const CourbeParam *c = GetCourbeParam(portee, i);
            EcritPointPressePapiers(r, Points(c)[k].temps - debut, Echelle(c, Points(c)[k].valeur), &nb);
        }
        // The point loop stops before `fin`, so the right edge gets a record of its own.
        if (GetValeurCourbe(portee, i, fin, &v))
            EcritPointPressePapiers(r, fin - debut, Echelle(GetCourbeParam(portee, i), v), &nb);
    }
    CloseHandleFileWrite();
    if (nb > 0 && GetTailleHandle(h) >= 4) {
        // Most significant byte first, over the four bytes reserved at the start. With no record
        // written the scrap is not touched.
        const uint8_t compte[4] = {(uint8_t)(nb >> 24), (uint8_t)(nb >> 16), (uint8_t)(nb >> 8), (uint8_t)nb};
        memcpy(*h, compte, sizeof compte);
        PutScrapHandle(h, kTypeCurv);
    }
    DisposeHandleMem(h);
}

Boolean ColleCourbesSelection(PartitionHdl partition)
{
    Handle h = NewHandleMem(0, kTagCollage);
    if (!h)
        return false;
    int32_t decalage = 0;
    if (GetScrap(h, kTypeCurv, &decalage) <= 0 || !partition || !OpenHandleFileRead(h)) {
        DisposeHandleMem(h);
        return false;
    }
    // At most one record per 10 bytes after the 10-byte header.
    const int32_t place = (int32_t)((GetTailleHandle(h) - 10) / 10);
    int32_t nb = ReadLong();
    const int32_t magic = ReadLong();
    if (magic == kMagicCourbesPressePapiers) {
        // The reading version is shared by the reading functions, so the previous one is kept and
        // put back after the loop.
        const uint16_t ancienne = SetVersionLecture((uint16_t)ReadShort());
        // The count comes from the clipboard and is limited to what the data can hold: 55 bytes
        // leave room for (55 - 10) / 10 = 4 records.
        if (nb > place)
            nb = place;
        const LongRect sel = (*partition)->selection;
        for (int32_t k = 0; k < nb; k++) {
            // All three fields are read before a record can be skipped; otherwise the next one
            // would start in the middle of this one.
            const int16_t rang = (int16_t)ReadShort();
            const uint32_t decal = ReadULong();
            const float valeur = ReadFloat();
            const int16_t s = rang < 0 ? (int16_t)-1
                                       : GetPorteeVisibleSuivante(partition, (int16_t)(sel.top < 0 ? 0 : sel.top), rang);
            PorteeHdl portee = s >= 0 ? (*partition)->portees[s] : nullptr;
            const int16_t i = portee && CodeAffiche(portee)
                                  ? GetIndexCourbeParam(portee, (*portee)->codeCourbeAffichee)
                                  : (int16_t)-1;
            // A NaN differs from itself, which makes this test reject it before the conversion to
            // an integer.
            if (i < 0 || !(valeur == valeur))
                continue;
            const CourbeParam *c = GetCourbeParam(portee, i);
            // Undoes Echelle with the target curve's own range.
            const float v = (float)(c->maximum - c->minimum) * valeur + (float)c->minimum;
            // Converting a float outside the integer range is undefined, so it is limited first.
            // InserePointCourbe then brings it within the curve's range.
            const int32_t entier = v < -32768.0f ? -32768 : v > 32767.0f ? 32767 : (int32_t)v;
            InserePointCourbe(portee, i, (uint32_t)sel.left + decal, (int16_t)entier, 0);
        }
        SetVersionLecture(ancienne);
    }
    CloseHandleFileRead();
    DisposeHandleMem(h);
    return true;
}

Boolean SelectionACourbes(PartitionHdl partition)
{
    if (!partition)
        return false;
    const LongRect sel = (*partition)->selection;
    // Only asks whether a staff has a curve chosen for display, not whether that curve has points
    // in the selection.
    for (int32_t s = sel.top < 0 ? 0 : sel.top; s <= sel.bottom && s < (*partition)->nbPortees; s++)
        if ((*(*partition)->portees[s])->codeCourbeAffichee != 0)
            return true;
    return false;
}

// ---------------------------------------------------------------- playback

void InitValeursCourbes(ValeursCourbes *bloc)
{
    if (!bloc)
        return;
    // LitValeurBloc ignores a block while this flag is 0, whatever its entries hold.
    bloc->valeurPresente = 0;
    for (int16_t &v : bloc->effets)
        v = kValeurCourbeAucune;
    for (int16_t &v : bloc->vi)
        v = kValeurCourbeAucune;
    bloc->longueurMidi = 0;
}

// Turns one template character into a 4-bit digit, or -1 for a character to skip, such as a space.
// Doubled letters split a 14-bit value into two 7-bit bytes: "mm" takes bits 13 to 7, "ll" bits 6
// to 0. For 8192, "mm" gives 4 then 0, hence 0x40, and "ll" gives 0x00.
static int8_t Quartet(char car, int16_t canal, int16_t v, char suivant)
{
    if (car >= '0' && car <= '9')
        return (int8_t)(car - '0');
    if (car >= 'A' && car <= 'F')
        return (int8_t)(car - 'A' + 10);
    if (car == 'n')
        return canal < 0 ? (int8_t)-1 : (int8_t)(canal & 15);
    if (car == 'm')
        return suivant == 'm' ? (int8_t)((v >> 11) & 7) : (int8_t)((v >> 7) & 15);
    if (car == 'l')
        return suivant == 'l' ? (int8_t)((v >> 4) & 7) : (int8_t)(v & 15);
    return -1;
}

void AjouteMessageMidiCourbe(ValeursCourbes *bloc, const char *modele, int16_t canal, int16_t v)
{
    // The template lives in a curve's 64-byte name field, ended by a zero
    // or by the field's end.
    const size_t taille = sizeof(((CourbeParam *)nullptr)->nom);
    // Negative while waiting for the first digit of a byte. With channel 2 and a value of 8192,
    // the template "Bn 07 mm" adds the bytes B2 07 40.
    int32_t haut = -1;
    for (size_t k = 0; k < taille && modele[k]; k++) {
        // Stops at 254 bytes in the block. The messages of several curves of a staff are added one
        // after the other, so the limit applies to their total.
        if (bloc->longueurMidi > 253)
            return;
        const int8_t q = Quartet(modele[k], canal, v, k + 1 < taille ? modele[k + 1] : 0);
        if (q < 0)
            continue;
        if (haut < 0) {
            haut = q;
        } else {
            bloc->midi[bloc->longueurMidi++] = (uint8_t)(haut << 4 | q);
            haut = -1;
        }
    }
    if (haut >= 0 && bloc->longueurMidi <= 253)
        bloc->midi[bloc->longueurMidi++] = 0;
}

// Null when the staff has no valid instrument; callers then fall back on defaults of their own.
static Instrument *InstrumentPortee(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    const int16_t k = portee ? (*portee)->indexInstrument : (int16_t)-1;
    if (!partition || !(*partition)->instruments || k < 0 || k >= (*partition)->nbInstruments)
        return nullptr;
    return &(*partition)->instruments[k];
}

void EvalueCourbesPartition(PartitionHdl partition, uint32_t temps)
{
    if (!partition)
        return;
    // Keeps the lists and value blocks from changing while they are walked; the functions here
    // that set or clear forced values enter the same section.
    EntreSectionLecteur();
    // Blocks are rebuilt from nothing on each call, so a curve that has no value at this time
    // leaves nothing behind from the previous one.
    InitValeursCourbes(&(*partition)->valeursCourbes);
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        Portee *p = *portee;
        // Done before the test below, so a staff that is not playing does not go on offering its
        // old values.
        p->valeursCourbes.valeurPresente = 0;
        if (!p->lectureActive || !p->courbes)
            continue;
        InitValeursCourbes(&p->valeursCourbes);
        const int16_t n = NbCourbes(p->courbes);
        for (int16_t i = 0; i < n; i++) {
            CourbeParam *c = Courbe(p->courbes, i);
            int16_t v;
            // ValeurCourbe would return a forced value even for a curve that is off or empty, so
            // both cases are excluded here first.
            if (c->eteinte || c->nbPoints <= 0 || !ValeurCourbe(c, temps, &v))
                continue;
            if (!EstCodeCourbeMidi(c->code)) {
                // A curve meant for the whole score fills the score's block, any other its staff's
                // block; AppliqueValeurParametre looks in the staff first.
                if (SortieNumeriqueActive)
                    SetValeurInitialeParam(c->toutePartition ? &(*partition)->valeursCourbes
                                                             : &p->valeursCourbes,
                                           c->code, v);
            } else if (SortieMidiActive && v != c->derniereValeurMidi) {
                const Instrument *instrument = InstrumentPortee(portee);
                p->valeursCourbes.valeurPresente = 1;
                // For these curves the name field holds the message template.
                AjouteMessageMidiCourbe(&p->valeursCourbes, c->nom, instrument ? instrument->canalMidi : (int16_t)-1,
                                        v);
                // Remembering the value keeps a flat stretch from repeating the same message at
                // each evaluation.
                c->derniereValeurMidi = v;
            }
        }
    }
    SortSectionLecteur();
}

// True only means the block is in use; the value for this code can still be kValeurCourbeAucune,
// which callers test themselves.
static Boolean LitValeurBloc(const ValeursCourbes *bloc, uint32_t code, int16_t *v)
{
    if (!bloc->valeurPresente)
        return false;
    *v = GetValeurInitialeParam(bloc, code);
    return true;
}

// Combines a curve value with the parameter's own value `base`, the staff's value taking
// precedence over the score's. With neither, `base` comes back unchanged.
int32_t AppliqueValeurParametre(PartitionHdl partition, PorteeHdl portee, uint32_t code, int32_t base)
{
    int16_t v = kValeurCourbeAucune;
    if (!(portee && LitValeurBloc(&(*portee)->valeursCourbes, code, &v) && v != kValeurCourbeAucune)) {
        v = kValeurCourbeAucune;
        if (!partition || !LitValeurBloc(&(*partition)->valeursCourbes, code, &v))
            return base;
    }
    if (v == kValeurCourbeAucune)
        return base;
    const int32_t aucune = kValeurCourbeAucune;
    if (code == kCodeVolu) {
        // Without a base there is nothing to scale or offset, so the curve value is returned as it
        // is.
        if (base == aucune || base == 0x8000)
            return v;
        // The curve is a percentage of the base: 80 with a value of 150 gives 120. Only the lower
        // end is limited.
        const int32_t r = base * v / 100;
        return r < 0 ? 0 : r;
    }
    if (code == kCodeSter) {
        if (base == aucune || base == 0x8000)
            return v;
        // The curve is an offset to the base, 100 standing for 64 steps: base 64 with -50 gives
        // 32, while 64 with 100 would give 128 and is held at 127.
        return Borne(base + v * 64 / 100, 0, 127);
    }
    if (code == kCodeFreq)
        return v * 256 / 100;
    return v;
}

void RazEtatCourbesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    EntreSectionLecteur();
    InitValeursCourbes(&(*portee)->valeursCourbes);
    // With the last values forgotten, the next evaluation sends each MIDI value again, even if it
    // has not changed.
    for (int16_t i = 0; i < GetNombreCourbesParam(portee); i++)
        GetCourbeParam(portee, i)->derniereValeurMidi = kValeurCourbeAucune;
    SortSectionLecteur();
}

void ReinitDernieresValeursMidi(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        for (int16_t i = 0; i < GetNombreCourbesParam(portee); i++)
            GetCourbeParam(portee, i)->derniereValeurMidi = kValeurCourbeAucune;
    }
}

void EffaceValeursForcees(PartitionHdl partition)
{
    if (!partition)
        return;
    EntreSectionLecteur();
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        // Ends what FixeValeurMixage imposed, so the points decide again.
        for (int16_t i = 0; i < GetNombreCourbesParam(portee); i++)
            GetCourbeParam(portee, i)->valeurForcee = kValeurCourbeAucune;
    }
    SortSectionLecteur();
}

Boolean ChercheCourbeGlobale(PartitionHdl partition, uint32_t code, PorteeHdl *portee, uint16_t *index)
{
    *portee = nullptr;
    *index = 0xFFFF;
    if (!partition)
        return false;
    // The first match in staff order wins. When none is found the outputs stay at null and 0xFFFF.
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        (*p)->valeursCourbes.valeurPresente = 0;
        for (int16_t i = 0; i < GetNombreCourbesParam(p); i++) {
            const CourbeParam *c = GetCourbeParam(p, i);
            if (c->code == code && c->toutePartition) {
                *portee = p;
                *index = (uint16_t)i;
                return true;
            }
        }
    }
    return false;
}

// --------------------------------------------------------------------- mixer

int32_t GetValeurMixage(PorteeHdl portee, uint32_t code)
{
    // The result is a mixer position, 1000 being the full scale, and -32768 stands for no value to
    // show.
    if (!portee)
        return -32768;
    const Instrument *instrument = InstrumentPortee(portee);
    // Without a fixed setting in the instrument the pan is taken as centred, 64, and the volume as
    // full, 127.
    const int32_t pan = instrument && instrument->panFixe ? instrument->pan : 64;
    const int32_t volume = instrument && instrument->volumeFixe ? instrument->volume : 127;
    const Boolean sansBase = code != kCodeSter && code != kCodeVolu && code != kCodeFreq;
    const int32_t base = code == kCodeSter ? pan : code == kCodeVolu ? volume : 0;

    int16_t v = kValeurCourbeAucune;
    // Same precedence as in AppliqueValeurParametre: the staff's block first, then the score's.
    if (!LitValeurBloc(&(*portee)->valeursCourbes, code, &v) || v == kValeurCourbeAucune) {
        v = kValeurCourbeAucune;
        PartitionHdl partition = (*portee)->partition;
        if (partition && !LitValeurBloc(&(*partition)->valeursCourbes, code, &v))
            v = kValeurCourbeAucune;
    }
    int32_t valeur;
    if (v != kValeurCourbeAucune) {
        if (code == kCodeSter) {
            // Pan 64 with a curve value of 50 gives 96, shown as 96 * 1000 / 127 = 755.
            const int32_t r = base + v * 64 / 100;
            return r < 0 ? 0 : r > 127 ? 1000 : r * 1000 / 127;
        }
        if (code == kCodeVolu) {
            // Positions above 1000 are possible: volume 127 with a curve value of 150 gives 190,
            // shown as 1496.
            const int32_t r = base * v / 100;
            return r < 0 ? 0 : r * 1000 / 127;
        }
        valeur = code == kCodeFreq ? v * 256 / 100 : v;
    } else {
        // Without a curve value, volume and pan show the instrument's setting, so a centred pan
        // gives 503; codes with no such setting have nothing to show.
        if (sansBase)
            return -32768;
        if (code != kCodeFreq)
            return base * 1000 / 127;
        valeur = 0;
    }
    const int16_t i = GetIndexCourbeParam(portee, code);
    if (i < 0)
        return valeur;
    const CourbeParam *c = GetCourbeParam(portee, i);
    // The value is placed within the range of the staff's own curve and held at its ends: 25 in 0
    // to 100 gives 250. An empty range gives 0 and avoids the division.
    if (valeur < c->minimum || c->maximum <= c->minimum)
        return 0;
    const int32_t haut = valeur < c->maximum ? valeur : c->maximum;
    return (haut - c->minimum) * 1000 / (c->maximum - c->minimum);
}

// The way back from GetValeurMixage: turns mixer position `m` into a curve value, writes it as a
// point at `temps` and forces it, so it takes effect whatever the points say.
void FixeValeurMixage(PorteeHdl portee, uint32_t code, uint32_t temps, int32_t m)
{
    if (!portee)
        return;
    EntreSectionLecteur();
    // May create the curve and so move the list, which is why the section is entered first. Each
    // way out has to leave it again.
    const int16_t i = ChercheCourbeParam(portee, code);
    if (i < 0) {
        SortSectionLecteur();
        return;
    }
    const Instrument *instrument = InstrumentPortee(portee);
    CourbeParam *c = GetCourbeParam(portee, i);
    int32_t v;
    if (code == kCodeSter) {
        // The instrument's own pan is taken off, because playback adds the curve to it. Pan 96
        // gives (480 - 320) * 20 / 64 = 50, so position 755 becomes 151 - 100 - 50 = 1.
        const int32_t decalage = instrument && instrument->panFixe ? ((int32_t)instrument->pan * 5 - 320) * 20 / 64 : 0;
        v = m / 5 - 100 - decalage;
    } else if (code == kCodeVolu) {
        // Gives the percentage of the instrument's volume that leads to this position: volume 64
        // at position 503 gives 99. A volume of 0 cannot be divided by and is treated as full
        // volume.
        v = instrument && instrument->volumeFixe && instrument->volume != 0
                ? m * 12700 / ((int32_t)instrument->volume * 1000)
                : m * 12700 / 127000;
    } else {
        v = c->minimum + m * (c->maximum - c->minimum) / 1000;
    }
    const TypeParamCourbe *t = GetTypeCourbe(code);
    // A curve with a range narrower than its type is widened, only on the side that is exceeded
    // and only to the type's limit. A "Volu" curve of 0 to 100 set to 150 becomes 0 to 200.
    if (v < c->minimum && t->minimum < c->minimum)
        c->minimum = t->minimum;
    if (v > c->maximum && t->maximum > c->maximum)
        c->maximum = t->maximum;
    v = Borne(v, c->minimum, c->maximum);
    InserePointCourbe(portee, i, temps, (int16_t)v, 0);
    // The record is fetched again, since inserting the point may have moved the list. The forced
    // value stays until EffaceValeursForcees.
    GetCourbeParam(portee, i)->valeurForcee = (int16_t)v;
    SortSectionLecteur();
}
