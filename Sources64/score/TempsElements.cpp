// Element start times and lookups. The prefix sums live in the elements, so
// a valid read costs nothing and a refill walks only the stale run; the
// lookup cache makes successive searches at increasing times incremental.
#include "TempsElements.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "PorteeStandard.h"
#include "Portees.h"
#include "VuePartition.h"

#include <cstddef>

// A blank this far after a time is returned in place of the next element.
static const uint32_t kToleranceBlanc = 2520;

// Side result of GetElementAuTemps: the time that goes with the index it returned. One variable
// serves all staves, so it must be read before the next search on any staff. A search on a null
// staff leaves it as it was.
static uint32_t gTempsDernierElementTrouve;

static EltPortee *Elements(PorteeHdl portee)
{
    // Points into the block of a handle, so callers fetch it again after calls that may touch the
    // list. The list must exist: ListeVide is the test to make first.
    return (EltPortee *)*(*portee)->elements;
}

static Boolean ListeVide(PorteeHdl portee)
{
    return !portee || !(*portee)->elements || (*portee)->nbElements <= 0;
}

static uint32_t Avance(const EltPortee &e)
{
    // An element carrying the chord flag does not move time on, so the next one starts with it.
    // Three elements of 2520 ticks with the flag on the first start at 0, 0 and 2520.
    return (e.drapeaux & kDrapeauAccord) ? 0 : e.duree;
}

// Fills the cache up to element i (< count) and returns its start.
static uint32_t RemplitCache(PorteeHdl portee, int32_t i)
{
    EltPortee *e = Elements(portee);
    int32_t k;
    // The first start is 0 by definition, so another value there marks the list as stale from its
    // beginning and the sums restart at element 0.
    if (e[0].debut != 0) {
        e[0].debut = 0;
        k = 0;
    } else {
        k = i;
        // Goes back to the nearest start that is still valid. This relies on stale starts forming
        // a run up to the end of the list, as InvalideTempsElements leaves them; a stale start in
        // front of a valid one would go unnoticed.
        while (k > 0 && e[k].debut == kPasDeDebut)
            k--;
    }
    // Starts are filled only up to i, so those after it keep their state until they are asked for.
    for (; k < i; k++)
        e[k + 1].debut = e[k].debut + Avance(e[k]);
    return e[i].debut;
}

uint32_t GetTempsElementBrut(PorteeHdl portee, int32_t i)
{
    if (ListeVide(portee))
        return 0;
    int32_t n = (*portee)->nbElements;
    // An index at or past the count is answered from the last element. The index must not be
    // negative here; GetTempsElement filters that case.
    int32_t j = i < n ? i : n - 1;
    EltPortee *e = Elements(portee);
    uint32_t t = e[j].debut != kPasDeDebut ? e[j].debut : RemplitCache(portee, j);
    // Past the end the answer is the end of the last element, using its full duration even when it
    // has the chord flag. A last element starting at 5040 and lasting 2520 gives 7560 for any i >=
    // n.
    if (i >= n)
        t += Elements(portee)[j].duree;
    return t;
}

uint32_t GetTempsElement(PorteeHdl portee, int32_t i)
{
    if (i < 0)
        return 0;
    return GetTempsElementBrut(portee, i);
}

void RecalculeTempsElements(PorteeHdl portee)
{
    if (!portee)
        return;
    (*portee)->cacheAutre = -1;
    (*portee)->cacheFinNb = 0;
    if (ListeVide(portee))
        return;
    EltPortee *e = Elements(portee);
    int32_t n = (*portee)->nbElements;
    // A single forward pass validates every start at once, where RemplitCache would do it on
    // demand.
    e[0].debut = 0;
    for (int32_t k = 0; k + 1 < n; k++)
        e[k + 1].debut = e[k].debut + Avance(e[k]);
}

void InvalideTempsElements(PorteeHdl portee, int32_t i)
{
    if (!portee)
        return;
    // Element times change with the elements: the score changed.
    MarqueChangementPartition((*portee)->partition);
    Portee *p = *portee;
    // A negative index invalidates the whole list.
    if (i < 0)
        i = 0;
    // Starts before i stay valid because each depends only on the elements in front of it. Marking
    // everything from i on keeps the stale part in one run, which RemplitCache and
    // GetElementAuTemps count on.
    if (p->elements)
        for (int32_t k = i; k < p->nbElements; k++)
            ((EltPortee *)*p->elements)[k].debut = kPasDeDebut;
    // A remembered search position after i may include durations that have changed, so the search
    // restarts from 0. A position equal to i can stay, since its time is the sum of the elements
    // before i.
    if (p->cacheIndexElement > i) {
        p->cacheIndexElement = 0;
        p->cacheTempsElement = 0;
    }
    p->cacheAutre = -1;
    p->cacheFin = 0;
    // The ends before i hold, but for the element just before it, which
    // may have been changed in place.
    if (i <= p->cacheFinNb)
        p->cacheFinNb = 0;
}

