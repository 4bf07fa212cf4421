// Key predicates and the shift override; see the header.
#include "BreEtatClavier.h"

#include "MouseKeys.h"
#include "SystemServices.h"
#include "TimeManager.h"
#include "UnicodeInput.h"

#include <cstring>

static void LitTouchesToolbox(KeyMap touches) { GetKeys(touches); }
static uint16_t LitModifiersSysteme(void) { return TeloGetModifierKeys(); }

// No field is ever null: SetSourcesClavier puts the default in place of a missing reader, so the
// readers are called without a test.
static SourcesClavier sSources = {LitTouchesToolbox, LitModifiersSysteme, TickCount};
// Follows the key-map reader alone; a record that injects only modifiers or ticks leaves it false.
static Boolean sSourcesInjectees;

void SetSourcesClavier(const SourcesClavier *sources)
{
    sSources.lireTouches = sources && sources->lireTouches ? sources->lireTouches : LitTouchesToolbox;
    sSources.lireModifiers = sources && sources->lireModifiers ? sources->lireModifiers : LitModifiersSysteme;
    sSources.lireTicks = sources && sources->lireTicks ? sources->lireTicks : TickCount;
    sSourcesInjectees = sources && sources->lireTouches;
}

void LitCarteClavier(KeyMap touches)
{
    // Cleared first, so a word the source does not write reads as all keys up.
    memset(touches, 0, sizeof(KeyMap));
    sSources.lireTouches(touches);
}

uint32_t LitTicksClavier(void) { return sSources.lireTicks(); }

Boolean SourcesClavierInjectees(void) { return sSourcesInjectees; }

// The key map holds host-order words in which key k sits at bit
// (k mod 32) XOR 24 of word k / 32 (big-endian words read on this host).
Boolean EstToucheEnfoncee(const KeyMap touches, int16_t code)
{
    // The map is four 32-bit words, so code 128 would index word 4, past its end, and a negative
    // code would index before it.
    if (code < 0 || code > 127)
        return false;
    // For code 49, word 1 and 17 XOR 24 = bit 9; for code 56, word 1 and 24 XOR 24 = bit 0.
    return (Boolean)((touches[code >> 5] >> ((code & 31) ^ 24)) & 1);
}

static Boolean LitTouche(int16_t code)
{
    KeyMap touches;
    LitCarteClavier(touches);
    return EstToucheEnfoncee(touches, code);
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
    // A single reading serves the three outputs, so they describe the same instant, which three
    // separate key questions could not promise.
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

// The forced state itself stays stored; only the switch goes off, and GetEtatShift reads the key
// again.
void LibereEtatShift(void) { sShiftForce = 0; }

Boolean GetForcageEtatShift(uint8_t *etat)
{
    // Written even when the override is off, where it is the last forced state or 0; the result
    // tells whether it counts.
    if (etat)
        *etat = sEtatShiftForce;
    return sShiftForce != 0;
}
