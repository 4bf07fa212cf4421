// Least form of the small pixel icon editor. Weak, provisional.
#include "EditeIconeFXProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean EditeIconeFX(int16_t, int16_t, int16_t, uint8_t *, uint8_t *) { return false; }
