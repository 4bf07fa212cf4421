// Stand-ins; see the header. Weak, so that the owner's routine replaces
// them at link time.
#include "SGRAPHIXProvisoire.h"
#include "BREPOBJ.h"
#include "SGRAPHIXEdition.h"

// ---------------------------------------------------------------------------
// Editing neighbours

#include "BreDocument.h"
#include "Portees.h"
#include "SGRAPHIX.h"

__attribute__((weak)) void DessineIndicateurAttache(PorteeHdl, const LongRect *) {}

__attribute__((weak)) Boolean GetRectPorteeVisible(SDoc *doc, int16_t indexPortee, LongRect *rect)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !rect)
        return false;
    const int16_t n = (*partition)->nbPortees;
    auto montree = [&](int16_t k) { return k >= 0 && k < n && (*(*partition)->portees[k])->visible; };
    int16_t k = indexPortee;
    if (!montree(k)) {
        k = -1;
        for (int16_t j = (int16_t)(indexPortee + 1); j < n && k < 0; j++)
            if (montree(j))
                k = j;
        for (int16_t j = (int16_t)(indexPortee - 1); j >= 0 && k < 0; j--)
            if (montree(j))
                k = j;
    }
    if (k < 0)
        return false;
    *rect = (*(*partition)->portees[k])->rectLayout;
    return true;
}

static Boolean sReponseOk;
static int32_t sEchelles[2];

void SetReponseDialoguesGraphiques(Boolean ok, int32_t echelleX, int32_t echelleY)
{
    sReponseOk = ok;
    sEchelles[0] = echelleX;
    sEchelles[1] = echelleY;
}

__attribute__((weak)) Boolean DialogueProprietesLigne(PartitionHdl, PorteeHdl, ObjetGraphique *objet)
{
    if (sReponseOk && objet && objet->epaisseur < 1) {
        objet->epaisseur = 1;
        objet->longueurCrochet = 8;
        objet->courbe[1] = 8;
    }
    return sReponseOk;
}

__attribute__((weak)) Boolean DialogueProprietesImage(PartitionHdl, PorteeHdl, ObjetGraphique *, int32_t *echelleX,
                                                      int32_t *echelleY)
{
    if (sReponseOk) {
        if (sEchelles[0] && echelleX)
            *echelleX = sEchelles[0];
        if (sEchelles[1] && echelleY)
            *echelleY = sEchelles[1];
    }
    return sReponseOk;
}
