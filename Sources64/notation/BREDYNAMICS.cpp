// Dynamics records of a staff: their kind classes and the table they live in.
#include "BREDYNAMICS.h"
#include "Memory.h"
#include "BreNuances.h"
#include "Portees.h"

static const OSType kTagNuances = TELO_FOURCC('T', '1', '7', '2');

int16_t GetClasseNuance(int32_t genre)
{
    if (genre == 0)
        return kClasseNuanceAucune;
    if (genre == 1 || genre == 2)
        return kClasseNuanceSoufflet;
    if (genre >= 18 && genre <= 21)
        return kClasseNuanceOctave;
    if (genre == 22)
        return kClasseNuanceTempo;
    if (genre == 23 || genre == 24)
        return kClasseNuanceGroupe;
    return kClasseNuanceNiveau;
}

int16_t AjouteNuancePortee(PorteeHdl portee, const DynamiquePortee *nuance)
{
    if (!portee || !nuance || (*portee)->nbNuances == 32767)
        return -1;
    if (!(*portee)->nuances) {
        Handle h = NewHandleMem(0, kTagNuances);
        if (!h)
            return -1;
        (*portee)->nuances = h;
        (*portee)->nbNuances = 0;
    }
    const int16_t n = (*portee)->nbNuances;
    RetailleHandle((*portee)->nuances, (Size)n * (Size)sizeof(DynamiquePortee));
    if (!TeloAppendPtrToHandle(nuance, (*portee)->nuances, sizeof *nuance))
        return -1;
    (*portee)->nbNuances = (int16_t)(n + 1);
    return n;
}

int16_t AjouteNuanceNiveau(PartitionHdl partition, PorteeHdl portee, int32_t debut, int32_t fin, int16_t niveau1,
                           int16_t niveau2)
{
    (void)partition;
    if (!portee)
        return -1;
    DynamiquePortee d;
    if (niveau1 != niveau2) {
        InitObjetNuance(&d, niveau1 > niveau2 ? 2 : 1);
        d.fin = fin;
    } else {
        InitObjetNuance(&d, GetTypeNuanceNiveau(niveau1));
        d.fin = debut + 40320;
    }
    d.debut = debut;
    d.niveau = niveau1;
    d.niveauFin = niveau2;
    return AjouteNuancePortee(portee, &d);
}
