// Stand-ins for the audio-track module's sample edits as the audio
// clipboard and bar edits use them: room made in a track and samples
// removed from it, its markers (sample positions) kept in step. Weak: the
// audio-track module's own routines replace them. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// Inserts `nb` samples of silence at `position`; markers at or after it
// move by nb. False when the track has no stream or it cannot grow.
Boolean InsereSilencePisteNumerique(PorteeHdl portee, uint32_t position, uint32_t nb);
// Removes samples [debut, debut + nb); markers inside go to debut, markers
// after move back by nb. False when the track has no stream.
Boolean SupprimeZonePisteNumerique(PorteeHdl portee, uint32_t debut, uint32_t nb);
