// Automatic stem directions. A group's direction comes from the staff mode,
// else from a forced element, else from the weights of its chords (half
// spaces from the middle line, or +-99 for a chord holding a second voice);
// the chords then take it, flipping wherever the duration changes (the
// other voice). Forced elements and chord parts on a second-layer link keep
// their bit.
#include "SensHampes.h"
#include "BreLiaisonCoule.h"

#include "Alterations.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreLiaison.h"
#include "SMARQUES.h"
#include "BreSelection.h"
#include "SCLEGRAF.h"
#include "Portees.h"
#include "Preferences.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <cmath>
#include <cstdlib>

namespace {

// Sets or clears the stem-down bit of staff elements, then has their marks and slurs placed again.
// Most entries lead to CalculeSensHampesPlage, which passes twice over each beamed group: once to
// settle a direction, once to write it. With the per-element preference, a plain selection goes
// through ActualiseSensHampeElement instead, which asks the staff kind's own routine and ignores
// the group. Elements are passed by index, since a pointer kept across a call may be stale.
enum { kPoidsDeuxVoix = 99, kGenreLienSecond = 1 };

EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

inline int32_t SensBit(const EltPortee &e) { return (e.drapeaux & kDrapeauHampeBas) ? 1 : 0; }

// The last element of the chord starting at i (bounded by n).
int32_t FinAccord(const EltPortee *e, int32_t i, int32_t n)
{
    // kDrapeauAccord means the chord goes on with the next element, so its last note lacks it:
    // with the flag on 4 and 5 only, starting at 4, 5 or 6 gives 6.
    while (i + 1 < n && (e[i].drapeaux & kDrapeauAccord))
        i++;
    return i;
}

// Half spaces above the middle line of a five-line staff.
int32_t DemiInterlignes(PorteeHdl portee, int32_t k)
{
    EltPortee copie = Elements(portee)[k];
    const uint32_t t = GetTempsElement(portee, k);
    uint8_t affichage = 0;
    const int32_t y = (*portee)->procs.GetYNoteMiseEnPage
                          ? (*portee)->procs.GetYNoteMiseEnPage(portee, t, k, &copie, &affichage)
                          : 0;
    const float base = (float)((*portee)->rectLayout.top + (*portee)->ligneBaseLayout);
    const float demi = (*portee)->interligneLayout / 2.0f;
    if (demi <= 0)
        return 0;
    // y grows downwards and base is the bottom line: a note on it gives -4, one eight half spaces
    // higher gives -4 + 8 = 4.
    return -4 - (int32_t)std::lround(((float)y - base) / demi);
}

// Walks back from the last element, keeping the offset furthest from the middle line: -2, 5, 1
// give 5. On equal distances the one nearer the end stays.
int32_t PoidsAccord(PorteeHdl portee, int32_t debut, int32_t fin)
{
    const uint32_t reference = Elements(portee)[fin].duree;
    int32_t garde = 0;
    Boolean trouve = false;
    for (int32_t k = fin; k >= debut; k--) {
        const uint32_t duree = Elements(portee)[k].duree;
        const int32_t s = DemiInterlignes(portee, k);
        // A second duration settles the weight at once, on behalf of the last element's voice. If
        // that voice lies lower, say garde -3 against s 2, +99 pulls its stems down; otherwise -99
        // pulls them up.
        if (duree != reference)
            return garde < s ? kPoidsDeuxVoix : -kPoidsDeuxVoix;
        if (!trouve || std::abs(s) > std::abs(garde))
            garde = s, trouve = true;
    }
    return garde;
}

} // namespace

