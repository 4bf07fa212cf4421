// The audio export's dialog and windows, installed as what shows the
// renderer's exports (BreRenduAudio.h), and the export of a recorded track
// to a file the user picks. Main thread.
#pragma once

#include "TeloTypes.h"

// Asks for the file and its type (cancel: nothing done), then exports
// samples [premier, dernier) of the streams (droite 0: mono). True when the
// file was written and finished.
Boolean ExportePisteAudio(int16_t gauche, int16_t droite, uint32_t premier, int32_t dernier);
