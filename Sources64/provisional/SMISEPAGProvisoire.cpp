// Layout switches and staff refitting, as the page layout needs them until
// their modules exist.
#include "SMISEPAGProvisoire.h"

#include "Dialogs.h"
#include "Memory.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "Preferences.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "TablaturePortee.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean MiseEnPageSuspendue(SDoc *doc)
{
    (void)doc;
    return false;
}
PROVISOIRE Boolean PremieresPagesSeulement(SDoc *doc)
{
    (void)doc;
    return false;
}

// The staff's room taken from its lines alone: the base line, a line's
// depth below it, the margin, and 8 units for each switch that asks for
// more of the content. The group's later staves are refitted the same way.
PROVISOIRE void AjusteHauteursPortee(PorteeHdl portee, int16_t marge, Boolean premier, Boolean second)
{
    for (PorteeHdl p = portee; p; p = (*p)->lienGroupe ? GetPorteeSuivante(p) : nullptr) {
        const int32_t h = (*p)->ligneBase + 8 + marge + (premier ? 8 : 0) + (second ? 8 : 0);
        (*p)->hauteur = (uint16_t)(h < 1 ? 1 : h > 32767 ? 32767 : h);
        MarquePorteeModifiee(p);
    }
}
