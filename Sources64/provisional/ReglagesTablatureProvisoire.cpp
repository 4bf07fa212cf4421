// Neck services of the tablature settings dialogs; see the header.
#include "ReglagesTablatureProvisoire.h"

#include "BreTablature.h"
#include "Portees.h"
#include "TablaturePortee.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean ExecuteDialogueManche(TablaturePortee *) { return false; }

PROVISOIRE void AppliqueManche(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    if (!t)
        return;
    InstalleRoutinesTablature(portee, (*t)->famille);
    InvalideTablaturePortee(portee);
}

PROVISOIRE void NoteMancheUtilisee(Handle, int32_t) {}

PROVISOIRE void NettoieTablaturesGroupe(PorteeHdl) {}
