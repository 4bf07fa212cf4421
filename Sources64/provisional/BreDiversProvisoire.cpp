// Stand-ins for the shared operations' callees until their modules exist.
// Weak, so the real routines replace them. Provisional.
#include "BreDiversProvisoire.h"

#define PROVISOIRE __attribute__((weak))

// No text lines are laid out yet: nothing to redo.
PROVISOIRE int32_t RecalculeParolesPartition(PartitionHdl) { return 0; }
