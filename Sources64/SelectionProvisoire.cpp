// Selection transposition, recorded.
#include "SelectionProvisoire.h"
#include "BREPOBJ.h"

#include <vector>

// Logs each transposition asked of a score, with its selection at that moment, until the log is
// cleared.
static std::vector<AppelTransposeSelection> gAppels;

void TransposeSelectionDemiTons(PartitionHdl partition, int16_t demiTons)
{
    if (partition)
        gAppels.push_back({(*partition)->selection, demiTons});
}

int32_t GetNbAppelsTransposeSelection(void) { return (int32_t)gAppels.size(); }
// The index is not checked: it must be from 0 to the count less one.
AppelTransposeSelection GetAppelTransposeSelection(int32_t i) { return gAppels[(size_t)i]; }
void RemetAZeroAppelsTransposeSelection(void) { gAppels.clear(); }
