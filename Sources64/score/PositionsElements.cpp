// Element positions and beam geometry.
#include "PositionsElements.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreLiaison.h"
#include "CouleursPortee.h"
#include "GrilleTemps.h"
#include "MetriquesPortee.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <cstdlib>

// Four whole notes: how far before a position's time the element scan
// starts on long staves.
static const uint32_t kFenetreRecherche = 4 * kTicksRonde;

// A null staff and a staff without an element list both count as zero, so callers can use this
// count as their one guard before reading elements.
static int32_t NbElements(PorteeHdl portee)
{
    return (portee && (*portee)->elements) ? (*portee)->nbElements : 0;
}

// Does no bounds check: i must already be known to lie in 0..NbElements-1. The reference points
// into the handle's block, so it holds only while that block stays in place.
static const EltPortee &Element(PorteeHdl portee, int32_t i) { return ((const EltPortee *)*(*portee)->elements)[i]; }

uint16_t GetDrapeauxElement(const EltPortee *element)
{
    // The second byte lands in bits 8 to 15, so its bit 0x01 becomes 0x0100. This is what lets
    // kEltTeteDeplacee (0x0108) test bit 0x08 of the first byte and bit 0x01 of the second in one
    // go.
    return element ? (uint16_t)(element->drapeaux | (element->drapeaux2 << 8)) : 0;
}

// In a chord only the last note lacks the flag, so the chord's duration enters a running time
// once, after all its notes have been seen at the same time.
static Boolean Avance(PorteeHdl portee, int32_t i) { return !(Element(portee, i).drapeaux & kEltSansAvance); }

// On these two kinds of staff the displaced-head flags have no effect on the centred position. The
// staff must not be null.
static Boolean SansDeplacement(PorteeHdl portee)
{
    return (*portee)->type == kPorteeBatterie || (*portee)->type == kPorteeGraphique;
}

uint32_t GetTempsPositionElement(PorteeHdl portee, int32_t i)
{
    const int32_t n = NbElements(portee);
    if (i < 0 || n <= 0)
        return 0;
    // One past the list is a valid question: it gives the time where the staff's music ends. The
    // test above has already ruled out an empty list, so n - 1 exists.
    if (i >= n)
        return AjouteTemps(GetTempsElement(portee, n - 1), Element(portee, n - 1).duree);
    return GetTempsElement(portee, i);
}

static int32_t DecalagePropre(PorteeHdl portee, int32_t i)
{
    // The offset counts as a signed 16-bit value, so an element can be moved left as well as right
    // of the place its time gives it.
    return (int16_t)GetDecalageXObjet((*portee)->partition, portee, i);
}

// The bar of a whole-bar rest that is centred, -1 when element i takes the
// ordinary position.
static int32_t MesureSilenceCentre(PorteeHdl portee, int32_t i, uint32_t t)
{
    PartitionHdl partition = (*portee)->partition;
    // The range test matters because the position functions accept an index at or past the count,
    // for which a time exists but no element can be read.
    if (!partition || i < 0 || i >= NbElements(portee) || Element(portee, i).hauteur != kHauteurSilence)
        return -1;
    // Only a rest starting exactly on its bar's start can fill it; one that begins later keeps the
    // ordinary position.
    const int32_t b = GetMesureDuTemps(partition, t);
    if (t != GetDebutMesure(partition, b))
        return -1;
    const int16_t nb = (*partition)->nbMesures;
    // The second part of a continued bar: the rest belongs to the first.
    if (b >= 1 && b - 1 < nb - 1 && MesureSeProlonge(partition, (int16_t)(b - 1)))
        return -1;
    // The rest must last as long as the bar together with the bars that continue it. A rest
    // filling just the first part of a continued bar is therefore not centred.
    if ((int64_t)Element(portee, i).duree != GetDureeMesureProlongee(partition, (int16_t)b))
        return -1;
    return b;
}

