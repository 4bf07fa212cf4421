// Weak stand-ins for the chord line's play settings, the drum-key setter and
// the sound-number codes of the sound base.
#include "SINSTRUMProvisoire.h"

#include "KitsPercussion.h"
#include "SINSTRUM.h"

#include <cstdio>

// Gives a chord line no instrument of its own and turns instrument settings into a single sound
// number and back. CalculeSonInstrument builds the number, and GetBanqueMidiSon splits it again,
// with both bank values at 0.
__attribute__((weak)) int16_t GetInstrumentLigneAccords(PorteeHdl) { return -1; }

__attribute__((weak)) void SetInstrumentLigneAccords(PorteeHdl, int16_t) {}

__attribute__((weak)) void SetToucheBatterieInstrument(Instrument *slot, int16_t touche, char *nom)
{
    slot->cleBatterie = (uint16_t)touche;
    slot->batterie = 1;
    snprintf(nom, kLongueurNomSon, "Drum %d", touche);
}

__attribute__((weak)) void CalculeSonInstrument(const void *, Instrument *slot)
{
    // A melodic programme of 40 gives 4000. For drums the programme wraps at 64 and the key at
    // 125, so programme 65 uses set 1 and key 130 counts as 5.
    slot->numeroSon = slot->batterie
                          ? kPremierSonPercussion + kSonsParSet * (slot->programmeMidi % 64) + (slot->cleBatterie % 125)
                          : slot->programmeMidi * 100;
}

__attribute__((weak)) void GetBanqueMidiSon(int32_t, int32_t numeroSon, int16_t *programme, uint8_t *selectionBanque,
                                            int16_t *banque, int16_t *touche)
{
    *selectionBanque = 0;
    *banque = 0;
    // Both functions rely on the same limit: numbers from kPremierSonPercussion up are drum
    // sounds, and lower ones are divided by 100.
    if (numeroSon >= kPremierSonPercussion) {
        *programme = (int16_t)((numeroSon - kPremierSonPercussion) / kSonsParSet);
        *touche = (int16_t)((numeroSon - kPremierSonPercussion) % kSonsParSet);
    } else {
        *programme = (int16_t)(numeroSon / 100);
        *touche = 0;
    }
}
