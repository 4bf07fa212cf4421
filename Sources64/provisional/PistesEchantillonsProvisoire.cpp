// Stand-ins; see the header.
#include "PistesEchantillonsProvisoire.h"

#include "Flux.h"
#include "Memory.h"
#include "Portees.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

// Markers are rewritten in place in the handle, taken as packed 32-bit values; a null handle means
// no markers.
static void DecaleMarqueurs(PorteeHdl portee, uint32_t debut, uint32_t nb, Boolean insertion)
{
    Handle h = (*portee)->marqueurs;
    const int32_t n = h ? (int32_t)(*portee)->nbMarqueurs : 0;
    // Stops at the stored count or the end of the block, whichever comes first, so a count larger
    // than the handle cannot read past it.
    for (int32_t k = 0; k < n && (Size)(k + 1) * 4 <= GetTailleHandle(h); k++) {
        uint32_t m;
        memcpy(&m, *h + (Size)k * 4, 4);
        if (insertion) {
            if (m >= debut)
                m += nb;
        } else if (m >= debut + nb) {
            // Removing 50 samples at 100 turns a marker at 180 into 130, while those at 120 and
            // 150 both land on 100.
            m -= nb;
        } else if (m > debut) {
            m = debut;
        }
        memcpy(*h + (Size)k * 4, &m, 4);
    }
}

PROVISOIRE Boolean InsereSilencePisteNumerique(PorteeHdl portee, uint32_t position, uint32_t nb)
{
    if (!portee || (*portee)->fluxPiste == 0)
        return false;
    if (nb == 0)
        return true;
    const int16_t flux = (*portee)->fluxPiste;
    const uint32_t avant = GetTailleFlux(flux);
    if (position > avant)
        position = avant;
    InsereSilenceFlux(flux, position, nb);
    // The stream's new length is the test of success, and markers move only once it has grown by
    // exactly nb.
    if (GetTailleFlux(flux) != avant + nb)
        return false;
    DecaleMarqueurs(portee, position, nb, true);
    return true;
}

PROVISOIRE Boolean SupprimeZonePisteNumerique(PorteeHdl portee, uint32_t debut, uint32_t nb)
{
    if (!portee || (*portee)->fluxPiste == 0)
        return false;
    const int16_t flux = (*portee)->fluxPiste;
    const uint32_t taille = GetTailleFlux(flux);
    if (debut >= taille || nb == 0)
        return true;
    // Clamping by subtraction avoids overflow in debut + nb.
    if (nb > taille - debut)
        nb = taille - debut;
    if (!SupprimeZoneFlux(flux, debut, nb))
        return false;
    DecaleMarqueurs(portee, debut, nb, false);
    return true;
}