// Goes from time to x in two ways: a rest filling its bar is placed from the bar widths, anything
// else through the time-to-position conversion. The element's own offset is added in both cases,
// but not the shift of a displaced head, which GetPositionElementCentree adds.
int32_t GetPositionElement(PorteeHdl portee, int32_t i)
{
    if (!portee)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    const uint32_t t = GetTempsPositionElement(portee, i);
    const int32_t b = MesureSilenceCentre(portee, i, t);
    if (b >= 0) {
        const int16_t nb = (*partition)->nbMesures;
        int32_t largeur = (int16_t)GetLargeurTotaleMesure(partition, (int16_t)b);
        // Adds the width of each continuing bar, so the rest is centred over the whole group. The
        // bound nb - 1 keeps k + 1 a real bar.
        for (int32_t k = b; k < nb - 1 && MesureSeProlonge(partition, (int16_t)k); k++)
            largeur += (int16_t)GetLargeurTotaleMesure(partition, (int16_t)(k + 1));
        // Taking the content's offset back from the content's start gives the left edge of the
        // bar, from which the widths are measured.
        const int32_t gauche =
            DebutContenuMesureX(partition, (int16_t)b) - GetDecalageContenuMesure(partition, (int16_t)b);
        // Halving the sum gives the midpoint between the end of the changes and the end of the
        // group: with changes 20 wide and a group of 100, the rest stands at 60 from the left
        // edge, halfway from 20 to 100.
        return gauche + (GetLargeurChangementsMesure(partition, (int16_t)b) + largeur) / 2 +
               DecalagePropre(portee, i);
    }
    return TempsVersPositionX(partition, t) + DecalagePropre(portee, i);
}

// A position moved by the head width for a displaced head.
static int32_t DeplaceTete(PorteeHdl portee, int32_t i, int32_t p)
{
    if (SansDeplacement(portee) || i < 0 || i >= NbElements(portee))
        return p;
    const uint16_t d = GetDrapeauxElement(&Element(portee, i));
    if (!(d & kEltTeteDeplacee))
        return p;
    const float w = (*portee)->largeurTete;
    // The sum is made in float and then cut to an integer. With a head 10.5 wide at 100, a down
    // stem gives 89 and an up stem 110.
    return (int32_t)((d & kEltHampeBas) ? (float)p - w : (float)p + w);
}

// Positions kept while a read-only query runs (see OuvreMemoPositions): one
// staff's centred positions by element, and the last element-before search.
namespace {
// Each element has one possible slot, its index modulo 128, so elements 5 and 133 replace each
// other.
enum { kPlacesMemo = 128 };
// The staff, its element handle, its score and its count together tell whose positions are held.
// Each slot's index names the element stored there, -1 for none, and avantConnu tells whether
// avantX and avant mean anything.
struct MemoPositions {
    int32_t profondeur;
    PorteeHdl portee;
    Handle elements;
    PartitionHdl partition;
    int32_t nbElements;
    int32_t index[kPlacesMemo];
    int32_t position[kPlacesMemo];
    Boolean avantConnu;
    int32_t avantX;
    int32_t avant;
};
// Static storage starts at zero, so the depth is 0 and the memo stays out of use until
// OuvreMemoPositions is called.
MemoPositions sMemo;
} // namespace

static void VideMemo()
{
    // The slots need no clearing here: with no staff recorded, the next MemoPour finds a mismatch
    // and resets them all.
    sMemo.portee = nullptr;
    sMemo.avantConnu = false;
}

void OuvreMemoPositions()
{
    // Only the outermost open empties the memo; a nested one keeps what the outer query has
    // already worked out.
    if (sMemo.profondeur++ == 0)
        VideMemo();
}

void FermeMemoPositions()
{
    // The depth does not go below zero, so a close without an open leaves the next open working
    // normally.
    if (sMemo.profondeur > 0 && --sMemo.profondeur == 0)
        VideMemo();
}

