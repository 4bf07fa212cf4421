// Time grid of grid staves and element list rebuild. Durations are in ticks
// (161280 a whole note); bar values come from the notated bar table, its
// last bar standing for the bars past it.
#include "GrilleTemps.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BrePlayKit.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <cstdio>
#include <cstring>

// 161280 is 512 * 315, so halves, thirds, fifths and sevenths of common note values are whole
// ticks: a quarter is 40320 and a third of it 13440. Elevenths and thirteenths do not divide it
// exactly.
static const int32_t kRonde = 161280;
static const OSType kTagElements = TELO_FOURCC('T', '0', '9', '3');
// Must stay in ascending order: AjusteDivisionGrille takes the last entry below the current
// division.
static const int16_t kDivisionsOffertes[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32};
static const int16_t kPremiers[] = {2, 3, 5, 7, 11, 13};
enum { kChaineGrilleElements = 27, kChaineAjusteDivision = 28, kMessageCompteurs = 29 };

// The two counters share one array: slot 0 is the time counter, slot 1 the default division. For a
// null staff the getters return 0 and the setters do nothing.
int16_t GetCompteurTempsPortee(PorteeHdl portee) { return portee ? (*portee)->compteurs[0] : (int16_t)0; }
void SetCompteurTempsPortee(PorteeHdl portee, int16_t n)
{
    if (portee)
        (*portee)->compteurs[0] = n;
}
int16_t GetDivisionDefautPortee(PorteeHdl portee) { return portee ? (*portee)->compteurs[1] : (int16_t)0; }
void SetDivisionDefautPortee(PorteeHdl portee, int16_t n)
{
    if (portee)
        (*portee)->compteurs[1] = n;
}

// Beats a bar is grouped into, never 0.
static int16_t GetGroupementTemps(int16_t n)
{
    // Callers divide by this, so a result below 1 becomes 1.
    const int16_t g = GetNombreTempsBattus(n);
    return g < 1 ? (int16_t)1 : g;
}

static PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

static void Signature(PartitionHdl partition, int32_t mesure, SignatureMesure *s)
{
    // Clamped before narrowing, because bar 40000 would otherwise wrap to a negative number.
    GetSignatureMesure(partition, (int16_t)(mesure < 0 ? 0 : (mesure > 32767 ? 32767 : mesure)), s);
}

// Multiplies before dividing to stay exact, in 64 bits because a large numerator would overflow
// 32: 6/8 gives 6 * 161280 / 8 = 120960. An invalid signature counts as a whole note, which keeps
// the loops that step from bar to bar moving.
static int32_t DureeSignature(const SignatureMesure &s)
{
    if (s.numerateur <= 0 || s.denominateur <= 0)
        return kRonde;
    return (int32_t)((int64_t)s.numerateur * kRonde / s.denominateur);
}

// One beat of a bar in ticks: a whole note over the denominator.
static int32_t Temps(const SignatureMesure &s) { return s.denominateur > 0 ? kRonde / s.denominateur : kRonde; }

// Ticks in one beaten group, as opposed to Temps, which follows the denominator. If 6/8 is beaten
// in two, this gives 60480 and Temps gives 20160.
static int32_t TempsGroupe(const SignatureMesure &s)
{
    return DureeSignature(s) / GetGroupementTemps(s.numerateur);
}

int16_t GetDivisionTempsPortee(PorteeHdl portee, int16_t mesure)
{
    if (!portee)
        return 1;
    // A division set for the bar is kept in the clef's first reserve byte, 0 meaning none. Rhythm
    // staves skip it and use the staff's default. The byte is read as signed, so values above 127
    // come out negative.
    if ((*portee)->type != kPorteeRythme && ChercheMesurePorteeCache(portee, mesure) >= 0) {
        Cle cle;
        GetClePortee(portee, mesure, &cle);
        if (cle.reserve[0] != 0)
            return (int16_t)(int8_t)cle.reserve[0];
    }
    return GetDivisionDefautPortee(portee);
}

int32_t GetPasGrillePortee(PorteeHdl portee, int16_t mesure)
{
    SignatureMesure s;
    Signature(PartitionDe(portee), mesure, &s);
    const int32_t cellules = (int32_t)GetGroupementTemps(s.numerateur) * GetDivisionTempsPortee(portee, mesure);
    // With four groups and a division of 4, a 4/4 bar gives 161280 / 16 = 10080 ticks. A division
    // of zero or less makes the whole bar one cell.
    return cellules > 0 ? DureeSignature(s) / cellules : DureeSignature(s);
}

int32_t GetPasGrilleAuTemps(PorteeHdl portee, uint32_t t)
{
    PartitionHdl partition = PartitionDe(portee);
    const int32_t m = partition ? GetMesureDuTemps(partition, t) : 0;
    return GetPasGrillePortee(portee, (int16_t)(m < 0 ? 0 : m));
}

