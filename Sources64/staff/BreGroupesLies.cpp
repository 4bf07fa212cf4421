// Linked staff groups, chord ranges and the staff geometry copy. Groups are
// found by walking the staff list from a staff index: back over link bytes
// for the head, forward for the last member. Main thread only.
#include "BreGroupesLies.h"
#include "GroupesCroches.h"

#include "BREPOBJ.h"
#include "Portees.h"
#include "TablaturePortee.h"
#include "TempsElements.h"
#include "BreTablature.h"

// Finds the bounds and active members of linked staff groups, writes their links, roles and
// display state, then works out chord ranges for beaming and copies staff geometry. Functions
// given a staff handle mostly resolve it to a score and an index through IndexDans, then hand that
// index to Tete, Bout or Dernier, which do no range check of their own. A staff whose role is 0 is
// treated by these three as standing alone, whatever its link byte says. The chord helpers further
// down work on the elements of one staff and do not use the groups.
static int16_t NbPortees(PartitionHdl partition) { return partition ? (*partition)->nbPortees : 0; }
static Portee *P(PartitionHdl partition, int16_t i) { return *(*partition)->portees[i]; }

// Staff index of a staff in its score, -1 outside one.
static int16_t IndexDans(PorteeHdl portee, PartitionHdl *partition)
{
    *partition = portee ? (*portee)->partition : nullptr;
    // A null staff also gives -1, so callers need only test the index before they use the score.
    return *partition ? GetIndexPortee(*partition, portee) : -1;
}

// Head search from a valid index.
static int16_t Tete(PartitionHdl partition, int16_t i)
{
    if (P(partition, i)->roleGroupe == kRoleHorsGroupe)
        return i;
    // The link that joins staff i to its group from above is held by staff i - 1. With links 1, 1,
    // 0 on staves 3 to 5, a search from 5 stops at 3.
    while (i > 0 && P(partition, (int16_t)(i - 1))->lienGroupe == 1)
        i--;
    return i;
}

// Forward walk from a valid index: the staff reached while links are set.
static int16_t Bout(PartitionHdl partition, int16_t i)
{
    const int16_t n = NbPortees(partition);
    if (P(partition, i)->roleGroupe == kRoleHorsGroupe)
        return i;
    // The bound matters when the score's last staff still has its link set.
    while (P(partition, i)->lienGroupe == 1 && i + 1 < n)
        i++;
    return i;
}

// Last search from a valid index.
static int16_t Dernier(PartitionHdl partition, int16_t i)
{
    const int16_t m = Bout(partition, i);
    // A trailing chord staff is left out unless the search started on it: for a group 3 to 5
    // ending in one, staves 3 and 4 give 4, but staff 5 gives 5.
    if (m > i && P(partition, m)->type == kPorteeAccords)
        return (int16_t)(m - 1);
    return m;
}

// Out-of-range indexes are clamped: a negative one gives 0, one past the end gives the head of the
// last staff's group. An empty score also gives 0.
int16_t GetPremierePorteeGroupe(PartitionHdl partition, int16_t i)
{
    const int16_t n = NbPortees(partition);
    if (i < 0 || n == 0)
        return 0;
    return Tete(partition, i >= n ? (int16_t)(n - 1) : i);
}

PorteeHdl GetTetePorteeGroupe(PorteeHdl portee)
{
    PartitionHdl partition;
    const int16_t i = IndexDans(portee, &partition);
    if (i < 0 || (*portee)->roleGroupe == kRoleHorsGroupe)
        return portee;
    return (*partition)->portees[Tete(partition, i)];
}

// Only the link and the existence of a next staff count here; the role is not consulted.
int32_t GetMarqueBandePortee(PorteeHdl portee) { return GetPorteeSuivanteGroupe(portee) ? 1 : 0; }

uint8_t GetSuiteBandePortee(PorteeHdl portee)
{
    PartitionHdl partition;
    const int16_t i = portee ? IndexDans(portee, &partition) : -1;
    // The first staff of a score can never be a follower, and the test on i also keeps the read at
    // i - 1 inside the list.
    return i > 0 && (*(*partition)->portees[i - 1])->lienGroupe == 1 ? 1 : 0;
}

PorteeHdl GetPorteeSuivanteGroupe(PorteeHdl portee)
{
    PartitionHdl partition;
    const int16_t i = IndexDans(portee, &partition);
    if (i < 0 || (*portee)->lienGroupe != 1 || i + 1 >= NbPortees(partition))
        return nullptr;
    return (*partition)->portees[i + 1];
}

