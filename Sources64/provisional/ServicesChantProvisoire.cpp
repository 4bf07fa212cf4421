// The singer's transposition, recorded until the singer state exists.
#include "ServicesChantProvisoire.h"

#include <vector>

static std::vector<AppelTranspositionChanteur> gAppels;

void SetTranspositionChanteur(PorteeHdl portee, int16_t transposition) { gAppels.push_back({portee, transposition}); }

int32_t GetNbAppelsTranspositionChanteur(void) { return (int32_t)gAppels.size(); }
AppelTranspositionChanteur GetAppelTranspositionChanteur(int32_t i) { return gAppels[(size_t)i]; }
void RemetAZeroAppelsTranspositionChanteur(void) { gAppels.clear(); }

static ProgressionChant gProgression;
static Boolean gRendu = false;

Boolean GetProgressionChant(ProgressionChant *progression)
{
    if (gRendu && progression)
        *progression = gProgression;
    return gRendu;
}

void SetProgressionChant(const ProgressionChant *progression)
{
    if (!progression)
        return;
    gProgression = *progression;
    gRendu = true;
}

void FinProgressionChant(void) { gRendu = false; }
