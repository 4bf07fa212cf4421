// The ALSA end of the sample synthesiser: one PCM playback stream per
// process, configured from the digital output settings and fed by a Time
// Manager task once per period on the timer thread, so that the sound card
// clocks the player. Open, start, pause and close run on the main thread.
#pragma once

#include "TeloTypes.h"

struct ConfigNumerique;

Boolean OuvreSortiePCM(ConfigNumerique *config);
Boolean DemarreSortiePCM(ConfigNumerique *config);
Boolean PauseSortiePCM(void);
// Unless immediate, a running stream is left to play its queued frames
// and closed by a task of its own once it has; the call returns at once.
Boolean FermeSortiePCM(Boolean immediat);
// Whether a closed stream is still playing out its queued frames.
Boolean EstSortiePCMEnDrainage(void);
const char *GetErreurSortiePCM(void);
int32_t GetPositionSortiePCM(void);
int32_t GetLatenceSortiePCM(int32_t framesParBloc, int32_t blocsParPeriode, int32_t periodes);
// Whether the sound layer offers a feature: everything but the input gain
// controls (0x80 automatic, 0x100 manual). A test may install a filter
// that is asked after that rule (null removes it).
Boolean EstFonctionAudioDisponible(int32_t code);
void FixeFiltreFonctionsAudio(Boolean (*filtre)(int32_t code));
// Fills and writes until the device has no room for a block; the frames
// written go to `ecrites` when given. Timer thread (or the start).
int32_t EcritSortiePCM(void *pcm, int32_t *ecrites);
// Renders as many whole 5 ms blocks as fit in `limite` frames into the
// buffer in the settings' format; the frames filled.
int32_t RemplitBlocsSortie(uint8_t *tampon, int32_t limite, const ConfigNumerique *config);
// Set when recovery after a failed write gave up; the playback idle routine
// stops playback and clears it.
Boolean GetEchecSortiePCM(void);
void EffaceEchecSortiePCM(void);

// The active DigitOut name of the hardware configuration, empty when no
// playback device is set.
const char *GetNomSortiePCM(void);

// Test seams: the next opens fail (with an error text); and a stream that
// needs no device for tests of the layers above, which must not race the
// timer task over the voice pool.
void SetEchecSortiePCM(Boolean echec);
void FixeSortiePCMFactice(Boolean factice);
