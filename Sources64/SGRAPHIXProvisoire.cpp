// Graphic objects owned by marks: removed with the mark's slot.
#include "SGRAPHIXProvisoire.h"
#include "AttributsElement.h"
#include "Memory.h"
#include "Portees.h"
#include "SGRAPHIX.h"

#include <cstring>


void SupprimeGraphiqueParId(PorteeHdl portee, uint32_t id)
{
    if (!portee || !id || !(*portee)->objetsGraphiques)
        return;
    Handle h = (*portee)->objetsGraphiques;
    int32_t n = GetTailleHandle(h) / (Size)sizeof(ObjetGraphique);
    if ((*portee)->nbObjetsGraphiques < n)
        n = (*portee)->nbObjetsGraphiques;
    for (int32_t i = 0; i < n; i++) {
        ObjetGraphique *o = &((ObjetGraphique *)*h)[i];
        if (o->id != id)
            continue;
        DisposeHandleMem(o->donnees);
        memmove(o, o + 1, (size_t)(n - i - 1) * sizeof(ObjetGraphique));
        (*portee)->nbObjetsGraphiques = (int16_t)(n - 1);
        RetailleHandle(h, (Size)(n - 1) * (Size)sizeof(ObjetGraphique));
        return;
    }
}

void SupprimeGraphiquesMarques(PorteeHdl portee, uint16_t slot)
{
    if (!portee || slot == 0xFFFF || slot >= (uint16_t)(*portee)->nbAttributs || !(*portee)->attributs)
        return;
    Handle marques = ((AttributsElement *)*(*portee)->attributs)[slot].marques;
    const int16_t n = GetNbMarques(marques);
    for (int16_t j = 0; j < n; j++) {
        const MarqueElement *m = &((MarqueElement *)*marques)[j];
        if (m->genre != kMarqueGraphique)
            continue;
        uint32_t id;
        memcpy(&id, m->donnees, sizeof id);
        SupprimeGraphiqueParId(portee, id);
        // The objects live in their own handle: the mark list does not move.
    }
}
