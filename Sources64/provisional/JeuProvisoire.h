// Stand-ins for what the audio-track, recording, dialog and chord code
// will provide to the player, the metronome, the audition, the audio
// tracks and the sample streams: the sample converters, the metronome
// staves and the chord pitches. Each does the least
// these callers need and gives way to the real one at link time (weak
// definitions). Main thread, except the converters and the track reader,
// which the renderer's fill also calls.
#pragma once

#include "Preferences.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// One sample of `bits` (8, 16, 24 or 32, host order when ordre is -1) to
// and from the 32-bit form that holds it in its top bits.
int32_t EchantillonVers32b(const void *echantillon, int16_t bits, int16_t ordre);
void EchantillonDepuis32b(int32_t valeur, int16_t bits, void *destination, int16_t ordre);
// Converts `nb` samples of the given packed rate and bits to the stream's
// rate (linear interpolation) and bits and appends them at the stream's
// position; true when a converted buffer was made.
Boolean EcritFluxConverti(const void *tampon, int32_t nb, uint32_t frequence, int16_t bits, int16_t drapeau,
                          int16_t flux);
// Reads `nb` frames of the staff's track from frame `position` (zeros past
// its end); false without a track.
Boolean LitBlocPisteNumerique(PorteeHdl portee, int32_t position, void *tampon, int32_t nb);

// The temporary "Metronome Click" and "Metronome Bell" staves, added at the
// end of the score (replacing earlier ones), then the metronome state is
// set up for them; false when a staff cannot be made.
Boolean ConstruitPorteesMetronome(PartitionHdl partition);

