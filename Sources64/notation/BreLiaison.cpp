// Link ends in attachment records. The geometry block is a byte array in
// the packed record: its 16-bit values are stored unaligned, in host order.
#include "BreLiaison.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "Portees.h"

#include <string.h>

static void EcritLien(PorteeHdl portee, int32_t i, int32_t numero, PorteeHdl autre, int16_t genre, Boolean debut)
{
    if (!portee || i < 0)
        return;
    const int16_t slot = GetOuCreeAttributsElement(portee, i);
    if (slot < 0)
        return;
    const uint16_t indexAutre = (uint16_t)(*(autre ? autre : portee))->index;
    AttributsElement *a = &((AttributsElement *)*(*portee)->attributs)[slot];
    if (genre == kLienArc) {
        if (debut) {
            a->liaisonDebut = (uint32_t)numero;
            a->porteeLiaisonDebut = indexAutre;
        } else {
            a->liaisonFin = (uint32_t)numero;
            a->porteeLiaisonFin = indexAutre;
        }
    } else if (debut) {
        a->liaison2Debut = (uint32_t)numero;
        a->porteeLiaison2Debut = indexAutre;
    } else {
        a->liaison2Fin = (uint32_t)numero;
        a->porteeLiaison2Fin = indexAutre;
    }
}

void SetDebutLien(PorteeHdl portee, int32_t i, int32_t numero, PorteeHdl autre, int16_t genre)
{
    EcritLien(portee, i, numero, autre, genre, true);
}

void SetFinLien(PorteeHdl portee, int32_t i, int32_t numero, PorteeHdl autre, int16_t genre)
{
    EcritLien(portee, i, numero, autre, genre, false);
}

// The geometry of element i's attachment; null, reported, when it has none.
static uint8_t *Geometrie(PorteeHdl portee, int32_t i)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a) {
        Collapse("SetGeometrieLiaison: element %d has no attachment", (int)i);
        return nullptr;
    }
    return a->geometrieLiaison;
}

void SetGeometrieLiaison(PorteeHdl portee, int32_t i, uint8_t a, uint8_t b, int16_t c, int16_t d, uint8_t e,
                         uint8_t f)
{
    uint8_t *g = Geometrie(portee, i);
    if (!g)
        return;
    g[kGeoOctet1] = a;
    g[kGeoOctet2] = b;
    memcpy(&g[kGeoValeur1], &c, sizeof c);
    memcpy(&g[kGeoValeur2], &d, sizeof d);
    g[kGeoOctet5] = e;
    g[kGeoOctet6] = f;
}

void SetLiaisonOctet3(PorteeHdl portee, int32_t i, uint8_t valeur)
{
    if (uint8_t *g = Geometrie(portee, i))
        g[kGeoOctet3] = valeur;
}

void SetLiaisonOctet4(PorteeHdl portee, int32_t i, uint8_t valeur)
{
    if (uint8_t *g = Geometrie(portee, i))
        g[kGeoOctet4] = valeur;
}