// Counts through the link bytes themselves, so a trailing chord staff is included, unlike in
// GetFinPorteeGroupe. A head at 3 and a last link reaching 5 give 3 members. A staff outside any
// group or score counts as 1.
int16_t GetNbPorteesGroupe(PorteeHdl portee)
{
    PartitionHdl partition;
    const int16_t i = IndexDans(portee, &partition);
    if (i < 0 || (*portee)->roleGroupe == kRoleHorsGroupe)
        return 1;
    const int16_t tete = Tete(partition, i);
    int16_t k = tete;
    while (P(partition, k)->lienGroupe == 1 && k + 1 < NbPortees(partition))
        k++;
    return (int16_t)(k - tete + 1);
}

int16_t GetDerniereIndexGroupe(PartitionHdl partition, int16_t i)
{
    if (i < 0 || i >= NbPortees(partition))
        return i;
    return Dernier(partition, i);
}

PorteeHdl GetFinPorteeGroupe(PorteeHdl portee)
{
    PartitionHdl partition;
    const int16_t i = IndexDans(portee, &partition);
    if (i < 0 || (*portee)->roleGroupe == kRoleHorsGroupe)
        return portee;
    return (*partition)->portees[Dernier(partition, i)];
}

int16_t GetIndexPorteeActiveGroupe(PartitionHdl partition, int16_t i)
{
    const int16_t n = NbPortees(partition);
    if (n == 0)
        return 0;
    const int16_t tete = GetPremierePorteeGroupe(partition, i);
    // Only an inactive head starts a search; otherwise the head itself is the answer, even if
    // other members are active too.
    if (P(partition, tete)->roleGroupe != kRoleInactif)
        return tete;
    for (int16_t k = (int16_t)(tete + 1); k < n; k++)
        if (P(partition, k)->roleGroupe == kRoleActif)
            return k;
    return (int16_t)(n - 1);
}

PorteeHdl GetPorteeActiveGroupe(PartitionHdl partition, PorteeHdl portee)
{
    const int16_t i = partition ? GetIndexPortee(partition, portee) : -1;
    // A staff that is not in this score comes back unchanged, as does any staff when the score is
    // null.
    if (i < 0)
        return portee;
    return (*partition)->portees[GetIndexPorteeActiveGroupe(partition, i)];
}

PorteeHdl GetPorteeActiveSuivanteGroupe(PorteeHdl portee)
{
    PartitionHdl partition;
    int16_t i = IndexDans(portee, &partition);
    if (i < 0)
        return nullptr;
    // The starting staff is never returned, even when active, so repeated calls step through the
    // active members and end on null.
    while (P(partition, i)->lienGroupe == 1 && i + 1 < NbPortees(partition)) {
        i++;
        if (P(partition, i)->roleGroupe == kRoleActif)
            return (*partition)->portees[i];
    }
    return nullptr;
}

int16_t GetDerniereIndexActiveGroupe(PartitionHdl partition, int16_t i)
{
    const int16_t n = NbPortees(partition);
    if (i < 0 || i >= n || P(partition, i)->roleGroupe == kRoleHorsGroupe)
        return i;
    // The walk starts at i and not at the head, so active members above i are ignored. If none is
    // active from i on, i itself is returned.
    int16_t actif = i;
    for (int16_t k = i;; k++) {
        if (P(partition, k)->roleGroupe == kRoleActif)
            actif = k;
        if (P(partition, k)->lienGroupe != 1 || k + 1 >= n)
            break;
    }
    return actif;
}

PorteeHdl GetNiemePorteeGroupe(PorteeHdl portee, int16_t n)
{
    PartitionHdl partition;
    const int16_t i = IndexDans(portee, &partition);
    if (i < 0 || n < 0)
        return nullptr;
    const int16_t k = (int16_t)(Tete(partition, i) + n);
    // The limit depends on the staff asked from: a trailing chord staff can be reached by number
    // only when it is the staff passed in.
    if (k > Dernier(partition, i))
        return nullptr;
    return (*partition)->portees[k];
}

int16_t GetIndexUnitePortees(PartitionHdl partition, int16_t n)
{
    const int16_t nb = NbPortees(partition);
    if (n < 1 || nb == 0)
        return 0;
    int16_t k = 0, unites = 0;
    while (k < nb) {
        const int16_t m = Bout(partition, k);
        // A group counts as such only if its walk ended on a cleared link. With staves 0 to 2
        // linked and 2 a chord staff, the first step lands on 2 and the second on 3, so n = 1
        // gives 2 and n = 2 gives 3.
        if (P(partition, k)->roleGroupe != kRoleHorsGroupe && P(partition, m)->lienGroupe == 0)
            k = (m > k && P(partition, m)->type == kPorteeAccords) ? m : (int16_t)(m + 1);
        else
            k++;
        if (++unites == n)
            return k;
    }
    // With fewer than n units, the result is the number of staves, which is not a valid index.
    return k;
}