// Rounds down to a cell boundary counted from the start of the bar, so the grid restarts at each
// bar line. With cells of 10080, time 20157 goes to 10080, but 20159 goes to 20160.
uint32_t ArrondiTempsGrille(PorteeHdl portee, uint32_t t)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition)
        return t;
    int32_t m = GetMesureDuTemps(partition, t);
    if (m < 0)
        m = 0;
    const int32_t pas = GetPasGrillePortee(portee, (int16_t)m);
    const uint32_t debut = GetDebutMesure(partition, m);
    // A time before the bar would wrap in the unsigned subtraction below, so it is returned as it
    // is.
    if (pas <= 0 || t < debut)
        return t;
    // Two ticks of tolerance: a time just before a cell boundary snaps to it.
    return debut + (uint32_t)(((uint64_t)t + 2 - debut) / (uint32_t)pas * (uint32_t)pas);
}

static int16_t Plafonne(int32_t n) { return (int16_t)(n > kCompteurTempsMax ? kCompteurTempsMax : n); }

// Least common multiple of q and n over the primes up to 13.
static int32_t PpcmPremiers(int32_t q, int32_t n)
{
    // Takes the higher power of each prime: 4 and 6 give 2 * 2 * 3 = 12. A factor above 13 drops
    // out of the result. Multiplying stops once the cap is passed, so r cannot overflow, and
    // Plafonne trims the excess.
    int64_t r = 1;
    for (int16_t p : kPremiers) {
        int a = 0, b = 0;
        for (int32_t x = q; x > 0 && x % p == 0; x /= p)
            a++;
        for (int32_t x = n; x > 0 && x % p == 0; x /= p)
            b++;
        for (int k = 0; k < (a > b ? a : b) && r <= kCompteurTempsMax; k++)
            r *= p;
    }
    return (int32_t)r;
}

// Finds the coarsest step g, by thirds and halves of a beat, that the notes' offsets fit, then
// makes the counter a multiple of the steps per group. In 4/4 beaten in four, a note 10080 ticks
// into a beat brings g from 40320 to 10080, so q is 4 and a counter of 6 becomes 12, subject to
// the cap.
int16_t CalculeCompteurTempsPortee(PorteeHdl portee, int16_t n)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition || (*partition)->nbMesures <= 0)
        return Plafonne(n);
    // Bar data must be current before it is read. The update may change the bar count, which is
    // why the count is tested again afterwards.
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    SignatureMesure s;
    Signature(partition, 0, &s);
    // Without a bar or a beat there is nothing to measure against.
    if ((*partition)->nbMesures <= 0 || s.denominateur <= 0)
        return Plafonne(n);
    int32_t g = kRonde / s.denominateur;
    const int32_t nb = (*portee)->nbElements;
    if (nb <= 0 || !(*portee)->elements)
        return Plafonne(n);
    int32_t b = 0;
    uint32_t debut = 0;
    int32_t duree = DureeSignature(s);
    int32_t groupe = TempsGroupe(s);
    uint32_t t = 0;
    Boolean tiers = false;
    for (int32_t i = 0; i < nb; i++) {
        const EltPortee e = ((EltPortee *)*(*portee)->elements)[i];
        // Elements with a negative hauteur put no constraint on the step, but they still advance
        // the time below.
        if (e.hauteur >= 0) {
            while (debut + (uint32_t)duree <= t && duree > 0) {
                debut += (uint32_t)duree;
                b++;
                Signature(partition, b, &s);
                duree = DureeSignature(s);
                groupe = TempsGroupe(s);
            }
            // The offset is taken within the beat group, not the bar, so only the position inside
            // a beat matters.
            const int32_t o = groupe > 0 ? (int32_t)((t - debut) % (uint32_t)groupe) : 0;
            if (g >= 3 && o % g != 0) {
                // The step is cut into thirds at most once, and only when that fits the offset
                // exactly; otherwise it is halved. In a beat of 40320, an offset of 13440 sets g
                // to 13440, and a later offset of 20160 halves it to 6720, giving six steps per
                // beat.
                if (!tiers && o % (g / 3) == 0) {
                    g /= 3;
                    tiers = true;
                } else {
                    while (g >= 3 && o % g != 0)
                        g /= 2;
                }
            }
        }
        // The notes of a chord after its first share its start.
        if (!(e.drapeaux & kDrapeauAccord))
            t += e.duree;
    }
    if (g <= 0)
        return Plafonne(n);
    const int32_t q = groupe / g;
    // A counter that is already a multiple of q is kept, apart from the cap.
    if (q < 1 || n % q == 0)
        return Plafonne(n);
    return Plafonne(PpcmPremiers(q, n));
}

