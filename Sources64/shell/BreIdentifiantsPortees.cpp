// The identifiers of a document's staves (see BreIdentifiantsPortees.h).
#include "BreIdentifiantsPortees.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "Portees.h"
#include "VuesDocument.h"

// Works in two passes over the staves: the first zeroes an identifier that a later staff repeats,
// the second numbers the zeros upward from the larger of the views' maximum and the highest staff
// identifier.
void AttribueIdentifiantsPortees(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    const int16_t n = (*partition)->nbPortees;
    int32_t maximum = 0;
    for (int16_t i = 0; i < n; i++) {
        const int32_t id = (*(*partition)->portees[i])->identifiant;
        if (id == 0)
            continue;
        if (id > maximum)
            maximum = id;
        // The earliest holder keeps its number: 5, 5, 0 becomes 5, 0, 0, and with a view maximum
        // of 7 ends as 5, 8, 9.
        for (int16_t k = (int16_t)(i + 1); k < n; k++)
            if ((*(*partition)->portees[k])->identifiant == id)
                (*(*partition)->portees[k])->identifiant = 0;
    }
    uint32_t compteur = GetNumeroVueMax(doc);
    if ((uint32_t)maximum > compteur)
        compteur = (uint32_t)maximum;
    for (int16_t i = 0; i < n; i++)
        if ((*(*partition)->portees[i])->identifiant == 0)
            (*(*partition)->portees[i])->identifiant = (int32_t)++compteur;
    doc->compteurIdentifiants = compteur;
}