int16_t RelieGroupeDepuis(PartitionHdl partition, int16_t i)
{
    const int16_t n = NbPortees(partition);
    if (i < 0 || i >= n || P(partition, i)->roleGroupe == kRoleHorsGroupe)
        return i;
    // Roles decide here and links follow: roles 2, 1, 1, 0 from staff 0 write links 1, 1, 0 and
    // return 2. Links above staff i are not touched.
    while (i + 1 < n && P(partition, (int16_t)(i + 1))->roleGroupe != kRoleHorsGroupe) {
        P(partition, i)->lienGroupe = 1;
        i++;
    }
    P(partition, i)->lienGroupe = 0;
    return i;
}

void PropageAffichageGroupe(PartitionHdl partition, PorteeHdl portee)
{
    const int16_t i = partition ? GetIndexPortee(partition, portee) : -1;
    if (i < 0)
        return;
    // These direct pointers hold because nothing in the loop allocates memory.
    const Portee *source = *portee;
    for (int16_t k = i; P(partition, k)->lienGroupe == 1 && k + 1 < NbPortees(partition);) {
        k++;
        Portee *p = P(partition, k);
        // A chord staff keeps its own display state, but the walk goes on past it.
        if (p->type == kPorteeAccords)
            continue;
        p->montree = source->montree;
        p->octetAffichageGroupe = source->octetAffichageGroupe;
    }
}

// Writes the roles of the group of staff i: `actif` (an offset from the
// head, -1 for every member) gets role 2, the others role 1.
static void EcritRoles(PartitionHdl partition, int16_t i, int16_t actif)
{
    const int16_t tete = Tete(partition, i);
    const int16_t bout = Bout(partition, i);
    for (int16_t k = tete; k <= bout; k++) {
        Portee *p = P(partition, k);
        if (k == bout && k > tete && p->type == kPorteeAccords)
            break; // a trailing kind-4 staff keeps its role
        // With the head at 3 and actif 1, staff 4 becomes active and the other members written
        // become inactive.
        p->roleGroupe = (actif < 0 || k - tete == actif) ? kRoleActif : kRoleInactif;
    }
}

void ActivePorteeGroupe(PorteeHdl portee)
{
    PartitionHdl partition;
    const int16_t i = IndexDans(portee, &partition);
    if (i >= 0)
        EcritRoles(partition, i, (int16_t)(i - Tete(partition, i)));
}

void ActiveIndexPorteeGroupe(PartitionHdl partition, int16_t i)
{
    if (i >= 0 && i < NbPortees(partition))
        EcritRoles(partition, i, (int16_t)(i - Tete(partition, i)));
}

void ActiveNiemePorteeGroupe(PorteeHdl portee, int16_t n)
{
    PartitionHdl partition;
    const int16_t i = IndexDans(portee, &partition);
    if (i >= 0 && n >= 0)
        EcritRoles(partition, i, n);
}

void ActiveToutGroupe(PorteeHdl portee)
{
    PartitionHdl partition;
    const int16_t i = IndexDans(portee, &partition);
    // A staff alone is left as it is, so its role does not change.
    if (i >= 0 && GetNbPorteesGroupe(portee) > 1)
        EcritRoles(partition, i, -1);
}

// ---------------------------------------------------------------------------
// Chord ranges

static EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }
// Either low bit ties the element to the next one in the same chord, so the last note of a chord
// has neither set.
static Boolean Enchaine(const EltPortee &e) { return (e.drapeaux & 3) != 0; }

// The range of the marked element i: from the first note of its chord to
// the element after the last marked one that follows it, taking in the
// chord that element opens when it stays in the same bar.
static PlageElements PlageMarquee(PorteeHdl portee, int32_t i, int32_t n)
{
    int32_t debut = i;
    // The flag sits on the earlier element, so element i belongs to a chord begun before it
    // exactly when i - 1 carries the flag.
    if (i > 0 && Enchaine(Elements(portee)[i - 1])) {
        while (debut > 0 && Enchaine(Elements(portee)[debut - 1]))
            debut--;
    }
    int32_t dernier = i;
    while (dernier + 1 < n && Elements(portee)[dernier + 1].marqueTravail)
        dernier++;
    int32_t fin = dernier + 1;
    // Suppose 2 and 3 form a chord, 4 and 5 another in the same bar, and only 3 is marked: the
    // start goes back to 2, fin moves from 4 to 5 past the flagged element, then to 6 to take in
    // the chord's last note. The range is [2, 6).
    if (dernier < n - 1 && GetMesureElement(portee, dernier) == GetMesureElement(portee, fin)) {
        while (fin < n && Enchaine(Elements(portee)[fin]))
            fin++;
        fin++;
    }
    // A flag on the staff's very last element would push the end one too far.
    if (fin > n)
        fin = n;
    return PlageElements{debut, fin};
}

