// Small shared operations: see the header. Each is a short fixed sequence
// over the services of other modules.
#include "AccordsPortee.h"
#include "BreDivers.h"
#include "Preferences.h"
#include "SVUEPAGESuivi.h"
#include "BreLignesTexte.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreEnTete.h"
#include "BreGroupesLies.h"
#include "BreSouris.h"
#include "EventWait.h"
#include "BrePaletteTimeSlider.h"
#include "MiseAJourPartition.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "TimeManager.h"
#include "TypesPortees.h"
#include "WindowProc.h"

#include <cstdlib>

// Pending-update bits a score edit leaves: layout and bar start times.
static const uint16_t kMajApresEdition = 5;
// All four rectangles of a document window.
static const int16_t kToutesZonesFenetre = 15;
// How far the mouse may wander while a double click is awaited.
static const int16_t kToleranceDoubleClic = 4;

static Boolean sDessinSousSouris = false;

void RecalculeAffichageDocument(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    MarqueMiseAJourPartition(partition, kMajApresEdition);
    FinChangementPartition(partition, 1);
    ActualiseBandeauSiMarque(partition);
    MetAJourFenetreDocument(doc, kToutesZonesFenetre);
    MetAJourAscenseursPanes(partition);
    MetAJourTimeSlider(partition);
    RecalculeParolesPartition(partition);
}

// Lighter than the full refresh: it marks the same pending bits but does not end the change here,
// and leaves scroll bars, time slider and lyrics alone. The staff may be null; the groups are then
// not recomputed, nor are they when automatic beaming is off.
void RecalculeApresEditionPortee(SDoc *doc, PorteeHdl portee, uint8_t drapeau)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    MarqueMiseAJourPartition(partition, kMajApresEdition);
    if (portee && AccrocheAuto())
        RecalculeGroupesElements(portee, drapeau);
    DessineCurseurLecture(doc);
    MetAJourFenetreDocument(doc, kToutesZonesFenetre);
}

void ReglagesFBParDefaut(ReglagesFB *reglages)
{
    if (!reglages)
        return;
    *reglages = ReglagesFB{};
    reglages->FB_playMode = 1;
    reglages->FB_noHole = 1;
    reglages->FB_arpeggioSpeed = 20;
}

int32_t RandomEntre(int32_t a, int32_t b)
{
    // Random answers a signed 16-bit value, so adding 32768 brings it to 0..65535. With a = 10, b
    // = 20 and r = 32768 the result is 10 + 327680 / 65536 = 15.
    const int32_t r = (int32_t)(int16_t)Random() + 32768;
    // The bounds are narrowed to 16 bits before subtracting. Their gap can reach 65535, and its
    // product with r would overflow 32 bits, hence the 64-bit multiplication. Equal bounds answer
    // a.
    const int32_t ecart = (int32_t)(int16_t)b - (int32_t)(int16_t)a;
    return a + (int32_t)(((int64_t)ecart * r) / 65536);
}

Boolean DessinSousSouris(void) { return sDessinSousSouris || TeloIsDrawingUnderMouse(); }

// Clears or sets the local switch alone: the question above still answers true while Telo itself
// reports drawing under the mouse.
void SetDessinSousSouris(Boolean actif) { sDessinSousSouris = actif ? 1 : 0; }

Boolean AttendDoubleClic(void)
{
    Point p0;
    GetMouse(&p0);
    const uint32_t t0 = TickCount();
    for (;;) {
        if (!BoutonEncoreEnfonce())
            return false;
        // The unsigned difference stays right when the tick counter wraps. Release is tested
        // before time and time before distance, so a release ends the wait at the next turn.
        if (TickCount() - t0 >= (uint32_t)GetDblTime())
            return BoutonEncoreEnfonce();
        Point p;
        GetMouse(&p);
        if (abs(p.h - p0.h) > kToleranceDoubleClic || abs(p.v - p0.v) > kToleranceDoubleClic)
            return false;
    }
}

template <typename T> static int Compare(T a, T b) { return a < b ? -1 : a > b ? 1 : 0; }

// A qsort-style comparator: staff first, then the three keys in turn. Values are compared, not
// subtracted, because a difference of two 32-bit keys could overflow and reverse the order.
int CompareLignesTexte(const void *a, const void *b)
{
    const CleLigneTexte *x = (const CleLigneTexte *)a, *y = (const CleLigneTexte *)b;
    if (int c = Compare(x->portee, y->portee))
        return c;
    if (int c = Compare(x->cle1, y->cle1))
        return c;
    if (int c = Compare(x->cle2, y->cle2))
        return c;
    return Compare(x->cle3, y->cle3);
}
