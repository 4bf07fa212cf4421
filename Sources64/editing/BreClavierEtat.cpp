// The user-abort poll and the MIDI-input switch's commands; see the header.
#include "BreClavierEtat.h"
#include "BreAbandonUtilisateur.h"
#include "BrePreferences.h"

#include "BrePalettes.h"
#include "TeloTypes.h"
#include "SystemServices.h"

// The Record palette (kPaletteEnregistre) shows the MIDI-input switch in its button 2.

static uint32_t sProchainTestAbandon;
static uint8_t sAbandonUtilisateur;

Boolean TesteAbandonClavier(void)
{
    const uint32_t maintenant = LitTicksClavier();
    if (!(maintenant > sProchainTestAbandon))
        return false;
    sProchainTestAbandon = maintenant + kIntervalleAbandon;
    // The platform updates the key map only as it takes its events; a long
    // loop that never pumps would never see the key go down.
    if (!SourcesClavierInjectees())
        TeloDoPlatformEvent(0);
    KeyMap touches;
    LitCarteClavier(touches);
    const Boolean abandon =
        (EstToucheEnfoncee(touches, kToucheCommande) && EstToucheEnfoncee(touches, kToucheVirgule)) ||
        EstToucheEnfoncee(touches, kToucheEchappement);
    if (!abandon)
        return false;
    sAbandonUtilisateur = 1;
    return true;
}

Boolean LitAbandonUtilisateur(void)
{
    const Boolean abandon = sAbandonUtilisateur;
    sAbandonUtilisateur = 0;
    return abandon;
}

namespace {
// The model's long work asks the keyboard whether the user stops it.
const SourceAbandon kSourceAbandonClavier = {TesteAbandonClavier, LitAbandonUtilisateur};
[[maybe_unused]] const SourceAbandon *const sSourceAbandonAvant = InstalleSourceAbandon(&kSourceAbandonClavier);
} // namespace

void RemetAZeroAbandonUtilisateur(void)
{
    sProchainTestAbandon = 0;
    sAbandonUtilisateur = 0;
}

Boolean SetEntreeMidiActive(Boolean active)
{
    const Boolean avant = FixeEntreeMidiActive(active);
    RedessinePaletteId(kPaletteEnregistre);
    return avant;
}

void InverseEntreeMidiActive(void)
{
    FixeEntreeMidiActive(!IsEntreeMidiActive());
    RedessinePaletteId(kPaletteEnregistre);
    SauvePreferences();
}
