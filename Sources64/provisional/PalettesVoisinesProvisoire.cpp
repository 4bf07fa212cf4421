// Stand-ins for the neighbouring palettes: the rests palette keeps its
// dots and tuplet as plain state; the object tools answer "none".
#include "PalettesVoisinesProvisoire.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

namespace {
int32_t sPointsSilence = 0;
Boolean sNoletSilenceActif = false;
uint8_t sNoletSilence[10] = {0x23, 0x02, 0, 0, 0x03, 0, 0, 0, 0, 0};
} // namespace

PROVISOIRE int32_t GetPointsSilence(void) { return sPointsSilence; }
PROVISOIRE Boolean GetNoletSilence(uint8_t *nolet)
{
    if (sNoletSilenceActif && nolet)
        memcpy(nolet, sNoletSilence, sizeof sNoletSilence);
    return sNoletSilenceActif;
}
PROVISOIRE void SetNoletSilence(const uint8_t *nolet)
{
    if (nolet)
        memcpy(sNoletSilence, nolet, sizeof sNoletSilence);
    sNoletSilenceActif = true;
}
PROVISOIRE void SetDureeSilence(int32_t) {}
PROVISOIRE void ReinitialiseSensTete(void) {}
PROVISOIRE void RedessinePaletteGregorien(void) {}
PROVISOIRE void RedessineRaccourcisItem(int16_t, int16_t) {}
PROVISOIRE void DeselectionnePaletteDock(int16_t) {}
PROVISOIRE void AfficheMessageDock(const char *) {}
PROVISOIRE Boolean EstItemDiversActif(int16_t) { return false; }
PROVISOIRE Boolean GetOutil2Clef(void) { return false; }
PROVISOIRE Boolean GetOutil3Clef(void) { return false; }
PROVISOIRE Boolean GetOutil4Clef(void) { return false; }
PROVISOIRE Boolean GetOutil5Clef(void) { return false; }
PROVISOIRE void ReinitialiseCibleSaut(void) {}
PROVISOIRE void DeselectionneBarre(void) {}
PROVISOIRE Boolean GetPrefCouplePointePalette(void) { return false; }
PROVISOIRE Boolean GetPrefAutoDisableTuplet(void) { return false; }
PROVISOIRE void OuvreMailSupport(Boolean, const char *) {}
