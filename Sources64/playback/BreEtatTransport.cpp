// The transport state; see the header.
#include "BreEtatTransport.h"

#include <atomic>

// Holds the transport state in a relaxed atomic, so a read from any thread gets a whole value but
// no ordering with other data; the redraw hook is a plain pointer.
static std::atomic<int16_t> sEtatTransport{0};
static DessinTransport sDessin = nullptr;

int16_t GetEtatTransport(void) { return sEtatTransport.load(std::memory_order_relaxed); }

void StockeEtatTransport(int16_t etat) { sEtatTransport.store(etat, std::memory_order_relaxed); }

void SetEtatTransport(int16_t etat)
{
    StockeEtatTransport(etat);
    if (sDessin)
        sDessin();
}

DessinTransport InstalleDessinTransport(DessinTransport dessin)
{
    const DessinTransport avant = sDessin;
    sDessin = dessin;
    return avant;
}
