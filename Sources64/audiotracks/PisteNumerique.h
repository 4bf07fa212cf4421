// The digital track of an audio staff in the native score file: its header
// (rate, width, levels, display settings, time style), its markers and its
// sound as chunks of samples or silence. This build has no sample streams:
// the sound is kept on the staff as the file stored it and written back as
// it is. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// False when the chunk cannot be followed (bad tag, data that end); the
// data are then marked as ended.
Boolean LitPisteNumerique(PorteeHdl portee, Boolean silencieux);
Boolean EcritPisteNumerique(PorteeHdl portee, int32_t codage);
