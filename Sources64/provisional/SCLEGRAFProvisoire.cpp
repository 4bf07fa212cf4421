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
#include <utility>


__attribute__((weak)) int16_t GetCouleurSelectionDiscontinue(void) { return 5; }

__attribute__((weak)) void GetCouleurSilenceFantome(RGBColor *couleur)
{
    couleur->red = couleur->green = 0x8000;
    couleur->blue = 0xFFFF;
}

__attribute__((weak)) uint16_t GetModeSubdivisionPartition(PartitionHdl) { return 0; }

__attribute__((weak)) uint8_t GetOptionSilencesFantomes(PartitionHdl) { return 1; }

__attribute__((weak)) void DessineMarquesMesures(PorteeHdl, const Rect *, int32_t, uint32_t, uint32_t, int32_t) {}

