// Weak stand-ins of the effect chains: see the header.
#include "EffetsProvisoire.h"

// The audition plays in the centre until it keeps a position of its own.
__attribute__((weak)) int16_t GetPanAudition(void) { return 64; }
