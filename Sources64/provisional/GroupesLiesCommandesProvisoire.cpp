// Stand-ins of the group commands (see GroupesLiesCommandesProvisoire.h).
#include "GroupesLiesCommandesProvisoire.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreGroupesLies.h"
#include "GroupesPortees.h"
#include "Portees.h"

// Duplication inserts copies of a staff or of its linked group, while two helpers keep the bounds
// of the staff groups in step with the linked groups. AligneGroupesAccolades pulls both bounds
// back to the first staff of their linked group; EtendGroupesAccoladesAuGroupe moves a last bound
// lying on such a staff to the group's end.
#define PROVISOIRE __attribute__((weak))

// One copy of the staff, or of each member of its group, after the last of
// them; copies of active members are inactive.
PROVISOIRE PorteeHdl DupliquePorteeApres(SDoc *doc, PorteeHdl portee, Boolean groupe, Boolean annulation,
                                         int16_t action)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition)
        return nullptr;
    if (annulation)
        PrepareUndo(doc, 0x40200, action);
    const int16_t index = GetIndexPortee(partition, portee);
    int16_t premiere = index, derniere = index;
    if (groupe && (*portee)->roleGroupe != kRoleHorsGroupe) {
        premiere = GetPremierePorteeGroupe(partition, index);
        derniere = GetDerniereIndexGroupe(partition, index);
    }
    PorteeHdl derniereCopie = nullptr;
    for (int16_t k = premiere; k <= derniere; k++) {
        PorteeHdl source = (*partition)->portees[k];
        PorteeHdl copie = DupliquePortee(partition, source, 1);
        // A failure midway keeps the copies already inserted and returns the last of them, or null
        // when there is none.
        if (!copie)
            return derniereCopie;
        // For members 2..4 the copies go to 5, 6 and 7, past the sources, so index k still finds
        // its source after each insertion. A copy that was not inserted belongs to no score and is
        // disposed here.
        if (!InserePorteeExistante(partition, copie, (int16_t)(derniere + 1 + (k - premiere)))) {
            DisposePortee(copie);
            return derniereCopie;
        }
        // Just a staff copied alone loses its active role; copies made as a whole group keep
        // theirs.
        if ((*copie)->roleGroupe == kRoleActif && !groupe)
            (*copie)->roleGroupe = kRoleInactif;
        derniereCopie = copie;
    }
    return derniereCopie;
}

PROVISOIRE void AligneGroupesAccolades(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t g = 0; g < GetNbGroupes((*partition)->groupesPortees); g++) {
        GroupePortees *groupe = GetGroupePortees(partition, g);
        if (!groupe)
            continue;
        groupe->premiere = GetPremierePorteeGroupe(partition, groupe->premiere);
        // With a linked group 3..5, a last bound of 5 becomes 3, the value that
        // EtendGroupesAccoladesAuGroupe compares with tete before setting 5.
        groupe->derniere = GetPremierePorteeGroupe(partition, groupe->derniere);
    }
}

PROVISOIRE void EtendGroupesAccoladesAuGroupe(PartitionHdl partition, int16_t tete)
{
    if (!partition)
        return;
    const int16_t fin = GetDerniereIndexGroupe(partition, tete);
    for (int16_t g = 0; g < GetNbGroupes((*partition)->groupesPortees); g++) {
        GroupePortees *groupe = GetGroupePortees(partition, g);
        if (groupe && groupe->derniere == tete)
            groupe->derniere = fin;
    }
}
