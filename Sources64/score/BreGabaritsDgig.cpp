// Byte order of the 'Dgig' sound templates (see BreRessources.h).
#include "BreRessources.h"

#include "BreRapports.h"

#include <cstring>
#include <initializer_list>

static void Echange16(uint8_t *p)
{
    const uint8_t a = p[0];
    p[0] = p[1];
    p[1] = a;
}

static void Echange32(uint8_t *p)
{
    uint8_t a = p[0];
    p[0] = p[3];
    p[3] = a;
    a = p[1];
    p[1] = p[2];
    p[2] = a;
}

// Swaps in place, so a second run undoes the first: each direction must run once per conversion.
// nbSons is expected in host order, whichever order the template is in.
Boolean CvtTmplDgigInterne(void *modele, int16_t nbSons)
{
    uint8_t *b = (uint8_t *)modele;
    for (int i = 0; i < 8; i++)
        Echange16(b + 2 * i);
    // Three 32-bit fields per group, at 20, 24 and 28 for the first; the two bytes between groups
    // stay as they are.
    for (int groupe : {20, 34, 48, 62})
        for (int j = 0; j < 3; j++)
            Echange32(b + groupe + 4 * j);
    Echange16(b + 90);
    Boolean ok = true;
    int32_t nb = nbSons;
    // The unsigned view catches negative counts with the same test: -1 becomes 65535. Such a count
    // stays negative in nb, so the loop below swaps no record.
    if ((uint16_t)nbSons > kNbCouchesDgig) {
        RapportIncoherence("CvtTmplDgigInterne : nbSons out of range");
        ok = false;
        // Only the records the template holds.
        if (nb > kNbCouchesDgig)
            nb = kNbCouchesDgig;
    }
    for (int32_t i = 0; i < nb; i++) {
        uint8_t *c = b + kPremiereCoucheDgig + kTailleCoucheDgig * i;
        for (int j = 0; j < 5; j++)
            Echange16(c + 2 * j);
        Echange32(c + 10);
    }
    return ok;
}

Boolean CvtTmplDgigVersInterne(void *modele)
{
    const uint8_t *b = (const uint8_t *)modele;
    // Read before the conversion swaps these two bytes, high byte first: 0 and 3 give 3.
    return CvtTmplDgigInterne(modele, (int16_t)(b[90] << 8 | b[91]));
}

Boolean CvtTmplDgigVersExterne(void *modele)
{
    int16_t nb;
    // Here the count is still in host order and must be taken before the swap.
    memcpy(&nb, (const uint8_t *)modele + 90, sizeof nb);
    return CvtTmplDgigInterne(modele, nb);
}