// The memo for this staff, emptied when it held another staff or the staff's
// element list changed place or length.
static MemoPositions *MemoPour(PorteeHdl portee)
{
    // Outside an open/close pair there is no memo, and callers then work out every answer afresh.
    if (sMemo.profondeur <= 0 || !portee)
        return nullptr;
    // These tests notice another staff or a replaced or resized list, but not an element edited in
    // place or a bar whose width changed. That is why nothing may change while the memo is open.
    if (sMemo.portee != portee || sMemo.elements != (*portee)->elements || sMemo.partition != (*portee)->partition ||
        sMemo.nbElements != (*portee)->nbElements) {
        sMemo.portee = portee;
        sMemo.elements = (*portee)->elements;
        sMemo.partition = (*portee)->partition;
        sMemo.nbElements = (*portee)->nbElements;
        // Callers look up only indices from 0 up, so -1 cannot match a request.
        for (int32_t &k : sMemo.index)
            k = -1;
        sMemo.avantConnu = false;
    }
    return &sMemo;
}

int32_t GetPositionElementCentree(PorteeHdl portee, int32_t i)
{
    // A negative index bypasses the memo: its modulo could be a negative slot, and -1 is the mark
    // of an empty one.
    MemoPositions *memo = i >= 0 ? MemoPour(portee) : nullptr;
    // The stored index must be compared, since another element 128 places away may hold the slot.
    if (memo && memo->index[i % kPlacesMemo] == i)
        return memo->position[i % kPlacesMemo];
    const int32_t p = DeplaceTete(portee, i, GetPositionElement(portee, i));
    if (memo) {
        memo->index[i % kPlacesMemo] = i;
        memo->position[i % kPlacesMemo] = p;
    }
    return p;
}

// Bars in the current display mode's table.
static int32_t NbMesuresVue(PartitionHdl partition)
{
    Handle h = GetTabEltMesureVue(partition);
    if (!h)
        return 0;
    int32_t n = (*partition)->nbTablesMesures;
    // The recorded count is limited to the entries the block has room for, so that a bar below the
    // result can be read from the table.
    const int32_t place = GetTailleHandle(h) / (Size)sizeof(EltMesure);
    return n < place ? n : place;
}

// Same choice between centred rest and ordinary element as GetPositionElement, but worked out in
// the current display mode's table instead of the layout positions.
int32_t GetPositionElementAffichage(PorteeHdl portee, int32_t i)
{
    if (!portee)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    const uint32_t t = GetTempsPositionElement(portee, i);
    const int32_t b = MesureSilenceCentre(portee, i, t);
    if (b < 0)
        return GetPositionTemps(partition, t) + DecalagePropre(portee, i);
    // The rest is centred between the end of the bar's header and the end of its group, measured
    // from the bar's left edge (first note position less the notes' start). A bar past the table
    // has no header to read, so half the group width is counted from its first note position.
    const int32_t groupe = GetLargeurGroupeMesures(partition, (int16_t)b);
    if (b < NbMesuresVue(partition))
        return GetPositionPremiereNote(partition, b) - GetDebutNotesMesure(partition, b) +
               (groupe + GetFinEnteteMesure(partition, b)) / 2;
    return GetPositionPremiereNote(partition, b) + groupe / 2;
}

// Total width of bar k in a table, the default width past its end.
static int32_t LargeurDansTable(Handle table, int32_t n, int32_t k, PartitionHdl partition)
{
    if (table && k >= 0 && k < n)
        return (int16_t)((const EltMesure *)*table)[k].largeurTotale;
    // Past the table's end the width is estimated from the duration of the table's last bar, or
    // from a whole note when there is no table or it is empty.
    int32_t duree = (table && n > 0) ? GetDureeEltMesure(&((const EltMesure *)*table)[n - 1]) : kTicksRonde;
    (void)partition;
    return ArrondiD((double)EchelleResolution(duree) * 0.0009920635) + EchelleResolution(16);
}

static int32_t SommeGroupe(PartitionHdl partition, Handle table, int16_t mesure)
{
    if (!partition || mesure < 0)
        return 0;
    int32_t n = 0;
    // Without a table n stays 0, and every bar of the group then takes the default width.
    if (table) {
        n = (*partition)->nbTablesMesures;
        const int32_t place = GetTailleHandle(table) / (Size)sizeof(EltMesure);
        if (n > place)
            n = place;
    }
    const int16_t nb = (*partition)->nbMesures;
    int32_t somme = LargeurDansTable(table, n, mesure, partition);
    // If bar 4 continues into 5 and 5 into 6, the sum for bar 4 covers 4, 5 and 6. The last bar of
    // the score ends the group at the latest.
    for (int32_t k = mesure; k < nb - 1 && MesureSeProlonge(partition, (int16_t)k); k++)
        somme += LargeurDansTable(table, n, k + 1, partition);
    return somme;
}

