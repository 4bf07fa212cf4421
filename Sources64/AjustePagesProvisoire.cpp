// Weak stand-in of the page-count fit (see AjustePagesProvisoire.h): it
// leaves the layout as it is. Provisional.
#include "AjustePagesProvisoire.h"

__attribute__((weak)) void AjustePartitionNbPages(SDoc *, Boolean, ReglagesPartition *, int32_t, int32_t, int32_t,
                                                  int16_t)
{
}