static void NomPortee(PorteeHdl portee, char *nom, size_t taille)
{
    snprintf(nom, taille, "%s", (*portee)->nom);
}

static Boolean Question(int16_t chaine, PorteeHdl portee)
{
    char nom[256], texte[512];
    NomPortee(portee, nom, sizeof nom);
    // The application string is itself the format, so it may hold only one %s, for the staff's
    // name.
    snprintf(texte, sizeof texte, GetChaineApp(chaine), nom);
    return RapportQuestion(true, texte);
}

// True when the notes fit n cells per beat, or when the user accepts the question. It stops at the
// first note off the grid, so it asks at most once.
Boolean VerifieGrilleElements(PorteeHdl portee, int16_t n)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!portee || !(*portee)->elements)
        return true;
    if (n < 1)
        n = 1;
    uint32_t t = 0;
    int32_t b = 0;
    uint32_t debut = 0;
    SignatureMesure s;
    Signature(partition, 0, &s);
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee e = ((EltPortee *)*(*portee)->elements)[i];
        if (e.hauteur >= 0) {
            for (int32_t d = DureeSignature(s); debut + (uint32_t)d <= t; d = DureeSignature(s)) {
                debut += (uint32_t)d;
                Signature(partition, ++b, &s);
            }
            // With n = 4 and a denominator of 4, a cell is 40320 / 4 = 10080 ticks. The test on c
            // avoids a modulo by zero when n exceeds the ticks of a beat.
            const int32_t c = Temps(s) / n;
            if (c > 0 && t % (uint32_t)c != 0)
                return Question(kChaineGrilleElements, portee);
        }
        if (!(e.drapeaux & kDrapeauAccord))
            t += e.duree;
    }
    return true;
}

Boolean AjusteDivisionGrille(PorteeHdl portee, int16_t *division, int16_t mesure)
{
    if (!portee || !division)
        return false;
    PartitionHdl partition = PartitionDe(portee);
    int16_t d = *division < 1 ? (int16_t)1 : *division;
    const int16_t fin = GetFinMesurePortee(portee, mesure);
    for (int16_t b = mesure < 0 ? (int16_t)0 : mesure; b < fin && partition;) {
        SignatureMesure s;
        Signature(partition, b, &s);
        // Divisions up to 4 are accepted unchecked. A larger one that does not divide the beat
        // drops to the next smaller offered value and the same bar is tried again: for a
        // denominator of 32 the beat is 5040, so 32 fails and 24 is kept. Each retry lowers d, so
        // the loop ends.
        if (d > 4 && Temps(s) % d != 0) {
            int16_t plusPetite = 1;
            for (int16_t o : kDivisionsOffertes)
                if (o < d)
                    plusPetite = o;
            d = plusPetite;
            continue;
        }
        b++;
    }
    if (d == *division)
        return true;
    // The caller's value changes only after the user agrees. A refusal returns false and leaves it
    // alone.
    if (!Question(kChaineAjusteDivision, portee))
        return false;
    *division = d;
    return true;
}

static Boolean AjouteRecord(PorteeHdl portee, EltPortee *e)
{
    // The start is marked as not yet known. The count grows only after the append succeeds, so it
    // always matches the block, and the cached times are invalidated from the new element on.
    e->debut = kPasDeDebut;
    if (!TeloAppendPtrToHandle(e, (*portee)->elements, sizeof *e))
        return false;
    (*portee)->nbElements++;
    InvalideTempsElements(portee, (*portee)->nbElements - 1);
    return true;
}

static Boolean ComblePortee(PorteeHdl portee, uint32_t t)
{
    PartitionHdl partition = PartitionDe(portee);
    // Fills from the staff's present end up to t, and adds nothing if the end is already there. In
    // 4/4, going from 120960 to 241920 gives a rest of 40320 up to the bar line and one of 80640
    // after it.
    for (uint32_t fin = GetTempsElement(portee, (*portee)->nbElements); fin < t;) {
        uint32_t limite = t;
        if (partition) {
            const int32_t m = GetMesureAuTemps(partition, fin);
            const uint32_t barre = GetDebutMesure(partition, (m < 0 ? 0 : m) + 1);
            // A bar line that is not past fin is ignored, so each rest has a length and the loop
            // advances.
            if (barre > fin && barre < limite)
                limite = barre;
        }
        EltPortee silence;
        InitElementPortee(portee, &silence, kHauteurSilence, limite - fin);
        if (!AjouteRecord(portee, &silence))
            return false;
        fin = limite;
    }
    return true;
}