int32_t GetLargeurGroupeMesures(PartitionHdl partition, int16_t mesure)
{
    if (!partition)
        return 0;
    // Pending layout changes must be worked in before the widths are read, otherwise the sum could
    // come from before the last edit. The table is fetched afterwards for the same reason.
    ExecuteMiseAJourPartition(partition, kMajLayout);
    return SommeGroupe(partition, GetTabEltMesureVue(partition), mesure);
}

int32_t GetLargeurGroupeMesuresPage(PartitionHdl partition, int16_t mesure)
{
    if (!partition)
        return 0;
    ExecuteMiseAJourPartition(partition, kMajLayout);
    // Reads table 3 directly, whatever the current display mode, which is the only difference from
    // GetLargeurGroupeMesures.
    return SommeGroupe(partition, (*partition)->tablesMesures[3], mesure);
}

static int32_t ChercheElementAvantPosition(PorteeHdl portee, int32_t x);

int32_t GetElementAvantPosition(PorteeHdl portee, int32_t x)
{
    // Only the latest x is remembered, which serves repeated questions about one point. An empty
    // staff goes straight to the search, which answers -1.
    MemoPositions *memo = NbElements(portee) > 0 ? MemoPour(portee) : nullptr;
    if (memo && memo->avantConnu && memo->avantX == x)
        return memo->avant;
    const int32_t a = ChercheElementAvantPosition(portee, x);
    if (memo) {
        memo->avantConnu = true;
        memo->avantX = x;
        memo->avant = a;
    }
    return a;
}

static int32_t ChercheElementAvantPosition(PorteeHdl portee, int32_t x)
{
    const int32_t n = NbElements(portee);
    if (n <= 0)
        return -1;
    const int32_t t = PositionXVersTemps((*portee)->partition, x);
    int32_t debut = 0;
    // The start must lie well before the answer: if the first element tried already stands at or
    // right of x, the scan below stops at once and returns -1. The four whole notes leave room for
    // heads and offsets that shift elements away from the x of their time. The signed comparison
    // sends negative times to a scan from 0.
    if (t > (int32_t)kFenetreRecherche) {
        // Long staves: start a few bars before the time instead of at 0.
        const uint32_t cible = (uint32_t)t - kFenetreRecherche;
        uint64_t fin = 0;
        // If the whole staff ends before the target, the scan starts at the last element.
        // Otherwise it starts at the first one whose end reaches the target: with quarter notes
        // and a time of ten whole notes, the target is six whole notes and the scan starts at
        // index 23.
        debut = n - 1;
        for (int32_t k = 0; k < n; k++) {
            if (Avance(portee, k))
                fin += Element(portee, k).duree;
            if (fin >= cible) {
                debut = k;
                break;
            }
        }
    }
    int32_t reponse = -1;
    for (int32_t k = debut; k < n; k++) {
        // The notes of a chord before its last one are passed over, so a chord is answered by its
        // last note.
        if (!Avance(portee, k))
            continue;
        // An element standing exactly at x does not count as before it. Stopping at the first one
        // not left of x relies on the elements standing in order of x.
        if (x <= GetPositionElementCentree(portee, k))
            break;
        reponse = k;
    }
    return reponse;
}

int32_t GetTempsMilieuAvantPosition(PorteeHdl portee, int32_t x)
{
    const int32_t a = GetElementAvantPosition(portee, x);
    // The last element is refused as well as a missing one, so a result exists only between two
    // elements of the list.
    if (a < 0 || a >= NbElements(portee) - 1)
        return -1;
    return (int32_t)(GetTempsElement(portee, a) + Element(portee, a).duree / 2);
}

