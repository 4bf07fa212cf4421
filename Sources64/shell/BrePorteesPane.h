// The staff model's entry points on a pane's record: each answers for the
// pane's document (staff/ takes the model record). Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// The pan of slot i of the pane's current score (SINSTRUM.h).
uint16_t GetPanInstrument(SDoc *doc, int16_t i);