static int16_t AppelleOperation(PorteeHdl portee, int32_t i, Boolean ecran)
{
    // Asking for the start first also fills it into the element, so the copy taken below carries a
    // valid debut.
    uint32_t t = ListeVide(portee) ? 0 : GetTempsElement(portee, i);
    auto operation = ecran ? (*portee)->procs.GetYNote : (*portee)->procs.GetYNoteMiseEnPage;
    if (!operation || ListeVide(portee) || i < 0 || i >= (*portee)->nbElements)
        return 0;
    // The operation gets the address of a copy, so anything it writes there does not reach the
    // list. Its display byte is discarded.
    EltPortee element = Elements(portee)[i];
    uint8_t affichage;
    return (int16_t)operation(portee, t, i, &element, &affichage);
}

int16_t AppelleCallbackTempsElement(PorteeHdl portee, int32_t i) { return AppelleOperation(portee, i, false); }
int16_t AppelleCallbackTempsElementEcran(PorteeHdl portee, int32_t i) { return AppelleOperation(portee, i, true); }

void GetElement(PorteeHdl portee, int32_t i, EltPortee *element)
{
    // An index out of range leaves *element untouched, so the caller must not read it without
    // knowing that the index is valid.
    if (!ListeVide(portee) && i >= 0 && i < (*portee)->nbElements)
        *element = Elements(portee)[i];
}

Boolean EstElementLie(PorteeHdl portee, int32_t i)
{
    if (ListeVide(portee) || i < 0 || i >= (*portee)->nbElements)
        return false;
    EltPortee *e = Elements(portee);
    // The tie flag sits on the first of two tied elements, so the second is recognised by looking
    // at the one before it.
    return (e[i].drapeaux & kDrapeauLie) || (i >= 1 && (e[i - 1].drapeaux & kDrapeauLie));
}

// Finds the first element starting at or after t, resuming from the last search where possible.
// With starts 0, 2520 and 5040 and durations of 2520, t = 2520 gives 1, t = 3000 gives 2, and t =
// 6000 gives 3, the count, with 7560 as its time. A long blank before the result changes the
// answer, as shown below.
int32_t GetElementAuTemps(PorteeHdl portee, uint32_t t)
{
    if (!portee)
        return 0;
    Portee *p = *portee;
    int32_t n = p->elements ? p->nbElements : 0;
    int32_t k = 0;
    uint32_t T = 0;
    EltPortee *dernier = n > 0 ? &Elements(portee)[n - 1] : nullptr;
    if (dernier && dernier->debut != kPasDeDebut && t > dernier->debut && t <= (uint32_t)INT32_MAX) {
        // After the last start, with the starts valid (a stale start makes
        // every later one stale): the end of the list, the way the walk
        // below reaches it. Appends look here once per element.
        k = n;
        T = dernier->debut + Avance(*dernier);
    } else if (p->cacheTempsElement <= t && p->cacheIndexElement >= 0 && p->cacheIndexElement <= n) {
        // The remembered position serves only when it is not later than t, because the walk goes
        // forward only. An earlier time starts again at element 0.
        k = p->cacheIndexElement;
        T = p->cacheTempsElement;
    }
    if (n > 0 && t > T && k < n) {
        EltPortee *e = Elements(portee);
        uint32_t debutK = GetTempsElement(portee, k);
        if (t > debutK) {
            // The cached starts of k..n-1 are refilled first so that the
            // search reads true sums.
            GetTempsElement(portee, n - 1);
            e = Elements(portee);
            // A time after the last start (an element appended, the common
            // case) is answered as the bisection would, without it.
            const int32_t cle = (int32_t)t;
            int32_t j = cle > (int32_t)e[k].debut && cle > (int32_t)e[n - 1].debut
                            ? n - 1 - k
                            : RechercheDichotomiqueI32(&e[k], n - k, sizeof(EltPortee), offsetof(EltPortee, debut),
                                                       cle);
            // A negative result from the bisection is taken as the starting element k.
            int32_t m = k + (j < 0 ? 0 : j);
            // Elements of a chord share one start and the bisection may land on any of them, so
            // this backs up to the first, without going before k.
            while (m > k && e[m - 1].debut == e[m].debut)
                m--;
            k = m;
            T = e[k].debut;
        } else {
            T = debutK;
        }
        // Completes the search from the element found: T stays the start of element k, so the
        // advance must be added before k moves. At the end of the list T is the end of the last
        // advance.
        while (k < n && t > T) {
            T += Avance(e[k]);
            k++;
        }
        if (k < n && t <= T)
            T = GetTempsElement(portee, k);
    }
    if (p->type != kPorteeBatterie && k > 0 && k <= n) {
        EltPortee &avant = Elements(portee)[k - 1];
        // A time well inside a long blank belongs to the blank, not to what follows. For a blank
        // from 0 to 10080, t = 3000 gives the blank itself because 10080 > 5520, while t = 8000
        // gives the next element because 10080 is not above 10520. Percussion staves are left out.
        if (avant.hauteur == kHauteurBlanc && T > t + kToleranceBlanc) {
            k--;
            T -= avant.duree;
        }
    }
    p = *portee;
    // Saved after the step back, so index and time still belong together and a later search
    // resumes at the blank.
    p->cacheIndexElement = k;
    p->cacheTempsElement = T;
    gTempsDernierElementTrouve = T;
    return k;
}