int32_t GetYElementPosition(PorteeHdl portee, int32_t i, uint32_t t)
{
    if (!portee || i < 0 || i >= NbElements(portee) || !(*portee)->procs.GetYNoteMiseEnPage)
        return 0;
    // The layout procedure receives the address of a copy, so what it writes there does not reach
    // the staff's list.
    EltPortee copie = Element(portee, i);
    uint8_t affichage = 0;
    return (int16_t)(*portee)->procs.GetYNoteMiseEnPage(portee, t, i, &copie, &affichage);
}

// Looks only around the element before x: from the event preceding it to the event following it,
// chords included whole. On an empty staff the loop does not run and the result is -1.
int32_t GetElementLePlusProche(PorteeHdl portee, int16_t mesure, int32_t x, int32_t y, int16_t mode)
{
    (void)mesure;
    const int32_t n = NbElements(portee);
    const int32_t k = GetElementAvantPosition(portee, x);
    // k is the last note of its chord, so k - 1 may belong to the same chord. Going back to an
    // advancing element takes in all of that chord and the last note of the event before it.
    int32_t debut = k - 1;
    if (debut > 0 && !Avance(portee, debut))
        while (debut > 0 && !Avance(portee, debut))
            debut--;
    if (debut < 0)
        debut = 0;
    // Goes on to the last note of the next chord. When nothing lies left of x, k is -1 and fin
    // starts at 0, so the first chord is still tried.
    int32_t fin = k + 1;
    if (fin < n - 1 && !Avance(portee, fin))
        while (fin < n - 1 && !Avance(portee, fin))
            fin++;
    if (fin > n - 1)
        fin = n - 1;
    int32_t meilleur = k, distance = 999999, distanceV = -1;
    // The time is carried along with the loop instead of being asked for each element; it must
    // start at debut's own start.
    uint32_t t = GetTempsPositionElement(portee, debut);
    const float w = n > 0 ? (*portee)->largeurTete : 0;
    for (int32_t j = debut; j <= fin; j++) {
        const EltPortee &e = Element(portee, j);
        int32_t p = GetPositionElementCentree(portee, j);
        // Mode 3 measures from the right edge for an up stem and leaves the left edge for a down
        // stem, the side where each stem stands.
        if (mode == 1)
            p = (int32_t)((float)p + w / 2);
        else if (mode == 2 || (mode == 3 && !(e.drapeaux & kEltHampeBas)))
            p = (int32_t)((float)p + w);
        const int32_t d = std::abs(p - x);
        if (d < distance) {
            meilleur = j;
            distance = d;
            // A negative value means that the vertical distance of the new best is not yet known.
            // It is worked out only when another element ties with it, as the notes of one chord
            // often do.
            distanceV = -1;
        } else if (d == distance) {
            if (distanceV < 0)
                distanceV = std::abs(GetYElementPosition(portee, meilleur, GetTempsPositionElement(portee, meilleur)) - y);
            const int32_t dv = std::abs(GetYElementPosition(portee, j, t) - y);
            // The comparison is strict, so of two elements equally near in both directions the
            // earlier one is kept.
            if (dv < distanceV) {
                meilleur = j;
                distanceV = dv;
            }
        }
        if (Avance(portee, j))
            t = AjouteTemps(t, Element(portee, j).duree);
    }
    return meilleur;
}

void GetPointElement(PorteeHdl portee, int32_t i, int32_t *x, int32_t *y)
{
    if (x)
        *x = GetPositionElementCentree(portee, i);
    if (y)
        *y = GetYElementPosition(portee, i, GetTempsPositionElement(portee, i));
}

