// Stand-ins for what recording needs of the audio recorder, not built yet:
// the recording window and its scratch score, and the start of a digital
// recording.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// The recording window: its scratch score disposed, its display refreshed.
void LibereEnregistrementPartition(void);
void RafraichitFenetreEnregistrement(void);
// Starts a digital recording into the score window, or stops the one that
// runs.
void DemarreEnregistrementNumerique(SDoc *doc, int32_t debut, int32_t fin);
