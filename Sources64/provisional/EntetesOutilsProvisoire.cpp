// Stand-ins of the header tools (see EntetesOutilsProvisoire.h).
#include "EntetesOutilsProvisoire.h"

#include "BREPOBJ.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "TablesMesures.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean IsMesureDebutLigne(PartitionHdl partition, int16_t mesure)
{
    if (!partition || mesure <= 0 || mesure >= (*partition)->nbMesures)
        return false;
    Handle table = (*partition)->tablesMesures[0];
    if (!table || mesure >= (int32_t)(GetTailleHandle(table) / (Size)sizeof(EltMesure)))
        return false;
    return ((const EltMesure *)*table)[mesure].debutSysteme != 0;
}

PROVISOIRE Boolean IsAnnoncesRetenuesDocument(SDoc *doc)
{
    (void)doc;
    return false;
}

// A key from a bar up to (not including) an end bar: the change at the bar,
// then every later record of the staff before the end takes it too.
PROVISOIRE void AppliqueTonaliteJusqua(PartitionHdl partition, PorteeHdl portee, const Tonalite *ancienne,
                                       const Tonalite *nouvelle, int16_t mesure, int16_t fin, int16_t mode,
                                       uint32_t style, uint32_t styleAnnonce, Boolean drapeau)
{
    (void)ancienne;
    (void)drapeau;
    if (!portee || !nouvelle)
        return;
    SetTonaliteMesurePortee(partition, portee, mesure, nouvelle, nullptr, mode, style, styleAnnonce,
                            (int16_t)kPasDAttributs);
    for (int16_t i = 0; i < (*portee)->nbMesuresPortee; i++) {
        const int16_t b = ((const MesurePortee *)*(*portee)->mesuresPortee)[i].mesure;
        if (b > mesure && b < fin)
            AppliqueTonaliteRecursif(partition, portee, b, nouvelle, 0);
    }
    if (partition)
        MarqueMiseAJourPartition(partition, 1 | 2);
}

PROVISOIRE void AdapteTonaliteObjetsPartition(PartitionHdl partition, const Tonalite *ancienne,
                                              const Tonalite *nouvelle, int16_t mesure, int16_t fin, int16_t mode,
                                              Boolean drapeau)
{
    (void)partition;
    (void)ancienne;
    (void)nouvelle;
    (void)mesure;
    (void)fin;
    (void)mode;
    (void)drapeau;
}