int32_t ConvertitPositionEnTemps(DocumentModele *doc, PorteeHdl portee, const LongPoint *point, uint8_t *drapeau)
{
    // The document's current score comes before the staff's own, which serves only when there is
    // no document or it has no current score.
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition && portee)
        partition = (*portee)->partition;
    if (!point)
        return 0;
    const int32_t t = PositionXVersTemps(partition, point->h);
    const TypePortee type = portee ? (*portee)->type : (TypePortee)kPorteeStandard;
    // These staves answer from the grid alone, without looking at their elements. A step of 480
    // adds 120 on a drum staff and 7 on a graphic one; a negative time adds nothing.
    if (portee && (type == kPorteeGraphique || type == kPorteeBatterie)) {
        const int32_t pas = t >= 0 ? GetPasGrilleAuTemps(portee, (uint32_t)t) : 0;
        if (drapeau)
            *drapeau = 0;
        return t + pas / (type == kPorteeGraphique ? 64 : 4);
    }
    const int32_t b = (partition && t >= 0) ? GetMesureDuTemps(partition, (uint32_t)t) : 0;
    const Boolean auDebut = t >= 0 && (uint32_t)t == GetDebutMesure(partition, b);
    // One tick less puts the time at the end of the bar before. At the very start of the score
    // this gives -1, so callers must accept a negative time.
    int32_t resultat = auDebut ? t - 1 : t;
    Boolean sur = false;
    const int32_t n = NbElements(portee);
    if (n > 0) {
        const float w = (*portee)->largeurTete;
        const int32_t x = point->h;
        if (type == kPorteeAccords) {
            // On a chord staff the search starts from the x of the time found, not from the point
            // itself, but the hit test still uses the point. The zone reaches one head width to
            // each side: 90 to 110 for an element at 100 with a width of 10.
            const int32_t e = GetElementLePlusProche(portee, 0, TempsVersPositionX(partition, (uint32_t)(t < 0 ? 0 : t)),
                                                     point->v, 0);
            if (e >= 0 && e < n) {
                const int32_t p = GetPositionElement(portee, e);
                sur = (float)p - w <= (float)x && (float)x <= (float)p + w;
            }
            if (sur)
                resultat = (int32_t)GetTempsElement(portee, e);
        } else {
            const int32_t e = GetElementLePlusProche(portee, 0, x, point->v, 0);
            if (e >= 0 && e < n) {
                const int32_t p = GetPositionElementCentree(portee, e);
                // Elsewhere the zone runs from the head's left edge to one width further, 100 to
                // 110 for the same numbers, displaced heads included.
                sur = p <= x && (float)x <= (float)p + w;
            }
            if (sur)
                resultat = (int32_t)GetTempsElement(portee, e);
        }
    }
    // A hit on an element wins over the bar line: the result is the element's exact start and the
    // flag is cleared, even when the time fell on a bar start.
    if (sur) {
        if (drapeau)
            *drapeau = 0;
        return resultat;
    }
    if (!auDebut) {
        const int32_t a = GetElementAvantPosition(portee, point->h);
        if (a >= 0 && a < n - 1) {
            // Between elements the point stands for the middle of the element before it. The sum
            // is made in 64 bits and used only if it fits a signed 32-bit time; past the last
            // element the converted time stands.
            const int64_t m = (int64_t)GetTempsElement(portee, a) + Element(portee, a).duree / 2;
            if (m >= 0 && m <= 0x7FFFFFFF)
                resultat = (int32_t)m;
        }
    }
    if (drapeau)
        *drapeau = auDebut ? 1 : 0;
    return resultat;
}

// Beams ------------------------------------------------------------------------

static Boolean HampeBas(PorteeHdl portee, int32_t i) { return (Element(portee, i).drapeaux & kEltHampeBas) != 0; }

static int32_t LongueurHampe(PorteeHdl portee, int32_t i)
{
    EltPortee copie = Element(portee, i);
    return GetLongueurHampe(portee, &copie, i);
}

