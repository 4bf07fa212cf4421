// Packed data blocks over the LZH codec. Decoding trusts nothing inside the
// block: both lengths are checked against the bytes the caller holds and
// against the unpacked bound before anything is allocated or read.
#include "BreCodeAR.h"

#include "BreAlertes.h"
#include "BreLZH.h"
#include "BreOuvreSauve.h"
#include "Memory.h"

#include <stdio.h>
#include <string.h>

namespace {

const OSType kTagPaquete = TELO_FOURCC('d', 'z', 'i', 'p');
const OSType kTagDepaquete = TELO_FOURCC('u', 'z', 'i', 'p');
const char kMessageErreur[] = "****Error : DecodeAR\n";

uint32_t LitGrandBoutien(const uint8_t *p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

void EcritGrandBoutien(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)(v >> 24);
    p[1] = (uint8_t)(v >> 16);
    p[2] = (uint8_t)(v >> 8);
    p[3] = (uint8_t)v;
}

Handle Refuse()
{
    printf("%s", kMessageErreur);
    return nullptr;
}

} // namespace

Handle EncodeAR(const void *octets, uint32_t n)
{
    if (!octets && n > 0)
        return nullptr;
    if ((uint64_t)n + kTailleEnteteAR > 0x7FFFFFFF)
        return nullptr;
    Handle h = NewHandleMem((Size)n + kTailleEnteteAR, kTagPaquete);
    if (!h)
        return nullptr;
    uint8_t *p = (uint8_t *)*h;
    const uint32_t paquete = n > 0 ? EncodeLZH(0, octets, n, 0, p + kTailleEnteteAR, n) : 0;
    uint32_t stocke = paquete;
    if (paquete < 1) {
        if (n > 0)
            memcpy(p + kTailleEnteteAR, octets, n);
        stocke = n;
    } else {
        RetailleHandle(h, (Size)paquete + kTailleEnteteAR);
        p = (uint8_t *)*h;
    }
    EcritGrandBoutien(p, n);
    EcritGrandBoutien(p + 4, stocke);
    return h;
}

Handle DecodeAR(const void *bloc, uint32_t disponible)
{
    if (!bloc || disponible < kTailleEnteteAR)
        return Refuse();
    const uint8_t *p = (const uint8_t *)bloc;
    const uint32_t depaquete = LitGrandBoutien(p);
    const uint32_t stocke = LitGrandBoutien(p + 4);
    if (stocke > disponible - kTailleEnteteAR || stocke > depaquete || depaquete > kTailleMaxDepaquetee)
        return Refuse();
    Handle h = NewHandleMem((Size)depaquete, kTagDepaquete);
    if (!h)
        return nullptr;
    if (stocke == depaquete) {
        if (depaquete > 0)
            memcpy(*h, p + kTailleEnteteAR, depaquete);
        return h;
    }
    const uint32_t produits = DecodeLZH(0, p + kTailleEnteteAR, stocke, 0, *h, depaquete);
    if (produits != depaquete || LZHEntreeDepassee()) {
        DisposeHandleMem(h);
        // A damaged table is said once, through the application's alert,
        // which a silent open keeps quiet.
        if (const char *raison = LZHErreur())
            if (!GetModeSilencieux())
                Avertissement(nullptr, true, "Unrecoverable error while unpacking file: %s", raison);
        return Refuse();
    }
    return h;
}
