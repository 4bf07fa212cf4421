// Weak stand-in for the removal of an accompaniment definition.
#include "AccompagnementProvisoire.h"

#include "BREPOBJ.h"
#include "DefinitionsAccordeon.h"
#include "MotifsAccompagnement.h"

#include <cstring>

__attribute__((weak)) void SupprimeDefinitionAccordeon(PartitionHdl partition, int16_t i)
{
    // The range test lets memmove stay inside the list: with 5 definitions, removing index 1
    // shifts 3 entries down, and removing the last shifts none.
    Partition *p = *partition;
    if (!p->definitions || i < 0 || i >= p->nbDefinitions)
        return;
    DefinitionAccordeon *d = (DefinitionAccordeon *)*p->definitions;
    // This must precede the memmove, which overwrites entry i.
    DisposeMotif(d[i].reglage.motif);
    memmove(&d[i], &d[i + 1], (size_t)(p->nbDefinitions - i - 1) * sizeof *d);
    (*partition)->nbDefinitions--;
}