// On entry y1 and y2 are the ends of the two outer stems, and they are corrected in place: first
// the slope is limited, then the whole beam is moved away from the notes until the inner stems are
// long enough. Y grows downward, so for down stems away means a larger y.
void AjustePoutre(DocumentModele *doc, PorteeHdl portee, int32_t premier, int32_t dernier, int32_t x1,
                  int32_t *y1, int32_t x2, int32_t *y2)
{
    (void)doc;
    const int32_t n = NbElements(portee);
    if (!y1 || !y2 || premier < 0 || premier >= n || dernier < premier)
        return;
    if (dernier >= n)
        dernier = n - 1;
    // The first element sets the beam's direction; elements with the opposite stem are left out of
    // the count and of the stem lengths.
    const Boolean bas = HampeBas(portee, premier);
    int32_t nb = 0, crochets = 0;
    for (int32_t k = premier; k <= dernier; k++) {
        if (HampeBas(portee, k) != bas)
            continue;
        nb++;
        const EltPortee &e = Element(portee, k);
        const int16_t c = ClasseValeurNote((int32_t)e.duree, e.nolet);
        if (c > crochets)
            crochets = c;
    }
    // Slope limit: the end nearer the notes moves away from them.
    const int32_t limite = (*portee)->limitePenteBarres;
    // A limit of 100 turns the slope test off. Otherwise four notes, a spacing of 8 and a limit of
    // 50 allow 5 * 8 * 50 / 100 = 20: down stems ending at 100 and 140 become 120 and 140, the end
    // nearer the notes giving way.
    if (limite != 100) {
        const int32_t r = (nb + 1) * (int32_t)(*portee)->interligneLayout * limite / 100;
        if (r >= 0) {
            if (bas) {
                if (*y2 > *y1 + r)
                    *y1 = *y2 - r;
                else if (*y1 > *y2 + r)
                    *y2 = *y1 - r;
            } else {
                if (*y1 - *y2 > r)
                    *y1 = *y2 + r;
                else if (*y2 - *y1 > r)
                    *y2 = *y1 + r;
            }
        }
    }
    // No inner stem shorter than its own length.
    int32_t m = 0;
    uint32_t t = GetTempsPositionElement(portee, premier + 1);
    for (int32_t k = premier + 1; k < dernier; k++) {
        if (HampeBas(portee, k) == bas) {
            const int32_t pk = GetPositionElementCentree(portee, k);
            // The beam's y at the element's x, by straight line between the ends. Ends at the same
            // x would divide by zero, so y1 is taken then; the product is made in 64 bits against
            // overflow.
            const int32_t yk =
                x2 == x1 ? *y1 : (int32_t)(*y1 + (int64_t)(*y2 - *y1) * (pk - x1) / (x2 - x1));
            const int32_t vk = GetYElementPosition(portee, k, t);
            const int32_t lk = LongueurHampe(portee, k);
            // How far the beam falls short of the stem's own end: a down stem of 30 from a note at
            // 50 should reach 80, so a beam at 70 lacks 10.
            const int32_t manque = bas ? (vk + lk) - yk : yk - (vk - lk);
            if (manque > m)
                m = manque;
        }
        if (Avance(portee, k))
            t = AjouteTemps(t, Element(portee, k).duree);
    }
    // From class 3 on, room is added for the further beams, a quarter of the scaled spacing for
    // each class above 2: with a spacing of 12, class 3 adds 3 and class 4 adds 6.
    if (crochets >= 3) {
        const int32_t s = EchelleTaillePortee((*portee)->partition, (int8_t)(*portee)->espacements[1] +
                                                                        (int8_t)(*portee)->espacements[2]);
        m += ArrondiD((double)(crochets - 2) * s / 4.0);
    }
    // Both ends move by the same amount, so the slope limited above is kept.
    if (bas) {
        *y1 += m;
        *y2 += m;
    } else {
        *y1 -= m;
        *y2 -= m;
    }
}

// Stem width in layout units: the graphic setup's stem thickness (quarter
// units) at the staff size.
static float LargeurHampe(PorteeHdl portee)
{
    return EchelleTaillePorteeFloat((*portee)->partition, (float)ReglagesGraphiquesCourants.ReglagesNotes[1] / 4.0f);
}

// The x and y of a beam end at element i: x at its stem, y its stem's end.
static void BoutPoutre(PorteeHdl portee, int32_t i, float plus, int32_t *x, int32_t *y)
{
    const float w = (*portee)->largeurTete;
    // The extra width lets the right end of a beam cover the thickness of its last stem. An up
    // stem stands on the right of the head, hence the head width added below.
    float xf = (float)GetPositionElementCentree(portee, i) + plus;
    if (!HampeBas(portee, i))
        xf += w;
    *x = (int32_t)xf;
    const int32_t v = GetYElementPosition(portee, i, GetTempsPositionElement(portee, i));
    const int32_t l = LongueurHampe(portee, i);
    *y = HampeBas(portee, i) ? v + l : v - l;
}

