// Key predicates, the shift override, the user-abort poll and the MIDI-input
// switch; see the header.
#include "BreClavierEtat.h"
#include "BreAbandonUtilisateur.h"
#include "BrePreferences.h"

#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "MouseKeys.h"
#include "TimeManager.h"
#include "UnicodeInput.h"
#include "SystemServices.h"

#include <cstring>

// The Record palette (kPaletteEnregistre) shows the MIDI-input switch in its button 2.

static void LitTouchesToolbox(KeyMap touches) { GetKeys(touches); }
static uint16_t LitModifiersSysteme(void) { return TeloGetModifierKeys(); }

static SourcesClavier sSources = {LitTouchesToolbox, LitModifiersSysteme, TickCount};
static Boolean sSourcesInjectees;

void SetSourcesClavier(const SourcesClavier *sources)
{
    sSources.lireTouches = sources && sources->lireTouches ? sources->lireTouches : LitTouchesToolbox;
    sSources.lireModifiers = sources && sources->lireModifiers ? sources->lireModifiers : LitModifiersSysteme;
    sSources.lireTicks = sources && sources->lireTicks ? sources->lireTicks : TickCount;
    sSourcesInjectees = sources && sources->lireTouches;
}

// The key map holds host-order words in which key k sits at bit
// (k mod 32) XOR 24 of word k / 32 (big-endian words read on this host).
static Boolean Enfoncee(const KeyMap touches, int16_t code)
{
    if (code < 0 || code > 127)
        return false;
    return (Boolean)((touches[code >> 5] >> ((code & 31) ^ 24)) & 1);
}

static Boolean LitTouche(int16_t code)
{
    KeyMap touches;
    memset(touches, 0, sizeof touches);
    sSources.lireTouches(touches);
    return Enfoncee(touches, code);
}

Boolean IsShiftKeyDown(void) { return LitTouche(kToucheMajuscule); }
Boolean IsCommandKeyDown(void) { return LitTouche(kToucheCommande); }
Boolean IsOptionKeyDown(void) { return LitTouche(kToucheOption); }
Boolean IsSpaceKeyDown(void) { return LitTouche(kToucheEspace); }
Boolean IsKeyDown(int16_t code) { return LitTouche(code); }
Boolean IsControlKeyDown(void) { return false; }
Boolean IsOptionKeyDownUnicode(void) { return IsUnicodeApplication() ? IsOptionKeyDown() : false; }

void GetEtatModifiers(uint8_t *shift, uint8_t *commande, uint8_t *option)
{
    const uint16_t m = sSources.lireModifiers();
    *shift = (m & kModifMajuscule) ? 1 : 0;
    *commande = (m & kModifCommande) ? 1 : 0;
    *option = (m & kModifOption) ? 1 : 0;
}

static uint8_t sShiftForce;     // the override is on
static uint8_t sEtatShiftForce; // the shift state it reports

Boolean GetEtatShift(void) { return sShiftForce ? sEtatShiftForce : IsShiftKeyDown(); }

void ForceEtatShift(uint8_t etat)
{
    sShiftForce = 1;
    sEtatShiftForce = etat;
}

void LibereEtatShift(void) { sShiftForce = 0; }

Boolean GetForcageEtatShift(uint8_t *etat)
{
    if (etat)
        *etat = sEtatShiftForce;
    return sShiftForce != 0;
}

static uint32_t sProchainTestAbandon;
static uint8_t sAbandonUtilisateur;

Boolean TesteAbandonUtilisateur(void)
{
    const uint32_t maintenant = sSources.lireTicks();
    if (!(maintenant > sProchainTestAbandon))
        return false;
    sProchainTestAbandon = maintenant + kIntervalleAbandon;
    // The platform updates the key map only as it takes its events; a long
    // loop that never pumps would never see the key go down.
    if (!sSourcesInjectees)
        TeloDoPlatformEvent(0);
    KeyMap touches;
    memset(touches, 0, sizeof touches);
    sSources.lireTouches(touches);
    const Boolean abandon = (Enfoncee(touches, kToucheCommande) && Enfoncee(touches, kToucheVirgule)) ||
                            Enfoncee(touches, kToucheEchappement);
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
const SourceAbandon kSourceAbandonClavier = {TesteAbandonUtilisateur, LitAbandonUtilisateur};
[[maybe_unused]] const SourceAbandon *const sSourceAbandonAvant = InstalleSourceAbandon(&kSourceAbandonClavier);
} // namespace

void RemetAZeroAbandonUtilisateur(void)
{
    sProchainTestAbandon = 0;
    sAbandonUtilisateur = 0;
}

// On from the start: the preferences reader sets it to 1 whatever the file
// holds, and the MIDI reader must not drop input before that.
static uint8_t sEntreeMidiActive = 1;

Boolean IsEntreeMidiActive(void) { return sEntreeMidiActive; }

Boolean SetEntreeMidiActive(Boolean active)
{
    const Boolean avant = sEntreeMidiActive;
    sEntreeMidiActive = active;
    RedessinePaletteId(kPaletteEnregistre);
    return avant;
}

void InverseEntreeMidiActive(void)
{
    sEntreeMidiActive = sEntreeMidiActive ? 0 : 1;
    RedessinePaletteId(kPaletteEnregistre);
    SauvePreferences();
}
