// Stand-in for the score-wide page-count fit (see the header). Provisional.
#include "AjusteNombrePagesProvisoire.h"

#include "BreDocument.h"
#include "SMISEPAG.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void AjusteNombrePagesPartition(SDoc *doc, int16_t reinitialise, ReglagesPartition *reglages, int16_t,
                                           const void *, const void *, int16_t nbPages)
{
    // Nothing is laid out without a current score, page settings and at least one page.
    if (!doc || !doc->partitionCourante || !reglages || nbPages < 1)
        return;
    // Any nonzero reinitialise counts as true; the unnamed parameters are ignored.
    AjustePartitionNbPages(doc, reinitialise != 0, reglages, 0, 0, 0, nbPages);
}