int32_t GetLongueurHampePoutre(PorteeHdl portee, int32_t i)
{
    const int32_t n = NbElements(portee);
    if (i < 0 || i >= n)
        return 0;
    const EltPortee &e = Element(portee, i);
    // A whole note or longer has no stem, unless its secondary duration is set and shorter than a
    // whole note.
    if (e.duree >= (uint32_t)kTicksRonde && (e.dureeSecondaire == 0 || e.dureeSecondaire >= (uint32_t)kTicksRonde))
        return 0;
    // An element where a link starts or ends keeps its own stem length, even inside a beam.
    if (GetNumeroLienDebut(portee, i, nullptr, 0) || GetNumeroLienFin(portee, i, nullptr, 0))
        return LongueurHampe(portee, i);
    // The flag joins an element to the next one, so the last element of a beam does not carry it
    // and is recognised by the one before.
    const Boolean dansPoutre = (e.drapeaux & kEltPoutre) || (i > 0 && (Element(portee, i - 1).drapeaux & kEltPoutre));
    if (!dansPoutre)
        return LongueurHampe(portee, i);
    int32_t premier = i;
    // With the flag on elements 3, 4 and 5, the group found from any of its members is 3 to 6: the
    // walk back checks the element before, the walk on checks the current one.
    while (premier > 0 && (Element(portee, premier - 1).drapeaux & kEltPoutre))
        premier--;
    int32_t dernier = i;
    while (dernier < n - 1 && (Element(portee, dernier).drapeaux & kEltPoutre))
        dernier++;
    int32_t x1, y1, x2, y2;
    BoutPoutre(portee, premier, 0, &x1, &y1);
    BoutPoutre(portee, dernier, LargeurHampe(portee), &x2, &y2);
    // Both ends get the same correction as a beam being laid out, so the length returned reaches
    // the adjusted beam and not the raw line between the stem ends.
    AjustePoutre(nullptr, portee, premier, dernier, x1, &y1, x2, &y2);
    const float w = (*portee)->largeurTete;
    float xf = (float)GetPositionElementCentree(portee, i) + w;
    if (!HampeBas(portee, i))
        xf += w;
    const int32_t x = (int32_t)xf;
    const int32_t yb = x2 == x1 ? y1 : (int32_t)(y1 + (int64_t)(y2 - y1) * (x - x1) / (x2 - x1));
    // The absolute value gives a positive length for up and down stems alike.
    return std::abs(yb - GetYElementPosition(portee, i, GetTempsPositionElement(portee, i)));
}

int32_t GetElementAvantPositionX(PorteeHdl portee, int32_t x, int32_t)
{
    if (!portee || !(*portee)->elements || !(*portee)->partition)
        return -1;
    // Unlike GetElementAvantPosition, this search starts at element 0, keeps nothing in the memo
    // and shifts a displaced head by half its width.
    const Boolean decale = (*portee)->type != kPorteeBatterie && (*portee)->type != kPorteeGraphique;
    int32_t dernier = -1;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee e = ((const EltPortee *)*(*portee)->elements)[i];
        if (e.drapeaux & kDrapeauAccord)
            continue;
        int32_t p = GetPositionElement(portee, i);
        // These are the bits of kEltTeteDeplacee, read from the two bytes separately. An element
        // with a negative hauteur is not shifted.
        if (decale && e.hauteur >= 0 && ((e.drapeaux & 0x08) || (e.drapeaux2 & 0x01))) {
            // The head sits on the other side: right of an up stem, left of
            // a down one.
            const int32_t demi = (int32_t)((*portee)->largeurTete / 2);
            p += (e.drapeaux & 0x04) ? -demi : demi;
        }
        // An element exactly at x ends the scan without being counted, so the result lies strictly
        // left of x.
        if (p >= x)
            break;
        dernier = i;
    }
    return dernier;
}