void ReconstruitListeElements(PorteeHdl portee, Boolean reinitialise)
{
    if (!portee || !(*portee)->elements)
        return;
    // The new block is obtained before the staff is touched, so a failure here leaves the list as
    // it was.
    Handle nouvelle = NewHandleMemClear(0, kTagElements);
    if (!nouvelle)
        return;
    // The old list is kept aside to read from while the staff is emptied. The caches must be reset
    // with it, because ComblePortee asks for element times during the rebuild.
    Handle ancienne = (*portee)->elements;
    const int32_t nb = (*portee)->nbElements;
    (*portee)->elements = nouvelle;
    (*portee)->nbElements = 0;
    (*portee)->cacheIndexElement = 0;
    (*portee)->cacheTempsElement = 0;
    (*portee)->cacheAutre = -1;
    (*portee)->dernierElementEdite = -1;
    uint32_t t = 0;
    for (int32_t i = 0; i < nb; i++) {
        EltPortee e = ((EltPortee *)*ancienne)[i];
        // An element with kDrapeauAccord does not advance the time, so the next one starts with
        // it.
        const Boolean avance = !(e.drapeaux & kDrapeauAccord);
        const uint32_t debut = t;
        if (avance)
            t += e.duree;
        // Old rests and blanks are dropped, though their durations have already moved t.
        // ComblePortee puts back only the rests that precede a kept element, so those at the end
        // disappear.
        if (e.hauteur == kHauteurSilence || e.hauteur == kHauteurBlanc)
            continue;
        if (reinitialise) {
            e.hauteur = 0;
            e.duree = 2520; // a sixty-fourth note
        }
        // Rests, cut at the bar lines, fill up to the element so that it
        // keeps its time; the members of a chord follow one another at one
        // start.
        if (!ComblePortee(portee, debut))
            break;
        if (!AjouteRecord(portee, &e))
            break;
    }
    DisposeHandleMem(ancienne);
}

void ReconstruitListesGroupe(PorteeHdl portee)
{
    PartitionHdl partition = PartitionDe(portee);
    const int16_t i = partition ? GetIndexPortee(partition, portee) : (int16_t)-1;
    if (i < 0) {
        ReconstruitListeElements(portee, false);
        return;
    }
    // lienGroupe ties a staff to the one after it. With the link set on staves 2 and 3, a call for
    // staff 4 goes back to 2, rebuilds 2, 3 and 4, and stops at 4, which has no link.
    int16_t a = i;
    while (a > 0 && (*(*partition)->portees[a - 1])->lienGroupe)
        a--;
    for (int16_t k = a; k < (*partition)->nbPortees; k++) {
        ReconstruitListeElements((*partition)->portees[k], false);
        if (!(*(*partition)->portees[k])->lienGroupe)
            break;
    }
}

int32_t VerifieCompteursTempsPortees(PartitionHdl partition, int16_t mesure, const SignatureMesure *signature,
                                     Boolean message)
{
    (void)mesure;
    (void)signature;
    if (!partition)
        return 1;
    // Playback stays suspended while lists are replaced, so each path from here on must reach
    // ReprendLecture.
    SuspendLecture(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    Boolean change = false;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (!p || ((*p)->type != kPorteeBatterie && (*p)->type != kPorteeGraphique))
            continue;
        const int16_t compteur = GetCompteurTempsPortee(p);
        const int16_t nouveau = CalculeCompteurTempsPortee(p, compteur);
        // The counter changes only when the computed one does not divide it: 12 against 12 stays,
        // 6 against 12 becomes 12. Testing for 0 first protects the modulo.
        if (nouveau != 0 && compteur % nouveau != 0) {
            SetCompteurTempsPortee(p, nouveau);
            ReconstruitListeElements(p, false);
            change = true;
        }
    }
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        RecalculeTempsElements((*partition)->portees[i]);
    ReprendLecture(partition);
    if (message && change)
        RapportMessageStr(kMessageCompteurs);
    return 1;
}

// Gives the start of the element under t, or the end of the staff when t lies past it. With
// elements at 0 and 10080 ending at 20160, time 15000 gives 10080 and 25000 gives 20160. A staff
// without elements returns t.
uint32_t GetTempsEvenementBatterie(PorteeHdl portee, uint32_t t)
{
    const int32_t n = portee && (*portee)->elements ? (*portee)->nbElements : 0;
    if (n <= 0)
        return t;
    int32_t k = GetElementAuTemps(portee, t);
    // The lookup may give n or an element that starts after t, so one step back reaches the
    // element in progress.
    if (k >= n || (k >= 0 && GetTempsElement(portee, k) > t)) {
        if (k > 0)
            k--;
        // Past the end, or inside an element that started earlier.
        if (k >= n - 1 && GetTempsElement(portee, n) <= t)
            return GetTempsElement(portee, n);
    }
    return k >= 0 ? GetTempsElement(portee, k) : t;
}
