// Staff header and staff rectangle geometry of a score window.
#include "BreGeometriePortee.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreClicNotes.h"
#include "BreDocument.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SVUEPAGE.h"
#include "TempsElements.h"

#include <climits>

namespace {

// The spacing-handle column is this wide; the header's height handle is
// its last rows of pixels.
enum { kLargeurColonneEspacement = 8, kHauteurPoigneeEntete = 2 };
// The smallest header a click can still reach.
enum { kCoteEnteteMinimal = 16 };

// Saturates instead of wrapping: 40000 becomes 32767, where a bare cast would give -25536 and
// could put a bottom edge above its top.
int16_t Borne16(int32_t v) { return (int16_t)(v < SHRT_MIN ? SHRT_MIN : v > SHRT_MAX ? SHRT_MAX : v); }

// How a staff's rectangle is taken for a staff index: from the staff
// itself, collapsed to the top of the next shown staff, or to the bottom of
// the last shown one.
enum Repli { kRepliAucun, kRepliHaut, kRepliBas };

// Accepts i == n, the place after the last staff. With four staves of which only 0 and 2 are
// shown, i = 1 gives staff 2 with kRepliHaut, and i = 3 or 4 gives staff 2 with kRepliBas.
int16_t ChoisitPorteeVisible(PartitionHdl partition, int16_t i, Repli *repli)
{
    *repli = kRepliAucun;
    const int16_t n = partition ? (*partition)->nbPortees : 0;
    if (n <= 0 || i < 0 || i > n)
        return -1;
    auto montree = [&](int16_t k) { return (*(*partition)->portees[k])->visible != 0; };
    if (i < n && montree(i))
        return i;
    for (int16_t k = (int16_t)(i + 1); k < n; k++)
        if (montree(k)) {
            *repli = kRepliHaut;
            return k;
        }
    // Reached only when nothing after i is shown, so the scan from the end meets the nearest shown
    // staff before i.
    for (int16_t k = (int16_t)(n - 1); k >= 0; k--)
        if (montree(k)) {
            *repli = kRepliBas;
            return k;
        }
    return -1;
}

// A template because the layout uses LongRect and the window Rect. The collapsed rectangle has no
// height but keeps its left and right edges.
template <typename R> void Replie(R *r, Repli repli)
{
    if (repli == kRepliHaut)
        r->bottom = r->top;
    else if (repli == kRepliBas)
        r->top = r->bottom;
}

} // namespace

void GetRectZonePartition(SDoc *doc, Rect *rect)
{
    if (!rect)
        return;
    *rect = Rect{0, 0, 0, 0};
    if (!doc)
        return;
    const LongRect &c = doc->rectContenu;
    const int32_t entete = doc->partitionCourante ? (*doc->partitionCourante)->largeurEnteteGauche : 0;
    *rect = Rect{Borne16(c.top), Borne16(c.left + entete + GetLargeurRegle()), Borne16(c.bottom), Borne16(c.right)};
}

void GetRectBoutonPortee(SDoc *doc, PorteeHdl portee, int16_t mesure, Rect *rect)
{
    if (!rect)
        return;
    *rect = Rect{0, 0, 0, 0};
    if (!portee)
        return;
    // A null document takes the normal view branch, which needs only the staff.
    if (doc && FenetreEnModePage(doc)) {
        GetRectMargePortee(doc, portee, mesure, rect);
    } else {
        const LongRect &r = (*portee)->rectPortee;
        *rect = Rect{Borne16(r.top), Borne16(r.left - GetLargeurRegle()), Borne16(r.bottom), Borne16(r.left)};
    }
    // Tested after both branches, since either can give an empty box; the top-left corner is kept
    // and only the far edges move.
    if (rect->bottom <= rect->top || rect->right <= rect->left) {
        rect->bottom = Borne16(rect->top + kCoteEnteteMinimal);
        rect->right = Borne16(rect->left + kCoteEnteteMinimal);
    }
}

