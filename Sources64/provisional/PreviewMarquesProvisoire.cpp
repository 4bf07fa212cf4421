// Stand-ins of the marks editor (see PreviewMarquesProvisoire.h).
#include "PreviewMarquesProvisoire.h"

#include "BREPOBJ.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void ActualiseTextesStyles(PartitionHdl partition) { (void)partition; }