uint32_t GetTempsDernierElementTrouve(void) { return gTempsDernierElementTrouve; }

// Gives the answer GetElementAuTemps would give for a time inside a long final blank, without
// searching or changing the staff's cache. The outputs are written only when the result is true.
Boolean GetBlancFinalAuTemps(PorteeHdl portee, uint32_t t, int32_t *i, uint32_t *debut)
{
    if (!portee)
        return false;
    const Portee *p = *portee;
    const int32_t n = p->elements ? p->nbElements : 0;
    if (n <= 0 || p->type == kPorteeBatterie || t > (uint32_t)INT32_MAX)
        return false;
    const EltPortee &b = Elements(portee)[n - 1];
    // A chord-flagged blank is excluded because it advances time by 0, and a stale start because
    // it cannot be compared with t. A time at or before the blank's start belongs to the ordinary
    // search.
    if (b.hauteur != kHauteurBlanc || (b.drapeaux & kDrapeauAccord) || b.debut == kPasDeDebut || t <= b.debut)
        return false;
    // GetElementAuTemps goes past the end, to the blank's end, and steps
    // back onto the blank when that end is beyond the tolerance.
    if (!(b.debut + b.duree > t + kToleranceBlanc))
        return false;
    *i = n - 1;
    *debut = b.debut;
    return true;
}

int32_t GetPremierElementAuTemps(PorteeHdl portee, uint32_t t)
{
    // Called before the null test because it accepts a null staff and returns 0.
    int32_t k = GetElementAuTemps(portee, t);
    if (!portee)
        return 0;
    if ((*portee)->type == kPorteeBatterie)
        return k > 0 ? k - 1 : 0;
    if (k == 0)
        return 0;
    EltPortee &avant = Elements(portee)[k - 1];
    if (avant.hauteur == kHauteurBlanc && gTempsDernierElementTrouve > t + kToleranceBlanc) {
        (*portee)->cacheIndexElement = k - 1;
        (*portee)->cacheTempsElement = GetTempsElement(portee, k - 1);
        return k - 2 > 0 ? k - 2 : 0;
    }
    // The element before the one found is the one under way at t. With starts 0, 2520 and 5040, t
    // = 3000 finds 2 and gives 1; a time falling exactly on a start, such as 2520, gives 0, the
    // element ending there.
    return k - 1;
}

int32_t GetElementDebutMesure(PartitionHdl partition, PorteeHdl portee, int16_t mesure)
{
    return GetElementAuTemps(portee, GetDebutMesure(partition, mesure));
}

// Range of elements from n bars before the given bar to n bars after it, with *fin exclusive. Bar
// 5 with n = 1 runs from the start of bar 4 to the start of bar 7. A negative bar selects the
// whole list, and a range leaving the score is cut at the list's ends.
void GetElementsMesures(PartitionHdl partition, PorteeHdl portee, int16_t mesure, int16_t n, int32_t *premier,
                        int32_t *fin)
{
    int32_t nb = portee ? (*portee)->nbElements : 0;
    if (mesure < 0) {
        *premier = 0;
        *fin = nb;
        return;
    }
    *premier = mesure - n < 0 ? 0 : GetElementDebutMesure(partition, portee, (int16_t)(mesure - n));
    *fin = mesure + n > (*partition)->nbMesures ? nb : GetElementDebutMesure(partition, portee, (int16_t)(mesure + n + 1));
}

