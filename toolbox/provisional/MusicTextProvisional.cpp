// Weak stand-ins of the application support calls (see the header).
#include "MusicTextProvisional.h"

#include "Offscreen.h"

#define FAIBLE __attribute__((weak))

extern "C" {

} // extern "C"
