// The digital sound-base driver: the output driver of staves whose
// instrument plays on the sample synthesiser. It loads and converts the
// instrument's samples, picks for each note the layers that match its pitch
// and velocity, starts voices and releases them. Slots 1, 2 and 6 run in the
// clock step (timer thread under the player lock, or the main thread while
// playback is suspended or offline); slots 0 and 4 on the main thread.
#pragma once

#include "BreDriverSortie.h"
#include "TeloTypes.h"

struct Instrument;

// The driver's table.
const DriverSortie *GetDriverNumerique(void);

// The velocity a note of velocity v gives in velocity group g of four-group
// mode from the 14 velocity bytes A..N; -1 when the group stays silent.
int32_t VelociteGroupe(int32_t g, int32_t v, const uint8_t octets[14]);

// The instrument's sample tables.
void InitEchantillonsInstrument(Instrument *instrument);
Boolean CopieEchantillonsInstrument(const Instrument *source, Instrument *destination, Boolean variantes);
