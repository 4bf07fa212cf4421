// Neck services of the tablature settings dialogs; see the header.
#include "ReglagesTablatureProvisoire.h"

#include "BREPOBJ.h"
#include "BreTablature.h"
#include "Memory.h"
#include "Portees.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean ExecuteDialogueManche(TablaturePortee *) { return false; }