static Boolean GroupesRecalculables(PorteeHdl portee)
{
    if (!portee || !(*portee)->elements)
        return false;
    const TypePortee type = (*portee)->type;
    return type != kPorteeGregorienne && type != kPorteeGraphique;
}

int32_t PlagesGroupesMarques(PorteeHdl portee, PlageElements *plages, int32_t max)
{
    if (!GroupesRecalculables(portee))
        return 0;
    const int32_t n = (*portee)->nbElements;
    int32_t compte = 0;
    for (int32_t i = 0; i < n; i++) {
        if (!Elements(portee)[i].marqueTravail)
            continue;
        // Counting goes on past max, so a caller can pass null first to learn the size it needs.
        if (plages && compte < max)
            plages[compte] = PlageMarquee(portee, i, n);
        compte++;
    }
    return compte;
}

void RecalculeGroupesElements(PorteeHdl portee, uint8_t drapeau)
{
    if (!GroupesRecalculables(portee))
        return;
    const int32_t n = (*portee)->nbElements;
    for (int32_t i = 0; i < n; i++) {
        if (!Elements(portee)[i].marqueTravail)
            continue;
        // Each marked element gets its own call, even when neighbouring marks give overlapping
        // ranges. The marks are read here and not cleared.
        const PlageElements p = PlageMarquee(portee, i, n);
        ActualiseGroupesCroches(portee, p.debut, p.fin, 1, 1, drapeau);
    }
}

void EtendPlageAuxAccords(PorteeHdl portee, int32_t *premier, int32_t *fin)
{
    if (!portee || !premier || !fin)
        return;
    const int32_t n = (*portee)->elements ? (*portee)->nbElements : 0;
    if (*premier - 1 < 0) {
        *premier = 0;
    } else if (*premier - 1 < n && Enchaine(Elements(portee)[*premier - 1])) {
        // With premier at 5 and elements 3 and 4 flagged, the start moves back to 3.
        int32_t k = *premier - 1;
        while (k > 0 && Enchaine(Elements(portee)[k - 1]))
            k--;
        *premier = k;
    }
    // The end is exclusive, so this compares the last element inside with the first one outside.
    // In the same bar the end always grows by at least one element.
    if (*fin - 1 >= 0 && *fin - 1 < n - 1 &&
        GetMesureElement(portee, *fin - 1) == GetMesureElement(portee, *fin)) {
        if (!Enchaine(Elements(portee)[*fin])) {
            *fin += 1;
        } else {
            // With fin at 6 and elements 6 and 7 flagged, k stops at 8, the chord's last note, and
            // the end becomes 9, or n if that is smaller.
            int32_t k = *fin;
            while (k < n && Enchaine(Elements(portee)[k]))
                k++;
            *fin = k + 1 > n ? n : k + 1;
        }
    }
}

uint16_t CopieGeometriePortee(PorteeHdl source, PorteeHdl destination)
{
    if (!source || !destination)
        return 0;
    const Portee *s = *source;
    Portee *d = *destination;
    d->hauteur = s->hauteur;
    d->metrique3 = s->metrique3;
    d->bornes = s->bornes;
    d->decalageHaut = s->decalageHaut;
    d->metrique2 = s->metrique2;
    for (int k = 0; k < 5; k++)
        d->metriquesF[k] = s->metriquesF[k];
    d->ligneBase = s->ligneBase;
    TablaturePorteeHdl tabSource = GetTablaturePortee(source);
    // Without a tablature record on both sides, the destination's spacing stays as it was.
    if ((*destination)->tablature && tabSource) {
        TablaturePortee *t = (TablaturePortee *)*(*destination)->tablature;
        const TablaturePortee *ts = *tabSource;
        t->espacement = ts->espacement;
        t->espacementResolution = ts->espacementResolution;
        t->hauteurResolution = ts->hauteurResolution;
        t->distanceResolution = ts->distanceResolution;
    }
    // The base line is cut to 16 bits; 0 is also the result when either staff is null.
    return (uint16_t)(*source)->ligneBase;
}
