/*
 * Keeps a staff's pedal marks as one packed array in a single collection item. Adding a mark reads
 * the whole array through GetMarquesPedale, changes or inserts one record in a work copy, then
 * stores the array back over the old item.
 */
#include "MarquesPedaleProvisoire.h"

#include "Collections.h"
#include "Memory.h"
#include "Portees.h"

#include <stdlib.h>
#include <string.h>

#define PROVISOIRE __attribute__((weak))

static const CollectionTag kTagPedales = TELO_FOURCC('M', 'I', 'D', 'I');
static const int32_t kIdPedales = TELO_FOURCC('p', 'e', 'd', 'l');
static const OSType kTagTravail = TELO_FOURCC('p', 'e', 'd', 'l');
enum { kEcartMiseAJour = 10079, kMaxMarques = 65536 };

PROVISOIRE int32_t GetMarquesPedale(PorteeHdl portee, MarquePedale *marques, int32_t max)
{
    if (!portee || !(*portee)->donneesExtra)
        return 0;
    int32_t taille = 0;
    // A null destination asks for the size alone.
    if (GetCollectionItem((*portee)->donneesExtra, kTagPedales, kIdPedales, &taille, nullptr) != noErr)
        return 0;
    const int32_t n = taille / (int32_t)sizeof(MarquePedale);
    if (marques && max > 0 && n > 0) {
        // The item is copied out whole, which may exceed max records, hence the intermediate
        // block.
        MarquePedale *tout = (MarquePedale *)NewPtrMem(taille, kTagTravail);
        if (!tout)
            return 0;
        GetCollectionItem((*portee)->donneesExtra, kTagPedales, kIdPedales, &taille, tout);
        memcpy(marques, tout, (size_t)(n < max ? n : max) * sizeof(MarquePedale));
        DisposePtrMem((Ptr)tout);
    }
    return n;
}

PROVISOIRE void AjouteMarquePedale(PorteeHdl portee, int32_t t, int16_t pourcent, int16_t genre, Boolean change)
{
    if (!portee)
        return;
    if (!(*portee)->donneesExtra) {
        Collection c = NewCollection();
        if (!c)
            return;
        (*portee)->donneesExtra = c;
    }
    const int32_t n = GetMarquesPedale(portee, nullptr, 0);
    if (n >= kMaxMarques)
        return;
    MarquePedale *m = (MarquePedale *)NewPtrMemClear((Size)(n + 1) * (Size)sizeof(MarquePedale), kTagTravail);
    if (!m)
        return;
    GetMarquesPedale(portee, m, n);
    int32_t k = -1;
    // Releases are always inserted. A press takes the first down mark in range, not the nearest,
    // and keeps its time: with marks at 0 and 12000, one at 11000 updates the second, which stays
    // at 12000.
    if (pourcent > 0)
        for (int32_t i = 0; i < n && k < 0; i++)
            if (m[i].pourcent > 0 && abs(m[i].temps - t) <= kEcartMiseAJour)
                k = i;
    int32_t total = n;
    if (k < 0) {
        k = n;
        // Shifts later marks up to keep time order; a mark at an equal time goes after the
        // existing one.
        while (k > 0 && m[k - 1].temps > t) {
            m[k] = m[k - 1];
            k--;
        }
        total = n + 1;
        m[k].temps = t;
        m[k].change = change ? 1 : 0;
    } else if (change) {
        // An update can set this flag but doesn't clear it.
        m[k].change = 1;
    }
    m[k].pourcent = pourcent;
    m[k].genre = genre;
    AddCollectionItem((*portee)->donneesExtra, kTagPedales, kIdPedales, total * (int32_t)sizeof(MarquePedale), m);
    DisposePtrMem((Ptr)m);
}
