// The digital output device of the hardware settings: one process-wide
// name buffer, main thread only.
#include "SoundOutputProvisional.h"

namespace {

char gOutputDevice[kTeloOutputDeviceNameSize] = "default";

} // namespace

extern "C" {

char *TeloGetDigitalOutputDevice(void) { return gOutputDevice; }

} // extern "C"
