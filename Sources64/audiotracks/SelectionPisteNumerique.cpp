// Whether the selection lies on a digital track (see PisteNumerique.h), and
// which commands of the digital-track menu it allows (BreTraitementsPiste.h).
#include "PisteNumerique.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreScrapAudio.h"
#include "BreTraitementsPiste.h"

Boolean IsSelectionSurPisteNumerique(PartitionHdl partition) { return GetPremierePorteeAudioSelection(partition) != nullptr; }

Boolean IsCommandePistePossible(SDoc *doc, int16_t item)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    switch (item) {
    case 5:  // import
    case 6:  // stop following
        return true;
    case 10: // time: works at the caret too
        return GetPremierePorteeAudioSelection(partition) != nullptr;
    case 8:  // edit: an empty selection edits the whole track
        return GetPremierePorteeAudioSelection(partition) != nullptr;
    case 7:  // export selection
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        return EstSelectionPisteNumerique(partition);
    default:
        return false;
    }
}
