// Stand-ins; see the header.
#include "BreSeparePorteeProvisoire.h"

#include "BREPOBJ.h"
#include "BreGroupesLies.h"
#include "Memory.h"
#include "Portees.h"
#include "SGRAPHIX.h"
#include "TextesPortee.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int32_t DetachePorteeLiee(PorteeHdl portee)
{
    if (!portee || !(*portee)->partition)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    const int16_t i = (*portee)->index;
    const Boolean lie = (*portee)->roleGroupe != 0 || (*portee)->lienGroupe ||
                        (i > 0 && (*(*partition)->portees[i - 1])->lienGroupe);
    if (!lie)
        return 0;
    if (i > 0)
        (*(*partition)->portees[i - 1])->lienGroupe = 0;
    (*portee)->lienGroupe = 0;
    (*portee)->roleGroupe = 0;
    return 1;
}

PROVISOIRE void DisposeListeAccords(PorteeHdl portee)
{
    if (!portee)
        return;
    DisposeHandleMem((*portee)->listeAccords);
    (*portee)->listeAccords = nullptr;
}

PROVISOIRE void EffaceDiagrammesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    DisposeHandleMem((*portee)->diagrammes);
    (*portee)->diagrammes = nullptr;
    (*portee)->nbDiagrammes = 0;
}

PROVISOIRE void EffaceGraphiquesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    DisposeGraphiquesPortee(portee);
    (*portee)->objetsGraphiques = nullptr;
    (*portee)->nbObjetsGraphiques = 0;
}

PROVISOIRE void FixeRolesGroupePortee(PartitionHdl partition, int16_t i)
{
    if (!partition || i < 0 || i >= (*partition)->nbPortees)
        return;
    int16_t premiere = i, derniere = i;
    while (premiere > 0 && (*(*partition)->portees[premiere - 1])->lienGroupe)
        premiere--;
    while (derniere < (*partition)->nbPortees - 1 && (*(*partition)->portees[derniere])->lienGroupe)
        derniere++;
    for (int16_t k = premiere; k <= derniere; k++)
        (*(*partition)->portees[k])->roleGroupe = k == i ? 2 : 1;
}

PROVISOIRE void ReconstruitVuePortees(SDoc *, int16_t) {}
PROVISOIRE void RecalculeGroupesPortees(PartitionHdl) {}
PROVISOIRE Boolean DialoguePitchSeparation(int16_t *) { return false; }
