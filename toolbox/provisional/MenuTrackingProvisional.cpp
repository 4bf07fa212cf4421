// Least forms of the Menu Manager hooks the menu tracking needs; weak, so
// the real modules replace them.
#include "MenuTrackingProvisional.h"

#define PROVISIONAL __attribute__((weak))

extern "C" {

PROVISIONAL TeloMenuHookProc MenuHook = nullptr;
PROVISIONAL TeloMBarHookProc MBarHook = nullptr;

} // extern "C"