int16_t GetMesureElement(PorteeHdl portee, int32_t i)
{
    if (!portee || !(*portee)->partition)
        return 0;
    // An index past the list gives the bar in which the last element ends, since GetTempsElement
    // answers with that time.
    return (int16_t)GetMesureAuTemps((*portee)->partition, GetTempsElement(portee, i));
}

static Boolean Visible(PorteeHdl portee)
{
    return (*portee)->visible != 0;
}

int16_t GetPorteeAuPointV(PartitionHdl partition, int32_t v)
{
    if (!partition || v < 0 || (*partition)->nbPortees <= 0)
        return -1;
    int16_t n = (*partition)->nbPortees;
    PorteeHdl *liste = (*partition)->portees;
    // A group's answer is its member that takes the edits.
    auto membreActif = [&](int16_t k) {
        // Follows the links from the group's first member to the one whose role is 2, and stops at
        // the last linked member if there is none. A staff with role 0 answers for itself.
        if ((*liste[k])->roleGroupe != 0)
            while (k < n - 1 && (*liste[k])->roleGroupe != 2 && (*liste[k])->lienGroupe)
                k++;
        return k;
    };
    int16_t derniereVisible = -1;
    for (int16_t i = 0; i < n; i++) {
        // A linked group counts as its first member.
        if (i > 0 && (*liste[i - 1])->lienGroupe)
            continue;
        // Applied to the first member of a group, so when that one is hidden the whole group is
        // passed over.
        if (!Visible(liste[i]))
            continue;
        derniereVisible = i;
        // The bound is exclusive and bands are expected in increasing order. With bounds 100 and
        // 200, v = 100 falls in the second band, and v = 250 falls to the last visible one below.
        if ((*liste[i])->borneBande > v)
            return membreActif(i);
    }
    // Below every band: the last band, a group's at the same member as
    // a point inside it.
    return derniereVisible >= 0 ? membreActif(derniereVisible) : -1;
}

int16_t GetPremierePorteeAvecHauteur(PartitionHdl partition)
{
    if (!partition)
        return 0;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (Visible(portee) && (*portee)->hauteurAffichage > 0)
            return i;
    }
    // The fallback is also a valid index, so 0 does not prove that a visible staff with a height
    // exists.
    return 0;
}

int16_t CompteePorteesVisiblesAvant(PartitionHdl partition, int16_t k)
{
    int16_t n = 0;
    for (int16_t i = 0; partition && i < k && i < (*partition)->nbPortees; i++)
        n += Visible((*partition)->portees[i]) ? 1 : 0;
    return n;
}

int16_t GetPorteeVisibleN(PartitionHdl partition, int16_t n)
{
    if (!partition)
        return -1;
    int16_t compte = 0;
    // The increment sits behind the visibility test, so hidden staves do not count and n starts at
    // 0.
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (Visible((*partition)->portees[i]) && compte++ == n)
            return (int16_t)(i + GetPremierePorteeAvecHauteur(partition));
    return -1;
}

int16_t GetRangPorteeVisible(PartitionHdl partition, int16_t k)
{
    // The rank is counted from the first visible staff with a height. If staff 0 is visible with
    // height 0 and staves 1 and 2 have one, staff 2 has rank 2 - 1 = 1 and staff 0 has rank -1.
    return (int16_t)(CompteePorteesVisiblesAvant(partition, k) -
                     CompteePorteesVisiblesAvant(partition, GetPremierePorteeAvecHauteur(partition)));
}

int16_t GetDernierePorteeVisible(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return -1;
    for (int16_t i = (int16_t)((*partition)->nbPortees - 1); i >= 0; i--)
        if (Visible((*partition)->portees[i]))
            return i;
    return -1;
}

int16_t GetPorteeAuPointVisible(DocumentModele *doc, int32_t v)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return -1;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        // Unlike GetPorteeAuPointV, this ignores groups: a linked member can be returned under its
        // own index.
        if (Visible(portee) && (*portee)->borneBande > v)
            return i;
    }
    int16_t derniere = GetDernierePorteeVisible(doc);
    // Below every band the last visible staff answers; with none visible it is the last staff,
    // which gives -1 for a score without staves.
    return derniere >= 0 ? derniere : (int16_t)((*partition)->nbPortees - 1);
}

