// Weak stand-ins for the chord line's play settings, the drum-key setter and
// the sound-number codes of the sound base.
#include "SINSTRUMProvisoire.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreLois.h"
#include "KitsPercussion.h"
#include "Portees.h"
#include "SINSTRUM.h"

#include <cstdio>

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
    slot->numeroSon = slot->batterie
                          ? kPremierSonPercussion + kSonsParSet * (slot->programmeMidi % 64) + (slot->cleBatterie % 125)
                          : slot->programmeMidi * 100;
}

__attribute__((weak)) void GetBanqueMidiSon(int32_t, int32_t numeroSon, int16_t *programme, uint8_t *selectionBanque,
                                            int16_t *banque, int16_t *touche)
{
    *selectionBanque = 0;
    *banque = 0;
    if (numeroSon >= kPremierSonPercussion) {
        *programme = (int16_t)((numeroSon - kPremierSonPercussion) / kSonsParSet);
        *touche = (int16_t)((numeroSon - kPremierSonPercussion) % kSonsParSet);
    } else {
        *programme = (int16_t)(numeroSon / 100);
        *touche = 0;
    }
}

__attribute__((weak)) int16_t GetLoiElement(PorteeHdl portee, int16_t premiere, const EltPortee *e, int16_t, uint32_t)
{
    if (!portee || !e || e->hauteur < 0 || !(*portee)->lignesPercussion)
        return -1;
    for (int16_t k = premiere < 0 ? 0 : premiere; k < (*portee)->nbLignesPercussion; k++) {
        const Loi &l = ((const Loi *)*(*portee)->lignesPercussion)[k];
        if (l.tete != 0xFFFF && l.tete != e->styleTete)
            continue;
        if (l.hauteur != 0xFFFF &&
            (l.toutesOctaves ? l.hauteur % 12 != e->hauteur % 12 : l.hauteur != (uint16_t)e->hauteur))
            continue;
        if (l.testVelocite && (e->velocite < l.velociteEntree[0] || e->velocite > l.velociteEntree[1]))
            continue;
        if (l.testMarque) {
            const AttributsElement *a = GetAttributsElement(portee, e);
            if (!a || GetIndexMarque(a, l.genreMarque) < 0)
                continue;
        }
        return k;
    }
    return -1;
}
