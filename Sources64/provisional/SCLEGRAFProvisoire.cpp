// Weak stand-ins for the services the staff content, chord and grace-note
// drawing needs from modules that are not written yet. Provisional: each is
// replaced at link time by the real routine of the same name.
#include "SCLEGRAFProvisoire.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "ColorManager.h"
#include "TablesMesures.h"

#include <cstring>
#include <map>
#include <utility>


static std::map<PorteeHdl, OptionsNotationPortee> &TableOptions()
{
    static std::map<PorteeHdl, OptionsNotationPortee> table;
    return table;
}

__attribute__((weak)) void GetOptionsNotationPortee(PorteeHdl portee, OptionsNotationPortee *options)
{
    memset(options, 0, sizeof *options);
    options->modeSilencesMesure = 3;
    options->optionMarques = 1; // an element's marks are drawn with it
    auto it = TableOptions().find(portee);
    if (it != TableOptions().end())
        *options = it->second;
}

__attribute__((weak)) void SetOptionsNotationPortee(PorteeHdl portee, const OptionsNotationPortee *options)
{
    TableOptions()[portee] = *options;
}

__attribute__((weak)) int16_t GetCouleurSelectionDiscontinue(void) { return 5; }

__attribute__((weak)) void GetCouleurSilenceFantome(RGBColor *couleur)
{
    couleur->red = couleur->green = 0x8000;
    couleur->blue = 0xFFFF;
}

__attribute__((weak)) uint16_t GetModeSubdivisionPartition(PartitionHdl) { return 0; }

__attribute__((weak)) uint8_t GetOptionSilencesFantomes(PartitionHdl) { return 1; }

__attribute__((weak)) void DessineMarquesMesures(PorteeHdl, const Rect *, int32_t, uint32_t, uint32_t, int32_t) {}
__attribute__((weak)) void EcritNomsAccordsPortee(PartitionHdl, PorteeHdl) {}
__attribute__((weak)) void DebutMarquesAccordeon(void) {}
__attribute__((weak)) void DessineMarquesAccordeon(void) {}
__attribute__((weak)) void DessineOndePortee(PartitionHdl, PorteeHdl, int32_t, uint32_t, uint32_t) {}

