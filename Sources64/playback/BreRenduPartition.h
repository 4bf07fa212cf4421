// The sample synthesiser's block for the score being played: the played
// time, the audio staves' recordings, the channels' automation, the voices
// of the pool placed on their staves' channels at their staves' volume
// curves, then the effect chains and the master stage, which writes the PCM
// bytes. Called by the PCM filler on the timer thread under the player
// lock, or offline on the main thread.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;

// One block of at most the engine's block length into sortie (octets bytes
// of the output format); silence while rendering is suspended. The
// document is the one playing, or null.
void RenduVoixNumeriquesDocument(DocumentModele *document, uint8_t *sortie, int32_t octets);
// The longest effect tail of the engine's own channels (each effect's tail
// taken at most 1000), times 5.
int32_t DureeTraineeEffets(void);
