// Weak stand-ins of the list clicks and the in-place editor: a plain List
// Manager click; the editor keeps the text as it is.
#include "ListesItemsProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean ClicListe(ListHandle liste, int16_t, Boolean, Point souris)
{
    return liste ? LClick(souris, 0, liste) : false;
}

PROVISOIRE void SuitSourisCouleur(const Rect *, Boolean, char *, int16_t, int16_t, Boolean, const char *, void *) {}