Boolean EstAccordLie(PorteeHdl portee, const EltPortee *elements, int32_t i)
{
    // A pointer taken before the list moved no longer matches and is refused, not read.
    if (!portee || !(*portee)->elements || elements != Elements(portee))
        return false;
    const int32_t n = (*portee)->nbElements;
    if (i < 0 || i >= n)
        return false;
    int32_t debut = i;
    while (debut > 0 && (elements[debut - 1].drapeaux & kDrapeauAccord))
        debut--;
    const int32_t fin = FinAccord(elements, i, n);
    // Copied before the loop because the link lookups may move the list; elements is not read
    // after this.
    const uint32_t duree = elements[i].duree;
    const int32_t sens = SensBit(elements[i]);
    for (int32_t k = debut; k <= fin; k++) {
        if (Elements(portee)[k].duree != duree || SensBit(Elements(portee)[k]) != sens)
            continue;
        // Links live in the attachment record: an element without one has
        // none to look up.
        if (Elements(portee)[k].attributs == kPasDAttribut)
            continue;
        if (GetNumeroLienDebut(portee, k, nullptr, kGenreLienSecond) ||
            GetNumeroLienFin(portee, k, nullptr, kGenreLienSecond))
            return true;
    }
    return false;
}

void CalculeSensHampesPlage(PorteeHdl portee, int32_t a, int32_t b)
{
    if (!portee)
        return;
    if (a < 0)
        a = 0;
    if (b > (*portee)->nbElements)
        b = (*portee)->nbElements;
    // Only stem bits, marks and slurs change below: each note is spelled
    // once for its weight, its slurs and its marks.
    DebutCacheAlterations();
    int32_t i = a;
    while (i < b) {
        const uint8_t mode = (*portee)->SensHampesPortee;
        int32_t d = mode == 1 ? 1 : mode == 2 ? 0 : -1;
        // The group: chords joined by bit 1 on their last element.
        int32_t somme = 0, finGroupe = i;
        // No chord is started at or past b, but one begun before b is taken to its end, so
        // finGroupe may reach b or more.
        for (int32_t c = i; c < b;) {
            const int32_t fin = FinAccord(Elements(portee), c, (*portee)->nbElements);
            const uint32_t reference = Elements(portee)[fin].duree;
            // The staff mode outranks forced elements, and the first chord that settles d ends the
            // search in later ones. Weights are still summed but then have no effect.
            if (d < 0) {
                for (int32_t k = c; k <= fin; k++) {
                    const EltPortee &e = Elements(portee)[k];
                    if (e.hampeForcee == 1)
                        d = 1;
                    else if (e.hampeForcee == 2)
                        d = 0;
                    else if (d < 0)
                        continue;
                    if (e.duree != reference)
                        d = 1 - d;
                }
            }
            somme += PoidsAccord(portee, c, fin);
            finGroupe = fin;
            c = fin + 1;
            if (!(Elements(portee)[fin].drapeaux & kDrapeauLie))
                break;
        }
        // A balanced group goes down: weights 3 and -3 sum to 0 and give d = 1.
        if (d < 0)
            d = somme >= 0 ? 1 : 0;
        for (int32_t c = i; c <= finGroupe;) {
            const int32_t fin = FinAccord(Elements(portee), c, (*portee)->nbElements);
            int32_t sens = d;
            uint32_t precedente = Elements(portee)[fin].duree;
            for (int32_t k = fin; k >= c; k--) {
                EltPortee &e = Elements(portee)[k];
                // d belongs to the last element's voice and is swapped at each change of duration:
                // durations 480, 240, 480 with d = 1 give 1, 0, 1. The swap comes before the skip
                // below, so a forced or linked element still marks the change of voice for the
                // others.
                if (e.duree != precedente)
                    sens = 1 - sens, precedente = e.duree;
                if (e.hampeForcee != 0 || EstAccordLie(portee, Elements(portee), k))
                    continue;
                // Read again by index, since e may be stale after EstAccordLie. Only elements
                // whose stem turns have their marks placed again.
                if (SensBit(Elements(portee)[k]) != sens) {
                    EltPortee &m = Elements(portee)[k];
                    m.drapeaux = (uint8_t)(sens ? m.drapeaux | kDrapeauHampeBas : m.drapeaux & ~kDrapeauHampeBas);
                    PlaceObjetsAccord(portee, k);
                }
            }
            c = fin + 1;
        }
        i = finGroupe + 1;
    }
    ActualiseLiaisonsCouleesPlage(portee, a, b, 0);
    // Closes the cache opened before the loop; a return added in between would leave it open.
    FinCacheAlterations();
}

