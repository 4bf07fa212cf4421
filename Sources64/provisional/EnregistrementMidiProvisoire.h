// Stand-ins for what recording needs of the audio recorder, not built yet:
// the recording window and its scratch score.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// The recording window: its scratch score disposed, its display refreshed.
void LibereEnregistrementPartition(void);
void RafraichitFenetreEnregistrement(void);
