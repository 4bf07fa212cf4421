// Weak stand-in of the in-place editor: the text is kept as it is.
#include "ListesItemsProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void SuitSourisCouleur(const Rect *, Boolean, char *, int16_t, int16_t, Boolean, const char *, void *) {}
