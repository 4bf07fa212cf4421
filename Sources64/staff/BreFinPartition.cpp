// The end of a score (see BreFinPartition.h).
#include "BreFinPartition.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "Portees.h"
#include "TypesPortees.h"

// Takes the largest GetFinPortee result less 2, skipping null entries and kPorteeAccords staves.
// Starting from 0 means a staff ending at 1 can't give -1. A nonzero flag asks for played lengths.
int32_t GetMaxValeurPortees(PartitionHdl partition, int16_t flag)
{
    int32_t fin = 0;
    if (!partition)
        return fin;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!portee || (*portee)->type == kPorteeAccords)
            continue;
        const int32_t t = GetFinPortee(portee, flag != 0) - 2;
        if (t > fin)
            fin = t;
    }
    return fin;
}