void CalculeSensHampesPortee(PorteeHdl portee)
{
    if (!portee || (*portee)->type == kPorteeGregorienne || (*portee)->nbElements <= 0)
        return;
    CalculeSensHampesPlage(portee, 0, (*portee)->nbElements);
}

void CalculeSensHampesPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        CalculeSensHampesPortee(GetPortee(partition, i));
}

// Takes the direction the staff kind's routine reports in affichage; with no routine it stays 0
// and the stem goes up. A bad index or a negative hauteur changes nothing, and i + 1 still moves a
// caller's loop on.
int32_t ActualiseSensHampeElement(PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements)
        return i + 1;
    if (Elements(portee)[i].hauteur < 0)
        return i + 1;
    // Cleared before the copy is made, so the routine gets an unforced element and writing the
    // copy back does not restore the old value.
    Elements(portee)[i].hampeForcee = 0;
    EltPortee copie = Elements(portee)[i];
    uint8_t affichage = 0;
    if ((*portee)->procs.GetYNoteMiseEnPage)
        (*portee)->procs.GetYNoteMiseEnPage(portee, GetTempsElement(portee, i), i, &copie, &affichage);
    const Boolean bas = (affichage & kAffichageHampeBas) != 0;
    if (copie.drapeaux & kDrapeauAccord) {
        CalculeQueuesAccord(portee, GetDebutAccord(portee, i), bas);
        const int32_t fin = FinAccord(Elements(portee), i, (*portee)->nbElements);
        for (int32_t k = i; k <= fin; k++)
            PlaceObjetsAccord(portee, k);
        return fin + 1;
    }
    const uint8_t avant = copie.drapeaux;
    copie.drapeaux = (uint8_t)(bas ? copie.drapeaux | kDrapeauHampeBas : copie.drapeaux & ~kDrapeauHampeBas);
    if (copie.drapeaux != avant) {
        Elements(portee)[i] = copie;
        PlaceObjetsAccord(portee, i);
    }
    return i + 1;
}

// Hands each staff of the selection with its selected elements [premier,
// fin) to `f`.
template <class F> static void PourChaquePorteeSelection(PartitionHdl partition, F f)
{
    if (!partition)
        return;
    const LongRect &s = (*partition)->selection;
    // A negative top ends the loop at once; a staff without a selection handle is passed over.
    for (int32_t n = s.top; n >= 0 && n <= s.bottom; n++) {
        int32_t premier = 0, fin = 0;
        if (PorteeHdl portee = GetSelectionPortee(partition, (int16_t)n, &premier, &fin))
            f(portee, premier, fin);
    }
}

void CalculeSensHampesSelection(PartitionHdl partition)
{
    PourChaquePorteeSelection(partition, CalculeSensHampesPlage);
}

void ActualiseSensHampesParElement(PartitionHdl partition)
{
    PourChaquePorteeSelection(partition, [](PorteeHdl portee, int32_t premier, int32_t fin) {
        for (int32_t i = premier; i < fin && i < (*portee)->nbElements; i++)
            ActualiseSensHampeElement(portee, i);
    });
}

void ActualiseSensHampesSelection(PartitionHdl partition)
{
    if (!partition)
        return;
    if (!(*partition)->selectionAlternee) {
        if (Prefs.SensHampesParElement)
            ActualiseSensHampesParElement(partition);
        else
            CalculeSensHampesSelection(partition);
        ActualiseLiaisonsCouleesSelection(partition);
        return;
    }
    for (int16_t n = 0; n < (*partition)->nbPortees; n++) {
        PorteeHdl portee = GetPortee(partition, n);
        if (!portee || !EstPorteeSelectionnee(portee))
            continue;
        // Each marked element is a range of its own, whose slurs CalculeSensHampesPlage refreshes
        // itself. Going backwards, the earliest marked note of a chord has the last word: with 4
        // and 6 marked in chord 4 to 6, j = 6 treats 6 alone, then j = 4 treats all three.
        for (int32_t j = (*portee)->nbElements - 1; j >= 0; j--)
            if (Elements(portee)[j].drapeaux2 & 0x04)
                CalculeSensHampesPlage(portee, j, j + 1);
    }
}
