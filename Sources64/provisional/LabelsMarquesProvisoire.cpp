// Weak stand-in of the staff text store: items appended to, or replaced
// in, the staff's text list.
#include "LabelsMarquesProvisoire.h"

#include "Memory.h"
#include "Portees.h"
#include "TextesPortee.h"

#include <string.h>

// A text item enters the staff's list with its own copy of the string, whatever handle the
// caller's item held, either replacing an entry or growing the list. Once stored, the copy belongs
// to the list.
#define PROVISOIRE __attribute__((weak))

PROVISOIRE int32_t AjouteTextePortee(PorteeHdl portee, int32_t index, const TextePortee *item, const char *texte)
{
    if (!portee || !item)
        return -1;
    const size_t n = (texte ? strlen(texte) : 0) + 1;
    Handle copie = NewHandleMem((Size)n, TELO_FOURCC('T', '2', '5', '3'));
    if (!copie)
        return -1;
    memcpy(*copie, texte ? texte : "", n);
    TextePortee t = *item;
    t.texte = copie;
    if (index >= 0 && index < (*portee)->nbTextes && (*portee)->textes) {
        TextePortee *ancien = (TextePortee *)*(*portee)->textes + index;
        // The replaced entry's string is freed here, while the entry still points to it.
        DisposeHandleMem(ancien->texte);
        *ancien = t;
        return index;
    }
    if (!(*portee)->textes) {
        Handle h = NewHandleMem(0, TELO_FOURCC('T', '2', '5', '4'));
        if (!h) {
            DisposeHandleMem(copie);
            return -1;
        }
        (*portee)->textes = h;
    }
    // An index outside the list also ends here: 7 with 3 entries is stored at 3 and returns 3. The
    // count rises only once the append has succeeded.
    if (!TeloAppendPtrToHandle(&t, (*portee)->textes, sizeof t)) {
        DisposeHandleMem(copie);
        return -1;
    }
    return (*portee)->nbTextes++;
}
