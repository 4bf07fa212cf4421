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
