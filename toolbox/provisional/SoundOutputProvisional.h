// The hardware settings' digital output device, as the platform's system
// sounds ask for it. The settings keep the name in a buffer that they
// rewrite when the user chooses another device.
#pragma once

#include "TeloTypes.h"

extern "C" {

enum { kTeloOutputDeviceNameSize = 256 };

// The buffer holding the ALSA device name ("default" until set).
char *TeloGetDigitalOutputDevice(void);

} // extern "C"
