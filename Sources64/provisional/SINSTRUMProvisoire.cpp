// Weak stand-ins for the drum-key setter and
// the sound-number codes of the sound base.
#include "SINSTRUMProvisoire.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreLois.h"
#include "KitsPercussion.h"
#include "Portees.h"
#include "SINSTRUM.h"

#include <cstdio>

__attribute__((weak)) void SetToucheBatterieInstrument(Instrument *slot, int16_t touche, char *nom)
{
    slot->cleBatterie = (uint16_t)touche;
    slot->batterie = 1;
    snprintf(nom, kLongueurNomSon, "Drum %d", touche);
}
