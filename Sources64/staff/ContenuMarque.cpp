/*
 * Tells which mark kinds have editable content and copies that content from a template record into
 * an element's attachment. The copy gets the addresses of the kind's fields inside the template,
 * turns each into a byte offset, and writes the two bytes at that offset in the element's record.
 */
#include "ContenuMarque.h"

#include "AttributsElement.h"
#include "ParametresMarque.h"
#include "Portees.h"

#include <cstring>

Boolean EstContenuMarqueEditable(int16_t g)
{
    static const int16_t kGenres[] = {3,  4,  5,  8,  9,  10, 13, 21, 43, 49, 50, 51,  52,  53,  54,
                                      57, 58, 98, 99, 100, 106, 107, 110, 112};
    if ((g >= 29 && g <= 39) || (g >= 1000 && g <= 1357))
        return true;
    for (int16_t k : kGenres)
        if (k == g)
            return true;
    return false;
}

int32_t AppliqueContenuMarque(PorteeHdl portee, int32_t i, int16_t genre, const AttributsElement *modele)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a || !modele)
        return 0;
    // The fields the kind's editor shows, found in the template and copied
    // at the same places of the element's record.
    ControleParametreMarque c[8] = {};
    AttributsElement *m = const_cast<AttributsElement *>(modele);
    const int16_t n = ControlesParametresMarque(m, -1, genre, c);
    for (int16_t k = 0; k < n; k++) {
        const ptrdiff_t d = (const uint8_t *)c[k].champ - (const uint8_t *)m;
        // A field outside the template record, such as one kept in a mark's own line, has no
        // counterpart at this offset and is skipped.
        if (d >= 0 && d + 2 <= (ptrdiff_t)sizeof *m)
            memcpy((uint8_t *)a + d, (const uint8_t *)m + d, 2);
    }
    return 1;
}