static PartitionHdl PartitionDoc(DocumentModele *doc)
{
    return doc ? doc->partitionCourante : nullptr;
}

static int16_t HitTestVueParDefaut(DocumentModele *doc, int32_t h, int32_t v)
{
    (void)h;
    return doc ? GetPorteeAuPointV(doc->partitionCourante, v) : -1;
}

// Null means that HitTestVueParDefaut answers.
static HitTestVueDocument sHitTestVue = nullptr;

HitTestVueDocument InstalleHitTestVueDocument(HitTestVueDocument test)
{
    const HitTestVueDocument avant = sHitTestVue;
    sHitTestVue = test;
    // The previous function is returned so that a caller can put it back later; passing null
    // restores the default.
    return avant;
}

int16_t GetPorteeAuPoint(DocumentModele *doc, int32_t h, int32_t v, Boolean drapeau)
{
    PartitionHdl partition = PartitionDoc(doc);
    if (!partition)
        return -1;
    int16_t k = GetPorteeAuPointV(partition, v);
    if (!drapeau)
        return k;
    // With the flag set, a point on no staff, or display mode 1, is left entirely to the installed
    // view test.
    if (k < 0 || (*partition)->modeAffichage == 1)
        return (sHitTestVue ? sHitTestVue : HitTestVueParDefaut)(doc, h, v);
    PorteeHdl *liste = (*partition)->portees;
    if ((*liste[k])->type == kPorteeGraphique)
        return k;
    // An inactive member of a linked group is never an edit target: move
    // towards the point to the nearest staff that is.
    int16_t pas = v < (*liste[k])->origineVerticale ? -1 : 1;
    // The walk starts at k itself, so a visible staff that accepts edits answers at once.
    // Otherwise it goes up for a point above the staff's origin and down for the rest, and if it
    // runs off the list the staff under the point is returned after all.
    for (int16_t i = k; i >= 0 && i < (*partition)->nbPortees; i = (int16_t)(i + pas))
        if (Visible(liste[i]) && (*liste[i])->roleGroupe != 1)
            return (*liste[i])->index;
    return (*liste[k])->index;
}

PorteeHdl GetPorteeHdlAuPoint(DocumentModele *doc, int32_t h, int32_t v, Boolean drapeau)
{
    int16_t k = GetPorteeAuPoint(doc, h, v, drapeau);
    return k >= 0 ? GetPortee(PartitionDoc(doc), k) : nullptr;
}

PorteeHdl GetPorteeHdlAuPointShift(DocumentModele *doc, int32_t h, int32_t v)
{
    // The state of the Shift key at the time of the call becomes the flag, so holding it switches
    // on the search for an edit target.
    return GetPorteeHdlAuPoint(doc, h, v, GetEtatShift());
}

int32_t GetHautPortee(DocumentModele *doc, PorteeHdl portee)
{
    (void)doc;
    return portee ? (*portee)->rectPortee.top : 0;
}

int32_t ChercheElementProche(DocumentModele *doc, PorteeHdl portee, int32_t h, int32_t v, int16_t mesure)
{
    PartitionHdl partition = PartitionDoc(doc);
    if (!partition || !IsPorteeSansMesures(portee) || (*portee)->roleGroupe == 1)
        return -1;
    // This replaces the callback in the staff itself and is not undone on return, so later calls
    // to AppelleCallbackTempsElement on this staff use it too.
    if ((*portee)->type == kPorteeTablature)
        (*portee)->procs.GetYNoteMiseEnPage = GetYNoteStandardMiseEnPage;
    int32_t premier = 0, fin = (*portee)->nbElements;
    // A given bar limits the search to that bar and its neighbour on each side; a negative one
    // tests the whole list.
    if (mesure >= 0)
        GetElementsMesures(partition, portee, mesure, 1, &premier, &fin);
    for (int32_t i = premier; i < fin; i++) {
        int16_t x, y;
        GetPositionDessinElement(&Elements(portee)[i], &x, &y);
        // The target is a square reaching 3 units to each side of the drawn position, edges
        // included. Where squares overlap, the earlier element in the list wins, not the closer
        // one.
        if (x - 3 <= h && h <= x + 3 && y - 3 <= v && v <= y + 3)
            return i;
    }
    return -1;
}
