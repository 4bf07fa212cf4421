// Whether the selection lies on a digital track (see PisteNumerique.h).
#include "PisteNumerique.h"

#include "BreScrapAudio.h"

Boolean IsSelectionSurPisteNumerique(PartitionHdl partition) { return GetPremierePorteeAudioSelection(partition) != nullptr; }
