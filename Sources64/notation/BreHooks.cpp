// The edition hooks: fixed answers, no state.
#include "BreHooks.h"

// The parameters stay unnamed because the answer depends on none of them, so a null handle is
// never dereferenced here.
int16_t HookDebutEditionObjet(void *, int16_t, void *) { return 0; }

void HookFinEditionObjet(int16_t, int32_t) {}

int16_t HookDebutEditionDessin(void) { return 0; }

Boolean HookOptionDessinInactive(void) { return false; }

Boolean HookOptionDessinActive(void) { return true; }

Boolean HookOptionPartitionInactive(void *) { return false; }