Boolean TestePoigneeBoutonPortee(SDoc *doc, int32_t v, PorteeHdl portee, int16_t mesure)
{
    if (!portee)
        return false;
    Rect r;
    GetRectBoutonPortee(doc, portee, mesure, &r);
    // Half-open like the rectangle: with bottom at 100, heights 98 and 99 hit and 100 does not.
    return v >= r.bottom - kHauteurPoigneeEntete && v < r.bottom;
}

PorteeHdl ChercheBoutonPortee(SDoc *doc, LongPoint position, Point point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || FenetreEnModePage(doc))
        return nullptr;
    const int32_t gauche = doc->rectContenu.left + GetLargeurRegle();
    if (point.h < gauche || point.h >= gauche + kLargeurColonneEspacement || point.v < doc->rectContenu.top ||
        point.v >= doc->rectContenu.bottom)
        return nullptr;
    const int16_t n = (*partition)->nbPortees;
    // The two points differ in use: position finds the staff, while point is held against window
    // rectangles, for the column above and for the handle offset below.
    int16_t k = GetPorteeAuPointV(partition, position.v);
    if (k < 0 || k >= n)
        return nullptr;
    // The staves drawn over this one in its linked group have handles of
    // their own at the same place.
    for (;;) {
        PorteeHdl portee = (*partition)->portees[k];
        if (LigneReglableSousPoint(portee, point.v - (*portee)->rectPortee.top) >= 0)
            return portee;
        // The walk goes on only while this staff has lienGroupe set and the next has roleGroupe 2;
        // the bound on k + 1 must come before the array read.
        if (!(*portee)->lienGroupe || k + 1 >= n || (*(*partition)->portees[k + 1])->roleGroupe != 2)
            return nullptr;
        k++;
    }
}

Boolean GetLongRectPorteeVisible(SDoc *doc, int16_t i, LongRect *rect)
{
    if (rect)
        *rect = LongRect{0, 0, 0, 0};
    Repli repli;
    const int16_t k = ChoisitPorteeVisible(doc ? doc->partitionCourante : nullptr, i, &repli);
    if (k < 0)
        return false;
    // A null rect is allowed and turns the call into a plain test for a staff to fall back on.
    if (rect) {
        *rect = (*(*doc->partitionCourante)->portees[k])->rectLayout;
        Replie(rect, repli);
    }
    return true;
}

Boolean GetRectPorteeVisible(SDoc *doc, int16_t i, int16_t mesure, Rect *rect)
{
    if (rect)
        *rect = Rect{0, 0, 0, 0};
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    Repli repli;
    const int16_t k = ChoisitPorteeVisible(partition, i, &repli);
    if (k < 0)
        return false;
    PorteeHdl portee = (*partition)->portees[k];
    Rect r;
    if (FenetreEnModePage(doc) || FenetreEnModeDeroulant(doc)) {
        ResultatObjetPage trouve;
        // When no system is found the answer is false although a staff was chosen, and the
        // caller's rectangle stays zeroed.
        if (!ChercheSystemeDePosition(doc, portee, GetDebutMesure(partition, mesure), false, false, &trouve))
            return false;
        r = trouve.portee.rectEcran;
    } else {
        const LongRect &l = (*portee)->rectPortee;
        r = Rect{Borne16(l.top), Borne16(l.left), Borne16(l.bottom), Borne16(l.right)};
    }
    Replie(&r, repli);
    if (rect)
        *rect = r;
    return true;
}

int16_t GetZonePorteeAuPoint(PorteeHdl portee, int32_t y)
{
    if (!portee)
        return -1;
    const LongRect &r = (*portee)->rectPortee;
    // Must precede the division, which truncates toward zero and would put heights just above the
    // staff in row 0.
    if (y < r.top || y >= r.bottom)
        return -1;
    // With a 12-pixel column and the top at 100, y = 125 gives 25 / 12, row 2.
    return (int16_t)((y - r.top) / GetLargeurRegle());
}
